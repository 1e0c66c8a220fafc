/*
 * Steps an integer position between Min and Max through its two buttons, the arrow keys and a held
 * mouse press, and mirrors the position in an optional buddy control's text. The buddy's text is
 * read back before a step and written after each change, so values typed into the buddy are picked
 * up. The buddy's window procedure is replaced so that Up and Down pressed in it also step the
 * value. Every step goes through StepBy, which asks OnChanging and OnChangingEx through
 * DoCanChange, wraps or clamps, then fires OnClick. A held button repeats through one timer that
 * StopPress kills, and Unhook gives the buddy its procedure back.
 */
#include "platform/stdctrls/UpDown.h"

#include <algorithm>
#include <limits>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/stdctrls/ComCtrlsDrawing.h"
#include "platform/stdctrls/Edit.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Timers.h"

namespace vcl {

namespace {

// The single repeat timer of a held button; WMTimer hands any other id on.
constexpr NativeUInt RepeatTimerId = 1;

// Saturates instead of wrapping when narrowing, so a target past the top reaches the handlers as
// MaxInt rather than as a negative number.
Integer ToInteger(Int64 value) {
  return static_cast<Integer>(std::clamp<Int64>(value, std::numeric_limits<Integer>::min(),
                                                std::numeric_limits<Integer>::max()));
}

// "-1,234,567" with the locale's thousands separator.
String GroupedDigits(Integer value) {
  // Negating in Int64 keeps the lowest Integer representable; the sign is added separately.
  const String digits = IntToStr(static_cast<Int64>(value) < 0 ? -static_cast<Int64>(value) : static_cast<Int64>(value));
  String separator;
  utf8::Append(separator, FormatSettings.ThousandSeparator);
  String out = value < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit that has a multiple of three digits after it: the 7
    // digits of 1234567 get one before index 1 and one before index 4, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// The number in a buddy's text: blanks and thousands separators are ignored.
bool ParseBuddyText(const String& text, Integer& value) {
  String separator;
  utf8::Append(separator, FormatSettings.ThousandSeparator);
  String plain;
  for (size_t i = 0; i < text.size();) {
    // Separators are skipped wherever they appear, not only between groups; an empty separator is
    // never matched.
    if (!separator.empty() && text.compare(i, separator.size(), separator) == 0) {
      i += separator.size();
      continue;
    }
    // Spaces are dropped; everything else is kept, and TryStrToInt decides whether it is a number.
    if (text[i] != ' ') plain += text[i];
    ++i;
  }
  // Text that is blank, or holds only separators and spaces, fails; the caller then keeps its
  // position.
  return !plain.empty() && TryStrToInt(plain, value);
}

}  // namespace

TCustomUpDown::TCustomUpDown(TComponent* owner) : TWinControl(owner) {
  // Captures the mouse so that a release outside the control still ends the press.
  FControlStyle = {csCaptureMouse, csOpaque, csGestures};
  SetBounds(0, 0, 17, 25);
}

void TCustomUpDown::BeforeDestruction() {
  // Stops the repeat timer and gives the buddy its window procedure back while both still exist.
  StopPress();
  Unhook();
  inherited::BeforeDestruction();
}

// ---- Values --------------------------------------------------------------------------------------

void TCustomUpDown::SetMin(Integer value) {
  if (value == FMin) return;
  FMin = value;
  // Clamps the position into the new range and rewrites the buddy's text. Min may stay above Max,
  // which gives a reversed range.
  SetPosition(FPosition);
}

void TCustomUpDown::SetMax(Integer value) {
  if (value == FMax) return;
  FMax = value;
  SetPosition(FPosition);
}

// Reads the buddy first, so a value typed into it is returned, clamped, even before any step.
Integer TCustomUpDown::Position() {
  ReadBuddyText();
  return FPosition;
}

void TCustomUpDown::SetPosition(Integer value) {
  // Clamps between the smaller and the larger bound, so a reversed range works; no event fires for
  // a position set in code.
  FPosition = std::clamp(value, std::min(FMin, FMax), std::max(FMin, FMax));
  UpdateBuddyText();
}

void TCustomUpDown::SetThousands(bool value) {
  if (value == FThousands) return;
  // The buddy's text is parsed before the switch, so the current value carries over into the new
  // format.
  ReadBuddyText();
  FThousands = value;
  UpdateBuddyText();
}

void TCustomUpDown::SetOrientation(TUDOrientation value) {
  if (value == FOrientation) return;
  FOrientation = value;
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  Invalidate();
}

void TCustomUpDown::ReadBuddyText() {
  if (!FAssociate) return;
  Integer value = 0;
  // Text that does not parse leaves FPosition as it is.
  if (ParseBuddyText(FAssociate->Text(), value))
    FPosition = std::clamp(value, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TCustomUpDown::UpdateBuddyText() {
  if (!FAssociate) return;
  const String text = FThousands ? GroupedDigits(FPosition) : IntToStr(FPosition);
  // The text is written only when it differs, which spares the buddy a needless change of text.
  if (FAssociate->Text() != text) FAssociate->SetText(text);
}

// Reads the buddy, asks the change handlers, then wraps or clamps. In range 0..10 at position 10
// with Increment 1, a step up gives 0 when Wrap is set; otherwise the position stays 10 and the
// method returns without OnClick.
void TCustomUpDown::StepBy(TUDBtnType button) {
  auto alive = AliveToken();
  ReadBuddyText();
  // A reversed range (Min above Max) runs the buttons the other way.
  Int64 delta = button == btNext ? FIncrement : -static_cast<Int64>(FIncrement);
  // With Min 10 and Max 0, btNext lowers the position.
  if (FMin > FMax) delta = -delta;
  const Int64 low = std::min(FMin, FMax), high = std::max(FMin, FMax);
  const Int64 target = static_cast<Int64>(FPosition) + delta;
  // The handlers see the target before any wrap or clamp, and the signed step, both saturated into
  // Integer. A refusal, or the control's destruction in a handler, stops the step.
  if (!DoCanChange(ToInteger(target), ToInteger(delta)) || !*alive) return;
  Int64 next = target;
  if (next > high) next = FWrap ? low : high;
  else if (next < low) next = FWrap ? high : low;
  // A step that changes nothing, such as one clamped at an end, writes nothing and fires no
  // OnClick.
  if (next == FPosition) return;
  FPosition = static_cast<Integer>(next);
  UpdateBuddyText();
  // OnClick fires after the new value is in the buddy, and only if the control is still alive.
  if (*alive) Click(button);
}

// OnChanging runs first and can refuse through allow. OnChangingEx then receives that verdict with
// the target and a direction, and can change it.
bool TCustomUpDown::DoCanChange(Integer newValue, Integer delta) {
  auto alive = AliveToken();
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  if (!*alive) return false;
  TUpDownDirection direction = delta > 0 ? updUp : delta < 0 ? updDown : updNone;
  const Integer low = std::min(FMin, FMax), high = std::max(FMin, FMax);
  // A target that would run past the range in the step's direction is reported as updNone, even
  // though the step may still wrap or clamp.
  if ((newValue < low && delta < 0) || (newValue > high && delta > 0)) direction = updNone;
  if (OnChangingEx) OnChangingEx(this, allow, newValue, direction);
  return allow && *alive;
}

void TCustomUpDown::Click(TUDBtnType button) {
  if (OnClick) OnClick(this, button);
}

// ---- The buddy -----------------------------------------------------------------------------------

void TCustomUpDown::SetAssociate(TWinControl* value) {
  if (value == FAssociate) return;
  if (value) {
    // The buddy must share this up-down's parent and must not already belong to another up-down on
    // it. These checks throw before anything is changed.
    if (value == this) throw EInvalidOperation("An up-down cannot be its own buddy");
    if (value->Parent() != FParent || !FParent)
      throw EInvalidOperation("An up-down's buddy must have the up-down's parent");
    for (Integer i = 0; i < FParent->ControlCount(); ++i) {
      auto* other = dynamic_cast<TCustomUpDown*>(FParent->Controls(i));
      if (other && other != this && other->Associate() == value)
        throw EInvalidOperation("'" + value->Name() + "' is already the buddy of another up-down");
    }
  }
  // The previous buddy is restored before the new one is hooked.
  Unhook();
  FAssociate = value;
  if (!value) return;
  // The free notification lets Notification forget the buddy when it is destroyed.
  value->FreeNotification(this);
  // The buddy's procedure is saved so BuddyWndProc can pass every message it does not handle on to
  // it.
  FBuddyOldProc = value->WindowProc();
  value->SetWindowProc(TWndMethod(this, &TCustomUpDown::BuddyWndProc));
  // The up-down then takes its room from the buddy's side and writes the position into the buddy.
  PlaceBeside();
  UpdateBuddyText();
}

void TCustomUpDown::Unhook() {
  if (!FAssociate) return;
  // The saved procedure is put back only if this hook is still installed; if something replaced it
  // since, that chain is left as it is.
  if (FAssociate->WindowProc() == TWndMethod(this, &TCustomUpDown::BuddyWndProc))
    FAssociate->SetWindowProc(FBuddyOldProc);
  FAssociate->RemoveFreeNotification(this);
  FAssociate = nullptr;
  FBuddyOldProc = nullptr;
}

void TCustomUpDown::SetAlignButton(TUDAlignButton value) {
  if (value == FAlignButton) return;
  if (FAssociate) {
    // The buddy takes back the room it gave, then gives it on the other side.
    const TRect buddy = FAssociate->BoundsRect();
    const Integer left = std::min(buddy.Left, FLeft);
    FAssociate->SetBounds(left, buddy.Top, buddy.Width() + FWidth, buddy.Height());
  }
  FAlignButton = value;
  PlaceBeside();
}

void TCustomUpDown::PlaceBeside() {
  if (!FAssociate) return;
  const TRect buddy = FAssociate->BoundsRect();
  // The up-down is never wider than the buddy, so the buddy's width stays non-negative; the
  // up-down takes the buddy's full height.
  const Integer width = std::min(FWidth, buddy.Width());
  if (FAlignButton == udRight) {
    FAssociate->SetBounds(buddy.Left, buddy.Top, buddy.Width() - width, buddy.Height());
    SetBounds(buddy.Right - width, buddy.Top, width, buddy.Height());
  } else {
    FAssociate->SetBounds(buddy.Left + width, buddy.Top, buddy.Width() - width, buddy.Height());
    SetBounds(buddy.Left, buddy.Top, width, buddy.Height());
  }
}

void TCustomUpDown::BuddyWndProc(TMessage& message) {
  // Up and Down in the buddy are taken only while ArrowKeys is set and the up-down is enabled.
  // They are not passed on, so the buddy never sees them.
  if (message.Msg == WM_KEYDOWN && FArrowKeys && Enabled() &&
      (message.WParam == VK_UP || message.WParam == VK_DOWN)) {
    StepBy(message.WParam == VK_UP ? btNext : btPrev);
    message.Result = 0;
    return;
  }
  FBuddyOldProc(message);
}

void TCustomUpDown::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FAssociate) {
    FAssociate = nullptr;  // going: its window procedure goes with it
    FBuddyOldProc = nullptr;
  }
}

// ---- Keyboard and mouse --------------------------------------------------------------------------

void TCustomUpDown::KeyDown(Word& key, TShiftState shift) {
  inherited::KeyDown(key, shift);
  // Only Up and Down step the value, even on a horizontal up-down.
  if (!FArrowKeys || (key != VK_UP && key != VK_DOWN)) return;
  const TUDBtnType button = key == VK_UP ? btNext : btPrev;
  key = 0;
  StepBy(button);
}

// The client area is split in halves: top (next) and bottom (prev) when vertical, right (next) and
// left (prev) when horizontal. With an odd size the middle line is in neither half; height 25
// gives 0..12 and 13..25.
TRect TCustomUpDown::ButtonRect(TUDBtnType button) {
  const TRect c = ClientRect();
  if (FOrientation == udVertical)
    return button == btNext ? TRect(c.Left, c.Top, c.Right, c.Top + c.Height() / 2)
                            : TRect(c.Left, c.Bottom - c.Height() / 2, c.Right, c.Bottom);
  return button == btNext ? TRect(c.Right - c.Width() / 2, c.Top, c.Right, c.Bottom)
                          : TRect(c.Left, c.Top, c.Left + c.Width() / 2, c.Bottom);
}

// Returns btNext or btPrev as an integer, or -1 for the middle line and for points outside.
Integer TCustomUpDown::ButtonAt(Integer x, Integer y) {
  const TPoint p(x, y);
  if (ButtonRect(btNext).Contains(p)) return btNext;
  if (ButtonRect(btPrev).Contains(p)) return btPrev;
  return -1;
}

void TCustomUpDown::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  inherited::MouseDown(button, shift, x, y);
  if (!*alive || button != mbLeft || !Enabled() || !FHandle) return;
  const Integer pressed = ButtonAt(x, y);
  if (pressed < 0) return;
  // The buddy edit keeps the focus while its value is stepped.
  if (auto* edit = dynamic_cast<TCustomEdit*>(FAssociate))
    if (edit->CanFocus() && !edit->Focused()) edit->SetFocus();
  if (!*alive) return;
  // The pressed state is drawn with Repaint, so it shows before the first step runs.
  FPressed = pressed;
  FPressedInside = true;
  Repaint();
  StepBy(static_cast<TUDBtnType>(pressed));
  // Repeats start after UpDownRepeatDelay, unless the first step ended the press or destroyed the
  // control.
  if (*alive && FPressed >= 0 && FHandle) SetTimer(FHandle, RepeatTimerId, UpDownRepeatDelay);
}

void TCustomUpDown::MouseMove(TShiftState shift, Integer x, Integer y) {
  inherited::MouseMove(shift, x, y);
  bool changed = false;
  if (FPressed >= 0) {
    // Leaving the held button draws it raised and pauses the repeats; coming back resumes them.
    const bool inside = ButtonRect(static_cast<TUDBtnType>(FPressed)).Contains(TPoint(x, y));
    changed = inside != FPressedInside;
    FPressedInside = inside;
  }
  const Integer hot = ButtonAt(x, y);
  // The hot button follows the mouse, whether a button is pressed or not.
  changed |= hot != FHot;
  FHot = hot;
  if (changed) Invalidate();
}

void TCustomUpDown::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) StopPress();
  inherited::MouseUp(button, shift, x, y);
}

void TCustomUpDown::CMMouseLeave(TCMMouseLeave& message) {
  Inherited(message);
  // A leave that names no control clears the hot button.
  if (message.Control() == nullptr && FHot >= 0) {
    FHot = -1;
    Invalidate();
  }
}

void TCustomUpDown::WMCancelMode(TWMCancelMode& message) {
  StopPress();
  Inherited(message);
}

void TCustomUpDown::StopPress() {
  // Nothing to stop unless a button is held. The handle is checked because this also runs before
  // destruction.
  if (FPressed < 0) return;
  if (FHandle) KillTimer(FHandle, RepeatTimerId);
  FPressed = -1;
  FPressedInside = false;
  if (FHandle) Invalidate();
}

void TCustomUpDown::WMTimer(TWMTimer& message) {
  if (message.TimerID() != RepeatTimerId) {
    Inherited(message);
    return;
  }
  if (FPressed < 0) {
    KillTimer(FHandle, RepeatTimerId);
    return;
  }
  // After the first delay the steps come faster; they pause while the mouse is off the button.
  SetTimer(FHandle, RepeatTimerId, UpDownRepeatInterval);
  // The timer keeps running while the mouse is off the button, so stepping resumes as soon as it
  // returns.
  if (FPressedInside) StepBy(static_cast<TUDBtnType>(FPressed));
}

// ---- Drawing -------------------------------------------------------------------------------------

void TCustomUpDown::DefaultHandler(TMessage& message) {
  if (message.Msg == WM_PAINT && FHandle) {
    comctrls_drawing::PaintMessage(this, message, [this](HDC dc) { DrawUpDown(dc); });
    return;
  }
  inherited::DefaultHandler(message);
}

void TCustomUpDown::DrawUpDown(HDC dc) {
  comctrls_drawing::TDcStateGuard guard(dc);
  // The odd middle line between the buttons shows the face colour.
  comctrls_drawing::FillColor(dc, ClientRect(), StyleServices(this)->GetSystemColor(clBtnFace));
  DrawButton(dc, btNext, ButtonRect(btNext));
  DrawButton(dc, btPrev, ButtonRect(btPrev));
}

TThemedSpin TCustomUpDown::SpinState(TUDBtnType button) {
  const bool vertical = FOrientation == udVertical;
  // Offsets 1, 2 and 3 pick the hot, pressed and disabled states from the normal one. Disabled
  // takes priority over pressed, and pressed over hot.
  Integer state = vertical ? (button == btNext ? tsUpNormal : tsDownNormal)
                           : (button == btNext ? tsUpHorzNormal : tsDownHorzNormal);
  if (!Enabled()) state += 3;
  else if (FPressed == button && FPressedInside) state += 2;
  else if (FHot == button) state += 1;
  return static_cast<TThemedSpin>(state);
}

void TCustomUpDown::DrawButton(HDC dc, TUDBtnType button, const TRect& rect) {
  // A button with no area draws nothing.
  if (rect.IsEmpty()) return;
  if (ThemeControl(this)) {
    StyleServices(this)->DrawElement(dc, TCustomStyleServices::GetElementDetails(SpinState(button)), rect, nullptr,
                                     static_cast<Cardinal>(FCurrentPPI));
    return;
  }
  const bool vertical = FOrientation == udVertical;
  // A button counts as pressed only while the mouse is still over it, matching the pause in the
  // repeats.
  const bool pressed = FPressed == button && FPressedInside;
  UINT state = vertical ? (button == btNext ? DFCS_SCROLLUP : DFCS_SCROLLDOWN)
                        : (button == btNext ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT);
  if (pressed) state |= DFCS_PUSHED;
  if (!Enabled()) state |= DFCS_INACTIVE;
  TRect face = rect;
  DrawFrameControl(dc, face, DFC_SCROLL, state);
}

}  // namespace vcl
