// TWinControl: a control with a window of its own. It holds child controls, creates and
// destroys its window (CreateParams, CreateWnd, RecreateWnd, DestroyWnd), aligns and anchors its
// children, paints through WM_PAINT (double-buffered on request), takes the keyboard focus and
// keys, and keeps the tab order.
//
// A windowed control whose CreateParams asks for a WS_POPUP window gets a top-level window on
// the desktop while its Parent stays the control it belongs to: it is placed in screen
// coordinates, shows without taking activation and goes when its parent goes.
#pragma once
#include "platform/gfx/GraphicsObjects.h"
#include "platform/ui/Control.h"
#include "platform/ui/Windows.h"

namespace vcl {

class TWinControl : public TControl {
  VCL_CLASS(TWinControl, TControl)
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // ---- The window ----------------------------------------------------------------------------
  // Creates the window (and the parents' windows) when there is none yet.
  HWND Handle();
  bool HandleAllocated() const { return FHandle != 0; }
  void HandleNeeded();
  // A window outside the control tree to live in (0: none).
  HWND ParentWindow() const { return FParentWindow; }
  void SetParentWindow(HWND value);
  // Destroys the window and creates it again with fresh CreateParams; the control's state stays.
  void RecreateWnd();
  // True while the control and all its parents are visible and the windows exist.
  bool Showing() const { return FShowing; }
  bool IsControlShowing() const override { return FShowing; }

  // ---- Children ------------------------------------------------------------------------------
  Integer ControlCount() const { return static_cast<Integer>(FControls.size() + FWinControls.size()); }
  // Graphic controls first, then windowed controls, each in z-order (back to front).
  TControl* Controls(Integer index) const;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  bool ContainsControl(TControl* control) const;
  // The graphic child (or with allowWinControls, any child) at a client point; nil when none.
  TControl* ControlAtPos(TPoint pos, bool allowDisabled, bool allowWinControls = false, bool allLevels = false);
  // Calls the child's Perform for every child.
  void Broadcast(TMessage& message);
  void NotifyControls(Cardinal msg);
  void PaintControls(HDC dc, TControl* first);
  void DisableAlign();
  void EnableAlign();
  void Realign();
  bool AlignDisabled() const { return FAlignLevel != 0; }
  TPadding* Padding() const { return FPadding; }
  void SetPadding(TPadding* value) { FPadding->Assign(value); }
  // Mirrors the children's horizontal positions, anchors and left/right alignments (allLevels:
  // their children too). Containers that place their children themselves override it.
  virtual void FlipChildren(bool allLevels);
  // Asked when a child is shown: containers that show one child at a time (pages) bring it
  // forward; the base passes the request up.
  virtual void ShowControl(TControl* control);

  // ---- Focus and tab order ---------------------------------------------------------------------
  virtual bool CanFocus();
  virtual bool Focused();
  // Raises EInvalidOperation when the control cannot take the focus.
  virtual void SetFocus();
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value);
  TTabOrder TabOrder();
  void SetTabOrder(TTabOrder value);
  // The focusable children in tab order, descending into containers.
  void GetTabOrderList(std::vector<TWinControl*>& list);
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent);
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
  // The child (at any depth) holding the focus, this control when it holds it, else nil.
  TWinControl* FocusedChild();

  // ---- Appearance ------------------------------------------------------------------------------
  TBrush* Brush() const { return FBrush; }
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool value);
  bool ParentDoubleBuffered() const { return FParentDoubleBuffered; }
  void SetParentDoubleBuffered(bool value);
  bool ParentBackground() const { return FControlStyle.Contains(csParentBackground); }
  virtual void SetParentBackground(bool value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool value);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer value);
  TBevelEdges BevelEdges() const { return FBevelEdges; }
  void SetBevelEdges(TBevelEdges value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut value);
  TBevelKind BevelKind() const { return FBevelKind; }
  void SetBevelKind(TBevelKind value);
  TImeMode ImeMode() const { return FImeMode; }
  void SetImeMode(TImeMode value) { FImeMode = value; }
  const TImeName& ImeName() const { return FImeName; }
  void SetImeName(const TImeName& value) { FImeName = value; }
  // The controls docked in this control (see TControl::Dock), in z-order.
  Integer DockClientCount() const;
  TControl* DockClients(Integer index) const;
  // Whether other controls may dock here by dragging is kept, not acted on.
  bool DockSite() const { return FDockSite; }
  void SetDockSite(bool value) { FDockSite = value; }
  bool UseDockManager() const { return FUseDockManager; }
  void SetUseDockManager(bool value) { FUseDockManager = value; }

  // ---- Placement -------------------------------------------------------------------------------
  void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
  TRect ClientRect() override;
  TPoint ClientOrigin() override;
  void Invalidate() override;
  void Repaint() override;
  void Update() override;
  void ScaleForPPI(Integer newPPI) override;
  void ChangeScale(Integer m, Integer d, bool isDpiChange) override;
  // Delivered messages; window DCs taken by control canvases meanwhile are given back after.
  void MainWndProc(TMessage& message) override;

  // ---- Events ----------------------------------------------------------------------------------
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;
  TAlignInsertBeforeEvent OnAlignInsertBefore;
  TAlignPositionEvent OnAlignPosition;
  TNotifyEvent OnDockDrop;
  TNotifyEvent OnDockOver;
  TNotifyEvent OnGetSiteInfo;
  TNotifyEvent OnUnDock;

 protected:
  // ---- The window ----------------------------------------------------------------------------
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  // The window takes the parameters' caption as its text rather than a copy of it.
  virtual void CreateWindowHandle(TCreateParams&& params);
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  virtual void CreateHandle();
  void DestroyHandle();
  void UpdateBounds();
  void UpdateShowing();
  void UpdateControlState();
  // A control without a parent can show only inside a parent window, or when it makes a
  // top-level window of its own (forms and popups answer true).
  virtual bool CanShowWithoutParent() const;
  // The control owning the top-level window a popup belongs to (its Parent chain's window).
  HWND PrecedingWindow(TWinControl* control);

  // ---- Painting ------------------------------------------------------------------------------
  virtual void PaintWindow(HDC dc);
  void PaintHandler(TWMPaint& message);

  // ---- Alignment -----------------------------------------------------------------------------
  virtual void AlignControls(TControl* control, TRect& rect);
  // The area the children are aligned in: the client area minus padding and border width.
  virtual void AdjustClientRect(TRect& rect);
  virtual void AlignControl(TControl* control);
  virtual bool CustomAlignInsertBefore(TControl* c1, TControl* c2);
  virtual void CustomAlignPosition(TControl* control, Integer& newLeft, Integer& newTop, Integer& newWidth,
                                   Integer& newHeight, TRect& alignRect);

  // ---- Keyboard --------------------------------------------------------------------------------
  virtual void KeyDown(Word& key, TShiftState shift);
  virtual void KeyPress(Char& key);
  virtual void KeyUp(Word& key, TShiftState shift);
  // True when the key was consumed (Key 0).
  bool DoKeyDown(TWMKey& message);
  bool DoKeyPress(TWMChar& message);
  bool DoKeyUp(TWMKey& message);
  virtual void DoEnter();
  virtual void DoExit();
  // Asked when a click would activate the top-level window (OnMouseActivate); maDefault leaves
  // the answer to the platform.
  virtual TMouseActivate MouseActivate(TMouseButton button, TShiftState shift, Integer x, Integer y, Integer hitTest);

  void WndProc(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;
  void SetTextValue(const String& value) override;
  void ReleaseResources() override;
  void SetZOrder(bool topMost) override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  // Forwards a mouse message to the graphic child under the mouse (or holding the capture);
  // true when it went to a child.
  bool IsControlMouseMsg(TWMMouse& message);

  VCL_MESSAGE(WM_PAINT, WMPaint, TWMPaint)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)
  VCL_MESSAGE(WM_MOVE, WMMove, TWMMove)
  VCL_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged, TWMWindowPosChanged)
  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus, TWMSetFocus)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus, TWMKillFocus)
  VCL_MESSAGE(WM_KEYDOWN, WMKeyDown, TWMKeyDown)
  VCL_MESSAGE(WM_SYSKEYDOWN, WMSysKeyDown, TWMSysKeyDown)
  VCL_MESSAGE(WM_KEYUP, WMKeyUp, TWMKeyUp)
  VCL_MESSAGE(WM_SYSKEYUP, WMSysKeyUp, TWMSysKeyUp)
  VCL_MESSAGE(WM_CHAR, WMChar, TWMChar)
  VCL_MESSAGE(CN_KEYDOWN, CNKeyDown, TWMKeyDown)
  VCL_MESSAGE(CN_SYSKEYDOWN, CNSysKeyDown, TWMKeyDown)
  VCL_MESSAGE(CN_CHAR, CNChar, TWMChar)
  VCL_MESSAGE(CN_SYSCHAR, CNSysChar, TWMChar)
  VCL_MESSAGE(WM_SETCURSOR, WMSetCursor, TWMSetCursor)
  VCL_MESSAGE(WM_NCDESTROY, WMNCDestroy, TWMNoParams)
  VCL_MESSAGE(WM_NCHITTEST, WMNCHitTest, TWMNCHitTest)
  VCL_MESSAGE(WM_NCPAINT, WMNCPaint, TWMNCPaint)
  VCL_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize, TWMNCCalcSize)
  VCL_MESSAGE(WM_CONTEXTMENU, WMContextMenu, TWMContextMenu)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged, TMessage)
  VCL_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_COLORCHANGED, CMColorChanged, TMessage)
  VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged, TMessage)
  VCL_MESSAGE(CM_PARENTCTL3DCHANGED, CMParentCtl3DChanged, TMessage)
  VCL_MESSAGE(CM_BORDERCHANGED, CMBorderChanged, TMessage)
  VCL_MESSAGE(CM_CURSORCHANGED, CMCursorChanged, TMessage)
  VCL_MESSAGE(CM_INVALIDATE, CMInvalidate, TCMInvalidate)
  VCL_MESSAGE(CM_ENTER, CMEnter, TCMEnter)
  VCL_MESSAGE(CM_EXIT, CMExit, TCMExit)
  VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey, TCMDialogKey)
  VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar, TCMDialogChar)
  VCL_MESSAGE(CM_CHILDKEY, CMChildKey, TCMChildKey)
  VCL_MESSAGE(CM_BIDIMODECHANGED, CMBiDiModeChanged, TMessage)
  VCL_MESSAGE(CM_RECREATEWND, CMRecreateWnd, TMessage)
  VCL_MESSAGE(CM_DOUBLEBUFFEREDCHANGED, CMDoubleBufferedChanged, TMessage)
  VCL_MESSAGE(CM_PARENTDOUBLEBUFFEREDCHANGED, CMParentDoubleBufferedChanged, TMessage)
  VCL_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange, TMessage)
  VCL_MESSAGE(CM_SHOWHINTCHANGED, CMShowHintChanged, TMessage)
  VCL_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged, TCMFocusChanged)
  VCL_MESSAGE(WM_MOUSEACTIVATE, WMMouseActivate, TWMMouseActivate)

  HWND FHandle = 0;
  HWND FParentWindow = 0;
  bool FShowing = false;
  TBrush* FBrush = nullptr;
  bool FDoubleBuffered = false;

 private:
  friend class TControl;
  friend void PerformEraseBackground(TControl* control, HDC dc);
  void Insert(TControl* control);
  void Remove(TControl* control);
  void DoAlign(TControl* control, TRect& rect);
  void AnchorChildren();
  void RemoveFocus(bool removing);
  void UpdateTabOrder(TTabOrder value);
  void RecreateWndNow();
  void ParentHidden();

  std::vector<TControl*> FControls;      // graphic children, back to front
  std::vector<TWinControl*> FWinControls;  // windowed children, back to front
  std::vector<TWinControl*> FTabList;
  TPadding* FPadding = nullptr;
  Integer FAlignLevel = 0;
  bool FTabStop = false;
  bool FParentDoubleBuffered = true;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  TBorderStyle FBorderStyle = bsNone;
  Integer FBorderWidth = 0;
  TBevelEdges FBevelEdges{beLeft, beTop, beRight, beBottom};
  TBevelCut FBevelInner = bvRaised;
  TBevelCut FBevelOuter = bvLowered;
  TBevelKind FBevelKind = bkNone;
  TImeMode FImeMode = imDontCare;
  TImeName FImeName;
  bool FDockSite = false;
  bool FUseDockManager = false;
  bool FRecreating = false;
};

// The root of a control's parent chain when it is windowed (its form, or a window shown without
// one); nil otherwise. GAP: topForm is not looked at, so a form inside a form gives the outer.
TWinControl* GetParentForm(TControl* control, bool topForm = true);
// The windowed control a window belongs to (nil for other windows).
TWinControl* FindControl(HWND window);
// The control at a screen point: the windowed control under it, or its graphic child there.
TControl* FindDragTarget(TPoint screenPoint, bool allowDisabled);
TWinControl* FindVCLWindow(TPoint screenPoint);
// The parent paints its background as seen behind control into dc, offset to control's origin
// (WM_ERASEBKGND with wParam = lParam = dc).
void PerformEraseBackground(TControl* control, HDC dc);
// Gives back every window DC a control canvas holds (after each delivered message).
void FreeDeviceContexts();
// The windowed control holding the focus (nil when none of ours).
TWinControl* FocusedControl();
// Sends WM_CANCELMODE to the capture holder and CM_CANCELMODE to the focused control when
// another control starts a mouse action of its own.
void SendCancelMode(TControl* sender);

}  // namespace vcl
