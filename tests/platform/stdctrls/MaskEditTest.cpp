// A user types into masked edits: literals stay, slots take only what fits, and leaving an
// unfinished text is refused with the mask error.
#include "platform/stdctrls/MaskEdit.h"
#include "platform/ui/Application.h"
#include "tests/platform/stdctrls/EditTestSupport.h"

namespace edittest {

// Fixture with two masked edits; `other` only exists so a test can try to move the focus away from
// `edit`.
class MaskEditTyping : public EditDesktopTest {
 protected:
  void SetUp() override {
    EditDesktopTest::SetUp();
    edit = Place<TMaskEdit>(10, 10, 200, 21);
    other = Place<TMaskEdit>(10, 50, 200, 21);
    // Feeds the `changes` counter that TextSetInCodeIsFittedAndFiresOnChange resets and checks
    // after each setter.
    CountChanges(edit);
  }
  TMaskEdit* edit = nullptr;
  TMaskEdit* other = nullptr;
};

// In a mask such as "000;1;_", the second field 1 keeps literals in Text() and 0 drops them, and
// the third field is the blank shown in empty slots. Text() shows blanks as spaces; for example,
// "1x2" gives EditText "12_" and Text "12 ".
struct MaskCase {
  const char* name;
  const char* mask;
  const char* typed;
  const char* editText;
  const char* text;
};

class MaskTypingCases : public MaskEditTyping, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTypingCases, TypedCharactersFillTheSlots) {
  const MaskCase& c = GetParam();
  edit->SetEditMask(c.mask);
  // A click at x=1 lands before the first character, so typing starts in the first slot.
  Input.Click(edit, TPoint(1, 8));
  Input.Type(c.typed);
  EXPECT_EQ(edit->EditText(), c.editText);
  EXPECT_EQ(edit->Text(), c.text);
}

// The lambda turns each case's name into the test name suffix, so names must stay unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskTypingCases,
    ::testing::Values(
        MaskCase{"DateWithLiterals", "!99/99/0000;1;_", "12252024", "12/25/2024", "12/25/2024"},
        MaskCase{"LiteralsLeftOutOfText", "(000) 000-0000;0;_", "5551234567", "(555) 123-4567", "5551234567"},
        MaskCase{"TypedLiteralStepsOver", "00-00;1;_", "12-34", "12-34", "12-34"},
        MaskCase{"WrongCharacterIsRefused", "000;1;_", "1x2", "12_", "12 "},
        MaskCase{"UpperCaseSlots", ">LLL<ll;1;*", "abcDE", "ABCde", "ABCde"},
        MaskCase{"DigitOrSign", "#99;1;_", "-42", "-42", "-42"},
        MaskCase{"OwnBlank", "000;1;#", "7", "7##", "7  "}),
    [](const ::testing::TestParamInfo<MaskCase>& p) { return std::string(p.param.name); });

// After "1234" the edit shows "12/34". Two Backspaces blank 4 and 3. The third steps back over the
// '/' literal and blanks 2. Home then Shift+End selects the whole text, and Delete blanks every
// slot while '/' stays.
TEST_F(MaskEditTyping, BackspaceAndDeleteBlankSlotsAndKeepLiterals) {
  edit->SetEditMask("00/00;1;_");
  Input.Click(edit, TPoint(1, 8));
  Input.Type("1234");
  Input.Key(VK_BACK);
  Input.Key(VK_BACK);
  EXPECT_EQ(edit->EditText(), "12/__");
  Input.Key(VK_BACK);
  EXPECT_EQ(edit->EditText(), "1_/__");
  Input.Key(VK_HOME, {});
  Input.Key(VK_END, {ssShift});
  Input.Key(VK_DELETE);
  EXPECT_EQ(edit->EditText(), "__/__");
  // Undo brings the text back.
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(edit->EditText(), "1_/__");
}

// The six pasted digits fill six slots with '-' put between. Text() leaves '-' out because the
// second mask field is 0, but cutting copies EditText with the literal.
TEST_F(MaskEditTyping, PastedTextGoesThroughTheMask) {
  edit->SetEditMask("000-000;0;_");
  Input.Click(edit, TPoint(1, 8));
  Clipboard()->SetAsText("123456");
  Input.Key('V', {ssCtrl});
  EXPECT_EQ(edit->EditText(), "123-456");
  EXPECT_EQ(edit->Text(), "123456");
  Input.Key(VK_HOME, {ssShift});
  Input.Key('X', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "123-456");
  EXPECT_EQ(edit->EditText(), "___-___");
}

TEST_F(MaskEditTyping, TextSetInCodeIsFittedAndFiresOnChange) {
  edit->SetEditMask("00:00;1;_");
  changes = 0;
  edit->SetText("12:3");
  EXPECT_EQ(edit->EditText(), "12:3_");
  EXPECT_EQ(changes, 1);
  // '9' fits, 'x' is refused and leaves a blank, ':' matches the literal, "45" fill the last
  // slots, and "extra" has no slot left.
  edit->SetEditText("9x:45extra");
  EXPECT_EQ(edit->EditText(), "9_:45");
  EXPECT_EQ(changes, 2);
  // Dropping the mask keeps the text.
  edit->SetEditMask("");
  EXPECT_FALSE(edit->IsMasked());
  EXPECT_EQ(edit->Text(), "9 :45");
}

// "12" in "000-00" leaves the third required '0' slot blank, so the error puts the caret at index
// 2.
TEST_F(MaskEditTyping, ValidateEditRaisesTheMaskErrorAtTheFirstMissingSlot) {
  edit->SetEditMask("000-00;1;_");
  edit->SetText("12");
  try {
    edit->ValidateEdit();
    FAIL() << "no mask error";
  } catch (const EDBEditError& e) {
    EXPECT_NE(e.Message().find("Invalid input value"), String::npos);
  }
  EXPECT_EQ(edit->SelStart(), 2);
  edit->SetText("123-45");
  EXPECT_NO_THROW(edit->ValidateEdit());
  // Optional slots may stay blank.
  edit->SetEditMask("099;1;_");
  edit->SetText("1");
  EXPECT_NO_THROW(edit->ValidateEdit());
}

// The refused exit is reported through Application rather than thrown out of the click, so the
// test reads ShownExceptions. Home and two Rights reach slot 2, and "34" completes the text. Only
// the second click moves focus, and OnExit fires just once.
TEST_F(MaskEditTyping, LeavingAnUnfinishedTextKeepsTheFocusAndSkipsOnExit) {
  edit->SetEditMask("0000;1;_");
  Integer exits = 0;
  edit->OnExit = [&](TObject*) { ++exits; };
  Input.Click(edit, TPoint(1, 8));
  Input.Type("12");
  Input.Wait(1000);
  Input.Click(other);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(exits, 0);
  ASSERT_FALSE(Application->ShownExceptions().empty());
  Input.Key(VK_HOME);
  Input.Key(VK_RIGHT);
  Input.Key(VK_RIGHT);
  Input.Type("34");
  EXPECT_EQ(edit->EditText(), "1234");
  Input.Wait(1000);
  Input.Click(other);
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(exits, 1);
}

TEST_F(MaskEditTyping, EscapeResetsTheTextFromBeforeEditing) {
  edit->SetEditMask("000;1;_");
  edit->SetText("123");
  Input.Click(edit, TPoint(1, 8));
  // Typing overwrites slots instead of inserting, so "98" over "123" gives "983".
  Input.Type("98");
  EXPECT_EQ(edit->EditText(), "983");
  Input.Key(VK_ESCAPE);
  EXPECT_EQ(edit->EditText(), "123");
  EXPECT_FALSE(edit->Modified());
}

// Escaped parentheses are literals. With literals kept, "(12" fills two slots and leaves the third
// blank, giving "(12_)". An empty mask or ";;" returns the text unchanged.
TEST(EditMaskFormat, FormatsTextAndIgnoresBrokenMasks) {
  struct Case {
    const char* mask;
    const char* text;
    const char* shown;
  } cases[] = {
      {"00/00/00;0;_", "010224", "01/02/24"},
      {"\\(000\\);1;_", "(12", "(12_)"},
      {"", "as is", "as is"},
      {"0\\", "5", "5"},  // a trailing escape is dropped
      {";;", "x", "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMaskText(c.mask, c.text), c.shown) << c.mask;
}

}  // namespace edittest
