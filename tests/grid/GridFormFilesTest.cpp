// A grid in a form file: its published properties, its customized columns written by the grid
// itself, the order restored from the titles' markers, and the rules against an ancestor.
#include "GridTestSupport.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/stdctrls/Menus.h"

using namespace gridtest;

namespace {

// Each test writes the fixture's form to text and reads it into a second form. SetUp registers the
// grid, data source and popup menu classes so the reader can create them by class name, and
// TearDown unregisters them and frees the form read back.
class GridFormFiles : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    RegisterClasses({TVnDBGrid::StaticClass(), TDataSource::StaticClass(), TPopupMenu::StaticClass()});
  }
  void TearDown() override {
    UnRegisterClasses({TVnDBGrid::StaticClass(), TDataSource::StaticClass(), TPopupMenu::StaticClass()});
    vcl::Free(copy);
    GridFormTest::TearDown();
  }
  // A second form read from the first one's text.
  TVnDBGrid* ReadBack(const String& text) {
    // Each call replaces copy without freeing the previous form, so a test that reads more than
    // once frees copy itself first, as the order test does. The result is null when the read form
    // has no component Grid1 or it is not a TVnDBGrid.
    copy = TForm::Create(nullptr);
    ReadComponentFromText(text, copy);
    return dynamic_cast<TVnDBGrid*>(copy->FindComponent("Grid1"));
  }
  // A grid with customized columns: a title, a marker, a footer and values of every kind.
  TVnDBGrid* CustomizedGrid() {
    // Columns added by hand make a collection the writer stores ("Columns = <"), unlike the
    // default columns that DefaultsAreNotWritten leaves out. The menu is owned by the form, so the
    // column's PopupMenu is written by name and found again in the copy.
    TVnDBGrid* grid = PlaceGrid();
    menu = TPopupMenu::Create(form);
    menu->SetName("CellMenu");
    TVnColumn* amount = grid->Columns()->Add();
    amount->SetFieldName("Amount");
    amount->SetWidth(90);
    amount->SetColor(clYellow);
    amount->SetAlignment(taCenter);
    amount->SetCheckBoxValues("Y;N");
    amount->SetPopupMenu(menu);
    amount->PickList()->Add("1");
    amount->PickList()->Add("2");
    amount->Font()->SetSize(11);
    amount->Title()->SetCaption("Sum");
    // The bar separates two header levels, and the title read back reports two header rows.
    amount->Title()->SetHeader("Money|Sums");
    amount->TotalFooter()->SetCaption("Total");
    amount->TotalValues()->Add()->SetTotalResult(trCalcValue);
    TVnColumn* name = grid->Columns()->Add();
    name->SetFieldName("Name");
    name->SetVisible(false);
    name->SetWidthMin(20);
    // The written order text 'Name DESC,Amount' is what TheOrderTextOrdersTheReadMarkers searches
    // for and replaces.
    grid->SetOrderFields("Name DESC,Amount");
    // With dgRowSelect, the options read back no longer hold dgEditing.
    grid->SetOptions(grid->Options() + dgRowSelect);
    // A stripe colour reads back with gdoStripedRows among the drawing options.
    grid->SetStripeColor(clSilver);
    grid->SetIndicatorWidth(15);
    // A row space of its own reads back with the visual style vsCustom.
    grid->GridStyle()->SetDataRowSpace(6);
    grid->Totals()->SetDataMaxRow(7);
    grid->FilterGrid()->SetAutoFilter(true);
    grid->Search()->SetListWidth(200);
    return grid;
  }
  // Removes every line holding "TabOrder = ", newline included, each search starting again at the
  // beginning of the shortened text. The round-trip comparison then ignores tab orders.
  static String WithoutTabOrder(String text) {
    for (size_t at = text.find("TabOrder = "); at != String::npos; at = text.find("TabOrder = "))
      text.erase(at, text.find('\n', at) - at + 1);
    return text;
  }
  // copy is the form read back; it is owned by the fixture and freed in TearDown. menu is kept so
  // the order test can free it between cases.
  TForm* copy = nullptr;
  TPopupMenu* menu = nullptr;
};

TEST_F(GridFormFiles, CustomizedColumnsComeBackTheSame) {
  TVnDBGrid* grid = CustomizedGrid();
  const String text = ComponentToText(form);
  EXPECT_NE(text.find("Columns = <"), String::npos) << text;
  EXPECT_NE(text.find("OrderFields = 'Name DESC,Amount'"), String::npos);
  TVnDBGrid* back = ReadBack(text);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(CollectionsEqual(grid->Columns(), back->Columns(), form, copy));
  TVnColumn* amount = back->Columns()->GetColumn(0);
  EXPECT_EQ(amount->Width(), 90);
  EXPECT_EQ(amount->Color(), clYellow);
  EXPECT_EQ(amount->Alignment(), taCenter);
  EXPECT_EQ(amount->CheckBoxValues(), "Y;N");
  // The reference resolves to the copy's own CellMenu, not the first form's menu.
  EXPECT_EQ(amount->PopupMenu(), copy->FindComponent("CellMenu"));
  EXPECT_EQ(amount->PickList()->Count(), 2);
  EXPECT_EQ(amount->Title()->Caption(), "Sum");
  EXPECT_EQ(amount->Title()->HeaderRowCount(), 2);
  EXPECT_EQ(amount->TotalFooter()->Caption(), "Total");
  ASSERT_EQ(amount->TotalValues()->Count(), 1);
  EXPECT_FALSE(back->Columns()->GetColumn(1)->Visibility());
  EXPECT_EQ(back->Columns()->GetColumn(1)->WidthMin(), 20);
  EXPECT_EQ(back->GetOrderFields(), "Name DESC,Amount");
  EXPECT_TRUE(back->Options().Contains(dgRowSelect));
  EXPECT_FALSE(back->Options().Contains(dgEditing));  // row selection drops editing
  EXPECT_EQ(back->StripeColor(), clSilver);
  EXPECT_TRUE(back->DrawingOptions().Contains(gdoStripedRows));
  EXPECT_EQ(back->IndicatorWidth(), 15);
  EXPECT_EQ(back->GridStyle()->DataRowSpace(), 6);
  EXPECT_EQ(back->GridStyle()->VisualStyle(), vsCustom);
  EXPECT_EQ(back->Totals()->DataMaxRow(), 7);
  EXPECT_TRUE(back->FilterGrid()->AutoFilter());
  EXPECT_EQ(back->Search()->ListWidth(), 200);
  // Writing the copy gives the first text again, tab orders aside, so a second round trip changes
  // nothing.
  EXPECT_EQ(WithoutTabOrder(ComponentToText(copy)), WithoutTabOrder(text));
}

// A grid with default columns and no changed property writes none of these names.
TEST_F(GridFormFiles, DefaultsAreNotWritten) {
  PlaceGrid();
  const String text = ComponentToText(form);
  for (const char* absent : {"Columns", "OrderFields", "Options", "DrawingOptions", "DrawingStyle", "Filter",
                             "TitleFont", "Color", "IndicatorWidth"})
    EXPECT_EQ(text.find(String(absent) + " = "), String::npos) << absent << "\n" << text;
}

// Customized columns take their order from the markers stored with their titles; the order text
// read after them only puts those markers back in its priority order (read one column after
// the other, they would be numbered in column order). Names, directions and columns that the
// markers do not have are not taken from the text.
TEST_F(GridFormFiles, TheOrderTextOrdersTheReadMarkers) {
  struct TCase {
    const char* Name;
    bool AutoToggle;
    const char* Text;   // the stored order text, in place of 'Name DESC,Amount'
    const char* Order;  // the grid's order read back
    Integer AmountIndex, NameIndex;
  };
  // The cases show the markers' rules. Directions always come from the markers: "Amount DESC,Name"
  // reads back as "Amount,Name DESC". A text that lacks a marker, names none, or has an empty item
  // gives the markers' own order, with indices 2 and 5. Without auto toggle, the indices stay 4
  // and 3 whatever the text, while the order follows the text.
  const TCase cases[] = {
      {"as written", true, "Name DESC,Amount", "Name DESC,Amount", 4, 3},
      {"other priorities", true, "Amount,Name DESC", "Amount,Name DESC", 2, 5},
      {"other directions", true, "Amount DESC,Name", "Amount,Name DESC", 2, 5},
      {"a marker the text lacks", true, "Amount", "Amount,Name DESC", 2, 5},
      {"no marker of the text's", true, "ID DESC,Nope", "Amount,Name DESC", 2, 5},
      {"a text that is no order", true, "Name DESC,,Amount", "Amount,Name DESC", 2, 5},
      {"numbered by hand, as written", false, "Name DESC,Amount", "Name DESC,Amount", 4, 3},
      {"numbered by hand, other priorities", false, "Amount,Name DESC", "Amount,Name DESC", 4, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVnDBGrid* grid = CustomizedGrid();
    // dgMarkerAutoToggle is set or cleared before writing, so it is stored with the form and holds
    // while the text is read back.
    grid->SwitchOptions(TVnDBGridOptions{dgMarkerAutoToggle}, c.AutoToggle);
    String text = ComponentToText(form);
    const size_t at = text.find("'Name DESC,Amount'");
    ASSERT_NE(at, String::npos);
    // 18 is the length of the quoted text: two quotes around the 16 characters of Name
    // DESC,Amount.
    text.replace(at, 18, String("'") + c.Text + "'");
    TVnDBGrid* back = ReadBack(text);
    EXPECT_EQ(back->GetOrderFields(), c.Order);
    EXPECT_EQ(back->Columns()->GetColumn(0)->Title()->MarkerIndex(), c.AmountIndex);
    EXPECT_EQ(back->Columns()->GetColumn(1)->Title()->MarkerIndex(), c.NameIndex);
    // Freeing the copy, grid and menu lets the next case start from a form without them and name a
    // new menu CellMenu again.
    vcl::Free(copy);
    copy = nullptr;
    vcl::Free(grid);
    vcl::Free(menu);
  }
}

TEST_F(GridFormFiles, AgainstAnAncestorOnlyDifferencesAreWritten) {
  // The lambda writes the form as a descendant of the ancestor, which stores only the properties
  // that differ from it.
  auto descendantText = [&](TForm* ancestor) {
    TStringStream stream;
    WriteDescendent(&stream, form, ancestor);
    return stream.DataString();
  };
  TVnDBGrid* grid = CustomizedGrid();
  Owned<TForm> ancestor(TForm::Create(nullptr));
  ancestor->SetName("Form1");
  // The ancestor is read from the form's own text, so at first nothing differs.
  ReadComponentFromText(ComponentToText(form), ancestor.get());
  EXPECT_EQ(descendantText(ancestor.get()).find("Columns = "), String::npos);  // the same columns

  // One changed column property makes the whole collection be written.
  grid->Columns()->GetColumn(0)->SetColor(clRed);
  EXPECT_NE(descendantText(ancestor.get()).find("Columns = <"), String::npos);

  grid->Columns()->Clear();  // default columns against a customized ancestor: an empty collection
  const String text = descendantText(ancestor.get());
  EXPECT_NE(text.find("Columns = <>"), String::npos) << text;
}

}  // namespace

namespace {

TEST_F(GridFormFiles, OptionsComeBackAndADescendantWritesOnlyWhatItChanged) {
  TVnDBGrid* grid = PlaceGrid();
  // Removing dgIndicator is what makes IndicatorOffset read back as 0.
  grid->SetOptions(grid->Options() - dgIndicator + dgMultiSelect);
  grid->SetOptionsEx(TVnDBGridOptionsEx{dgTotalFooter, dgAutoUpdateTotals});
  grid->SwitchOptionsExt(TVnDBGridOptionsExt{dgScrollRowsMode}, true);
  grid->SetLinesCountMax(3);
  grid->SetLinesCount(2);
  grid->SetFixedStyle(fsGray);
  grid->SetFixedTheme(ftNone);
  grid->SetHeaderColor(clRed);
  grid->SetCtl3D(false);
  grid->SetBiDiMode(bdRightToLeft);
  grid->SetHint("Orders");
  grid->SetStretchMode(true);
  const String text = ComponentToText(form);
  EXPECT_NE(text.find("Ctl3D = False"), String::npos) << text;
  EXPECT_NE(text.find("Ctl3DAuto = False"), String::npos);
  EXPECT_EQ(text.find("FillerColor"), String::npos);  // it follows the fixed colour
  TVnDBGrid* back = ReadBack(text);
  EXPECT_EQ(back->Options(), grid->Options());
  // The OptionsEx read back also holds dgBlankRow besides the two options set.
  EXPECT_EQ(back->OptionsEx(), (TVnDBGridOptionsEx{dgBlankRow, dgTotalFooter, dgAutoUpdateTotals}));
  EXPECT_EQ(back->OptionsExt(), grid->OptionsExt());
  EXPECT_EQ(back->LinesCount(), 2);
  EXPECT_EQ(back->LinesCountMax(), 3);
  EXPECT_EQ(back->FixedStyle(), fsGray);
  EXPECT_EQ(back->FixedTheme(), ftNone);
  EXPECT_EQ(back->DrawingStyle(), grid->DrawingStyle());
  EXPECT_EQ(back->HeaderColor(), clRed);
  EXPECT_FALSE(back->Ctl3D());
  EXPECT_FALSE(back->Ctl3DAuto());
  EXPECT_EQ(back->BiDiMode(), bdRightToLeft);
  EXPECT_EQ(back->MainHint(), "Orders");
  EXPECT_TRUE(back->StretchMode());
  EXPECT_EQ(back->TotalOffset(), 2);
  EXPECT_EQ(back->IndicatorOffset(), 0);

  // Read as the ancestor of the same form: only the changed option is written.
  Owned<TForm> ancestor(TForm::Create(nullptr));
  ancestor->SetName("Form1");
  // The ancestor is captured before dgTotalHeader is switched on, so OptionsEx is the only
  // difference.
  ReadComponentFromText(text, ancestor.get());
  grid->SwitchOptionsEx(TVnDBGridOptionsEx{dgTotalHeader}, true);
  TStringStream stream;
  WriteDescendent(&stream, form, ancestor.get());
  const String descendant = stream.DataString();
  EXPECT_NE(descendant.find("OptionsEx = "), String::npos) << descendant;
  for (const char* same : {"Options = ", "OptionsExt = ", "LinesCount = ", "Ctl3D = ", "HeaderColor = ", "Columns = "})
    EXPECT_EQ(descendant.find(same), String::npos) << same << "\n" << descendant;
}

TEST_F(GridFormFiles, TheFilterIsWrittenOnlyWhileTheAutoFilterRuns) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  people->SetFilter("ID > 1");
  people->SetFiltered(true);
  EXPECT_EQ(grid->Filter(), "ID > 1");  // the dataset's filter shows through
  // The lambda cuts the grid's object block from "object Grid1" to the first "\n  end" after it,
  // so that a Filter from the dataset cannot match.
  auto gridText = [&] {
    const String text = ComponentToText(form);
    const size_t at = text.find("object Grid1");
    return text.substr(at, text.find("\n  end", at) - at);
  };
  // The dataset's filter shows through Filter but is not written while the grid holds no filter of
  // its own.
  EXPECT_EQ(gridText().find("Filter"), String::npos) << gridText();
  // A value in a column's filter list makes the grid's filter active; after that, its own Filter
  // and Filtered are written.
  grid->FindColumn("Name")->FilterList()->Add("Bob");  // a column filter: the grid holds the filter
  ASSERT_TRUE(grid->FilterGrid()->Active());
  grid->SetFilter("ID < 3");
  grid->SetFiltered(true);
  EXPECT_NE(gridText().find("Filter = 'ID < 3'"), String::npos) << gridText();
  EXPECT_NE(gridText().find("Filtered = True"), String::npos);
}

}  // namespace
