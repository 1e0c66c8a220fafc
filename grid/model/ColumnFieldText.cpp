/*
 * Decides whether work over a whole column may read stored field values directly instead of asking
 * each cell for its text. Each check compares an object's exact run-time class, found with typeid,
 * against a fixed set of platform or pack classes, and requires that the hooks that could change
 * the result are unassigned. The field checks nest: stored-text classes and number classes are
 * subsets of the own-class set. The column checks add the grid's class and the column's display
 * features on top. The functions hold no state and can be called in any order.
 */
#include "grid/model/ColumnFieldText.h"

#include <typeindex>
#include <typeinfo>

#include "grid/control/DBGrid.h"
#include "grid/control/PackGridClass.h"
#include "grid/model/Column.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetClass.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FieldTypes.h"

namespace VnDBGrids {

namespace {

template <class... Classes>
bool IsOneOf(const std::type_info& type) {
  // Uses a fold over exact typeid equality, so a class derived from any listed class gives false.
  return ((type == typeid(Classes)) || ...);
}

// The number classes whose ValueText is their GetText for a value.
bool HasOwnValueText(const std::type_info& type) {
  return IsOneOf<TIntegerField, TSmallintField, TShortintField, TWordField, TByteField, TAutoIncField, TLargeintField,
                 TLongWordField, TFloatField, TCurrencyField, TExtendedField, TSingleField, TBCDField>(type);
}

bool HasStoredText(const std::type_info& type) { return IsOneOf<TStringField, TWideStringField, TGuidField>(type); }

}  // namespace

bool DataSetWalkUnheard(const TDataSet* dataSet) {
  // A null dataset gives false, so callers fall back to walking the records.
  return dataSet && IsPlatformDataSetClass(*dataSet) && !dataSet->BeforeScroll && !dataSet->AfterScroll &&
         !dataSet->OnCalcFields;
}

bool FieldClassIsOwn(const TField* field) {
  if (!field) return false;
  // Dereferencing the polymorphic field gives its dynamic class, not TField.
  const std::type_info& type = typeid(*field);
  return HasStoredText(type) || HasOwnValueText(type) ||
         IsOneOf<TFMTBCDField, TBooleanField, TDateTimeField, TDateField, TTimeField, TSQLTimeStampField,
                 TSQLTimeStampOffsetField>(type);
}

bool FieldTextIsOwn(const TField* field) { return field && !field->OnGetText && FieldClassIsOwn(field); }

bool FieldValueTextIsOwn(const TField* field) { return field && !field->OnGetText && HasOwnValueText(typeid(*field)); }

bool FieldTextIsStored(const TField* field) { return field && !field->OnGetText && HasStoredText(typeid(*field)); }

bool ColumnTextsAreOwn(TVnColumn* column) {
  TVnCustomDBGrid* grid = column ? column->Grid() : nullptr;
  if (!grid || grid->OnColGetText) return false;
  // The column must be exactly TVnColumn; any subclass is refused because it may override text
  // making.
  return IsPackGridClass(*grid) && typeid(*column) == typeid(TVnColumn);
}

bool ColumnShowsFieldText(TVnColumn* column) {
  TField* field = column ? column->Field() : nullptr;
  // The field is fetched first, so each later test may use it. A memo column with ShowBlob on is
  // excluded because its cells show something other than the field text.
  return field && ColumnTextsAreOwn(column) && FieldTextIsOwn(field) && !column->AutoNumber() &&
         column->LookupColumn() != lcLookupValueField && !column->PickTextActive() && !column->PickListActive() &&
         !column->MultiSelectList() && !(column->ShowBlob() && IsMemoField(field->DataType()));
}

bool ColumnShowsStoredText(TVnColumn* column) {
  // Requiring fkData excludes calculated and lookup fields, whose values are not stored in the
  // record.
  return ColumnShowsFieldText(column) && FieldTextIsStored(column->Field()) && column->Field()->FieldKind() == fkData;
}

}  // namespace VnDBGrids
