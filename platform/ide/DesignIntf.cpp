/*
 * Implements the selection list, the global list of design listeners, the table of open root
 * designers with the IDE's base registry key, and the routing of destroyed collection items to a
 * designer. Notices go to a snapshot of the listeners, in registration order, skipping any that
 * unregister during the round. At unit start a collection-item-destroyed hook is chained in front
 * of any earlier one. It walks the item's owner chain to the first registered root and hands the
 * item to that designer's ItemGoing proc, or else broadcasts ItemDeleted. FindRootDesigner uses
 * the same owner-chain walk.
 */
#include "platform/ide/DesignIntf.h"

#include <algorithm>
#include <string>

#include "platform/ide/DesignIntfImpl.h"
#include "platform/rtl/Collections.h"
#include "platform/rtl/Lists.h"
#include "platform/rtl/UnitInit.h"

namespace vcl {

// ---- TDesignerSelections -------------------------------------------------------------------

TDesignerSelections::TDesignerSelections(std::initializer_list<TPersistent*> items) {
  // Goes through Add, so nil and repeated items are dropped: {a, nullptr, a} gives Count 1.
  for (TPersistent* item : items) Add(item);
}

TPersistent* TDesignerSelections::Items(Integer index) const {
  // Negative indexes are rejected too. The message carries the bad index, so Items(3) on two items
  // names 3.
  if (index < 0 || index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FItems[static_cast<size_t>(index)];
}

Integer TDesignerSelections::Add(TPersistent* item) {
  // Nil is never stored. It answers -1, the same value IndexOf gives for an absent item.
  if (!item) return -1;
  Integer at = IndexOf(item);
  // A repeat keeps its first place: with {a, b}, Add(a) answers 0 and Count stays 2.
  if (at >= 0) return at;
  FItems.push_back(item);
  return Count() - 1;
}

bool TDesignerSelections::Remove(TPersistent* item) {
  // Add keeps each item at most once, so erasing the first match removes the item entirely; the
  // later items move down one index.
  auto it = std::find(FItems.begin(), FItems.end(), item);
  if (it == FItems.end()) return false;
  FItems.erase(it);
  return true;
}

Integer TDesignerSelections::IndexOf(TPersistent* item) const {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<Integer>(it - FItems.begin());
}

TDesignerSelections CreateSelectionList() { return TDesignerSelections(); }

// ---- Listeners -----------------------------------------------------------------------------

namespace {

std::vector<IDesignNotification*>& Listeners() {
  static std::vector<IDesignNotification*> listeners;
  return listeners;
}

// Every listener registered when the notice starts, skipping those that leave on the way.
template <class F>
void Broadcast(F&& send) {
  // The copy lets the live list change during the round. A listener that registers meanwhile first
  // hears the next notice, and one that unregisters is skipped by the check below.
  const std::vector<IDesignNotification*> snapshot = Listeners();
  for (IDesignNotification* listener : snapshot)
    if (IsDesignNotificationRegistered(listener)) send(listener);
}

// An open designer with its optional ItemGoing proc. When the proc is empty, destroyed collection
// items go out as a plain ItemDeleted broadcast.
struct TRootDesigner {
  IDesigner* Designer;
  TItemGoingProc ItemGoing;
};

std::vector<TRootDesigner>& RootDesigners() {
  static std::vector<TRootDesigner> designers;
  return designers;
}

String& BaseKey() {
  // The default key until SetBaseRegistryKey replaces it.
  static String key = "\\Software\\Varnix\\IDE";
  return key;
}

}  // namespace

void RegisterDesignNotification(IDesignNotification* listener) {
  // Nil and repeat registrations are ignored, so a listener registered twice still hears each
  // notice once.
  if (listener && !IsDesignNotificationRegistered(listener)) Listeners().push_back(listener);
}

void UnregisterDesignNotification(IDesignNotification* listener) {
  auto& list = Listeners();
  // Removes every occurrence; an unknown or nil listener leaves the list unchanged.
  list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

bool IsDesignNotificationRegistered(IDesignNotification* listener) {
  const auto& list = Listeners();
  return listener && std::find(list.begin(), list.end(), listener) != list.end();
}

void NotifyItemDeleted(IDesigner* designer, TPersistent* item) {
  Broadcast([&](IDesignNotification* l) { l->ItemDeleted(designer, item); });
}

void NotifyItemInserted(IDesigner* designer, TPersistent* item) {
  Broadcast([&](IDesignNotification* l) { l->ItemInserted(designer, item); });
}

void NotifyItemsModified(IDesigner* designer) {
  Broadcast([&](IDesignNotification* l) { l->ItemsModified(designer); });
}

void NotifySelectionChanged(IDesigner* designer, const TDesignerSelections& selection) {
  Broadcast([&](IDesignNotification* l) { l->SelectionChanged(designer, selection); });
}

void NotifyDesignerOpened(IDesigner* designer, bool resurrecting) {
  Broadcast([&](IDesignNotification* l) { l->DesignerOpened(designer, resurrecting); });
}

void NotifyDesignerClosed(IDesigner* designer, bool goingDormant) {
  Broadcast([&](IDesignNotification* l) { l->DesignerClosed(designer, goingDormant); });
}

// ---- Root designers ------------------------------------------------------------------------

String BaseRegistryKey() { return BaseKey(); }
void SetBaseRegistryKey(const String& key) { BaseKey() = key; }

void RegisterRootDesigner(IDesigner* designer) { RegisterRootDesigner(designer, nullptr); }

void RegisterRootDesigner(IDesigner* designer, TItemGoingProc itemGoing) {
  if (!designer) return;
  // Registering a designer again replaces its entry and moves it to the end, so each designer has
  // at most one entry and the newest proc wins.
  UnregisterRootDesigner(designer);
  RootDesigners().push_back({designer, std::move(itemGoing)});
}

void UnregisterRootDesigner(IDesigner* designer) {
  auto& list = RootDesigners();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const TRootDesigner& d) { return d.Designer == designer; }),
             list.end());
}

namespace {

const TRootDesigner* FindRootEntry(TPersistent* instance) {
  // The chain is short (item, collection, component, form); the bound only guards a cycle.
  int steps = 0;
  // Climbs the chain one owner at a time and checks every open designer's root at each step, so
  // the nearest owner that is a root wins. An item in a collection of a component on a form finds
  // the form's designer at the fourth step.
  for (TPersistent* p = instance; p && steps < 256; p = p->GetOwner(), ++steps)
    for (const TRootDesigner& d : RootDesigners())
      if (d.Designer->GetRoot() == p) return &d;
  return nullptr;
}

// The collection hook: a destroyed item below a designed root reaches that root's designer.
void CollectionItemDestroyed(TCollectionItem* item) {
  const TRootDesigner* entry = FindRootEntry(item);
  if (!entry) return;
  if (entry->ItemGoing) {
    // The proc is copied first because the call may unregister the designer, which erases the
    // entry and leaves the reference dangling.
    TItemGoingProc itemGoing = entry->ItemGoing;  // the designer may unregister meanwhile
    itemGoing(item);
  } else {
    // Designers registered without a proc get the ordinary broadcast to all listeners.
    NotifyItemDeleted(entry->Designer, item);
  }
}

TCollectionItemDestroyedHook& PreviousHook() {
  static TCollectionItemDestroyedHook previous;
  return previous;
}

void InstallCollectionHook() {
  // SetCollectionItemDestroyedHook answers the hook it replaces. The new hook calls that earlier
  // one first and then routes the item here.
  PreviousHook() = SetCollectionItemDestroyedHook([](TCollectionItem* item) {
    if (PreviousHook()) PreviousHook()(item);
    CollectionItemDestroyed(item);
  });
}

void RemoveCollectionHook() {
  // Puts the earlier hook back and clears the saved copy, so a later install starts from an empty
  // chain.
  SetCollectionItemDestroyedHook(std::move(PreviousHook()));
  PreviousHook() = nullptr;
}

// Ties InstallCollectionHook and RemoveCollectionHook to the unit's start and finalization; the
// empty list names no units it depends on.
const TUnitRegistration designIntfUnit("VclDesignIntf", {}, &InstallCollectionHook, &RemoveCollectionHook);

}  // namespace

IDesigner* FindRootDesigner(TPersistent* instance) {
  // Nil when no owner up the chain is the root of a registered designer.
  const TRootDesigner* entry = FindRootEntry(instance);
  return entry ? entry->Designer : nullptr;
}

}  // namespace vcl
