// A form designer without a screen: it designs one root component, keeps the selection and
// sends the design notifications. Tests and the design host share it.
//
// Creating it puts the root and what it owns in the designing state. It hears of every
// component the root owns that is destroyed (through a hidden watcher the root owns) and of
// every collection item below the root that is destroyed (through the collection hook), and
// sends ItemDeleted for them while they are still whole; a deleted object also leaves the
// selection. When the root itself is destroyed, or Close() is called, it sends
// DesignerClosed once and stays closed: lookups then find nothing.
#pragma once
#include "platform/ide/DesignIntf.h"

namespace vcl {

class TDesignerWatcher;

class THeadlessDesigner final : public IDesigner {
 public:
  // baseRegKey: the registry key the designer reports; empty takes the IDE's BaseRegistryKey().
  explicit THeadlessDesigner(TComponent* root, const String& baseRegKey = "");
  ~THeadlessDesigner() override;

  void Modified() override;
  TComponent* GetRoot() override { return FRoot; }
  TComponent* GetComponent(const String& name) override;
  String GetComponentName(TComponent* component) override;
  void GetComponentNames(TClass cls, const TGetStrProc& proc) override;
  void SelectComponent(TPersistent* instance) override;
  void SetSelections(const TDesignerSelections& list) override;
  void GetSelections(TDesignerSelections& list) override;
  void NoSelection() override;
  void Activate() override;
  String GetBaseRegKey() override;
  bool IsClosed() override { return FClosed; }

  // Sends DesignerClosed and lets go of the root; later calls do nothing.
  void Close(bool goingDormant = false);

  // How often Modified and Activate were called (for tests and the host's title bar).
  Integer ModifiedCount() const { return FModifiedCount; }
  Integer ActivateCount() const { return FActivateCount; }
  const TDesignerSelections& Selection() const { return FSelection; }

 private:
  friend class TDesignerWatcher;
  // From the watcher and the collection hook: item is going away.
  void ItemGoing(TPersistent* item);
  void RootGoing();
  void ChangeSelection(const TDesignerSelections& list);

  TComponent* FRoot;
  TDesignerWatcher* FWatcher = nullptr;
  String FBaseRegKey;
  TDesignerSelections FSelection;
  Integer FModifiedCount = 0;
  Integer FActivateCount = 0;
  bool FClosed = false;
};

}  // namespace vcl
