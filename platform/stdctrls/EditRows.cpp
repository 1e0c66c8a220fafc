// The rows an edit shows: one per line, or, when the edit wraps, the pieces of each line that
// fit the formatting rectangle's width; and each row as drawn, in the order it reads.
#include <algorithm>

#include "platform/gfx/TextMetrics.h"
#include "platform/stdctrls/Edit.h"

namespace vcl {

namespace {

// A character that reads right to left on its own (Hebrew, Arabic and the scripts near them), or,
// in a right-to-left reading, one that takes the reading's direction (spaces and punctuation).
bool LoneCharReadsRightToLeft(char32_t c, bool rightToLeftReading) {
  if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
  const bool latinOrDigit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return rightToLeftReading && c < 0xC0 && !latinOrDigit;
}

}  // namespace

// The row is measured in the order the canvas draws it (VisualOrder, as text output reorders a
// line). The caret stands at the leading edge of the character after it: the left edge of a
// character read left to right, the right edge of one read right to left; at the row's end, at
// the trailing edge of the last character.
TCustomEdit::TRowLayout TCustomEdit::RowLayout(Integer row) {
  const std::u32string shown = DisplayLine(row);
  const size_t size = shown.size();
  TRowLayout layout;
  layout.CaretX.assign(size + 1, 0);
  layout.SlotX.assign(size + 1, 0);
  TFontResource* font = FontResource();
  if (!font || size == 0) return layout;
  const bool rightToLeft = ReadsRightToLeft();
  const std::vector<Integer> order = VisualOrder(shown, rightToLeft);
  const bool reordered = !std::is_sorted(order.begin(), order.end());
  std::u32string drawn = shown;
  if (reordered)
    for (size_t slot = 0; slot < size; ++slot) drawn[slot] = shown[static_cast<size_t>(order[slot])];
  const TTextRun& run = TextMetrics().Run(*font, ToUtf8(drawn));
  for (size_t i = 0; i <= size; ++i)
    layout.SlotX[i] = i < run.CharX.size() ? run.CharX[i] : layout.SlotX[i == 0 ? 0 : i - 1];
  layout.Width = layout.SlotX[size];
  if (!reordered) {
    layout.CaretX = layout.SlotX;
    return layout;
  }
  std::vector<Integer>& slotOf = layout.Slot;
  slotOf.assign(size, 0);
  for (size_t slot = 0; slot < size; ++slot) slotOf[static_cast<size_t>(order[slot])] = static_cast<Integer>(slot);
  // A character's direction shows in its neighbours' places: the next one drawn to its left
  // means a reversed run.
  auto readsRightToLeft = [&](size_t i) {
    const Integer slot = slotOf[i];
    if ((i + 1 < size && slotOf[i + 1] == slot + 1) || (i > 0 && slotOf[i - 1] == slot - 1)) return false;
    if ((i + 1 < size && slotOf[i + 1] == slot - 1) || (i > 0 && slotOf[i - 1] == slot + 1)) return true;
    return LoneCharReadsRightToLeft(shown[i], rightToLeft);
  };
  for (size_t i = 0; i < size; ++i) {
    const auto slot = static_cast<size_t>(slotOf[i]);
    layout.CaretX[i] = layout.SlotX[readsRightToLeft(i) ? slot + 1 : slot];
  }
  const auto last = static_cast<size_t>(slotOf[size - 1]);
  layout.CaretX[size] = layout.SlotX[readsRightToLeft(size - 1) ? last : last + 1];
  return layout;
}

void TCustomEdit::EnsureRows() {
  const bool wrap = FMultiline && WrapsLines();
  TRowsKey key;
  key.Revision = FBuffer.Revision();
  key.Wrap = wrap;
  key.Password = FPasswordChar;
  TFontResource* font = nullptr;
  if (wrap) {
    font = FontResource();
    key.Width = std::max(1, FormattingRect().Width());
    key.Font = font;
  }
  if (key == FRowsKey && !FRows.empty()) return;
  FRowsKey = key;
  FRows.clear();
  const std::u32string& chars = FBuffer.Chars();
  const Integer size = FBuffer.Size();
  Integer start = 0;
  while (true) {
    Integer end = start;
    while (end < size && !IsLineBreakChar(chars[end])) ++end;
    AddRows(start, end - start, wrap && font, key.Width, font);
    if (end >= size) break;
    start = end + (chars[end] == U'\r' && end + 1 < size && chars[end + 1] == U'\n' ? 2 : 1);
  }
}

void TCustomEdit::AddRows(Integer start, Integer length, bool wrap, Integer width, TFontResource* font) {
  if (!wrap || length == 0) {
    FRows.push_back({start, length, false});
    return;
  }
  std::u32string shown = FBuffer.Chars().substr(start, length);
  if (FPasswordChar != 0) std::fill(shown.begin(), shown.end(), FPasswordChar);
  const TTextRun& run = TextMetrics().Run(*font, ToUtf8(shown));
  std::vector<Integer> edges(shown.size() + 1, 0);
  for (size_t i = 0; i < edges.size() && i < run.CharX.size(); ++i) edges[i] = run.CharX[i];
  for (size_t i = run.CharX.size(); i < edges.size() && i > 0; ++i) edges[i] = edges[i - 1];
  Integer s = 0;
  while (s < length) {
    // [s, e) fits; a row holds at least one character.
    Integer e = s + 1;
    while (e < length && edges[e + 1] - edges[s] <= width) ++e;
    if (e >= length) {
      FRows.push_back({start + s, length - s, false});
      return;
    }
    Integer cut = e;
    for (Integer k = e; k > s; --k)
      if (IsWhiteSpace(shown[k - 1])) {
        cut = k;
        break;
      }
    // Blanks at the break stay on the row, past its edge.
    while (cut < length && IsWhiteSpace(shown[cut])) ++cut;
    FRows.push_back({start + s, cut - s, cut < length});
    s = cut;
  }
}

Integer TCustomEdit::RowCount() {
  EnsureRows();
  return static_cast<Integer>(FRows.size());
}

Integer TCustomEdit::RowOf(Integer pos) {
  EnsureRows();
  const auto after = std::upper_bound(FRows.begin(), FRows.end(), pos,
                                      [](Integer p, const TEditRow& row) { return p < row.Start; });
  return after == FRows.begin() ? 0 : static_cast<Integer>(after - FRows.begin()) - 1;
}

Integer TCustomEdit::RowStart(Integer row) {
  EnsureRows();
  row = std::clamp<Integer>(row, 0, static_cast<Integer>(FRows.size()) - 1);
  return FRows[static_cast<size_t>(row)].Start;
}

Integer TCustomEdit::RowLength(Integer row) {
  EnsureRows();
  row = std::clamp<Integer>(row, 0, static_cast<Integer>(FRows.size()) - 1);
  return FRows[static_cast<size_t>(row)].Length;
}

Integer TCustomEdit::RowEnd(Integer row) {
  EnsureRows();
  row = std::clamp<Integer>(row, 0, static_cast<Integer>(FRows.size()) - 1);
  const TEditRow& r = FRows[static_cast<size_t>(row)];
  // The end of a wrapped row is where the next row starts: the caret stays before it.
  return r.Wrapped ? std::max(r.Start, r.Start + r.Length - 1) : r.Start + r.Length;
}

}  // namespace vcl
