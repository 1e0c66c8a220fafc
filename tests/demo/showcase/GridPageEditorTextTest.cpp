// The cell editor on the grid page shows what it holds: a name that fits its column is shown
// from its first character after any drop-down was opened and closed before, in both reading
// directions, and a date is never cut by the editor's button.
#include "editors/VnDBEditor.h"
#include "tests/demo/showcase/ShowcaseFormFixture.h"

namespace showcasetest {
namespace {

using VnDBEditor::TVnDBGridEditor;

class GridPageEditorText : public ShowcaseFormRun {
 protected:
  TVnDBGridEditor* Editor() { return dynamic_cast<TVnDBGridEditor*>(Grid()->InplaceEditor()); }
  // The editor's whole text lies inside its formatting rectangle.
  static ::testing::AssertionResult ShowsWhole(TVnDBGridEditor* editor) {
    const Integer length = static_cast<Integer>(ToUtf32(editor->Text()).size());
    const TRect r = editor->FormattingRect();
    const Integer first = editor->PosFromChar(0).X, end = editor->PosFromChar(length).X;
    if (std::min(first, end) >= r.Left && std::max(first, end) <= r.Right) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << editor->Text() << "\" spans " << first << ".." << end
                                         << " in " << r.Left << ".." << r.Right;
  }
  // Opens a column's drop-down on the current order and closes it with Esc, Esc.
  void OpenAndCloseList(const char* fieldName) {
    Grid()->SetSelectedColumn(Column(fieldName));
    Input.Key(VK_F2);
    Input.Key(VK_DOWN, {ssAlt});
    Input.Pump();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->GetListVisible()) << fieldName;
    Input.Key(VK_ESCAPE);
    Input.Key(VK_ESCAPE);
    Input.Pump();
  }
};

// The calculator of the amount and the tags' list each leave the editor with another button
// and width; the name opened next shows from its first character.
TEST_F(GridPageEditorText, ANameThatFitsShowsFromItsFirstCharacterAfterAList) {
  struct TCase {
    const char* List;
    bool RightToLeft;
  };
  for (const TCase c : {TCase{"amount", false}, TCase{"tags", false}, TCase{"amount", true}, TCase{"tags", true}}) {
    SCOPED_TRACE(std::string(c.List) + (c.RightToLeft ? ", right to left" : ""));
    Grid()->SetBiDiMode(c.RightToLeft ? bdRightToLeft : bdLeftToRight);
    Input.Pump();
    Query()->First();
    Query()->MoveBy(2);  // order 3
    OpenAndCloseList(c.List);
    Grid()->SetSelectedColumn(Column("customer"));
    Input.Key(VK_F2);
    TVnDBGridEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Grid()->EditorMode());
    EXPECT_EQ(editor->Text(), Column("customer")->DisplayText());
    EXPECT_TRUE(ShowsWhole(editor));
    Input.Key(VK_ESCAPE);
    Input.Pump();
  }
}

// A date of two-digit month and day in the narrow date column: the editor grows over the next
// cell (away from where reading starts) until the date fits beside its button.
TEST_F(GridPageEditorText, TheDateEditorFitsTheWholeDate) {
  for (bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
    Grid()->SetBiDiMode(rightToLeft ? bdRightToLeft : bdLeftToRight);
    Input.Pump();
    Query()->First();
    while (!Query()->Eof() && Length(Query()->FieldByName("order_date")->AsString()) < 10) Query()->Next();
    ASSERT_FALSE(Query()->Eof()) << "no date of ten characters";
    const String date = Query()->FieldByName("order_date")->AsString();
    const TRect cell = Grid()->CellRect(Grid()->DataToRawColumn(Column("order_date")->Index()), Grid()->Row());
    Grid()->SetSelectedColumn(Column("order_date"));
    Input.Key(VK_F2);
    TVnDBGridEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Text(), date);
    EXPECT_TRUE(ShowsWhole(editor));
    EXPECT_GE(editor->Width(), cell.Width());
    // It starts where the cell starts in the reading direction.
    if (rightToLeft)
      EXPECT_EQ(editor->Left() + editor->Width(), cell.Right);
    else
      EXPECT_EQ(editor->Left(), cell.Left);
    Input.Key(VK_ESCAPE);
    // Back on a column that fits, the editor takes its cell's width again.
    Grid()->SetSelectedColumn(Column("customer"));
    Input.Key(VK_F2);
    const TRect name = Grid()->CellRect(Grid()->DataToRawColumn(Column("customer")->Index()), Grid()->Row());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Width(), name.Width());
    Input.Key(VK_ESCAPE);
    Input.Pump();
  }
}

}  // namespace
}  // namespace showcasetest
