// TVnDBCustomData: editing, posting and deleting through the descendant's row operations.
#include <new>

#include "editors/VnDBCustData.h"

namespace VnDBCustData {

void TVnDBCustomData::InternalEdit() { FModifiedFields.clear(); }

void TVnDBCustomData::DoOnNewRecord() {
  FModifiedFields.clear();
  inherited::DoOnNewRecord();  // values assigned in OnNewRecord are posted too
}

void TVnDBCustomData::InternalAddRecord(TRecordBuffer buffer, bool append) {
  if (append) SetBookmarkFlag(buffer, bfEOF);
  InternalPost();
}

void TVnDBCustomData::InternalPost() {
  inherited::InternalPost();
  UpdateCursorPos();
  try {
    const Integer index = GetRecordIndex();
    const bool inserting = State() == dsInsert;
    if (inserting) DoOnInsertRecord(index);
    PostModifiedFields(ActiveBuffer(), index, inserting);
    if (inserting) ++FRecordCount;
  } catch (...) {
    CursorPosChanged();
    throw;
  }
}

// Hands the fields assigned since the edit began to the descendant, in the order of their first
// assignment; a failed insert takes its new row away again.
void TVnDBCustomData::PostModifiedFields(TRecordBuffer buffer, Integer index, bool inserting) {
  try {
    const std::vector<TField*> fields = FModifiedFields;
    for (TField* field : fields) {
      const Variant* slot = SlotOf(RecordOf(buffer), SlotIndex(field));
      if (!slot || slot->IsEmpty()) continue;
      const Variant value = *slot;
      DoOnSetFieldData(index, field, value);
    }
  } catch (...) {
    if (inserting) DoOnDeleteRecord(index);
    throw;
  }
}

void TVnDBCustomData::InternalDelete() {
  // Delete asks no permission of its own: without this a read-only list would lose the record
  // from view while the rows stay as they were.
  CheckCanModify();
  DoOnDeleteRecord(GetRecordIndex());
  if (FRecordCount > 0) --FRecordCount;
}

}  // namespace VnDBCustData
