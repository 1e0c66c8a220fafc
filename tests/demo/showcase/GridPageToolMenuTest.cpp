// The order grid's tool menu in the showcase, worked as a user: a right click on an order opens
// it, the layout goes to a file of the user's, the column chooser hides a column, and loading
// the file brings the column back.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "platform/rtl/Registry.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "tests/platform/ui/ModalScript.h"
#include "tools/VnDBLists.h"
#include "tools/VnDBToolMenu.h"

namespace showcasetest {
namespace {

class GridPageToolMenu : public ShowcaseFormRun {
 protected:
  // Each popup asks the registry whether a layout is kept there: the test's own, empty one.
  void SetUp() override {
    UseMemoryRegistry();
    ShowcaseFormRun::SetUp();
  }
};

// The drop-down button in the corner above the row indicators opens the same tool menu, under
// the corner.
TEST_F(GridPageToolMenu, TheCornerButtonOpensTheToolMenu) {
  const TRect top = Grid()->CellRect(0, 0);
  const TRect bottom = Grid()->CellRect(0, Grid()->TitleOffset() - 1);
  Input.Wait(1000);
  Input.Click(Grid(), TPoint((top.Left + top.Right) / 2, (top.Top + bottom.Bottom) / 2));
  Input.Pump();
  auto* menu = dynamic_cast<VnDBToolMenu::TVnDBGridToolMenu*>(Grid()->GetToolMenu());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsShowing());
}

TEST_F(GridPageToolMenu, TheUserKeepsTheLayoutInAFileChoosesColumnsAndLoadsTheFileAgain) {
  using VnDBToolMenu::TVnDBGridToolMenu;
  const std::string file = (folder / "my-orders.txt").string();
  const size_t errorsBefore = Application->ShownExceptions().size();
  {
    TDialogScript script;
    script.AnswerFile(file);
    Choose(&TVnDBGridToolMenu::SettingsSaveToFileMenuItem);
    EXPECT_TRUE(script.Done());
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_TRUE(Column("customer")->Visibility());

  // Columns > Show...: the chooser lists the columns; the user unticks the customer.
  std::vector<String> listed;
  {
    uitest::TFormModalScript script([&](TCustomForm* f) {
      auto* chooser = dynamic_cast<VnDBLists::TVnDBColumnsForm*>(f);
      ASSERT_NE(chooser, nullptr);
      TCheckListBox* list = chooser->ColumnsList;
      for (Integer i = 0; i < list->Count(); ++i) listed.push_back(list->Items()->Strings(i));
      const Integer customer = list->Items()->IndexOfObject(Column("customer"));
      ASSERT_GE(customer, 0);
      const TRect r = list->ItemRect(customer);
      Input.Click(list, TPoint(list->CheckWidth() / 2, (r.Top + r.Bottom) / 2));
      Input.Click(chooser->OKButton);
    });
    Choose(&TVnDBGridToolMenu::ColumnsShowMenuItem);
  }
  EXPECT_EQ(listed.size(), static_cast<size_t>(Grid()->Columns()->Count()));
  EXPECT_FALSE(Column("customer")->Visibility());
  EXPECT_FALSE(Column("customer")->Showing());

  TDialogScript script;
  script.AnswerFile(file);
  Choose(&TVnDBGridToolMenu::SettingsLoadFromFileMenuItem);
  EXPECT_TRUE(Column("customer")->Visibility());
  EXPECT_EQ(Application->ShownExceptions().size(), errorsBefore);
}

}  // namespace
}  // namespace showcasetest
