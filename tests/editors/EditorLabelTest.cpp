// The labelled editor's caption label: its place by position, spacing, alignment and reading
// direction, its visibility, its caption and what of it goes to form files.
#include "tests/editors/EditorTestSupport.h"

namespace editortest {

// Autosize is off and the label is fixed at 40 x 13, so the placements below follow exactly from
// the editor at (20, 40), 160 x 22.
class EditorLabelTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    editor = Make<TVnDBLabeledEditor>("CityEdit");
    label = editor->EditorLabel();
    ASSERT_NE(label, nullptr);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 40, 13);
    editor->SetLabelSpacing(3);  // places the label again at its new size
  }
  TVnDBLabeledEditor* editor = nullptr;
  TVnDBEditorLabel* label = nullptr;
};

TEST_F(EditorLabelTest, ANamedEditorHasAHiddenLabelWithItsNameAbove) {
  EXPECT_EQ(label->Caption(), "CityEdit");
  EXPECT_FALSE(label->Visible());
  EXPECT_EQ(label->Parent(), form);
  EXPECT_EQ(label->FocusControl(), editor);
  EXPECT_EQ(label->Left(), 20);
  // Placed above with spacing 3, the label's top is 40 - 13 - 3 = 24.
  EXPECT_EQ(label->Top(), 40 - 13 - 3);
  // The caption is not stored while it only repeats the editor's name; once it is set explicitly,
  // it is stored.
  EXPECT_FALSE(label->IsCaptionStored());
  label->SetCaption("&City");
  EXPECT_TRUE(label->IsCaptionStored());
}

TEST_F(EditorLabelTest, PlacedByPositionAndSpacing) {
  struct Case {
    TLabelPosition position;
    Integer spacing;
    TPoint expected;
  };
  // Editor at (20, 40), 160 x 22; label 40 x 13.
  const Case cases[] = {
      {lpAbove, 3, TPoint(20, 24)},  {lpBelow, 3, TPoint(20, 65)},  {lpLeft, 3, TPoint(-23, 44)},
      {lpRight, 3, TPoint(183, 44)}, {lpAbove, 0, TPoint(20, 27)}, {lpRight, 10, TPoint(190, 44)},
  };
  // Below: 40 + 22 + 3 = 65. Left: 20 - 40 - 3 = -23, with top 40 + (22 - 13) / 2 = 44. Right: 20
  // + 160 + 3 = 183.
  for (const Case& c : cases) {
    editor->SetLabelPosition(c.position);
    editor->SetLabelSpacing(c.spacing);
    EXPECT_EQ(TPoint(label->Left(), label->Top()), c.expected) << "position " << c.position << " spacing " << c.spacing;
  }
  // Moving the editor takes the label along.
  editor->SetLabelPosition(lpAbove);
  editor->SetLabelSpacing(3);
  // Moving the editor to (100, 100) puts the label's top at 100 - 13 - 3 = 84.
  editor->SetBounds(100, 100, 160, 22);
  EXPECT_EQ(TPoint(label->Left(), label->Top()), TPoint(100, 84));
}

TEST_F(EditorLabelTest, FollowsTheTextsAlignmentAndTheReadingDirection) {
  editor->SetAlignment(taRightJustify);
  editor->SetLabelPosition(lpBelow);
  // Right-justified text aligns the label's right edge with the editor's, at 180.
  EXPECT_EQ(label->Left() + label->Width(), 20 + 160);
  editor->SetBiDiMode(bdRightToLeft);
  // In right-to-left mode the right-justified label moves to the editor's left edge, 20.
  EXPECT_EQ(label->Left(), 20);
  EXPECT_EQ(label->BiDiMode(), bdRightToLeft);
  editor->SetAlignment(taCenter);
  editor->SetLabelSpacing(3);
  // Centred text gives 20 + (160 - 40) / 2 = 80 once the spacing call places the label again.
  EXPECT_EQ(label->Left(), 20 + (160 - 40) / 2);
}

TEST_F(EditorLabelTest, ShownOnlyWithTheEditorAndLabelVisible) {
  editor->SetLabelVisible(true);
  EXPECT_TRUE(label->Visible());
  editor->SetVisible(false);
  EXPECT_FALSE(label->Visible());
  editor->SetVisible(true);
  EXPECT_TRUE(label->Visible());
  editor->SetLabelVisible(false);
  editor->SetVisible(false);
  editor->SetVisible(true);
  // Showing the editor again does not show a label that was set invisible.
  EXPECT_FALSE(label->Visible());
  editor->SetEnabled(false);
  // Disabling the editor disables its label as well.
  EXPECT_FALSE(label->Enabled());
}

TEST_F(EditorLabelTest, RenamingRenamesALabelThatShowsTheOldName) {
  editor->SetName("TownEdit");
  EXPECT_EQ(label->Caption(), "TownEdit");
  label->SetCaption("Town");
  editor->SetName("PlaceEdit");
  // The caption follows a rename only while it still equals the old name.
  EXPECT_EQ(label->Caption(), "Town");
}

TEST_F(EditorLabelTest, AFreedLabelIsForgotten) {
  // After its label is freed, the editor reports no label, and setting visibility, bounds and name
  // still work without one.
  label->Free();
  EXPECT_EQ(editor->EditorLabel(), nullptr);
  editor->SetLabelVisible(true);
  editor->SetBounds(0, 0, 100, 20);
  editor->SetName("Other");
  EXPECT_EQ(editor->Name(), "Other");
}

}  // namespace editortest
