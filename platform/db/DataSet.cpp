// TDataSet: life cycle, fields, the buffer window's size and the data events.
#include "platform/db/DataSet.h"

#include <algorithm>

#include "platform/db/DataLinks.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FieldTypes.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TextFaults.h"

namespace vcl {

// Empty by default. InternalHandleException then rethrows, and the catch in BeforeDestruction
// swallows a failed close without telling anyone.
std::function<void(TDataSet* dataSet)> DataSetExceptionHandler;

// ---- TFieldOptions -----------------------------------------------------------------------

void TFieldOptions::Assign(TPersistent* source) {
  // Only the auto-create mode is copied from another TFieldOptions. Any other source goes to the
  // inherited Assign.
  if (auto* options = dynamic_cast<TFieldOptions*>(source)) {
    FAutoCreateMode = options->FAutoCreateMode;
    return;
  }
  inherited::Assign(source);
}

// The owner is the dataset that created the options, so owner-based lookups on the options go
// through it.
TPersistent* TFieldOptions::GetOwner() { return FDataSet; }

// ---- Construction and destruction --------------------------------------------------------

TDataSet::TDataSet(TComponent* owner)
    : TComponent(owner),
      FFields(TFields::Create(this)),
      FFieldList(TFieldList::Create(this)),
      FFieldDefs(TFieldDefs::Create(this)),
      FFieldOptions(TFieldOptions::Create(this)) {}

// Clearing each source's FDataSet leaves the sources holding no pointer to this object once it is
// gone.
TDataSet::~TDataSet() {
  // Freed without Free: the descendant is gone, so only the plain bookkeeping is possible.
  for (TDataSource* source : std::vector<TDataSource*>(FDataSources)) source->FDataSet = nullptr;
  FDataSources.clear();
  if (FFields) FFields->Release();
  vcl::Free(FFields);
  vcl::Free(FFieldList);
  vcl::Free(FFieldDefs);
  vcl::Free(FFieldOptions);
}

// Destroying comes first so that SetActive and RemoveDataSource see csDestroying. The close then
// skips Cancel and the close events, and a leaving source does not resize the buffer window.
void TDataSet::BeforeDestruction() {
  Destroying();
  try {
    SetActive(false);
  } catch (...) {
    // Destruction goes on; the handler (when installed) hears of the failure.
    if (DataSetExceptionHandler) DataSetExceptionHandler(this);
  }
  while (!FDataSources.empty()) FDataSources.back()->SetDataSet(nullptr);
  FFields->Release();
  inherited::BeforeDestruction();
}

// ---- Opening and closing -----------------------------------------------------------------

void TDataSet::SetActive(bool value) {
  // While the component is being read, the wanted state is only stored. Loaded applies it once the
  // other properties are in place.
  if (ComponentState().Contains(csLoading)) {
    FStreamedActive = value;
    return;
  }
  // Setting the current value again does nothing, so Open on an open dataset fires no events.
  if (value == Active()) return;
  if (value) {
    DoBeforeOpen();
    // A failed open runs CloseCursor to undo partial work and names the dataset in the message.
    // The state is never set, so the dataset stays inactive.
    try {
      OpenCursor();
    } catch (Exception& e) {
      CloseCursor();
      NameOpenFailure(e);
      throw;
    } catch (...) {
      CloseCursor();
      throw;
    }
    // The state changes only after the window is filled, so the links that hear deUpdateState find
    // records to read. Nested datasets open afterwards so that they can follow the parent's
    // current record.
    SetState(dsBrowse);
    for (TDataSet* nested : NestedDataSets())
      if (!nested->Active()) nested->Open();
    DoAfterOpen();
    // AfterScroll fires only when there is a record to be on.
    if (!IsEmpty()) DoAfterScroll();
    return;
  }
  const bool withEvents = !ComponentState().Contains(csDestroying);
  // A pending edit or insert is cancelled before BeforeClose, so close handlers see the dataset in
  // browse state.
  if (withEvents && (FState == dsEdit || FState == dsInsert)) Cancel();
  if (withEvents) DoBeforeClose();
  for (TDataSet* nested : NestedDataSets()) nested->Close();
  // The links hear of dsInactive while the buffers still exist. CloseCursor frees them afterwards.
  SetState(dsInactive);
  CloseCursor();
  if (withEvents) DoAfterClose();
}

void TDataSet::OpenCursor() { DoInternalOpen(); }

// Every route that opens a dataset (a form being read, a paste, an undo, the inspector, the
// program) passes here, so the message says once which dataset failed to open. The exception
// object itself is kept: callers catch its class.
void TDataSet::NameOpenFailure(Exception& e) const {
  // A dataset made in code without a name has nothing to add, as its other errors.
  if (Name().empty() || dynamic_cast<EAbort*>(&e)) return;
  // For example, with name "Orders", the message "Orders: Field 'X' not found" becomes "Opening
  // Orders: Field 'X' not found".
  const String& name = Name();
  const String prefix = "Opening " + name + ": ";
  String message = e.Message();
  // A message that already carries the prefix (the error passed through another opening) is left
  // alone, so the prefix never doubles.
  if (message.starts_with(prefix)) return;
  // The dataset's own errors name it already.
  if (message.starts_with(name + ": ")) message.erase(0, name.size() + 2);
  e.SetMessage(prefix + message);
}

void TDataSet::DoInternalOpen() {
  // This is taken before InternalOpen, so it is true only when the dataset had no field objects
  // before opening.
  FDefaultFields = FieldCount() == 0;
  InternalOpen();
  FInternalOpenComplete = true;
  // This call comes after InternalOpen because UpdateBufferCount returns early while the cursor is
  // closed. The emptied window is then filled forward from the first record.
  UpdateBufferCount();
  ClearBuffers();
  InternalFirst();
  GetNextRecords();
  FBOF = true;
}

void TDataSet::CloseCursor() {
  // CloseCursor also undoes a failed open, so each step has to cope with a partly opened dataset.
  // InternalClose runs only when the cursor reports itself open.
  FInternalOpenComplete = false;
  ClearBuffers();
  FreeBuffers();
  if (IsCursorOpen()) InternalClose();
  FDefaultFields = false;
}

// FCalcBuffer points into FBuffers and owns nothing, so it is cleared with them.
void TDataSet::FreeBuffers() {
  for (TRecordBuffer& buffer : FBuffers) FreeRecordBuffer(buffer);
  FBuffers.clear();
  FCalcBuffer = nullptr;
  FBufferCount = 0;
}

// The flag is cleared before SetActive, so an open that raises here is not retried by a later
// Loaded.
void TDataSet::Loaded() {
  inherited::Loaded();
  if (FStreamedActive) {
    FStreamedActive = false;
    SetActive(true);
  }
}

void TDataSet::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
}

// A repeated state sends nothing. Every real change resets FModified and broadcasts deUpdateState
// to the links.
void TDataSet::SetState(TDataSetState value) {
  if (value == FState) return;
  FState = value;
  FModified = false;
  DataEvent(deUpdateState, 0);
}

// Unlike SetState, this neither resets FModified nor sends an event. While FTempStateCount is
// above zero, DataEvent forwards nothing, so each call must be paired with RestoreState given the
// returned state.
TDataSetState TDataSet::SetTempState(TDataSetState value) {
  const TDataSetState saved = FState;
  FState = value;
  ++FTempStateCount;
  return saved;
}

void TDataSet::RestoreState(TDataSetState value) {
  FState = value;
  // The counter stops at zero, so an unmatched RestoreState cannot drive it negative.
  if (FTempStateCount > 0) --FTempStateCount;
}

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError(SDataSetClosed, this);
}

void TDataSet::CheckInactive() const {
  if (Active()) DatabaseError(SDataSetOpen, this);
}

void TDataSet::CheckCanModify() const {
  if (!CanModify()) DatabaseError(SDataSetReadOnly, this);
}

void TDataSet::InternalHandleException() {
  // A bare throw rethrows the exception being handled. This is why callers must be inside a catch
  // block: outside one it calls std::terminate.
  if (!DataSetExceptionHandler) throw;
  DataSetExceptionHandler(this);
}

// ---- Fields ------------------------------------------------------------------------------

TField* TDataSet::FindField(const String& fieldName) const { return FFields->FindField(fieldName); }

// On a missing name DatabaseErrorFmt raises, so the return is reached only with a field.
TField* TDataSet::FieldByName(const String& fieldName) const {
  TField* field = FindField(fieldName);
  if (!field) DatabaseErrorFmt(SFieldNotFound, {TextForMessage(fieldName)}, this);
  return field;
}

// The list is appended to, not cleared. For "A;B" the fields A then B are added, and an unknown
// name raises after the earlier ones have been added.
void TDataSet::GetFieldList(std::vector<TField*>& list, const String& fieldNames) const {
  for (const String& name : SplitFieldNames(fieldNames)) list.push_back(FieldByName(name));
}

std::vector<TField*> TDataSet::GetFieldList(const String& fieldNames) const {
  std::vector<TField*> list;
  GetFieldList(list, fieldNames);
  return list;
}

// With no field objects, the definitions are updated first. Finally ends the list update even when
// Add raises.
void TDataSet::GetFieldNames(TStringsBase* list) {
  if (FieldCount() > 0) {
    FFields->GetFieldNames(list);
    return;
  }
  FFieldDefs->Update();
  list->BeginUpdate();
  auto end = Finally([&] { list->EndUpdate(); });
  list->Clear();
  for (Integer i = 0; i < FFieldDefs->Count(); ++i) list->Add(FFieldDefs->Items(i)->Name());
}

void TDataSet::SetObjectView(bool value) {
  CheckInactive();
  FObjectView = value;
}

namespace {
// The recursion marks the children of object fields too, so a whole structured field counts as a
// default field.
void MarkAutomatic(TField* field) {
  field->SetLifeCycle(lcAutomatic);
  if (auto* object = dynamic_cast<TObjectField*>(field))
    for (TField* child : *object->Fields()) MarkAutomatic(child);
}
}  // namespace

void TDataSet::CreateFields() {
  for (Integer i = 0; i < FFieldDefs->Count(); ++i) {
    TFieldDef* def = FFieldDefs->Items(i);
    if (def->DataType() == ftUnknown) continue;
    if (def->Attributes().Contains(faHiddenCol) && !FFieldDefs->HiddenFields()) continue;
    // A field that already exists under the definition's name, persistent or not, is kept. Calling
    // this again adds only the missing fields.
    if (FFields->FindField(def->Name())) continue;
    MarkAutomatic(def->CreateField(this));
  }
}

void TDataSet::DestroyFields() { FFields->ClearAutomatic(); }

// Calculated and lookup fields get consecutive slots in FOffset. For the list [data A, calc B,
// lookup C, calc D], B gets 0, C gets 1, D gets 2, and FCalcFieldsSize is 3. Child and aggregate
// fields keep FieldNo 0.
void TDataSet::BindFields(bool binding) {
  Integer slot = 0;
  bool internalCalc = false;
  for (Integer i = 0; i < FFieldList->Count(); ++i) {
    TField* field = FFieldList->Fields(i);
    if (!binding) {
      field->Bind(false);
      field->FFieldNo = 0;
      field->FOffset = -1;
      continue;
    }
    field->FOffset = -1;
    field->FFieldNo = 0;
    if (field->FieldKind() == fkInternalCalc) internalCalc = true;
    if (field->FieldKind() == fkCalculated || field->FieldKind() == fkLookup) {
      field->FOffset = slot++;
    } else if (!field->ParentField() && field->FieldKind() != fkAggregate) {
      // A top-level data field needs a definition of the same name and a compatible type. Raising
      // here happens before any Bind(true) call and before FCalcFieldsSize is updated.
      const Integer index = FFieldDefs->IndexOf(field->FieldName());
      if (index < 0) DatabaseErrorFmt(SFieldNotFound, {field->DisplayName()}, this);
      TFieldDef* def = FFieldDefs->Items(index);
      if (!FieldTypesCompatible(field->DataType(), def->DataType()))
        DatabaseErrorFmt(SFieldTypeMismatch,
                         {field->DisplayName(), FieldTypeName(field->DataType()), FieldTypeName(def->DataType())},
                         this);
      field->FFieldNo = def->FieldNo();
    }
  }
  FCalcFieldsSize = binding ? slot : 0;
  FInternalCalcFields = binding && internalCalc;
  // Binding is a second pass, run only after every field has its FieldNo and slot.
  if (binding)
    for (Integer i = 0; i < FFieldList->Count(); ++i) FFieldList->Fields(i)->Bind(true);
}

// This runs only when fields exist and there are no definitions. The lambda is held in
// std::function so that it can call itself for object fields' children.
void TDataSet::InitFieldDefsFromFields() {
  if (FFieldDefs->Count() > 0 || FieldCount() == 0) return;
  std::function<void(TFieldDefs*, TFields*)> addDefs = [&](TFieldDefs* defs, TFields* fields) {
    for (TField* field : *fields) {
      if (field->FieldKind() != fkData && field->FieldKind() != fkInternalCalc) continue;
      TFieldDef* def = defs->AddFieldDef();
      def->SetName(field->FieldName());
      def->SetDataType(field->DataType());
      if (field->Size() > 0) def->SetSize(field->Size());
      def->SetRequired(field->Required());
      def->SetInternalCalcField(field->FieldKind() == fkInternalCalc);
      if (auto* f = dynamic_cast<TFloatField*>(field)) def->SetPrecision(f->Precision());
      if (auto* f = dynamic_cast<TBCDField*>(field)) def->SetPrecision(f->Precision());
      if (auto* f = dynamic_cast<TFMTBCDField*>(field)) def->SetPrecision(f->Precision());
      if (auto* object = dynamic_cast<TObjectField*>(field)) {
        addDefs(def->ChildDefs(), object->Fields());
        // An array field's size is its number of child definitions: three child fields give Size
        // 3.
        if (field->DataType() == ftArray) def->SetSize(def->ChildDefs()->Count());
      }
    }
  };
  FFieldDefs->BeginUpdate();
  auto end = Finally([&] { FFieldDefs->EndUpdate(); });
  addDefs(FFieldDefs, FFields);
}

void TDataSet::InitFieldDefs() { InternalInitFieldDefs(); }

void TDataSet::FieldListChanged() {
  FFieldList->SetUpdated(false);
  // Setting -1 makes the next NestedDataSets scan the field list again.
  FHasDataSetFields = -1;
}

// ---- Data sources and events -------------------------------------------------------------

void TDataSet::AddDataSource(TDataSource* dataSource) {
  FDataSources.push_back(dataSource);
  // A new source's links may need a larger window.
  UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* dataSource) {
  auto it = std::find(FDataSources.begin(), FDataSources.end(), dataSource);
  if (it != FDataSources.end()) FDataSources.erase(it);
  // During destruction the window is not resized, since the dataset is going away.
  if (!ComponentState().Contains(csDestroying)) UpdateBufferCount();
}

bool TDataSet::IsLinkedTo(TDataSource* dataSource) const {
  const TDataSet* dataSet = this;
  // The guard ends a cycle of master links after 1000 steps, answering false. A chain that ends
  // without meeting dataSource also answers false.
  for (int guard = 0; dataSet && guard < 1000; ++guard) {
    TDataSource* master = dataSet->DataSource();
    if (!master) return false;
    if (master == dataSource) return true;
    dataSet = master->DataSet();
  }
  return false;
}

// The dataset's own bookkeeping runs first. A field change marks the record modified only for data
// and internal-calculated fields, and calculated fields are updated before the field's Change
// runs.
void TDataSet::DataEvent(TDataEvent event, NativeInt info) {
  switch (event) {
    case deFieldChange: {
      auto* field = reinterpret_cast<TField*>(info);
      if (!field) break;  // a field change without its field has nothing to report
      if (field->FieldKind() == fkData || field->FieldKind() == fkInternalCalc) FModified = true;
      UpdateCalcFields();
      field->Change();
      break;
    }
    case deFieldListChange:
      FieldListChanged();
      break;
    case dePropertyChange:
      FFieldDefs->SetUpdated(false);
      break;
    case deParentScroll:
      // deParentScroll is handled here and never forwarded to the sources.
      if (FTempStateCount == 0) ParentChanged();
      return;
    default:
      break;
  }
  // Events raised in a temporary state stop here, after the bookkeeping above.
  if (FTempStateCount > 0) return;
  const bool disabled = ControlsDisabled() || FState == dsBlockRead;
  // While controls are disabled, a layout change (or closing) is remembered, so that
  // EnableControls sends deLayoutChange instead of deDataSetChange.
  if (disabled && ((event == deUpdateState && FState == dsInactive) || event == deLayoutChange ||
                   event == deFieldListChange))
    FEnableEvent = deLayoutChange;
  // Sources may leave while they react: walk by index and re-check the bound.
  for (size_t i = 0; i < FDataSources.size(); ++i) FDataSources[i]->DataEvent(event, info, !disabled);
  // Nested datasets follow the current record (and a new value of their field) and post their
  // pending edits into it.
  const bool recordChanged = event == deDataSetScroll || event == deDataSetChange || event == deRecordChange ||
                             (event == deFieldChange && reinterpret_cast<TField*>(info)->DataType() == ftDataSet);
  // On deCheckBrowseMode the active nested datasets post or cancel their edits. On record changes
  // they receive deParentScroll, which calls their ParentChanged.
  if (recordChanged || event == deCheckBrowseMode) {
    for (TDataSet* nested : NestedDataSets()) {
      if (!nested->Active()) continue;
      if (event == deCheckBrowseMode)
        nested->CheckBrowseMode();
      else
        nested->DataEvent(deParentScroll, 0);
    }
  }
}

// ---- Nested datasets ---------------------------------------------------------------------

void TDataSet::SetDataSetField(TDataSetField* value) {
  // FDataSetField is not assigned here. The change goes through the field's SetNestedDataSet, and
  // with nil the current field is told to drop this dataset.
  if (value == FDataSetField) return;
  if (value)
    value->SetNestedDataSet(this);
  else
    FDataSetField->SetNestedDataSet(nullptr);
}

TDataSet* TDataSet::ParentDataSet() const { return FDataSetField ? FDataSetField->DataSet() : nullptr; }

std::vector<TDataSet*> TDataSet::NestedDataSets() const {
  std::vector<TDataSet*> nested;
  // A cached 0 means there are no dataset fields. Values -1 and 1 both rescan, and the scan
  // rebuilds the list of nested datasets each time.
  if (FHasDataSetFields == 0) return nested;  // the common case, asked on every move
  FHasDataSetFields = 0;
  for (Integer i = 0; i < FFieldList->Count(); ++i) {
    TField* field = FFieldList->Fields(i);
    if (field->DataType() != ftDataSet) continue;
    FHasDataSetFields = 1;
    if (auto* dataSetField = dynamic_cast<TDataSetField*>(field); dataSetField && dataSetField->FNestedDataSet)
      nested.push_back(dataSetField->FNestedDataSet);
  }
  return nested;
}

// This raises when the parent is closed. A parent not already editing or inserting is put into
// edit state.
void TDataSet::CheckParentState() {
  TDataSet* parent = ParentDataSet();
  if (!parent) return;
  parent->CheckActive();
  if (parent->State() != dsEdit && parent->State() != dsInsert) parent->Edit();
}

void TDataSet::DisableControls() {
  // Only the outermost call records the state and resets the pending event. Nested calls only
  // count.
  if (FDisableCount == 0) {
    FDisableState = FState;
    FEnableEvent = deDataSetChange;
  }
  ++FDisableCount;
}

void TDataSet::EnableControls() {
  // An extra EnableControls call is ignored.
  if (FDisableCount == 0) return;
  if (--FDisableCount > 0) return;
  // The notices for everything held back: a state that changed meanwhile (an edit posted or
  // cancelled, the dataset opened or closed) and, on an open dataset, the records and the cursor
  // that moved with it - a link told only of the state would keep the old record's values.
  if (FDisableState != FState) DataEvent(deUpdateState, 0);
  // For example, an edit posted while disabled leaves the state at dsBrowse, so no deUpdateState
  // is sent, only deDataSetChange (or deLayoutChange if one was recorded).
  if (FDisableState != dsInactive && FState != dsInactive) DataEvent(FEnableEvent, 0);
}

// ---- The buffer window -------------------------------------------------------------------

void TDataSet::UpdateBufferCount() {
  // The window holds as many records as the largest link needs, at least 1. A closed cursor is
  // skipped, and the next open sizes the window.
  if (!IsCursorOpen()) return;
  Integer count = 1;
  for (TDataSource* source : FDataSources)
    for (TDataLink* link : source->FDataLinks) count = std::max(count, link->BufferCount());
  SetBufferCount(count);
}

// FBuffers keeps value + 1 entries, the last being the spare. For example, shrinking 10 rows to 5
// with the active row at 7 gives dropTop 3. The rotation moves the top three records behind the
// others, the active row becomes 4, and the record count goes from 7 down to 5. The links'
// FFirstRecord shifts by -3, and the buffers past index 5 are freed.
void TDataSet::SetBufferCount(Integer value) {
  value = std::max(value, 1);
  // An unchanged size returns early only when the buffers already exist, so a freshly opened
  // dataset still allocates them.
  if (value == FBufferCount && !FBuffers.empty()) return;
  auto adjustLinks = [&](Integer delta) {
    if (delta == 0) return;
    for (TDataSource* source : FDataSources)
      for (TDataLink* link : source->FDataLinks)
        if (link->Active()) link->FFirstRecord += delta;
  };
  if (!FBuffers.empty() && value < FBufferCount) {
    NormalizeActiveRecord();
    // Keep the active record: drop records above it first when it would fall outside.
    const Integer dropTop = std::max(0, FActiveRecord - (value - 1));
    if (dropTop > 0) {
      std::rotate(FBuffers.begin(), FBuffers.begin() + dropTop, FBuffers.begin() + FRecordCount);
      FActiveRecord -= dropTop;
      FRecordCount -= dropTop;
      if (FCurrentRecord >= 0) FCurrentRecord -= dropTop;
      adjustLinks(-dropTop);
    }
    FRecordCount = std::min(FRecordCount, value);
    if (FCurrentRecord >= FRecordCount || FCurrentRecord < 0) FCurrentRecord = -1;
    while (static_cast<Integer>(FBuffers.size()) > value + 1) {
      FreeRecordBuffer(FBuffers.back());
      FBuffers.pop_back();
    }
  }
  while (static_cast<Integer>(FBuffers.size()) < value + 1) FBuffers.push_back(AllocRecordBuffer());
  FBufferCount = value;
  // When the window grows in browse mode beyond the records held, records after and then before
  // the current one are read. The links shift by the number read before, so each keeps its rows.
  if (Active() && FState == dsBrowse && FRecordCount > 0 && FRecordCount < FBufferCount) {
    GetNextRecords();
    adjustLinks(GetPriorRecords());
  }
}

TRecordBuffer TDataSet::ActiveBuffer() const {
  // This also answers nil for an empty dataset, where FRecordCount is 0.
  if (FActiveRecord < 0 || FActiveRecord >= FRecordCount) return nullptr;
  return FBuffers[static_cast<size_t>(FActiveRecord)];
}

TRecordBuffer TDataSet::StateRecordBuffer() const {
  // Any state not listed, such as dsInactive, gets nil.
  switch (FState) {
    case dsBrowse: case dsBlockRead: case dsEdit: case dsInsert: case dsNewValue: case dsOldValue:
    case dsCurValue:
      return ActiveBuffer();
    case dsCalcFields: case dsInternalCalc:
      return FCalcBuffer;
    case dsFilter:
      return FFilterBuffer;
    default:
      return nullptr;
  }
}

// With 5 records, a row of 12 becomes 4 and -1 becomes 0. With none, the row is 0.
void TDataSet::NormalizeActiveRecord() {
  if (FRecordCount == 0)
    FActiveRecord = 0;
  else
    FActiveRecord = std::clamp(FActiveRecord, 0, FRecordCount - 1);
}

// ---- Field data: the base has none -------------------------------------------------------

bool TDataSet::GetFieldData(TField*, void*) { return false; }

// The base keeps no store, so the value is dropped.
void TDataSet::SetFieldData(TField*, const void*) {}

// Nil makes BlobPrefix fall back to the field's AsString.
TStream* TDataSet::CreateBlobStream(TField*, TBlobStreamMode) { return nullptr; }

// Bytes of the form 10xxxxxx continue a UTF-8 character. For "aé" (61 C3 A9) with maxBytes 2, the
// byte at 2 is a continuation byte, so the walk stops at 1 and "a" comes back. After three
// continuation bytes the cut stays at maxBytes.
String TDataSet::PrefixOf(std::string_view bytes, size_t maxBytes) {
  if (bytes.size() <= maxBytes) return String(bytes);
  size_t end = maxBytes;
  // Back to the start of the character the cut falls in, unless the cut falls between two.
  size_t start = end;
  while (start > 0 && end - start < 3 && (static_cast<unsigned char>(bytes[start]) & 0xC0) == 0x80) --start;
  if ((static_cast<unsigned char>(bytes[start]) & 0xC0) == 0x80) start = end;  // no character there
  return String(bytes.substr(0, start));
}

// The stream is freed by Finally even when Read raises. A negative Read result gives an empty
// prefix, and the extra byte lets PrefixOf see whether the cut splits a character.
String TDataSet::BlobPrefix(TField* field, size_t maxBytes) {
  TStream* stream = CreateBlobStream(field, bmRead);
  if (!stream) return PrefixOf(field->AsString(), maxBytes);
  auto release = Finally([&] { vcl::Free(stream); });
  // One byte more than asked for tells whether the value goes on past the cut.
  String prefix(maxBytes + 1, '\0');
  prefix.resize(static_cast<size_t>(std::max<Int64>(stream->Read(prefix.data(), static_cast<Int64>(prefix.size())), 0)));
  return PrefixOf(prefix, maxBytes);
}

}  // namespace vcl
