/*
 * Answers the style-services queries about colours, element sizes, content rectangles and
 * transparency, and draws elements, text and edges, all from a TStyleDefinition held by value.
 * Each element query first finds the catalogue entry for the details, then takes that entry's
 * merged look through Look. Look resolves it from the definition once and caches it in FLooks,
 * keyed by the entry's address. Unset look values fall back to the entry's own data or to fixed
 * defaults per shape. Colours go through GetSystemColor, so system colours are mapped through the
 * definition's table before use, and a dpi of zero is read as 96.
 */
#include "platform/styles/DataStyleServices.h"

#include <algorithm>

#include "platform/styles/StyleRenderer.h"

namespace vcl {

// The definition arrives by value and is moved into FDefinition; isSystemStyle is only stored, to
// be reported by IsSystemStyle.
TDataStyleServices::TDataStyleServices(TStyleDefinition definition, bool isSystemStyle)
    : FDefinition(std::move(definition)), FSystemStyle(isSystemStyle) {}

namespace {

// Zero means no dpi was given and yields 96; any other value is capped at 1536, sixteen times 96.
// For example, 144 passes through and 2000 becomes 1536, so the dpi handed to ScaleForDpi is never
// above 1536.
Integer DpiOf(Cardinal dpi) { return dpi == 0 ? 96 : static_cast<Integer>(std::min<Cardinal>(dpi, 96 * 16)); }

// A colour counts as a system colour when its top byte is all ones; GetSystemColor then uses its
// low byte as the key into the definition's table.
bool IsSystemColor(TColor color) { return (static_cast<uint32_t>(color) & 0xFF000000u) == 0xFF000000u; }

}  // namespace

// ---- Colours ---------------------------------------------------------------------------------------

TColor TDataStyleServices::DefaultStyleColor(TStyleColor color) {
  // This is the colour a style colour falls back to when the definition leaves it unset: list,
  // tree, grid and edit backgrounds use clWindow, borders clWindowFrame, hint gradients clInfoBk,
  // the generic gradient end and category panel group clBtnShadow, and everything else clBtnFace.
  switch (color) {
    case scBorder: return clWindowFrame;
    case scCategoryPanelGroup: return clBtnShadow;
    case scComboBox:
    case scEdit:
    case scGrid:
    case scListBox:
    case scListView:
    case scTreeView: return clWindow;
    case scGenericGradientEnd: return clBtnShadow;
    case scHintGradientBase:
    case scHintGradientEnd: return clInfoBk;
    default: return clBtnFace;
  }
}

// Fallback font colours: disabled texts are gray, selected texts use clHighlightText, menu items
// clMenuText, and button, header, panel and fixed-cell faces clBtnText. Captions follow their
// active state, and anything unlisted uses clWindowText.
TColor TDataStyleServices::DefaultStyleFontColor(TStyleFont font) {
  switch (font) {
    case sfButtonTextDisabled:
    case sfCheckBoxTextDisabled:
    case sfComboBoxItemDisabled:
    case sfEditBoxTextDisabled:
    case sfGroupBoxTextDisabled:
    case sfHeaderSectionTextDisabled:
    case sfListItemTextDisabled:
    case sfMenuItemTextDisabled:
    case sfPanelTextDisabled:
    case sfPopupMenuItemTextDisabled:
    case sfRadioButtonTextDisabled:
    case sfStatusPanelTextDisabled:
    case sfToolItemTextDisabled:
    case sfTreeItemTextDisabled:
    case sfWindowTextDisabled: return clGrayText;
    case sfCaptionTextInactive:
    case sfSmCaptionTextInactive: return clInactiveCaptionText;
    case sfCaptionTextNormal:
    case sfSmCaptionTextNormal: return clCaptionText;
    case sfCategoryButtonsCategorySelected:
    case sfCategoryButtonsSelected:
    case sfComboBoxItemSelected:
    case sfEditBoxTextSelected:
    case sfGridItemSelected:
    case sfListItemTextSelected:
    case sfMenuItemTextSelected:
    case sfPopupMenuItemTextSelected:
    case sfToolItemTextSelected:
    case sfTreeItemTextSelected: return clHighlightText;
    case sfMenuItemTextHot:
    case sfMenuItemTextNormal:
    case sfPopupMenuItemTextHot:
    case sfPopupMenuItemTextNormal: return clMenuText;
    case sfButtonTextFocused:
    case sfButtonTextHot:
    case sfButtonTextNormal:
    case sfButtonTextPressed:
    case sfGridItemFixedHot:
    case sfGridItemFixedNormal:
    case sfGridItemFixedPressed:
    case sfHeaderSectionTextHot:
    case sfHeaderSectionTextNormal:
    case sfHeaderSectionTextPressed:
    case sfPanelTextNormal:
    case sfStatusPanelTextNormal:
    case sfToolItemTextHot:
    case sfToolItemTextNormal: return clBtnText;
    default: return clWindowText;
  }
}

// Non-system colours pass unchanged. A system colour the definition maps returns the mapped
// colour, and one it does not map comes back unchanged.
TColor TDataStyleServices::GetSystemColor(TColor color) {
  if (!IsSystemColor(color)) return color;
  auto found = FDefinition.SystemColors.find(color & 0xFF);
  return found != FDefinition.SystemColors.end() ? found->second : color;
}

TColor TDataStyleServices::GetStyleColor(TStyleColor color) {
  // Indexes outside the table give clNone rather than reading past StyleColors.
  if (color < 0 || color >= StyleColorCount) return clNone;
  const auto& set = FDefinition.StyleColors[color];
  // A set entry wins over the default, and either one may itself be a system colour, so the result
  // always passes through GetSystemColor.
  return GetSystemColor(set ? *set : DefaultStyleColor(color));
}

TColor TDataStyleServices::GetStyleFontColor(TStyleFont font) {
  // This follows the same rule as GetStyleColor: out-of-range fonts give clNone, and a set colour
  // wins over the default before system mapping.
  if (font < 0 || font >= StyleFontCount) return clNone;
  const auto& set = FDefinition.FontColors[font];
  return GetSystemColor(set ? *set : DefaultStyleFontColor(font));
}

std::optional<TColorRef> TDataStyleServices::PaintColor(const std::optional<TColor>& color) {
  // Both an unset colour and clNone mean nothing to paint; any other colour is mapped through the
  // style's system table before ColorToRGB makes it RGB.
  if (!color || *color == clNone) return std::nullopt;
  return ::vcl::ColorToRGB(GetSystemColor(*color));
}

const TElementLook& TDataStyleServices::Look(const TElementInfo& element) {
  // Looks are resolved once per catalogue entry and then served from FLooks. The returned
  // reference stays valid later because std::map never moves its nodes when new ones are inserted.
  auto found = FLooks.find(&element);
  if (found != FLooks.end()) return found->second;
  return FLooks.emplace(&element, FDefinition.ResolveLook(element)).first->second;
}

bool TDataStyleServices::GetElementColor(const TThemedElementDetails& details, TElementColor kind, TColor& color) {
  const TElementInfo* e = FindElement(details);
  if (!e) return false;
  const TElementLook& look = Look(*e);
  std::optional<TColor> value;
  // Several requested kinds share one look colour: fill, edge fill and the first gradient colour
  // all read lcFill, and both shadow kinds read lcShadow. Kinds with no mapping leave value empty.
  switch (kind) {
    case ecBorderColor: value = look.Colors[lcBorder]; break;
    case ecFillColor:
    case ecEdgeFillColor:
    case ecGradientColor1: value = look.Colors[lcFill]; break;
    // The second gradient colour falls back to the fill, so an unset lcFill2 gives a flat
    // gradient.
    case ecGradientColor2: value = look.Colors[lcFill2] ? look.Colors[lcFill2] : look.Colors[lcFill]; break;
    case ecTextColor: value = look.Colors[lcText]; break;
    case ecEdgeLightColor: value = look.Colors[lcLight]; break;
    case ecEdgeHighlightColor: value = look.Colors[lcHighlight]; break;
    case ecEdgeShadowColor:
    case ecShadowColor: value = look.Colors[lcShadow]; break;
    case ecEdgeDkShadowColor: value = look.Colors[lcDkShadow]; break;
    case ecGlowColor: value = look.Colors[lcGlow]; break;
    case ecGlyphTextColor: value = look.Colors[lcGlyph]; break;
    default: break;
  }
  // An unset or clNone colour reports failure and leaves color untouched, so the caller keeps
  // whatever it passed in.
  if (!value || *value == clNone) return false;
  color = GetSystemColor(*value);
  return true;
}

// ---- Sizes -------------------------------------------------------------------------------------------

bool TDataStyleServices::GetElementSize(HDC, const TThemedElementDetails& details, TElementSize kind, TSize& size,
                                        Cardinal dpi) {
  const TElementInfo* e = FindElement(details);
  if (!e) return false;
  const TElementLook& look = Look(*e);
  // A size set in the look overrides the catalogue's natural size.
  const TSize natural = look.Size ? *look.Size : e->Size;
  // Elements with no natural size, such as the 0 x 0 Natural entries, answer only the minimum-size
  // query, with 0 x 0; every other kind fails for them.
  if (natural.cx <= 0 || natural.cy <= 0) {
    if (kind != esMinimum) return false;
    size = TSize(0, 0);
    return true;
  }
  size = TSize(ScaleForDpi(natural.cx, DpiOf(dpi)), ScaleForDpi(natural.cy, DpiOf(dpi)));
  return true;
}

bool TDataStyleServices::GetElementContentRect(HDC, const TThemedElementDetails& details, const TRect& bounds,
                                               TRect& contentRect, Cardinal dpi) {
  const TElementInfo* e = FindElement(details);
  if (!e) return false;
  const TElementLook& look = Look(*e);
  // m holds the left, top, right and bottom insets in its four fields, not a rectangle.
  TRect m;
  // Explicit margins in the look win; otherwise the insets follow the element's shape.
  if (look.Margins) {
    m = *look.Margins;
  } else {
    switch (e->Shape) {
      case shFace:
      // Faces and tabs keep 3 pixels clear on every side, and cells and bands keep 2 at the sides
      // and 1 at the bottom. Fills and frames keep 1 only when the look has a border colour, and
      // other shapes keep none.
      case shTab: m = TRect(3, 3, 3, 3); break;
      case shCell:
      case shBand: m = TRect(2, 0, 2, 1); break;
      case shFill:
      case shFrame: m = look.Colors[lcBorder] ? TRect(1, 1, 1, 1) : TRect(); break;
      default: break;
    }
  }
  const Integer d = DpiOf(dpi);
  contentRect = TRect(bounds.Left + ScaleForDpi(m.Left, d), bounds.Top + ScaleForDpi(m.Top, d),
                      bounds.Right - ScaleForDpi(m.Right, d), bounds.Bottom - ScaleForDpi(m.Bottom, d));
  // Large margins on a small rectangle would invert it, so the clamp leaves an empty rectangle at
  // the left or top instead. For example, bounds 0..4 wide with 3 + 3 margins at 96 dpi give Left
  // 3 and Right 1, and Right is clamped to 3.
  if (contentRect.Right < contentRect.Left) contentRect.Right = contentRect.Left;
  if (contentRect.Bottom < contentRect.Top) contentRect.Bottom = contentRect.Top;
  return true;
}

bool TDataStyleServices::HasTransparentParts(const TThemedElementDetails& details) {
  const TElementInfo* e = FindElement(details);
  if (!e) return false;
  const TElementLook& look = Look(*e);
  // An explicit flag in the look decides. Otherwise the outline, box, circle, glyph, tree-box and
  // track shapes count as transparent, and other shapes only when they lack a fill colour, fill
  // with clNone, or have a positive corner radius.
  if (look.Transparent) return *look.Transparent;
  switch (e->Shape) {
    case shNone:
    case shBox:
    case shCircle:
    case shFrame:
    case shGlyph:
    case shTreeBox:
    case shTrack: return true;
    default: return !look.Colors[lcFill] || look.Colors[lcFill] == clNone || look.Radius.value_or(0) > 0;
  }
}

// ---- Drawing -----------------------------------------------------------------------------------------

bool TDataStyleServices::DrawElement(HDC dc, const TThemedElementDetails& details, const TRect& r,
                                     const TRect* clipRect, Cardinal dpi) {
  const TElementInfo* e = FindElement(details);
  if (!e) return false;
  const TElementLook& look = Look(*e);
  TLookPaint paint;
  // Each look colour becomes RGB or stays empty, so the renderer can tell an unset colour from a
  // set one.
  for (Integer i = 0; i < LookColorCount; ++i) paint.Colors[i] = PaintColor(look.Colors[i]);
  paint.Radius = look.Radius.value_or(0);
  paint.GradientHorizontal = look.GradientHorizontal.value_or(false);
  // The renderer gets the same size rule as GetElementSize: the look's size, else the catalogue's.
  paint.Size = look.Size ? *look.Size : e->Size;
  RenderElement(dc, *e, paint, r, clipRect, DpiOf(dpi));
  return true;
}

bool TDataStyleServices::DrawText(HDC dc, const TThemedElementDetails& details, const String& text, TRect& r,
                                  Cardinal flags, const TStyleTextOptions& options, Cardinal dpi) {
  const TElementInfo* e = FindElement(details);
  // Text is still drawn for details with no catalogue entry, using the DC's current font and text
  // colour.
  const TElementLook* look = e ? &Look(*e) : nullptr;
  const Integer saved = SaveDC(dc);
  if (!saved) return false;
  // The Finally guard restores the saved DC state on every return, so the font, background mode
  // and text colour set here do not outlast the call.
  auto restore = Finally([&] { RestoreDC(dc, saved); });
  // A new font is built only when the look names a face or a style, starting from the DC's current
  // font so its height and other fields are kept.
  if (look && (look->FontName || look->FontStyle)) {
    TLogFont lf;
    if (GetObject(GetCurrentObject(dc, OBJ_FONT), lf)) {
      if (look->FontName) lf.lfFaceName = *look->FontName;
      if (look->FontStyle) {
        // A style set in the look replaces all four attributes, so a look without bold turns a
        // bold DC font normal.
        lf.lfWeight = look->FontStyle->Contains(fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = look->FontStyle->Contains(fsItalic);
        lf.lfUnderline = look->FontStyle->Contains(fsUnderline);
        lf.lfStrikeOut = look->FontStyle->Contains(fsStrikeOut);
      }
      SelectObject(dc, CreateFontIndirect(lf));
    }
  }
  // Halo passes overlap the text, so the background mode must be transparent; otherwise each pass
  // would blank the ones before it.
  SetBkMode(dc, TRANSPARENT);
  // A measuring call needs no colours: DrawText only updates r.
  if (flags & DT_CALCRECT) return ::vcl::DrawText(dc, text, r, flags) != 0;

  // Colour precedence is an explicit text colour in options first, then the look's text colour,
  // then the colour the DC already had.
  TColorRef color = GetTextColor(dc);
  if (options.Flags.Contains(stfTextColor) && options.TextColor != clNone) color = ColorToRGB(options.TextColor);
  else if (look && PaintColor(look->Colors[lcText])) color = *PaintColor(look->Colors[lcText]);

  // Halo passes: the text drawn around its place in another colour.
  auto halo = [&](TColorRef haloColor, Integer radius, TPoint offset) {
    SetTextColor(dc, haloColor);
    for (Integer dy = -radius; dy <= radius; ++dy)
      for (Integer dx = -radius; dx <= radius; ++dx) {
        // A zero radius draws once at the offset, which is the shadow. A positive radius draws
        // every cell of the square around the text except its centre, so radius 1 gives 8 copies.
        if (radius > 0 && dx == 0 && dy == 0) continue;
        TRect moved = r;
        OffsetRect(moved, dx + offset.X, dy + offset.Y);
        ::vcl::DrawText(dc, text, moved, flags);
      }
  };
  const Integer d = DpiOf(dpi);
  // The shadow goes one pixel right and down unless options give an offset.
  if (options.Flags.Contains(stfShadowColor) && options.ShadowColor != clNone)
    halo(ColorToRGB(options.ShadowColor), 0,
         options.Flags.Contains(stfShadowOffset) ? options.ShadowOffset : TPoint(1, 1));
  // Glow needs both the size flag and the composited flag. Its radius is the scaled GlowSize
  // divided by 8 and kept in 1..3: at 96 dpi, GlowSize 10 gives 1 and 24 gives 3.
  if (options.Flags.Contains(stfGlowSize) && options.Flags.Contains(stfComposited) && options.GlowSize > 0) {
    const auto glow = look ? PaintColor(look->Colors[lcGlow]) : std::nullopt;
    const Integer radius = std::clamp(ScaleForDpi(options.GlowSize, d) / 8, 1, 3);
    // Without a glow colour in the look, dark styles glow black and light styles glow white.
    halo(glow ? *glow : (FDefinition.Dark ? TColorRef(0) : TColorRef(0xFFFFFF)), radius, TPoint());
  }
  // The outline radius is BorderSize kept within 1..3.
  if (options.Flags.Contains(stfBorderColor) && options.BorderColor != clNone)
    halo(ColorToRGB(options.BorderColor), std::clamp(options.BorderSize, 1, 3), TPoint());
  SetTextColor(dc, color);
  // The final pass draws into a copy, so r still holds the caller's rectangle afterwards.
  TRect textRect = r;
  return ::vcl::DrawText(dc, text, textRect, flags) != 0;
}

bool TDataStyleServices::DrawEdge(HDC dc, const TThemedElementDetails& details, TRect& r, TElementEdges edges,
                                  TElementEdgeFlags flags) {
  const TElementInfo* e = FindElement(details);
  const TElementLook* look = e ? &Look(*e) : nullptr;
  // Each edge colour comes from the look when set there, else from the given system colour
  // converted to RGB.
  auto pick = [&](TLookColor lc, TColor fallback) {
    const auto own = look ? PaintColor(look->Colors[lc]) : std::nullopt;
    return own ? *own : ColorToRGB(fallback);
  };
  TEdgeColors colors;
  colors.Light = pick(lcLight, cl3DLight);
  colors.Highlight = pick(lcHighlight, clBtnHighlight);
  colors.Shadow = pick(lcShadow, clBtnShadow);
  colors.DkShadow = pick(lcDkShadow, cl3DDkShadow);
  colors.Face = pick(lcFill, clBtnFace);
  colors.Mono = pick(lcBorder, clWindowFrame);
  RenderEdges(dc, r, edges, flags, colors);
  return true;
}

}  // namespace vcl
