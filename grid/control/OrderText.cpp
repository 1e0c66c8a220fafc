#include "grid/control/OrderText.h"

#include <algorithm>

#include "grid/control/GridUnitVariables.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

namespace {

// While the result is empty the item replaces it, so leading empty items vanish.
void JoinItem(String& result, const String& item, const String& separator) {
  if (result.empty())
    result = item;
  else
    result += separator + item;
}

// Calls `use` with each trimmed item of a ";"-separated list, empty ones included. ';' is
// ASCII, so cutting at its bytes keeps UTF-8 characters whole.
template <class F>
void ForEachItem(const String& list, F use) {
  size_t start = 0;
  while (start < list.size()) {
    const size_t end = std::min(list.find(';', start), list.size());
    use(Trim(list.substr(start, end - start)));
    start = end + 1;
  }
}

String ReplaceChar(String text, char from, char to) {
  for (char& c : text)
    if (c == from) c = to;
  return text;
}

// The trimmed text before a mark found at a 1-based character position.
String TextBefore(const String& item, Integer markPos) { return Trim(Copy(item, 1, markPos - 1)); }

const String DescMark = " DESC";

}  // namespace

String AutoNumberStr(Integer number) {
  if (number < 1) return String();
  return Format(DefAutoNumberFormat, {number});
}

String ScanStr(String& text, const String& delimiter) {
  const String& separator = delimiter.empty() ? DefaultDelimiter : delimiter;
  const Integer p = Pos(separator, text);
  if (p == 0) {
    String item;
    item.swap(text);
    return item;
  }
  String item = Copy(text, 1, p - 1);
  text = Copy(text, p + Length(separator));
  return item;
}

Integer ScanInt(String& text, Integer defaultValue, const String& delimiter) {
  Integer value = 0;
  return TryStrToInt(ScanStr(text, delimiter), value) ? value : defaultValue;
}

// Byte-wise replacement is safe: in UTF-8 these ASCII bytes only ever stand for themselves.
String CommaToSemicolon(const String& text) { return ReplaceChar(text, ',', ';'); }
String SemicolonToComma(const String& text) { return ReplaceChar(text, ';', ','); }

void SplitOrderFields(const String& orderText, String& fields, String& descendingFields) {
  fields.clear();
  descendingFields.clear();
  ForEachItem(CommaToSemicolon(orderText), [&](String item) {
    if (const Integer p = Pos(DescMark, item); p > 0) {
      item = TextBefore(item, p);
      JoinItem(descendingFields, item, ";");
    }
    JoinItem(fields, item, ";");
  });
}

String UnifyOrderFields(const String& fields, const String& descendingFields, bool allDescending) {
  // An index that is descending as a whole names no fields of its own as descending.
  const String& descending = allDescending && descendingFields.empty() ? fields : descendingFields;
  // Every descending field between two ";", so that a lookup matches whole names only.
  String lookup = ";";
  ForEachItem(descending, [&](const String& item) { lookup += item + ";"; });

  String result;
  ForEachItem(fields, [&](String item) {
    if (Pos(";" + item + ";", lookup) > 0) item += DescMark;
    JoinItem(result, item, ",");
  });
  return result;
}

String OrderFieldsToIndexFields(const String& orderText, const String& suffixSet) {
  const String text = CommaToSemicolon(orderText);
  if (suffixSet.empty()) return text;
  String suffixes = suffixSet;
  ScanStr(suffixes, ";");  // ascending items carry no suffix
  const String descendingSuffix = ScanStr(suffixes, ";");

  String result;
  ForEachItem(text, [&](String item) {
    if (const Integer p = Pos(DescMark, item); p > 0) item = TextBefore(item, p) + descendingSuffix;
    JoinItem(result, item, ";");
  });
  return result;
}

String IndexFieldsToOrderFields(const String& indexText, const String& suffixSet) {
  if (suffixSet.empty()) return SemicolonToComma(indexText);
  String suffixes = suffixSet;
  const String ascending = WideUpperCase(ScanStr(suffixes, ";"));
  const String descending = WideUpperCase(ScanStr(suffixes, ";"));
  const String other = WideUpperCase(suffixes);

  String result;
  ForEachItem(indexText, [&](String item) {
    // Upper-casing maps code point to code point, so positions carry over to the item.
    const String upper = WideUpperCase(item);
    if (const Integer p = Pos(descending, upper); p > 0)
      item = TextBefore(item, p) + DescMark;
    else if (const Integer a = Pos(ascending, upper); a > 0)
      item = TextBefore(item, a);
    else if (const Integer o = Pos(other, upper); o > 0)
      item = TextBefore(item, o);
    JoinItem(result, item, ",");
  });
  return result;
}

String ValidFieldNames(TDataSet* dataSet, const String& fieldList, bool firstOnly) {
  if (!dataSet) return fieldList;
  String result;
  bool done = false;
  ForEachItem(fieldList, [&](const String& item) {
    if (done) return;
    if (!item.empty()) {
      const TField* field = dataSet->FindField(item);
      JoinItem(result, field ? field->FieldName() : item, ";");
    }
    done = firstOnly;
  });
  return result;
}

}  // namespace VnDBGrids
