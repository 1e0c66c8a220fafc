// The host with a design-time package: its palette page, its component editor's verbs on the
// right-click menu and on a double click, its property editor's list, its category, its splash
// and About entries.
#include <gtest/gtest.h>

#include "platform/ide/IdeServices.h"
#include "platform/ide/Packages.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/MenusWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"

// The build gives the package's path; a build that has none looks beside the program.
#ifndef VCL_TEST_PACKAGE
#define VCL_TEST_PACKAGE "libide_test_package.so"
#endif

namespace hosttest {
namespace {

class HostPackageTest : public HostTest {
 protected:
  void SetUp() override {
    Splash = LoadPackages({VCL_TEST_PACKAGE});
    HostTest::SetUp();
  }
  void TearDown() override {
    HostTest::TearDown();
    UnloadAllDesignPackages();
  }
  std::vector<std::string> Splash;
};

TEST_F(HostPackageTest, ThePackagesComponentWorksThroughItsEditors) {
  EXPECT_EQ(Splash, std::vector<std::string>{"Test Package 1.0"});
  {
    // About lists the host and every entry the packages added.
    TDialogScript about;
    about.Answer(mrOk);
    Input.Click(Host->CommandButton("About..."));
    Input.Wait(600);
    ASSERT_EQ(about.Calls().size(), 1u);
    EXPECT_NE(about.Calls()[0].Text.find("Test Package 1.0\nA package for the tests."), String::npos);
  }
  const TClass widgetClass = FindClass("TPkgWidget");
  ASSERT_NE(widgetClass, nullptr);
  TComponent* widget = Place(widgetClass, TPoint(200, 200));
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->Name(), "PkgWidget1");

  // The right-click menu lists the editor's verbs; choosing one runs it.
  Input.Click(Form(), CentreOf(widget), mbRight);
  Input.Wait(600);
  TPopupMenu* menu = Host->ContextMenu();
  ASSERT_EQ(menu->Items()->Count(), 2);
  EXPECT_EQ(menu->Items()->Items(0)->Caption(), "Count &Up");
  EXPECT_EQ(menu->Items()->Items(1)->Caption(), "&Reset");
  ASSERT_FALSE(menu->Windows().empty());
  TPopupMenuWindow* window = menu->Windows()[0];
  const TRect up = window->RowRect(0);
  Input.Click(window, TPoint((up.Left + up.Right) / 2, (up.Top + up.Bottom) / 2));
  Input.Wait(600);
  EXPECT_EQ(widget->Tag(), 1);
  // A double click runs Edit: the first verb.
  Input.DoubleClick(Form(), CentreOf(widget));
  Input.Wait(600);
  EXPECT_EQ(widget->Tag(), 2);
  EXPECT_TRUE(Surface()->IsModified());
  // Each run of the editor is one step to undo (the widget is read again: found by name).
  auto tag = [this] { return Form()->FindComponent("PkgWidget1")->Tag(); };
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(tag(), 1);
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(tag(), 0);
  Input.Key('Y', {ssCtrl});
  Input.Key('Y', {ssCtrl});
  EXPECT_EQ(tag(), 2);
  widget = Form()->FindComponent("PkgWidget1");

  // The package's property editor offers its values; its category groups Name and Tag.
  ClickComponent(widget);
  ChooseFromList("Tag", "0");
  EXPECT_EQ(widget->Tag(), 0);
  Inspector()->SetByCategory(true);
  const Integer header = Inspector()->FindRow("[Test Package]");
  ASSERT_GE(header, 0);
  EXPECT_EQ(Inspector()->RowPath(header + 1), "Name");
  EXPECT_EQ(Inspector()->RowPath(header + 2), "Tag");
}

TEST(HostPackages, APackageThatFailsIsSkippedAndTheSplashGoesAway) {
  const size_t windows = Desktop().TopLevelWindows().size();
  const auto lines = LoadPackages({"/nonexistent/libnothing.so", VCL_TEST_PACKAGE}, true);
  auto unload = Finally([] { UnloadAllDesignPackages(); });
  EXPECT_EQ(lines, std::vector<std::string>{"Test Package 1.0"});
  EXPECT_EQ(LoadedDesignPackages().size(), 1u);
  EXPECT_EQ(Desktop().TopLevelWindows().size(), windows);
}

}  // namespace
}  // namespace hosttest
