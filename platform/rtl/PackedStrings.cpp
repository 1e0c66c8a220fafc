// TPackedStrings: lines kept as places in one text.
#include "platform/rtl/PackedStrings.h"

#include "platform/rtl/Assert.h"

namespace vcl {

// The bound is passed in so that Insert can accept index == Count.
void TPackedStrings::CheckIndex(Integer index, Integer count) const {
  if (index < 0 || index >= count) ListIndexError(index);
}

// The place is the text's length before appending: appending "de" to "abc" gives {3, 2}.
TPackedStrings::TLine TPackedStrings::Append(const String& s) {
  const TLine line{FText.size(), s.size()};
  FText += s;
  return line;
}

void TPackedStrings::TakeText(String text, std::vector<TLine> lines) {
  // Length is compared with the rest of the text after At, so the check cannot overflow.
  for ([[maybe_unused]] const TLine& line : lines) VCL_ASSERT(line.At <= text.size() && line.Length <= text.size() - line.At);
  FText = std::move(text);
  FLines = std::move(lines);
}

std::string_view TPackedStrings::Line(Integer index) const {
  VCL_ASSERT(index >= 0 && index < Count());
  const TLine& line = FLines[static_cast<size_t>(index)];
  // The view points into FText, and a later Append may reallocate that text.
  return std::string_view(FText).substr(line.At, line.Length);
}

void TPackedStrings::VisitLines(const std::function<void(std::string_view line)>& visit) const {
  for (Integer i = 0; i < Count(); ++i) visit(Line(i));
}

String TPackedStrings::Get(Integer index) const {
  CheckIndex(index, Count());
  return String(Line(index));
}

void TPackedStrings::Insert(Integer index, const String& s) {
  CheckIndex(index, Count() + 1);
  // The text always goes at the end; only the handle is placed at index.
  const TLine line = Append(s);
  FLines.insert(FLines.begin() + index, line);
}

void TPackedStrings::Put(Integer index, const String& s) {
  CheckIndex(index, Count());
  FLines[static_cast<size_t>(index)] = Append(s);
}

void TPackedStrings::Delete(Integer index) {
  CheckIndex(index, Count());
  // Only the handle goes; its bytes stay in FText.
  FLines.erase(FLines.begin() + index);
}

// Clear is the only call that releases text left behind by deleted or replaced lines.
void TPackedStrings::Clear() {
  FText = String();
  FLines = {};
}

}  // namespace vcl
