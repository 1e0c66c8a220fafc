/*
 * Checks a column's filter text by running it through the dataset filter parser, and builds filter
 * texts from field names and value lists. FilterListText brackets the field with FilterFieldName
 * and quotes each value with FilterTextLiteral, so no name or value can end the expression early.
 */
#include "grid/model/GridFilterText.h"

#include "platform/db/DataSet.h"
#include "platform/db/FilterExpression.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextFaults.h"

namespace VnDBGrids {

String SInvalidColumnFilterText = "The filter of column '%s' was dropped: '%s' is not a valid filter (%s)";

String FilterTextError(const String& text, const TDataSet* dataSet) {
  const Char separator =
      dataSet && dataSet->FilterLocaleDecimalSeparator() ? FormatSettings.DecimalSeparator : U'.';
  try {
    TFilterExpression::Parse(text, TFilterOptions{}, separator);
  } catch (const Exception& e) {
    return TextForMessage(e.Message());  // a message that quotes a text of megabytes is cut
  }
  return String();
}

// Example: a field named "A]B" becomes "[A]]B]".
String FilterFieldName(const String& fieldName) { return "[" + StringReplace(fieldName, "]", "]]", {rfReplaceAll}) + "]"; }

String FilterTextLiteral(const String& value) { return QuotedStr(value); }

String FilterListText(const String& fieldName, const TStrings* values, bool notOnTheList) {
  // An empty or null list gives an empty text rather than "IN ()".
  if (!values || values->Count() == 0) return String();
  String list;
  for (Integer i = 0; i < values->Count(); ++i) {
    if (i > 0) list += ", ";
    list += FilterTextLiteral(values->Strings(i));
  }
  return FilterFieldName(fieldName) + (notOnTheList ? " NOT IN (" : " IN (") + list + ")";
}

}  // namespace VnDBGrids
