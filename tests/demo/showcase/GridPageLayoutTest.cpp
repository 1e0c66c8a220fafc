// The grid page keeps the user's layout of the order grid beside the database: closing the form
// and opening a new one brings back the column order, the widths, the sorting and the column
// filters; a layout that cannot be used is reported and the orders still show.
#include <fstream>
#include <sstream>

#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "demo/showcase/OrderRecordForm.h"
#include "demo/showcase/TreePage.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridFilter.h"
#include "platform/ui/Application.h"
#include "tools/VnDBCtrls.h"

namespace showcasetest {
namespace {

class GridPageLayout : public ShowcaseFormRun {
 protected:
  struct TLook {
    std::vector<String> Columns;  // field names in shown order
    Integer CustomerWidth;
    String Order, AmountFilter;
    bool operator==(const TLook&) const = default;
  };
  TLook LookNow() {
    TLook look;
    for (Integer i = 0; i < Grid()->Columns()->Count(); ++i) look.Columns.push_back(Grid()->Columns()->GetColumn(i)->FieldName());
    look.CustomerWidth = Column("customer")->Width();
    look.Order = Grid()->OrderFields();
    look.AmountFilter = Column("amount")->FilterText();
    return look;
  }
  // The amounts the query shows, in order.
  std::vector<double> Amounts() {
    std::vector<double> amounts;
    for (Query()->First(); !Query()->Eof(); Query()->Next()) amounts.push_back(Query()->FieldByName("amount")->AsFloat());
    Query()->First();
    return amounts;
  }
  std::string LayoutFileText() {
    std::ifstream in(SampleLayoutPath(databasePath), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// The window made larger gives its room to the pages: the grid, the record form's width, the
// two trees half and half; the switchers keep to the right. Made as small as it goes, the grid
// keeps a few rows with its scroll bars and the record form stays whole in the window.
TEST_F(GridPageLayout, ThePagesTakeTheRoomTheWindowGives) {
  TGridPage* page = form->GridPage();
  const TRect grid = Grid()->BoundsRect();
  const TRect record = page->RecordForm()->BoundsRect();
  const Integer treeWidth = form->TreePage()->CategoryGrid()->Width();
  const Integer switcherLeft = form->PageSwitcher()->Left();
  const TSize designed(form->Width(), form->Height());
  form->SetBounds(form->Left(), form->Top(), form->Width() + 200, form->Height() + 150);
  Input.Pump();
  EXPECT_EQ(Grid()->Width(), grid.Width() + 200);
  EXPECT_EQ(Grid()->Height(), grid.Height() + 150);
  EXPECT_EQ(page->RecordForm()->Width(), record.Width() + 200);
  EXPECT_EQ(page->RecordForm()->Top(), record.Top + 150);
  EXPECT_EQ(page->RecordForm()->Height(), record.Height());
  EXPECT_EQ(form->TreePage()->CategoryGrid()->Width(), treeWidth + 100);
  EXPECT_EQ(form->TreePage()->EmployeeGrid()->Width(), treeWidth + 100);
  EXPECT_EQ(form->PageSwitcher()->Left(), switcherLeft + 200);

  form->SetBounds(form->Left(), form->Top(), 100, 100);  // the least size the form allows
  Input.Pump();
  EXPECT_GT(form->Width(), 100);
  EXPECT_LT(form->Width(), designed.cx);
  EXPECT_LT(form->Height(), designed.cy);
  EXPECT_GT(Grid()->Height(), 4 * Grid()->GetRowHeight()) << "a few rows and the scroll bar";
  const TRect pageRoom(0, 0, page->ClientWidth(), page->ClientHeight());
  for (TControl* control : std::initializer_list<TControl*>{Grid(), page->RecordForm(), page->Navigator()}) {
    const TRect r = control->BoundsRect();
    EXPECT_TRUE(r.Left >= pageRoom.Left && r.Top >= pageRoom.Top && r.Right <= pageRoom.Right && r.Bottom <= pageRoom.Bottom)
        << control->ClassName() << " is not whole on the page";
  }
  EXPECT_LE(page->BoundsRect().Right, form->PageSwitcher()->Left());
  EXPECT_LE(page->BoundsRect().Bottom, form->ClientHeight());
  EXPECT_LE(Grid()->BoundsRect().Bottom, page->Navigator()->Top());
}

TEST_F(GridPageLayout, ANewFormFindsTheColumnsSortingAndFiltersTheUserLeft) {
  const TLook initial = LookNow();
  const size_t allOrders = Amounts().size();
  // What a user changes: a column moved and one widened, a sort by the amount (two title
  // clicks: descending), a filter on the amount.
  Column("amount")->MoveTo(1);
  Column("customer")->SetWidth(171);
  ClickTitle("amount");
  ClickTitle("amount");
  ASSERT_EQ(Grid()->OrderFields(), "amount DESC");
  Column("amount")->SetFilterText("amount > 1000");
  const TLook changed = LookNow();
  ASSERT_NE(changed, initial);
  const std::vector<double> shown = Amounts();
  ASSERT_LT(shown.size(), allOrders);
  CloseForm();
  EXPECT_NE(LayoutFileText().find("[Showcase.OrderGrid]"), std::string::npos) << "kept beside the database";

  form = OpenForm();
  EXPECT_EQ(LookNow(), changed);
  EXPECT_EQ(Grid()->DataToRawColumn(Column("amount")->Index()), Grid()->DataToRawColumn(1));
  EXPECT_EQ(Column("amount")->Title()->Marker(), VnDBGrids::tmDescend) << "the title shows the sort";
  // The records come back sorted and filtered, not only the titles.
  EXPECT_EQ(Amounts(), shown);
  for (size_t i = 1; i < shown.size(); ++i) ASSERT_GE(shown[i - 1], shown[i]);
  for (double amount : shown) ASSERT_GT(amount, 1000);

  // Only what the user changes is kept: a form that changes nothing finds the same again.
  CloseForm();
  form = OpenForm();
  EXPECT_EQ(LookNow(), changed);
}

TEST_F(GridPageLayout, ALayoutThatCannotBeUsedIsReportedAndTheOrdersStillShow) {
  CloseForm();
  struct TCase {
    const char* Name;
    const char* Text;
    bool Unreadable = false;  // then the file stays as it is, also when the grid goes
  };
  const TCase cases[] = {
      {"a sort by what is no field name", "[Showcase.OrderGrid]\nOrderFields=no_such_field -- x\n"},
      {"a filter that would break out of its parentheses",
       "[Showcase.OrderGrid]\nFilters=1\nFilter1=amount,\"amount > 1) OR (1 = 1\",\n"},
      {"no INI file", "\x01\x02 this is not [an INI file\n[\n", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::ofstream(SampleLayoutPath(databasePath), std::ios::binary) << c.Text;
    std::vector<String> shown;
    auto oldHook = Application->SetShowExceptionHook([&](const Exception& e) { shown.push_back(e.Message()); });
    auto restore = Finally([&] { Application->SetShowExceptionHook(oldHook); });
    form = OpenForm();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(Query()->Active());
    EXPECT_EQ(Grid()->OrderFields(), "");
    EXPECT_EQ(Query()->Filter(), "");
    EXPECT_EQ(Column("customer")->Width(), 124);
    vcl::Free(form);  // without a close: the grid keeps its layout as it goes
    form = nullptr;
    if (c.Unreadable) {
      EXPECT_EQ(LayoutFileText(), c.Text);
    }
  }
}

}  // namespace
}  // namespace showcasetest
