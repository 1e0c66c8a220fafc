/*
 * Lays out and draws the text of a grid cell. DrawCellText wraps the text by inserting CR breaks
 * (WrapTextToWidth), splits it into lines (ExtractTextLine), trims each line with an ellipsis
 * (TrimTextToWidth), and places each line by horizontal and vertical alignment. While drawing, it
 * records in two globals where a search string first matches. CellImageRect and CellTextRect split
 * a cell between an image indented by level and the text beside it.
 */
#include "grid/control/CellText.h"

#include <algorithm>

namespace VnDBGrids {

// Each DrawCellText call clears these and then sets them to the first search match found in a
// drawn line; they stay empty when there is none.
String SearchMatchText;
TRect SearchMatchRect;

namespace {

constexpr Char CellTextCR = U'\r';
constexpr Char CellTextLF = U'\n';

bool IsLineBreakChar(Char ch) { return ch == CellTextCR || ch == CellTextLF; }

Integer CellTextWidthOf(TCanvas* canvas, const std::u32string& text, size_t from, size_t count) {
  return canvas->TextWidth(ToUtf8(text.substr(from, count)));
}

// Products of widths and levels that user code may make huge stay within the integer range.
Integer ClampedCellProduct(Int64 a, Int64 b) {
  // The product is taken in Int64 and clamped; for example, level 3 and width 16 give 48, and a
  // negative product gives 0.
  return static_cast<Integer>(std::clamp<Int64>(a * b, 0, MaxInt));
}

}  // namespace

void TrimTextToWidth(String& text, TCanvas* canvas, Integer maxWidth) {
  if (text.empty() || canvas->TextWidth(text) <= maxWidth) return;
  const std::u32string chars = ToUtf32(text);
  // Room is what remains after the ellipsis. The loop counts characters up to and including the
  // first that overflows, so kept is one less. With room 10 and widths 4,4,4, taken becomes 3 and
  // 2 are kept. At least one character is kept even when it overflows.
  Int64 room = Int64{maxWidth} - canvas->TextWidth("...");
  size_t taken = 0;
  while (room >= 0 && taken < chars.size()) room -= canvas->TextWidth(CharToString(chars[taken++]));
  const size_t kept = std::max<size_t>(taken > 0 ? taken - 1 : 0, 1);
  text = ToUtf8(chars.substr(0, kept)) + "...";
}

String ExtractTextLine(String& text) {
  const size_t stop = text.find_first_of("\r\n");
  if (stop == String::npos) {
    String line;
    line.swap(text);
    return line;
  }
  String line = text.substr(0, stop);
  // A CR LF pair counts as one break, and a lone CR or LF also counts as one.
  const size_t next = (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? stop + 2 : stop + 1;
  text.erase(0, next);
  return line;
}

Integer TextLineCount(const String& text) {
  // Text without breaks, including empty text, counts as one line; a trailing break adds an empty
  // last line.
  Integer count = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      ++count;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      ++count;
    }
  }
  return count;
}

Integer MaxTextLineWidth(const String& text, TCanvas* canvas) {
  String rest = text;
  Integer widest = 0;
  while (!rest.empty()) widest = std::max(widest, canvas->TextWidth(ExtractTextLine(rest)));
  return widest;
}

bool IsIdeographChar(Char ch) {
  return (ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF);
}

void WrapTextToWidth(String& text, TCanvas* canvas, Integer maxWidth, Integer maxBreaks) {
  std::u32string s = ToUtf32(text);
  bool changed = false;
  size_t start = 0;
  // A negative maxBreaks means no limit, and zero stops at once. Each line passed, whether ended
  // by an existing break or an inserted one, uses one break.
  while (start < s.size() && maxBreaks != 0) {
    if (maxBreaks > 0) --maxBreaks;
    // Widths are measured only once the line can be broken at all.
    size_t candidate = std::u32string::npos;
    size_t i = start;
    for (; i < s.size(); ++i) {
      const Char ch = s[i];
      if (IsLineBreakChar(ch)) break;
      // Once there is a place to break, the line ends at the first character that makes the text
      // from start to i wider than maxWidth.
      if (candidate != std::u32string::npos && CellTextWidthOf(canvas, s, start, i - start + 1) > maxWidth) break;
      if (ch == U' ' || IsIdeographChar(ch)) candidate = i;
    }
    // A space where the line overflowed becomes the break itself, so the next line does not start
    // with it.
    if (i < s.size() && s[i] == U' ') candidate = i;
    if (i >= s.size()) break;
    if (!IsLineBreakChar(s[i])) {
      // A space at the break point is replaced by CR; after an ideograph a CR is inserted, which
      // keeps the character.
      if (s[candidate] == U' ') {
        s[candidate] = CellTextCR;
        start = candidate + 1;
      } else {
        s.insert(candidate + 1, 1, CellTextCR);
        start = candidate + 2;
      }
      changed = true;
      continue;
    }
    start = (s[i] == CellTextCR && i + 1 < s.size() && s[i + 1] == CellTextLF) ? i + 2 : i + 1;
  }
  if (changed) text = ToUtf8(s);
}

TRect CanvasOrientedRect(TCanvas* canvas, const TRect& rect) {
  if (canvas->CanvasOrientation() != coRightToLeft) return rect;
  return TRect(rect.Right, rect.Top, rect.Left, rect.Bottom);
}

Integer FindSearchText(const String& searchText, const String& text, Byte flags) {
  return TVnSearchMatcher(searchText, flags).Find(text);
}

void DrawCellText(TCanvas* canvas, TRect rect, Integer dx, Integer dy, const String& text, TAlignment alignment,
                  bool rightToLeftField, bool ellipsis, bool wordWrap, TVAlignment vAlignment,
                  const String* searchText, Byte searchFlags) {
  SearchMatchText.clear();
  SearchMatchRect = TRect();
  if (canvas->CanvasOrientation() == coRightToLeft && !rightToLeftField)
    alignment = ChangeBiDiModeAlignment(alignment);
  // The horizontal padding here matches the x computed below: dx on the left, dx+1 on the right,
  // and none when centred.
  const Integer cutOffset = alignment == taLeftJustify ? dx : alignment == taRightJustify ? dx + 1 : 0;
  const Integer lineHeight = std::max(canvas->TextHeight("Wg"), 1);
  // With height 40, dy 2 and lineHeight 13, (40-4+1)/13 gives 2 lines. When no line fits, one line
  // is drawn top-aligned.
  Integer lines = (rect.Height() - 2 * dy + 1) / lineHeight;
  if (lines <= 0) {
    vAlignment = tvTopJustify;
    lines = 1;
  }
  String rest = text;
  // With ellipsis, at most lines-1 breaks are made, so the last line keeps the rest of the text
  // and is trimmed.
  if (wordWrap) WrapTextToWidth(rest, canvas, rect.Width() - cutOffset, ellipsis ? lines - 1 : -1);
  lines = std::min(lines, TextLineCount(rest));

  Integer topOffset = dy;
  const Integer spare = std::max(0, rect.Height() - 2 * dy - lines * lineHeight);
  if (vAlignment == tvBottomJustify) topOffset += spare;
  else if (vAlignment == tvCenter) topOffset += spare / 2;

  const Integer searchLength = searchText ? static_cast<Integer>(ToUtf32(*searchText).size()) : 0;
  for (Integer n = 0; n < lines; ++n) {
    String line = ExtractTextLine(rest);
    if (ellipsis) TrimTextToWidth(line, canvas, rect.Width() - cutOffset);
    const Integer lineWidth = canvas->TextWidth(line);
    Integer x;
    if (alignment == taLeftJustify) x = rect.Left + dx;
    else if (alignment == taRightJustify) x = rect.Right - lineWidth - dx - 1;
    else x = rect.Left + (rect.Width() >> 1) - (lineWidth >> 1);
    const Integer y = rect.Top + topOffset;
    canvas->TextRect(rect, x, y, line);

    // Only the first match in the cell is recorded. FindSearchText returns a 1-based position, and
    // 0 means no match.
    if (searchText && searchLength > 0 && SearchMatchRect == TRect()) {
      const std::u32string chars = ToUtf32(line);
      if (static_cast<Integer>(chars.size()) >= searchLength) {
        const Integer at = FindSearchText(*searchText, line, searchFlags);
        if (at > 0) {
          const Integer left = x + CellTextWidthOf(canvas, chars, 0, at - 1);
          SearchMatchText = ToUtf8(chars.substr(at - 1, searchLength));
          SearchMatchRect = TRect(left, y, left + canvas->TextWidth(SearchMatchText) - 1, y + lineHeight);
        }
      }
    }
    // The alignment offset applies only to the first line; later lines follow at lineHeight.
    // Raising rect.Top also clips the next TextRect.
    rect.Top += lineHeight + topOffset;
    topOffset = 0;
  }
}

TRect CellImageRect(const TRect& rect, Integer level, Integer imageWidth, bool atRight) {
  TRect r = rect;
  if (imageWidth <= 0) return r;
  if (level > 0) {
    // With level 2, width 16 and left 0, the image is placed at 32..48, and it is always clamped
    // to the cell.
    const Integer indent = ClampedCellProduct(level, imageWidth);
    if (atRight) r.Right = static_cast<Integer>(std::max<Int64>(r.Left, Int64{r.Right} - indent));
    else r.Left = static_cast<Integer>(std::min<Int64>(Int64{r.Left} + indent, r.Right));
  }
  if (atRight) r.Left = static_cast<Integer>(std::max<Int64>(r.Left, Int64{r.Right} - imageWidth));
  else r.Right = static_cast<Integer>(std::min<Int64>(Int64{r.Left} + imageWidth, r.Right));
  return r;
}

TRect CellTextRect(const TRect& rect, Integer level, Integer imageWidth, bool atRight) {
  TRect r = rect;
  if (imageWidth <= 0) return r;
  // The text starts past level+1 image widths plus one pixel: level 2 and width 16 give 49, and
  // level 0 gives 17.
  const Int64 room = Int64{level > 0 ? ClampedCellProduct(imageWidth, Int64{level} + 1) : imageWidth} + 1;
  if (atRight) r.Right = static_cast<Integer>(std::max<Int64>(r.Left, Int64{r.Right} - room));
  else r.Left = static_cast<Integer>(std::min<Int64>(Int64{r.Left} + room, r.Right));
  return r;
}

}  // namespace VnDBGrids
