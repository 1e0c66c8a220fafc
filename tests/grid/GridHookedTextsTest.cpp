// Texts an application makes its own: a grid subclass's ColGetText, the grid's OnColGetText, a
// field class with its own GetText, a field's OnGetText, display formats and currency. The
// lookup texts, the cell search and the search filter give what the cells show, the cells read
// record by record with each record current.
#include "GridHookedTextsSupport.h"
#include "grid/model/GridSearch.h"
#include "grid/model/GridSearchMatch.h"

using namespace gridtest;

namespace {

using GridHookedTexts = HookedTextsTest;

// The lookup column shows the result field's own texts, display and edit, on every record.
TEST_F(GridHookedTexts, ALookupValueColumnShowsTheResultFieldsOwnTexts) {
  const struct {
    THook Hook;
    const char* Display;  // of person 2
  } cases[] = {{hkPlain, "Bob"}, {hkFieldClass, "Dr Bob"}, {hkFieldEvent, "Dr Bob"}, {hkFormat, "12.50"}, {hkCurrency, "$12.50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(HookName(c.Hook));
    Build(c.Hook);
    TField* result = people->FieldByName(person->LookupResultField());
    for (orders->First(); !orders->Eof(); orders->Next()) {
      const TField* key = orders->FieldByName("Person");
      const bool found = !key->IsNull() && people->Locate("ID", key->Value(), {});
      EXPECT_EQ(person->DisplayText(), found ? result->DisplayText() : String()) << CurrentId();
      EXPECT_EQ(person->EditText(), found ? result->Text() : String()) << CurrentId();
      if (found && key->AsInteger() == 2) {
        EXPECT_EQ(person->DisplayText(), c.Display);
      }
    }
  }
}

// Each hook and a text only its cells show.
const struct {
  THook Hook;
  const char* Text;
} kShownTexts[] = {{hkPlain, "Bob"},         {hkGridOverride, "Mr Bob"}, {hkGridEvent, "Mr Bob"}, {hkFieldClass, "N7 lot"},
                   {hkFieldEvent, "Dr Bob"}, {hkFormat, "7.50 kg"},    {hkCurrency, "$7.50"}};

// The cell search goes to the first cell that shows the text, whoever made the text.
TEST_F(GridHookedTexts, TheCellSearchFindsWhatTheCellsShow) {
  for (const auto& c : kShownTexts) {
    SCOPED_TRACE(HookName(c.Hook));
    Build(c.Hook);
    const std::vector<std::vector<String>> shown = Shown();
    for (const char* text : {c.Text, "Ms Bob", "N7", "Dr", "12.50"}) {
      SCOPED_TRACE(text);
      const TVnSearchMatcher matcher(text, SearchMatchFlags({}));
      int id = 0;
      Integer col = -1;
      for (size_t r = 0; r < shown.size() && id == 0; ++r)
        for (size_t i = 0; i < shown[r].size() && id == 0; ++i)
          if (matcher.Matches(shown[r][i])) {
            id = static_cast<int>(r) + 1;
            col = static_cast<Integer>(i);
          }
      if (text == c.Text) {
        EXPECT_GT(id, 0) << "the hooked text is shown";
      }
      EXPECT_EQ(grid->SearchCell(smFirst, text, {}), id > 0);
      if (id == 0) continue;
      EXPECT_EQ(CurrentId(), id);
      EXPECT_EQ(grid->SelectedIndex(), col);
    }
  }
}

// The search filter keeps the records a cell of which shows the text.
TEST_F(GridHookedTexts, TheSearchFilterKeepsTheRecordsThatShowTheText) {
  for (const auto& c : kShownTexts) {
    SCOPED_TRACE(HookName(c.Hook));
    Build(c.Hook);
    const std::vector<std::vector<String>> shown = Shown();
    for (const char* text : {c.Text, "Ms Bob", "N7", "12.5"}) {
      SCOPED_TRACE(text);
      const TVnSearchMatcher matcher(text, SearchMatchFlags({}));
      std::vector<int> expected;
      for (size_t r = 0; r < shown.size(); ++r)
        for (const String& cell : shown[r])
          if (matcher.Matches(cell)) {
            expected.push_back(static_cast<int>(r) + 1);
            break;
          }
      if (text == c.Text) {
        EXPECT_FALSE(expected.empty()) << "the hooked text is shown";
      }
      grid->Search()->SetOptions({soFilterRows});
      grid->Search()->SetText(text);
      std::vector<int> kept;
      for (orders->First(); !orders->Eof(); orders->Next()) kept.push_back(CurrentId());
      EXPECT_EQ(kept, expected);
      grid->Search()->SetText(String());
      EXPECT_EQ(orders->RecordCount(), Orders);
    }
  }
}

// At a million records the search filter keeps exactly the records the cell search goes to.
TEST_F(GridHookedTexts, AtAMillionTheSearchFilterKeepsTheRecordsTheSearchFinds) {
  constexpr int Records = 1000000;
  orders = TMemoryDataSet::Create(form);
  AddField<TIntegerField>(orders, "ID");
  AddField<TStringField>(orders, "Name", 20);
  AddField<TFloatField>(orders, "Amount");
  orders->CreateDataSet();
  orders->DisableControls();
  for (int i = 1; i <= Records; ++i)
    orders->AppendRecord({Variant(i), Variant("Harbor " + IntToStr(static_cast<Int64>(i) * 7919 % 1009)), Variant(i % 1000 + 0.25)});
  orders->EnableControls();
  orders->First();
  grid = PlaceGrid(orders);
  grid->SetOptions(grid->Options() + dgRowSelect);
  ShowForm();
  const char* text = "harbor 77";  // Harbor 77 and Harbor 770 to 779: 11 of 1009 names
  std::vector<int> found;
  for (TVnSearchMode mode = smFirst; grid->SearchCell(mode, text, {}); mode = smNext) found.push_back(CurrentId());
  ASSERT_GT(found.size(), 10000u);
  grid->Search()->SetOptions({soFilterRows});
  grid->Search()->SetText(text);
  std::vector<int> kept;
  kept.reserve(found.size());
  for (orders->First(); !orders->Eof(); orders->Next()) kept.push_back(CurrentId());
  EXPECT_EQ(kept, found);
}

}  // namespace
