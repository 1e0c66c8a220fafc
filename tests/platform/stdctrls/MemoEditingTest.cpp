// A user writes several lines into a memo; its Lines and its Text follow each other.
#include "platform/stdctrls/Memo.h"
#include "tests/platform/stdctrls/EditTestSupport.h"

namespace edittest {

class MemoEditing : public EditDesktopTest {
 protected:
  void SetUp() override {
    EditDesktopTest::SetUp();
    memo = Place<TMemo>(10, 10, 200, 100);
    CountChanges(memo);
  }
  TMemo* memo = nullptr;
};

TEST_F(MemoEditing, EnterStartsANewLineAndLinesFollowTheTyping) {
  Input.Click(memo);
  Input.Type("first");
  Input.Key(VK_RETURN);
  Input.Type("second");
  EXPECT_EQ(memo->Text(), "first\r\nsecond");
  ASSERT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), "second");
  EXPECT_EQ(memo->CaretPosition(), TPoint(6, 1));
  // The line break is one step for the caret and one Backspace.
  Input.Key(VK_HOME);
  Input.Key(VK_LEFT);
  EXPECT_EQ(memo->CaretPosition(), TPoint(5, 0));
  Input.Key(VK_RIGHT);
  Input.Key(VK_BACK);
  EXPECT_EQ(memo->Text(), "firstsecond");
  EXPECT_EQ(memo->Lines()->Count(), 1);
}

// From column 5, Down onto "ab" clamps to column 2, and the next Down restores 5. Two Shift+Up
// moves select from (5,2) back to (5,0).
TEST_F(MemoEditing, UpAndDownKeepTheColumnAcrossShortLines) {
  memo->SetText("abcdef\r\nab\r\nabcdef");
  Input.Click(memo);
  memo->SetCaretPosition(TPoint(5, 0));
  Input.Key(VK_DOWN);
  EXPECT_EQ(memo->CaretPosition(), TPoint(2, 1));
  Input.Key(VK_DOWN);
  EXPECT_EQ(memo->CaretPosition(), TPoint(5, 2));
  Input.Key(VK_UP, {ssShift});
  Input.Key(VK_UP, {ssShift});
  EXPECT_EQ(memo->CaretPosition(), TPoint(5, 0));
  EXPECT_EQ(memo->SelText(), "f\r\nab\r\nabcde");
  Input.Key(VK_END, {ssCtrl});
  EXPECT_EQ(memo->CaretPosition(), TPoint(6, 2));
  Input.Key(VK_HOME, {ssCtrl, ssShift});
  EXPECT_EQ(memo->SelLength(), Length(memo->Text()));
}

TEST_F(MemoEditing, ChangingLinesInCodeReplacesTheTextAndFiresOnChange) {
  memo->Lines()->Add("one");
  EXPECT_EQ(changes, 1);
  memo->Lines()->Add("two");
  EXPECT_EQ(memo->Text(), "one\r\ntwo\r\n");
  EXPECT_EQ(changes, 2);
  memo->Lines()->SetStrings(0, "uno");
  EXPECT_EQ(memo->Text(), "uno\r\ntwo\r\n");
  memo->SetText("a\nb");
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(1), "b");
  EXPECT_EQ(memo->Perform(EM_GETLINECOUNT), 2);
  EXPECT_EQ(memo->Perform(EM_LINEINDEX, 1), 2);
  EXPECT_EQ(memo->Perform(EM_LINELENGTH, 2), 1);
  EXPECT_EQ(memo->Perform(EM_LINEFROMCHAR, 2), 1);
}

TEST_F(MemoEditing, PastedLinesArriveWholeAndClickingPicksTheLine) {
  Input.Click(memo);
  Clipboard()->SetAsText("x\ny\nz");
  Input.Key('V', {ssCtrl});
  EXPECT_EQ(memo->Lines()->Count(), 3);
  EXPECT_EQ(memo->Text(), "x\r\ny\r\nz");
  Input.Wait(1000);
  const Integer top = memo->FormattingRect().Top;
  Input.Click(memo, TPoint(1 + 6 + 2, top + 13 + 5));  // line 1, after "y"
  EXPECT_EQ(memo->CaretPosition(), TPoint(1, 1));
  // Ctrl+Z takes the paste back.
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(memo->Text(), "");
}

// Twenty lines of 13 pixels exceed the 100-pixel memo, so the caret row is only in view if the
// memo scrolled.
TEST_F(MemoEditing, ManyLinesScrollToKeepTheCaretInView) {
  Input.Click(memo);
  for (int i = 0; i < 20; ++i) {
    Input.Type("line");
    Input.Key(VK_RETURN);
  }
  const TRect r = memo->FormattingRect();
  const TPoint caret = memo->PosFromChar(memo->SelStart());
  EXPECT_GE(caret.Y, r.Top);
  EXPECT_LE(caret.Y + 13, r.Bottom);
  Input.Key(VK_PRIOR);
  Input.Key(VK_HOME, {ssCtrl});
  EXPECT_EQ(memo->PosFromChar(0).Y, r.Top);
}

TEST_F(MemoEditing, LinesLoadFromAndSaveToAFile) {
  const String file = ::testing::TempDir() + "memo-lines.txt";
  memo->SetText("alpha\r\nbeta");
  memo->Lines()->SaveToFile(file);
  memo->Clear();
  changes = 0;
  memo->Lines()->LoadFromFile(file);
  EXPECT_GE(changes, 1);
  // Loading gives every line a trailing "\r\n", including the last.
  EXPECT_EQ(memo->Text(), "alpha\r\nbeta\r\n");
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Lines()->Strings(0), "alpha");
  std::remove(file.c_str());
}

}  // namespace edittest

namespace edittest {

TEST_F(MemoEditing, TheScrollBarAndTheWheelScrollTheLines) {
  memo->SetScrollBars(ssVertical);
  String text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  memo->SetText(text);
  Pump();
  TScrollInfo info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(memo->Handle(), SB_VERT, info));
  EXPECT_EQ(info.nMax, 30);
  EXPECT_EQ(info.nPos, 0);
  const Integer top = memo->FormattingRect().Top;
  memo->Perform(WM_VSCROLL, MakeWParam(SB_LINEDOWN, 0));
  memo->Perform(WM_VSCROLL, MakeWParam(SB_LINEDOWN, 0));
  EXPECT_EQ(memo->PosFromChar(memo->Perform(EM_LINEINDEX, 2)).Y, top);
  EXPECT_EQ(GetScrollPos(memo->Handle(), SB_VERT), 2);
  Input.MoveTo(memo);
  Input.Wheel(-1);
  EXPECT_EQ(GetScrollPos(memo->Handle(), SB_VERT), 5);
  memo->Perform(WM_VSCROLL, MakeWParam(SB_TOP, 0));
  EXPECT_EQ(memo->PosFromChar(0).Y, top);
}

}  // namespace edittest
