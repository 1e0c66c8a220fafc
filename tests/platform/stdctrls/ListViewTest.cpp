// The list view: items and their states through changes with the events that tell of them,
// selecting with the mouse and the keys (Shift and Ctrl), moving through each view style,
// scrolling, dragging items to reorder them, editing captions in place, and the report's
// painting in each look.
#include "ListControlsTestSupport.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListView.h"

namespace stdctrlstest {

class ListViews : public ListControlsTest {
 protected:
  // A report of `count` items "Item n" with a type and a size, under three columns.
  TListView* Report(Integer count = 12, Integer height = 150) {
    auto* view = Make<TListView>(10, 10, 260, height);
    view->SetViewStyle(vsReport);
    struct Col {
      const char* caption;
      Integer width;
      TAlignment alignment;
    } cols[] = {{"Name", 90, taLeftJustify}, {"Type", 70, taLeftJustify}, {"Size", 60, taRightJustify}};
    for (const Col& c : cols) {
      TListColumn* column = view->Columns()->Add();
      column->SetCaption(c.caption);
      column->SetWidth(c.width);
      column->SetAlignment(c.alignment);
    }
    view->Items()->BeginUpdate();
    for (Integer i = 0; i < count; ++i) {
      TListViewItem* item = view->Items()->Add();
      item->SetCaption("Item " + std::to_string(i));
      item->SubItems()->Add(i % 2 ? "odd" : "even");
      item->SubItems()->Add(std::to_string(i * 10));
    }
    view->Items()->EndUpdate();
    Pump();
    return view;
  }
  // The middle of an item's label, in client coordinates.
  static TPoint ItemPoint(TListView* view, Integer index) {
    const TRect r = view->Items()->Item(index)->DisplayRect(drLabel);
    return TPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
  }
  static std::vector<Integer> SelectedItems(TListView* view) {
    std::vector<Integer> out;
    for (Integer i = 0; i < view->Items()->Count(); ++i)
      if (view->Items()->Item(i)->Selected()) out.push_back(i);
    return out;
  }
  static Integer FocusedIndex(TListView* view) { return view->ItemFocused() ? view->ItemFocused()->Index() : -1; }
  // Records OnSelectItem as "+n" and "-n".
  void WatchSelection(TListView* view) {
    view->OnSelectItem = [this](TObject*, TListViewItem* item, bool selected) {
      log.push_back((selected ? "+" : "-") + std::to_string(item->Index()));
    };
  }
};

TEST_F(ListViews, ItemsKeepTheirStatesThroughChangesAndTellOfThem) {
  auto* view = Report(5);
  WatchSelection(view);
  std::vector<TItemChange> changes;
  view->OnChange = [&](TObject*, TListViewItem*, TItemChange change) { changes.push_back(change); };

  view->Items()->Item(1)->SetSelected(true);
  view->Items()->Item(3)->SetSelected(true);  // a single selection lets the other go first
  EXPECT_EQ(log, (std::vector<String>{"+1", "-1", "+3"}));
  EXPECT_EQ(view->SelCount(), 1);
  EXPECT_EQ(view->Selected(), view->Items()->Item(3));
  EXPECT_EQ(view->ItemIndex(), 3);

  view->Items()->Item(2)->SetCaption("Renamed");
  view->Items()->Item(2)->SetImageIndex(4);
  EXPECT_EQ(changes.back(), ctImage);
  EXPECT_EQ(changes[changes.size() - 2], ctText);

  // The selection and the focus go with their item when items come and move.
  view->SetItemFocused(view->Items()->Item(3));
  TListViewItem* chosen = view->Items()->Item(3);
  view->Items()->Insert(0)->SetCaption("First");
  EXPECT_EQ(view->ItemIndex(), 4);
  view->Items()->Move(4, 1);
  EXPECT_EQ(view->Items()->Item(1), chosen);
  EXPECT_TRUE(chosen->Selected());
  EXPECT_TRUE(chosen->Focused());

  // Deleting tells OnDeletion while the item is whole, and forgets it everywhere.
  String deleted;
  view->OnDeletion = [&](TObject*, TListViewItem* item) { deleted = item->Caption() + "/" + item->SubItems()->Strings(1); };
  chosen->Delete();
  EXPECT_EQ(deleted, "Item 3/30");
  EXPECT_EQ(view->ItemFocused(), nullptr);
  EXPECT_EQ(view->Selected(), nullptr);
  EXPECT_EQ(view->Items()->Count(), 5);
  EXPECT_THROW(view->Items()->Item(5), EListError);
  EXPECT_THROW(view->Items()->Insert(7), EListError);
  // A handler that fails does not keep the item half freed: it goes, and the failure is shown.
  Application->ClearShownExceptions();
  view->Items()->Delete(0);  // "First" has no sub-items: the handler raises
  EXPECT_EQ(view->Items()->Count(), 4);
  ASSERT_EQ(Application->ShownExceptions().size(), 1u);
  view->OnDeletion = nullptr;

  // Data is the caller's; the view keeps it with the item.
  int tag = 7;
  view->Items()->Item(0)->SetData(&tag);
  view->Items()->Move(0, 3);
  EXPECT_EQ(view->Items()->Item(3)->Data(), &tag);

  // Sorting keeps the states with their items; equal items keep their order.
  view->AlphaSort();
  EXPECT_EQ(view->Items()->Item(0)->Caption(), "Item 0");
  EXPECT_EQ(view->Items()->Item(3)->Caption(), "Renamed");
  EXPECT_EQ(view->Items()->Item(0)->Data(), &tag);
  view->CustomSort([](TListViewItem* a, TListViewItem* b) {
    return static_cast<Integer>(b->Caption().size()) - static_cast<Integer>(a->Caption().size());
  });
  EXPECT_EQ(view->Items()->Item(0)->Caption(), "Renamed");
  EXPECT_EQ(view->Items()->Item(1)->Caption(), "Item 0");  // the rest as they were
  EXPECT_EQ(view->Items()->Item(3)->Caption(), "Item 4");

  // Every item knows its place after the inserts, moves, sorts and deletions.
  view->Items()->Insert(2)->SetCaption("Middle");
  view->Items()->Move(0, 4);
  view->Items()->Delete(1);
  for (Integer i = 0; i < view->Items()->Count(); ++i) EXPECT_EQ(view->Items()->Item(i)->Index(), i);

  // Switching MultiSelect off keeps the focused selected item alone.
  view->SetMultiSelect(true);
  view->SelectAll();
  view->SetItemFocused(view->Items()->Item(2));
  view->SetMultiSelect(false);
  EXPECT_EQ(SelectedItems(view), std::vector<Integer>{2});
}

TEST_F(ListViews, UpdatesHoldTheLayoutUntilTheyEnd) {
  auto* view = Report(3, 100);
  TScrollInfo info;
  info.fMask = SIF_ALL;
  view->Items()->BeginUpdate();
  view->Items()->BeginUpdate();
  for (Integer i = 0; i < 40; ++i) view->Items()->Add()->SetCaption("More");
  view->Items()->EndUpdate();
  ASSERT_TRUE(GetScrollInfo(view->Handle(), SB_VERT, info));
  EXPECT_EQ(info.nMax, 2);  // still the three items' range
  view->Items()->EndUpdate();
  ASSERT_TRUE(GetScrollInfo(view->Handle(), SB_VERT, info));
  EXPECT_EQ(info.nMax, 42);
  EXPECT_EQ(static_cast<Integer>(info.nPage), view->VisibleRowCount());
  view->Items()->Clear();
  EXPECT_EQ(view->Items()->Count(), 0);
  EXPECT_EQ(view->TopItem(), nullptr);
}

TEST_F(ListViews, MultiSelectionWorksWithShiftAndCtrl) {
  auto* view = Report();
  view->SetMultiSelect(true);
  Integer selectEvents = 0;
  view->OnSelectItem = [&](TObject*, TListViewItem*, bool) { ++selectEvents; };
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<Integer> selected;
    Integer focused;
  } steps[] = {
      {"click", [&] { Input.Click(view, ItemPoint(view, 1)); }, {1}, 1},
      {"shift+click", [&] { Input.Click(view, ItemPoint(view, 4), mbLeft, {ssShift}); }, {1, 2, 3, 4}, 4},
      {"ctrl+click adds", [&] { Input.Click(view, ItemPoint(view, 6), mbLeft, {ssCtrl}); }, {1, 2, 3, 4, 6}, 6},
      {"ctrl+click removes", [&] { Input.Click(view, ItemPoint(view, 2), mbLeft, {ssCtrl}); }, {1, 3, 4, 6}, 2},
      {"shift+down from the anchor", [&] { Input.Key(VK_DOWN, {ssShift}); }, {2, 3}, 3},
      {"ctrl+down moves the focus only", [&] { Input.Key(VK_DOWN, {ssCtrl}); }, {2, 3}, 4},
      {"ctrl+space toggles", [&] { Input.Key(VK_SPACE, {ssCtrl}); }, {2, 3, 4}, 4},
      {"down selects one", [&] { Input.Key(VK_DOWN); }, {5}, 5},
      {"ctrl+a selects all", [&] { Input.Key('A', {ssCtrl}); }, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 5},
      {"a click on empty space clears", [&] { Input.Click(view, TPoint(view->ClientWidth() - 3, view->ClientHeight() - 3)); }, {}, 5},
  };
  for (const Step& s : steps) {
    Input.Wait(1000);
    s.act();
    EXPECT_EQ(SelectedItems(view), s.selected) << s.what;
    EXPECT_EQ(FocusedIndex(view), s.focused) << s.what;
    EXPECT_EQ(view->SelCount(), static_cast<Integer>(s.selected.size())) << s.what;
  }
  EXPECT_GT(selectEvents, 0);
  // A report without RowSelect knows an item by its first column only.
  const TRect row = view->Items()->Item(2)->DisplayRect(drBounds);
  EXPECT_EQ(view->GetItemAt(row.Left + 5, row.Top + 2), view->Items()->Item(2));
  EXPECT_EQ(view->GetItemAt(row.Right + 20, row.Top + 2), nullptr);
  view->SetRowSelect(true);
  EXPECT_EQ(view->GetItemAt(row.Right + 20, row.Top + 2), view->Items()->Item(2));
}

TEST_F(ListViews, KeysMoveAsEachViewStyleLaysTheItemsOut) {
  auto* view = Report(30, 120);
  view->SetFocus();
  struct Step {
    TViewStyle style;
    Word key;
    Integer focused;
  };
  // A report goes down its rows; the icons go across first (three to a row at this width);
  // the list goes down its columns first.
  view->SetViewStyle(vsIcon);
  const Integer perRow = (view->ClientWidth()) / view->Items()->Item(0)->DisplayRect(drBounds).Width();
  ASSERT_GT(perRow, 1);
  view->SetViewStyle(vsList);
  const Integer perColumn = view->ClientHeight() / view->RowHeight();
  const Step steps[] = {
      {vsReport, VK_DOWN, 0},  {vsReport, VK_DOWN, 1},       {vsReport, VK_END, 29},
      {vsReport, VK_UP, 28},   {vsReport, VK_HOME, 0},       {vsReport, VK_RIGHT, 0},
      {vsIcon, VK_RIGHT, 1},   {vsIcon, VK_DOWN, 1 + perRow}, {vsIcon, VK_LEFT, perRow},
      {vsIcon, VK_UP, 0},      {vsList, VK_DOWN, 1},          {vsList, VK_RIGHT, 1 + perColumn},
      {vsList, VK_LEFT, 1},    {vsList, VK_END, 29},
  };
  view->SetViewStyle(vsReport);
  Input.Key(VK_DOWN);  // the first move without a focused item goes to the first
  for (const Step& s : steps) {
    if (s.style != view->ViewStyle()) view->SetViewStyle(s.style);
    if (&s != steps) Input.Key(s.key);
    EXPECT_EQ(FocusedIndex(view), s.focused) << s.style << " " << s.key;
    EXPECT_EQ(view->ItemIndex(), s.focused) << s.style << " " << s.key;
    // The focused item is in sight.
    const TRect r = view->ItemFocused()->DisplayRect(drBounds);
    EXPECT_TRUE(r.Top >= 0 && r.Bottom <= view->ClientHeight()) << s.style << " " << s.key;
    EXPECT_TRUE(r.Left >= 0 && r.Left < view->ClientWidth()) << s.style << " " << s.key;
  }
  EXPECT_EQ(view->Perform(WM_GETDLGCODE) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

TEST_F(ListViews, TypingGoesToTheCaptionTheTypedTextBegins) {
  auto* view = Report(0);
  for (const char* caption : {"Apple", "Apricot", "Banana", "Blueberry", "Cherry"})
    view->Items()->Add()->SetCaption(caption);
  view->SetFocus();
  struct Step {
    const char* typed;
    Cardinal waitBefore;
    Integer focused;
  } steps[] = {
      {"b", 0, 2},     // Banana
      {"l", 0, 3},     // "bl": Blueberry
      {"a", 1000, 0},  // a pause starts again, wrapping around: Apple
      {"a", 0, 1},     // the same letter again steps on: Apricot
      {"x", 1000, 1},  // nothing begins so: the focus stays
  };
  for (const Step& s : steps) {
    if (s.waitBefore) Input.Wait(s.waitBefore);
    Input.Type(s.typed);
    EXPECT_EQ(FocusedIndex(view), s.focused) << s.typed;
    EXPECT_EQ(view->ItemIndex(), s.focused) << s.typed;
  }
}

TEST_F(ListViews, TheWheelAndTheScrollBarsScroll) {
  auto* view = Report(40, 150);
  const Integer rows = view->VisibleRowCount();
  Input.Wheel(view->ClientToScreen(TPoint(20, 40)), -1);
  EXPECT_EQ(view->TopItem()->Index(), 3);
  Input.Wheel(view->ClientToScreen(TPoint(20, 40)), -20);
  EXPECT_EQ(view->TopItem()->Index(), 40 - rows);
  view->Perform(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(view->TopItem()->Index(), 39 - rows);
  view->Perform(WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(view->TopItem()->Index(), 0);
  // The item under a point follows the scrolling.
  view->Scroll(0, 2 * view->RowHeight());
  const TPoint firstRow(10, view->HeaderRect().Bottom + 2);
  EXPECT_EQ(view->GetItemAt(firstRow.X, firstRow.Y), view->Items()->Item(2));
  // Columns wider than the view scroll sideways, header and all.
  view->Columns()->Items(1)->SetWidth(300);
  view->Perform(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_LT(view->ColumnRect(0).Left, 0);
  TScrollInfo info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(view->Handle(), SB_HORZ, info));
  EXPECT_EQ(info.nMax, 90 + 300 + 60 - 1);
  EXPECT_EQ(info.nPos, -view->ColumnRect(0).Left);
  // The list scrolls across by its columns.
  view->SetViewStyle(vsList);
  view->Perform(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(view->TopItem()->Index(), view->ClientHeight() / view->RowHeight());
}

TEST_F(ListViews, DraggingAnItemDropsItWhereOnDragDropPutsIt) {
  auto* view = Report(8);
  view->SetDragMode(dmAutomatic);
  view->SetMultiSelect(true);
  std::vector<TListViewItem*> dropTargets;
  view->OnDragOver = [&](TObject*, TObject* source, Integer x, Integer y, TDragState, bool& accept) {
    accept = source == view && view->GetItemAt(x, y) != nullptr;
  };
  view->OnDragDrop = [&](TObject*, TObject*, Integer x, Integer y) {
    TListViewItem* target = view->GetItemAt(x, y);
    dropTargets.push_back(view->DropTarget());
    // Moves the selected items, in order, to the target's place.
    std::vector<TListViewItem*> moving;
    for (TListViewItem* i = view->Selected(); i; i = view->GetNextSelected(i)) moving.push_back(i);
    for (TListViewItem* item : moving) view->Items()->Move(item->Index(), target->Index());
  };
  // A plain press selects the item and drags it.
  Input.Drag(view->ClientToScreen(ItemPoint(view, 1)), view->ClientToScreen(ItemPoint(view, 5)), 8);
  ASSERT_EQ(dropTargets.size(), 1u);
  EXPECT_EQ(dropTargets[0]->Caption(), "Item 5");  // the item under the mouse was the drop target
  EXPECT_EQ(view->Items()->Item(5)->Caption(), "Item 1");
  EXPECT_EQ(SelectedItems(view), std::vector<Integer>{5});
  EXPECT_EQ(view->DropTarget(), nullptr);

  // A press on a selected item keeps the whole selection for the drag.
  Input.Wait(1000);
  Input.Click(view, ItemPoint(view, 6), mbLeft, {ssCtrl});
  EXPECT_EQ(SelectedItems(view), (std::vector<Integer>{5, 6}));
  Input.Wait(1000);
  Input.Drag(view->ClientToScreen(ItemPoint(view, 6)), view->ClientToScreen(ItemPoint(view, 0)), 8);
  // Both land before the target, in their order.
  EXPECT_EQ(view->Items()->Item(0)->Caption(), "Item 1");
  EXPECT_EQ(view->Items()->Item(1)->Caption(), "Item 6");
  EXPECT_EQ(view->Items()->Item(2)->Caption(), "Item 0");
  EXPECT_EQ(view->SelCount(), 2);

  // A drop on empty space is refused: nothing moves.
  const auto before = dropTargets.size();
  Input.Wait(1000);
  Input.Drag(view->ClientToScreen(ItemPoint(view, 3)), view->ClientToScreen(TPoint(view->ClientWidth() - 3, view->ClientHeight() - 3)), 8);
  EXPECT_EQ(dropTargets.size(), before);
}

TEST_F(ListViews, DoubleClicksAndHeaderClicksReachTheirEvents) {
  auto* view = Report(4);
  Integer doubleClicks = 0;
  TListViewItem* clickedOn = nullptr;
  view->OnDblClick = [&](TObject*) {
    ++doubleClicks;
    clickedOn = view->Selected();
  };
  std::vector<String> columns;
  view->OnColumnClick = [&](TObject*, TListColumn* column) { columns.push_back(column->Caption()); };
  Input.DoubleClick(view, ItemPoint(view, 2));
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(clickedOn, view->Items()->Item(2));
  Input.Wait(1000);
  const TRect size = view->ColumnRect(2);
  Input.Click(view, TPoint(size.Left + 5, size.Top + 5));
  EXPECT_EQ(columns, std::vector<String>{"Size"});
  EXPECT_EQ(view->ItemIndex(), 2);  // a header click leaves the selection

  // Dragging a section's right edge sizes its column, down to nothing and no further; the
  // press on an edge is no click.
  const TRect name = view->ColumnRect(0);
  const TPoint edge = view->ClientToScreen(TPoint(name.Right - 1, name.Top + name.Height() / 2));
  Input.Wait(1000);
  Input.Drag(edge, TPoint(edge.X + 30, edge.Y));
  EXPECT_EQ(view->Column(0)->Width(), 120);
  EXPECT_EQ(view->ColumnRect(1).Left, 120);
  Input.Wait(1000);
  const TPoint wider(edge.X + 30, edge.Y);
  Input.Drag(wider, TPoint(wider.X - 200, wider.Y));
  EXPECT_EQ(view->Column(0)->Width(), 0);
  EXPECT_EQ(columns.size(), 1u);
}

TEST_F(ListViews, CaptionsAreEditedInPlaceUnlessReadOnly) {
  auto* view = Report(5);
  view->SetFocus();
  Input.Key(VK_DOWN);  // the first item
  std::vector<String> edited;
  view->OnEdited = [&](TObject*, TListViewItem*, String& s) {
    edited.push_back(s);
    if (s == "shout") s = "SHOUT";
  };
  // F2 edits the focused caption, all of it selected: typing replaces it and Enter keeps it.
  Input.Key(VK_F2);
  ASSERT_TRUE(view->IsEditing());
  auto* edit = dynamic_cast<TCustomEdit*>(view->EditControl());
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelText(), "Item 0");
  Input.Type("Renamed");
  Input.Key(VK_RETURN);
  EXPECT_FALSE(view->IsEditing());
  EXPECT_EQ(view->Items()->Item(0)->Caption(), "Renamed");
  EXPECT_TRUE(view->Focused());
  // OnEdited may change the text; Esc drops it.
  Input.Key(VK_F2);
  Input.Type("shout");
  Input.Key(VK_RETURN);
  EXPECT_EQ(view->Items()->Item(0)->Caption(), "SHOUT");
  Input.Key(VK_F2);
  Input.Type("dropped");
  Input.Key(VK_ESCAPE);
  EXPECT_EQ(view->Items()->Item(0)->Caption(), "SHOUT");
  EXPECT_EQ(edited, (std::vector<String>{"Renamed", "shout"}));
  // Leaving the edit keeps the text; deleting the item drops the editing.
  ASSERT_TRUE(view->Items()->Item(2)->EditCaption());
  Input.Type("Left");
  Input.Click(view, ItemPoint(view, 4));
  EXPECT_FALSE(view->IsEditing());
  EXPECT_EQ(view->Items()->Item(2)->Caption(), "Left");
  ASSERT_TRUE(view->Items()->Item(3)->EditCaption());
  view->Items()->Delete(3);
  EXPECT_FALSE(view->IsEditing());
  EXPECT_EQ(view->EditControl(), nullptr);
  // ReadOnly and OnEditing refuse.
  view->SetReadOnly(true);
  EXPECT_FALSE(view->Items()->Item(0)->EditCaption());
  Input.Key(VK_F2);
  EXPECT_FALSE(view->IsEditing());
  view->SetReadOnly(false);
  view->OnEditing = [](TObject*, TListViewItem* item, bool& allow) { allow = item->Index() != 0; };
  EXPECT_FALSE(view->Items()->Item(0)->EditCaption());
  EXPECT_TRUE(view->Items()->Item(1)->EditCaption());
  view->SetReadOnly(true);  // ends the editing, dropping the text
  EXPECT_FALSE(view->IsEditing());
}

TEST_F(ListViews, TheReportPaintsColumnsAndSelectionAsAsked) {
  auto* view = Report(6);
  view->SetFocus();
  view->SetItemIndex(1);
  Pump();
  const TRect label = view->Items()->Item(1)->DisplayRect(drLabel);
  const TRect row = view->Items()->Item(1)->DisplayRect(drBounds);
  const Integer y = label.Top + label.Height() / 2;
  const Integer sizeColumn = view->ColumnRect(2).Left;
  // The label is highlighted, the sub-items are not.
  EXPECT_EQ(At(view, label.Left + 1, y), ColorToRGB(clHighlight));
  EXPECT_EQ(At(view, sizeColumn + 2, y), ColorToRGB(clWindow));
  // The header's sections: the face colour, raised edges when classic.
  const TRect name = view->ColumnRect(0);
  EXPECT_EQ(At(view, name.Left + name.Width() - 4, name.Top + name.Height() / 2), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(view, name.Left, name.Top + name.Height() / 2), ColorToRGB(clBtnHighlight));
  // The right-aligned column writes next to its right edge.
  auto inked = [&](Integer left, Integer right, Integer index) {
    const TRect r = view->Items()->Item(index)->DisplayRect(drBounds);
    for (Integer x = left; x < right; ++x)
      for (Integer yy = r.Top; yy < r.Bottom; ++yy)
        if (At(view, x, yy) != ColorToRGB(clWindow)) return true;
    return false;
  };
  const TRect size = view->ColumnRect(2);
  EXPECT_TRUE(inked(size.Right - 12, size.Right, 3));
  EXPECT_FALSE(inked(size.Left, size.Left + 20, 3));

  // RowSelect highlights the whole row.
  view->SetRowSelect(true);
  Pump();
  EXPECT_EQ(At(view, sizeColumn + 2, y), ColorToRGB(clHighlight));
  EXPECT_EQ(At(view, row.Right - 2, y), ColorToRGB(clHighlight));
  // Without the focus the selection hides, or shows in the face colour when kept.
  window->SetFocus();
  Pump();
  EXPECT_EQ(At(view, label.Left + 1, y), ColorToRGB(clWindow));
  view->SetHideSelection(false);
  Pump();
  EXPECT_EQ(At(view, label.Left + 1, y), ColorToRGB(clBtnFace));
  // No header when asked: the rows start at the top.
  view->SetShowColumnHeaders(false);
  EXPECT_EQ(view->HeaderRect(), TRect());
  EXPECT_EQ(view->Items()->Item(0)->DisplayRect(drBounds).Top, 0);
}

TEST_F(ListViews, ItemsAndHeaderFollowEachLook) {
  auto* view = Report(6);
  view->SetFocus();
  view->SetItemIndex(1);
  const TRect label = view->Items()->Item(1)->DisplayRect(drLabel);
  const TRect plain = view->Items()->Item(3)->DisplayRect(drBounds);
  const TPoint selected(label.Left + 1, label.Top + label.Height() / 2);
  const TPoint empty(plain.Right - 3, plain.Top + plain.Height() / 2);

  SetThemesEnabled(true);
  view->Perform(CM_STYLECHANGED);
  view->Invalidate();
  Pump();
  EXPECT_EQ(At(view, selected.X, selected.Y), ColorToRGB(clHighlight));
  EXPECT_EQ(At(view, empty.X, empty.Y), ColorToRGB(clWindow));

  TStyleManager::SetStyle("Obsidian");
  Pump();
  TCustomStyleServices* style = StyleServices(view);
  EXPECT_EQ(At(view, empty.X, empty.Y), style->ColorToRGB(style->GetStyleColor(scListBox)));
  EXPECT_EQ(At(view, selected.X, selected.Y), style->ColorToRGB(clHighlight));
  TStyleManager::SetStyle(TStyleManager::SystemStyleName);

  // The header's sections are the style's header items.
  TTestStyleScope testStyle;
  testStyle->SetCustomStyleActive(true);
  testStyle->ClearCalls();
  view->Invalidate();
  Pump();
  TRect where;
  EXPECT_TRUE(DrewElement(testStyle.Services(), TCustomStyleServices::GetElementDetails(thHeaderItemNormal), &where));
}

}  // namespace stdctrlstest
