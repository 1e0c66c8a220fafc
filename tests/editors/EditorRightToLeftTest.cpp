// The stand-alone editors in a right-to-left form, every kind of them: where the text is painted
// (read from the pixels) shown and while it is edited, the button at the left, and where a click
// puts the caret; a text that reads right to left with Home, End, the arrows and a selection.
#include <functional>

#include "platform/gfx/Colors.h"
#include "platform/rtl/DateUtils.h"
#include "tests/editors/EditorTestSupport.h"
#include "tests/editors/TextInkSupport.h"

namespace editortest {

namespace {

enum TSide { AtLeft, AtRight };
const char* SideName(TSide side) { return side == AtLeft ? "left" : "right"; }

Integer CharCount(const String& text) { return static_cast<Integer>(ToUtf32(text).size()); }

// Four Hebrew letters: alef, bet, gimel, dalet.
const String Hebrew = "\u05D0\u05D1\u05D2\u05D3";

}  // namespace

class EditorRightToLeftTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    dates = TMemoryDataSet::Create(form);
    dates->FieldDefs()->Add("Ordered", ftDate);
    dates->CreateDataSet();
    dates->Append();
    dates->FieldByName("Ordered")->SetAsDateTime(EncodeDate(2024, 3, 9));
    dates->Post();
    dateSource = TDataSource::Create(form);
    dateSource->SetDataSet(dates);
    form->SetBiDiMode(bdRightToLeft);
    Pump();
  }

  TVnDBEditor* DataEditor(TDataSource* dataSource, const char* field) {
    auto* editor = Make<TVnDBEditor>();
    editor->SetDataSource(dataSource);
    editor->SetDataField(field);
    return editor;
  }
  TEdit* PlainEdit(const String& text) {
    TEdit* edit = TEdit::Create(form);
    edit->SetBounds(20, 40, 160, 22);
    edit->SetParent(form);
    edit->SetText(text);
    return edit;
  }
  // Where the edit paints its text: the client area beside the button (beside its arrow where a
  // list is drawn as one whole button), inside the border.
  static TRect TextArea(TCustomEdit* edit) {
    TRect area = edit->ClientRect();
    InflateRect(area, -2, -2);
    auto* editor = dynamic_cast<TVnDBEditor*>(edit);
    if (editor && editor->EditorStyle() != edsSimple) {
      const TRect button = editor->ButtonDrawRect();
      if (button.Left <= area.Left) area.Left = button.Right + 1;
      else area.Right = button.Left - 1;
    }
    return area;
  }
  TInk TextInk(TCustomEdit* edit) {
    edit->Repaint();
    Pump();
    return InkIn(edit, TextArea(edit));
  }
  TSide SideOf(TCustomEdit* edit, const TInk& ink) { return ink.Middle() > TextArea(edit).Width() / 2 ? AtRight : AtLeft; }
  // The columns of the formatting rectangle painted in the selection's colour.
  TInk SelectionInk(TCustomEdit* edit) {
    edit->Repaint();
    Pump();
    const TRect r = TextArea(edit), line = edit->FormattingRect();
    const TColorRef highlight = ColorToRGB(clHighlight);
    TInk ink;
    for (Integer x = r.Left; x < r.Right; ++x)
      if (Desktop().PixelAt(edit->ClientToScreen(TPoint(x, (line.Top + line.Bottom) / 2))) == highlight) {
        if (ink.First < 0) ink.First = x - r.Left;
        ink.Last = x - r.Left;
      }
    return ink;
  }
  // A click at x of the text area, on the text's middle line.
  void ClickText(TCustomEdit* edit, Integer x) {
    const TRect r = edit->FormattingRect();
    Input.Click(edit, TPoint(TextArea(edit).Left + x, (r.Top + r.Bottom) / 2));
    Pump();
  }

  TMemoryDataSet* dates = nullptr;
  TDataSource* dateSource = nullptr;
};

// Each kind of editor shows its text where a right-to-left reader looks for it: a text from the
// right, a number at the right as its field aligns it (edited from the left, as every editor
// edits a number), a date as the grid's cell of a right-to-left grid shows it (its field keeps
// its alignment). Every editor has its button at the left. A click puts the caret where it
// points in the text as painted.
TEST_F(EditorRightToLeftTest, EachKindOfEditorShowsItsTextAndTakesClicksWhereItIsPainted) {
  struct TCase {
    const char* Name;
    std::function<TCustomEdit*()> Make;
    TSide Shown, Edited;  // Edited: where a focused editor that takes typing has its text
    bool TakesTyping;
  };
  const TCase cases[] = {
      {"a plain edit", [&] { return PlainEdit("plain"); }, AtRight, AtRight, true},
      {"a text", [&] { return DataEditor(source, "Note"); }, AtRight, AtRight, true},
      {"a pick list of texts",
       [&] {
         TVnDBEditor* editor = DataEditor(source, "Status");
         editor->PickList()->SetCommaText("N,E,S");
         editor->PickText()->SetCommaText("North,East,South");
         return editor;
       },
       AtRight, AtRight, false},
      {"a lookup",
       [&] {
         TVnDBEditor* editor = DataEditor(source, "CustomerID");
         editor->SetLookupDataSet(names);
         editor->SetLookupKeyField("ID");
         editor->SetLookupResultField("Name");
         return editor;
       },
       AtRight, AtRight, false},
      {"a date",
       [&] {
         TVnDBEditor* editor = DataEditor(dateSource, "Ordered");
         editor->SetButtonStyle(ebsCalendar);
         return editor;
       },
       AtLeft, AtLeft, true},
      {"an amount",
       [&] {
         TVnDBEditor* editor = DataEditor(source, "Amount");
         editor->SetButtonStyle(ebsCalculator);
         return editor;
       },
       AtRight, AtLeft, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCustomEdit* edit = c.Make();
    Pump();
    ASSERT_FALSE(edit->Text().empty());
    const TInk shown = TextInk(edit);
    ASSERT_FALSE(shown.Empty()) << "no text painted";
    EXPECT_EQ(SideOf(edit, shown), c.Shown) << "painted at " << shown.First << ".." << shown.Last << " of "
                                            << TextArea(edit).Width() << ", expected at the " << SideName(c.Shown);
    auto* editor = dynamic_cast<TVnDBEditor*>(edit);
    if (editor && editor->EditorStyle() != edsSimple) {
      EXPECT_LT(editor->ButtonDrawRect().Right, edit->Width() / 2) << "the button at the left";
    }
    edit->SetFocus();
    Pump();
    if (c.TakesTyping) {
      const TInk edited = TextInk(edit);
      ASSERT_FALSE(edited.Empty());
      EXPECT_EQ(SideOf(edit, edited), c.Edited) << "edited at " << edited.First << ".." << edited.Last;
      const Integer length = CharCount(edit->Text());
      // The text is selected whole: the selection spans it.
      ClickText(edit, edited.First + 1);
      EXPECT_EQ(edit->SelLength(), 0);
      EXPECT_EQ(edit->CaretPos(), 0) << "a click at the left end of a text read left to right: its start";
      ClickText(edit, edited.Last);
      EXPECT_EQ(edit->CaretPos(), length) << "at its right end: its end";
      ClickText(edit, edited.First + 2 * 6 + 1);  // characters are 6 pixels wide
      EXPECT_EQ(edit->CaretPos(), 2) << "past the second character";
    }
    Leave();
    vcl::Free(edit);
    Pump();
  }
}

// A text that reads right to left starts at the right: Home puts the caret at its right end, End
// at its left end, a click at either end takes the caret there, the left arrow moves the caret
// left (into the text), and a selection from the start covers the right part of the text - in the
// platform's edit and in a data editor alike.
TEST_F(EditorRightToLeftTest, ATextReadRightToLeftRunsFromTheRight) {
  struct TCase {
    const char* Name;
    std::function<TCustomEdit*()> Make;
  };
  const TCase cases[] = {
      {"a plain edit", [&] { return PlainEdit(Hebrew); }},
      {"a text",
       [&] {
         orders->Edit();
         orders->FieldByName("Note")->SetAsString(Hebrew);
         orders->Post();
         return DataEditor(source, "Note");
       }},
  };
  const Integer length = CharCount(Hebrew);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCustomEdit* edit = c.Make();
    edit->SetFocus();
    Pump();
    ASSERT_EQ(edit->Text(), Hebrew);
    const TInk ink = TextInk(edit);
    ASSERT_FALSE(ink.Empty());
    EXPECT_EQ(SideOf(edit, ink), AtRight);
    const Integer left = TextArea(edit).Left;
    Input.Key(VK_HOME);
    EXPECT_EQ(edit->CaretPos(), 0);
    EXPECT_NEAR(edit->PosFromChar(edit->CaretPos()).X, left + ink.Last + 1, 2) << "Home: at the text's right end";
    Input.Key(VK_END);
    EXPECT_EQ(edit->CaretPos(), length);
    EXPECT_NEAR(edit->PosFromChar(edit->CaretPos()).X, left + ink.First, 2) << "End: at its left end";
    ClickText(edit, ink.Last + 2);
    EXPECT_EQ(edit->CaretPos(), 0) << "a click right of the text: its start";
    ClickText(edit, ink.First - 2);
    EXPECT_EQ(edit->CaretPos(), length) << "left of it: its end";
    Input.Key(VK_HOME);
    Input.Key(VK_LEFT);
    EXPECT_EQ(edit->CaretPos(), 1) << "the left arrow goes left: one letter on";
    Input.Key(VK_RIGHT);
    EXPECT_EQ(edit->CaretPos(), 0);
    Input.Key(VK_RIGHT);
    EXPECT_EQ(edit->CaretPos(), 0) << "nothing right of the start";
    Input.Key(VK_LEFT, {ssShift});
    Input.Key(VK_LEFT, {ssShift});
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 2);
    const TInk selection = SelectionInk(edit);
    ASSERT_FALSE(selection.Empty()) << "no selection painted";
    EXPECT_GT(selection.First, ink.Middle()) << "the first two letters are the right half";
    EXPECT_GE(selection.Last, ink.Last - 1);
    Input.Key(VK_LEFT);
    EXPECT_EQ(edit->CaretPos(), 2) << "the left arrow ends a selection at its left end";
    Leave();
    vcl::Free(edit);
    Pump();
  }
}

// A number and a date keep reading left to right in a right-to-left form, as the grid's cells of
// a right-to-left grid read them: the minus sign stays in front, the caret at their start stands
// at their left.
TEST_F(EditorRightToLeftTest, NumbersAndDatesReadLeftToRight) {
  orders->Edit();
  orders->FieldByName("Amount")->SetAsFloat(-12.5);
  orders->Post();
  struct TCase {
    const char* Name;
    TDataSource* Source;
    const char* Field;
  };
  for (const TCase& c : {TCase{"an amount", source, "Amount"}, TCase{"a date", dateSource, "Ordered"}}) {
    SCOPED_TRACE(c.Name);
    TVnDBEditor* editor = DataEditor(c.Source, c.Field);
    editor->SetFocus();
    Pump();
    const Integer length = CharCount(editor->Text());
    ASSERT_GT(length, 1);
    Input.Key(VK_HOME);
    const Integer start = editor->PosFromChar(editor->CaretPos()).X;
    Input.Key(VK_END);
    EXPECT_LT(start, editor->PosFromChar(editor->CaretPos()).X) << editor->Text();
    Leave();
    vcl::Free(editor);
    Pump();
  }
}

}  // namespace editortest
