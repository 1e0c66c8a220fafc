/*
 * Works out where a keyboard step lands in a pick list by index, and moves a lookup dataset's
 * cursor for the same kind of step. A single step wraps at either end; a page step stops at the
 * first or last value.
 */
#include "editors/ListStepping.h"

#include <algorithm>

#include "grid/control/GridUnitVariables.h"
#include "platform/db/DataSet.h"

namespace VnDBEditor {

using vcl::Integer;

Integer StepPageRows(Integer dropDownRows) { return dropDownRows == 0 ? VnDBGrids::MaxDropDownRows : dropDownRows; }

Integer StepPickIndex(Integer index, Integer count, bool forward, bool byPage, Integer pageRows) {
  // An index past the end counts as no position. Example with count 5: stepping forward by a page
  // of 4 from index 3 gives min(7,4)=4, and stepping back by a page from -1 gives max(4-4,0)=0.
  if (index >= count) index = -1;
  const Integer last = count - 1;
  if (byPage)
    return forward ? std::min((index < 0 ? 0 : index) + pageRows, last)
                   : std::max((index < 0 ? last : index) - pageRows, 0);
  if (forward) return index + 1 > last ? 0 : index + 1;
  // Stepping back from no position (-1) gives -2, which wraps to the last value.
  return index - 1 < 0 ? last : index - 1;
}

void StepLookupRecord(vcl::TDataSet* lookup, bool found, bool forward, bool byPage, Integer pageRows) {
  auto toEnd = [&] {
    if (forward)
      lookup->First();
    else
      lookup->Last();
  };
  if (byPage) {
    // A page step with no found record starts from the first record (forward) or the last
    // (backward), then moves up to pageRows records, stopping early at Eof or Bof.
    if (!found) toEnd();
    for (Integer i = 0; i < pageRows; ++i) {
      if (forward ? lookup->Eof() : lookup->Bof()) break;
      if (forward)
        lookup->Next();
      else
        lookup->Prior();
    }
  } else if (!found || (forward ? !lookup->FindNext() : !lookup->FindPrior())) {
    // One step wraps from the last record to the first and back.
    toEnd();
  }
}

}  // namespace VnDBEditor
