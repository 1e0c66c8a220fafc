// The grid filter list by input: opening from the title button, ticking, select all, paste,
// OK and Cancel, the order of values, lookup columns, and values that stay literal.
#include "tests/tools/FilterListTestSupport.h"

#include <functional>

#include "grid/model/GridSearch.h"
#include "grid/model/SelectionLists.h"

namespace filterlisttest {

TEST_F(FilterListTest, TheTitleButtonOpensTheValuesAndEachTickFiltersTheGridAtOnce) {
  AddSomeOrders();
  TVnDBGridFilterList* list = ClickFilterButton(Column("Customer"));
  ASSERT_NE(list, nullptr);
  TVnDBPopupFilterList* popup = list->PopupList();
  EXPECT_TRUE(popup->ListVisible());
  // One row per value, ann and Ann counting once (the first one met stays).
  EXPECT_EQ(Items(list), (std::vector<String>{"ann", "Bob", "Cid"}));
  EXPECT_EQ(popup->ValueColumn()->Title()->Caption(), "Select All");
  EXPECT_FALSE(popup->OKButton()->Visible());  // auto-apply: no buttons

  ClickTick(list, "Bob");
  EXPECT_EQ(FilterOf("Customer"), "Bob");
  EXPECT_EQ(Shown(), (std::vector<String>{"Bob", "Bob"}));
  EXPECT_EQ(popup->ValueColumn()->Title()->Caption(), "Clear All");
  ClickTick(list, "Cid");
  EXPECT_EQ(FilterOf("Customer"), "Bob,Cid");
  EXPECT_EQ(Shown(), (std::vector<String>{"Cid", "Bob", "Bob"}));
  ClickTick(list, "Bob");
  EXPECT_EQ(Shown(), std::vector<String>{"Cid"});

  // The value column's title clears every tick, then ticks them all.
  ClickValueTitle(popup);
  EXPECT_EQ(FilterOf("Customer"), "");
  EXPECT_EQ(Shown().size(), 5u);
  list = OpenList();  // an empty filter at the top of the list opens it again
  ASSERT_NE(list, nullptr);
  popup = list->PopupList();
  ClickValueTitle(popup);
  EXPECT_EQ(Ticked(list), (std::vector<String>{"ann", "Bob", "Cid"}));
  EXPECT_EQ(Shown().size(), 5u);  // ann and Ann: the filter compares without case

  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(OpenList(), nullptr);
  EXPECT_EQ(FilterOf("Customer"), "ann,Bob,Cid");
  // Opening again ticks what the filter holds.
  list = ClickFilterButton(Column("Customer"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Ticked(list), (std::vector<String>{"ann", "Bob", "Cid"}));
  Input.Key(VK_ESCAPE);
  Pump();
}

TEST_F(FilterListTest, WithoutAutoApplyOKSavesTheTicksCancelKeepsTheFilterAndNoTicksClearIt) {
  AddSomeOrders();
  grid->FilterGrid()->SetOptions({});
  TVnDBGridFilterList* list = ClickFilterButton(Column("Customer"));
  ASSERT_NE(list, nullptr);
  TVnDBPopupFilterList* popup = list->PopupList();
  ASSERT_TRUE(popup->OKButton()->Visible());
  ClickTick(list, "Cid");
  EXPECT_EQ(FilterOf("Customer"), "");  // nothing applies before OK
  Input.Click(popup->OKButton());
  Pump();
  EXPECT_EQ(OpenList(), nullptr);
  EXPECT_EQ(FilterOf("Customer"), "Cid");
  EXPECT_EQ(Shown(), std::vector<String>{"Cid"});

  list = ClickFilterButton(Column("Customer"));
  ASSERT_NE(list, nullptr);
  // Only the values the grid shows are listed unless all are asked for.
  EXPECT_EQ(Items(list), std::vector<String>{"Cid"});
  // The check column's title asks for every value; the ticks stay.
  {
    popup = list->PopupList();
    const TRect r = popup->CellRect(popup->DataToRawColumn(TVnDBPopupFilterList::CheckCol), popup->TitleOffset() - 1);
    Input.Click(popup, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    Input.Wait(600);
    ASSERT_EQ(OpenList(), list);
    EXPECT_TRUE(popup->LoadAllItems);
    EXPECT_EQ(Items(list), (std::vector<String>{"ann", "Bob", "Cid"}));
    EXPECT_EQ(Ticked(list), std::vector<String>{"Cid"});
    EXPECT_EQ(grid->FilterGrid()->Filtered(), true);
  }
  ClickTick(list, "Cid");
  Input.Click(list->PopupList()->CancelButton());
  Pump();
  EXPECT_EQ(FilterOf("Customer"), "Cid");

  list = ClickFilterButton(Column("Customer"));
  ASSERT_NE(list, nullptr);
  ClickTick(list, "Cid");
  Input.Click(list->PopupList()->OKButton());
  Pump();
  EXPECT_EQ(FilterOf("Customer"), "");
  EXPECT_EQ(Shown().size(), 5u);
}

TEST_F(FilterListTest, NumbersListInTheOrderOfTheirValues) {
  AddOrders({{"a", 1.5, 3, 1}, {"b", 0, -1, 1}, {"c", -2, 10, 1}, {"d", -10, 3, 1}, {"e", 100, -250, 1},
             {"f", -0.25, 2000000000, 1}});
  const struct {
    const char* Field;
    std::vector<String> Items;
  } cases[] = {
      {"Amount", {"-10", "-2", "-0.25", "0", "1.5", "100"}},
      {"Quantity", {"-250", "-1", "3", "10", "2000000000"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(grid->DropDownList(Column(c.Field), true)) << c.Field;
    Pump();
    TVnDBGridFilterList* list = OpenList();
    ASSERT_NE(list, nullptr) << c.Field;
    EXPECT_EQ(Items(list), c.Items) << c.Field;
    Input.Key(VK_ESCAPE);
    Pump();
  }
}

TEST_F(FilterListTest, SpaceTicksAfterAPauseAndTypingSearchesCtrlVTicksPastedKeys) {
  AddOrders({{"Ann", 1, 1, 1}, {"Abel", 2, 1, 1}, {"Bob", 3, 1, 1}, {"AB", 4, 1, 1}, {"Cid", 5, 1, 1}});
  TVnDBGridFilterList* list = ClickFilterButton(Column("Customer"));
  ASSERT_NE(list, nullptr);
  TVnDBPopupFilterList* popup = list->PopupList();
  ASSERT_EQ(Items(list), (std::vector<String>{"AB", "Abel", "Ann", "Bob", "Cid"}));
  Input.Wait(2100);
  Input.Key(VK_DOWN);
  Input.Char(U' ');
  Input.Wait(600);
  EXPECT_EQ(Ticked(list), std::vector<String>{"Abel"});
  // Typing searches; a space typed within the search pause only extends the search text.
  Input.Char(U'c');
  Input.Char(U' ');
  Input.Wait(600);
  EXPECT_EQ(Ticked(list), std::vector<String>{"Abel"});
  EXPECT_EQ(list->FilterData()->FieldByName("Item")->AsString(), "Cid");
  // A space after a pause ticks the current row, and again unticks it.
  Input.Wait(2100);
  Input.Char(U' ');
  Input.Wait(600);
  EXPECT_EQ(Ticked(list), (std::vector<String>{"Abel", "Cid"}));
  Input.Char(U' ');
  Input.Wait(600);
  EXPECT_EQ(Ticked(list), std::vector<String>{"Abel"});

  ClickValueTitle(popup);  // clears the ticks
  ASSERT_TRUE(Ticked(list).empty());
  // Keys compare without case; a key, a tab and an item paste by the key; unknown keys are
  // skipped; Shift+V and Ctrl+Shift+V paste nothing.
  Clipboard()->SetAsText("ab\tAB\r\nZed\r\ncid\r\n");
  Input.Key('V', {ssShift, ssCtrl});
  Input.Key('V', {ssShift});
  Input.Wait(600);
  EXPECT_TRUE(Ticked(list).empty());
  Input.Key('V', {ssCtrl});
  Input.Wait(600);
  EXPECT_EQ(Ticked(list), (std::vector<String>{"AB", "Cid"}));
  EXPECT_EQ(FilterOf("Customer"), "AB,Cid");
  Input.Key(VK_ESCAPE);
  Pump();
}

// A paste of thousands of lines ticks their rows as a short one does (without case, unknown
// lines skipped); Escape pressed while a long paste runs stops it before it ticks anything, and
// then closes the list as ever.
TEST_F(FilterListTest, ALongPasteTicksItsRowsAndEscapeStopsIt) {
  constexpr Integer count = 3000;
  std::vector<String> names;
  for (Integer i = 0; i < count; ++i) names.push_back(Format("c%04d", {i}));
  std::vector<TOrder> rows;
  for (const String& name : names) rows.push_back({name.c_str(), 1, 1, 1});
  AddOrders(rows);
  TVnDBGridFilterList* list = ClickFilterButton(Column("Customer"));
  ASSERT_NE(list, nullptr);
  std::vector<String> pasted, expected;
  String text;
  for (Integer i = 1; i < count; i += 2) {
    text += UpperCase(names[static_cast<size_t>(i)]) + "\tanything\r\nnobody " + IntToStr(i) + "\r\n";
    expected.push_back(names[static_cast<size_t>(i)]);
  }
  Clipboard()->SetAsText(text);
  Input.Key('V', {ssCtrl});
  Input.Wait(600);
  EXPECT_EQ(Ticked(list), expected);

  ClickValueTitle(list->PopupList());  // clears the ticks
  list = OpenList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Ticked(list).empty());
  TStringList* lines = TStringList::Create();
  auto done = Finally([lines] { lines->Free(); });
  lines->SetText(text);
  PostMessage(list->PopupList()->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  list->PopupList()->TickKeys(lines);
  EXPECT_TRUE(Ticked(list).empty());
  EXPECT_EQ(FilterOf("Customer"), "");
  Pump();
  EXPECT_EQ(OpenList(), nullptr);
  EXPECT_EQ(FilterOf("Customer"), "");
}

TEST_F(FilterListTest, CopiedRowsPasteBackWhetherTheyHoldKeysOrDisplayTexts) {
  AddOrders({{"a", 1234.5, 1, 1}, {"b", 7, 1, 2}, {"c", 1234.5, 1, 3}});
  dynamic_cast<TNumericField*>(orders->FieldByName("Amount"))->SetDisplayFormat("#,##0.00");
  // A column of numbers shown with a format: the copy holds what the user sees.
  TVnDBGridFilterList* list = ClickFilterButton(Column("Amount"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Values(list), (std::vector<String>{"7.00|7", "1,234.50|1234.5"}));
  ClickTick(list, "1,234.50");
  Input.Key('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "1,234.50\r\n");
  ClickValueTitle(list->PopupList());
  list = OpenList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Ticked(list).empty());
  Input.Key('V', {ssCtrl});
  Input.Wait(600);
  EXPECT_EQ(Ticked(list), std::vector<String>{"1,234.50"});
  EXPECT_EQ(FilterOf("Amount"), "1234.5");
  EXPECT_EQ(Shown(), (std::vector<String>{"a", "c"}));
  Input.Key(VK_ESCAPE);
  Pump();

  // A lookup column copies key, tab and item; the key pastes back.
  list = ClickFilterButton(Column("CustName"));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->PopupList()->CopyKeyField);
  EXPECT_EQ(Items(list), (std::vector<String>{"Ann", "Cid"}));  // the orders the amount filter shows
  ClickTick(list, "Cid");
  Input.Key('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "Cid\tCid\r\n");
  Input.Key(VK_ESCAPE);
  Pump();
}

TEST_F(FilterListTest, ALookupResultColumnFiltersByTheTextItShows) {
  AddOrders({{"a", 1, 1, 1}, {"b", 2, 1, 2}, {"c", 3, 1, 3}, {"d", 4, 1, 2}});
  ASSERT_EQ(Column("CustName")->LookupColumn(), lcLookupResultField);
  ASSERT_EQ(Shown("CustName"), (std::vector<String>{"Ann", "Bob", "Cid", "Bob"}));
  TVnDBGridFilterList* list = ClickFilterButton(Column("CustName"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Items(list), (std::vector<String>{"Ann", "Bob", "Cid"}));
  ClickTick(list, "Bob");
  EXPECT_EQ(Shown(), (std::vector<String>{"b", "d"}));
  Input.Key(VK_ESCAPE);
  Pump();
}

// A column that looks its texts up by its field's key lists the same lines and finds the same
// records as a column that holds those texts (a key the lookup does not know shows empty).
TEST_F(FilterListTest, ALookupValueColumnListsAndFindsAsAColumnOfItsTexts) {
  TVnColumn* looked = grid->Columns()->Add();
  looked->SetFieldName("CustID");
  looked->SetLookupDataSet(customers);
  looked->SetLookupKeyField("ID");
  looked->SetLookupResultField("Name");
  ASSERT_EQ(looked->LookupColumn(), lcLookupValueField);
  TVnColumn* plain = Column("Customer");
  struct {
    std::vector<TOrder> Orders;  // the customer's text is the name of its number
  } cases[] = {
      {{{"Cid", 1, 1, 3}, {"Ann", 2, 1, 1}, {"Bob", 3, 1, 2}, {"Ann", 4, 1, 1}}},
      {{{"Bob", 1, 1, 2}, {"Bob", 2, 1, 2}}},
      {{{"", 1, 1, 7}, {"Cid", 2, 1, 3}, {"", 3, 1, 7}, {"Ann", 4, 1, 1}}},
  };
  auto listed = [&](TVnColumn* column) {
    TVnDBGridFilterList* list = ClickFilterButton(column);
    EXPECT_NE(list, nullptr);
    const std::vector<String> items = list ? Items(list) : std::vector<String>();
    Input.Key(VK_ESCAPE);
    Pump();
    return items;
  };
  // The records (RecNo) where a search of the column alone stops, from the first on.
  auto found = [&](TVnColumn* column, const String& text) {
    grid->Search()->SetOptions({soCurrentCol});
    grid->SetSelectedIndex(column->Index());
    std::vector<Integer> records;
    for (bool hit = grid->SearchCell(smFirst, text, {}); hit && records.size() < 10; hit = grid->SearchCell(smNext, text, {}))
      records.push_back(orders->RecNo());
    return records;
  };
  for (size_t c = 0; c < std::size(cases); ++c) {
    SCOPED_TRACE(c);
    orders->EmptyDataSet();
    AddOrders(cases[c].Orders);
    EXPECT_EQ(listed(looked), listed(plain));
    for (const char* text : {"Ann", "b", "CI", "zz"}) {
      SCOPED_TRACE(text);
      EXPECT_EQ(found(looked, text), found(plain, text));
    }
  }
}

TEST_F(FilterListTest, TheAddSelectedEntryTicksTheValuesOfTheGridsSelectedRows) {
  AddSomeOrders();
  grid->FilterGrid()->SetOptions(TVnDBGridFilterOptions{foAutoApplyList, foAddSelected});
  grid->SetOptions(grid->Options() + TVnDBGridOptions{dgMultiSelect});
  for (Integer i : {2, 4}) {  // the two Bob rows
    orders->SetRecNo(i + 1);
    grid->SelectedRows()->SetCurrentRowSelected(true);
  }
  TVnDBGridFilterList* list = ClickFilterButton(Column("Customer"));
  ASSERT_NE(list, nullptr);
  TVnDBPopupFilterList* popup = list->PopupList();
  ASSERT_TRUE(popup->AddSelected());
  TVnColumn* entryColumn = popup->Columns()->GetColumn(TVnDBPopupFilterList::AddSelectedCol);
  TVnColumn* owner = nullptr;
  const TRect entry = popup->CalcTitleRect(entryColumn, entryColumn->Depth(), owner);
  Input.Click(popup, TPoint((entry.Left + entry.Right) / 2, (entry.Top + entry.Bottom) / 2));
  Input.Wait(600);
  EXPECT_EQ(Ticked(list), std::vector<String>{"Bob"});
  EXPECT_EQ(FilterOf("Customer"), "Bob");
  Input.Key(VK_ESCAPE);
  Pump();
}

TEST_F(FilterListTest, EmptyValuesListAsEmptyAndMemosListNothing) {
  AddOrders({{"", 1, 1, 1}, {"Bob", 2, 1, 2}});
  TVnDBGridFilterList* list = ClickFilterButton(Column("Customer"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Values(list), (std::vector<String>{"(Empty)|", "Bob|Bob"}));
  EXPECT_TRUE(list->PopupList()->SelectFilter());
  ClickTick(list, "(Empty)");
  EXPECT_EQ(Column("Customer")->FilterList()->Count(), 1);
  EXPECT_EQ(Column("Customer")->FilterList()->Strings(0), "");
  EXPECT_EQ(Shown(), std::vector<String>{""});
  Input.Key(VK_ESCAPE);
  Pump();

  ASSERT_TRUE(grid->DropDownList(Column("Note"), true));
  Pump();
  list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(Items(list).empty());
  EXPECT_FALSE(list->PopupList()->SelectFilter());
  Input.Key(VK_ESCAPE);
  Pump();
}

// ---- Faults the list does not repeat ----

TEST_F(FilterListTest, LoadingAllValuesGivesTheGridFilterBackAsItWas) {
  AddSomeOrders();
  Column("Customer")->FilterList()->Add("Cid");
  grid->FilterGrid()->SetOptions(TVnDBGridFilterOptions{foAutoApplyList, foLoadAllItems});
  ASSERT_EQ(Shown(), std::vector<String>{"Cid"});
  for (bool filtered : {true, false}) {
    grid->FilterGrid()->SetFiltered(filtered);
    ASSERT_TRUE(grid->DropDownList(Column("Customer"), true));
    Pump();
    TVnDBGridFilterList* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Items(list), (std::vector<String>{"ann", "Bob", "Cid"})) << filtered;
    EXPECT_EQ(grid->FilterGrid()->Filtered(), filtered);
    Input.Key(VK_ESCAPE);
    Pump();
    EXPECT_EQ(grid->FilterGrid()->Filtered(), filtered);
    EXPECT_EQ(Shown().size(), filtered ? 1u : 5u);
  }
}

// The record in edit is posted when the list turns the grid's filter off to load every value,
// and again when it turns it back on. A post the dataset refuses both times reaches the user,
// and the dataset's controls are on again afterwards: left off, the grid would hear nothing the
// dataset does from then on (records posted, cancelled or inserted under its editor's text).
TEST_F(FilterListTest, APostRefusedWhileLoadingAllValuesLeavesTheControlsOn) {
  AddSomeOrders();
  Column("Customer")->FilterList()->Add("Cid");
  grid->FilterGrid()->SetOptions(TVnDBGridFilterOptions{foAutoApplyList, foLoadAllItems});
  orders->BeforePost = [](TDataSet*) { DatabaseError("The record is refused"); };
  orders->Edit();
  orders->FieldByName("Quantity")->SetAsInteger(99);
  try {
    grid->DropDownList(Column("Customer"), true);
  } catch (const EDatabaseError&) {
  }
  Pump();
  if (OpenList()) {
    Input.Key(VK_ESCAPE);
    Pump();
  }
  EXPECT_FALSE(orders->ControlsDisabled());
  EXPECT_FALSE(grid->PositionDisabled());
  EXPECT_EQ(orders->State(), dsEdit);
  EXPECT_EQ(orders->FieldByName("Quantity")->AsInteger(), 99);
  // The grid follows the dataset again.
  orders->BeforePost = nullptr;
  orders->Post();
  Pump();
  EXPECT_FALSE(grid->DataLink()->Editing());
}

TEST_F(FilterListTest, CheckedFirstComparesWholeValues) {
  AddOrders({{"b", 1, 1, 1}, {"abc", 1, 1, 1}, {"ab", 1, 1, 1}, {"zz", 1, 1, 1}});
  grid->FilterGrid()->SetOptions(TVnDBGridFilterOptions{foAutoApplyList, foCheckedFirst, foLoadAllItems});
  Column("Customer")->FilterList()->Add("zz");
  Column("Customer")->FilterList()->Add("ab");
  ASSERT_TRUE(grid->DropDownList(Column("Customer"), true));
  Pump();
  TVnDBGridFilterList* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Items(list), (std::vector<String>{"ab", "zz", "abc", "b"}));
  EXPECT_EQ(Ticked(list), (std::vector<String>{"ab", "zz"}));
  Input.Key(VK_ESCAPE);
  Pump();
}

namespace {
// A descendant making its own sort keys (here the list's own ones, through GetFilterOrder).
class TOwnSortKeysList : public TVnDBGridFilterList {
  VCL_CLASS(TOwnSortKeysList, TVnDBGridFilterList)
 public:
  explicit TOwnSortKeysList(TComponent* owner) : TVnDBGridFilterList(owner) {}
  String GetFilterOrder(const Variant& value) override {
    ++Calls;
    return inherited::GetFilterOrder(value);
  }
  static inline int Calls = 0;
};
}  // namespace

// The list writes its sort keys straight into its lines; a descendant's come from
// GetFilterOrder. Both give the same lines: texts (empty, Null, case, non-ASCII), numbers
// (negative, zero, ties, Null), a lookup column, ticked values first; with no record, one
// record and many.
TEST_F(FilterListTest, SortKeysWrittenInPlaceAreThoseOfGetFilterOrder) {
  // Every value listed, also while the ticked ones filter the records.
  grid->FilterGrid()->SetOptions(TVnDBGridFilterOptions{foAutoApplyList, foCheckedFirst, foLoadAllItems});
  const auto linesOf = [&](TClass listClass, const char* fieldName) {
    auto* list = static_cast<TVnDBGridFilterList*>(
        TVnDBGridDropDownList::CreateGridList(listClass, grid, grid, Column(fieldName)));
    auto done = Finally([list] { list->Free(); });
    EXPECT_EQ(list->ClassType(), listClass);
    if (TVnDBPopupFilterList* popup = list->PopupList()) {  // as the grid's options set them at a drop-down
      popup->CheckedFirst = true;
      popup->LoadAllItems = true;
    }
    list->LoadFilterData();
    return list->FilterDataList()->Text();
  };
  const std::vector<std::vector<TOrder>> batches{
      {},
      {{"Cid", 10.5, 3, 3}},
      {{"ann", 1234.5, -1, 1}, {"", -2, 10, 2}, {"\xC3\x89mile", 0, 0, 1}, {"Ann", -0.0, 3, 1},
       {"\xC3\xA9mile", 1e-7, 10, 9}, {"Bob", 10.5, 10, 2}, {"zz", -1e20, -7, 3}}};
  for (size_t batch = 0; batch < batches.size(); ++batch) {
    AddOrders(batches[batch]);
    if (batch == 2) {  // a record of Nulls
      orders->Append();
      orders->Post();
      Column("Customer")->FilterList()->Add("Bob");
      Column("Amount")->FilterList()->Add("10.5");
      Column("CustName")->FilterList()->Add("3");
    }
    for (const char* name : {"Customer", "Amount", "Quantity", "CustName"}) {
      const String inPlace = linesOf(TVnDBGridFilterList::StaticClass(), name);
      TOwnSortKeysList::Calls = 0;
      EXPECT_EQ(linesOf(TOwnSortKeysList::StaticClass(), name), inPlace) << name << " " << batch;
      if (batch > 0) {
        EXPECT_GT(TOwnSortKeysList::Calls, 0) << name;
      }
    }
  }
  // The ticked value first, then the others in order.
  TVnDBGridFilterList* list = ClickFilterButton(Column("Amount"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Items(list), (std::vector<String>{"10.5", "(Empty)", "-1E20", "-2", "0", "1E-7", "1234.5"}));
  Input.Key(VK_ESCAPE);
  Pump();
}

TEST_F(FilterListTest, TickedValuesAreLiteralsThatKeepTheApplicationsOwnFilter) {
  AddOrders({{"x') OR (1=1", 1, 1, 1}, {"x' OR ''='", 20, 1, 1}, {"Bob", 30, 1, 1}, {"x') OR (1=1", 40, 1, 1}});
  orders->SetFilter("Amount > 10");
  orders->SetFiltered(true);
  Pump();
  TVnDBGridFilterList* list = ClickFilterButton(Column("Customer"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Items(list), (std::vector<String>{"Bob", "x' OR ''='", "x') OR (1=1"}));
  ClickTick(list, "x') OR (1=1");
  EXPECT_EQ(Shown("Amount"), std::vector<String>{"40"});
  ClickTick(list, "x' OR ''='");
  EXPECT_EQ(Shown("Amount"), (std::vector<String>{"20", "40"}));
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(grid->Filter(), "Amount > 10");
}

}  // namespace filterlisttest

namespace filterlisttest {

TEST_F(FilterListTest, ThePopupShowsItsEntriesAndButtonsOnDemandAndMirrorsTheButtons) {
  auto* popup = static_cast<TVnDBPopupFilterList*>(
      TVnDBPopupList::CreateList(TVnDBPopupFilterList::StaticClass(), form, form, TCloseUpEvent()));
  auto done = Finally([popup] { popup->Free(); });
  ASSERT_EQ(popup->Columns()->Count(), 5);
  EXPECT_TRUE(popup->CheckColumn()->CheckBox());
  EXPECT_EQ(popup->ValueColumn()->Title()->Caption(), "Select All");
  EXPECT_EQ(popup->TitleImages(), popup->Indicators());
  const struct {
    std::function<void(bool)> Show;
    Integer ExpandCols;
  } entries[] = {{[popup](bool v) { popup->SetRemoveFilter(v); }, 4},
                 {[popup](bool v) { popup->SetSelectFilter(v); }, 3},
                 {[popup](bool v) { popup->SetAddSelected(v); }, 2}};
  for (Integer i = 0; i < 3; ++i) {
    TVnColumn* entry = popup->Columns()->GetColumn(i);
    EXPECT_FALSE(entry->Visible()) << i;
    EXPECT_EQ(entry->ExpandStyle(), cesNone) << i;
    entries[i].Show(true);
    EXPECT_TRUE(entry->Visible()) << i;
    EXPECT_EQ(entry->ExpandCols(), entries[i].ExpandCols) << i;
    entries[i].Show(false);
    EXPECT_EQ(entry->ExpandCols(), 0) << i;
  }
  EXPECT_EQ(popup->Columns()->GetColumn(0)->Title()->Caption(), " Remove filter");

  // Auto-apply hides OK, Cancel and the band under the rows.
  ASSERT_TRUE(popup->OKButton()->Visible());
  popup->SetAutoApplyList(true);
  EXPECT_FALSE(popup->OKButton()->Visible());
  EXPECT_FALSE(popup->CancelButton()->Visible());
  EXPECT_FALSE(popup->OptionsEx().Contains(dgTotalFooter));
  EXPECT_FALSE(popup->OptionsEx().Contains(dgBlankRow));
  popup->SetAutoApplyList(false);
  EXPECT_TRUE(popup->CancelButton()->Visible());
  EXPECT_TRUE(popup->OptionsEx().Contains(dgTotalFooter));
  EXPECT_TRUE(popup->OptionsEx().Contains(dgBlankRow));

  // Right to left: OK and Cancel change places and anchor to the left; back again: to the right.
  const Integer width = popup->ClientWidth();
  popup->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(popup->OKButton()->Left(), width - 176);
  EXPECT_EQ(popup->CancelButton()->Left(), width - 96);
  EXPECT_EQ(popup->OKButton()->Anchors(), (TAnchors{akLeft, akBottom}));
  EXPECT_EQ(popup->CancelButton()->Anchors(), (TAnchors{akLeft, akBottom}));
  popup->SetBiDiMode(bdLeftToRight);
  EXPECT_EQ(popup->OKButton()->Anchors(), (TAnchors{akRight, akBottom}));
}

}  // namespace filterlisttest

namespace filterlisttest {

TEST_F(FilterListTest, F4OpensTheSelectedColumnsListButNotForAMemo) {
  AddSomeOrders();
  grid->SetSelectedColumn(Column("Note"));
  Input.Key(VK_F4);
  Pump();
  EXPECT_EQ(OpenList(), nullptr);
  grid->SetSelectedColumn(Column("Customer"));
  Input.Key(VK_F4);
  Pump();
  TVnDBGridFilterList* list = OpenList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Column(), Column("Customer"));
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(OpenList(), nullptr);
}

}  // namespace filterlisttest
