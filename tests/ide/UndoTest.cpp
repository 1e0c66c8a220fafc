// Undo and redo in the form designer: each change the user makes (by mouse, by keys, in the
// inspector, through the Edit and right-click menus) is one step back and forth; the file saved
// after an undo is the one saved before the change, and the modified mark follows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ide/UndoHistory.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/MenusWindow.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {
namespace fs = std::filesystem;

class UndoTest : public HostTest {
 public:
  // A new form with two panels, a label and a data source, saved.
  void NewSavedForm() {
    Surface()->SetModified(false);
    ASSERT_TRUE(Host->NewForm());
    ASSERT_NE(Place(TPanel::StaticClass(), TPoint(40, 40)), nullptr);
    ASSERT_NE(Place(TPanel::StaticClass(), TPoint(240, 120)), nullptr);
    ASSERT_NE(Place(TLabel::StaticClass(), TPoint(40, 200)), nullptr);
    ASSERT_NE(Place(TDataSource::StaticClass(), TPoint(300, 200)), nullptr);
    Saved("before.dfm");
  }
  String Saved(const String& name) {
    const fs::path path = Folder.Path / name;
    EXPECT_TRUE(Host->SaveFormAs(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The components are read again by an undo: found by name each time.
  TControl* Control(const String& name) const { return dynamic_cast<TControl*>(Form()->FindComponent(name)); }
  std::vector<String> SelectedNames() const {
    std::vector<String> names;
    for (TComponent* c : Surface()->SelectedComponents()) names.push_back(c->Name());
    return names;
  }
  void DragBy(TPoint from, Integer dx, Integer dy) {
    Input.Drag(Form()->ClientToScreen(from), Form()->ClientToScreen(TPoint(from.X + dx, from.Y + dy)));
    Input.Wait(600);
  }
  // Clicks the item of a menu that shows now.
  static void ChooseItem(TPopupMenu* menu, const String& caption) {
    ASSERT_FALSE(menu->Windows().empty()) << caption;
    for (Integer i = 0; i < menu->Items()->Count(); ++i)
      if (menu->Items()->Items(i)->Caption() == caption) {
        const TRect r = menu->Windows()[0]->RowRect(i);
        Input.Click(menu->Windows()[0], TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        Input.Wait(600);
        return;
      }
    FAIL() << "no item " << caption;
  }

  TTestFolder Folder{"varnix-undo"};
};

struct TStepCase {
  const char* Name;
  std::function<void()> Change;
};

TEST_F(UndoTest, EachChangeIsUndoneAndRedoneToTheSameFile) {
  const TStepCase cases[] = {
      {"delete", [this] { ClickComponent(Control("Panel1")); Input.Key(VK_DELETE); }},
      {"cut", [this] { ClickComponent(Control("Panel1")); Input.Key('X', {ssCtrl}); }},
      {"paste",
       [this] {
         ClickComponent(Control("Label1"));
         Input.Key('C', {ssCtrl});
         Input.Key('V', {ssCtrl});
       }},
      {"move by the mouse", [this] { DragBy(CentreOf(Control("Panel1")), 37, 21); }},
      {"move of an icon", [this] { DragBy(CentreOf(Form()->FindComponent("DataSource1")), -80, 40); }},
      {"size by a handle",
       [this] {
         ClickComponent(Control("Panel1"));
         const TRect grip = Surface()->HandleRects().at(4);
         DragBy(TPoint((grip.Left + grip.Right) / 2, (grip.Top + grip.Bottom) / 2), 30, 20);
       }},
      {"move by a key", [this] { ClickComponent(Control("Panel1")); Input.Key(VK_RIGHT); }},
      {"size by a key", [this] { ClickComponent(Control("Panel1")); Input.Key(VK_DOWN, {ssShift}); }},
      {"a value in the inspector", [this] { ClickComponent(Control("Label1")); TypeValue("Caption", "Total"); }},
      {"a rename in the inspector", [this] { ClickComponent(Control("Panel1")); TypeValue("Name", "Body"); }},
      {"the form's caption in the inspector",
       [this] {
         Input.Click(Form(), TPoint(400, 20));
         Input.Wait(600);
         TypeValue("Caption", "Orders");
       }},
      {"a form value that was the default",
       [this] {
         Input.Click(Form(), TPoint(400, 20));
         Input.Wait(600);
         TypeValue("Color", "clRed");
       }},
      {"bring to front",
       [this] {
         Input.Click(Form(), CentreOf(Control("Panel1")), mbRight);
         Input.Wait(600);
         ChooseItem(Host->ContextMenu(), "Bring to &Front");
       }},
      {"send to back",
       [this] {
         Input.Click(Form(), CentreOf(Control("Panel2")), mbRight);
         Input.Wait(600);
         ChooseItem(Host->ContextMenu(), "Send to &Back");
       }},
      // Last: redone, the form stands moved, and the next new form would ask to save it.
      {"move of the form by its caption",
       [this] {
         const TPoint caption(Form()->Left() + 120, Form()->Top() + 10);
         Input.Drag(caption, caption + TPoint(40, 24));
         Input.Wait(600);
       }},
  };
  for (const TStepCase& step : cases) {
    SCOPED_TRACE(step.Name);
    NewSavedForm();
    const String before = Saved("before.dfm");
    const String textBefore = ComponentToText(Form());
    step.Change();
    const String textAfter = ComponentToText(Form());
    ASSERT_NE(textAfter, textBefore);
    EXPECT_TRUE(Surface()->IsModified());
    const auto selectedAfter = SelectedNames();
    // Undone back to the saved form: the mark goes, and the same file is written.
    Input.Key('Z', {ssCtrl});
    EXPECT_EQ(ComponentToText(Form()), textBefore);
    EXPECT_FALSE(Surface()->IsModified());
    EXPECT_EQ(Host->Caption().find('*'), String::npos) << Host->Caption();
    EXPECT_TRUE(Surface()->CanRedo());
    EXPECT_EQ(Saved("undone.dfm"), before);
    // Redone: the change again, modified against the file.
    Input.Key('Y', {ssCtrl});
    EXPECT_EQ(ComponentToText(Form()), textAfter);
    EXPECT_TRUE(Surface()->IsModified());
    EXPECT_EQ(SelectedNames(), selectedAfter);
    Input.Key('Z', {ssCtrl, ssShift});  // Shift+Ctrl+Z redoes too: nothing left to redo
    EXPECT_EQ(ComponentToText(Form()), textAfter);
  }
}

TEST_F(UndoTest, StepsGoBackInOrderWithTheirSelectionAndANewChangeEndsRedo) {
  NewSavedForm();
  const String before = Saved("before.dfm");
  ClickComponent(Control("Panel1"));
  Input.Key(VK_DELETE);
  DragBy(CentreOf(Control("Label1")), 48, 16);
  TypeValue("Caption", "Sum");
  const String last = ComponentToText(Form());
  EXPECT_EQ(Control("Label1")->Left(), 88);
  // The inspector's focus does not keep Ctrl+Z from the form: back over all three.
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(static_cast<TLabel*>(Control("Label1"))->Caption(), "Label1");
  EXPECT_EQ(SelectedNames(), std::vector<String>{"Label1"});
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(Control("Label1")->Left(), 40);
  Input.Key('Z', {ssCtrl});
  ASSERT_NE(Control("Panel1"), nullptr);
  // The deleted panel comes back selected, as it was when deleted.
  EXPECT_EQ(SelectedNames(), std::vector<String>{"Panel1"});
  EXPECT_EQ(Saved("undone.dfm"), before);
  for (int i = 0; i < 3; ++i) Input.Key('Y', {ssCtrl});
  EXPECT_EQ(ComponentToText(Form()), last);
  EXPECT_TRUE(Surface()->IsModified());
  // Back one step and a change of its own: what was undone cannot be redone.
  Input.Key('Z', {ssCtrl});
  EXPECT_TRUE(Surface()->CanRedo());
  ClickComponent(Control("Label1"));
  Input.Key(VK_LEFT);
  EXPECT_FALSE(Surface()->CanRedo());
}

TEST_F(UndoTest, TheEditMenuOffersWhatCanBeDone) {
  NewSavedForm();
  auto enabled = [this](const String& caption) {
    for (Integer i = 0; i < Host->EditMenu()->Items()->Count(); ++i)
      if (Host->EditMenu()->Items()->Items(i)->Caption() == caption) return Host->EditMenu()->Items()->Items(i)->Enabled();
    ADD_FAILURE() << "no item " << caption;
    return false;
  };
  // The form alone selected: nothing to cut, copy or delete; nothing undone to redo.
  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  Input.Click(Host->CommandButton("Edit"));
  Input.Wait(600);
  EXPECT_FALSE(enabled("&Redo"));
  EXPECT_FALSE(enabled("Cu&t"));
  EXPECT_FALSE(enabled("&Delete"));
  EXPECT_FALSE(enabled("Send to &Back"));
  Host->EditMenu()->CloseMenu();
  ClickComponent(Control("Label1"));
  Input.Click(Host->CommandButton("Edit"));
  Input.Wait(600);
  EXPECT_TRUE(enabled("Cu&t"));
  ChooseItem(Host->EditMenu(), "&Delete");
  EXPECT_EQ(Control("Label1"), nullptr);
  Input.Click(Host->CommandButton("Edit"));
  Input.Wait(600);
  EXPECT_TRUE(enabled("&Undo"));
  ChooseItem(Host->EditMenu(), "&Undo");
  EXPECT_NE(Control("Label1"), nullptr);
  EXPECT_FALSE(Surface()->IsModified());
  Input.Click(Host->CommandButton("Edit"));
  Input.Wait(600);
  EXPECT_TRUE(enabled("&Redo"));
  Host->EditMenu()->CloseMenu();
}

// A form opened from a file starts from the text read: an undo back to it saves the file the
// host would have saved right after opening, to the byte; for a file the host saved, that file.
TEST_F(UndoTest, AnOpenedFormUndoesBackToTheFileAsRead) {
  NewSavedForm();
  const String hostSaved = Saved("host.dfm");
  const fs::path written = Folder.Path / "written.dfm";
  // Written elsewhere: its own class, its values in another order, a text in pieces.
  std::ofstream(written, std::ios::binary) << "object Orders: TOrdersWindow\n"
                                              "  Caption = 'Or' + 'ders'\n"
                                              "  Top = 90\n"
                                              "  Left = 120\n"
                                              "  Height = 300\n"
                                              "  Width = 400\n"
                                              "  object Label1: TLabel\n"
                                              "    Top = 24\n"
                                              "    Left = 16\n"
                                              "    Caption = 'Total'\n"
                                              "  end\n"
                                              "end\n";
  for (const fs::path& file : {Folder.Path / "host.dfm", written}) {
    SCOPED_TRACE(file.string());
    ASSERT_TRUE(Host->OpenForm(file.string()));
    EXPECT_FALSE(Surface()->IsModified());
    EXPECT_FALSE(Surface()->CanUndo());
    const String opened = ComponentToText(Form());
    // Nothing done yet: Ctrl+Z leaves the form as read.
    Input.Key('Z', {ssCtrl});
    EXPECT_EQ(ComponentToText(Form()), opened);
    EXPECT_FALSE(Surface()->IsModified());
    if (file != written) {
      EXPECT_FALSE(Surface()->CanUndo());
    }
    ClickComponent(Control("Label1"));
    Input.Key(VK_RIGHT);
    const String changed = ComponentToText(Form());
    ASSERT_NE(changed, opened);
    EXPECT_TRUE(Surface()->IsModified());
    while (Surface()->CanUndo()) Input.Key('Z', {ssCtrl});
    EXPECT_EQ(ComponentToText(Form()), opened);
    EXPECT_FALSE(Surface()->IsModified());
    const String undone = Saved("undone.dfm");
    if (file != written) {
      EXPECT_EQ(undone, hostSaved);
    }
    ASSERT_TRUE(Host->OpenForm(file.string()));
    EXPECT_EQ(Saved("as-opened.dfm"), undone);
    Input.Key('Y', {ssCtrl});  // a new form: nothing to redo
    EXPECT_EQ(ComponentToText(Form()), opened);
  }
}

TEST(UndoTextTest, TheRootsOwnLinesAreToldFromItsChildrensAndLongValues) {
  const String text =
      "object Form1: TForm\n"
      "  Left = 380\n"
      "  Top = 120\n"
      "  Caption = 'one' +\n"
      "    'Top = 5'\n"
      "  Font.Name = 'Sans'\n"
      "  Font.Size = 9\n"
      "  object Panel1: TPanel\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "  end\n"
      "  object Label1: TLabel\n"
      "  end\n"
      "end\n";
  EXPECT_EQ(RootPropertyNames(text), (std::vector<String>{"Left", "Top", "Caption", "Font"}));
}

}  // namespace
}  // namespace hosttest
