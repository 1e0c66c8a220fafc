// The up-down: its buddy edit (placement, text both ways, arrow keys), steps by clicks, keys and
// auto-repeat on the clock, the changing events, and its look.
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

// An edit at (10, 10) 100 x 21 with an up-down beside it: the up-down takes its right 17 pixels.
// Vertical 17 x 21: the next button is rows 0..9, the previous one rows 11..20.
class UpDowns : public ControlsTest {
 protected:
  // OnClick records each button that fired; OnChanging counts how often it is asked and answers
  // with allowChange, which tests switch to make it refuse.
  void SetUp() override {
    ControlsTest::SetUp();
    edit = Make<TEdit>(10, 10, 100, 21);
    upDown = Make<TUpDown>(0, 0, 17, 25);
    upDown->OnClick = [this](TObject*, TUDBtnType button) { clicks.push_back(button); };
    upDown->OnChanging = [this](TObject*, bool& allow) {
      ++asked;
      allow = allowChange;
    };
  }
  void Associate() {
    upDown->SetAssociate(edit);
    // Pumping lets the buddy's layout and text settle before the test reads them.
    Pump();
  }
  void ClickButton(TUDBtnType button) {
    // (8, 4) lies in the next button's rows 0..9 and (8, 16) in the previous button's rows 11..20.
    Input.Click(upDown, button == btNext ? TPoint(8, 4) : TPoint(8, 16));
    Input.Wait(1000);
  }
  TEdit* edit = nullptr;
  TUpDown* upDown = nullptr;
  std::vector<TUDBtnType> clicks;
  Integer asked = 0;
  bool allowChange = true;
};

// The edit spans 10..110, so the up-down takes 93..110 and the edit shrinks to 10..93; the
// up-down's height of 25 becomes the edit's 21. udLeft puts the up-down at 10..27 instead.
TEST_F(UpDowns, TheBuddySitsBesideAndShowsThePosition) {
  Associate();
  EXPECT_EQ(upDown->BoundsRect(), TRect(93, 10, 110, 31));
  EXPECT_EQ(edit->BoundsRect(), TRect(10, 10, 93, 31));
  EXPECT_EQ(edit->Text(), "0");
  upDown->SetAlignButton(udLeft);
  EXPECT_EQ(upDown->BoundsRect(), TRect(10, 10, 27, 31));
  EXPECT_EQ(edit->BoundsRect(), TRect(27, 10, 110, 31));
  // The default Max is 100, so 1234567 clamps until Max is raised; the text then shows thousands
  // separators until they are turned off, and also shows them for a negative value once Min allows
  // it.
  upDown->SetPosition(1234567);
  EXPECT_EQ(upDown->Position(), 100);
  upDown->SetMax(5000000);
  upDown->SetPosition(1234567);
  EXPECT_EQ(edit->Text(), "1,234,567");
  upDown->SetThousands(false);
  EXPECT_EQ(edit->Text(), "1234567");
  upDown->SetMin(-5000);
  upDown->SetThousands(true);
  upDown->SetPosition(-1500);
  EXPECT_EQ(edit->Text(), "-1,500");
}

// "2,000" clamps to the default Max 100 and " 12 " is trimmed; unreadable, empty and overflowing
// text keep the last good value 12, and "-3" clamps to Min 0.
TEST_F(UpDowns, ThePositionIsReadBackFromTheBuddysText) {
  struct Case {
    const char* text;
    Integer position;
  } cases[] = {{"57", 57}, {"2,000", 100}, {" 12 ", 12}, {"abc", 12}, {"", 12}, {"99999999999", 12}, {"-3", 0}};
  Associate();
  for (const Case& c : cases) {
    edit->SetText(c.text);
    EXPECT_EQ(upDown->Position(), c.position) << c.text;
  }
  // With Max 3000, "2,000" is read as 2000, so one click gives 2001, written back with separators.
  upDown->SetMax(3000);
  edit->SetText("2,000");
  ClickButton(btNext);
  EXPECT_EQ(edit->Text(), "2,001");
}

// An edit without a parent, the up-down itself, and an edit that already has an up-down are all
// refused, and the first buddy stays.
TEST_F(UpDowns, AssociatingRefusesWhatCannotBeABuddy) {
  auto* other = TEdit::Create(window);
  FOwned.Adopt(other);  // no parent
  EXPECT_THROW(upDown->SetAssociate(other), EInvalidOperation);
  EXPECT_THROW(upDown->SetAssociate(upDown), EInvalidOperation);
  Associate();
  auto* second = Make<TUpDown>(200, 10, 17, 21);
  EXPECT_THROW(second->SetAssociate(edit), EInvalidOperation);
  EXPECT_EQ(upDown->Associate(), edit);
  // The buddy going leaves no dangling reference; the up-down goes on alone.
  Forget(edit);
  vcl::Free(edit);
  // Freeing the buddy clears Associate; the up-down still steps alone, from 0 to 1.
  EXPECT_EQ(upDown->Associate(), nullptr);
  ClickButton(btNext);
  EXPECT_EQ(upDown->Position(), 1);
}

// Worked cases: 95 + 10 clamps to 100; at 100 with no wrap nothing changes and OnClick stays
// silent, although OnChanging is still asked once. A reversed range 10..0 makes next go from 5 to
// 4, and MaxInt - 1 + MaxInt clamps to MaxInt.
TEST_F(UpDowns, ClicksStepWithinTheRangeOrWrap) {
  struct Case {
    const char* what;
    Integer min, max, increment, start;
    bool wrap;
    TUDBtnType button;
    Integer position;
    bool clicked;
  } cases[] = {
      {"next adds", 0, 100, 1, 5, false, btNext, 6, true},
      {"previous subtracts", 0, 100, 5, 5, false, btPrev, 0, true},
      {"stops at Max", 0, 100, 10, 95, false, btNext, 100, true},
      {"nothing past Max", 0, 100, 1, 100, false, btNext, 100, false},
      {"wraps past Max", 0, 100, 1, 100, true, btNext, 0, true},
      {"wraps past Min", 0, 100, 1, 0, true, btPrev, 100, true},
      {"reversed range", 10, 0, 1, 5, false, btNext, 4, true},
      {"full range", -MaxInt, MaxInt, MaxInt, MaxInt - 1, false, btNext, MaxInt, true},
  };
  Associate();
  for (const Case& c : cases) {
    upDown->SetMin(c.min);
    upDown->SetMax(c.max);
    upDown->SetIncrement(c.increment);
    upDown->SetWrap(c.wrap);
    upDown->SetPosition(c.start);
    clicks.clear();
    asked = 0;
    ClickButton(c.button);
    EXPECT_EQ(upDown->Position(), c.position) << c.what;
    EXPECT_EQ(asked, 1) << c.what;
    EXPECT_EQ(clicks, c.clicked ? std::vector<TUDBtnType>{c.button} : std::vector<TUDBtnType>{}) << c.what;
  }
  // The edit keeps the focus while it is stepped.
  EXPECT_TRUE(edit->Focused());
}

// OnChangingEx receives the proposed value even when it is out of range (101, -1), with updNone as
// the direction; a refusal from OnChanging keeps 5, and the edit always shows the position that
// results.
TEST_F(UpDowns, TheChangingEventsMayRefuseAndTellTheDirection) {
  struct Case {
    Integer start;
    TUDBtnType button;
    bool allow;
    Integer newValue;
    TUpDownDirection direction;
    Integer position;
  } cases[] = {{5, btNext, true, 6, updUp, 6},     {5, btPrev, true, 4, updDown, 4},
               {5, btNext, false, 6, updUp, 5},    {100, btNext, true, 101, updNone, 100},
               {0, btPrev, true, -1, updNone, 0}};
  Associate();
  std::vector<std::pair<Integer, TUpDownDirection>> seen;
  upDown->OnChangingEx = [&](TObject*, bool& allow, Integer newValue, TUpDownDirection direction) {
    seen.emplace_back(newValue, direction);
    EXPECT_EQ(allow, allowChange);  // OnChanging answered first
  };
  for (const Case& c : cases) {
    upDown->SetPosition(c.start);
    allowChange = c.allow;
    seen.clear();
    ClickButton(c.button);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, c.newValue);
    EXPECT_EQ(seen[0].second, c.direction);
    EXPECT_EQ(upDown->Position(), c.position);
    EXPECT_EQ(edit->Text(), IntToStr(c.position));
  }
}

// A press steps at once; the first repeat comes at UpDownRepeatDelay, then one step per
// UpDownRepeatInterval: 1, 2, then 5 after three intervals.
TEST_F(UpDowns, HoldingAButtonRepeatsWhileTheMouseStaysOnIt) {
  Associate();
  Input.MoveTo(upDown, TPoint(8, 4));
  Input.Press();
  EXPECT_EQ(upDown->Position(), 1);
  AdvanceTime(UpDownRepeatDelay - 1);
  EXPECT_EQ(upDown->Position(), 1);
  AdvanceTime(1);
  EXPECT_EQ(upDown->Position(), 2);
  AdvanceTime(3 * UpDownRepeatInterval);
  EXPECT_EQ(upDown->Position(), 5);
  EXPECT_TRUE(upDown->PressedShown());
  // On the other button the press pauses rather than switching direction: 5 stays 5 for five
  // intervals, and moving back resumes at 6.
  Input.MoveTo(upDown, TPoint(8, 16));  // onto the other button: the press pauses
  EXPECT_FALSE(upDown->PressedShown());
  AdvanceTime(5 * UpDownRepeatInterval);
  EXPECT_EQ(upDown->Position(), 5);
  Input.MoveTo(upDown, TPoint(8, 4));
  AdvanceTime(UpDownRepeatInterval);
  EXPECT_EQ(upDown->Position(), 6);
  Input.Release();
  EXPECT_EQ(upDown->PressedButton(), -1);
  AdvanceTime(10 * UpDownRepeatInterval);
  EXPECT_EQ(upDown->Position(), 6);
  // Six steps happened, one click each: 1 to 6.
  EXPECT_EQ(clicks.size(), 6u);
}

// With ArrowKeys off, VK_UP and VK_DOWN in the focused edit leave the value at 10.
TEST_F(UpDowns, ArrowKeysInTheBuddyStepTheValue) {
  struct Case {
    bool arrowKeys;
    Word key;
    Integer position;
  } cases[] = {{true, VK_UP, 11}, {true, VK_DOWN, 9}, {false, VK_UP, 10}, {false, VK_DOWN, 10}};
  Associate();
  edit->SetFocus();
  for (const Case& c : cases) {
    upDown->SetArrowKeys(c.arrowKeys);
    upDown->SetPosition(10);
    Input.Key(c.key);
    EXPECT_EQ(upDown->Position(), c.position) << c.arrowKeys << " " << c.key;
  }
  // Typing still reaches the edit; freeing the up-down gives the edit its keys back.
  edit->SetText("");
  // Typing into the emptied edit must update the position to 42.
  Input.Type("42");
  EXPECT_EQ(upDown->Position(), 42);
  upDown->SetArrowKeys(true);
  Forget(upDown);
  vcl::Free(upDown);
  // Once the up-down is freed, VK_UP in the edit no longer changes the text.
  Input.Key(VK_UP);
  EXPECT_EQ(edit->Text(), "42");
}

TEST_F(UpDowns, ButtonsArePaintedOnExactlyTheButtonFace) {
  Associate();
  // Row 10, between the two buttons, belongs to neither of them.
  EXPECT_EQ(upDown->ButtonRect(btNext), TRect(0, 0, 17, 10));
  EXPECT_EQ(upDown->ButtonRect(btPrev), TRect(0, 11, 17, 21));
  // Corners of the faces away from the arrows, and the middle line.
  for (TPoint p : {TPoint(3, 3), TPoint(13, 6), TPoint(3, 17), TPoint(8, 10)})
    EXPECT_EQ(At(upDown, p.X, p.Y), ColorToRGB(clBtnFace)) << p.X << "," << p.Y;
  // The corner's idle colour is kept so the pushed and released looks can be compared with it.
  const TColorRef idleCorner = At(upDown, 0, 0);
  Input.MoveTo(upDown, TPoint(8, 4));
  Input.Press();
  Pump();
  EXPECT_NE(At(upDown, 0, 0), idleCorner);  // pushed in
  // Pressing next must leave the previous button's face untouched.
  EXPECT_EQ(At(upDown, 3, 17), ColorToRGB(clBtnFace));
  Input.Release();
  Pump();
  EXPECT_EQ(At(upDown, 0, 0), idleCorner);
}

// Hovering uses a point 4 pixels inside the next button; each drawn spin element must cover
// exactly its button's rectangle.
TEST_F(UpDowns, ThemedButtonsAreTheSpinElementsOfTheirState) {
  struct Case {
    TUDOrientation orientation;
    bool enabled, hoverNext, pressNext;
    TThemedSpin next, prev;
  } cases[] = {{udVertical, true, false, false, tsUpNormal, tsDownNormal},
               {udVertical, true, true, false, tsUpHot, tsDownNormal},
               {udVertical, true, true, true, tsUpPressed, tsDownNormal},
               {udVertical, false, false, false, tsUpDisabled, tsDownDisabled},
               {udHorizontal, true, false, false, tsUpHorzNormal, tsDownHorzNormal},
               {udHorizontal, true, true, false, tsUpHorzHot, tsDownHorzNormal}};
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  for (const Case& c : cases) {
    auto* u = Make<TUpDown>(200, 100, 17, 21);
    u->SetOrientation(c.orientation);
    u->SetEnabled(c.enabled);
    if (c.hoverNext) Input.MoveTo(u, TPoint(u->ButtonRect(btNext).Left + 4, u->ButtonRect(btNext).Top + 4));
    if (c.pressNext) Input.Press();
    style->ClearCalls();
    u->Invalidate();
    Pump();
    TRect where;
    EXPECT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(c.next), &where)) << c.next;
    EXPECT_EQ(where, u->ButtonRect(btNext));
    EXPECT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(c.prev), &where)) << c.prev;
    EXPECT_EQ(where, u->ButtonRect(btPrev));
    if (c.pressNext) Input.Release();
    // With the mouse off the control, an enabled up-down must draw its next button in the normal
    // state again; disabled cases are skipped because they stay disabled.
    Input.MoveTo(window, TPoint(390, 290));  // off the control: nothing is hot any more
    if (c.enabled) {
      style->ClearCalls();
      u->Invalidate();
      Pump();
      const TThemedSpin idle = c.orientation == udVertical ? tsUpNormal : tsUpHorzNormal;
      EXPECT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(idle))) << c.next;
    }
    Forget(u);
    vcl::Free(u);
  }
}

// Horizontal turns 17 x 25 into 25 x 17: previous on the left (0..11), next on the right (13..24),
// so a click at column 20 steps up to 1.
TEST_F(UpDowns, HorizontalUpDownsSwapTheirSizeAndStepRightwards) {
  upDown->SetOrientation(udHorizontal);
  EXPECT_EQ(upDown->Width(), 25);
  EXPECT_EQ(upDown->Height(), 17);
  EXPECT_EQ(upDown->ButtonRect(btPrev), TRect(0, 0, 12, 17));
  EXPECT_EQ(upDown->ButtonRect(btNext), TRect(13, 0, 25, 17));
  Input.Click(upDown, TPoint(20, 8));
  EXPECT_EQ(upDown->Position(), 1);
  EXPECT_EQ(clicks, std::vector<TUDBtnType>{btNext});
}

}  // namespace stdctrlstest
