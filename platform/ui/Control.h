// TControl: the base of every visual control. Placement in the parent's client area,
// alignment, anchors and constraints, visibility and enabling, caption, colour and font with
// parent inheritance, reading direction, per-control style settings, pixel density, mouse
// handling, dragging and invalidation.
//
// A control without a window of its own (a graphic control) lives in its parent's window: it
// paints when the parent paints and gets its mouse messages through the parent.
#pragma once
#include <functional>
#include <memory>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/rtl/Actions.h"
#include "platform/ui/ControlTypes.h"
#include "platform/ui/Messages.h"

namespace vcl {

class TControl;

// A control's bond with its action: the control hears every change of the action.
class TControlActionLink : public TBasicActionLink {
  VCL_CLASS(TControlActionLink, TBasicActionLink)
 public:
  explicit TControlActionLink(TControl* client);
  TControl* Control() const;
};

class TControl : public TMessageObject {
  VCL_CLASS(TControl, TMessageObject)
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;
  void BeforeDestruction() override;

  // ---- Placement ------------------------------------------------------------------------------
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* value);
  bool HasParent() const { return FParent != nullptr; }
  Integer Left() const { return FLeft; }
  void SetLeft(Integer value) { SetBounds(value, FTop, FWidth, FHeight); }
  Integer Top() const { return FTop; }
  void SetTop(Integer value) { SetBounds(FLeft, value, FWidth, FHeight); }
  Integer Width() const { return FWidth; }
  // Width and height refuse what no control can have (below 0, above MaxControlExtent).
  void SetWidth(Integer value);
  Integer Height() const { return FHeight; }
  void SetHeight(Integer value);
  // Width and height go through the constraints and OnCanResize first.
  virtual void SetBounds(Integer left, Integer top, Integer width, Integer height);
  TRect BoundsRect() const { return TRect(FLeft, FTop, FLeft + FWidth, FTop + FHeight); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  // (0, 0, ClientWidth, ClientHeight).
  virtual TRect ClientRect();
  Integer ClientWidth() { return ClientRect().Right; }
  void SetClientWidth(Integer value);
  Integer ClientHeight() { return ClientRect().Bottom; }
  void SetClientHeight(Integer value);
  void SetClientSize(TSize value);
  // The client area's top-left corner on the screen.
  virtual TPoint ClientOrigin();
  TPoint ClientToScreen(TPoint point);
  TPoint ScreenToClient(TPoint point);
  TPoint ClientToParent(TPoint point, TWinControl* parent = nullptr);
  TPoint ParentToClient(TPoint point, TWinControl* parent = nullptr);

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign value);
  bool AlignWithMargins() const { return FAlignWithMargins; }
  void SetAlignWithMargins(bool value);
  TMargins* Margins() const { return FMargins; }
  void SetMargins(TMargins* value) { FMargins->Assign(value); }
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors value);
  TSizeConstraints* Constraints() const { return FConstraints; }
  void SetConstraints(TSizeConstraints* value) { FConstraints->Assign(value); }
  TTouchManager* Touch() const { return FTouch; }
  void SetTouch(TTouchManager* value) { FTouch->Assign(value); }
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool value);

  // ---- State ------------------------------------------------------------------------------------
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  void Show();
  void Hide();
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool value);
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle value) { FControlStyle = value; }
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState value) { FControlState = value; }
  // True when the control is visible and, for a windowed control, shown on screen.
  virtual bool IsControlShowing() const;

  // Caption and Text are the same text.
  String Caption() { return GetText(); }
  void SetCaption(const String& value) { SetText(value); }
  String Text() { return GetText(); }
  void SetText(const String& value);
  Integer GetTextLen() { return static_cast<Integer>(GetText().size()); }

  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  TFont* Font() const { return FFont; }
  void SetFont(TFont* value) { FFont->Assign(value); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& value) { FHint = value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool value);
  // The custom hint (a TCustomHint, Hints.h) and the popup menu (a TPopupMenu, from stdctrls
  // above this layer) are held as components, with free notification so that the references
  // clear when the object goes.
  TComponent* CustomHint() const { return FCustomHint; }
  void SetCustomHint(TComponent* value);
  bool ParentCustomHint() const { return FParentCustomHint; }
  void SetParentCustomHint(bool value) { FParentCustomHint = value; }
  TComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* value);
  // The linked action (a TBasicAction; anything else raises EInvalidOperation). The control
  // takes the action's caption, enabling, hint, visibility and help context and follows them;
  // a click executes the action unless OnClick is set to a handler of its own. Freeing the
  // action unlinks the control, which keeps what it shows.
  TComponent* Action() const;
  void SetAction(TComponent* value);
  TControlActionLink* ActionLink() const { return FActionLink; }
  // Lets the linked action's OnUpdate bring the control up to date.
  void InitiateAction();
  THelpType HelpType() const { return FHelpType; }
  void SetHelpType(THelpType value) { FHelpType = value; }
  Integer HelpContext() const { return FHelpContext; }
  void SetHelpContext(Integer value) { FHelpContext = value; }
  const String& HelpKeyword() const { return FHelpKeyword; }
  void SetHelpKeyword(const String& value) { FHelpKeyword = value; }

  // ---- Reading direction ------------------------------------------------------------------------
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool value);
  virtual bool UseRightToLeftAlignment();
  bool UseRightToLeftReading();
  bool UseRightToLeftScrollBar();
  bool IsRightToLeft();
  // DT_RIGHT/DT_LEFT swapped and DT_RTLREADING added as the reading direction asks.
  Cardinal DrawTextBiDiModeFlags(Cardinal flags);
  Cardinal DrawTextBiDiModeFlagsReadingOnly();

  // ---- Style settings and pixel density -------------------------------------------------------
  const String& StyleName() const { return FStyleName; }
  void SetStyleName(const String& value);
  TStyleElements StyleElements() const { return FStyleElements; }
  void SetStyleElements(TStyleElements value);
  // True when a custom (non-system) style applies: the control's StyleName, the nearest
  // parent's, or the application's active style.
  virtual bool IsCustomStyleActive();
  Integer CurrentPPI() const { return FCurrentPPI; }
  double ScaleFactor() const { return FScaleFactor; }
  // value at 96 dpi, at the control's pixel density.
  Integer ScaleValue(Integer value) const;
  TSize ScaleValue(TSize value) const;
  TRect ScaleValue(TRect value) const;
  void ScaleBy(Integer m, Integer d);
  // Brings the control (and its children) to another pixel density.
  virtual void ScaleForPPI(Integer newPPI);

  // ---- Behaviour --------------------------------------------------------------------------------
  // Performs CM_INVALIDATE with wParam 0; the handling repaints this control and tells the
  // parent with a non-zero wParam.
  virtual void Invalidate();
  // Invalidates and paints at once.
  virtual void Repaint();
  void Refresh() { Repaint(); }
  // Paints what is pending in the control's window now.
  virtual void Update();
  void BringToFront();
  void SendToBack();
  virtual void SetZOrder(bool topMost);

  bool MouseCapture();
  void SetMouseCapture(bool value);
  // Dragging starts at once or after the mouse moved more than threshold pixels (-1: the
  // mouse's drag threshold).
  void BeginDrag(bool immediate, Integer threshold = -1);
  void EndDrag(bool drop);
  bool Dragging() const;
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode value) { FDragMode = value; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind value) { FDragKind = value; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor value) { FDragCursor = value; }

  // ---- Docking ----------------------------------------------------------------------------------
  // A control with DragKind dkDock can float in a window of its own: ManualFloat docks it into a
  // new window of FloatingDockSiteClass (TCustomDockForm, say) whose client area has the size of
  // screenPos and whose top-left corner is at screenPos's; the window is shown when the control
  // is visible. A control that floats already has its window moved and sized instead. False
  // when there is no floating dock site class to make a window of.
  // BeginDrag on a dkDock control drags it: a floating control takes its window along, a docked
  // one floats where it is dropped; OnStartDock and OnEndDock (target nil) frame the drag and a
  // cancelled drag puts the window back. (Docking into another dock site is not done here.)
  bool ManualFloat(const TRect& screenPos);
  // Docks the control into newDockSite at rect (the site's client coordinates); nil undocks.
  void Dock(TWinControl* newDockSite, const TRect& rect);
  // The dock site the control is docked in (its window while it floats); nil when none.
  // Changing the control's parent any other way undocks it.
  TWinControl* HostDockSite() const { return FHostDockSite; }
  // True while the control is docked in a window of its own.
  bool Floating() const;
  // A TWinControl class with the component constructor (nil: the control cannot float).
  TClass FloatingDockSiteClass() const { return FFloatingDockSiteClass; }
  void SetFloatingDockSiteClass(TClass value) { FFloatingDockSiteClass = value; }

  // Sends CM_CHANGED to the parent.
  void Changed();

  // ---- Events -------------------------------------------------------------------------------------
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TMouseActivateEvent OnMouseActivate;
  TContextPopupEvent OnContextPopup;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TStartDockEvent OnStartDock;
  TEndDragEvent OnEndDock;
  TNotifyEvent OnResize;
  TCanResizeEvent OnCanResize;
  TConstrainedResizeEvent OnConstrainedResize;
  TGestureEvent OnGesture;

  // ---- Used by the platform's own routines --------------------------------------------------------
  // Repaints the control's area in the parent's window (graphic controls).
  void InvalidateControl(bool isVisible, bool isOpaque);
  // Records where the control sits relative to its parent's edges, for the anchors.
  void UpdateAnchorRules();
  // The window ManualFloat docks the control into, its client area covering bounds (screen
  // coordinates); nil when FloatingDockSiteClass makes none.
  virtual TWinControl* CreateFloatingDockSite(const TRect& bounds);
  // Called by the drag machinery.
  virtual void DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept);
  virtual void DragDrop(TObject* source, Integer x, Integer y);
  virtual void DoStartDrag(TDragObject*& dragObject);
  virtual void DoEndDrag(TObject* target, Integer x, Integer y);
  virtual void DoStartDock(TDragDockObject*& dragObject);
  virtual void DoEndDock(TObject* target, Integer x, Integer y);
  // Scales bounds, margins, constraints and font by m / d.
  virtual void ChangeScale(Integer m, Integer d, bool isDpiChange);

 protected:
  virtual String GetText();
  virtual void SetTextValue(const String& value);
  virtual void Click();
  virtual void DblClick();
  // Takes what the action shows; with checkDefaults (while loading) only over default values.
  virtual void ActionChange(TBasicAction* sender, bool checkDefaults);
  virtual TControlActionLink* CreateActionLink();
  virtual void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y);
  virtual void MouseMove(TShiftState shift, Integer x, Integer y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y);
  // True when handled. The base fires OnMouseWheel, then DoMouseWheelDown/Up.
  virtual bool DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos);
  virtual bool DoMouseWheelDown(TShiftState shift, TPoint mousePos);
  virtual bool DoMouseWheelUp(TShiftState shift, TPoint mousePos);
  // Where a WM_MOUSEWHEEL goes: CM_MOUSEWHEEL to this control.
  virtual void MouseWheelHandler(TMessage& message);
  virtual void DoContextPopup(TPoint mousePos, bool& handled);
  virtual void Resize();
  virtual bool CanResize(Integer& newWidth, Integer& newHeight);
  virtual void ConstrainedResize(Integer& minWidth, Integer& minHeight, Integer& maxWidth, Integer& maxHeight);
  virtual bool CanAutoSize(Integer& newWidth, Integer& newHeight) { return true; }
  virtual void RequestAlign();
  virtual void UpdateStyleElements() {}
  virtual void VisibleChanging() {}
  // Destruction work that needs the whole object (a windowed control destroys its window and
  // its children here); runs after the free notifications, before the control leaves its parent.
  virtual void ReleaseResources() {}
  virtual void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  // The parent tells a child about font, colour, hint and direction changes.
  bool CheckNewSize(Integer& newWidth, Integer& newHeight);

  VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMLButtonDown)
  VCL_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown, TWMRButtonDown)
  VCL_MESSAGE(WM_MBUTTONDOWN, WMMButtonDown, TWMMButtonDown)
  VCL_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk, TWMLButtonDblClk)
  VCL_MESSAGE(WM_RBUTTONDBLCLK, WMRButtonDblClk, TWMRButtonDblClk)
  VCL_MESSAGE(WM_MBUTTONDBLCLK, WMMButtonDblClk, TWMMButtonDblClk)
  VCL_MESSAGE(WM_LBUTTONUP, WMLButtonUp, TWMLButtonUp)
  VCL_MESSAGE(WM_RBUTTONUP, WMRButtonUp, TWMRButtonUp)
  VCL_MESSAGE(WM_MBUTTONUP, WMMButtonUp, TWMMButtonUp)
  VCL_MESSAGE(WM_MOUSEMOVE, WMMouseMove, TWMMouseMove)
  VCL_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel, TWMMouseWheel)
  VCL_MESSAGE(WM_CANCELMODE, WMCancelMode, TWMCancelMode)
  VCL_MESSAGE(WM_CONTEXTMENU, WMContextMenu, TWMContextMenu)
  VCL_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged, TMessage)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_COLORCHANGED, CMColorChanged, TMessage)
  VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged, TMessage)
  VCL_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged, TMessage)
  VCL_MESSAGE(CM_PARENTCOLORCHANGED, CMParentColorChanged, TMessage)
  VCL_MESSAGE(CM_PARENTSHOWHINTCHANGED, CMParentShowHintChanged, TMessage)
  VCL_MESSAGE(CM_PARENTBIDIMODECHANGED, CMParentBiDiModeChanged, TMessage)
  VCL_MESSAGE(CM_BIDIMODECHANGED, CMBiDiModeChanged, TMessage)
  VCL_MESSAGE(CM_HITTEST, CMHitTest, TCMHitTest)
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
  VCL_MESSAGE(CM_MOUSEWHEEL, CMMouseWheel, TCMMouseWheel)
  VCL_MESSAGE(CM_INVALIDATE, CMInvalidate, TCMInvalidate)
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)

  // Fields the descendants read directly, as on the platform.
  TWinControl* FParent = nullptr;
  Integer FLeft = 0;
  Integer FTop = 0;
  Integer FWidth = 0;
  Integer FHeight = 0;
  TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csGestures};
  TControlState FControlState;
  bool FVisible = true;
  bool FEnabled = true;
  TFont* FFont = nullptr;
  TColor FColor = clWindow;
  bool FParentColor = true;
  bool FParentFont = true;
  String FText;
  Integer FCurrentPPI = 96;

 private:
  friend class TWinControl;
  void FontChanged(TObject* sender);
  void DoMouseDown(TWMMouse& message, TMouseButton button, TShiftState shift);
  void DoMouseUp(TWMMouse& message, TMouseButton button);
  void BeginAutoDrag();
  void SetReferenced(TComponent*& field, TComponent* value);
  void DoActionChange(TObject* sender);

  TAlign FAlign = alNone;
  bool FAlignWithMargins = false;
  TAnchors FAnchors{akLeft, akTop};
  TMargins* FMargins = nullptr;
  TSizeConstraints* FConstraints = nullptr;
  TTouchManager* FTouch = nullptr;
  bool FAutoSize = false;
  // Distances to the parent's edges and the parent's client size when they were taken.
  TRect FAnchorDistance;
  TSize FOriginalParentSize;
  bool FAnchorRulesValid = false;

  TCursor FCursor = crDefault;
  String FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TComponent* FCustomHint = nullptr;
  bool FParentCustomHint = true;
  TComponent* FPopupMenu = nullptr;
  TControlActionLink* FActionLink = nullptr;
  THelpType FHelpType = htContext;
  Integer FHelpContext = 0;
  String FHelpKeyword;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
  String FStyleName;
  TStyleElements FStyleElements{seFont, seClient, seBorder};
  double FScaleFactor = 1.0;
  TDragMode FDragMode = dmManual;
  TDragKind FDragKind = dkDrag;
  TCursor FDragCursor = crDrag;
  TClass FFloatingDockSiteClass = nullptr;
  TWinControl* FHostDockSite = nullptr;
  bool FUpdatingFont = false;  // a font change made by the platform keeps ParentFont
  Integer FWheelAccumulator = 0;

 public:
  // Shared with whoever must know, after calling out, whether the control still exists:
  // `auto alive = AliveToken(); Click(); if (!*alive) return;`.
  std::shared_ptr<bool> AliveToken() const { return FAlive; }

 private:
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// Shows a control's popup menu at a screen point (the menus module installs it); true when a
// menu was shown.
using TPopupMenuHandler = std::function<bool(TComponent* menu, TControl* control, TPoint screenPoint)>;
void SetPopupMenuHandler(TPopupMenuHandler handler);

// The mouse-message key flags (MK_*) as a shift state (Alt from the keyboard state) and back.
TShiftState KeysToShiftState(Word keys);
Word ShiftStateToKeys(TShiftState shift);

// ---- Controls the platform keeps track of --------------------------------------------------------

// The control holding the mouse capture (a graphic control captures through its parent's
// window); nil when none.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);
// The control under the mouse, as CM_MOUSEENTER/CM_MOUSELEAVE last told it.
TControl* MouseControl();
// False for a control in a disabled top-level window (one behind a modal form): it takes no
// mouse input, so the mouse is not over it for its looks either (no hot face, no hint).
bool TakesMouseInput(TControl* control);
// Compares the control under the cursor with the last one and sends CM_MOUSELEAVE to the
// control left and CM_MOUSEENTER to the one entered (the input router calls it after each
// mouse event).
void UpdateMouseControl();

// The drag in progress (nil when none). TDragObject describes the dragged thing.
class TDragObject : public TObject {
  VCL_CLASS(TDragObject, TObject)
 public:
  TDragObject() = default;
  TControl* Control = nullptr;  // the source control
  TPoint DragPos;               // screen
  TControl* DragTarget = nullptr;
  TPoint DragTargetPos;         // target client coordinates
  bool Dropped = false;
  bool Cancelling = false;
};
// A dock drag (the source has DragKind dkDock).
class TDragDockObject : public TDragObject {
  VCL_CLASS(TDragDockObject, TDragObject)
 public:
  TDragDockObject() = default;
  // Where the dragged control's window is (or would float), in screen coordinates.
  TRect DockRect;
  // The floating window and its bounds when the drag started (nil for a docked control).
  TWinControl* FloatingHost = nullptr;
  TRect StartRect;
};
TDragObject* DragObject();
// True while a control waits for the drag threshold or drags.
bool DragPending();
// The input router feeds the drag machinery with the mouse.
void DragMouseMove(TPoint screenPoint);
void DragMouseUp(TPoint screenPoint);
// Ends a pending or running drag without dropping (Esc, cancel mode).
void CancelDrag();

}  // namespace vcl
