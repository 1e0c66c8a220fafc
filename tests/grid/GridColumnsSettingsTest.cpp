// The column setting lines of layouts and column files: building, applying, rescaling,
// quoting, and lines that claim more than they hold.
#include "GridTestSupport.h"
#include "platform/rtl/Clock.h"

using namespace gridtest;

namespace {

using Names = std::vector<std::string>;

// Each test starts with the grid Build makes; tests that need several fresh starts call Rebuild.
class GridColumnsSettings : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    Build();
  }
  // A fresh form with the dataset and the grid of stored columns 50, 60, 70, 80, 90 wide.
  void Rebuild() {
    // Build assigns data and grid anew, so after a Rebuild pointers taken from the old form must
    // not be used.
    vcl::Free(form);
    form = TForm::Create(nullptr);
    Build();
  }
  void Build() {
    data = TMemoryDataSet::Create(form);
    // Names with a comma and a quote make the setting lines quote them.
    for (const char* name : {"CUSTNO", "Name", "A,B", "\"Q", "City"}) data->FieldDefs()->Add(name, ftString, 10);
    data->CreateDataSet();
    grid = PlaceGrid(data);
    // Rebuilt so there is one stored column per field, in field order, before the widths are set.
    grid->Columns()->RebuildColumns();
    // Widths are 50 + 10 * i: 50, 60, 70, 80 and 90 for CUSTNO through City.
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) grid->Columns()->GetColumn(i)->SetWidth(50 + 10 * i);
  }
  // Each list stays in kept until the fixture is destroyed, so the raw pointer handed to
  // SetSettings stays valid for the whole test.
  TStringList* Lines(std::initializer_list<const char*> lines) {
    auto* list = TStringList::Create();
    kept.emplace_back(list);
    for (const char* line : lines) list->Add(line);
    return list;
  }
  std::vector<Integer> Widths() {
    std::vector<Integer> widths;
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) widths.push_back(grid->Columns()->GetColumn(i)->Width());
    return widths;
  }
  // Deleter for kept: lists are released with vcl::Free, not delete.
  struct Releaser {
    void operator()(TStringList* list) const { vcl::Free(list); }
  };
  std::vector<std::unique_ptr<TStringList, Releaser>> kept;
  TMemoryDataSet* data = nullptr;
  TVnDBGrid* grid = nullptr;
};

TEST_F(GridColumnsSettings, LinesDescribeEveryColumnAndQuoteAwkwardNames) {
  TVnDBGridColumns* c = grid->Columns();
  c->GetColumn(1)->SetVisible(false);
  c->GetColumn(4)->Report()->SetVisible(false);
  TStrings* lines = c->GetSettings();
  // Each line holds the name, the width and flags. Name's third value is 0 because it is hidden,
  // and City's last is 0 because its report is hidden. Names holding the delimiter or a quote are
  // quoted, with inner quotes doubled.
  const Names expected = {"Columns=5",
                          "Column1=CUSTNO,50,1,0,1",
                          "Column2=Name,60,0,0,1",
                          "Column3=\"A,B\",70,1,0,1",
                          "Column4=\"\"\"Q\",80,1,0,1",
                          "Column5=City,90,1,0,0",
                          "CurrentPPI=96"};
  ASSERT_EQ(lines->Count(), static_cast<Integer>(expected.size()));
  for (Integer i = 0; i < lines->Count(); ++i) EXPECT_EQ(lines->Strings(i), expected[static_cast<size_t>(i)]);
  // With soStretchMode on, the stretch mode line follows the density line.
  grid->Settings()->SwitchOptions(TVnSettingsOptions{soStretchMode}, true);
  EXPECT_EQ(c->GetSettings()->Strings(6), "StretchMode=0");
}

TEST_F(GridColumnsSettings, LinesRoundTripOrderWidthsAndFlags) {
  TVnDBGridColumns* c = grid->Columns();
  c->GetColumn(4)->MoveTo(0);  // City first
  c->GetColumn(2)->SetVisible(false);
  c->GetColumn(3)->Report()->SetVisible(false);
  c->GetColumn(3)->SetWidth(33);
  // saved holds its own copy of the lines, so later changes to the columns do not reach it.
  Owned<TStringList> saved(TStringList::Create());
  saved->Assign(c->GetSettings());
  const Names order = ColumnNames(grid);
  const std::vector<Integer> widths = Widths();

  c->RebuildColumns();
  // Confirms the rebuild really changed the order, so the next check can fail.
  ASSERT_NE(ColumnNames(grid), order);
  c->SetSettings(saved.get());
  EXPECT_EQ(ColumnNames(grid), order);
  EXPECT_FALSE(c->GetColumn(2)->Visible());
  EXPECT_FALSE(c->GetColumn(3)->Report()->Visible());
  EXPECT_EQ(c->GetColumn(3)->Width(), 33);
  // The applied lines are kept and can be applied again.
  c->RebuildColumns();
  // ApplySettings applies again the lines last given to SetSettings.
  c->ApplySettings();
  EXPECT_EQ(ColumnNames(grid), order);
}

TEST_F(GridColumnsSettings, ApplyingLines) {
  // Listed columns move to the front in line order, and the rest follow in their old order; names
  // match regardless of case. Widths scale from the given density to 96: at 144, 90 becomes 60 and
  // 51 becomes 34; at 192, Name's current 60 becomes 30. An unknown name keeps its slot, so City,
  // given on Column2, lands second.
  const struct {
    const char* What;
    std::initializer_list<const char*> Lines;
    Names Order;
    std::vector<Integer> Widths;
  } cases[] = {
      {"widths rescale to the grid's density",
       {"Columns=2", "Column1=City,90", "Column2=CUSTNO,51", "CurrentPPI=144"},
       {"City", "CUSTNO", "Name", "A,B", "\"Q"},
       {60, 34, 60, 70, 80}},
      {"a name alone moves the column and keeps the rest",
       {"Columns=1", "Column1=Name"},
       {"Name", "CUSTNO", "A,B", "\"Q", "City"},
       {60, 50, 70, 80, 90}},
      {"a name alone at another density rescales the current width",
       {"Columns=1", "Column1=Name", "CurrentPPI=192"},
       {"Name", "CUSTNO", "A,B", "\"Q", "City"},
       {30, 50, 70, 80, 90}},
      {"a second line naming the first column is skipped",
       {"Columns=2", "Column1=City,91", "Column2=City,92"},
       {"City", "CUSTNO", "Name", "A,B", "\"Q"},
       {91, 50, 60, 70, 80}},
      {"quoted names with the delimiter and the quote",
       {"Columns=2", "Column1=\"\"\"Q\",81", "Column2=\"A,B\",71"},
       {"\"Q", "A,B", "CUSTNO", "Name", "City"},
       {81, 71, 50, 60, 90}},
      {"names without numbers or with words keep the values",
       {"Columns=1", "Column1=city,wide,x,y,z"},
       {"City", "CUSTNO", "Name", "A,B", "\"Q"},
       {90, 50, 60, 70, 80}},
      {"a density of 0 takes no width",
       {"Columns=1", "Column1=Name,100", "CurrentPPI=0"},
       {"Name", "CUSTNO", "A,B", "\"Q", "City"},
       {60, 50, 70, 80, 90}},
      {"a missing count applies nothing", {"Column1=City,10"}, {"CUSTNO", "Name", "A,B", "\"Q", "City"}, {50, 60, 70, 80, 90}},
      {"an unknown field is skipped",
       {"Columns=2", "Column1=Nobody,10", "Column2=City,11"},
       {"CUSTNO", "City", "Name", "A,B", "\"Q"},
       {50, 11, 60, 70, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts again from the field order and the 50 to 90 widths.
    Rebuild();
    grid->Columns()->SetSettings(Lines(c.Lines));
    EXPECT_EQ(ColumnNames(grid), c.Order);
    EXPECT_EQ(Widths(), c.Widths);
  }
}

TEST_F(GridColumnsSettings, ADelimiterChangedBetweenBuildingAndApplyingMatchesNothing) {
  const String saved = DefaultDelimiter;
  // DefaultDelimiter is global, so it is restored however the test ends.
  auto restore = Finally([&] { DefaultDelimiter = saved; });
  grid->Columns()->GetColumn(4)->MoveTo(0);
  DefaultDelimiter = ";";
  Owned<TStringList> lines(TStringList::Create());
  lines->Assign(grid->Columns()->GetSettings());
  EXPECT_EQ(lines->Strings(1), "Column1=City;90;1;0;1");
  DefaultDelimiter = ",";
  grid->Columns()->RebuildColumns();
  const Names before = ColumnNames(grid);
  // With ',' the ';'-joined line names no field, so nothing moves.
  grid->Columns()->SetSettings(lines.get());
  EXPECT_EQ(ColumnNames(grid), before);
}

// A hostile count costs nothing: the loop is bounded by the lines and columns present.
TEST_F(GridColumnsSettings, AHugeDeclaredCountIsBoundedByWhatIsThere) {
  const Cardinal start = GetTickCount();
  // Only the one line present is applied: City moves first, at width 20.
  grid->Columns()->SetSettings(Lines({"Columns=2000000000", "Column1=City,20"}));
  EXPECT_EQ(ColumnNames(grid), (Names{"City", "CUSTNO", "Name", "A,B", "\"Q"}));
  EXPECT_EQ(grid->Columns()->GetColumn(0)->Width(), 20);
  // A negative count applies nothing, so City stays first.
  grid->Columns()->SetSettings(Lines({"Columns=-5", "Column1=Name,20"}));
  EXPECT_EQ(ColumnNames(grid)[0], "City");
  // The whole test must finish within a second; the unsigned subtraction stays correct across a
  // tick-count wrap.
  EXPECT_LT(GetTickCount() - start, 1000u);
}

TEST_F(GridColumnsSettings, StretchModeTravelsOnlyWhenTheSettingsAskForIt) {
  // Without soStretchMode in the grid's settings options, the StretchMode line is ignored.
  grid->Columns()->SetSettings(Lines({"StretchMode=1"}));
  EXPECT_FALSE(grid->StretchMode());
  grid->Settings()->SwitchOptions(TVnSettingsOptions{soStretchMode}, true);
  grid->Columns()->SetSettings(Lines({"StretchMode=1"}));
  EXPECT_TRUE(grid->StretchMode());
}

}  // namespace
