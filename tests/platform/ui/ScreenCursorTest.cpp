// Cursor names and numbers, the screen and the mouse.
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

// One cursor value with the name CursorToString is expected to give for it; values with no name,
// such as -100 and 5, use their decimal number as the name.
struct TCursorCase {
  TCursor Cursor;
  const char* Name;
};
class CursorNames : public ::testing::TestWithParam<TCursorCase> {};

TEST_P(CursorNames, RoundTripThroughTheirNames) {
  EXPECT_EQ(CursorToString(GetParam().Cursor), GetParam().Name);
  // The reverse lookup must give back the same value, so both a name and a number string parse.
  EXPECT_EQ(StringToCursor(GetParam().Name), GetParam().Cursor);
}
INSTANTIATE_TEST_SUITE_P(Cases, CursorNames,
                         ::testing::Values(TCursorCase{crDefault, "crDefault"}, TCursorCase{crArrow, "crArrow"},
                                           TCursorCase{crHourGlass, "crHourGlass"}, TCursorCase{crDrag, "crDrag"},
                                           TCursorCase{crMultiDrag, "crMultiDrag"},
                                           TCursorCase{crHandPoint, "crHandPoint"},
                                           TCursorCase{crSizeAll, "crSizeAll"}, TCursorCase{crNone, "crNone"},
                                           TCursorCase{-100, "-100"}, TCursorCase{5, "5"}));

TEST(CursorNames, OtherSpellingsAndNonsense) {
  // Names match regardless of letter case, and "crSize" is accepted as another name for crSizeAll.
  EXPECT_EQ(StringToCursor("CRHANDPOINT"), crHandPoint);
  EXPECT_EQ(StringToCursor("crSize"), crSizeAll);
  EXPECT_THROW(StringToCursor("crBogus"), EConvertError);
  // Unknown names and the number 99999 both raise EConvertError, unlike the numbers -100 and 5 in
  // the cases above.
  EXPECT_THROW(StringToCursor("99999"), EConvertError);
  std::vector<String> names;
  GetCursorValues([&](const String& n) { names.push_back(n); });
  // GetCursorValues calls the callback once per named cursor, 22 times in all, starting with
  // crDefault.
  EXPECT_EQ(names.size(), 22u);
  EXPECT_EQ(names.front(), "crDefault");
  EXPECT_EQ(CursorOfHandle(CursorHandle(crDrag)), crDrag);
  // A handle that belongs to no cursor, here 0, maps to crDefault.
  EXPECT_EQ(CursorOfHandle(0), crDefault);
}

TEST_F(DesktopTest, ScreenAndMouseDescribeTheDesktop) {
  // The hint font takes its pixel density from the desktop, so the 120 set here shows up there,
  // while its size reads 9.
  Desktop().SetPixelsPerInch(120);
  EXPECT_EQ(Screen->HintFont()->PixelsPerInch(), 120);
  EXPECT_EQ(Screen->HintFont()->Size(), 9);
  TStrings* fonts = Screen->Fonts();
  ASSERT_GT(fonts->Count(), 0);
  EXPECT_GE(fonts->IndexOf(DefaultFontName), 0);
  EXPECT_EQ(Screen->MonitorCount(), 1);
  EXPECT_EQ(Screen->Monitors(0)->BoundsRect(), Screen->DesktopRect());
  // With one monitor only index 0 exists; index 1 raises EListError.
  EXPECT_THROW(Screen->Monitors(1), EListError);
  EXPECT_EQ(Screen->ActiveForm(), nullptr);

  EXPECT_EQ(Mouse->DragThreshold(), 5);
  Mouse->SetDragThreshold(-3);
  // A negative threshold is stored as 0, and 5 is put back for the rest of the test.
  EXPECT_EQ(Mouse->DragThreshold(), 0);
  Mouse->SetDragThreshold(5);
  Mouse->SetCursorPos(TPoint(5000, -20));
  // The position is clamped into the desktop: X down to 1919 and Y up to 0.
  EXPECT_EQ(Mouse->CursorPos(), TPoint(1919, 0));
  auto* window = MakeWindow(100, 100, 200, 200);
  EXPECT_EQ(Mouse->ControlAt(TPoint(150, 150)), window);
  // The new window is expected both under the point and as the active form.
  EXPECT_EQ(Screen->ActiveForm(), window);
}

}  // namespace uitest
