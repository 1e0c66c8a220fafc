// The grid editor's text in view and its button's side: a text opens shown from its first
// character, a date grows the editor as it is typed, and every editor of a right-to-left grid
// has its button at the left.
#include <algorithm>

#include "tests/editors/GridEditorTestSupport.h"
#include "tests/editors/TextInkSupport.h"

namespace grideditortest {
using editortest::InkIn;
using editortest::TInk;

namespace {

Integer CharCount(const String& text) { return static_cast<Integer>(ToUtf32(text).size()); }

// Where the editor shows its text: the first and the last character's places against the
// formatting rectangle.
struct TShownText {
  Integer First, End, Left, Right;
};
TShownText ShownText(TVnDBGridEditor* editor) {
  const TRect r = editor->FormattingRect();
  const Integer first = editor->PosFromChar(0).X, end = editor->PosFromChar(CharCount(editor->Text())).X;
  return {std::min(first, end), std::max(first, end), r.Left, r.Right};
}

}  // namespace

// A name that fits its cell but not the editor's text area beside the button opens shown from
// its first character (the whole text selected), in both reading directions.
TEST_F(GridEditorTest, AnEditorOpensShowingItsTextFromTheFirstCharacter) {
  const String name = "Harbor Market Utrec";
  orders->Edit();
  orders->FieldByName("Note")->SetAsString(name);
  orders->Post();
  note->SetButtonStyle(cbsEllipsis);
  note->SetWidth(130);  // 19 characters of 6 pixels fit the cell, not beside the button
  for (const bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
    grid->SetBiDiMode(rightToLeft ? bdRightToLeft : bdLeftToRight);
    Pump();
    grid->SetSelectedColumn(note);
    Input.Key(VK_F2);
    auto* editor = dynamic_cast<TVnDBGridEditor*>(grid->InplaceEditor());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(grid->EditorMode());
    ASSERT_EQ(editor->Text(), name);
    EXPECT_EQ(editor->SelStart(), 0);
    EXPECT_EQ(editor->SelLength(), CharCount(name));
    const TShownText shown = ShownText(editor);
    ASSERT_GT(shown.End - shown.First, shown.Right - shown.Left);  // wider than the editor
    EXPECT_EQ(shown.First, shown.Left);
    Input.Key(VK_ESCAPE);
    Pump();
  }
}

// A longer date typed over the one the editor opened with widens the editor as it is typed (over
// the next cell, away from where the grid's reading starts), so that no digit scrolls out of
// sight; a rejected date stays whole in view, selected.
TEST_F(GridEditorTest, ATypedDateWidensTheEditorAndStaysWholeInView) {
  TVnColumn* ordered = AddColumn("Ordered");
  ordered->SetButtonStyle(cbsCalendar);
  ordered->SetWidth(60);
  const String opened = Field("Ordered"), typed = DateToStr(EncodeDate(2023, 12, 31));
  ASSERT_GT(CharCount(typed), CharCount(opened));
  for (const bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
    grid->SetBiDiMode(rightToLeft ? bdRightToLeft : bdLeftToRight);
    Pump();
    grid->SetSelectedColumn(ordered);
    Input.Key(VK_F2);
    auto* editor = dynamic_cast<TVnDBGridEditor*>(grid->InplaceEditor());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Text(), opened);
    const Integer openedWidth = editor->Width(), startEdge = rightToLeft ? editor->BoundsRect().Right : editor->Left();
    Input.Key('A', {ssCtrl});
    Input.Type(typed);
    ASSERT_EQ(editor->Text(), typed);
    TShownText shown = ShownText(editor);
    EXPECT_GE(shown.First, shown.Left);
    EXPECT_LE(shown.End, shown.Right);
    EXPECT_GT(editor->Width(), openedWidth);
    EXPECT_EQ(rightToLeft ? editor->BoundsRect().Right : editor->Left(), startEdge);
    // A date the field refuses: the error, then the text selected and still whole in view.
    const String wrong = "13/45/2020";
    Application->ClearShownExceptions();
    Input.Key('A', {ssCtrl});
    Input.Type(wrong);
    Input.Key(VK_RETURN);
    Pump();
    EXPECT_EQ(Application->ShownExceptions().size(), 1u);
    ASSERT_EQ(grid->InplaceEditor(), editor);
    ASSERT_EQ(editor->Text(), wrong);
    EXPECT_EQ(editor->SelLength(), CharCount(wrong));
    shown = ShownText(editor);
    EXPECT_GE(shown.First, shown.Left);
    EXPECT_LE(shown.End, shown.Right);
    Application->ClearShownExceptions();
    Input.Key(VK_ESCAPE);
    Input.Key(VK_ESCAPE);
    Pump();
  }
}

// In a right-to-left grid every editor has its button at the left, also for the columns whose
// text keeps reading left to right (a date, an amount); in a left-to-right grid at the right.
TEST_F(GridEditorTest, EveryEditorOfAGridHasItsButtonOnTheSameSide) {
  TVnColumn* ordered = AddColumn("Ordered");
  ordered->SetButtonStyle(cbsCalendar);
  TVnColumn* amount = AddColumn("Amount");
  amount->SetButtonStyle(cbsCalculator);
  struct TCase {
    TVnColumn* Column;
    bool TextRightToLeft;  // in the right-to-left grid
  };
  for (const bool rightToLeft : {false, true}) {
    grid->SetBiDiMode(rightToLeft ? bdRightToLeft : bdLeftToRight);
    Pump();
    for (const TCase c : {TCase{status, true}, TCase{ordered, false}, TCase{amount, false}}) {
      SCOPED_TRACE(c.Column->FieldName() + (rightToLeft ? ", right to left" : ", left to right"));
      TVnDBGridEditor* editor = Edit(c.Column);
      ASSERT_NE(editor, nullptr);
      ASSERT_NE(editor->EditorStyle(), edsSimple);
      EXPECT_EQ(editor->UseRightToLeftAlignment(), rightToLeft && c.TextRightToLeft);
      const TRect button = editor->ButtonRect(), text = editor->FormattingRect();
      if (rightToLeft) {
        EXPECT_EQ(button.Left, 0);
        EXPECT_GT(text.Left, button.Right);
      } else {
        EXPECT_EQ(button.Right, editor->Width());
        EXPECT_LT(text.Right, button.Left);
      }
      grid->HideEditor();
    }
  }
}

// The editor's text stands where the cell paints it, in every kind of editor and in both reading
// directions: a text the cell paints at its right stays at the right in the editor, beside the
// button or not.
TEST_F(GridEditorTest, TheEditorsTextStandsWhereTheCellPaintsIt) {
  TVnColumn* ordered = AddColumn("Ordered");
  ordered->SetButtonStyle(cbsCalendar);
  TVnColumn* amount = AddColumn("Amount");
  amount->SetButtonStyle(cbsCalculator);
  TVnColumn* state = AddColumn("Status");
  state->PickList()->SetText("new\nopen\nclosed\n");
  state->PickText()->SetText("New\nOpen\nClosed\n");
  state->SetPickOptions(state->PickOptions() + poSelectPickText);
  struct TCase {
    const char* Name;
    TVnColumn* Column;
  };
  const TCase cases[] = {{"a text", note},         {"a pick list", status}, {"a pick list of texts", state},
                         {"a lookup", customer},   {"a date", ordered},     {"an amount", amount}};
  for (const bool rightToLeft : {false, true}) {
    grid->HideEditor();
    grid->SetBiDiMode(rightToLeft ? bdRightToLeft : bdLeftToRight);
    grid->SetFocus();
    for (const TCase& c : cases) {
      grid->HideEditor();
      SCOPED_TRACE(String(c.Name) + (rightToLeft ? ", right to left" : ", left to right"));
      for (const TCase& other : cases) other.Column->SetWidth(90);
      grid->SetSelectedColumn(note == c.Column ? status : note);  // the cell painted as the others
      grid->Repaint();
      Pump();
      TRect cell = grid->CellRect(grid->DataToRawColumn(c.Column->Index()), grid->Row());
      InflateRect(cell, -3, -3);
      const TInk inCell = InkIn(grid, cell);
      ASSERT_FALSE(inCell.Empty()) << "the cell paints no text";
      const bool cellAtRight = inCell.Middle() > cell.Width() / 2;

      grid->SetSelectedColumn(c.Column);
      Input.Key(VK_F2);
      auto* editor = dynamic_cast<TVnDBGridEditor*>(grid->InplaceEditor());
      ASSERT_NE(editor, nullptr);
      ASSERT_TRUE(grid->EditorMode() && editor->Visible());
      // The edit lays its text out in its formatting rectangle, beside the button.
      const TShownText shown = ShownText(editor);
      const Integer middle = (shown.First + shown.End) / 2;
      EXPECT_EQ(middle > (shown.Left + shown.Right) / 2, cellAtRight)
          << "the cell paints the text at " << inCell.First << ".." << inCell.Last << " of " << cell.Width()
          << ", the editor at " << shown.First << ".." << shown.End << " in " << shown.Left << ".." << shown.Right;
    }
  }
  grid->HideEditor();
}

}  // namespace grideditortest
