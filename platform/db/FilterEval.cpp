// Literals, comparisons and the nodes of a compiled filter expression.
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/db/DBConsts.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FilterChars.h"
#include "platform/db/FilterExpression.h"
#include "platform/db/FilterNodes.h"
#include "platform/rtl/DateUtils.h"

namespace vcl::filter {
namespace {

// Sits outside the -1/0/1 range of ordinary results so Holds can tell it apart.
constexpr int kUnordered = 2;  // a comparison result for values that have no order

// A record's value, read once into the form comparisons need.
struct TFieldValue {
  // fvOther stands for any value kind that has no literal comparison and makes CompareValue raise.
  enum TKind { fvNull, fvText, fvInteger, fvFloat, fvDate, fvBoolean, fvOther };
  TKind Kind = fvNull;
  Int64 IntValue = 0;
  double Number = 0;
  bool BoolValue = false;
  String Text;
  TVarType Type = varEmpty;
};

// Reads the variant once per test so each comparison switches on a small kind instead of a variant
// type. A varUInt64 above the Int64 maximum becomes a float, e.g. 2^63 is held as the double
// 9.223372036854775808e18 and compares numerically, not exactly. Empty and Null both become
// fvNull.
TFieldValue ReadValue(const Variant& v) {
  TFieldValue r;
  r.Type = v.VType();
  switch (VarTypeFamily(r.Type)) {
    case tfText:
      r.Kind = TFieldValue::fvText;
      r.Text = v.AsString();
      break;
    case tfInteger:
      if (r.Type == varUInt64 && v.AsUInt64() > static_cast<UInt64>(std::numeric_limits<Int64>::max())) {
        r.Kind = TFieldValue::fvFloat;
        r.Number = static_cast<double>(v.AsUInt64());
      } else {
        r.Kind = TFieldValue::fvInteger;
        r.IntValue = r.Type == varUInt64 ? static_cast<Int64>(v.AsUInt64()) : v.AsInt64();
      }
      break;
    case tfFloat:
    case tfBCD:
      r.Kind = TFieldValue::fvFloat;
      r.Number = v.AsDouble();
      break;
    case tfDateTime:
      r.Kind = TFieldValue::fvDate;
      r.Number = v.AsDateTime();
      break;
    case tfBoolean:
      r.Kind = TFieldValue::fvBoolean;
      r.BoolValue = v.AsBoolean();
      break;
    default:
      r.Kind = r.Type == varEmpty || r.Type == varNull ? TFieldValue::fvNull : TFieldValue::fvOther;
      break;
  }
  return r;
}

// order is -1, 0, 1 or kUnordered. An unordered pair satisfies only "<>", e.g. NaN <> 5 holds
// while NaN = 5, NaN < 5 and NaN >= 5 do not.
bool Holds(int order, TCompareOp op) {
  if (order == kUnordered) return op == coNotEqual;
  switch (op) {
    case coEqual: return order == 0;
    case coNotEqual: return order != 0;
    case coLess: return order < 0;
    case coLessEqual: return order <= 0;
    case coGreater: return order > 0;
    case coGreaterEqual: return order >= 0;
  }
  return false;
}

// Needs only < and ==, so it serves Int64, double and int alike. For a NaN neither "<" holds and
// "==" fails, which yields kUnordered.
template <class T>
int Order(T a, T b) {
  if (a < b) return -1;
  if (b < a) return 1;
  return a == b ? 0 : kUnordered;  // NaN
}

// Moments compare to the millisecond; any number is accepted, even outside the calendar.
double ToMilliseconds(TDateTime moment) { return std::round(moment * 86400000.0); }

// Walks both strings one code point at a time, each advancing by its own byte length, and compares
// folded code points. A value shorter than the prefix fails, and an empty prefix matches any
// value.
bool HasFoldedPrefix(const String& value, const String& prefix) {
  size_t i = 0, j = 0, li, lj;
  while (j < prefix.size()) {
    if (i >= value.size()) return false;
    if (UnicodeFold(DecodeAt(value, i, li)) != UnicodeFold(DecodeAt(prefix, j, lj))) return false;
    i += li;
    j += lj;
  }
  return true;
}

// A trailing-star literal acts as a prefix only for "=" and "<>": 'ab*' = matches "abc", 'ab*' <>
// matches "xyz". Other operators compare against the full text, star included. Case-sensitive
// equality is byte equality. Every other case uses the Ansi comparison, reduced to -1/0/1 by the
// sign trick, e.g. 7 gives 1.
bool CompareText(const String& value, const TLiteral& lit, TCompareOp op, bool caseInsensitive) {
  if (lit.Partial && (op == coEqual || op == coNotEqual)) {
    const bool prefixed = caseInsensitive ? HasFoldedPrefix(value, lit.Prefix)
                                          : value.compare(0, lit.Prefix.size(), lit.Prefix) == 0;
    return prefixed == (op == coEqual);
  }
  if (!caseInsensitive && (op == coEqual || op == coNotEqual)) return (value == lit.Text) == (op == coEqual);
  const Integer order = caseInsensitive ? AnsiCompareText(value, lit.Text) : AnsiCompareStr(value, lit.Text);
  return Holds((order > 0) - (order < 0), op);
}

// Raises SFilterTypeMismatch naming the literal as written and the reading the field needed, e.g.
// "number".
[[noreturn]] void Mismatch(const TLiteral& lit, const char* kind) {
  DatabaseErrorFmt(SFilterTypeMismatch, {lit.Source, kind});
}

// A null literal or a null field fails every operator, "<>" included. The field's kind decides
// which reading of the literal applies, and a literal without that reading raises. An integer
// field meets an integer literal as Int64, exactly. Otherwise both sides are doubles, e.g. field 3
// against '2.5' compares 3.0 > 2.5. Booleans order false before true as 0 and 1.
bool CompareValue(const TFieldValue& v, const TLiteral& lit, TCompareOp op, bool caseInsensitive) {
  if (lit.IsNull) return false;
  switch (v.Kind) {
    case TFieldValue::fvNull: return false;
    case TFieldValue::fvText: return CompareText(v.Text, lit, op, caseInsensitive);
    case TFieldValue::fvInteger:
      if (!lit.HasNumber) Mismatch(lit, "number");
      if (lit.IsInteger) return Holds(Order(v.IntValue, lit.IntValue), op);
      return Holds(Order(static_cast<double>(v.IntValue), lit.Number), op);
    case TFieldValue::fvFloat:
      if (!lit.HasNumber) Mismatch(lit, "number");
      return Holds(Order(v.Number, lit.Number), op);
    case TFieldValue::fvDate:
      if (!lit.HasDate) Mismatch(lit, "date");
      return Holds(Order(ToMilliseconds(v.Number), ToMilliseconds(lit.Date)), op);
    case TFieldValue::fvBoolean:
      if (!lit.HasBoolean) Mismatch(lit, "Boolean");
      return Holds(Order(int{v.BoolValue}, int{lit.BoolValue}), op);
    case TFieldValue::fvOther: break;
  }
  // Reached only for fvOther, as every other case returns or raises inside the switch.
  DatabaseErrorFmt(SFilterNotComparable, {VarTypeAsText(v.Type), lit.Source});
}

// Reads a trimmed text as a number: an integer, else a float with "." or with the locale's
// decimal separator.
bool ReadNumber(const String& text, TLiteral& lit) {
  const String s = Trim(text);
  if (s.empty()) return false;
  // from_chars takes no leading '+', so it is skipped here; a '-' is left for from_chars to read.
  const char* first = s.data() + (s[0] == '+' ? 1 : 0);
  const char* last = s.data() + s.size();
  Int64 i = 0;
  // Tried as an integer first, so "42" stays exact. "1e3", "2.5" and integers beyond Int64, which
  // from_chars reports as out of range, fall through to the double parse.
  auto ri = std::from_chars(first, last, i);
  if (ri.ec == std::errc() && ri.ptr == last) {
    lit.IsInteger = true;
    lit.IntValue = i;
    lit.Number = static_cast<double>(i);
    return true;
  }
  double d = 0;
  auto rd = std::from_chars(first, last, d, std::chars_format::general);
  bool ok = rd.ec == std::errc() && rd.ptr == last;
  // The library routine is the fallback for text the "." parse rejects, such as one using the
  // locale's decimal separator.
  if (!ok) {
    Extended e = 0;
    ok = TryStrToFloat(s, e);
    d = e;
  }
  // Infinities and NaN are refused, e.g. "nan", which from_chars accepts, gives no number.
  if (!ok || !std::isfinite(d)) return false;
  lit.Number = d;
  return true;
}

}  // namespace

// A quoted text gets every reading it supports, so the field's kind can pick one at compare time.
// The star marks a prefix only when partialAllowed is set, e.g. 'ab*' gets the prefix "ab". A
// number that is no date still serves as a day count, e.g. '2' gives Date 2.0. A number that is
// not True or False serves as a Boolean: nonzero is true.
TLiteral MakeTextLiteral(const String& text, const String& source, bool partialAllowed) {
  TLiteral lit;
  lit.Value = Variant(text);
  lit.Source = source;
  lit.Text = text;
  if (partialAllowed && !text.empty() && text.back() == '*') {
    lit.Partial = true;
    lit.Prefix = text.substr(0, text.size() - 1);
  }
  // The untrimmed text keeps its star here, so '5*' has no number reading.
  lit.HasNumber = ReadNumber(text, lit);
  TDateTime date = 0;
  if (TryStrToDateTime(Trim(text), date)) {
    lit.HasDate = true;
    lit.Date = date;
  } else if (lit.HasNumber) {
    lit.HasDate = true;
    lit.Date = lit.Number;
  }
  const String t = Trim(text);
  if (SameText(t, "True") || AnsiSameText(t, STextTrue)) {
    lit.HasBoolean = true;
    lit.BoolValue = true;
  } else if (SameText(t, "False") || AnsiSameText(t, STextFalse)) {
    lit.HasBoolean = true;
  } else if (lit.HasNumber) {
    lit.HasBoolean = true;
    lit.BoolValue = lit.Number != 0;
  }
  return lit;
}

// When ok comes back false the literal has only its text set, and the caller must check ok before
// using it. A number also reads as a day count and as a Boolean (nonzero is true).
TLiteral MakeNumberLiteral(const String& source, bool& ok) {
  TLiteral lit;
  lit.Source = source;
  lit.Text = source;
  ok = ReadNumber(source, lit);
  if (!ok) return lit;
  lit.HasNumber = true;
  lit.Value = lit.IsInteger ? Variant(lit.IntValue) : Variant(lit.Number);
  lit.HasDate = true;
  lit.Date = lit.Number;
  lit.HasBoolean = true;
  lit.BoolValue = lit.Number != 0;
  return lit;
}

// Also carries the integer 1 or 0, so an integer field compares against True as 1.
TLiteral MakeBooleanLiteral(bool value, const String& source) {
  TLiteral lit;
  lit.Value = Variant(value);
  lit.Source = source;
  lit.Text = value ? "True" : "False";
  lit.HasBoolean = true;
  lit.BoolValue = value;
  lit.HasNumber = true;
  lit.IsInteger = true;
  lit.IntValue = value ? 1 : 0;
  lit.Number = lit.IntValue;
  return lit;
}

// IsNull makes every comparison against this literal false.
TLiteral MakeNullLiteral(const String& source) {
  TLiteral lit;
  lit.Value = Null();
  lit.Source = source;
  lit.IsNull = true;
  return lit;
}

// Gives the operator to use when the two sides swap, e.g. 5 < F becomes F > 5. "=" and "<>" are
// returned as they are.
TCompareOp MirrorOf(TCompareOp op) {
  switch (op) {
    case coLess: return coGreater;
    case coLessEqual: return coGreaterEqual;
    case coGreater: return coLess;
    case coGreaterEqual: return coLessEqual;
    default: return op;
  }
}

namespace {

// Returns the same result for every record, without reading any value.
class TConstantNode final : public TNode {
 public:
  explicit TConstantNode(bool result) : FResult(result) {}
  bool Test(const TValueReader&) const override { return FResult; }

 private:
  bool FResult;
};

// Stops at the first false term. With no terms it returns true.
class TAndNode final : public TNode {
 public:
  explicit TAndNode(std::vector<TNodePtr> terms) : FTerms(std::move(terms)) {}
  bool Test(const TValueReader& value) const override {
    for (const TNodePtr& t : FTerms)
      if (!t->Test(value)) return false;
    return true;
  }

 private:
  std::vector<TNodePtr> FTerms;
};

// Stops at the first true term. With no terms it returns false.
class TOrNode final : public TNode {
 public:
  explicit TOrNode(std::vector<TNodePtr> terms) : FTerms(std::move(terms)) {}
  bool Test(const TValueReader& value) const override {
    for (const TNodePtr& t : FTerms)
      if (t->Test(value)) return true;
    return false;
  }

 private:
  std::vector<TNodePtr> FTerms;
};

// Since a comparison with a null fails, NOT turns it into true, e.g. NOT (F = 1) passes a record
// whose F is null.
class TNotNode final : public TNode {
 public:
  explicit TNotNode(TNodePtr term) : FTerm(std::move(term)) {}
  bool Test(const TValueReader& value) const override { return !FTerm->Test(value); }

 private:
  TNodePtr FTerm;
};

class TCompareNode final : public TNode {
 public:
  TCompareNode(TOperand left, TCompareOp op, TLiteral right, bool caseInsensitive)
      : FLeft(std::move(left)), FOp(op), FRight(std::move(right)), FCaseInsensitive(caseInsensitive) {}
  // The operand is fetched and read again for each record. The literal was built once, when the
  // node was made.
  bool Test(const TValueReader& value) const override {
    return CompareValue(ReadValue(FLeft.Fetch(value)), FRight, FOp, FCaseInsensitive);
  }

 private:
  TOperand FLeft;
  TCompareOp FOp;
  TLiteral FRight;
  bool FCaseInsensitive;
};

// Compares two operands per record. Any Null or Empty side fails every operator. Two strings
// compare as text with the case option. Any other pair goes through VarCompareValue, whose
// vrNotEqual maps to kUnordered and so satisfies only "<>".
class TCompareFieldsNode final : public TNode {
 public:
  TCompareFieldsNode(TOperand left, TCompareOp op, TOperand right, bool caseInsensitive)
      : FLeft(std::move(left)), FOp(op), FRight(std::move(right)), FCaseInsensitive(caseInsensitive) {}
  bool Test(const TValueReader& value) const override {
    const Variant a = FLeft.Fetch(value);
    const Variant b = FRight.Fetch(value);
    if (a.IsNull() || a.IsEmpty() || b.IsNull() || b.IsEmpty()) return false;
    if (VarIsStr(a) && VarIsStr(b)) {
      const String sa = a.AsString(), sb = b.AsString();
      const Integer order = FCaseInsensitive ? AnsiCompareText(sa, sb) : AnsiCompareStr(sa, sb);
      return Holds((order > 0) - (order < 0), FOp);
    }
    switch (VarCompareValue(a, b)) {
      case vrEqual: return Holds(0, FOp);
      case vrLessThan: return Holds(-1, FOp);
      case vrGreaterThan: return Holds(1, FOp);
      case vrNotEqual: break;
    }
    return Holds(kUnordered, FOp);
  }

 private:
  TOperand FLeft;
  TCompareOp FOp;
  TOperand FRight;
  bool FCaseInsensitive;
};

class TLikeNode final : public TNode {
 public:
  TLikeNode(TOperand value, TLikePattern pattern, String patternSource)
      : FValue(std::move(value)), FPattern(std::move(pattern)), FPatternSource(std::move(patternSource)) {}
  // A null value never matches. A value that cannot become text raises, naming its variant type
  // and the pattern as written.
  bool Test(const TValueReader& value) const override {
    const Variant v = FValue.Fetch(value);
    if (v.IsNull() || v.IsEmpty()) return false;
    String text;
    try {
      text = v.AsString();
    } catch (const EVariantError&) {
      DatabaseErrorFmt(SFilterNotComparable, {VarTypeAsText(v.VType()), FPatternSource});
    }
    return FPattern.Matches(text);
  }

 private:
  TOperand FValue;
  TLikePattern FPattern;
  String FPatternSource;
};

class TInNode final : public TNode {
 public:
  TInNode(TOperand value, std::vector<TLiteral> items, bool caseInsensitive)
      : FValue(std::move(value)), FItems(std::move(items)), FCaseInsensitive(caseInsensitive) {}
  // The value is read once, then tested for equality against the items in order, returning on the
  // first match. Items after a match are never compared, so one of them whose reading does not fit
  // the field raises only when no earlier item matched. A null item never matches.
  bool Test(const TValueReader& value) const override {
    const TFieldValue v = ReadValue(FValue.Fetch(value));
    if (v.Kind == TFieldValue::fvNull) return false;
    for (const TLiteral& item : FItems)
      if (CompareValue(v, item, coEqual, FCaseInsensitive)) return true;
    return false;
  }

 private:
  TOperand FValue;
  std::vector<TLiteral> FItems;
  bool FCaseInsensitive;
};

class TIsNullNode final : public TNode {
 public:
  explicit TIsNullNode(TOperand value) : FValue(std::move(value)) {}
  // Counts Empty as null, as the comparisons do.
  bool Test(const TValueReader& value) const override {
    const Variant v = FValue.Fetch(value);
    return v.IsNull() || v.IsEmpty();
  }

 private:
  TOperand FValue;
};

class TBooleanTestNode final : public TNode {
 public:
  explicit TBooleanTestNode(TOperand value) : FValue(std::move(value)) {}
  // Used when a bare operand stands as a condition. Text counts only when, trimmed, it reads as
  // True or False, in English or the localized words. Other text, dates and unsupported kinds
  // raise SFilterNotBoolean naming the field or the literal.
  bool Test(const TValueReader& value) const override {
    const TFieldValue v = ReadValue(FValue.Fetch(value));
    switch (v.Kind) {
      case TFieldValue::fvNull: return false;
      case TFieldValue::fvBoolean: return v.BoolValue;
      case TFieldValue::fvInteger: return v.IntValue != 0;
      case TFieldValue::fvFloat: return v.Number != 0;
      case TFieldValue::fvText:
        if (SameText(Trim(v.Text), "True") || AnsiSameText(Trim(v.Text), STextTrue)) return true;
        if (SameText(Trim(v.Text), "False") || AnsiSameText(Trim(v.Text), STextFalse)) return false;
        break;
      default: break;
    }
    DatabaseErrorFmt(SFilterNotBoolean, {FValue.IsField ? FValue.FieldName : FValue.Literal.Source});
  }

 private:
  TOperand FValue;
};

}  // namespace

// The parser builds nodes only through these factories; each hands back an owning pointer to a
// node class that stays private to this file.
TNodePtr MakeConstant(bool result) { return std::make_unique<TConstantNode>(result); }
TNodePtr MakeAnd(std::vector<TNodePtr> terms) { return std::make_unique<TAndNode>(std::move(terms)); }
TNodePtr MakeOr(std::vector<TNodePtr> terms) { return std::make_unique<TOrNode>(std::move(terms)); }
TNodePtr MakeNot(TNodePtr term) { return std::make_unique<TNotNode>(std::move(term)); }
TNodePtr MakeCompare(TOperand left, TCompareOp op, TLiteral right, bool caseInsensitive) {
  return std::make_unique<TCompareNode>(std::move(left), op, std::move(right), caseInsensitive);
}
TNodePtr MakeCompareFields(TOperand left, TCompareOp op, TOperand right, bool caseInsensitive) {
  return std::make_unique<TCompareFieldsNode>(std::move(left), op, std::move(right), caseInsensitive);
}
TNodePtr MakeLike(TOperand value, TLikePattern pattern, String patternSource) {
  return std::make_unique<TLikeNode>(std::move(value), std::move(pattern), std::move(patternSource));
}
TNodePtr MakeIn(TOperand value, std::vector<TLiteral> items, bool caseInsensitive) {
  return std::make_unique<TInNode>(std::move(value), std::move(items), caseInsensitive);
}
TNodePtr MakeIsNull(TOperand value) { return std::make_unique<TIsNullNode>(std::move(value)); }
TNodePtr MakeBooleanTest(TOperand value) { return std::make_unique<TBooleanTestNode>(std::move(value)); }

}  // namespace vcl::filter
