// The host's files: saving and opening form files, refusing a broken one, the modified prompt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/MenusWindow.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Windows.h"
#include "tests/support/CloseBox.h"
#include "tests/ide/HostTestSupport.h"
#include "tests/support/SaveFaults.h"
#include "tests/support/SpecialFiles.h"

namespace hosttest {
namespace {

std::string TempFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("varnix-ide-test-" + std::to_string(::getpid()) + "-" + name)).string();
}

TEST_F(HostTest, CtrlSCtrlNAndCtrlOWorkFromTheFormAndFromTheInspector) {
  const std::string path = TempFile("keys.dfm");
  ASSERT_NE(Place(TPanel::StaticClass(), TPoint(40, 40)), nullptr);
  {
    // On the form, a form without a file: Save asks for a name.
    TDialogScript script;
    script.AnswerFile(path);
    Input.Key('S', {ssCtrl});
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(Host->FileName(), path);
  EXPECT_FALSE(Surface()->IsModified());
  // In the inspector: a new form.
  ClickRow("Name");
  Input.Key('N', {ssCtrl});
  EXPECT_TRUE(Host->FileName().empty());
  EXPECT_TRUE(Surface()->DesignedComponents().empty());
  {
    TDialogScript script;
    script.AnswerFile(path);
    Input.Key('O', {ssCtrl});
    EXPECT_TRUE(script.Done());
  }
  EXPECT_EQ(Host->FileName(), path);
  EXPECT_EQ(Surface()->DesignedComponents().size(), 1u);
  std::filesystem::remove(path);
}

TEST_F(HostTest, SavesAndReopensTheSameFormAndRefusesABrokenFile) {
  Place(TPanel::StaticClass(), TPoint(40, 40));
  Place(TDataSource::StaticClass(), TPoint(300, 200));
  // The standard controls keep what the inspector gave them.
  ASSERT_NE(Place(TButton::StaticClass(), TPoint(40, 200)), nullptr);
  TypeValue("Caption", "Go");
  ASSERT_NE(Place(TEdit::StaticClass(), TPoint(160, 200)), nullptr);
  TypeValue("Text", "Smith");
  // The form's own caption, a text the form hands out where it holds it.
  Input.Click(Form(), TPoint(400, 20));
  Input.Wait(600);
  TypeValue("Caption", "Orders");
  const std::string path = TempFile("saved.dfm");
  ASSERT_TRUE(Host->SaveFormAs(path));
  EXPECT_FALSE(Surface()->IsModified());
  const String saved = ComponentToText(Form());
  // A new form is saved under the class its program declares for it.
  bool hadBom = false;
  EXPECT_EQ(ReadFormFileRoot(detail::ReadTextFile(path, hadBom)).ClassName, "TForm1");
  ASSERT_TRUE(Host->OpenForm(path));
  EXPECT_EQ(ComponentToText(Form()), saved);
  EXPECT_EQ(Host->RecentFiles().front(), path);
  auto* button = dynamic_cast<TButton*>(Form()->FindComponent("Button1"));
  auto* edit = dynamic_cast<TEdit*>(Form()->FindComponent("Edit1"));
  ASSERT_TRUE(button && edit);
  EXPECT_EQ(button->Caption(), "Go");
  EXPECT_EQ(edit->Text(), "Smith");
  EXPECT_EQ(Form()->Caption(), "Orders");

  // The program's handlers are names the host keeps: the file comes back with them unchanged.
  const std::string handlers = TempFile("handlers.dfm");
  String withHandler = detail::ReadTextFile(path, hadBom);
  const size_t buttonEnd = withHandler.find("  end", withHandler.find("object Button1"));
  ASSERT_NE(buttonEnd, String::npos) << withHandler;
  withHandler.insert(buttonEnd, "    OnClick = Button1Click\n");
  std::ofstream(handlers, std::ios::binary) << withHandler;
  ASSERT_TRUE(Host->OpenForm(handlers));
  ASSERT_TRUE(Host->SaveForm());
  EXPECT_EQ(detail::ReadTextFile(handlers, hadBom), withHandler);
  std::filesystem::remove(handlers);
  ASSERT_TRUE(Host->OpenForm(path));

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

// A file named on the command line that cannot be read gives the window's host an empty form,
// and the reason to show; the host without a window refuses it.
TEST_F(HostTest, AMissingFileOnTheCommandLineOpensTheHostOverANewForm) {
  const std::string missing = TempFile("missing.dfm");
  String reason;
  THostForm* host = CreateHost(missing, &reason);
  auto release = Finally([host] { host->Free(); });
  ASSERT_NE(host->DesignedForm(), nullptr);
  EXPECT_TRUE(host->Surface()->DesignedComponents().empty());
  EXPECT_TRUE(host->FileName().empty());
  EXPECT_NE(reason.find("Cannot open " + missing), String::npos) << reason;
  // Once, and why.
  EXPECT_EQ(reason.find(missing, reason.find(missing) + missing.size()), String::npos) << reason;
  EXPECT_NE(reason.find("does not exist"), String::npos) << reason;
  EXPECT_THROW(CreateHost(missing), EInOutError);
}

// Open refuses what is no form file at once, naming it and why: a FIFO nobody writes to, a
// device, a folder, a socket, a link to nothing, a file beyond what a form file can be.
TEST_F(HostTest, OpenRefusesWhatIsNoFileAtOnce) {
  vcltest::TSpecialFiles files;
  TForm* open = Form();
  for (const vcltest::TSpecialFile& file : files.All()) {
    SCOPED_TRACE(file.Kind);
    TDialogScript script;
    script.Answer(mrOk);
    EXPECT_FALSE(Host->OpenForm(file.Path));
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_NE(script.Calls()[0].Text.find("Cannot open " + file.Path), String::npos) << script.Calls()[0].Text;
    EXPECT_NE(script.Calls()[0].Text.find(file.Why), String::npos) << script.Calls()[0].Text;
    const String& text = script.Calls()[0].Text;
    EXPECT_EQ(text.find(file.Path, text.find(file.Path) + file.Path.size()), String::npos) << text;
    EXPECT_EQ(Form(), open);
  }
}

// A save that fails on the way (a full disk, the file size limit) says so naming the file once and
// leaves the old form file byte for byte, with nothing beside it; the form stays modified.
TEST_F(HostTest, AFailedSaveLeavesTheOldFormFileWhole) {
  ASSERT_NE(Place(TButton::StaticClass(), TPoint(40, 200)), nullptr);
  for (const auto& fault : vcltest::SaveFaults()) {
    SCOPED_TRACE(fault->Kind());
    const std::string path = fault->Path("form.dfm");
    const std::string old = "object Form1: TForm1\nend\n";
    vcltest::WriteBytes(path, old);
    TDialogScript script;
    script.Answer(mrOk);
    fault->Arm();
    const bool saved = Host->SaveFormAs(path);
    fault->Disarm();
    EXPECT_FALSE(saved);
    ASSERT_EQ(script.Calls().size(), 1u);
    // The message names the file once, and why.
    const String& text = script.Calls()[0].Text;
    const size_t named = text.find(path);
    ASSERT_NE(named, String::npos) << text;
    EXPECT_EQ(text.find(path, named + path.size()), String::npos) << text;
    EXPECT_TRUE(text.starts_with("Cannot ")) << text;
    EXPECT_GT(text.size(), named + path.size() + 2) << text;
    EXPECT_EQ(vcltest::FileBytes(path), old);
    EXPECT_EQ(vcltest::FolderNames(fault->Folder()), std::vector<std::string>{"form.dfm"});
    EXPECT_TRUE(Surface()->IsModified());
  }
}

TEST_F(HostTest, AFormKeepsItsProgramsClassAndARenamedOneFollowsItsName) {
  const std::string path = TempFile("orders.dfm");
  std::ofstream(path) << "object OrdersForm: TOrdersWindow\n  Caption = 'Orders'\nend\n";
  ASSERT_TRUE(Host->OpenForm(path));
  EXPECT_EQ(Form()->Caption(), "Orders");
  EXPECT_EQ(Host->FormClass(), "TOrdersWindow");
  ASSERT_TRUE(Host->SaveForm());
  bool hadBom = false;
  EXPECT_EQ(ReadFormFileRoot(detail::ReadTextFile(path, hadBom)).ClassName, "TOrdersWindow");
  Form()->SetName("MainForm");
  EXPECT_EQ(Host->FormClass(), "TMainForm");
  ASSERT_TRUE(Host->SaveForm());
  EXPECT_EQ(ReadFormFileRoot(detail::ReadTextFile(path, hadBom)).ClassName, "TMainForm");
  std::filesystem::remove(path);
}

TEST(FormClassName, FindsAndReplacesTheRootClass) {
  struct Case {
    const char* Text;
    const char* Name;
    const char* ClassName;
    const char* Replaced;
  } cases[] = {
      {"object Form1: TForm1\nend\n", "Form1", "TForm1", "object Form1: TForm\nend\n"},
      {"\n  object  Main :TMain\r\n  object X: TY\n", "Main", "TMain", "\n  object  Main :TForm\r\n  object X: TY\n"},
      // Not a root line: nothing found, nothing replaced (the reader says what is wrong).
      {"inherited Form1: TForm1\nend\n", "", "", "inherited Form1: TForm1\nend\n"},
      {"objectForm1: TForm1\n", "", "", "objectForm1: TForm1\n"},
      {"object Form1\n", "", "", "object Form1\n"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    const TFormFileRoot root = ReadFormFileRoot(c.Text);
    EXPECT_EQ(root.Name, c.Name) << c.Text;
    EXPECT_EQ(root.ClassName, c.ClassName) << c.Text;
    EXPECT_EQ(WithRootClass(c.Text, "TForm"), c.Replaced) << c.Text;
  }
  EXPECT_EQ(FormClassFor("Form1", {"Form1", "TOrders"}), "TOrders");
  EXPECT_EQ(FormClassFor("form1", {"Form1", "TOrders"}), "TOrders");
  EXPECT_EQ(FormClassFor("Main", {"Form1", "TOrders"}), "TMain");
  EXPECT_EQ(FormClassFor("Form1", {}), "TForm1");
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

TEST_F(HostTest, ADatasetActiveInTheFormFileIsLiveOnTheForm) {
  const std::string data = TempFile("people.cds");
  {
    auto* people = TClientDataSet::Create(nullptr);
    auto release = Finally([people] { people->Free(); });
    people->FieldDefs()->Add("Name", ftString, 20);
    people->CreateDataSet();
    for (const char* name : {"Ada", "Grace", "Linus"}) people->AppendRecord({Variant(String(name))});
    people->SaveToFile(data);
  }
  const std::string form = TempFile("live.dfm");
  std::ofstream(form) << "object Form1: TForm\n"
                         "  object People: TClientDataSet\n"
                         "    Active = True\n"
                         "    FileName = '" << data << "'\n"
                         "  end\n"
                         "  object PeopleSource: TDataSource\n"
                         "    DataSet = People\n"
                         "  end\n"
                         "end\n";
  ASSERT_TRUE(Host->OpenForm(form));
  auto* people = dynamic_cast<TClientDataSet*>(Form()->FindComponent("People"));
  ASSERT_NE(people, nullptr);
  EXPECT_TRUE(people->Active());
  EXPECT_EQ(people->RecordCount(), 3);
  EXPECT_TRUE(people->ComponentState().Contains(csDesigning));
  ClickComponent(people);
  EXPECT_EQ(Inspector()->RowValue(Inspector()->FindRow("Active")), "True");
  std::filesystem::remove(form);
  std::filesystem::remove(data);
}

// A stored open dataset that cannot open refuses the form file, naming the file, the dataset and
// the reason, each once.
TEST_F(HostTest, ADatasetThatCannotOpenNamesItselfWhenTheFormIsRead) {
  const std::string data = TempFile("gone.cds");
  std::filesystem::remove(data);
  const std::string form = TempFile("dead.dfm");
  std::ofstream(form) << "object Form1: TForm\n"
                         "  object People: TClientDataSet\n"
                         "    Active = True\n"
                         "    FileName = '" << data << "'\n"
                         "  end\n"
                         "end\n";
  TForm* open = Form();
  TDialogScript script;
  script.Answer(mrOk);
  EXPECT_FALSE(Host->OpenForm(form));
  ASSERT_EQ(script.Calls().size(), 1u);
  const String& text = script.Calls()[0].Text;
  EXPECT_NE(text.find("Cannot open " + form + ": Opening People: "), String::npos) << text;
  EXPECT_EQ(text.find("People", text.find("People") + 6), String::npos) << text;
  EXPECT_EQ(Form(), open);
  std::filesystem::remove(form);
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
  TPopupMenu* recent = Host->RecentMenu();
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

// The host's close box and Alt+F4 ask first: Cancel keeps the host, the form and its changes.
TEST_F(HostTest, ClosingWithAModifiedFormAsksFirst) {
  auto* panel = Place(TPanel::StaticClass(), TPoint(40, 40));
  const auto closeBox = [&] { Input.Click(testsupport::CloseBoxPoint(Host)); };
  const auto altF4 = [&] { Input.Key(VK_F4, {ssAlt}); };
  for (const auto& close : {std::function<void()>(closeBox), std::function<void()>(altF4)}) {
    TDialogScript script;
    script.ExpectMessage("Save changes to Form1?", mrCancel);
    close();
    Input.Wait(600);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(Host->Visible());
    EXPECT_EQ(Surface()->DesignedComponents(), std::vector<TComponent*>{panel});
    EXPECT_TRUE(Surface()->IsModified());
    EXPECT_EQ(Host->Caption(), "Varnix IDE - Form1 *");
  }
  TDialogScript script;
  script.ExpectMessage("Save changes to Form1?", mrNo);
  closeBox();
  EXPECT_FALSE(Host->Visible());
}

}  // namespace
}  // namespace hosttest
