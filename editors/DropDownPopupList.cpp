// TVnDBPopupList: construction, the popup window, showing and hiding, colours and the list
// keys and clicks.
#include <algorithm>

#include "editors/VnDBDropDown.h"
#include "platform/stdctrls/Menus.h"
#include "platform/styles/StyleServices.h"

namespace VnDBDropDown {

TVnDBPopupList::TVnDBPopupList(TComponent* owner) : TVnCustomDBGrid(owner) {
  FVisible = false;
  // The double clicks TVnDBPopupListEx makes reach the grid as double clicks.
  SetControlStyle(ControlStyle() + csDoubleClicks);
}

TVnDBPopupList* TVnDBPopupList::CreateList(TVnDBPopupListClass cls, TComponent* owner, TWinControl* parent,
                                           TCloseUpEvent onCloseUp) {
  if (!cls || !cls->InheritsFrom(TVnDBPopupList::StaticClass()))
    throw EInvalidOperation("CreateList needs a popup list class");
  TVnDBPopupList* list = cls->Create<TVnDBPopupList>(owner);
  try {
    list->InitList(parent, std::move(onCloseUp));
  } catch (...) {
    list->Free();
    throw;
  }
  return list;
}

void TVnDBPopupList::InitList(TWinControl* parent, TCloseUpEvent onCloseUp) {
  // The owned objects of the grid exist from here on (the grid builds them after construction).
  FListSource = TDataSource::Create(this);
  SetDataSource(FListSource);
  FListMenu = TPopupMenu::Create(this);  // an empty menu: no context menu over the list
  SetPopupMenu(FListMenu);
  // CalcSize stretches the columns to the popup's width, so they always fit it: a horizontal
  // scroll bar would only hide the last row.
  SetScrollBars(ssVertical);
  // A list is for choosing: the grid's Ctrl+Delete and Insert would delete or add records of the
  // list's own dataset (the customers behind a lookup, the ticked tags).
  SetOptions(Options() + TVnDBGridOptions{dgAllowDeleteOff, dgAllowInsertOff});
  CreateControls(parent);
  OnCloseUp = std::move(onCloseUp);
}

void TVnDBPopupList::CreateControls(TWinControl* parent) {
  SetParent(parent);
  SetCtl3DAuto(false);
  SetCtl3D(false);
}

void TVnDBPopupList::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // A top-level window although the host stays its parent control; it never takes activation
  // from the form, so the control it serves keeps the focus while the user clicks in it.
  params.Style = (params.Style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
  params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  if (UseRightToLeftReading()) params.ExStyle |= WS_EX_RTLREADING;
  if (UseRightToLeftScrollBar()) params.ExStyle |= WS_EX_LEFTSCROLLBAR;
  if (UseRightToLeftAlignment()) params.ExStyle |= WS_EX_RIGHT;
  // No CS_DBLCLKS: TVnDBPopupListEx makes double clicks itself.
  params.WindowClass.style = CS_SAVEBITS;
  if (FDropShadows) params.WindowClass.style |= CS_DROPSHADOW;
}

void TVnDBPopupList::WMMouseActivate(TWMMouseActivate& message) { message.Result = MA_NOACTIVATE; }

TVnColumn* TVnDBPopupList::ParentColumn() const {
  auto* host = dynamic_cast<TVnDBGridDropDownList*>(Parent());
  return host ? host->Column() : nullptr;
}

TVnDBGrid* TVnDBPopupList::ParentDBGrid() const {
  auto* host = dynamic_cast<TVnDBGridDropDownList*>(Parent());
  return host ? host->DBGrid() : nullptr;
}

// ---- Virtual operations ----

void TVnDBPopupList::Apply() {
  if (OnApply) OnApply();
}

void TVnDBPopupList::Refresh(bool accept) {
  if (OnRefresh) OnRefresh(accept);
}

void TVnDBPopupList::CloseUp(bool accept) {
  if (OnCloseUp) OnCloseUp(accept);
  else HideList();
}

void TVnDBPopupList::HideList() {
  if (!FListRefresh && HandleAllocated())
    SetWindowPos(Handle(), 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  FListVisible = false;
  if (Parent()) Parent()->Invalidate();
}

void TVnDBPopupList::ShowList(TPoint p) {
  SetWindowPos(Handle(), HWND_TOPMOST, p.X, p.Y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
  FListVisible = true;
  if (Parent()) Parent()->Invalidate();
}

// ---- Buttons ----

void TVnDBPopupList::SetFlatButtons(bool value) {
  if (FFlatButtons == value) return;
  FFlatButtons = value;
  ApplyToButtons();
}

void TVnDBPopupList::SetFineButtons(bool value) {
  if (FFineButtons == value) return;
  FFineButtons = value;
  ApplyToButtons();
}

void TVnDBPopupList::ApplyToButtons() {
  for (Integer i = 0; i < ControlCount(); ++i)
    if (auto* button = dynamic_cast<TListButton*>(Controls(i))) {
      button->SetFlat(FFlatButtons);
      button->SetFine(FFineButtons);
    }
}

// ---- Colours ----

void TVnDBPopupList::SetSelectedRow(bool value) {
  if (FSelectedRow == value) return;
  FSelectedRow = value;
  if (value) {
    SetSelectRowColor(FSelectedColor);
  } else {
    FSelectedColor = SelectRowColor();
    SetSelectRowColor(clNone);
  }
}

void TVnDBPopupList::SetCheckListBox(bool value) {
  FCheckListBox = value;
  SetSelectedRow(!value);
}

void TVnDBPopupList::SetDataColLineColor(TColor value) {
  FPopupColLineColor = value;
  inherited::SetDataColLineColor(value);
  UpdateDataColLineColor();
}

void TVnDBPopupList::SetDataRowLineColor(TColor value) {
  FPopupRowLineColor = value;
  inherited::SetDataRowLineColor(value);
  UpdateDataRowLineColor();
}

// Lines in the window colour take the colour the cells are filled with: the style's grid
// colour under a custom or the system style that paints the client, else the popup's own.
TColor TVnDBPopupList::WindowLineColor() {
  if (IsCustomStyle(TStyleElements{seClient}) || IsSystemStyle(TSystemStyleElements{sseData, sseClient}))
    return StyleServices(this)->GetStyleColor(scGrid);
  return Color();
}

void TVnDBPopupList::UpdateDataColLineColor() {
  if (FPopupColLineColor == clWindow) inherited::SetDataColLineColor(WindowLineColor());
}

void TVnDBPopupList::UpdateDataRowLineColor() {
  if (FPopupRowLineColor == clWindow) inherited::SetDataRowLineColor(WindowLineColor());
}

void TVnDBPopupList::CMColorChanged(TMessage& message) {
  Inherited(message);
  UpdateDataColLineColor();
  UpdateDataRowLineColor();
}

void TVnDBPopupList::CMStyleChanged(TMessage& message) {
  Inherited(message);
  UpdateDataColLineColor();
  UpdateDataRowLineColor();
}

// ---- Check-list row tracking ----

void TVnDBPopupList::CMMouseEnter(TCMMouseEnter& message) {
  Inherited(message);
  if (FCheckListBox && (message.Control() == nullptr || message.Control() == this)) SetSelectedRow(true);
}

void TVnDBPopupList::CMMouseLeave(TCMMouseLeave& message) {
  Inherited(message);
  if (FCheckListBox && (message.Control() == nullptr || message.Control() == this)) SetSelectedRow(false);
}

void TVnDBPopupList::MouseMove(TShiftState shift, Integer x, Integer y) {
  if (FCheckListBox)
    SetSelectedRow(ClientRect().Contains(TPoint(x, y)) && y >= GetTitleHeight() &&
                   y < ClientHeight() - GetTotalHeight());
  inherited::MouseMove(shift, x, y);
}

// ---- Moving through the records ----

void TVnDBPopupList::MoveRecords(Integer distance) {
  if (!DataLink()->Active() || distance == 0) return;
  DataLink()->DataSet()->MoveBy(distance);
}

void TVnDBPopupList::KeyDown(Word& key, TShiftState shift) {
  TDataSet* dataSet = DataLink()->Active() ? DataLink()->DataSet() : nullptr;
  if (!dataSet || shift.Contains(ssAlt) || shift.Contains(ssShift)) {
    inherited::KeyDown(key, shift);
    return;
  }
  const Integer page = std::max(1, GetVisibleRowCount());
  switch (key) {
    case VK_UP: MoveRecords(-1); break;
    case VK_DOWN: MoveRecords(1); break;
    case VK_PRIOR: MoveRecords(-page); break;
    case VK_NEXT: MoveRecords(page); break;
    case VK_HOME: dataSet->First(); break;
    case VK_END: dataSet->Last(); break;
    default:
      inherited::KeyDown(key, shift);
      return;
  }
  key = 0;
}

void TVnDBPopupList::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft && DataLink()->Active()) {
    const TGridCoord cell = MouseCoord(x, y);
    const Integer row = cell.Y - TitleOffset();
    if (cell.X >= 0 && row >= 0 && row < DataLink()->RecordCount()) MoveRecords(row - DataLink()->ActiveRecord());
  }
  inherited::MouseDown(button, shift, x, y);
}

}  // namespace VnDBDropDown
