// Column trees: an expandable column stands for its child columns until it is expanded;
// visibility and showing within a tree; moving a column with its subtree, or with the
// dataset's field order, and mirroring it to a managed grid.
#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "platform/db/DataSet.h"

namespace VnDBGrids {

namespace {
// Column trees. An expandable column is one with an ADT or array field, or with a positive
// FExpandCols. Its descendants follow it in the collection as one contiguous run, and ExpandIndex
// finds the end of that run. Visible, Expanded and Showing combine a column's own flags with those
// of its ancestors. SetVisible and SetExpanded change a flag and call Synchronize, which copies
// the flag to the column at the same index in the managed grid while the grid's Management flag
// blocks re-entry. SetIndex moves a stored column together with its subtree, and moves a default
// column together with its dataset field; MoveTo repeats a move on the managed grid.
bool IsObjectField(TField* field) {
  return field && (field->DataType() == ftADT || field->DataType() == ftArray);
}
}  // namespace

// Expanded() also requires this, so an FExpanded flag on a column that cannot expand has no
// effect.
bool TVnColumn::Expandable() { return IsObjectField(Field()) || FExpandCols > 0; }

// This is recursive: hiding a parent hides every descendant, while each descendant's own FVisible
// stays unchanged.
bool TVnColumn::Visible() { return FVisible && (!FParentColumn || FParentColumn->Visible()); }

bool TVnColumn::Expanded() { return FExpanded && Expandable(); }

bool TVnColumn::Showing() {
  // An expanded column is replaced on screen by its children, and a column shows only if every one
  // of its ancestors is expanded.
  if (!Visible() || Expanded()) return false;
  for (TVnColumn* parent = FParentColumn; parent; parent = parent->FParentColumn)
    if (!parent->Expanded()) return false;
  return true;
}

Integer TVnColumn::Depth() {
  Integer depth = 0;
  // The count stops at 1000, so a cycle in the parent links cannot loop forever.
  for (TVnColumn* parent = FParentColumn; parent && depth < 1000; parent = parent->FParentColumn) ++depth;
  return depth;
}

TVnColumn* TVnColumn::GetParentColumn(Integer index) {
  TVnDBGridColumns* columns = GridColumns();
  if (!columns || index <= 0 || index >= columns->Count()) return nullptr;
  TVnColumn* column = columns->GetColumn(index);
  TField* field = column->Field();
  // The column of a child field belongs to the nearest earlier column of its parent field; if
  // there is no such column, it has no parent.
  if (field && field->ParentField()) {
    for (Integer i = index - 1; i >= 0; --i)
      if (columns->GetColumn(i)->Field() == field->ParentField()) return columns->GetColumn(i);
    return nullptr;
  }
  for (Integer i = index - 1; i >= 0; --i) {
    TVnColumn* candidate = columns->GetColumn(i);
    // A candidate k places back is the parent when its FExpandCols is at least k: a candidate at 3
    // with FExpandCols 2 covers 4 and 5. The scan stops at the first root column.
    if (candidate->FExpandCols >= index - i) return candidate;
    if (!candidate->FParentColumn) break;
  }
  return nullptr;
}

Integer TVnColumn::ExpandIndex() {
  const Integer own = Index();
  if (!Expandable()) return own;
  TVnDBGridColumns* columns = GridColumns();
  if (!columns) return own;
  Integer last = own;
  // Descendants must be contiguous: if a column at 2 has descendants at 3 to 5 and an unrelated
  // column sits at 6, the result is 5.
  for (Integer i = own + 1; i < columns->Count(); ++i) {
    TVnColumn* parent = columns->GetColumn(i)->FParentColumn;
    bool inside = false;
    for (; parent; parent = parent->FParentColumn)
      if (parent == this) {
        inside = true;
        break;
      }
    if (!inside) break;
    last = i;
  }
  return last;
}

Integer TVnColumn::ExpandWidth() {
  if (!Visible()) return 0;
  TVnCustomDBGrid* grid = Grid();
  const Integer line = grid ? grid->GetColLineWidth() : 0;
  if (!Expanded()) return TrueWidth() + line;
  Integer width = 0;
  TVnDBGridColumns* columns = GridColumns();
  // Each direct child adds its own ExpandWidth, so the total comes from the unexpanded columns
  // below: children 50 and 60 wide, with a line width of 1, give 112.
  for (Integer i = Index() + 1; columns && i <= ExpandIndex(); ++i)
    if (columns->GetColumn(i)->FParentColumn == this) width += columns->GetColumn(i)->ExpandWidth();
  return width;
}

void TVnColumn::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  TVnCustomDBGrid* grid = Grid();
  // The flag is raised here only if it was not already raised, and the Finally lowers it even when
  // Synchronize throws.
  const bool mark = grid && grid->StretchActive() && !grid->Stretching();
  if (mark) grid->SetStretching(true);
  {
    auto clear = Finally([grid, mark] {
      if (mark) grid->SetStretching(false);
    });
    Synchronize();
  }
  Changed(true);
  if (grid) grid->StretchGrid();
}

void TVnColumn::SetExpanded(bool value) {
  if (value == FExpanded) return;
  TVnCustomDBGrid* grid = Grid();
  // While loading, or when there is no grid, only the flag and the change notice happen; editor,
  // selection and stretch handling are skipped.
  if (!grid || grid->IsLoading()) {
    FExpanded = value;
    Changed(true);
    return;
  }
  ExpandedChanged(value);
}

void TVnColumn::ExpandedChanged(bool value) {
  TVnCustomDBGrid* grid = Grid();
  TVnDBGridColumns* columns = GridColumns();
  const Integer oldCol = grid->Col();
  TVnColumn* current = grid->SelectedColumn();
  const bool currentShowing = current && current->Showing();
  const bool editing = grid->EditorMode();
  grid->HideEditor();
  const bool stretchOff = grid->StretchMode() && !grid->ScrollProp()->AutoStretch();
  if (stretchOff) grid->SetStretchMode(false);
  auto restore = Finally([&] {
    if (stretchOff) grid->SetStretchMode(true);
    if (editing) grid->ShowEditor();
    grid->UpdateDesigner();
    grid->StretchGrid();
    grid->Synchronize();
    grid->UpdateHorzFlatSB();
    if (Expandable()) grid->ColExpand(this);
  });
  FExpanded = value;
  Synchronize();
  Changed(true);
  if (currentShowing && columns) {
    const Integer data = grid->RawToDataColumn(oldCol);
    TVnColumn* atOld = data >= 0 && data < columns->Count() ? columns->GetColumn(data) : nullptr;
    // If the old grid column now maps to no showing column, the selection steps right on expanding
    // and left on collapsing. If the selection moved anyway, it is put back on the old column.
    if (!atOld || !atOld->Showing())
      grid->MoveCol(oldCol, value ? 1 : -1);
    else if (grid->Col() != oldCol)
      grid->MoveCol(oldCol, 0);
  }
}

void TVnColumn::SetIndex(Integer value) {
  TVnCustomDBGrid* grid = Grid();
  TVnDBGridColumns* columns = GridColumns();
  // At design time, outside loading, layout locks and design batches, any expandable column in the
  // collection blocks every move.
  if (grid && columns && grid->IsDesigning() && !grid->IsLoading() && grid->LayoutLock() == 0 &&
      columns->DesignUpdate() == 0) {
    for (Integer i = 0; i < columns->Count(); ++i)
      if (columns->GetColumn(i)->Expandable()) return;
  }
  if (value < 0 || value == Index()) return;
  if (!grid || !columns) {
    inherited::SetIndex(value);
    return;
  }
  if (FStored) {
    MoveStoredColumn(value);
    return;
  }
  if (grid->DataLink()->Active() && grid->AcquireLayoutLock()) {
    auto end = Finally([grid] { grid->EndLayout(); });
    const Integer target = std::min(value, columns->Count() - 1);
    // The dataset's field moves to the index of the field belonging to the column found at the
    // target with this column's depth. If either field is missing, the method returns without
    // moving the column.
    TVnColumn* other = grid->ColumnAtDepth(columns->GetColumn(target), Depth());
    if (other) {
      TField* field = Field();
      TField* otherField = other->Field();
      if (!field || !otherField) return;
      field->SetIndex(otherField->Index());
    }
    inherited::SetIndex(value);
    return;
  }
  inherited::SetIndex(value);
}

// The column arrives at the target with its whole subtree, in its old order.
void TVnColumn::MoveStoredColumn(Integer value) {
  TVnCustomDBGrid* grid = Grid();
  TVnDBGridColumns* columns = GridColumns();
  // A column without sub-columns moves alone; the list's notice lays the grid out.
  if (!Expandable()) {
    const Integer target = std::min(value, columns->Count() - 1);
    if (target == Index()) return;
    columns->ListChanging();
    inherited::SetIndex(target);
    return;
  }
  grid->BeginLayout();
  auto end = Finally([grid] { grid->EndLayout(); });
  Integer target = std::min(value, columns->Count() - 1);
  Integer own = Index();
  const Integer last = ExpandIndex();
  if (target >= own && target <= last) return;
  // Direct children are moved starting from the end of the subtree, each one carrying its own
  // subtree, and the column itself goes last, so the order is kept. For example, with A at 5 and B
  // and C at 6 and 7, a move to 1 sends C, then B, then A to index 1, leaving A, B, C at 1 to 3.
  Integer p = last;
  while (p > own) {
    TVnColumn* column = columns->GetColumn(p);
    if (column->FParentColumn == this) {
      const Integer size = column->ExpandIndex() - p + 1;
      column->SetIndex(target);
      if (target < own) {
        own += size;
        p += size - 1;
      } else {
        p -= 1;
        target -= size;
      }
    } else {
      --p;
    }
  }
  inherited::SetIndex(target);
}

void TVnColumn::MoveTo(Integer toIndex) {
  TVnCustomDBGrid* grid = Grid();
  // While this grid's Management flag is raised, as it is during a mirrored change, MoveTo does
  // nothing.
  if (grid && grid->Management()) return;
  const Integer from = Index();
  if (toIndex >= 0 && toIndex != from) SetIndex(toIndex);
  TVnCustomDBGrid* managed = grid && BelongsToGrid() ? grid->ManageGrid() : nullptr;
  if (!managed) return;
  grid->SetManagement(true);
  auto clear = Finally([grid] { grid->SetManagement(false); });
  TVnDBGridColumns* others = managed->Columns();
  // The managed grid's column moves only when both indices exist in its collection.
  if (from >= 0 && from < others->Count() && toIndex >= 0 && toIndex < others->Count())
    others->GetColumn(from)->SetIndex(toIndex);
}

void TVnColumn::Synchronize() {
  TVnCustomDBGrid* grid = Grid();
  // A scratch copy of the columns (a stream being read) has no managed grid to follow it.
  if (!grid || !BelongsToGrid() || grid->Management() || !grid->ManageGrid()) return;
  TVnDBGridColumns* others = grid->ManageGrid()->Columns();
  if (Index() >= others->Count()) return;
  grid->SetManagement(true);
  auto clear = Finally([grid] { grid->SetManagement(false); });
  TVnColumn* other = others->GetColumn(Index());
  // The expanded state is copied only when both columns can expand, and the width is copied as
  // TrueWidth.
  if (Expandable() && other->Expandable()) other->SetExpanded(Expanded());
  other->SetVisible(Visible());
  other->SetWidth(TrueWidth());
}

}  // namespace VnDBGrids
