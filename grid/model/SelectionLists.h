// Unit VnDBGrids: the grid's selected rows (TVnBookmarkList, sorted dataset bookmarks) and
// selected columns (TVnColumnList, sorted by column index).
//
// The row list keeps its bookmarks in the dataset's scan order and answers membership by
// bisection with a one-entry cache; every change goes through the grid's selection bracket.
// GAP: saving and restoring by key values, the loops and the column list's selecting follow.
#pragma once
#include <vector>

#include "platform/db/DBTypes.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Variant.h"

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;
class TVnColumn;

class TVnBookmarkList : public TObject {
  VCL_CLASS(TVnBookmarkList, TObject)
 public:
  explicit TVnBookmarkList(TVnCustomDBGrid* grid) : FGrid(grid) {}

  TVnCustomDBGrid* Grid() const { return FGrid; }
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  const TBookmark& Items(Integer index) const { return FList.at(static_cast<size_t>(index)); }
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
  Integer Compare(const TBookmark& a, const TBookmark& b) const;
  TBookmark CurrentRow() const;
  void SetCurrentRow(const TBookmark& bookmark);
  void InsertItem(Integer index, const TBookmark& item);
  void DeleteItem(Integer index);
  void DataChanged();

 private:
  TDataSet* DataSet() const;

  std::vector<Variant> FSave;
  std::vector<TBookmark> FList;
  TVnCustomDBGrid* FGrid;
  TBookmark FCache;
  Integer FCacheIndex = -1;
  bool FCacheFind = false;
  bool FLinkActive = false;
};

class TVnColumnList : public TObject {
  VCL_CLASS(TVnColumnList, TObject)
 public:
  explicit TVnColumnList(TVnCustomDBGrid* grid) : FGrid(grid) {}

  TVnCustomDBGrid* Grid() const { return FGrid; }
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  TVnColumn* Items(Integer index) const { return FList.at(static_cast<size_t>(index)); }
  void Clear();
  // A column that goes leaves the list.
  void Remove(TVnColumn* column);
  // Index of the column, or of the place it would take (found tells which).
  bool Find(TVnColumn* item, Integer& index);
  Integer IndexOf(TVnColumn* item);

 protected:
  static Integer Compare(TVnColumn* a, TVnColumn* b);

 private:
  std::vector<Integer> FSave;
  std::vector<TVnColumn*> FList;
  TVnCustomDBGrid* FGrid;
  TVnColumn* FCache = nullptr;
  Integer FCacheIndex = -1;
  bool FCacheFind = false;
  bool FAutoRefresh = true;
};

}  // namespace VnDBGrids
