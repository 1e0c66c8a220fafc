// TVnDBColumnsForm: the column chooser form: filling the check list from the grid, writing the
// marks and the order back, the buttons the options leave, and the form's size limits.
#include <algorithm>
#include <vector>

#include "grid/control/DBGrid.h"
#include "platform/ui/Keys.h"
#include "platform/rtl/SysUtils.h"
#include "tools/VnDBLists.h"

namespace VnDBLists {

using VnDBGrids::doItemEnabled;
using VnDBGrids::doShowColumn;
using VnDBGrids::TDialogOptions;

// Prefix put once before an item's text for each level of its column's Depth, so a column at depth
// 2 starts with two copies.
String IndentChars = "\u00BB   ";
// Takes the place of every "|" in the joined "header|caption" text when headers are shown,
// including any "|" already in the caption.
String HeaderBreak = " \u00BB ";
// Takes the place of each "\r" in an item's text, so a caption of two lines still fills one list
// row.
String LineBreak = "\u00A0";

// With auto-update every change is written at once, so Cancel and Apply are dropped:
// {coAutoUpdate, coApplyButton} gives {coAutoUpdate}. With moving, SaveSettings uses each item's
// list position as its column's grid position, which only holds when the list is unsorted and
// lists the columns that have no field as well; so sorting is dropped and empty columns are added.
TVnDBColumnsOptions NormalizeColumnsOptions(TVnDBColumnsOptions value) {
  if (value.Contains(coAutoUpdate)) value = value - TVnDBColumnsOptions{coCancelButton, coApplyButton};
  if (value.Contains(coAllowMoving)) value = value - TVnDBColumnsOptions{coShowSorted} + coShowEmptyCols;
  return value;
}

TVnDBColumnsForm::TVnDBColumnsForm(TComponent* owner) : TForm(owner) {}

void TVnDBColumnsForm::AfterConstruction() {
  inherited::AfterConstruction();
  // The form's designed controls must all exist before any method here runs.
  VCL_ASSERT(ColumnsList && SortedCheckBox && ButtonsPanel && HelpButton);
}

void TVnDBColumnsForm::FormCreate(TObject*) {
  SetBorderStyle(bsSizeable);
  // DefaultCount is the number of rows the list is fitted to on opening; MinimumCount is the
  // fewest rows FormConstrainedResize lets the user shrink it to.
  DefaultCount = 20;
  MinimumCount = 4;
  ColumnsList->SetDoubleBuffered(false);
}

// Each item carries its column as the object LoadSettings gave AddObject, and sorting the list
// keeps that pairing.
TVnColumn* TVnDBColumnsForm::ItemColumn(Integer index) const {
  return static_cast<TVnColumn*>(ColumnsList->Items()->Objects(index));
}

// False without a grid or a column; a column is fixed while its grid Index is below the grid's
// FixedCols.
bool TVnDBColumnsForm::IsFixed(TVnColumn* column) const {
  return DBGrid && column && column->Index() < DBGrid->FixedCols();
}

// The form height at which the list's client area holds exactly rows items. Height 300,
// ClientHeight 200, ItemHeight 16 and rows 4 give 300 + 64 - 200 = 164.
Integer TVnDBColumnsForm::HeightForRows(Integer rows) {
  return Height() + rows * ColumnsList->ItemHeight() - ColumnsList->ClientHeight();
}

// An index outside the list does nothing, so selecting item 0 of an empty list is harmless; false
// clears the selection.
void TVnDBColumnsForm::SelectItem(Integer index, bool value) {
  if (index < 0 || index >= ColumnsList->Count()) return;
  ColumnsList->SetItemIndex(value ? index : -1);
  if (value) ColumnsList->ScrollIntoView(index);
}

// ---- Filling and writing back ----

namespace {
// Header "A" with caption "B" and headers shown gives "A", HeaderBreak, "B"; a column at depth 1
// gets one IndentChars in front of that.
String ItemText(TVnColumn* column, bool showHeaders) {
  String text = column->Title()->Caption();
  const String header = column->Title()->Header();
  if (showHeaders && !header.empty()) text = StringReplace(header + "|" + text, "|", HeaderBreak, {rfReplaceAll});
  text = StringReplace(text, "\r", LineBreak, {rfReplaceAll});
  String indent;
  for (Integer level = column->Depth(); level > 0; --level) indent += IndentChars;
  return indent + text;
}
}  // namespace

void TVnDBColumnsForm::LoadSettings() {
  ColumnsList->Clear();
  // Printed marks win over visible marks: when both are set, the checks show the report's
  // visibility and the report's dialog options decide.
  const bool printed = Options.Contains(coMarkPrintedCols);
  const bool visible = Options.Contains(coMarkVisibleCols);
  if (DBGrid) {
    VnDBGrids::TVnDBGridColumns* columns = DBGrid->Columns();
    // Fixed columns are left out unless coShowFixedCols; the loop then starts at FixedCols.
    for (Integer i = Options.Contains(coShowFixedCols) ? 0 : DBGrid->FixedCols(); i < columns->Count(); ++i) {
      TVnColumn* column = columns->GetColumn(i);
      const TDialogOptions dialog = printed ? column->Report()->DialogOptions() : column->DialogOptions();
      if (!column->Field() && !Options.Contains(coShowEmptyCols)) continue;
      // With both marks set, a column hidden in the grid is not offered for printing.
      if (!column->Visible() && printed && visible) continue;
      // With moving, doShowColumn is ignored, so every column stays in the list and the list
      // positions still match the grid's.
      if (!Options.Contains(coAllowMoving) && !dialog.Contains(doShowColumn)) continue;
      const Integer item = ColumnsList->Items()->AddObject(ItemText(column, Options.Contains(coShowHeaders)), column);
      if (printed)
        ColumnsList->SetChecked(item, column->Report()->Visible());
      else if (visible)
        ColumnsList->SetChecked(item, column->Visibility());
      // An item can be disabled only while it shows a mark; otherwise every item stays enabled.
      if (printed || visible) ColumnsList->SetItemEnabled(item, dialog.Contains(doItemEnabled));
    }
  }
  SelectItem(0);
  // Seven columns give a list seven rows high; thirty give DefaultCount rows and a scroll bar.
  SetHeight(HeightForRows(std::min(DefaultCount, ColumnsList->Count())));
  // A custom panel with no controls is hidden once, and the form gives up its height.
  if (CustomPanel->ControlCount() == 0 && CustomPanel->Visible()) {
    CustomPanel->SetVisible(false);
    SetHeight(Height() - CustomPanel->Height());
  }
}

// Fixed columns keep to the front: each takes its item's place; the others go after the fixed
// ones in list order.
void TVnDBColumnsForm::SaveSettings() {
  // Without a grid nothing is written.
  if (!DBGrid) return;
  VnDBGrids::TVnDBGridColumns* columns = DBGrid->Columns();
  // The Finally closes the design update and tells the designer even when a move throws.
  columns->BeginDesignUpdate();
  auto done = Finally([&] {
    columns->EndDesignUpdate();
    DBGrid->UpdateDesigner();
  });
  // Fixed cols 1, list [F, B, A] with F fixed: F moves to 0 and fixedCount becomes 1, B to 1 + 1 -
  // 1 = 1, A to 2. Without fixed columns listed, [B, A] gives B to 1 and A to 2.
  const Integer fixedCols = DBGrid->FixedCols();
  Integer fixedCount = 0;
  for (Integer i = 0; i < ColumnsList->Count(); ++i) {
    TVnColumn* column = ItemColumn(i);
    // Neither mark set leaves every column's visibility as it was.
    if (Options.Contains(coMarkPrintedCols))
      column->Report()->SetVisible(ColumnsList->Checked(i));
    else if (Options.Contains(coMarkVisibleCols))
      column->SetVisible(ColumnsList->Checked(i));
    // Without moving, the grid's column order is never changed.
    if (!Options.Contains(coAllowMoving)) continue;
    if (column->Index() < fixedCols) {
      column->MoveTo(i);
      ++fixedCount;
    } else {
      column->MoveTo(fixedCols + i - fixedCount);
    }
  }
}

void TVnDBColumnsForm::ApplySettings() {
  // Written first, so the OnApply handler sees the columns as the user left them.
  SaveSettings();
  if (OnApply) OnApply(this);
}

void TVnDBColumnsForm::UpdateSettings() {
  // Without auto-update the grid changes only through OK or Apply.
  if (Options.Contains(coAutoUpdate)) ApplySettings();
}

// ---- Running ----

void TVnDBColumnsForm::DropButton(TVkButton* button, std::initializer_list<TVkButton*> shifted) {
  // The shifted buttons come first in row and the dropped button comes last; each shifted button
  // takes the left of the next one in row. With lefts OK 100, Cancel 180, Apply 260 and Help 340,
  // dropping Help moves OK to 180, Cancel to 260 and Apply to 340, and the form narrows by 340 -
  // 260 = 80.
  std::vector<TVkButton*> row(shifted);
  row.push_back(button);
  std::vector<Integer> lefts;
  for (TVkButton* b : row) lefts.push_back(b->Left());
  for (size_t i = 0; i + 1 < row.size(); ++i) row[i]->SetLeft(lefts[i + 1]);
  button->SetVisible(false);
  SetWidth(Width() - (lefts.back() - lefts[lefts.size() - 2]));
}

bool TVnDBColumnsForm::Execute() {
  // Help is dropped before Apply, so Apply's drop reads the lefts the first shift left.
  if (!Options.Contains(coHelpButton)) DropButton(HelpButton, {OKButton, CancelButton, ApplyButton});
  if (!Options.Contains(coApplyButton)) DropButton(ApplyButton, {OKButton, CancelButton});
  // Without Cancel, OK takes its place and also answers Esc.
  if (!Options.Contains(coCancelButton)) {
    CancelButton->SetVisible(false);
    OKButton->SetLeft(CancelButton->Left());
    OKButton->SetCancel(true);
  }
  // The sorted box is offered only when columns can't be moved; the list gives up 22 pixels of
  // height to make room for it.
  if (Options.Contains(coShowSorted) && !Options.Contains(coAllowMoving)) {
    SortedCheckBox->SetVisible(true);
    ColumnsList->SetHeight(ColumnsList->Height() - 22);
  }
  ColumnsList->SetDragMode(Options.Contains(coAllowMoving) ? dmAutomatic : dmManual);
  if (DefaultWidth > 0) SetWidth(DefaultWidth);
  // The list's window (its border) decides the client height the rows are fitted into.
  ColumnsList->HandleNeeded();
  LoadSettings();
  const TModalResult result = ShowModal();
  // With auto-update the changes are already written; Cancel leaves the grid as the last Apply
  // left it.
  if (result == mrOk && !Options.Contains(coAutoUpdate)) ApplySettings();
  return result == mrOk;
}

void TVnDBColumnsForm::FormClose(TObject*, TCloseAction&) {
  // With auto-update every way of closing counts as OK, so Execute returns true.
  if (Options.Contains(coAutoUpdate)) SetModalResult(mrOk);
}

void TVnDBColumnsForm::ApplyButtonClick(TObject*) { ApplySettings(); }

// The dialog's help topic (the dialog hands its HelpContext to the form).
void TVnDBColumnsForm::HelpButtonClick(TObject*) { Application->HelpContext(HelpContext()); }

void TVnDBColumnsForm::SettingsChanged(TObject*) { UpdateSettings(); }

void TVnDBColumnsForm::SortedChanged(TObject*) {
  ColumnsList->SetSorted(SortedCheckBox->Checked());
  // Sorting loses the grid's order, so unchecking the box reloads the list from the grid.
  if (!SortedCheckBox->Checked()) LoadSettings();
}

void TVnDBColumnsForm::FormConstrainedResize(TObject*, Integer& minWidth, Integer& minHeight, Integer& maxWidth,
                                             Integer& maxHeight) {
  // While the form loads, or before the list exists, the limits are left as they are.
  if (ComponentState().Contains(csLoading) || !ColumnsList) return;
  Integer buttonsWidth = 0;
  // buttonsWidth is the widest span from a visible button's left edge to the right edge of the
  // buttons panel.
  for (TVkButton* button : {OKButton, CancelButton, ApplyButton, HelpButton})
    if (button->Visible()) buttonsWidth = std::max(buttonsWidth, ButtonsPanel->Width() - button->Left());
  minWidth = std::max(Width() - ButtonsPanel->Width() + buttonsWidth, MinimumWidth);
  minHeight = HeightForRows(MinimumCount);
  // The form may grow only until every row shows, but never to less than MinimumCount rows.
  maxHeight = HeightForRows(std::max(MinimumCount, ColumnsList->Count()));
  (void)maxWidth;
}

// ---- Moving columns ----

// The column's expand group (itself and its children) moves as one; moving down passes the
// whole group of the column at the target.
Integer TVnDBColumnsForm::MoveItem(Integer from, Integer to) {
  // A group spans its column and the items after it up to ExpandIndex; this counts on LoadSettings
  // having listed the group's members right after the column. n is the number of members after the
  // column, kept inside the list.
  TStrings* items = ColumnsList->Items();
  const Integer last = items->Count() - 1;
  auto groupSize = [&](Integer index) {
    TVnColumn* column = ItemColumn(index);
    return std::clamp(column->ExpandIndex() - column->Index(), 0, last - index);
  };
  const Integer n = groupSize(from);
  // From 2 with n 1 to 5, where item 5 has no group: two moves of item 2 to 5 leave the group at 4
  // and 5, and 4 (to - n) is returned. Moving up from 5 to 2 moves item 5 to 2 and item 6 to 3,
  // and 2 is returned.
  if (from < to) to = std::min(to + groupSize(to), last);
  for (Integer k = 0; k <= n; ++k) {
    if (from < to)
      items->Move(from, to);
    else
      items->Move(from + k, to + k);
  }
  return from < to ? to - n : to;
}

void TVnDBColumnsForm::ColumnsListDragOver(TObject*, TObject* source, Integer x, Integer y, TDragState,
                                           bool& accept) {
  // Refused unless every check below passes.
  accept = false;
  if (source != ColumnsList) return;
  const Integer target = ColumnsList->ItemAtPos(TPoint(x, y), true);
  const Integer dragged = ColumnsList->ItemIndex();
  // The dragged item is the selected one, so no item is dropped on itself or on a selected item.
  if (target < 0 || dragged < 0 || target == dragged || ColumnsList->Selected(target)) return;
  TVnColumn* targetColumn = ItemColumn(target);
  TVnColumn* draggedColumn = ItemColumn(dragged);
  // Only siblings under the same parent column swap places, and fixed columns neither move nor are
  // passed.
  accept = !IsFixed(targetColumn) && !IsFixed(draggedColumn) &&
           targetColumn->ParentColumn() == draggedColumn->ParentColumn();
}

void TVnDBColumnsForm::ColumnsListDragDrop(TObject*, TObject* source, Integer x, Integer y) {
  if (source != ColumnsList) return;
  const Integer target = ColumnsList->ItemAtPos(TPoint(x, y), true);
  const Integer dragged = ColumnsList->ItemIndex();
  if (target < 0 || dragged < 0) return;
  // The selection follows the moved item; with auto-update the grid changes at once.
  SelectItem(MoveItem(dragged, target));
  UpdateSettings();
}

void TVnDBColumnsForm::ColumnsListKeyDown(TObject*, Word& key, TShiftState shift) {
  // Only Shift+Up and Shift+Down are handled; every other key goes on to the list.
  if ((key != VK_UP && key != VK_DOWN) || shift != TShiftState{ssShift}) return;
  const Integer step = key == VK_UP ? -1 : 1;
  // Swallowed even when moving is off, so Shift+arrow never moves the selection.
  key = 0;
  if (!Options.Contains(coAllowMoving)) return;
  const Integer current = ColumnsList->ItemIndex();
  if (current < 0) return;
  TVnColumn* column = ItemColumn(current);
  Integer target = current + step;
  // Items under another parent, such as the children of the neighbouring group, are passed over to
  // reach the next sibling.
  while (target >= 0 && target < ColumnsList->Count() && ItemColumn(target)->ParentColumn() != column->ParentColumn())
    target += step;
  if (target < 0 || target >= ColumnsList->Count()) return;
  if (IsFixed(column) || IsFixed(ItemColumn(target))) return;
  SelectItem(MoveItem(current, target));
  UpdateSettings();
}

// ---- The list's Shift+click ranges ----

void TCheckListBox::WMLButtonDown(TWMLButtonDown& message) {
  // Shift+click on a check gives the clicked state to every item from the previously selected one
  // up to the clicked one. With previous 2 and a click that checks item 6, items 2 to 5 are
  // checked too, and item 6 by the click itself.
  const Integer previous = ItemIndex();
  const Integer clicked = ItemAtPos(message.Pos(), true);
  // A click off the items can't change a state, so the gray state is only a placeholder.
  const TCheckBoxState before = clicked >= 0 ? State(clicked) : cbGrayed;
  // The inherited handler can run events that free the list; the token tells whether it still
  // exists.
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive || clicked < 0 || previous < 0) return;
  const TCheckBoxState after = State(clicked);
  // Only a Shift+click that changed the clicked item's state spreads to the range.
  if (!(message.Keys() & MK_SHIFT) || !(message.Keys() & MK_LBUTTON) || after == before) return;
  const Integer current = ItemIndex();
  const Integer step = current >= previous ? 1 : -1;
  bool changed = false;
  for (Integer i = previous; i != current; i += step)
    if (ItemEnabled(i) && !Header(i) && State(i) != after) {
      SetState(i, after);
      changed = true;
    }
  // One ClickCheck for the whole range, not one for each item.
  if (changed) ClickCheck();
}

}  // namespace VnDBLists
