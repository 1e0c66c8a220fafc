// TBitmap: canvas, BMP streams, pixel formats, transparency, masks and colour mapping.
#include <gtest/gtest.h>

#include "platform/gfx/Images.h"
#include "tests/platform/gfx/ImageTestSupport.h"

namespace {

using namespace vcl;

// A bitmap of the given size filled with one colour.
TBitmap* Filled(Integer w, Integer h, TColor color, TPixelFormat format = pf24bit) {
  TBitmap* b = TBitmap::Create();
  b->SetPixelFormat(format);
  b->SetSize(w, h);
  b->Canvas()->Brush()->SetColor(color);
  b->Canvas()->FillRect(Rect(0, 0, w, h));
  return b;
}

using gfxtest::Saved;

struct TFormatCase {
  TPixelFormat Format;
  TColor A, B;  // colours the format holds exactly
};

// A 7 x 5 picture has an odd width, so rows need padding. B goes in the top-right and bottom-left
// corners and A is checked in the middle, so a flipped or shifted row would show. Equals then
// compares the whole picture.
TEST(ImageBitmap, BmpRoundTripKeepsSizePixelsAndFormat) {
  const TFormatCase cases[] = {{pf1bit, clBlack, clWhite},
                               {pf4bit, clOlive, clTeal},
                               {pf8bit, clNavy, clAqua},
                               {pf24bit, static_cast<TColor>(0x123456), static_cast<TColor>(0xFEDCBA)},
                               {pf32bit, static_cast<TColor>(0x102030), static_cast<TColor>(0xA0B0C0)}};
  for (const TFormatCase& c : cases) {
    TBitmap* original = Filled(7, 5, c.A, c.Format);
    original->Canvas()->SetPixels(6, 0, c.B);
    original->Canvas()->SetPixels(0, 4, c.B);
    TBytesStream* stream = TBytesStream::Create(Saved(original));
    TBitmap* loaded = TBitmap::Create();
    loaded->LoadFromStream(stream);
    EXPECT_EQ(loaded->Width(), 7);
    EXPECT_EQ(loaded->Height(), 5);
    EXPECT_EQ(loaded->PixelFormat(), c.Format);
    EXPECT_EQ(loaded->Canvas()->Pixels(6, 0), c.B) << c.Format;
    EXPECT_EQ(loaded->Canvas()->Pixels(0, 4), c.B) << c.Format;
    EXPECT_EQ(loaded->Canvas()->Pixels(3, 2), c.A) << c.Format;
    EXPECT_TRUE(original->Equals(loaded));
    // All three objects are freed through TObject, stream included, on every pass.
    for (TObject* o : {static_cast<TObject*>(original), static_cast<TObject*>(stream), static_cast<TObject*>(loaded)})
      o->Free();
  }
}

// The picture sits between 4 junk bytes and 4 tail bytes. Loading from position 4 must consume
// exactly the picture's bytes, leaving the position at 4 + size, just before the tail.
TEST(ImageBitmap, LoadsFromThePositionAndStopsAfterThePicture) {
  TBitmap* source = Filled(3, 3, clRed);
  const TBytes picture = Saved(source);
  TBytes bytes = {'j', 'u', 'n', 'k'};
  bytes.insert(bytes.end(), picture.begin(), picture.end());
  bytes.insert(bytes.end(), {'t', 'a', 'i', 'l'});
  TBytesStream* stream = TBytesStream::Create(bytes);
  stream->SetPosition(4);
  TBitmap* loaded = TBitmap::Create();
  loaded->LoadFromStream(stream);
  EXPECT_EQ(stream->Position(), 4 + static_cast<Int64>(picture.size()));
  EXPECT_EQ(loaded->Canvas()->Pixels(1, 1), clRed);
  source->Free();
  stream->Free();
  loaded->Free();
}

// Half of a 9 x 9 file must raise EInvalidGraphic with a message mentioning "Bitmap". The target
// keeps its 4 x 4 lime picture, so a failed load leaves it unchanged.
TEST(ImageBitmap, ACorruptFileRaisesAndChangesNothing) {
  TBitmap* bitmap = Filled(4, 4, clLime);
  TBitmap* other = Filled(9, 9, clRed);
  TBytes bytes = Saved(other);
  // The cut falls inside the pixel data.
  bytes.resize(bytes.size() / 2);
  TBytesStream* stream = TBytesStream::Create(bytes);
  try {
    bitmap->LoadFromStream(stream);
    ADD_FAILURE() << "a truncated file was accepted";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(std::string(e.Message()).find("Bitmap"), std::string::npos);
  }
  EXPECT_EQ(bitmap->Width(), 4);
  EXPECT_EQ(bitmap->Canvas()->Pixels(2, 2), clLime);
  bitmap->Free();
  other->Free();
  stream->Free();
}

// Growing from 2 x 2 to 4 x 3 keeps the old pixels at the top left. The new area, where x >= 2 or
// y >= 2, takes the brush colour set after the first fill. A zero width empties the bitmap even
// with a height of 3.
TEST(ImageBitmap, ResizingKeepsTheTopLeftAndFillsWithTheBrush) {
  TBitmap* b = Filled(2, 2, clRed);
  b->Canvas()->Brush()->SetColor(clBlue);
  b->SetSize(4, 3);
  EXPECT_EQ(b->Canvas()->Pixels(1, 1), clRed);
  EXPECT_EQ(b->Canvas()->Pixels(3, 0), clBlue);
  EXPECT_EQ(b->Canvas()->Pixels(0, 2), clBlue);
  b->SetSize(0, 3);
  EXPECT_TRUE(b->Empty());
  b->Free();
}

// The glyph is drawn at (1, 1), so glyph pixels (0,0), (1,1) and (2,0) land on target (1,1), (2,2)
// and (3,1). In tmAuto the olive pixels let white through, while black and red are drawn. Fixed
// red instead skips the red pixel and draws olive. Target (0, 0) lies outside the glyph.
TEST(ImageBitmap, TransparentDrawingSkipsTheTransparentColour) {
  // Olive with one black and one red pixel; olive sits bottom left, so tmAuto finds it too.
  TBitmap* glyph = Filled(3, 3, clOlive);
  glyph->Canvas()->SetPixels(1, 1, clBlack);
  glyph->Canvas()->SetPixels(2, 0, clRed);
  struct TCase {
    TTransparentMode Mode;
    TColor Fixed;
    TColor Expect00, Expect11, Expect20;
  } cases[] = {{tmAuto, clDefault, clWhite, clBlack, clRed}, {tmFixed, clRed, clOlive, clBlack, clWhite}};
  for (const TCase& c : cases) {
    // SetTransparentColor alone must switch the mode to tmFixed, as the next check requires. The
    // auto case sets the mode explicitly.
    if (c.Mode == tmFixed) glyph->SetTransparentColor(c.Fixed);
    else glyph->SetTransparentMode(tmAuto);
    EXPECT_EQ(glyph->TransparentMode(), c.Mode);
    glyph->SetTransparent(true);
    TBitmap* target = Filled(5, 5, clWhite);
    target->Canvas()->Draw(1, 1, glyph);
    EXPECT_EQ(target->Canvas()->Pixels(1, 1), c.Expect00) << c.Mode;
    EXPECT_EQ(target->Canvas()->Pixels(2, 2), c.Expect11) << c.Mode;
    EXPECT_EQ(target->Canvas()->Pixels(3, 1), c.Expect20) << c.Mode;
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), clWhite);
    target->Free();
  }
  glyph->Free();
}

// A 2 x 1 source into a 4 x 2 rectangle makes each source pixel a 2 x 2 block: red at x 0..1 and
// blue at x 2..3. Pixels outside the rectangle, at x 4 or y 2, stay white.
TEST(ImageBitmap, StretchDrawScalesEachPixel) {
  TBitmap* small = Filled(2, 1, clRed);
  small->Canvas()->SetPixels(1, 0, clBlue);
  TBitmap* target = Filled(6, 4, clWhite);
  target->Canvas()->StretchDraw(Rect(0, 0, 4, 2), small);
  EXPECT_EQ(target->Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(target->Canvas()->Pixels(1, 1), clRed);
  EXPECT_EQ(target->Canvas()->Pixels(2, 0), clBlue);
  EXPECT_EQ(target->Canvas()->Pixels(3, 1), clBlue);
  EXPECT_EQ(target->Canvas()->Pixels(4, 0), clWhite);
  EXPECT_EQ(target->Canvas()->Pixels(0, 2), clWhite);
  small->Free();
  target->Free();
}

// The mask is monochrome, read as ARGB: white (0xFFFFFFFF) where the olive transparent colour is,
// black elsewhere, as at the navy pixel.
TEST(ImageBitmap, MasksAreWhiteWhereTheTransparentColourIs) {
  TBitmap* b = Filled(3, 2, clOlive);
  b->Canvas()->SetPixels(1, 0, clNavy);
  b->SetTransparentColor(clOlive);
  const imaging::TPixelBuffer mask = ReadBitmapPixels(b->MaskHandle());
  EXPECT_TRUE(IsMonochromeBitmap(b->MaskHandle()));
  EXPECT_EQ(mask.At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(mask.At(1, 0), 0xFF000000u);
  // After Mask the navy pixel is white and the olive one black.
  b->Mask(clNavy);  // the picture itself becomes a mask of navy
  EXPECT_TRUE(b->Monochrome());
  EXPECT_EQ(b->Canvas()->Pixels(1, 0), clWhite);
  EXPECT_EQ(b->Canvas()->Pixels(0, 0), clBlack);
  b->Free();
}

// TColor stores blue in its high byte, so 0x0A8F85 is red 0x85, green 0x8F, blue 0x0A. pf4bit
// reduces it to the nearest colour, olive, and 0xF0F0F0 to white.
TEST(ImageBitmap, LowerDepthsReduceColoursAndMonochromeUsesTheBrush) {
  TBitmap* b = Filled(2, 1, static_cast<TColor>(0x0A8F85));  // near olive ($008080)
  b->Canvas()->SetPixels(1, 0, static_cast<TColor>(0xF0F0F0));
  b->SetPixelFormat(pf4bit);
  EXPECT_EQ(b->Canvas()->Pixels(0, 0), clOlive);
  EXPECT_EQ(b->Canvas()->Pixels(1, 0), clWhite);

  b->SetPixelFormat(pf24bit);
  b->Canvas()->Brush()->SetColor(clWhite);
  // Pixel 0 is olive, not the white brush colour, so it turns black. Pixel 1 is white and stays
  // white.
  b->SetMonochrome(true);  // pixels of the brush colour turn white, the rest black
  EXPECT_EQ(b->PixelFormat(), pf1bit);
  EXPECT_EQ(b->Canvas()->Pixels(0, 0), clBlack);
  EXPECT_EQ(b->Canvas()->Pixels(1, 0), clWhite);
  b->Free();
}

// Assign makes an independent copy of the pixels and also carries over the pixel format,
// transparent colour and transparent flag.
TEST(ImageBitmap, AssignCopiesPictureAndSettings) {
  TBitmap* a = Filled(3, 3, clTeal, pf8bit);
  a->SetTransparentColor(clTeal);
  a->SetTransparent(true);
  TBitmap* b = TBitmap::Create();
  b->Assign(a);
  a->Canvas()->SetPixels(0, 0, clRed);  // the copy is independent
  EXPECT_EQ(b->Canvas()->Pixels(0, 0), clTeal);
  EXPECT_EQ(b->PixelFormat(), pf8bit);
  EXPECT_EQ(b->TransparentColor(), clTeal);
  EXPECT_TRUE(b->Transparent());
  a->Free();
  b->Free();
}

// Colours are paired by position: aqua becomes red, teal becomes olive, black becomes white.
// Silver is in neither list and stays. Lists of different lengths raise EInvalidGraphicOperation.
TEST(ImageBitmap, CreateMappedBmpReplacesEachOldColourByItsNewOne) {
  TBitmap* b = Filled(4, 1, clAqua);
  b->Canvas()->SetPixels(1, 0, clTeal);
  b->Canvas()->SetPixels(2, 0, clBlack);
  b->Canvas()->SetPixels(3, 0, clSilver);
  const HBITMAP mapped = CreateMappedBmp(b->Handle(), {clAqua, clTeal, clBlack}, {clRed, clOlive, clWhite});
  b->SetHandle(mapped);  // as the marker recolouring does
  EXPECT_EQ(b->Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(b->Canvas()->Pixels(1, 0), clOlive);
  EXPECT_EQ(b->Canvas()->Pixels(2, 0), clWhite);
  EXPECT_EQ(b->Canvas()->Pixels(3, 0), clSilver);
  EXPECT_THROW(CreateMappedBmp(b->Handle(), {clRed}, {}), EInvalidGraphicOperation);
  b->Free();
}

// Every graphic class, created through its class reference, yields an empty object of exactly that
// class. The base TGraphic cannot be created this way.
TEST(ImageBitmap, GraphicClassesCreateThroughTheirClassReference) {
  for (TGraphicClass cls : {TBitmap::StaticClass(), TIcon::StaticClass(), TPngImage::StaticClass(),
                            TJPEGImage::StaticClass(), TGIFImage::StaticClass(), TMetafile::StaticClass()}) {
    TGraphic* g = cls->Create<TGraphic>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ClassType(), cls);
    EXPECT_TRUE(g->Empty());
    g->Free();
  }
  EXPECT_FALSE(TGraphic::StaticClass()->CanCreate<TGraphic>());
}

}  // namespace
