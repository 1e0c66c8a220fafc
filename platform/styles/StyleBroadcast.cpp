// Telling every window about a new style: CM_STYLECHANGED to each control, then a repaint.
#include <set>

#include "platform/styles/StyleManager.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/Windows.h"

namespace vcl {

namespace {

// Popups are top-level windows and children of their logical parent at once: tell each control once.
void NotifyTree(TControl* control, std::set<TControl*>& told) {
  if (!told.insert(control).second) return;
  auto alive = control->AliveToken();
  try {
    control->Perform(CM_STYLECHANGED, 0, 0);
  } catch (...) {
    // One control failing to follow must not keep the others from hearing of the change.
    message_dispatch::ReportException(*alive ? control : nullptr);
  }
  if (!*alive) return;
  auto* parent = dynamic_cast<TWinControl*>(control);
  if (!parent) return;
  // The handlers may add or remove children: walk a copy and skip the ones gone.
  std::vector<std::pair<TControl*, std::shared_ptr<bool>>> children;
  for (Integer i = 0; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    children.emplace_back(child, child->AliveToken());
  }
  for (auto& [child, childAlive] : children)
    if (*childAlive) NotifyTree(child, told);
}

}  // namespace

namespace style_detail {

void BroadcastStyleChanged() {
  std::set<TControl*> told;
  for (HWND window : ChildWindows(0)) {
    if (TWinControl* control = FindControl(window)) NotifyTree(control, told);
    if (IsWindow(window)) RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

}  // namespace style_detail

}  // namespace vcl
