// The glyph drawer's prepared images (per state, once each, in reusable slots), the disabled
// looks, image lists with their per-state indexes, and the caption in its enabled and disabled
// forms.
#include "platform/gfx/TextMetrics.h"
#include "platform/stdctrls/ButtonsSpeed.h"
#include "tests/base/VktCtrlsGlyphTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace vkglyphtest {
namespace {

using VktCtrls::TVkGlyphDrawer;
using VktCtrls::TVkGlyphImageList;

// Owns one drawer and the strip, sheet and image list it paints from; TearDown frees all four.
class GlyphDrawer : public ::testing::Test {
 protected:
  void TearDown() override {
    vcl::Free(drawer);
    vcl::Free(strip);
    vcl::Free(sheet);
    vcl::Free(images);
  }
  // Gives the drawer a strip built from cells, along with the strip's cell count and its
  // transparent colour.
  void Use(const std::vector<TColor>& cells) {
    strip = MakeStrip(cells);
    drawer->SetOriginal(strip);
    drawer->SetNumGlyphs(static_cast<Integer>(cells.size()));
    drawer->SetTransparentColor(strip->TransparentColor());
  }
  // Paints state's glyph at (0, 0) of a red sheet; returns the sheet's pixel at (x, y).
  TColor Painted(TButtonState state, Integer x, Integer y, bool hot = false) {
    // A fresh sheet on each call, so an earlier paint never shows up in the pixel that is read.
    vcl::Free(sheet);
    sheet = MakeSheet();
    drawer->PaintGlyph(sheet->Canvas(), TPoint(0, 0), state, true, hot);
    return sheet->Canvas()->Pixels(x, y);
  }

  // Created with the fixture, so every case starts with a drawer that has prepared nothing.
  TVkGlyphDrawer* drawer = TVkGlyphDrawer::Create();
  TBitmap* strip = nullptr;
  TBitmap* sheet = nullptr;
  TCustomImageList* images = nullptr;
};

TEST_F(GlyphDrawer, EachStateShowsItsCellAndDownFallsBackToUpBelowThreeCells) {
  struct Case {
    std::vector<TColor> cells;
    TButtonState state;
    TColor shown;
  } cases[] = {
      {{clBlue, clGray}, bsDown, clBlue},
      {{clBlue, clGray, clLime, clAqua}, bsDown, clLime},
      {{clBlue, clGray, clLime, clAqua}, bsExclusive, clAqua},
      {{clBlue, clGray, clLime}, bsExclusive, clBlue},  // no fourth cell: the first
      {{clBlue}, bsUp, clBlue},
  };
  for (const Case& c : cases) {
    vcl::Free(strip);
    Use(c.cells);
    // (8, 8) lies in the cell's coloured square.
    EXPECT_EQ(Painted(c.state, 8, 8), Rgb(c.shown)) << c.cells.size() << " cells, state " << c.state;
    // The cell's olive surround is transparent.
    EXPECT_EQ(Painted(c.state, 1, 1), Rgb(clRed));
  }
}

TEST_F(GlyphDrawer, PreparesEachStateOnceAndReusesGivenBackSlots) {
  Use({clBlue, clGray});
  // With two cells, down has no cell of its own and shares up's prepared image, so both give the
  // same index.
  const Integer up = drawer->StateGlyphIndex(bsUp);
  EXPECT_EQ(drawer->StateGlyphIndex(bsDown), up);
  EXPECT_EQ(drawer->StateGlyphIndex(bsUp), up);
  TVkGlyphImageList* list = drawer->GlyphList();
  // Only one glyph has been prepared, although up and down were each asked for.
  EXPECT_EQ(list->GlyphCount(), 1);
  // Disabled is the second cell, so it needs its own image in a second slot.
  const Integer disabled = drawer->StateGlyphIndex(bsDisabled);
  EXPECT_NE(disabled, up);
  EXPECT_EQ(list->Count(), 2);

  // A changed strip gives its slots back; the list does not grow for the new images.
  drawer->GlyphChanged();
  // The freed slots stay in the list: GlyphCount drops to 0 but Count stays 2, and the two new
  // images refill those slots.
  EXPECT_EQ(list->GlyphCount(), 0);
  drawer->StateGlyphIndex(bsDisabled);
  drawer->StateGlyphIndex(bsUp);
  EXPECT_EQ(list->Count(), 2);
  // The same list object is kept across the change.
  EXPECT_EQ(drawer->GlyphList(), list);
}

TEST_F(GlyphDrawer, GlyphListTakesTheLowestFreeSlot) {
  TVkGlyphImageList* list = TVkGlyphImageList::Create(16, 16);
  auto done = Finally([&] { list->Free(); });
  // Slots 0, 1 and 2 are taken in order; 1 is then freed.
  EXPECT_EQ(list->TakeFreeSlot(), 0);
  EXPECT_EQ(list->TakeFreeSlot(), 1);
  EXPECT_EQ(list->TakeFreeSlot(), 2);
  list->FreeSlot(1);
  EXPECT_FALSE(list->SlotUsed(1));
  // The lowest free slot, 1, is reused without growing the list (Count stays 3); only the next
  // take appends slot 3.
  EXPECT_EQ(list->TakeFreeSlot(), 1);
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(list->TakeFreeSlot(), 3);
  EXPECT_EQ(list->Count(), 4);
}

TEST_F(GlyphDrawer, DisabledSingleGlyphIsEmbossedFromItsBlackPixels) {
  Use({clBlack});
  // Black square (4..12): dark on its own pixels, light one pixel below right; the rest
  // (button face) transparent.
  EXPECT_EQ(Painted(bsDisabled, 6, 6), Rgb(clBtnShadow));
  // The square covers x and y 4..11, so its light copy one pixel down and right covers 5..12. That
  // puts (12, 12) and (12, 6) in the light copy only, and (14, 14) outside both.
  EXPECT_EQ(Painted(bsDisabled, 12, 12), Rgb(clBtnHighlight));
  EXPECT_EQ(Painted(bsDisabled, 12, 6), Rgb(clBtnHighlight));
  EXPECT_EQ(Painted(bsDisabled, 1, 1), Rgb(clRed));
  EXPECT_EQ(Painted(bsDisabled, 14, 14), Rgb(clRed));
}

TEST_F(GlyphDrawer, DisabledCellOfTheStripIsRecoloured) {
  // With a second cell there is a disabled look of its own, recoloured instead of embossed.
  strip = MakeStrip({clBlue, clWhite});
  // The disabled cell: white square with a grey and a maroon pixel pair inside.
  TCanvas* c = strip->Canvas();
  c->Brush()->SetColor(clGray);
  // Cell is the first cell's width, so Cell + 5 is x 5 of the second cell.
  c->FillRect(TRect(Cell + 5, 5, Cell + 7, 7));
  c->Brush()->SetColor(clMaroon);
  c->FillRect(TRect(Cell + 9, 9, Cell + 11, 11));
  drawer->SetOriginal(strip);
  drawer->SetNumGlyphs(2);
  drawer->SetTransparentColor(strip->TransparentColor());
  // In the disabled cell, white becomes highlight, grey becomes shadow, maroon stays as drawn and
  // the olive surround is transparent.
  EXPECT_EQ(Painted(bsDisabled, 4, 4), Rgb(clBtnHighlight));
  EXPECT_EQ(Painted(bsDisabled, 5, 5), Rgb(clBtnShadow));
  EXPECT_EQ(Painted(bsDisabled, 9, 9), Rgb(clMaroon));
  EXPECT_EQ(Painted(bsDisabled, 1, 1), Rgb(clRed));
}

class GlyphDrawerImages : public GlyphDrawer {
 protected:
  // The drawer reads its images through public fields here: the list and a normal index of 0
  // (blue).
  void SetUp() override {
    // Images 0..4: blue, lime, aqua, yellow, fuchsia squares filling the image.
    images = TCustomImageList::CreateSize(16, 16);
    for (TColor color : {clBlue, clLime, clAqua, clYellow, clFuchsia}) {
      TBitmap* b = TBitmap::Create();
      b->SetSize(16, 16);
      b->Canvas()->Brush()->SetColor(color);
      b->Canvas()->FillRect(TRect(0, 0, 16, 16));
      images->Add(b, nullptr);
      b->Free();
    }
    drawer->Images = images;
    drawer->ImageIndex = 0;
  }
};

TEST_F(GlyphDrawerImages, EachStateTakesItsOwnIndexWhenSet) {
  struct Case {
    Integer hot, disabled, pressed, selected;
    TButtonState state;
    bool isHot;
    TColor shown;
  } cases[] = {
      {-1, -1, -1, -1, bsUp, true, clBlue},
      {1, -1, -1, -1, bsUp, true, clLime},
      {1, -1, -1, -1, bsUp, false, clBlue},
      {1, -1, 2, -1, bsDown, true, clAqua},
      {1, -1, -1, -1, bsDown, true, clLime},
      {-1, -1, -1, 3, bsExclusive, false, clYellow},
      {-1, 4, -1, -1, bsDisabled, false, clFuchsia},
  };
  for (const Case& c : cases) {
    drawer->HotImageIndex = c.hot;
    drawer->DisabledImageIndex = c.disabled;
    drawer->PressedImageIndex = c.pressed;
    drawer->SelectedImageIndex = c.selected;
    EXPECT_EQ(Painted(c.state, 8, 8, c.isHot), Rgb(c.shown)) << "state " << c.state << " hot " << c.isHot;
  }
}

TEST_F(GlyphDrawerImages, DisabledWithoutItsOwnImageShowsTheListsGreyedLook) {
  // With no disabled index, the list's greyed image is used: equal channels make it grey, and it
  // is no longer the blue image.
  const TColor greyed = Painted(bsDisabled, 8, 8);
  EXPECT_NE(greyed, Rgb(clBlue));
  EXPECT_EQ(GetRValue(greyed), GetGValue(greyed));
  EXPECT_EQ(GetGValue(greyed), GetBValue(greyed));
}

TEST_F(GlyphDrawerImages, AnIndexOutsideTheListDrawsNothing) {
  // 5 is one past the last image (0..4) and -2 is below the first; both leave the red sheet as it
  // was.
  for (Integer index : {5, -2}) {
    drawer->ImageIndex = index;
    EXPECT_EQ(Painted(bsUp, 8, 8), Rgb(clRed)) << index;
  }
}

class GlyphCaption : public ::testing::Test {
 protected:
  void SetUp() override {
    // The caption draws with the canvas font's colour, so navy marks the enabled text.
    sheet->Canvas()->Font()->SetColor(clNavy);
    // Crisp edges: every text pixel has the colour it was drawn in.
    sheet->Canvas()->Font()->SetQuality(fqNonAntialiased);
  }
  void TearDown() override {
    drawer->Free();
    sheet->Free();
  }
  // Fixed text metrics for the fixture's lifetime, so text sizes stay the same on every run.
  TTextMetricsScope fixed{CreateFixedTextMetrics(8, 16)};
  TVkGlyphDrawer* drawer = TVkGlyphDrawer::Create();
  TBitmap* sheet = MakeSheet(120, 40);
  // A 40 x 16 area for the five block characters.
  const TRect bounds{10, 10, 50, 26};
  // A full block fills its character cell.
  const String text = "\u2588\u2588\u2588\u2588\u2588";
};

TEST_F(GlyphCaption, UnthemedCaptionIsEmbossedOnlyWhenDisabled) {
  // Enabled, the caption is navy and draws no shadow anywhere on the sheet.
  drawer->PaintCaption(sheet->Canvas(), text, bounds, bsUp, 0);
  EXPECT_GT(CountColor(sheet->Canvas(), bounds, clNavy), 0);
  EXPECT_EQ(CountColor(sheet->Canvas(), TRect(0, 0, 120, 40), clBtnShadow), 0);

  sheet->Canvas()->Brush()->SetColor(clRed);
  sheet->Canvas()->Brush()->SetStyle(bsSolid);
  // The sheet is refilled red first, so no navy left by the enabled paint is counted.
  sheet->Canvas()->FillRect(TRect(0, 0, 120, 40));
  drawer->PaintCaption(sheet->Canvas(), text, bounds, bsDisabled, 0);
  EXPECT_GT(CountColor(sheet->Canvas(), bounds, clBtnShadow), 0);
  // The light copy lies one pixel below and right of the dark one, partly uncovered.
  TRect light = bounds;
  OffsetRect(light, 1, 1);
  EXPECT_GT(CountColor(sheet->Canvas(), light, clBtnHighlight), 0);
  // Disabled, no text pixel keeps the font colour.
  EXPECT_EQ(CountColor(sheet->Canvas(), bounds, clNavy), 0);
}

TEST_F(GlyphCaption, ThemedDisabledCaptionTakesTheElementsTextColour) {
  TTestStyleScope style("Caption Style");
  const auto disabled = TCustomStyleServices::GetElementDetails(tbPushButtonDisabled);
  style->SetElementColor(teButton, tbPushButtonDisabled, ecTextColor, clTeal);
  drawer->ThemesEnabled = true;
  // Disabled details are kept for both calls, so any colour difference comes from the state passed
  // in.
  drawer->ThemeDetails = disabled;
  drawer->PaintCaption(sheet->Canvas(), text, bounds, bsDisabled, 0);
  drawer->PaintCaption(sheet->Canvas(), text, bounds, bsUp, 0);
  const auto calls = style->CallsOf("DrawText");
  ASSERT_EQ(calls.size(), 2u);
  // The disabled call takes the element's text colour from the style and centres the text without
  // clipping.
  EXPECT_EQ(calls[0].Color, clTeal);
  EXPECT_EQ(calls[0].Flags & (DT_CENTER | DT_VCENTER | DT_NOCLIP), DT_CENTER | DT_VCENTER | DT_NOCLIP);
  // Enabled: the canvas font's colour, as no custom style asks for the style's.
  EXPECT_EQ(calls[1].Color, clNavy);
  // The enabled call still passes the disabled details.
  EXPECT_EQ(calls[1].Details, disabled);
}

}  // namespace
}  // namespace vkglyphtest

namespace vkglyphtest {
namespace {

TEST_F(GlyphDrawer, AStripNarrowerThanItsCellCountPreparesNothing) {
  // 3 pixels cannot hold 4 cells.
  strip = TBitmap::Create();
  strip->SetSize(3, 16);
  drawer->SetOriginal(strip);
  drawer->SetNumGlyphs(4);
  for (TButtonState state : {bsUp, bsDisabled, bsDown, bsExclusive}) {
    // Each state reports -1, meaning no prepared image, and painting leaves the red sheet as it
    // was.
    EXPECT_EQ(drawer->StateGlyphIndex(state), -1);
    EXPECT_EQ(Painted(state, 1, 1), Rgb(clRed));
  }
  // A state value outside TButtonState is rejected with EInvalidOperation.
  EXPECT_THROW(drawer->StateGlyphIndex(static_cast<TButtonState>(7)), EInvalidOperation);
}

TEST_F(GlyphDrawer, SubstituteGlyphsStandInForAMissingStrip) {
  TBitmap* normal = MakeStrip({clBlue});
  TBitmap* disabled = MakeStrip({clGray});
  TSpeedButton* host = TSpeedButton::Create(nullptr);
  auto done = Finally([&] {
    // The drawer drops its pointer to the host before the host is freed, so it never points at a
    // freed control.
    drawer->Control = nullptr;
    host->Free();
    normal->Free();
    disabled->Free();
  });
  drawer->SubstituteGlyph = normal;
  drawer->SubstituteDisabledGlyph = disabled;
  drawer->Control = host;
  // Stretched from 16 to 18 pixels: the square's middle keeps its colour.
  EXPECT_EQ(Painted(bsUp, 9, 9), Rgb(clBlue));
  EXPECT_EQ(Painted(bsDisabled, 9, 9), Rgb(clGray));
  // The stretched glyph covers x 0..17, so x 17 still shows the olive surround and x 18 the red
  // sheet.
  EXPECT_EQ(Painted(bsUp, 17, 0), Rgb(clOlive));
  EXPECT_EQ(Painted(bsUp, 18, 0), Rgb(clRed));
  TPoint glyphPos;
  TRect textBounds;
  // A 100 x 30 area with the glyph on the left and no caption; only the glyph's position is
  // checked.
  drawer->CalcLayout(sheet->Canvas(), TRect(0, 0, 100, 30), TPoint(), "", blGlyphLeft, 0, 4, glyphPos, textBounds, 0);
  EXPECT_EQ(glyphPos, TPoint(0, 6));  // (30 - 18 + 1) div 2
}

}  // namespace
}  // namespace vkglyphtest
