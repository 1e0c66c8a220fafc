// The line breaker and placer shared by DrawText's measuring and drawing, and the small
// bidirectional reordering of lines.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/gfx/DeviceContextImpl.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

using gdi::DecodeUtf8;
using gdi::EncodeUtf8;

namespace {

enum TDir { dirL, dirR, dirN };

// Code points in these ranges count as strong right-to-left.
bool IsRightToLeftChar(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

// ASCII letters and digits are strong left-to-right. Anything else below 0xC0, the listed blocks
// and the two single code points are neutral. All remaining code points are left-to-right.
TDir Classify(char32_t c) {
  if (IsRightToLeftChar(c)) return dirR;
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return dirL;
  if (c < 0xC0) return dirN;
  if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F) ||
      c == 0xD7 || c == 0xF7)
    return dirN;
  return dirL;
}

// A line while it is being built: characters and the '&'-prefix mark.
struct TWorkLine {
  std::u32string Chars;
  // Index in Chars of the '&'-prefixed character, or -1 when there is none.
  Integer Mark = -1;
};

Integer WidthOf(TFontResource& font, const std::u32string& chars) {
  return TextMetrics().Run(font, EncodeUtf8(chars)).Width;
}

// Cuts the end so that the line plus "..." fits maxWidth.
void EndEllipsis(TFontResource& font, TWorkLine& line, Integer maxWidth) {
  const String utf8 = EncodeUtf8(line.Chars);
  const TTextRun& run = TextMetrics().Run(font, utf8);
  if (run.Width <= maxWidth) return;
  // charX has one entry per character plus the end, so it is indexed up to Chars.size().
  std::vector<Integer> charX = run.CharX;  // the next Run call may drop the cache entry
  const Integer dots = TextMetrics().Run(font, "...").Width;
  Integer keep = 0;
  // Scans from the full length down for the longest prefix whose width plus "..." fits. When none
  // fits, keep stays 0 and the line becomes "..." alone. For example, maxWidth 50 and dots 9 keep
  // the largest k with CharX[k] ≤ 41.
  for (Integer k = static_cast<Integer>(line.Chars.size()); k >= 0; --k)
    if (charX[static_cast<size_t>(k)] + dots <= maxWidth) {
      keep = k;
      break;
    }
  line.Chars.resize(static_cast<size_t>(keep));
  line.Chars += U"...";
  // A mark in the dropped part is cleared.
  if (line.Mark >= keep) line.Mark = -1;
}

// Keeps the last path component and cuts the front: "C:\...\file.txt".
void PathEllipsis(TFontResource& font, TWorkLine& line, Integer maxWidth) {
  if (WidthOf(font, line.Chars) <= maxWidth) return;
  const size_t slash = line.Chars.find_last_of(U"\\/");
  // With no separator, or only one at index 0, the function falls back to an end ellipsis.
  if (slash == std::u32string::npos || slash == 0) {
    EndEllipsis(font, line, maxWidth);
    return;
  }
  // tail starts at the separator, so "C:\dir\file.txt" keeps "\file.txt".
  const std::u32string tail = line.Chars.substr(slash);
  const Integer fixed = WidthOf(font, U"..." + tail);
  // When even "..." plus the tail is too wide, the head is dropped and the result is
  // end-ellipsised.
  if (fixed > maxWidth) {
    line.Chars = U"..." + tail;
    line.Mark = -1;
    EndEllipsis(font, line, maxWidth);
    return;
  }
  const std::vector<Integer> charX = TextMetrics().Run(font, EncodeUtf8(line.Chars)).CharX;
  size_t keep = 0;
  // Finds the longest head, at most up to the separator, that fits beside "..." and the tail. When
  // none fits, keep is 0 and the line is "..." plus the tail.
  for (size_t k = slash; k > 0; --k)
    if (charX[k] + fixed <= maxWidth) {
      keep = k;
      break;
    }
  line.Chars = line.Chars.substr(0, keep) + U"..." + tail;
  // Clears marks in the cut middle and also in the tail, since their indices would shift.
  if (line.Mark >= static_cast<Integer>(keep)) line.Mark = -1;
}

// Greedy breaking at spaces, after ideographs and after hyphens. A word longer than the line
// stays whole unless DT_EDITCONTROL asks to break it between characters.
void WrapParagraph(TFontResource& font, const TWorkLine& paragraph, Integer maxWidth, UINT format,
                   std::vector<TWorkLine>& out) {
  const std::u32string& p = paragraph.Chars;
  const size_t n = p.size();
  // An empty paragraph still yields one empty line, so blank lines keep their height.
  if (n == 0) {
    out.push_back(paragraph);
    return;
  }
  // Widths are differences of one CharX table, x[j+1]-x[start], so each line is measured from its
  // own start without re-measuring.
  const std::vector<Integer> x = TextMetrics().Run(font, EncodeUtf8(p)).CharX;
  const bool ideographBreaks = !(format & DT_NOFULLWIDTHCHARBREAK);
  size_t start = 0;
  while (start < n) {
    size_t lineEnd = n, next = n;
    size_t brkEnd = 0, brkNext = 0;
    bool haveBreak = false;
    size_t j = start;
    for (; j < n; ++j) {
      const char32_t c = p[j];
      // Spaces never stop the scan, so trailing spaces may overhang. Each space records a break
      // before it, which counts only if text precedes it on this line.
      if (c == U' ') {
        brkEnd = j;
        brkNext = j + 1;
        haveBreak = brkEnd > start;
        continue;
      }
      if (x[j + 1] - x[start] > maxWidth) break;
      // Breaks after an ideograph (unless DT_NOFULLWIDTHCHARBREAK is set) or after a hyphen,
      // keeping that character on this line.
      if ((ideographBreaks && IsIdeograph(c)) || c == U'-') {
        brkEnd = brkNext = j + 1;
        haveBreak = true;
      }
    }
    // When j reaches n, the rest fits. For example, with maxWidth 30, 10 px per character and "ab
    // cd", 'c' overflows at 40, so the lines are "ab" and "cd".
    if (j < n) {
      if (haveBreak) {
        lineEnd = brkEnd;
        next = brkNext;
      } else if (format & DT_EDITCONTROL) {
        // Breaks before the overflowing character, but always takes at least one character so the
        // loop advances.
        lineEnd = next = std::max(j, start + 1);
      } else {
        // Otherwise the long word stays whole up to the next space or the end.
        size_t space = p.find(U' ', j);
        lineEnd = space == std::u32string::npos ? n : space;
        next = space == std::u32string::npos ? n : space + 1;
      }
    }
    while (lineEnd > start && p[lineEnd - 1] == U' ') --lineEnd;
    // lineEnd has already been pulled back over trailing spaces. A mark carries over only when it
    // falls in the kept characters, rebased to the line's start.
    TWorkLine line;
    line.Chars = p.substr(start, lineEnd - start);
    if (paragraph.Mark >= static_cast<Integer>(start) && paragraph.Mark < static_cast<Integer>(lineEnd))
      line.Mark = paragraph.Mark - static_cast<Integer>(start);
    out.push_back(std::move(line));
    while (next < n && p[next] == U' ') ++next;
    // next has skipped every space, so no following line starts with one.
    start = next;
  }
}

}  // namespace

namespace gdi {

// Returns the byte length of a prefix known to be wider than the room plus a margin. The whole
// text is returned when it is at most 4096 bytes, holds a listed lead byte, or no tried prefix is
// wide enough.
size_t VisiblePrefixBytes(std::string_view text, Integer room, Integer lineHeight,
                          const std::function<Integer(std::string_view)>& widthOf) {
  constexpr size_t FirstPrefix = 4096;
  const size_t size = text.size();
  if (size <= FirstPrefix) return size;
  // Lead bytes of U+0580..U+07FF and of the three- and four-byte ranges holding the others;
  // most long texts are ASCII, passed over eight bytes at a time.
  size_t i = 0;
  // Stops at the first 8-byte word with a high bit set; the byte loop below resumes there.
  for (uint64_t word = 0; i + 8 <= size; i += 8) {
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080ull) break;
  }
  for (; i < size; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b >= 0xD6 && b <= 0xDF) || b == 0xE0 || b == 0xEF || b == 0xF0) return size;
  }
  // Widened to 64 bits so the sum cannot overflow. For example, room 500 and lineHeight 16 give
  // 564.
  const Int64 enough = Int64{room} + std::max<Int64>(64, Int64{lineHeight} * 4);
  // Tries prefixes of 4096, 16384, 65536 and so on bytes.
  for (size_t keep = FirstPrefix; keep < size; keep *= 4) {
    while (keep < size && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) ++keep;  // whole characters
    if (keep >= size) break;
    if (widthOf(text.substr(0, keep)) > enough) return keep;
  }
  return size;
}

}  // namespace gdi

// Returns order, where order[v] is the logical index shown at visual position v. The optional
// rightToLeft marks each logical character resolved to right-to-left.
std::vector<Integer> VisualOrder(const std::u32string& line, bool rtlBase, std::vector<bool>* rightToLeft) {
  const size_t n = line.size();
  std::vector<Integer> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<Integer>(i);
  if (rightToLeft) rightToLeft->assign(n, false);
  std::vector<TDir> dirs(n);
  bool anyR = false;
  for (size_t i = 0; i < n; ++i) {
    dirs[i] = Classify(line[i]);
    anyR = anyR || dirs[i] == dirR;
  }
  // With no right-to-left character and a left-to-right base, order is the identity.
  if (!anyR && !rtlBase) return order;
  const TDir base = rtlBase ? dirR : dirL;
  // Neutrals between two strong characters of one direction take it; others take the base.
  for (size_t i = 0; i < n;) {
    if (dirs[i] != dirN) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && dirs[j] == dirN) ++j;
    // A neutral run at either end takes the base direction. A run between right-to-left characters
    // becomes right-to-left.
    const TDir before = i == 0 ? base : dirs[i - 1];
    const TDir after = j == n ? base : dirs[j];
    const TDir resolved = before == after ? before : base;
    std::fill(dirs.begin() + static_cast<ptrdiff_t>(i), dirs.begin() + static_cast<ptrdiff_t>(j), resolved);
    i = j;
  }
  std::vector<int> levels(n);
  int maxLevel = 0;
  for (size_t i = 0; i < n; ++i) {
    // Right-to-left characters get level 1. Left-to-right characters get 0 under a left-to-right
    // base and 2 under a right-to-left base, so their runs are reversed twice and keep their
    // order.
    levels[i] = dirs[i] == dirR ? 1 : (rtlBase ? 2 : 0);
    maxLevel = std::max(maxLevel, levels[i]);
    if (rightToLeft) (*rightToLeft)[i] = dirs[i] == dirR;
  }
  // From the highest level down to 1, every maximal run at or above that level is reversed, with
  // levels reversed alongside to stay aligned. For example, with "ab RS" under a left-to-right
  // base, the space gets the base level, giving order 0,1,2,4,3.
  for (int level = maxLevel; level >= 1; --level)
    for (size_t i = 0; i < n;) {
      if (levels[i] < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < n && levels[j] >= level) ++j;
      std::reverse(order.begin() + static_cast<ptrdiff_t>(i), order.begin() + static_cast<ptrdiff_t>(j));
      std::reverse(levels.begin() + static_cast<ptrdiff_t>(i), levels.begin() + static_cast<ptrdiff_t>(j));
      i = j;
    }
  return order;
}

namespace {

// The paired bracket of a bracket, as a right-to-left run shows it.
char32_t MirroredBracket(char32_t c) {
  static constexpr std::pair<char32_t, char32_t> Pairs[] = {
      {U'(', U')'}, {U'[', U']'}, {U'{', U'}'}, {U'<', U'>'}, {U'\u00AB', U'\u00BB'}};
  for (const auto& [open, close] : Pairs) {
    if (c == open) return close;
    if (c == close) return open;
  }
  return c;
}

}  // namespace

std::u32string VisualLine(const std::u32string& line, bool rtlBase, std::vector<Integer>& order) {
  std::vector<bool> rightToLeft;
  order = VisualOrder(line, rtlBase, &rightToLeft);
  std::u32string visual(line.size(), U' ');
  for (size_t i = 0; i < order.size(); ++i) {
    const auto at = static_cast<size_t>(order[i]);
    // Only characters resolved to right-to-left have their brackets mirrored.
    visual[i] = rightToLeft[at] ? MirroredBracket(line[at]) : line[at];
  }
  return visual;
}

namespace {

TDrawTextLayout LayoutWhole(TFontResource& font, const String& text, const TRect& rect, UINT format);

// The first bytes of a long one-line text that can show in the rectangle (see
// VisiblePrefixBytes). The whole text where the cut could change what is drawn or reported:
// measuring, a changed string wanted back, centred, right-aligned or right-to-left text, path
// ellipses, unclipped drawing, several lines, and a '&' after the cut (it would move the
// underline).
size_t ShownLineBytes(TFontResource& font, const String& text, const TRect& rect, UINT format) {
  // The tab width bits are masked out as in DrawTextCore before flags are tested.
  const UINT flags = (format & DT_TABSTOP) ? (format & ~0xFF00u) : format;
  if (flags & (DT_CALCRECT | DT_MODIFYSTRING | DT_CENTER | DT_RIGHT | DT_RTLREADING | DT_PATH_ELLIPSIS | DT_NOCLIP))
    return text.size();
  if (!(flags & DT_SINGLELINE) && ((flags & DT_WORDBREAK) || text.find_first_of("\r\n") != String::npos))
    return text.size();
  // Ellipsis flags are dropped for measuring. An ellipsised width is capped near the rectangle's
  // width, so it could never exceed the margin.
  const UINT measure = format & ~(DT_END_ELLIPSIS | DT_WORD_ELLIPSIS);
  const size_t keep = gdi::VisiblePrefixBytes(text, rect.Width(), TextMetrics().Metrics(font).Height,
                                              [&](std::string_view prefix) {
                                                return LayoutWhole(font, String(prefix), rect, measure).Width;
                                              });
  // A '&' at the last kept byte or after it could prefix a cut character, so the whole text is
  // laid out instead.
  if (keep < text.size() && !(flags & DT_NOPREFIX) && text.find('&', keep - 1) != String::npos) return text.size();
  return keep;
}

}  // namespace

TDrawTextLayout LayoutText(TFontResource& font, const String& text, const TRect& rect, UINT format) {
  const size_t keep = ShownLineBytes(font, text, rect, format);
  if (keep < text.size()) return LayoutWhole(font, text.substr(0, keep), rect, format);
  return LayoutWhole(font, text, rect, format);
}

namespace {

TDrawTextLayout LayoutWhole(TFontResource& font, const String& text, const TRect& rect, UINT format) {
  TTextMetricsService& service = TextMetrics();
  const TFontMetrics metrics = service.Metrics(font);
  TDrawTextLayout layout;
  layout.LineHeight = metrics.Height + ((format & DT_EXTERNALLEADING) ? metrics.ExternalLeading : 0);

  Integer tabChars = 8;
  if (format & DT_TABSTOP) {
    // The tab width in characters comes from bits 8–15, with 0 meaning 8. Those bits are then
    // cleared so later flag tests are unaffected.
    tabChars = static_cast<Integer>((format >> 8) & 0xFF);
    if (tabChars == 0) tabChars = 8;
    format &= ~0xFF00u;
  }
  const bool singleLine = (format & DT_SINGLELINE) != 0;

  // Prefixes, tabs and paragraphs.
  const std::u32string chars = DecodeUtf8(text);
  std::vector<TWorkLine> paragraphs(1);
  const bool prefixes = !(format & DT_NOPREFIX);
  bool markNext = false;
  size_t marked = 0;  // the paragraph that holds the mark, if any
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    TWorkLine& cur = paragraphs.back();
    if (c == U'\r' || c == U'\n') {
      // Single-line text drops CR and LF with nothing in their place. CRLF counts as one break.
      if (singleLine) continue;
      if (c == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') ++i;
      paragraphs.emplace_back();
      continue;
    }
    // "&&" yields a literal '&'. A lone '&' is dropped and marks the next character that is kept.
    if (prefixes && c == U'&') {
      if (i + 1 < chars.size() && chars[i + 1] == U'&') {
        ++i;
      } else {
        markNext = true;
        continue;
      }
    }
    if (c == U'\t') {
      if (format & DT_EXPANDTABS) {
        // Pads to the next multiple of tabChars counted in characters. For example, 3 characters
        // and a tab width of 8 give 5 spaces. A '&' before an expanded tab marks nothing. Without
        // DT_EXPANDTABS, a tab becomes one space.
        const size_t spaces = static_cast<size_t>(tabChars) - cur.Chars.size() % static_cast<size_t>(tabChars);
        cur.Chars.append(spaces, U' ');
        markNext = false;
        continue;
      }
      c = U' ';
    }
    if (markNext) {
      // Only the last prefixed character is underlined, as on the platform.
      paragraphs[marked].Mark = -1;
      cur.Mark = static_cast<Integer>(cur.Chars.size());
      marked = paragraphs.size() - 1;
      markNext = false;
    }
    cur.Chars.push_back(c);
  }

  const Integer maxWidth = rect.Width();
  std::vector<TWorkLine> lines;
  for (const TWorkLine& p : paragraphs) {
    if ((format & DT_WORDBREAK) && !singleLine)
      WrapParagraph(font, p, maxWidth, format, lines);
    else
      lines.push_back(p);
  }

  bool cut = false;
  // DT_PATH_ELLIPSIS takes precedence; end and word ellipses both cut through EndEllipsis. Each
  // line is cut on its own.
  if (format & (DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    for (TWorkLine& line : lines) {
      const std::u32string original = line.Chars;
      if (format & DT_PATH_ELLIPSIS)
        PathEllipsis(font, line, maxWidth);
      else
        EndEllipsis(font, line, maxWidth);
      cut = cut || line.Chars != original;
    }
  }
  // ShownText joins lines with CRLF. It stays empty when nothing was cut and DT_MODIFYSTRING is
  // not set, which DrawTextCore treats as no change.
  if (cut || (format & DT_MODIFYSTRING)) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i) layout.ShownText += "\r\n";
      layout.ShownText += EncodeUtf8(lines[i].Chars);
    }
  }

  const bool rtl = (format & DT_RTLREADING) != 0;
  Integer y = 0;
  for (TWorkLine& work : lines) {
    TTextLine line;
    std::vector<Integer> order;
    const std::u32string visual = VisualLine(work.Chars, rtl, order);
    // Maps the logical mark to its visual position after reordering.
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == work.Mark) line.UnderlineChar = static_cast<Integer>(i);
    line.Text = EncodeUtf8(visual);
    line.Width = service.Run(font, line.Text).Width;
    // The difference is taken in 64 bits. For example, maxWidth 100 and width 60 give X 20. A line
    // wider than the rect gets a negative X.
    if (format & DT_CENTER)
      line.X = static_cast<Integer>((Int64{maxWidth} - line.Width) / 2);
    else if (format & DT_RIGHT)
      line.X = maxWidth - line.Width;
    // Vertical centring and bottom alignment apply only to single-line text. Other lines stack
    // down by LineHeight.
    if (singleLine && (format & DT_VCENTER))
      line.Y = static_cast<Integer>((Int64{rect.Height()} - layout.LineHeight) / 2);
    else if (singleLine && (format & DT_BOTTOM))
      line.Y = rect.Height() - layout.LineHeight;
    else
      line.Y = y;
    y += layout.LineHeight;
    layout.Width = std::max(layout.Width, line.Width);
    layout.Lines.push_back(std::move(line));
  }
  // Height counts every line, whatever Y offset alignment gave them.
  layout.Height = static_cast<Integer>(layout.Lines.size()) * layout.LineHeight;
  return layout;
}

}  // namespace

}  // namespace vcl
