// The host's files: saving and opening form files, refusing a broken one, the modified prompt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/db/DataLinks.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/MenusWindow.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Dialogs.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

std::string TempFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("varnix-ide-test-" + std::to_string(::getpid()) + "-" + name)).string();
}

TEST_F(HostTest, SavesAndReopensTheSameFormAndRefusesABrokenFile) {
  Place(TPanel::StaticClass(), TPoint(40, 40));
  Place(TDataSource::StaticClass(), TPoint(300, 200));
  const std::string path = TempFile("saved.dfm");
  ASSERT_TRUE(Host->SaveFormAs(path));
  EXPECT_FALSE(Surface()->IsModified());
  const String saved = ComponentToText(Form());
  ASSERT_TRUE(Host->OpenForm(path));
  EXPECT_EQ(ComponentToText(Form()), saved);
  EXPECT_EQ(Host->RecentFiles().front(), path);

  // A broken file is refused with its reason; the open form stays as it was.
  const std::string broken = TempFile("broken.dfm");
  std::ofstream(broken) << "object Form1: TForm\n  Left = \n";
  TForm* open = Form();
  TDialogScript script;
  script.Answer(mrOk);
  EXPECT_FALSE(Host->OpenForm(broken));
  ASSERT_EQ(script.Calls().size(), 1u);
  EXPECT_NE(script.Calls()[0].Text.find("Cannot open " + broken), String::npos);
  EXPECT_EQ(Form(), open);
  EXPECT_EQ(ComponentToText(Form()), saved);
  std::filesystem::remove(path);
  std::filesystem::remove(broken);
}

TEST_F(HostTest, AModifiedFormAsksBeforeItIsReplaced) {
  Place(TPanel::StaticClass(), TPoint(40, 40));
  TForm* open = Form();
  {
    TDialogScript script;
    script.ExpectMessage("Save changes to Form1?", mrCancel);
    EXPECT_FALSE(Host->NewForm());
    EXPECT_EQ(Form(), open);
  }
  TDialogScript script;
  script.ExpectMessage("Save changes to Form1?", mrNo);
  EXPECT_TRUE(Host->NewForm());
  EXPECT_TRUE(Surface()->DesignedComponents().empty());
}

TEST_F(HostTest, SaveAsksForANameAndRecentFilesOpenAgain) {
  Place(TPanel::StaticClass(), TPoint(40, 40));
  const std::string path = TempFile("recent.dfm");
  {
    TDialogScript script;
    script.AnswerFile(path);
    Input.Click(Host->CommandButton("Save"));
    Input.Wait(600);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(Host->FileName(), path);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(Host->NewForm());  // saved: no question
  EXPECT_TRUE(Surface()->DesignedComponents().empty());
  // The recent files drop down under their button; choosing one opens it.
  Input.Click(Host->CommandButton("Recent"));
  Input.Wait(600);
  TPopupMenu* recent = nullptr;
  for (Integer i = 0; i < Host->ComponentCount(); ++i)
    if (auto* menu = dynamic_cast<TPopupMenu*>(Host->Components(i)); menu && menu != Host->ContextMenu()) recent = menu;
  ASSERT_NE(recent, nullptr);
  ASSERT_FALSE(recent->Windows().empty());
  EXPECT_EQ(recent->Items()->Items(0)->Caption(), path);
  TPopupMenuWindow* window = recent->Windows()[0];
  const TRect first = window->RowRect(0);
  Input.Click(window, TPoint((first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2));
  Input.Wait(600);
  EXPECT_EQ(Host->FileName(), path);
  EXPECT_EQ(Surface()->DesignedComponents().size(), 1u);
  std::filesystem::remove(path);
}

TEST_F(HostTest, ClosingWithAModifiedFormAsksFirst) {
  Place(TPanel::StaticClass(), TPoint(40, 40));
  {
    TDialogScript script;
    script.ExpectMessage("Save changes to Form1?", mrCancel);
    Host->Close();
    EXPECT_TRUE(Host->Visible());
  }
  TDialogScript script;
  script.ExpectMessage("Save changes to Form1?", mrNo);
  Host->Close();
  EXPECT_FALSE(Host->Visible());
}

}  // namespace
}  // namespace hosttest
