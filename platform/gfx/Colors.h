// Colours: TColor values, the system-colour table, names and conversions.
//
// A TColor is $00BBGGRR for a plain colour. Negative values ($FF0000nn) name system colour nn,
// resolved through a table that themes and tests may change. clNone and clDefault are kept as
// they are until a painter decides what they mean.
#pragma once
#include <functional>

#include "platform/rtl/Types.h"

namespace vcl {

using TColor = Integer;
using TColorRef = Cardinal;  // COLORREF: $00BBGGRR, never a system colour

// System colour indexes (COLOR_xxx).
enum : Integer {
  COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2, COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6, COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8, COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10, COLOR_INACTIVEBORDER = 11,
  COLOR_APPWORKSPACE = 12, COLOR_HIGHLIGHT = 13, COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20, COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24, COLOR_HOTLIGHT = 26, COLOR_GRADIENTACTIVECAPTION = 27,
  COLOR_GRADIENTINACTIVECAPTION = 28, COLOR_MENUHILIGHT = 29, COLOR_MENUBAR = 30,
  COLOR_3DFACE = COLOR_BTNFACE, COLOR_3DSHADOW = COLOR_BTNSHADOW, COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT,
  COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT, COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT, COLOR_DESKTOP = COLOR_BACKGROUND
};
// Number of entries of the system-colour table (indexes 0..SystemColorCount-1).
constexpr Integer SystemColorCount = 31;

constexpr TColor SystemColor(Integer index) { return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(index)); }

// Named colours.
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clLtGray = 0xC0C0C0,
                 clDkGray = 0x808080, clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0,
                 clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// System colours.
constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR), clBackground = SystemColor(COLOR_BACKGROUND),
                 clActiveCaption = SystemColor(COLOR_ACTIVECAPTION),
                 clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION), clMenu = SystemColor(COLOR_MENU),
                 clWindow = SystemColor(COLOR_WINDOW), clWindowFrame = SystemColor(COLOR_WINDOWFRAME),
                 clMenuText = SystemColor(COLOR_MENUTEXT), clWindowText = SystemColor(COLOR_WINDOWTEXT),
                 clCaptionText = SystemColor(COLOR_CAPTIONTEXT),
                 clActiveBorder = SystemColor(COLOR_ACTIVEBORDER),
                 clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER),
                 clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE), clHighlight = SystemColor(COLOR_HIGHLIGHT),
                 clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT), clBtnFace = SystemColor(COLOR_BTNFACE),
                 clBtnShadow = SystemColor(COLOR_BTNSHADOW), clGrayText = SystemColor(COLOR_GRAYTEXT),
                 clBtnText = SystemColor(COLOR_BTNTEXT),
                 clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT),
                 clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT), cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW),
                 cl3DLight = SystemColor(COLOR_3DLIGHT), clInfoText = SystemColor(COLOR_INFOTEXT),
                 clInfoBk = SystemColor(COLOR_INFOBK), clHotLight = SystemColor(COLOR_HOTLIGHT),
                 clGradientActiveCaption = SystemColor(COLOR_GRADIENTACTIVECAPTION),
                 clGradientInactiveCaption = SystemColor(COLOR_GRADIENTINACTIVECAPTION),
                 clMenuHighlight = SystemColor(COLOR_MENUHILIGHT), clMenuBar = SystemColor(COLOR_MENUBAR);

constexpr TColorRef RGB(Byte r, Byte g, Byte b) {
  return static_cast<TColorRef>(r) | (static_cast<TColorRef>(g) << 8) | (static_cast<TColorRef>(b) << 16);
}
constexpr Byte GetRValue(TColorRef c) { return static_cast<Byte>(c); }
constexpr Byte GetGValue(TColorRef c) { return static_cast<Byte>(c >> 8); }
constexpr Byte GetBValue(TColorRef c) { return static_cast<Byte>(c >> 16); }

// ---- The system-colour table -----------------------------------------------------------------

// The RGB value of system colour `index` (0 for an unknown index).
TColorRef GetSysColor(Integer index);
// Changes entries of the table (a theme, a style or a test).
void SetSysColors(Integer count, const Integer* indexes, const TColorRef* values);
void SetSysColor(Integer index, TColorRef value);
// Puts the default table (a light Windows look) back.
void ResetSysColors();

// Plain RGB for painting: a system colour is looked up in the table; any other value, clNone
// and clDefault included, comes back unchanged.
TColorRef ColorToRGB(TColor color);

// ---- Names ---------------------------------------------------------------------------------

// "clRed", "clBtnFace", ... for a colour of the name table; false otherwise.
bool ColorToIdent(TColor color, String& ident);
// The colour of a name of the table, matched without regard to case.
bool IdentToColor(const String& ident, TColor& color);
// The name, or "$" and eight hexadecimal digits for other values.
String ColorToString(TColor color);
// A name of the table or a number ("$00FF00", "255", "-16777201"); raises EConvertError.
TColor StringToColor(const String& text);
// Calls proc with every name of the table (standard colours, then system colours, then
// clNone and clDefault).
void GetColorValues(const std::function<void(const String&)>& proc);

// ---- Hue, luminance, saturation --------------------------------------------------------------

// H, L and S each from 0 to 240 (HLSMAX).
constexpr Integer HLSMAX = 240;
void ColorRGBToHLS(TColorRef rgb, Word& hue, Word& luminance, Word& saturation);
TColorRef ColorHLSToRGB(Word hue, Word luminance, Word saturation);
// Shifts the luminance of the colour (system colours resolved first) by `luminance` on the
// 0..240 scale, clamped at both ends: negative is darker, positive lighter. A shift of 0
// returns the colour itself, unresolved.
TColor GetShadowColor(TColor color, Integer luminance = -50);
// Scales the luminance by n/1000 of the full range (ColorAdjustLuma).
TColorRef ColorAdjustLuma(TColorRef rgb, Integer n, bool scale);

}  // namespace vcl
