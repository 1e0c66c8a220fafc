// TVnDBDropDownList: the popup it owns, opening and closing it, its place on the screen and
// the host's release.
#include <algorithm>
#include <vector>

#include "editors/DropDownPlacement.h"
#include "editors/VnDBDropDown.h"
#include "platform/ui/Screen.h"

namespace VnDBDropDown {

TVnDBDropDownList::TVnDBDropDownList(TComponent* owner) : TWinControl(owner) { FVisible = false; }

TVnDBDropDownList::~TVnDBDropDownList() { FPressWatch.Stop(); }

void TVnDBDropDownList::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FPopupList) FPopupList = nullptr;
}

void TVnDBDropDownList::SetupPopupList(TVnDBPopupListClass popupListClass) {
  if (ListVisible()) CloseUp(false);
  FreeAndNil(FPopupList);
  if (popupListClass)
    FPopupList = TVnDBPopupList::CreateList(popupListClass, this, this, TCloseUpEvent(this, &TVnDBDropDownList::CloseUp));
}

void TVnDBDropDownList::SetFocus() {
  // The host is never visible: the platform's checks would refuse it.
  vcl::SetFocus(Handle());
}

// ---- Events ----

void TVnDBDropDownList::DoCloseUp(bool& accept) {
  if (OnCloseUp) OnCloseUp(this, accept);
}

void TVnDBDropDownList::DoDropDown() {
  if (OnDropDown) OnDropDown(this);
}

Variant TVnDBDropDownList::GetListValue() { return Null(); }

// ---- Opening and closing ----

void TVnDBDropDownList::DropDown() {
  if (!FPopupList || FPopupList->ListVisible()) return;
  auto alive = AliveToken();
  // A host that goes at its close-up goes too when its list fails to open (an error reading the
  // value, a refusal): no close-up would ever come to free it.
  auto releaseUnopened = Finally([this, alive] {
    if (*alive && FreeOnClose && !ListVisible()) Release();
  });
  FAccept = false;
  UpdateListView(true);
  if (!*alive) return;
  UpdateListData(true);
  if (!*alive) return;
  DoDropDown();
  if (!*alive || !FPopupList) return;
  FPopupList->CalcSize();
  const TPoint point = DropDownPoint();
  WatchPressesOutside();
  FPopupList->DropDown(point);
  if (!*alive) return;
  // A release that arrived while the list opened row by row is done now that the loop is left.
  if (FReleasePending && !(FPopupList && FPopupList->ListShowing())) {
    FReleasePending = false;
    Release();
  }
}

void TVnDBDropDownList::WatchPressesOutside() {
  std::vector<HWND> spared{Handle()};
  if (Parent() && Parent()->HandleAllocated()) spared.push_back(Parent()->Handle());
  FPressWatch.Start(FPopupList->Handle(), spared, [this] { CloseUp(false); });
}

void TVnDBDropDownList::CloseUp(bool accept) {
  if (!ListVisible() || LockCloseUp) return;
  auto alive = AliveToken();
  // Ends a drag or a pressed button inside the popup.
  if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
  if (!*alive || !ListVisible()) return;
  FAccept = accept;
  ListValue = GetListValue();  // read before the popup hides, accepted or not
  FPressWatch.Stop();
  FPopupList->HideList();
  DoCloseUp(FAccept);
  if (!*alive) return;
  UpdateListData(false);
  if (!*alive) return;
  UpdateListView(false);
  if (!*alive || ListRefresh()) return;
  if (Focused() && Parent() && Parent()->CanFocus()) vcl::SetFocus(Parent()->Handle());
  if (*alive && FreeOnClose) Release();
}

void TVnDBDropDownList::Refresh(bool accept) {
  if (!ListVisible()) return;
  TVnDBPopupList* list = FPopupList;
  auto alive = list->AliveToken();
  list->SetListRefresh(true);
  auto done = Finally([list, alive] {
    if (*alive) list->SetListRefresh(false);
  });
  CloseUp(accept);
  if (*alive) DropDown();
}

// ---- The release ----

void TVnDBDropDownList::Release() {
  if (FReleased) return;
  if (FPopupList && FPopupList->ListShowing()) {
    FReleasePending = true;  // DropDown releases once the opening loop is left
    return;
  }
  FReleased = true;
  if (HandleAllocated() && PostMessage(Handle(), CM_RELEASE, 0, 0)) return;
  DeferredFree(this);
}

void TVnDBDropDownList::CMRelease(TMessage&) {
  if (FPopupList && FPopupList->ListShowing()) {
    FReleasePending = true;
    FReleased = false;
    return;
  }
  // Freed once the current message is done, so nobody up the stack reads a dead host.
  DeferredFree(this);
}

// ---- Placement ----

TDropDownAnchor TVnDBDropDownList::DropDownAnchor() {
  TPoint corner(Left(), Top());
  if (Parent()) corner = Parent()->ClientToScreen(corner);
  TDropDownAnchor anchor;
  anchor.Rect = TRect(corner.X, corner.Y, corner.X + Width(), corner.Y + Height());
  anchor.RightToLeft = BiDiMode() != bdLeftToRight;
  anchor.Beside = FPopupList && !FPopupList->OverlayedList;
  return anchor;
}

TPoint TVnDBDropDownList::DropDownPoint() {
  const TSize size = FPopupList ? TSize(FPopupList->Width(), FPopupList->Height()) : TSize();
  const TDropDownAnchor anchor = DropDownAnchor();
  const Integer left = PlaceDropDownOnDesktop(anchor, size, size.cy).Left;
  // Below the host while it fits there, else above it; one taller than the room above starts at
  // the desktop's top and covers the host, keeping all its rows in sight.
  const Integer desktopTop = Screen->DesktopTop();
  if (anchor.Rect.Bottom + size.cy <= desktopTop + Screen->DesktopHeight()) return TPoint(left, anchor.Rect.Bottom);
  return TPoint(left, std::max(anchor.Rect.Top - size.cy, desktopTop));
}

}  // namespace VnDBDropDown
