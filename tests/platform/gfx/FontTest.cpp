/*
 * Tests for fonts, pens and brushes as graphics objects. Fonts with the same logical attributes
 * share one handle, while colour counts only for full equality. Size and Height convert through
 * pixels per inch, and Assign copies everything while firing a single OnChange. A handle read into
 * another font brings its attributes with it, and Windows face names resolve through the font
 * cache to installed families. Each test creates its objects with Create and releases them with
 * Free.
 */
#include <gtest/gtest.h>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/gfx/TextMetrics.h"

using namespace vcl;

namespace {

// One case of the parameterised test: Name becomes the test-name suffix, Apply changes a font, and
// SameHandle says whether the changed font must still share the handle of an untouched default
// font.
struct TFontChange {
  const char* Name;
  void (*Apply)(TFont* f);
  bool SameHandle;
};
class FontHandle : public ::testing::TestWithParam<TFontChange> {};
// Two default fonts start with one handle. The change is applied to b only, then to a as well, so
// both must end equal again in handle and in FontsEqual.
TEST_P(FontHandle, EqualAttributesShareTheHandle) {
  TFont* a = TFont::Create();
  TFont* b = TFont::Create();
  EXPECT_EQ(a->Handle(), b->Handle());
  GetParam().Apply(b);
  EXPECT_EQ(a->Handle() == b->Handle(), GetParam().SameHandle);
  GetParam().Apply(a);
  EXPECT_EQ(a->Handle(), b->Handle());
  EXPECT_TRUE(FontsEqual(a, b));
  a->Free();
  b->Free();
}
// Colour keeps the handle because the handle does not depend on it. "TAHOMA" matches the default
// "Tahoma" checked below, so face names compare without case. Size 8 gives Height -11 at the
// default 96 pixels per inch, the same as the default font, so the handle is unchanged. Height -12
// differs from that -11.
INSTANTIATE_TEST_SUITE_P(
    Attributes, FontHandle,
    ::testing::Values(TFontChange{"Colour", [](TFont* f) { f->SetColor(clRed); }, true},
                      TFontChange{"Name", [](TFont* f) { f->SetName("Verdana"); }, false},
                      TFontChange{"NameCase", [](TFont* f) { f->SetName("TAHOMA"); }, true},
                      TFontChange{"Height", [](TFont* f) { f->SetHeight(-12); }, false},
                      TFontChange{"Bold", [](TFont* f) { f->SetStyle({fsBold}); }, false},
                      TFontChange{"Italic", [](TFont* f) { f->SetStyle({fsItalic}); }, false},
                      TFontChange{"Underline", [](TFont* f) { f->SetStyle({fsUnderline}); }, false},
                      TFontChange{"Charset", [](TFont* f) { f->SetCharset(RUSSIAN_CHARSET); }, false},
                      TFontChange{"Pitch", [](TFont* f) { f->SetPitch(fpFixed); }, false},
                      TFontChange{"SizeAtSameHeight", [](TFont* f) { f->SetSize(8); }, true}),
    [](const auto& p) { return std::string(p.param.Name); });

// Colour leaves the handle shared but makes FontsEqual false. One null argument compares unequal,
// two nulls compare equal.
TEST(Font, FullEqualityIncludesTheColour) {
  TFont* a = TFont::Create();
  TFont* b = TFont::Create();
  b->SetColor(clRed);
  EXPECT_EQ(a->Handle(), b->Handle());
  EXPECT_FALSE(FontsEqual(a, b));
  EXPECT_FALSE(FontsEqual(a, nullptr));
  EXPECT_TRUE(FontsEqual(nullptr, nullptr));
  a->Free();
  b->Free();
}

// The cases fit Height = -round(Size * Ppi / 72). For example, 8 points at 120 ppi gives 13.33, so
// -13, and 8 at 192 gives 21.33, so -21. Size reads back exactly in every case.
TEST(Font, SizeAndHeightFollowPixelsPerInch) {
  struct TCase {
    Integer Ppi, Size, Height;
  };
  for (const TCase& c : {TCase{96, 8, -11}, TCase{96, 9, -12}, TCase{120, 8, -13}, TCase{144, 8, -16},
                         TCase{192, 8, -21}}) {
    TFont* f = TFont::Create();
    f->SetPixelsPerInch(c.Ppi);
    f->SetSize(c.Size);
    EXPECT_EQ(f->Height(), c.Height) << c.Ppi;
    EXPECT_EQ(f->Size(), c.Size) << c.Ppi;
    f->Free();
  }
  // A fresh font uses 96 pixels per inch, since its -11 matches the 96 / 8-point case. A zero
  // resolution is refused with EInvalidOperation.
  TFont* f = TFont::Create();
  EXPECT_EQ(f->Name(), "Tahoma");
  EXPECT_EQ(f->Height(), -11);
  EXPECT_EQ(f->Size(), 8);
  EXPECT_THROW(f->SetPixelsPerInch(0), EInvalidOperation);
  f->Free();
}

// Although five properties differ, Assign raises b's OnChange once, and PixelsPerInch is copied
// too. Afterwards, setting values b already holds, including a style set given in another order,
// raises no change.
TEST(Font, AssignCopiesEverythingWithOneChange) {
  TFont* a = TFont::Create();
  TFont* b = TFont::Create();
  int changes = 0;
  b->OnChange = [&](TObject*) { ++changes; };
  a->SetName("Arial");
  a->SetHeight(-20);
  a->SetColor(clBlue);
  a->SetStyle({fsBold, fsItalic});
  a->SetPixelsPerInch(144);
  b->Assign(a);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(FontsEqual(a, b));
  EXPECT_EQ(b->PixelsPerInch(), 144);
  changes = 0;
  b->SetColor(clBlue);
  b->SetName("Arial");
  b->SetStyle({fsItalic, fsBold});
  EXPECT_EQ(changes, 0) << "setting current values changes nothing";
  a->Free();
  b->Free();
}

// SetHandle makes b adopt a's logical font: the same handle, with the name and style read back
// from it.
TEST(Font, HandleRoundTripsThroughTheLogicalFont) {
  TFont* a = TFont::Create();
  a->SetName("Verdana");
  a->SetStyle({fsBold, fsUnderline});
  a->SetHeight(-15);
  TFont* b = TFont::Create();
  b->SetHandle(a->Handle());
  EXPECT_EQ(b->Handle(), a->Handle());
  EXPECT_EQ(b->Name(), "Verdana");
  EXPECT_EQ(b->Style(), (TFontStyles{fsBold, fsUnderline}));
  a->Free();
  b->Free();
}

// Each Windows face name must resolve through the font cache to a face whose family starts with
// DejaVu or Liberation. An lfHeight of -11 gives 11 pixels per em.
TEST(Font, WindowsFaceNamesResolveToInstalledFaces) {
  for (const char* name : {"Tahoma", "Segoe UI", "Verdana", "Arial", "MS Sans Serif"}) {
    TLogFont lf;
    lf.lfFaceName = name;
    lf.lfHeight = -11;
    TFontResource* r = FontCacheResource(FontCacheHandle(lf));
    ASSERT_NE(r, nullptr);
    const String& family = r->ResolvedFamily();
    // rfind(prefix, 0) == 0 is a starts-with test.
    EXPECT_TRUE(family.rfind("DejaVu", 0) == 0 || family.rfind("Liberation", 0) == 0) << name << " -> " << family;
    EXPECT_NE(r->ScaledFont(), nullptr);
    EXPECT_EQ(r->EmPixels(), 11);
  }
}

// A pen defaults to black, width 1 and PS_SOLID, and psClear maps to PS_NULL. A brush defaults to
// white. Colour clNone switches its style to bsClear, and a real colour switches it back to
// bsSolid. LOGBRUSH holds a COLORREF, whose low byte is red, so red reads 0x0000FF.
TEST(PenAndBrush, DefaultsAndBrushColourNone) {
  TPen* pen = TPen::Create();
  EXPECT_EQ(pen->Color(), clBlack);
  EXPECT_EQ(pen->Width(), 1);
  LOGPEN lp;
  ASSERT_TRUE(GetObject(pen->Handle(), lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_SOLID));
  pen->SetStyle(psClear);
  ASSERT_TRUE(GetObject(pen->Handle(), lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_NULL));
  pen->Free();
  TBrush* brush = TBrush::Create();
  EXPECT_EQ(brush->Color(), clWhite);
  brush->SetColor(clNone);
  EXPECT_EQ(brush->Style(), bsClear);
  brush->SetColor(clRed);
  EXPECT_EQ(brush->Style(), bsSolid);
  LOGBRUSH lb;
  ASSERT_TRUE(GetObject(brush->Handle(), lb));
  EXPECT_EQ(lb.lbColor, 0x0000FFu);
  brush->Free();
}

}  // namespace
