// Column totals: the kinds of calculation with the Null rules, the data or the selection, the
// failures that must not show partial results, the texts and formats, the delay, and the
// painted total cells.
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GridTestSupport.h"
#include "platform/db/DataSetClass.h"
#include "base/VktGraphThemes.h"
#include "grid/control/GridHintWindow.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hints.h"
#include "platform/ui/ScrollBars.h"
#include "platform/rtl/DateUtils.h"
#include "platform/ui/Timers.h"

using namespace gridtest;

namespace {

// ID integer, Qty integer (with Nulls), Same integer (one value and a Null), Big 64-bit,
// Name string, Rate float (with Nulls).
struct TTotalsRow {
  int Id;
  std::optional<int> Qty;
  std::optional<int> Same;
  Int64 Big;
  const char* Name;
  std::optional<double> Rate;
};

TMemoryDataSet* MakeTotalsData(TComponent* owner, const std::vector<TTotalsRow>& rows) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(owner);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Qty", ftInteger);
  ds->FieldDefs()->Add("Same", ftInteger);
  ds->FieldDefs()->Add("Big", ftLargeint);
  ds->FieldDefs()->Add("Name", ftString, 20);
  ds->FieldDefs()->Add("Rate", ftFloat);
  ds->CreateDataSet();
  for (const TTotalsRow& row : rows) {
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(row.Id);
    if (row.Qty) ds->FieldByName("Qty")->SetAsInteger(*row.Qty);
    if (row.Same) ds->FieldByName("Same")->SetAsInteger(*row.Same);
    ds->FieldByName("Big")->SetAsLargeInt(row.Big);
    ds->FieldByName("Name")->SetAsString(row.Name);
    if (row.Rate) ds->FieldByName("Rate")->SetAsFloat(*row.Rate);
    ds->Post();
  }
  ds->First();
  return ds;
}

constexpr Int64 kHuge = Int64{1} << 62;

class GridTotals : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    data = MakeTotalsData(form, {{1, 4, 7, kHuge, "Ann", 1.5}, {2, std::nullopt, 7, kHuge, "Bob", std::nullopt},
                                 {3, 2, std::nullopt, 1, "Cid", 2.25}, {4, 6, 7, kHuge, "Dan", 4.0}});
    grid = PlaceGrid(data);
    grid->SetOptionsEx(grid->OptionsEx() + dgTotalFooter);
  }
  // A grid that does not show works its totals out at once, also as the form closes its
  // records: the handlers of a test go with it.
  void TearDown() override {
    grid->OnTotalCalcQuery = nullptr;
    grid->OnTotalCalcValue = nullptr;
    grid->OnTotalsUpdated = nullptr;
    GridFormTest::TearDown();
  }
  // The footer cell of a column, in client coordinates.
  TRect FooterCell(const char* fieldName) {
    return grid->CellRect(grid->DataToRawColumn(grid->ColumnByName(fieldName)->Index()), grid->RowCount() - 1);
  }
  TColorRef At(Integer x, Integer y) { return Desktop().PixelAt(grid->ClientToScreen(TPoint(x, y))); }
  bool HasDarkPixel(const TRect& r) {
    return HasDarkPixelIn(r, [this](Integer x, Integer y) { return At(x, y); });
  }
  // What the screen shows of the footer cell of a column.
  std::vector<TColorRef> FooterPixels(const char* fieldName) {
    const TRect cell = FooterCell(fieldName);
    std::vector<TColorRef> pixels;
    for (Integer y = cell.Top; y < cell.Bottom; ++y)
      for (Integer x = cell.Left; x < cell.Right; ++x) pixels.push_back(At(x, y));
    return pixels;
  }
  // The footer of the column of the field, calculating kind over it.
  TVnColumnTotalFooter* Footer(const char* fieldName, TCalcValue kind, TNullValue nulls = nvExclude) {
    TVnColumnTotalFooter* footer = grid->ColumnByName(fieldName)->TotalFooter();
    footer->SetTotalResult(trCalcValue);
    footer->SetCalcValue(kind);
    footer->SetNullValue(nulls);
    return footer;
  }
  // Selects the records with these IDs.
  void SelectIds(std::initializer_list<int> ids) {
    for (int id : ids) {
      ASSERT_TRUE(data->Locate("ID", id, {}));
      grid->SelectedRows()->SetCurrentRowSelected(true);
    }
    data->First();
  }
  TMemoryDataSet* data = nullptr;
  TVnDBGrid* grid = nullptr;
};

std::string Shown(const Variant& value) {
  if (value.IsEmpty()) return "<empty>";
  if (value.IsNull()) return "<null>";
  return VarToStr(value);
}

TEST_F(GridTotals, EachKindFollowsItsNullRule) {
  // Qty: 4, Null, 2, 6. Same: 7, 7, Null, 7.
  struct Case {
    const char* field;
    TCalcValue kind;
    TNullValue nulls;
    const char* expected;
  } cases[] = {
      {"Qty", cvSum, nvExclude, "12"},     {"Qty", cvSum, nvInclude, "12"},    {"Qty", cvSum, nvAsZero, "12"},
      {"Qty", cvAvg, nvExclude, "4"},      {"Qty", cvAvg, nvInclude, "3"},     {"Qty", cvAvg, nvAsZero, "3"},
      {"Qty", cvCount, nvExclude, "3"},    {"Qty", cvCount, nvInclude, "4"},   {"Qty", cvCount, nvAsZero, "4"},
      {"Qty", cvMax, nvExclude, "6"},      {"Qty", cvMax, nvInclude, "6"},     {"Qty", cvMax, nvAsZero, "6"},
      {"Qty", cvMin, nvExclude, "2"},      {"Qty", cvMin, nvInclude, "<null>"}, {"Qty", cvMin, nvAsZero, "0"},
      {"Qty", cvFirst, nvExclude, "4"},    {"Qty", cvLast, nvExclude, "6"},    {"Qty", cvUnique, nvExclude, "<null>"},
      {"Same", cvUnique, nvExclude, "7"},  {"Same", cvUnique, nvInclude, "<null>"},
      {"Same", cvUnique, nvAsZero, "<null>"}, {"Same", cvFirst, nvInclude, "7"},
      {"Same", cvLast, nvExclude, "7"},    {"Qty", cvCustom, nvExclude, "<empty>"},
      // Rate: 1.5, Null, 2.25, 4.
      {"Rate", cvSum, nvExclude, "7.75"},  {"Rate", cvAvg, nvInclude, "1.9375"}, {"Rate", cvMin, nvAsZero, "0"},
      {"Rate", cvMax, nvExclude, "4"},     {"Rate", cvMin, nvExclude, "1.5"},   {"Rate", cvCount, nvExclude, "3"},
  };
  for (const Case& c : cases) {
    grid->Columns()->RebuildColumns();
    TVnColumnTotalFooter* footer = Footer(c.field, c.kind, c.nulls);
    grid->UpdateTotals(false);
    EXPECT_EQ(Shown(footer->Value()), c.expected) << c.field << " kind " << c.kind << " nulls " << c.nulls;
    EXPECT_FALSE(footer->Failed());
  }
}

TEST_F(GridTotals, ACalculatedTotalShowsItsFormattedValueAndMovesNoRecord) {
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalHeader);
  TVnColumnTotalFooter* footer = Footer("Qty", cvAvg);
  footer->SetFormat("%.2f avg");
  TVnColumnTotalHeader* header = grid->ColumnByName("Qty")->TotalHeader();
  header->SetCaption("Whole|Picked");
  ASSERT_TRUE(data->Locate("ID", 3, {}));
  int updated = 0;
  grid->OnTotalsUpdated = [&](TObject*) { ++updated; };
  grid->UpdateTotals(false);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(data->FieldByName("ID")->AsInteger(), 3);
  const Integer qty = grid->ColumnByName("Qty")->Index();
  EXPECT_EQ(grid->GetTotalText(grid->Columns()->GetColumn(qty), grid->TotalRowCount() - 1, tkDisplay),
            "4.00 avg");
  EXPECT_EQ(grid->GetTotalText(grid->Columns()->GetColumn(qty), 0, tkDisplay), "Whole");
  grid->Totals()->SetSelectedRows(true);
  EXPECT_EQ(header->DisplayText(), "Picked");
  // The calculation switch off: nothing runs, nothing is announced.
  grid->Totals()->SetCalcValues(false);
  grid->UpdateTotals(false);
  EXPECT_EQ(updated, 1);
}

// Going back to the user's record after a totals pass or inside a position bracket keeps the
// edge the record stood at: a navigator over the same records greys |< and < at the first
// record and > and >| at the last. A record that no longer stands there gets no flag and stays.
TEST_F(GridTotals, GoingBackToTheRecordKeepsTheEdgeItStoodAtForTheNavigator) {
  Footer("Qty", cvSum);
  auto* navigator = TDBNavigator::Create(form);
  navigator->SetParent(form);
  navigator->SetBounds(8, 320, 240, 25);
  navigator->SetDataSource(source);
  ShowForm();
  auto ends = [&] {
    std::string mask;
    for (TNavigateBtn button : {nbFirst, nbPrior, nbNext, nbLast}) mask += navigator->Buttons(button)->Enabled() ? '1' : '0';
    return mask;
  };
  auto walk = [&] {
    int records = 0;
    grid->OnTotalCalcValue = [&](TVnColumnTotalValue*, TCalcPass pass, Variant&) { records += pass == cpCalcRec; };
    grid->UpdateTotals(false);
    AdvanceTime(2 * DelayInterval);
    grid->OnTotalCalcValue = nullptr;
    EXPECT_EQ(records, 4);
  };
  struct TStep {
    const char* Name;
    std::function<void()> Go;  // moves to the record, then works behind the controls
    Integer Id;
    const char* Ends;
  } steps[] = {
      {"totals at the first", [&] { data->First(); grid->UpdateTotals(false); }, 1, "0011"},
      {"totals at the last", [&] { data->Last(); grid->UpdateTotals(false); }, 4, "1100"},
      {"totals on a middle record", [&] { data->First(); data->Next(); grid->UpdateTotals(false); }, 2, "1111"},
      // A handler on every step makes the pass walk the records: the cursor goes back.
      {"walked totals at the first", [&] { data->First(); walk(); }, 1, "0011"},
      {"walked totals on a middle record", [&] { data->First(); data->Next(); walk(); }, 2, "1111"},
      {"walked totals at the last", [&] { data->Last(); walk(); }, 4, "1100"},
      {"a bracket at the first",
       [&] {
         data->First();
         grid->DisablePosition();
         data->Last();
         grid->EnablePosition(false);
       },
       1, "0011"},
      {"a bracket at the last",
       [&] {
         data->Last();
         grid->DisablePosition();
         data->First();
         grid->EnablePosition(false);
       },
       4, "1100"},
      {"the first record sorted to the middle",
       [&] {
         data->First();
         grid->DisablePosition();
         data->SetIndexFieldNames("Name");
         data->SetIndexFieldNames("Qty");  // Null, 2, 4, 6: ID 1 third
         grid->EnablePosition(false);
       },
       1, "1111"},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Go();
    EXPECT_EQ(data->FieldByName("ID")->AsInteger(), step.Id);
    EXPECT_EQ(ends(), step.Ends);
  }
}

TEST_F(GridTotals, ARecordRefusedByTheQueryCountsNowhere) {
  TVnColumnTotalFooter* sum = Footer("Qty", cvSum);
  TVnColumnTotalFooter* count = Footer("ID", cvCount);
  grid->OnTotalCalcQuery = [](TObject*, TDataSet* dataSet, bool& accept) {
    accept = dataSet->FieldByName("ID")->AsInteger() != 4;
  };
  grid->UpdateTotals(false);
  EXPECT_EQ(Shown(sum->Value()), "6");
  EXPECT_EQ(Shown(count->Value()), "3");
}

// ---- What an application hooks takes part ----

// A grid that refuses, changes or skips through its own overrides what the hooks say.
class THookedTotalsGrid : public TVnDBGrid {
  VCL_CLASS(THookedTotalsGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  std::function<bool(TDataSet*)> Query;
  std::function<void(TCalcPass, Variant&)> Value;
  std::function<bool(TCalcPass)> Records;

 protected:
  bool TotalCalcQuery(TDataSet* dataSet) override {
    return TVnDBGrid::TotalCalcQuery(dataSet) && (!Query || Query(dataSet));
  }
  void TotalCalcValue(TVnColumnTotalValue* total, TCalcPass pass, Variant& value) override {
    TVnDBGrid::TotalCalcValue(total, pass, value);
    if (Value) Value(pass, value);
  }
  bool DoCalcValues(TCalcPass pass, bool selectedOnly) override {
    if (Records && !Records(pass)) return false;
    return TVnDBGrid::DoCalcValues(pass, selectedOnly);
  }
};

// A float field whose value is its stored share in percent.
class TPercentField : public TFloatField {
  VCL_CLASS(TPercentField, TFloatField)
 public:
  using TFloatField::TFloatField;

 protected:
  double GetAsFloat() const override { return TFloatField::GetAsFloat() * 100; }
  Variant GetAsVariant() const override {
    const Variant stored = TFloatField::GetAsVariant();
    return stored.IsNull() ? stored : Variant(stored.AsDouble() * 100);
  }
};

class GridTotalsHooks : public GridFormTest {
 protected:
  // ID 1..3; Amount 10, 20, 30; Share stored 0.1, 0.2, 0.45 (a TPercentField); Price 10, 20, 30
  // as currency.
  void SetUp() override {
    GridFormTest::SetUp();
    data = TMemoryDataSet::Create(form);
    data->FieldDefs()->Add("ID", ftInteger);
    data->FieldDefs()->Add("Amount", ftFloat);
    data->FieldDefs()->Add("Share", ftFloat);
    data->FieldDefs()->Add("Price", ftCurrency);
    data->FieldOptions()->SetAutoCreateMode(acCombineAlways);
    auto* share = TPercentField::Create(data);
    share->SetFieldName("Share");
    share->SetDataSet(data);
    data->CreateDataSet();
    const double shares[] = {0.1, 0.2, 0.45};
    for (int id = 1; id <= 3; ++id) {
      data->Append();
      data->FieldByName("ID")->SetAsInteger(id);
      data->FieldByName("Amount")->SetAsFloat(10.0 * id);
      data->FieldByName("Share")->SetAsFloat(shares[id - 1]);  // stored as it is
      data->FieldByName("Price")->SetAsFloat(10.0 * id);
      data->Post();
    }
    data->First();
  }
  TMemoryDataSet* data = nullptr;
};

// The sum of a column over the whole dataset and over a selection of every record: a plain
// grid, a grid subclass with each override, each event, a field class with its own value and a
// currency field give what the steps through the records give.
TEST_F(GridTotalsHooks, EveryHookTakesPartOverTheDataAndOverASelection) {
  auto refuseSecond = [](TDataSet* dataSet) { return dataSet->FieldByName("ID")->AsInteger() != 2; };
  auto doubled = [](TCalcPass pass, Variant& value) {
    if (pass == cpCalcRec && !value.IsNull()) value = Variant(value.AsDouble() * 2);
  };
  struct TCase {
    const char* Name;
    const char* Field;
    std::function<void(THookedTotalsGrid*)> Hook;  // nil: a plain TVnDBGrid
    const char* Sum;
  };
  const TCase cases[] = {
      {"a plain grid", "Amount", nullptr, "60"},
      {"a subclass that hooks nothing", "Amount", [](THookedTotalsGrid*) {}, "60"},
      {"TotalCalcQuery overridden", "Amount", [&](THookedTotalsGrid* g) { g->Query = refuseSecond; }, "40"},
      {"TotalCalcValue overridden", "Amount", [&](THookedTotalsGrid* g) { g->Value = doubled; }, "120"},
      {"DoCalcValues overridden", "Amount",
       [&](THookedTotalsGrid* g) {
         g->Records = [g, refuseSecond](TCalcPass pass) { return pass != cpCalcRec || refuseSecond(g->DataSource()->DataSet()); };
       },
       "40"},
      {"OnTotalCalcQuery assigned", "Amount",
       [&](THookedTotalsGrid* g) {
         g->OnTotalCalcQuery = [&](TObject*, TDataSet* dataSet, bool& accept) { accept = refuseSecond(dataSet); };
       },
       "40"},
      {"OnTotalCalcValue assigned", "Amount",
       [&](THookedTotalsGrid* g) {
         g->OnTotalCalcValue = [&](TVnColumnTotalValue*, TCalcPass pass, Variant& value) { doubled(pass, value); };
       },
       "120"},
      {"a field class with its own value", "Share", nullptr, "75"},
      {"a currency field", "Price", nullptr, "60"},
      {"a display format", "Amount",
       [](THookedTotalsGrid* g) { static_cast<TFloatField*>(g->DataSource()->DataSet()->FieldByName("Amount"))->SetDisplayFormat("0.00 kg"); },
       "60"},
  };
  int n = 0;
  for (const TCase& c : cases) {
    for (bool selection : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (selection ? ", over a selection" : ", over the data"));
      const String name = "Grid" + IntToStr(++n);
      TVnDBGrid* grid = nullptr;
      if (c.Hook) {
        auto* hooked = PlaceGrid<THookedTotalsGrid>(data, name.c_str());
        c.Hook(hooked);
        grid = hooked;
      } else {
        grid = PlaceGrid(data, name.c_str());
      }
      grid->SetOptionsEx(grid->OptionsEx() + dgTotalFooter + dgCalcWholeDataSet + dgCalcSelectedRows);
      TVnColumnTotalFooter* sum = grid->ColumnByName(c.Field)->TotalFooter();
      sum->SetTotalResult(trCalcValue);
      sum->SetCalcValue(cvSum);
      if (selection) {
        for (data->First(); !data->Eof(); data->Next()) grid->SelectedRows()->SetCurrentRowSelected(true);
        data->First();
        grid->Totals()->SetSelectedRows(true);
      }
      grid->UpdateCalcValues(false);
      EXPECT_EQ(Shown(sum->Value()), c.Sum);
      if (std::string(c.Field) == "Price") {
        EXPECT_EQ(VarType(sum->Value()), varCurrency);
      }
      EXPECT_EQ(data->FieldByName("ID")->AsInteger(), 1) << "no record moved";
      vcl::Free(grid);
      static_cast<TFloatField*>(data->FieldByName("Amount"))->SetDisplayFormat(String());
    }
  }
}

// ---- Failures: no partial result shows as if it were whole ----

TEST_F(GridTotals, AnOverflowFailsTheTotalButNotItsNeighbours) {
  TVnColumnTotalFooter* big = Footer("Big", cvSum);
  TVnColumnTotalFooter* qty = Footer("Qty", cvSum);
  grid->UpdateTotals(false);
  EXPECT_TRUE(big->Failed());
  EXPECT_FALSE(big->FailText().empty());
  EXPECT_TRUE(big->Value().IsEmpty());
  EXPECT_EQ(big->DisplayText(), "");
  EXPECT_EQ(Shown(qty->Value()), "12");
  // The average of the partial sum is no answer either.
  big->SetCalcValue(cvAvg);
  grid->UpdateTotals(false);
  EXPECT_TRUE(big->Failed());
  EXPECT_EQ(big->DisplayText(), "");
  // Max compares and needs no sum.
  big->SetCalcValue(cvMax);
  grid->UpdateTotals(false);
  EXPECT_FALSE(big->Failed());
  EXPECT_EQ(Shown(big->Value()), std::to_string(kHuge));
  // Floats that add up to infinity overflow as well.
  for (int id : {1, 3, 4}) {
    ASSERT_TRUE(data->Locate("ID", id, {}));
    data->Edit();
    data->FieldByName("Rate")->SetAsFloat(1.7e308);
    data->Post();
  }
  TVnColumnTotalFooter* rate = Footer("Rate", cvSum);
  grid->UpdateTotals(false);
  EXPECT_TRUE(rate->Failed());
  EXPECT_EQ(rate->DisplayText(), "");
}

// A column's steps run in one loop per kind: an integer sum, minimum or maximum whose running
// value leaves the 32-bit range on the way is an Int64 even where the end result would fit, as
// the steps one by one make it; a count or a sum that stays inside is an Integer.
TEST_F(GridTotals, AnIntegerTotalThatLeftThe32BitRangeOnTheWayIsAnInt64) {
  grid->DataSource()->SetDataSet(nullptr);
  data = MakeTotalsData(form, {{1, 2000000000, 7, 1, "Ann", 1.5}, {2, std::nullopt, 7, -3000000000LL, "Bob", 2.0},
                               {3, 2000000000, std::nullopt, 1, "Cid", 2.25}, {4, -2000000000, 7, 2, "Dan", 4.0}});
  grid->DataSource()->SetDataSet(data);
  struct Case {
    const char* field;
    TCalcValue kind;
    const char* expected;
    TVarType type;
  } cases[] = {
      {"Qty", cvSum, "2000000000", varInt64},  {"Qty", cvCount, "3", varInteger},
      {"Qty", cvMax, "2000000000", varInteger}, {"Same", cvSum, "21", varInteger},
      {"Big", cvMin, "-3000000000", varInt64}, {"Big", cvMax, "2", varInt64},
      {"Rate", cvMax, "4", varDouble},          {"Rate", cvSum, "9.75", varDouble},
  };
  for (const Case& c : cases) {
    grid->Columns()->RebuildColumns();
    TVnColumnTotalFooter* footer = Footer(c.field, c.kind);
    grid->UpdateTotals(false);
    EXPECT_EQ(Shown(footer->Value()), c.expected) << c.field << " kind " << c.kind;
    EXPECT_EQ(VarType(footer->Value()), c.type) << c.field << " kind " << c.kind;
    EXPECT_FALSE(footer->Failed());
  }
}

// Counts the scrolls of a walk in its own step. Declared plain: it does not itself keep the
// totals from reading a column, and so tells whether they walked.
class TScrollSpyAmounts : public TMemoryDataSet {
  VCL_CLASS(TScrollSpyAmounts, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  int* Scrolls = nullptr;

 protected:
  void DoAfterScroll() override {
    if (Scrolls) ++*Scrolls;
    TMemoryDataSet::DoAfterScroll();
  }
};
[[maybe_unused]] const bool kScrollSpyDeclared = (DeclarePlainDataSetClass(typeid(TScrollSpyAmounts)), true);

// Amounts of a BCD field are read as one column and add up in ten-thousandths, as Currency
// Variants do: the same results as the record by record way a handler takes, exact where
// doubles are not (0.1 + 0.2 + 0.3), and an overflow past Currency's range fails on both.
TEST_F(GridTotals, BcdAmountsAddUpExactlyWithoutAWalkThroughTheRecords) {
  TScrollSpyAmounts* amounts = TScrollSpyAmounts::Create(form);
  amounts->FieldDefs()->Add("ID", ftInteger);
  amounts->FieldDefs()->Add("Price", ftBCD, 4);
  amounts->CreateDataSet();
  auto append = [&](int id, std::optional<double> price) {
    amounts->Append();
    amounts->FieldByName("ID")->SetAsInteger(id);
    if (price) amounts->FieldByName("Price")->SetAsCurrency(DoubleToCurr(*price));
    amounts->Post();
  };
  append(1, 0.1);
  append(2, std::nullopt);
  append(3, 0.2);
  append(4, 0.3);
  amounts->First();
  source->SetDataSet(amounts);
  grid->Columns()->RebuildColumns();
  grid->SetOptionsEx(grid->OptionsEx() + dgCalcWholeDataSet);
  int scrolls = 0;
  amounts->Scrolls = &scrolls;
  struct TCase {
    TCalcValue Kind;
    TNullValue Nulls;
    const char* Expected;
  };
  const TCase cases[] = {{cvSum, nvExclude, "0.6"},  {cvAvg, nvExclude, "0.2"}, {cvAvg, nvAsZero, "0.15"},
                         {cvMax, nvExclude, "0.3"},  {cvMin, nvExclude, "0.1"}, {cvMin, nvInclude, "<null>"},
                         {cvCount, nvExclude, "3"}, {cvSum, nvAsZero, "0.6"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Kind) + " nulls " + std::to_string(c.Nulls));
    TVnColumnTotalFooter* footer = Footer("Price", c.Kind, c.Nulls);
    grid->OnTotalCalcValue = nullptr;
    scrolls = 0;
    grid->UpdateTotals(false);
    const Variant columnWay = footer->Value();
    EXPECT_EQ(Shown(columnWay), c.Expected);
    if (c.Nulls == nvExclude) {
      EXPECT_EQ(scrolls, 0) << "the records were walked";
    }
    grid->OnTotalCalcValue = [](TVnColumnTotalValue*, TCalcPass, Variant&) {};
    grid->UpdateTotals(false);
    EXPECT_EQ(VarType(columnWay), VarType(footer->Value()));
    EXPECT_EQ(Shown(columnWay), Shown(footer->Value()));
  }
  grid->OnTotalCalcValue = nullptr;
  EXPECT_EQ(VarType(Footer("Price", cvSum)->Value()), varCurrency);

  amounts->Scrolls = nullptr;
  append(5, 900000000000000.0);
  append(6, 900000000000000.0);
  for (bool handler : {false, true}) {
    SCOPED_TRACE(handler ? "record by record" : "as a column");
    if (handler) grid->OnTotalCalcValue = [](TVnColumnTotalValue*, TCalcPass, Variant&) {};
    TVnColumnTotalFooter* sum = Footer("Price", cvSum);
    grid->UpdateTotals(false);
    EXPECT_TRUE(sum->Failed());
    EXPECT_EQ(sum->DisplayText(), "");
  }
}

TEST_F(GridTotals, ValuesThatDoNotCompareFailTheTotal) {
  TVnColumnTotalFooter* footer = Footer("Name", cvMax);
  grid->UpdateTotals(false);
  EXPECT_EQ(Shown(footer->Value()), "Dan");
  // A handler starts the maximum at a number: names do not compare with it.
  grid->OnTotalCalcValue = [](TVnColumnTotalValue*, TCalcPass pass, Variant& value) {
    if (pass == cpReset) value = Variant(0);
  };
  grid->UpdateTotals(false);
  EXPECT_TRUE(footer->Failed());
  EXPECT_EQ(footer->DisplayText(), "");
}

TEST_F(GridTotals, ARaisingHandlerFailsTheTotalForThisCalculationOnly) {
  TVnColumnTotalFooter* footer = Footer("Qty", cvSum);
  bool raise = true;
  int finals = 0;
  grid->OnTotalCalcValue = [&](TVnColumnTotalValue*, TCalcPass pass, Variant& value) {
    if (pass == cpFinal) ++finals;
    if (raise && pass == cpCalcRec && value == Variant(2)) throw std::runtime_error("no rate for 2");
  };
  EXPECT_NO_THROW(grid->UpdateTotals(false));
  EXPECT_TRUE(footer->Failed());
  EXPECT_EQ(footer->FailText(), "no rate for 2");
  EXPECT_TRUE(footer->Value().IsEmpty());  // not 4 or 10: the steps after the failure do not count
  EXPECT_EQ(finals, 0);                    // a failed total gets no final value from the handler
  raise = false;
  grid->UpdateTotals(false);
  EXPECT_FALSE(footer->Failed());
  EXPECT_EQ(Shown(footer->Value()), "12");
}

// A handler raising in the reset or the final pass is the application's error: it reaches the
// caller, the total shows no value (not the last calculation's), and the next calculation runs.
TEST_F(GridTotals, AHandlerRaisingInTheResetOrFinalPassReachesTheCaller) {
  TVnColumnTotalFooter* footer = Footer("Qty", cvSum);
  for (const TCalcPass failing : {cpReset, cpFinal}) {
    SCOPED_TRACE(failing == cpReset ? "reset" : "final");
    grid->OnTotalCalcValue = nullptr;
    grid->UpdateTotals(false);
    ASSERT_EQ(Shown(footer->Value()), "12");
    grid->OnTotalCalcValue = [failing](TVnColumnTotalValue*, TCalcPass pass, Variant&) {
      if (pass == failing) throw EConvertError("bad rate");
    };
    EXPECT_THROW(grid->UpdateTotals(false), EConvertError);
    EXPECT_TRUE(footer->Failed());
    EXPECT_EQ(footer->FailText(), "bad rate");
    EXPECT_TRUE(footer->Value().IsEmpty());
    EXPECT_EQ(footer->DisplayText(), "");
    EXPECT_FALSE(grid->InUpdateTotals());
  }
  grid->OnTotalCalcValue = nullptr;
  grid->UpdateTotals(false);
  EXPECT_FALSE(footer->Failed());
  EXPECT_EQ(Shown(footer->Value()), "12");
}

// ---- The data or the selection ----

TEST_F(GridTotals, SelectedRowsReplaceTheWholeDataSetWhileThereAreAny) {
  grid->SetOptionsEx(grid->OptionsEx() + dgCalcWholeDataSet + dgCalcSelectedRows);
  TVnColumnTotalFooter* footer = Footer("Qty", cvSum);
  grid->UpdateTotals(false);
  EXPECT_EQ(Shown(footer->Value()), "12");
  SelectIds({1, 4});
  grid->UpdateTotals(false);
  EXPECT_EQ(Shown(footer->Value()), "10");
  // Only the selection: nothing selected, no record counts.
  grid->SelectedRows()->Clear();
  grid->SetOptionsEx(grid->OptionsEx() - dgCalcWholeDataSet);
  grid->UpdateTotals(false);
  EXPECT_TRUE(footer->Value().IsEmpty());
}

TEST_F(GridTotals, ARowOptionForTheSelectionCountsSelectedRecordsInAWholeCalculation) {
  // The footer row stays shown without a selection.
  grid->SetOptionsEx(grid->OptionsEx() - dgSelectedAutoHidden + dgTotalHeader + dgCalcWholeDataSet +
                     dgTotalFooterSelected);
  TVnColumnTotalHeader* header = grid->ColumnByName("Qty")->TotalHeader();
  header->SetTotalResult(trCalcValue);
  TVnColumnTotalFooter* footer = Footer("Qty", cvSum);
  SelectIds({1, 3});
  grid->UpdateTotals(false);
  EXPECT_EQ(Shown(header->Value()), "12");
  EXPECT_EQ(Shown(footer->Value()), "6");
  // Selected-only recalculation leaves the header as it is.
  SelectIds({4});
  data->Edit();
  data->Cancel();
  grid->UpdateCalcValues(true);
  EXPECT_EQ(Shown(header->Value()), "12");
  EXPECT_EQ(Shown(footer->Value()), "12");
}

TEST_F(GridTotals, CalcApplyChoosesBetweenTheDataAndTheSelection) {
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalValues + dgCalcWholeDataSet + dgCalcSelectedRows);
  TVnColumnTotalValues* values = grid->ColumnByName("Qty")->TotalValues();
  TVnColumnTotalValue* whole = values->Add();
  TVnColumnTotalValue* picked = values->Add();
  for (TVnColumnTotalValue* value : {whole, picked}) value->SetTotalResult(trCalcValue);
  whole->SetCalcApply(caWholeDataSet);
  picked->SetCalcApply(caSelectedRows);
  grid->UpdateTotals(false);
  EXPECT_EQ(Shown(whole->Value()), "12");
  EXPECT_TRUE(picked->Value().IsEmpty());
  SelectIds({3, 4});
  grid->Totals()->SetSelectedRows(true);
  grid->UpdateTotals(false);
  EXPECT_TRUE(whole->Value().IsEmpty());
  EXPECT_EQ(Shown(picked->Value()), "8");
}

TEST_F(GridTotals, TotalsOverASelectionReadTheRecordsWithoutScrolling) {
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalHeader + dgTotalValues + dgCalcSelectedRows);
  // Several totals over one field, some leaving the native path at the Null; Qty of the
  // selected records: 4, Null, 6.
  TVnColumn* qty = grid->ColumnByName("Qty");
  auto calculate = [](TVnColumnTotalValue* total, TCalcValue kind, TNullValue nulls) {
    total->SetTotalResult(trCalcValue);
    total->SetCalcValue(kind);
    total->SetNullValue(nulls);
    return total;
  };
  TVnColumnTotalValue* sum = calculate(qty->TotalHeader(), cvSum, nvExclude);
  TVnColumnTotalValue* count = calculate(qty->TotalValues()->Add(), cvCount, nvInclude);
  TVnColumnTotalValue* lowest = calculate(qty->TotalValues()->Add(), cvMin, nvInclude);
  TVnColumnTotalValue* average = calculate(qty->TotalValues()->Add(), cvAvg, nvExclude);
  TVnColumnTotalValue* lowestAsZero = calculate(qty->TotalValues()->Add(), cvMin, nvAsZero);
  TVnColumnTotalValue* highest = calculate(qty->TotalFooter(), cvMax, nvExclude);
  SelectIds({1, 2, 4});
  ASSERT_TRUE(data->Locate("ID", 3, {}));
  int scrolls = 0;
  data->AfterScroll = [&](TDataSet*) { ++scrolls; };
  grid->UpdateTotals(false);
  EXPECT_EQ(Shown(sum->Value()), "10");
  EXPECT_EQ(Shown(count->Value()), "3");
  EXPECT_EQ(Shown(lowest->Value()), "<null>");
  EXPECT_EQ(Shown(average->Value()), "5");
  EXPECT_EQ(Shown(lowestAsZero->Value()), "0");
  EXPECT_EQ(Shown(highest->Value()), "6");
  EXPECT_EQ(scrolls, 0);
  EXPECT_EQ(data->FieldByName("ID")->AsInteger(), 3);
  data->AfterScroll = nullptr;  // the counter goes with this test; the fixture scrolls later
  // A selected record deleted meanwhile no longer counts.
  ASSERT_TRUE(data->Locate("ID", 4, {}));
  data->Delete();
  grid->UpdateTotals(false);
  EXPECT_EQ(Shown(highest->Value()), "4");
}

TEST_F(GridTotals, ASelectionOutOfOrderOrWithRecordsGoneCountsTheRecordsShown) {
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalHeader + dgTotalValues + dgCalcSelectedRows);
  // Qty by ID: 4, Null, 2, 6; Big: huge but for ID 3.
  TVnColumn* qty = grid->ColumnByName("Qty");
  auto calculate = [](TVnColumnTotalValue* total, TCalcValue kind) {
    total->SetTotalResult(trCalcValue);
    total->SetCalcValue(kind);
    return total;
  };
  TVnColumnTotalValue* sum = calculate(qty->TotalHeader(), cvSum);
  TVnColumnTotalValue* average = calculate(qty->TotalValues()->Add(), cvAvg);
  TVnColumnTotalValue* lowest = calculate(qty->TotalValues()->Add(), cvMin);
  TVnColumnTotalValue* highest = calculate(qty->TotalValues()->Add(), cvMax);
  TVnColumnTotalValue* count = calculate(qty->TotalFooter(), cvCount);
  TVnColumnTotalFooter* big = Footer("Big", cvSum);
  SelectIds({1, 2, 3});
  struct Case {
    const char* view;
    std::function<void()> change;
    const char* expected;  // sum avg min max count
    Integer selected;
    bool bigOverflows;
  } cases[] = {
      {"stored order", [] {}, "6 3 2 4 2", 3, true},
      // The selection was made in the stored order: sorted by Qty it no longer follows the scan.
      {"sorted", [&] { data->SetIndexFieldNames("Qty"); }, "6 3 2 4 2", 3, true},
      {"selection out of order, one more", [&] { SelectIds({4}); }, "12 4 2 6 3", 4, true},
      {"filtered", [&] { data->SetFilter("ID <> 1"); data->SetFiltered(true); }, "8 4 2 6 2", 3, true},
      {"deleted", [&] { ASSERT_TRUE(data->Locate("ID", 4, {})); data->Delete(); }, "2 2 2 2 1", 2, false},
  };
  for (const Case& c : cases) {
    c.change();
    grid->UpdateTotals(false);
    const std::string shown = Shown(sum->Value()) + " " + Shown(average->Value()) + " " + Shown(lowest->Value()) +
                              " " + Shown(highest->Value()) + " " + Shown(count->Value());
    EXPECT_EQ(shown, c.expected) << c.view;
    // The records gone leave the selection; the rest follows the scan order.
    EXPECT_EQ(grid->SelectedRows()->Count(), c.selected) << c.view;
    EXPECT_EQ(big->Failed(), c.bigOverflows) << c.view;
    const TBookmarkArray& rows = grid->SelectedRows()->List();
    for (size_t i = 1; i < rows.size(); ++i)
      EXPECT_LT(data->CompareBookmarks(rows[i - 1], rows[i]), 0) << c.view;
  }
}

// ---- Texts ----

TEST_F(GridTotals, ValuesAreFormattedByTheirKind) {
  TVnColumnTotalFooter* footer = grid->ColumnByName("Qty")->TotalFooter();
  struct Case {
    Variant value;
    const char* format;
    bool asFloat;
    const char* expected;
  } cases[] = {
      {Variant(12), "%d pcs", false, "12 pcs"},
      {Variant(12), "%.1f", true, "12.0"},
      {Variant(2.5), "%.2f", false, "2.50"},
      {Variant(Int64{1} << 40), "%d", false, "1099511627776"},
      {Variant::FromDate(EncodeDate(2026, 12, 14)), "on %yyyy-mm-dd%!", false, "on 2026-12-14!"},
      {Variant(true), "[%yes;no%]", false, "[yes]"},
      {Variant(false), "[%yes;no%]", false, "[no]"},
      {Variant(false), "%yes%", false, ""},
      {Variant("abc"), "<%s>", false, "<abc>"},
      {Variant("abc"), "%d", false, "abc"},  // a format that does not fit: the plain text
      {Variant(12), "%d|%d picked", false, "12"},
      {Variant(), "%d", false, ""},
  };
  for (const Case& c : cases) {
    footer->SetFormatAsFloat(c.asFloat);
    footer->SetFormat(c.format);
    EXPECT_EQ(footer->FormatValue(c.value), c.expected) << c.format;
  }
  footer->SetFormat("%d|%d picked");
  grid->Totals()->SetSelectedRows(true);
  EXPECT_EQ(footer->FormatValue(Variant(3)), "3 picked");
}

TEST_F(GridTotals, ATotalFieldBeyondTheLinksBufferShowsNothing) {
  TMemoryDataSet* summary = MakePeople(form);  // Ann, Bob, Cid
  auto* summarySource = TDataSource::Create(form);
  summarySource->SetDataSet(summary);
  grid->Totals()->SetDataMaxRow(2);
  grid->Totals()->SetDataSource(summarySource);
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalFields);
  TVnColumn* column = grid->ColumnByName("Name");
  TVnColumnTotalFooter* footer = column->TotalFooter();
  footer->SetTotalResult(trTotalField);
  footer->SetFieldName("Name");
  footer->SetTotalRecNo(2);
  const Integer footerRow = grid->TotalRowCount() - 1;
  EXPECT_EQ(grid->GetTotalText(column, footerRow, tkDisplay), "Bob");
  EXPECT_EQ(footer->DisplayText(), "Bob");
  footer->SetTotalRecNo(3);  // the buffer holds two records
  EXPECT_EQ(grid->GetTotalText(column, footerRow, tkDisplay), "");
  EXPECT_EQ(footer->DisplayText(), "");
  // The field rows show one record each.
  column->TotalFields()->SetFieldName("Name");
  ASSERT_EQ(grid->TotalFieldsRowCount(), 2);
  EXPECT_EQ(grid->GetTotalText(column, 0, tkDisplay), "Ann");
  EXPECT_EQ(grid->GetTotalText(column, 1, tkDisplay), "Bob");
  EXPECT_EQ(summary->FieldByName("Name")->AsString(), "Ann");  // the cursor stays
}

// ---- Automatic and delayed updates ----

// With the delay on, the totals that are due are worked out before the next frame over them:
// changes that come faster than a frame lead to one calculation, the frame that ends them shows
// their totals, and no timer runs it again.
TEST_F(GridTotals, ChangesFasterThanAFrameLeadToOneCalculationBeforeIt) {
  grid->SetOptionsEx(grid->OptionsEx() + dgAutoUpdateTotals + dgDelayUpdateTotals);
  TVnColumnTotalFooter* footer = Footer("Qty", cvSum);
  ShowForm();
  ASSERT_EQ(Shown(footer->Value()), "12");
  int updated = 0;
  grid->OnTotalsUpdated = [&](TObject*) { ++updated; };
  auto setQty = [&](int id, int qty) {
    ASSERT_TRUE(data->Locate("ID", id, {}));
    data->Edit();
    data->FieldByName("Qty")->SetAsInteger(qty);
    data->Post();
  };
  const std::vector<TColorRef> before = FooterPixels("Qty");
  for (int id = 1; id <= 4; ++id) setQty(id, id);
  EXPECT_EQ(updated, 0) << "no frame yet";
  Pump();
  EXPECT_EQ(updated, 1) << "one calculation, before the frame";
  EXPECT_EQ(Shown(footer->Value()), "10");
  const std::vector<TColorRef> shown = FooterPixels("Qty");
  EXPECT_NE(shown, before) << "the frame shows the new sum";
  AdvanceTime(2 * DelayInterval);
  EXPECT_EQ(updated, 1) << "no timer runs it again";
  // One change, one frame.
  setQty(4, 20);
  Pump();
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(Shown(footer->Value()), "26");
  // While a record is edited nothing is recalculated.
  data->Edit();
  grid->UpdateCalcValues(false);
  EXPECT_EQ(updated, 2);
  data->Cancel();
}

// A grid that is not showing has no frame to wait for: with the delay on (the default) it works
// its totals out at once, so that a program reading them or waiting for OnTotalsUpdated gets
// them: on a page never shown (no window yet) and on a page shown once and then left.
TEST_F(GridTotals, AGridNotShowingWorksItsTotalsOutAtOnce) {
  ASSERT_TRUE(grid->OptionsEx().Contains(dgDelayUpdateTotals)) << "a default";
  auto* pages = TPageControl::Create(form);
  pages->SetParent(form);
  pages->SetBounds(0, 0, 630, 380);
  TTabSheet* sheets[2] = {};
  for (TTabSheet*& sheet : sheets) {
    sheet = TTabSheet::Create(pages);
    sheet->SetPageControl(pages);
  }
  grid->SetParent(sheets[1]);
  pages->SetActivePageIndex(0);
  grid->Columns()->SetState(csCustomized);  // the columns keep their footers over a reopening
  int updated = 0;
  grid->OnTotalsUpdated = [&](TObject*) { ++updated; };
  TVnColumnTotalFooter* footer = Footer("Qty", cvSum);
  EXPECT_EQ(updated, 1) << "the footer set up";
  ShowForm();
  ASSERT_FALSE(grid->Showing());
  auto footerText = [&] {
    return std::string(grid->GetTotalText(grid->ColumnByName("Qty"), grid->TotalRowCount() - 1, tkDisplay));
  };
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    const char* Sum;
  };
  auto setQty = [&](int id, int qty) {
    ASSERT_TRUE(data->Locate("ID", id, {}));
    data->Edit();
    data->FieldByName("Qty")->SetAsInteger(qty);
    data->Post();
  };
  const TCase cases[] = {
      {"a record edited", [&] { setQty(1, 10); }, "18"},
      {"the records closed and opened again",
       [&] {
         data->Close();
         data->Open();
       },
       "18"},
      {"a filter",
       [&] {
         grid->SetFilter("ID > 1");
         grid->SetFiltered(true);
       },
       "8"},
      {"the program's request", [&] { grid->UpdateTotals(true); }, "8"},
      {"a record edited after the page showed and was left",
       [&] {
         pages->SetActivePageIndex(1);
         Pump();
         ASSERT_TRUE(grid->Showing());
         pages->SetActivePageIndex(0);
         Pump();
         ASSERT_FALSE(grid->Showing());
         updated = 0;
         setQty(2, 5);
       },
       "13"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    updated = 0;
    c.Change();
    EXPECT_GE(updated, 1) << "at once";
    EXPECT_EQ(Shown(footer->Value()), c.Sum);
    EXPECT_EQ(footerText(), c.Sum);
    const int atOnce = updated;
    AdvanceTime(2 * DelayInterval);
    EXPECT_EQ(updated, atOnce) << "nothing left for later";
  }
}

// With the default options the first frame a grid shows of its data holds their totals, worked
// out once, before that frame or (for a grid not showing yet) at once, with no timer run: the
// form shown, the records closed and opened again, another dataset behind the source, the footer
// switched on. The footer then shows what it shows once everything has settled.
TEST_F(GridTotals, TheFirstFrameOfTheDataShowsTheirTotals) {
  ASSERT_TRUE(grid->OptionsEx().Contains(dgAutoUpdateTotals)) << "a default";
  ASSERT_TRUE(grid->OptionsEx().Contains(dgDelayUpdateTotals)) << "a default";
  grid->Columns()->SetState(csCustomized);  // the columns keep their footers over a change of data
  int updated = 0;
  grid->OnTotalsUpdated = [&](TObject*) { ++updated; };
  TVnColumnTotalFooter* footer = Footer("Qty", cvSum);
  EXPECT_EQ(updated, 1) << "a grid not shown yet works them out at once";
  TMemoryDataSet* other = MakeTotalsData(form, {{1, 100, 7, 1, "Eve", 1.0}, {2, 20, 7, 1, "Fay", 2.0}});
  struct TCase {
    const char* Name;
    std::function<void()> Show;
    const char* Sum;
    int Calculations;  // from the change to the first frame
  };
  const TCase cases[] = {
      {"the form shown", [&] { ShowForm(); }, "12", 0},
      {"the records closed and opened again",
       [&] {
         data->Close();
         data->SetFilter("ID > 2");
         data->SetFiltered(true);
         data->Open();
       },
       "8", 1},
      {"another dataset behind the source", [&] { source->SetDataSet(other); }, "120", 1},
      {"the footer switched on after an edit",
       [&] {
         grid->SetOptionsEx(grid->OptionsEx() - dgTotalFooter);
         other->Edit();
         other->FieldByName("Qty")->SetAsInteger(2);
         other->Post();
         AdvanceTime(2 * DelayInterval);
         EXPECT_EQ(updated, 0);
         grid->SetOptionsEx(grid->OptionsEx() + dgTotalFooter);
       },
       "22", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    updated = 0;
    c.Show();
    Pump();
    ASSERT_TRUE(grid->Showing());
    const std::vector<TColorRef> first = FooterPixels("Qty");
    EXPECT_EQ(updated, c.Calculations) << "before the frame";
    EXPECT_EQ(Shown(footer->Value()), c.Sum);
    AdvanceTime(2 * DelayInterval);
    EXPECT_EQ(updated, c.Calculations) << "and none after it";
    grid->Invalidate();
    Pump();
    EXPECT_EQ(first, FooterPixels("Qty")) << "the first frame showed the settled sum";
    EXPECT_TRUE(HasDarkPixel(FooterCell("Qty")));
  }
}

// The end of a selection change is delayed by default; the selection's totals are in the frame
// that ends Ctrl+A all the same, and no timer works them out again.
TEST_F(GridTotals, TheFrameThatEndsSelectAllShowsTheSelectionsTotals) {
  ASSERT_TRUE(grid->OptionsEx().Contains(dgDelaySelectedRows)) << "a default";
  grid->SetOptions(grid->Options() + dgMultiSelect + dgExtendedSelect);
  grid->SetOptionsEx(grid->OptionsEx() + dgCalcWholeDataSet + dgCalcSelectedRows);
  TVnColumnTotalFooter* count = Footer("ID", cvCount);
  count->SetFormat("%d rows|%d picked");
  TVnColumnTotalFooter* sum = Footer("Qty", cvSum);
  ShowForm();
  grid->SetFocus();
  Pump();
  auto footerText = [&](const char* field) {
    return std::string(grid->GetTotalText(grid->ColumnByName(field), grid->TotalRowCount() - 1, tkDisplay));
  };
  ASSERT_EQ(footerText("ID"), "4 rows");
  // One record picked first: the sum then differs from the whole data's.
  ASSERT_TRUE(data->Locate("ID", 3, {}));
  grid->SelectedRows()->SetCurrentRowSelected(true);
  AdvanceTime(2 * DelayInterval);
  ASSERT_EQ(footerText("ID"), "1 picked");
  ASSERT_EQ(Shown(sum->Value()), "2");
  const std::vector<TColorRef> before = FooterPixels("Qty");
  int updated = 0;
  grid->OnTotalsUpdated = [&](TObject*) { ++updated; };
  Input.Key('A', {ssCtrl});
  Pump();
  EXPECT_EQ(grid->SelectedRows()->Count(), 4);
  EXPECT_EQ(updated, 1) << "before the frame";
  EXPECT_EQ(footerText("ID"), "4 picked");
  EXPECT_EQ(Shown(sum->Value()), "12");
  EXPECT_NE(FooterPixels("Qty"), before) << "the frame shows the selection's sum";
  AdvanceTime(2 * DelayInterval);
  EXPECT_EQ(updated, 1) << "and no timer works it out again";
}

// A click on a total cell names its column and its total row, counted from the header down; the
// blank row above them names none.
TEST_F(GridTotals, AClickOnATotalCellNamesItsColumnAndItsRow) {
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalHeader + dgTotalValues);
  for (const char* field : {"Qty", "Name"})
    for (int i = 0; i < 2; ++i) grid->ColumnByName(field)->TotalValues()->Add();
  ShowForm();
  ASSERT_EQ(grid->TotalRowCount(), 4);
  std::vector<std::pair<std::string, Integer>> clicks;
  grid->OnTotalClick = [&](TVnColumn* column, Integer index) { clicks.emplace_back(column->FieldName(), index); };
  const Integer firstTotal = grid->RowCount() - grid->TotalRowCount();
  std::vector<std::pair<std::string, Integer>> expected;
  for (const char* field : {"Qty", "Name"}) {
    const Integer col = grid->DataToRawColumn(grid->ColumnByName(field)->Index());
    for (Integer row = firstTotal - 1; row < grid->RowCount(); ++row) {
      const TRect cell = grid->CellRect(col, row);
      if (cell.Height() <= 0) continue;
      Input.Click(grid, TPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2));
      Input.Wait(1000);  // past the double-click time
      if (row >= firstTotal) expected.emplace_back(field, row - firstTotal);
    }
  }
  EXPECT_EQ(clicks, expected);
}

// A calculation that fails before the first frame leaves its total marked failed: the frame
// still shows the records, with no partial total, and later frames do not try again until the
// data change.
TEST_F(GridTotals, AFailureBeforeTheFirstFrameLeavesTheFrameWithoutAPartialTotal) {
  int tries = 0;
  grid->OnTotalCalcValue = [&](TVnColumnTotalValue*, TCalcPass pass, Variant& value) {
    if (pass == cpReset) ++tries;
    if (pass == cpCalcRec && value == Variant(6)) throw EConvertError("no");
  };
  TVnColumnTotalFooter* footer = Footer("Qty", cvSum);
  ShowForm();
  EXPECT_EQ(tries, 1);
  EXPECT_TRUE(footer->Failed());
  const TRect qty = FooterCell("Qty");
  EXPECT_FALSE(HasDarkPixel(TRect(qty.Left + 3, qty.Top + 3, qty.Right - 3, qty.Bottom - 3)));
  EXPECT_TRUE(HasDarkPixel(grid->CellRect(grid->DataToRawColumn(grid->ColumnByName("Name")->Index()), 1)))
      << "the first record";
  grid->Invalidate();
  AdvanceTime(2 * DelayInterval);
  EXPECT_EQ(tries, 1);
}

// A grid painted into a bitmap before it ever showed (a print, a picture of a form) holds its
// totals, worked out at once while it does not show, and not again for the paint.
TEST_F(GridTotals, AGridPaintedBeforeItShowsHoldsItsTotals) {
  int updated = 0;
  grid->OnTotalsUpdated = [&](TObject*) { ++updated; };
  TVnColumnTotalFooter* footer = Footer("Qty", cvSum);
  ASSERT_FALSE(grid->Showing());
  Owned<TBitmap> sheet(TBitmap::Create());
  sheet->SetSize(grid->ClientWidth(), grid->ClientHeight());
  auto paintTo = [&] {
    sheet->Canvas()->Brush()->SetColor(clWhite);
    sheet->Canvas()->FillRect(TRect(0, 0, sheet->Width(), sheet->Height()));
    grid->Perform(WM_PAINT, sheet->Canvas()->Handle(), 0);
  };
  auto darkIn = [&](const TRect& r) {
    return HasDarkPixelIn(r, [&](Integer x, Integer y) { return ColorToRGB(sheet->Canvas()->Pixels(x, y)); });
  };
  paintTo();
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(Shown(footer->Value()), "12");
  const TRect qty = FooterCell("Qty");
  EXPECT_TRUE(darkIn(TRect(qty.Left + 3, qty.Top + 3, qty.Right - 3, qty.Bottom - 3))) << "the sum";
  const TRect name = FooterCell("Name");
  EXPECT_FALSE(darkIn(TRect(name.Left + 3, name.Top + 3, name.Right - 3, name.Bottom - 3)));
  // An edit made meanwhile is in the next picture: a grid not showing has no delay running.
  data->Edit();
  data->FieldByName("Qty")->SetAsInteger(10);
  data->Post();
  paintTo();
  paintTo();
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(Shown(footer->Value()), "18");
}

// However a filter arrives, the footer describes the rows shown, with no record moved and no
// other nudge: a layout's column filter loaded over the open dataset, a column filter, the
// application's filter, and a refresh of the data behind the grid.
TEST_F(GridTotals, TheFooterFollowsEveryWayAFilterArrives) {
  for (bool delayed : {false, true}) {
    SCOPED_TRACE(delayed ? "delayed" : "at once");
    grid->SetOptionsEx(delayed ? grid->OptionsEx() + dgAutoUpdateTotals + dgDelayUpdateTotals
                               : grid->OptionsEx() + dgAutoUpdateTotals - dgDelayUpdateTotals);
    TVnColumnTotalFooter* count = Footer("ID", cvCount);
    ShowForm();
    grid->UpdateTotals(false);
    AdvanceTime(DelayInterval);
    ASSERT_EQ(Shown(count->Value()), "4");
    auto settled = [&] {
      AdvanceTime(DelayInterval);
      return Shown(count->Value());
    };
    struct TCase {
      const char* Name;
      std::function<void()> Filter, Unfilter;
      const char* Count;
    };
    Owned<TStringList> layout(TStringList::Create());
    const TCase cases[] = {
        {"a layout loaded over the open dataset",
         [&] {
           layout->SetText("Filters=1\nFilter1=Name,Name <> 'Bob',\n");
           grid->Settings()->SetOptions(grid->Settings()->Options() + TVnSettingsOptions{soFiltered, soFilters});
           grid->Settings()->SetLayout(layout.get());
         },
         [&] { grid->ColumnByName("Name")->SetFilterText(String()); }, "3"},
        {"a column filter", [&] { grid->ColumnByName("ID")->SetFilterText("ID > 2"); },
         [&] { grid->ColumnByName("ID")->SetFilterText(String()); }, "2"},
        {"a column's filter list", [&] { grid->ColumnByName("Name")->FilterList()->SetCommaText("Ann"); },
         [&] { grid->ColumnByName("Name")->FilterList()->Clear(); }, "1"},
        {"the application's filter",
         [&] {
           grid->SetFilter("Qty > 3");
           grid->SetFiltered(true);
         },
         [&] { grid->SetFiltered(false); }, "2"},
        {"the application's filter under a column filter",
         [&] {
           grid->ColumnByName("ID")->SetFilterText("ID > 1");
           grid->SetFilter("Qty > 3");
           grid->SetFiltered(true);
         },
         [&] {
           grid->SetFiltered(false);
           grid->ColumnByName("ID")->SetFilterText(String());
         },
         "1"},
        {"a refresh after the data changed",
         [&] {
           data->DisableControls();
           ASSERT_TRUE(data->Locate("ID", 4, {}));
           data->Delete();
           data->First();
           data->EnableControls();
           data->Refresh();
         },
         [] {}, "3"},
    };
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      c.Filter();
      EXPECT_EQ(settled(), c.Count);
      c.Unfilter();
      settled();
    }
    // The deleted record back for the other round.
    data->AppendRecord({Variant(4), Variant(6), Variant(7), Variant(kHuge), Variant(String("Dan")), Variant(4.0)});
    data->First();
    settled();
  }
}

// A program opens its data and loads the stored layout before its form shows: the footer the
// form first shows counts the rows the layout's filter lets through, with no record moved.
TEST_F(GridTotals, ALayoutFilterLoadedBeforeTheFormShowsIsCountedWhenItShows) {
  grid->SetOptionsEx(grid->OptionsEx() + dgAutoUpdateTotals - dgDelayUpdateTotals);
  TVnColumnTotalFooter* count = Footer("ID", cvCount);
  grid->UpdateTotals(false);
  ASSERT_FALSE(grid->HandleAllocated());
  ASSERT_EQ(Shown(count->Value()), "4");
  Owned<TStringList> layout(TStringList::Create());
  layout->SetText("Filters=1\nFilter1=Name,Name <> 'Bob',\n");
  grid->Settings()->SetOptions(grid->Settings()->Options() + TVnSettingsOptions{soFiltered, soFilters});
  grid->Settings()->SetLayout(layout.get());
  ASSERT_EQ(data->RecordCount(), 3);
  ShowForm();
  EXPECT_EQ(Shown(count->Value()), "3");
  EXPECT_EQ(grid->GetTotalText(grid->ColumnByName("ID"), grid->TotalRowCount() - 1, tkDisplay), "3");
  EXPECT_EQ(data->FieldByName("ID")->AsInteger(), 1) << "no record moved";
}

// ---- Painted total cells ----

class GridTotalCells : public GridTotals {
 protected:
  void SetUp() override {
    GridTotals::SetUp();
    grid->SetDrawingStyle(gdsClassic);
    grid->SetFixedTheme(ftNone);
    grid->Gradient()->SetActive(false);
    grid->SetOptionsEx(grid->OptionsEx() - dgAutoUpdateTotals - dgDelayUpdateTotals - dgTotalFooterBox);
    grid->Totals()->SetColor(clAqua);
    sum = Footer("Qty", cvSum);
    Footer("Same", cvSum);
    ShowForm();
    grid->UpdateTotals(false);
    Pump();
  }
  // A point of the cell's background left of its right-aligned number.
  TColorRef Background(const TRect& cell) { return At(cell.Left + 4, (cell.Top + cell.Bottom) / 2); }
  TVnColumnTotalFooter* sum = nullptr;
};

TEST_F(GridTotalCells, AFooterShowsItsValueInItsColoursInEveryLook) {
  const TRect cell = FooterCell("Qty");
  const TRect inner(cell.Left + 3, cell.Top + 3, cell.Right - 3, cell.Bottom - 3);
  EXPECT_TRUE(HasDarkPixel(inner)) << "the sum";
  EXPECT_EQ(Background(cell), ColorToRGB(clAqua));
  sum->SetColor(clYellow);
  Pump();
  EXPECT_EQ(Background(cell), ColorToRGB(clYellow));
  // A column without a calculated total shows the totals' colour and no text.
  const TRect name = FooterCell("Name");
  EXPECT_EQ(Background(name), ColorToRGB(clAqua));
  EXPECT_FALSE(HasDarkPixel(TRect(name.Left + 3, name.Top + 3, name.Right - 3, name.Bottom - 3)));
  // The themed and the gradient looks show the value as well.
  grid->SetFixedTheme(ftDefault);
  Pump();
  EXPECT_TRUE(HasDarkPixel(inner)) << "themed";
  grid->SetFixedTheme(ftNone);
  grid->Gradient()->SetActive(true);
  Pump();
  EXPECT_TRUE(HasDarkPixel(inner)) << "gradient";
}

// The total rows are the bottom band of the client area and TotalHeight measures it, row lines
// included. Totals aligned to the border (no 3D border, no horizontal scroll bar) hand the
// footer's lower line to the border: the band is one pixel less and that line leaves the client
// area. A grid without total rows has none.
TEST_F(GridTotalCells, TotalHeightIsTheBandOfTheTotalRowsAtTheBottom) {
  grid->SetOptionsEx(grid->OptionsEx() + dgBlankRow + dgTotalHeader);
  struct TCase {
    const char* Title;
    TBorderStyle Border;
    bool Ctl3D;
    TScrollStyle ScrollBars;  // the columns are wider than the grid: ssBoth shows the horizontal bar
    bool Aligned;
  };
  const TCase cases[] = {
      {"a 3D border", bsSingle, true, ssVertical, false},
      {"a flat border", bsSingle, false, ssVertical, true},
      {"no border", bsNone, true, ssVertical, true},
      {"no border above a horizontal scroll bar", bsNone, true, ssBoth, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    grid->SetBorderStyle(c.Border);
    grid->SetCtl3D(c.Ctl3D);
    grid->SetScrollBars(c.ScrollBars);
    Pump();
    const Integer line = grid->GridLineWidth();
    const Integer rows = grid->RowCount();
    // The blank row, the header and the footer; the band is the header and the footer.
    ASSERT_EQ(grid->TotalOffset(), 3);
    const Integer header = rows - 2;
    const Integer band = grid->RowHeights(header) + grid->RowHeights(rows - 1) + 2 * line;
    EXPECT_EQ(grid->TotalHeight(), c.Aligned ? band - 1 : band);
    // The footer's lower line is the client area's last line, or lies just below it.
    const TRect footer = FooterCell("Qty");
    EXPECT_EQ(footer.Bottom + line, grid->ClientHeight() + (c.Aligned ? 1 : 0));
    // The band begins at the header's top.
    EXPECT_EQ(grid->ClientHeight() - grid->TotalHeight(), footer.Top - line - grid->RowHeights(header));
  }
  grid->SetOptionsEx(grid->OptionsEx() - dgTotalHeader - dgTotalFooter);
  Pump();
  EXPECT_EQ(grid->TotalHeight(), 0);
}

TEST_F(GridTotalCells, AFailedTotalShowsNoPartialValue) {
  const TRect cell = FooterCell("Qty");
  grid->OnTotalCalcValue = [](TVnColumnTotalValue*, TCalcPass pass, Variant& value) {
    if (pass == cpCalcRec && value == Variant(6)) throw EConvertError("no");
  };
  grid->UpdateTotals(false);
  Pump();
  EXPECT_FALSE(HasDarkPixel(TRect(cell.Left + 3, cell.Top + 3, cell.Right - 3, cell.Bottom - 3)));
}

TEST_F(GridTotalCells, WithoutTheirOwnLinesTotalsFormOneBand) {
  const TRect qty = FooterCell("Qty");
  const Integer middle = (qty.Top + qty.Bottom) / 2;
  // The column line between the Qty and Same footers is covered by the band.
  EXPECT_EQ(At(qty.Right, middle), ColorToRGB(clAqua));
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalColLines);
  Pump();
  EXPECT_NE(At(qty.Right, middle), ColorToRGB(clAqua));
}

TEST_F(GridTotalCells, ABoxFramesTheCellAndAnEmptyCellCanGoWithoutOne) {
  const TRect qty = FooterCell("Qty");
  const TRect name = FooterCell("Name");
  auto frame = [&](const TRect& cell) { return At((cell.Left + cell.Right) / 2, cell.Top + 1); };
  const TColorRef plainQty = frame(qty);
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalFooterBox + dgTotalColLines);
  Pump();
  EXPECT_NE(frame(qty), plainQty);
  EXPECT_NE(frame(name), ColorToRGB(clAqua)) << "an empty cell is boxed too";
  grid->SetOptionsEx(grid->OptionsEx() + dgTotalDataBoxOnly);
  Pump();
  EXPECT_NE(frame(qty), plainQty);
  EXPECT_EQ(frame(name), frame(FooterCell("ID")));
  sum->SetTotalBox(tbFalse);
  Pump();
  EXPECT_EQ(frame(qty), plainQty);
}

TEST_F(GridTotalCells, TotalsOverASelectionTakeTheSelectedColour) {
  grid->SetOptionsEx(grid->OptionsEx() + dgCalcSelectedRows);
  grid->Totals()->SetSelectedColor(clLime);
  SelectIds({1, 3});
  grid->Totals()->SetSelectedRows(true);
  grid->UpdateTotals(false);
  Pump();
  const TRect cell = FooterCell("Qty");
  EXPECT_EQ(Background(cell), ColorToRGB(clLime));
  EXPECT_EQ(Shown(sum->Value()), "6");
}

// Columns selected and no rows: the footers that count the selection add up every record of
// the selected columns, in the selection's colour; the other columns' footers show nothing.
TEST_F(GridTotalCells, TotalsOverSelectedColumnsOnly) {
  grid->SetOptions(grid->Options() + dgMultiSelect + dgExtendedSelect);
  grid->SetMultiSelectOptions({msCols});
  grid->SetOptionsEx(grid->OptionsEx() + dgAutoUpdateTotals + dgTotalFooterSelected);
  grid->Totals()->SetSelectedColor(clLime);
  TVnColumnTotalFooter* same = grid->ColumnByName("Same")->TotalFooter();
  grid->SetFocus();
  grid->SetSelectedIndex(grid->ColumnByName("Qty")->Index());
  Pump();
  Input.Key(VK_RIGHT, {ssShift});  // Qty and Same
  Pump();
  AdvanceTime(2 * DelayInterval);
  ASSERT_EQ(grid->SelectedCols()->Count(), 2);
  ASSERT_EQ(grid->SelectedRows()->Count(), 0);
  EXPECT_TRUE(grid->Totals()->SelectedCols());
  EXPECT_FALSE(grid->Totals()->SelectedRows());
  EXPECT_EQ(Shown(sum->Value()), "12") << "every record";
  EXPECT_EQ(Shown(same->Value()), "21");
  auto inner = [](const TRect& r) { return TRect(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3); };
  EXPECT_EQ(Background(FooterCell("Qty")), ColorToRGB(clLime));
  EXPECT_TRUE(HasDarkPixel(inner(FooterCell("Qty"))));
  // A footer with a value outside the selection shows nothing.
  TVnColumnTotalFooter* id = Footer("ID", cvCount);
  grid->UpdateTotals(false);
  grid->Invalidate();
  Pump();
  EXPECT_EQ(Shown(id->Value()), "4");
  EXPECT_FALSE(HasDarkPixel(inner(FooterCell("ID"))));
  EXPECT_TRUE(HasDarkPixel(inner(FooterCell("Same"))));
}

// Only columns selected, an edit posted: the recalculation after it is one of every footer, not
// one over the selection alone. The footers over the data take the new amount, and so do those
// that count the selection, which then covers every record.
TEST_F(GridTotalCells, AnEditWithOnlyColumnsSelectedMovesEveryFooter) {
  grid->SetOptions(grid->Options() + dgMultiSelect + dgExtendedSelect);
  grid->SetMultiSelectOptions({msCols});
  grid->SetOptionsEx(grid->OptionsEx() + dgAutoUpdateTotals + dgDelayUpdateTotals);
  TVnColumnTotalFooter* same = grid->ColumnByName("Same")->TotalFooter();
  grid->SetFocus();
  grid->SetSelectedIndex(grid->ColumnByName("Same")->Index());
  Pump();
  Input.Key(VK_LEFT, {ssShift});  // Same and Qty
  AdvanceTime(2 * DelayInterval);
  Pump();
  ASSERT_EQ(grid->SelectedCols()->Count(), 2);
  ASSERT_EQ(grid->SelectedRows()->Count(), 0);
  ASSERT_TRUE(grid->Totals()->SelectedCols());
  ASSERT_FALSE(grid->Totals()->SelectedRows());
  struct Case {
    bool FooterSelected;
    int Amount;  // the new Qty of record 3; the others add up to 10
  };
  for (const Case c : {Case{false, 1000}, Case{true, 500}}) {
    SCOPED_TRACE(c.FooterSelected ? "footers over the selection" : "footers over the data");
    grid->SetOptionsEx(c.FooterSelected ? grid->OptionsEx() + dgTotalFooterSelected
                                        : grid->OptionsEx() - dgTotalFooterSelected);
    AdvanceTime(2 * DelayInterval);
    Pump();
    ASSERT_TRUE(data->Locate("ID", 3, {}));
    const std::string before = Shown(sum->Value());
    data->Edit();
    data->FieldByName("Qty")->SetAsInteger(c.Amount);
    data->Post();
    AdvanceTime(2 * DelayInterval);
    Pump();
    EXPECT_NE(Shown(sum->Value()), before);
    EXPECT_EQ(Shown(sum->Value()), std::to_string(10 + c.Amount));
    EXPECT_EQ(Shown(same->Value()), "21");
    EXPECT_EQ(grid->SelectedCols()->Count(), 2) << "the selection stays";
  }
}

// Without their own lines the cells of a total row form one band: in every fixed style of the
// classic look no separating line or inner edge shows between the band's first and last cell.
TEST_F(GridTotalCells, AFooterBandHasNoInnerEdges) {
  sum->SetTotalResult(trNone);
  grid->ColumnByName("Same")->TotalFooter()->SetTotalResult(trNone);
  const TRect first = FooterCell("ID");
  const Integer right = std::min(FooterCell("Rate").Right, grid->ClientWidth());
  const Integer middle = (first.Top + first.Bottom) / 2;
  for (TFixedStyle style : {fsDefault, fsSoft, fsNice, fsFlat, fsGreat, fsGray, fsFine, fsMild}) {
    SCOPED_TRACE(static_cast<int>(style));
    grid->SetFixedStyle(style);
    grid->Invalidate();
    Pump();
    std::vector<Integer> edges;
    for (Integer x = first.Left + 3; x < right - 3; ++x)
      if (At(x, middle) != ColorToRGB(clAqua)) edges.push_back(x);
    EXPECT_EQ(edges, std::vector<Integer>{}) << "columns that are not the band's colour";
  }
}

TEST_F(GridTotalCells, ATotalCellHintsItsHintOrItsText) {
  THintManager::Install();
  THintManager::CancelHint();
  auto cancel = Finally([] { THintManager::CancelHint(); });
  Application->SetShowHint(true);
  Application->SetHintPause(500);
  Application->SetHintHidePause(2500);
  grid->SetShowHint(true);
  grid->SetHintOptions(grid->HintOptions() + hoTotalHints + hoShowTotalHints);
  // A total with tool tips keeps its cell for them; without, the hint takes it.
  sum->SetToolTips(false);
  const TRect cell = FooterCell("Qty");
  const TPoint centre((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
  Input.MoveTo(grid, centre);
  Input.Wait(600);
  ASSERT_NE(THintManager::ActiveHintWindow(), nullptr);
  EXPECT_EQ(THintManager::ActiveHintWindow()->Caption(), "12");
  sum->SetHint("Pieces ordered");
  THintManager::CancelHint();
  Input.MoveTo(grid, centre + TPoint(1, 0));
  Input.Wait(600);
  ASSERT_NE(THintManager::ActiveHintWindow(), nullptr);
  EXPECT_EQ(THintManager::ActiveHintWindow()->Caption(), "Pieces ordered");
}

// A total whose text its cell cuts shows all of it in a tool tip laid over the cell; a text that
// fits shows none, and the titles above keep their hints.
TEST_F(GridTotalCells, ACutTotalShowsItsWholeTextInAToolTip) {
  THintManager::Install();
  THintManager::CancelHint();
  auto cancel = Finally([] { THintManager::CancelHint(); });
  Application->SetShowHint(true);
  Application->SetHintPause(500);
  Application->SetHintShortPause(50);
  Application->SetHintHidePause(2500);
  grid->SetShowHint(true);
  ASSERT_TRUE(grid->HintOptions().Contains(hoShowTotalToolTips)) << "on by default";
  auto centreOf = [](const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); };

  Input.MoveTo(grid, centreOf(FooterCell("Qty")));  // "12" fits
  Input.Wait(3000);
  EXPECT_EQ(THintManager::ActiveHintWindow(), nullptr);

  sum->SetFormat("%d pieces ordered in all");
  grid->UpdateTotals(false);
  Pump();
  THintManager::CancelHint();
  const TRect cell = FooterCell("Qty");
  Input.MoveTo(grid, centreOf(cell) + TPoint(1, 0));
  Input.Wait(600);
  auto* tip = dynamic_cast<TVnHintWindow*>(THintManager::ActiveHintWindow());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Caption(), "12 pieces ordered in all");
  EXPECT_GT(tip->Width(), cell.Right - cell.Left);
  const TPoint at = THintManager::LastHintInfo().HintPos;
  const TRect cellOnScreen(grid->ClientToScreen(cell.TopLeft()), grid->ClientToScreen(cell.BottomRight()));
  EXPECT_TRUE(at.Y >= cellOnScreen.Top - 1 && at.Y < cellOnScreen.Bottom) << "over the cell's text";

  // Above the totals, the title keeps its hint.
  THintManager::CancelHint();
  const TRect title = grid->CellRect(grid->DataToRawColumn(grid->ColumnByName("Qty")->Index()), 0);
  Input.MoveTo(grid, centreOf(title));
  Input.Wait(600);
  ASSERT_NE(THintManager::ActiveHintWindow(), nullptr);
  EXPECT_EQ(THintManager::ActiveHintWindow()->Caption(), grid->ColumnByName("Qty")->Title()->Caption());
}

// ---- Flat scroll bars (an older system without themes runs them) ----

class GridFlatBarSettings : public GridFormTest {
 protected:
  void SetUp() override {
    TPlatformFacts facts;
    facts.MajorVersion = 5;
    facts.MinorVersion = 0;
    facts.BuildNumber = 2195;
    facts.HasGetLocaleInfoEx = false;
    facts.ComCtlVersion = 0x00050051;
    SetPlatformFacts(facts);
    VktGraph::ResetVersionCache();
    themes = vcl::ThemesEnabled();
    SetThemesEnabled(false);
    GridFormTest::SetUp();
  }
  void TearDown() override {
    GridFormTest::TearDown();
    SetThemesEnabled(themes);
    ResetPlatformFacts();
    VktGraph::ResetVersionCache();
  }
  Integer Prop(TVnDBGrid* grid, Integer index) {
    Integer value = -1;
    EXPECT_TRUE(FlatSB_GetScrollProp(grid->Handle(), index, value));
    return value;
  }
  bool themes = true;
};

TEST_F(GridFlatBarSettings, ColourAndStyleReachTheFlatBars) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  ShowForm();
  ASSERT_TRUE(grid->FlatSBMode());
  TVnScrollProp* bars = grid->ScrollProp();
  bars->SetColor(clRed);
  EXPECT_FALSE(bars->ParentColor());
  EXPECT_EQ(Prop(grid, WSB_PROP_VBKGCOLOR), static_cast<Integer>(ColorToRGB(clRed)));
  EXPECT_EQ(Prop(grid, WSB_PROP_HBKGCOLOR), static_cast<Integer>(ColorToRGB(clRed)));
  bars->SetStyle(ssHotTrack);
  EXPECT_EQ(Prop(grid, WSB_PROP_VSTYLE), FSB_FLAT_MODE);
  // Following the grid's fixed style again.
  bars->SetParentStyle(true);
  grid->SetFixedStyle(fsNice);
  EXPECT_EQ(bars->Style(), ssFlat);
  EXPECT_EQ(Prop(grid, WSB_PROP_HSTYLE), FSB_ENCARTA_MODE);
}

}  // namespace
