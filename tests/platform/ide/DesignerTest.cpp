// The headless form designer: lookups, selections and the notices every design window hears.
#include <gtest/gtest.h>

#include "platform/ide/HeadlessDesigner.h"
#include "tests/platform/ide/IdeTestSupport.h"

namespace vcltest {
namespace {

using namespace vcl;

// The grid carries csDesigning once the designer exists. Name lookup ignores case, so "grid1"
// finds Grid1 and "FORM1" finds the root. An unknown or empty name gives null, and a null
// component gives an empty name.
TEST(HeadlessDesigner, LooksComponentsUpByNameAndClass) {
  TTestForm form;
  THeadlessDesigner designer(form.Root, "\\Software\\Test");
  EXPECT_TRUE(form.Grid->ComponentState().Contains(csDesigning));
  EXPECT_EQ(designer.GetRoot(), form.Root);
  EXPECT_EQ(designer.GetComponent("grid1"), form.Grid);
  EXPECT_EQ(designer.GetComponent("FORM1"), form.Root);
  EXPECT_EQ(designer.GetComponent("Nothing"), nullptr);
  EXPECT_EQ(designer.GetComponent(""), nullptr);
  EXPECT_EQ(designer.GetComponentName(form.Button2), "Button2");
  EXPECT_EQ(designer.GetComponentName(nullptr), "");
  EXPECT_EQ(designer.GetBaseRegKey(), "\\Software\\Test");

  std::vector<String> buttons, all;
  // GetComponentNames filters by class: TTestButton yields only the two buttons, while TComponent
  // yields the root and every component.
  designer.GetComponentNames(TTestButton::StaticClass(), [&](const String& n) { buttons.push_back(n); });
  designer.GetComponentNames(TComponent::StaticClass(), [&](const String& n) { all.push_back(n); });
  EXPECT_EQ(buttons, (std::vector<String>{"Button1", "Button2"}));
  // The root first, then its components in order; the designer's own watcher never shows.
  EXPECT_EQ(all, (std::vector<String>{"Form1", "Grid1", "Button1", "Button2"}));
  // An item inside a component's collection, here the grid's second column, resolves to the same
  // designer as the root itself.
  EXPECT_EQ(FindRootDesigner(form.Grid->Columns()->Items(1)), &designer);
  EXPECT_EQ(FindRootDesigner(form.Root), &designer);
}

TEST(HeadlessDesigner, SelectionListsHoldComponentsAndOtherObjects) {
  TTestForm form;
  THeadlessDesigner designer(form.Root);
  TRecordingWindow window("w");
  TCollectionItem* column = form.Grid->Columns()->Items(0);

  TDesignerSelections list = CreateSelectionList();
  EXPECT_EQ(list.Count(), 0);
  list.Add(column);
  // Adding the column again returns its existing index 0 instead of growing the list.
  EXPECT_EQ(list.Add(column), 0) << "an object stands in a selection once";
  designer.SetSelections(list);
  // got starts with Button1, so the count of 1 shows that GetSelections replaces the list's
  // content rather than appending to it.
  TDesignerSelections got{form.Button1};
  designer.GetSelections(got);
  ASSERT_EQ(got.Count(), 1);
  EXPECT_EQ(got[0], column);

  designer.SelectComponent(form.Button1);
  designer.SelectComponent(form.Button1);  // the same selection again changes nothing
  designer.NoSelection();
  // There are three notices: from SetSelections, from the first SelectComponent and from
  // NoSelection. The repeated SelectComponent sends none.
  EXPECT_EQ(window.Log, (std::vector<std::string>{"selection 1", "selection 1", "selection 0"}));
  // Index 5 is past the single entry, so Items raises EListError.
  EXPECT_THROW(got.Items(5), EListError);
}

// Modified notifies each registered window and bumps ModifiedCount. Activate only counts; the logs
// hold no notice from it.
TEST(HeadlessDesigner, ModifiedReachesEveryWindowAndActivateCounts) {
  TTestForm form;
  THeadlessDesigner designer(form.Root);
  TRecordingWindow a("a"), b("b");
  designer.Modified();
  designer.Activate();
  EXPECT_EQ(a.Log, std::vector<std::string>{"modified"});
  EXPECT_EQ(b.Log, std::vector<std::string>{"modified"});
  EXPECT_EQ(designer.ModifiedCount(), 1);
  EXPECT_EQ(designer.ActivateCount(), 1);
}

// A window that shows a column and a total must hear of them when they go, or it keeps
// dangling references; the selection lets go of them too.
TEST(HeadlessDesigner, DestroyedCollectionItemsAndComponentsReachTwoWindows) {
  TTestForm form;
  THeadlessDesigner designer(form.Root);
  TRecordingWindow a("a"), b("b");
  TCollectionItem* column = form.Grid->Columns()->Items(1);
  TCollectionItem* total = form.Grid->Totals()->Items(0);
  // Window a shows three objects and b shows one; selecting the column gives the first selection
  // notice.
  a.Held = {column, total, form.Button2};
  b.Held = {column};
  designer.SelectComponent(column);

  // Freeing an item directly, deleting one through its collection and freeing a component each
  // give one ItemDeleted per window, in this order, logged by class name.
  column->Free();
  form.Grid->Totals()->Delete(0);
  form.Button2->Free();

  EXPECT_TRUE(a.Held.empty());
  EXPECT_TRUE(b.Held.empty());
  // The column leaves the selection, reported as "selection 0", before its deletion notice
  // arrives.
  EXPECT_EQ(a.Log, (std::vector<std::string>{"selection 1", "selection 0", "deleted TTestColumn",
                                             "deleted TTestTotal", "deleted TTestButton"}));
  EXPECT_EQ(b.Log, a.Log);
  EXPECT_EQ(designer.Selection().Count(), 0);
}

// The window is registered, but changes in a form without a designer send it nothing.
TEST(HeadlessDesigner, ItemsOutsideTheDesignedFormAreNotReported) {
  TTestForm designed, other;
  THeadlessDesigner designer(designed.Root);
  TRecordingWindow window("w");
  other.Grid->Columns()->Delete(0);
  other.Button1->Free();
  EXPECT_TRUE(window.Log.empty());
  EXPECT_EQ(FindRootDesigner(other.Grid), nullptr);
}

TEST(HeadlessDesigner, DestroyingTheRootClosesTheDesignerOnce) {
  auto* form = new TTestForm;
  THeadlessDesigner designer(form->Root);
  TRecordingWindow window("w");
  // Freeing the root sends one ItemDeleted for the root, a plain TComponent, then one
  // DesignerClosed. Afterwards the root is null and lookups find nothing.
  delete form;
  EXPECT_TRUE(designer.IsClosed());
  EXPECT_EQ(designer.GetRoot(), nullptr);
  EXPECT_EQ(designer.GetComponent("Grid1"), nullptr);
  EXPECT_EQ(window.Log, (std::vector<std::string>{"deleted TComponent", "closed"}));
  // Close and Modified on a closed designer add nothing, so the log stays at two entries.
  designer.Close();
  designer.Modified();
  EXPECT_EQ(window.Log.size(), 2u);
}

TEST(HeadlessDesigner, ClosingLeavesTheFormAsItWasFileWise) {
  TTestForm form;
  const Integer before = form.Root->ComponentCount();
  {
    THeadlessDesigner designer(form.Root);
    // The designer adds exactly one component to the root; GetComponentNames hides it, as the
    // first test shows.
    EXPECT_EQ(form.Root->ComponentCount(), before + 1);  // the hidden watcher
    TRecordingWindow window("w");
    designer.Close(true);
    EXPECT_EQ(window.Log, std::vector<std::string>{"closed"});
  }
  // Leaving the scope removes the watcher, so the count returns to its value from before the
  // designer.
  EXPECT_EQ(form.Root->ComponentCount(), before);
  EXPECT_EQ(FindRootDesigner(form.Grid), nullptr);
  form.Button1->Free();  // no designer to tell, nothing to crash on
}

// A window may close itself (unregister) while a notice goes round: it hears nothing more and
// the others still hear it.
TEST(HeadlessDesigner, AWindowLeavingDuringANoticeIsSkipped) {
  TTestForm form;
  THeadlessDesigner designer(form.Root);
  // TClosingWindow unregisters itself and the window in Other from inside its own ItemsModified
  // handler.
  struct TClosingWindow : TRecordingWindow {
    using TRecordingWindow::TRecordingWindow;
    TRecordingWindow* Other = nullptr;
    void ItemsModified(IDesigner* d) override {
      TRecordingWindow::ItemsModified(d);
      UnregisterDesignNotification(this);
      UnregisterDesignNotification(Other);
    }
  };
  TClosingWindow first("first");
  TRecordingWindow second("second"), third("third");
  first.Other = &second;
  // On the first Modified, first logs and then removes itself and second, so second hears nothing.
  // Third still hears it, and the second Modified reaches only third: the counts are 1, 0 and 2.
  designer.Modified();
  designer.Modified();
  EXPECT_EQ(first.Log.size(), 1u);
  EXPECT_TRUE(second.Log.empty());
  EXPECT_EQ(third.Log.size(), 2u);
}

}  // namespace
}  // namespace vcltest
