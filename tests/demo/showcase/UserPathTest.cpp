// The benchmarks' input-to-frame path (bench/UserPath.h) over the showcase's main form: a customer
// ticked in its filter list, delivered step by step as the window delivers input, ends on the
// frame that shows the same orders and the same footer as the grid's calls give for that tick.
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
  const userpath::TPathTime filtered = path.Run(
      {[&] { Input.Click(popup, TPoint((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2)); }}, [&] {
        const Variant count = Column("order_no")->TotalFooter()->Value();
        return Query()->RecordCount() < all && !count.IsEmpty() && count.AsInteger() == Query()->RecordCount();
      });
  ASSERT_TRUE(filtered.Shown);
  path.Run({[] { Input.Key(VK_ESCAPE); }}, [&] { return Dropped() == nullptr; });
  // The grid's pause before its totals passed on the loop's wait, not in the work.
  EXPECT_GE(filtered.WaitedMs, VnDBGrids::DelayInterval);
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

}  // namespace
}  // namespace showcasetest
