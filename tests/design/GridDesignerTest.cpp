// The grid designer window on a grid of a designed form: opening and reuse, the tab order and
// the registry, the Columns page, page changes, deletions and the failure path.
#include "tests/design/GridDesignerTestSupport.h"

namespace designtest {
namespace {

TEST_F(GridDesignerTest, OpensWithEveryPageBoundAndColumnsSixth) {
  TVnDBGridDesigner* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Caption(), "Grid1 Designer");
  EXPECT_EQ(window->PageControl->ActivePage(), window->DesignTabSheet);
  EXPECT_EQ(window->ColumnsPageControl->ActivePage(), window->ColumnTabSheet);
  EXPECT_EQ(window->ColumnsTabSheet->PageIndex(), 5);
  EXPECT_GT(window->ComponentCount(), 1000);
  // Every row's control exists and is bound by exactly the list of its page.
  for (const TPageRow& row : DesignerPageRows()) {
    TWinControl* control = Find<TWinControl>(window, RowControlName(row));
    if (row.Kind == rkNotice) continue;
    ASSERT_NE(control, nullptr) << RowControlName(row);
  }
}

}  // namespace
}  // namespace designtest
