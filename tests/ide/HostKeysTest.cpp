// The host's keys from wherever the focus is: Ctrl+Z and Ctrl+Y undo and redo the form from the
// designed form, a control on it, the inspector and a design window; Alt+F4 asks the host to
// close from the designed form and its controls as from the host's own, and closes a design
// window from inside it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/grids/StringGrid.h"
#include "platform/ide/CollectionEditor.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

class HostKeys : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_NE(Place(TPanel::StaticClass(), TPoint(40, 40)), nullptr);
    ASSERT_NE(Place(TStringGrid::StaticClass(), TPoint(40, 120)), nullptr);
    ASSERT_NE(Place(TStatusBar::StaticClass(), TPoint(40, 280)), nullptr);
    Surface()->SetModified(false);
    Host->OnCloseQuery = [this](TObject*, bool& canClose) {
      ++CloseAsked;
      canClose = false;
    };
  }
  void TearDown() override {
    // The design windows go now, not after the host: nothing of them is left for the next test.
    for (TCollectionEditor* editor : OpenCollectionEditors()) editor->Close();
    Input.Pump();
    HostTest::TearDown();
  }
  TControl* Control(const String& name) const { return dynamic_cast<TControl*>(Form()->FindComponent(name)); }
  // The editor open on the form (one that closed may wait to be freed).
  TCollectionEditor* Editor() const {
    for (TCollectionEditor* editor : OpenCollectionEditors())
      if (editor->Showing()) return editor;
    return nullptr;
  }
  void OpenPanelsEditor() {
    ClickComponent(Control("StatusBar1"));
    const TRect ellipsis = Inspector()->EllipsisButtonRect(ClickRow("Panels"));
    Input.Click(Inspector(), TPoint((ellipsis.Left + ellipsis.Right) / 2, (ellipsis.Top + ellipsis.Bottom) / 2));
    Input.Wait(600);
  }
  // The focus in each kind of place (on the control answered, or inside it).
  struct TFocusCase {
    const char* Name;
    std::function<TWinControl*()> Focus;
    bool AltF4ClosesTheHost;
  };
  std::vector<TFocusCase> Cases() {
    return {
        {"the designed form",
         [this]() -> TWinControl* {
           Input.Click(Form(), TPoint(400, 300));
           Input.Wait(600);
           return Form();
         },
         true},
        {"a grid on the designed form",
         [this]() -> TWinControl* {
           auto* grid = static_cast<TWinControl*>(Control("StringGrid1"));
           ::vcl::SetFocus(grid->Handle());
           return grid;
         },
         true},
        {"the inspector",
         [this]() -> TWinControl* {
           ClickRow("Name");
           return Inspector();
         },
         true},
        {"the columns editor",
         [this]() -> TWinControl* {
           if (!Editor()) OpenPanelsEditor();
           if (!Editor()) return nullptr;
           Editor()->ListView1->SetFocus();
           Input.Wait(600);
           return Editor()->ListView1;
         },
         false},
    };
  }

  Integer CloseAsked = 0;
};

TEST_F(HostKeys, UndoAndRedoWorkFromEveryKindOfFocus) {
  for (const TFocusCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    ClickComponent(Control("Panel1"));
    const Integer left = Control("Panel1")->Left();
    Input.Key(VK_RIGHT);
    ASSERT_EQ(Control("Panel1")->Left(), left + 1);
    TWinControl* focused = c.Focus();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(GetFocus() == focused->Handle() || IsChild(focused->Handle(), GetFocus()))
        << (FindControl(GetFocus()) ? FindControl(GetFocus())->ClassName() : String("none"));
    Input.Key('Z', {ssCtrl});
    Input.Wait(600);
    EXPECT_EQ(Control("Panel1")->Left(), left);
    EXPECT_FALSE(Surface()->IsModified());
    Input.Key('Y', {ssCtrl});
    Input.Wait(600);
    EXPECT_EQ(Control("Panel1")->Left(), left + 1);
    Input.Key('Z', {ssCtrl});
    Input.Wait(600);
    EXPECT_EQ(Control("Panel1")->Left(), left);
  }
  EXPECT_EQ(CloseAsked, 0);
}

TEST_F(HostKeys, AltF4ClosesTheWindowOfTheFocusOrTheHostForTheDesignedForm) {
  for (const TFocusCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    CloseAsked = 0;
    TWinControl* focused = c.Focus();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(GetFocus() == focused->Handle() || IsChild(focused->Handle(), GetFocus()))
        << (FindControl(GetFocus()) ? FindControl(GetFocus())->ClassName() : String("none"));
    Input.Key(VK_F4, {ssAlt});
    Input.Wait(600);
    EXPECT_EQ(CloseAsked, c.AltF4ClosesTheHost ? 1 : 0);
    // The designed form stays open, and so does the host that refused.
    EXPECT_TRUE(IsWindowVisible(Form()->Handle()));
    EXPECT_TRUE(Host->Visible());
    if (!c.AltF4ClosesTheHost) {
      EXPECT_EQ(Editor(), nullptr) << "the design window stays open";
    }
  }
}

}  // namespace
}  // namespace hosttest
