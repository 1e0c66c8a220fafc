// TPersistent and TComponent: assignment, ownership, names, free notification and the
// component-state flags.
#pragma once
#include <memory>
#include <vector>

#include "platform/rtl/Events.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Sets.h"

namespace vcl {

class TComponent;

class TPersistent : public TObject {
  VCL_CLASS(TPersistent, TObject)
 public:
  TPersistent() = default;
  // Copies the source; a class that cannot falls back to source->AssignTo(this).
  virtual void Assign(TPersistent* source);
  // The object that owns this one in name paths and streaming (nil by default).
  virtual TPersistent* GetOwner() { return nullptr; }
  // "Owner.Name.Property" style path used by designers and messages.
  virtual String GetNamePath();

 protected:
  // Raises EConvertError "Cannot assign a <source> to a <this>".
  virtual void AssignTo(TPersistent* dest);
  [[noreturn]] void AssignError(TPersistent* source);
};

enum TComponentStateItem {
  csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor, csUpdating,
  csFixups, csFreeNotification, csInline, csDesignInstance
};
using TComponentState = Set<TComponentStateItem>;

enum TComponentStyleItem { csInheritable, csCheckPropAvail, csSubComponent, csTransient };
using TComponentStyle = Set<TComponentStyleItem>;

enum TOperation { opInsert, opRemove };

// A component's design info made of a left and a top, and its two halves again.
inline Integer MakeDesignInfo(SmallInt left, SmallInt top) {
  return static_cast<Integer>(static_cast<uint32_t>(static_cast<Word>(top)) << 16 | static_cast<Word>(left));
}
inline SmallInt DesignInfoLeft(Integer info) { return static_cast<SmallInt>(static_cast<uint32_t>(info) & 0xFFFF); }
inline SmallInt DesignInfoTop(Integer info) { return static_cast<SmallInt>(static_cast<uint32_t>(info) >> 16); }

class TComponent : public TPersistent {
  VCL_CLASS(TComponent, TPersistent)
 public:
  using TCtorArgs = std::tuple<TComponent*>;

  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  // Sets csDestroying, tells every free-notification partner and the owner while this
  // component is still whole, then leaves the owner.
  void BeforeDestruction() override;

  TComponent* Owner() const { return FOwner; }
  Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
  TComponent* Components(Integer index) const;
  Integer ComponentIndex() const;
  TComponent* FindComponent(const String& name) const;  // case-insensitive, owned only

  const String& Name() const { return FName; }
  virtual void SetName(const String& value);
  NativeInt Tag() const { return FTag; }
  void SetTag(NativeInt value) { FTag = value; }
  // Where a designer shows a component that is no control: the left in the low word, the top in
  // the high word (both signed). Form files keep it as the component's Left and Top; 0 is "not
  // placed yet".
  Integer DesignInfo() const { return FDesignInfo; }
  void SetDesignInfo(Integer value) { FDesignInfo = value; }

  TComponentState ComponentState() const { return FComponentState; }
  TComponentStyle ComponentStyle() const { return FComponentStyle; }
  void SetSubComponent(bool value);

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void DestroyComponents();
  // Sets csDestroying on this component and the ones it owns.
  void Destroying();

  // Two-way link: when either side goes, the other gets Notification(opRemove).
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);
  bool HasFreeNotification(TComponent* component) const;

  TPersistent* GetOwner() override { return FOwner; }
  String GetNamePath() override;

  // Component-state brackets used by streaming and the designer.
  void SetDesigning(bool value, bool setChildren = true);
  void SetLoadingState(bool value);    // csLoading
  void SetReadingState(bool value);    // csReading
  void SetWritingState(bool value);    // csWriting
  void SetUpdatingState(bool value);   // csUpdating

  // Called after the whole form and its references are read; clears csLoading.
  virtual void Loaded();

 protected:
  // opInsert when a component is inserted into this one's list, opRemove when a component
  // this one owns or watches goes away. The base passes opRemove on to owned components (they
  // may hold the going one without a free notification); opInsert stays with the owner, so that
  // filling an owner with n components costs n notices, not n squared.
  virtual void Notification(TComponent* component, TOperation operation);
  virtual void ValidateRename(TComponent* component, const String& curName, const String& newName);
  virtual void ChangeName(const String& newName) { FName = newName; }

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);
  void RemoveNotification(TComponent* component);
  void RemoveFreeNotifications();
  // The owned components by name, made once an owner holds many (FindComponent, ValidateRename).
  struct TNameIndex;
  void IndexName(TComponent* component);
  void UnindexName(TComponent* component, const String& name);

  TComponent* FOwner = nullptr;
  String FName;
  NativeInt FTag = 0;
  Integer FDesignInfo = 0;
  std::vector<TComponent*> FComponents;
  mutable std::unique_ptr<TNameIndex> FNameIndex;
  std::vector<TComponent*> FFreeNotifies;
  TComponentState FComponentState;
  TComponentStyle FComponentStyle{csInheritable};
};

}  // namespace vcl
