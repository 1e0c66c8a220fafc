// Cell search: walks the dataset record by record and the columns cell by cell for a shown text
// that holds the search text, and makes the found cell current. A search that finds nothing
// leaves the user on the record and screen row where it started.
#include "grid/control/DBGrid.h"
#include "grid/control/GridSearchColumns.h"
#include "grid/model/Column.h"
#include "grid/model/GridSearchMatch.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/BusyCursor.h"

namespace VnDBGrids {

bool TVnCustomDBGrid::SearchCellMatches(Integer index, const TVnSearchMatcher& matcher) {
  if (index < 0 || index >= FColumns->Count()) return false;
  TVnColumn* column = FColumns->GetColumn(index);
  return !matcher.ColumnOut(index) && column->Showing() && matcher.Matches(column->DisplayText());
}

// Forward from the first record, or from the cell after the current one. The rest of the
// starting record is searched before the dataset's end is checked: after Last the dataset
// reports its end, yet the cells right of the current one are still to be searched.
Integer TVnCustomDBGrid::SearchForward(bool fromStart, bool currentColOnly, const TVnSearchMatcher& matcher) {
  TDataSet* dataSet = FDataLink->DataSet();
  const Integer count = FColumns->Count();
  const Integer current = SelectedIndex();
  Integer index = 0;
  bool moved = false;
  if (fromStart) {
    dataSet->First();
  } else if (currentColOnly) {
    dataSet->Next();
    moved = true;
  } else {
    index = Options().Contains(dgRowSelect) ? count : current + 1;
  }
  for (;;) {
    if (moved && dataSet->Eof()) return -1;
    if (currentColOnly) {
      if (SearchCellMatches(current, matcher)) return current;
    } else {
      for (Integer i = index; i < count; ++i)
        if (SearchCellMatches(i, matcher)) return i;
    }
    index = 0;
    dataSet->Next();
    moved = true;
  }
}

// Backward from the last record, or from the cell before the current one; as forward, the
// rest of the starting record comes before the check of the dataset's beginning.
Integer TVnCustomDBGrid::SearchBackward(bool fromEnd, bool currentColOnly, const TVnSearchMatcher& matcher) {
  TDataSet* dataSet = FDataLink->DataSet();
  const Integer count = FColumns->Count();
  const Integer current = SelectedIndex();
  Integer index = count - 1;
  bool moved = false;
  if (fromEnd) {
    dataSet->Last();
  } else if (currentColOnly) {
    dataSet->Prior();
    moved = true;
  } else {
    index = Options().Contains(dgRowSelect) ? -1 : current - 1;
  }
  while (index >= 0 && index < count && !FColumns->GetColumn(index)->Showing()) --index;
  if (index < FFixedCols) index = -1;
  for (;;) {
    if (moved && dataSet->Bof()) return -1;
    if (currentColOnly) {
      if (SearchCellMatches(current, matcher)) return current;
    } else {
      for (Integer i = std::min(index, count - 1); i >= 0; --i)
        if (SearchCellMatches(i, matcher)) return i;
    }
    index = count - 1;
    dataSet->Prior();
    moved = true;
  }
}

bool TVnCustomDBGrid::SearchCell(TVnSearchMode searchMode, const String& searchText, TVnSearchOptions searchOptions) {
  bool wrapped = false;
  return SearchCellFrom(searchMode, searchText, searchOptions, false, wrapped);
}

bool TVnCustomDBGrid::SearchCellFrom(TVnSearchMode searchMode, const String& searchText, TVnSearchOptions searchOptions,
                                     bool wrapAround, bool& wrapped) {
  wrapped = false;
  if (searchText.empty() || !FDataLink->Active()) return false;
  TDataSet* dataSet = FDataLink->DataSet();
  if (dataSet->IsEmpty()) return false;
  const TBusyCursor busy;  // a search through a million records takes a moment
  TVnSearchMatcher matcher(searchText, SearchMatchFlags(searchOptions));
  matcher.SetColumnsOut(SearchColumnsOut(this, matcher));
  const bool currentColOnly = FSearch->Options().Contains(soCurrentCol);
  Integer found = -1;
  DisablePosition();
  {
    auto enable = Finally([this, &found] { EnablePosition(found >= 0); });
    switch (searchMode) {
      case smFirst:
      case smNext: {
        const bool fromStart = searchMode == smFirst;
        // A wrapping search reads the columns once for both parts (a million records' texts,
        // lookups and groups).
        if (!SearchForwardByColumns(this, fromStart, currentColOnly, matcher, found,
                                    wrapAround && !fromStart ? &wrapped : nullptr))
          found = SearchForward(fromStart, currentColOnly, matcher);
        break;
      }
      case smPrev: found = SearchBackward(false, currentColOnly, matcher); break;
      case smLast: found = SearchBackward(true, currentColOnly, matcher); break;
    }
  }
  if (found < 0) return false;
  if (found < FFixedCols) found = FFixedCols;
  // Never past the last column: no index beyond it names a cell.
  while (found < FColumns->Count() - 1 && !FColumns->GetColumn(found)->Showing()) ++found;
  SetSelectedIndex(found);
  return true;
}

bool TVnCustomDBGrid::SearchGrid(TVnSearchMode searchMode) {
  const String text = FSearch->Text();
  const TVnSearchOptions options = FSearch->Options();
  if (text.empty() || !FDataLink->Active()) return false;
  bool wrapped = false;
  bool found = SearchCellFrom(searchMode, text, options, searchMode == smNext && options.Contains(soWrapAround), wrapped);
  if (!found && !wrapped && (searchMode == smNext || searchMode == smPrev) && !FDataLink->DataSet()->IsEmpty()) {
    bool restart = options.Contains(soWrapAround);
    if (!restart && !options.Contains(soSkipMessage))
      restart = MessageDlg(SSearchMatchNotFound, mtInformation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
    if (!restart) return false;
    found = SearchCell(searchMode == smNext ? smFirst : smLast, text, options);
  }
  if (!found && !options.Contains(soSkipMessage))
    MessageDlg(Format(SSearchStringNotFound, {text}), mtInformation, TMsgDlgButtons{mbOK}, 0);
  return found;
}

}  // namespace VnDBGrids
