// The tokens of the filter language.
#pragma once
#include <vector>

#include "platform/rtl/Types.h"

namespace vcl::filter {

enum TTokenKind {
  tkEnd, tkName, tkText, tkNumber, tkLeftParen, tkRightParen, tkComma, tkCompare, tkMinus, tkPlus,
  tkAnd, tkOr, tkNot, tkLike, tkIn, tkIs, tkNull, tkTrue, tkFalse
};

enum TCompareOp { coEqual, coNotEqual, coLess, coLessEqual, coGreater, coGreaterEqual };

struct TToken {
  TTokenKind Kind = tkEnd;
  String Value;           // a name without brackets, a text without quotes, a number as written
  String Source;          // the token as written, for messages
  TCompareOp Op = coEqual;
  Integer Position = 0;   // 1-based character position in the filter text
};

// Reads the tokens of a filter text one at a time, as the parser asks for them, so that a text
// that goes wrong early is refused without reading the rest of it. The text must outlive the
// lexer. The constructor raises EDatabaseError for a NUL byte or bytes that are not UTF-8
// anywhere in the text; Next raises for a character that starts no token and for an unclosed
// text or bracketed name. A number may use decimalSeparator besides "." (followed by a digit);
// its Value always has ".".
class TFilterLexer {
 public:
  explicit TFilterLexer(const String& text, Char decimalSeparator = U'.');
  // The next token; tkEnd at the end of the text, and again on every later call.
  TToken Next();

 private:
  bool AtEnd() const { return FByte >= FText.size(); }
  Char Peek(size_t ahead = 0) const;
  Char Advance();
  void SkipBlanks();
  void ReadToken(TToken& token);
  void SetCompare(TToken& token, TCompareOp op, bool twoChars = false);
  void ReadText(TToken& token);
  void ReadBracketName(TToken& token);
  void ReadNumber(TToken& token, Char first);
  void ReadName(TToken& token, size_t start);

  const String& FText;
  Char FSeparator;
  size_t FByte = 0;
  Integer FCharPos = 1;
};

// How a token is named in messages: its source in quotes, shortened when long; "the end of the
// expression" for the end.
String TokenForMessage(const TToken& token);
// A piece of source in quotes, shortened when long.
String QuotedForMessage(const String& source);

}  // namespace vcl::filter
