// The up-down control: two arrow buttons that step a value within Min..Max, optionally shown in
// a buddy control (Associate, usually an edit) placed beside it.
//
// The next button (top when vertical, right when horizontal) adds Increment, the previous one
// subtracts it. A press steps once, and holding the button repeats the step (first after
// UpDownRepeatDelay, then every UpDownRepeatInterval milliseconds) while the mouse stays on it.
// With ArrowKeys the Up and Down keys step too, in the up-down and in its buddy. Each step asks
// OnChanging and OnChangingEx first (either may refuse), then moves Position (clamped, or
// wrapped with Wrap), writes it into the buddy's text and fires OnClick with the button.
//
// The control paints itself as the system control would, in its default handling of WM_PAINT:
// two buttons on exactly clBtnFace with their arrows (classic), or the spin elements (themed and
// styled). ButtonRect gives the system's button rectangles.
#pragma once
#include "platform/styles/Themes.h"
#include "platform/ui/Controls.h"

namespace vcl {

enum TUDAlignButton { udLeft, udRight };
enum TUDOrientation { udHorizontal, udVertical };
enum TUDBtnType { btNext, btPrev };
enum TUpDownDirection { updNone, updUp, updDown };
VCL_ENUM(TUDAlignButton, udLeft, udRight)
VCL_ENUM(TUDOrientation, udHorizontal, udVertical)
VCL_ENUM(TUDBtnType, btNext, btPrev)
VCL_ENUM(TUpDownDirection, updNone, updUp, updDown)

inline constexpr Cardinal UpDownRepeatDelay = 400;
inline constexpr Cardinal UpDownRepeatInterval = 100;

using TUDClickEvent = TEvent<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;
using TUDChangingEventEx =
    TEvent<void(TObject* Sender, bool& AllowChange, Integer NewValue, TUpDownDirection Direction)>;

class TCustomUpDown : public TWinControl {
  VCL_CLASS(TCustomUpDown, TWinControl)
 public:
  explicit TCustomUpDown(TComponent* owner);
  void BeforeDestruction() override;

  // The buddy: placed beside the up-down (which takes the buddy's height, the buddy giving up
  // the up-down's width), its text showing Position. It must have the up-down's parent, and
  // only one up-down may hold it (EInvalidOperation otherwise).
  TWinControl* Associate() const { return FAssociate; }
  void SetAssociate(TWinControl* value);
  TUDAlignButton AlignButton() const { return FAlignButton; }
  void SetAlignButton(TUDAlignButton value);
  bool ArrowKeys() const { return FArrowKeys; }
  void SetArrowKeys(bool value) { FArrowKeys = value; }

  // Position stays within Min..Max (Min may exceed Max: the buttons then run the other way).
  // Reading it takes the buddy's text when that holds a number (thousands separators allowed).
  Integer Min() const { return FMin; }
  void SetMin(Integer value);
  Integer Max() const { return FMax; }
  void SetMax(Integer value);
  Integer Increment() const { return FIncrement; }
  void SetIncrement(Integer value) { FIncrement = value; }
  Integer Position();
  void SetPosition(Integer value);
  // Past an end a step wraps to the other end instead of stopping.
  bool Wrap() const { return FWrap; }
  void SetWrap(bool value) { FWrap = value; }
  // The buddy's text groups thousands.
  bool Thousands() const { return FThousands; }
  void SetThousands(bool value);
  TUDOrientation Orientation() const { return FOrientation; }
  // Swaps width and height when the control is not being loaded.
  void SetOrientation(TUDOrientation value);

  // One step as a button press makes it (events included).
  void StepBy(TUDBtnType button);

  // A button's client rectangle: next is the top (vertical) or right (horizontal) half, previous
  // the other; halves are truncated, so a middle line of an odd size belongs to neither.
  TRect ButtonRect(TUDBtnType button);
  // The button held down by the mouse (-1: none) and whether the mouse is on it.
  Integer PressedButton() const { return FPressed; }
  bool PressedShown() const { return FPressed >= 0 && FPressedInside; }
  // The spin element a button shows now: its arrow's direction and its look (normal, hot,
  // pressed or disabled).
  TThemedSpin SpinState(TUDBtnType button);

  TUDClickEvent OnClick;
  TUDChangingEvent OnChanging;
  TUDChangingEventEx OnChangingEx;

 protected:
  using inherited::Click;
  // Fires OnClick.
  virtual void Click(TUDBtnType button);
  // Asks OnChanging, then OnChangingEx, about moving to newValue by delta.
  virtual bool DoCanChange(Integer newValue, Integer delta);

  // The system control's drawing: two buttons with arrows.
  virtual void DrawUpDown(HDC dc);
  void DrawButton(HDC dc, TUDBtnType button, const TRect& rect);

  void KeyDown(Word& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void Notification(TComponent* component, TOperation operation) override;
  void DefaultHandler(TMessage& message) override;

  VCL_MESSAGE(WM_TIMER, WMTimer, TWMTimer)
  VCL_MESSAGE(WM_CANCELMODE, WMCancelMode, TWMCancelMode)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)

 private:
  Integer ButtonAt(Integer x, Integer y);
  void StopPress();
  void PlaceBeside();
  void UpdateBuddyText();
  void ReadBuddyText();
  void BuddyWndProc(TMessage& message);
  void Unhook();

  TWinControl* FAssociate = nullptr;
  TWndMethod FBuddyOldProc;
  TUDAlignButton FAlignButton = udRight;
  bool FArrowKeys = true;
  Integer FMin = 0;
  Integer FMax = 100;
  Integer FIncrement = 1;
  Integer FPosition = 0;
  bool FWrap = false;
  bool FThousands = true;
  TUDOrientation FOrientation = udVertical;
  Integer FPressed = -1;  // TUDBtnType held by the mouse, -1 none
  bool FPressedInside = false;
  Integer FHot = -1;  // TUDBtnType under the mouse, -1 none
};

class TUpDown : public TCustomUpDown {
  VCL_CLASS(TUpDown, TCustomUpDown)
 public:
  using TCustomUpDown::TCustomUpDown;
};

}  // namespace vcl
