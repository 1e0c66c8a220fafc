// The "ORDER BY " clause of SQL lines: finding the statement's clause, reading its items and
// rewriting them.
#include <string_view>

#include "grid/control/OrderText.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextFaults.h"

namespace VnDBGrids {

namespace {

using TText = std::u32string;
using TWord = std::u32string_view;
constexpr size_t NotFound = TText::npos;

const TWord ClauseText = U"ORDER BY ";
constexpr size_t ClauseLength = 9;
// Top-level words that may follow an ORDER BY clause and end its items.
constexpr TWord StopWords[] = {U"LIMIT", U"OFFSET", U"FETCH", U"FOR", U"UNION", U"EXCEPT", U"INTERSECT"};
// Top-level words that end a statement's ordered part: a new clause goes in front of them.
constexpr TWord TailWords[] = {U"LIMIT", U"OFFSET", U"FETCH", U"FOR"};

bool IsBlank(Char c) { return c <= U' '; }
bool IsAsciiDigit(Char c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(Char c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
// Characters that continue a word, so that a keyword next to one is part of a longer name.
bool IsWordChar(Char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || c == U'_' || c == U'$' || c == U'#' || c == U'@' || c >= 0x80;
}
// Letters of an unquoted name in an order text: no control, blank or invisible characters,
// which some servers take for separators.
bool IsNameLetter(Char c) {
  if (IsAsciiLetter(c) || c == U'_') return true;
  return c >= 0xA0 && !IsWhiteSpace(c) && !(c >= 0x200B && c <= 0x200F) && c != 0xFEFF;
}

bool HasAt(const TText& s, size_t i, TWord text) { return s.compare(i, text.size(), text) == 0; }
bool IsWordAt(const TText& s, size_t i, TWord word) {
  if (i > 0 && IsWordChar(s[i - 1])) return false;
  if (!HasAt(s, i, word)) return false;
  const size_t after = i + word.size();
  return after >= s.size() || !IsWordChar(s[after]);
}
bool IsStopWordAt(const TText& s, size_t i) {
  for (TWord word : StopWords)
    if (IsWordAt(s, i, word)) return true;
  return false;
}
bool IsTailWordAt(const TText& s, size_t i) {
  for (TWord word : TailWords)
    if (IsWordAt(s, i, word)) return true;
  return false;
}
bool IsCommentAt(const TText& s, size_t i) { return HasAt(s, i, U"--") || HasAt(s, i, U"/*"); }

// The closing character of a quoted token opened by c, or 0 when c opens none.
Char CloserOf(Char c) {
  switch (c) {
    case U'\'': return U'\'';
    case U'"': return U'"';
    case U'[': return U']';
    case U'`': return U'`';
    default: return 0;
  }
}

// From just after a token's opening quote: the index past its closing one (a doubled closer
// stands for itself), or NotFound when the token goes on past the line.
size_t SkipQuoted(const TText& s, size_t i, Char closer) {
  while (i < s.size()) {
    if (s[i] == closer) {
      if (i + 1 < s.size() && s[i + 1] == closer) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return NotFound;
}

// One past the last non-blank character of a clause's items that start at `from`: they end at
// a top-level stop word, ")" or ";", at a comment, or at a quoted token that goes on to the next
// line, so that what follows them on the line stays whole.
size_t ItemsEnd(const TText& s, size_t from) {
  size_t end = from;
  Integer depth = 0;
  size_t i = from;
  while (i < s.size()) {
    const Char c = s[i];
    if (IsCommentAt(s, i)) break;
    if (depth == 0 && (c == U';' || c == U')' || IsStopWordAt(s, i))) break;
    if (const Char closer = CloserOf(c)) {
      const size_t after = SkipQuoted(s, i + 1, closer);
      if (after == NotFound) break;
      i = end = after;
      continue;
    }
    if (c == U'(') ++depth;
    if (c == U')') --depth;
    if (!IsBlank(c)) end = i + 1;
    ++i;
  }
  return end;
}

// Where the statement's clause stands: the line, the index of "ORDER BY " and the end of the
// items (indexes count characters from 0).
struct TClauseSpot {
  Integer Line = -1;
  size_t Start = 0;
  size_t ItemsEnd = 0;
};

// Where the last statement's first top-level LIMIT, OFFSET, FETCH or FOR stands.
struct TTailSpot {
  Integer Line = -1;
  size_t Start = 0;
};

// Reads the lines in order and keeps the last clause that stands outside literals, quoted
// names, comments and parentheses. Literals, quoted names, block comments and parentheses may
// span lines.
class TClauseFinder {
 public:
  void ScanLine(Integer line, const TText& s) {
    size_t i = 0;
    while (i < s.size()) {
      if (FCloser) {
        if (!SkipOpenToken(s, i)) return;
        continue;
      }
      const Char c = s[i];
      if (HasAt(s, i, U"--")) return;
      if (HasAt(s, i, U"/*")) {
        FCloser = U'*';
        i += 2;
      } else if (const Char closer = CloserOf(c)) {
        FCloser = closer;
        ++i;
      } else if (c == U'(') {
        ++FDepth;
        ++i;
      } else if (c == U')') {
        if (FDepth > 0) --FDepth;
        ++i;
      } else if (FDepth == 0 && HasAt(s, i, ClauseText) && (i == 0 || !IsWordChar(s[i - 1]))) {
        FLast = {line, i, ItemsEnd(s, i + ClauseLength)};
        i += ClauseLength;
      } else if (FDepth == 0 && c == U';') {
        FStatementEnded = true;
        ++i;
      } else {
        if (FStatementEnded && !IsBlank(c)) {
          // A new statement starts: only its own tail counts.
          FStatementEnded = false;
          FTail = {};
        }
        if (FDepth == 0 && FTail.Line < 0 && IsTailWordAt(s, i)) FTail = {line, i};
        ++i;
      }
    }
  }

  const TClauseSpot& Last() const { return FLast; }
  const TTailSpot& Tail() const { return FTail; }

 private:
  // Moves i past the end of the open comment or quoted token; false when it goes on past the line.
  bool SkipOpenToken(const TText& s, size_t& i) {
    size_t after = NotFound;
    if (FCloser == U'*') {
      const size_t end = s.find(U"*/", i);
      if (end != NotFound) after = end + 2;
    } else {
      after = SkipQuoted(s, i, FCloser);
    }
    if (after == NotFound) return false;
    i = after;
    FCloser = 0;
    return true;
  }

  Char FCloser = 0;  // what ends the open token: a quote, or '*' for a block comment
  Integer FDepth = 0;
  bool FStatementEnded = false;
  TClauseSpot FLast;
  TTailSpot FTail;
};

TClauseFinder ScanLines(const TStringsBase* lines) {
  TClauseFinder finder;
  // Upper-casing maps code point to code point, so indexes carry over to the original line.
  for (Integer i = 0; i < lines->Count(); ++i)
    finder.ScanLine(i, ToUtf32(WideUpperCase(lines->Strings(i))));
  return finder;
}

TClauseSpot FindClause(const TStringsBase* lines) { return ScanLines(lines).Last(); }

// ---- Checking the order text ----

// An order text goes into SQL, so it may hold nothing but field references: a name, quoted
// name or column number, dotted parts, then ASC or DESC and NULLS FIRST or NULLS LAST.
class TOrderTextChecker {
 public:
  explicit TOrderTextChecker(const String& text) : FText(text), FChars(ToUtf32(text)) {}

  void Check() {
    for (;;) {
      SkipBlanks();
      ReadReference();
      SkipBlanks();
      if (ReadWord(U"ASC") || ReadWord(U"DESC")) SkipBlanks();
      if (ReadWord(U"NULLS")) {
        SkipBlanks();
        if (!ReadWord(U"FIRST") && !ReadWord(U"LAST")) Fail();
        SkipBlanks();
      }
      if (FPos == FChars.size()) return;
      if (FChars[FPos] != U',') Fail();
      ++FPos;
    }
  }

 private:
  [[noreturn]] void Fail() const {
    throw EOrderTextError(Format("Order text \"%s\" is not a list of field names", {FText}));
  }

  void SkipBlanks() {
    while (FPos < FChars.size() && (FChars[FPos] == U' ' || FChars[FPos] == U'\t')) ++FPos;
  }

  // The upper-case keyword, in any letter case, as a whole word.
  bool ReadWord(TWord word) {
    const size_t after = FPos + word.size();
    if (after > FChars.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
      if (UnicodeUpper(FChars[FPos + k]) != word[k]) return false;
    if (after < FChars.size() && IsWordChar(FChars[after])) return false;
    FPos = after;
    return true;
  }

  void ReadReference() {
    ReadPart();
    while (FPos < FChars.size() && FChars[FPos] == U'.') {
      ++FPos;
      ReadPart();
    }
  }

  // A name of letters, digits, "_" and "$" that starts with a letter or "_"; a column number;
  // or a quoted name without control characters or backslashes (which some servers read as
  // escapes, so that the name would end elsewhere than it seems to).
  void ReadPart() {
    const size_t start = FPos;
    if (FPos >= FChars.size()) Fail();
    if (const Char closer = CloserOf(FChars[FPos]); closer && closer != U'\'') {
      const size_t after = SkipQuoted(FChars, FPos + 1, closer);
      if (after == NotFound || after == FPos + 2) Fail();
      for (size_t i = FPos + 1; i + 1 < after; ++i)
        if (FChars[i] < U' ' || FChars[i] == U'\\') Fail();
      FPos = after;
      return;
    }
    const bool number = IsAsciiDigit(FChars[FPos]);
    auto continues = [&](Char c) {
      if (number) return IsAsciiDigit(c);
      return IsNameLetter(c) || (FPos > start && (IsAsciiDigit(c) || c == U'$'));
    };
    while (FPos < FChars.size() && continues(FChars[FPos])) ++FPos;
    if (FPos == start || (FPos < FChars.size() && IsWordChar(FChars[FPos]))) Fail();
  }

  const String& FText;
  const TText FChars;
  size_t FPos = 0;
};

// ---- Names between the grid's order text and SQL ----

// A name that goes into SQL as it is: a field reference the checker takes, without blanks (which
// would read as a direction).
bool IsPlainReference(const String& name) {
  if (name.find_first_of(" \t,") != String::npos) return false;
  try {
    TOrderTextChecker(name).Check();
  } catch (const EOrderTextError&) {
    return false;
  }
  return true;
}

// A name of words between single blanks, as a table column or an alias may have: it goes into
// SQL quoted. Names with other characters are left out, as a quoted expression text would be
// read as a constant.
bool IsQuotableName(const String& name) {
  const TText chars = ToUtf32(name);
  if (chars.empty() || chars.front() == U' ' || chars.back() == U' ') return false;
  for (size_t i = 0; i < chars.size(); ++i) {
    const Char c = chars[i];
    if (c == U' ') {
      if (chars[i + 1] == U' ') return false;
    } else if (!IsNameLetter(c) && !IsAsciiDigit(c) && c != U'$') {
      return false;
    }
  }
  return true;
}

String QuotedName(const String& name) {
  String quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Whether an order text must put the name in brackets: it holds a separator, or its last word
// would read as a direction.
bool NeedsBrackets(const String& name) {
  if (name.find_first_of(",;[") != String::npos) return true;
  const size_t blank = name.find_last_of(" \t");
  if (blank == String::npos) return false;
  const String last = name.substr(blank + 1);
  return WideSameText(last, "ASC") || WideSameText(last, "DESC");
}

// The item's name when it is one quoted name with an optional direction; false otherwise.
bool ReadQuotedItem(const TText& item, String& name, bool& descending) {
  if (item.empty()) return false;
  const Char closer = CloserOf(item[0]);
  if (!closer || closer == U'\'') return false;
  const size_t after = SkipQuoted(item, 1, closer);
  if (after == NotFound || after == 2) return false;
  TText inner;
  for (size_t i = 1; i + 1 < after; ++i) {
    inner += item[i];
    if (item[i] == closer) ++i;  // a doubled closer stands for one
  }
  const String rest = Trim(ToUtf8(item.substr(after)));
  if (rest.empty())
    descending = false;
  else if (WideSameText(rest, "DESC"))
    descending = true;
  else if (WideSameText(rest, "ASC"))
    descending = false;
  else
    return false;
  name = ToUtf8(inner);
  return true;
}

// ---- Rewriting ----

bool EndsWithSemicolon(const String& line) {
  const String trimmed = TrimRight(line);
  return !trimmed.empty() && trimmed.back() == ';';
}

bool IsWordByte(char c) { return IsWordChar(static_cast<unsigned char>(c)); }

// Puts a blank between two texts that would otherwise run into one word.
String JoinWords(const String& left, const String& right) {
  if (!left.empty() && !right.empty() && IsWordByte(left.back()) && IsWordByte(right.front()))
    return left + " " + right;
  return left + right;
}

// The clause's line with its items replaced by the order text, or with the clause removed
// when the order text is empty; what followed the items stays.
String RewriteClauseLine(const String& line, const TClauseSpot& spot, const String& orderText) {
  const Integer start = static_cast<Integer>(spot.Start);
  String rest = Copy(line, static_cast<Integer>(spot.ItemsEnd) + 1);
  // A lone final ";" is put back below, as for a line that ends with the clause.
  if (const String restText = Trim(rest); restText.empty() || restText == ";") rest.clear();

  String result;
  if (!orderText.empty())
    result = JoinWords(Copy(line, 1, start + static_cast<Integer>(ClauseLength)) + orderText, rest);
  else if (rest.empty())
    result = Copy(line, 1, start);
  else
    result = JoinWords(Copy(line, 1, start), TrimLeft(rest));
  if (EndsWithSemicolon(line) && !EndsWithSemicolon(result)) result += ";";
  return result;
}

// Puts a new clause in front of the statement's LIMIT, OFFSET, FETCH or FOR, where the
// statement's grammar wants it.
void InsertClause(TStringsBase* lines, const TTailSpot& tail, const String& orderText) {
  const String line = lines->Strings(tail.Line);
  const Integer start = static_cast<Integer>(tail.Start);
  String head = Copy(line, 1, start);
  if (!head.empty() && !IsBlank(static_cast<unsigned char>(head.back()))) head += " ";
  lines->SetStrings(tail.Line, head + "ORDER BY " + orderText + " " + Copy(line, start + 1));
}

void AppendClause(TStringsBase* lines, const String& orderText) {
  while (lines->Count() > 0 && TrimRight(lines->Strings(lines->Count() - 1)).empty())
    lines->Delete(lines->Count() - 1);
  if (lines->Count() == 0) return;
  const Integer last = lines->Count() - 1;
  const String lastLine = TrimRight(lines->Strings(last));
  if (EndsWithSemicolon(lastLine)) {
    lines->SetStrings(last, lastLine.substr(0, lastLine.size() - 1));
    lines->Add("ORDER BY " + orderText + ";");
  } else {
    lines->Add("ORDER BY " + orderText);
  }
}

void ModifyOrderLines(TStringsBase* lines, const String& orderText) {
  if (!lines) return;
  String order = Trim(orderText);
  if (WideSameText(order, "DESC")) order.clear();
  if (!order.empty()) TOrderTextChecker(order).Check();

  const TClauseFinder found = ScanLines(lines);
  const TClauseSpot& spot = found.Last();
  if (spot.Line < 0 && order.empty()) return;
  lines->BeginUpdate();
  auto endUpdate = Finally([&] { lines->EndUpdate(); });
  if (spot.Line >= 0)
    lines->SetStrings(spot.Line, RewriteClauseLine(lines->Strings(spot.Line), spot, order));
  else if (found.Tail().Line >= 0)
    InsertClause(lines, found.Tail(), order);
  else
    AppendClause(lines, order);
}

String ExtractOrderLines(const TStringsBase* lines) {
  if (!lines) return String();
  const TClauseSpot spot = FindClause(lines);
  if (spot.Line < 0) return String();
  const Integer from = static_cast<Integer>(spot.Start + ClauseLength);
  String items = Trim(Copy(lines->Strings(spot.Line), from + 1, static_cast<Integer>(spot.ItemsEnd) - from));
  if (!items.empty() && items.back() == ';') items = Trim(items.substr(0, items.size() - 1));
  return items;
}

}  // namespace

String SQLOrderItems(const String& orderText) {
  // SQLite ends the statement at a NUL, and bytes that are no UTF-8 name no field of it.
  if (const String fault = TextFault(orderText); !fault.empty())
    throw EOrderTextError(Format("Order text \"%s\" holds %s", {TextForMessage(orderText), fault}));
  String result;
  for (const TOrderItem& item : ParseOrderItems(orderText)) {
    String text = item.FieldName;
    if (!IsPlainReference(text)) {
      if (!IsQuotableName(text))
        throw EOrderTextError(Format("Order text \"%s\" is not a list of field names", {orderText}));
      text = QuotedName(text);
    }
    if (item.Descending) text += " DESC";
    result += result.empty() ? text : "," + text;
  }
  return result;
}

bool IsSafeOrderName(const String& name) {
  return TextFault(name).empty() && (IsPlainReference(name) || IsQuotableName(name));
}

String OrderItemsOfSQL(const String& sqlItems) {
  const TText s = ToUtf32(sqlItems);
  String result;
  auto add = [&](size_t from, size_t to) {
    const TText raw = s.substr(from, to - from);
    String item = Trim(ToUtf8(raw));
    String name;
    bool descending = false;
    if (ReadQuotedItem(ToUtf32(item), name, descending) && !name.empty() && name.find(']') == String::npos &&
        Trim(name) == name) {
      item = NeedsBrackets(name) ? "[" + name + "]" : name;
      if (descending) item += " DESC";
    }
    result += result.empty() ? item : "," + item;
  };
  size_t start = 0;
  Integer depth = 0;
  for (size_t i = 0; i < s.size();) {
    if (const Char closer = CloserOf(s[i])) {
      const size_t after = SkipQuoted(s, i + 1, closer);
      i = after == NotFound ? s.size() : after;
      continue;
    }
    if (s[i] == U'(') ++depth;
    if (s[i] == U')') --depth;
    if (s[i] == U',' && depth == 0) {
      add(start, i);
      start = i + 1;
    }
    ++i;
  }
  if (!Trim(sqlItems).empty()) add(start, s.size());
  return result;
}

void ModifyOrderFields(TStrings* lines, const String& orderText) { ModifyOrderLines(lines, orderText); }
void ModifyOrderFields(TWideStrings* lines, const WideString& orderText) {
  ModifyOrderLines(lines, orderText);
}
String ExtractOrderFields(TStrings* lines) { return ExtractOrderLines(lines); }
WideString ExtractOrderFields(TWideStrings* lines) { return ExtractOrderLines(lines); }

}  // namespace VnDBGrids
