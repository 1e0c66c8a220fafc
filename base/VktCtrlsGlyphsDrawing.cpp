// Where a button's glyph and caption go, and how they are painted.
#include "base/VktCtrlsGlyphs.h"

#include <utility>

#include "platform/rtl/Math.h"
#include "platform/gfx/PlatformFacts.h"

namespace VktCtrls {

namespace {

// Decides which axis the layout centres and measures on: left and right layouts place glyph and
// text along X, while top and bottom layouts place them along Y.
bool Beside(TButtonLayout layout) { return layout == blGlyphLeft || layout == blGlyphRight; }

}  // namespace

Integer TVkGlyphDrawer::ScaledSubstituteSize() const {
  // Scales the substitute side by the control's PPI against 96; for example, at 144 PPI it is
  // MulDiv(18, 144, 96) = 27.
  return Control ? MulDiv(SubstituteGlyphSize, Control->CurrentPPI(), 96) : SubstituteGlyphSize;
}

// Sources are tried in order: the image list when ImageIndex is set, then one strip cell, then a
// scaled square only when both substitute bitmaps exist. Otherwise the size is 0 x 0. A 64 x 16
// strip with 4 glyphs gives 16 x 16.
TSize TVkGlyphDrawer::GlyphSize() {
  if (Images && ImageIndex != -1) return TSize(Images->Width(), Images->Height());
  if (HasStrip()) return TSize(FOriginal->Width() / FNumGlyphs, FOriginal->Height());
  if (SubstituteGlyph && SubstituteDisabledGlyph) {
    const Integer side = ScaledSubstituteSize();
    return TSize(side, side);
  }
  return TSize(0, 0);
}

void TVkGlyphDrawer::CalcLayout(TCanvas* canvas, const TRect& client, TPoint offset, const String& caption,
                                TButtonLayout layout, Integer margin, Integer spacing, TPoint& glyphPos,
                                TRect& textBounds, Cardinal biDiFlags) {
  // Right-to-left reading mirrors the glyph's side.
  if (biDiFlags & DT_RIGHT) {
    // Only left and right swap; top and bottom layouts are unaffected by right-to-left reading.
    if (layout == blGlyphLeft) layout = blGlyphRight;
    else if (layout == blGlyphRight) layout = blGlyphLeft;
  }
  const TPoint clientSize(client.Width(), client.Height());
  const TSize glyph = GlyphSize();
  const bool beside = Beside(layout);

  TPoint textSize(0, 0);
  // An empty caption gets an empty rectangle, so textSize stays 0 x 0 and the spacing is dropped
  // further down.
  if (caption.empty()) {
    textBounds = TRect(0, 0, 0, 0);
  } else {
    textBounds = TRect(0, 0, clientSize.X, 0);
    // Wrapping beside the glyph leaves room for it.
    const bool wrapBeside = (biDiFlags & DT_WORDBREAK) && beside;
    // Moving Left narrows the width DT_CALCRECT wraps to by the glyph width plus spacing. The
    // measured rectangle is then shifted back to start at 0, keeping its measured width.
    if (wrapBeside) textBounds.Left = glyph.cx + spacing;
    DrawText(canvas->Handle(), caption, textBounds, biDiFlags | DT_CALCRECT);
    if (wrapBeside) textBounds = TRect(0, textBounds.Top, textBounds.Width(), textBounds.Bottom);
    textSize = TPoint(textBounds.Width(), textBounds.Height());
  }

  TPoint glyphAt(0, 0);
  TPoint textAt(0, 0);
  if (beside) {
    // Centres across the other axis with rounding up; for example, a client height of 23 with a
    // 16-pixel glyph gives (23 - 16 + 1) / 2 = 4.
    glyphAt.Y = (clientSize.Y - glyph.cy + 1) / 2;
    textAt.Y = (clientSize.Y - textSize.Y + 1) / 2;
  } else {
    glyphAt.X = (clientSize.X - glyph.cx + 1) / 2;
    textAt.X = (clientSize.X - textSize.X + 1) / 2;
  }
  // Zeroing the spacing happens before the margin branches, so with no text or no glyph width a
  // negative spacing never splits the room into thirds.
  if (textSize.X == 0 || glyph.cx == 0) spacing = 0;

  const Integer clientExtent = beside ? clientSize.X : clientSize.Y;
  const Integer glyphExtent = beside ? glyph.cx : glyph.cy;
  const Integer textExtent = beside ? textSize.X : textSize.Y;
  if (margin == -1) {
    if (spacing < 0) {
      // Margin and spacing both -1: the free room is split into three equal parts. For example,
      // width 75, glyph 16 and text 35 give (75 - 51) / 3 = 8 for both margin and spacing.
      margin = (clientExtent - (glyphExtent + textExtent)) / 3;
      spacing = margin;
    } else {
      // A fixed spacing centres the glyph, gap and text block; with spacing 4 and the same sizes,
      // the margin is (75 - 55 + 1) / 2 = 10.
      margin = (clientExtent - (glyphExtent + spacing + textExtent) + 1) / 2;
    }
  } else if (spacing < 0) {
    // A fixed margin with a negative spacing puts the text midway in the room left over; margin 4
    // gives (75 - 4 - 16 - 35) / 2 = 10.
    spacing = ((clientExtent - margin - glyphExtent) - textExtent) / 2;
  }

  switch (layout) {
    case blGlyphLeft:
      glyphAt.X = margin;
      textAt.X = glyphAt.X + glyph.cx + spacing;
      break;
    case blGlyphRight:
      glyphAt.X = clientSize.X - margin - glyph.cx;
      textAt.X = glyphAt.X - spacing - textSize.X;
      break;
    case blGlyphTop:
      glyphAt.Y = margin;
      textAt.Y = glyphAt.Y + glyph.cy + spacing;
      break;
    case blGlyphBottom:
      glyphAt.Y = clientSize.Y - margin - glyph.cy;
      textAt.Y = glyphAt.Y - spacing - textSize.Y;
      break;
  }
  // Positions so far are relative to client, so the client origin and the offset are added to
  // both.
  glyphPos = TPoint(glyphAt.X + client.Left + offset.X, glyphAt.Y + client.Top + offset.Y);
  OffsetRect(textBounds, textAt.X + client.Left + offset.X, textAt.Y + client.Top + offset.Y);
}

void TVkGlyphDrawer::PaintGlyph(TCanvas* canvas, TPoint glyphPos, TButtonState state, bool /*transparent*/,
                                bool hot) {
  // When Images is set, only the image list is used. If no valid index results, nothing is drawn
  // and no strip or substitute is tried.
  if (Images) {
    Integer index = ImageIndex;
    // Later checks override earlier ones, so the selected index wins over pressed, pressed over
    // disabled, disabled over hot, and hot over ImageIndex.
    if (hot && HotImageIndex != -1) index = HotImageIndex;
    if (state == bsDisabled && DisabledImageIndex != -1) index = DisabledImageIndex;
    if (state == bsDown && PressedImageIndex != -1) index = PressedImageIndex;
    if (state == bsExclusive && SelectedImageIndex != -1) index = SelectedImageIndex;
    if (index < 0 || index >= Images->Count()) return;
    // Without an image of its own the list shows its greyed look.
    Images->Draw(canvas, glyphPos.X, glyphPos.Y, index, state != bsDisabled || DisabledImageIndex != -1);
    return;
  }
  // Substitutes are used only when both bitmaps exist, a control is set for scaling, and no strip
  // is loaded.
  if (SubstituteGlyph && SubstituteDisabledGlyph && Control && !HasStrip()) {
    const Integer side = ScaledSubstituteSize();
    canvas->StretchDraw(Bounds(glyphPos.X, glyphPos.Y, side, side),
                        state == bsDisabled ? SubstituteDisabledGlyph : SubstituteGlyph);
    return;
  }
  if (!HasStrip()) return;
  // The image for this state is prepared on first use, and -1 means no image could be made, so
  // nothing is drawn.
  const Integer index = StateGlyphIndex(state);
  if (index < 0) return;
  ImageList_DrawEx(FGlyphList, index, canvas->Handle(), glyphPos.X, glyphPos.Y, 0, 0, CLR_NONE, CLR_NONE,
                   ILD_TRANSPARENT);
}

void TVkGlyphDrawer::PaintCaption(TCanvas* canvas, const String& caption, const TRect& textBounds,
                                  TButtonState state, Cardinal biDiFlags) {
  canvas->Brush()->SetStyle(bsClear);
  // DT_NOCLIP lets the centred text overflow textBounds rather than being cut at its edges.
  const Cardinal flags = biDiFlags | DT_CENTER | DT_VCENTER | DT_NOCLIP;
  auto plainText = [&](const TRect& where, TColor color) {
    canvas->Font()->SetColor(color);
    HDC dc = canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(color));
    TRect r = where;
    DrawText(dc, caption, r, flags);
  };
  if (!ThemesEnabled) {
    // Disabled text without themes is drawn twice: a highlight copy shifted by (1, 1), then the
    // shadow colour in place, giving an etched look.
    if (state == bsDisabled) {
      TRect light = textBounds;
      OffsetRect(light, 1, 1);
      plainText(light, clBtnHighlight);
      plainText(textBounds, clBtnShadow);
    } else {
      plainText(textBounds, canvas->Font()->Color());
    }
    return;
  }
  TCustomStyleServices* services = StyleServices(Control);
  TColor color = canvas->Font()->Color();
  const bool customStyle = Control && Control->IsCustomStyleActive();
  // The style's text colour replaces the font colour only for disabled text, or for ThemeTextColor
  // under a custom style. The font colour is kept if the lookup fails or yields clNone.
  if (state == bsDisabled || (customStyle && ThemeTextColor)) {
    TColor styleColor = clNone;
    if (services->GetElementColor(ThemeDetails, ecTextColor, styleColor) && styleColor != clNone) color = styleColor;
  }
  TStyleTextOptions options;
  options.Flags.Include(stfTextColor);
  options.TextColor = color;
  if (IsWindows8OrLater()) {
    options.Flags.Include(stfGlowSize);
    options.GlowSize = 20;
  }
  // Composited text is requested only when the owning button reports painting on glass.
  if (PaintOnGlass) options.Flags.Include(stfComposited);
  HDC dc = canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  TRect r = textBounds;
  services->DrawText(dc, ThemeDetails, caption, r, flags, options,
                     static_cast<Cardinal>(Control ? Control->CurrentPPI() : 96));
}

TRect TVkGlyphDrawer::Draw(TCanvas* canvas, const TRect& client, TPoint offset, const String& caption,
                           TButtonLayout layout, Integer margin, Integer spacing, TButtonState state,
                           bool transparent, Cardinal biDiFlags, bool hot) {
  TPoint glyphPos;
  TRect textBounds;
  // The steps run in this order: layout, then glyph, then caption. The returned rectangle is the
  // caption's position in canvas coordinates, offset included.
  CalcLayout(canvas, client, offset, caption, layout, margin, spacing, glyphPos, textBounds, biDiFlags);
  PaintGlyph(canvas, glyphPos, state, transparent, hot);
  PaintCaption(canvas, caption, textBounds, state, biDiFlags);
  return textBounds;
}

}  // namespace VktCtrls
