// A memo that wraps its long lines: typing, the caret going by shown rows, and the real lines
// kept in Lines. Characters are 6 pixels wide; the text area is 10 characters wide.
#include "platform/stdctrls/Memo.h"
#include "platform/ui/ScrollBars.h"
#include "tests/platform/stdctrls/EditTestSupport.h"

namespace edittest {

class MemoWordWrap : public EditDesktopTest {
 protected:
  void SetUp() override {
    EditDesktopTest::SetUp();
    memo = Place<TMemo>(10, 10, 120, 100);
    NarrowTo(10);
  }
  // The text area: `chars` characters wide.
  void NarrowTo(Integer chars) {
    TRect r(1, 1, 1 + chars * 6, 90);
    memo->Perform(EM_SETRECTNP, 0, &r);
  }
  // The row a position shows on (0 = the top row).
  Integer RowOf(Integer pos) {
    return (memo->PosFromChar(pos).Y - memo->FormattingRect().Top) / 13;
  }
  // The first position of each row.
  std::vector<Integer> RowStarts() {
    std::vector<Integer> starts;
    const Integer size = Length(memo->Text());
    Integer last = -1;
    for (Integer pos = 0; pos <= size; ++pos) {
      const Integer row = RowOf(pos);
      if (row != last) starts.push_back(pos);
      last = row;
    }
    return starts;
  }
  TMemo* memo = nullptr;
};

TEST_F(MemoWordWrap, LongLinesBreakAfterTheLastBlankThatFits) {
  struct Case {
    const char* text;
    std::vector<Integer> rowStarts;
  };
  const Case cases[] = {
      {"aaa bbb ccc ddd", {0, 8}},
      {"abcdefghijklmnop", {0, 10}},          // no blank: inside the word
      {"one two      three", {0, 13}},        // the blanks at the break stay above
      {"short\r\nline two is long", {0, 7, 16}},
      {"exactly10!", {0}},
      {"", {0}},
  };
  for (const Case& c : cases) {
    memo->SetText(c.text);
    EXPECT_EQ(RowStarts(), c.rowStarts) << c.text;
    EXPECT_EQ(memo->Lines()->Text(), memo->Text().empty() ? "" : String(c.text) + "\r\n") << c.text;
  }
}

TEST_F(MemoWordWrap, TypingWrapsAsTheLineGrowsAndLinesKeepTheRealLine) {
  Input.Click(memo);
  Input.Type("aaa bbb cc");
  EXPECT_EQ(RowOf(memo->CaretPos()), 0);
  Input.Type("c ddd eee");
  EXPECT_EQ(memo->Text(), "aaa bbb ccc ddd eee");
  EXPECT_EQ(RowStarts(), (std::vector<Integer>{0, 8, 16}));
  EXPECT_EQ(RowOf(memo->CaretPos()), 2);
  ASSERT_EQ(memo->Lines()->Count(), 1);
  EXPECT_EQ(memo->Lines()->Strings(0), "aaa bbb ccc ddd eee");
  EXPECT_EQ(memo->CaretPosition(), TPoint(19, 0));
  // Deleting lets the rest come back up.
  Input.Key(VK_HOME, {ssCtrl});
  Input.Key(VK_DELETE, {ssCtrl});
  EXPECT_EQ(memo->Text(), "bbb ccc ddd eee");
  EXPECT_EQ(RowStarts(), (std::vector<Integer>{0, 8}));
}

TEST_F(MemoWordWrap, TheCaretGoesByShownRows) {
  memo->SetText("aaa bbb ccc ddd eee");  // rows: "aaa bbb ", "ccc ddd ", "eee"
  Input.Click(memo);
  memo->SetSelStart(19);
  struct Step {
    Word key;
    Integer caret;
  };
  const Step steps[] = {
      {VK_UP, 11}, {VK_UP, 3},      // the column stays
      {VK_DOWN, 11}, {VK_DOWN, 19},
      {VK_HOME, 16}, {VK_UP, 8},
      {VK_END, 15},                 // before the blank that ends the row
      {VK_RIGHT, 16}, {VK_LEFT, 15},
      {VK_HOME, 8}, {VK_LEFT, 7},
  };
  for (const Step& s : steps) {
    Input.Key(s.key);
    EXPECT_EQ(memo->CaretPos(), s.caret) << "after key " << s.key;
  }
  // A click on a row puts the caret there.
  const TRect r = memo->FormattingRect();
  Input.Click(memo, TPoint(r.Left + 2 * 6, r.Top + 13 + 5));
  EXPECT_EQ(memo->CaretPos(), 10);
}

TEST_F(MemoWordWrap, ScrollingFollowsTheRows) {
  memo->SetScrollBars(ssVertical);
  NarrowTo(10);
  memo->SetText("aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll mmm nnn ooo ppp qqq rrr sss ttt");
  TScrollInfo info;
  info.fMask = SIF_ALL;
  GetScrollInfo(memo->Handle(), SB_VERT, info);
  EXPECT_EQ(info.nMax, 9);  // ten rows of one line
  Input.Click(memo);
  Input.Key(VK_END, {ssCtrl});
  // The caret's row is in view.
  const TPoint caret = memo->PosFromChar(memo->CaretPos());
  EXPECT_GE(caret.Y, memo->FormattingRect().Top);
  EXPECT_LT(caret.Y + 13, memo->FormattingRect().Bottom + 1);
}

TEST_F(MemoWordWrap, WithoutWrappingOrWithAHorizontalBarOneRowPerLine) {
  const char* text = "aaa bbb ccc ddd eee";
  struct Case {
    const char* name;
    bool wordWrap;
    TScrollStyle bars;
    bool wraps;
  };
  const Case cases[] = {{"wrap", true, ssNone, true},
                        {"wrap off", false, ssNone, false},
                        {"horizontal bar", true, ssHorizontal, false},
                        {"both bars", true, ssBoth, false},
                        {"vertical bar", true, ssVertical, true}};
  for (const Case& c : cases) {
    memo->SetWordWrap(c.wordWrap);
    memo->SetScrollBars(c.bars);
    NarrowTo(10);
    memo->SetText(text);
    EXPECT_EQ(RowStarts().size(), c.wraps ? 3u : 1u) << c.name;
  }
}

TEST_F(MemoWordWrap, AWiderMemoWrapsAgain) {
  memo->SetText("aaa bbb ccc ddd eee");
  EXPECT_EQ(RowStarts().size(), 3u);
  NarrowTo(16);
  EXPECT_EQ(RowStarts(), (std::vector<Integer>{0, 16}));
  memo->Perform(EM_SETRECTNP, 0, 0);  // back to the client area: 120 pixels hold it all
  EXPECT_EQ(RowStarts(), std::vector<Integer>{0});
}

TEST_F(MemoWordWrap, WrappedRowsShowTheirText) {
  memo->SetText("aaa bbb ccc");
  Pump();
  const TRect r = memo->FormattingRect();
  // Ink of "ccc" on the second row, nothing past the first row's words on the first.
  auto inkIn = [&](TRect box) {
    Integer n = 0;
    for (Integer y = box.Top; y < box.Bottom; ++y)
      for (Integer x = box.Left; x < box.Right; ++x) n += PixelOf(memo, x, y) != ColorToRGB(clWindow);
    return n;
  };
  EXPECT_GT(inkIn(TRect(r.Left, r.Top + 13, r.Left + 18, r.Top + 26)), 5);
  EXPECT_EQ(inkIn(TRect(r.Left + 8 * 6, r.Top, r.Right, r.Top + 13)), 0);
}

}  // namespace edittest
