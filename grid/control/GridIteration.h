// The kinds of walks over the grid's records and columns (TVnCustomDBGrid::ForEachData*).
#pragma once
#include <functional>

#include "platform/rtl/Sets.h"

namespace VnDBGrids {
class TVnColumn;

// Which records a walk visits: every one, the selected ones, the selected ones or else every
// one (or else the current one), the current one only.
enum TDataRowEnum { reAllRows, reSelectedRows, reSelectedRowsOrAllRows, reSelectedRowsOrCurrent, reCurrentRow };
// The same for columns.
enum TDataColEnum { ceAllCols, ceSelectedCols, ceSelectedColsOrAllCols, ceSelectedColsOrCurrent, ceCurrentCol };
// fsAutoSelect walks the selection when there is one, else the whole data set.
enum TForEachCellScope { fsAutoSelect, fsWholeDataSet, fsSelectedOnly };
enum TForEachCellFlag { feFirstCol, feLastCol, feFirstRow, feLastRow };
using TForEachCellFlags = vcl::Set<TForEachCellFlag>;

using TForEachCellProc = std::function<void(TVnColumn* column, TForEachCellFlags flags)>;
using TDataColProc = std::function<void(TVnColumn* column)>;
// The record is the dataset's current one while the procedure runs.
using TDataRowProc = std::function<void()>;

}  // namespace VnDBGrids
