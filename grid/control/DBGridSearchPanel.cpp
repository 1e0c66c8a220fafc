// The search panel's life on the grid: created on demand by the grid tools' class, shown over the
// grid's top or bottom edge (the grid gives up that strip of its window), placed again whenever
// the grid moves, sizes or changes its border or style, and released when it closes.
#include "grid/control/DBGrid.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Forms.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Windows.h"

namespace VnDBGrids {

namespace {
// Freed once the message being handled is done: the panel closes from its own handlers, and
// everyone up the stack may still read it.
void ReleaseSearchPanel(TCustomPanel* panel) {
  if (panel->HandleAllocated() && PostMessage(panel->Handle(), CM_RELEASE, 0, 0)) return;
  DeferredFree(panel);
}
}  // namespace

Integer TVnCustomDBGrid::SearchPanelBorder() const {
  if (BorderStyle() == bsNone) return 0;
  return Ctl3D() ? 2 : 1;
}

Integer TVnCustomDBGrid::SearchPanelHeight() const {
  if (!SearchPanelVisible()) return FSearchPanelHeight;
  return std::max(std::min(FSearchPanelHeight, Height() - 2 * SearchPanelBorder()), 0);
}

bool TVnCustomDBGrid::SearchPanelVisible() const { return FSearchPanel && FSearchPanel->Visible(); }

bool TVnCustomDBGrid::SearchPanelFocused() const {
  if (!FSearchPanel) return false;
  // The search box is the one child of the panel that takes the focus.
  TWinControl* focused = FindControl(GetFocus());
  return focused && focused != FSearchPanel && FSearchPanel->ContainsControl(focused);
}

void TVnCustomDBGrid::ShowSearchPanel() {
  if (!Visible()) return;
  if (!FSearchPanel && Parent()) {
    const TClass cls = GetSearchPanelClass();
    const TClass base = GridClassHooks().SearchPanelClass;
    auto create = GridClassHooks().CreateSearchPanel;
    if (!cls || !base || !cls->InheritsFrom(base) || !create) return;
    FSearchPanel = create(cls, this, TEvent<void()>(this, &TVnCustomDBGrid::CloseSearchPanel));
    if (!FSearchPanel) return;
    SetSearchPanelHeight(FSearchPanel->Height());
  }
  if (!FSearchPanel) return;
  TCustomPanel* panel = FSearchPanel;
  RunDropDown(true, [this, panel] {
    panel->Show();
    auto* form = dynamic_cast<TCustomForm*>(GetParentForm(this));
    if (form && form->Active() && panel->CanFocus()) panel->SetFocus();
    return true;
  });
  FSearch->FPanelVisible = true;
}

void TVnCustomDBGrid::UpdateSearchPanel() {
  if (!FSearchPanel) return;
  const Integer border = SearchPanelBorder();
  const Integer height = SearchPanelHeight();
  if (SearchPanelVisible())
    FSearchPanel->SetAnchors(height < FSearchPanelHeight ? TAnchors{akLeft, akTop, akBottom} : TAnchors{akLeft, akTop});
  const Integer left = Left() + border;
  const Integer width = Width() - 2 * border;
  if (FSearch->PanelOnTop()) {
    FSearchPanel->SetBounds(left, Top() + border, width, height);
  } else {
    // One pixel short of the room, so that the grid's lower border line stays in sight; a
    // custom style draws no such line.
    const Integer top = Top() + Height() - border - height;
    FSearchPanel->SetBounds(left, top, width, std::max(height - 1 + (IsCustomStyleActive() ? 1 : 0), 0));
  }
  FSearchPanel->Update();
  if (IsCustomStyleActive()) InvalidateCell(0, 0);
}

void TVnCustomDBGrid::CloseSearchPanel() {
  TCustomPanel* panel = FSearchPanel;
  if (panel) {
    if (panel->Visible()) panel->Hide();
    FSearchPanel = nullptr;
    ReleaseSearchPanel(panel);
  }
  FSearchPanelHeight = 0;
  FSearch->FPanelVisible = false;
}

void TVnCustomDBGrid::SetSearchPanelHeight(Integer value) {
  if (!FSearchPanel || value == FSearchPanelHeight) return;
  FSearchPanelHeight = value;
  UpdateSearchPanel();
}

}  // namespace VnDBGrids
