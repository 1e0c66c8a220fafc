/*
 * Implements the walk from the header. The constructor stills the grid's place or the dataset's
 * controls, opens a closed dataset and keeps a bookmark. The destructor returns to that bookmark
 * and then Restore undoes the rest.
 */
#include "grid/model/DataSetWalk.h"

#include "grid/control/DBGrid.h"

namespace VnDBGrids {

TVnDataSetWalk::TVnDataSetWalk(TDataSet* dataSet, TVnCustomDBGrid* grid) : FDataSet(dataSet), FGrid(grid) {
  if (FGrid)
    FGrid->DisablePosition();
  else
    dataSet->DisableControls();
  try {
    FOpened = !dataSet->Active();
    if (FOpened) dataSet->Open();
    FMark = dataSet->Bookmark();
  } catch (...) {
    // A constructor that throws gets no destructor call, so Restore closes what was opened and
    // enables the position or controls again here.
    Restore();
    throw;
  }
}

TVnDataSetWalk::~TVnDataSetWalk() {
  try {
    if (!FOpened && !FMark.empty() && FDataSet->BookmarkValid(FMark)) FDataSet->GotoBookmark(FMark);
  } catch (...) {  // the walk's own failure, if any, is the one to report
  }
  Restore();
}

void TVnDataSetWalk::Restore() {
  try {
    if (FOpened) FDataSet->Close();
  } catch (...) {
  }
  if (FGrid)
    FGrid->EnablePosition(false);
  else
    FDataSet->EnableControls();
}

}  // namespace VnDBGrids
