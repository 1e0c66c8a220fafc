/*
 * Provides the drawing helpers that bitmap and speed buttons share. GlyphFrameSize cuts a glyph
 * bitmap into equal side-by-side frames, and DrawGlyphFrame copies one of those frames with a
 * transparent colour. LayoutButtonContent measures the caption with the DC's current font and
 * places glyph and text as one block inside the given rectangle. So callers select their font into
 * the DC before laying out, and draw the glyph and text at the returned rectangles.
 */
#include "platform/stdctrls/ButtonsGlyph.h"

#include <algorithm>

namespace vcl {

TSize GlyphFrameSize(TBitmap* glyph, Integer numGlyphs) {
  // Integer division drops any remainder: a 50-pixel-wide glyph with 4 frames gives 12-pixel
  // frames.
  if (!glyph || glyph->Empty() || numGlyphs < 1) return TSize(0, 0);
  return TSize(glyph->Width() / numGlyphs, glyph->Height());
}

void DrawGlyphFrame(HDC dc, TBitmap* glyph, Integer numGlyphs, TButtonState state, Integer x, Integer y) {
  const TSize size = GlyphFrameSize(glyph, numGlyphs);
  if (size.cx <= 0 || size.cy <= 0) return;
  // The state's enum value is the frame number (bsUp 0, bsDisabled 1, bsDown 2, bsExclusive 3). A
  // state past the glyph's last frame uses frame 0, so bsDown on a 2-frame glyph draws the up
  // frame.
  const Integer frame = static_cast<Integer>(state) < numGlyphs ? static_cast<Integer>(state) : 0;
  HDC source = glyph->Canvas()->Handle();
  const TColorRef transparent = GetPixel(source, 0, size.cy - 1);
  // The source rectangle starts at frame * frame width, so frame 2 of 16-pixel frames is read from
  // x 32.
  TransparentBlt(dc, x, y, size.cx, size.cy, source, frame * size.cx, 0, size.cx, size.cy, transparent);
}

TButtonContentRects LayoutButtonContent(HDC dc, const TRect& client, TSize glyphSize, const String& caption,
                                        TButtonLayout layout, Integer margin, Integer spacing) {
  TRect textRect(0, 0, 0, 0);
  // DT_CALCRECT only measures; for an empty caption textRect stays 0 x 0.
  if (!caption.empty()) DrawText(dc, caption, textRect, DT_SINGLELINE | DT_CALCRECT);
  const TSize textSize(textRect.Width(), textRect.Height());
  const bool hasGlyph = glyphSize.cx > 0 && glyphSize.cy > 0;
  // The gap counts only when both a glyph and text are present, and a negative spacing counts as
  // 0.
  const Integer gap = hasGlyph && !caption.empty() ? std::max(spacing, 0) : 0;
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  const TSize total = horizontal ? TSize(glyphSize.cx + gap + textSize.cx, std::max(glyphSize.cy, textSize.cy))
                                 : TSize(std::max(glyphSize.cx, textSize.cx), glyphSize.cy + gap + textSize.cy);
  // The block's offset along the layout's axis.
  const Integer extent = horizontal ? client.Width() : client.Height();
  const Integer length = horizontal ? total.cx : total.cy;
  // Example, horizontal: client width 75, glyph 16, gap 4, text 35, so length is 55. Margin -1
  // gives start (75 - 55) / 2 = 10. Margin 3 with blGlyphRight gives 75 - 3 - 55 = 17, and the
  // glyph then ends at 72, three pixels from the right edge.
  Integer start = margin < 0 ? (extent - length) / 2 : margin;
  if (margin >= 0 && (layout == blGlyphRight || layout == blGlyphBottom)) start = extent - margin - length;

  TButtonContentRects out;
  if (horizontal) {
    // Across the layout's axis, glyph and text are each centred on their own.
    const Integer glyphY = client.Top + (client.Height() - glyphSize.cy) / 2;
    const Integer textY = client.Top + (client.Height() - textSize.cy) / 2;
    Integer x = client.Left + start;
    if (layout == blGlyphLeft) {
      out.Glyph = Bounds(x, glyphY, glyphSize.cx, glyphSize.cy);
      out.Text = Bounds(x + glyphSize.cx + gap, textY, textSize.cx, textSize.cy);
    } else {
      out.Text = Bounds(x, textY, textSize.cx, textSize.cy);
      out.Glyph = Bounds(x + textSize.cx + gap, glyphY, glyphSize.cx, glyphSize.cy);
    }
  } else {
    const Integer glyphX = client.Left + (client.Width() - glyphSize.cx) / 2;
    const Integer textX = client.Left + (client.Width() - textSize.cx) / 2;
    Integer y = client.Top + start;
    if (layout == blGlyphTop) {
      out.Glyph = Bounds(glyphX, y, glyphSize.cx, glyphSize.cy);
      out.Text = Bounds(textX, y + glyphSize.cy + gap, textSize.cx, textSize.cy);
    } else {
      out.Text = Bounds(textX, y, textSize.cx, textSize.cy);
      out.Glyph = Bounds(glyphX, y + textSize.cy + gap, glyphSize.cx, glyphSize.cy);
    }
  }
  return out;
}

}  // namespace vcl
