// The status bar: the panels' layout, bevels, texts and owner drawing, the simple text, the size
// grip on sizeable forms, hints, and the styled look.
#include "platform/styles/StyleManager.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Input.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

namespace {

// A panel class of the program's own, for OnCreatePanelClass.
class TTaggedPanel : public TStatusPanel {
  VCL_CLASS(TTaggedPanel, TStatusPanel)
 public:
  using TStatusPanel::TStatusPanel;
};

}  // namespace

// The bar is aligned to the bottom of the 400 x 300 window: 400 x 19 at row 281.
class StatusBars : public ControlsTest {
 protected:
  // The 100 x 19 bounds given here are not what the tests read back: BoundsRect later gives (0,
  // 281, 400, 300), the full window width. Each entry in the list adds one panel, in order, with
  // that width, and an empty list leaves the bar with no panels. Pump lets layout and painting
  // finish before the caller reads any pixels.
  TStatusBar* MakeBar(std::initializer_list<Integer> widths = {50, 80, 50}) {
    auto* bar = MakeChild<TStatusBar>(window, 0, 0, 100, 19);
    for (Integer w : widths) bar->Panels()->Add()->SetWidth(w);
    Pump();
    return bar;
  }
  // The columns of a row inside r where the colour is, as [first, last]; {-1, -1} when none.
  std::pair<Integer, Integer> ColumnsOf(TControl* c, const TRect& r, Integer y, TColor color) {
    // Scans the row left to right and keeps the first and the latest matching column, so gaps
    // between matches are ignored: red only at 53 and 60 still gives {53, 60}.
    std::pair<Integer, Integer> found{-1, -1};
    for (Integer x = r.Left; x < r.Right; ++x)
      if (At(c, x, y, false) == ColorToRGB(color)) {
        if (found.first < 0) found.first = x;
        found.second = x;
      }
    return found;
  }
  // Returns as soon as any row of r holds the colour, scanning rows from the top and checking each
  // one through ColumnsOf.
  bool HasColor(TControl* c, const TRect& r, TColor color) {
    for (Integer y = r.Top; y < r.Bottom; ++y)
      if (ColumnsOf(c, r, y, color).first >= 0) return true;
    return false;
  }
  // Held for the whole test so that the literal rectangles and text columns asserted below come
  // out the same on every run.
  TFixedMetricsScope metrics;
};

TEST_F(StatusBars, PanelsSitSideBySideAndTheLastReachesTheEdge) {
  auto* bar = MakeBar();
  EXPECT_EQ(bar->BoundsRect(), TRect(0, 281, 400, 300));
  // Each panel starts at the running sum of the widths and ends 2 pixels short of the next sum.
  // Panel 0 covers 0..48 of its 50, and panel 1 covers 50..50 + 80 - 2 = 128. The last panel
  // ignores its own 50 and stretches to 400 - 2 = 398. Every panel spans rows 2..19.
  EXPECT_EQ(bar->PanelRect(0), TRect(0, 2, 48, 19));
  EXPECT_EQ(bar->PanelRect(1), TRect(50, 2, 128, 19));
  EXPECT_EQ(bar->PanelRect(2), TRect(130, 2, 398, 19));
  // Indexes on both sides of the valid range 0..2 throw.
  EXPECT_THROW(bar->PanelRect(3), EListError);
  EXPECT_THROW(bar->PanelRect(-1), EListError);
  EXPECT_TRUE(bar->SizeGripRect().IsEmpty());  // not on a sizeable form
  // A negative width is clamped to 0, so panel 1 then starts at 0 and ends at 0 + 80 - 2 = 78.
  bar->Panels()->Items(0)->SetWidth(-20);
  EXPECT_EQ(bar->Panels()->Items(0)->Width(), 0);
  EXPECT_EQ(bar->PanelRect(1), TRect(0, 2, 78, 19));
}

TEST_F(StatusBars, BevelsFrameThePanelsOnExactlyTheBackground) {
  struct Case {
    TStatusPanelBevel bevel;
    TColor topLeft, bottomRight;
  } cases[] = {{pbLowered, clBtnShadow, clBtnHighlight}, {pbRaised, clBtnHighlight, clBtnShadow},
               {pbNone, clBtnFace, clBtnFace}};
  auto* bar = MakeBar({60});
  // Each bevel is checked at four points: the panel's top-left pixel, its bottom-right pixel, a
  // pixel well inside the panel, and row 0 above the panels. pbNone draws no edge, so both corners
  // are expected in the face colour.
  for (const Case& c : cases) {
    bar->Panels()->Items(0)->SetBevel(c.bevel);
    Pump();
    const TRect r = bar->PanelRect(0);
    EXPECT_EQ(At(bar, r.Left, r.Top), ColorToRGB(c.topLeft)) << c.bevel;
    EXPECT_EQ(At(bar, r.Right - 1, r.Bottom - 1), ColorToRGB(c.bottomRight)) << c.bevel;
    EXPECT_EQ(At(bar, r.Left + 5, r.Top + 5), ColorToRGB(clBtnFace)) << c.bevel;
    EXPECT_EQ(At(bar, 5, 0), ColorToRGB(clBtnFace)) << c.bevel;  // above the panels
  }
}

TEST_F(StatusBars, TextsFollowTheAlignmentInsideTheBevel) {
  struct Case {
    TAlignment alignment;
    Integer first, last;  // columns of the text: "WWW" is 3 x 4 pixels with the fixed metrics
  } cases[] = {{taLeftJustify, 53, 64}, {taRightJustify, 113, 124}, {taCenter, 83, 94}};
  auto* bar = MakeBar({50, 80, 50});
  bar->Font()->SetColor(clRed);
  bar->Font()->SetHeight(-8);
  TStatusPanel* panel = bar->Panels()->Items(1);
  panel->SetText("WWW");
  for (const Case& c : cases) {
    panel->SetAlignment(c.alignment);
    Pump();
    // The inside of panel 1 (50..128, rows 2..19), one pixel in from each side of its bevel. The
    // text is 12 columns wide, so the expected ranges are: left-justified 53..64, two pixels in
    // from 51; right-justified 113..124, ending 3 short of 127; centred 83..94, around the middle
    // column 89.
    const TRect inner(51, 3, 127, 18);
    std::pair<Integer, Integer> span{-1, -1};
    // The loop stops at the first row that holds red, so only that row's span is checked against
    // the expected columns.
    for (Integer y = inner.Top; y < inner.Bottom && span.first < 0; ++y) span = ColumnsOf(bar, inner, y, clRed);
    ASSERT_GE(span.first, 0) << c.alignment;
    EXPECT_GE(span.first, c.first) << c.alignment;
    EXPECT_LE(span.second, c.last) << c.alignment;
  }
  // A change of text repaints the panel; a disabled bar writes in grey.
  panel->SetText("");
  // No Invalidate is called here, so if red disappears, the change of text alone must have caused
  // the panel to be repainted.
  Pump();
  EXPECT_FALSE(HasColor(bar, TRect(51, 3, 127, 18), clRed));
  panel->SetText("WWW");
  bar->SetEnabled(false);
  // Invalidate after disabling so that the next Pump repaints the text in the disabled colour.
  bar->Invalidate();
  Pump();
  EXPECT_FALSE(HasColor(bar, TRect(51, 3, 127, 18), clRed));
  EXPECT_TRUE(HasColor(bar, TRect(51, 3, 127, 18), clGrayText));
}

TEST_F(StatusBars, TheSimpleTextReplacesThePanels) {
  auto* bar = MakeBar({50, 80});
  bar->Font()->SetColor(clRed);
  bar->Panels()->Items(0)->SetText("W");
  bar->SetSimpleText("WWWWWWWWWW");
  Pump();
  // Merges the red spans of rows 3..17 across the bar. The span stays {MaxInt, -1} when there is
  // no red at all, which the ASSERT below catches through its second member.
  auto textSpan = [&] {
    std::pair<Integer, Integer> span{MaxInt, -1};
    for (Integer y = 3; y < 18; ++y) {
      const auto row = ColumnsOf(bar, TRect(0, 3, 398, 18), y, clRed);
      if (row.first >= 0) span = {std::min(span.first, row.first), std::max(span.second, row.second)};
    }
    return span;
  };
  // SimplePanel is still false, so the simple text is not drawn, and the only red comes from panel
  // 0's single "W", inside 0..48.
  const auto panelText = textSpan();
  ASSERT_GE(panelText.second, 3);
  EXPECT_LT(panelText.second, 48);
  // Column 48 is the 2-pixel gap between panel 0 (ending at 48) and panel 1 (starting at 50).
  EXPECT_EQ(At(bar, 48, 10), ColorToRGB(clBtnFace));  // the gap after panel 0
  bar->SetSimplePanel(true);
  Pump();
  EXPECT_EQ(bar->SimpleRect(), TRect(0, 2, 398, 19));
  // Column 48 was the gap above; with one panel spanning 0..398, row 2 at that column is now the
  // top edge of a single lowered bevel.
  EXPECT_EQ(At(bar, 48, 2), ColorToRGB(clBtnShadow));  // one bevel across the bar
  const auto simpleText = textSpan();
  EXPECT_EQ(simpleText.first, panelText.first);  // both start inside the bevel
  // Ten W's are expected to reach more than 20 columns further than the single W did.
  EXPECT_GT(simpleText.second, panelText.second + 20);
}

TEST_F(StatusBars, OwnerDrawnPanelsAreDrawnByTheProgramOnTheBarsCanvas) {
  auto* bar = MakeBar({50, 80});
  std::vector<std::pair<TStatusPanel*, TRect>> drawn;
  bar->OnDrawPanel = [&](TStatusBar* sender, TStatusPanel* panel, const TRect& rect) {
    drawn.emplace_back(panel, rect);
    sender->Canvas()->Brush()->SetColor(clLime);
    sender->Canvas()->FillRect(rect);
  };
  // Only panel 1 is owner-drawn, so the handler is expected to run exactly once for this repaint.
  bar->Panels()->Items(1)->SetStyle(psOwnerDraw);
  Pump();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].first, bar->Panels()->Items(1));
  // The handler gets panel 1's rectangle (50, 2, 398, 19) shrunk by one pixel on every side. The
  // fill therefore covers 51..396 and 3..17, while the bevel pixel at (50, 2) is left as the bar
  // drew it.
  EXPECT_EQ(drawn[0].second, TRect(51, 3, 397, 18));
  EXPECT_EQ(At(bar, 51, 3), ColorToRGB(clLime));
  EXPECT_EQ(At(bar, 396, 17), ColorToRGB(clLime));
  EXPECT_EQ(At(bar, 50, 2), ColorToRGB(clBtnShadow));  // the bevel stays the bar's
  // Without a handler the panel shows the bar's colour.
  bar->OnDrawPanel = nullptr;
  bar->Invalidate();
  Pump();
  EXPECT_EQ(At(bar, 200, 10), ColorToRGB(clBtnFace));
}

TEST_F(StatusBars, TheSizeGripShowsOnSizeableFormsOnly) {
  struct Case {
    TBorderStyle border;
    bool sizeGrip;
    bool shown;
  } cases[] = {{bsSizeable, true, true}, {bsSizeToolWin, true, true}, {bsSingle, true, false}, {bsSizeable, false, false}};
  // The grip needs both a sizeable border (bsSizeable or bsSizeToolWin) and SizeGrip set. A
  // bsSingle form with SizeGrip on gets no grip, and neither does a sizeable form with SizeGrip
  // off.
  for (const Case& c : cases) {
    auto* form = TForm::Create(nullptr);
    FOwned.Adopt(form);
    form->SetBorderStyle(c.border);
    form->SetBounds(0, 0, 300, 200);
    form->Show();
    auto* bar = TStatusBar::Create(form);
    bar->SetParent(form);
    bar->SetSizeGrip(c.sizeGrip);
    bar->Panels()->Add()->SetWidth(100);
    Pump();
    const Integer w = bar->ClientWidth(), h = bar->ClientHeight();
    EXPECT_EQ(!bar->SizeGripRect().IsEmpty(), c.shown) << c.border;
    if (c.shown) {
      // The grip takes the 12 x 12 bottom-right corner, and the last panel stops 2 pixels before
      // it, at w - 14, instead of at w - 2.
      EXPECT_EQ(bar->SizeGripRect(), TRect(w - 12, h - 12, w, h));
      EXPECT_EQ(bar->PanelRect(0).Right, w - 12 - 2);
      // Two neighbouring pixels on the bottom row, 4 and 3 columns from the right edge, are
      // expected in highlight and then shadow.
      EXPECT_EQ(At(bar, w - 4, h - 1), ColorToRGB(clBtnHighlight));
      EXPECT_EQ(At(bar, w - 3, h - 1), ColorToRGB(clBtnShadow));
    } else {
      EXPECT_EQ(bar->PanelRect(0).Right, w - 2);
    }
    // Each case frees its own form before the next case builds a new one.
    Forget(form);
    vcl::Free(form);
  }
}

// The grip is the frame's corner under another name: the diagonal sizing cursor over it, and a
// drag from it sizes the form; beside it the bar keeps the arrow.
TEST_F(StatusBars, TheSizeGripShowsTheSizingCursorAndSizesTheForm) {
  auto* form = TForm::Create(nullptr);
  FOwned.Adopt(form);
  form->SetBorderStyle(bsSizeable);
  form->SetBounds(20, 20, 300, 200);
  form->Show();
  auto* bar = TStatusBar::Create(form);
  bar->SetParent(form);
  bar->Panels()->Add()->SetWidth(100);
  Pump();
  auto cursorAt = [](TPoint screen) {
    Input.MoveTo(screen);
    return CursorOfHandle(GetCursor());
  };
  const TRect grip = bar->SizeGripRect();
  ASSERT_FALSE(grip.IsEmpty());
  // A point 3 pixels in from the bottom-right corner of the grip, converted to screen coordinates
  // for Input.
  const TPoint inGrip = bar->ClientToScreen(TPoint(grip.Right - 3, grip.Bottom - 3));
  EXPECT_EQ(cursorAt(inGrip), crSizeNWSE);
  // (40, 10) lies inside panel 0, well away from the grip.
  EXPECT_EQ(cursorAt(bar->ClientToScreen(TPoint(40, 10))), crArrow);
  // A drag of (40, 30) in 4 steps: the form grows from 300 x 200 to 340 x 230, and its top-left
  // corner stays at (20, 20).
  Input.Drag(inGrip, inGrip + TPoint(40, 30), 4);
  EXPECT_EQ(form->Width(), 340);
  EXPECT_EQ(form->Height(), 230);
  EXPECT_EQ(form->Left(), 20);
  EXPECT_EQ(form->Top(), 20);
  Forget(form);
  vcl::Free(form);
}

TEST_F(StatusBars, AutoHintShowsTheApplicationsHint) {
  struct Case {
    bool autoHint, simple, withPanels, handler;
    bool taken;
    const char* simpleText;
    const char* panelText;
    Integer events;
  } cases[] = {{false, false, true, false, false, "", "", 0},
               {true, false, true, false, true, "", "Saves", 0},
               {true, true, true, false, true, "Saves", "", 0},
               {true, false, false, false, true, "Saves", "", 0},
               {true, false, true, true, true, "", "", 1}};
  // The five cases, in order: with AutoHint off, the hint is not taken and nothing changes. With
  // panels and no simple panel, the hint goes into panel 0. With SimplePanel set, or with no
  // panels at all, it goes into SimpleText. When an OnHint handler is set, the handler runs once
  // and neither text changes, even though the hint still counts as taken.
  for (const Case& c : cases) {
    // MakeBar({}) builds a bar with no panels, so Items(0) is read only when the case has panels.
    auto* bar = c.withPanels ? MakeBar({80}) : MakeBar({});
    Integer events = 0;
    if (c.handler) bar->OnHint = [&](TObject*) { ++events; };
    bar->SetAutoHint(c.autoHint);
    bar->SetSimplePanel(c.simple);
    EXPECT_EQ(bar->ShowHintText("Saves"), c.taken);
    EXPECT_EQ(bar->SimpleText(), c.simpleText);
    if (c.withPanels) {
      EXPECT_EQ(bar->Panels()->Items(0)->Text(), c.panelText);
    }
    EXPECT_EQ(events, c.events);
    Forget(bar);
    vcl::Free(bar);
  }
}

TEST_F(StatusBars, ThePanelClassIsTheProgramsChoice) {
  auto* bar = TStatusBar::Create(window);
  FOwned.Adopt(bar);
  // The handler's class is used for each panel that Add creates, and the new panel still links
  // back to its bar.
  bar->OnCreatePanelClass = [](TStatusBar*, TClass& cls) { cls = TTaggedPanel::StaticClass(); };
  EXPECT_TRUE(Is<TTaggedPanel>(bar->Panels()->Add()));
  EXPECT_EQ(bar->Panels()->Items(0)->StatusBar(), bar);
  auto* wrong = TStatusBar::Create(window);
  FOwned.Adopt(wrong);
  // The bar's own class is not a panel class. The check happens no later than the first call to
  // Panels(), which is expected to throw.
  wrong->OnCreatePanelClass = [](TStatusBar*, TClass& cls) { cls = TStatusBar::StaticClass(); };
  EXPECT_THROW(wrong->Panels(), EInvalidOperation);
}

TEST_F(StatusBars, UnderACustomStyleThePanesAreTheStylesElements) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  auto* bar = MakeBar({50, 80});
  bar->Panels()->Items(0)->SetText("one");
  bar->Panels()->Items(1)->SetText("two");
  // Calls are cleared before Invalidate so that only the calls made by this repaint are counted.
  style->ClearCalls();
  bar->Invalidate();
  Pump();
  std::vector<TRect> panes;
  for (const TStyleCall& call : style->CallsOf("DrawElement"))
    if (call.Details == TCustomStyleServices::GetElementDetails(tsPane)) panes.push_back(call.Rect);
  // One tsPane element is drawn per panel, at exactly that panel's rectangle and in panel order,
  // and the texts follow in the same order.
  EXPECT_EQ(panes, (std::vector<TRect>{bar->PanelRect(0), bar->PanelRect(1)}));
  std::vector<String> texts;
  for (const TStyleCall& call : style->CallsOf("DrawText")) texts.push_back(call.Text);
  EXPECT_EQ(texts, (std::vector<String>{"one", "two"}));
}

// The platform's style hook paints the bar itself: it asks the bar for its parts and their texts.
TEST_F(StatusBars, TheStyleHookPaintsEveryPanelsText) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  TStyleManager::Engine()->RegisterStyleHook(TStatusBar::StaticClass(), TStatusBarStyleHook::StaticClass());
  // Finally unregisters the hook when the test ends, so the registration does not leak into later
  // tests.
  auto unregister = Finally([] {
    TStyleManager::Engine()->UnRegisterStyleHook(TStatusBar::StaticClass(), TStatusBarStyleHook::StaticClass());
  });
  auto* bar = MakeBar({50, 80});
  bar->Panels()->Items(0)->SetText("one");
  bar->Panels()->Items(1)->SetText("two");
  style->ClearCalls();
  bar->Invalidate();
  Pump();
  std::vector<String> texts;
  for (const TStyleCall& call : style->CallsOf("DrawText")) texts.push_back(call.Text);
  EXPECT_EQ(texts, (std::vector<String>{"one", "two"}));
  // Once SimplePanel is on, the hook is expected to draw only the simple text and none of the
  // panel texts.
  bar->SetSimplePanel(true);
  bar->SetSimpleText("simple");
  style->ClearCalls();
  bar->Invalidate();
  Pump();
  texts.clear();
  for (const TStyleCall& call : style->CallsOf("DrawText")) texts.push_back(call.Text);
  EXPECT_EQ(texts, (std::vector<String>{"simple"}));
}

TEST_F(StatusBars, AFontOfTheProgramsOwnEndsTheSystemFont) {
  ASSERT_NE(Screen, nullptr);
  auto* bar = MakeBar();
  EXPECT_TRUE(bar->UseSystemFont());
  // Setting any font property of the program's own clears UseSystemFont.
  bar->Font()->SetSize(14);
  EXPECT_FALSE(bar->UseSystemFont());
  // Setting it back to true brings the font back to the screen's message font size.
  bar->SetUseSystemFont(true);
  EXPECT_TRUE(bar->UseSystemFont());
  EXPECT_EQ(bar->Font()->Size(), Screen->MessageFont()->Size());
}

}  // namespace stdctrlstest
