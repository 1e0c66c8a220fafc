// The collection editor on a headless desktop: its stored form, the commands by keys, tool bar
// and mouse, dragging rows, the selection exchanged with the designer, items and components
// going while it is open, and its position kept per collection class.
#include <gtest/gtest.h>

#include "platform/ide/CollectionEditor.h"
#include "platform/ide/HeadlessDesigner.h"
#include "platform/ide/IdeImageList.h"
#include "platform/rtl/Registry.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Screen.h"
#include "tests/platform/ide/Gadget.h"
#include "tests/platform/ide/IdeTestSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace vcltest {
namespace {

using namespace vcl;

// An editor whose collection takes no new items, and that counts its deletions.
class TClosedEditor : public TCollectionEditor {
  VCL_CLASS(TClosedEditor, TCollectionEditor)
 public:
  using TCollectionEditor::TCollectionEditor;
  bool CanAdd(Integer) override { return false; }
  void DeleteClick(TObject* sender) override {
    ++Deletes;
    inherited::DeleteClick(sender);
  }
  Integer Deletes = 0;
};

struct CollectionEditors : uitest::DesktopTest {
  TTestForm form;
  THeadlessDesigner designer{form.Root};
  TCollection* columns = form.Grid->Columns();

  void SetUp() override {
    uitest::DesktopTest::SetUp();
    UseMemoryRegistry();
    columns->Add();  // three columns
  }
  void TearDown() override {
    for (TCollectionEditor* editor : OpenCollectionEditors()) editor->Free();
    uitest::DesktopTest::TearDown();
    UseMemoryRegistry();
  }
  TCollectionEditor* Open(TClass cls = nullptr) {
    TCollectionEditor* editor = ShowCollectionEditorClass(&designer, cls, form.Grid, columns, "Columns");
    Pump();
    return editor;
  }
  static std::vector<String> Rows(TCollectionEditor* editor) {
    std::vector<String> rows;
    TListViewItems* items = editor->ListView1->Items();
    for (Integer i = 0; i < items->Count(); ++i) rows.push_back(items->Item(i)->Caption());
    return rows;
  }
  // The columns by their IDs, in collection order.
  std::vector<Integer> Order() const {
    std::vector<Integer> ids;
    for (Integer i = 0; i < columns->Count(); ++i) ids.push_back(columns->Items(i)->ID());
    return ids;
  }
  static TPoint RowPoint(TCollectionEditor* editor, Integer index) {
    const TRect r = editor->ListView1->Items()->Item(index)->DisplayRect(drLabel);
    return editor->ListView1->ClientToScreen(TPoint(r.Left + 8, r.Top + r.Height() / 2));
  }
  TDesignerSelections Selection() {
    TDesignerSelections s;
    designer.GetSelections(s);
    return s;
  }
};

TEST_F(CollectionEditors, StoredFormListsTheItemsAndIsReused) {
  TCollectionEditor* editor = Open();
  EXPECT_EQ(editor->Caption(), "Editing Grid1.Columns");
  EXPECT_EQ(Rows(editor), (std::vector<String>{"0 - TTestColumn", "1 - TTestColumn", "2 - TTestColumn"}));
  ASSERT_NE(editor->ToolBar1, nullptr);
  EXPECT_EQ(editor->ToolBar1->ButtonCount(), 5);
  EXPECT_EQ(editor->ToolBar1->Buttons(0)->Action(), editor->AddCmd);
  EXPECT_EQ(editor->ImageList1->Count(), 4);
  EXPECT_EQ(editor->ToolBar1->DisabledImages(), editor->ImageList1->DisabledImages());
  EXPECT_EQ(editor->ImageList1->DisabledImages()->Count(), 4) << "the drawn disabled forms";
  EXPECT_EQ(editor->ActionList1->ActionCount(), 7) << "the tool-bar window's two and the editor's five";
  EXPECT_EQ(editor->PopupMenu1->Items()->Count(), 6);
  EXPECT_EQ(editor->PopupMenu2->Items()->Count(), 2);
  EXPECT_EQ(editor->Designer(), &designer);
  EXPECT_GE(designer.ActivateCount(), 1) << "showing the window made the designer's form current";

  EXPECT_EQ(Open(), editor) << "one window per collection";
  EXPECT_EQ(OpenCollectionEditors().size(), 1u);
}

TEST_F(CollectionEditors, CommandsByKeysAndToolBar) {
  TCollectionEditor* editor = Open();
  const Integer modified = designer.ModifiedCount();
  Input.Click(RowPoint(editor, 1));
  Pump();
  EXPECT_EQ(Selection(), TDesignerSelections{columns->Items(1)}) << "the clicked row goes to the designer";

  Input.Key(VK_INSERT);
  Pump();
  ASSERT_EQ(columns->Count(), 4);
  EXPECT_EQ(Selection(), TDesignerSelections{columns->Items(3)}) << "the new item is selected";
  EXPECT_EQ(Rows(editor).back(), "3 - TTestColumn");

  const auto before = Order();
  Input.Key(VK_UP, {ssCtrl});
  Pump();
  EXPECT_EQ(Order(), (std::vector<Integer>{before[0], before[1], before[3], before[2]}));
  Input.Key(VK_DOWN, {ssCtrl});
  Pump();
  EXPECT_EQ(Order(), before);

  Input.Key(VK_DELETE);
  Pump();
  EXPECT_EQ(columns->Count(), 3);
  EXPECT_EQ(Selection(), TDesignerSelections{columns->Items(2)}) << "the new last item";

  Input.Key('A', {ssCtrl});
  Pump();
  EXPECT_EQ(Selection().Count(), 3);
  // The tool bar's delete button deletes them all.
  Input.Click(editor->ToolBar1->Buttons(1));
  Pump();
  EXPECT_EQ(columns->Count(), 0);
  EXPECT_EQ(Selection(), TDesignerSelections{form.Grid}) << "nothing left: the component is selected";
  EXPECT_GE(designer.ModifiedCount(), modified + 5);
  editor->ActionList1->UpdateActions();
  EXPECT_FALSE(editor->DeleteCmd->Enabled());
  EXPECT_TRUE(editor->AddCmd->Enabled());
}

// Dragged down, rows land after the target in their order; dragged up, before it.
TEST_F(CollectionEditors, DraggingRowsReordersTheItems) {
  columns->Add();  // four: a, b, c, d
  TCollectionEditor* editor = Open();
  const auto ids = Order();
  Input.Click(RowPoint(editor, 0));
  Input.Click(RowPoint(editor, 1), mbLeft, {ssShift});
  Input.Wait(1000);  // no double click: the next press starts a drag
  Input.Drag(RowPoint(editor, 1), RowPoint(editor, 3), 8);
  Pump();
  EXPECT_EQ(Order(), (std::vector<Integer>{ids[2], ids[3], ids[0], ids[1]}));
  EXPECT_EQ(Selection().Count(), 2);
  Input.Wait(1000);
  Input.Drag(RowPoint(editor, 2), RowPoint(editor, 0), 8);
  Pump();
  EXPECT_EQ(Order(), ids);
}

TEST_F(CollectionEditors, TheDesignersSelectionComesBack) {
  TCollectionEditor* editor = Open();
  designer.SetSelections({columns->Items(0), columns->Items(2)});
  std::vector<TCollectionItem*> selected = editor->SelectedItems();
  EXPECT_EQ(selected, (std::vector<TCollectionItem*>{columns->Items(0), columns->Items(2)}));
  designer.SelectComponent(form.Button1);
  EXPECT_TRUE(editor->SelectedItems().empty());
}

// The window must not keep a row for an item that is gone, whoever deleted it.
TEST_F(CollectionEditors, ItemsDestroyedElsewhereLeaveTheListAtOnce) {
  TCollectionEditor* editor = Open();
  TCollectionItem* second = columns->Items(1);
  designer.SelectComponent(second);
  second->Free();
  ASSERT_EQ(editor->ListView1->Items()->Count(), 2);
  for (Integer i = 0; i < 2; ++i) EXPECT_NE(editor->ListView1->Items()->Item(i)->Data(), second);
  // The designer is told of the change too: the rows are numbered again.
  designer.Modified();
  EXPECT_EQ(Rows(editor), (std::vector<String>{"0 - TTestColumn", "1 - TTestColumn"}));
  form.Grid->Totals()->Delete(0);  // another collection: nothing changes here
  EXPECT_EQ(editor->ListView1->Items()->Count(), 2);
}

TEST_F(CollectionEditors, TheWindowClosesWhenItsComponentOrDesignerGoes) {
  Open();
  form.Grid->Free();
  form.Grid = nullptr;
  Pump();
  EXPECT_TRUE(OpenCollectionEditors().empty());

  TTestForm other;
  auto* second = new THeadlessDesigner(other.Root);
  ShowCollectionEditor(second, other.Grid, other.Grid->Columns(), "Columns");
  Pump();
  delete second;
  Pump();
  EXPECT_TRUE(OpenCollectionEditors().empty());
}

// The editor's window is owned by the main form's. Closed as its designer goes, the editor is
// freed even when the main form's window, and its own with it, goes before the loop runs again.
TEST_F(CollectionEditors, TheWindowIsFreedWhenItsOwnersWindowGoesFirst) {
  auto* main = CreateNew<TForm>(nullptr);
  Application->SetMainForm(main);
  main->Show();
  TTestForm other;
  auto* second = new THeadlessDesigner(other.Root);
  TCollectionEditor* editor = ShowCollectionEditor(second, other.Grid, other.Grid->Columns(), "Columns");
  Pump();
  ASSERT_EQ(GetWindow(editor->Handle(), GW_OWNER), main->Handle());
  delete second;
  Application->SetMainForm(nullptr);
  main->Free();
  Pump();
  EXPECT_TRUE(OpenCollectionEditors().empty());
}

// Two windows on two collections hear of the deletions each its own.
TEST_F(CollectionEditors, TwoWindowsHearTheirOwnItems) {
  TCollectionEditor* first = Open();
  TCollectionEditor* totals = ShowCollectionEditor(&designer, form.Grid, form.Grid->Totals(), "Totals");
  Pump();
  ASSERT_NE(first, totals);
  form.Grid->Totals()->Items(0)->Free();
  columns->Items(0)->Free();
  EXPECT_EQ(first->ListView1->Items()->Count(), 2);
  EXPECT_EQ(totals->ListView1->Items()->Count(), 0);
}

TEST_F(CollectionEditors, PositionIsKeptPerCollectionClassAndBroughtOnScreen) {
  TCollectionEditor* editor = Open();
  editor->SetBounds(150, 90, 260, 300);
  editor->Close();
  Pump();
  ASSERT_TRUE(OpenCollectionEditors().empty());
  editor = Open();
  EXPECT_EQ(editor->Left(), 150);
  EXPECT_EQ(editor->Top(), 90);
  editor->Close();
  Pump();

  // A position saved on a larger desktop comes back wholly on this one.
  auto* ini = TRegistryIniFile::Create(BaseRegistryKey() + "\\Property Editors\\Collection Editor");
  ini->WriteInteger("TOwnedCollection", "Left", Screen->Width() + 400);
  ini->WriteInteger("TOwnedCollection", "Top", -500);
  ini->Free();
  editor = Open();
  EXPECT_LE(editor->Left() + editor->Width(), Screen->Width());
  EXPECT_GE(editor->Top(), 0);
}

TEST_F(CollectionEditors, ADescendantDecidesWhetherItemsMayBeAdded) {
  TCollectionEditor* editor = Open(TClosedEditor::StaticClass());
  EXPECT_EQ(editor->ClassType(), TClosedEditor::StaticClass());
  EXPECT_EQ(editor->ToolBar1->ButtonCount(), 5) << "the base's stored form";
  editor->ActionList1->UpdateActions();
  EXPECT_FALSE(editor->AddCmd->Enabled());
  Input.Click(RowPoint(editor, 0));
  Input.Key(VK_INSERT);
  Pump();
  EXPECT_EQ(columns->Count(), 3);
  // The base's stored form binds the delete command to the descendant's handler.
  Input.Key(VK_DELETE);
  Pump();
  EXPECT_EQ(static_cast<TClosedEditor*>(editor)->Deletes, 1);
  EXPECT_EQ(columns->Count(), 2);
  EXPECT_THROW(ShowCollectionEditorClass(&designer, TGadget::StaticClass(), form.Grid, form.Grid->Totals(), "Totals"),
               EInvalidOperation);
}

// The collection property's ellipsis opens the same window.
TEST_F(CollectionEditors, TheCollectionPropertyOpensTheEditor) {
  auto* gadget = TGadget::Create(form.Root);
  gadget->SetName("Gadget1");
  gadget->Items()->Add();
  TPropertyEditor* items = CreatePropertyEditor({gadget}, "Items", &designer);
  auto freeEditor = Finally([&] { items->Free(); });
  items->Edit();
  Pump();
  ASSERT_EQ(OpenCollectionEditors().size(), 1u);
  TCollectionEditor* editor = OpenCollectionEditors()[0];
  EXPECT_EQ(editor->Collection, gadget->Items());
  EXPECT_EQ(editor->Caption(), "Editing Gadget1.Items");
  EXPECT_EQ(editor->ListView1->Items()->Count(), 1);
}

// The tool-bar window's own commands: the bar and its text labels.
TEST_F(CollectionEditors, ToolbarAndTextLabelsCommands) {
  TCollectionEditor* editor = Open();
  editor->ActionList1->UpdateActions();
  EXPECT_TRUE(editor->ToolbarCmd->Checked());
  EXPECT_FALSE(editor->LargeButtons());
  editor->TextLabelsCmd->Execute();
  EXPECT_TRUE(editor->LargeButtons());
  EXPECT_TRUE(editor->ToolBar1->ShowCaptions());
  editor->ToolbarCmd->Execute();
  EXPECT_FALSE(editor->ToolBar1->Visible());
  EXPECT_FALSE(editor->Splitter1->Visible());
  editor->ActionList1->UpdateActions();
  EXPECT_FALSE(editor->ToolbarCmd->Checked());
  EXPECT_FALSE(editor->TextLabelsCmd->Enabled());
  editor->ToolbarCmd->Execute();
  EXPECT_TRUE(editor->ToolBar1->Visible());
}

}  // namespace
}  // namespace vcltest
