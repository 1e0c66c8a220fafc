// The values of a layout's name=value lines that a reader asks for, gathered in one pass.
#pragma once
#include <initializer_list>
#include <unordered_map>

#include "platform/rtl/StringList.h"

namespace VnDBGrids {

using namespace vcl;

// Only the lines a reader can ask for are kept: the names given, and the numbered ones
// (prefix and a number from 1 to numberedLimit, e.g. "Column12"). A layout of millions of
// lines costs one pass and a table of the few it uses. Names compare ignoring case; the first
// line of a name wins.
class TLayoutValues {
 public:
  TLayoutValues(TStrings* lines, std::initializer_list<const char*> names, const char* numberedPrefix,
                Integer numberedLimit);

  bool Has(const String& name) const;
  // Empty when the line is missing.
  String Value(const String& name) const;
  // The number, or false when the line is missing or holds none.
  bool Number(const String& name, Integer& value) const;

 private:
  std::unordered_map<String, String> FValues;
};

}  // namespace VnDBGrids
