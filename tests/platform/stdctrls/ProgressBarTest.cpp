// The progress bar: its range and steps, the exact colours of the classic look, blocks, the
// marquee on the clock, and the themed and styled elements.
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

class ProgressBars : public ControlsTest {
 protected:
  // 150 x 17: the bar inside the 1-pixel frame is (1, 1, 149, 16), blocks 10 wide with 2 between.
  TProgressBar* MakeBar() {
    auto* bar = Make<TProgressBar>(10, 10, 150, 17);
    // The bar does not take its parent's colour, so the expected background is clBtnFace whatever
    // the window is.
    bar->SetParentColor(false);
    bar->SetColor(clBtnFace);
    return bar;
  }
  void Repaint(TControl* c) {
    c->Invalidate();
    Pump();
  }
};

TEST_F(ProgressBars, PositionStaysInTheRangeAndStepsWrapOrStop) {
  struct Case {
    const char* what;
    Integer min, max, start, step;
    std::function<void(TProgressBar*)> act;
    Integer min2, max2, position;
  } cases[] = {
      {"position clamps high", 0, 100, 0, 10, [](TProgressBar* b) { b->SetPosition(150); }, 0, 100, 100},
      {"position clamps low", 10, 100, 20, 10, [](TProgressBar* b) { b->SetPosition(-5); }, 10, 100, 10},
      {"StepIt adds Step", 0, 100, 20, 30, [](TProgressBar* b) { b->StepIt(); }, 0, 100, 50},
      {"StepIt reaches Max exactly", 0, 100, 90, 10, [](TProgressBar* b) { b->StepIt(); }, 0, 100, 100},
      {"StepIt past Max starts over", 0, 100, 95, 10, [](TProgressBar* b) { b->StepIt(); }, 0, 100, 0},
      {"negative StepIt past Min goes to Max", 0, 100, 5, -10, [](TProgressBar* b) { b->StepIt(); }, 0, 100, 100},
      {"StepBy stops at Max", 0, 100, 95, 10, [](TProgressBar* b) { b->StepBy(10); }, 0, 100, 100},
      {"StepBy stops at Min", 0, 100, 5, 10, [](TProgressBar* b) { b->StepBy(-MaxInt); }, 0, 100, 0},
      {"Min above Max moves Max", 0, 100, 50, 10, [](TProgressBar* b) { b->SetMin(200); }, 200, 200, 200},
      {"Max below Min moves Min", 10, 100, 50, 10, [](TProgressBar* b) { b->SetMax(5); }, 5, 5, 5},
      {"Max lowered clamps the position", 0, 100, 80, 10, [](TProgressBar* b) { b->SetMax(60); }, 0, 60, 60},
      {"StepIt on an empty range stays", 7, 7, 7, 10, [](TProgressBar* b) { b->StepIt(); }, 7, 7, 7},
  };
  auto* bar = MakeBar();
  for (const Case& c : cases) {
    // Opening the range to MaxInt first means SetMin never meets a Max left below it by the
    // previous case. The min-moves-max rule is then exercised only by a case's own action.
    bar->SetMax(MaxInt);
    bar->SetMin(c.min);
    bar->SetMax(c.max);
    // The position is set after the case's range, so it is clamped against that range.
    bar->SetPosition(c.start);
    bar->SetStep(c.step);
    // StepIt and StepBy treat overrun differently: 95 + 10 = 105 is past Max 100, so StepIt starts
    // over at Min (0), while StepBy stops at 100.
    c.act(bar);
    EXPECT_EQ(bar->Min(), c.min2) << c.what;
    EXPECT_EQ(bar->Max(), c.max2) << c.what;
    EXPECT_EQ(bar->Position(), c.position) << c.what;
    // The PBM_GETPOS message must report the same value as the Position property.
    EXPECT_EQ(bar->Perform(PBM_GETPOS), c.position) << c.what;
  }
}

TEST_F(ProgressBars, WindowMessagesAnswerAndMoveThePosition) {
  auto* bar = MakeBar();
  bar->SetStep(25);
  // Each message returns the previous position. PBM_SETPOS gives 0; PBM_DELTAPOS by -15 gives 40
  // and leaves 25; PBM_STEPIT gives 25 and leaves 50.
  EXPECT_EQ(bar->Perform(PBM_SETPOS, 40), 0);
  EXPECT_EQ(bar->Perform(PBM_DELTAPOS, static_cast<WPARAM>(-15)), 40);
  EXPECT_EQ(bar->Perform(PBM_STEPIT), 25);
  EXPECT_EQ(bar->Position(), 50);
  // A wParam of 1 asks for the low end of the range and 0 for the high end.
  EXPECT_EQ(bar->Perform(PBM_GETRANGE, 1), 0);
  EXPECT_EQ(bar->Perform(PBM_GETRANGE, 0), 100);
  EXPECT_EQ(bar->Perform(PBM_GETSTEP), 25);
  bar->SetState(pbsPaused);
  // The paused state is reported to PBM_GETSTATE as 3.
  EXPECT_EQ(bar->Perform(PBM_GETSTATE), 3);
  EXPECT_THROW(bar->SetState(static_cast<TProgressBarState>(9)), EInvalidOperation);
}

TEST_F(ProgressBars, ClassicBarIsExactlyHighlightOverExactlyTheBackground) {
  struct Case {
    const char* what;
    TProgressBarOrientation orientation;
    TColor barColor, backgroundColor;
    TProgressBarState state;
    TPoint filled, empty;  // client points
    TColor fill, back;
  } cases[] = {
      {"defaults", pbHorizontal, clDefault, clDefault, pbsNormal, {70, 8}, {80, 8}, clHighlight, clBtnFace},
      {"chosen colours", pbHorizontal, clNavy, clYellow, pbsNormal, {2, 2}, {148, 15}, clNavy, clYellow},
      {"error state", pbHorizontal, clDefault, clDefault, pbsError, {40, 8}, {100, 8}, TColor(RGB(218, 38, 38)), clBtnFace},
      {"paused state", pbHorizontal, clNavy, clDefault, pbsPaused, {40, 8}, {100, 8}, TColor(RGB(218, 203, 38)), clBtnFace},
  };
  for (const Case& c : cases) {
    auto* bar = MakeBar();
    bar->SetSmooth(true);
    bar->SetOrientation(c.orientation);
    bar->SetBarColor(c.barColor);
    bar->SetBackgroundColor(c.backgroundColor);
    bar->SetState(c.state);
    bar->SetPosition(50);  // 74 of 148 pixels: columns 1..74
    Pump();
    EXPECT_EQ(At(bar, c.filled.X, c.filled.Y), ColorToRGB(c.fill)) << c.what;
    // Half of the 148 inner pixels is 74, so column 74 is the last filled column and column 75 the
    // first empty one.
    EXPECT_EQ(At(bar, 74, 8), ColorToRGB(c.fill)) << c.what;
    EXPECT_EQ(At(bar, 75, 8), ColorToRGB(c.back)) << c.what;
    EXPECT_EQ(At(bar, c.empty.X, c.empty.Y), ColorToRGB(c.back)) << c.what;
    // The sunken frame is shadow at the top-left pixel and highlight at the bottom-right pixel.
    EXPECT_EQ(At(bar, 0, 0), ColorToRGB(clBtnShadow)) << c.what;  // the sunken frame
    EXPECT_EQ(At(bar, 149, 16), ColorToRGB(clBtnHighlight)) << c.what;
    Forget(bar);
    vcl::Free(bar);
  }
}

TEST_F(ProgressBars, VerticalBarsFillFromTheBottomAndBothBuffersPaintTheSame) {
  // The position and rows are traced with the default range of 0 to 100: 30% of the 99 inner rows
  // is 29 rows, filled from the bottom, so rows 71 to 99 are highlight and row 70 is background.
  auto* bar = Make<TProgressBar>(10, 10, 20, 101);  // inside: rows 1..99
  bar->SetParentColor(false);
  bar->SetColor(clBtnFace);
  bar->SetOrientation(pbVertical);
  bar->SetSmooth(true);
  bar->SetPosition(30);  // 29 of 99 rows
  Pump();
  const auto plain = Snapshot(bar);
  EXPECT_EQ(At(bar, 10, 99), ColorToRGB(clHighlight));
  EXPECT_EQ(At(bar, 10, 71), ColorToRGB(clHighlight));
  EXPECT_EQ(At(bar, 10, 70), ColorToRGB(clBtnFace));
  bar->SetDoubleBuffered(true);
  Repaint(bar);
  // The double-buffered paint must match the direct paint pixel for pixel.
  EXPECT_EQ(Snapshot(bar), plain);
}

TEST_F(ProgressBars, BlocksLeaveTheBackgroundBetweenThem) {
  auto* bar = MakeBar();
  bar->SetPosition(50);
  Pump();
  // Blocks of 10 at columns 1, 13, 25, ...; the last one started before column 75 is whole.
  struct Probe {
    Integer x;
    TColor color;
  } probes[] = {{1, clHighlight}, {10, clHighlight}, {11, clBtnFace}, {12, clBtnFace}, {13, clHighlight},
                {82, clHighlight}, {83, clBtnFace}, {100, clBtnFace}};
  for (const Probe& p : probes) EXPECT_EQ(At(bar, p.x, 8), ColorToRGB(p.color)) << p.x;
}

TEST_F(ProgressBars, MarqueeRunsOnTheClockAndStandsStillWhenPaused) {
  auto* bar = MakeBar();
  bar->SetSmooth(true);
  // With a 20 ms interval, AdvanceTime(60) gives three ticks. The tests expect 12 pixels per tick,
  // so the offset reaches 36.
  bar->SetMarqueeInterval(20);
  const Integer timers = ActiveTimerCount();
  bar->SetStyle(pbstMarquee);
  Pump();
  EXPECT_EQ(ActiveTimerCount(), timers + 1);
  EXPECT_EQ(bar->MarqueeOffset(), 0);
  EXPECT_EQ(At(bar, 1, 8), ColorToRGB(clHighlight));  // a 58-pixel block at the start
  EXPECT_EQ(At(bar, 59, 8), ColorToRGB(clBtnFace));
  AdvanceTime(60);  // three ticks of 12 pixels
  EXPECT_EQ(bar->MarqueeOffset(), 36);
  EXPECT_EQ(At(bar, 1, 8), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(bar, 37, 8), ColorToRGB(clHighlight));
  // Pausing stops the timer, so the offset stays at 36 and the active timer count falls back to
  // its earlier value.
  bar->SetState(pbsPaused);
  AdvanceTime(200);
  EXPECT_EQ(bar->MarqueeOffset(), 36);
  EXPECT_EQ(ActiveTimerCount(), timers);
  bar->SetState(pbsNormal);
  AdvanceTime(200);  // ten ticks: past the far end, so it enters again at the near one
  EXPECT_EQ(bar->MarqueeOffset(), -46);
  // At offset -46, the 58-pixel block reaches up to column 12 (-46 + 58 = 12), so columns 1 to 12
  // are lit.
  EXPECT_EQ(At(bar, 1, 8), ColorToRGB(clHighlight));
  EXPECT_EQ(At(bar, 12, 8), ColorToRGB(clHighlight));  // 12 of its 58 pixels show
  EXPECT_EQ(At(bar, 13, 8), ColorToRGB(clBtnFace));
  bar->SetStyle(pbstNormal);
  EXPECT_EQ(ActiveTimerCount(), timers);
  // Leaving marquee style resets the offset to 0 as well as stopping the timer.
  EXPECT_EQ(bar->MarqueeOffset(), 0);
  bar->SetStyle(pbstMarquee);
  Forget(bar);
  vcl::Free(bar);  // a running marquee's timer goes with the window
  EXPECT_EQ(ActiveTimerCount(), timers);
}

TEST_F(ProgressBars, ThemedAndStyledBarsDrawTheElements) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  auto* bar = MakeBar();
  bar->SetPosition(50);
  style->ClearCalls();
  Repaint(bar);
  TRect where;
  ASSERT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(tpBar), &where));
  // The bar element covers the whole 150 x 17 control, frame included.
  EXPECT_EQ(where, TRect(0, 0, 150, 17));
  ASSERT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(tpChunk), &where));
  // The chunk spans filled columns 1 to 74, so its exclusive right edge is 75.
  EXPECT_EQ(where, TRect(1, 1, 75, 16));
  // A state colour is drawn flat instead of the chunk.
  bar->SetState(pbsError);
  style->ClearCalls();
  Repaint(bar);
  EXPECT_FALSE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(tpChunk)));
  // In the error state, the state colour is painted directly instead of the chunk element.
  EXPECT_EQ(At(bar, 40, 8), RGB(218, 38, 38));
  bar->SetOrientation(pbVertical);
  bar->SetState(pbsNormal);
  style->ClearCalls();
  Repaint(bar);
  EXPECT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(tpBarVert)));
  EXPECT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(tpChunkVert)));
}

}  // namespace stdctrlstest
