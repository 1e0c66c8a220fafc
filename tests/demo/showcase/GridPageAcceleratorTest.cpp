// The grid page's accelerator keys as a user presses them: Alt and the underlined letter of a
// record form label move the focus to its editor from the grid and from an open cell editor,
// and a letter that no control claims is never typed into a cell.
#include "demo/showcase/OrderRecordForm.h"
#include "editors/VnDBDataEditors.h"
#include "tests/demo/showcase/ShowcaseFormFixture.h"
#include "tools/VnDBSearch.h"

namespace showcasetest {
namespace {

class GridPageAccelerators : public ShowcaseFormRun {
 protected:
  TOrderRecordForm* RecordForm() { return form->GridPage()->RecordForm(); }
  // The grid shows the cell as it was and nothing is being edited.
  void ExpectUntouched(const String& dateText) {
    EXPECT_FALSE(Grid()->EditorMode());
    EXPECT_EQ(Query()->State(), dsBrowse);
    EXPECT_EQ(Column("order_date")->DisplayText(), dateText);
  }
};

TEST_F(GridPageAccelerators, AltDReachesTheDateEditorAndNeverTheCell) {
  ClickCell("order_date", 0);
  ASSERT_TRUE(Grid()->Focused());
  ASSERT_FALSE(Grid()->EditorMode());
  const String date = Column("order_date")->DisplayText();
  Input.Key('D', {ssAlt});
  EXPECT_TRUE(RecordForm()->DateEditor()->Focused());
  ExpectUntouched(date);
  EXPECT_EQ(RecordForm()->DateEditor()->ShownText(), date);

  // From the cell's open editor too: its text stays as it was.
  ClickCell("order_date", 0);
  Input.Key(VK_F2);
  ASSERT_TRUE(Grid()->EditorMode());
  const String edited = Grid()->InplaceEditor()->Text();
  Input.Key('D', {ssAlt});
  EXPECT_TRUE(RecordForm()->DateEditor()->Focused());
  EXPECT_EQ(Grid()->InplaceEditor()->Text(), edited);
  EXPECT_EQ(Query()->State(), dsBrowse);
}

TEST_F(GridPageAccelerators, EachLabelOfTheRecordFormFocusesItsEditor) {
  const struct {
    Word Key;
    VnDBEditor::TVnDBDataEditor* Editor;
  } cases[] = {{'C', RecordForm()->CustomerEditor()},
               {'S', RecordForm()->StatusEditor()},
               {'D', RecordForm()->DateEditor()},
               {'A', RecordForm()->AmountEditor()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.Key));
    ClickCell("customer", 0);
    Input.Key(c.Key, {ssAlt});
    EXPECT_TRUE(c.Editor->Focused());
    EXPECT_FALSE(c.Editor->GetListVisible());
    EXPECT_EQ(Query()->State(), dsBrowse);
  }
}

TEST_F(GridPageAccelerators, ALetterNobodyClaimsIsNotTypedIntoACell) {
  ClickCell("order_date", 0);
  const String date = Column("order_date")->DisplayText();
  Input.Key('Q', {ssAlt});
  EXPECT_TRUE(Grid()->Focused());
  ExpectUntouched(date);
  // Nor into the cell's open editor.
  Input.Key(VK_F2);
  ASSERT_TRUE(Grid()->EditorMode());
  const String edited = Grid()->InplaceEditor()->Text();
  Input.Key('Q', {ssAlt});
  EXPECT_EQ(Grid()->InplaceEditor()->Text(), edited);
  EXPECT_EQ(Query()->State(), dsBrowse);
  // Without Alt the letter is typed as ever.
  Input.Key(VK_END);
  Input.Type("q");
  EXPECT_EQ(Grid()->InplaceEditor()->Text(), edited + "q");
}

// The search bar's options carry accelerators too; where a letter is also a record form label's
// (C: "&Case sensitive" and "&Customer"), the control nearest the focus takes it.
TEST_F(GridPageAccelerators, TheSearchBarsOptionsAnswerTheirLettersBeforeTheRecordForm) {
  Input.Key('F', {ssCtrl});
  ASSERT_TRUE(Grid()->SearchPanelFocused());
  auto* panel = dynamic_cast<VnDBSearch::TVnDBGridSearchPanel*>(Grid()->SearchPanel());
  ASSERT_NE(panel, nullptr);
  Input.Type("x");
  for (const auto& [key, option] : {std::pair{Word('C'), VnDBGrids::soCaseSensitive}, std::pair{Word('W'), VnDBGrids::soWholeWords}}) {
    SCOPED_TRACE(key);
    const bool was = panel->OptionBox(option)->Checked();
    Input.Key(key, {ssAlt});
    EXPECT_NE(panel->OptionBox(option)->Checked(), was);
    EXPECT_FALSE(RecordForm()->CustomerEditor()->Focused());
  }
  // From the grid, C is the record form's.
  Grid()->SetFocus();
  Input.Key('C', {ssAlt});
  EXPECT_TRUE(RecordForm()->CustomerEditor()->Focused());
}

}  // namespace
}  // namespace showcasetest
