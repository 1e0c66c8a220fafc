// A user types into an edit, moves and selects with keys and the mouse, and uses the clipboard.
#include "platform/stdctrls/Edit.h"
#include "tests/platform/stdctrls/EditTestSupport.h"

namespace edittest {

// SetUp clicks into the edit, so every test starts with the focus and a caret.
class EditTyping : public EditDesktopTest {
 protected:
  void SetUp() override {
    EditDesktopTest::SetUp();
    edit = Place<TEdit>(10, 10, 200, 21);
    CountChanges(edit);
    Input.Click(edit);
  }
  // Client x of the gap before character i (1 pixel margin, 6 pixels a character).
  static Integer XOf(Integer i) { return 1 + 6 * i; }
  TEdit* edit = nullptr;
};

// Each typed character fires OnChange, five in all, and marks the edit Modified. Backspace at the
// end then takes the last "o", leaving the caret at 5.
TEST_F(EditTyping, TypedCharactersEnterAtTheCaretAndFireOnChangeEach) {
  Input.Type("Hello");
  EXPECT_EQ(edit->Text(), "Hello");
  EXPECT_EQ(edit->SelStart(), 5);
  EXPECT_EQ(changes, 5);
  EXPECT_TRUE(edit->Modified());
  Input.Key(VK_HOME);
  Input.Type(">");
  Input.Key(VK_END);
  Input.Key(VK_BACK);
  EXPECT_EQ(edit->Text(), ">Hell");
  EXPECT_EQ(edit->SelStart(), 5);
}

// Positions count characters, not bytes: the eight characters end at 8. Shift+Left selects
// character 6, a single character three bytes long, and Delete removes it. Home, Right and Delete
// then drop character 1.
TEST_F(EditTyping, PositionsCountCharactersOfUtf8Text) {
  Input.Type("h\xC3\xA9llo \xE2\x82\xAC!");  // "héllo €!"
  EXPECT_EQ(edit->SelStart(), 8);
  Input.Key(VK_LEFT);
  Input.Key(VK_LEFT, {ssShift});
  EXPECT_EQ(edit->SelStart(), 6);
  EXPECT_EQ(edit->SelLength(), 1);
  EXPECT_EQ(edit->SelText(), "\xE2\x82\xAC");
  Input.Key(VK_DELETE);
  Input.Key(VK_HOME);
  Input.Key(VK_RIGHT);
  Input.Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), "hllo !");
}

struct KeyStep {
  Word key;
  TShiftState shift;
};
struct MoveCase {
  const char* name;
  std::vector<KeyStep> keys;
  Integer selStart;
  Integer selLength;
};

class EditKeyMoves : public EditTyping, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EditKeyMoves, SelectAsTheKeysSay) {
  Input.Type("one two three");  // the caret ends at 13
  for (const KeyStep& step : GetParam().keys) Input.Key(step.key, step.shift);
  EXPECT_EQ(edit->SelStart(), GetParam().selStart);
  EXPECT_EQ(edit->SelLength(), GetParam().selLength);
}

// Worked numbers from the caret at 13: Ctrl+Left stops at the word starts 8, then 4.
// Ctrl+Shift+Right from Home selects a word and its space, 0 to 4. Plain Left collapses the
// selection 11 to 13 to its start, and at the end Right selects nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditKeyMoves,
    ::testing::Values(MoveCase{"ShiftHome", {{VK_HOME, {ssShift}}}, 0, 13},
                      MoveCase{"CtrlLeftOnce", {{VK_LEFT, {ssCtrl}}}, 8, 0},
                      MoveCase{"CtrlLeftTwice", {{VK_LEFT, {ssCtrl}}, {VK_LEFT, {ssCtrl}}}, 4, 0},
                      MoveCase{"CtrlShiftRightFromHome", {{VK_HOME, {}}, {VK_RIGHT, {ssCtrl, ssShift}}}, 0, 4},
                      MoveCase{"LeftCollapsesToTheSelectionStart", {{VK_LEFT, {ssShift}}, {VK_LEFT, {ssShift}}, {VK_LEFT, {}}}, 11, 0},
                      MoveCase{"RightStopsAtTheEnd", {{VK_RIGHT, {}}, {VK_RIGHT, {ssShift}}}, 13, 0},
                      MoveCase{"CtrlA", {{'A', {ssCtrl}}}, 0, 13}),
    [](const ::testing::TestParamInfo<MoveCase>& p) { return std::string(p.param.name); });

// The pause keeps the double click apart from the click made in SetUp. x = 31 lies inside "two",
// and cutting the word leaves two spaces together.
TEST_F(EditTyping, CutAndPasteMoveAWordThroughTheClipboard) {
  Input.Type("one two three");
  Input.Wait(1000);
  Input.DoubleClick(edit, TPoint(XOf(5), 8));  // inside "two"
  EXPECT_EQ(edit->SelText(), "two");
  Input.Key('X', {ssCtrl});
  EXPECT_EQ(edit->Text(), "one  three");
  EXPECT_EQ(Clipboard()->AsText(), "two");
  Input.Key(VK_END);
  Input.Key('V', {ssCtrl});
  EXPECT_EQ(edit->Text(), "one  threetwo");
  Input.Key(VK_HOME, {ssShift});
  Input.Key(VK_INSERT, {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "one  threetwo");
  // Pasting into one line keeps what comes before the first line break.
  Clipboard()->SetAsText("first\r\nsecond");
  Input.Key(VK_INSERT, {ssShift});
  EXPECT_EQ(edit->Text(), "first");
}

// Worked numbers: dragging from x = 7 to 25 selects characters 1 to 3, and a Shift-click at x = 37
// extends from the same anchor to length 5. x = 180 is past the text's end at 49.
TEST_F(EditTyping, DraggingTheMouseSelectsAndShiftClickExtends) {
  Input.Type("abcdefgh");
  Input.Wait(1000);
  const TPoint from = edit->ClientToScreen(TPoint(XOf(1), 8));
  const TPoint to = edit->ClientToScreen(TPoint(XOf(4), 8));
  Input.Drag(from, to);
  EXPECT_EQ(edit->SelStart(), 1);
  EXPECT_EQ(edit->SelLength(), 3);
  Input.Wait(1000);
  Input.Click(edit, TPoint(XOf(6), 8), mbLeft, {ssShift});
  EXPECT_EQ(edit->SelStart(), 1);
  EXPECT_EQ(edit->SelLength(), 5);
  // A click past the end puts the caret at the end.
  Input.Wait(1000);
  Input.Click(edit, TPoint(180, 8));
  EXPECT_EQ(edit->SelStart(), 8);
  EXPECT_EQ(edit->SelLength(), 0);
}

// Undo holds a single step, so a second Ctrl+Z redoes the delete and CanUndo stays true. After
// ClearUndo, Ctrl+Z changes nothing.
TEST_F(EditTyping, UndoTakesBackTheLastChangeAndASecondUndoRedoesIt) {
  Input.Type("abc");
  Input.Key(VK_LEFT, {ssShift});
  Input.Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), "ab");
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "abc");
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ab");
  // A run of typing is one step.
  Input.Type("xyz");
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ab");
  EXPECT_TRUE(edit->CanUndo());
  edit->ClearUndo();
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(edit->Text(), "ab");
}

TEST_F(EditTyping, ExtremeInputNeverLeavesTheText) {
  // Keys and messages at the edges of an empty and of a full edit keep positions in range.
  Input.Key(VK_BACK);
  Input.Key(VK_DELETE);
  Input.Key(VK_LEFT, {ssCtrl});
  // Positions are clamped to 0..3 once "abc" is there. A negative length selects backwards, so
  // start 1 with length -10 gives start 0 and length 1.
  edit->SetSelStart(-5);
  EXPECT_EQ(edit->SelStart(), 0);
  Input.Type("abc");
  edit->SetSelStart(100);
  EXPECT_EQ(edit->SelStart(), 3);
  edit->SetSelLength(100);
  EXPECT_EQ(edit->SelLength(), 0);
  edit->SetSelStart(1);
  edit->SetSelLength(-10);
  EXPECT_EQ(edit->SelStart(), 0);
  EXPECT_EQ(edit->SelLength(), 1);
  // EM_SETSEL clamps 99 to the end, selecting "c". EM_POSFROMCHAR answers -1 past the text, and
  // EM_REPLACESEL with no string deletes the selection.
  edit->Perform(EM_SETSEL, 2, 99);
  EXPECT_EQ(edit->SelText(), "c");
  EXPECT_EQ(edit->Perform(EM_POSFROMCHAR, 99), -1);
  edit->Perform(EM_REPLACESEL, 0, static_cast<LPARAM>(0));
  EXPECT_EQ(edit->Text(), "ab");
}

}  // namespace edittest
