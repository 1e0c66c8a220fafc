// A walk over a dataset's records that leaves no trace: it keeps the grid's place (when the
// walk is over the grid's own dataset) or the dataset's controls still, opens a closed dataset,
// and on destruction, also after a failure, returns to the record it started on and closes what
// it opened.
#pragma once
#include "platform/db/DataSet.h"

namespace VnDBGrids {
class TVnCustomDBGrid;

class TVnDataSetWalk {
 public:
  // grid: the grid whose own dataset is walked (its place is kept), or nullptr.
  explicit TVnDataSetWalk(vcl::TDataSet* dataSet, TVnCustomDBGrid* grid = nullptr);
  ~TVnDataSetWalk();
  TVnDataSetWalk(const TVnDataSetWalk&) = delete;
  TVnDataSetWalk& operator=(const TVnDataSetWalk&) = delete;

 private:
  void Restore();

  vcl::TDataSet* FDataSet;
  TVnCustomDBGrid* FGrid;
  bool FOpened = false;
  vcl::TBookmark FMark;
};

}  // namespace VnDBGrids
