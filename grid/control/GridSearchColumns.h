// The cell search by columns (private to the grid's search): which columns of a search cannot
// hold the search text, the forward search that reads the text columns' stored texts where the
// dataset keeps them, instead of formatting every cell of every record, and the search filter's
// test of a filter pass's candidates read the same way.
#pragma once
#include <vector>

#include "platform/rtl/Types.h"

namespace vcl {
class TDataSet;
class TFilterCandidates;
}  // namespace vcl

namespace VnDBGrids {
using namespace vcl;

class TVnColumn;
class TVnCustomDBGrid;
class TVnSearchMatcher;

// Per column of the grid: true where no cell can show a text that holds the search text (a
// number or date shown as the field formats it, and the search text holds a character such
// texts never have).
std::vector<bool> SearchColumnsOut(TVnCustomDBGrid* grid, const TVnSearchMatcher& matcher);

// The forward search of the grid (from the first record, or from the cell after the current
// one) over the stored texts of its text columns; the other columns must be out (ColumnOut).
// False where it cannot search so (the walk searches instead); otherwise found is the found
// column, the found record current, or -1 with the cursor untouched. With wrapped given, a
// search from the current cell that finds nothing after it goes on from the first record over
// the columns already read (and sets *wrapped), as a search from the start would.
bool SearchForwardByColumns(TVnCustomDBGrid* grid, bool fromStart, bool currentColOnly,
                            const TVnSearchMatcher& matcher, Integer& found, bool* wrapped = nullptr);

// The text the search filter tests in a cell of the current record: its display text, or for a
// lookup field whose lookup list is not filled yet, the looked-up value.
String SearchFilterCellText(TVnColumn* column, TDataSet* dataSet);

// The search filter over the candidates of a filter pass: rejects every candidate no searched
// cell of which holds the grid's search text, as the record test would. False, nothing
// rejected, where the dataset can neither read a column nor visit the candidates' records.
bool FilterSearchCandidates(TVnCustomDBGrid* grid, TDataSet* dataSet, TFilterCandidates& candidates);

}  // namespace VnDBGrids
