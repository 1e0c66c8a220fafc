// A tool button: its place on the bar, its styles and states under the mouse, what it takes
// from its action, and how it paints in each look.
#include <algorithm>

#include "platform/rtl/ComponentReference.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/ComCtrlsDrawing.h"
#include "platform/stdctrls/ListLooks.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

namespace {

// The width, scaled, that a button takes when it becomes a separator or divider.
constexpr Integer SpacerWidth = 8;
// This is the same 14 that the bar adds to a drop-down button's width, so the arrow part fills
// exactly that extra space.
constexpr Integer ArrowPart = 14;

}  // namespace

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csGestures};
  // This matches the bar's default button size. The bar sets the real bounds when it arranges its
  // buttons.
  SetBounds(0, 0, 23, 22);
}

void TToolButton::BeforeDestruction() {
  // The button leaves the bar's list before it is destroyed, so the bar keeps no pointer to it.
  if (FToolBar) FToolBar->RemoveButton(this);
  inherited::BeforeDestruction();
}

void TToolButton::SetToolBar(TToolBar* value) { SetParent(value); }

void TToolButton::SetParent(TWinControl* value) {
  auto* bar = dynamic_cast<TToolBar*>(value);
  // The button leaves its old bar before being reparented and joins the new one afterwards, so it
  // already has its parent when ArrangeButtons places it. A parent that is not a tool bar only
  // removes it. Setting the same bar again inserts nothing.
  if (FToolBar && FToolBar != bar) FToolBar->RemoveButton(this);
  inherited::SetParent(value);
  if (bar && FToolBar != bar) bar->InsertButton(this);
}

Integer TToolButton::Index() const {
  if (!FToolBar) return -1;
  const auto& buttons = FToolBar->FButtons;
  return static_cast<Integer>(std::find(buttons.begin(), buttons.end(), this) - buttons.begin());
}

void TToolButton::SetIndex(Integer value) {
  // Off a bar this does nothing. On a bar, MoveButton clamps the index.
  if (FToolBar) FToolBar->MoveButton(this, value);
}

void TToolButton::Changed() {
  if (FToolBar) FToolBar->ArrangeButtons();
  Invalidate();
}

void TToolButton::SetStyle(TToolButtonStyle value) {
  if (value == FStyle) return;
  const bool wasSpacer = FStyle == tbsSeparator || FStyle == tbsDivider;
  FStyle = value;
  const bool spacer = value == tbsSeparator || value == tbsDivider;
  // Only the change into a spacer style resets the width. While loading, the stored width is kept.
  // Other styles get their width from the bar's layout, which Changed runs.
  if (spacer && !wasSpacer && !ComponentState().Contains(csLoading)) SetWidth(ScaleValue(SpacerWidth));
  Changed();
}

void TToolButton::SetDown(bool value) {
  if (value == FDown) return;
  FDown = value;
  // Only going down affects the group. Going up never pushes another button down.
  if (value && FGrouped && FStyle == tbsCheck && FToolBar) FToolBar->GroupDown(this);
  Invalidate();
}

void TToolButton::SetImageIndex(Integer value) {
  if (value == FImageIndex) return;
  FImageIndex = value;
  // The image index does not affect size, so only a repaint follows.
  Invalidate();
}

void TToolButton::SetWrap(bool value) {
  if (value == FWrap) return;
  FWrap = value;
  Changed();
}

void TToolButton::SetDropdownMenu(TComponent* value) {
  // A component that is not a popup menu is rejected before the reference changes.
  if (value && !dynamic_cast<TPopupMenu*>(value))
    throw EInvalidOperation("Component '" + value->Name() + "' is not a popup menu");
  ReplaceComponentReference(this, FDropdownMenu, value);
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FDropdownMenu) FDropdownMenu = nullptr;
}

void TToolButton::ActionChange(TBasicAction* sender, bool checkDefaults) {
  inherited::ActionChange(sender, checkDefaults);
  if (auto* action = dynamic_cast<TCustomAction*>(sender)) {
    // With checkDefaults set, the action's values replace only defaults: an image index of -1, or
    // a button that is up.
    if (!checkDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
    if (!checkDefaults || !FDown) SetDown(action->Checked());
  }
}

void TToolButton::CMTextChanged(TMessage& message) {
  Inherited(message);
  // A caption affects the shared button size only on a bar that shows captions.
  if (FToolBar && FToolBar->ShowCaptions()) FToolBar->ArrangeButtons();
  Invalidate();
}

void TToolButton::CMVisibleChanged(TMessage& message) {
  Inherited(message);
  if (FToolBar) FToolBar->ArrangeButtons();
}

void TToolButton::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  // These are cleared so that a button enabled again does not come back drawn hot or pressed.
  if (!Enabled()) FPressed = FHot = false;
  Invalidate();
}

// ---- The mouse -----------------------------------------------------------------------------------

TRect TToolButton::DropDownRect() const {
  if (FStyle != tbsDropDown) return TRect();
  // The arrow part is clamped to the button width. A 37-pixel button at 96 dpi gets the arrow part
  // from 23 to 37.
  const Integer arrow = std::min<Integer>(ScaleValue(ArrowPart), FWidth);
  return TRect(FWidth - arrow, 0, FWidth, FHeight);
}

bool TToolButton::CheckMenuDropdown() {
  auto alive = AliveToken();
  if (OnDropDown) OnDropDown(this);
  // OnDropDown may free the button; in that case it returns false without touching any member.
  if (!*alive) return false;
  auto* menu = dynamic_cast<TPopupMenu*>(FDropdownMenu);
  if (!menu) return false;
  // The menu opens at the button's bottom-left corner in screen coordinates, with this button
  // recorded as its popup component.
  const TPoint at = ClientToScreen(TPoint(0, FHeight));
  menu->SetPopupComponent(this);
  menu->Popup(at.X, at.Y);
  return true;
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  if (button == mbLeft && Enabled() && FStyle != tbsSeparator && FStyle != tbsDivider) {
    const TRect arrow = DropDownRect();
    if (!arrow.IsEmpty() && PtInRect(arrow, TPoint(x, y))) {
      // The arrow opens the menu; it is no click of the button.
      FControlState.Exclude(csClicked);
      SetMouseCapture(false);
      inherited::MouseDown(button, shift, x, y);
      if (*alive) CheckMenuDropdown();
      return;
    }
    FPressed = true;
    FMouseInside = true;
    Invalidate();
  }
  inherited::MouseDown(button, shift, x, y);
}

void TToolButton::MouseMove(TShiftState shift, Integer x, Integer y) {
  if (FPressed) {
    // While the button is held, moving off it lifts the face and moving back presses it again. A
    // repaint happens only when the state flips.
    const bool inside = PtInRect(ClientRect(), TPoint(x, y));
    if (inside != FMouseInside) {
      FMouseInside = inside;
      Invalidate();
    }
  }
  inherited::MouseMove(shift, x, y);
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft && FPressed) {
    // The pressed look is cleared before the inherited handling.
    FPressed = false;
    Invalidate();
  }
  inherited::MouseUp(button, shift, x, y);
}

void TToolButton::Click() {
  // Separators and dividers never click.
  if (FStyle == tbsSeparator || FStyle == tbsDivider) return;
  // A check button without an action toggles itself; a linked action checks it (AutoCheck).
  if (FStyle == tbsCheck && !Action()) {
    if (!FDown) SetDown(true);
    else if (!FGrouped || FAllowAllUp) SetDown(false);
  }
  inherited::Click();
}

// On a bar that shows its captions, a button's accelerator acts as a click on it; a button that
// is only the opener of its menu (any style but the drop-down one, which has a part of its own
// for that) shows the menu, as a menu bar's item does.
void TToolButton::CMDialogChar(TCMDialogChar& message) {
  if (!FToolBar || !FToolBar->ShowCaptions() || !FToolBar->Showing() || !Visible() || !Enabled()) return;
  if (FStyle == tbsSeparator || FStyle == tbsDivider || !IsAccel(message.CharCode(), Caption())) return;
  // The character is marked as handled here, before the click or the menu runs.
  message.Result = 1;
  if (FDropdownMenu && FStyle != tbsDropDown)
    CheckMenuDropdown();
  else
    Click();
}

void TToolButton::CMMouseEnter(TCMMouseEnter& message) {
  Inherited(message);
  // A non-zero LParam changes nothing here. Disabled buttons and spacers never turn hot.
  if (message.LParam != 0 || !Enabled() || FStyle == tbsSeparator || FStyle == tbsDivider) return;
  FHot = true;
  Invalidate();
}

void TToolButton::CMMouseLeave(TCMMouseLeave& message) {
  Inherited(message);
  if (message.LParam != 0 || !FHot) return;
  FHot = false;
  Invalidate();
}

// ---- Painting ------------------------------------------------------------------------------------

void TToolButton::Paint() {
  const HDC dc = Canvas()->Handle();
  comctrls_drawing::TDcStateGuard guard(dc);
  const TRect client = ClientRect();
  const bool flat = !FToolBar || FToolBar->Flat();
  if (FStyle == tbsSeparator || FStyle == tbsDivider) {
    // A divider is a line; a separator only on a flat bar.
    if (FStyle == tbsDivider || flat) {
      // The line is 2 pixels wide, centred, and inset 2 pixels top and bottom: on an 8-pixel
      // separator it covers x 3 to 5.
      const Integer x = client.Width() / 2 - 1;
      TRect line(x, client.Top + 2, x + 2, client.Bottom - 2);
      if (ThemeControl(this)) {
        TCustomStyleServices* services = StyleServices(this);
        // The style's shadow colour forms the left column and its highlight colour the right, as
        // an etched edge would look.
        comctrls_drawing::FillColor(dc, TRect(line.Left, line.Top, line.Left + 1, line.Bottom),
                                    services->GetSystemColor(clBtnShadow));
        comctrls_drawing::FillColor(dc, TRect(line.Left + 1, line.Top, line.Right, line.Bottom),
                                    services->GetSystemColor(clBtnHighlight));
      } else {
        DrawEdge(dc, line, EDGE_ETCHED, BF_LEFT);
      }
    }
    return;
  }
  const TRect arrow = DropDownRect();
  TRect main = client;
  if (!arrow.IsEmpty()) main.Right = arrow.Left;
  PaintFace(dc, main);
  // The main part and the arrow part each get a face of their own, and the image and caption are
  // centred in the main part only.
  if (!arrow.IsEmpty()) PaintFace(dc, arrow);
  PaintContent(dc, main);
  if (!arrow.IsEmpty()) {
    TColor color = Enabled() ? clBtnText : clGrayText;
    if (ThemeControl(this)) color = StyleServices(this)->GetSystemColor(color);
    DrawDropArrow(Canvas(), arrow, color, ScaleValue(7));
  }
}

void TToolButton::PaintFace(HDC dc, const TRect& r) {
  const bool flat = !FToolBar || FToolBar->Flat();
  const bool pressed = FPressed && FMouseInside;
  const bool enabled = Enabled();
  if (ThemeControl(this)) {
    TThemedToolBar state = ttbButtonNormal;
    // The states are checked in order: disabled, then pressed (only while the mouse is inside),
    // then down, then hot.
    if (!enabled) state = ttbButtonDisabled;
    else if (pressed) state = ttbButtonPressed;
    else if (FDown) state = FHot ? ttbButtonCheckedHot : ttbButtonChecked;
    else if (FHot) state = ttbButtonHot;
    // A flat bar shows the face of a button at rest not at all.
    if (flat && (state == ttbButtonNormal || state == ttbButtonDisabled)) return;
    StyleServices(this)->DrawElement(dc, TCustomStyleServices::GetElementDetails(state), r, nullptr, FCurrentPPI);
    return;
  }
  TRect face = r;
  if (pressed || FDown) {
    // Down but not pressed is the checked look: a highlight fill inside the 1-pixel sunken edge.
    if (FDown && !pressed) {
      TRect inner = face;
      InflateRect(inner, -1, -1);
      comctrls_drawing::FillColor(dc, inner, clBtnHighlight);
    }
    DrawEdge(dc, face, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
  } else if (!flat) {
    DrawEdge(dc, face, EDGE_RAISED, BF_RECT);
  } else if (FHot && enabled) {
    DrawEdge(dc, face, BDR_RAISEDINNER, BF_RECT);
  }
}

void TToolButton::PaintContent(HDC dc, const TRect& r) {
  const bool sunk = (FPressed && FMouseInside) || FDown;
  TRect content = r;
  // A pressed or down button shifts its image and caption by one pixel.
  if (sunk) OffsetRect(content, 1, 1);
  const bool captions = FToolBar && FToolBar->ShowCaptions();
  const TSize image = FToolBar ? FToolBar->ImageSize() : TSize();
  const bool hasImage = FToolBar && FToolBar->Images() && FImageIndex >= 0;
  SelectObject(dc, FFont->Handle());
  TRect measure(0, 0, 0, 0);
  // The height of "Ag" gives one line of text, from the top of the capitals to the bottom of the
  // descenders.
  DrawText(dc, "Ag", measure, DT_CALCRECT | DT_SINGLELINE);
  const Integer textHeight = captions ? measure.Height() : 0;
  const Integer gap = hasImage && captions ? 2 : 0;
  const Integer block = (hasImage ? image.cy : 0) + gap + textHeight;
  // The image, the gap and the text are centred as one block. With a 16-pixel image, a gap of 2
  // and 13-pixel text, the block is 31 pixels, so in a 38-pixel button it starts 3 pixels down.
  const Integer top = content.Top + (content.Height() - block) / 2;
  if (hasImage) FToolBar->DrawImage(Canvas(), content.Left + (content.Width() - image.cx) / 2, top, FImageIndex, Enabled());
  if (!captions) return;
  TRect text(content.Left + 1, top + (hasImage ? image.cy : 0) + gap, content.Right - 1, content.Bottom);
  text.Bottom = text.Top + textHeight;
  const String caption = Caption();
  SetBkMode(dc, TRANSPARENT);
  const Cardinal flags = DT_CENTER | DT_TOP | DT_SINGLELINE;
  if (ThemeControl(this)) {
    TCustomStyleServices* services = StyleServices(this);
    const auto details = TCustomStyleServices::GetElementDetails(Enabled() ? ttbButtonNormal : ttbButtonDisabled);
    // Under a custom style clNone is passed as the colour. Otherwise the font colour is used, or
    // grey while the button is disabled.
    services->DrawText(dc, details, caption, text, flags,
                       services->IsCustomStyleFor(this) ? clNone : (Enabled() ? FFont->Color() : clGrayText),
                       FCurrentPPI);
  } else {
    SetTextColor(dc, ColorToRGB(Enabled() ? FFont->Color() : clGrayText));
    DrawText(dc, caption, text, flags);
  }
}

}  // namespace vcl
