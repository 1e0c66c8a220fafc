/*
 * Implements the screenless designer and the hidden watcher component that feeds it removal
 * notices. The constructor marks the root as designing and creates the watcher as a sub-component
 * of the root. It then registers the designer as a root designer, with ItemGoing as the proc for
 * collection items, and broadcasts DesignerOpened. Components leaving the root reach ItemGoing
 * through the watcher, and the root's own removal reaches RootGoing, which closes the designer.
 * Close runs once, guarded by FClosed, and sets FRoot to nil. Most queries therefore check FClosed
 * before they touch the root.
 */
#include "platform/ide/HeadlessDesigner.h"

#include "platform/ide/DesignIntfImpl.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

// Owned by the root (as a sub-component, so form files leave it out): the root passes it every
// notice of a component leaving, and its free notification on the root tells of the root going.
class TDesignerWatcher : public TComponent {
  VCL_CLASS(TDesignerWatcher, TComponent)
 public:
  // FreeNotification on the root makes the root's destruction arrive as an opRemove notice for the
  // root. Being owned by the root brings the notices of the root's other components.
  TDesignerWatcher(TComponent* root, THeadlessDesigner* designer) : TComponent(root), FDesigner(designer) {
    SetSubComponent(true);
    FreeNotification(root);
  }
  THeadlessDesigner* FDesigner;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    // Ignored once the designer has detached (FDesigner nil), for the watcher's own removal, and
    // for any operation other than opRemove.
    if (!FDesigner || component == this || operation != opRemove) return;
    // A component that leaves the root without being destroyed also arrives as opRemove; the
    // csDestroying check keeps it from being reported as deleted.
    if (component == Owner() || component == FDesigner->FRoot)
      FDesigner->RootGoing();
    else if (component->ComponentState().Contains(csDestroying))
      FDesigner->ItemGoing(component);
  }
};

THeadlessDesigner::THeadlessDesigner(TComponent* root, const String& baseRegKey)
    : FRoot(root), FBaseRegKey(baseRegKey) {
  VCL_ASSERT(root);
  root->SetDesigning(true);
  FWatcher = TDesignerWatcher::Create(root, this);
  // The lambda captures this. Close unregisters it, and the destructor calls Close, so the lambda
  // does not outlive the designer.
  RegisterRootDesigner(this, [this](TPersistent* item) { ItemGoing(item); });
  NotifyDesignerOpened(this, false);
}

THeadlessDesigner::~THeadlessDesigner() {
  Close();
}

void THeadlessDesigner::Close(bool goingDormant) {
  // Makes Close, RootGoing and the destructor safe to run in any order: only the first call sends
  // DesignerClosed.
  if (FClosed) return;
  FClosed = true;
  UnregisterRootDesigner(this);
  if (FWatcher) {
    TDesignerWatcher* watcher = FWatcher;
    FWatcher = nullptr;
    // Detached before anything else, so removal notices that arrive while the root is being
    // destroyed do nothing.
    watcher->FDesigner = nullptr;
    // A watcher whose root is going is freed with it.
    if (!FRoot->ComponentState().Contains(csDestroying)) watcher->Free();
  }
  // Emptied without SelectionChanged; listeners learn of the end from DesignerClosed.
  FSelection.Clear();
  NotifyDesignerClosed(this, goingDormant);
  // Cleared only after the notice, so listeners can still call GetRoot() while DesignerClosed
  // runs.
  FRoot = nullptr;
}

void THeadlessDesigner::RootGoing() {
  TComponent* root = FRoot;
  if (!root) return;
  // The root leaves the selection first, then ItemDeleted goes out for it, and only then does the
  // designer close.
  if (FSelection.Remove(root)) NotifySelectionChanged(this, FSelection);
  NotifyItemDeleted(this, root);
  Close();
}

void THeadlessDesigner::ItemGoing(TPersistent* item) {
  if (FClosed) return;
  // The selection lets go first, so that no window reads the item from it afterwards.
  if (FSelection.Remove(item)) NotifySelectionChanged(this, FSelection);
  NotifyItemDeleted(this, item);
}

void THeadlessDesigner::Modified() {
  if (FClosed) return;
  ++FModifiedCount;
  NotifyItemsModified(this);
}

TComponent* THeadlessDesigner::GetComponent(const String& name) {
  if (FClosed || name.empty()) return nullptr;
  // The root itself matches by name ignoring case, before the components it owns are searched.
  if (SameText(FRoot->Name(), name)) return FRoot;
  return FRoot->FindComponent(name);
}

String THeadlessDesigner::GetComponentName(TComponent* component) {
  return component ? component->Name() : String();
}

void THeadlessDesigner::GetComponentNames(TClass cls, const TGetStrProc& proc) {
  if (FClosed || !proc) return;
  // A nil cls lets every named component through; unnamed ones are always skipped.
  auto fits = [&](TComponent* c) { return !c->Name().empty() && (!cls || c->InheritsFrom(cls)); };
  if (fits(FRoot)) proc(FRoot->Name());
  for (Integer i = 0; i < FRoot->ComponentCount(); ++i) {
    TComponent* c = FRoot->Components(i);
    // The watcher is owned by the root but is not reported as a designed component.
    if (c != FWatcher && fits(c)) proc(c->Name());
  }
}

void THeadlessDesigner::ChangeSelection(const TDesignerSelections& list) {
  // Only a real change notifies. Order counts: {a, b} replacing {b, a} sends SelectionChanged.
  if (FClosed || list == FSelection) return;
  FSelection = list;
  NotifySelectionChanged(this, FSelection);
}

void THeadlessDesigner::SelectComponent(TPersistent* instance) {
  // A nil instance gives an empty list, because Add drops nil, so this then acts like NoSelection.
  ChangeSelection(TDesignerSelections{instance});
}

void THeadlessDesigner::SetSelections(const TDesignerSelections& list) { ChangeSelection(list); }

void THeadlessDesigner::GetSelections(TDesignerSelections& list) { list = FSelection; }

void THeadlessDesigner::NoSelection() { ChangeSelection(TDesignerSelections()); }

void THeadlessDesigner::Activate() {
  if (!FClosed) ++FActivateCount;
}

// The key is resolved at each call, so a later SetBaseRegistryKey reaches designers made with an
// empty key.
String THeadlessDesigner::GetBaseRegKey() { return FBaseRegKey.empty() ? BaseRegistryKey() : FBaseRegKey; }

}  // namespace vcl
