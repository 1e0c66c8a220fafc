/*
 * Keeps the values of name=value lines whose names a reader will ask for: the names given to the
 * constructor, and the prefix followed by a number from 1 to the limit. The constructor builds two
 * cheap filters from the names. One is a set of first characters, with ASCII letters in both
 * cases; the other is a bit mask of name lengths. Add runs the lines through these before it
 * compares any name, so most lines are dropped after one lookup. Kept values sit under the
 * upper-cased name, the first line wins, and Has, Value and Number look them up the same way.
 */
#include "grid/model/LayoutValues.h"

#include <algorithm>
#include <string_view>

#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

namespace {
// UpperCase's comparison (ASCII letters only) on views: no copy of the line.
bool SameAscii(std::string_view a, std::string_view b) {
  // Only a to z are folded, so letters outside ASCII still differ by case.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

// Whether name is the prefix and a number from 1 to limit.
bool IsNumbered(std::string_view name, std::string_view prefix, Integer limit) {
  // The name needs at least one digit after the prefix and at most ten, so the number can't
  // overflow Int64. With prefix "Column" and limit 20, "column12" gives 12 and is kept,
  // "Column007" gives 7 and is kept, and "Column0" and "Column" are not.
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 10 ||
      !SameAscii(name.substr(0, prefix.size()), prefix))
    return false;
  Int64 number = 0;
  for (const char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= limit;
}
}  // namespace

TLayoutValues::TLayoutValues(std::initializer_list<const char*> names, const char* numberedPrefix,
                             Integer numberedLimit)
    : FNames(names.begin(), names.end()), FNumberedPrefix(numberedPrefix), FNumberedLimit(numberedLimit) {
  auto first = [this](std::string_view name) {
    if (name.empty()) return;
    const auto c = static_cast<unsigned char>(name[0]);
    FFirstChars.set(c);
    // The other case is set too, so a line written in either case passes MayBeWanted.
    if (c >= 'a' && c <= 'z') FFirstChars.set(c - 32);
    if (c >= 'A' && c <= 'Z') FFirstChars.set(c + 32);
  };
  for (std::string_view name : FNames) {
    first(name);
    // Names of 63 characters or more share bit 63, so for them the mask narrows nothing and the
    // scan of FNames decides.
    FNameLengths |= uint64_t{1} << std::min<size_t>(name.size(), 63);
  }
  // Numbered names are not in the length mask; Add checks them by IsNumbered before the mask.
  first(FNumberedPrefix);
}

bool TLayoutValues::MayBeWanted(std::string_view name) const {
  // Only the first character is tested here; Add tests the length and the name.
  return !name.empty() && FFirstChars.test(static_cast<unsigned char>(name[0]));
}

TLayoutValues::TLayoutValues(TStrings* lines, std::initializer_list<const char*> names, const char* numberedPrefix,
                             Integer numberedLimit)
    : TLayoutValues(names, numberedPrefix, numberedLimit) {
  // With no lines the table stays empty and every lookup misses.
  if (lines) lines->VisitLines([this](std::string_view line) { Add(line); });
}

void TLayoutValues::Add(std::string_view line) {
  // The split is at the first '=', so the value may itself hold '='. Lines without '=' are
  // skipped, and "=x" fails MayBeWanted for its empty name.
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;
  const std::string_view name = line.substr(0, eq);
  if (!MayBeWanted(name)) return;
  const bool wanted = IsNumbered(name, FNumberedPrefix, FNumberedLimit) ||
                      ((FNameLengths >> std::min<size_t>(name.size(), 63) & 1) != 0 &&
                       std::any_of(FNames.begin(), FNames.end(), [&](std::string_view n) { return SameAscii(name, n); }));
  if (!wanted) return;
  String key = UpperCase(String(name));
  // try_emplace leaves an existing entry alone, so a later line with the same name, in any case,
  // does not replace the first.
  if (auto [place, added] = FValues.try_emplace(std::move(key)); added) place->second.assign(line.substr(eq + 1));
}

bool TLayoutValues::Has(const String& name) const { return FValues.count(UpperCase(name)) > 0; }

const String& TLayoutValues::Value(const String& name) const {
  // A static empty string, so the reference returned for a missing name stays valid.
  static const String none;
  auto found = FValues.find(UpperCase(name));
  return found == FValues.end() ? none : found->second;
}

bool TLayoutValues::Number(const String& name, Integer& value) const {
  // Trim lets " 40 " read as 40; a missing line fails before any parse.
  return Has(name) && TryStrToInt(Trim(Value(name)), value);
}

}  // namespace VnDBGrids
