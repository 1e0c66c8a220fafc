/*
 * Exercises the test style services through the public style API. Values configured on a
 * TTestStyleScope are answered by StyleServices(), and every call is logged with its arguments,
 * which CallsOf filters by name. The custom style can be switched per process and per control, a
 * missing base leaves nothing known, and scopes nest. The parent-background cases use the window
 * fixture to check that DrawParentBackground paints the parent's colour behind a child. They also
 * check that it honours bounds and the only-if-transparent flag, and refuses windows without a
 * parent.
 */
#include "tests/platform/styles/StyleWindowSupport.h"

using namespace vcl;
using namespace styletest;

namespace {

using TestStyleService = StyleTest;

TEST_F(TestStyleService, AnswersWhatIsConfiguredAndLogsEveryCall) {
  TTestStyleScope style("Metro Blue");
  const auto selected = TCustomStyleServices::GetElementDetails(tgCellSelected);
  const auto fixed = TCustomStyleServices::GetElementDetails(tgFixedCellNormal);
  style->SetElementColor(teGrid, tgCellSelected, ecFillColor, clRed);
  style->SetElementColor(teGrid, tgFixedCellNormal, ecTextColor, clBlue);
  style->SetStyleColor(scGrid, clLime);
  style->SetStyleFontColor(sfGridItemSelected, clYellow);
  style->SetSystemColor(clHighlight, clNavy);
  style->SetElementSize(teButton, tbCheckBoxCheckedNormal, TSize(11, 11));
  TColor c = clNone;
  EXPECT_TRUE(StyleServices()->GetElementColor(selected, ecFillColor, c));
  EXPECT_EQ(c, clRed);
  EXPECT_TRUE(StyleServices()->GetElementColor(fixed, ecTextColor, c));
  EXPECT_EQ(c, clBlue);
  EXPECT_EQ(StyleServices()->GetStyleColor(scGrid), clLime);
  EXPECT_EQ(StyleServices()->GetStyleFontColor(sfGridItemSelected), clYellow);
  EXPECT_EQ(StyleServices()->GetSystemColor(clHighlight), clNavy);
  TSize size;
  EXPECT_TRUE(StyleServices()->GetElementSize(0, TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal),
                                              esActual, size, 192));
  // The stored 11-pixel size is scaled to the asked dpi: 11 × 192 / 96 = 22.
  EXPECT_EQ(size, TSize(22, 22)) << "scaled to the asked dpi";

  TMemoryDC m(20, 20);
  // Drawing at 120 dpi fills (2,2,12,12) with the configured red, and the canvas outside it keeps
  // its magenta.
  StyleServices()->DrawElement(m.Dc, selected, Rect(2, 2, 12, 12), nullptr, 120);
  EXPECT_EQ(m.Pixel(5, 5), 0x0000FFu) << "a configured fill is drawn";
  EXPECT_EQ(m.Pixel(15, 15), Magenta);
  const auto draws = style->CallsOf("DrawElement");
  // Exactly one DrawElement is logged, and its record keeps the part ordinal, rectangle and dpi as
  // passed.
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].Ordinal, tgCellSelected);
  EXPECT_EQ(draws[0].Rect, Rect(2, 2, 12, 12));
  EXPECT_EQ(draws[0].Dpi, 120u);
  EXPECT_EQ(draws[0].ToString(), "DrawElement teGrid 3 (2,2,12,12) dpi 120");
  const auto queries = style->CallsOf("GetElementColor");
  // The two records come from the two GetElementColor calls above; DrawElement adds none. The
  // second record holds the asked kind in Flags and the answer in Color.
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_EQ(queries[1].Flags, Cardinal(ecTextColor));
  EXPECT_EQ(queries[1].Color, clBlue);
  style->ClearCalls();
  EXPECT_TRUE(style->Calls().empty());
}

TEST_F(TestStyleService, DrawTextRecordsTextAndTheColourItUses) {
  TTestStyleScope style;
  style->SetElementColor(teGrid, tgCellNormal, ecTextColor, clGreen);
  TMemoryDC m(60, 20);
  TRect r = Rect(0, 0, 60, 20);
  // With no colour given, the recorded colour is the element's configured text colour; with clRed
  // passed, that colour wins.
  StyleServices()->DrawText(m.Dc, TCustomStyleServices::GetElementDetails(tgCellNormal), "abc", r, DT_LEFT);
  StyleServices()->DrawText(m.Dc, TCustomStyleServices::GetElementDetails(tgCellNormal), "xyz", r, DT_RIGHT, clRed);
  const auto texts = style->CallsOf("DrawText");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, "abc");
  EXPECT_EQ(texts[0].Color, clGreen) << "the element's colour";
  EXPECT_EQ(texts[1].Flags, Cardinal(DT_RIGHT));
  EXPECT_EQ(texts[1].Color, clRed) << "the given colour";
  EXPECT_TRUE(style->CallsOf("GetElementColor").empty()) << "its own look-ups are not the caller's";
}

TEST_F(TestStyleService, CustomStyleSwitchForTheProcessAndPerControl) {
  TTestStyleScope style;
  // A fresh scope starts with the custom style off, so the services still report themselves as the
  // system style.
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive()) << "off until switched on";
  EXPECT_TRUE(StyleServices()->IsSystemStyle());
  style->SetCustomStyleActive(true);
  EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
  TWinControl* a = TWinControl::Create(nullptr);
  TWinControl* b = TWinControl::Create(nullptr);
  // Only b is switched off, so a keeps the process-wide setting, and ThemeControl(a) follows it
  // until the services are disabled.
  style->SetCustomStyleActive(b, false);
  EXPECT_TRUE(CustomStyleActiveFor(a));
  EXPECT_FALSE(CustomStyleActiveFor(b));
  EXPECT_TRUE(ThemeControl(a));
  style->SetEnabled(false);
  EXPECT_FALSE(ThemeControl(a));
  a->Free();
  b->Free();
}

TEST_F(TestStyleService, WithoutABaseNothingElseIsKnown) {
  TTestStyleScope style;
  // With the base removed only configured values exist, and none are configured here, so look-ups
  // fail, style colours are clNone and system colours come back untranslated.
  style->SetBase(nullptr);
  TColor c;
  TSize size;
  EXPECT_FALSE(StyleServices()->GetElementColor(TCustomStyleServices::GetElementDetails(tgCellNormal), ecFillColor, c));
  EXPECT_FALSE(StyleServices()->GetElementSize(0, TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal),
                                               esActual, size));
  EXPECT_EQ(StyleServices()->GetStyleColor(scPanel), clNone);
  EXPECT_EQ(StyleServices()->GetSystemColor(clBtnFace), clBtnFace);
  TMemoryDC m(10, 10);
  // DrawElement still reports success but leaves the canvas magenta.
  EXPECT_TRUE(StyleServices()->DrawElement(m.Dc, TCustomStyleServices::GetElementDetails(tgCellNormal), Rect(0, 0, 10, 10)));
  EXPECT_EQ(m.Count(Rect(0, 0, 10, 10), Magenta), 100) << "nothing to draw with";
}

TEST_F(TestStyleService, ScopesNestAndRestore) {
  {
    TTestStyleScope outer("Outer");
    {
      TTestStyleScope inner("Inner");
      EXPECT_EQ(StyleServices()->Name(), "Inner");
    }
    EXPECT_EQ(StyleServices()->Name(), "Outer");
  }
  // Once both scopes end, the system style, named "Windows", is back.
  EXPECT_EQ(StyleServices()->Name(), "Windows");
}

// ---- Parent backgrounds --------------------------------------------------------------------------

using ParentBackground = WindowStyleTest;

TEST_F(ParentBackground, TheParentPaintsBehindTheControl) {
  TStyledWindow* window = MakeWindow();
  window->SetColor(clRed);
  auto* child = MakeChild<TFakeButton>(window, 10, 10, 40, 20);
  TMemoryDC m(40, 20);
  // Passing no details and false paints the parent's background over the whole DC; the window's
  // colour is clRed, which reads as 0x0000FF.
  ASSERT_TRUE(StyleServices()->DrawParentBackground(child->Handle(), m.Dc, nullptr, false));
  EXPECT_EQ(m.Pixel(20, 10), 0x0000FFu);
  const TRect bounds = Rect(0, 0, 10, 20);
  m.Clear(Magenta);
  // With bounds (0,0,10,20), only the left 10 columns are painted.
  ASSERT_TRUE(StyleServices()->DrawParentBackground(child->Handle(), m.Dc, nullptr, false, &bounds));
  EXPECT_EQ(m.Pixel(5, 10), 0x0000FFu);
  EXPECT_EQ(m.Pixel(20, 10), Magenta) << "only within the bounds";
}

TEST_F(ParentBackground, OnlyIfTransparentSkipsOpaqueElements) {
  TStyledWindow* window = MakeWindow();
  auto* child = MakeChild<TFakeButton>(window, 10, 10, 40, 20);
  TMemoryDC m(40, 20);
  const auto cell = TCustomStyleServices::GetElementDetails(tgCellNormal);
  const auto box = TCustomStyleServices::GetElementDetails(tbCheckBoxUncheckedNormal);
  // With the only-if-transparent flag, an opaque grid cell draws nothing and returns false while a
  // checkbox is drawn; without the flag the cell is drawn too.
  EXPECT_FALSE(StyleServices()->DrawParentBackground(child->Handle(), m.Dc, &cell, true));
  EXPECT_EQ(m.Pixel(20, 10), Magenta);
  EXPECT_TRUE(StyleServices()->DrawParentBackground(child->Handle(), m.Dc, &box, true));
  EXPECT_TRUE(StyleServices()->DrawParentBackground(child->Handle(), m.Dc, &cell, false)) << "whether or not";
}

TEST_F(ParentBackground, NothingForAWindowWithoutAParent) {
  TStyledWindow* window = MakeWindow();
  TMemoryDC m(10, 10);
  // A top-level window has no parent to paint from, and handle 0 and a handle of no window are
  // refused the same way.
  EXPECT_FALSE(StyleServices()->DrawParentBackground(window->Handle(), m.Dc, nullptr, false));
  EXPECT_FALSE(StyleServices()->DrawParentBackground(0, m.Dc, nullptr, false));
  EXPECT_FALSE(StyleServices()->DrawParentBackground(123456, m.Dc, nullptr, false)) << "no such window";
}

}  // namespace
