/*
 * A property grid for the selected objects: one row per property editor, sorted by name or grouped
 * under category headers, with sub-properties unfolded in place. A row without an editor is a
 * category header. Each row's Path (dotted names, or "[category]") lets the selected row be found
 * again after a Rebuild. One TEdit is moved onto the selected row for typing, and a TListBox drops
 * beside it for value lists. Typed text is written by Commit, which CommitPending runs whenever
 * the row, the selection or the view moves away. The rows own their editors and free them as they
 * go.
 */
#include "ObjectInspector.h"

#include <algorithm>

#include "platform/ide/DesignHooks.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/WindowStyles.h"

using namespace vcl;

namespace vnide {

namespace {

// The indent per nesting level. (level + 1) * cIndent is also the width of the zone where the +/-
// expander is hit and drawn.
inline constexpr Integer cIndent = 12;
// Each drop-down or ellipsis button takes this width from the right end of the value cell.
inline constexpr Integer cButtonWidth = 16;
// Between the values (their buttons, the drop-down list) and the scroll bar: a click meant for a
// button's right edge does not page the rows away.
inline constexpr Integer cBarGap = 4;

// The case-insensitive key used for sorting and for matching list items.
String Lower(const String& s) { return LowerCase(s); }

}  // namespace

TObjectInspector::TObjectInspector(TComponent* owner) : TCustomControl(owner) {
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  FEdit = TEdit::Create(this);
  FEdit->SetParent(this);
  FEdit->SetVisible(false);
  FEdit->OnKeyDown = TKeyEvent(this, &TObjectInspector::EditKeyDown);
  FEdit->OnExit = TNotifyEvent(this, &TObjectInspector::EditExit);
  FEdit->OnChange = TNotifyEvent(this, &TObjectInspector::EditChange);
  FEdit->OnDblClick = TNotifyEvent(this, &TObjectInspector::EditDblClick);
  FList = TListBox::Create(this);
  FList->SetParent(this);
  FList->SetVisible(false);
  // The list is owner-drawn so the row's property editor paints each value (ListDrawItem).
  FList->SetStyle(lbOwnerDrawFixed);
  FList->OnClick = TNotifyEvent(this, &TObjectInspector::ListClick);
  FList->OnDrawItem = TDrawItemEvent(this, &TObjectInspector::ListDrawItem);
}

TObjectInspector::~TObjectInspector() { FreeRows(); }

// The selection is reset because row indices no longer point at anything.
void TObjectInspector::FreeRows() {
  for (TRow& row : FRows) vcl::Free(row.Editor);
  FRows.clear();
  FSelected = -1;
}

void TObjectInspector::SetSelection(IDesigner* designer, const TDesignerSelections& selection) {
  // Only while the objects shown are still there: a selection that changes because they went
  // has nothing left to write to.
  if (FDesigner == designer && FSelection == selection) CommitPending();
  FDesigner = designer;
  FSelection = selection;
  Rebuild();
}

void TObjectInspector::SetByCategory(bool value) {
  // An unchanged mode skips the rebuild, so the rows and their editors stay.
  if (FByCategory == value) return;
  FByCategory = value;
  Rebuild();
}

void TObjectInspector::AddRow(TPropertyEditor* editor, Integer level, const String& parentPath) {
  TRow row;
  row.Editor = editor;
  row.Level = level;
  // A top-level row's path is its name, for example "Font"; Expand extends it to paths such as
  // "Font.Size".
  row.Path = parentPath.empty() ? editor->GetName() : parentPath + "." + editor->GetName();
  FRows.push_back(row);
}

void TObjectInspector::Rebuild() {
  // The selected row's path is kept before the rows are freed. FindRow restores it below
  // case-insensitively; a path no longer present leaves no row selected.
  const String selectedPath = FSelected >= 0 && FSelected < RowCount() ? FRows[FSelected].Path : String();
  CloseValueList();
  FEdit->SetVisible(false);
  FreeRows();
  if (FSelection.Count() > 0 && FDesigner) {
    std::vector<TPropertyEditor*> editors;
    GetComponentProperties(FSelection, tkProperties, FDesigner, [&](TPropertyEditor* e) { editors.push_back(e); });
    // Sorted case-insensitively, so "align" sorts before "Anchors".
    std::sort(editors.begin(), editors.end(),
              [](TPropertyEditor* a, TPropertyEditor* b) { return Lower(a->GetName()) < Lower(b->GetName()); });
    if (!FByCategory) {
      for (TPropertyEditor* e : editors) AddRow(e, 0, "");
    } else {
      // A property stands under every category it belongs to; one in none under Miscellaneous.
      const TClass cls = FSelection[0]->ClassType();
      std::vector<String> categories = GetPropertyCategoryNames();
      std::vector<std::pair<String, TPropertyEditor*>> placed;
      // used marks editors already placed. The first category a property appears in gets the
      // original editor, and each later one gets a new editor, so every row frees an editor of its
      // own.
      std::vector<bool> used(editors.size(), false);
      for (const String& category : categories) {
        // A header is added only once a property falls in the category, so empty categories show
        // nothing.
        bool header = false;
        for (size_t i = 0; i < editors.size(); ++i) {
          if (!IsPropertyInCategory(category, cls, editors[i]->GetName())) continue;
          if (!header) {
            TRow h;
            h.Category = category;
            h.Path = "[" + category + "]";
            FRows.push_back(h);
            header = true;
          }
          // The same property under a second category needs an editor of its own.
          TPropertyEditor* e = used[i] ? CreatePropertyEditor(FSelection, editors[i]->GetName(), FDesigner) : editors[i];
          used[i] = true;
          // When no second editor could be made, that category simply lacks the row.
          if (e) AddRow(e, 1, "");
        }
      }
      // Properties in no category follow all the others, under Miscellaneous.
      bool header = false;
      for (size_t i = 0; i < editors.size(); ++i) {
        if (used[i]) continue;
        if (!header) {
          TRow h;
          h.Category = sMiscellaneousCategoryName;
          h.Path = "[" + String(sMiscellaneousCategoryName) + "]";
          FRows.push_back(h);
          header = true;
        }
        AddRow(editors[i], 1, "");
      }
    }
  }
  FSelected = selectedPath.empty() ? -1 : FindRow(selectedPath);
  // The top row is clamped because the row count may have shrunk; with 30 rows and 20 visible, the
  // top may be 0 to 10.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, RowCount() - VisibleRowCount()));
  UpdateScrollBar();
  Invalidate();
}

String TObjectInspector::RowPath(Integer row) const { return row >= 0 && row < RowCount() ? FRows[row].Path : String(); }

// Case-insensitive; the first matching row wins, and -1 means none.
Integer TObjectInspector::FindRow(const String& path) const {
  for (Integer i = 0; i < RowCount(); ++i)
    if (SameText(FRows[i].Path, path)) return i;
  return -1;
}

String TObjectInspector::RowValue(Integer row) const {
  if (row < 0 || row >= RowCount() || !FRows[row].Editor) return String();
  return FRows[row].Editor->GetVisualValue();
}

bool TObjectInspector::RowIsBold(Integer row) const {
  if (row < 0 || row >= RowCount() || !FRows[row].Editor) return false;
  TPropertyEditor* e = FRows[row].Editor;
  // An editor with no property info is never bold.
  if (e->PropCount() == 0 || !e->GetPropInfo()) return false;
  // A reference to another component differs from the default when it is set; objects a
  // property holds (fonts, collections) have no default of their own.
  if (e->GetPropType()->Kind == tkClass) return Is<TComponentProperty>(e) && e->GetObjValue() != nullptr;
  // Bold is what the form file holds: a value its stored test keeps out is not written, nor any
  // value of an object the file does not hold.
  for (Integer i = 0; i < FSelection.Count(); ++i)
    if (!IsDesignWritten(FSelection[i])) return false;
  // Only the first selected object is tested for stored and default values.
  TPersistent* instance = e->GetComponent(0);
  return instance && IsStoredProp(instance, e->GetPropInfo()) && !IsDefaultPropValue(instance, e->GetPropInfo());
}

TRect TObjectInspector::RowRect(Integer row) const {
  // Rows are placed relative to FTopRow: with FTopRow 3, row 5 starts at 2 * RowHeight, and rows
  // above the top get negative coordinates.
  return TRect(0, (row - FTopRow) * RowHeight, RowWidth(), (row - FTopRow + 1) * RowHeight);
}

TPoint TObjectInspector::ExpanderPoint(Integer row) const {
  const TRect r = RowRect(row);
  // The point 4 pixels into the row's indent, at the row's vertical middle.
  return TPoint(RowLevel(row) * cIndent + 4, (r.Top + r.Bottom) / 2);
}

// At least 1, so paging and clamping still move when the control is shorter than one row.
Integer TObjectInspector::VisibleRowCount() const { return std::max(1, const_cast<TObjectInspector*>(this)->ClientHeight() / RowHeight); }

void TObjectInspector::SetTopRow(Integer row) {
  // Clamped to 0 through RowCount - VisibleRowCount. With 25 rows and 10 visible, the top ranges
  // from 0 to 15, so SB_BOTTOM's RowCount lands on 15.
  row = std::clamp(row, 0, std::max(0, RowCount() - VisibleRowCount()));
  if (row == FTopRow) return;
  FTopRow = row;
  // The list is closed because it stands against the row's old place.
  CloseValueList();
  // The edit leaves the sight with its row: what was typed there is set as the row goes, as when
  // the user leaves the row.
  if (FEdit->Visible() && !IsRowVisible(FSelected)) CommitPending();
  KeepEditOnItsRow();
  // Scrolling the selected row back into sight brings its edit back.
  if (FSelected >= 0 && IsRowVisible(FSelected) && FRows[FSelected].Editor && !FEdit->Visible()) ShowEdit();
  UpdateScrollBar();
  Invalidate();
}

void TObjectInspector::KeepEditOnItsRow() {
  // The in-place edit goes along with its row, or away while the row is out of sight.
  if (FSelected >= 0 && FSelected < RowCount() && IsRowVisible(FSelected) && FRows[FSelected].Editor)
    FEdit->SetBoundsRect(EditRect(FSelected));
  else
    FEdit->SetVisible(false);
}

// The edit leaves room for the row's buttons; with both buttons it is 2 * cButtonWidth narrower
// than the value cell.
TRect TObjectInspector::EditRect(Integer row) {
  TRect r = ValueRect(row);
  if (!DropDownButtonRect(row).IsEmpty()) r.Right -= cButtonWidth;
  if (!EllipsisButtonRect(row).IsEmpty()) r.Right -= cButtonWidth;
  return r;
}

void TObjectInspector::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // The standard vertical scroll bar, kept in step by UpdateScrollBar.
  params.Style |= WS_VSCROLL;
}

void TObjectInspector::CreateWnd() {
  inherited::CreateWnd();
  // UpdateScrollBar does nothing before the window exists, so it runs again once the handle is
  // made.
  UpdateScrollBar();
}

void TObjectInspector::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  TScrollInfo info;
  info.fMask = SIF_ALL;
  info.nMin = 0;
  // nMax is the last row index and nPage the visible row count, so the thumb spans the visible
  // share of the rows; with no rows, both ends are 0.
  info.nMax = std::max(0, RowCount() - 1);
  info.nPage = static_cast<Cardinal>(VisibleRowCount());
  info.nPos = FTopRow;
  SetScrollInfo(Handle(), SB_VERT, info, true);
}

void TObjectInspector::WMVScroll(TWMScroll& message) {
  switch (message.ScrollCode()) {
    case SB_LINEUP: SetTopRow(FTopRow - 1); break;
    case SB_LINEDOWN: SetTopRow(FTopRow + 1); break;
    case SB_PAGEUP: SetTopRow(FTopRow - VisibleRowCount()); break;
    case SB_PAGEDOWN: SetTopRow(FTopRow + VisibleRowCount()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopRow(message.Pos()); break;
    case SB_TOP: SetTopRow(0); break;
    case SB_BOTTOM: SetTopRow(RowCount()); break;
    default: break;
  }
}

bool TObjectInspector::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  if (inherited::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  // Each WHEEL_DELTA notch moves three rows, and a positive delta scrolls up. By integer division,
  // a delta smaller than one notch does not move. The wheel is always taken here.
  SetTopRow(FTopRow - wheelDelta / WHEEL_DELTA * 3);
  return true;
}

TRect TObjectInspector::NameRect(Integer row) const {
  TRect r = RowRect(row);
  r.Right = NameWidth();
  return r;
}

TRect TObjectInspector::ValueRect(Integer row) const {
  TRect r = RowRect(row);
  // The value cell starts one pixel after the name column, past the divider line Paint draws at
  // NameWidth.
  r.Left = NameWidth() + 1;
  // std::max keeps the width from going negative when the row is narrower than the gap.
  r.Right = std::max(r.Left, r.Right - cBarGap);
  return r;
}

bool TObjectInspector::HasValueList(Integer row) const {
  if (row < 0 || row >= RowCount() || !FRows[row].Editor) return false;
  return FRows[row].Editor->Attributes().Contains(paValueList);
}

bool TObjectInspector::HasDialog(Integer row) const {
  if (row < 0 || row >= RowCount() || !FRows[row].Editor) return false;
  return FRows[row].Editor->Attributes().Contains(paDialog);
}

TRect TObjectInspector::DropDownButtonRect(Integer row) const {
  if (!HasValueList(row)) return TRect();
  const TRect r = ValueRect(row);
  return TRect(r.Right - cButtonWidth, r.Top, r.Right, r.Bottom);
}

TRect TObjectInspector::EllipsisButtonRect(Integer row) const {
  if (!HasDialog(row)) return TRect();
  const TRect r = ValueRect(row);
  // Beside the drop-down button when there is one.
  const Integer right = HasValueList(row) ? r.Right - cButtonWidth : r.Right;
  return TRect(right - cButtonWidth, r.Top, right, r.Bottom);
}

// ---- Painting -------------------------------------------------------------------------------------

void TObjectInspector::Paint() {
  // Paints from FTopRow down and stops once a row starts below the control. A header gets a
  // button-face fill and a bold caption. A property row gets its name, with the expander when it
  // has sub-properties, and its value, bold when RowIsBold. The buttons are drawn only on the
  // selected row.
  TCanvas* c = Canvas();
  c->Brush()->SetColor(clWindow);
  c->FillRect(ClientRect());
  for (Integer i = FTopRow; i < RowCount(); ++i) {
    const TRow& row = FRows[i];
    const TRect rr = RowRect(i);
    if (rr.Top > Height()) break;
    const bool selected = i == FSelected;
    if (!row.Editor) {
      c->Brush()->SetColor(clBtnFace);
      c->FillRect(rr);
      c->Font()->SetStyle({fsBold});
      c->Brush()->SetStyle(bsClear);
      c->TextOut(4, rr.Top + 2, row.Category);
      c->Font()->SetStyle({});
      continue;
    }
    TRect name = NameRect(i);
    c->Brush()->SetColor(selected ? clHighlight : clWindow);
    c->Font()->SetColor(selected ? clHighlightText : clWindowText);
    c->FillRect(name);
    if (row.Editor->Attributes().Contains(paSubProperties)) {
      c->Brush()->SetStyle(bsClear);
      // "-" marks an unfolded row and "+" a folded one.
      c->TextOut(row.Level * cIndent + 2, rr.Top + 2, row.Expanded ? "-" : "+");
    }
    // The name starts after the expander zone of its level.
    name.Left += (row.Level + 1) * cIndent;
    c->Brush()->SetStyle(bsClear);
    DrawPropertyName(row.Editor, c, PropertyNameRect(row.Editor, name), selected);
    c->Font()->SetColor(clWindowText);
    c->Brush()->SetColor(clWindow);
    TRect value = ValueRect(i);
    c->FillRect(value);
    c->Font()->SetStyle(RowIsBold(i) ? TFontStyles{fsBold} : TFontStyles{});
    c->Brush()->SetStyle(bsClear);
    DrawPropertyValue(row.Editor, c, PropertyValueRect(row.Editor, value), selected);
    c->Font()->SetStyle({});
    if (selected) {
      for (const TRect& b : {DropDownButtonRect(i), EllipsisButtonRect(i)}) {
        if (b.IsEmpty()) continue;
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(b);
        c->Brush()->SetColor(clBtnShadow);
        c->FrameRect(b);
      }
      if (!DropDownButtonRect(i).IsEmpty()) {
        const TRect b = DropDownButtonRect(i);
        // The arrow is three horizontal strokes, each one pixel shorter at both ends and one pixel
        // lower, forming a small downward triangle.
        const Integer x = (b.Left + b.Right) / 2, y = (b.Top + b.Bottom) / 2;
        c->Pen()->SetColor(clBtnText);
        for (Integer k = 0; k < 3; ++k) {
          c->MoveTo(x - 3 + k, y - 1 + k);
          c->LineTo(x + 4 - k, y - 1 + k);
        }
      }
      if (!EllipsisButtonRect(i).IsEmpty()) {
        const TRect b = EllipsisButtonRect(i);
        c->Brush()->SetStyle(bsClear);
        c->TextOut(b.Left + 3, b.Top + 1, "...");
      }
    }
    // Grid lines: one along the row's bottom, and the name/value divider at NameWidth.
    c->Pen()->SetColor(clBtnFace);
    c->MoveTo(0, rr.Bottom - 1);
    c->LineTo(rr.Right, rr.Bottom - 1);
    c->MoveTo(NameWidth(), rr.Top);
    c->LineTo(NameWidth(), rr.Bottom);
  }
}

void TObjectInspector::Resize() {
  inherited::Resize();
  UpdateScrollBar();
  // ShowEdit lays the visible edit out again on the new width.
  if (FEdit->Visible() && FSelected >= 0) ShowEdit();
}

// ---- Rows ------------------------------------------------------------------------------------------

void TObjectInspector::Expand(Integer row) {
  // The row's sub-property editors come from GetProperties and are inserted right after it, one
  // level deeper, with paths extending the row's own.
  TRow& r = FRows[row];
  if (r.Expanded || !r.Editor) return;
  std::vector<TPropertyEditor*> subs;
  r.Editor->GetProperties([&](TPropertyEditor* e) { subs.push_back(e); });
  r.Expanded = true;
  std::vector<TRow> inserted;
  for (TPropertyEditor* e : subs) {
    TRow s;
    s.Editor = e;
    s.Level = r.Level + 1;
    s.Path = r.Path + "." + e->GetName();
    inserted.push_back(s);
  }
  FRows.insert(FRows.begin() + row + 1, inserted.begin(), inserted.end());
  // A selection below the row moves down by the number of inserted rows, so the same property
  // stays selected.
  if (FSelected > row) FSelected += static_cast<Integer>(inserted.size());
  if (FEdit->Visible()) KeepEditOnItsRow();
  UpdateScrollBar();
  Invalidate();
}

void TObjectInspector::Collapse(Integer row) {
  TRow& r = FRows[row];
  if (!r.Expanded) return;
  r.Expanded = false;
  Integer end = row + 1;
  while (end < RowCount() && FRows[end].Level > r.Level) vcl::Free(FRows[end++].Editor);
  FRows.erase(FRows.begin() + row + 1, FRows.begin() + end);
  // Collapsing row 4 with rows 5 to 7 under it (end is 8): a selection of 6 becomes 4, and a
  // selection of 10 becomes 7.
  if (FSelected > row && FSelected < end) FSelected = row;
  else if (FSelected >= end) FSelected -= end - row - 1;
  FTopRow = std::clamp(FTopRow, 0, std::max(0, RowCount() - VisibleRowCount()));
  if (FEdit->Visible()) KeepEditOnItsRow();
  UpdateScrollBar();
  Invalidate();
}

void TObjectInspector::SelectRow(Integer row) {
  // Text typed on the old row is set before leaving it. A refused value goes to OnError, and the
  // move still happens.
  if (row != FSelected) CommitPending();
  CloseValueList();
  FSelected = row;
  // A row out of sight is scrolled to the top edge when it is above the view and to the bottom
  // edge when it is below.
  if (!IsRowVisible(row)) SetTopRow(row < FTopRow ? row : row - VisibleRowCount() + 1);
  ShowEdit();
  Invalidate();
}

void TObjectInspector::ShowEdit() {
  if (FSelected < 0 || FSelected >= RowCount() || !FRows[FSelected].Editor) {
    FEdit->SetVisible(false);
    return;
  }
  TPropertyEditor* e = FRows[FSelected].Editor;
  FEdit->SetBoundsRect(EditRect(FSelected));
  FEdit->SetText(e->GetVisualValue());
  // A read-only value shows in the edit, and CommitPending never writes it.
  FEdit->SetReadOnly(e->Attributes().Contains(paReadOnly));
  FEdit->SetMaxLength(e->GetEditLimit());
  FEdit->SetVisible(true);
  // The edit takes the focus only when the inspector can.
  if (CanFocus()) FEdit->SetFocus();
  FEdit->SelectAll();
}

// The edit's text is reloaded from the objects, so anything typed there is replaced.
void TObjectInspector::RefreshValues() {
  if (FEdit->Visible() && FSelected >= 0 && FSelected < RowCount() && FRows[FSelected].Editor)
    FEdit->SetText(FRows[FSelected].Editor->GetVisualValue());
  Invalidate();
}

// ---- Editing ------------------------------------------------------------------------------------------

bool TObjectInspector::Commit(const String& text) {
  // No selected property means nothing to write, which counts as success.
  if (FSelected < 0 || FSelected >= RowCount() || !FRows[FSelected].Editor) return true;
  TPropertyEditor* e = FRows[FSelected].Editor;
  // The path is kept so the row can be found again after Collapse, to show its new value.
  const String path = FRows[FSelected].Path;
  try {
    // The value is set only when the text differs, or when the selected objects disagree; in that
    // case even the displayed text is set on them.
    if (e->GetVisualValue() != text || !e->AllEqual()) {
      const bool prepared = PrepareChange();
      // The designer is told Modified on leaving, also when SetValue throws, if PrepareChange made
      // any object ready.
      auto told = Finally([this, prepared] {
        if (prepared) FDesigner->Modified();
      });
      e->SetValue(text);
    }
  } catch (const Exception& error) {
    // Nothing was written: show the value the objects still have.
    FEdit->SetText(e->GetVisualValue());
    Invalidate();
    if (OnError) OnError(error.Message());
    return false;
  }
  // Volatile sub-properties (and the rows of a renamed or re-typed value) are built again.
  if (e->Attributes().Contains(paVolatileSubProperties) && FRows[FSelected].Expanded) Collapse(FSelected);
  // FindRow by the saved path; when no row is found, the edit keeps the text it has.
  const Integer row = FindRow(path);
  if (row >= 0 && FRows[row].Editor) FEdit->SetText(FRows[row].Editor->GetVisualValue());
  Invalidate();
  return true;
}

bool TObjectInspector::PrepareChange() {
  if (!FDesigner) return false;
  // Changing objects may make others ready first (a grid's default column makes the grid's
  // columns ones the form file keeps): the objects shown stay the same.
  bool prepared = false;
  // Every selected object is offered BeforeDesignChange; |= does not short-circuit, so none is
  // skipped.
  for (Integer i = 0; i < FSelection.Count(); ++i) prepared |= BeforeDesignChange(FDesigner, FSelection[i]);
  return prepared;
}

bool TObjectInspector::CommitPending() {
  if (!FEdit->Visible() || FEdit->ReadOnly() || FSelected < 0 || FSelected >= RowCount() || !FRows[FSelected].Editor)
    return true;
  // Unchanged text succeeds without writing; otherwise the answer is Commit's.
  return FEdit->Text() == FRows[FSelected].Editor->GetVisualValue() || Commit(FEdit->Text());
}

bool TObjectInspector::IsTyping() const {
  if (!FEdit->Visible() || FEdit->ReadOnly() || FSelected < 0 || FSelected >= RowCount() || !FRows[FSelected].Editor)
    return false;
  // True only while the visible, writable edit holds text other than the property's value.
  return FEdit->Text() != FRows[FSelected].Editor->GetVisualValue();
}

// Leaving the edit sets what was typed there.
void TObjectInspector::EditExit(TObject*) { CommitPending(); }

void TObjectInspector::RunDialog(Integer row) {
  if (row < 0 || row >= RowCount() || !FRows[row].Editor) return;
  // What the dialog sets, not the list's item, is the value once it closes.
  CloseValueList();
  try {
    // The objects made ready are a change of the design also when the dialog is cancelled (with
    // what the dialog set, it is one step).
    const bool prepared = PrepareChange();
    auto told = Finally([this, prepared] {
      if (prepared && FDesigner) FDesigner->Modified();
    });
    // Any exception, from the dialog or from PrepareChange, goes to OnError, and the shown values
    // are refreshed either way.
    FRows[row].Editor->Edit();
  } catch (const Exception& error) {
    if (OnError) OnError(error.Message());
  }
  RefreshValues();
}

void TObjectInspector::EditKeyDown(TObject*, Word& key, TShiftState shift) {
  // While the list is open, its keys come first, and a key it handles is consumed.
  if (FList->Visible() && ListKeyDown(key, shift)) {
    key = 0;
    return;
  }
  // Return sets the text, Escape restores the value, Up and Down move between rows, and Alt+Down
  // opens the row's list when it has one.
  if (key == VK_RETURN) {
    key = 0;
    Commit(FEdit->Text());
  } else if (key == VK_ESCAPE) {
    key = 0;
    if (FSelected >= 0 && FRows[FSelected].Editor) FEdit->SetText(FRows[FSelected].Editor->GetVisualValue());
  } else if ((key == VK_DOWN || key == VK_UP) && !shift.Contains(ssAlt)) {
    const Integer next = FSelected + (key == VK_DOWN ? 1 : -1);
    key = 0;
    if (next >= 0 && next < RowCount()) SelectRow(next);
  } else if (key == VK_DOWN && shift.Contains(ssAlt)) {
    key = 0;
    OpenValueList(FSelected);
  }
}

bool TObjectInspector::ListKeyDown(Word key, TShiftState shift) {
  const Integer index = FList->ItemIndex();
  if ((key == VK_DOWN || key == VK_UP) && !shift.Contains(ssAlt)) {
    // With no item chosen, either arrow picks the first item. At either end of the list, the key
    // is consumed without moving.
    const Integer next = index < 0 ? 0 : index + (key == VK_DOWN ? 1 : -1);
    if (next < 0 || next >= FList->Items()->Count()) return true;
    FList->SetItemIndex(next);
    // FListWalking stops EditChange from searching the list again while the chosen item's text is
    // put in the edit.
    FListWalking = true;
    auto walked = Finally([this] { FListWalking = false; });
    FEdit->SetText(FList->Items()->Strings(next));
    FEdit->SelectAll();
    return true;
  }
  if (key == VK_RETURN) {
    // The item the keys or the typing chose, else what was typed (a value the list does not hold).
    const String value = index >= 0 ? FList->Items()->Strings(index) : FEdit->Text();
    CloseValueList();
    Commit(value);
    return true;
  }
  // Escape, Alt+Up or Alt+Down closes the list and restores the property's value in the edit.
  if (key == VK_ESCAPE || ((key == VK_DOWN || key == VK_UP) && shift.Contains(ssAlt))) {
    CloseValueList();
    if (FSelected >= 0 && FRows[FSelected].Editor) FEdit->SetText(FRows[FSelected].Editor->GetVisualValue());
    FEdit->SelectAll();
    return true;
  }
  // Any other key reaches the edit as usual.
  return false;
}

void TObjectInspector::EditChange(TObject*) {
  // Only typed changes move the list, and only while it is open.
  if (!FList->Visible() || FListWalking) return;
  // The list follows the typing: the item typed, else the first one that begins with it.
  const String typed = Lower(FEdit->Text());
  Integer found = -1;
  // An exact case-insensitive match is sought first, then a prefix. Typing "red" chooses "Red"
  // even when "RedDark" comes earlier, and empty text clears the choice.
  for (Integer i = 0; i < FList->Items()->Count() && found < 0 && !typed.empty(); ++i)
    if (Lower(FList->Items()->Strings(i)) == typed) found = i;
  for (Integer i = 0; i < FList->Items()->Count() && found < 0 && !typed.empty(); ++i)
    if (Lower(FList->Items()->Strings(i)).starts_with(typed)) found = i;
  FList->SetItemIndex(found);
}

void TObjectInspector::OpenValueList(Integer row) {
  if (!HasValueList(row)) return;
  TPropertyEditor* e = FRows[row].Editor;
  std::vector<String> values;
  e->GetValues([&](const String& v) { values.push_back(v); });
  // The values are sorted only when the editor asks for it, case-insensitively.
  if (e->Attributes().Contains(paSortList))
    std::sort(values.begin(), values.end(), [](const String& a, const String& b) { return Lower(a) < Lower(b); });
  FList->Items()->Clear();
  Integer itemHeight = 0;
  for (const String& v : values) {
    FList->Items()->Add(v);
    // The item height fits the tallest value the editor measures, and is never less than 14.
    itemHeight = std::max(itemHeight, MeasurePropertyListHeight(e, v, Canvas()));
  }
  FList->SetItemHeight(std::max(itemHeight, 14));
  const TRect r = ValueRect(row);
  // The list shows 1 to 8 items; more items scroll. The height adds 4 pixels.
  const Integer rows = std::clamp(static_cast<Integer>(values.size()), 1, 8);
  const Integer height = rows * FList->ItemHeight() + 4;
  // Below the row, or above it when the inspector ends first.
  const Integer top = r.Bottom + height <= ClientHeight() || r.Top - height < 0 ? r.Bottom : r.Top - height;
  FList->SetBounds(r.Left, top, r.Width(), height);
  // The current value is preselected; a value not in the list leaves none chosen.
  FList->SetItemIndex(FList->Items()->IndexOf(e->GetVisualValue()));
  // FListRow records which row owns the list, so clicks and drawing use that row's editor.
  FListRow = row;
  FList->SetVisible(true);
  FList->BringToFront();
}

void TObjectInspector::CloseValueList() {
  FList->SetVisible(false);
  // -1 means no list; ListDrawItem then draws nothing.
  FListRow = -1;
}

void TObjectInspector::ListClick(TObject*) {
  const Integer index = FList->ItemIndex();
  // A click that chose no item, or that comes from a list of another row, does nothing.
  if (index < 0 || FListRow != FSelected) return;
  const String value = FList->Items()->Strings(index);
  CloseValueList();
  Commit(value);
}

void TObjectInspector::ListDrawItem(TWinControl*, Integer index, TRect rect, TOwnerDrawState state) {
  if (FListRow < 0 || FListRow >= RowCount() || !FRows[FListRow].Editor) return;
  DrawPropertyListValue(FRows[FListRow].Editor, FList->Items()->Strings(index), FList->Canvas(), rect,
                        state.Contains(odSelected));
}

// ---- Mouse --------------------------------------------------------------------------------------------

void TObjectInspector::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  inherited::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  // The second press of a double click acts on the part it hits, like the first: a double click
  // beside the rows leaves the chosen row alone, and one on a button is two presses on it.
  const bool twice = shift.Contains(ssDouble);
  // The row is counted in whole rows from FTopRow. A press above the rows or below the last one
  // closes the list.
  const Integer row = y / RowHeight + FTopRow;
  if (y < 0 || row >= RowCount()) {
    CloseValueList();
    return;
  }
  // A press on a category header does nothing.
  if (!FRows[row].Editor) return;
  const TPoint p(x, y);
  // The buttons answer only on the selected row, where they are drawn. The drop-down button
  // toggles the list.
  if (row == FSelected && DropDownButtonRect(row).Contains(p)) {
    if (FList->Visible()) CloseValueList();
    else OpenValueList(row);
    return;
  }
  if (row == FSelected && EllipsisButtonRect(row).Contains(p)) {
    RunDialog(row);
    return;
  }
  // A press in the expander zone of a row with sub-properties folds or unfolds it, without
  // selecting it.
  if (x < (FRows[row].Level + 1) * cIndent && FRows[row].Editor->Attributes().Contains(paSubProperties)) {
    // The first press of a double click on the + unfolded (or folded) the row already.
    if (twice) return;
    if (FRows[row].Expanded) Collapse(row);
    else Expand(row);
    return;
  }
  // The first press chose the row; the second runs it.
  if (twice && row == FSelected) {
    RunRow(row);
    return;
  }
  // Any other press selects the row, after setting what was typed on the previous one.
  SelectRow(row);
}

void TObjectInspector::EditDblClick(TObject*) {
  // On a value with neither a dialog nor a list, or while text is typed there, the double click
  // picks a word of the text.
  if ((!HasDialog(FSelected) && !HasValueList(FSelected)) || IsTyping()) return;
  RunRow(FSelected);
}

// A row with sub-properties folds or unfolds. Every other row runs its editor's Edit through
// RunDialog.
void TObjectInspector::RunRow(Integer row) {
  if (FRows[row].Editor && FRows[row].Editor->Attributes().Contains(paSubProperties)) {
    if (FRows[row].Expanded) Collapse(row);
    else Expand(row);
    return;
  }
  RunDialog(row);
}

}  // namespace vnide
