// The values of a layout's name=value lines that a reader asks for, gathered in one pass.
#pragma once
#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/rtl/StringList.h"

namespace VnDBGrids {

using namespace vcl;

// Only the lines a reader can ask for are kept: the names given, and the numbered ones
// (prefix and a number from 1 to numberedLimit, e.g. "Column12"). A layout of millions of
// lines costs one pass and a table of the few it uses. Names compare ignoring case; the first
// line of a name wins.
class TLayoutValues {
 public:
  TLayoutValues(std::initializer_list<const char*> names, const char* numberedPrefix, Integer numberedLimit);
  // The same, with the lines added.
  TLayoutValues(TStrings* lines, std::initializer_list<const char*> names, const char* numberedPrefix,
                Integer numberedLimit);

  // Keeps the line's value when the reader can ask for its name.
  void Add(std::string_view line);

  bool Has(const String& name) const;
  // Empty when the line is missing.
  const String& Value(const String& name) const;
  // The number, or false when the line is missing or holds none.
  bool Number(const String& name, Integer& value) const;

 private:
  // Whether a line can hold a name asked for: the first characters (either case) and the
  // lengths of the names, looked at before the names themselves.
  bool MayBeWanted(std::string_view name) const;

  std::vector<std::string_view> FNames;
  std::string_view FNumberedPrefix;
  Integer FNumberedLimit;
  std::bitset<256> FFirstChars;
  uint64_t FNameLengths = 0;  // bit n: a name of n characters (names of 64 or more: bit 63)
  std::unordered_map<String, String> FValues;
};

}  // namespace VnDBGrids
