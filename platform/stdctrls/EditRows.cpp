// The rows an edit shows: one per line, or, when the edit wraps, the pieces of each line that
// fit the formatting rectangle's width.
#include <algorithm>

#include "platform/gfx/TextMetrics.h"
#include "platform/stdctrls/Edit.h"

namespace vcl {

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
