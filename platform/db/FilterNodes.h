// The compiled form of a filter expression: a tree of nodes over pre-converted literals.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/FilterLexer.h"
#include "platform/db/FilterLike.h"
#include "platform/rtl/Variant.h"

namespace vcl::filter {

using TValueReader = std::function<Variant(size_t)>;

// A literal with the readings it has for each kind of value it may meet, worked out once.
struct TLiteral {
  Variant Value;            // as written: text, Int64, Double, Boolean or Null
  String Source;            // as written, for messages
  String Text;              // compared with text values
  bool IsNull = false;
  bool Partial = false;     // a text ending in '*': = and <> compare text values by the prefix
  String Prefix;            // Text without that '*'
  bool HasNumber = false;
  bool IsInteger = false;
  Int64 IntValue = 0;
  double Number = 0;
  bool HasDate = false;
  TDateTime Date = 0;
  bool HasBoolean = false;
  bool BoolValue = false;
};

TLiteral MakeTextLiteral(const String& text, const String& source, bool partialAllowed);
// A number as written ("-12", "3.5e2"); `ok` is false when it is no finite number.
TLiteral MakeNumberLiteral(const String& source, bool& ok);
TLiteral MakeBooleanLiteral(bool value, const String& source);
TLiteral MakeNullLiteral(const String& source);

// A field of the record (by index into the expression's field names) or a constant.
struct TOperand {
  bool IsField = false;
  size_t Field = 0;
  String FieldName;
  TLiteral Literal;

  Variant Fetch(const TValueReader& value) const { return IsField ? value(Field) : Literal.Value; }
};

TCompareOp MirrorOf(TCompareOp op);

class TNode {
 public:
  virtual ~TNode() = default;
  virtual bool Test(const TValueReader& value) const = 0;
};
using TNodePtr = std::unique_ptr<TNode>;

TNodePtr MakeConstant(bool result);
TNodePtr MakeAnd(std::vector<TNodePtr> terms);
TNodePtr MakeOr(std::vector<TNodePtr> terms);
TNodePtr MakeNot(TNodePtr term);
// operand op literal
TNodePtr MakeCompare(TOperand left, TCompareOp op, TLiteral right, bool caseInsensitive);
// field op field
TNodePtr MakeCompareFields(TOperand left, TCompareOp op, TOperand right, bool caseInsensitive);
TNodePtr MakeLike(TOperand value, TLikePattern pattern, String patternSource);
TNodePtr MakeIn(TOperand value, std::vector<TLiteral> items, bool caseInsensitive);
TNodePtr MakeIsNull(TOperand value);
// A field on its own: true when its value is true.
TNodePtr MakeBooleanTest(TOperand value);

}  // namespace vcl::filter
