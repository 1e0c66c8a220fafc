/*
 * Checks the colour helpers: packing and unpacking RGB values, resolving system colours through a
 * table that tests can theme, converting colours to and from names and numbers, and shifting
 * lightness through HLS.
 */
#include <gtest/gtest.h>

#include "platform/gfx/Colors.h"
#include "platform/rtl/Exceptions.h"

using namespace vcl;

namespace {

TEST(Colors, RgbAndItsParts) {
  // RGB puts red in the low byte: 198 = 0xC6, 211 = 0xD3 and 239 = 0xEF, which gives 0x00EFD3C6.
  EXPECT_EQ(RGB(198, 211, 239), 0x00EFD3C6u);
  EXPECT_EQ(GetRValue(0x00EFD3C6), 198);
  EXPECT_EQ(GetGValue(0x00EFD3C6), 211);
  EXPECT_EQ(GetBValue(0x00EFD3C6), 239);
}

TEST(Colors, ColorToRGBResolvesOnlySystemColours) {
  // A system colour carries 0xFF in its high byte and a table index below it. ColorToRGB looks up
  // only such values and passes ordinary colours, clNone and clDefault through unchanged. An index
  // with no table entry gives 0.
  EXPECT_EQ(clWindow, static_cast<TColor>(0xFF000005));
  EXPECT_EQ(ColorToRGB(clWindow), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
  EXPECT_EQ(ColorToRGB(clNone), static_cast<TColorRef>(clNone));
  EXPECT_EQ(ColorToRGB(clDefault), static_cast<TColorRef>(clDefault));
  EXPECT_EQ(ColorToRGB(SystemColor(200)), 0u);  // no such entry
}

TEST(Colors, TheSystemTableIsThemeable) {
  // SetSysColor changes the table that ColorToRGB reads, and that table is shared by the whole
  // process. ResetSysColors must run afterwards, bringing button face back to 240, 240, 240.
  SetSysColor(COLOR_BTNFACE, 0x123456);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0x123456u);
  ResetSysColors();
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
}

struct TNameCase {
  TColor Color;
  const char* Text;
};
class ColorNames : public ::testing::TestWithParam<TNameCase> {};
// Named colours turn into their identifiers, and any other value turns into "$" with eight hex
// digits. That includes a system value with no name, such as 0xFF0000C8.
TEST_P(ColorNames, RoundTrip) {
  EXPECT_EQ(ColorToString(GetParam().Color), GetParam().Text);
  EXPECT_EQ(StringToColor(GetParam().Text), GetParam().Color);
}
INSTANTIATE_TEST_SUITE_P(Cases, ColorNames,
                         ::testing::Values(TNameCase{clOlive, "clOlive"}, TNameCase{clBtnFace, "clBtnFace"},
                                           TNameCase{clNone, "clNone"}, TNameCase{clDefault, "clDefault"},
                                           TNameCase{clHighlight, "clHighlight"},
                                           TNameCase{0x00AAFF, "$0000AAFF"},
                                           TNameCase{0x84614A, "$0084614A"},
                                           TNameCase{static_cast<TColor>(0xFF0000C8), "$FF0000C8"}));

TEST(Colors, StringToColorAcceptsNumbersAndAnyCaseNames) {
  EXPECT_EQ(StringToColor("CLRED"), clRed);
  EXPECT_EQ(StringToColor("255"), 255);
  // As a 32-bit value, -16777201 is 0xFF00000F, which has the same bits as clBtnFace.
  EXPECT_EQ(StringToColor("-16777201"), clBtnFace);
  EXPECT_EQ(StringToColor("0xFF00"), 0xFF00);
  // Refused inputs: empty, a misspelt name, a bare "$", trailing letters, a leading space, and a
  // value wider than 32 bits.
  for (const char* bad : {"", "clRedd", "$", "12a", " 12", "$1FFFFFFFF"}) EXPECT_THROW(StringToColor(bad), EConvertError) << bad;
  TColor c;
  EXPECT_FALSE(IdentToColor("nothing", c));
  String name;
  EXPECT_FALSE(ColorToIdent(0x010203, name));
  int count = 0;
  // The callback is called once for each named colour.
  GetColorValues([&](const String&) { ++count; });
  EXPECT_GT(count, 40);
}

TEST(Colors, ShadowColorShiftsLuminance) {
  Word h, l, s, h2, l2, s2;
  const TColor base = 0x00A06040;
  ColorRGBToHLS(base, h, l, s);
  // A negative amount darkens and a positive one lightens, keeping the hue within 2.
  ColorRGBToHLS(GetShadowColor(base, -25), h2, l2, s2);
  EXPECT_LT(l2, l);
  EXPECT_NEAR(h2, h, 2);
  ColorRGBToHLS(GetShadowColor(base, 25), h2, l2, s2);
  EXPECT_GT(l2, l);
  // An amount of zero returns the value unchanged, even a system colour. White, black and very
  // large shifts clamp at the ends of the range.
  EXPECT_EQ(GetShadowColor(clBtnFace, 0), clBtnFace);  // not even resolved
  EXPECT_EQ(GetShadowColor(clWhite, 10), clWhite);
  EXPECT_EQ(GetShadowColor(clBlack, -10), clBlack);
  EXPECT_EQ(GetShadowColor(0x808080, -1000), clBlack);
  EXPECT_EQ(GetShadowColor(0x808080, 1000), clWhite);
}

TEST(Colors, HlsRoundTrip) {
  // Converting to HLS and back may be off by rounding, so each channel is allowed a difference of
  // 3.
  for (TColorRef c : {0x000000u, 0xFFFFFFu, 0x0000FFu, 0x00FF00u, 0xFF0000u, 0x336699u, 0xEFD3C6u}) {
    Word h, l, s;
    ColorRGBToHLS(c, h, l, s);
    const TColorRef back = ColorHLSToRGB(h, l, s);
    EXPECT_NEAR(GetRValue(back), GetRValue(c), 3) << std::hex << c;
    EXPECT_NEAR(GetGValue(back), GetGValue(c), 3) << std::hex << c;
    EXPECT_NEAR(GetBValue(back), GetBValue(c), 3) << std::hex << c;
  }
}

}  // namespace
