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

// Splits a filter text into tokens, ending with one tkEnd. Raises EDatabaseError for a NUL byte
// or bytes that are not UTF-8 anywhere in the text, for a character that starts no token and for an unclosed text or bracketed name. A number may use
// decimalSeparator besides "." (followed by a digit); its Value always has ".".
std::vector<TToken> Tokenize(const String& text, Char decimalSeparator = U'.');

// How a token is named in messages: its source in quotes, shortened when long; "the end of the
// expression" for the end.
String TokenForMessage(const TToken& token);
// A piece of source in quotes, shortened when long.
String QuotedForMessage(const String& source);

}  // namespace vcl::filter
