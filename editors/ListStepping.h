// Stepping through a list's values from the keyboard, shared by the grid's in-place editor and
// the stand-alone editors: one value on, one value back (both wrap), or a page of drop-down rows.
#pragma once
#include "platform/rtl/Types.h"

namespace vcl {
class TDataSet;
}

namespace VnDBEditor {

// The number of rows a page step moves: the drop-down's rows, or the default when that is 0.
vcl::Integer StepPageRows(vcl::Integer dropDownRows);

// The index after a step among count values (count > 0); index < 0 is no position.
vcl::Integer StepPickIndex(vcl::Integer index, vcl::Integer count, bool forward, bool byPage, vcl::Integer pageRows);

// Moves the lookup dataset one record (wrapping) or a page of records on from the record of the
// current key (found) or from its first or last record (not found).
void StepLookupRecord(vcl::TDataSet* lookup, bool found, bool forward, bool byPage, vcl::Integer pageRows);

}  // namespace VnDBEditor
