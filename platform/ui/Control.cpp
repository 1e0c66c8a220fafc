/*
 * Implements the control base: construction wires the font, margin and constraint change handlers,
 * and every size change goes through SetBounds, which runs CheckNewSize first. Inherited look
 * (color, font, hint, reading direction) spreads by CM_ messages that each control answers by
 * copying from its parent. Mouse, wheel and context menu messages are turned into events and
 * actions, with clicks and wheel steps tracked in control state. Any handler may free the control,
 * so code that runs on after a call checks the flag from AliveToken, which the destructor sets
 * false first.
 */
#include "platform/ui/Control.h"
#include "platform/rtl/ComponentReference.h"

#include <algorithm>
#include <cstdlib>

#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/StyleEntry.h"
#include "platform/ui/WinControl.h"

namespace vcl {

namespace {

// A single handler for the process; it stays empty until SetPopupMenuHandler sets it, and
// WMContextMenu shows no popup menu while it is empty.
TPopupMenuHandler& PopupHandler() {
  static TPopupMenuHandler handler;
  return handler;
}

}  // namespace

// Mouse key flags carry no Alt bit, so Alt is read from the live key state of VK_MENU (negative
// means down). Example: MK_SHIFT | MK_LBUTTON gives {ssShift, ssLeft}, plus ssAlt while Alt is
// held.
TShiftState KeysToShiftState(Word keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(ssShift);
  if (keys & MK_CONTROL) s.Include(ssCtrl);
  if (keys & MK_LBUTTON) s.Include(ssLeft);
  if (keys & MK_RBUTTON) s.Include(ssRight);
  if (keys & MK_MBUTTON) s.Include(ssMiddle);
  if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
  return s;
}

// The reverse mapping drops ssAlt and ssDouble because they have no MK_ flag, so a round trip
// through KeysToShiftState is not exact.
Word ShiftStateToKeys(TShiftState shift) {
  Word keys = 0;
  if (shift.Contains(ssShift)) keys |= MK_SHIFT;
  if (shift.Contains(ssCtrl)) keys |= MK_CONTROL;
  if (shift.Contains(ssLeft)) keys |= MK_LBUTTON;
  if (shift.Contains(ssRight)) keys |= MK_RBUTTON;
  if (shift.Contains(ssMiddle)) keys |= MK_MBUTTON;
  return keys;
}

// An empty handler turns popup menus off again: WMContextMenu then passes the message on to
// Inherited.
void SetPopupMenuHandler(TPopupMenuHandler handler) { PopupHandler() = std::move(handler); }

// ---- Construction ------------------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TMessageObject(owner) {
  // The font starts at the control's density, and its changes reach FontChanged, which breaks the
  // ParentFont link unless FUpdatingFont is set.
  FFont = TFont::Create();
  FFont->SetPixelsPerInch(FCurrentPPI);
  FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
  FMargins = TMargins::Create(this);
  // Margins move the control only when it aligns with them, so a margin change without
  // AlignWithMargins only stores the values.
  FMargins->OnChange = [this](TObject*) {
    if (FAlignWithMargins) RequestAlign();
  };
  FConstraints = TSizeConstraints::Create(this);
  // Putting the current bounds back through SetBounds makes new limits apply at once. This is
  // skipped while loading, where Loaded aligns later.
  FConstraints->OnChange = [this](TObject*) {
    if (!ComponentState().Contains(csLoading)) SetBounds(FLeft, FTop, FWidth, FHeight);
  };
  FTouch = TTouchManager::Create(this);
}

// The alive flag goes false before anything is freed, so a handler frame further up the stack that
// holds an AliveToken stops touching this control.
TControl::~TControl() {
  *FAlive = false;
  FreeAndNil(FActionLink);
  FreeAndNil(FTouch);
  FreeAndNil(FConstraints);
  FreeAndNil(FMargins);
  FreeAndNil(FFont);
}

// Runs while the object is still whole. The action link goes first so no action update reaches a
// control being torn down, and removal from the parent comes last, after resources are released.
void TControl::BeforeDestruction() {
  inherited::BeforeDestruction();
  FreeAndNil(FActionLink);
  control_detail::ControlDestroying(this);
  ReleaseResources();
  if (FParent) FParent->RemoveControl(this);
}

// Parent propagation, anchor recording and alignment are all skipped during csLoading. Here the
// control pulls each inherited value it follows from its parent, then records anchors and asks to
// be aligned.
void TControl::Loaded() {
  inherited::Loaded();
  if (FParent) {
    if (FParentColor) Perform(CM_PARENTCOLORCHANGED, 0, 0);
    if (FParentFont) Perform(CM_PARENTFONTCHANGED, 0, 0);
    if (FParentShowHint) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    if (FParentBiDiMode) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
  }
  UpdateAnchorRules();
  RequestAlign();
}

// Drops pointers to a popup menu or custom hint being freed, so nothing is left pointing at a dead
// component.
void TControl::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FPopupMenu) FPopupMenu = nullptr;
  if (component == FCustomHint) FCustomHint = nullptr;
}

void TControl::SetReferenced(TComponent*& field, TComponent* value) {
  ReplaceComponentReference(this, field, value);
}

void TControl::SetCustomHint(TComponent* value) { SetReferenced(FCustomHint, value); }
void TControl::SetPopupMenu(TComponent* value) { SetReferenced(FPopupMenu, value); }

// ---- Action ------------------------------------------------------------------------------------

TControlActionLink::TControlActionLink(TControl* client) : TBasicActionLink(client) {}

TControl* TControlActionLink::Control() const { return static_cast<TControl*>(FClient); }

TComponent* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

TControlActionLink* TControl::CreateActionLink() { return TControlActionLink::Create(this); }

// Nil frees the link. A component that is not a TBasicAction raises EInvalidOperation naming it.
// The link is made once, with its OnChange wired. While loading, ActionChange runs with
// checkDefaults so values already set on the control are kept.
void TControl::SetAction(TComponent* value) {
  if (!value) {
    FreeAndNil(FActionLink);
    return;
  }
  auto* action = dynamic_cast<TBasicAction*>(value);
  if (!action) throw EInvalidOperation("Component '" + value->Name() + "' is not an action");
  if (!FActionLink) {
    FActionLink = CreateActionLink();
    FActionLink->OnChange = TNotifyEvent(this, &TControl::DoActionChange);
  }
  FActionLink->SetAction(action);
  ActionChange(action, ComponentState().Contains(csLoading));
}

void TControl::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

// Reacts only to the linked action, and with checkDefaults false, so every shown property is
// overwritten from the action.
void TControl::DoActionChange(TObject* sender) {
  if (FActionLink && sender == FActionLink->Action()) ActionChange(FActionLink->Action(), false);
}

// Only actions that implement IActionAppearance give values. With checkDefaults each value is
// copied only while the control still holds its default: empty caption, enabled, empty hint,
// visible, help context 0. Example: while loading with Caption "Save", the caption stays, but
// Enabled takes the action's value.
void TControl::ActionChange(TBasicAction* sender, bool checkDefaults) {
  const auto* shown = dynamic_cast<const IActionAppearance*>(sender);
  if (!shown) return;
  if (!checkDefaults || Caption().empty()) SetCaption(shown->Caption());
  if (!checkDefaults || FEnabled) SetEnabled(shown->Enabled());
  if (!checkDefaults || FHint.empty()) SetHint(shown->Hint());
  if (!checkDefaults || FVisible) SetVisible(shown->Visible());
  if (!checkDefaults || FHelpContext == 0) SetHelpContext(shown->HelpContext());
}

// ---- Placement ---------------------------------------------------------------------------------

void TControl::SetParent(TWinControl* value) {
  // Setting the same parent is a no-op. The cycle check walks up the new parent's ancestors. The
  // old parent lets go before the new one takes the control, and anchors are recorded only once it
  // is inside. Nil only removes the control.
  if (FParent == value) return;
  if (value == this) throw EInvalidOperation("A control cannot have itself as its parent");
  for (TWinControl* p = value; p; p = p->FParent)
    if (p == this) throw EInvalidOperation("A control cannot be placed inside one of its children");
  if (FParent) FParent->RemoveControl(this);
  if (value != FHostDockSite) FHostDockSite = nullptr;  // moved out of its dock site
  if (value) {
    value->InsertControl(this);
    UpdateAnchorRules();
  }
}

// Steps in order: clamp to 0..MaxControlExtent, OnCanResize veto, constraints (which
// OnConstrainedResize may change; 0 means no limit), AutoSize's CanAutoSize veto or adjustment,
// final clamp. On a veto the arguments keep the first clamp. Example: width 50 with MinWidth 80
// and MaxWidth 0 gives 80.
bool TControl::CheckNewSize(Integer& newWidth, Integer& newHeight) {
  newWidth = std::clamp(newWidth, 0, control_detail::MaxControlExtent);
  newHeight = std::clamp(newHeight, 0, control_detail::MaxControlExtent);
  Integer w = newWidth, h = newHeight;
  if (!CanResize(w, h)) return false;
  Integer minW = FConstraints->MinWidth(), minH = FConstraints->MinHeight();
  Integer maxW = FConstraints->MaxWidth(), maxH = FConstraints->MaxHeight();
  ConstrainedResize(minW, minH, maxW, maxH);
  if (minW > 0 && w < minW) w = minW;
  if (maxW > 0 && w > maxW) w = maxW;
  if (minH > 0 && h < minH) h = minH;
  if (maxH > 0 && h > maxH) h = maxH;
  if (FAutoSize) {
    Integer aw = w, ah = h;
    if (!CanAutoSize(aw, ah)) return false;
    w = aw;
    h = ah;
  }
  newWidth = std::clamp(w, 0, control_detail::MaxControlExtent);
  newHeight = std::clamp(h, 0, control_detail::MaxControlExtent);
  return true;
}

bool TControl::CanResize(Integer& newWidth, Integer& newHeight) {
  bool resize = true;
  if (OnCanResize) OnCanResize(this, newWidth, newHeight, resize);
  return resize;
}

void TControl::ConstrainedResize(Integer& minWidth, Integer& minHeight, Integer& maxWidth, Integer& maxHeight) {
  if (OnConstrainedResize) OnConstrainedResize(this, minWidth, minHeight, maxWidth, maxHeight);
}

// Nothing happens when the adjusted bounds equal the current ones. The old area is invalidated
// before the fields change and the new area after, so both get repainted.
void TControl::SetBounds(Integer left, Integer top, Integer width, Integer height) {
  if (!CheckNewSize(width, height)) return;
  left = control_detail::PlaceInRange(left);
  top = control_detail::PlaceInRange(top);
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  // Invalidate and RequestAlign can reach handlers that free the control, so Resize runs only if
  // it survived and is not loading.
  auto alive = AliveToken();
  InvalidateControl(FVisible, false);
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  UpdateAnchorRules();
  Invalidate();
  RequestAlign();
  if (*alive && !ComponentState().Contains(csLoading)) Resize();
}

// Here the client area is the whole control, starting at its own origin.
TRect TControl::ClientRect() { return TRect(0, 0, FWidth, FHeight); }

void TControl::SetWidth(Integer value) {
  CheckPropertyRange("Width", value, 0, MaxControlExtent);
  SetBounds(FLeft, FTop, value, FHeight);
}

void TControl::SetHeight(Integer value) {
  CheckPropertyRange("Height", value, 0, MaxControlExtent);
  SetBounds(FLeft, FTop, FWidth, value);
}

void TControl::SetClientWidth(Integer value) {
  CheckPropertyRange("ClientWidth", value, 0, MaxControlExtent);
  SetClientSize(TSize(value, ClientHeight()));
}

void TControl::SetClientHeight(Integer value) {
  CheckPropertyRange("ClientHeight", value, 0, MaxControlExtent);
  SetClientSize(TSize(ClientWidth(), value));
}

// The gap between the bounds and the client area (the border) is added to the requested size.
// Example: width 100 with client right 96, asking 200 gives width 204. Negatives are allowed here
// because SetBounds clamps the final size at 0.
void TControl::SetClientSize(TSize value) {
  using control_detail::MaxControlExtent;
  value = TSize(std::clamp(value.cx, -MaxControlExtent, MaxControlExtent),
                std::clamp(value.cy, -MaxControlExtent, MaxControlExtent));
  const TRect client = ClientRect();
  SetBounds(FLeft, FTop, FWidth - client.Right + value.cx, FHeight - client.Bottom + value.cy);
}

// Adds this control's offset to its parent's client origin; without a parent it raises
// EInvalidOperation.
TPoint TControl::ClientOrigin() {
  if (!FParent) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  const TPoint origin = FParent->ClientOrigin();
  return TPoint(origin.X + FLeft, origin.Y + FTop);
}

TPoint TControl::ClientToScreen(TPoint point) { return point + ClientOrigin(); }
TPoint TControl::ScreenToClient(TPoint point) { return point - ClientOrigin(); }

// Sums each control's Left and Top walking up until the given parent is reached, and raises when
// that parent is not an ancestor. Example: control at (10,5) in a panel at (20,30) on the form;
// point (1,1) on the form is (31,36).
TPoint TControl::ClientToParent(TPoint point, TWinControl* parent) {
  if (!parent) parent = FParent;
  if (!parent) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  TControl* c = this;
  while (c && c != parent) {
    point = point + TPoint(c->FLeft, c->FTop);
    c = c->FParent;
  }
  if (!c) throw EInvalidOperation("'" + parent->Name() + "' is not a parent of '" + Name() + "'");
  return point;
}

TPoint TControl::ParentToClient(TPoint point, TWinControl* parent) {
  const TPoint origin = ClientToParent(TPoint(0, 0), parent);
  return point - origin;
}

// Anchors are reset from the align. Moving between a top/bottom and a left/right align swaps width
// and height: a 200x30 alTop bar set to alLeft becomes 30x200. Top to bottom, or any change
// involving alNone, alClient or alCustom, keeps the size, and so does loading.
void TControl::SetAlign(TAlign value) {
  if (value == FAlign) return;
  const TAlign old = FAlign;
  FAlign = value;
  FAnchors = AnchorsOfAlign(value);
  const bool wasVertical = old == alTop || old == alBottom;
  const bool isHorizontal = value == alLeft || value == alRight;
  if (!ComponentState().Contains(csLoading) && old != alNone && old != alClient && old != alCustom &&
      value != alNone && value != alClient && value != alCustom && wasVertical == isHorizontal)
    SetBounds(FLeft, FTop, FHeight, FWidth);
  RequestAlign();
}

void TControl::SetAlignWithMargins(bool value) {
  if (value == FAlignWithMargins) return;
  FAlignWithMargins = value;
  RequestAlign();
}

void TControl::SetAnchors(TAnchors value) {
  if (value == FAnchors) return;
  FAnchors = value;
  UpdateAnchorRules();
}

// Turning AutoSize on puts the current bounds through SetBounds so CanAutoSize fits the control
// now; turning it off leaves the size as it is.
void TControl::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  if (value) SetBounds(FLeft, FTop, FWidth, FHeight);
}

// Records the parent's client size and the distance from each of its edges. Example: client
// 400x300, control at (10,20) sized 100x50 gives distances (10,20,290,230). Skipped without a
// parent, while loading, and while the parent aligns, so bounds set by alignment do not replace
// the recorded distances.
void TControl::UpdateAnchorRules() {
  if (!FParent || ComponentState().Contains(csLoading) || FParent->ControlState().Contains(csAligning)) return;
  const TRect client = FParent->ClientRect();
  FOriginalParentSize = TSize(client.Right, client.Bottom);
  FAnchorDistance = TRect(FLeft, FTop, client.Right - (FLeft + FWidth), client.Bottom - (FTop + FHeight));
  FAnchorRulesValid = true;
}

void TControl::RequestAlign() {
  if (FParent) FParent->AlignControl(this);
}

// ---- State -------------------------------------------------------------------------------------

void TControl::SetVisible(bool value) {
  // VisibleChanging runs before the field changes. Realignment runs only if the CM_VISIBLECHANGED
  // handlers left the control alive.
  if (value == FVisible) return;
  VisibleChanging();
  FVisible = value;
  auto alive = AliveToken();
  Perform(CM_VISIBLECHANGED, value ? 1 : 0, 0);
  if (*alive) RequestAlign();
}

void TControl::Show() {
  if (FParent) FParent->ShowControl(this);
  SetVisible(true);
}

void TControl::Hide() { SetVisible(false); }

void TControl::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

// False without a parent; otherwise visible only counts when the parent is showing too.
bool TControl::IsControlShowing() const {
  if (!FVisible || !FParent) return false;
  return FParent->Showing();
}

String TControl::GetText() { return FText; }

void TControl::SetTextValue(const String& value) { FText = value; }

// Compares against GetText and stores through SetTextValue, so both may be replaced by
// descendants; CM_TEXTCHANGED goes out only on a real change.
void TControl::SetText(const String& value) {
  if (GetText() == value) return;
  SetTextValue(value);
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetColor(TColor value) {
  // An explicit color always stops following the parent, even when it equals the current one. The
  // change message goes out only when the value differs.
  if (value == FColor && !FParentColor) return;
  const bool changed = value != FColor;
  FColor = value;
  FParentColor = false;
  if (changed) Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value) {
  if (value == FParentColor) return;
  FParentColor = value;
  if (FParent) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool value) {
  if (value == FParentFont) return;
  FParentFont = value;
  if (FParent) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

// A font change made by user code stops the control following its parent's font. Changes made
// while FUpdatingFont is set (scaling, copying the parent's font) keep the link.
void TControl::FontChanged(TObject*) {
  if (!FUpdatingFont) FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor value) {
  if (value == FCursor) return;
  FCursor = value;
  Perform(CM_CURSORCHANGED, 0, 0);
}

// Any explicit setting stops following the parent, even when the value is the same.
void TControl::SetShowHint(bool value) {
  FParentShowHint = false;
  if (value == FShowHint) return;
  FShowHint = value;
  Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool value) {
  if (value == FParentShowHint) return;
  FParentShowHint = value;
  if (FParent) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

// ---- Reading direction -----------------------------------------------------------------------

void TControl::SetBiDiMode(TBiDiMode value) {
  // As with ShowHint, any explicit setting stops following the parent's mode.
  FParentBiDiMode = false;
  if (value == FBiDiMode) return;
  FBiDiMode = value;
  Perform(CM_BIDIMODECHANGED, 0, 0);
}

void TControl::SetParentBiDiMode(bool value) {
  if (value == FParentBiDiMode) return;
  FParentBiDiMode = value;
  if (FParent) Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
}

bool TControl::UseRightToLeftAlignment() { return FBiDiMode == bdRightToLeft; }
bool TControl::UseRightToLeftReading() { return FBiDiMode != bdLeftToRight; }
bool TControl::UseRightToLeftScrollBar() {
  return FBiDiMode == bdRightToLeft || FBiDiMode == bdRightToLeftNoAlign;
}
// Every right-to-left mode reads right to left, so this is true exactly when the mode is not
// bdLeftToRight.
bool TControl::IsRightToLeft() {
  return UseRightToLeftReading() || UseRightToLeftAlignment() || UseRightToLeftScrollBar();
}

// With right-to-left alignment the horizontal alignment is mirrored: DT_RIGHT is removed, a text
// that is neither right nor centered gets DT_RIGHT, and centered stays. DT_RTLREADING is then
// added when reading runs right to left.
Cardinal TControl::DrawTextBiDiModeFlags(Cardinal flags) {
  Cardinal result = flags;
  if (UseRightToLeftAlignment()) {
    if ((result & DT_RIGHT) == DT_RIGHT) result &= ~Cardinal{DT_RIGHT};
    else if ((result & DT_CENTER) != DT_CENTER) result |= DT_RIGHT;
  }
  return result | DrawTextBiDiModeFlagsReadingOnly();
}

Cardinal TControl::DrawTextBiDiModeFlagsReadingOnly() { return UseRightToLeftReading() ? Cardinal{DT_RTLREADING} : Cardinal{0}; }

// ---- Style settings and pixel density -----------------------------------------------------------

void TControl::SetStyleName(const String& value) {
  if (value == FStyleName) return;
  FStyleName = value;
  Perform(CM_STYLECHANGED, 0, 0);
}

bool TControl::IsCustomStyleActive() { return style_entry::CustomStyleActive(this); }

void TControl::SetStyleElements(TStyleElements value) {
  if (value == FStyleElements) return;
  FStyleElements = value;
  UpdateStyleElements();
  Invalidate();
}

// Scales from 96 PPI with MulDiv's rounding. Example: at 144 PPI, 10 becomes 15.
Integer TControl::ScaleValue(Integer value) const { return MulDiv(value, FCurrentPPI, 96); }
TSize TControl::ScaleValue(TSize value) const { return TSize(ScaleValue(value.cx), ScaleValue(value.cy)); }
TRect TControl::ScaleValue(TRect value) const {
  return TRect(ScaleValue(value.Left), ScaleValue(value.Top), ScaleValue(value.Right), ScaleValue(value.Bottom));
}

// No-op for m == d or a non-positive factor. Width and height come from the scaled right and
// bottom edges minus the scaled left and top, so controls that shared an edge still share it after
// rounding. Example, m=3 d=2, left 1 width 3: x = 2, right edge 6, width 4.
void TControl::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  if (m == d || m <= 0 || d <= 0) return;
  const Integer x = MulDiv(FLeft, m, d);
  const Integer y = MulDiv(FTop, m, d);
  const Integer w = MulDiv(FLeft + FWidth, m, d) - x;
  const Integer h = MulDiv(FTop + FHeight, m, d) - y;
  FConstraints->ChangeScale(m, d);
  FMargins->ChangeScale(m, d);
  {
    // FUpdatingFont keeps the font's change from clearing ParentFont, and Finally resets it even
    // when scaling raises. Only a density change moves FCurrentPPI. The font height is scaled only
    // when the control does not follow its parent's font.
    FUpdatingFont = true;
    auto restore = Finally([this] { FUpdatingFont = false; });
    if (isDpiChange) {
      FCurrentPPI = MulDiv(FCurrentPPI, m, d);
      FFont->SetPixelsPerInch(FCurrentPPI);
    }
    if (!FParentFont) FFont->SetHeight(MulDiv(FFont->Height(), m, d));
  }
  FScaleFactor = FScaleFactor * m / d;
  SetBounds(x, y, w, h);
}

void TControl::ScaleBy(Integer m, Integer d) { ChangeScale(m, d, false); }

// Scales by the ratio of the new density to the current one, so 96 to 144 is 1.5x. A non-positive
// or unchanged PPI is ignored.
void TControl::ScaleForPPI(Integer newPPI) {
  if (newPPI <= 0 || newPPI == FCurrentPPI) return;
  ChangeScale(newPPI, FCurrentPPI, true);
}

// ---- Behaviour -----------------------------------------------------------------------------------

void TControl::Invalidate() { Perform(CM_INVALIDATE, 0, 0); }

// Marks the control's bounds dirty on the parent's window. The background is erased unless the
// control or the parent is opaque. Nothing happens while hidden or before the parent has a handle.
void TControl::InvalidateControl(bool isVisible, bool isOpaque) {
  if (!isVisible || !FParent || !FParent->HandleAllocated()) return;
  const TRect r = BoundsRect();
  InvalidateRect(FParent->Handle(), &r, !(isOpaque || FParent->ControlStyle().Contains(csOpaque)));
}

// An opaque control is painted at once by its parent, through a DC clipped to its bounds. Any
// other control is invalidated and then flushed with Update.
void TControl::Repaint() {
  if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
  if (FControlStyle.Contains(csOpaque)) {
    const HWND h = FParent->Handle();
    HDC dc = GetDC(h);
    IntersectClipRect(dc, FLeft, FTop, FLeft + FWidth, FTop + FHeight);
    FParent->PaintControls(dc, this);
    ReleaseDC(h, dc);
  } else {
    Invalidate();
    Update();
  }
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::BringToFront() { SetZOrder(true); }
void TControl::SendToBack() { SetZOrder(false); }

// The end of the parent's FControls list is the top of the order. A control missing from that list
// is left alone. The parent realigns after the move.
void TControl::SetZOrder(bool topMost) {
  if (!FParent) return;
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  if (topMost) list.push_back(this);
  else list.insert(list.begin(), this);
  InvalidateControl(FVisible, true);
  FParent->Realign();
}

bool TControl::MouseCapture() { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool value) {
  if (MouseCapture() == value) return;
  SetCaptureControl(value ? this : nullptr);
}

void TControl::Changed() {
  if (FParent) FParent->Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
}

// ---- Mouse ---------------------------------------------------------------------------------------

void TControl::Click() {
  // An OnClick of the control's own wins over the action.
  TBasicAction* action = FActionLink ? FActionLink->Action() : nullptr;
  // The action runs through its link unless designing, or unless OnClick is set to something other
  // than the action's own OnExecute.
  if (action && !ComponentState().Contains(csDesigning) && (!OnClick || OnClick == action->OnExecute))
    FActionLink->Execute(this);
  else if (OnClick)
    OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, Integer x, Integer y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

// csNoStdEvents silences the mouse events. The shift comes from the message's key flags plus the
// extra state the caller passes, such as ssDouble.
void TControl::DoMouseDown(TWMMouse& message, TMouseButton button, TShiftState shift) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  MouseDown(button, KeysToShiftState(static_cast<Word>(message.Keys())) + shift, message.XPos(), message.YPos());
}

void TControl::DoMouseUp(TWMMouse& message, TMouseButton button) {
  if (FControlStyle.Contains(csNoStdEvents)) return;
  MouseUp(button, KeysToShiftState(static_cast<Word>(message.Keys())), message.XPos(), message.YPos());
}

// Each step may free the control, hence the checks. The csClicked mark set here is what lets
// WMLButtonUp decide whether a Click happened.
void TControl::WMLButtonDown(TWMLButtonDown& message) {
  auto alive = AliveToken();
  SendCancelMode(this);
  if (!*alive) return;
  Inherited(message);
  if (!*alive) return;
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
  DoMouseDown(message, mbLeft, {});
}

void TControl::WMRButtonDown(TWMRButtonDown& message) {
  auto alive = AliveToken();
  SendCancelMode(this);
  if (!*alive) return;
  Inherited(message);
  if (*alive) DoMouseDown(message, mbRight, {});
}

void TControl::WMMButtonDown(TWMMButtonDown& message) {
  auto alive = AliveToken();
  SendCancelMode(this);
  if (!*alive) return;
  Inherited(message);
  if (*alive) DoMouseDown(message, mbMiddle, {});
}

// DblClick fires before the mouse-down event, and the alive check comes again in between.
void TControl::WMLButtonDblClk(TWMLButtonDblClk& message) {
  auto alive = AliveToken();
  SendCancelMode(this);
  if (!*alive) return;
  Inherited(message);
  if (!*alive) return;
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
  if (FControlStyle.Contains(csClickEvents)) DblClick();
  if (*alive) DoMouseDown(message, mbLeft, {ssDouble});
}

// Unlike the left button, right and middle double clicks send no cancel mode, take no capture and
// fire no DblClick.
void TControl::WMRButtonDblClk(TWMRButtonDblClk& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (*alive) DoMouseDown(message, mbRight, {ssDouble});
}

void TControl::WMMButtonDblClk(TWMMButtonDblClk& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (*alive) DoMouseDown(message, mbMiddle, {ssDouble});
}

// Click fires only when the press began on this control (csClicked) and the release is inside its
// client area. Example: press at (5,5), release at (-3,5) gives no Click, but MouseUp still fires.
void TControl::WMLButtonUp(TWMLButtonUp& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
  if (FControlState.Contains(csClicked)) {
    FControlState.Exclude(csClicked);
    if (ClientRect().Contains(message.Pos())) Click();
    if (!*alive) return;
  }
  DoMouseUp(message, mbLeft);
}

void TControl::WMRButtonUp(TWMRButtonUp& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (*alive) DoMouseUp(message, mbRight);
}

void TControl::WMMButtonUp(TWMMButtonUp& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (*alive) DoMouseUp(message, mbMiddle);
}

void TControl::WMMouseMove(TWMMouseMove& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (*alive && !FControlStyle.Contains(csNoStdEvents))
    MouseMove(KeysToShiftState(static_cast<Word>(message.Keys())), message.XPos(), message.YPos());
}

// A control that holds the capture lets it go. If a left press is still recorded, a synthetic
// WM_LBUTTONUP goes through the normal release path.
void TControl::WMCancelMode(TWMCancelMode& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  if (MouseCapture()) {
    SetMouseCapture(false);
    if (FControlState.Contains(csLButtonDown)) Perform(WM_LBUTTONUP, 0, static_cast<LPARAM>(0xFFFFFFFF));
  } else {
    FControlState.Exclude(csLButtonDown);
  }
}

// The low word of WParam becomes the shift mask and the high word (the wheel delta) is kept.
void TControl::WMMouseWheel(TWMMouseWheel& message) {
  // The key flags become a shift state in place; CM_MOUSEWHEEL takes it from there.
  const TShiftState shift = KeysToShiftState(static_cast<Word>(message.Keys()));
  message.WParam = MakeWParam(static_cast<Word>(shift.ToMask()), HiWord(message.WParam));
  MouseWheelHandler(message);
}

void TControl::MouseWheelHandler(TMessage& message) {
  message.Result = Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
}

// When this control does not handle the wheel and survives, the message goes to the parent, so the
// wheel bubbles up the chain until one control handles it; Result 1 means handled.
void TControl::CMMouseWheel(TCMMouseWheel& message) {
  message.Result = 0;
  auto alive = AliveToken();
  if (DoMouseWheel(message.ShiftState(), message.WheelDelta(), message.Pos())) {
    message.Result = 1;
  } else if (*alive && FParent) {
    message.Result = FParent->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
  }
}

// OnMouseWheel can take the whole message. Otherwise deltas add up, and each full WHEEL_DELTA
// (120) fires one down or up step, with the remainder kept for the next message. Example: 60 twice
// fires nothing and then one up step; -240 fires two down steps. The result is that of the last
// step.
bool TControl::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  bool handled = false;
  auto alive = AliveToken();
  if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  if (handled || !*alive) return true;
  FWheelAccumulator += wheelDelta;
  while (std::abs(FWheelAccumulator) >= WHEEL_DELTA) {
    const bool down = FWheelAccumulator < 0;
    FWheelAccumulator += down ? WHEEL_DELTA : -WHEEL_DELTA;
    handled = down ? DoMouseWheelDown(shift, mousePos) : DoMouseWheelUp(shift, mousePos);
    if (!*alive) return true;
  }
  return handled;
}

bool TControl::DoMouseWheelDown(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
  return handled;
}

bool TControl::DoMouseWheelUp(TShiftState shift, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
  return handled;
}

void TControl::DoContextPopup(TPoint mousePos, bool& handled) {
  if (OnContextPopup) OnContextPopup(this, mousePos, handled);
}

// A message someone already handled is skipped. A position of (-1,-1) means the keyboard opened
// the menu. A mouse position outside the client area goes to the default handling. OnContextPopup
// may handle it. Otherwise the popup handler shows the menu at the cursor, or at the control's
// top-left for the keyboard. Unhandled messages fall back to Inherited.
void TControl::WMContextMenu(TWMContextMenu& message) {
  if (message.Result != 0) return;
  auto alive = AliveToken();
  const TPoint screen = message.Pos();
  const bool fromKeyboard = screen.X == -1 && screen.Y == -1;
  TPoint local(-1, -1);
  if (!fromKeyboard) {
    local = ScreenToClient(screen);
    if (!ClientRect().Contains(local)) {
      Inherited(message);
      return;
    }
  }
  bool handled = false;
  DoContextPopup(local, handled);
  if (!*alive) return;
  message.Result = handled ? 1 : 0;
  if (handled) return;
  if (FPopupMenu && PopupHandler()) {
    SendCancelMode(nullptr);
    if (!*alive) return;
    const TPoint at = fromKeyboard ? ClientToScreen(TPoint(0, 0)) : screen;
    if (PopupHandler()(FPopupMenu, this, at)) message.Result = 1;
  }
  if (*alive && message.Result == 0) Inherited(message);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// ---- Component messages --------------------------------------------------------------------------

void TControl::CMVisibleChanged(TMessage&) { InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque)); }

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }

void TControl::CMFontChanged(TMessage&) { Invalidate(); }

void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMTextChanged(TMessage&) {
  if (FControlStyle.Contains(csSetCaption)) Invalidate();
}

// A nonzero WParam means LParam carries the font; otherwise the parent's font is used. The copy is
// rescaled to this control's density: height -12 at 96 PPI becomes -18 at 144. FUpdatingFont keeps
// ParentFont set through the Assign, and Finally frees the copy.
void TControl::CMParentFontChanged(TMessage& message) {
  if (!FParentFont) return;
  TFont* source = message.WParam ? reinterpret_cast<TFont*>(message.LParam) : (FParent ? FParent->FFont : nullptr);
  if (!source) return;
  // The parent's font at this control's density.
  FUpdatingFont = true;
  auto restore = Finally([this] { FUpdatingFont = false; });
  TFont* copy = TFont::Create();
  auto freeCopy = Finally([&] { copy->Free(); });
  copy->Assign(source);
  if (copy->PixelsPerInch() != FCurrentPPI) {
    copy->SetHeight(MulDiv(copy->Height(), FCurrentPPI, copy->PixelsPerInch()));
    copy->SetPixelsPerInch(FCurrentPPI);
  }
  FFont->Assign(copy);
}

// A nonzero WParam means LParam carries the color. The control ends up following its parent's
// color whatever the CM_COLORCHANGED handlers did.
void TControl::CMParentColorChanged(TMessage& message) {
  if (!FParentColor) return;
  const TColor value = message.WParam ? static_cast<TColor>(message.LParam) : (FParent ? FParent->FColor : FColor);
  if (value != FColor) {
    FColor = value;
    Perform(CM_COLORCHANGED, 0, 0);
  }
  FParentColor = true;
}

// Only while following a parent that exists; the change message goes out only when the value
// differs.
void TControl::CMParentShowHintChanged(TMessage&) {
  if (!FParentShowHint || !FParent) return;
  if (FShowHint != FParent->FShowHint) {
    FShowHint = FParent->FShowHint;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
  }
}

void TControl::CMParentBiDiModeChanged(TMessage&) {
  if (!FParentBiDiMode || !FParent) return;
  if (FBiDiMode != FParent->FBiDiMode) {
    FBiDiMode = FParent->FBiDiMode;
    Perform(CM_BIDIMODECHANGED, 0, 0);
  }
}

void TControl::CMBiDiModeChanged(TMessage&) { Invalidate(); }

void TControl::CMHitTest(TCMHitTest& message) { message.Result = HTCLIENT; }

// The notice goes up the parent chain with LParam naming the control the mouse entered.
// OnMouseEnter fires only for the first message (LParam 0), so parents do not fire their own event
// from it.
void TControl::CMMouseEnter(TCMMouseEnter& message) {
  auto alive = AliveToken();
  if (FParent) FParent->Perform(CM_MOUSEENTER, 0, message.LParam ? message.LParam : reinterpret_cast<LPARAM>(this));
  if (*alive && message.LParam == 0 && OnMouseEnter) OnMouseEnter(this);
}

// Same scheme as CMMouseEnter: parents are told, but only the control the mouse left fires
// OnMouseLeave.
void TControl::CMMouseLeave(TCMMouseLeave& message) {
  auto alive = AliveToken();
  if (FParent) FParent->Perform(CM_MOUSELEAVE, 0, message.LParam ? message.LParam : reinterpret_cast<LPARAM>(this));
  if (*alive && message.LParam == 0 && OnMouseLeave) OnMouseLeave(this);
}

// The control invalidates itself only for its own request, not for one coming up from a child. It
// then tells its parent with WParam 1, so the notice climbs the whole chain.
void TControl::CMInvalidate(TCMInvalidate& message) {
  auto alive = AliveToken();
  if (!message.FromChild()) InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
  if (*alive && FParent) FParent->Perform(CM_INVALIDATE, 1, 0);
}

void TControl::CMStyleChanged(TMessage&) { Invalidate(); }

// ---- Window procedure --------------------------------------------------------------------------

void TControl::WndProc(TMessage& message) {
  // Without csDoubleClicks, a double click becomes the matching button-down: the DBLCLK to DOWN
  // offset is the same for all three buttons. With automatic drag, a left press starts dragging
  // and is not dispatched; otherwise csLButtonDown follows the left button.
  if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST) {
    if (!FControlStyle.Contains(csDoubleClicks)) {
      switch (message.Msg) {
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
          message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
          break;
        default:
          break;
      }
    }
    switch (message.Msg) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (FDragMode == dmAutomatic && !ComponentState().Contains(csDesigning)) {
          BeginAutoDrag();
          return;
        }
        FControlState.Include(csLButtonDown);
        break;
      case WM_LBUTTONUP:
        FControlState.Exclude(csLButtonDown);
        break;
      default:
        break;
    }
  }
  Dispatch(message);
}

// WM_GETTEXTLENGTH answers GetText's size. WM_SETTEXT writes the C string straight into FText,
// bypassing SetText, so no CM_TEXTCHANGED goes out; a null LParam empties the text. Other messages
// are ignored.
void TControl::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_GETTEXTLENGTH:
      message.Result = static_cast<LRESULT>(GetText().size());
      break;
    case WM_SETTEXT:
      FText = message.LParam ? String(reinterpret_cast<const char*>(message.LParam)) : String();
      message.Result = 1;
      break;
    default:
      break;
  }
}

void TControl::BeginAutoDrag() { BeginDrag(false, -1); }

}  // namespace vcl
