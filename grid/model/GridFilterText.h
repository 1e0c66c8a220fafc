// Unit VnDBGrids: filter texts of the grid's columns: checking a stored text before it joins the
// dataset's filter, and writing a list of values as a filter the values cannot change.
#pragma once
#include "platform/rtl/StringList.h"

namespace vcl {
class TDataSet;
}

namespace VnDBGrids {
using namespace vcl;

// The error message when text is not one complete expression of the dataset's filter language
// (numbers may also use the dataset's locale separator), empty when it is.
String FilterTextError(const String& text, const TDataSet* dataSet);

// Takes one item off the front of a filter setting line's value: up to the next delimiter, or,
// for a quoted item, up to the delimiter after its closing quote; the item comes back unquoted.
String TakeFilterSettingsItem(String& value, Char delimiter, Char quote);

// A field name as the filter language reads it whatever it holds: [Name], "]" doubled.
String FilterFieldName(const String& fieldName);
// A text literal of the filter language: 'text', quotes doubled.
String FilterTextLiteral(const String& value);
// "[Field] IN ('v1', 'v2')" (or NOT IN); empty for no values.
String FilterListText(const String& fieldName, const TStrings* values, bool notOnTheList = false);

// The message of a column filter text that was dropped: column, its text, the parse error.
extern String SInvalidColumnFilterText;

}  // namespace VnDBGrids
