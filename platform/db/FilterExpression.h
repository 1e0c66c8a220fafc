// The dataset filter-expression language: a Filter text is parsed once into a compiled tree and
// then tested against each record.
//
//   expression := term { OR term }             AND binds tighter than OR
//   term       := factor { AND factor }
//   factor     := NOT factor | '(' expression ')' | predicate
//   predicate  := operand [ compare operand | [NOT] LIKE literal | [NOT] IN '(' literal {, literal} ')'
//                          | IS [NOT] NULL ]
//   operand    := field | [Field Name] | 'text' | number | TRUE | FALSE | NULL
//   compare    := = | <> | != | < | <= | > | >=
//
// Keywords are case-insensitive. Texts use doubled quotes for a quote ('it''s'); numbers use "."
// whatever the locale and, when the dataset asks for it, the locale's decimal separator too (a
// separator followed by a digit continues the number). A field on its own is a Boolean test;
// "= NULL" and "<> NULL" mean IS NULL and IS NOT NULL.
//
// Values: a literal compared with a field takes the kind of the field's value (number, date read
// with the locale's StrToDateTime, Boolean from "True"/"False", or text); a literal that cannot
// take that kind raises EDatabaseError when the record is tested. Any comparison, LIKE or IN with
// a Null (or Empty) value is false; only IS NULL and "= NULL" hold for it; NOT reverses the
// outcome. LIKE reads non-text values as their text.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/DBTypes.h"
#include "platform/rtl/Variant.h"

namespace vcl {

namespace filter {
class TNode;
}

// The wildcards of LIKE: any run of characters, and exactly one character. Read when an
// expression is parsed, so an expression keeps the wildcards it was parsed with.
extern Char FilterLikeAnyChars;  // '%'
extern Char FilterLikeOneChar;   // '_'

// Texts of the parse and evaluation errors (translatable). Positions count characters from 1;
// a token is given in quotes, or as "the end of the expression".
extern String SFilterUnknownToken;           // token, position
extern String SFilterBadBytes;               // what and where (TextFault)
extern String SFilterIncorrectlyTerminated;  // token, position
extern String SFilterUnterminatedText;       // position of the opening quote
extern String SFilterUnterminatedName;       // position of the "["
extern String SFilterMissingParen;           // position, token found instead
extern String SFilterOpenParenExpected;      // position, token found instead
extern String SFilterOperandExpected;        // position, token found instead
extern String SFilterLiteralExpected;        // position, token found instead
extern String SFilterNullExpected;           // position, token found instead
extern String SFilterComparisonExpected;     // position, token found instead
extern String SFilterInvalidNumber;          // number, position
extern String SFilterTooDeep;                // position
extern String SFilterTypeMismatch;           // literal, kind of value ("number", "date", ...)
extern String SFilterNotBoolean;             // field name
extern String SFilterNotComparable;          // kind of value ("Array Variant", ...), literal

// Called once for each field name of a filter text, when the parser first meets it; raises for
// a name that is no field, which ends the parse there.
using TFilterFieldCheck = std::function<void(const String& fieldName)>;

class TFilterExpression {
 public:
  // Raises EDatabaseError naming the position and the offending token, or what checkField
  // raises. A blank text gives an expression that every record passes.
  static std::unique_ptr<TFilterExpression> Parse(const String& text, TFilterOptions options,
                                                  Char decimalSeparator = U'.',
                                                  const TFilterFieldCheck& checkField = {});
  ~TFilterExpression();
  TFilterExpression(const TFilterExpression&) = delete;
  TFilterExpression& operator=(const TFilterExpression&) = delete;

  // The field names referenced, in first-use order (each once, compared case-insensitively).
  const std::vector<String>& FieldNames() const { return FFieldNames; }
  // value(i) gives the value of FieldNames()[i] for the record under test.
  bool Evaluate(const std::function<Variant(size_t)>& value) const;

 private:
  TFilterExpression(std::vector<String> fieldNames, std::unique_ptr<filter::TNode> root);

  std::vector<String> FFieldNames;
  std::unique_ptr<filter::TNode> FRoot;
};

}  // namespace vcl
