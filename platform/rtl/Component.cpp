/*
 * Implements TPersistent's copy protocol and TComponent's ownership, naming and free-notification
 * rules. Assign hands the copy to the source's AssignTo, and a failed copy ends in EConvertError.
 * An owner keeps an ordered list of the components it owns, and each one points back through
 * FOwner; once the owner holds 32 or more, lookups use a case-insensitive name map that Insert,
 * Remove and SetName keep in step. Free notifications are two-way links, so the going side tells
 * each partner with Notification(opRemove). Destruction marks the whole subtree csDestroying,
 * tells partners and the owner, leaves the owner, then frees owned components last first.
 */
#include "platform/rtl/Component.h"

#include <algorithm>
#include <unordered_map>

namespace vcl {

namespace {
// Component names are identifiers: ASCII case folding is enough to compare them.
bool SameName(const String& a, const String& b) {
  // ASCII-only folding never changes length, so a size mismatch can never match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

// Owners with fewer components search their list.
constexpr size_t NameIndexFrom = 32;

// The first character must be a letter or '_', and later ones may also be digits, all ASCII: "_a1"
// passes, while "1a", "" and any non-ASCII byte fail.
bool IsValidIdent(const String& s) {
  if (s.empty()) return false;
  auto first = [](unsigned char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!first(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin() + 1, s.end(), [&](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return first(u) || (u >= '0' && u <= '9');
  });
}
}  // namespace

// ---- TPersistent ---------------------------------------------------------------------------

void TPersistent::Assign(TPersistent* source) {
  // A nil source raises with "nil" as its name; otherwise the source copies itself in through
  // AssignTo.
  if (source)
    source->AssignTo(this);
  else
    AssignError(nullptr);
}

// The roles are swapped on purpose, so the message reads "Cannot assign a <source> to a <dest>".
void TPersistent::AssignTo(TPersistent* dest) { dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* source) {
  String sourceName = source ? source->ClassName() : String("nil");
  throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

// Recurses up the owner chain and joins each level with a dot; an owner with an empty path leaves
// just the class name.
String TPersistent::GetNamePath() {
  String result = ClassName();
  if (TPersistent* owner = GetOwner()) {
    String ownerPath = owner->GetNamePath();
    if (!ownerPath.empty()) result = ownerPath + "." + result;
  }
  return result;
}

// ---- TComponent ----------------------------------------------------------------------------

struct TComponent::TNameIndex {
  // Folds a-z before hashing, exactly as SameName does, so names that SameName treats as equal get
  // equal hashes, which the unordered_map requires.
  struct TNameHash {
    size_t operator()(const String& s) const {
      size_t h = 14695981039346656037ull;
      for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z') u -= 32;
        h = (h ^ u) * 1099511628211ull;
      }
      return h;
    }
  };
  struct TSameName {
    bool operator()(const String& a, const String& b) const { return SameName(a, b); }
  };
  std::unordered_map<String, TComponent*, TNameHash, TSameName> Map;
};

// try_emplace keeps whichever component was indexed first under a name; unnamed components are
// never indexed.
void TComponent::IndexName(TComponent* component) {
  if (FNameIndex && !component->FName.empty()) FNameIndex->Map.try_emplace(component->FName, component);
}

// Erases only an entry that belongs to this component, so another component's entry under the same
// name survives.
void TComponent::UnindexName(TComponent* component, const String& name) {
  if (!FNameIndex || name.empty()) return;
  auto it = FNameIndex->Map.find(name);
  if (it != FNameIndex->Map.end() && it->second == component) FNameIndex->Map.erase(it);
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Objects deleted without Free still leave their partners and owner cleanly.
  if (!FComponentState.Contains(csDestroying)) {
    Destroying();
    RemoveFreeNotifications();
    if (FOwner) FOwner->RemoveComponent(this);
  }
  // Runs whichever path led here, so owned components are always freed with their owner.
  DestroyComponents();
}

void TComponent::BeforeDestruction() {
  inherited::BeforeDestruction();
  Destroying();
  RemoveFreeNotifications();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::Destroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  FNameIndex.reset();  // what it owns leaves one by one now: no index kept up for it
  // Marks the whole owned subtree before any of it is freed.
  for (TComponent* c : FComponents) c->Destroying();
}

TComponent* TComponent::Components(Integer index) const {
  if (index < 0 || index >= ComponentCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return FComponents[static_cast<size_t>(index)];
}

Integer TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  auto& list = FOwner->FComponents;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

TComponent* TComponent::FindComponent(const String& name) const {
  if (name.empty()) return nullptr;
  // Built lazily on the first lookup once the owner holds 32 or more components, but never while
  // destroying, after Destroying dropped it; the member is mutable so this const method can build
  // it.
  if (!FNameIndex && FComponents.size() >= NameIndexFrom && !FComponentState.Contains(csDestroying)) {
    FNameIndex = std::make_unique<TNameIndex>();
    for (TComponent* c : FComponents)
      if (!c->FName.empty()) FNameIndex->Map.try_emplace(c->FName, c);
  }
  if (FNameIndex) {
    auto it = FNameIndex->Map.find(name);
    return it == FNameIndex->Map.end() ? nullptr : it->second;
  }
  // Below the threshold, a forward case-insensitive scan returns the first match.
  for (TComponent* c : FComponents)
    if (SameName(c->FName, name)) return c;
  return nullptr;
}

void TComponent::SetName(const String& value) {
  // Uses exact equality, so a rename that only changes case still goes ahead.
  if (FName == value) return;
  if (!value.empty() && !IsValidIdent(value))
    throw EComponentError("'" + value + "' is not a valid component name");
  // Without an owner, the component validates itself with a nil component, which the base check
  // ignores.
  if (FOwner)
    FOwner->ValidateRename(this, FName, value);
  else
    ValidateRename(nullptr, FName, value);
  // ChangeName is virtual and may store something other than value, so the index follows FName as
  // it ends up.
  const String old = FName;
  ChangeName(value);
  if (FOwner && FName != old) {
    FOwner->UnindexName(this, old);
    FOwner->IndexName(this);
  }
}

void TComponent::ValidateRename(TComponent* component, const String& curName, const String& newName) {
  // Checks only components this one owns, and skips renames that only change case; finding the
  // component itself is no clash.
  if (component && !SameName(curName, newName) && component->FOwner == this) {
    TComponent* other = FindComponent(newName);
    if (other && other != component)
      throw EComponentError("A component named " + newName + " already exists");
  }
}

void TComponent::SetSubComponent(bool value) {
  if (value)
    FComponentStyle.Include(csSubComponent);
  else
    FComponentStyle.Exclude(csSubComponent);
}

void TComponent::InsertComponent(TComponent* component) {
  // The name is checked with an empty current name before the list changes, so a clash leaves the
  // owner untouched.
  ValidateRename(component, "", component->FName);
  Insert(component);
  if (FComponentState.Contains(csDesigning)) component->SetDesigning(true);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  // With an empty new name, FindComponent returns nil, so this check cannot raise here.
  ValidateRename(component, component->FName, "");
  // Sent before Remove, so the owner's other components hear of it while the component is still
  // listed.
  Notification(component, opRemove);
  Remove(component);
}

void TComponent::Insert(TComponent* component) {
  FComponents.push_back(component);
  component->FOwner = this;
  IndexName(component);
}

void TComponent::Remove(TComponent* component) {
  // The last first: tear-down removes from the end.
  auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
  // std::next(it).base() is the forward iterator to the element found in reverse.
  if (it != FComponents.rend()) FComponents.erase(std::next(it).base());
  component->FOwner = nullptr;
  UnindexName(component, component->FName);
}

void TComponent::DestroyComponents() {
  // The last first, as the platform does; each leaves the list before it is freed so that it
  // does not call back into this (possibly half-destroyed) owner.
  while (!FComponents.empty()) {
    TComponent* instance = FComponents.back();
    Remove(instance);
    instance->Free();
  }
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation != opRemove) return;
  // Drops the link both ways, so nothing later notifies the going component.
  if (component) RemoveFreeNotification(component);
  // Owned components hear of it too; the list may shrink while they react. Not while this one
  // is going: they go with it, and what they hold of each other or of outsiders is cleared
  // through their free notifications (a pass over all of them for each one freed would make
  // freeing an owner quadratic).
  if (FComponentState.Contains(csDestroying)) return;
  // Walks backwards and clamps i to the new count after each call. With 5 components, after
  // notifying index 4, i becomes 3; if that reaction removed two components, the count is 3 and i
  // becomes 2.
  Integer i = ComponentCount() - 1;
  while (i >= 0) {
    FComponents[static_cast<size_t>(i)]->Notification(component, operation);
    --i;
    if (i >= ComponentCount()) i = ComponentCount() - 1;
  }
}

void TComponent::FreeNotification(TComponent* component) {
  // Nil and self are ignored.
  if (!component || component == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(component);
    // The reverse call adds the back link, and the find stops the recursion. A adds B and calls
    // B.FreeNotification(A); B adds A and calls back, and A already holds B.
    component->FreeNotification(this);
  }
  FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveNotification(TComponent* component) {
  auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component);
  if (it != FFreeNotifies.end()) FFreeNotifies.erase(it);
}

// Removes both directions of the link.
void TComponent::RemoveFreeNotification(TComponent* component) {
  RemoveNotification(component);
  component->RemoveNotification(this);
}

bool TComponent::HasFreeNotification(TComponent* component) const {
  return std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) != FFreeNotifies.end();
}

void TComponent::RemoveFreeNotifications() {
  // Each partner hears of it while this component is still whole; a partner may drop or add
  // links while it reacts, so the list is re-read every round.
  while (!FFreeNotifies.empty()) {
    TComponent* partner = FFreeNotifies.back();
    // Popped before the partner reacts, and its back link is removed first, so a reaction that
    // unlinks again finds nothing left to remove.
    FFreeNotifies.pop_back();
    partner->RemoveNotification(this);
    partner->Notification(this, opRemove);
  }
}

// A component's path is its name alone, with no owner prefix.
String TComponent::GetNamePath() { return FName; }

void TComponent::SetDesigning(bool value, bool setChildren) {
  if (value)
    FComponentState.Include(csDesigning);
  else
    FComponentState.Exclude(csDesigning);
  // With the default, the flag reaches the whole owned subtree.
  if (setChildren)
    for (TComponent* c : FComponents) c->SetDesigning(value, true);
}

void TComponent::SetLoadingState(bool value) {
  if (value) FComponentState.Include(csLoading); else FComponentState.Exclude(csLoading);
}
void TComponent::SetReadingState(bool value) {
  if (value) FComponentState.Include(csReading); else FComponentState.Exclude(csReading);
}
void TComponent::SetWritingState(bool value) {
  if (value) FComponentState.Include(csWriting); else FComponentState.Exclude(csWriting);
}
void TComponent::SetUpdatingState(bool value) {
  if (value) FComponentState.Include(csUpdating); else FComponentState.Exclude(csUpdating);
}

// Clears only csLoading; other state flags stay as they are.
void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

}  // namespace vcl
