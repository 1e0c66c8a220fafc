// The tree view's fields written the documented way, each record edited and posted, wherever an
// application could see the writes: its dataset's edit and post events, handlers of the tree's
// fields, or a tree view class of its own. Elsewhere they are written in place
// (GridTreeViewRows.cpp).
#include <typeinfo>

#include "grid/control/DBGrid.h"
#include "grid/model/ColumnFieldText.h"
#include "grid/model/GridTreeStates.h"
#include "grid/model/GridTreeView.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

namespace VnDBGrids {

// Writing in place stands in for edit, set and post of each record, and a rebuild's own clearing
// for ClearTreeFields: only where no edit or post event of the dataset is assigned, the dataset
// takes the tree's fields in place (its class's own edit and post steps, or a log of changes,
// would not hear them), the tree's fields are of the platform's own classes (their setters) with
// no change or validation handler, and ClearTreeFields is the pack's own.
bool TVnDBGridTreeView::WritesUnseen(TDataSet* dataSet) const {
  if (typeid(*this) != typeid(TVnDBGridTreeView)) return false;
  if (dataSet->BeforeEdit || dataSet->AfterEdit || dataSet->BeforePost || dataSet->AfterPost) return false;
  for (const TField* field : {FRowLevel, FRowOrder, FRowState})
    if (field && (field->OnChange || field->OnValidate || !FieldClassIsOwn(field) || !dataSet->ChangesInPlace(field)))
      return false;
  return true;
}

void TVnDBGridTreeView::PostRecords(TDataSet* dataSet, const TBookmarkArray& bookmarks,
                                    const std::function<void(size_t index)>& change) {
  const bool filtered = dataSet->Filtered();
  if (filtered) dataSet->SetFiltered(false);
  // A write that failed leaves no record in editing.
  auto refilter = Finally([&] {
    if (!dataSet->Active()) return;
    if (dataSet->State() != dsBrowse) dataSet->Cancel();
    if (filtered) dataSet->SetFiltered(true);
  });
  for (size_t i = 0; i < bookmarks.size(); ++i) {
    const TBookmark bookmark = bookmarks[i];
    if (!dataSet->BookmarkValid(bookmark)) continue;
    dataSet->GotoBookmark(bookmark);
    dataSet->Edit();
    change(i);
    dataSet->Post();
  }
}

void TVnDBGridTreeView::ClearTreeFields(bool flag) {
  TDataSet* dataSet = LinkedDataSet();
  if (!FActive || !dataSet) return;
  for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
    const Integer state = TreeStateOf(FRowState);
    const bool loop = !FRowOrder->IsNull() && FRowOrder->AsString().starts_with("~");
    Integer cleared = state & ~TreeStateParent;
    if (flag || state == 0 || loop) cleared |= TreeStateShown | TreeStateOpen;
    dataSet->Edit();
    FRowState->SetAsInteger(cleared);
    FRowLevel->SetAsInteger(0);
    FRowOrder->SetAsString(String());
    dataSet->Post();
  }
  dataSet->First();
}

}  // namespace VnDBGrids
