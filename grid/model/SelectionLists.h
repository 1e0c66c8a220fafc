// Unit VnDBGrids: the grid's selected rows (TVnBookmarkList, sorted dataset bookmarks) and
// selected columns (TVnColumnList, sorted by column index).
//
// The row list keeps its bookmarks in the dataset's scan order and answers membership by
// bisection with a one-entry cache; every change goes through the grid's selection bracket.
// Both lists keep their content across a reopened or reordered dataset: the rows by the values
// of key fields, the columns by their collection IDs.
//
// Each list offers three loops: over the selection (the list itself), over the selection or
// else everything (OrAllRows, OrAllCols), over the selection or else the current row or column
// (OrCurrent). GetEnumerator hands out a new enumerator the caller frees; range-for works on the
// lists and on the loop objects:  for (const TBookmark& row : *grid->SelectedRows()->OrAllRows())
// The row loops move the dataset to each row they visit.
#pragma once
#include <iterator>
#include <memory>
#include <vector>

#include "grid/model/GridHelpers.h"
#include "grid/model/LoopIterator.h"
#include "platform/rtl/SysUtils.h"

#include "platform/db/BookmarkArray.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Variant.h"

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;
class TVnColumn;
class TVnBookmarkList;
class TVnColumnList;

// ---- Row loops ----

// Over the selected rows; each step makes the row current.
class TVnBookmarkListEnumerator : public TVnBookmarkEnumerator {
  VCL_CLASS(TVnBookmarkListEnumerator, TVnBookmarkEnumerator)
 public:
  explicit TVnBookmarkListEnumerator(TVnBookmarkList* list) : FList(list) {}
  TBookmark GetCurrent() override;
  bool MoveNext() override;
  void Restart() override;

 protected:
  // Whether the loop walks the selection (else the records), decided at the first step and
  // kept: asked again at each step, a body that selects a row would turn a walk over the
  // records into one over the selection from the record's index, skipping or repeating rows.
  bool OverSelection();

  TVnBookmarkList* FList;
  Integer FIndex = -1;

 private:
  enum class TLoopKind { Undecided, Selection, Records } FKind = TLoopKind::Undecided;
};

// Over the selected rows, or else over every record from the first.
class TVnBookmarkListOrAllRowsEnumerator : public TVnBookmarkListEnumerator {
  VCL_CLASS(TVnBookmarkListOrAllRowsEnumerator, TVnBookmarkListEnumerator)
 public:
  using TVnBookmarkListEnumerator::TVnBookmarkListEnumerator;
  bool MoveNext() override;
};

// Over the selected rows, or else once over the current record.
class TVnBookmarkListOrCurrentEnumerator : public TVnBookmarkListEnumerator {
  VCL_CLASS(TVnBookmarkListOrCurrentEnumerator, TVnBookmarkListEnumerator)
 public:
  using TVnBookmarkListEnumerator::TVnBookmarkListEnumerator;
  bool MoveNext() override;
};

class TVnBookmarkListOrAllRows : public TObject {
  VCL_CLASS(TVnBookmarkListOrAllRows, TObject)
 public:
  explicit TVnBookmarkListOrAllRows(TVnBookmarkList* list) : FList(list) {}
  virtual TVnBookmarkListEnumerator* GetEnumerator() { return TVnBookmarkListOrAllRowsEnumerator::Create(FList); }
  TVnLoopIterator<TVnBookmarkListEnumerator> begin() { return TVnLoopIterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

 protected:
  TVnBookmarkList* FList;
};

class TVnBookmarkListOrCurrent : public TVnBookmarkListOrAllRows {
  VCL_CLASS(TVnBookmarkListOrCurrent, TVnBookmarkListOrAllRows)
 public:
  using TVnBookmarkListOrAllRows::TVnBookmarkListOrAllRows;
  TVnBookmarkListEnumerator* GetEnumerator() override { return TVnBookmarkListOrCurrentEnumerator::Create(FList); }
};

// ---- Column loops (they leave the dataset alone) ----

class TVnColumnListEnumerator : public TVnColumnEnumerator {
  VCL_CLASS(TVnColumnListEnumerator, TVnColumnEnumerator)
 public:
  explicit TVnColumnListEnumerator(TVnColumnList* list) : FList(list) {}
  TVnColumn* GetCurrent() override;
  bool MoveNext() override;
  void Restart() override;

 protected:
  // Decided at the first step and kept, as for the row loops: a body that selects a column must
  // not move the walk onto the selection half-way.
  bool OverSelection();

  TVnColumnList* FList;
  Integer FIndex = -1;

 private:
  enum class TLoopKind { Undecided, Selection, Others } FKind = TLoopKind::Undecided;
};

// Over the selected columns, or else over every column of the grid (hidden ones too).
class TVnColumnListOrAllColsEnumerator : public TVnColumnListEnumerator {
  VCL_CLASS(TVnColumnListOrAllColsEnumerator, TVnColumnListEnumerator)
 public:
  using TVnColumnListEnumerator::TVnColumnListEnumerator;
  TVnColumn* GetCurrent() override;
  bool MoveNext() override;
};

// Over the selected columns, or else once over the grid's current column.
class TVnColumnListOrCurrentEnumerator : public TVnColumnListEnumerator {
  VCL_CLASS(TVnColumnListOrCurrentEnumerator, TVnColumnListEnumerator)
 public:
  using TVnColumnListEnumerator::TVnColumnListEnumerator;
  TVnColumn* GetCurrent() override;
  bool MoveNext() override;
};

class TVnColumnListOrAllCols : public TObject {
  VCL_CLASS(TVnColumnListOrAllCols, TObject)
 public:
  explicit TVnColumnListOrAllCols(TVnColumnList* list) : FList(list) {}
  virtual TVnColumnListEnumerator* GetEnumerator() { return TVnColumnListOrAllColsEnumerator::Create(FList); }
  TVnLoopIterator<TVnColumnListEnumerator> begin() { return TVnLoopIterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

 protected:
  TVnColumnList* FList;
};

class TVnColumnListOrCurrent : public TVnColumnListOrAllCols {
  VCL_CLASS(TVnColumnListOrCurrent, TVnColumnListOrAllCols)
 public:
  using TVnColumnListOrAllCols::TVnColumnListOrAllCols;
  TVnColumnListEnumerator* GetEnumerator() override { return TVnColumnListOrCurrentEnumerator::Create(FList); }
};

// ---- The lists ----

class TVnBookmarkList : public TObject {
  VCL_CLASS(TVnBookmarkList, TObject)
 public:
  explicit TVnBookmarkList(TVnCustomDBGrid* grid) : FGrid(grid) {}
  ~TVnBookmarkList() override;

  TVnCustomDBGrid* Grid() const { return FGrid; }
  // The loops (see the unit's head); the loop objects belong to the list.
  TVnBookmarkListEnumerator* GetEnumerator() { return TVnBookmarkListEnumerator::Create(this); }
  TVnLoopIterator<TVnBookmarkListEnumerator> begin() { return TVnLoopIterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }
  TVnBookmarkListOrAllRows* OrAllRows();
  TVnBookmarkListOrCurrent* OrCurrent();
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  TBookmark Items(Integer index) const;
  // The bookmarks in the dataset's scan order.
  const TBookmarkArray& List() const { return FList; }
  // The dataset may have changed its scan order (sort, index, filter): the next membership
  // test checks that the bookmarks still follow it and sorts them again when not.
  void OrderChanged() { FOrderChecked = false; }
  // Keeps the key values of the selected records (empty: the grid's KeyFields) and selects
  // the records that carry them again, after a sort, a refilter or a reopening.
  void Save(const String& keyFields);
  void Restore(const String& keyFields);
  Integer SavedCount() const { return static_cast<Integer>(FSave.size()); }
  // Empties the list; a non-empty list repaints the rows and announces saClear.
  void Clear();
  // Deletes the selected records from the dataset, last first; a failing record and the ones
  // before it stay selected, and the error propagates.
  void Delete();
  // Index of the bookmark, or of the place it would take (found tells which).
  bool Find(const TBookmark& item, Integer& index);
  Integer IndexOf(const TBookmark& item);
  // Drops the bookmarks whose records are gone; true when any was dropped.
  bool Refresh();
  bool CurrentRowSelected();
  void SetCurrentRowSelected(bool value);
  // The grid's data link opened or closed.
  void LinkActive(bool value);
  bool LinkIsActive() const { return FLinkActive; }

 protected:
  friend class TVnCustomDBGrid;
  friend class TVnBookmarkListEnumerator;
  friend class TVnBookmarkListOrAllRowsEnumerator;
  friend class TVnBookmarkListOrCurrentEnumerator;
  Integer Compare(const TBookmark& a, const TBookmark& b) const;
  TBookmark CurrentRow() const;
  void SetCurrentRow(const TBookmark& bookmark);
  void InsertItem(Integer index, const TBookmark& item);
  void DeleteItem(Integer index);
  // Select all: a bookmark that comes after every listed one in scan order.
  void AppendItem(const TBookmark& item);
  // Appends bookmarks that come after every listed one, in their order (taken over whole when
  // the list is empty).
  void AppendItems(TBookmarkArray&& items);
  void ClearItems();
  void DataChanged();

 private:
  TDataSet* DataSet() const;
  String KeyOf(const String& keyFields) const;
  void CheckOrder();
  // Empties the list and hands its room back.
  void ReleaseItems();

  std::vector<Variant> FSave;
  // The saved key values as text, matched against the records in one walk of the dataset.
  std::vector<String> FSaveText;
  TBookmarkArray FList;
  TVnCustomDBGrid* FGrid;
  TBookmark FCache;
  Integer FCacheIndex = -1;
  bool FCacheFind = false;
  bool FLinkActive = false;
  bool FOrderChecked = true;
  TVnBookmarkListOrAllRows* FOrAllRows = nullptr;
  TVnBookmarkListOrCurrent* FOrCurrent = nullptr;
};

class TVnColumnList : public TObject {
  VCL_CLASS(TVnColumnList, TObject)
 public:
  explicit TVnColumnList(TVnCustomDBGrid* grid) : FGrid(grid) {}
  ~TVnColumnList() override;

  TVnCustomDBGrid* Grid() const { return FGrid; }
  // The loops (see the unit's head); the loop objects belong to the list.
  TVnColumnListEnumerator* GetEnumerator() { return TVnColumnListEnumerator::Create(this); }
  TVnLoopIterator<TVnColumnListEnumerator> begin() { return TVnLoopIterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }
  TVnColumnListOrAllCols* OrAllCols();
  TVnColumnListOrCurrent* OrCurrent();
  // While the list is not built it is the grid's column range; readers build it first.
  Integer Count() const {
    RefreshList();
    return static_cast<Integer>(FList.size());
  }
  TVnColumn* Items(Integer index) const {
    RefreshList();
    return FList.at(static_cast<size_t>(index));
  }
  // Whether the column at that collection index is selected; setting one makes the list
  // itself the selection (no longer the grid's range).
  bool GetColumn(Integer index);
  void SetColumn(Integer index, bool value);
  bool CurrentColSelected();
  void SetCurrentColSelected(bool value);
  void Clear();
  // A column that goes leaves the list.
  void Remove(TVnColumn* column);
  // Index of the column, or of the place it would take (found tells which).
  bool Find(TVnColumn* item, Integer& index);
  Integer IndexOf(TVnColumn* item);
  // Keeps the IDs of the listed columns and selects the columns that still carry them.
  void Save();
  void Restore();
  // The list follows the grid's column range (not built yet, or built from it).
  bool AutoRefresh() const { return !FBuilt || FAutoRefresh; }
  // Builds the list from the grid's range when it is not built.
  void RefreshList() const;
  // Drops the built list, so that it follows the range again.
  void NeedRefresh();

 protected:
  static Integer Compare(TVnColumn* a, TVnColumn* b);
  void ListChanged(bool value) const;

 private:
  std::vector<Integer> FSave;
  mutable std::vector<TVnColumn*> FList;
  TVnCustomDBGrid* FGrid;
  mutable TVnColumn* FCache = nullptr;
  mutable Integer FCacheIndex = -1;
  mutable bool FCacheFind = false;
  mutable bool FAutoRefresh = true;
  mutable bool FBuilt = false;
  TVnColumnListOrAllCols* FOrAllCols = nullptr;
  TVnColumnListOrCurrent* FOrCurrent = nullptr;
};

}  // namespace VnDBGrids
