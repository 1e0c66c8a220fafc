// What bitmap buttons and speed buttons share: where the glyph and the caption go, and how a
// frame of a multi-frame glyph is drawn.
#pragma once
#include "platform/gfx/Images.h"
#include "platform/rtl/TypInfo.h"
#include "platform/stdctrls/Buttons.h"

namespace vcl {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
VCL_ENUM(TButtonLayout, blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom)
// The frames of a glyph with several: up, disabled, down, exclusive (held down).
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

struct TButtonContentRects {
  TRect Glyph;
  TRect Text;
};

// Places a glyph of glyphSize (0 x 0: none) and the caption inside client. margin -1 centres
// the whole; otherwise the glyph is margin pixels from the edge the layout names. spacing is
// the gap between glyph and text.
TButtonContentRects LayoutButtonContent(HDC dc, const TRect& client, TSize glyphSize, const String& caption,
                                        TButtonLayout layout, Integer margin, Integer spacing);

// The size of one frame of glyph cut into numGlyphs frames side by side (0 x 0 for none).
TSize GlyphFrameSize(TBitmap* glyph, Integer numGlyphs);
// Draws frame `state` (the up frame when the glyph has fewer) at (x, y); the bottom-left pixel's
// colour is transparent.
void DrawGlyphFrame(HDC dc, TBitmap* glyph, Integer numGlyphs, TButtonState state, Integer x, Integer y);

}  // namespace vcl
