// Telling every window about a new style: CM_STYLECHANGED to each control, then a repaint.
#include "platform/styles/StyleManager.h"
#include "platform/ui/WinControl.h"
#include "platform/ui/Windows.h"

namespace vcl {

namespace {

void NotifyTree(TControl* control) {
  auto alive = control->AliveToken();
  control->Perform(CM_STYLECHANGED, 0, 0);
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
    if (*childAlive) NotifyTree(child);
}

}  // namespace

namespace style_detail {

void BroadcastStyleChanged() {
  for (HWND window : ChildWindows(0)) {
    if (TWinControl* control = FindControl(window)) NotifyTree(control);
    if (IsWindow(window)) RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

}  // namespace style_detail

}  // namespace vcl
