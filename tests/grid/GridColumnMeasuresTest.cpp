// Column measures and side rules: the optimal width of the buffered rows, the total object of
// each total row, and the box settings that switch each other.
#include "GridTestSupport.h"

using namespace gridtest;

namespace {

class GridColumnMeasures : public GridFormTest {
 protected:
  // Fixture: three people, where "Bartholome" is the widest name at ten letters; the name column
  // gets the one-letter title "N".
  void SetUp() override {
    GridFormTest::SetUp();
    people = dbtest::MakePeople({{1, "Ann", 1}, {2, "Bartholome", 2}, {3, "Cid", 3}}, form);
    grid = PlaceGrid(people);
    grid->Columns()->RebuildColumns();
    name = grid->Columns()->GetColumn(1);
    name->Title()->SetCaption("N");
  }
  // The class hooks are shared by every grid, so they are reset here and the editor hooks of one
  // test do not reach the next.
  void TearDown() override {
    GridClassHooks() = TGridClassHooks();
    GridFormTest::TearDown();
  }

  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnColumn* name = nullptr;
};

TEST_F(GridColumnMeasures, OptimalWidthFitsTheWidestBufferedText) {
  // The fixed metrics make every letter 5 pixels wide and 13 high, so each width below can be
  // counted.
  vcl::TTextMetricsScope fivePixels{vcl::CreateFixedTextMetrics(5, 13)};
  name->SetWidth(33);
  ShowForm();
  // After Last the current record is the third buffered row; measuring walks the buffered rows and
  // must come back to it.
  people->Last();  // the measured rows come back to the current one
  // "Bartholome" is 50 pixels wide at 5 pixels a letter.
  EXPECT_EQ(name->OptimalWidth(), 54);
  EXPECT_EQ(people->RecNo(), 3);
  EXPECT_EQ(grid->DataLink()->ActiveRecord(), 2);
  name->Title()->SetCaption("A caption of 24 letters!");
  EXPECT_EQ(name->OptimalWidth(), 54) << "titles do not count by default (dgTitleWidthOff)";
  grid->SwitchOptions({dgTitleWidthOff}, false);
  // Once titles count, the 24-letter caption gives 24 × 5 + 4 plus twice the title margin, which
  // is wider than 54.
  EXPECT_EQ(name->OptimalWidth(), 24 * 5 + 4 + 2 * grid->GridStyle()->TitleColMargin());
  grid->SwitchOptions({dgTitleWidthOff}, true);
  EXPECT_EQ(name->OptimalWidth(), 54);
  EXPECT_EQ(name->Width(), 33) << "measuring sets nothing";
}

TEST_F(GridColumnMeasures, AButtonEditorAddsItsButton) {
  vcl::TTextMetricsScope fivePixels{vcl::CreateFixedTextMetrics(5, 13)};
  // Every in-place editor is made a TInplaceEdit whose button is 17 pixels wide.
  GridClassHooks().EditorClass = TInplaceEdit::StaticClass();
  GridClassHooks().EditorButtonWidth = [](TInplaceEdit*) -> Integer { return 17; };
  ShowForm();
  const Integer plain = name->OptimalWidth();
  EXPECT_EQ(plain, 54);
  grid->SwitchOptions({dgEditing, dgAlwaysShowEditor}, true);
  grid->SetSelectedField(people->FieldByName("Name"));
  grid->SetFocus();
  Pump();
  ASSERT_TRUE(grid->EditorMode() && grid->InplaceEditor() && grid->InplaceEditor()->Visible());
  // The measure grows by the button width only while the editor is visible on the column.
  EXPECT_EQ(name->OptimalWidth(), plain + 17);
}

TEST_F(GridColumnMeasures, AutoNumbersAreMeasuredRowByRow) {
  vcl::TTextMetricsScope fivePixels{vcl::CreateFixedTextMetrics(5, 13)};
  TVnColumn* id = grid->Columns()->GetColumn(0);
  id->SetAutoNumber(true);
  ShowForm();
  // The widest auto number is "3.", two letters: 2 × 5 + 4 = 14.
  EXPECT_EQ(id->OptimalWidth(), 2 * 5 + 4) << "\"3.\" on the last buffered row";
  EXPECT_EQ(grid->RecNumber(), 1) << "the row offset is back to 0";
}

TEST_F(GridColumnMeasures, TotalRowsMapToTheirTotals) {
  name->TotalValues()->Add();
  name->TotalValues()->Add();
  // Two value totals make the total rows one header row, two value rows, one fields row and one
  // footer row.
  grid->SetOptionsEx(grid->OptionsEx() + TVnDBGridOptionsEx{dgTotalHeader, dgTotalValues, dgTotalFields, dgTotalFooter});
  ShowForm();
  ASSERT_GT(grid->TotalOffset(), 0);
  const Integer header = grid->TotalHeaderRowCount();
  const Integer values = grid->TotalValuesRowCount();
  // The footer row index is counted back from the total offset, behind the footer rows and one
  // more row.
  const Integer footer = grid->TotalOffset() - grid->TotalFooterRowCount() - 1;
  ASSERT_EQ(header, 1);
  ASSERT_EQ(values, 2);
  EXPECT_EQ(name->TotalRows(0), name->TotalHeader());
  EXPECT_EQ(name->TotalValueRows(1), name->TotalValues()->Items(0));
  EXPECT_EQ(name->TotalRows(2), name->TotalValues()->Items(1));
  // Column 0 has no value totals, so its value row 2 has no total.
  EXPECT_EQ(grid->Columns()->GetColumn(0)->TotalRows(2), nullptr) << "a column with fewer value totals";
  EXPECT_EQ(name->TotalValueRows(footer), name->TotalFooter());
  EXPECT_EQ(name->TotalRows(grid->TotalOffset() - 1), nullptr);
  EXPECT_EQ(name->TotalRows(-1), nullptr);
}

TEST_F(GridColumnMeasures, BoxSettingsSwitchEachOther) {
  // Turning the check box on replaces stretch drawing with centred drawing.
  name->SetImageDraw(idStretch);
  name->SetCheckBox(true);
  EXPECT_EQ(name->ImageDraw(), idCenter);
  // The check box and the expand box exclude each other, and the expand box also turns Transparent
  // on.
  name->SetExpandBox(true);
  EXPECT_FALSE(name->CheckBox());
  EXPECT_TRUE(name->Transparent());
  name->SetCheckBox(true);
  EXPECT_FALSE(name->ExpandBox());
  // Empty check-box values fall back to the defaults.
  name->SetCheckBoxValues("");
  EXPECT_EQ(name->CheckBoxValues(), TVnColumn::DefaultCheckBoxValues());
  grid->ScaleForPPI(144);
  name->SetImageMargin(0);
  // At 144 pixels per inch a tree expand box sets the margin to 30, turns the expand box on and
  // the check box off.
  name->SetExpandBoxTree(true);
  EXPECT_EQ(name->ImageMargin(), 30);
  EXPECT_TRUE(name->ExpandBox());
  EXPECT_FALSE(name->CheckBox());
  // A zero margin switches the tree off; switching it on and then off returns the margin to 0 and
  // turns the expand box off as well.
  name->SetImageMargin(0);
  EXPECT_FALSE(name->ExpandBoxTree());
  name->SetExpandBoxTree(true);
  name->SetExpandBoxTree(false);
  EXPECT_EQ(name->ImageMargin(), 0);
  EXPECT_FALSE(name->ExpandBox());
}

}  // namespace
