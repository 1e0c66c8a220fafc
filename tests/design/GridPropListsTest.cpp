// The grid, column, total and columns lists: saving after the grid's delayed work, the chosen
// total addressed by name, the format lists and the columns chooser.
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "grid/model/GridTotals.h"
#include "platform/stdctrls/Panel.h"
#include "tests/design/PropListTestSupport.h"

namespace designtest {
namespace {

// A grid that writes down when it runs its delayed work.
class TLoggingGrid : public TVnDBGrid {
  // A grid that logs "delayed" when a Log is set, before running the grid's own delayed work.
  VCL_CLASS(TLoggingGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  std::vector<std::string>* Log = nullptr;
  void PerformDelayed() override {
    if (Log) Log->push_back("delayed");
    TVnDBGrid::PerformDelayed();
  }
};

class TModifiedLog : public IDesignNotification {
 public:
  // Registered for design notifications for as long as the object lives. It must be scoped inside
  // the test so it unregisters before the designer goes away.
  explicit TModifiedLog(std::vector<std::string>* log) : Log(log) { RegisterDesignNotification(this); }
  ~TModifiedLog() override { UnregisterDesignNotification(this); }
  // Logs "modified" each time the designer reports changed items.
  void ItemsModified(IDesigner*) override { Log->push_back("modified"); }
  std::vector<std::string>* Log;
};

// A columns list that counts the changes its column pages pass up.
class TCountingColumnsList : public TVnDBGridColumnsPropList {
  VCL_CLASS(TCountingColumnsList, TVnDBGridColumnsPropList)
 public:
  using TVnDBGridColumnsPropList::TVnDBGridColumnsPropList;
  Integer Changes = 0;
  // Counts first, then passes the change on, so the count also covers changes the base class
  // ignores.
  void PropItemChanged(TPropItem* item) override {
    ++Changes;
    TVnDBGridColumnsPropList::PropItemChanged(item);
  }
};

class GridPropListsTest : public PropListTest {
 protected:
  // Column 0 gets three value totals captioned Sum, Count and Avg, at indexes 0, 1 and 2. The
  // totals list works on that column.
  void SetUp() override {
    PropListTest::SetUp();
    column = grid->Columns()->GetColumn(0);
    for (const char* caption : {"Sum", "Count", "Avg"}) column->TotalValues()->Add()->SetCaption(caption);
    totals = MakeList<TVnColumnTotalPropList>(column);
    ShowWindow();
  }
  // The chooser with its check box and three group boxes, on the window.
  TVnColumnTotalNamePropItem* AddChooser() {
    chooser = Place<TComboBox>("TotalName", 10, 30, 140);
    check = Check("TotalCheck", 160, 30);
    result = Place<TGroupBox>("ResultGroup", 10, 80, 200);
    colour = Place<TGroupBox>("ColorGroup", 220, 80, 150);
    font = Place<TGroupBox>("FontGroup", 380, 80, 150);
    // The static_cast relies on the item at the returned index being the total-name item that this
    // Add call creates.
    return static_cast<TVnColumnTotalNamePropItem*>(
        totals->Items(totals->AddVnColumnTotalNameProp(chooser, check, result, colour, font)));
  }
  String Chosen() { return totals->TotalName(); }
  void Choose(TComboBox* combo, const String& row) {
    // Focus comes first so the combo behaves as if the user is on it. Setting ItemIndex from code
    // does not fire OnSelect, so it is called by hand. A row that is missing gives index -1.
    combo->SetFocus();
    Pump();
    combo->SetItemIndex(combo->Items()->IndexOf(row));
    combo->OnSelect(combo);
    Pump();
  }

  TVnColumn* column = nullptr;
  TVnColumnTotalPropList* totals = nullptr;
  TComboBox* chooser = nullptr;
  TCheckBox* check = nullptr;
  TGroupBox* result = nullptr;
  TGroupBox* colour = nullptr;
  TGroupBox* font = nullptr;
};

TEST_F(GridPropListsTest, GridListsSaveOnlyAfterTheGridsDelayedWork) {
  std::vector<std::string> log;
  auto* logging = PlaceGrid<TLoggingGrid>(people, "Grid2");
  logging->Log = &log;
  TModifiedLog window(&log);
  auto* list = MakeList<TVnDBGridPropList>(logging);
  auto* box = Check("ReadOnly", 10, 10);
  list->AddBoolProp("ReadOnly", box);
  list->LoadPropList();
  // Clearing drops whatever loading logged, so only the click's effects are checked.
  log.clear();
  Input.Click(box, TPoint(6, 10));
  Pump();
  EXPECT_TRUE(logging->ReadOnly());
  ASSERT_GE(log.size(), 2u);
  // The grid's delayed work must come before the designer hears of the change, which is the last
  // entry.
  EXPECT_EQ(log[0], "delayed");
  EXPECT_EQ(log.back(), "modified");
}

TEST_F(GridPropListsTest, TheChosenTotalIsAddressedByName) {
  auto* edit = Place<TEdit>("Caption", 10, 200);
  TPropItem* item = totals->Items(totals->AddTextProp("Caption", edit));
  AddChooser();
  totals->LoadPropList();
  EXPECT_EQ(chooser->Text(), "TotalHeader");
  // The rows are the header, one row per value total by index, the fields total and the footer.
  // Loading starts on the header.
  EXPECT_EQ((std::vector<String>{"TotalHeader", "TotalValues[0]", "TotalValues[1]", "TotalValues[2]", "TotalFields",
                                 "TotalFooter"}),
            [&] {
              std::vector<String> rows;
              for (Integer i = 0; i < chooser->Items()->Count(); ++i) rows.push_back(chooser->Items()->Strings(i));
              return rows;
            }());
  EXPECT_EQ(totals->SelectedItem(), column->TotalHeader());

  const Integer before = designer->ModifiedCount();
  Choose(chooser, "TotalValues[1]");
  EXPECT_EQ(Chosen(), "TotalValues[1]");
  EXPECT_TRUE(totals->IsTotalValues());
  EXPECT_EQ(totals->TotalValuesIndex(), 1);
  // Choosing a total only moves the list, so the designer's modified count does not change.
  EXPECT_EQ(designer->ModifiedCount(), before);  // nothing in the component changed
  EXPECT_EQ(edit->Text(), "Count");
  EXPECT_EQ(totals->SelectedItem(), column->TotalValues()->GetValue(1));
  // The hints name the property path of the chosen total. The edit's path includes the index, as
  // in TotalValues[1].Caption.
  EXPECT_EQ(chooser->Hint(), " property TotalValues: TVnColumnTotalValues");
  EXPECT_EQ(edit->Hint(), " property TotalValues[1].Caption: string");

  // Text written through the item goes to the chosen total, here value 1, not to the header.
  item->SetPropText("Total count");
  EXPECT_EQ(column->TotalValues()->GetValue(1)->Caption(), "Total count");

  Choose(chooser, "TotalFooter");
  EXPECT_EQ(edit->Hint(), " property TotalFooter.Caption: string");
  EXPECT_EQ(chooser->Hint(), " property TotalFooter: TVnColumnTotalFooter");
  item->SetPropText("Footer");
  EXPECT_EQ(column->TotalFooter()->Caption(), "Footer");
}

TEST_F(GridPropListsTest, DeletedValueTotalsGiveWayToTheLastOneOrTheHeader) {
  // Kept alive for the whole test so the list hears of each total freed below.
  TDeletionForwarder window(totals);
  AddChooser();
  totals->SetTotalName("TotalValues[2]");
  // The chosen total [2] is freed, and loading falls back to the last remaining value, [1].
  column->TotalValues()->GetValue(2)->Free();
  totals->LoadPropList();
  EXPECT_EQ(chooser->Text(), "TotalValues[1]");

  // A total before the chosen one: the choice follows its total.
  column->TotalValues()->GetValue(0)->Free();
  totals->LoadPropList();
  EXPECT_EQ(chooser->Text(), "TotalValues[0]");
  EXPECT_EQ(column->TotalValues()->GetValue(0)->Caption(), "Count");

  // With no value totals left, the choice falls back to the header.
  column->TotalValues()->GetValue(0)->Free();
  totals->LoadPropList();
  EXPECT_EQ(chooser->Text(), "TotalHeader");
}

TEST_F(GridPropListsTest, ANewColumnWithFewerTotalsMovesTheChoice) {
  // Index 2 is chosen while the first column has three values.
  totals->SetTotalName("TotalValues[2]");
  TVnColumn* second = grid->Columns()->GetColumn(1);
  second->TotalValues()->Add();
  // The second column has one value, so index 2 is clamped to [0]. The third column has none, so
  // the choice drops to the header.
  totals->SetInstance(second);
  EXPECT_EQ(Chosen(), "TotalValues[0]");
  totals->SetInstance(grid->Columns()->GetColumn(2));
  EXPECT_EQ(Chosen(), "TotalHeader");
}

TEST_F(GridPropListsTest, ChoosingTheFieldsTotalSwitchesTheGroupBoxes) {
  AddChooser();
  // The check box is set before loading, so the later checks show the choice disabling it even
  // while it is checked.
  check->SetChecked(true);
  totals->LoadPropList();
  Choose(chooser, "TotalValues[0]");
  EXPECT_TRUE(check->Enabled());
  EXPECT_TRUE(result->Visible());
  EXPECT_FALSE(colour->Visible());
  EXPECT_FALSE(font->Visible());
  Choose(chooser, "TotalFields");
  // The fields total disables the check box and swaps the result group for the colour and font
  // groups.
  EXPECT_FALSE(check->Enabled());
  EXPECT_FALSE(result->Visible());
  EXPECT_TRUE(colour->Visible());
  EXPECT_TRUE(font->Visible());
}

TEST_F(GridPropListsTest, TotalFormatsFollowTheValueType) {
  auto* combo = Place<TComboBox>("Format", 10, 200, 160);
  auto* item = static_cast<TVnColumnTotalFormatPropItem*>(totals->Items(totals->AddVnColumnTotalFormatProp("Format", combo)));
  auto groups = [&] {
    std::vector<String> found;
    for (Integer i = 0; i < combo->Items()->Count(); ++i) {
      const String row = combo->Items()->Strings(i);
      // A header row is dashes around a name. For "-------- Float -------" the slice between the
      // first and last non-dash is trimmed to "Float". Repeated names next to each other are kept
      // once.
      if (row.compare(0, 5, "-----") == 0) {
        String name = Trim(row.substr(row.find_first_not_of('-'), row.find_last_not_of('-') - row.find_first_not_of('-') + 1));
        if (found.empty() || found.back() != name) found.push_back(name);
      }
    }
    return found;
  };
  struct Case {
    const char* name;
    std::function<void(TVnColumnTotalValue*)> setup;
    std::vector<String> expected;
  };
  const Case cases[] = {
      {"no value yet", [](TVnColumnTotalValue*) {}, {"Boolean", "DateTime", "Ordinal", "Float", "String"}},
      {"formatted as float", [](TVnColumnTotalValue* t) { t->SetFormatAsFloat(true); }, {"Float"}},
      {"a string", [](TVnColumnTotalValue* t) { t->SetValue(Variant(String("x"))); }, {"String"}},
      {"an integer", [](TVnColumnTotalValue* t) { t->SetValue(Variant(Integer(3))); }, {"Ordinal"}},
      {"a Boolean", [](TVnColumnTotalValue* t) { t->SetValue(Variant(true)); }, {"Boolean"}},
  };
  totals->SetTotalName("TotalValues[0]");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TVnColumnTotalValue* total = column->TotalValues()->GetValue(0);
    // Every case resets both FormatAsFloat and the value, so no case inherits the one before.
    total->SetFormatAsFloat(false);
    total->SetValue(Variant());
    c.setup(total);
    totals->LoadPropList();
    EXPECT_EQ(groups(), c.expected);
  }
  // The combo is an editable drop-down, so hand-typed formats are accepted.
  EXPECT_EQ(combo->Style(), csDropDown);
  column->TotalValues()->GetValue(0)->SetFormat("%d");
  // Setting a header row's text leaves the stored "%d" as it was. A typed format replaces it.
  item->SetPropText("-------- Float -------");
  EXPECT_EQ(column->TotalValues()->GetValue(0)->Format(), "%d");
  item->SetPropText("%.4f");
  EXPECT_EQ(column->TotalValues()->GetValue(0)->Format(), "%.4f");
}

TEST_F(GridPropListsTest, TotalFieldNamesComeFromTheSourceTheResultNames) {
  auto* combo = Place<TComboBox>("FieldName", 10, 200);
  auto* item = static_cast<TVnColumnTotalFieldNamePropItem*>(
      totals->Items(totals->AddVnColumnTotalFieldNameProp("FieldName", combo)));
  TDataSource* totalSource = TDataSource::Create(form);
  grid->Totals()->SetDataSource(totalSource);
  totals->SetTotalName("TotalValues[0]");
  TVnColumnTotalValue* total = column->TotalValues()->GetValue(0);
  struct Case {
    TTotalResult result;
    TDataSource* expected;
  };
  // A total-field total reads the totals source. Data-field and calc totals read the grid's
  // source. None and caption totals have no source.
  for (const Case& c : {Case{trTotalField, totalSource}, Case{trDataField, source}, Case{trCalcValue, source},
                        Case{trNone, nullptr}, Case{trCaption, nullptr}}) {
    total->SetTotalResult(c.result);
    EXPECT_EQ(item->GetDataSource(), c.expected) << c.result;
  }
  totals->SetTotalName("TotalFields");
  // The fields total always uses the totals source, whatever the value totals hold.
  EXPECT_EQ(item->GetDataSource(), totalSource);
  totals->SetTotalName("TotalValues[0]");
  total->SetTotalResult(trDataField);
  totals->LoadPropList();
  // The data-field total lists the three fields of the grid's dataset.
  EXPECT_EQ(combo->Items()->Count(), 3);
}

TEST_F(GridPropListsTest, ColumnListsSelectTitlesAndPassFieldNameChangesUp) {
  auto* columns = MakeList<TCountingColumnsList>(grid, column);
  auto* page = TVnColumnPropList::Create(window, column);
  auto* sheet = Place<TPanel>("ColumnTitleTabSheet", 0, 0, 400);
  // Adding the page under the title sheet makes it select the column's title rather than the
  // column itself.
  columns->AddPropList(page, sheet);
  EXPECT_EQ(page->SelectedItem(), column->Title());
  auto* fieldName = Place<TComboBox>("FieldName", 10, 30, 100, sheet);
  page->AddVnColumnFieldNameProp("FieldName", fieldName);
  auto* format = Place<TComboBox>("PickTextFormat", 10, 70, 100, sheet);
  page->AddVnColumnFormatProp("PickTextFormat", format);
  columns->LoadList(sheet);
  EXPECT_EQ(fieldName->Items()->Count(), 3);
  EXPECT_EQ(format->Items()->Count(), 8);
  // Unlike the property editor's entries, these rows are bare formats.
  EXPECT_EQ(format->Items()->Strings(7), "%2:2d. %1:s (%0:s)");
  EXPECT_EQ(format->Style(), csDropDown);
  const Integer before = designer->ModifiedCount();
  static_cast<TListPropItem*>(page->Items(0))->EditControl()->SetText("Name");
  // Saving the edit control sets FieldName. The counting list sees exactly one change, passed up
  // from the page, and the designer is marked modified.
  page->Items(0)->SaveEditControl();
  EXPECT_EQ(column->FieldName(), "Name");
  EXPECT_EQ(columns->Changes, 1);
  EXPECT_GT(designer->ModifiedCount(), before);
}

TEST_F(GridPropListsTest, TheColumnsChooserMovesEveryColumnPageTogether) {
  auto* columns = MakeList<TVnDBGridColumnsPropList>(grid, nullptr);
  auto* page = TVnColumnPropList::Create(window, nullptr);
  auto* nested = TVnColumnPropList::Create(window, nullptr);
  auto* sheet = Place<TPanel>("ColumnTabSheet", 0, 0, 400);
  columns->AddPropList(page, sheet);
  page->AddPropList(nested, Place<TPanel>("Nested", 0, 0, 300, sheet));
  auto* combo = Place<TComboBox>("Columns", 10, 300, 160);
  // The combo lists columns as index, dash, display name.
  auto* item = static_cast<TCollectionPropItem*>(columns->Items(columns->AddCollectionProp("Columns", combo)));
  columns->LoadPropList();
  // Filling the list chose the first column, and the pages moved to it.
  EXPECT_EQ(columns->CollItem(), grid->Columns()->GetColumn(0));
  EXPECT_EQ(combo->Items()->Strings(1), "1 - Name");
  const Integer before = designer->ModifiedCount();
  // Choosing a column moves both the page and the page nested inside it, without marking anything
  // modified.
  Choose(combo, "2 - Amount");
  EXPECT_EQ(columns->CollItem(), grid->Columns()->GetColumn(2));
  EXPECT_EQ(page->Instance(), grid->Columns()->GetColumn(2));
  EXPECT_EQ(nested->Instance(), grid->Columns()->GetColumn(2));
  EXPECT_EQ(designer->ModifiedCount(), before);
  // Text naming no column leaves the choice as it was. Empty text clears the pages' instance.
  item->SetPropText("9 - Nothing");
  EXPECT_EQ(columns->CollItem(), grid->Columns()->GetColumn(2));
  item->SetPropText("");
  EXPECT_EQ(page->Instance(), nullptr);
}

TEST_F(GridPropListsTest, ColourDefaultsComeFromTheGrid) {
  grid->SetFixedColor(clMaroon);
  auto* columnList = MakeList<TVnColumnPropList>(column);
  auto* title = Place<TColorBox>("TitleColor", 10, 30, 160);
  auto* item = columnList->Items(columnList->AddVnColumnTitleColorProp("Title.Color", title));
  auto* totalBox = Place<TColorBox>("TotalColor", 10, 70, 160);
  auto* totalItem = totals->Items(totals->AddVnColumnTotalColorProp("Color", totalBox));
  // The title colour's default follows the grid's FixedColor. The total colour's default follows
  // the Totals colour.
  EXPECT_EQ(item->GetPropDefault(), clMaroon);
  EXPECT_EQ(totalItem->GetPropDefault(), grid->Totals()->Color());
  columnList->LoadPropList();
  // The box font stays plain while the title colour is at its default. It turns bold once the
  // colour is set away from it.
  EXPECT_TRUE(title->Font()->Style().Empty());
  column->Title()->SetColor(clRed);
  columnList->LoadPropList();
  EXPECT_TRUE(title->Font()->Style().Contains(fsBold));
}

}  // namespace
}  // namespace designtest
