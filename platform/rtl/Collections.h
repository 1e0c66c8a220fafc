// Collections: ordered, owning lists of persistent items created through a class reference.
//
// Life of an item: the TCollectionItem constructor puts it into its collection (Collection(),
// Index() and ID() work in descendant constructors); the collection hears of it (cnAdded and
// a change of all items) in AfterConstruction, once the whole item is built. Freeing an item
// takes it out of its collection with cnDeleting while it is still whole.
#pragma once
#include <functional>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"

namespace vcl {

class TCollection;
class TCollectionItem;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

// Told of every collection item that is being destroyed (a design host forgets it).
using TCollectionItemDestroyedHook = std::function<void(TCollectionItem* item)>;
// Installs the process-wide hook and returns the one it replaces (empty for none).
TCollectionItemDestroyedHook SetCollectionItemDestroyedHook(TCollectionItemDestroyedHook hook);

class TCollectionItem : public TPersistent {
  VCL_CLASS(TCollectionItem, TPersistent)
 public:
  using TCtorArgs = std::tuple<TCollection*>;

  // A nil collection gives a free-standing item.
  explicit TCollectionItem(TCollection* collection);
  ~TCollectionItem() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

  TCollection* Collection() const { return FCollection; }
  // Leaves the current collection (cnExtracting) and joins the new one with a new ID.
  virtual void SetCollection(TCollection* value);
  // Unique within the collection, given on insert, kept across moves.
  Integer ID() const { return FID; }
  // The position in the collection, -1 without one.
  Integer Index() const;
  // Moves the item to value; the items in between shift by one. Announces a change of all items.
  virtual void SetIndex(Integer value);
  String DisplayName() { return GetDisplayName(); }
  virtual void SetDisplayName(const String& value);

  TPersistent* GetOwner() override;
  // "<collection path>[index]", or the class name without a collection.
  String GetNamePath() override;

 protected:
  // The class name unless a descendant knows better.
  virtual String GetDisplayName();
  // Tells the collection (Update(this), or Update(nil) for allItems) unless it is updating.
  void Changed(bool allItems);

 private:
  friend class TCollection;

  TCollection* FCollection = nullptr;
  Integer FID = 0;
  bool FConstructed = false;  // AfterConstruction has run
  bool FAnnounced = false;    // the collection got cnAdded for it
  bool FHookCalled = false;   // the destroyed hook has seen it
  mutable Integer FIndexHint = -1;  // the position when last known; checked before it is used
};

class TCollectionEnumerator : public TObject {
  VCL_CLASS(TCollectionEnumerator, TObject)
 public:
  explicit TCollectionEnumerator(TCollection* collection) : FCollection(collection) {}
  virtual TCollectionItem* GetCurrent();
  virtual bool MoveNext();
  TCollectionItem* Current() { return GetCurrent(); }

 protected:
  TCollection* FCollection;
  Integer FIndex = -1;
};

// Walks a collection in a range-for; an item deleted on the way ends or shortens the walk,
// never reads past the end.
class TCollectionIterator {
 public:
  TCollectionIterator(const TCollection* collection, Integer index) : FCollection(collection), FIndex(index) {}
  TCollectionItem* operator*() const;
  TCollectionIterator& operator++() {
    ++FIndex;
    return *this;
  }
  bool operator==(const TCollectionIterator& other) const;

 private:
  bool AtEnd() const;
  const TCollection* FCollection;
  Integer FIndex;
};

class TCollection : public TPersistent {
  VCL_CLASS(TCollection, TPersistent)
 public:
  // itemClass must descend from TCollectionItem (EInvalidOperation otherwise).
  explicit TCollection(TClass itemClass);
  ~TCollection() override;
  // Frees the items while the collection is whole, without Update calls.
  void BeforeDestruction() override;

  TClass ItemClass() const { return FItemClass; }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TCollectionItem* Items(Integer index) const;
  // Copies source into the item at index through the item's Assign.
  void SetItems(Integer index, TCollectionItem* source);

  // Creates an item of ItemClass at the end.
  TCollectionItem* Add();
  // Creates an item and moves it to index (0 <= index <= Count) through its SetIndex.
  TCollectionItem* Insert(Integer index);
  void Delete(Integer index);
  void Clear();
  // Clear, and IDs start again at 0.
  void ClearAndResetID();
  void Exchange(Integer index1, Integer index2);
  void Move(Integer curIndex, Integer newIndex);
  TCollectionItem* FindItemID(Integer id) const;

  // From another collection: BeginUpdate; Clear; Add()->Assign(item) for each; EndUpdate.
  void Assign(TPersistent* source) override;

  // Nest; Update(nil) runs once when the outermost update ends, never inside.
  virtual void BeginUpdate();
  virtual void EndUpdate();
  Integer UpdateCount() const { return FUpdateCount; }

  TPersistent* Owner() { return GetOwner(); }
  // The owner's property that holds this collection ("Columns"), for name paths.
  const String& PropName() const { return FPropName; }
  void SetPropName(const String& value) { FPropName = value; }
  // "<owner path>.<PropName>" when both are known, else the class name.
  String GetNamePath() override;

  // A new enumerator; the caller frees it.
  TCollectionEnumerator* GetEnumerator() { return TCollectionEnumerator::Create(this); }
  TCollectionIterator begin() const { return TCollectionIterator(this, 0); }
  TCollectionIterator end() const { return TCollectionIterator(this, MaxInt); }

 protected:
  // item is the one that changed, or nil when all did (or the list itself).
  virtual void Update(TCollectionItem* item) {}
  virtual void Notify(TCollectionItem* item, TCollectionNotification action) {}
  // Update(nil) unless an update is open.
  void Changed();

 private:
  friend class TCollectionItem;

  void InsertItem(TCollectionItem* item);
  void AnnounceItem(TCollectionItem* item);
  void RemoveItem(TCollectionItem* item, TCollectionNotification action);
  void DropItem(TCollectionItem* item) noexcept;
  void FreeAllItems();

  TClass FItemClass;
  std::vector<TCollectionItem*> FItems;
  Integer FUpdateCount = 0;
  Integer FNextID = 0;
  String FPropName;
};

// A collection with an owner of its own (a component or another persistent object).
class TOwnedCollection : public TCollection {
  VCL_CLASS(TOwnedCollection, TCollection)
 public:
  TOwnedCollection(TPersistent* owner, TClass itemClass) : TCollection(itemClass), FOwner(owner) {}
  TPersistent* GetOwner() override { return FOwner; }

 private:
  TPersistent* FOwner;
};

}  // namespace vcl
