// TVnDBPopupList: opening at a screen point, row by row on the clock when asked.
#include <algorithm>

#include "editors/VnDBDropDown.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Application.h"

namespace VnDBDropDown {

void TVnDBPopupList::DropDown(TPoint p) {
  if (!ListAnimation || FListRefresh || FListShowing) {
    ShowList(p);
    return;
  }
  RunOpening(p);
}

// The list shows its title and one row, then grows by a row every ListDropDownDelay ms up to
// the height CalcSize gave it; a list that opens above its host grows upwards, its bottom edge
// staying put. Messages are handled between the steps, so the host may close the list meanwhile:
// the loop then stops, and a host that asked to be freed is freed only after the loop is left
// (TVnDBDropDownList::Release).
void TVnDBPopupList::RunOpening(TPoint p) {
  const Integer fullHeight = ClientHeight();
  const Integer firstHeight = GetTitleHeight() + GetRowHeight() + GetTotalHeight() + 1;
  const Integer step = GetRowHeight();
  const Integer delay = ListDropDownDelay;
  TPoint local = p;
  if (Parent()) local = Parent()->ScreenToClient(p);
  const bool up = local.Y < 0;
  if (delay > 0 && step > 0 && firstHeight < fullHeight) {
    if (up) p.Y += fullHeight - firstHeight;
    SetClientHeight(firstHeight);
  }
  ShowList(p);
  FListShowing = true;
  auto alive = AliveToken();
  {
    auto done = Finally([this, alive] {
      if (*alive) FListShowing = false;
    });
    while (ClientHeight() < fullHeight) {
      if (Application) Application->ProcessMessages();
      if (!*alive || !FListVisible) return;
      Sleep(static_cast<Cardinal>(std::max(delay, 0)));
      const Integer height = std::min(ClientHeight() + step, fullHeight);
      if (up) SetTop(Top() - (height - ClientHeight()));
      SetClientHeight(height);
    }
  }
  if (Search()->Incremental()) CalcSize();
}

}  // namespace VnDBDropDown
