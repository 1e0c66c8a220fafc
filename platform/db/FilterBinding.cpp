/*
 * Adapts the parsed filter expression to the TCompiledFilter interface a dataset uses, or, with
 * VARNIX_FILTER_LANGUAGE set to 0, compiles every text to nullptr so no record is filtered out.
 * The wrapper owns the expression and forwards FieldNames and Evaluate to it unchanged. Nothing
 * here catches what TFilterExpression::Parse raises, so a bad text reaches the caller as an error.
 */
#include "platform/db/FilterBinding.h"

// The filter-expression language (FilterExpression.h) is part of the build; 0 turns Filter
// texts off (every record passes).
#define VARNIX_FILTER_LANGUAGE 1

#if VARNIX_FILTER_LANGUAGE
#include "platform/db/FilterExpression.h"
#endif

namespace vcl {

#if VARNIX_FILTER_LANGUAGE

namespace {
// Each of its two methods only forwards to the owned expression, which lives as long as the
// compiled filter does.
class TExpressionFilter final : public TCompiledFilter {
 public:
  explicit TExpressionFilter(std::unique_ptr<TFilterExpression> expression) : FExpression(std::move(expression)) {}
  const std::vector<String>& FieldNames() const override { return FExpression->FieldNames(); }
  bool Evaluate(const std::function<Variant(size_t)>& value) const override { return FExpression->Evaluate(value); }

 private:
  std::unique_ptr<TFilterExpression> FExpression;
};
}  // namespace

std::unique_ptr<TCompiledFilter> CompileFilter(const String& text, TFilterOptions options, Char decimalSeparator,
                                               const std::function<void(const String&)>& checkField) {
  // Whitespace-only text counts as empty, so "  " yields nullptr (every record passes) without
  // reaching the parser.
  if (Trim(text).empty()) return nullptr;
  return std::make_unique<TExpressionFilter>(TFilterExpression::Parse(text, options, decimalSeparator, checkField));
}

bool FilterLanguageAvailable() { return true; }

#else

std::unique_ptr<TCompiledFilter> CompileFilter(const String&, TFilterOptions, Char,
                                               const std::function<void(const String&)>&) {
  return nullptr;
}

bool FilterLanguageAvailable() { return false; }

#endif

}  // namespace vcl
