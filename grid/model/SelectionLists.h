// Unit VnDBGrids: the grid's selected rows (TVnBookmarkList, sorted dataset bookmarks) and
// selected columns (TVnColumnList, sorted by column index).
//
// GAP: selecting, membership by bisection, saving by key values and the loops come with the
// multi-selection; for now the lists hold what the grid puts in and are emptied by it.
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
  void Clear();
  // The grid's data link opened or closed.
  void LinkActive(bool value);
  bool LinkIsActive() const { return FLinkActive; }

 private:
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
