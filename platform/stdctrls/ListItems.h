// The items of a list box or a combo box: a string list whose lines are records the control
// reads directly (text, object, selection, check state, measured height), so that everything an
// item carries moves with it when the lines are moved, exchanged or sorted.
#pragma once
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/stdctrls/CheckBox.h"

namespace vcl {

struct TListItem {
  String Text;
  TObject* Object = nullptr;
  bool Selected = false;
  // The check list box's marks.
  TCheckBoxState State = cbUnchecked;
  bool Enabled = true;
  bool Header = false;
  // The height an owner-drawn variable list measured; -1 until measured.
  Integer Height = -1;
};

// The control that owns the items hears of every change after it happened.
class TListItemsOwner {
 public:
  virtual ~TListItemsOwner() = default;
  virtual void ItemInserted(Integer index) = 0;
  virtual void ItemDeleted(Integer index) = 0;
  // Text or object of one item replaced.
  virtual void ItemChanged(Integer index) = 0;
  // Anything else: cleared, moved, exchanged, sorted.
  virtual void ItemsReordered() = 0;
  // The outermost BeginUpdate (true) and its EndUpdate (false).
  virtual void ItemsUpdating(bool updating) = 0;
};

class TListItems : public TStrings {
  VCL_CLASS(TListItems, TStrings)
 public:
  explicit TListItems(TListItemsOwner* owner) : FOwnerControl(owner) {}

  // A sorted list puts added lines at their place (case-insensitive, after equal lines);
  // Insert still puts a line where it is asked to, as the system's lists do.
  bool Sorted() const { return FSorted; }
  void SetSorted(bool value);
  Integer Add(const String& s) override;
  Integer AddObject(const String& s, TObject* object) override;
  void Insert(Integer index, const String& s) override;
  void InsertObject(Integer index, const String& s, TObject* object) override;
  void Delete(Integer index) override;
  void Clear() override;
  void Move(Integer curIndex, Integer newIndex) override;
  void Exchange(Integer index1, Integer index2) override;

  // The records, for the owning control (unchecked index: callers check).
  TListItem& Item(Integer index) { return FItems[static_cast<size_t>(index)]; }
  const TListItem& Item(Integer index) const { return FItems[static_cast<size_t>(index)]; }
  // The first item whose text starts with prefix (case-insensitive), searching from `from`
  // and wrapping around; -1 when none.
  Integer FindPrefix(const String& prefix, Integer from = 0) const;
  // The first item equal to s exactly (case and all); -1 when none.
  Integer FindExact(const String& s) const;

 protected:
  String Get(Integer index) const override;
  Integer GetCount() const override { return static_cast<Integer>(FItems.size()); }
  TObject* GetObject(Integer index) const override;
  void Put(Integer index, const String& s) override;
  void PutObject(Integer index, TObject* object) override;
  void SetUpdateState(bool updating) override;
  Integer CompareStrings(const String& s1, const String& s2) const override;

 private:
  void CheckIndex(Integer index) const;
  void InsertItem(Integer index, TListItem item);
  void SortItems();

  TListItemsOwner* FOwnerControl;
  std::vector<TListItem> FItems;
  bool FSorted = false;
};

// Typing to find an item: the characters typed within `delay` ms of each other make one text,
// and the search goes to the next item it begins (case-insensitive). Pressing one letter again
// and again steps through the items it begins.
class TTypeSearch {
 public:
  // The item to go to for the typed character, from the focused item `current`; -1 when none.
  Integer Find(const TListItems* items, Char ch, Integer current, Cardinal delay);
  void Reset() { FTyped.clear(); }

 private:
  String FTyped;
  Cardinal FLastTime = 0;
};

}  // namespace vcl
