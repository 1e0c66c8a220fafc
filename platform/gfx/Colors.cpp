/*
 * Holds the system-colour table that negative TColor values resolve through, the name table used
 * to read and write colour identifiers, and integer HLS conversions. A TColor with its sign bit
 * set is looked up by its low byte in SystemColors; any other value is already RGB. StringToColor
 * and ColorToString try ColorNames first and fall back to a number. GetShadowColor and
 * ColorAdjustLuma convert to HLS, change only L, and convert back with the same hue and
 * saturation.
 */
#include "platform/gfx/Colors.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/rtl/Exceptions.h"

namespace vcl {

namespace {

// A light Windows look.
constexpr std::array<TColorRef, SystemColorCount> DefaultSystemColors = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 0, 0),        // background
    RGB(153, 180, 209),  // active caption
    RGB(191, 205, 219),  // inactive caption
    RGB(240, 240, 240),  // menu
    RGB(255, 255, 255),  // window
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // caption text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // application workspace
    RGB(0, 120, 215),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // 3D dark shadow
    RGB(227, 227, 227),  // 3D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(0, 0, 0),        // (unused)
    RGB(0, 102, 204),    // hot light
    RGB(185, 209, 234),  // gradient active caption
    RGB(215, 228, 242),  // gradient inactive caption
    RGB(0, 120, 215),    // menu highlight
    RGB(240, 240, 240),  // menu bar
};

// The table read by ColorToRGB; SetSysColor changes entries and ResetSysColors copies the defaults
// back.
std::array<TColorRef, SystemColorCount> SystemColors = DefaultSystemColors;

struct TColorName {
  TColor Color;
  const char* Name;
};
// Searched in order and the first match wins; clLtGray and clDkGray are absent, and their values
// equal clSilver and clGray, so they read back under those names.
constexpr TColorName ColorNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"}, {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"}, {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"}, {clMenu, "clMenu"}, {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"}, {clMenuText, "clMenuText"}, {clNone, "clNone"},
    {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
};

// ASCII-only case folding; true only when both strings end together, so "clred" matches "clRed"
// but "clRedX" does not.
bool SameAsciiText(const char* a, const String& b) {
  size_t i = 0;
  for (; a[i] && i < b.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return a[i] == 0 && i == b.size();
}

// Optional sign, then decimal digits or "$"/"0x" and hexadecimal digits; nothing else.
bool ParseColorNumber(const String& text, Int64& value) {
  size_t i = 0;
  bool negative = false;
  // The sign is applied after the digits are read, so "-16777201" yields -16777201.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Fails when nothing follows the sign and prefix, or when more than 16 characters remain.
  if (i >= text.size() || text.size() - i > 16) return false;
  Int64 v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = v * base + d;
    // Stops as soon as the value passes 32 bits, so the next v * base cannot overflow Int64.
    if (v > 0xFFFFFFFFLL) return false;
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace

TColorRef GetSysColor(Integer index) {
  // Out-of-range indexes give 0, which is black.
  if (index < 0 || index >= SystemColorCount) return 0;
  return SystemColors[static_cast<size_t>(index)];
}

void SetSysColor(Integer index, TColorRef value) {
  // Keeps only the low 24 bits; out-of-range indexes are ignored.
  if (index >= 0 && index < SystemColorCount) SystemColors[static_cast<size_t>(index)] = value & 0xFFFFFF;
}

void SetSysColors(Integer count, const Integer* indexes, const TColorRef* values) {
  if (!indexes || !values) return;
  // A count of zero or less changes nothing.
  for (Integer i = 0; i < count; ++i) SetSysColor(indexes[i], values[i]);
}

void ResetSysColors() { SystemColors = DefaultSystemColors; }

TColorRef ColorToRGB(TColor color) {
  // Only the low byte is used as the index, e.g. clBtnFace, 0xFF00000F, gives entry 15, RGB(240,
  // 240, 240); bytes from 31 to 255 give 0.
  if (color < 0) return GetSysColor(color & 0xFF);
  return static_cast<TColorRef>(color);
}

bool ColorToIdent(TColor color, String& ident) {
  for (const auto& n : ColorNames)
    if (n.Color == color) {
      ident = n.Name;
      return true;
    }
  return false;
}

bool IdentToColor(const String& ident, TColor& color) {
  for (const auto& n : ColorNames)
    if (SameAsciiText(n.Name, ident)) {
      color = n.Color;
      return true;
    }
  return false;
}

String ColorToString(TColor color) {
  String name;
  if (ColorToIdent(color, name)) return name;
  char buf[16];
  // Negative values are printed as their 32-bit pattern, e.g. 0x00123456 gives "$00123456".
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
  return buf;
}

TColor StringToColor(const String& text) {
  TColor color;
  if (IdentToColor(text, color)) return color;
  Int64 value;
  // Accepts MinInt up to 0xFFFFFFFF; the 32-bit pattern is kept, so "$FF00000F" and "-16777201"
  // both give clBtnFace.
  if (!ParseColorNumber(text, value) || value < MinInt || value > 0xFFFFFFFFLL)
    throw EConvertError("'" + text + "' is not a valid colour");
  return static_cast<TColor>(static_cast<uint32_t>(value));
}

void GetColorValues(const std::function<void(const String&)>& proc) {
  if (!proc) return;
  // clNone and clDefault are skipped here so that they always come last.
  for (const auto& n : ColorNames)
    if (n.Color != clNone && n.Color != clDefault) proc(n.Name);
  proc("clNone");
  proc("clDefault");
}

// ---- HLS: the classic integer model with H, L, S in 0..240 --------------------------------------

namespace {
constexpr Integer RGBMAX = 255;
// The hue reported for greys, where hue has no meaning: 160.
constexpr Integer UndefinedHue = HLSMAX * 2 / 3;

// Wraps hue once into 0..HLSMAX, then runs a ramp from n1 up to n2 over 0..40, holds n2 to 120,
// ramps back down to n1 by 160 and stays at n1; adding HLSMAX / 12 (20) rounds the division by 40.
Integer HueToRGB(Integer n1, Integer n2, Integer hue) {
  if (hue < 0) hue += HLSMAX;
  if (hue > HLSMAX) hue -= HLSMAX;
  if (hue < HLSMAX / 6) return n1 + ((n2 - n1) * hue + HLSMAX / 12) / (HLSMAX / 6);
  if (hue < HLSMAX / 2) return n2;
  if (hue < HLSMAX * 2 / 3) return n1 + ((n2 - n1) * (HLSMAX * 2 / 3 - hue) + HLSMAX / 12) / (HLSMAX / 6);
  return n1;
}
}  // namespace

void ColorRGBToHLS(TColorRef rgb, Word& hue, Word& luminance, Word& saturation) {
  const Integer r = GetRValue(rgb), g = GetGValue(rgb), b = GetBValue(rgb);
  const Integer cMax = std::max({r, g, b}), cMin = std::min({r, g, b});
  // Rounded to the nearest value: white gives (510 * 240 + 255) / 510 = 240, black gives 0.
  const Integer l = ((cMax + cMin) * HLSMAX + RGBMAX) / (2 * RGBMAX);
  Integer h, s;
  if (cMax == cMin) {
    s = 0;
    h = UndefinedHue;
  } else {
    const Integer delta = cMax - cMin;
    if (l <= HLSMAX / 2)
      s = (delta * HLSMAX + (cMax + cMin) / 2) / (cMax + cMin);
    else
      s = (delta * HLSMAX + (2 * RGBMAX - cMax - cMin) / 2) / (2 * RGBMAX - cMax - cMin);
    // Each channel's distance below the maximum, scaled to one sixth of the hue circle (40).
    const Integer rd = ((cMax - r) * (HLSMAX / 6) + delta / 2) / delta;
    const Integer gd = ((cMax - g) * (HLSMAX / 6) + delta / 2) / delta;
    const Integer bd = ((cMax - b) * (HLSMAX / 6) + delta / 2) / delta;
    // Worked example, red (255, 0, 0): l = 120, s = 240, rd = 0, gd = bd = 40, so h = bd - gd = 0.
    if (r == cMax)
      h = bd - gd;
    else if (g == cMax)
      h = HLSMAX / 3 + rd - bd;
    else
      h = 2 * HLSMAX / 3 + gd - rd;
    if (h < 0) h += HLSMAX;
    if (h > HLSMAX) h -= HLSMAX;
  }
  hue = static_cast<Word>(h);
  luminance = static_cast<Word>(l);
  saturation = static_cast<Word>(s);
}

TColorRef ColorHLSToRGB(Word hue, Word luminance, Word saturation) {
  const Integer h = std::min<Integer>(hue, HLSMAX), l = std::min<Integer>(luminance, HLSMAX),
                s = std::min<Integer>(saturation, HLSMAX);
  if (s == 0) {
    // Grey: the channel is simply L scaled to 0..255.
    const auto v = static_cast<Byte>((l * RGBMAX) / HLSMAX);
    return RGB(v, v, v);
  }
  // For H 0, L 120, S 240 this gives m2 = 240 and m1 = 0; the channels at h + 80, h and h - 80
  // come to 255, 0 and 0, giving red back.
  const Integer m2 = l <= HLSMAX / 2 ? (l * (HLSMAX + s) + HLSMAX / 2) / HLSMAX
                                     : l + s - (l * s + HLSMAX / 2) / HLSMAX;
  const Integer m1 = 2 * l - m2;
  auto channel = [&](Integer hh) {
    // Rounded from 0..240 to 0..255 and clamped into a byte.
    return static_cast<Byte>(std::clamp((HueToRGB(m1, m2, hh) * RGBMAX + HLSMAX / 2) / HLSMAX, 0, 255));
  };
  return RGB(channel(h + HLSMAX / 3), channel(h), channel(h - HLSMAX / 3));
}

TColor GetShadowColor(TColor color, Integer luminance) {
  if (luminance == 0) return color;
  Word h, l, s;
  ColorRGBToHLS(ColorToRGB(color) & 0xFFFFFF, h, l, s);
  // Clamped at both ends; with the default of -50 a luminance of 120 becomes 70.
  const Integer shifted = std::clamp<Int64>(Int64{l} + luminance, 0, HLSMAX);
  return static_cast<TColor>(ColorHLSToRGB(h, static_cast<Word>(shifted), s));
}

TColorRef ColorAdjustLuma(TColorRef rgb, Integer n, bool scale) {
  Word h, l, s;
  ColorRGBToHLS(rgb & 0xFFFFFF, h, l, s);
  Int64 shifted;
  // Scaled: positive n moves L toward 240 by n/1000 of the remaining distance, negative n toward 0
  // by n/1000 of L; L 120 with n 500 gives 180. Unscaled: n/1000 of the full range is added, so n
  // 250 adds 60. Division truncates toward zero.
  if (scale)
    shifted = n >= 0 ? l + (Int64{HLSMAX - l} * n) / 1000 : l + (Int64{l} * n) / 1000;
  else
    shifted = l + (Int64{n} * HLSMAX) / 1000;
  return ColorHLSToRGB(h, static_cast<Word>(std::clamp<Int64>(shifted, 0, HLSMAX)), s);
}

}  // namespace vcl
