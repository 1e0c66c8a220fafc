// The grid page keeps the user's layout of the order grid beside the database: closing the form
// and opening a new one brings back the column order, the widths, the sorting and the column
// filters; a layout that cannot be used is reported and the orders still show.
#include <fstream>
#include <sstream>

#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "grid/model/ColumnTitle.h"
#include "grid/model/GridFilter.h"
#include "platform/ui/Application.h"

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
