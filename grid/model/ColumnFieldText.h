// Whether work over a whole column may read the fields' stored values instead of asking every
// cell for its text. It may only where nothing an application can hook could tell: the grid's,
// the column's, the field's and the dataset's classes are the pack's and the platform's own for
// each method skipped, and no event of them it skips is assigned. Every such fast path decides
// here, once per action; where these answer false it asks the cells, with their records current.
// The dataset's class is asked by the dataset itself: its reads of whole columns, of the view's
// bookmarks and its writes in place refuse for an application's class (DataSetClass.h).
#pragma once

namespace vcl {
class TDataSet;
class TField;
}

namespace VnDBGrids {
class TVnColumn;

// ---- Datasets ----

// A walk from First to Eof is heard by an application through the dataset's scroll and
// calculation handlers (BeforeScroll, AfterScroll, OnCalcFields) and through a dataset class's
// own steps of them (DoBeforeScroll, DoAfterScroll, DoOnCalcFields, CalculateFields). Work that
// reads columns or the view's bookmarks in place of such a walk - select all, totals, search,
// filter lists, the tree view - does so only where none of these could tell: the dataset's class
// is the platform's own (or declared plain) and none of these events is assigned.
bool DataSetWalkUnheard(const vcl::TDataSet* dataSet);

// ---- Fields ----

// The field's class is one of the platform's own data field classes: its getters and setters
// (AsString, AsInteger, SetAsInteger ...) are the platform's, reading and writing the stored
// value as it is. Events are not asked.
bool FieldClassIsOwn(const vcl::TField* field);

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
