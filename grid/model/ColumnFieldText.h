// Whether work over a whole column may read the fields' stored values instead of asking every
// cell for its text. It may only where nothing an application can hook could tell: the grid's,
// the column's and the field's classes are the pack's and the platform's own for each text
// method skipped, and no text event of them is assigned. Every such fast path decides here, once
// per action; where these answer false it asks the cells, with their records current.
#pragma once

namespace vcl {
class TField;
}

namespace VnDBGrids {
class TVnColumn;

// ---- Fields ----

// The field's Text and DisplayText are what the platform's own class of it makes of its value:
// its class is one of the platform's own data field classes (a descendant may make its own
// GetText) and OnGetText is unassigned. Stands in for Text and DisplayText read on a record.
bool FieldTextIsOwn(const vcl::TField* field);
// Beside that, a number field whose ValueText gives those texts for a value with no record
// current (DisplayFormat, EditFormat and currency as GetText applies them).
bool FieldValueTextIsOwn(const vcl::TField* field);
// Beside that, a text field whose texts are its stored texts.
bool FieldTextIsStored(const vcl::TField* field);

// ---- Columns ----

// The grid makes the column's texts by the pack's own rules: the grid's class and the column's
// are the pack's own (ColGetText, ColGetItem and FormatText as the pack has them) and
// OnColGetText is unassigned. Stands in for a ColGetText call per cell. False without a grid.
bool ColumnTextsAreOwn(TVnColumn* column);

// The column's cells show its field's display text as the field's own class makes it: no
// handler, override, list, lookup or numbering between the field and the cell. False for a
// column without a field or grid.
bool ColumnShowsFieldText(TVnColumn* column);
// The same for a data field whose display text is its stored text (a string field).
bool ColumnShowsStoredText(TVnColumn* column);

}  // namespace VnDBGrids
