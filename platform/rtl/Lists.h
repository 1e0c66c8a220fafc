// Pointer lists, object lists and bit sets of the run-time library.
//
// TList keeps untyped pointers and tells the virtual Notify about every pointer that enters
// or leaves, so that a descendant owning its items can free them. Destroy lists with Free():
// the items are released in BeforeDestruction, where the descendant's Notify still runs.
#pragma once
#include <functional>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"

namespace vcl {

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

// <0 when item1 sorts before item2, 0 when equal, >0 after.
using TListSortCompare = Integer (*)(Pointer item1, Pointer item2);
using TListSortCompareFunc = std::function<Integer(Pointer item1, Pointer item2)>;

// Raises EListError "List index out of bounds (index)".
[[noreturn]] void RaiseListIndexError(Integer index);

class TList : public TObject {
  VCL_CLASS(TList, TObject)
 public:
  TList() = default;
  ~TList() override;
  void BeforeDestruction() override;

  Integer Count() const { return static_cast<Integer>(FList.size()); }
  // Growing adds nil items; shrinking deletes the last items (with their notices).
  void SetCount(Integer value);
  Integer Capacity() const { return static_cast<Integer>(FList.capacity()); }
  // Raises EListError when the capacity would fall below Count.
  void SetCapacity(Integer value);

  Pointer Items(Integer index) const;
  // Replacing an item gives lnDeleted for the old and lnAdded for the new one.
  void SetItems(Integer index, Pointer item);
  Pointer First() const { return Items(0); }
  Pointer Last() const { return Items(Count() - 1); }

  Integer Add(Pointer item);
  void Insert(Integer index, Pointer item);  // 0 <= index <= Count
  void Delete(Integer index);
  // Deletes the first occurrence; returns its former index or -1.
  Integer Remove(Pointer item);
  // Takes the first occurrence out without deleting it (lnExtracted); nil when absent.
  Pointer Extract(Pointer item);
  Integer IndexOf(Pointer item) const;  // by identity, -1 when absent
  void Exchange(Integer index1, Integer index2);
  // Moves an item to another position; no notices, the item stays in the list.
  void Move(Integer curIndex, Integer newIndex);
  void Clear();
  // Removes the nil items.
  void Pack();
  // A stable sort; a comparison that raises leaves the list as it was.
  void Sort(TListSortCompare compare);
  void SortList(const TListSortCompareFunc& compare);

  const std::vector<Pointer>& List() const { return FList; }
  auto begin() const { return FList.begin(); }
  auto end() const { return FList.end(); }

 protected:
  virtual void Notify(Pointer ptr, TListNotification action) {}

 private:
  void CheckIndex(Integer index) const;

  std::vector<Pointer> FList;
};

// A list of objects that frees the objects it deletes while OwnsObjects is true (the default).
// Extract hands an object out without freeing it.
class TObjectList : public TList {
  VCL_CLASS(TObjectList, TList)
 public:
  explicit TObjectList(bool ownsObjects = true) : FOwnsObjects(ownsObjects) {}
  ~TObjectList() override;

  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool value) { FOwnsObjects = value; }

  TObject* Items(Integer index) const { return static_cast<TObject*>(TList::Items(index)); }
  void SetItems(Integer index, TObject* item) { TList::SetItems(index, item); }
  TObject* First() const { return Items(0); }
  TObject* Last() const { return Items(Count() - 1); }
  Integer Add(TObject* item) { return TList::Add(item); }
  void Insert(Integer index, TObject* item) { TList::Insert(index, item); }
  Integer Remove(TObject* item) { return TList::Remove(item); }
  TObject* Extract(TObject* item) { return static_cast<TObject*>(TList::Extract(item)); }
  Integer IndexOf(TObject* item) const { return TList::IndexOf(item); }
  // The index of the first object of class cls (exactly, or a descendant when !exact).
  Integer FindInstanceOf(TClass cls, bool exact = true, Integer startAt = 0) const;

 protected:
  void Notify(Pointer ptr, TListNotification action) override;

 private:
  bool FOwnsObjects;
};

// A typed view of TList for pointers to T; it does not own the items.
template <class T>
class TListOf : public TList {
 public:
  static TListOf* Create() { return TObject::CreateObject<TListOf>(); }
  T* Items(Integer index) const { return static_cast<T*>(TList::Items(index)); }
  void SetItems(Integer index, T* item) { TList::SetItems(index, item); }
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }
  Integer Add(T* item) { return TList::Add(item); }
  void Insert(Integer index, T* item) { TList::Insert(index, item); }
  Integer Remove(T* item) { return TList::Remove(item); }
  T* Extract(T* item) { return static_cast<T*>(TList::Extract(item)); }
  Integer IndexOf(const T* item) const { return TList::IndexOf(const_cast<T*>(item)); }
};

// A typed TObjectList for descendants of TObject; owns its items like TObjectList.
template <class T>
class TObjectListOf : public TObjectList {
 public:
  explicit TObjectListOf(bool ownsObjects = true) : TObjectList(ownsObjects) {}
  static TObjectListOf* Create(bool ownsObjects = true) {
    return TObject::CreateObject<TObjectListOf>(ownsObjects);
  }
  T* Items(Integer index) const { return static_cast<T*>(TObjectList::Items(index)); }
  void SetItems(Integer index, T* item) { TObjectList::SetItems(index, item); }
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }
  Integer Add(T* item) { return TObjectList::Add(item); }
  void Insert(Integer index, T* item) { TObjectList::Insert(index, item); }
  Integer Remove(T* item) { return TObjectList::Remove(item); }
  T* Extract(T* item) { return static_cast<T*>(TObjectList::Extract(item)); }
  Integer IndexOf(const T* item) const { return TObjectList::IndexOf(const_cast<T*>(item)); }
};

// A growable array of bits. Setting a bit beyond Size grows the set; reading beyond Size or
// any negative index raises EBitsError.
class TBits : public TObject {
  VCL_CLASS(TBits, TObject)
 public:
  TBits() = default;

  Integer Size() const { return FSize; }
  void SetSize(Integer value);
  bool Bits(Integer index) const;
  void SetBits(Integer index, bool value);
  // The index of the lowest clear bit; Size when every bit is set.
  Integer OpenBit() const;

 private:
  using Word64 = unsigned long long;
  static constexpr Integer BitsPerWord = 64;

  std::vector<Word64> FWords;
  Integer FSize = 0;
};

}  // namespace vcl
