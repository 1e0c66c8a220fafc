// A page control designed as developers expect: its right-click menu adds, walks and deletes
// pages, each one step; a click on a tab or on a page puts that sheet in the inspector; a control
// put on a page stays there through a save, a reopen and a run; tab sheets pasted go into the
// selected page control, the one of the selected control's page or the form's only one, and are
// shown; the inspector and the surface tell of the same page after an undo.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ide/FormClassName.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MenusWindow.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {
namespace fs = std::filesystem;

class PageControlDesign : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Pages = dynamic_cast<TPageControl*>(Place(TPageControl::StaticClass(), TPoint(40, 40)));
    ASSERT_NE(Pages, nullptr);
    TypeValue("Width", "320");
    TypeValue("Height", "200");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove(File, ignored);
    HostTest::TearDown();
  }
  // The page control's right-click menu, its item of the caption chosen (false: none, or
  // disabled).
  bool RunVerb(const String& caption) {
    Input.Click(Form(), TPoint(Pages->Left() + Pages->Width() - 8, Pages->Top() + Pages->Height() - 8), mbRight);
    Input.Wait(600);
    TPopupMenu* menu = Host->ContextMenu();
    for (Integer i = 0; i < menu->Items()->Count(); ++i) {
      TMenuItem* item = menu->Items()->Items(i);
      if (item->Caption() != caption) continue;
      if (!item->Enabled() || menu->Windows().empty()) break;
      TPopupMenuWindow* window = menu->Windows()[0];
      const TRect row = window->RowRect(i);
      Input.Click(window, TPoint((row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2));
      Input.Wait(600);
      return true;
    }
    Input.Key(VK_ESCAPE);
    Input.Wait(600);
    return false;
  }
  std::vector<String> Captions() const {
    std::vector<String> captions;
    auto* pages = dynamic_cast<TPageControl*>(Form()->FindComponent("PageControl1"));
    for (Integer i = 0; pages && i < pages->PageCount(); ++i) captions.push_back(pages->Pages(i)->Caption());
    return captions;
  }
  TTabSheet* Sheet(const String& name) const { return dynamic_cast<TTabSheet*>(Form()->FindComponent(name)); }
  TPageControl* Current() const { return dynamic_cast<TPageControl*>(Form()->FindComponent("PageControl1")); }
  std::vector<TComponent*> Inspected() const {
    std::vector<TComponent*> shown;
    for (Integer i = 0; i < Inspector()->Selection().Count(); ++i)
      shown.push_back(dynamic_cast<TComponent*>(Inspector()->Selection()[i]));
    return shown;
  }

  TPageControl* Pages = nullptr;
  std::string File = (fs::temp_directory_path() / ("varnix-ide-pages-" + std::to_string(::getpid()) + ".dfm")).string();
};

TEST_F(PageControlDesign, ItsMenuAddsWalksAndDeletesPagesEachOneStep) {
  // Without pages only New Page can be chosen.
  for (const char* idle : {"Ne&xt Page", "&Previous Page", "&Delete Page"}) EXPECT_FALSE(RunVerb(idle)) << idle;
  ASSERT_TRUE(RunVerb("Ne&w Page"));
  ASSERT_TRUE(RunVerb("Ne&w Page"));
  EXPECT_EQ(Captions(), (std::vector<String>{"TabSheet1", "TabSheet2"}));
  // The page added is shown and chosen: the inspector holds the sheet's own properties.
  EXPECT_EQ(Current()->ActivePage(), Sheet("TabSheet2"));
  EXPECT_EQ(Inspected(), std::vector<TComponent*>{Sheet("TabSheet2")});
  EXPECT_GE(Inspector()->FindRow("PageIndex"), 0);
  ASSERT_TRUE(RunVerb("Ne&xt Page"));
  EXPECT_EQ(Current()->ActivePage(), Sheet("TabSheet1"));
  ASSERT_TRUE(RunVerb("&Previous Page"));
  EXPECT_EQ(Current()->ActivePage(), Sheet("TabSheet2"));
  ASSERT_TRUE(RunVerb("&Delete Page"));
  EXPECT_EQ(Captions(), std::vector<String>{"TabSheet1"});
  EXPECT_EQ(Sheet("TabSheet2"), nullptr);
  // Each was one step: back through the walk to the second page, and to no page at all.
  const std::vector<std::pair<std::vector<String>, const char*>> back = {
      {{"TabSheet1", "TabSheet2"}, "TabSheet2"}, {{"TabSheet1", "TabSheet2"}, "TabSheet1"},
      {{"TabSheet1", "TabSheet2"}, "TabSheet2"}, {{"TabSheet1"}, "TabSheet1"}, {{}, ""}};
  for (const auto& [captions, active] : back) {
    Input.Key('Z', {ssCtrl});
    EXPECT_EQ(Captions(), captions);
    TTabSheet* shown = Current() ? Current()->ActivePage() : nullptr;
    EXPECT_EQ(shown ? shown->Name() : String(), active);
  }
  // The page control itself stays: its pages were steps of their own.
  EXPECT_NE(Current(), nullptr);
}

TEST_F(PageControlDesign, AControlOnANewPageIsSavedReopenedAndRun) {
  ASSERT_TRUE(RunVerb("Ne&w Page"));
  ASSERT_TRUE(RunVerb("Ne&w Page"));
  TTabSheet* second = Sheet("TabSheet2");
  ASSERT_NE(second, nullptr);
  // A button put on the page shown.
  const TPoint onPage = Form()->ScreenToClient(second->ClientToScreen(TPoint(24, 24)));
  auto* button = dynamic_cast<TButton*>(Place(TButton::StaticClass(), onPage));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Parent(), second);
  // A click on the first tab shows that page and puts the sheet in the inspector; a click on the
  // page itself does too.
  TTabSheet* first = Sheet("TabSheet1");
  const TRect tab = Current()->TabRect(first->TabIndex());
  Input.Click(Current(), TPoint((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2));
  Input.Wait(600);
  EXPECT_EQ(Current()->ActivePage(), first);
  EXPECT_EQ(Inspected(), std::vector<TComponent*>{first});
  Input.Click(Form(), TPoint(Form()->ClientWidth() - 8, Form()->ClientHeight() - 8));
  Input.Wait(600);
  ASSERT_EQ(Inspected(), std::vector<TComponent*>{Form()});
  ClickComponent(first);
  EXPECT_EQ(Inspected(), std::vector<TComponent*>{first});
  ASSERT_TRUE(Host->SaveFormAs(File));

  ASSERT_TRUE(Host->OpenForm(File));
  EXPECT_EQ(Captions(), (std::vector<String>{"TabSheet1", "TabSheet2"}));
  auto* reopened = dynamic_cast<TButton*>(Form()->FindComponent("Button1"));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->Parent(), Sheet("TabSheet2"));
  EXPECT_EQ(Current()->ActivePage(), Sheet("TabSheet1"));

  // Run as a program reads it: the button is on the second page, which the tab shows.
  TForm* run = CreateNew<TForm>(nullptr);
  auto release = Finally([run] { run->Free(); });
  bool hadBom = false;
  ReadComponentFromText(WithRootClass(detail::ReadTextFile(File, hadBom), "TForm"), run);
  run->Show();
  Input.Pump();
  auto* pages = dynamic_cast<TPageControl*>(run->FindComponent("PageControl1"));
  auto* runButton = dynamic_cast<TButton*>(run->FindComponent("Button1"));
  ASSERT_NE(pages, nullptr);
  ASSERT_NE(runButton, nullptr);
  ASSERT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(runButton->Parent(), pages->Pages(1));
  EXPECT_FALSE(runButton->Showing());
  const TRect secondTab = pages->TabRect(pages->Pages(1)->TabIndex());
  Input.Click(pages, TPoint((secondTab.Left + secondTab.Right) / 2, (secondTab.Top + secondTab.Bottom) / 2));
  Input.Wait(600);
  EXPECT_EQ(pages->ActivePage(), pages->Pages(1));
  EXPECT_TRUE(runButton->Showing());
}

TEST_F(PageControlDesign, PastedTabSheetsGoIntoTheSelectedPageControl) {
  ASSERT_TRUE(RunVerb("Ne&w Page"));
  ClickComponent(Pages);
  // The sheet with its button, copied from the page control shown.
  const TPoint onPage = Form()->ScreenToClient(Sheet("TabSheet1")->ClientToScreen(TPoint(24, 24)));
  ASSERT_NE(Place(TButton::StaticClass(), onPage), nullptr);
  Surface()->Select(Sheet("TabSheet1"));
  Input.Key('C', {ssCtrl});
  // Pasted with the page control selected (and with a sheet of it selected): a page of its own.
  for (const TPersistent* target : {static_cast<TPersistent*>(Pages), static_cast<TPersistent*>(Sheet("TabSheet1"))}) {
    Surface()->Select(const_cast<TPersistent*>(target));
    Input.Key('V', {ssCtrl});
    // The new page is the one selected and the one shown.
    TTabSheet* pasted = Current()->Pages(Current()->PageCount() - 1);
    EXPECT_EQ(Current()->ActivePage(), pasted);
    EXPECT_EQ(Inspected(), std::vector<TComponent*>{pasted});
  }
  EXPECT_EQ(Captions(), (std::vector<String>{"TabSheet1", "TabSheet1", "TabSheet1"}));
  for (const char* name : {"TabSheet2", "TabSheet3"}) {
    TTabSheet* sheet = Sheet(name);
    ASSERT_NE(sheet, nullptr) << name;
    EXPECT_EQ(sheet->PageControl(), Current()) << name;
    ASSERT_EQ(sheet->ControlCount(), 1) << name;
    EXPECT_TRUE(Is<TButton>(sheet->Controls(0))) << name;
  }
}

TEST_F(PageControlDesign, SheetsPastedWithoutThePageControlSelectedFindItOrAreRefusedWithAReason) {
  ASSERT_TRUE(RunVerb("Ne&w Page"));
  TTabSheet* first = Sheet("TabSheet1");
  const TPoint onPage = Form()->ScreenToClient(first->ClientToScreen(TPoint(24, 24)));
  auto* label = dynamic_cast<TLabel*>(Place(TLabel::StaticClass(), onPage));
  ASSERT_NE(label, nullptr);
  ASSERT_EQ(label->Parent(), first);
  Surface()->Select(first);
  Input.Key('C', {ssCtrl});
  // With the form selected (the form's only page control takes it) and with the label on a page
  // selected (that page's page control does): a page of its own, shown and selected.
  const std::vector<std::pair<TComponent*, const char*>> pastes = {{Form(), "TabSheet2"}, {label, "TabSheet3"}};
  for (const auto& [target, name] : pastes) {
    Surface()->Select(target);
    Input.Key('V', {ssCtrl});
    TTabSheet* sheet = Sheet(name);
    ASSERT_NE(sheet, nullptr) << name;
    EXPECT_EQ(sheet->PageControl(), Pages) << name;
    EXPECT_EQ(sheet->Parent(), Pages) << name;
    EXPECT_EQ(sheet->PageIndex(), Pages->PageCount() - 1) << name;
    EXPECT_EQ(Pages->ActivePage(), sheet) << name;
    EXPECT_EQ(Inspected(), std::vector<TComponent*>{sheet}) << name;
  }
  ASSERT_TRUE(Application->ShownExceptions().empty()) << Application->ShownExceptions()[0].Message;

  // With the form selected and a second page control on it, no page control is the one; with
  // none left, there is none: the paste is refused with its reason and adds nothing.
  auto* second = Place(TPageControl::StaticClass(), TPoint(Form()->ClientWidth() - 40, Form()->ClientHeight() - 40));
  ASSERT_NE(second, nullptr);
  const auto refused = [this](const char* reason) {
    const size_t before = Surface()->DesignedComponents().size();
    Surface()->Select(Form());
    Input.Key('V', {ssCtrl});
    EXPECT_EQ(Surface()->DesignedComponents().size(), before) << reason;
    for (TComponent* c : Surface()->DesignedComponents()) {
      if (auto* sheet = dynamic_cast<TTabSheet*>(c)) {
        EXPECT_NE(sheet->PageControl(), nullptr) << sheet->Name();
      }
    }
    ASSERT_EQ(Application->ShownExceptions().size(), 1u) << reason;
    EXPECT_NE(Application->ShownExceptions()[0].Message.find(reason), String::npos)
        << Application->ShownExceptions()[0].Message;
    Application->ClearShownExceptions();
  };
  refused("select the page control");
  for (TComponent* pages : {static_cast<TComponent*>(second), static_cast<TComponent*>(Pages)}) {
    Surface()->Select(pages);
    Input.Key(VK_DELETE);
  }
  ASSERT_EQ(Current(), nullptr);
  refused("put one on the form");
}

TEST_F(PageControlDesign, AfterAnUndoOfATabClickTheInspectorShowsThePageShown) {
  ASSERT_TRUE(RunVerb("Ne&w Page"));
  ASSERT_TRUE(RunVerb("Ne&w Page"));
  TTabSheet* first = Sheet("TabSheet1");
  ASSERT_TRUE(RunVerb("&Previous Page"));
  ASSERT_EQ(Current()->ActivePage(), first);
  const auto clickTab = [this](const char* name) {
    const TRect tab = Current()->TabRect(Sheet(name)->TabIndex());
    Input.Click(Current(), TPoint((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2));
    Input.Wait(600);
  };
  clickTab("TabSheet2");
  ASSERT_EQ(Current()->ActivePage(), Sheet("TabSheet2"));
  ASSERT_EQ(Inspected(), std::vector<TComponent*>{Sheet("TabSheet2")});
  // Undone and redone, the page shown and the one inspected go together.
  const std::vector<std::pair<char, const char*>> steps = {{'Z', "TabSheet1"}, {'Y', "TabSheet2"}, {'Z', "TabSheet1"}};
  for (const auto& [key, shown] : steps) {
    Input.Key(key, {ssCtrl});
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->ActivePage(), Sheet(shown)) << key;
    EXPECT_EQ(Inspected(), std::vector<TComponent*>{Sheet(shown)}) << key;
  }
}

}  // namespace
}  // namespace hosttest
