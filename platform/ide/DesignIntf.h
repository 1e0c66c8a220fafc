// The form designer as design-time code sees it: the designer of one designed root component
// (a form), the selection it holds, and the notifications every open design window hears.
//
// A designer edits the components a root owns. Design-time code reaches it through IDesigner:
// look components up by name, select them (or one object that is not a component, such as a
// column or a total, through a selection list), say that the form was modified. Design windows
// register as IDesignNotification listeners and hear, for every designer, of deleted items
// (components and collection items), modified items, selection changes and closed designers.
#pragma once
#include <functional>
#include <vector>

#include "platform/rtl/Component.h"

namespace vcl {

class IDesigner;

// An ordered selection of persistent objects, each at most once.
class TDesignerSelections {
 public:
  TDesignerSelections() = default;
  TDesignerSelections(std::initializer_list<TPersistent*> items);

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Raises EListError outside 0..Count-1.
  TPersistent* Items(Integer index) const;
  TPersistent* operator[](Integer index) const { return Items(index); }
  // Appends the item unless it is there already (or nil); answers its index (-1 for nil).
  Integer Add(TPersistent* item);
  // Takes the item out; false when it was not there.
  bool Remove(TPersistent* item);
  void Clear() { FItems.clear(); }
  Integer IndexOf(TPersistent* item) const;
  bool Contains(TPersistent* item) const { return IndexOf(item) >= 0; }
  bool Equals(const TDesignerSelections& other) const { return FItems == other.FItems; }
  bool operator==(const TDesignerSelections& other) const { return Equals(other); }

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  std::vector<TPersistent*> FItems;
};

// The IDE's selection-list function: a new, empty selection list.
TDesignerSelections CreateSelectionList();

// Called once per name.
using TGetStrProc = std::function<void(const String& value)>;

// The form designer of one root component.
class IDesigner {
 public:
  IDesigner() = default;
  IDesigner(const IDesigner&) = delete;
  IDesigner& operator=(const IDesigner&) = delete;
  virtual ~IDesigner() = default;

  // The designed form changed: every design window hears ItemsModified.
  virtual void Modified() = 0;
  // The designed root component (the form).
  virtual TComponent* GetRoot() = 0;
  // The root itself or a component it owns, by name (ignoring case); nil when there is none.
  virtual TComponent* GetComponent(const String& name) = 0;
  // The name under which the designer knows the component ("" for nil).
  virtual String GetComponentName(TComponent* component) = 0;
  // The names of the root and of the components it owns that are cls or descend from it, in
  // the root's order, unnamed ones left out.
  virtual void GetComponentNames(TClass cls, const TGetStrProc& proc) = 0;
  // Selects one object alone (nil empties the selection).
  virtual void SelectComponent(TPersistent* instance) = 0;
  // Replaces the selection; it may hold objects that are not components.
  virtual void SetSelections(const TDesignerSelections& list) = 0;
  // Fills list with the current selection (list is emptied first).
  virtual void GetSelections(TDesignerSelections& list) = 0;
  // Empties the selection.
  virtual void NoSelection() = 0;
  // Makes the designed form the current one.
  virtual void Activate() = 0;
  // The IDE's base registry key (a key path of the platform's registry).
  virtual String GetBaseRegKey() = 0;
  // True once the designer has closed: its root is gone or it was shut.
  virtual bool IsClosed() = 0;
};

// What design windows hear. Every method has an empty default.
class IDesignNotification {
 public:
  IDesignNotification() = default;
  IDesignNotification(const IDesignNotification&) = delete;
  IDesignNotification& operator=(const IDesignNotification&) = delete;
  virtual ~IDesignNotification() = default;

  // A component of the designed form, or a collection item anywhere below it, is being
  // destroyed; it is still whole.
  virtual void ItemDeleted(IDesigner* designer, TPersistent* item) {}
  virtual void ItemInserted(IDesigner* designer, TPersistent* item) {}
  virtual void ItemsModified(IDesigner* designer) {}
  virtual void SelectionChanged(IDesigner* designer, const TDesignerSelections& selection) {}
  virtual void DesignerOpened(IDesigner* designer, bool resurrecting) {}
  // goingDormant: the form stays loaded but its designer is put away.
  virtual void DesignerClosed(IDesigner* designer, bool goingDormant) {}
};

// Listeners hear in the order they registered. A listener may unregister (itself or another)
// while a notice goes round; one that has unregistered hears nothing more.
void RegisterDesignNotification(IDesignNotification* listener);
void UnregisterDesignNotification(IDesignNotification* listener);
bool IsDesignNotificationRegistered(IDesignNotification* listener);

// Sends a notice to every registered listener.
void NotifyItemDeleted(IDesigner* designer, TPersistent* item);
void NotifyItemInserted(IDesigner* designer, TPersistent* item);
void NotifyItemsModified(IDesigner* designer);
void NotifySelectionChanged(IDesigner* designer, const TDesignerSelections& selection);
void NotifyDesignerOpened(IDesigner* designer, bool resurrecting);
void NotifyDesignerClosed(IDesigner* designer, bool goingDormant);

// The IDE's base registry key, a key path of the platform's registry under which design-time
// code keeps its settings ("\Software\Varnix\IDE" until set).
String BaseRegistryKey();
void SetBaseRegistryKey(const String& key);

// The designers that are open, each with its root.
void RegisterRootDesigner(IDesigner* designer);
void UnregisterRootDesigner(IDesigner* designer);
// The designer whose root is instance or holds it: the owner chain is followed up (a
// collection item to its collection, the collection to its component, a component to its
// owner). nil when no open designer holds it.
IDesigner* FindRootDesigner(TPersistent* instance);

}  // namespace vcl
