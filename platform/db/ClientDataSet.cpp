// TCustomClientDataSet: indexes, ordering and the life of its data (the file format is in
// ClientDataSetFile.cpp).
#include "platform/db/ClientDataSet.h"

#include "platform/db/ClientDataSetPacket.h"

#include <algorithm>

#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

namespace vcl {

// ---- TCustomClientDataSet ------------------------------------------------------------------

TCustomClientDataSet::TCustomClientDataSet(TComponent* owner)
    : TMemoryDataSet(owner), FIndexDefs(TIndexDefs::Create(this)) {
  SetFilterLocaleDecimalSeparator(true);
}

TCustomClientDataSet::~TCustomClientDataSet() { vcl::Free(FIndexDefs); }

void TCustomClientDataSet::BeforeDestruction() {
  // Only an open dataset with unsaved changes to a file is saved. An edit in progress is
  // cancelled, not posted, first.
  if (Active() && MustSave()) {
    try {
      if (State() == dsEdit || State() == dsInsert) Cancel();
      SaveToFile();
    } catch (...) {
      // An exception cannot leave destruction; without a handler it is dropped.
      if (DataSetExceptionHandler) DataSetExceptionHandler(this);
    }
  }
  inherited::BeforeDestruction();
}

void TCustomClientDataSet::CreateDataSet() {
  CheckInactive();
  // A packet still waiting from a load is dropped so that it cannot replace the new empty data.
  // FHasData then keeps InternalOpen from reading FileName.
  FPendingPacket.reset();
  FHasData = true;
  FChangeCount = 0;
  TMemoryDataSet::CreateDataSet();
}

void TCustomClientDataSet::EmptyDataSet() {
  TMemoryDataSet::EmptyDataSet();
  // Counted as a change, so the emptying is saved to FileName on close.
  ++FChangeCount;
}

void TCustomClientDataSet::SetIndexDefs(TIndexDefs* value) {
  if (value != FIndexDefs) FIndexDefs->Assign(value);
}

// ---- Keys ----------------------------------------------------------------------------------

std::vector<TMemoryDataSet::TSortKey> TCustomClientDataSet::KeysForFieldNames(const String& text) const {
  return SortKeysForOrder(text);
}

std::vector<TMemoryDataSet::TSortKey> TCustomClientDataSet::KeysForIndex(const TIndexDef* def) const {
  const std::vector<String> fields = SplitFieldNames(def->Fields());
  if (fields.empty()) DatabaseErrorFmt("Index '%s' has no fields", {def->Name()}, this);
  auto listed = [&](const std::vector<String>& names, const String& name) {
    return std::any_of(names.begin(), names.end(), [&](const String& n) { return AnsiSameText(n, name); });
  };
  const std::vector<String> descending = SplitFieldNames(def->DescFields());
  const std::vector<String> caseInsensitive = SplitFieldNames(def->CaseInsFields());
  // Every name in the descending and case-insensitive lists must be a field of the index, compared
  // case-insensitively.
  for (const std::vector<String>* names : {&descending, &caseInsensitive})
    for (const String& name : *names)
      if (!listed(fields, name))
        DatabaseErrorFmt("Field '%s' is not a field of index '%s'", {name, def->Name()}, this);
  // An option covers all fields only when its list is empty: ixDescending with DescFields "B" on
  // fields "A;B" sorts only B descending.
  const bool allDescending = def->Options().Contains(ixDescending) && descending.empty();
  const bool allCaseInsensitive = def->Options().Contains(ixCaseInsensitive) && caseInsensitive.empty();
  std::vector<TSortKey> keys;
  for (const String& name : fields) {
    TField* field = FieldByName(name);
    const Integer column = ColumnOf(field);
    // A field with no stored column cannot be a key.
    if (column < 0) DatabaseErrorFmt(SIndexFieldNotStored, {field->DisplayName()}, this);
    keys.push_back(TSortKey{column, allDescending || listed(descending, name),
                            allCaseInsensitive || listed(caseInsensitive, name)});
  }
  return keys;
}

std::vector<TMemoryDataSet::TSortKey> TCustomClientDataSet::CurrentKeys() const {
  // IndexName wins when it is set; otherwise IndexFieldNames gives the keys.
  if (!FIndexName.empty()) return KeysForIndex(FIndexDefs->Find(FIndexName));
  return KeysForFieldNames(FIndexFieldNames);
}

// ---- Index properties ----------------------------------------------------------------------

void TCustomClientDataSet::AddIndex(const String& name, const String& fields, TIndexOptions options,
                                    const String& descFields, const String& caseInsFields,
                                    Integer groupingLevel) {
  if (Trim(name).empty()) DatabaseError("An index needs a name", this);
  if (FIndexDefs->IndexOf(name) >= 0) DatabaseErrorFmt("Index '%s' already exists", {name}, this);
  // Checked on a detached definition first, so that a bad index is never added.
  TIndexDef* probe = TIndexDef::Create(nullptr);
  // The ownerless probe is freed on every path, including the raises below.
  auto freeProbe = Finally([&] { probe->Free(); });
  probe->SetName(name);
  probe->SetFields(fields);
  probe->SetOptions(options);
  probe->SetDescFields(descFields);
  probe->SetCaseInsFields(caseInsFields);
  probe->SetGroupingLevel(groupingLevel);
  if (SplitFieldNames(fields).empty()) DatabaseErrorFmt("Index '%s' has no fields", {name}, this);
  // On an open dataset the fields are checked now. A closed one only checks that fields are
  // listed, and the rest is checked when it opens.
  if (Active()) KeysForIndex(probe);
  FIndexDefs->AddIndexDef()->Assign(probe);
}

void TCustomClientDataSet::DeleteIndex(const String& name) {
  const TIndexDef* def = FIndexDefs->Find(name);
  // Compared with the definition's stored name, so the index in use is found whatever case `name`
  // is given in.
  if (!FIndexName.empty() && AnsiSameText(FIndexName, def->Name()))
    DatabaseErrorFmt("Index '%s' is in use and cannot be deleted", {name}, this);
  FIndexDefs->Delete(def->Index());
}

void TCustomClientDataSet::GetIndexNames(TStringsBase* list) const {
  list->BeginUpdate();
  auto end = Finally([&] { list->EndUpdate(); });
  list->Clear();
  for (Integer i = 0; i < FIndexDefs->Count(); ++i) list->Add(FIndexDefs->Items(i)->Name());
}

void TCustomClientDataSet::SetIndexName(const String& value) {
  // An unchanged IndexName still goes on while IndexFieldNames is set, so that it gets cleared.
  if (value == FIndexName && FIndexFieldNames.empty()) return;
  if (Active()) {
    CheckBrowseMode();
    std::vector<TSortKey> keys;
    String name = value;
    if (!value.empty()) {
      const TIndexDef* def = FIndexDefs->Find(value);
      // Keys are built before anything is assigned, so a bad name raises with FIndexName
      // unchanged; the definition's own spelling is kept.
      keys = KeysForIndex(def);
      name = def->Name();
    }
    SetSortKeys(std::move(keys));
    FIndexName = name;
  } else {
    // A closed dataset keeps the name unchecked; OpeningSortKeys resolves it when opening.
    FIndexName = value;
  }
  FIndexFieldNames.clear();
}

void TCustomClientDataSet::SetIndexFieldNames(const String& value) {
  if (value == FIndexFieldNames && FIndexName.empty()) return;
  if (Active()) {
    CheckBrowseMode();
    SetSortKeys(KeysForFieldNames(value));
  } else {
    ParseOrderItems(value);  // the text's form is checked now, its fields when opening
  }
  FIndexFieldNames = value;
  FIndexName.clear();
}

// ---- Opening, closing and changes ----------------------------------------------------------

void TCustomClientDataSet::InternalOpen() {
  // Moved out, so a pending packet is used by one opening only.
  std::unique_ptr<TClientDataPacket> packet = std::move(FPendingPacket);
  // FileName is read only when no packet waits and the dataset has no data yet.
  if (!packet && !FHasData && !FFileName.empty()) {
    TFileStream* file = TFileStream::Create(FFileName, TCheckedRead{MaxDataFileSize});
    auto close = Finally([&] { file->Free(); });
    ReadingFile(FFileName, [&] { packet = ReadPacket(file); });
  }
  if (packet) {
    // LoadPacket opens the memory table itself, so the base InternalOpen is not called on this
    // path.
    LoadPacket(*packet);
    FHasData = true;
    FChangeCount = 0;
    return;
  }
  TMemoryDataSet::InternalOpen();
  FHasData = true;
}

std::vector<TMemoryDataSet::TSortKey> TCustomClientDataSet::OpeningSortKeys() const { return CurrentKeys(); }

void TCustomClientDataSet::InternalClose() {
  TMemoryDataSet::InternalClose();
  // The base close comes first, while the keys still match the open table.
  SetSortKeys({});  // the keys name columns of this opening
}

bool TCustomClientDataSet::MustSave() const { return !FFileName.empty() && FChangeCount > 0; }

void TCustomClientDataSet::DoBeforeClose() {
  // Saved before the base close, while the table still holds the records.
  if (MustSave()) SaveToFile();
  inherited::DoBeforeClose();
}

void TCustomClientDataSet::InternalPost() {
  TMemoryDataSet::InternalPost();
  // Each post counts one change, for an edit as for an insert.
  ++FChangeCount;
}

void TCustomClientDataSet::InternalDelete() {
  TMemoryDataSet::InternalDelete();
  ++FChangeCount;
}

void TCustomClientDataSet::InternalAddRecord(TRecordBuffer buffer, bool append) {
  TMemoryDataSet::InternalAddRecord(buffer, append);
  ++FChangeCount;
}

}  // namespace vcl
