// Recursive-descent parser of the filter language; builds the compiled tree and folds the parts
// that read no field.
#include <algorithm>

#include "platform/db/DBConsts.h"
#include "platform/db/FilterExpression.h"
#include "platform/db/FilterNodes.h"

namespace vcl {
namespace filter {
namespace {

// Deeper nesting is refused rather than risking the stack.
constexpr int kMaxDepth = 128;

class TParser {
 public:
  TParser(const String& text, TFilterOptions options, Char decimalSeparator)
      : FTokens(Tokenize(text, decimalSeparator)),
        FCaseInsensitive(options.Contains(foCaseInsensitive)),
        FPartialCompare(!options.Contains(foNoPartialCompare)),
        FAnyChars(FilterLikeAnyChars),
        FOneChar(FilterLikeOneChar) {}

  TNodePtr Run() {
    if (Peek().Kind == tkEnd) return MakeConstant(true);
    TNodePtr root = ParseOr(0);
    if (Peek().Kind != tkEnd) Fail(SFilterIncorrectlyTerminated, TokenForMessage(Peek()), Peek().Position);
    return root;
  }

  std::vector<String> TakeFieldNames() { return std::move(FFieldNames); }

 private:
  const TToken& Peek(size_t ahead = 0) const { return FTokens[std::min(FPos + ahead, FTokens.size() - 1)]; }
  const TToken& Take() {
    const TToken& t = FTokens[FPos];
    if (FPos + 1 < FTokens.size()) ++FPos;
    return t;
  }
  bool Accept(TTokenKind kind) {
    if (Peek().Kind != kind) return false;
    Take();
    return true;
  }
  [[noreturn]] static void Fail(const String& format, const String& token, Integer position) {
    DatabaseErrorFmt(format, {token, position});
  }
  [[noreturn]] void FailHere(const String& format) const {
    DatabaseErrorFmt(format, {Peek().Position, TokenForMessage(Peek())});
  }

  TNodePtr ParseOr(int depth) {
    std::vector<TNodePtr> terms;
    terms.push_back(ParseAnd(depth));
    while (Accept(tkOr)) terms.push_back(ParseAnd(depth));
    return terms.size() == 1 ? std::move(terms.front()) : MakeOr(std::move(terms));
  }

  TNodePtr ParseAnd(int depth) {
    std::vector<TNodePtr> terms;
    terms.push_back(ParseFactor(depth));
    while (Accept(tkAnd)) terms.push_back(ParseFactor(depth));
    return terms.size() == 1 ? std::move(terms.front()) : MakeAnd(std::move(terms));
  }

  TNodePtr ParseFactor(int depth) {
    if (depth >= kMaxDepth) DatabaseErrorFmt(SFilterTooDeep, {Peek().Position});
    if (Accept(tkNot)) return MakeNot(ParseFactor(depth + 1));
    if (Accept(tkLeftParen)) {
      TNodePtr inner = ParseOr(depth + 1);
      if (!Accept(tkRightParen)) FailHere(SFilterMissingParen);
      return inner;
    }
    return ParsePredicate();
  }

  TNodePtr ParsePredicate() {
    TOperand left = ParseOperand(SFilterOperandExpected, true);
    switch (Peek().Kind) {
      case tkCompare: {
        const TCompareOp op = Take().Op;
        return BuildCompare(std::move(left), op, ParseOperand(SFilterOperandExpected, true));
      }
      case tkLike:
      case tkIn: return ParseLikeOrIn(std::move(left));
      case tkNot:
        if (Peek(1).Kind == tkLike || Peek(1).Kind == tkIn) {
          Take();
          return MakeNot(ParseLikeOrIn(std::move(left)));
        }
        break;
      case tkIs: {
        Take();
        const bool negated = Accept(tkNot);
        if (!Accept(tkNull)) FailHere(SFilterNullExpected);
        TNodePtr isNull = Fold(MakeIsNull(left), left);
        return negated ? MakeNot(std::move(isNull)) : std::move(isNull);
      }
      default: break;
    }
    if (left.IsField) return MakeBooleanTest(std::move(left));
    if (left.Literal.Value.VType() == varBoolean) return MakeConstant(left.Literal.BoolValue);
    FailHere(SFilterComparisonExpected);
  }

  TNodePtr ParseLikeOrIn(TOperand value) {
    if (Accept(tkLike)) {
      const TLiteral pattern = ParseOperand(SFilterLiteralExpected, false).Literal;
      if (pattern.IsNull) return MakeConstant(false);
      TNodePtr like =
          MakeLike(value, TLikePattern(pattern.Text, FAnyChars, FOneChar, FCaseInsensitive), pattern.Source);
      return Fold(std::move(like), value);
    }
    Take();  // IN
    if (!Accept(tkLeftParen)) FailHere(SFilterOpenParenExpected);
    std::vector<TLiteral> items;
    do {
      items.push_back(ParseOperand(SFilterLiteralExpected, false).Literal);
    } while (Accept(tkComma));
    if (!Accept(tkRightParen)) FailHere(SFilterMissingParen);
    TNodePtr in = MakeIn(value, std::move(items), FCaseInsensitive);
    return Fold(std::move(in), value);
  }

  // A field, or a literal; names are refused where only a value may stand.
  TOperand ParseOperand(const String& expected, bool fieldAllowed) {
    const TToken& t = Peek();
    TOperand operand;
    switch (t.Kind) {
      case tkName:
        if (!fieldAllowed) break;
        Take();
        operand.IsField = true;
        operand.FieldName = t.Value;
        operand.Field = FieldIndex(t.Value);
        return operand;
      case tkText:
        Take();
        operand.Literal = MakeTextLiteral(t.Value, t.Source, FPartialCompare);
        return operand;
      case tkMinus:
      case tkPlus:
        if (Peek(1).Kind != tkNumber) break;
        Take();
        operand.Literal = ReadNumber((t.Kind == tkMinus ? "-" : "") + Peek().Value, t.Position);
        return operand;
      case tkNumber:
        operand.Literal = ReadNumber(t.Value, t.Position);
        return operand;
      case tkTrue:
      case tkFalse:
        Take();
        operand.Literal = MakeBooleanLiteral(t.Kind == tkTrue, t.Source);
        return operand;
      case tkNull:
        Take();
        operand.Literal = MakeNullLiteral(t.Source);
        return operand;
      default: break;
    }
    FailHere(expected);
  }

  // Takes the number token.
  TLiteral ReadNumber(const String& source, Integer position) {
    Take();
    bool ok = false;
    TLiteral lit = MakeNumberLiteral(source, ok);
    if (!ok) Fail(SFilterInvalidNumber, QuotedForMessage(source), position);
    return lit;
  }

  size_t FieldIndex(const String& name) {
    for (size_t i = 0; i < FFieldNames.size(); ++i)
      if (AnsiSameText(FFieldNames[i], name)) return i;
    FFieldNames.push_back(name);
    return FFieldNames.size() - 1;
  }

  TNodePtr BuildCompare(TOperand left, TCompareOp op, TOperand right) {
    const bool leftNull = !left.IsField && left.Literal.IsNull;
    const bool rightNull = !right.IsField && right.Literal.IsNull;
    if (leftNull || rightNull) {
      // "= NULL" and "<> NULL" test for Null; any ordering with Null is false.
      if (op != coEqual && op != coNotEqual) return MakeConstant(false);
      TOperand& tested = rightNull ? left : right;
      TNodePtr isNull = Fold(MakeIsNull(tested), tested);
      return op == coEqual ? std::move(isNull) : MakeNot(std::move(isNull));
    }
    if (left.IsField && right.IsField)
      return MakeCompareFields(std::move(left), op, std::move(right), FCaseInsensitive);
    if (!right.IsField) {
      TNodePtr node = MakeCompare(left, op, std::move(right.Literal), FCaseInsensitive);
      return Fold(std::move(node), left);
    }
    return MakeCompare(std::move(right), MirrorOf(op), std::move(left.Literal), FCaseInsensitive);
  }

  // A node whose operand is a constant is worked out now.
  static TNodePtr Fold(TNodePtr node, const TOperand& operand) {
    if (operand.IsField) return node;
    return MakeConstant(node->Test([](size_t) { return Unassigned(); }));
  }

  std::vector<TToken> FTokens;
  size_t FPos = 0;
  bool FCaseInsensitive;
  bool FPartialCompare;
  Char FAnyChars;
  Char FOneChar;
  std::vector<String> FFieldNames;
};

}  // namespace
}  // namespace filter

std::unique_ptr<TFilterExpression> TFilterExpression::Parse(const String& text, TFilterOptions options,
                                                          Char decimalSeparator) {
  filter::TParser parser(text, options, decimalSeparator);
  std::unique_ptr<filter::TNode> root = parser.Run();
  return std::unique_ptr<TFilterExpression>(new TFilterExpression(parser.TakeFieldNames(), std::move(root)));
}

}  // namespace vcl
