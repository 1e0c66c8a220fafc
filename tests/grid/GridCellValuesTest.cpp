// Cell values by column: stored pick values and item indexes to the texts shown and back,
// multi-value cells (items holding the delimiter included), auto numbers and columns by name.
#include "GridTestSupport.h"

using namespace gridtest;

namespace {

// A grid over one string field of size 3 ("Status") and one memo-sized string ("Tags"); the
// status column picks from A;B;C shown as One;Two;Three.
class GridCellValues : public GridFormTest {
 protected:
  // Builds one record ("B", "A,C") and a grid whose columns are rebuilt from the field defs, so
  // column 0 is Status and column 1 is Tags; PickList and PickText are parallel, item i of one
  // matching item i of the other.
  void SetUp() override {
    GridFormTest::SetUp();
    data = TMemoryDataSet::Create(form);
    data->FieldDefs()->Add("Status", ftString, 3);
    data->FieldDefs()->Add("Tags", ftString, 60);
    data->CreateDataSet();
    data->AppendRecord({Variant("B"), Variant("A,C")});
    grid = PlaceGrid(data);
    grid->Columns()->RebuildColumns();
    status = grid->Columns()->GetColumn(0);
    status->PickList()->AddStrings({"A", "B", "C"});
    status->PickText()->AddStrings({"One", "Two", "Three"});
    tags = grid->Columns()->GetColumn(1);
  }

  TMemoryDataSet* data = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnColumn* status = nullptr;
  TVnColumn* tags = nullptr;
};

// One conversion case: the pick options to set, whether the pick texts stay in place, the text
// handed in and the text expected back.
struct PickCase {
  TVnPickOptions Options;
  bool WithPickText;
  const char* Text;
  const char* Expected;
};

TEST_F(GridCellValues, EnteredTextsBecomeStoredValues) {
  // A stored item index is three characters wide, like the Status field, so "Three" (item 2) is
  // stored as "  2"; "two" matches "Two" with letter case ignored.
  const PickCase cases[] = {
      {{poSelectPickText}, true, "two", "B"},
      {{poSelectPickText}, true, "Five", "Five"},
      {{poSelectPickText, poListItemsOnly}, true, "Five", ""},
      {{poSelectPickText, poStoreItemIndex}, true, "Three", "  2"},
      {{poSelectPickText, poAcceptItemIndex}, true, "2", "C"},
      {{poSelectPickText, poAcceptPickList}, true, "c", "C"},
      // An index beyond the list names no item: it stays as typed, or is refused.
      {{poSelectPickText, poAcceptItemIndex}, true, "7", "7"},
      {{poSelectPickText, poAcceptItemIndex, poListItemsOnly}, true, "7", ""},
      {{poStoreItemIndex}, false, "b", "  1"},
      // A pick list without texts stores a typed index beyond it even so.
      {{poStoreItemIndex}, false, "7", "  7"},
      {{poStoreItemIndex, poListItemsOnly}, false, "7", "  7"},
      {{poStoreItemIndex, poListItemsOnly}, false, "-1", ""},
      {{poListItemsOnly}, false, "Z", ""},
  };
  // A case without pick texts clears them first and adds them back afterwards, so every following
  // case starts with One;Two;Three again.
  for (const PickCase& c : cases) {
    status->SetPickOptions(c.Options);
    if (!c.WithPickText) status->SetPickText(nullptr);
    EXPECT_EQ(grid->ColSetText(status, c.Text), c.Expected) << c.Text << " " << c.WithPickText;
    if (!c.WithPickText) status->PickText()->AddStrings({"One", "Two", "Three"});
  }
}

TEST_F(GridCellValues, StoredValuesShowTheirTexts) {
  const PickCase cases[] = {
      {{poSelectPickText}, true, "B", "Two"},
      {{poSelectPickText}, true, "Z", "Z"},
      {{poSelectPickText, poListItemsOnly}, true, "Z", ""},
      {{poSelectPickText, poStoreItemIndex}, true, "  2", "Three"},
      {{poSelectPickText, poStoreItemIndex}, true, "7", "7"},
      {{poSelectPickText, poStoreItemIndex, poListItemsOnly}, true, "7", ""},
      {{poSelectPickText, poFormatPickText}, true, "B", "B - Two"},
      {{poSelectPickText, poFormatPickText, poFormatListOnly}, true, "B", "Two"},
      {{poStoreItemIndex}, false, "1", "B"},
      {{}, false, "Z", "Z"},
      {{poListItemsOnly}, false, "Z", ""},
  };
  // The same clear-and-restore as for entered texts, here around the stored-to-shown direction.
  for (const PickCase& c : cases) {
    status->SetPickOptions(c.Options);
    if (!c.WithPickText) status->SetPickText(nullptr);
    EXPECT_EQ(grid->ColGetText(status, c.Text, tkEdit), c.Expected) << c.Text << " " << c.WithPickText;
    if (!c.WithPickText) status->PickText()->AddStrings({"One", "Two", "Three"});
  }
}

TEST_F(GridCellValues, AStoredIndexRoundTripsThroughTheField) {
  status->SetPickOptions({poSelectPickText, poStoreItemIndex});
  // Setting poStoreItemIndex also brings poAcceptItemIndex, so an index stored in the field reads
  // back as its item.
  EXPECT_TRUE(status->PickOptions().Contains(poAcceptItemIndex));
  // SetEditText writes into the current record's field, so the dataset has to be in edit state
  // first.
  data->Edit();
  status->SetEditText("Three");
  EXPECT_EQ(data->FieldByName("Status")->AsString(), "  2");
  EXPECT_EQ(status->EditText(), "Three");
  EXPECT_EQ(status->PickIndex(), 2);
}

TEST_F(GridCellValues, MultiValueCellsConvertItemByItem) {
  tags->SetListOptions(tags->ListOptions() + TVnListOptions{loMultiSelectList});
  tags->PickList()->AddStrings({"A", "B", "C"});
  tags->PickText()->AddStrings({"One", "Two", "Three"});
  ASSERT_TRUE(tags->MultiSelectList());
  // Items are split at the comma and empty ones are dropped both ways; "two" is matched with
  // letter case ignored.
  EXPECT_EQ(grid->ColGetText(tags, "A,,C", tkEdit), "One,Three");
  EXPECT_EQ(grid->ColSetText(tags, "One,Three,,two"), "A,C,B");
  // The display form shows the first item followed by " ...", and an empty cell shows only "...".
  EXPECT_EQ(grid->ColGetText(tags, "A,C", tkDisplay), "One ...");
  EXPECT_EQ(grid->ColGetText(tags, "", tkDisplay), "...");
  tags->SetPickOptions({poSelectPickText, poListItemsOnly});
  // With poListItemsOnly, "Nine" converts to nothing and is left out of the stored list.
  EXPECT_EQ(grid->ColSetText(tags, "One,Nine"), "A") << "items that convert to nothing are dropped";
}

TEST_F(GridCellValues, ItemsHoldingTheDelimiterReadBackWhole) {
  tags->SetListOptions(tags->ListOptions() + TVnListOptions{loMultiSelectList});
  tags->PickList()->AddStrings({"A,1", "\"B\"", "C"});
  tags->PickText()->AddStrings({"First, second", "Two", "Say \"three\""});
  // Stored items that hold the comma or quotes are quoted with inner quotes doubled, so "B" in
  // quotes becomes three quotes, B, three quotes, inside an outer pair.
  const String stored = grid->ColSetText(tags, "\"First, second\",Two,Say \"three\"");
  EXPECT_EQ(stored, "\"A,1\",\"\"\"B\"\"\",C");
  EXPECT_EQ(grid->ColGetText(tags, stored, tkEdit), "\"First, second\",Two,Say \"three\"");
  EXPECT_EQ(grid->ColGetText(tags, stored, tkDisplay), "First, second ...");
  EXPECT_EQ(tags->FormatText("\"x,y\""), "x,y") << "one quoted value shows whole";
  EXPECT_EQ(tags->FormatText("x,"), "x ...") << "an empty value after the first is a value too";
}

// The get event sees the text after pick conversion and what it appends is returned; the set event
// sees the raw entry, and its replacement "three" is then converted to C.
TEST_F(GridCellValues, EventsSeeTheTextsAtTheirEnds) {
  std::vector<std::string> seen;
  grid->OnColGetText = [&](TVnColumn*, String& text, TTextKind) {
    seen.push_back("get " + text);
    text += "!";
  };
  grid->OnColSetText = [&](TVnColumn*, String& text) {
    seen.push_back("set " + text);
    text = "three";
  };
  EXPECT_EQ(grid->ColGetText(status, "B", tkEdit), "Two!");
  EXPECT_EQ(grid->ColSetText(status, "x"), "C");
  EXPECT_EQ(seen, (std::vector<std::string>{"get Two", "set x"}));
  // With a null column the stored text comes back as is and neither event fires, so seen keeps its
  // two entries.
  EXPECT_EQ(grid->ColGetText(nullptr, "B", tkEdit), "B") << "no column: no conversion, no event";
}

TEST_F(GridCellValues, AutoNumbersShowTheRecordNumberExceptInReports) {
  // The pick lists are cleared so the stored "B" is not converted; display and edit show the
  // record number of the first record, "1.", while a report keeps the stored value.
  status->SetAutoNumber(true);
  status->SetPickText(nullptr);
  status->SetPickList(nullptr);
  EXPECT_EQ(grid->ColGetText(status, "B", tkDisplay), "1.");
  EXPECT_EQ(grid->ColGetText(status, "B", tkEdit), "1.");
  EXPECT_EQ(grid->ColGetText(status, "B", tkReport), "B");
}

TEST_F(GridCellValues, ColumnsByFieldName) {
  // The field name is matched with letter case ignored, and the search starts at the given index,
  // so Status at index 0 is not found from index 1 or 5.
  EXPECT_EQ(grid->FindColumn("tags", 0), tags);
  EXPECT_EQ(grid->FindColumn("Status", 1), nullptr);
  EXPECT_EQ(grid->FindColumn("Status", 5), nullptr);
  EXPECT_EQ(grid->ColumnByName("STATUS"), status);
  // ColumnByName raises EInvalidGridOperation where FindColumn returns null.
  EXPECT_THROW(grid->ColumnByName("Status", 5), EInvalidGridOperation);
}

}  // namespace
