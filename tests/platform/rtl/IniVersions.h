// Versions of a large INI file for the save tests: version k has `sections` sections, each
// "[S<s>]\nVersion=k\nPad=<pad letters>", so that a file cut short or mixed from two versions shows.
#pragma once
#include <cstddef>
#include <string>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"
#include "tests/support/Owned.h"

namespace vcltest {

inline std::string IniVersion(int k, int sections, std::size_t pad) {
  const std::string padding(pad, static_cast<char>('a' + k % 26));
  std::string text;
  for (int s = 0; s < sections; ++s)
    text += "[S" + std::to_string(s) + "]\nVersion=" + std::to_string(k) + "\nPad=" + padding + "\n";
  return text;
}

// "whole k" when the file read through TMemIniFile is version k throughout, else what is wrong.
inline std::string IniWholeness(const std::string& file, int sections) {
  using namespace vcl;
  Owned<TMemIniFile> ini(TMemIniFile::Create(file));
  Owned<TStringList> list(TStringList::Create());
  ini->ReadSections(list.get());
  if (list->Count() != sections) return "torn: " + std::to_string(list->Count()) + " sections";
  const Integer k = ini->ReadInteger("S0", "Version", -1);
  for (int s = 0; s < sections; ++s)
    if (ini->ReadInteger("S" + std::to_string(s), "Version", -2) != k) return "torn at section " + std::to_string(s);
  return "whole " + std::to_string(k);
}

}  // namespace vcltest
