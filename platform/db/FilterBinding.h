// The engine's door to the filter-expression language: a dataset compiles its Filter text once
// and evaluates it per record.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/DBTypes.h"
#include "platform/rtl/Variant.h"

namespace vcl {

class TCompiledFilter {
 public:
  virtual ~TCompiledFilter() = default;
  // The field names the expression reads, in first-use order.
  virtual const std::vector<String>& FieldNames() const = 0;
  // value(i) gives the value of FieldNames()[i] for the record under test.
  virtual bool Evaluate(const std::function<Variant(size_t)>& value) const = 0;
};

// Parses a filter text (raising EDatabaseError for bad text). Nil for an empty text, and for any
// text while the filter language is not built in: then every record passes. Numbers use "."
// and, when it is another character, decimalSeparator too. checkField, when given, is called
// for each field name as the parser first meets it and raises for one that is no field.
std::unique_ptr<TCompiledFilter> CompileFilter(const String& text, TFilterOptions options,
                                               Char decimalSeparator = U'.',
                                               const std::function<void(const String&)>& checkField = {});

// Whether filter texts are evaluated (the filter language is built in).
bool FilterLanguageAvailable();

}  // namespace vcl
