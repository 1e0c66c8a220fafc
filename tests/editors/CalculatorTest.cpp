// The calculator: key sequences and their displays, the keys of the keyboard and the key pad,
// and the result written back into a grid cell.
#include <map>

#include "tests/editors/DataListTestSupport.h"

namespace datalisttest {

namespace {

// Words of a key sequence that stand for one key; any other word types its characters.
const std::map<std::string, Char> CalculatorKeyWords = {
    {"C", 27},      {"CE", 127},   {"BS", 8},    {"+/-", U'_'}, {"sqrt", U'@'},
    {"1/x", U'R'},  {"MS", 19},    {"MR", 18},   {"MC", 12},    {"M+", 16}};

}  // namespace

class CalculatorTest : public DataListTest {
 protected:
  void SetUp() override {
    DataListTest::SetUp();
    host = MakeLooseHost<TVnDBGridCalculator>();
    calc = host->PopupList();
    ASSERT_NE(calc, nullptr);
  }
  // Runs the words of a sequence ("2 + 3 ="), each failed key abandoned as the message loop
  // would abandon it.
  void Run(const std::string& sequence) {
    size_t start = 0;
    while (start < sequence.size()) {
      size_t end = sequence.find(' ', start);
      if (end == std::string::npos) end = sequence.size();
      const std::string word = sequence.substr(start, end - start);
      start = end + 1;
      if (word.empty()) continue;
      auto named = CalculatorKeyWords.find(word);
      if (named != CalculatorKeyWords.end()) Press(named->second);
      else
        for (char c : word) Press(static_cast<Char>(c));
    }
  }
  void Press(Char key) {
    try {
      calc->Operate(key);
    } catch (const EAbort&) {
    }
  }

  TVnDBGridCalculator* host = nullptr;
  TVnDBPopupCalculator* calc = nullptr;
};

TEST_F(CalculatorTest, KeySequencesShowTheirResults) {
  struct Case {
    const char* keys;
    const char* display;
    Integer beeps;
  };
  const Case cases[] = {
      // operations, repeated equals, a new calculation after a result
      {"2 + 3 =", "5", 0},
      {"2 + 3 = =", "8", 0},
      {"2 + 3 = 7 + 1 =", "8", 0},
      {"2 + 3 + 4 =", "9", 0},
      {"2 + - 5 =", "-3", 0},
      {"6 * 7 =", "42", 0},
      {"5 - 8 =", "-3", 0},
      {"1 / 3 =", "0.333333333333333", 0},
      {"0.1 + 0.2 =", "0.3", 0},
      // percent and the functions
      {"200 + 10 %", "20", 0},
      {"200 + 10 % =", "220", 0},
      {"9 sqrt", "3", 0},
      {"4 1/x", "0.25", 0},
      {"4 +/- sqrt", "-4", 1},
      {"0 1/x", "0", 1},
      // division by zero: a beep, the display stays and the total is kept
      {"5 / 0 =", "0", 1},
      {"5 / 0 = 2 =", "2.5", 1},
      // sign, backspace and the decimal separator
      {"+/-", "0", 0},
      {"5 +/-", "-5", 0},
      {"5 +/- +/-", "5", 0},
      {"7 +/- BS", "0", 0},
      {"12 BS", "1", 0},
      {"2 + 3 = BS", "5", 1},
      {"1.5.", "1.5", 1},
      {"0.5 +/- BS", "-0.", 0},
      {"0. +/- BS", "0", 0},
      // clearing and memory
      {"2 + 3 = CE 4 =", "6", 0},
      {"2 + 3 C 4 =", "4", 0},
      {"7 MS C MR", "7", 0},
      {"3 M+ 4 M+ MR", "7", 0},
      {"3 MS MC MR", "0", 0},
      {"3 MS 5 + MR =", "8", 0},
  };
  for (const Case& c : cases) {
    calc->Clear(true);
    Run("MC");
    beeps = 0;
    Run(c.keys);
    EXPECT_EQ(calc->DisplayText(), c.display) << c.keys;
    EXPECT_EQ(beeps, c.beeps) << c.keys;
  }
}

TEST_F(CalculatorTest, TheResultCompletesAPendingOperation) {
  Run("2 + 3");
  EXPECT_EQ(calc->Result(), "5");
  EXPECT_EQ(calc->DisplayText(), "5");
  Run("5 / 0");
  EXPECT_THROW(calc->Result(), EAbort);
  EXPECT_EQ(beeps, 1);
}

TEST_F(CalculatorTest, ASetResultResetsTheCalculatorAndRefusesNonNumbers) {
  Run("7 MS 2 +");
  calc->SetResult("12.5");
  EXPECT_EQ(calc->DisplayText(), "12.5");
  EXPECT_EQ(calc->Result(), "12.5");  // nothing was pending any more
  Run("MR");
  EXPECT_EQ(calc->DisplayText(), "7");  // the memory is the popup's, kept across openings
  calc->SetResult("ten");
  EXPECT_EQ(calc->DisplayText(), "0");
  EXPECT_EQ(beeps, 1);
  calc->SetResult("");
  EXPECT_EQ(calc->DisplayText(), "0");
  EXPECT_EQ(beeps, 1);
}

TEST_F(CalculatorTest, TheLocalesDecimalSeparatorIsTypedForCommaAndPoint) {
  const Char saved = FormatSettings.DecimalSeparator;
  FormatSettings.DecimalSeparator = U',';
  auto back = Finally([saved] { FormatSettings.DecimalSeparator = saved; });
  Run("1.5 + 1,25 =");
  EXPECT_EQ(calc->DisplayText(), "2,75");
}

TEST_F(CalculatorTest, DeleteAndF9WorkOnlyWithoutShiftKeys) {
  Run("8 +/-");
  ASSERT_EQ(calc->DisplayText(), "-8");
  Word key = VK_F9;
  calc->KeyDown(key, {ssShift});
  EXPECT_EQ(calc->DisplayText(), "-8");
  key = VK_F9;
  calc->KeyDown(key, {});
  EXPECT_EQ(calc->DisplayText(), "8");
  key = VK_DELETE;
  calc->KeyDown(key, {ssCtrl});
  EXPECT_EQ(calc->DisplayText(), "8");
  key = VK_DELETE;
  calc->KeyDown(key, {});
  EXPECT_EQ(calc->DisplayText(), "0");
}

TEST_F(CalculatorTest, TheKeyPadHoldsEveryKeyOnceColouredByItsKind) {
  Integer buttons = 0;
  for (Integer i = 0; i < calc->ControlCount(); ++i)
    if (dynamic_cast<TListButton*>(calc->Controls(i))) ++buttons;
  EXPECT_EQ(buttons, TVnDBPopupCalculator::KeyCount);
  // The system style gives every key its button text colour; without it the kinds show.
  calc->SetSystemStyleElements({});
  calc->Perform(CM_STYLECHANGED, 0, 0);
  for (const auto& info : TVnDBPopupCalculator::Keys) {
    TListButton* button = calc->KeyButton(info.Key);
    ASSERT_NE(button, nullptr) << info.Caption;
    const String caption = info.Key == U',' ? StringOfChar(FormatSettings.DecimalSeparator, 1) : String(info.Caption);
    EXPECT_EQ(button->Caption(), caption);
    EXPECT_EQ(button->Font()->Color(), info.Kind == 0 ? clBlue : info.Kind == 1 ? clRed : clBlack) << info.Caption;
  }
}

// ---- On a grid ----

TEST_F(DataListTest, TheCalculatorOpensOnTheCellAndWritesTheResultBack) {
  auto* host = OpenList<TVnDBGridCalculator>(amount);
  ASSERT_NE(host, nullptr);
  TVnDBPopupCalculator* calc = host->PopupList();
  EXPECT_EQ(calc->DisplayText(), "100");
  Input.Type("*3");
  EXPECT_EQ(calc->DisplayText(), "3");
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(Editor()->GetListVisible());
  EXPECT_DOUBLE_EQ(orders->FieldByName("Amount")->AsFloat(), 300);
}

// The decimal key reads the separator the display shows, whichever the locale has when the
// calculator drops down; a click on it types that separator.
TEST_F(DataListTest, TheDecimalKeyReadsTheSeparatorTheDisplayShows) {
  const Char saved = FormatSettings.DecimalSeparator;
  auto back = Finally([saved] { FormatSettings.DecimalSeparator = saved; });
  for (Char separator : {U'.', U',', U'.'}) {
    FormatSettings.DecimalSeparator = separator;
    const String mark = StringOfChar(separator, 1);
    SCOPED_TRACE(mark);
    auto* host = OpenList<TVnDBGridCalculator>(amount);
    ASSERT_NE(host, nullptr);
    TVnDBPopupCalculator* calc = host->PopupList();
    TListButton* decimal = calc->KeyButton(U',');
    ASSERT_NE(decimal, nullptr);
    EXPECT_EQ(decimal->Caption(), mark);
    for (Char key : {U'C', U'2', U',', U'5'}) {
      Input.Click(key == U'C' ? calc->KeyButton(27) : calc->KeyButton(key));
      Pump();
    }
    EXPECT_EQ(calc->DisplayText(), "2" + mark + "5");
    Input.Key(VK_ESCAPE);
    Pump();
    ASSERT_FALSE(Editor()->GetListVisible());
  }
}

TEST_F(DataListTest, TheCalculatorsKeysAreClickedAndOKAccepts) {
  auto* host = OpenList<TVnDBGridCalculator>(amount);
  ASSERT_NE(host, nullptr);
  TVnDBPopupCalculator* calc = host->PopupList();
  for (Char key : {U'+', U'2', U'5', U'%'}) {
    Input.Click(calc->KeyButton(key));
    Pump();
  }
  EXPECT_EQ(calc->DisplayText(), "25");
  Input.Click(calc->KeyButton(10));  // OK
  Pump();
  EXPECT_FALSE(Editor()->GetListVisible());
  EXPECT_DOUBLE_EQ(orders->FieldByName("Amount")->AsFloat(), 125);
}

TEST_F(DataListTest, AFailedPendingOperationClosesTheCalculatorWithoutWriting) {
  auto* host = OpenList<TVnDBGridCalculator>(amount);
  ASSERT_NE(host, nullptr);
  Input.Type("/0");
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(Editor()->GetListVisible());
  EXPECT_DOUBLE_EQ(orders->FieldByName("Amount")->AsFloat(), 100);
  EXPECT_EQ(beeps, 1);
}

TEST_F(DataListTest, EscapeClosesTheCalculatorWithoutWriting) {
  auto* host = OpenList<TVnDBGridCalculator>(amount);
  ASSERT_NE(host, nullptr);
  Input.Type("+1");
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(Editor()->GetListVisible());
  EXPECT_DOUBLE_EQ(orders->FieldByName("Amount")->AsFloat(), 100);
}

}  // namespace datalisttest
