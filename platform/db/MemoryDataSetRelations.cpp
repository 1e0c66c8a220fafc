// TMemoryDataSet: the records of nested dataset fields, and master and detail.
#include <utility>

#include "platform/db/FieldTypes.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/db/StoredRecords.h"

namespace vcl {

// ---- Nested datasets ---------------------------------------------------------------------

TDataSet* TMemoryDataSet::CreateNestedDataSet(TDataSetField*) {
  // The nested dataset is created from this object's own runtime class, not from the base class,
  // and has no owner component.
  return ClassType()->Create<TMemoryDataSet>(static_cast<TComponent*>(nullptr));
}

// The field definitions are copied from the child definitions of the parent's matching field
// definition. A missing parent, a closed parent, or a definition without children raises an error.
void TMemoryDataSet::TakeNestedDefs() {
  TDataSetField* field = DataSetField();
  TDataSet* parent = field->DataSet();
  if (!parent) DatabaseErrorFmt(SDataSetMissing, {field->DisplayName()}, this);
  if (!parent->Active()) DatabaseError(SDataSetClosed, parent);
  TFieldDef* def = FindFieldDef(parent->FieldDefs(), field);
  if (!def || !def->HasChildDefs())
    DatabaseErrorFmt("The nested dataset field '%s' has no field definitions", {field->DisplayName()}, this);
  FieldDefs()->Assign(def->ChildDefs());
}

namespace {
// The records the parent's current record holds in its dataset field ("" for none).
String ParentRecords(TDataSetField* field) {
  String records;
  TDataSet* parent = field->DataSet();
  // A missing or inactive parent, or a field that reports no data, all read as no records.
  if (!parent || !parent->Active() || !field->GetData(&records)) records.clear();
  return records;
}
}  // namespace

// The table, the natural order and the arrival order are emptied first. Each decoded row is
// appended to FNatural as it is added. A failed decode clears the table and FNatural again, so no
// half-loaded rows stay. FNestedPacket is set only after success, so a failure leaves it empty and
// unlike the parent's packet.
void TMemoryDataSet::LoadNestedRecords() {
  const String records = ParentRecords(DataSetField());
  FTable.Clear();
  FNatural.clear();
  ForgetArrivalOrder();
  FNestedPacket.clear();
  if (!records.empty()) {
    try {
      records::DecodeRows(records, records::FlattenFieldDefs(FieldDefs()), &FTable, [this] {
        const TRowId row = FTable.AddRow();
        FNatural.push_back(row);
        return row;
      });
    } catch (...) {
      FTable.Clear();
      FNatural.clear();
      throw;
    }
  }
  FNestedPacket = records;
}

void TMemoryDataSet::StoreNestedRecords() {
  TDataSetField* field = DataSetField();
  if (!field->DataSet()) return;
  const String records = FNatural.empty() ? String() : records::EncodeRows(FTable, FNatural);
  // Set first: the parent's notice of the change then finds these rows already shown.
  const String previous = std::exchange(FNestedPacket, records);
  try {
    field->SetData(records.empty() ? nullptr : &records);
  } catch (...) {
    // The previous packet is put back, so the next comparison in ParentChanged is against what the
    // parent still holds.
    FNestedPacket = previous;
    throw;
  }
}

void TMemoryDataSet::ParentChanged() {
  // A packet equal to the last one loaded or stored causes no reload, so this dataset's own stores
  // do not reload it.
  if (!Active() || !DataSetField() || ParentRecords(DataSetField()) == FNestedPacket) return;
  // A pending edit or insert is cancelled because its rows are about to be replaced.
  if (State() == dsEdit || State() == dsInsert) Cancel();
  LoadNestedRecords();
  RebuildView();
  // The old cursor indexes a view that no longer exists, so it is reset before moving to the first
  // record.
  FCursor = -1;
  First();
}

// ---- Master and detail -------------------------------------------------------------------

void TMemoryDataSet::SetMasterSource(TDataSource* value) {
  if (value == MasterSource()) return;
  // The master must not depend on this dataset.
  TDataSource* source = value;
  // This walks from the new master through each dataset's own DataSource, stopping at a missing
  // dataset, a dataset that is its own source, or after 1000 steps. Meeting this dataset on the
  // way is an error.
  for (int guard = 0; source && guard < 1000; ++guard) {
    TDataSet* dataSet = source->DataSet();
    if (!dataSet) break;
    if (dataSet == this) DatabaseError(SCircularDataLink, this);
    TDataSource* next = dataSet->DataSource();
    if (next == source) break;
    source = next;
  }
  FMasterLink->SetDataSource(value);
}

void TMemoryDataSet::SetMasterFields(const String& value) { FMasterLink->SetFieldNames(value); }

void TMemoryDataSet::MasterLinkChanged(TObject*) {
  if (Active()) MasterChanged();
}

void TMemoryDataSet::MasterLinkDisabled(TObject*) {
  if (Active()) MasterChanged();
}

void TMemoryDataSet::MasterChanged() {
  if (!Active()) return;
  CheckBrowseMode();
  RebuildView();
  FCursor = -1;
  First();
}

std::vector<TField*> TMemoryDataSet::DetailFields() const {
  const size_t count = FMasterLink->Fields().size();
  // With fewer sort keys than master fields, the detail fields come from the MasterFields names.
  // Otherwise the leading sort keys are used: two master fields and keys (A, B, C) give fields A
  // and B.
  if (FSortKeys.size() < count) return GetFieldList(MasterFields());
  std::vector<TField*> fields;
  for (size_t i = 0; i < count; ++i) fields.push_back(FieldByName(FTable.ColumnDef(FSortKeys[i].Column).Name));
  return fields;
}

void TMemoryDataSet::UpdateRange() {
  // The range is cleared first, so an inactive link or an empty master field list leaves no range.
  FRangeActive = false;
  FRangeColumns.clear();
  FRangeValues.clear();
  const std::vector<TField*>& masterFields = FMasterLink->Fields();
  if (!FMasterLink->Active() || masterFields.empty()) return;
  const std::vector<TField*> detailFields = DetailFields();
  if (detailFields.size() != masterFields.size())
    DatabaseErrorFmt(SInvalidFieldList, {MasterFields()}, this);
  for (size_t i = 0; i < detailFields.size(); ++i) {
    const Integer column = ColumnOf(detailFields[i]);
    if (column < 0) DatabaseErrorFmt(SIndexFieldNotStored, {detailFields[i]->DisplayName()}, this);
    FRangeColumns.push_back(column);
    // An empty master has no key: no detail record belongs to it.
    FRangeValues.push_back(FMasterLink->DataSet()->IsEmpty() ? Unassigned() : masterFields[i]->Value());
  }
  FRangeActive = true;
}

bool TMemoryDataSet::InRange(TRowId row) const {
  for (size_t i = 0; i < FRangeColumns.size(); ++i) {
    // An unassigned value never matches, so an empty master filters out every row.
    if (FRangeValues[i].IsEmpty()) return false;
    if (!KeyValueMatches(FTable.GetValue(row, FRangeColumns[i]), FRangeValues[i], false, false)) return false;
  }
  return true;
}

void TMemoryDataSet::DoOnNewRecord() {
  if (FRangeActive) {
    const std::vector<TField*> fields = DetailFields();
    // Fields and values pair by index, up to the shorter list. Read-only fields are skipped, and
    // all of this runs before the inherited step.
    for (size_t i = 0; i < fields.size() && i < FRangeValues.size(); ++i)
      if (!fields[i]->ReadOnly()) fields[i]->SetValue(FRangeValues[i]);
  }
  TDataSet::DoOnNewRecord();
}

}  // namespace vcl
