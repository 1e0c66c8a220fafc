// Whether a column's cells show its field's display text as the field makes it: no handler,
// list, lookup or numbering between the field and the cell. Work over whole columns (search,
// value lists) may then read the field's values instead of each cell's text.
#pragma once

namespace vcl {
class TField;
}

namespace VnDBGrids {
class TVnColumn;

// False for a column without a field or grid.
bool ColumnShowsFieldText(TVnColumn* column);
// The same for a text field kept as it is shown (a string field without a text handler).
bool ColumnShowsStoredText(TVnColumn* column);

}  // namespace VnDBGrids
