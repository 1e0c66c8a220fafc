// Cell search by columns: a number or date column is left out of a search only when none of its
// texts can hold the search text, and text columns searched on their stored texts find what the
// cells show, with the case folding asked for.
#include "GridTestSupport.h"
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
