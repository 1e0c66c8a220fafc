/*
 * Turns filter text into tokens one at a time. Next skips blanks, records the token's 1-based
 * character position and hands the first character to ReadToken, which dispatches to the readers
 * for texts, bracketed names, numbers and names. Peek and Advance decode code points at FByte, so
 * FByte counts bytes while FCharPos counts characters for messages. QuotedForMessage and
 * TokenForMessage render source pieces for the error texts.
 */
#include "platform/db/FilterLexer.h"

#include "platform/db/DBConsts.h"
#include "platform/db/FilterChars.h"
#include "platform/db/FilterExpression.h"
#include "platform/rtl/TextFaults.h"

namespace vcl::filter {
namespace {

struct TKeyword {
  const char* Text;
  TTokenKind Kind;
};
// KeywordKind compares bare names with these using SameText, so case is ignored; a word not listed
// here becomes tkName.
constexpr TKeyword kKeywords[] = {{"AND", tkAnd},   {"OR", tkOr},     {"NOT", tkNot},
                                  {"LIKE", tkLike}, {"IN", tkIn},     {"IS", tkIs},
                                  {"NULL", tkNull}, {"TRUE", tkTrue}, {"FALSE", tkFalse}};

bool IsAsciiDigit(Char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(Char c) { return c == '_' || IsLetter(c); }
// '.' and '$' continue a name, so Orders.Total reads as one name token; a leading digit goes to
// ReadNumber instead.
bool IsNamePart(Char c) { return c == '_' || c == '.' || c == '$' || IsLetter(c) || IsDigit(c); }

TTokenKind KeywordKind(const String& word) {
  for (const TKeyword& k : kKeywords)
    if (SameText(word, k.Text)) return k.Kind;
  return tkName;
}

}  // namespace

TFilterLexer::TFilterLexer(const String& text, Char decimalSeparator) : FText(text), FSeparator(decimalSeparator) {
  // Not a blank: the text after a NUL is what no editor showed, and it would take effect.
  if (const String fault = TextFault(text); !fault.empty()) DatabaseErrorFmt(SFilterBadBytes, {fault});
}

TToken TFilterLexer::Next() {
  SkipBlanks();
  TToken token;
  // Position is taken after the blanks, so it names the token's first character; at the end it is
  // one past the last character, and Kind stays tkEnd with an empty Source.
  token.Position = FCharPos;
  const size_t start = FByte;
  if (AtEnd()) return token;
  ReadToken(token);
  token.Source = FText.substr(start, FByte - start);
  return token;
}

// Peek(1) looks past the current character, as ReadNumber needs for a separator or an exponent
// sign; past the end it returns 0.
Char TFilterLexer::Peek(size_t ahead) const {
  size_t i = FByte, len = 0;
  for (;;) {
    if (i >= FText.size()) return 0;
    const Char c = DecodeAt(FText, i, len);
    if (ahead-- == 0) return c;
    i += len;
  }
}

Char TFilterLexer::Advance() {
  size_t len;
  const Char c = DecodeAt(FText, FByte, len);
  FByte += len;
  ++FCharPos;
  return c;
}

void TFilterLexer::SkipBlanks() {
  while (!AtEnd()) {
    const Char c = Peek();
    // Every control character separates tokens, not only spaces, along with whatever IsWhiteSpace
    // accepts.
    if (c > ' ' && !IsWhiteSpace(c)) return;
    Advance();
  }
}

void TFilterLexer::ReadToken(TToken& token) {
  const size_t start = FByte;
  const Char c = Advance();
  switch (c) {
    case '(': token.Kind = tkLeftParen; return;
    case ')': token.Kind = tkRightParen; return;
    case ',': token.Kind = tkComma; return;
    case '-': token.Kind = tkMinus; return;
    case '+': token.Kind = tkPlus; return;
    case '=': SetCompare(token, coEqual); return;
    case '<':
      if (Peek() == '>') SetCompare(token, coNotEqual, true);
      else if (Peek() == '=') SetCompare(token, coLessEqual, true);
      else SetCompare(token, coLess);
      return;
    case '>':
      if (Peek() == '=') SetCompare(token, coGreaterEqual, true);
      else SetCompare(token, coGreater);
      return;
    case '!':
      // A lone '!' falls through; being neither a digit nor a name start, it raises the
      // unknown-token error.
      if (Peek() == '=') return SetCompare(token, coNotEqual, true);
      break;
    case '\'': return ReadText(token);
    case '[': return ReadBracketName(token);
    default: break;
  }
  // '.' starts a number only before a digit, so ".5" is a number while a stray '.' is an unknown
  // token.
  if (IsAsciiDigit(c) || (c == '.' && IsAsciiDigit(Peek()))) return ReadNumber(token, c);
  if (IsNameStart(c)) return ReadName(token, start);
  DatabaseErrorFmt(SFilterUnknownToken, {QuotedForMessage(CharToString(c)), token.Position});
}

void TFilterLexer::SetCompare(TToken& token, TCompareOp op, bool twoChars) {
  token.Kind = tkCompare;
  token.Op = op;
  if (twoChars) Advance();
}

// 'text' with '' standing for one quote.
void TFilterLexer::ReadText(TToken& token) {
  token.Kind = tkText;
  for (;;) {
    if (AtEnd()) DatabaseErrorFmt(SFilterUnterminatedText, {token.Position});
    const size_t start = FByte;
    const Char c = Advance();
    if (c == '\'' && Peek() != '\'') return;
    if (c == '\'') Advance();  // '' stands for one quote
    // When c is the first of a doubled quote, FByte - start spans both quotes, and subtracting one
    // keeps a single quote: 'it''s' gives it's.
    token.Value.append(FText, start, FByte - start - (c == '\'' ? 1 : 0));
  }
}

// [Field Name] with ]] standing for one bracket.
void TFilterLexer::ReadBracketName(TToken& token) {
  token.Kind = tkName;
  for (;;) {
    if (AtEnd()) DatabaseErrorFmt(SFilterUnterminatedName, {token.Position});
    const size_t start = FByte;
    const Char c = Advance();
    if (c == ']' && Peek() != ']') break;
    if (c == ']') Advance();  // ]] stands for one bracket
    token.Value.append(FText, start, FByte - start - (c == ']' ? 1 : 0));
  }
  // A name that is empty or only blanks after Trim, such as [] or [  ], is refused as an unknown
  // token.
  if (Trim(token.Value).empty())
    DatabaseErrorFmt(SFilterUnknownToken, {QuotedForMessage("[" + token.Value + "]"), token.Position});
}

// digits [. digits] [e [+-] digits]; the value is checked by the parser. The dataset's own
// decimal separator counts as the point when a digit follows it.
void TFilterLexer::ReadNumber(TToken& token, Char first) {
  token.Kind = tkNumber;
  token.Value += static_cast<char>(first);
  bool seenPoint = first == '.';
  for (;;) {
    const Char c = Peek();
    if (IsAsciiDigit(c)) {
      token.Value += static_cast<char>(Advance());
    } else if (!seenPoint && (c == '.' || (c == FSeparator && IsAsciiDigit(Peek(1))))) {
      Advance();
      token.Value += '.';
      seenPoint = true;
    } else {
      break;
    }
  }
  const Char e = Peek();
  if (e == 'e' || e == 'E') {
    const Char sign = Peek(1);
    const bool signed_ = sign == '+' || sign == '-';
    // The exponent is taken only when a digit follows the e or its sign, so in "2e" the number
    // ends at 2 and e is read next as a name.
    if (IsAsciiDigit(Peek(signed_ ? 2 : 1))) {
      token.Value += static_cast<char>(Advance());
      if (signed_) token.Value += static_cast<char>(Advance());
      while (IsAsciiDigit(Peek())) token.Value += static_cast<char>(Advance());
    }
  }
}

void TFilterLexer::ReadName(TToken& token, size_t start) {
  while (!AtEnd() && IsNamePart(Peek())) Advance();
  token.Value = FText.substr(start, FByte - start);
  // Bracketed names never reach this lookup, so [AND] is a field while AND is a keyword.
  token.Kind = KeywordKind(token.Value);
}

String QuotedForMessage(const String& source) {
  constexpr Integer kMaxShown = 40;
  // Source whose Length exceeds 40 is cut to Copy's first 40 and followed by "...".
  const bool cut = Length(source) > kMaxShown;
  String quoted(1, '\'');
  quoted.append(cut ? Copy(source, 1, kMaxShown) : source);
  if (cut) quoted.append("...");
  quoted.push_back('\'');
  return quoted;
}

String TokenForMessage(const TToken& token) {
  if (token.Kind == tkEnd) return "the end of the expression";
  return QuotedForMessage(token.Source);
}

}  // namespace vcl::filter
