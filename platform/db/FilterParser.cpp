// Recursive-descent parser of the filter language; builds the compiled tree and folds the parts
// that read no field.
#include <deque>
#include <unordered_map>

#include "platform/db/DBConsts.h"
#include "platform/db/FilterExpression.h"
#include "platform/db/FilterNodes.h"
#include "platform/rtl/Utf8.h"

namespace vcl {
namespace filter {
namespace {

// Deeper nesting is refused rather than risking the stack.
constexpr int kMaxDepth = 128;

// One TParser parses one text. Run builds the tree and gathers field names along the way, and
// TakeFieldNames then hands those names over in the index order the tree's operands use.
class TParser {
 public:
  TParser(const String& text, TFilterOptions options, Char decimalSeparator, const TFilterFieldCheck& checkField)
      : FLexer(text, decimalSeparator),
        FCheckField(checkField),
        FCaseInsensitive(options.Contains(foCaseInsensitive)),
        FPartialCompare(!options.Contains(foNoPartialCompare)),
        FAnyChars(FilterLikeAnyChars),
        FOneChar(FilterLikeOneChar) {}

  TNodePtr Run() {
    // A text of only blanks gives a constant-true node without entering ParseOr.
    if (Peek().Kind == tkEnd) return MakeConstant(true);
    TNodePtr root = ParseOr(0);
    // Tokens left over after a full expression, such as B in "A = 1 B", are refused here.
    if (Peek().Kind != tkEnd) Fail(SFilterIncorrectlyTerminated, TokenForMessage(Peek()), Peek().Position);
    return root;
  }

  std::vector<String> TakeFieldNames() { return std::move(FFieldNames); }

 private:
  // Tokens are read as the parser gets to them (a deque keeps references to the ones peeked at).
  const TToken& Peek(size_t ahead = 0) {
    while (FAhead.size() <= ahead) FAhead.push_back(FLexer.Next());
    return FAhead[ahead];
  }
  TToken Take() {
    Peek();
    TToken t = std::move(FAhead.front());
    FAhead.pop_front();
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
  [[noreturn]] void FailHere(const String& format) {
    DatabaseErrorFmt(format, {Peek().Position, TokenForMessage(Peek())});
  }

  // depth grows only at NOT and '(' in ParseFactor, so a long chain of OR or AND terms stays at
  // one level; a lone term is returned unwrapped.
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
    // With kMaxDepth at 128, the first '(' is read at depth 0 and the 128th at depth 127, whose
    // inner factor at depth 128 raises. At most 127 nested parentheses or NOTs are accepted.
    if (depth >= kMaxDepth) DatabaseErrorFmt(SFilterTooDeep, {Peek().Position});
    // NOT takes only the next factor: NOT A = 1 AND B reads as (NOT A = 1) AND B.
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
      // NOT after an operand belongs only to NOT LIKE or NOT IN; otherwise the operand stands
      // alone and the NOT is later refused as an unexpected token.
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
        // Fold turns a literal on the left, as in NULL IS NULL, into a constant.
        TNodePtr isNull = Fold(MakeIsNull(left), left);
        return negated ? MakeNot(std::move(isNull)) : std::move(isNull);
      }
      default: break;
    }
    // With nothing after it, a field is a Boolean test, TRUE or FALSE is a constant, and any other
    // literal, such as 5, raises.
    if (left.IsField) return MakeBooleanTest(std::move(left));
    if (left.Literal.Value.VType() == varBoolean) return MakeConstant(left.Literal.BoolValue);
    FailHere(SFilterComparisonExpected);
  }

  TNodePtr ParseLikeOrIn(TOperand value) {
    if (Accept(tkLike)) {
      // With fieldAllowed false, A LIKE B raises Value expected. The pattern is compiled once here
      // with the wildcards copied at construction, and LIKE NULL folds to constant false without
      // compiling anything.
      const TLiteral pattern = ParseOperand(SFilterLiteralExpected, false).Literal;
      if (pattern.IsNull) return MakeConstant(false);
      TNodePtr like =
          MakeLike(value, TLikePattern(pattern.Text, FAnyChars, FOneChar, FCaseInsensitive), pattern.Source);
      return Fold(std::move(like), value);
    }
    Take();  // IN
    if (!Accept(tkLeftParen)) FailHere(SFilterOpenParenExpected);
    std::vector<TLiteral> items;
    // The do-while needs at least one item, so IN () raises Value expected at the ')'.
    do {
      items.push_back(ParseOperand(SFilterLiteralExpected, false).Literal);
    } while (Accept(tkComma));
    if (!Accept(tkRightParen)) FailHere(SFilterMissingParen);
    TNodePtr in = MakeIn(value, std::move(items), FCaseInsensitive);
    return Fold(std::move(in), value);
  }

  // A field, or a literal; names are refused where only a value may stand.
  TOperand ParseOperand(const String& expected, bool fieldAllowed) {
    TOperand operand;
    switch (Peek().Kind) {
      case tkName: {
        if (!fieldAllowed) break;
        TToken t = Take();
        operand.IsField = true;
        operand.Field = FieldIndex(t.Value);
        operand.FieldName = std::move(t.Value);
        return operand;
      }
      case tkText: {
        const TToken t = Take();
        operand.Literal = MakeTextLiteral(t.Value, t.Source, FPartialCompare);
        return operand;
      }
      case tkMinus:
      case tkPlus: {
        // A sign counts only before a number token: -A raises operand expected, while "- 5" with a
        // blank still reads as -5.
        if (Peek(1).Kind != tkNumber) break;
        const TToken sign = Take();
        // The text is built before ReadNumber's Take discards the number token that Peek refers
        // to; the literal takes the sign's position.
        operand.Literal = ReadNumber((sign.Kind == tkMinus ? "-" : "") + Peek().Value, sign.Position);
        return operand;
      }
      case tkNumber: {
        const Integer position = Peek().Position;
        operand.Literal = ReadNumber(Peek().Value, position);
        return operand;
      }
      case tkTrue:
      case tkFalse: {
        const TToken t = Take();
        operand.Literal = MakeBooleanLiteral(t.Kind == tkTrue, t.Source);
        return operand;
      }
      case tkNull:
        operand.Literal = MakeNullLiteral(Take().Source);
        return operand;
      default: break;
    }
    FailHere(expected);
  }

  // Takes the number token (source is a copy: the token goes).
  TLiteral ReadNumber(String source, Integer position) {
    Take();
    bool ok = false;
    TLiteral lit = MakeNumberLiteral(source, ok);
    if (!ok) Fail(SFilterInvalidNumber, QuotedForMessage(source), position);
    return lit;
  }

  // Names are the same field when they compare equal case-insensitively (AnsiSameText): the
  // index is keyed by the folded name. A name met for the first time is checked at once.
  size_t FieldIndex(const String& name) {
    String key;
    key.reserve(name.size());
    // The key folds each code point, so Name and NAME share one index.
    for (size_t i = 0, len = 0; i < name.size(); i += len) utf8::Append(key, UnicodeFold(utf8::Decode(name, i, len)));
    // The value offered is the index the name gets if it is new, which is the current count of
    // names.
    const auto [it, added] = FFieldIndex.try_emplace(std::move(key), FFieldNames.size());
    if (!added) return it->second;
    if (FCheckField) {
      try {
        FCheckField(name);
      } catch (...) {
        // Erasing on failure keeps every index in the map pointing at an entry of FFieldNames.
        FFieldIndex.erase(it);
        throw;
      }
    }
    FFieldNames.push_back(name);
    return it->second;
  }

  TNodePtr BuildCompare(TOperand left, TCompareOp op, TOperand right) {
    const bool leftNull = !left.IsField && left.Literal.IsNull;
    const bool rightNull = !right.IsField && right.Literal.IsNull;
    if (leftNull || rightNull) {
      // "= NULL" and "<> NULL" test for Null; any ordering with Null is false.
      if (op != coEqual && op != coNotEqual) return MakeConstant(false);
      // When the right side is NULL the left is tested, otherwise the right.
      TOperand& tested = rightNull ? left : right;
      TNodePtr isNull = Fold(MakeIsNull(tested), tested);
      return op == coEqual ? std::move(isNull) : MakeNot(std::move(isNull));
    }
    if (left.IsField && right.IsField)
      return MakeCompareFields(std::move(left), op, std::move(right), FCaseInsensitive);
    if (!right.IsField) {
      TNodePtr node = MakeCompare(left, op, std::move(right.Literal), FCaseInsensitive);
      // A literal on both sides, as in 1 = 1, is worked out now.
      return Fold(std::move(node), left);
    }
    // Literal op field is turned round to field op literal with MirrorOf(op), so MakeCompare gets
    // the field first.
    return MakeCompare(std::move(right), MirrorOf(op), std::move(left.Literal), FCaseInsensitive);
  }

  // A node whose operand is a constant is worked out now.
  static TNodePtr Fold(TNodePtr node, const TOperand& operand) {
    if (operand.IsField) return node;
    // Only a node over a literal operand gets here, and TOperand::Fetch returns that literal
    // without calling the reader, which returns Unassigned.
    return MakeConstant(node->Test([](size_t) { return Unassigned(); }));
  }

  TFilterLexer FLexer;
  std::deque<TToken> FAhead;
  // This is held as a reference; the parser lives only inside Parse, whose checkField argument
  // outlives it.
  const TFilterFieldCheck& FCheckField;
  bool FCaseInsensitive;
  bool FPartialCompare;
  Char FAnyChars;
  Char FOneChar;
  std::vector<String> FFieldNames;
  std::unordered_map<String, size_t> FFieldIndex;
};

}  // namespace
}  // namespace filter

std::unique_ptr<TFilterExpression> TFilterExpression::Parse(const String& text, TFilterOptions options,
                                                          Char decimalSeparator, const TFilterFieldCheck& checkField) {
  filter::TParser parser(text, options, decimalSeparator, checkField);
  std::unique_ptr<filter::TNode> root = parser.Run();
  // This uses new rather than make_unique because the constructor is private. Run comes first, on
  // the line above, because field names are gathered only while parsing.
  return std::unique_ptr<TFilterExpression>(new TFilterExpression(parser.TakeFieldNames(), std::move(root)));
}

}  // namespace vcl
