// TVnDBInplaceEditor: the edit with a button: its style, geometry, button states, drop-down keys,
// drop-down menu and the bookkeeping of its open list.
#include <algorithm>

#include "editors/VnDBEditor.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/rtl/Clock.h"
#include "platform/stdctrls/Menus.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/Windows.h"

namespace VnDBEditor {

// ---- The edit in or out of a grid ----

void TVnDBInplaceEdit::CMEnter(TCMEnter& message) {
  // The platform's edit selects all on entry only in a single-line window; a click places the
  // caret instead.
  if (!InGrid() && AutoSelect() && Multiline() && GetKeyState(VK_LBUTTON) >= 0) TCustomEdit::SelectAll();
  Inherited(message);
}

// ---- The edit with a button ----

TVnDBInplaceEditor::TVnDBInplaceEditor(TComponent* owner) : TVnDBInplaceEdit(owner) {
  FButtonWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<Cardinal>(CurrentPPI()));
}

void TVnDBInplaceEditor::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  inherited::ChangeScale(m, d, isDpiChange);
  if (!isDpiChange) return;
  FButtonWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<Cardinal>(CurrentPPI()));
  BoundsChanged();
  Invalidate();
}

// ---- Setters ----

void TVnDBInplaceEditor::SetEditorStyle(TEditorStyle value) {
  if (value == FEditorStyle) return;
  FEditorStyle = value;
  SetReadOnly(ReadOnly());
  // Standing alone the window is made again for the style (CreateWnd's password rule follows the
  // button).
  if (!InGrid() && HandleAllocated()) {
    RecreateWnd();
    BoundsChanged();
  }
  Invalidate();
}

void TVnDBInplaceEditor::CreateWnd() {
  // A custom style draws a password only in a single-line window: without a button and an
  // image the editor gives up the lines the grid editor asks for; with either it keeps them,
  // and the window is told the character again once it exists.
  const bool password = PasswordChar() == '*' && IsCustomStyleActive();
  const bool singleLine = password && !GetButtonVisible() && FImageMargin == 0;
  if (singleLine && Multiline()) {
    SetMultiline(false);
    FPasswordSingleLine = true;
  } else if (!singleLine && FPasswordSingleLine) {
    SetMultiline(true);
    FPasswordSingleLine = false;
  }
  inherited::CreateWnd();
  if (password && !singleLine) Perform(EM_SETPASSWORDCHAR, static_cast<WPARAM>(PasswordChar()));
}

void TVnDBInplaceEditor::SetReadOnly(bool value) {
  if (!InGrid() && FEditorStyle == edsDropDownList) value = FDropDownOnly;
  if (value == ReadOnly()) return;
  TCustomEdit::SetReadOnly(value);
  if (!InGrid() && FEditorStyle == edsDropDownList) {
    BoundsChanged();
    InvalidateButton();
  }
}

void TVnDBInplaceEditor::SetEditorAutoSelect(bool value) {
  if (value == FAutoSelect) return;
  FAutoSelect = value;
  SetAutoSelect(FAutoSelect && !GetWindowListButton());
}

void TVnDBInplaceEditor::SetDropDownOnly(bool value) {
  if (value == FDropDownOnly) return;
  FDropDownOnly = value;
  SetAutoSelect(FAutoSelect && !GetWindowListButton());
  SetReadOnly(ReadOnly());
}

void TVnDBInplaceEditor::SetImageMargin(Integer value) {
  value = std::max(value, 0);
  if (value == FImageMargin) return;
  FImageMargin = value;
  BoundsChanged();
  Invalidate();
}

void TVnDBInplaceEditor::SetImages(TCustomImageList* value) {
  if (value == FImages) return;
  FImages = value;
  if (value) value->FreeNotification(this);
  Invalidate();
}

void TVnDBInplaceEditor::SetDropDownMenu(TPopupMenu* value) {
  if (value == FDropDownMenu) return;
  FDropDownMenu = value;
  if (value) value->FreeNotification(this);
}

void TVnDBInplaceEditor::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FImages) FImages = nullptr;
  if (component == FDropDownMenu) FDropDownMenu = nullptr;
  if (component == FActiveList) FActiveList = nullptr;
}

void TVnDBInplaceEditor::SetSelLength(Integer value) { inherited::SetSelLength(GetWindowListButton() ? 0 : value); }

void TVnDBInplaceEditor::SelectAll() {
  if (!GetWindowListButton()) {
    TCustomEdit::SelectAll();
  } else if (SelStart() != 0) {
    SetSelStart(0);
  }
}

// ---- Derived queries ----

Integer TVnDBInplaceEditor::GetBorderWidth() {
  if (BorderStyle() == bsNone) return 0;
  return Ctl3D() ? 2 : 1;
}

bool TVnDBInplaceEditor::GetSystemButton() {
  return FEditorStyle != edsSimple && IsWindowsVistaOrLater() && ThemesEnabled() && !IsCustomStyleActive();
}

bool TVnDBInplaceEditor::GetThemedButton() {
  return FEditorStyle != edsSimple && !IsWindowsVistaOrLater() && ThemesEnabled() && !IsCustomStyleActive();
}

bool TVnDBInplaceEditor::GetSystemEdgeButton() {
  return BorderStyle() == bsSingle && Ctl3D() && GetSystemButton();
}

TEditorButtonState TVnDBInplaceEditor::GetButtonState() {
  if (!GetButtonEnabled()) return ebsDisabled;
  if (FButtonPressed) return ebsPressed;
  return FMouseInButton ? ebsHot : ebsNormal;
}

Integer TVnDBInplaceEditor::GetMinTextWidth() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  Integer width = canvas->TextWidth("0");
  if (BorderStyle() == bsSingle) width += Ctl3D() ? 1 : 3;
  return width;
}

// ---- Geometry ----

// At the end of the reading: the grid's, or the editor's own, whatever side its text stands at
// (a date or an amount keeps its alignment in a right-to-left form, its button goes left).
bool TVnDBInplaceEditor::ButtonAtLeft() {
  return InGrid() ? Grid()->UseRightToLeftAlignment() : BiDiMode() == bdRightToLeft;
}

bool TVnDBInplaceEditor::ImageAtRight() {
  // The grid gives its editor the column's reading order (see TVnDBGridEditor::UpdateContents).
  return InGrid() ? Grid()->UseRightToLeftAlignment() && BiDiMode() == bdRightToLeft : UseRightToLeftAlignment();
}

TRect TVnDBInplaceEditor::ButtonRect() {
  TRect r(0, 0, Width(), Height());
  if (GetBorderWidth() == 2) OffsetRect(r, -2, -2);
  if (GetWindowListButton()) return r;
  const bool rtl = ButtonAtLeft();
  if (rtl)
    r.Right = r.Left + FButtonWidth;
  else
    r.Left = r.Right - FButtonWidth;
  if (GetSystemButton()) return r;
  Integer b = GetBorderWidth();
  if (b == 2 && GetThemedButton()) --b;
  r.Top += b;
  r.Bottom -= b;
  OffsetRect(r, rtl ? b : -b, 0);
  if (b == 2 && IsCustomStyleActive()) {
    if (rtl)
      --r.Right;
    else
      ++r.Left;
  }
  return r;
}

TRect TVnDBInplaceEditor::ButtonDrawRect() {
  TRect r(0, 0, Width(), Height());
  if (GetBorderWidth() == 2) OffsetRect(r, -2, -2);
  if (ButtonAtLeft())
    r.Right = r.Left + FButtonWidth;
  else
    r.Left = r.Right - FButtonWidth;
  return r;
}

TRect TVnDBInplaceEditor::ImageRect() {
  TRect r = ClientRect();
  if (BorderStyle() == bsSingle && !Ctl3D()) InflateRect(r, -1, -1);
  if (!FShowImage) return TRect();
  const bool atRight = ImageAtRight();
  // A button on the image's side comes first at that edge (see BoundsChanged's text room).
  if (GetButtonVisible() && ButtonAtLeft() != atRight) {
    const TRect button = ButtonRect();
    if (atRight)
      r.Right = std::min(r.Right, button.Left - 1);
    else
      r.Left = std::max(r.Left, button.Right + 1);
  }
  if (atRight)
    r.Left = r.Right - FImageMargin;
  else
    r.Right = r.Left + FImageMargin;
  return r;
}

void TVnDBInplaceEditor::InvalidateButton() {
  if (!HandleAllocated()) return;
  const TRect r = ButtonRect();
  // A system edge button lies in the window's frame: the frame is drawn again with it.
  if (GetSystemEdgeButton())
    RedrawWindow(Handle(), &r, 0, RDW_FRAME | RDW_INVALIDATE);
  else
    InvalidateRect(Handle(), &r, false);
}

void TVnDBInplaceEditor::BoundsChanged() {
  if (!HandleAllocated()) return;
  const bool rtl = UseRightToLeftAlignment();
  const bool buttonAtLeft = ButtonAtLeft();
  TRect r;
  if (InGrid()) {
    r = TRect(2, FTopRowSpace + 2, Width() - 2, Height());
    if (GetButtonVisible()) {
      if (buttonAtLeft)
        r.Left += FButtonWidth + 1;
      else
        r.Right -= FButtonWidth + 1;
    }
    if (rtl) --r.Right;
  } else {
    r = TRect(3, FTopRowSpace, Width() - 3, Height());
    if (BorderStyle() == bsNone) r.Top += Ctl3D() ? 3 : 2;
    const Integer b = GetBorderWidth();
    r.Left -= b;
    r.Right += b;
    if (b == 2) {
      r.Right -= 4;
      if (rtl)
        ++r.Left;
      else
        --r.Right;
    }
    if (GetButtonVisible()) {
      const TRect button = ButtonRect();
      const Integer gap = b == 0 ? 3 : b;
      if (GetWindowListButton()) {
        if (buttonAtLeft)
          r.Right = r.Left;
        else
          r.Left = r.Right;
      } else if (buttonAtLeft) {
        r.Left = std::max(r.Left, button.Right + gap);
      } else {
        r.Right = std::min(r.Right, button.Left - gap);
      }
    }
  }
  FShowImage = false;
  if (FImageMargin > 0 && !GetWindowListButton()) {
    TRect text = r;
    if (ImageAtRight())
      text.Right = std::max(text.Left, text.Right - FImageMargin - 1);
    else
      text.Left = std::min(text.Right, text.Left + FImageMargin + 1);
    FShowImage = text.Width() > GetMinTextWidth();
    if (FShowImage) r = text;
  }
  // GAP: the input method's composition window is not moved (no IME on this platform).
  Perform(EM_SETRECTNP, 0, &r);
  Perform(EM_SCROLLCARET);
  ShowWholeSelectionFromStart();
}

void TVnDBInplaceEditor::ShowWholeSelectionFromStart() {
  if (SelStart() != 0 || SelLength() != FBuffer.Size()) return;
  SetScrollX(0);
  SetTopLine(0);
}

void TVnDBInplaceEditor::Resize() {
  inherited::Resize();
  if (!InGrid()) BoundsChanged();
}

void TVnDBInplaceEditor::CMShowingChanged(TMessage& message) {
  Inherited(message);
  if (!InGrid()) BoundsChanged();
}

void TVnDBInplaceEditor::CMFontChanged(TMessage& message) {
  Inherited(message);
  // The platform's edit sizes a borderless AutoSize edit to its font in its own way.
  if (AutoSize() && BorderStyle() == bsNone) AdjustHeight();
  if (GetButtonVisible()) {
    BoundsChanged();
    InvalidateButton();
  }
}

void TVnDBInplaceEditor::CMCtl3DChanged(TMessage& message) {
  if (AutoSize() && BorderStyle() == bsNone) AdjustHeight();
  Inherited(message);
}

// ---- Height ----

void TVnDBInplaceEditor::SetAutoSize(bool value) {
  if (value == AutoSize()) return;
  inherited::SetAutoSize(value);
  if (AutoSize() && BorderStyle() == bsNone) AdjustHeight();
}

void TVnDBInplaceEditor::AdjustHeight() {
  const Integer line = LineHeight();
  const Integer border = GetSystemMetrics(SM_CYBORDER);
  Integer extra;
  if (Win32MajorVersion() >= 4) {
    extra = (Ctl3D() ? 8 : 6) * border;  // new-style controls
  } else {
    HDC dc = GetDC(0);
    TTextMetric system;
    GetTextMetrics(dc, system);
    ReleaseDC(0, dc);
    extra = std::min(system.tmHeight, line) / 4 + 4 * border;
  }
  SetHeight(line + extra);
}

void TVnDBInplaceEditor::UpdateContents() {
  // The own setter: a grid editor refuses a style set from outside while it serves a grid.
  TVnDBInplaceEditor::SetEditorStyle(GetEditorStyle());
  inherited::UpdateContents();
}

// ---- Mouse and button states ----

namespace {
// One wheel turn passed to an open list comes back at most once: a list that hands it on to
// its editor again is answered at once.
bool EditorWheelGuard = false;
}  // namespace

void TVnDBInplaceEditor::CMMouseWheel(TCMMouseWheel& message) {
  if (!FActiveList) {
    Inherited(message);
    return;
  }
  if (EditorWheelGuard) {
    message.Result = 1;
    return;
  }
  EditorWheelGuard = true;
  auto done = Finally([] { EditorWheelGuard = false; });
  message.Result = FActiveList->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
}

// The button is pressed, not typed into: the arrow, not the text cursor.
void TVnDBInplaceEditor::WMSetCursor(TWMSetCursor& message) {
  if (FEditorStyle != edsSimple && message.HitTest() == HTCLIENT) {
    TPoint point;
    GetCursorPos(point);
    if (OverButton(ScreenToClient(point))) {
      ::vcl::SetCursor(CursorHandle(crArrow));
      message.Result = 1;
      return;
    }
  }
  Inherited(message);
}

void TVnDBInplaceEditor::TrackButton(Integer x, Integer y) {
  const bool pressed = OverButton(TPoint(x, y));
  if (pressed == FButtonPressed) return;
  FButtonPressed = pressed;
  InvalidateButton();
}

void TVnDBInplaceEditor::StopTracking() {
  if (!FMouseTracking) return;
  TrackButton(-1, -1);
  FMouseTracking = false;
  SetMouseCapture(false);
}

void TVnDBInplaceEditor::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft && FEditorStyle != edsSimple && OverButton(TPoint(x, y))) {
    if (!InGrid() && !Focused() && CanFocus()) SetFocus();  // stand-alone: its list needs the keys
    if (FActiveList) {
      CloseUp(false);
    } else {
      SetMouseCapture(true);
      FMouseTracking = true;
      TrackButton(x, y);
    }
    // The press belongs to the button: the edit's caret and selection stay as they are.
    return;
  }
  inherited::MouseDown(button, shift, x, y);
}

void TVnDBInplaceEditor::MouseMove(TShiftState shift, Integer x, Integer y) {
  if (FEditorStyle != edsSimple) {
    if (FMouseTracking) TrackButton(x, y);
    const bool inButton = OverButton(TPoint(x, y));
    if (inButton != FMouseInButton) {
      FMouseInButton = inButton;
      InvalidateButton();
    }
    if (FMouseTracking) return;
  }
  if (GetWindowListButton() && shift.Contains(ssLeft)) return;
  inherited::MouseMove(shift, x, y);
}

void TVnDBInplaceEditor::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  const bool wasPressed = FButtonPressed;
  const bool tracking = FMouseTracking;
  StopTracking();
  if (tracking) {
    if (wasPressed && button == mbLeft) {
      if (FEditorStyle == edsDropDownList)
        DropDown();
      else if (GetEditButton())
        EditButtonClick();
    }
    return;
  }
  inherited::MouseUp(button, shift, x, y);
}

void TVnDBInplaceEditor::CMMouseEnter(TCMMouseEnter& message) {
  Inherited(message);
  if (FEditorStyle == edsSimple || (message.Control() && message.Control() != this)) return;
  TPoint p;
  GetCursorPos(p);
  p = ScreenToClient(p);
  FMouseInButton = OverButton(p);
  if (!GetSystemEdgeButton()) InvalidateButton();
}

void TVnDBInplaceEditor::CMMouseLeave(TCMMouseLeave& message) {
  Inherited(message);
  if (FEditorStyle == edsSimple || (message.Control() && message.Control() != this)) return;
  FMouseInButton = false;
  if (!GetSystemEdgeButton()) InvalidateButton();
}

void TVnDBInplaceEditor::WMCancelMode(TMessage& message) {
  StopTracking();
  Inherited(message);
}

void TVnDBInplaceEditor::CMCancelMode(TCMCancelMode& message) {
  TControl* sender = message.Sender();
  if (!FActiveList || sender == this || sender == FActiveList) return;
  auto* host = dynamic_cast<VnDBDropDown::TVnDBDropDownList*>(FActiveList);
  TWinControl* popup = host ? host->PopupList() : nullptr;
  if (sender && popup && (sender == popup || popup->ContainsControl(sender))) return;
  CloseUp(false);
}

void TVnDBInplaceEditor::WMLButtonDblClk(TWMLButtonDblClk& message) {
  // A double click on the button is two clicks on it, not a double click on the text.
  if (FEditorStyle != edsSimple && OverButton(TPoint(message.XPos(), message.YPos()))) return;
  Inherited(message);
}

void TVnDBInplaceEditor::DblClick() {
  if (GetEditButton())
    EditButtonClick();
  else if (InGrid())
    inherited::DblClick();  // the grid's double click
  else
    TControl::DblClick();  // standing alone: the editor's own OnDblClick
}

void TVnDBInplaceEditor::WMKillFocus(TWMKillFocus& message) {
  Inherited(message);
  CloseUp(false);
  if (GetWindowListButton()) Invalidate();
}

// ---- Keys ----

void TVnDBInplaceEditor::WMGetDlgCode(TWMGetDlgCode& message) {
  Inherited(message);
  // While a list is open, Enter and Escape close it here (DropDownKeys), not as dialog keys.
  if (FActiveList) message.Result |= DLGC_WANTALLKEYS;
}

void TVnDBInplaceEditor::RemovePendingChar() {
  if (!HandleAllocated()) return;
  TMsg msg;
  if (PeekMessage(msg, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE) && msg.message == WM_QUIT)
    PostQuitMessage(static_cast<Integer>(msg.wParam));
}

TShiftState TVnDBInplaceEditor::ShiftOfKeyMessage(const TMessage& message) {
  return KeyDataToShiftState(static_cast<Integer>(message.LParam));
}

void TVnDBInplaceEditor::DropDownKeys(Word& key, TShiftState shift) {
  const bool alt = shift.Contains(ssAlt), ctrl = shift.Contains(ssCtrl);
  // Alt+Up/Down, F2 and Ctrl+Enter open the list, or close it accepting the choice.
  auto toggleList = [this] {
    if (FActiveList)
      CloseUp(true);
    else
      DropDown();
  };
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
      if (shift.Contains(ssShift) && FActiveList && !EditMask().empty()) key = 0;
      break;
    case VK_UP:
    case VK_DOWN:
      if (alt) {
        toggleList();
        key = 0;
      }
      break;
    case VK_TAB:
      if (!alt && !ctrl && FActiveList) CloseUp(false);
      break;
    case VK_F2:
      if (!alt && !ctrl) {
        toggleList();
        key = 0;
      }
      break;
    case VK_RETURN:
      if (ctrl && !alt) {
        toggleList();
        RemovePendingChar();
        key = 0;
        break;
      }
      [[fallthrough]];
    case VK_ESCAPE:
      if (FActiveList && !alt) {
        CloseUp(key == VK_RETURN);
        if (key == VK_ESCAPE) RemovePendingChar();
        key = 0;
      }
      break;
    default: break;
  }
}

void TVnDBInplaceEditor::KeyDown(Word& key, TShiftState shift) {
  const bool alt = shift.Contains(ssAlt), ctrl = shift.Contains(ssCtrl);
  if (GetEditButton()) {
    if (key == VK_RETURN && ctrl && !alt) {
      RemovePendingChar();
      EditButtonClick();
      key = 0;
    } else if (key == VK_F2 && !alt && !ctrl) {
      EditButtonClick();
      key = 0;
    }
  }
  if (key == 0) return;
  if (GetWindowListButton()) {
    switch (key) {
      case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
      case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: key = 0; return;
      default: break;
    }
  }
  auto* grid = dynamic_cast<TVnCustomDBGrid*>(Grid());
  TVnColumn* column = grid ? grid->SelectedColumn() : nullptr;
  if (column && column->DelimiterLine() &&
      (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN)) {
    // A multi-line cell: the caret moves between its lines, the grid stays on its row.
    if (grid->OnKeyDown) grid->OnKeyDown(grid, key, shift);
    if (key != 0) TCustomMaskEdit::KeyDown(key, shift);
    return;
  }
  inherited::KeyDown(key, shift);
}

void TVnDBInplaceEditor::KeyPress(Char& key) {
  auto* grid = dynamic_cast<TVnCustomDBGrid*>(Grid());
  TVnColumn* column = grid ? grid->SelectedColumn() : nullptr;
  if (key == 13 && column && column->DelimiterLine() && GetKeyState(VK_SHIFT) < 0) {
    key = 0;
    return;
  }
  inherited::KeyPress(key);
}

void TVnDBInplaceEditor::WndProc(TMessage& message) {
  if (FEditorStyle == edsDropDownList &&
      (message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN || message.Msg == WM_CHAR)) {
    Word key = static_cast<Word>(message.WParam);
    if (message.Msg != WM_CHAR) {
      DropDownKeys(key, ShiftOfKeyMessage(message));
      message.WParam = key;
    }
    if (key != 0 && FActiveList) {
      // An open list takes the keys.
      FActiveList->Perform(message);
      return;
    }
    if (key == 0) return;
  }
  inherited::WndProc(message);
}

// ---- Button, menu and list ----

void TVnDBInplaceEditor::EditButtonClick() {
  if (FEditorStyle == edsDropDownMenu && ShowDropDownMenu()) return;
  if (OnEditButtonClick) OnEditButtonClick(this);
}

TPoint TVnDBInplaceEditor::DropDownPoint() {
  TPoint p(UseRightToLeftAlignment() ? Width() : 0, Height());
  if (GetBorderWidth() == 2) p = p - TPoint(2, 2);
  return ClientToScreen(p);
}

bool TVnDBInplaceEditor::ShowDropDownMenu() {
  TPopupMenu* menu = GetDropDownMenu();
  if (!menu) return false;
  SendCancelMode(this);
  menu->SetPopupComponent(this);
  const TPoint p = DropDownPoint();
  menu->Popup(p.X, p.Y);
  return true;
}

void TVnDBInplaceEditor::ListDropDown(TObject* sender) { FActiveList = dynamic_cast<TWinControl*>(sender); }

void TVnDBInplaceEditor::ListCloseUp(TObject*, bool&) {
  FActiveList = nullptr;
  if (GetSystemListButton()) InvalidateButton();
}

}  // namespace VnDBEditor
