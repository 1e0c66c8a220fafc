// Cell search by columns: a number or date column is left out of a search only when none of its
// texts can hold the search text, and text columns searched on their stored texts find what the
// cells show, with the case folding asked for.
#include "GridTestSupport.h"
#include "grid/model/GridSearchMatch.h"
#include "platform/db/FieldTypes.h"

using namespace gridtest;

namespace {

class GridCellSearchColumns : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    records = TMemoryDataSet::Create(form);
    records->FieldDefs()->Add("ID", ftInteger);
    records->FieldDefs()->Add("Name", ftString, 20);
    records->FieldDefs()->Add("Day", ftDate);
    records->FieldDefs()->Add("Price", ftFloat);
    records->FieldDefs()->Add("Cost", ftCurrency);
    records->FieldDefs()->Add("Share", ftBCD, 2);
    records->CreateDataSet();
    const struct {
      int Id;
      const char* Name;
      double Day;
      double Price;
      double Cost;
      double Share;
    } rows[] = {{1, "Ash", 45000, 1234.5, 2, 12.5}, {2, nullptr, 45001, -7, 3, 0}, {3, "\xC3\xA9lm", 45002, 0.25, 4, -3.25}};
    for (const auto& row : rows) {
      records->Append();
      records->FieldByName("ID")->SetAsInteger(row.Id);
      if (row.Name) records->FieldByName("Name")->SetAsString(row.Name);
      records->FieldByName("Day")->SetAsFloat(row.Day);
      records->FieldByName("Price")->SetAsFloat(row.Price);
      records->FieldByName("Cost")->SetAsFloat(row.Cost);
      records->FieldByName("Share")->SetAsFloat(row.Share);
      records->Post();
    }
    static_cast<TFloatField*>(records->FieldByName("Price"))->SetDisplayFormat("#,##0.00 'EUR'");
    records->First();
    grid = PlaceGrid(records);
    ShowForm();
  }
  int CurrentId() { return records->FieldByName("ID")->AsInteger(); }

  TMemoryDataSet* records = nullptr;
  TVnDBGrid* grid = nullptr;
};

TEST_F(GridCellSearchColumns, FindsEveryTextACellShows) {
  const struct {
    const char* Text;
    TVnSearchOptions Options;
    int Id;
    Integer Col;
  } cases[] = {
      {"/2023", {}, 1, 2},             // the date's separators
      {"eur", {}, 1, 3},               // the display format's text, case folded
      {"1,234.50", {}, 1, 3},          // thousands and decimals
      {"-7", {}, 2, 3},
      {"$3", {}, 2, 4},                // the currency
      {"-3.25", {}, 3, 5},             // a BCD number
      {"ash", {}, 1, 1},               // a text: the number columns are left out
      {"\xC3\x89LM", {}, 3, 1},        // a stored text, folded beyond ASCII
      {"\xC3\x89LM", {soCaseSensitive}, 0, 0},
      {"EUR", {soCaseSensitive}, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    records->First();
    grid->SetSelectedIndex(0);
    EXPECT_EQ(grid->SearchCell(smFirst, c.Text, c.Options), c.Id > 0);
    if (c.Id == 0) continue;
    EXPECT_EQ(CurrentId(), c.Id);
    EXPECT_EQ(grid->SelectedIndex(), c.Col);
  }
}

TEST_F(GridCellSearchColumns, TextsOfHandlersAndListsAreSearchedAsShown) {
  // A number column whose handler shows words, and a text column whose handler changes it.
  records->FieldByName("ID")->OnGetText = [](TField* field, String& text, bool) {
    text = field->AsInteger() == 2 ? "second" : field->AsString();
  };
  records->FieldByName("Name")->OnGetText = [](TField* field, String& text, bool) { text = "<" + field->AsString() + ">"; };
  EXPECT_TRUE(grid->SearchCell(smFirst, "second", {}));
  EXPECT_EQ(CurrentId(), 2);
  EXPECT_EQ(grid->SelectedIndex(), 0);
  EXPECT_TRUE(grid->SearchCell(smFirst, "<>", {}));  // the Null name as its handler shows it
  EXPECT_EQ(CurrentId(), 2);
  EXPECT_EQ(grid->SelectedIndex(), 1);
  // A pick list shows other texts than the stored ones.
  records->FieldByName("Name")->OnGetText = nullptr;
  TVnColumn* name = grid->Columns()->GetColumn(1);
  name->PickList()->SetText("Ash\r\n\xC3\xA9lm");
  name->PickText()->SetText("Tree\r\nElm tree");
  name->SetPickOptions(name->PickOptions() + poSelectPickText);
  EXPECT_TRUE(grid->SearchCell(smFirst, "elm tree", {}));
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_FALSE(grid->SearchCell(smFirst, "ash", {}));
}

TEST_F(GridCellSearchColumns, ALookedUpColumnIsSearchedByTheTextsOfItsKeys) {
  TMemoryDataSet* people = TMemoryDataSet::Create(form);
  people->FieldDefs()->Add("ID", ftInteger);
  people->FieldDefs()->Add("Name", ftString, 20);
  people->CreateDataSet();
  for (const auto& [id, name] : {std::pair{1, "Zed"}, std::pair{2, "Ann Zed"}, std::pair{4, "Quinn"},
                                 std::pair{2000000000, "Zoe"}})
    people->AppendRecord({Variant(id), Variant(name)});
  TVnColumn* id = grid->Columns()->GetColumn(0);
  id->SetLookupDataSet(people);
  id->SetLookupKeyField("ID");
  id->SetLookupResultField("Name");
  auto search = [&](const char* text, TVnSearchMode mode = smFirst) {
    const bool found = grid->SearchCell(mode, text, {});
    return found ? String(IntToStr(CurrentId()) + ":" + IntToStr(grid->SelectedIndex())) : String("none");
  };
  EXPECT_EQ(search("zed"), "1:0");
  EXPECT_EQ(search("zed", smNext), "2:0");  // the next key of the same text
  EXPECT_EQ(search("quinn"), "none");       // a person no record names
  EXPECT_EQ(search("ann z"), "2:0");
  // Keys far apart: the record without a person and one of the largest key.
  records->AppendRecord({Variant(2000000000), Variant("Far")});
  records->AppendRecord({Variant(4), Variant("Q")});
  records->AppendRecord({Variant()});
  EXPECT_EQ(search("zoe"), "2000000000:0");
  EXPECT_EQ(search("quinn"), "4:0");
  // The people's keys close together once Zoe leaves: her order shows no name any more.
  ASSERT_TRUE(people->Locate("ID", Variant(2000000000), {}));
  people->Delete();
  EXPECT_EQ(search("zoe"), "none");
  EXPECT_EQ(search("quinn"), "4:0");
  EXPECT_EQ(search("ann z"), "2:0");
}

TEST_F(GridCellSearchColumns, ShortTextsAlikeButForAFewBytesAreToldApart) {
  // A pick list the texts are not on: the column shows its stored texts, each distinct one
  // tested once. Texts of up to sixteen bytes that share their first or last eight.
  const char* const texts[] = {"k1", "x-k1", "12345678A", "12345678B", "A2345678", "1234567890abcdXF",
                               "1234567890abcdXG", "1234567890abcdefgH", ""};
  records->First();
  while (!records->Eof()) records->Delete();
  for (int i = 0; i < 300; ++i) records->AppendRecord({Variant(i + 1), Variant(texts[(i * 7 + i / 9) % std::size(texts)])});
  grid->Columns()->GetColumn(1)->PickList()->SetText("not shown");
  const struct {
    const char* Search;
    const char* Text;
  } cases[] = {{"8A", "12345678A"}, {"8B", "12345678B"}, {"A23", "A2345678"}, {"XF", "1234567890abcdXF"},
               {"XG", "1234567890abcdXG"}, {"gH", "1234567890abcdefgH"}, {"x-", "x-k1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Search);
    int first = 0;
    for (int i = 0; i < 300 && first == 0; ++i)
      if (String(texts[(i * 7 + i / 9) % std::size(texts)]) == c.Text) first = i + 1;
    EXPECT_TRUE(grid->SearchCell(smFirst, c.Search, {}));
    EXPECT_EQ(CurrentId(), first);
    EXPECT_EQ(grid->SelectedIndex(), 1);
  }
}

}  // namespace

namespace {

// Orders whose columns are searched in every way the search reads cells: stored texts of few
// and of many distinct values, a number, a key looked up in people (with Null keys, keys no
// person has, and a person no order names), a pick list with texts, a lookup field, and a calculated field. More records
// than the search reads in one block, and than it reads before it decides whether to keep the
// texts met last.
class GridCellSearchKinds : public GridFormTest {
 protected:
  static constexpr int Orders = 1500;

  void SetUp() override {
    GridFormTest::SetUp();
    people = TMemoryDataSet::Create(form);
    people->FieldDefs()->Add("ID", ftInteger);
    people->FieldDefs()->Add("Name", ftString, 20);
    people->CreateDataSet();
    for (int id = 1; id <= 50; ++id) people->AppendRecord({Variant(id), Variant("Ann" + IntToStr(id))});
    products = TMemoryDataSet::Create(form);
    products->FieldDefs()->Add("ID", ftInteger);
    products->FieldDefs()->Add("Title", ftString, 20);
    products->CreateDataSet();
    for (int id = 1; id <= 30; ++id) products->AppendRecord({Variant(id), Variant("Tea " + IntToStr(id))});

    orders = TMemoryDataSet::Create(form);
    orders->FieldDefs()->Add("ID", ftInteger);
    orders->FieldDefs()->Add("Cust", ftInteger);
    orders->FieldDefs()->Add("Status", ftString, 10);
    orders->FieldDefs()->Add("City", ftString, 20);
    orders->FieldDefs()->Add("Code", ftString, 20);
    orders->FieldDefs()->Add("Prod", ftInteger);
    orders->FieldOptions()->SetAutoCreateMode(acCombineAlways);
    auto* product = TStringField::Create(orders);
    product->SetFieldName("ProdName");
    product->SetFieldKind(fkLookup);
    product->SetLookupDataSet(products);
    product->SetKeyFields("Prod");
    product->SetLookupKeyFields("ID");
    product->SetLookupResultField("Title");
    product->SetDataSet(orders);
    auto* label = TStringField::Create(orders);
    label->SetFieldName("Label");
    label->SetFieldKind(fkCalculated);
    label->SetDataSet(orders);
    orders->OnCalcFields = [](TDataSet* d) {
      d->FieldByName("Label")->SetAsString("L" + IntToStr(d->FieldByName("ID")->AsInteger() % 89));
    };
    orders->CreateDataSet();
    const char* const statuses[] = {"s", "o", "c", "x"};
    const char* const cities[] = {"Oslo", "Rome", "Opera", nullptr, "Lima"};
    for (int i = 1; i <= Orders; ++i) {
      orders->Append();
      orders->FieldByName("ID")->SetAsInteger(i);
      // 51 to 53: no person; 27: no order
      if (i % 41 != 0) orders->FieldByName("Cust")->SetAsInteger(i % 53 + 1 == 27 ? 28 : i % 53 + 1);
      orders->FieldByName("Status")->SetAsString(statuses[(i * 7) % 13 % 4]);
      if (const char* city = cities[(i / 3) % 5]) orders->FieldByName("City")->SetAsString(city);
      orders->FieldByName("Code")->SetAsString("K" + IntToStr((i * 7919) % 10007));
      if (i % 29 != 0) orders->FieldByName("Prod")->SetAsInteger(i % 37 + 1);  // 31 to 37: no product
      orders->Post();
    }
    orders->First();
    grid = PlaceGrid(orders);
    TVnColumn* customer = grid->Columns()->GetColumn(1);
    customer->SetLookupDataSet(people);
    customer->SetLookupKeyField("ID");
    customer->SetLookupResultField("Name");
    TVnColumn* status = grid->Columns()->GetColumn(2);
    status->PickList()->SetText("s\r\no\r\nc");
    status->PickText()->SetText("Shipped\r\nOpen\r\nCancelled");
    status->SetPickOptions(status->PickOptions() + poSelectPickText);
    ShowForm();
    // What each cell shows, read record by record.
    for (orders->First(); !orders->Eof(); orders->Next()) {
      shown.emplace_back();
      for (Integer c = 0; c < grid->Columns()->Count(); ++c) shown.back().push_back(grid->Columns()->GetColumn(c)->DisplayText());
    }
    orders->First();
  }

  // The cells that show the text, in record order, then column order, after the cell (record
  // index, column) given.
  std::vector<std::pair<int, Integer>> CellsAfter(const char* text, TVnSearchOptions options, int record, Integer column,
                                                  size_t count) {
    const TVnSearchMatcher matcher(text, SearchMatchFlags(options));
    std::vector<std::pair<int, Integer>> cells;
    for (int r = record; r < Orders && cells.size() < count; ++r)
      for (Integer c = r == record ? column + 1 : 0; c < static_cast<Integer>(shown[0].size()) && cells.size() < count; ++c)
        if (matcher.Matches(shown[static_cast<size_t>(r)][static_cast<size_t>(c)])) cells.emplace_back(r + 1, c);
    return cells;
  }
  // The cells the grid's search goes to: the first one, then the next ones.
  std::vector<std::pair<int, Integer>> CellsFound(const char* text, TVnSearchOptions options, TVnSearchMode first, size_t count) {
    std::vector<std::pair<int, Integer>> cells;
    for (TVnSearchMode mode = first; cells.size() < count; mode = smNext) {
      if (!grid->SearchCell(mode, text, options)) break;
      cells.emplace_back(orders->FieldByName("ID")->AsInteger(), grid->SelectedIndex());
    }
    return cells;
  }

  TMemoryDataSet* people = nullptr;
  TMemoryDataSet* products = nullptr;
  TMemoryDataSet* orders = nullptr;
  TVnDBGrid* grid = nullptr;
  std::vector<std::vector<String>> shown;
};

TEST_F(GridCellSearchKinds, FindsTheCellsShownInRecordAndColumnOrder) {
  ASSERT_EQ(shown.size(), static_cast<size_t>(Orders));
  const struct {
    const char* Text;
    TVnSearchOptions Options;
  } cases[] = {
      {"ann4", {}},                // looked-up names, of several keys
      {"Ann4", {soCaseSensitive}},
      {"ann4", {soCaseSensitive}},  // none
      {"ann27", {}},                // the name of a person no order names: none
      {"open", {}},                 // a pick text
      {"ope", {}},                  // the pick text and a city in one record: the column first left
      {"x", {}},                    // a stored value the pick list does not have
      {"cancelled", {}},
      {"tea 3", {}},                // the lookup field
      {"l8", {}},                   // the calculated field
      {"rom", {}},                  // a city
      {"k77", {}},                  // codes, all distinct, also far down
      {"12", {}},                   // numbers, names and codes
      {"1499", {}},                 // near the end: past the first block
      {"zz", {}},                   // nowhere
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    orders->First();
    grid->SetSelectedIndex(0);
    const auto expected = CellsAfter(c.Text, c.Options, 0, -1, 5);
    EXPECT_EQ(CellsFound(c.Text, c.Options + soSkipMessage, smFirst, 5), expected);
    // From a cell in the middle: the rest of its record first.
    orders->SetRecNo(Orders / 2);
    grid->SetSelectedIndex(3);
    EXPECT_EQ(CellsFound(c.Text, c.Options + soSkipMessage, smNext, 3), CellsAfter(c.Text, c.Options, Orders / 2 - 1, 3, 3));
  }
}

}  // namespace
