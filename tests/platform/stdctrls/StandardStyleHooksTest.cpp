// The platform's own style hooks for its edits, memos, up-downs and static texts: under a dark
// custom style these controls are dark with light text, their frames and arrows take the
// style, and their hooks come with the platform, nothing registered by the test.
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/StdCtrlsStyleHooks.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

namespace {

Integer Lightness(TColorRef c) { return static_cast<Integer>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)); }

}  // namespace

class StandardStyleHooks : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    TStyleManager::SetStyle("Obsidian");
    style = TStyleManager::ActiveStyle();
  }
  bool AnyPixelIs(TControl* c, const TRect& r, TColorRef color) {
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x)
        if (At(c, x, y) == color) return true;
    return false;
  }
  TColorRef ElementColor(TThemedEdit detail, TElementColor kind) {
    TColor color = clNone;
    EXPECT_TRUE(style->GetElementColor(TCustomStyleServices::GetElementDetails(detail), kind, color));
    return ColorToRGB(color);
  }
  // The lightest pixel of a client rectangle.
  Integer LightestIn(TControl* c, const TRect& r) {
    Integer best = 0;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x) best = std::max(best, Lightness(At(c, x, y)));
    return best;
  }
  TCustomStyleServices* style = nullptr;
};

TEST_F(StandardStyleHooks, ThePlatformRegistersThemForItsOwnClasses) {
  TCustomStyleEngine* engine = TStyleManager::Engine();
  EXPECT_EQ(engine->HookClassFor(TEdit::StaticClass()), TEditStyleHook::StaticClass());
  EXPECT_EQ(engine->HookClassFor(TMemo::StaticClass()), TMemoStyleHook::StaticClass());
  EXPECT_EQ(engine->HookClassFor(TUpDown::StaticClass()), TUpDownStyleHook::StaticClass());
  EXPECT_EQ(engine->HookClassFor(TStaticText::StaticClass()), TStaticTextStyleHook::StaticClass());
}

// The field in the style's edit colour, the text light, the frame in the edit element's border
// and, once focused, in the focused look; disabled, the style's disabled field and text.
TEST_F(StandardStyleHooks, AnEditUnderADarkStyleIsDarkWithLightText) {
  struct Case {
    bool enabled;
    TStyleColor field;
    TStyleFont text;
  } cases[] = {{true, scEdit, sfEditBoxTextNormal}, {false, scEditDisabled, sfEditBoxTextDisabled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enabled ? "enabled" : "disabled");
    auto* edit = Make<TEdit>(20, 20, 160, 24);
    edit->SetText("WWWW");
    edit->SetEnabled(c.enabled);
    Pump();
    const TColorRef field = ColorToRGB(style->GetStyleColor(c.field));
    EXPECT_LT(Lightness(field), 3 * 0x60);
    EXPECT_EQ(At(edit, edit->ClientWidth() - 3, edit->ClientHeight() / 2), field);
    // The text is drawn in the style's colour, smoothed into the field.
    const TColorRef text = ColorToRGB(style->GetStyleFontColor(c.text));
    EXPECT_GE(LightestIn(edit, TRect(0, 0, 40, edit->ClientHeight())), Lightness(text) - 0x30);
    EXPECT_GT(Lightness(text), Lightness(field) + 0x60);
    // The outer ring of the frame is the edit element's border.
    const TColorRef border = ElementColor(c.enabled ? teEditTextNormal : teEditTextDisabled, ecBorderColor);
    EXPECT_EQ(At(edit, -2, edit->ClientHeight() / 2), border);
    EXPECT_EQ(At(edit, edit->ClientWidth() / 2, -2), border);
    if (c.enabled) {
      edit->SetFocus();
      Pump();
      EXPECT_EQ(At(edit, -2, edit->ClientHeight() / 2), ElementColor(teEditTextFocused, ecBorderColor));
      // The selection shows in the style's highlight (between the words, where no glyph is).
      edit->SetText("WW      WW");
      edit->SelectAll();
      Pump();
      const TPoint gap = edit->PosFromChar(5);
      EXPECT_EQ(At(edit, gap.X, gap.Y + 4), ColorToRGB(style->GetSystemColor(clHighlight)));
    }
    Forget(edit);
    vcl::Free(edit);
  }
}

// Without the style the edit keeps the system's colours, answered by the colour request.
TEST_F(StandardStyleHooks, TheSystemStyleLeavesTheEditsColours) {
  TStyleManager::SetStyle(TStyleManager::SystemStyleName);
  auto* edit = Make<TEdit>(20, 20, 160, 24);
  auto* off = Make<TEdit>(20, 60, 160, 24);
  off->SetText("HHHH");
  off->SetEnabled(false);
  Pump();
  EXPECT_EQ(At(edit, edit->ClientWidth() - 3, 4), ColorToRGB(clWindow));
  EXPECT_EQ(At(edit, -2, 4), ColorToRGB(clBtnShadow));  // the sunken edge's outer shadow
  // Grayed text: its darkest pixels are the gray, not black (stems land on whole pixels or
  // nearly).
  Integer darkest = 3 * 0xFF;
  for (Integer y = 0; y < off->ClientHeight(); ++y)
    for (Integer x = 0; x < 40; ++x) darkest = std::min(darkest, Lightness(At(off, x, y)));
  EXPECT_NEAR(darkest, Lightness(ColorToRGB(clGrayText)), 3 * 0x10);
}

// The memo's field and its scroll bar take the style: a dark track, styled arrow buttons.
TEST_F(StandardStyleHooks, AMemoAndItsScrollBarTakeTheStyle) {
  auto* memo = Make<TMemo>(20, 20, 160, 80);
  memo->SetScrollBars(ssVertical);
  for (Integer i = 0; i < 12; ++i) memo->Lines()->Add("Line " + std::to_string(i));
  Pump();
  EXPECT_EQ(At(memo, memo->ClientWidth() - 3, memo->ClientHeight() - 3), ColorToRGB(style->GetStyleColor(scEdit)));
  const TScrollBarParts bar = GetScrollBarParts(memo->Handle(), SB_VERT);
  ASSERT_FALSE(bar.Track.IsEmpty());
  TRect window;
  GetWindowRect(memo->Handle(), window);
  auto screen = [&](TPoint p) { return Desktop().PixelAt(window.TopLeft() + p); };
  // Track below the thumb, near the down arrow.
  const TPoint track(bar.Track.Left + bar.Track.Width() / 2, bar.Track.Bottom - 2);
  ASSERT_FALSE(bar.Thumb.Contains(track));
  EXPECT_EQ(screen(track), ColorToRGB(style->GetSystemColor(clScrollBar)));
  EXPECT_LT(Lightness(screen(TPoint(bar.Arrow1.Left + 1, bar.Arrow1.Top + 1))), 3 * 0x60);
}

// The up-down's arrows are the style's spin glyphs on the style's buttons.
TEST_F(StandardStyleHooks, TheUpDownsArrowsTakeTheStyle) {
  auto* upDown = Make<TUpDown>(20, 20, 17, 25);
  Pump();
  EXPECT_NE(dynamic_cast<TUpDownStyleHook*>(TStyleManager::Engine()->Hook(upDown)), nullptr);
  const TRect next = upDown->ButtonRect(btNext);
  TColor glyph = clNone;
  ASSERT_TRUE(style->GetElementColor(TCustomStyleServices::GetElementDetails(tsUpNormal), ecGlyphTextColor, glyph));
  EXPECT_TRUE(AnyPixelIs(upDown, next, ColorToRGB(glyph)));
  EXPECT_LT(Lightness(At(upDown, next.Left + 2, next.Top + 2)), 3 * 0x60);
}

// A framed static text keeps its frame: a single line in the style's group-box border, a
// sunken edge in the style's shadow and highlight.
TEST_F(StandardStyleHooks, AFramedStaticTextKeepsItsFrame) {
  auto* single = Make<TStaticText>(20, 20, 0, 0, "Single frame");
  single->SetBorderStyle(sbsSingle);
  auto* sunken = Make<TStaticText>(20, 60, 0, 0, "Sunken frame");
  sunken->SetBorderStyle(sbsSunken);
  Pump();
  TColor groupBorder = clNone;
  ASSERT_TRUE(style->GetElementColor(TCustomStyleServices::GetElementDetails(tbGroupBoxNormal), ecBorderColor,
                                     groupBorder));
  EXPECT_EQ(At(single, 0, single->Height() / 2), ColorToRGB(groupBorder));
  EXPECT_EQ(At(single, single->Width() - 1, single->Height() / 2), ColorToRGB(groupBorder));
  const TThemedElementDetails label = TCustomStyleServices::GetElementDetails(ttlTextLabelNormal);
  TColor shadow = clNone, highlight = clNone;
  ASSERT_TRUE(style->GetElementColor(label, ecEdgeShadowColor, shadow));
  ASSERT_TRUE(style->GetElementColor(label, ecEdgeHighlightColor, highlight));
  EXPECT_EQ(At(sunken, 0, 0), ColorToRGB(shadow));
  EXPECT_EQ(At(sunken, sunken->Width() / 2, sunken->Height() - 1), ColorToRGB(highlight));
}

}  // namespace stdctrlstest
