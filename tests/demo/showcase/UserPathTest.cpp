// The benchmarks' input-to-frame path (bench/UserPath.h) over the showcase's main form: a customer
// ticked in its filter list, the tool menu's Refresh and the program's start, delivered step by
// step as the window delivers input, each end on the frame that shows the same orders and the
// same footer as the grid's calls give. The footer comes with the result: no pause of the loop
// for it (the frame that ends the work holds it).
#include "bench/UserPath.h"

#include <vector>

#include "tests/demo/showcase/ShowcaseFormFixture.h"

namespace showcasetest {
namespace {

using VnDBFilter::TVnDBPopupFilterList;

class ShowcaseUserPath : public ShowcaseFormRun {
 protected:
  TVnDBPopupFilterList* Dropped() {
    VnDBFilter::TVnDBGridFilterList* list = OpenFilterList();
    return list ? list->PopupList() : nullptr;
  }
  // The orders the grid shows, in its order, and its footers.
  struct TShown {
    std::vector<Integer> Orders;
    String Count, Sum;
  };
  TShown Shown() {
    TShown shown;
    Query()->DisableControls();
    const TBookmark mark = Query()->GetBookmark();
    for (Query()->First(); !Query()->Eof(); Query()->Next()) shown.Orders.push_back(CurrentOrder());
    Query()->GotoBookmark(mark);
    Query()->EnableControls();
    shown.Count = FooterText("order_no");
    shown.Sum = FooterText("amount");
    return shown;
  }
  // The footer's count as a number, 0 while it shows none.
  static Integer FooterCount(VnDBGrids::TVnDBGrid* grid) {
    const Variant count = grid->FindColumn("order_no", 0)->TotalFooter()->Value();
    return count.IsEmpty() || count.IsNull() ? 0 : count.AsInteger();
  }
  void ClearFilters() {
    Grid()->FilterGrid()->ClearAutoFilter({VnDBGrids::fsFilterList, VnDBGrids::fsFilterForm});
    SettleList();
    ASSERT_EQ(Query()->RecordCount(), std::stoi(StoredCount("1 = 1")));
  }
};

TEST_F(ShowcaseUserPath, TickShowsTheRowsAndFooterOfTheCalls) {
  SettleList();
  const Integer all = Query()->RecordCount();
  userpath::TUserPath path;

  // The user's path: the title's filter button, then a frame later the first customer's box (the
  // list applies its ticks itself).
  const TRect title = Grid()->CellRect(Grid()->DataToRawColumn(Column("customer")->Index()), Grid()->TitleOffset() - 1);
  Input.Wait(1000);
  const userpath::TPathTime opened =
      path.Run({[&] { Input.Click(Grid(), TPoint(title.Right - 5, (title.Top + title.Bottom) / 2)); }},
               [&] { return Dropped() != nullptr; });
  ASSERT_TRUE(opened.Shown);
  EXPECT_GE(opened.Frames, 1);
  TVnDBPopupFilterList* popup = Dropped();
  ASSERT_NE(popup, nullptr);
  const TRect box = popup->CellRect(popup->DataToRawColumn(TVnDBPopupFilterList::CheckCol), popup->TitleOffset());
  const String ticked = popup->DataLink()->DataSet()->FieldByName("Key")->AsString();
  // The path ends on the first frame with the customer's rows: its footer is theirs already.
  const userpath::TPathTime filtered = path.Run(
      {[&] { Input.Click(popup, TPoint((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2)); }},
      [&] { return Query()->RecordCount() < all; });
  ASSERT_TRUE(filtered.Shown);
  EXPECT_EQ(FooterCount(Grid()), Query()->RecordCount()) << "the frame with the rows shows the old footer";
  path.Run({[] { Input.Key(VK_ESCAPE); }}, [&] { return Dropped() == nullptr; });
  EXPECT_GE(filtered.WallMs, filtered.WaitedMs);
  const TShown byPath = Shown();
  EXPECT_EQ(static_cast<Integer>(byPath.Orders.size()), std::stoi(StoredCount("customer = " + ticked)));
  EXPECT_EQ(byPath.Count, StoredCount("customer = " + ticked) + " orders");
  EXPECT_EQ(byPath.Sum, StoredSum("customer = " + ticked));

  // The calls of the call-level benchmark: the list dropped down, Space ticks its first name,
  // Enter applies.
  ClearFilters();
  Grid()->DropDownList(Column("customer"), true);
  Input.Key(VK_SPACE);
  Input.Key(VK_RETURN);
  SettleList();
  const TShown byCalls = Shown();
  EXPECT_EQ(byCalls.Orders, byPath.Orders);
  EXPECT_EQ(byCalls.Count, byPath.Count);
  EXPECT_EQ(byCalls.Sum, byPath.Sum);
}

// The tool menu's Refresh reads the orders again: the path ends once the footer was calculated
// again for them, which is the first frame after the click.
TEST_F(ShowcaseUserPath, RefreshEndsOnTheFooterTheCallsGive) {
  ClickTitle("customer");  // the page's own order, kept across the Refresh
  Settle();
  const TShown byCalls = Shown();
  ASSERT_EQ(byCalls.Count, StoredCount("1 = 1") + " orders");
  VnDBToolMenu::TVnDBGridToolMenu* menu = RightClickOrder();
  ASSERT_NE(menu, nullptr);
  int totals = 0;
  const TNotifyEvent fit = Grid()->OnTotalsUpdated;
  Grid()->OnTotalsUpdated = TNotifyEvent([&](TObject* sender) {
    ++totals;
    fit(sender);
  });
  auto restore = Finally([&] { Grid()->OnTotalsUpdated = fit; });
  userpath::TUserPath path;
  const userpath::TPathTime refreshed =
      path.Run({[&] { Input.Click(CenterOf(menu, menu->RefreshMenuItem())); }},
               [&] { return totals > 0 && Query()->Active() && FooterCount(Grid()) == Query()->RecordCount(); });
  EXPECT_EQ(refreshed.Frames, 1) << "a frame came before the footer";
  ASSERT_TRUE(refreshed.Shown);
  EXPECT_LT(refreshed.WaitedMs, VnDBGrids::DelayInterval) << "the footer waited for a timer";
  const TShown byPath = Shown();
  EXPECT_EQ(byPath.Orders, byCalls.Orders);
  EXPECT_EQ(byPath.Count, byCalls.Count);
  EXPECT_EQ(byPath.Sum, byCalls.Sum);
}

// The program's start: a new main form over the database, to the frame with its footer's count.
TEST_F(ShowcaseUserPath, StartEndsOnTheFooterTheCallsGive) {
  Settle();
  const TShown byCalls = Shown();
  TShowcaseForm* started = nullptr;
  auto freeStarted = Finally([&] { vcl::Free(started); });
  userpath::TUserPath path;
  const userpath::TPathTime start = path.Run(
      {[&] {
        started = CreateNew<TShowcaseForm>(nullptr);
        started->SetBounds(0, 0, started->Width(), started->Height());
        started->Show();
        std::string message;
        EXPECT_TRUE(started->OpenSampleDatabase(databasePath, message)) << message;
      }},
      [&] { return started && FooterCount(started->GridPage()->Grid()) == Query()->RecordCount(); });
  ASSERT_TRUE(start.Shown);
  EXPECT_LT(start.WaitedMs, VnDBGrids::DelayInterval) << "the footer waited for a timer";
  VnDBGrids::TVnDBGrid* grid = started->GridPage()->Grid();
  auto footer = [&](const char* field) { return grid->GetTotalText(grid->FindColumn(field, 0), grid->TotalRowCount() - 1, VnDBGrids::tkDisplay); };
  EXPECT_EQ(footer("order_no"), byCalls.Count);
  EXPECT_EQ(footer("amount"), byCalls.Sum);
  EXPECT_EQ(started->GridPage()->Query()->RecordCount(), static_cast<Integer>(byCalls.Orders.size()));
  started->GridPage()->Grid()->Settings()->SetActive(false);  // the layout file left to the fixture's form
}

}  // namespace
}  // namespace showcasetest
