// Fonts, pens and brushes in form files: written as dotted properties of their holder, only
// where they differ from a new one (a font always by its Height, never by its Size).
#include <gtest/gtest.h>

#include "platform/gfx/GraphicsObjects.h"
#include "tests/platform/rtl/FormFileRoundTrip.h"
#include "platform/rtl/Published.h"

using namespace vcl;

namespace {

// A component that owns one font, pen and brush, created in its constructor and freed in its
// destructor. The setters copy through Assign, so the swatch keeps its own objects and the
// argument stays the caller's.
class TSwatch : public TComponent {
  VCL_CLASS(TSwatch, TComponent)
 public:
  explicit TSwatch(TComponent* owner)
      : TComponent(owner), FFont(TFont::Create()), FPen(TPen::Create()), FBrush(TBrush::Create()) {}
  ~TSwatch() override {
    FFont->Free();
    FPen->Free();
    FBrush->Free();
  }
  TFont* Font() const { return FFont; }
  void SetFont(TFont* value) { FFont->Assign(value); }
  TPen* Pen() const { return FPen; }
  void SetPen(TPen* value) { FPen->Assign(value); }
  TBrush* Brush() const { return FBrush; }
  void SetBrush(TBrush* value) { FBrush->Assign(value); }

 private:
  TFont* FFont;
  TPen* FPen;
  TBrush* FBrush;
};
// Publishing the three objects under these names is what makes their properties appear in form
// files as Font.Height, Pen.Width and so on.
VCL_PUBLISHED(TSwatch,
  property("Font", &TSwatch::Font, &TSwatch::SetFont),
  property("Pen", &TSwatch::Pen, &TSwatch::SetPen),
  property("Brush", &TSwatch::Brush, &TSwatch::SetBrush));

TEST(GraphicsFormFiles, FontPenAndBrushWriteWhatDiffersAndReadItBack) {
  // Font.Size is set but must not be written. Instead Font.Height is expected, and at 96 pixels
  // per inch 12 points give 12 * 96 / 72 = 16, hence -16 below.
  const String text = vcltest::RunRoundTrip(
      {"TSwatch",
       [] { return TSwatch::Create(nullptr); },
       {"Font.Height"},
       {{"Font.Charset", Variant(Integer{ANSI_CHARSET})},
        {"Font.Color", Variant(Integer{clRed})},
        {"Font.Size", Variant(12)},
        {"Font.Name", Variant(String("Courier New"))},
        {"Font.Orientation", Variant(900)},
        {"Font.Pitch", Variant(String("fpFixed"))},
        {"Font.Quality", Variant(String("fqClearType"))},
        {"Font.Style", Variant(String("[fsBold,fsItalic]"))},
        {"Pen.Color", Variant(Integer{clBlue})},
        {"Pen.Mode", Variant(String("pmXor"))},
        {"Pen.Style", Variant(String("psDash"))},
        {"Pen.Width", Variant(3)},
        {"Brush.Color", Variant(Integer{clYellow})},
        {"Brush.Style", Variant(String("bsCross"))}}});
  // Names come font first, then pen, then brush, in the published order, with each object's
  // properties in alphabetical order. Font.Size is replaced by Font.Height.
  EXPECT_EQ(vcltest::WrittenNames(text),
            (std::vector<String>{"Font.Charset", "Font.Color", "Font.Height", "Font.Name", "Font.Orientation",
                                 "Font.Pitch", "Font.Quality", "Font.Style", "Pen.Color", "Pen.Mode", "Pen.Style",
                                 "Pen.Width", "Brush.Color", "Brush.Style"}));
  // Spot checks of the text form: charsets and colours by identifier, strings in quotes, sets with
  // a comma and space, enumerations by name.
  for (const char* line : {"Font.Charset = ANSI_CHARSET", "Font.Color = clRed", "Font.Height = -16",
                           "Font.Name = 'Courier New'", "Font.Style = [fsBold, fsItalic]", "Pen.Mode = pmXor"})
    EXPECT_NE(text.find(line), String::npos) << line << "\n" << text;
}

// Reading uses the same conversion as writing: Font.Size 12 becomes Height -16, and the charset is
// read by its identifier. Name publishes DefaultFontName as its default, while Size is never
// stored yet still reads as 12.
TEST(GraphicsFormFiles, AFontReadsItsSizeAndPublishesTheDefaultsOfTheDesktop) {
  auto* swatch = TSwatch::Create(nullptr);
  // Finally frees the swatch even when an ASSERT returns from the test early.
  auto release = Finally([&] { swatch->Free(); });
  ReadComponentFromText("object TSwatch\n  Font.Size = 12\n  Font.Charset = RUSSIAN_CHARSET\nend\n", swatch);
  EXPECT_EQ(swatch->Font()->Height(), -16);  // at 96 pixels per inch
  EXPECT_EQ(swatch->Font()->Charset(), RUSSIAN_CHARSET);

  PPropInfo name = GetPropInfo(TFont::StaticClass(), "Name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->Default().AsString(), DefaultFontName);
  EXPECT_FALSE(IsStoredProp(swatch->Font(), "Size"));
  EXPECT_EQ(GetOrdProp(swatch->Font(), "Size"), 12);
}

}  // namespace
