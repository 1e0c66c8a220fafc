// The published properties of the data-access classes: what form files, the designer and the
// grid's order writers read and write by name.
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/StringList.h"

namespace vcl {

// Registers the names of the filter, field-kind, field-attribute, index-option and field-type
// enumerations, and the set types built on them, so that their values can be read and written as
// text. The VCL_PUBLISHED tables then give each data-access class its published properties: each
// property has a name, a getter, usually a setter, and sometimes a declared default. Where a class
// shares a member with its base, the table points at the base's getter and setter. StoredWhen
// attaches a stored rule that reads members the class keeps to itself.
VCL_ENUM(TFilterOption, foCaseInsensitive, foNoPartialCompare)
VCL_SET(TFilterOptions)
VCL_ENUM(TFieldKind, fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate)
VCL_ENUM(TFieldAttribute, faHiddenCol, faReadonly, faRequired, faLink, faUnNamed, faFixed)
VCL_SET(TFieldAttributes)
VCL_ENUM(TIndexOption, ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained)
VCL_SET(TIndexOptions)
VCL_ENUM(TFieldType, ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
         ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo,
         ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT,
         ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftGuid, ftTimeStamp, ftFMTBcd,
         ftFixedWideChar, ftWideMemo, ftTimeStampOffset, ftLongWord, ftShortint, ftByte, ftExtended,
         ftSingle)

namespace {

// A property whose stored rule needs members the class keeps to itself.
template <class V>
detail::TPublishedEntry StoredWhen(const published::TPropertyBuilder<V>& builder,
                                   std::function<bool(TObject*)> predicate) {
  // Converts the builder into the registry entry, so the stored rule can be set on the finished
  // property rather than through the builder.
  detail::TPublishedEntry entry = builder;
  // Sets the stored flag to true together with the predicate, so whether the value is written is
  // decided per object when the predicate is called.
  detail::TPropInfoAccess::SetStored(*entry.Property, true, std::move(predicate));
  // Returns the entry so the call can stand in a VCL_PUBLISHED list next to plain property()
  // entries.
  return entry;
}

}  // namespace

// ---- The engine ----------------------------------------------------------------------------

VCL_PUBLISHED(TDataSet,
  property("Active", &TDataSet::Active, &TDataSet::SetActive).defaultValue(false),
  property("AutoCalcFields", &TDataSet::AutoCalcFields, &TDataSet::SetAutoCalcFields).defaultValue(true),
  property("Filter", &TDataSet::Filter, &TDataSet::SetFilter),
  property("Filtered", &TDataSet::Filtered, &TDataSet::SetFiltered).defaultValue(false),
  property("FilterOptions", &TDataSet::FilterOptions, &TDataSet::SetFilterOptions).defaultValue(TFilterOptions{}),
  property("BeforeOpen", &TDataSet::BeforeOpen),
  property("AfterOpen", &TDataSet::AfterOpen),
  property("BeforeClose", &TDataSet::BeforeClose),
  property("AfterClose", &TDataSet::AfterClose),
  property("BeforeInsert", &TDataSet::BeforeInsert),
  property("AfterInsert", &TDataSet::AfterInsert),
  property("BeforeEdit", &TDataSet::BeforeEdit),
  property("AfterEdit", &TDataSet::AfterEdit),
  property("BeforePost", &TDataSet::BeforePost),
  property("AfterPost", &TDataSet::AfterPost),
  property("BeforeCancel", &TDataSet::BeforeCancel),
  property("AfterCancel", &TDataSet::AfterCancel),
  property("BeforeDelete", &TDataSet::BeforeDelete),
  property("AfterDelete", &TDataSet::AfterDelete),
  property("BeforeScroll", &TDataSet::BeforeScroll),
  property("AfterScroll", &TDataSet::AfterScroll),
  property("BeforeRefresh", &TDataSet::BeforeRefresh),
  property("AfterRefresh", &TDataSet::AfterRefresh),
  property("OnCalcFields", &TDataSet::OnCalcFields),
  property("OnDeleteError", &TDataSet::OnDeleteError),
  property("OnEditError", &TDataSet::OnEditError),
  property("OnFilterRecord", &TDataSet::OnFilterRecord, &TDataSet::SetOnFilterRecord),
  property("OnNewRecord", &TDataSet::OnNewRecord),
  property("OnPostError", &TDataSet::OnPostError));

// TCustomClientDataSet and the ADO tables publish TMemoryDataSet's MasterFields and MasterSource
// through these same member pointers.
VCL_PUBLISHED(TMemoryDataSet,
  property("IndexFieldNames", &TMemoryDataSet::IndexFieldNames, &TMemoryDataSet::SetIndexFieldNames),
  property("ReadOnly", &TMemoryDataSet::ReadOnly, &TMemoryDataSet::SetReadOnly).defaultValue(false));

// DataSet goes through SetDataSet, which raises SCircularDataLink when the dataset already depends
// on this source.
VCL_PUBLISHED(TDataSource,
  property("AutoEdit", &TDataSource::AutoEdit, &TDataSource::SetAutoEdit).defaultValue(true),
  property("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet),
  property("Enabled", &TDataSource::Enabled, &TDataSource::SetEnabled).defaultValue(true),
  property("OnStateChange", &TDataSource::OnStateChange),
  property("OnDataChange", &TDataSource::OnDataChange),
  property("OnUpdateData", &TDataSource::OnUpdateData));

// DisplayLabel and DisplayWidth use stored rules that read the fields FDisplayLabel and
// FDisplayWidth rather than the getters. A label counts as stored only when one was set, and a
// width only when it is above zero, so 0 or a negative width is not written.
VCL_PUBLISHED(TField,
  property("Alignment", &TField::Alignment, &TField::SetAlignment).defaultValue(taLeftJustify),
  StoredWhen(property("DisplayLabel", &TField::DisplayLabel, &TField::SetDisplayLabel),
             [](TObject* o) { return !static_cast<TField*>(o)->FDisplayLabel.empty(); }),
  StoredWhen(property("DisplayWidth", &TField::DisplayWidth, &TField::SetDisplayWidth),
             [](TObject* o) { return static_cast<TField*>(o)->FDisplayWidth > 0; }),
  property("EditMask", &TField::EditMask, &TField::SetEditMask),
  property("FieldKind", &TField::FieldKind, &TField::SetFieldKind).defaultValue(fkData),
  property("FieldName", &TField::FieldName, &TField::SetFieldName),
  property("KeyFields", &TField::KeyFields, &TField::SetKeyFields),
  property("LookupCache", &TField::LookupCache, &TField::SetLookupCache).defaultValue(false),
  property("LookupDataSet", &TField::LookupDataSet, &TField::SetLookupDataSet),
  property("LookupKeyFields", &TField::LookupKeyFields, &TField::SetLookupKeyFields),
  property("LookupResultField", &TField::LookupResultField, &TField::SetLookupResultField),
  property("ReadOnly", &TField::ReadOnly, &TField::SetReadOnly).defaultValue(false),
  property("Required", &TField::Required, &TField::SetRequired).defaultValue(false),
  property("Visible", &TField::Visible, &TField::SetVisible).defaultValue(true),
  property("OnChange", &TField::OnChange),
  property("OnGetText", &TField::OnGetText),
  property("OnSetText", &TField::OnSetText),
  property("OnValidate", &TField::OnValidate));

// Size belongs to TField, but only string fields publish it, with 20 as the default.
VCL_PUBLISHED(TStringField, property("Size", &TField::Size, &TField::SetSize).defaultValue(20));

// The same TField Alignment getter and setter, published again with taRightJustify as the default
// for numeric fields instead of TField's taLeftJustify.
VCL_PUBLISHED(TNumericField,
  property("Alignment", &TField::Alignment, &TField::SetAlignment).defaultValue(taRightJustify),
  property("DisplayFormat", &TNumericField::DisplayFormat, &TNumericField::SetDisplayFormat),
  property("EditFormat", &TNumericField::EditFormat, &TNumericField::SetEditFormat));

// Precision's default is 15, and Currency's default is false.
VCL_PUBLISHED(TFloatField,
  property("Currency", &TFloatField::Currency, &TFloatField::SetCurrency).defaultValue(false),
  property("Precision", &TFloatField::Precision, &TFloatField::SetPrecision).defaultValue(15));

// DisplayValues has no declared default.
VCL_PUBLISHED(TBooleanField,
  property("DisplayValues", &TBooleanField::DisplayValues, &TBooleanField::SetDisplayValues));

// The date-time field publishes its own DisplayFormat member, not TNumericField's.
VCL_PUBLISHED(TDateTimeField,
  property("DisplayFormat", &TDateTimeField::DisplayFormat, &TDateTimeField::SetDisplayFormat));

// The SQL timestamp field has its own DisplayFormat, separate from TDateTimeField's.
VCL_PUBLISHED(TSQLTimeStampField,
  property("DisplayFormat", &TSQLTimeStampField::DisplayFormat, &TSQLTimeStampField::SetDisplayFormat));

// A field definition with no settings has no attributes, an ftUnknown type, and a precision and
// size of 0.
VCL_PUBLISHED(TFieldDef,
  property("Name", &TFieldDef::Name, &TFieldDef::SetName),
  property("Attributes", &TFieldDef::Attributes, &TFieldDef::SetAttributes).defaultValue(TFieldAttributes{}),
  property("DataType", &TFieldDef::DataType, &TFieldDef::SetDataType).defaultValue(ftUnknown),
  property("Precision", &TFieldDef::Precision, &TFieldDef::SetPrecision).defaultValue(0),
  property("Size", &TFieldDef::Size, &TFieldDef::SetSize).defaultValue(0));

// Options defaults to the empty set and GroupingLevel to 0. The field lists and the expression
// have no default.
VCL_PUBLISHED(TIndexDef,
  property("Name", &TIndexDef::Name, &TIndexDef::SetName),
  property("CaseInsFields", &TIndexDef::CaseInsFields, &TIndexDef::SetCaseInsFields),
  property("DescFields", &TIndexDef::DescFields, &TIndexDef::SetDescFields),
  property("Expression", &TIndexDef::Expression, &TIndexDef::SetExpression),
  property("Fields", &TIndexDef::Fields, &TIndexDef::SetFields),
  property("Options", &TIndexDef::Options, &TIndexDef::SetOptions).defaultValue(TIndexOptions{}),
  property("Source", &TIndexDef::Source, &TIndexDef::SetSource),
  property("GroupingLevel", &TIndexDef::GroupingLevel, &TIndexDef::SetGroupingLevel).defaultValue(0));

// ---- The client dataset --------------------------------------------------------------------

VCL_PUBLISHED(TCustomClientDataSet,
  property("CommandText", &TCustomClientDataSet::CommandText, &TCustomClientDataSet::SetCommandText),
  property("FileName", &TCustomClientDataSet::FileName, &TCustomClientDataSet::SetFileName),
  property("IndexDefs", &TCustomClientDataSet::IndexDefs, &TCustomClientDataSet::SetIndexDefs),
  property("IndexFieldNames", &TCustomClientDataSet::IndexFieldNames, &TCustomClientDataSet::SetIndexFieldNames),
  property("IndexName", &TCustomClientDataSet::IndexName, &TCustomClientDataSet::SetIndexName),
  property("MasterFields", &TMemoryDataSet::MasterFields, &TMemoryDataSet::SetMasterFields),
  property("MasterSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("ObjectView", &TDataSet::ObjectView, &TDataSet::SetObjectView).defaultValue(true));

// ---- The ADO family ------------------------------------------------------------------------

VCL_PUBLISHED(TADOConnection,
  property("ConnectionString", &TADOConnection::ConnectionString, &TADOConnection::SetConnectionString),
  property("Connected", &TADOConnection::Connected, &TADOConnection::SetConnected).defaultValue(false),
  property("BeforeConnect", &TADOConnection::BeforeConnect),
  property("AfterConnect", &TADOConnection::AfterConnect),
  property("BeforeDisconnect", &TADOConnection::BeforeDisconnect),
  property("AfterDisconnect", &TADOConnection::AfterDisconnect));

// The parameter's DataType starts from ftUnknown, the same as TFieldDef's.
VCL_PUBLISHED(TParameter,
  property("Name", &TParameter::Name, &TParameter::SetName),
  property("DataType", &TParameter::DataType, &TParameter::SetDataType).defaultValue(ftUnknown),
  property("Value", &TParameter::Value, &TParameter::SetValue));

// CursorLocation defaults to clUseClient.
VCL_PUBLISHED(TCustomADODataSet,
  property("Connection", &TCustomADODataSet::Connection, &TCustomADODataSet::SetConnection),
  property("CursorLocation", &TCustomADODataSet::CursorLocation, &TCustomADODataSet::SetCursorLocation)
      .defaultValue(clUseClient),
  property("IndexFieldNames", &TCustomADODataSet::IndexFieldNames, &TCustomADODataSet::SetIndexFieldNames));

// Publishes TMemoryDataSet's MasterSource under the name DataSource, next to MasterFields.
// CommandType defaults to cmdText and ParamCheck to true.
VCL_PUBLISHED(TADODataSet,
  property("CommandText", &TCustomADODataSet::CommandText, &TCustomADODataSet::SetCommandText),
  property("CommandType", &TCustomADODataSet::CommandType, &TCustomADODataSet::SetCommandType)
      .defaultValue(cmdText),
  property("DataSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("MasterFields", &TMemoryDataSet::MasterFields, &TMemoryDataSet::SetMasterFields),
  property("ParamCheck", &TCustomADODataSet::ParamCheck, &TCustomADODataSet::SetParamCheck).defaultValue(true),
  property("Parameters", &TCustomADODataSet::Parameters, &TCustomADODataSet::SetParameters));

// The query publishes MasterSource as DataSource but does not publish MasterFields. Its text comes
// from the SQL property, not CommandText.
VCL_PUBLISHED(TADOQuery,
  property("DataSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("ParamCheck", &TCustomADODataSet::ParamCheck, &TCustomADODataSet::SetParamCheck).defaultValue(true),
  property("Parameters", &TCustomADODataSet::Parameters, &TCustomADODataSet::SetParameters),
  property("SQL", &TADOQuery::SQL, &TADOQuery::SetSQL));

// The table keeps the names MasterSource and MasterFields for the same members that the ADO
// dataset and query publish as DataSource.
VCL_PUBLISHED(TADOTable,
  property("MasterFields", &TMemoryDataSet::MasterFields, &TMemoryDataSet::SetMasterFields),
  property("MasterSource", &TMemoryDataSet::MasterSource, &TMemoryDataSet::SetMasterSource),
  property("TableName", &TADOTable::TableName, &TADOTable::SetTableName));

}  // namespace vcl
