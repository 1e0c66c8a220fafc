// The grid page's states for the headless pages: each one is on screen while it is pictured and
// taken back after, so that the orders, their sort, the selection and the kept layout are as the
// user left them.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include <string>

#include "demo/showcase/GridPageStates.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Forms.h"
#include "tools/VnDBFilter.h"
#include "tools/VnDBFilterForm.h"

namespace showcasetest {
namespace {

class GridPageStates : public ShowcaseFormRun {
 protected:
  // What the state shows, read while it is pictured.
  bool Shown(const std::string& name) {
    if (name == "search") return Grid()->SearchPanelVisible() && !Grid()->OrderFields().empty() &&
                                 Grid()->SelectedRows()->Count() == 3;
    if (name == "filterlist") {
      for (Integer i = 0; i < Grid()->ComponentCount(); ++i)
        if (auto* list = dynamic_cast<VnDBFilter::TVnDBGridFilterList*>(Grid()->Components(i)); list && list->ListVisible())
          return true;
      return false;
    }
    if (name == "filterform") return dynamic_cast<VnDBFilter::TVnDBGridFilterForm*>(Screen->ActiveForm()) != nullptr;
    if (name == "toolmenu") return Grid()->GetToolMenu()->IsShowing();
    auto* editor = dynamic_cast<VnDBEditor::TVnDBGridEditor*>(Grid()->InplaceEditor());
    return editor && editor->GetListVisible();
  }
};

TEST_F(GridPageStates, EachStateIsOnScreenWhilePicturedAndTakenBackAfter) {
  const String order = Grid()->OrderFields();
  const Integer first = CurrentOrder();
  for (size_t i = 0; i < GridPageStateCount; ++i) {
    const TGridPageState& state = showcase::GridPageStates[i];
    SCOPED_TRACE(state.Name);
    Grid()->SetFocus();
    Input.Pump();
    int pictures = 0;
    state.Show(form, [&] {
      ++pictures;
      EXPECT_TRUE(Shown(state.Name));
    });
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(Grid()->OrderFields(), order);
    EXPECT_EQ(Grid()->SelectedRows()->Count(), 0);
    EXPECT_EQ(Query()->State(), dsBrowse);
    EXPECT_EQ(CurrentOrder(), first);
    EXPECT_FALSE(Grid()->SearchPanelVisible());
    EXPECT_FALSE(Shown(state.Name) && std::string(state.Name) != "search");
  }
  // Nothing was written into the orders on the way.
  EXPECT_EQ(Stored("status", first), Query()->FieldByName("status")->AsString());
}

}  // namespace
}  // namespace showcasetest
