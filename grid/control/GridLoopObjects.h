// The grid's loop objects: every record (DataRows), the current record (CurrentRow) and the
// current column (CurrentCol). Each hands out a new enumerator the caller frees, and range-for
// works on them:  for (const TBookmark& row : *grid->DataRows()) ...
// The record loops move the dataset; wrap them in DisablePosition/EnablePosition to put the
// cursor back, or use ForEachDataRow, which does.
#pragma once
#include "grid/model/Columns.h"
#include "grid/model/SelectionLists.h"

namespace VnDBGrids {

// Every record from the first one; each step makes the record current.
class TVnDBGridDataRowsEnumerator : public TVnBookmarkEnumerator {
  VCL_CLASS(TVnDBGridDataRowsEnumerator, TVnBookmarkEnumerator)
 public:
  explicit TVnDBGridDataRowsEnumerator(TVnCustomDBGrid* grid) : FGrid(grid) {}
  TBookmark GetCurrent() override;
  bool MoveNext() override;
  void Restart() override { FFirst = true; }

 protected:
  TVnCustomDBGrid* FGrid;
  bool FFirst = true;
};

// The current record once; the dataset does not move.
class TVnDBGridCurrentRowEnumerator : public TVnDBGridDataRowsEnumerator {
  VCL_CLASS(TVnDBGridCurrentRowEnumerator, TVnDBGridDataRowsEnumerator)
 public:
  using TVnDBGridDataRowsEnumerator::TVnDBGridDataRowsEnumerator;
  bool MoveNext() override;
};

// The current column once; nothing while the indicator is current.
class TVnDBGridCurrentColEnumerator : public TVnDBGridColumnsEnumerator {
  VCL_CLASS(TVnDBGridCurrentColEnumerator, TVnDBGridColumnsEnumerator)
 public:
  explicit TVnDBGridCurrentColEnumerator(TVnDBGridColumns* columns) : TVnDBGridColumnsEnumerator(columns) {}
  bool MoveNext() override;
};

class TVnDBGridDataRows : public TObject {
  VCL_CLASS(TVnDBGridDataRows, TObject)
 public:
  explicit TVnDBGridDataRows(TVnCustomDBGrid* grid) : FGrid(grid) {}
  virtual TVnBookmarkEnumerator* GetEnumerator() { return TVnDBGridDataRowsEnumerator::Create(FGrid); }
  TVnLoopIterator<TVnBookmarkEnumerator> begin() { return TVnLoopIterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

 protected:
  TVnCustomDBGrid* FGrid;
};

class TVnDBGridCurrentRow : public TVnDBGridDataRows {
  VCL_CLASS(TVnDBGridCurrentRow, TVnDBGridDataRows)
 public:
  using TVnDBGridDataRows::TVnDBGridDataRows;
  TVnBookmarkEnumerator* GetEnumerator() override { return TVnDBGridCurrentRowEnumerator::Create(FGrid); }
};

// A loop over columns, not records, so it stands beside the two record loops rather than under
// them: its enumerator is a column enumerator.
class TVnDBGridCurrentCol : public TObject {
  VCL_CLASS(TVnDBGridCurrentCol, TObject)
 public:
  explicit TVnDBGridCurrentCol(TVnCustomDBGrid* grid) : FGrid(grid) {}
  TVnColumnEnumerator* GetEnumerator();
  TVnLoopIterator<TVnColumnEnumerator> begin() { return TVnLoopIterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

 private:
  TVnCustomDBGrid* FGrid;
};

}  // namespace VnDBGrids
