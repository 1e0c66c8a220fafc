// TVnDBDropDownList: the popup it owns, opening and closing it, its place on the screen and
// the host's release.
#include <algorithm>

#include "editors/VnDBDropDown.h"
#include "platform/ui/Screen.h"

namespace VnDBDropDown {

TVnDBDropDownList::TVnDBDropDownList(TComponent* owner) : TWinControl(owner) { FVisible = false; }

TVnDBDropDownList::~TVnDBDropDownList() { FPressWatch.Stop(); }

void TVnDBDropDownList::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FPopupList) FPopupList = nullptr;
}

void TVnDBDropDownList::SetupPopupList(TClass popupListClass) {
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

TPoint TVnDBDropDownList::DropDownPoint() {
  TPoint corner(Left(), Top());
  if (Parent()) corner = Parent()->ClientToScreen(corner);
  Integer left = corner.X, top = corner.Y;
  const Integer listWidth = FPopupList ? FPopupList->Width() : 0;
  const Integer listHeight = FPopupList ? FPopupList->Height() : 0;
  const bool rightToLeft = BiDiMode() != bdLeftToRight;
  if (rightToLeft) left += Width() - listWidth;
  if (FPopupList && !FPopupList->OverlayedList) left += rightToLeft ? -Width() : Width();
  const Integer deskLeft = Screen->DesktopLeft(), deskTop = Screen->DesktopTop();
  const Integer deskRight = deskLeft + Screen->DesktopWidth(), deskBottom = deskTop + Screen->DesktopHeight();
  if (top + listHeight + Height() > deskBottom) {
    top -= listHeight;  // above the host
    if (top < deskTop) top = deskTop;
  } else {
    top += Height();
  }
  if (left + listWidth > deskRight) left = deskRight - listWidth;
  if (left < deskLeft) left = deskLeft;  // a list wider than the desktop starts at its left edge
  return TPoint(left, top);
}

}  // namespace VnDBDropDown
