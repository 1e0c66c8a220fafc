// Unit VnDBGrids: the texts in which the grid keeps and exchanges sort orders, field lists and
// setting items, and the routines that convert and rewrite them.
//
// - Order text: items separated by ","; an item is a field name, optionally followed by
//   " DESC" (or " ASC" where a reader accepts it).
// - Index-field text: items separated by ";", each a field name optionally followed by a suffix
//   of the dataset's own syntax. A suffix set names up to three suffixes, ascending;descending;
//   other (as ":A;:D;:N"); an empty suffix set means plain order items.
// - Field list: field names separated by ";".
//
// Routines that join items put the separator between them, except that while the result is
// still empty an item replaces it (leading empty items vanish, later ones leave two separators).
#pragma once
#include "platform/db/DBConsts.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Types.h"

namespace vcl {
class TDataSet;
}

namespace VnDBGrids {
using namespace vcl;

// An order text that is not a list of field references cannot go into an SQL statement.
VCL_EXCEPTION(EOrderTextError, EDatabaseError)

// The row number formatted with DefAutoNumberFormat; empty below 1.
String AutoNumberStr(Integer number);

// Cuts the first item off `text` and returns it: the text before the first delimiter
// (case-sensitive, nothing trimmed); `text` keeps what follows the delimiter, or becomes empty
// when there is none. An empty delimiter stands for DefaultDelimiter.
String ScanStr(String& text, const String& delimiter = String());
// ScanStr's item as a whole integer; `defaultValue` when it is none (blanks included).
Integer ScanInt(String& text, Integer defaultValue, const String& delimiter = String());

String CommaToSemicolon(const String& text);
String SemicolonToComma(const String& text);

// Rewrites the statement's "ORDER BY " clause (found on one line, outside literals, quoted
// identifiers, comments and parentheses; the last such clause counts) to the order text. Only
// the clause's items are replaced: a following LIMIT, OFFSET, FETCH, FOR, UNION, EXCEPT,
// INTERSECT, ")", ";" or comment on that line stays. An empty order text (or "DESC") removes
// the clause. Without a clause, a non-empty order adds the line "ORDER BY <order>" at the end
// (trailing blank lines dropped first; a final ";" moves to the new line). Nil lines: nothing.
// Raises EOrderTextError, leaving the lines as they were, when an order item is anything but a
// field reference (name, dotted name, quoted name or column number) with ASC or DESC and
// NULLS FIRST or NULLS LAST.
void ModifyOrderFields(TStrings* lines, const String& orderText);
void ModifyOrderFields(TWideStrings* lines, const WideString& orderText);
// The trimmed items of the clause that ModifyOrderFields rewrites; empty for nil lines or
// when there is no clause.
String ExtractOrderFields(TStrings* lines);
WideString ExtractOrderFields(TWideStrings* lines);

// The grid's order text ("name [DESC]" items, names in [brackets] allowed) as the items of an SQL
// ORDER BY: a name of words with blanks between them becomes a quoted SQL identifier. Raises
// EOrderTextError for a name that is neither a field reference nor such words (an expression
// text, which SQLite would read as a constant once quoted), and EDatabaseError for a text that
// is no order text.
String SQLOrderItems(const String& orderText);
// Whether a field name can go into SQL as it is or quoted (SQLOrderItems): a field reference, or
// words between single blanks. Anything else (an expression, a comment, a sub-select) could
// change what a statement does.
bool IsSafeOrderName(const String& name);
// The items of an SQL ORDER BY as the grid's order text: an item that is one quoted name, with
// or without ASC or DESC, gives the name (in [brackets] when it holds a separator or ends in a
// direction word); other items stay as they are.
String OrderItemsOfSQL(const String& sqlItems);

// Splits an order text ("," or ";" separated) into the ";"-list of all its fields and the
// ";"-list of those marked " DESC" (case-sensitive), both without the mark.
void SplitOrderFields(const String& orderText, String& fields, String& descendingFields);
// The order text of the fields, each one that is among the descending fields marked " DESC".
// With allDescending and no descending fields, every field is descending.
String UnifyOrderFields(const String& fields, const String& descendingFields, bool allDescending);

// The order text as index-field text: descending items carry the suffix set's descending
// suffix instead of " DESC"; other items stay as they are.
String OrderFieldsToIndexFields(const String& orderText, const String& suffixSet);
// The index-field text as order text: an item with the descending suffix becomes descending,
// one with the ascending or other suffix a plain item (suffixes compared ignoring case).
String IndexFieldsToOrderFields(const String& indexText, const String& suffixSet);

// The field list with every name the dataset knows (letter case ignored) written as its field
// writes it; unknown names stay, empty items go. `firstOnly` keeps only the first item. Without
// a dataset the list is returned unchanged.
String ValidFieldNames(TDataSet* dataSet, const String& fieldList, bool firstOnly);

}  // namespace VnDBGrids
