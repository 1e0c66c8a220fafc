// Icons, PNG, JPEG, GIF, metafiles and TPicture.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/gfx/Images.h"
#include "tests/platform/gfx/ImageTestSupport.h"

namespace {

using namespace vcl;
using imaging::TPixelBuffer;

// 6 x 4: red left half, blue right half, the top-right pixel half transparent green.
TPixelBuffer Sample(bool alpha) {
  TPixelBuffer p;
  p.Resize(6, 4);
  for (Integer y = 0; y < 4; ++y)
    for (Integer x = 0; x < 6; ++x) p.At(x, y) = x < 3 ? 0xFFFF0000u : 0xFF0000FFu;
  // Only the alpha sample gets the half-transparent pixel, and UpdateHasAlpha runs after every
  // pixel is written so it sees the final buffer.
  if (alpha) p.At(5, 0) = 0x8000FF00u;
  p.UpdateHasAlpha();
  return p;
}

using gfxtest::Load;
using gfxtest::Saved;

// Returns a w x h bitmap filled white that the caller owns and must Free; the tests draw on it and
// then look for untouched white around the drawing.
TBitmap* White(Integer w, Integer h) {
  TBitmap* b = TBitmap::Create(w, h);
  b->Canvas()->Brush()->SetColor(clWhite);
  b->Canvas()->FillRect(Rect(0, 0, w, h));
  return b;
}

// One row per format: the class that GraphicClassOfBytes must report for the encoded bytes, the
// encoder that makes those bytes, and whether drawn colours must match exactly, which is false
// only for the lossy JPEG.
struct TPictureFormatCase {
  TGraphicClass Class;
  TBytes (*Encode)(const TPixelBuffer&);
  bool Exact;  // lossless
};

// These wrappers give every encoder the same signature so it fits the Encode field; JPEG uses
// quality 95 so its colours stay close enough for the loose channel checks.
TBytes Png(const TPixelBuffer& p) { return imaging::EncodePng(p); }
TBytes Jpeg(const TPixelBuffer& p) { return imaging::EncodeJpeg(p, 95); }
TBytes Gif(const TPixelBuffer& p) { return imaging::EncodeGif(p); }
TBytes Ico(const TPixelBuffer& p) { return imaging::EncodeIcon(p); }

TEST(ImagePicture, FormatsLoadDrawAndSaveTheirBytesUnchanged) {
  const TPictureFormatCase cases[] = {{TPngImage::StaticClass(), Png, true},
                               {TJPEGImage::StaticClass(), Jpeg, false},
                               {TGIFImage::StaticClass(), Gif, true},
                               {TIcon::StaticClass(), Ico, true}};
  for (const TPictureFormatCase& c : cases) {
    const TBytes file = c.Encode(Sample(false));
    EXPECT_EQ(GraphicClassOfBytes(file.data(), file.size()), c.Class);
    TGraphic* g = c.Class->Create<TGraphic>();
    Load(g, file);
    EXPECT_EQ(g->Width(), 6);
    EXPECT_EQ(g->Height(), 4);
    // The saved bytes must equal the loaded file byte for byte, so not even the lossy JPEG may be
    // re-encoded on save.
    EXPECT_EQ(Saved(g), file) << c.Class->ClassName();
    TBitmap* target = White(8, 6);
    target->Canvas()->Draw(1, 1, g);
    // Drawing at (1,1) shifts the source by one pixel: target (1,1) is source (0,0) in the red
    // half, and target (6,4) is source (5,3) in the blue half, since columns 3 to 5 are blue.
    const TColor left = target->Canvas()->Pixels(1, 1), right = target->Canvas()->Pixels(6, 4);
    if (c.Exact) {
      EXPECT_EQ(left, clRed) << c.Class->ClassName();
      EXPECT_EQ(right, clBlue) << c.Class->ClassName();
    } else {
      EXPECT_GT(GetRValue(left), 200);
      EXPECT_GT(GetBValue(right), 200);
    }
    // The 6 x 4 image covers only columns 1 to 6 and rows 1 to 4, so (0,0) must stay white, which
    // shows Draw neither scales nor spills.
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), clWhite);
    target->Free();
    g->Free();
  }
}

TEST(ImagePicture, PartlyTransparentPixelsBlendWithWhatIsUnder) {
  TPngImage* png = TPngImage::Create();
  Load(png, imaging::EncodePng(Sample(true)));
  TBitmap* target = White(6, 4);
  target->Canvas()->Draw(0, 0, png);
  const TColor blended = target->Canvas()->Pixels(5, 0);  // half green over white
  // Green over white keeps green at 255; red comes only from the white showing through, 255 * (255
  // - 128) / 255 = 127, and the tolerances absorb rounding.
  EXPECT_NEAR(GetGValue(blended), 255, 2);
  EXPECT_NEAR(GetRValue(blended), 127, 3);
  png->Free();
  target->Free();
}

TEST(ImagePicture, AFailedLoadKeepsThePreviousPicture) {
  TPngImage* png = TPngImage::Create();
  const TBytes good = imaging::EncodePng(Sample(false));
  Load(png, good);
  // Dropping the last 20 bytes leaves a truncated PNG that must fail to load.
  const TBytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 20));
  EXPECT_THROW(Load(png, cut), EInvalidGraphic);
  // After the throw the graphic still holds the earlier picture: same width and the same saved
  // bytes.
  EXPECT_EQ(png->Width(), 6);
  EXPECT_EQ(Saved(png), good);
  png->Free();
}

TEST(ImagePicture, OtherFormatsEncodeAnAssignedBitmap) {
  TBitmap* bitmap = TBitmap::Create();
  // pf24bit has no alpha channel, so every format gets the opaque red and blue pixels.
  bitmap->SetPixels(Sample(false), pf24bit);
  for (TGraphicClass cls : {TPngImage::StaticClass(), TGIFImage::StaticClass(), TIcon::StaticClass(),
                            TJPEGImage::StaticClass()}) {
    TGraphic* g = cls->Create<TGraphic>();
    g->Assign(bitmap);
    const TBytes file = Saved(g);
    EXPECT_EQ(GraphicClassOfBytes(file.data(), file.size()), cls);
    TBitmap* back = TBitmap::Create();
    back->Assign(g);
    EXPECT_EQ(back->Width(), 6);
    // (4,2) lies in the blue half; the check allows any blue above 200 because JPEG is in the
    // list.
    EXPECT_GT(GetBValue(static_cast<TColorRef>(back->Canvas()->Pixels(4, 2))), 200) << cls->ClassName();
    back->Free();
    g->Free();
  }
  bitmap->Free();
}

TEST(ImagePicture, PictureChoosesTheClassByTheFirstBytesAndKeepsItOnAssign) {
  TPicture* picture = TPicture::Create();
  Integer changes = 0;
  picture->OnChange = [&](TObject*) { ++changes; };
  TBytesStream* stream = TBytesStream::Create(imaging::EncodeGif(Sample(false)));
  picture->LoadFromStream(stream);
  ASSERT_NE(picture->Graphic(), nullptr);
  EXPECT_EQ(picture->Graphic()->ClassType(), TGIFImage::StaticClass());
  EXPECT_EQ(changes, 1);

  TPicture* copy = TPicture::Create();
  // Assign copies the graphic: same class, but a distinct object.
  copy->Assign(picture);
  EXPECT_EQ(copy->Graphic()->ClassType(), TGIFImage::StaticClass());
  EXPECT_NE(copy->Graphic(), picture->Graphic());

  // Asking for Bitmap replaces the picture's graphic with a TBitmap made from the GIF, which is
  // why Graphic() then equals the returned bitmap.
  TBitmap* bitmap = copy->Bitmap();  // converts the GIF
  EXPECT_EQ(copy->Graphic(), bitmap);
  EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0), clRed);

  TBytesStream* junk = TBytesStream::Create(TBytes{'?', '?', '?', '?', '?'});
  // Five '?' bytes match no format, so the load throws and the picture keeps its GIF.
  EXPECT_THROW(picture->LoadFromStream(junk), EInvalidGraphic);
  EXPECT_EQ(picture->Graphic()->ClassType(), TGIFImage::StaticClass());
  for (TObject* o : {static_cast<TObject*>(picture), static_cast<TObject*>(copy),
                     static_cast<TObject*>(stream), static_cast<TObject*>(junk)})
    o->Free();
}

TEST(ImagePicture, FilesAreLoadedByExtension) {
  // The process id in the folder name keeps concurrent test runs from sharing files.
  const auto dir = std::filesystem::temp_directory_path() / ("varnix-images-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  TBitmap* bitmap = TBitmap::Create();
  bitmap->SetPixels(Sample(false), pf24bit);
  TPngImage* png = TPngImage::Create();
  png->Assign(bitmap);
  png->SaveToFile((dir / "picture.png").string());
  TPicture* picture = TPicture::Create();
  picture->LoadFromFile((dir / "picture.png").string());
  EXPECT_EQ(picture->Graphic()->ClassType(), TPngImage::StaticClass());
  // An extension with no graphic class is refused with EInvalidGraphic.
  EXPECT_THROW(picture->LoadFromFile((dir / "picture.xyz").string()), EInvalidGraphic);
  // The extension is looked up without a dot and matches in upper case.
  EXPECT_EQ(TPicture::GraphicClassOfExtension("JPG"), TJPEGImage::StaticClass());
  bitmap->Free();
  png->Free();
  picture->Free();
  std::filesystem::remove_all(dir);
}

TEST(ImagePicture, MetafilesAreKeptAndDrawnAsTheirBounds) {
  // Placeable WMF: 0,0 - 720,480 at 1440 units per inch = 48 x 32 pixels.
  TBytes wmf = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xD0, 0x02, 0xE0, 0x01, 0xA0, 0x05,
                0, 0, 0, 0, 0, 0, 1, 0, 9, 0};
  wmf.resize(60, 0);
  TMetafile* meta = TMetafile::Create();
  Load(meta, wmf);
  EXPECT_EQ(meta->Width(), 48);
  EXPECT_EQ(meta->Height(), 32);
  EXPECT_EQ(Saved(meta), wmf);
  TBitmap* target = White(12, 12);
  // The metafile is stretched into the 8 x 8 square from (2,2) to (10,10); edge pixels (2,2) and
  // (9,5) turn gray while the inside (5,5) stays white, so only the bounds are drawn.
  target->Canvas()->StretchDraw(Rect(2, 2, 10, 10), meta);
  EXPECT_EQ(target->Canvas()->Pixels(2, 2), clGray);
  EXPECT_EQ(target->Canvas()->Pixels(9, 5), clGray);
  EXPECT_EQ(target->Canvas()->Pixels(5, 5), clWhite);
  meta->Free();
  target->Free();
}

TEST(ImagePicture, FixedSizeFormatsRefuseResizing) {
  TIcon* icon = TIcon::Create();
  Load(icon, imaging::EncodeIcon(Sample(false)));
  // An icon has a fixed size: changing the width throws, while setting the width it already has
  // does not.
  EXPECT_THROW(icon->SetWidth(32), EInvalidGraphicOperation);
  EXPECT_NO_THROW(icon->SetWidth(6));
  EXPECT_TRUE(icon->Transparent());
  icon->Free();
}

}  // namespace
