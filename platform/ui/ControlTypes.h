// The types around controls: alignment, anchors, styles and states, reading direction, mouse
// buttons, dragging, the event signatures, and the margin, padding and size-constraint objects.
#pragma once
#include "platform/gfx/Geometry.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Sets.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Keys.h"

namespace vcl {

class TControl;
class TWinControl;
class TDragObject;
class TDragDockObject;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using TAlignSet = Set<TAlign>;
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = Set<TAnchorKind>;
// The anchors an alignment implies: the edges an aligned control keeps to ({akLeft, akTop} for
// alNone and alCustom).
TAnchors AnchorsOfAlign(TAlign align);

// Bit n of the platform's masks: csOpaque is $40, csParentBackground $40000.
enum TControlStyleItem {
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
  csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
  csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents,
  csNeedsBorderPaint, csParentBackground, csPannable, csAlignWithMargins, csGestures,
  csPaintBlackOpaqueOnGlass, csOverrideStylePaint, csNeedsDesignDisabledState
};
using TControlStyle = Set<TControlStyleItem>;

enum TControlStateItem {
  csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
  csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking, csDesignerHide, csPanning,
  csRecreating, csAligning, csGlassPaint, csPrintClient
};
using TControlState = Set<TControlStateItem>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum THelpType { htKeyword, htContext };
enum TStyleElement { seFont, seClient, seBorder };
using TStyleElements = Set<TStyleElement>;
enum TImeMode { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata,
                imChinese, imSHanguel, imHanguel };
using TImeName = String;
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelEdge { beLeft, beTop, beRight, beBottom };
using TBevelEdges = Set<TBevelEdge>;
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
enum TMouseActivate { maDefault, maActivate, maActivateAndEat, maNoActivate, maNoActivateAndEat };
using TTabOrder = SmallInt;
using TCaption = String;

VCL_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom)
VCL_ENUM(TAnchorKind, akLeft, akTop, akRight, akBottom)
VCL_SET(TAnchors)
VCL_ENUM(TMouseButton, mbLeft, mbRight, mbMiddle)
VCL_ENUM(TDragMode, dmManual, dmAutomatic)
VCL_ENUM(TDragKind, dkDrag, dkDock)
VCL_ENUM(THelpType, htKeyword, htContext)
VCL_ENUM(TStyleElement, seFont, seClient, seBorder)
VCL_SET(TStyleElements)
VCL_ENUM(TImeMode, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata,
         imChinese, imSHanguel, imHanguel)
VCL_ENUM(TBorderStyle, bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin)
VCL_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)
VCL_ENUM(TBevelEdge, beLeft, beTop, beRight, beBottom)
VCL_SET(TBevelEdges)
VCL_ENUM(TBevelKind, bkNone, bkTile, bkSoft, bkFlat)

// ---- Size limits -----------------------------------------------------------------------------

// The widest and tallest a control can be (the window layer's limit).
inline constexpr Integer MaxControlExtent = 32767;
// The size, width and count properties refuse what no control can have: EInvalidOperation
// names the property and its range, and nothing changes.
void CheckPropertyRange(const char* name, Integer value, Integer min, Integer max);

// ---- Touch settings ---------------------------------------------------------------------------
enum TInteractiveGesture { igZoom, igPan, igRotate, igTwoFingerTap, igPressAndTap };
using TInteractiveGestures = Set<TInteractiveGesture>;
enum TInteractiveGestureOption {
  igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia, igoPanGutter, igoParentPassthrough
};
using TInteractiveGestureOptions = Set<TInteractiveGestureOption>;
enum TTabletOption {
  toPressAndHold, toPenTapFeedback, toPenBarrelFeedback, toTouchUIForceOn, toTouchUIForceOff, toTouchSwitch,
  toFlicks, toSmoothScrolling, toFlickFallbackKeys
};
using TTabletOptions = Set<TTabletOption>;

VCL_ENUM(TInteractiveGesture, igZoom, igPan, igRotate, igTwoFingerTap, igPressAndTap)
VCL_SET(TInteractiveGestures)
VCL_ENUM(TInteractiveGestureOption, igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia,
         igoPanGutter, igoParentPassthrough)
VCL_SET(TInteractiveGestureOptions)
VCL_ENUM(TTabletOption, toPressAndHold, toPenTapFeedback, toPenBarrelFeedback, toTouchUIForceOn, toTouchUIForceOff,
         toTouchSwitch, toFlicks, toSmoothScrolling, toFlickFallbackKeys)
VCL_SET(TTabletOptions)

// ---- Event signatures -----------------------------------------------------------------------
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TKeyEvent = TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, Char& Key)>;
using TMouseWheelEvent =
    TEvent<void(TObject* Sender, TShiftState Shift, Integer WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = TEvent<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TContextPopupEvent = TEvent<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TDragOverEvent =
    TEvent<void(TObject* Sender, TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept)>;
using TDragDropEvent = TEvent<void(TObject* Sender, TObject* Source, Integer X, Integer Y)>;
using TStartDragEvent = TEvent<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = TEvent<void(TObject* Sender, TObject* Target, Integer X, Integer Y)>;
using TCanResizeEvent = TEvent<void(TObject* Sender, Integer& NewWidth, Integer& NewHeight, bool& Resize)>;
using TConstrainedResizeEvent =
    TEvent<void(TObject* Sender, Integer& MinWidth, Integer& MinHeight, Integer& MaxWidth, Integer& MaxHeight)>;
using TMouseActivateEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                                        Integer Y, Integer HitTest, TMouseActivate& MouseActivate)>;
using TAlignInsertBeforeEvent = TEvent<void(TWinControl* Sender, TControl* C1, TControl* C2, bool& Result)>;
using TAlignPositionEvent = TEvent<void(TWinControl* Sender, TControl* Control, Integer& NewLeft, Integer& NewTop,
                                        Integer& NewWidth, Integer& NewHeight, TRect& AlignRect)>;
using TStartDockEvent = TEvent<void(TObject* Sender, TDragDockObject*& DragObject)>;
// Gesture events are stored but never fired here.
using TGestureEvent = TNotifyEvent;

// ---- Margins, padding and size constraints ----------------------------------------------------

// Four distances kept for a control; OnChange after each change.
class TMargins : public TPersistent {
  VCL_CLASS(TMargins, TPersistent)
 public:
  explicit TMargins(TControl* control, Integer defaultValue = 3);
  void Assign(TPersistent* source) override;

  Integer Left() const { return FLeft; }
  void SetLeft(Integer value) { SetMargin("Left", FLeft, value); }
  Integer Top() const { return FTop; }
  void SetTop(Integer value) { SetMargin("Top", FTop, value); }
  Integer Right() const { return FRight; }
  void SetRight(Integer value) { SetMargin("Right", FRight, value); }
  Integer Bottom() const { return FBottom; }
  void SetBottom(Integer value) { SetMargin("Bottom", FBottom, value); }
  void SetBounds(Integer left, Integer top, Integer right, Integer bottom);
  TControl* Control() const { return FControl; }
  TPersistent* GetOwner() override;

  // Each distance scaled by m / d (rounded).
  void ChangeScale(Integer m, Integer d);

  TNotifyEvent OnChange;

 protected:
  virtual void Change();

 private:
  // A distance below 0 or above MaxControlExtent is refused, named as Margins.Left and so on.
  void SetMargin(const char* name, Integer& field, Integer value);
  void CheckDistance(const char* name, Integer value);
  TControl* FControl;
  Integer FLeft, FTop, FRight, FBottom;
};

class TPadding : public TMargins {
  VCL_CLASS(TPadding, TMargins)
 public:
  explicit TPadding(TControl* control) : TMargins(control, 0) {}
};

// Minimum and maximum sizes (0 = no limit). Setting one limit past the other moves the other
// along, as the platform does; a limit below 0 or above MaxControlExtent is refused.
class TSizeConstraints : public TPersistent {
  VCL_CLASS(TSizeConstraints, TPersistent)
 public:
  explicit TSizeConstraints(TControl* control) : FControl(control) {}
  void Assign(TPersistent* source) override;

  Integer MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(Integer value);
  Integer MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(Integer value);
  Integer MinHeight() const { return FMinHeight; }
  void SetMinHeight(Integer value);
  Integer MinWidth() const { return FMinWidth; }
  void SetMinWidth(Integer value);
  TControl* Control() const { return FControl; }
  TPersistent* GetOwner() override;

  // A width and height brought inside the limits.
  void Apply(Integer& width, Integer& height) const;
  void ChangeScale(Integer m, Integer d);

  TNotifyEvent OnChange;

 protected:
  virtual void Change();

 private:
  TControl* FControl;
  Integer FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};

// A control's touch settings, kept, written to form files and read back. GAP: nothing fires
// them: the platform has no touch input (as OnGesture is kept but never fired).
class TTouchManager : public TPersistent {
  VCL_CLASS(TTouchManager, TPersistent)
 public:
  static constexpr TInteractiveGestures DefaultInteractiveGestures{igPan, igPressAndTap};
  static constexpr TInteractiveGestureOptions DefaultInteractiveGestureOptions{
      igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia, igoPanGutter, igoParentPassthrough};
  static constexpr TTabletOptions DefaultTabletOptions{toPressAndHold};

  explicit TTouchManager(TControl* control) : FControl(control) {}
  void Assign(TPersistent* source) override;

  TInteractiveGestures InteractiveGestures() const { return FInteractiveGestures; }
  void SetInteractiveGestures(TInteractiveGestures value) { FInteractiveGestures = value; }
  TInteractiveGestureOptions InteractiveGestureOptions() const { return FInteractiveGestureOptions; }
  void SetInteractiveGestureOptions(TInteractiveGestureOptions value) { FInteractiveGestureOptions = value; }
  // While on, the tablet options are the parent's; writing them turns it off.
  bool ParentTabletOptions() const { return FParentTabletOptions; }
  void SetParentTabletOptions(bool value) { FParentTabletOptions = value; }
  TTabletOptions TabletOptions() const;
  void SetTabletOptions(TTabletOptions value);
  bool IsTabletOptionsStored() const { return !FParentTabletOptions; }
  TControl* Control() const { return FControl; }
  TPersistent* GetOwner() override;

 private:
  TControl* FControl;
  TInteractiveGestures FInteractiveGestures = DefaultInteractiveGestures;
  TInteractiveGestureOptions FInteractiveGestureOptions = DefaultInteractiveGestureOptions;
  bool FParentTabletOptions = true;
  TTabletOptions FTabletOptions = DefaultTabletOptions;
};

}  // namespace vcl
