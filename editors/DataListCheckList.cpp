// TVnDBCheckList: the chosen values of a multi-select list and their stored text.
#include "editors/DataListCheckList.h"

#include "platform/rtl/SysUtils.h"

namespace VnDBDataList {

namespace {

constexpr char QuoteByte = '"';

bool IsLineBreakByte(char c) { return c == '\r' || c == '\n'; }

// The length of the separator at text[pos] (0: none there). In line mode CR LF, CR and LF
// separate; else the delimiter text or the delimiter character.
size_t SeparatorAt(const String& text, size_t pos, bool lineBreak, const String& delimiter,
                   const String& delimiterText) {
  if (lineBreak) {
    if (text[pos] == '\r') return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
    return text[pos] == '\n' ? 1 : 0;
  }
  if (!delimiterText.empty() && text.compare(pos, delimiterText.size(), delimiterText) == 0)
    return delimiterText.size();
  if (text.compare(pos, delimiter.size(), delimiter) == 0) return delimiter.size();
  return 0;
}

}  // namespace

TVnDBCheckList::TVnDBCheckList() : TStringList(dupIgnore, false, false) {
  SetStrictDelimiter(true);
  SetQuoteChar(0);
}

String TVnDBCheckList::Separator(bool lineBreak) const {
  if (lineBreak) return sLineBreak;
  return FDelimiterText.empty() ? CharToString(Delimiter()) : FDelimiterText;
}

String TVnDBCheckList::StoredItem(const String& item, bool lineBreak) const {
  bool quote = !item.empty() && item.front() == QuoteByte;
  if (!quote && lineBreak) {
    for (char c : item) quote = quote || IsLineBreakByte(c);
  } else if (!quote) {
    quote = Pos(CharToString(Delimiter()), item) > 0 || (!FDelimiterText.empty() && Pos(FDelimiterText, item) > 0);
  }
  if (!quote) return item;
  String stored(1, QuoteByte);
  for (char c : item) {
    stored += c;
    if (c == QuoteByte) stored += QuoteByte;
  }
  stored += QuoteByte;
  return stored;
}

String TVnDBCheckList::GetDelimitedText(bool lineBreak, Integer maxLength) const {
  const String separator = Separator(lineBreak);
  const Integer separatorLength = Length(separator);
  String text;
  Integer length = 0;
  for (Integer i = 0; i < Count(); ++i) {
    const String item = StoredItem(Strings(i), lineBreak);
    const Integer itemLength = Length(item) + (i > 0 ? separatorLength : 0);
    // Whole values only: the text stops before the first one that does not fit.
    if (maxLength > 0 && length + itemLength > maxLength) break;
    if (i > 0) text += separator;
    text += item;
    length += itemLength;
  }
  return text;
}

bool TVnDBCheckList::ExceedsLength(bool lineBreak, Integer maxLength) const {
  return maxLength > 0 && Length(GetDelimitedText(lineBreak, 0)) > maxLength;
}

void TVnDBCheckList::SetDelimitedText(bool lineBreak, const String& text) {
  if (text.empty()) return;
  const String delimiter = CharToString(Delimiter());
  BeginUpdate();
  auto done = Finally([this] { EndUpdate(); });
  size_t pos = 0;
  while (true) {
    String item;
    size_t end = pos;
    bool quoted = false;
    if (pos < text.size() && text[pos] == QuoteByte) {
      // A quoted value ends at a single quote mark that a separator or the end follows; a text
      // that does not close so is read as it stands.
      String value;
      size_t i = pos + 1;
      while (i < text.size()) {
        if (text[i] == QuoteByte) {
          if (i + 1 < text.size() && text[i + 1] == QuoteByte) {
            value += QuoteByte;
            i += 2;
            continue;
          }
          break;
        }
        value += text[i++];
      }
      if (i < text.size() && (i + 1 == text.size() || SeparatorAt(text, i + 1, lineBreak, delimiter, FDelimiterText))) {
        item = value;
        end = i + 1;
        quoted = true;
      }
    }
    if (!quoted) {
      while (end < text.size() && !SeparatorAt(text, end, lineBreak, delimiter, FDelimiterText)) ++end;
      item = text.substr(pos, end - pos);
    }
    // In line mode a final line break ends the last line rather than starting an empty one.
    const size_t separator = end < text.size() ? SeparatorAt(text, end, lineBreak, delimiter, FDelimiterText) : 0;
    Add(item);
    if (separator == 0) break;
    pos = end + separator;
    if (lineBreak && pos == text.size()) break;
  }
}

}  // namespace VnDBDataList
