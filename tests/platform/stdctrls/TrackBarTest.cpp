// The track bar: its range, keys, dragging and paging with the mouse, tick marks, and the exact
// colours of the background and the selection range in the classic and themed looks.
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

// A 150 x 45 bar over 0..10 with a 20-pixel thumb: thumb centres run from column 9 (value 0) to
// column 140 (value 10); the thumb spans rows 4..23, the channel rows 12..15 (inside: 13..14),
// the ticks below the thumb rows 25..27.
class TrackBars : public ControlsTest {
 protected:
  // Builds the bar described above with its own colour set to clBtnFace, so background pixels can
  // be compared with clBtnFace and not with the parent's colour; OnChange only increments changes.
  TTrackBar* MakeBar() {
    auto* bar = Make<TTrackBar>(10, 10, 150, 45);
    bar->SetParentColor(false);
    bar->SetColor(clBtnFace);
    bar->OnChange = [this](TObject*) { ++changes; };
    return bar;
  }
  // Invalidate alone only schedules a paint; pumping the messages makes the paint happen before At
  // reads any pixel.
  void Repaint(TControl* c) {
    c->Invalidate();
    Pump();
  }
  // Counts OnChange calls; each test sets it back to 0 after its setup so that only the action
  // under test is counted.
  Integer changes = 0;
};

// Each case gets a fresh bar over 0..10 at position 0, so a case's expected values do not depend
// on the one before it.
TEST_F(TrackBars, PositionStaysInTheRangeAndEveryChangeIsAnnounced) {
  struct Case {
    const char* what;
    std::function<void(TTrackBar*)> act;
    Integer min, max, position, changes;
  } cases[] = {
      {"set", [](TTrackBar* b) { b->SetPosition(4); }, 0, 10, 4, 1},
      {"same again", [](TTrackBar* b) { b->SetPosition(4); }, 0, 10, 4, 0},
      {"clamped high", [](TTrackBar* b) { b->SetPosition(99); }, 0, 10, 10, 1},
      {"clamped to Min where it is: no change", [](TTrackBar* b) { b->SetPosition(-3); }, 0, 10, 0, 0},
      {"Min moves the position", [](TTrackBar* b) { b->SetMin(6); }, 6, 10, 6, 1},
      {"Min above Max moves Max", [](TTrackBar* b) { b->SetMin(20); }, 20, 20, 20, 1},
      {"Max below Min moves Min", [](TTrackBar* b) { b->SetMax(-5); }, -5, -5, -5, 1},
      {"message", [](TTrackBar* b) { b->Perform(TBM_SETPOS, 1, 7); }, 0, 10, 7, 1},
  };
  for (const Case& c : cases) {
    auto* bar = MakeBar();
    // "same again" needs the position to be 4 already, so that setting 4 again must announce
    // nothing; this happens before changes is reset, so the setup's own change is not counted.
    if (std::string(c.what) == "same again") bar->SetPosition(4);
    changes = 0;
    c.act(bar);
    EXPECT_EQ(bar->Min(), c.min) << c.what;
    EXPECT_EQ(bar->Max(), c.max) << c.what;
    EXPECT_EQ(bar->Position(), c.position) << c.what;
    // The property and the TBM_ messages are read side by side, so both views of position and
    // range must agree after every action.
    EXPECT_EQ(bar->Perform(TBM_GETPOS), c.position) << c.what;
    EXPECT_EQ(bar->Perform(TBM_GETRANGEMIN), c.min) << c.what;
    EXPECT_EQ(bar->Perform(TBM_GETRANGEMAX), c.max) << c.what;
    EXPECT_EQ(changes, c.changes) << c.what;
    Forget(bar);
    // Freed inside the loop so the next case starts from a new bar.
    vcl::Free(bar);
  }
}

// Worked trace from 5 with page size 3: Right and Down both add one (6, 7), Next adds a page and
// clamps (10), Left and Up subtract one (9, 8), Prior subtracts a page (5), then Home and End jump
// to the ends, and Left at 0 and Right at 10 stay put.
TEST_F(TrackBars, KeysStepByLineAndPageAndJumpToTheEnds) {
  struct Step {
    Word key;
    Integer position;
  } steps[] = {{VK_RIGHT, 6}, {VK_DOWN, 7}, {VK_NEXT, 10}, {VK_LEFT, 9}, {VK_UP, 8},
               {VK_PRIOR, 5}, {VK_HOME, 0}, {VK_LEFT, 0}, {VK_END, 10}, {VK_RIGHT, 10}};
  auto* bar = MakeBar();
  bar->SetPageSize(3);
  bar->SetPosition(5);
  bar->SetFocus();
  changes = 0;
  Integer expectedChanges = 0, last = 5;
  for (const Step& s : steps) {
    Input.Key(s.key);
    EXPECT_EQ(bar->Position(), s.position) << s.key;
    // Only steps that moved count, so the clamped Left at 0 and Right at 10 must not fire
    // OnChange.
    if (s.position != last) ++expectedChanges;
    last = s.position;
  }
  EXPECT_EQ(changes, expectedChanges);
  // The bar must ask for arrow keys, or dialog navigation would take them before they reach it.
  EXPECT_EQ(bar->Perform(WM_GETDLGCODE) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

// Centres are 13.1 pixels apart (131 columns over 10 values), so value 5 sits at 74.5 and the 5/6
// boundary at 9 + 5.5 * 13.1 = 81.05; 81 gives 5 and 82 gives 6, while 300 and -40 clamp to 10 and
// 0.
TEST_F(TrackBars, DraggingTheThumbPicksTheNearestValue) {
  struct Case {
    Integer toX;
    Integer position;
  } cases[] = {{74, 5}, {81, 5}, {82, 6}, {300, 10}, {-40, 0}};
  auto* bar = MakeBar();
  for (const Case& c : cases) {
    bar->SetPosition(0);
    Input.Wait(1000);
    const TRect thumb = bar->ThumbRect();
    // At value 0 the thumb covers columns 4..14, centred on column 9 where each drag starts.
    EXPECT_EQ(thumb, TRect(4, 4, 15, 24));
    Input.Drag(bar->ClientToScreen(TPoint(9, 14)), bar->ClientToScreen(TPoint(c.toX, 14)));
    EXPECT_EQ(bar->Position(), c.position) << c.toX;
  }
  // The drags must have given the bar the focus.
  EXPECT_TRUE(bar->Focused());
}

// Column 125 is right of the thumb at value 5 (centre 74.5), so pressing there pages up by two at
// once: 5 to 7.
TEST_F(TrackBars, HoldingTheMouseOnTheChannelPagesUntilTheThumbReachesIt) {
  auto* bar = MakeBar();
  bar->SetPosition(5);
  Input.MoveTo(bar, TPoint(125, 14));
  Input.Press();
  EXPECT_EQ(bar->Position(), 7);  // at once
  // Nothing more happens for 399 ms; the first repeat comes at exactly 400 ms and gives 9.
  AdvanceTime(399);
  EXPECT_EQ(bar->Position(), 7);
  AdvanceTime(1);
  EXPECT_EQ(bar->Position(), 9);
  AdvanceTime(100);  // the thumb (value 9: columns 121..131) is under the mouse now
  AdvanceTime(300);
  // The thumb now covers the mouse, so further time does not page past it.
  EXPECT_EQ(bar->Position(), 9);
  Input.Release();
  // Left of the thumb it pages down, and stops when released.
  Input.MoveTo(bar, TPoint(10, 14));
  // Column 10 is left of the thumb, so the same paging runs downwards: 9 to 7 at once, 5 after 400
  // ms.
  Input.Press();
  EXPECT_EQ(bar->Position(), 7);
  AdvanceTime(400);
  EXPECT_EQ(bar->Position(), 5);
  Input.Release();
  // After the release no more pages come, however long the clock runs.
  AdvanceTime(1000);
  EXPECT_EQ(bar->Position(), 5);
}

// Column 50 is value (50 - 9) / 13.1 ≈ 3.1, inside the selection 2..6; column 30 is about 1.6,
// before it. A hidden range, or a start past its end, leaves the channel clWindow.
TEST_F(TrackBars, BackgroundIsExactlyColorAndTheSelectionExactlyHighlight) {
  struct Case {
    const char* look;
    bool styled;
    bool showSelRange;
    Integer selStart, selEnd;
    TColor atSelection;  // column 50 inside the channel
  } cases[] = {{"classic", false, true, 2, 6, clHighlight},
               {"classic hidden range", false, false, 2, 6, clWindow},
               {"classic empty range", false, true, 6, 2, clWindow},
               {"styled", true, true, 2, 6, clHighlight}};
  for (const Case& c : cases) {
    std::unique_ptr<TTestStyleScope> style;
    if (c.styled) {
      // The scope exists only for styled cases and only for this iteration; the track's fill
      // colour is set to clWindow so the styled channel should match the classic one.
      style = std::make_unique<TTestStyleScope>();
      (*style)->SetCustomStyleActive(true);
      (*style)->SetElementColor(teTrackBar, ttbTrack, ecFillColor, clWindow);
    }
    auto* bar = MakeBar();
    bar->SetShowSelRange(c.showSelRange);
    bar->SetSelStart(c.selStart);
    bar->SetSelEnd(c.selEnd);
    Repaint(bar);
    // Rows 13 and 14 are the two inner rows of the channel.
    EXPECT_EQ(At(bar, 50, 13), ColorToRGB(c.atSelection)) << c.look;
    EXPECT_EQ(At(bar, 50, 14), ColorToRGB(c.atSelection)) << c.look;
    EXPECT_EQ(At(bar, 30, 13), ColorToRGB(clWindow)) << c.look;  // before the range
    // Points away from the channel and the ticks show the control's own colour.
    EXPECT_EQ(At(bar, 2, 2), ColorToRGB(clBtnFace)) << c.look;
    EXPECT_EQ(At(bar, 100, 40), ColorToRGB(clBtnFace)) << c.look;
    if (c.styled) {
      EXPECT_TRUE(DrewElement(style->Services(), TCustomStyleServices::GetElementDetails(ttbThumbNormal)));
    }
    Forget(bar);
    vcl::Free(bar);
  }
}

// Tick rows are 25..27 below the thumb; column 74 is value 5, 9 is value 0 and 48 is value 3 (9 +
// 3 * 13.1 ≈ 48.3). Every fourth still lists 10, a manual style lists only the ends and the set
// tick, and in the both-sides case column 75 must stay empty beside the tick at 74.
TEST_F(TrackBars, TicksFollowTheStyleTheFrequencyAndTheSide) {
  struct Case {
    const char* what;
    TTickStyle style;
    Integer frequency;
    TTickMark marks;
    std::vector<Integer> ticks;
    TPoint tick, noTick;  // a tick pixel (value 5 or 3) and a pixel without one
  } cases[] = {
      {"auto, every value", tsAuto, 1, tmBottomRight, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {74, 26}, {74, 6}},
      {"auto, every fourth", tsAuto, 4, tmBottomRight, {0, 4, 8, 10}, {9, 26}, {74, 26}},
      {"manual", tsManual, 1, tmTopLeft, {0, 3, 10}, {48, 6}, {48, 35}},
      {"none", tsNone, 1, tmBoth, {}, {100, 40}, {74, 35}},
      {"both sides", tsAuto, 5, tmBoth, {0, 5, 10}, {74, 31}, {75, 31}},
  };
  for (const Case& c : cases) {
    auto* bar = MakeBar();
    bar->SetTickStyle(c.style);
    bar->SetFrequency(c.frequency);
    bar->SetTickMarks(c.marks);
    // Every case sets tick 3, but only the manual style lists it; 42 lies past Max 10.
    bar->SetTick(3);
    bar->SetTick(42);  // outside the range: refused
    Repaint(bar);
    EXPECT_EQ(bar->TickValues(), c.ticks) << c.what;
    // With no ticks at all, the "tick" pixel must show only the background.
    const TColor tickColor = c.ticks.empty() ? clBtnFace : clBtnText;
    EXPECT_EQ(At(bar, c.tick.X, c.tick.Y), ColorToRGB(tickColor)) << c.what;
    EXPECT_EQ(At(bar, c.noTick.X, c.noTick.Y), ColorToRGB(clBtnFace)) << c.what;
    Forget(bar);
    vcl::Free(bar);
  }
}

// The range holds about 2^32 values, but the tick list must stay within 152 entries.
TEST_F(TrackBars, AHugeRangeDrawsNoMoreTicksThanPixels) {
  auto* bar = MakeBar();
  bar->SetMin(-MaxInt);
  bar->SetMax(MaxInt);
  bar->SetPosition(MaxInt);
  EXPECT_LE(bar->TickValues().size(), 152u);
  Repaint(bar);
  // At MaxInt the thumb covers columns 135..145, so its centre is 140, and both end columns must
  // map back to the exact range ends.
  EXPECT_EQ(bar->ThumbRect(), TRect(135, 4, 146, 24));
  EXPECT_EQ(bar->PixelToValue(140), MaxInt);
  EXPECT_EQ(bar->PixelToValue(9), -MaxInt);
}

// Vertical bars swap 150 x 45 to 45 x 150, with value 10 at the bottom, and VK_UP moves towards
// Min: 10 to 9.
TEST_F(TrackBars, VerticalBarsSwapTheirSizeAndRunDownwards) {
  auto* bar = MakeBar();
  bar->SetOrientation(trVertical);
  EXPECT_EQ(bar->Width(), 45);
  EXPECT_EQ(bar->Height(), 150);
  bar->SetPosition(10);
  EXPECT_EQ(bar->ThumbRect(), TRect(4, 135, 24, 146));
  bar->SetFocus();
  Input.Key(VK_UP);
  EXPECT_EQ(bar->Position(), 9);
  bar->SetPosition(0);
  // Row 74 is the same distance down as column 74 across, so this drag gives 5.
  Input.Drag(bar->ClientToScreen(TPoint(14, 9)), bar->ClientToScreen(TPoint(14, 74)));
  EXPECT_EQ(bar->Position(), 5);
  bar->SetSelStart(2);
  bar->SetSelEnd(6);
  Repaint(bar);
  EXPECT_EQ(At(bar, 13, 50), ColorToRGB(clHighlight));
  // Row 50 falls inside the selection as column 50 did; the ticks move to the right side, at
  // column 26.
  EXPECT_EQ(At(bar, 26, 74), ColorToRGB(clBtnText));  // the tick of value 5, right of the thumb
}

}  // namespace stdctrlstest

namespace stdctrlstest {

// The Finally object unregisters the hook even when ASSERT_TRUE leaves the test early, so later
// tests do not inherit it.
TEST_F(TrackBars, ThePlatformsStyleHookFindsTheThumbThroughTheTrackBarMessages) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  TStyleManager::Engine()->RegisterStyleHook(TTrackBar::StaticClass(), TTrackBarStyleHook::StaticClass());
  auto unregister = Finally([] {
    TStyleManager::Engine()->UnRegisterStyleHook(TTrackBar::StaticClass(), TTrackBarStyleHook::StaticClass());
  });
  auto* bar = MakeBar();
  std::vector<Integer> thumbLefts;
  for (Integer position : {0, 5, 10}) {
    bar->SetPosition(position);
    // Calls are cleared before each repaint so DrewElement finds only this position's thumb.
    style->ClearCalls();
    Repaint(bar);
    TRect thumb;
    ASSERT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(ttbThumbNormal), &thumb));
    thumbLefts.push_back(thumb.Left);
  }
  // The thumb drawn by the hook must move right as the position grows: 0, 5, then 10.
  EXPECT_LT(thumbLefts[0], thumbLefts[1]);
  EXPECT_LT(thumbLefts[1], thumbLefts[2]);
}

}  // namespace stdctrlstest

namespace stdctrlstest {

// Worked trace with line size 2 from 5: one notch forward subtracts 2 (3), three back add 6 (9),
// five back clamp at 10, and ten forward clamp at 0.
TEST_F(TrackBars, TheWheelStepsByLineSizeAndAHandlerMayTakeIt) {
  auto* bar = MakeBar();
  bar->SetLineSize(2);
  bar->SetPosition(5);
  bar->SetFocus();
  Input.MoveTo(bar, TPoint(70, 30));
  struct Step {
    Integer notches;
    Integer position;
  } steps[] = {{1, 3}, {-3, 9}, {-5, 10}, {10, 0}};
  for (const Step& s : steps) {
    Input.Wheel(s.notches);
    EXPECT_EQ(bar->Position(), s.position) << s.notches;
  }
  // Once the handler sets handled, the wheel must leave the position alone.
  bar->OnMouseWheel = [](TObject*, TShiftState, Integer, TPoint, bool& handled) { handled = true; };
  Input.Wheel(-1);
  EXPECT_EQ(bar->Position(), 0);
}

}  // namespace stdctrlstest
