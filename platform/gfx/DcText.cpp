// Text output: TextOut, ExtTextOut, DrawText and the text measuring routines of a DC.
#include <algorithm>
#include <cmath>

#include "platform/gfx/DeviceContextImpl.h"
#include "platform/gfx/TextMetrics.h"

namespace vcl {
namespace gdi {

// Draws a measured run with its cell's top-left at logical (x, y). Glyphs and the underline and
// strike-out lines are drawn only when glyphs is true. The underline of a prefixed character is
// drawn either way. Drawing is limited to the DC's effective clip, to logicalClip when one is
// given, and to the run's own cell when run.ClipToBox is set.
void DrawRun(TDcObj& dc, TFontResource& font, const TTextRun& run, Integer x, Integer y,
             const TRect* logicalClip, Integer underlineChar, bool glyphs) {
  // Without a surface, or with an empty effective clip, the call draws nothing and returns
  // quietly.
  if (!dc.Surface) return;
  const auto& clip = dc.EffectiveClip();
  if (clip.empty()) return;
  const TFontMetrics m = TextMetrics().Metrics(font);
  const TRect box = dc.ToSurface(Bounds(x, y, run.Width, m.Height));
  TRect ink = box;
  // ink widens the cell by a third of the height plus 2 px on each side, and by 2 px vertically,
  // so that glyph ink reaching past the advance box still counts. For example, Height 15 gives 7
  // px on each side.
  InflateRect(ink, m.Height / 3 + 2, 2);
  bool clipped = logicalClip != nullptr;
  TRect extra = clipped ? dc.ToSurface(*logicalClip) : ink;
  // ClipToBox limits drawing to the cell grown by 2 px vertically, intersected with any caller
  // clip. From here on, clipped is true.
  if (run.ClipToBox) {
    TRect cell = box;
    InflateRect(cell, 0, 2);
    extra = clipped ? IntersectionOf(extra, cell) : cell;
    clipped = true;
  }
  // A clip that misses the cell ends the call, so no underline is drawn either.
  if (clipped && extra.IsEmpty()) return;
  const TColorRef color = dc.S.TextColor;
  const TLogFont& lf = font.LogFont();
  if (glyphs && !run.Glyphs.empty()) {
    // inside is true when ink lies wholly in one rectangle of the effective clip and wholly in
    // extra. In that case the cairo clip and its save/restore are skipped.
    bool inside = false;
    for (const TRect& c : clip)
      if (IntersectionOf(c, ink) == ink && (!clipped || IntersectionOf(extra, ink) == ink)) inside = true;
    cairo_t* cr = dc.Cairo();
    if (!inside) {
      cairo_save(cr);
      ApplyCairoClip(dc, cr, clipped ? &extra : nullptr);
    }
    // The run's glyph positions are relative to its left edge and baseline. They are offset on a
    // per-thread copy, so the cached run stays untouched and the buffer is reused between calls.
    thread_local std::vector<cairo_glyph_t> placed;
    placed.assign(run.Glyphs.begin(), run.Glyphs.end());
    // For example, a cell top of 100 with Ascent 12 puts the baseline at 112.
    const double baseline = box.Top + m.Ascent;
    for (auto& g : placed) {
      g.x += box.Left;
      g.y += baseline;
    }
    cairo_set_scaled_font(cr, font.ScaledFont());
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_show_glyphs(cr, placed.data(), static_cast<int>(placed.size()));
    if (!inside) cairo_restore(cr);
    if (dc.Mono) MakeMono(dc, ink);
  }

  // Lines under and through the text, and under a prefixed character.
  const Integer thickness = std::max(1, m.Height / 14);
  // The underline sits half the descent below the baseline, and at least 1 px below it. Its
  // thickness is Height/14, at least 1. For example, y 0, Ascent 12 and Descent 4 give 14.
  const Integer underY = y + m.Ascent + std::max(1, m.Descent / 2);
  auto line = [&](Integer left, Integer right, Integer top) {
    TRect r = dc.ToSurface(TRect(left, top, right, top + thickness));
    if (clipped && !IntersectRect(r, r, extra)) return;
    FillSurfaceRect(dc, r, color);
  };
  if (glyphs && lf.lfUnderline) line(x, x + run.Width, underY);
  // The strike-out sits 30% of the ascent above the baseline. For example, Ascent 12 gives y+9.
  if (glyphs && lf.lfStrikeOut) line(x, x + run.Width, y + m.Ascent - m.Ascent * 3 / 10);
  // The prefix underline spans CharX[i] to CharX[i+1]. An index of -1 or one outside the run draws
  // nothing.
  if (underlineChar >= 0 && underlineChar < run.CharCount())
    line(x + run.CharX[static_cast<size_t>(underlineChar)], x + run.CharX[static_cast<size_t>(underlineChar) + 1], underY);
}

}  // namespace gdi

using namespace gdi;

namespace {

// The text in the order it is shown.
String VisualText(const String& text, bool rtl) {
  // Pure-ASCII left-to-right text is returned as it is, with no decoding.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii && !rtl) return text;
  const std::u32string chars = DecodeUtf8(text);
  std::vector<Integer> order;
  const std::u32string visual = VisualLine(chars, rtl, order);
  // When reordering changes nothing, the original bytes are returned, which avoids re-encoding.
  return visual == chars ? text : EncodeUtf8(visual);
}

}  // namespace

// Returns false when the handle is unknown or no font is selected. Otherwise the text is measured,
// placed by the alignment flags, the current position is advanced if asked, the background is
// painted, and the run is drawn. The result is true even when nothing visible results.
bool ExtTextOut(HDC dc, Integer x, Integer y, UINT options, const TRect* rect, const String& text) {
  auto* d = FindDc(dc);
  if (!d || !d->S.Font) return false;
  TFontResource& font = *d->S.Font;
  const UINT align = d->S.TextAlign;
  const bool rtl = (options & ETO_RTLREADING) || (align & TA_RTLREADING);
  // Clipped left-aligned text: only what reaches the clip's right edge is laid out.
  size_t shown = text.size();
  // Only clipped, left-aligned, left-to-right text without TA_UPDATECP is shortened, because the
  // other cases need the full width. The room is measured from x to the clip's right edge.
  if ((options & ETO_CLIPPED) && rect && !rtl && !(align & (TA_CENTER | TA_RIGHT | TA_UPDATECP)))
    shown = VisiblePrefixBytes(text, rect->Right - x, TextMetrics().Metrics(font).Height,
                               [&](std::string_view prefix) { return TextMetrics().Run(font, prefix).Width; });
  // A shortened prefix is used without reordering. VisiblePrefixBytes keeps the whole text when it
  // meets any of its listed lead bytes.
  const TTextRun& run = TextMetrics().Run(font, shown < text.size() ? text.substr(0, shown) : VisualText(text, rtl));
  const TFontMetrics m = TextMetrics().Metrics(font);
  // With TA_UPDATECP, the x and y passed in are ignored and the DC's current position is used.
  if (align & TA_UPDATECP) {
    x = d->S.Position.X;
    y = d->S.Position.Y;
  }
  Integer left = x;
  // TA_CENTER includes the TA_RIGHT bit, so it is tested as a whole mask first. For example, x 100
  // with width 40 gives left 80 when centred and 60 when right-aligned.
  if ((align & TA_CENTER) == TA_CENTER)
    left = x - run.Width / 2;
  else if (align & TA_RIGHT)
    left = x - run.Width;
  Integer top = y;
  // TA_BASELINE includes the TA_BOTTOM bit, so it is tested first as a whole mask. For example, y
  // 50 with Ascent 12 gives top 38.
  if ((align & TA_BASELINE) == TA_BASELINE)
    top = y - m.Ascent;
  else if (align & TA_BOTTOM)
    top = y - m.Height;
  // Right-aligned text moves the current position to the run's left edge; every other alignment
  // moves it to the right edge. Y is unchanged.
  if (align & TA_UPDATECP) d->S.Position.X = (align & TA_RIGHT) && (align & TA_CENTER) != TA_CENTER ? left : left + run.Width;

  const TRect* clip = (options & ETO_CLIPPED) && rect ? rect : nullptr;
  // ETO_OPAQUE fills the whole given rect in the background colour, unclipped. Otherwise an OPAQUE
  // background mode fills only the text cell, cut to the clip rect.
  if ((options & ETO_OPAQUE) && rect) {
    FillSurfaceRect(*d, d->ToSurface(*rect), d->S.BkColor);
  } else if (d->S.BkMode == OPAQUE) {
    TRect r = d->ToSurface(Bounds(left, top, run.Width, m.Height));
    if (!clip || IntersectRect(r, r, d->ToSurface(*clip))) FillSurfaceRect(*d, r, d->S.BkColor);
  }
  DrawRun(*d, font, run, left, top, clip);
  return true;
}

bool TextOut(HDC dc, Integer x, Integer y, const String& text) { return ExtTextOut(dc, x, y, 0, nullptr, text); }

bool GetTextExtentPoint32(HDC dc, const String& text, TSize& size) {
  auto* d = FindDc(dc);
  if (!d || !d->S.Font) return false;
  // The height is the font's height whatever the text, including empty text.
  size = TSize(TextMetrics().Run(*d->S.Font, text).Width, TextMetrics().Metrics(*d->S.Font).Height);
  return true;
}

bool GetTextMetrics(HDC dc, TTextMetric& tm) {
  auto* d = FindDc(dc);
  if (!d || !d->S.Font) return false;
  const TFontMetrics m = TextMetrics().Metrics(*d->S.Font);
  const TLogFont& lf = d->S.Font->LogFont();
  // Reset first, so every field not set below is zero.
  tm = TTextMetric();
  tm.tmHeight = m.Height;
  tm.tmAscent = m.Ascent;
  tm.tmDescent = m.Descent;
  tm.tmInternalLeading = m.InternalLeading;
  tm.tmExternalLeading = m.ExternalLeading;
  tm.tmAveCharWidth = m.AveCharWidth;
  tm.tmMaxCharWidth = m.MaxCharWidth;
  tm.tmOverhang = m.Overhang;
  tm.tmWeight = lf.lfWeight;
  tm.tmItalic = lf.lfItalic;
  tm.tmUnderlined = lf.lfUnderline;
  tm.tmStruckOut = lf.lfStrikeOut;
  tm.tmCharSet = lf.lfCharSet;
  tm.tmPitchAndFamily = lf.lfPitchAndFamily;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = ScreenDevice().PixelsPerInch;
  return true;
}

String GetTextFace(HDC dc) {
  auto* d = FindDc(dc);
  // Returns an empty string for an unknown handle or when no font is selected.
  return d && d->S.Font ? d->S.Font->LogFont().lfFaceName : String();
}

namespace {

// Lays the text out with LayoutText, then either reports its size for DT_CALCRECT or draws each
// line at the rect's origin plus the line's offset. Returns 0 when the DC or its font is missing.
Integer DrawTextCore(HDC dc, const String& text, TRect& rect, UINT format, String* shown) {
  auto* d = FindDc(dc);
  if (!d || !d->S.Font) return 0;
  TFontResource& font = *d->S.Font;
  // With DT_TABSTOP, bits 8–15 carry the tab width, so they are masked out before flags are
  // tested. LayoutText still gets the full format and decodes them itself.
  const UINT flags = (format & DT_TABSTOP) ? (format & ~0xFF00u) : format;
  const TDrawTextLayout layout = LayoutText(font, text, rect, format);
  if (shown && (flags & DT_MODIFYSTRING) && !layout.ShownText.empty()) *shown = layout.ShownText;
  // DT_CALCRECT keeps Left and Top, sets Right and Bottom from the layout, and draws nothing.
  if (flags & DT_CALCRECT) {
    rect.Right = rect.Left + layout.Width;
    rect.Bottom = rect.Top + layout.Height;
    return layout.Height;
  }
  const TRect* clip = (flags & DT_NOCLIP) ? nullptr : &rect;
  const TRect clipRect = rect;
  for (const TTextLine& line : layout.Lines) {
    const Integer x = rect.Left + line.X;
    const Integer y = rect.Top + line.Y;
    const TTextRun& run = TextMetrics().Run(font, line.Text);
    // DT_PREFIXONLY draws only prefix underlines, so no background is filled.
    if (d->S.BkMode == OPAQUE && !(flags & DT_PREFIXONLY)) {
      TRect r = d->ToSurface(Bounds(x, y, run.Width, layout.LineHeight));
      if (!clip || IntersectRect(r, r, d->ToSurface(clipRect))) FillSurfaceRect(*d, r, d->S.BkColor);
    }
    // With DT_HIDEPREFIX, the '&' marks are still removed by the layout, but no underline is
    // drawn.
    const Integer underline = (flags & DT_HIDEPREFIX) ? -1 : line.UnderlineChar;
    DrawRun(*d, font, run, x, y, clip ? &clipRect : nullptr, underline, !(flags & DT_PREFIXONLY));
  }
  // For centred or bottom-aligned single lines, the result is the line's bottom relative to
  // rect.Top. For example, height 40, line height 16 and DT_VCENTER give Y 12 and a result of 28.
  if ((flags & DT_SINGLELINE) && (flags & (DT_VCENTER | DT_BOTTOM)) && !layout.Lines.empty())
    return layout.Lines.front().Y + layout.LineHeight;
  return layout.Height;
}

}  // namespace

Integer DrawText(HDC dc, const String& text, TRect& rect, UINT format) {
  return DrawTextCore(dc, text, rect, format, nullptr);
}

Integer DrawText(HDC dc, String& text, TRect& rect, UINT format, bool modifyString) {
  // The copy keeps the input apart from the string written back through shown, so the two never
  // alias.
  const String copy = text;
  return DrawTextCore(dc, copy, rect, format, modifyString ? &text : nullptr);
}

}  // namespace vcl
