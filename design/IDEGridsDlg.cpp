/*
 * The grid's columns editor: a collection editor that adds a column for each field of the grid's
 * dataset, restores the selected columns' defaults, deletes rows and reorders columns by drag and
 * drop. Each command that changes the columns brackets its work with LockState/UnlockState and
 * BeginUpdate/EndUpdate through Finally guards. Afterwards it rebuilds the list (UpdateListbox),
 * syncs the IDE's selection and marks the designer modified; all of these run even when the work
 * raises. Delete and drop first make a set of default columns customized, so the form file keeps
 * what is left. FormShow records the collection's class name before the base class reads the
 * stored window place.
 */
#include "design/IDEGridsDlg.h"

#include <vector>

#include "design/GridDesignHooks.h"
#include "grid/VnDBGrids.h"
#include "platform/rtl/Published.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Dialogs.h"

using namespace vcl;

namespace IDEGridsDlg {

using VnDBGrids::TVnColumn;
using VnDBGrids::TVnDBGrid;
using VnDBGrids::TVnDBGridColumns;

namespace {

// Each list row carries its column in Data. A null row, such as no item under the mouse, gives
// null, so callers test only the result.
TVnColumn* ColumnOf(TListViewItem* row) { return row ? static_cast<TVnColumn*>(row->Data()) : nullptr; }

}  // namespace

TDataSource* TVnDBGridColumnsEditor::GetDataSource() { return As<TVnDBGrid>(Component)->DataSource(); }

// dynamic_cast gives null for any other collection class, so adding is refused there as well as
// for default columns.
bool TVnDBGridColumnsEditor::CanAdd(Integer) {
  auto* columns = dynamic_cast<TVnDBGridColumns*>(Collection);
  return columns && columns->State() == VnDBGrids::csCustomized;
}

// ---- Add All Fields and Restore Defaults -----------------------------------------------------------

void TVnDBGridColumnsEditor::AddAllFieldsClick(TObject*) {
  auto* columns = As<TVnDBGridColumns>(Collection);
  // The answer stays mrYes when there are no columns or they are not customized, so the columns
  // are rebuilt without asking.
  TModalResult answer = mrYes;
  if (columns->Count() > 0 && columns->State() == VnDBGrids::csCustomized)
    answer = MessageDlg("Delete existing columns?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
  // Cancel leaves the columns, the list and the designer as they were.
  if (answer != mrYes && answer != mrNo) return;
  // The cleanup guard is declared first and so is destroyed last. It unlocks, rebuilds the list,
  // syncs the selection and marks the form modified on every return below, including the early
  // ones.
  LockState();
  auto cleanUp = Finally([&] {
    UnlockState();
    UpdateListbox();
    SetSelection();
    if (Designer()) Designer()->Modified();
  });
  // Yes rebuilds the columns from the dataset. No keeps the existing columns and appends one per
  // field: three customized columns and five fields give eight columns.
  if (answer == mrYes) {
    columns->RebuildColumns();
    return;
  }
  TDataSource* source = GetDataSource();
  TDataSet* dataSet = source ? source->DataSet() : nullptr;
  // Without a data source or dataset, No adds nothing, but the cleanup still refreshes the list
  // and marks the form modified.
  if (!dataSet) return;
  columns->BeginUpdate();
  // Declared after cleanUp, so EndUpdate runs before UnlockState and UpdateListbox see the new
  // columns.
  auto endUpdate = Finally([&] { columns->EndUpdate(); });
  TFieldList* fields = dataSet->FieldList();
  for (Integer i = 0; i < fields->Count(); ++i) columns->Add()->SetFieldName(fields->Fields(i)->FullName());
}

void TVnDBGridColumnsEditor::AddAllFieldsCmdUpdate(TObject*) {
  TDataSource* source = Component ? GetDataSource() : nullptr;
  // Enabled only when there is a component, its data source has a dataset, and that dataset has at
  // least one field.
  AddAllFieldsCmd->SetEnabled(source && source->DataSet() && source->DataSet()->FieldCount() > 0);
}

void TVnDBGridColumnsEditor::RestoreDefaultsClick(TObject*) {
  auto* columns = As<TVnDBGridColumns>(Collection);
  {
    columns->BeginUpdate();
    auto endUpdate = Finally([&] {
      columns->EndUpdate();
      UpdateListbox();
      if (Designer()) Designer()->Modified();
    });
    TListViewItems* rows = ListView1->Items();
    // Row i is taken as column i. The loop stops at the shorter of the two counts.
    for (Integer i = 0; i < rows->Count() && i < columns->Count(); ++i)
      if (rows->Item(i)->Selected()) columns->GetColumn(i)->RestoreDefaults();
  }
}

void TVnDBGridColumnsEditor::RestoreDefaultsCmdUpdate(TObject*) {
  auto* columns = dynamic_cast<TVnDBGridColumns*>(Collection);
  RestoreDefaultsCmd->SetEnabled(columns && columns->State() == VnDBGrids::csCustomized);
}

// ---- Delete ----------------------------------------------------------------------------------------

void TVnDBGridColumnsEditor::DeleteClick(TObject*) {
  if (!Collection) return;
  TListViewItems* rows = ListView1->Items();
  // Index of the first selected row. The same position is selected again after the deletion, so
  // the user stays near where they were.
  Integer remembered = -1;
  LockState();
  {
    // Guards are destroyed in reverse order: EndUpdate and the list rebuild run first, then
    // UnlockState.
    auto unlock = Finally([&] { UnlockState(); });
    Collection->BeginUpdate();
    auto endUpdate = Finally([&] {
      Collection->EndUpdate();
      UpdateListbox();
    });
    // The IDE's selection is cleared before columns are freed, so it does not go on listing them.
    if (Designer()) Designer()->NoSelection();
    if (TListViewItem* first = ListView1->Selected()) remembered = first->Index();
    const Integer selected = ListView1->SelCount();
    // The default columns left stay as they are, now kept by the form file.
    if (selected > 0 && selected < Collection->Count())
      VnDBGridsReg::CustomizeForChange(dynamic_cast<TVnDBGridColumns*>(Collection));
    // Deleting every column clears the collection. With nothing selected, nothing is freed.
    if (selected == Collection->Count()) {
      Collection->Clear();
    } else if (selected > 0) {
      // Each column is found again by its row: freeing one takes its row out of the list.
      std::vector<TCollectionItem*> doomed;
      // Columns are collected from the last row up and freed in that order.
      for (Integer i = rows->Count() - 1; i >= 0; --i)
        if (rows->Item(i)->Selected()) doomed.push_back(ColumnOf(rows->Item(i)));
      for (TCollectionItem* item : doomed) item->Free();
    }
  }
  // The position is clamped to the rebuilt list. With rows 0 to 4, rows 3 and 4 selected and 3
  // remembered, three rows remain and row 2 is selected; when no rows remain, -1 selects nothing.
  if (remembered >= rows->Count()) remembered = rows->Count() - 1;
  if (remembered >= 0) {
    ListView1->ClearSelection();
    rows->Item(remembered)->SetSelected(true);
  }
  SetSelection();
  if (Designer()) Designer()->Modified();
}

// ---- Drag and drop ---------------------------------------------------------------------------------

void TVnDBGridColumnsEditor::ListView1DragOver(TObject* sender, TObject* source, Integer x, Integer y,
                                               TDragState state, bool& accept) {
  inherited::ListView1DragOver(sender, source, x, y, state, accept);
  // The base handler decides first. This one can only narrow its acceptance, never widen it.
  if (!accept) return;
  // A drop is accepted only onto a row that carries a column.
  TVnColumn* target = ColumnOf(ListView1->GetItemAt(x, y));
  accept = target != nullptr;
  if (!accept) return;
  // Columns move among the sub-columns of one expanded column, or among the top-level ones.
  for (TCollectionItem* item : SelectedItems())
    if (static_cast<TVnColumn*>(item)->ParentColumn() != target->ParentColumn()) {
      accept = false;
      return;
    }
}

void TVnDBGridColumnsEditor::ListView1DragDrop(TObject*, TObject*, Integer x, Integer y) {
  TVnColumn* target = ColumnOf(ListView1->GetItemAt(x, y));
  if (!target) return;
  auto* columns = As<TVnDBGridColumns>(Collection);
  // The selected columns are read before any index changes.
  std::vector<TVnColumn*> moving;
  for (TCollectionItem* item : SelectedItems()) moving.push_back(static_cast<TVnColumn*>(item));
  LockState();
  {
    auto unlock = Finally([&] { UnlockState(); });
    // Default columns would come back in the fields' order: the order dropped is kept.
    VnDBGridsReg::CustomizeForChange(columns);
    columns->BeginDesignUpdate();
    auto endUpdate = Finally([&] { columns->EndDesignUpdate(); });
    // Dragged down, the columns land after the target (after its whole expanded sub-tree) in
    // their order; dragged up, before it.
    for (TVnColumn* column : moving) {
      // Traced with A0 B1 C2 D3, dropping A and B onto D: A moves to index 3, giving B C D A; A
      // becomes the target, and B then moves to A's index, giving C D A B.
      if (column == target) continue;
      const bool before = column->Index() < target->Index();
      // For an expandable target, a column dragged down goes to ExpandIndex instead of the
      // target's own index, so it lands past the target's sub-columns.
      if (before && target->Expandable())
        column->SetIndex(target->ExpandIndex());
      else
        column->SetIndex(target->Index());
      if (before) target = column;
    }
  }
  // Runs after the guards, so the list is rebuilt once the design update has ended and the state
  // is unlocked.
  UpdateListbox();
  GetSelection();
  if (Designer()) Designer()->Modified();
}

// ---- The window ------------------------------------------------------------------------------------

void TVnDBGridColumnsEditor::FormShow(TObject* sender) {
  // Without a collection the stored name keeps its previous value.
  if (Collection) FCollectionClassName = Collection->ClassName();
  // The base reads the place kept under the collection's class name (Top and Left only: the
  // window opens at its designed size) and brings it fully onto the desktop.
  inherited::FormShow(sender);
}

TVnDBGridColumnsEditor* ShowVnDBGridColumnsEditor(IDesigner* designer, TComponent* grid) {
  auto* dbGrid = As<TVnDBGrid>(grid);
  // Opens or brings forward the editor on the grid's Columns collection, with adding, deleting and
  // moving allowed.
  return static_cast<TVnDBGridColumnsEditor*>(ShowCollectionEditorClass(
      designer, TVnDBGridColumnsEditor::StaticClass(), dbGrid, dbGrid->Columns(), "Columns", {coAdd, coDelete, coMove}));
}

// These names let the stored form bind its actions, menu item and handlers to the members.
VCL_PUBLISHED(TVnDBGridColumnsEditor,
  field("AddAllFieldsCmd", &TVnDBGridColumnsEditor::AddAllFieldsCmd),
  field("RestoreDefaultsCmd", &TVnDBGridColumnsEditor::RestoreDefaultsCmd),
  field("RestoreDefaults1", &TVnDBGridColumnsEditor::RestoreDefaults1),
  method("AddAllFieldsClick", &TVnDBGridColumnsEditor::AddAllFieldsClick),
  method("AddAllFieldsCmdUpdate", &TVnDBGridColumnsEditor::AddAllFieldsCmdUpdate),
  method("RestoreDefaultsClick", &TVnDBGridColumnsEditor::RestoreDefaultsClick),
  method("RestoreDefaultsCmdUpdate", &TVnDBGridColumnsEditor::RestoreDefaultsCmdUpdate));

}  // namespace IDEGridsDlg
