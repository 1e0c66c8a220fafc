// The list box: items and selection through changes, selecting with keys and the mouse in each
// selection mode, typing to search, scrolling, owner drawing measured and drawn, dragging items,
// and the colours of the items in each look.
#include "ListControlsTestSupport.h"

namespace stdctrlstest {

class ListBoxes : public ListControlsTest {
 protected:
  TListBox* Fruits(Integer height = 100) {
    auto* list = MakeList<TListBox>(
        {"Apple", "Apricot", "Banana", "Blueberry", "Cherry", "Date", "Elderberry", "Fig", "Grape", "Kiwi", "Lemon",
         "Mango"},
        10, 10, 150, height);
    list->OnClick = [this](TObject*) { ++clicks; };
    return list;
  }
  // The selected items of a multi-selection list.
  static std::vector<Integer> SelectedItems(TCustomListBox* list) {
    std::vector<Integer> out;
    for (Integer i = 0; i < list->Count(); ++i)
      if (list->Selected(i)) out.push_back(i);
    return out;
  }
  Integer clicks = 0;
};

TEST_F(ListBoxes, TheSelectionStaysWithItsItemThroughChanges) {
  auto* list = Fruits();
  list->SetItemIndex(4);  // Cherry
  list->Items()->Insert(0, "Acerola");
  EXPECT_EQ(list->ItemIndex(), 5);
  list->Items()->Move(5, 1);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(list->Items()->Strings(1), "Cherry");
  list->SetSorted(true);
  EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), "Cherry");
  list->Items()->Add("Coconut");  // a sorted list puts it in its place
  EXPECT_EQ(list->Items()->IndexOf("Coconut"), list->ItemIndex() + 1);
  list->Items()->Delete(list->ItemIndex());
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(list->Perform(LB_GETCURSEL), -1);
  EXPECT_THROW(list->Selected(99), EListError);
  EXPECT_EQ(clicks, 0);  // changes made in code fire nothing

  list->SetMultiSelect(true);
  list->SetSelected(2, true);
  list->SetSelected(5, true);
  list->Items()->Exchange(2, 7);
  EXPECT_EQ(SelectedItems(list), (std::vector<Integer>{5, 7}));
  EXPECT_EQ(list->SelCount(), 2);
  list->DeleteSelected();
  EXPECT_EQ(list->SelCount(), 0);
  EXPECT_EQ(list->Count(), 11);
}

TEST_F(ListBoxes, KeysMoveTheSelectionAndScrollItIntoView) {
  auto* list = Fruits(4 * 16 + 4);  // a few rows tall
  list->SetFocus();
  const Integer rows = list->ClientHeight() / list->ItemHeight();
  struct Step {
    Word key;
    Integer index;
  } steps[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_RIGHT, 2}, {VK_END, 11}, {VK_UP, 10}, {VK_LEFT, 9},
               {VK_HOME, 0}, {VK_NEXT, rows - 1}, {VK_NEXT, 2 * (rows - 1)}, {VK_PRIOR, rows - 1}, {VK_HOME, 0}};
  Integer expectedClicks = 0, last = -1;
  for (const Step& s : steps) {
    Input.Key(s.key);
    EXPECT_EQ(list->ItemIndex(), s.index) << s.key;
    const TRect r = list->ItemRect(s.index);
    EXPECT_TRUE(r.Top >= 0 && r.Bottom <= list->ClientHeight()) << s.key;
    if (s.index != last) ++expectedClicks;
    last = s.index;
  }
  EXPECT_EQ(clicks, expectedClicks);
  EXPECT_EQ(list->Perform(WM_GETDLGCODE) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

TEST_F(ListBoxes, TheMouseSelectsAndDraggingFollows) {
  auto* list = Fruits();
  Input.Click(list, RowPoint(list, 2));
  EXPECT_TRUE(list->Focused());
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  Input.Wait(1000);
  Input.Click(list, RowPoint(list, 2));  // a click on the chosen item is a choice too
  EXPECT_EQ(clicks, 2);
  Input.Wait(1000);
  Input.Drag(list->ClientToScreen(RowPoint(list, 1)), list->ClientToScreen(RowPoint(list, 4)));
  EXPECT_EQ(list->ItemIndex(), 4);
  // A double click chooses the item, then tells OnDblClick (once).
  Integer doubles = 0;
  list->OnDblClick = [&](TObject*) {
    ++doubles;
    EXPECT_EQ(list->ItemIndex(), 3);
  };
  Input.Wait(1000);
  Input.DoubleClick(list, RowPoint(list, 3));
  EXPECT_EQ(doubles, 1);
  // Below the last item nothing is there.
  list->Items()->Clear();
  list->Items()->Add("Only");
  EXPECT_EQ(list->ItemAtPos(TPoint(10, 80), true), -1);
  EXPECT_EQ(list->ItemAtPos(TPoint(10, 80), false), 1);
  EXPECT_EQ(list->ItemAtPos(TPoint(10, 2), true), 0);
  EXPECT_EQ(list->ItemAtPos(TPoint(-5, 2), false), -1);
}

TEST_F(ListBoxes, ExtendedSelectionWorksAsFileListsDo) {
  auto* list = Fruits();
  list->SetMultiSelect(true);
  list->SetFocus();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<Integer> selected;
    Integer focused;
  } steps[] = {
      {"click", [&] { Input.Click(list, RowPoint(list, 1)); }, {1}, 1},
      {"shift+click", [&] { Input.Click(list, RowPoint(list, 3), mbLeft, {ssShift}); }, {1, 2, 3}, 3},
      {"ctrl+click adds", [&] { Input.Click(list, RowPoint(list, 5), mbLeft, {ssCtrl}); }, {1, 2, 3, 5}, 5},
      {"ctrl+click removes", [&] { Input.Click(list, RowPoint(list, 2), mbLeft, {ssCtrl}); }, {1, 3, 5}, 2},
      {"shift+down from the anchor", [&] { Input.Key(VK_DOWN, {ssShift}); }, {2, 3}, 3},
      {"ctrl+down moves the focus only", [&] { Input.Key(VK_DOWN, {ssCtrl}); }, {2, 3}, 4},
      {"ctrl+space toggles", [&] { Input.Key(VK_SPACE, {ssCtrl}); }, {2, 3, 4}, 4},
      {"down selects one", [&] { Input.Key(VK_DOWN); }, {5}, 5},
      {"drag selects a range",
       [&] { Input.Drag(list->ClientToScreen(RowPoint(list, 0)), list->ClientToScreen(RowPoint(list, 2))); },
       {0, 1, 2},
       2},
  };
  for (const Step& s : steps) {
    Input.Wait(1000);
    s.act();
    EXPECT_EQ(SelectedItems(list), s.selected) << s.what;
    EXPECT_EQ(list->ItemIndex(), s.focused) << s.what;
  }
  EXPECT_EQ(list->Perform(LB_GETSELCOUNT), 3);
}

TEST_F(ListBoxes, PlainMultipleSelectionTogglesEachItem) {
  auto* list = Fruits();
  list->SetMultiSelect(true);
  list->SetExtendedSelect(false);
  Input.Click(list, RowPoint(list, 1));
  Input.Wait(1000);
  Input.Click(list, RowPoint(list, 3));
  Input.Wait(1000);
  Input.Click(list, RowPoint(list, 1));
  EXPECT_EQ(SelectedItems(list), std::vector<Integer>{3});
  Input.Key(VK_DOWN);  // the focus moves, the selection stays
  Input.Key(VK_SPACE);
  EXPECT_EQ(SelectedItems(list), (std::vector<Integer>{2, 3}));
  EXPECT_EQ(clicks, 4);
}

TEST_F(ListBoxes, TypingJumpsToTheItemTheTypedTextBegins) {
  auto* list = Fruits();
  list->SetFocus();
  struct Step {
    const char* typed;
    Cardinal waitBefore;
    Integer index;
  } steps[] = {
      {"b", 0, 2},        // Banana
      {"l", 0, 3},        // "bl": Blueberry
      {"c", 1000, 4},     // a pause starts again: Cherry
      {"e", 1000, 6},     // Elderberry
      {"a", 1000, 0},     // the search wraps around: Apple
      {"a", 0, 1},        // the same letter again steps on: Apricot
      {"a", 0, 0},        // and round again
      {"x", 1000, 0},     // nothing begins so: the focus stays
  };
  for (const Step& s : steps) {
    if (s.waitBefore) Input.Wait(s.waitBefore);
    Input.Type(s.typed);
    EXPECT_EQ(list->ItemIndex(), s.index) << s.typed;
  }
  list->SetAutoComplete(false);
  Input.Wait(1000);
  Input.Type("k");
  EXPECT_EQ(list->ItemIndex(), 0);
}

TEST_F(ListBoxes, TheWheelAndTheScrollBarScroll) {
  auto* list = Fruits(5 * 16);
  const Integer last = list->Count() - list->ClientHeight() / list->ItemHeight();
  Input.Wheel(list->ClientToScreen(TPoint(20, 20)), -1);
  EXPECT_EQ(list->TopIndex(), 3);
  Input.Wheel(list->ClientToScreen(TPoint(20, 20)), -10);
  EXPECT_EQ(list->TopIndex(), last);
  list->Perform(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(list->TopIndex(), last - 1);
  TScrollInfo info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(list->Handle(), SB_VERT, info));
  EXPECT_EQ(info.nPos, last - 1);
  EXPECT_EQ(info.nMax, list->Count() - 1);
  // Everything fits: no bar, and no scrolling.
  while (list->Count() > 2) list->Items()->Delete(0);
  list->SetTopIndex(1);
  EXPECT_EQ(list->TopIndex(), 0);
  EXPECT_EQ(GetWindowLong(list->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
}

TEST_F(ListBoxes, OwnerDrawnVariableItemsAreMeasuredAndDrawn) {
  auto* list = MakeList<TListBox>({"one", "two", "three", "four"}, 10, 10, 150, 100);
  std::vector<Integer> measured;
  list->OnMeasureItem = [&](TWinControl*, Integer index, Integer& height) {
    measured.push_back(index);
    height = 10 + 10 * index;  // 10, 20, 30, 40
  };
  list->SetStyle(lbOwnerDrawVariable);
  struct Drawn {
    Integer index;
    TRect rect;
    TOwnerDrawState state;
  };
  std::vector<Drawn> drawn;
  list->OnDrawItem = [&](TWinControl* control, Integer index, TRect rect, TOwnerDrawState state) {
    drawn.push_back({index, rect, state});
    TCanvas* canvas = static_cast<TListBox*>(control)->Canvas();
    canvas->Brush()->SetColor(index == 1 ? clLime : canvas->Brush()->Color());
    canvas->FillRect(rect);
  };
  list->SetItemIndex(2);
  list->SetFocus();
  list->Invalidate();
  Pump();
  EXPECT_EQ(list->ItemRect(2), TRect(0, 30, list->ClientWidth(), 60));
  EXPECT_EQ(list->ItemAtPos(TPoint(5, 35), true), 2);
  ASSERT_GE(measured.size(), 4u);
  // Each item is measured once, however often it is drawn.
  const auto measuredBefore = measured.size();
  list->Invalidate();
  Pump();
  EXPECT_EQ(measured.size(), measuredBefore);
  ASSERT_FALSE(drawn.empty());
  const Drawn& third = *std::find_if(drawn.rbegin(), drawn.rend(), [](const Drawn& d) { return d.index == 2; });
  EXPECT_EQ(third.rect, TRect(0, 30, list->ClientWidth(), 60));
  EXPECT_TRUE(third.state.Contains(odSelected));
  EXPECT_TRUE(third.state.Contains(odFocused));
  EXPECT_EQ(At(list, 20, 15), ColorToRGB(clLime));  // drawn by the handler
  EXPECT_EQ(At(list, 20, 45), ColorToRGB(clHighlight));  // the selected item's colours were set up
  // Scrolling goes by the rows' heights: the last top shows 20 + 30 + 40 of the 96 pixels.
  list->SetTopIndex(99);
  EXPECT_EQ(list->TopIndex(), 1);
}

TEST_F(ListBoxes, ItemsDragOntoEachOtherInTheAutomaticDragMode) {
  auto* list = Fruits();
  list->SetDragMode(dmAutomatic);
  Integer droppedOn = -2;
  list->OnDragOver = [&](TObject*, TObject* source, Integer x, Integer y, TDragState, bool& accept) {
    accept = source == list && list->ItemAtPos(TPoint(x, y), true) >= 0;
  };
  list->OnDragDrop = [&](TObject*, TObject*, Integer x, Integer y) {
    droppedOn = list->ItemAtPos(TPoint(x, y), true);
    list->Items()->Move(list->ItemIndex(), droppedOn);
  };
  Input.Drag(list->ClientToScreen(RowPoint(list, 1)), list->ClientToScreen(RowPoint(list, 4)), 8);
  EXPECT_EQ(droppedOn, 4);
  EXPECT_EQ(list->Items()->Strings(4), "Apricot");
  EXPECT_EQ(list->ItemIndex(), 4);  // the selection moved with the item
  EXPECT_EQ(clicks, 1);             // the press selected it
}

TEST_F(ListBoxes, ItemsShowTheControlsColoursInEachLook) {
  auto* list = Fruits();
  list->SetItemIndex(1);
  const TPoint selected = RowPoint(list, 1, list->ClientWidth() - 4);
  const TPoint plain = RowPoint(list, 2, list->ClientWidth() - 4);

  // Classic and themed: exactly Color and clHighlight; themed frames are one line.
  for (bool themed : {false, true}) {
    SetThemesEnabled(themed);
    list->SetColor(clInfoBk);
    list->Perform(CM_STYLECHANGED);
    list->Invalidate();
    RedrawWindow(list->Handle(), nullptr, 0, RDW_FRAME | RDW_INVALIDATE);
    Pump();
    EXPECT_EQ(At(list, selected.X, selected.Y), ColorToRGB(clHighlight)) << themed;
    EXPECT_EQ(At(list, plain.X, plain.Y), ColorToRGB(clInfoBk)) << themed;
    // The frame's inner line: the list's colour when themed, the classic edge's dark line else.
    const TColorRef innerFrame = Desktop().PixelAt(list->ClientToScreen(TPoint(-1, 20)));
    EXPECT_EQ(innerFrame == ColorToRGB(clInfoBk), themed) << themed;
  }

  // A custom style: its list colours, and its highlight.
  TStyleManager::SetStyle("Obsidian");
  list->SetColor(clWindow);
  Pump();
  TCustomStyleServices* style = StyleServices(list);
  EXPECT_EQ(At(list, plain.X, plain.Y), style->ColorToRGB(style->GetStyleColor(scListBox)));
  EXPECT_EQ(At(list, selected.X, selected.Y), style->ColorToRGB(clHighlight));
  list->SetStyleElements({seFont, seBorder});  // without seClient: the style's version of Color
  list->Invalidate();
  Pump();
  EXPECT_EQ(At(list, plain.X, plain.Y), style->ColorToRGB(clWindow));
}

// The platform's hook paints the list from what it answers; owner-drawn lists draw their items.
TEST_F(ListBoxes, TheStyleHookPaintsTheItemsFromTheListsAnswers) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  style->SetSystemColor(clHighlight, clMaroon);
  TStyleManager::Engine()->RegisterStyleHook(TListBox::StaticClass(), TListBoxStyleHook::StaticClass());
  auto unregister = Finally([] {
    TStyleManager::Engine()->UnRegisterStyleHook(TListBox::StaticClass(), TListBoxStyleHook::StaticClass());
  });
  auto* list = MakeList<TListBox>({"one", "two", "three"});
  list->SetItemIndex(1);
  style->ClearCalls();
  list->Invalidate();
  Pump();
  std::vector<String> texts;
  for (const TStyleCall& call : style->CallsOf("DrawText")) texts.push_back(call.Text);
  EXPECT_EQ(texts, (std::vector<String>{"one", "two", "three"}));
  const TPoint selected = RowPoint(list, 1, list->ClientWidth() - 3);
  EXPECT_EQ(At(list, selected.X, selected.Y), ColorToRGB(clMaroon));
  Integer drawn = 0;
  list->OnDrawItem = [&](TWinControl*, Integer, TRect, TOwnerDrawState) { ++drawn; };
  list->SetStyle(lbOwnerDrawFixed);
  Pump();
  EXPECT_EQ(drawn, 3);
}

}  // namespace stdctrlstest
