// The edit kinds as a user types: Text, Char, Memo, and Value with its keys and up-down.
#include "tests/design/PropItemSample.h"
#include "tests/design/PropListTestSupport.h"

namespace designtest {
namespace {

// Each test gets a shown window, a sample on the form and a plain list over it. Focus clicks a
// control and pumps, so the keys typed next go to it.
class PropItemsEditTest : public PropListTest {
 protected:
  void SetUp() override {
    PropListTest::SetUp();
    sample = TPropSample::Create(form);
    sample->SetName("Sample1");
    list = MakeList<TPropList>(sample);
    other = Check("Other", 300, 300);
    ShowWindow();
  }
  void Load() {
    list->LoadPropList();
    Pump();
  }
  void Focus(TWinControl* control) {
    Input.Click(control, TPoint(4, 8));
    Pump();
  }
  void Key(Word key, TShiftState shift = {}) {
    Input.Key(key, shift);
    Pump();
  }
  void Type(const String& text) {
    Input.Type(text);
    Pump();
  }

  TPropSample* sample = nullptr;
  TPropList* list = nullptr;
  TCheckBox* other = nullptr;
};

// Typed text is written only on Enter or on leaving the control. Trace: nothing after typing,
// Hello after Enter, World after Tab, which makes two writes in all.
TEST_F(PropItemsEditTest, TextCommitsOnEnterAndOnLeaving) {
  auto* edit = Place<TEdit>("Caption", 10, 30, 120, nullptr, "Caption");
  list->AddTextProp("Caption", edit);
  Load();
  Focus(edit);
  edit->SelectAll();
  Type("Hello");
  EXPECT_EQ(sample->Caption, "");
  Key(VK_RETURN);
  EXPECT_EQ(sample->Caption, "Hello");
  Load();  // as the window does once the form is modified
  // Once written, the caption is off its default, so the reloaded edit shows bold.
  EXPECT_TRUE(edit->Font()->Style().Contains(fsBold));
  edit->SelectAll();
  Type("World");
  Key(VK_TAB);
  EXPECT_EQ(sample->Caption, "World");
  EXPECT_EQ(designer->ModifiedCount(), 2);
}

// AddCharProp limits the edit to one character. Clearing it and pressing Enter writes character 0.
TEST_F(PropItemsEditTest, CharTakesOneCharacterAndEmptyWritesZero) {
  auto* edit = Place<TEdit>("Letter", 10, 30);
  list->AddCharProp("Letter", edit);
  EXPECT_EQ(edit->MaxLength(), 1);
  Load();
  EXPECT_EQ(edit->Text(), "x");
  Focus(edit);
  edit->SelectAll();
  Type("z");
  Key(VK_RETURN);
  EXPECT_EQ(sample->Letter, U'z');
  edit->SelectAll();
  Key(VK_DELETE);
  Key(VK_RETURN);
  EXPECT_EQ(sample->Letter, 0u);
}

// In the memo, Enter starts a new line; only Alt+Enter or Tab write the lines. A reload then shows
// bold, since the list is no longer empty.
TEST_F(PropItemsEditTest, MemoCommitsOnAltEnterAndOnLeaving) {
  auto* memo = Place<TMemo>("Lines", 10, 30, 200);
  memo->SetHeight(80);
  list->AddMemoProp("Lines", memo);
  Load();
  EXPECT_TRUE(memo->Font()->Style().Empty());
  Focus(memo);
  Type("one");
  Key(VK_RETURN);
  Type("two");
  EXPECT_EQ(sample->Lines()->Count(), 0);
  Key(VK_RETURN, {ssAlt});
  ASSERT_EQ(sample->Lines()->Count(), 2);
  EXPECT_EQ(sample->Lines()->Strings(1), "two");
  Type("!");
  Key(VK_TAB);
  EXPECT_EQ(sample->Lines()->Strings(1), "two!");
  Load();
  EXPECT_TRUE(memo->Font()->Style().Contains(fsBold));
}

// Page Up and Page Down step by 10 and stop at the Integer limits without overflowing: 2147483640
// + 10 gives 2147483647. With Ctrl they jump to the bounds given to AddValueProp. The smallest
// Integer is written as -2147483647 - 1, because 2147483648 is no int literal.
TEST_F(PropItemsEditTest, ValueKeysAcrossTheWholeIntegerRange) {
  struct Case {
    Integer start;
    Word key;
    bool ctrl;
    Integer expected;
  };
  const Case cases[] = {
      {0, VK_PRIOR, false, 10},
      {0, VK_NEXT, false, -10},
      {2147483640, VK_PRIOR, false, 2147483647},
      {2147483647, VK_PRIOR, false, 2147483647},
      {-2147483640, VK_NEXT, false, -2147483647 - 1},
      {-2147483647 - 1, VK_NEXT, false, -2147483647 - 1},
      {5, VK_PRIOR, true, 2147483647},
      {5, VK_NEXT, true, -2147483647 - 1},
  };
  TEdit* edit = SpinEdit("Low", 10, 30);
  // The item's range is the whole Integer range.
  list->AddValueProp("Low", edit, MinInt, MaxInt);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + (c.ctrl ? " ctrl " : " ") + std::to_string(c.key));
    sample->Low = c.start;
    Load();
    Focus(edit);
    Key(c.key, c.ctrl ? TShiftState{ssCtrl} : TShiftState{});
    EXPECT_EQ(edit->Text(), std::to_string(c.expected));
    Key(VK_RETURN);
    EXPECT_EQ(sample->Low, c.expected);
  }
}

// Text that is no number is put back to the last value, 20, with both of its digits selected, and
// nothing is written. A click on the middle of the up-down's next button writes 21 at once, as one
// modification.
TEST_F(PropItemsEditTest, ValueRejectsTextThatIsNoNumberAndCommitsArrowClicks) {
  TEdit* edit = SpinEdit("Loose", 10, 30, nullptr, "Loose");
  list->AddValueProp("Loose", edit, 0, 100);
  sample->Loose = 20;
  Load();
  EXPECT_EQ(edit->Alignment(), taRightJustify);
  EXPECT_EQ(SpinOf(edit)->Hint(), " property Loose: Integer");
  Focus(edit);
  edit->SelectAll();
  Type("abc");
  Key(VK_RETURN);
  EXPECT_EQ(edit->Text(), "20");
  EXPECT_EQ(edit->SelLength(), 2);
  EXPECT_EQ(sample->Loose, 20);
  EXPECT_EQ(designer->ModifiedCount(), 0);

  TUpDown* spin = SpinOf(edit);
  const TRect next = spin->ButtonRect(btNext);
  Input.Click(spin, TPoint((next.Left + next.Right) / 2, (next.Top + next.Bottom) / 2));
  Pump();
  EXPECT_EQ(sample->Loose, 21);
  EXPECT_EQ(designer->ModifiedCount(), 1);
}

}  // namespace
}  // namespace designtest
