// Panels: the background in every look, bevels and border, the caption's placement, the
// children's area, custom styles and form files.
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/stdctrls/Panel.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace stdctrlstest {

class Panels : public ControlsTest {
 protected:
  // Each panel is 200 x 100 at (20, 20) and yellow. Pump is called before returning so the panel
  // is painted before anything probes it.
  TPanel* MakePanel(const String& caption = "") {
    auto* p = Make<TPanel>(20, 20, 200, 100, caption);
    p->SetColor(clYellow);
    Pump();
    return p;
  }
  // The bounding box of pixels that are neither the panel colour nor a bevel colour.
  TRect InkBox(TPanel* p) {
    // The box starts inverted: Left and Top at the panel size, Right and Bottom at -1. The first
    // ink pixel then sets all four sides. If no pixel qualifies, the box stays inverted and
    // IsEmpty is true.
    TRect box(p->Width(), p->Height(), -1, -1);
    // A 3-pixel margin on each side keeps the bevel out of the scan. On a 200 x 100 panel, x runs
    // from 3 to 196 and y from 3 to 96.
    for (Integer y = 3; y < p->Height() - 3; ++y)
      for (Integer x = 3; x < p->Width() - 3; ++x)
        if (At(p, x, y, false) != ColorToRGB(clYellow)) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          // Right and Bottom are exclusive, hence x + 1 and y + 1.
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box;
  }
};

TEST_F(Panels, TheBackgroundIsExactlyTheResolvedColourInEveryLook) {
  // parentShows picks the expected colour: the window's colour when the parent background shows
  // through, otherwise the panel's yellow.
  struct Case {
    const char* look;
    bool themed;
    bool parentBackground;
    bool doubleBuffered;
    bool parentShows;
  } cases[] = {{"classic", false, true, false, false},
               {"classic, double-buffered", false, false, true, false},
               {"themed, own background", true, false, false, false},
               {"themed, parent background", true, true, false, true},
               {"themed, parent background, double-buffered", true, true, true, true}};
  for (const Case& c : cases) {
    SetThemesEnabled(c.themed);
    auto* p = MakePanel();
    p->SetParentBackground(c.parentBackground);
    p->SetDoubleBuffered(c.doubleBuffered);
    Pump();
    const TColorRef expected = ColorToRGB(c.parentShows ? window->Color() : clYellow);
    EXPECT_EQ(At(p, 100, 50), expected) << c.look;
    // (3, 3) lies just inside the frame, so this check shows the fill reaches the edges as well as
    // the centre.
    EXPECT_EQ(At(p, 3, 3), expected) << c.look;
    Forget(p);
    vcl::Free(p);
  }
}

TEST_F(Panels, BevelsAndBorderAreDrawnFromTheOutside) {
  const TColorRef light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow), face = ColorToRGB(clYellow);
  // For the case bvLowered outer, bvRaised inner, bevel width 2 and border 1: columns 0 and 1 are
  // the dark outer bevel, column 2 is the border in the face colour, columns 3 and 4 are the light
  // inner bevel, and column 5 is face.
  struct Case {
    TPanelBevel outer;
    TPanelBevel inner;
    Integer bevelWidth;
    Integer borderWidth;
    // Column x at mid-height, for x = 0 .. 5, and the bottom-right corner pixel.
    std::vector<TColorRef> left;
    TColorRef corner;
  } cases[] = {{bvRaised, bvNone, 1, 0, {light, face, face, face, face, face}, dark},
               {bvLowered, bvNone, 1, 0, {dark, face, face, face, face, face}, light},
               {bvNone, bvNone, 1, 0, {face, face, face, face, face, face}, face},
               {bvSpace, bvNone, 2, 0, {light, light, face, face, face, face}, dark},
               {bvRaised, bvLowered, 1, 2, {light, face, face, dark, face, face}, dark},
               {bvLowered, bvRaised, 2, 1, {dark, dark, face, light, light, face}, light}};
  for (const Case& c : cases) {
    auto* p = MakePanel();
    p->SetBevelOuter(c.outer);
    p->SetBevelInner(c.inner);
    p->SetBevelWidth(c.bevelWidth);
    p->SetBorderWidth(c.borderWidth);
    Pump();
    for (Integer x = 0; x < 6; ++x)
      EXPECT_EQ(At(p, x, 50), c.left[static_cast<size_t>(x)]) << c.outer << c.inner << " x " << x;
    EXPECT_EQ(At(p, 199, 99), c.corner) << c.outer << c.inner;
    // Children are aligned inside the frame.
    auto* child = MakeChild<TTestBox>(p, 0, 0, 10, 10);
    child->SetAlign(alClient);
    // The frame is the border plus one bevel width for each bevel that is not bvNone. For raised
    // over lowered with bevel 1 and border 2, the inset is 2 + 1 + 1 = 4, so the child gets (4, 4,
    // 196, 96).
    const Integer inset = c.borderWidth + (c.outer != bvNone ? c.bevelWidth : 0) + (c.inner != bvNone ? c.bevelWidth : 0);
    EXPECT_EQ(child->BoundsRect(), TRect(inset, inset, 200 - inset, 100 - inset)) << c.outer << c.inner;
    Forget(p);
    vcl::Free(p);
  }
}

TEST_F(Panels, TheCaptionFollowsBothAlignments) {
  auto* p = MakePanel("Hi");
  p->SetBevelOuter(bvNone);
  p->Font()->SetColor(clBlack);
  // The text is measured with the panel's own font, so the expected centres follow the font in
  // use.
  const TSize text = MeasureText(p->Font(), "Hi");
  struct Case {
    TAlignment h;
    TVerticalAlignment v;
    Integer left;  // expected ink box centre, with a tolerance for glyph side bearings
    Integer top;
  } cases[] = {{taLeftJustify, taAlignTop, text.cx / 2, text.cy / 2},
               {taCenter, taVerticalCenter, 100, 50},
               {taRightJustify, taAlignBottom, 200 - text.cx / 2, 100 - text.cy / 2}};
  for (const Case& c : cases) {
    p->SetAlignment(c.h);
    p->SetVerticalAlignment(c.v);
    Pump();
    const TRect ink = InkBox(p);
    ASSERT_FALSE(ink.IsEmpty()) << c.h << c.v;
    // The tolerance is half the text size plus 2 pixels. That is enough to tell the three
    // placements apart without depending on glyph bearings.
    EXPECT_NEAR((ink.Left + ink.Right) / 2, c.left, text.cx / 2 + 2) << c.h << c.v;
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2, c.top, text.cy / 2 + 2) << c.h << c.v;
  }
  // With the caption hidden, only yellow is left inside the margin, so the box stays inverted and
  // empty.
  p->SetShowCaption(false);
  Pump();
  EXPECT_TRUE(InkBox(p).IsEmpty());
}

TEST_F(Panels, UnderACustomStyleTheStyleGivesTheColours) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  style->SetStyleColor(scPanel, clMaroon);
  style->SetElementColor(tePanel, tpPanelBevel, ecEdgeHighlightColor, clLime);
  style->SetElementColor(tePanel, tpPanelBevel, ecEdgeShadowColor, clNavy);
  style->SetStyleFontColor(sfPanelTextNormal, clAqua);
  auto* p = MakePanel("Styled");
  p->SetParentBackground(false);
  p->Invalidate();
  Pump();
  EXPECT_EQ(At(p, 100, 10), ColorToRGB(clMaroon));
  // Column 0 takes the edge highlight and column 199 the edge shadow, as with the bvRaised outer
  // bevel a new panel has.
  EXPECT_EQ(At(p, 0, 50), ColorToRGB(clLime));
  EXPECT_EQ(At(p, 199, 50), ColorToRGB(clNavy));
  // The test style records DrawText calls. The last one must be the caption, drawn in the style's
  // font colour with the panel background details.
  const auto texts = style->CallsOf("DrawText");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back().Text, "Styled");
  EXPECT_EQ(texts.back().Color, clAqua);
  EXPECT_EQ(texts.back().Details, TCustomStyleServices::GetElementDetails(tpPanelBackground));
  // Without seClient the panel keeps its own colour.
  p->SetStyleElements(TStyleElements{seFont, seBorder});
  p->Invalidate();
  Pump();
  EXPECT_EQ(At(p, 100, 10), ColorToRGB(clYellow));
}

TEST_F(Panels, WithoutFullRepaintAResizeRepaintsOnlyTheFrame) {
  for (bool full : {true, false}) {
    auto* p = MakePanel();
    p->SetFullRepaint(full);
    Pump();
    Desktop().ClearInvalidationLog();
    // The width grows from 200 to 240. A full repaint invalidates the whole new client area.
    // Otherwise only the band from the old right bevel column (199) to the new edge is
    // invalidated.
    p->SetWidth(240);
    bool whole = false, band = false;
    for (const TInvalidationEntry& e : Desktop().InvalidationLogOf(p->Handle())) {
      if (e.Kind != ikInvalidate) continue;
      whole |= e.Rect == TRect(0, 0, 240, 100);
      band |= e.Rect == TRect(199, 0, 240, 100);
    }
    EXPECT_EQ(whole, full);
    EXPECT_EQ(band, !full);
    Pump();
    EXPECT_EQ(At(p, 239, 50), ColorToRGB(clBtnShadow)) << full;  // the right bevel moved
    EXPECT_EQ(At(p, 199, 50), ColorToRGB(clYellow)) << full;     // the old one is gone
    Forget(p);
    vcl::Free(p);
  }
}

TEST_F(Panels, SettersCheckTheirValues) {
  auto* p = MakePanel();
  p->SetBevelWidth(2);
  p->SetBorderWidth(3);
  // A bevel of no width, a border of less than none: refused, the panel keeps what it had.
  EXPECT_THROW(p->SetBevelWidth(0), EInvalidOperation);
  EXPECT_EQ(p->BevelWidth(), 2);
  EXPECT_THROW(p->SetBorderWidth(-4), EInvalidOperation);
  EXPECT_EQ(p->BorderWidth(), 3);
  // 9 is not one of the bevel values used here; it is refused and BevelOuter keeps bvRaised, which
  // it was never changed from.
  EXPECT_THROW(p->SetBevelOuter(static_cast<TPanelBevel>(9)), EInvalidOperation);
  EXPECT_EQ(p->BevelOuter(), bvRaised);
}

TEST_F(Panels, AFormFileRoundTripsThePanelsProperties) {
  RegisterClass(TPanel::StaticClass());
  // Finally unregisters the class even if an assertion below ends the test early.
  auto unregister = Finally([] { UnRegisterClass(TPanel::StaticClass()); });
  const String text =
      "object Top: TPanel\n"
      "  Alignment = taLeftJustify\n"
      "  BevelInner = bvLowered\n"
      "  BevelOuter = bvNone\n"
      "  BevelWidth = 2\n"
      "  BorderWidth = 3\n"
      "  Caption = 'Header'\n"
      "  ShowCaption = False\n"
      "  VerticalAlignment = taAlignTop\n"
      "end\n";
  // With a null owner, the reader returns a new panel that nothing else frees; release frees it.
  auto* p = static_cast<TPanel*>(ReadComponentFromText(text, nullptr));
  auto release = Finally([&] { p->Free(); });
  EXPECT_EQ(p->Alignment(), taLeftJustify);
  EXPECT_EQ(p->BevelInner(), bvLowered);
  EXPECT_EQ(p->BevelOuter(), bvNone);
  EXPECT_EQ(p->BevelWidth(), 2);
  EXPECT_EQ(p->BorderWidth(), 3);
  EXPECT_FALSE(p->ShowCaption());
  EXPECT_EQ(p->VerticalAlignment(), taAlignTop);
  const String written = ComponentToText(p);
  for (const char* line : {"BevelInner = bvLowered", "BorderWidth = 3", "VerticalAlignment = taAlignTop"})
    EXPECT_NE(written.find(line), String::npos) << line << "\n" << written;
  // FullRepaint was not in the text and must not appear in the written text either.
  EXPECT_EQ(written.find("FullRepaint"), String::npos) << written;
}

}  // namespace stdctrlstest
