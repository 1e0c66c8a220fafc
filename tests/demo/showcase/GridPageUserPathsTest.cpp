// Small paths a user takes on the grid page in the first minutes, each seen to go wrong once:
// hints over cut titles, the footer after Optimal Width, Ctrl+F while a cell's editor is open,
// the picture column of a new order, the view after a changed customer is posted and the order
// kept when the column filters are cleared.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "demo/showcase/OrderRecordForm.h"
#include "editors/VnDBDataEditors.h"
#include "tools/VnDBCtrls.h"

#include "platform/rtl/Registry.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Hints.h"
#include "tools/VnDBToolMenu.h"

namespace showcasetest {
namespace {

class GridPageUserPaths : public ShowcaseFormRun {
 protected:
  void SetUp() override {
    UseMemoryRegistry();  // the tool menu asks the registry for a kept layout
    ShowcaseFormRun::SetUp();
    THintManager::Install();
    THintManager::CancelHint();
  }
  void TearDown() override {
    THintManager::CancelHint();
    ShowcaseFormRun::TearDown();
  }
  // A right click on the order, then a click on an item of the tool menu itself (not of a
  // submenu), which must be enabled.
  void ChooseInToolMenu(TMenuItem* (VnDBToolMenu::TVnDBGridToolMenu::*item)() const) {
    VnDBToolMenu::TVnDBGridToolMenu* menu = RightClickOrder();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE((menu->*item)()->Enabled());
    Input.Click(CenterOf(menu, (menu->*item)()));
    Input.Pump();
  }
};

// The cut title "Discount" shows whole in a hint, and a cut name in a tool tip.
TEST_F(GridPageUserPaths, TheGridShowsHintsOverCutTitlesAndToolTipsOverCutCells) {
  ASSERT_TRUE(Grid()->ShowHint());
  const TRect title = Grid()->CellRect(Grid()->DataToRawColumn(Column("discounted")->Index()), Grid()->TitleOffset() - 1);
  Input.MoveTo(Grid(), TPoint((title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2));
  Input.Wait(600);
  ASSERT_NE(THintManager::ActiveHintWindow(), nullptr);
  EXPECT_EQ(THintManager::ActiveHintWindow()->Caption(), "Discount");

  // A name cut by a narrowed column.
  Column("customer")->SetWidth(30);
  Input.Pump();
  THintManager::CancelHint();
  const TPoint name = CellCenter("customer", 1);
  Input.MoveTo(Grid(), name);
  Input.Wait(600);
  ASSERT_NE(THintManager::ActiveHintWindow(), nullptr);
  Query()->First();
  Query()->Next();
  EXPECT_EQ(THintManager::ActiveHintWindow()->Caption(), Column("customer")->DisplayText());
}

// Optimal Width fits the columns to their rows; the count of orders under the first column is
// wider than its numbers and gets its room back at once.
TEST_F(GridPageUserPaths, TheFooterIsReadableRightAfterOptimalWidth) {
  Settle();
  const String count = FooterText("order_no");
  ASSERT_FALSE(count.empty());
  Choose(&VnDBToolMenu::TVnDBGridToolMenu::ColumnsOptimalWidthMenuItem);
  Input.Pump();
  TCanvas* canvas = Grid()->Canvas();
  canvas->Font()->Assign(Column("order_no")->TotalFooter()->Font());
  EXPECT_GT(Column("order_no")->Width(), canvas->TextWidth(count)) << count;
}

// A click on the current cell opens its editor; Ctrl+F still opens the search bar, and what is
// typed next is the search text.
TEST_F(GridPageUserPaths, CtrlFOpensTheSearchBarWhileACellIsEdited) {
  ClickCell("customer", 0);
  ClickCell("customer", 0);  // on the current cell: its editor opens
  ASSERT_TRUE(Grid()->EditorMode());
  Query()->Last();
  const String customer = Column("customer")->DisplayText();
  Input.Key(VK_ESCAPE);
  Query()->First();
  ClickCell("customer", 0);
  ASSERT_TRUE(Grid()->EditorMode());
  SearchFromTheFirstOrder(customer);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Column("customer")->DisplayText(), customer);
  EXPECT_EQ(Query()->State(), dsBrowse) << "the search typed nothing into the order";
}

// A new order has no product yet: its picture cell is empty, not a placeholder text.
TEST_F(GridPageUserPaths, ANewOrderShowsNoPlaceholderForItsPicture) {
  Query()->Append();
  Input.Pump();
  EXPECT_EQ(Column("product")->DisplayText(), "");
  Query()->Cancel();
}

// A changed customer is posted and the orders are read again for its city: the view stays
// where it was, the order on its screen row.
TEST_F(GridPageUserPaths, PostingAChangedCustomerKeepsTheView) {
  Query()->MoveBy(5);
  Input.Key(VK_DOWN);
  Input.Key(VK_DOWN);
  Input.Pump();
  const Integer order = CurrentOrder();
  const Integer top = Grid()->TopRow(), row = Grid()->Row();
  const Integer customer = Query()->FieldByName("customer")->AsInteger();
  Query()->Edit();
  Query()->FieldByName("customer")->SetAsInteger(customer == 1 ? 2 : 1);
  Query()->Post();
  Input.Pump();
  EXPECT_EQ(CurrentOrder(), order);
  EXPECT_EQ(Grid()->TopRow(), top);
  EXPECT_EQ(Grid()->Row(), row);
}

// Clearing the column filters lets more orders through; the order the user was on stays the
// current one.
TEST_F(GridPageUserPaths, ClearingTheAutoFilterKeepsTheCurrentOrder) {
  Column("amount")->SetFilterText("amount > 1000");
  Settle();
  Query()->Last();
  Query()->Prior();
  const Integer order = CurrentOrder();
  ASSERT_GT(Query()->FieldByName("amount")->AsFloat(), 1000);
  Choose(&VnDBToolMenu::TVnDBGridToolMenu::AutoFilterClearMenuItem);
  Settle();
  EXPECT_EQ(Column("amount")->FilterText(), "");
  EXPECT_EQ(CurrentOrder(), order);
}

// |<, <, > and >| of the navigator under the grid, '1' for enabled.
std::string NavigatorEnds(TShowcaseForm* form) {
  std::string mask;
  for (TNavigateBtn button : {nbFirst, nbPrior, nbNext, nbLast})
    mask += form->GridPage()->Navigator()->Buttons(button)->Enabled() ? '1' : '0';
  return mask;
}

// The navigator greys the ends it stands at: |< and < at the first order shown, > and >| at the
// last, all four with one order, however the user got there.
TEST_F(GridPageUserPaths, TheNavigatorGreysTheEndsItStandsAt) {
  auto click = [&](TNavigateBtn button) {
    Input.Wait(1000);
    Input.Click(form->GridPage()->Navigator()->Buttons(button));
    Settle();
  };
  auto key = [&](Word pressed, TShiftState shift) {
    Grid()->SetFocus();
    Input.Key(pressed, shift);
    Settle();
  };
  Settle();
  EXPECT_EQ(NavigatorEnds(form), "0011") << "opened on the first order";
  click(nbNext);
  EXPECT_EQ(NavigatorEnds(form), "1111") << "the second order";
  click(nbLast);
  ASSERT_TRUE(Query()->Eof());
  EXPECT_EQ(NavigatorEnds(form), "1100") << ">|";
  click(nbFirst);
  EXPECT_EQ(NavigatorEnds(form), "0011") << "|<";
  key(VK_END, {ssCtrl});
  EXPECT_EQ(NavigatorEnds(form), "1100") << "Ctrl+End";
  key(VK_HOME, {ssCtrl});
  EXPECT_EQ(NavigatorEnds(form), "0011") << "Ctrl+Home";

  Column("order_no")->SetFilterText("order_no = 7");
  Settle();
  ASSERT_EQ(Query()->RecordCount(), 1);
  EXPECT_EQ(NavigatorEnds(form), "0000") << "one order";
  Column("order_no")->SetFilterText(String());
  Settle();

  // A descending sort kept in the layout: the showcase starts again on the order it was on,
  // now the last one shown.
  key(VK_HOME, {ssCtrl});
  ClickTitle("order_no");
  ClickTitle("order_no");
  ASSERT_EQ(Grid()->OrderFields(), "order_no DESC");
  ASSERT_EQ(CurrentOrder(), 1);
  CloseForm();
  form = OpenForm();
  Settle();
  ASSERT_EQ(Grid()->OrderFields(), "order_no DESC");
  ASSERT_EQ(Query()->RecNo(), Query()->RecordCount());
  EXPECT_EQ(NavigatorEnds(form), "1100") << "descending, on the last order";
  key(VK_HOME, {ssCtrl});
  EXPECT_EQ(CurrentOrder(), 60);
  EXPECT_EQ(NavigatorEnds(form), "0011") << "descending, Ctrl+Home";
  key(VK_END, {ssCtrl});
  EXPECT_EQ(CurrentOrder(), 1);
  EXPECT_EQ(NavigatorEnds(form), "1100") << "descending, Ctrl+End";
}

// Close and then Open in the tool menu: the orders come back as they were before Close, with
// the navigator, the record form and the menu's own items.
TEST_F(GridPageUserPaths, CloseThenOpenInTheToolMenuBringsTheOrdersBack) {
  using VnDBToolMenu::TVnDBGridToolMenu;
  Settle();
  const size_t errorsBefore = Application->ShownExceptions().size();
  const Integer count = Query()->RecordCount();
  const Integer first = CurrentOrder();
  const String footer = FooterText("order_no");
  ChooseInToolMenu(&TVnDBGridToolMenu::CloseMenuItem);
  Settle();
  ASSERT_FALSE(Query()->Active());
  EXPECT_EQ(NavigatorEnds(form), "0000");

  ChooseInToolMenu(&TVnDBGridToolMenu::OpenMenuItem);
  Settle();
  ASSERT_TRUE(Query()->Active());
  EXPECT_EQ(Query()->RecordCount(), count);
  EXPECT_EQ(CurrentOrder(), first);
  EXPECT_GT(Grid()->DataLink()->RecordCount(), 1) << "the grid shows the orders";
  EXPECT_EQ(NavigatorEnds(form), "0011");
  EXPECT_TRUE(form->GridPage()->Navigator()->Buttons(nbInsert)->Enabled());
  EXPECT_FALSE(Column("customer")->DisplayText().empty());
  EXPECT_EQ(form->GridPage()->RecordForm()->CustomerEditor()->ShownText(), Column("customer")->DisplayText());
  EXPECT_EQ(FooterText("order_no"), footer);
  TVnDBGridToolMenu* menu = RightClickOrder();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->CloseMenuItem()->Enabled());
  EXPECT_FALSE(menu->OpenMenuItem()->Enabled());
  Input.Key(VK_ESCAPE);
  Input.Pump();
  EXPECT_EQ(Application->ShownExceptions().size(), errorsBefore);
}

// The tool menu's Open after Close, and its Refresh, read the orders once: the footer is added
// up once and the amounts show their cents from the first frame on, in the cells, the record
// form and the footer.
TEST_F(GridPageUserPaths, OpenAndRefreshAddTheFooterUpOnceWithTheAmountsCents) {
  using VnDBToolMenu::TVnDBGridToolMenu;
  Settle();
  int passes = 0;
  const TNotifyEvent fitFooters = Grid()->OnTotalsUpdated;
  Grid()->OnTotalsUpdated = [&](TObject* sender) {
    ++passes;
    if (fitFooters) fitFooters(sender);
  };
  const String footer = FooterText("amount");
  ASSERT_EQ(footer, StoredSum("1 = 1"));
  ChooseInToolMenu(&TVnDBGridToolMenu::CloseMenuItem);
  Settle();
  ASSERT_FALSE(Query()->Active());
  for (auto item : {&TVnDBGridToolMenu::OpenMenuItem, &TVnDBGridToolMenu::RefreshMenuItem}) {
    SCOPED_TRACE(item == &TVnDBGridToolMenu::OpenMenuItem ? "Open" : "Refresh");
    passes = 0;
    ChooseInToolMenu(item);
    ASSERT_TRUE(Query()->Active());
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(FooterText("amount"), footer);
    const String amount = Query()->FieldByName("amount")->DisplayText();
    EXPECT_EQ(amount, FormatFloat("0.00", Query()->FieldByName("amount")->AsFloat()));
    EXPECT_EQ(Column("amount")->DisplayText(), amount);
    EXPECT_EQ(form->GridPage()->RecordForm()->AmountEditor()->ShownText(), amount);
    Settle();
    EXPECT_EQ(passes, 1) << "no later pass either";
  }
  Grid()->OnTotalsUpdated = fitFooters;
}

}  // namespace
}  // namespace showcasetest
