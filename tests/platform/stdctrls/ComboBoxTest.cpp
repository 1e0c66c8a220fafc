// The combo box: dropping the list down and choosing with the mouse and the keys, the events in
// their order, closing by a press elsewhere, typing to search and auto-completion, the simple
// style, owner-drawn items measured and drawn, the list's size and place, the focus with the
// edit, and the face in each look.
#include "ListControlsTestSupport.h"
#include "platform/ui/Hints.h"

namespace stdctrlstest {

class ComboBoxes : public ListControlsTest {
 protected:
  TComboBox* Fruits(TComboBoxStyle style, Integer left = 10, Integer top = 10) {
    auto* box = Make<TComboBox>(left, top, 120, 21);
    box->SetStyle(style);
    for (const char* item : {"Apple", "Apricot", "Banana", "Blueberry", "Cherry", "Date", "Fig"})
      box->Items()->Add(item);
    Watch(box);
    Pump();
    return box;
  }
  // The middle of the drop-down button.
  static TPoint ButtonPoint(TCustomComboBox* box) {
    const TRect b = box->ButtonRect();
    return TPoint(b.Left + b.Width() / 2, b.Top + b.Height() / 2);
  }
};

TEST_F(ComboBoxes, AClickDropsTheListBelowAndAClickOnAnItemChoosesIt) {
  auto* box = Fruits(csDropDownList);
  Input.Click(box, TPoint(20, 10));
  ASSERT_TRUE(box->DroppedDown());
  EXPECT_TRUE(box->Focused());
  TCustomListBox* list = box->ListControl();
  ASSERT_NE(list, nullptr);
  // A top-level window just below the box, its width, all seven rows, the box keeping the focus.
  EXPECT_EQ(GetAncestor(list->Handle(), GA_PARENT), 0u);
  EXPECT_EQ(list->BoundsRect().TopLeft(), box->ClientToScreen(TPoint(0, box->Height())));
  EXPECT_EQ(list->Width(), box->DropDownWidth());
  EXPECT_EQ(list->ClientHeight(), 7 * box->ItemHeight());
  EXPECT_EQ(GetFocus(), box->Handle());
  EXPECT_EQ(log, std::vector<String>{"dropdown"});
  log.clear();
  Input.Wait(1000);
  Input.Click(ListRowScreen(box, 2));
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(box->ItemIndex(), 2);
  EXPECT_EQ(box->Text(), "Banana");
  EXPECT_EQ(log, (std::vector<String>{"closeup", "click", "select"}));
  // OnChange stands in for OnSelect when that is not assigned.
  box->OnSelect = nullptr;
  log.clear();
  Input.Wait(1000);
  Input.Click(box, TPoint(20, 10));
  Input.Wait(1000);
  Input.Click(ListRowScreen(box, 3));
  EXPECT_EQ(log, (std::vector<String>{"dropdown", "closeup", "click", "change"}));
}

TEST_F(ComboBoxes, PressDragAndReleaseOnAnItemChoosesIt) {
  auto* box = Fruits(csDropDownList);
  Input.MoveTo(box, TPoint(20, 10));
  Input.Press();
  ASSERT_TRUE(box->DroppedDown());
  Input.MoveTo(ListRowScreen(box, 1));
  EXPECT_EQ(box->ListControl()->ItemIndex(), 1);  // the highlight follows
  Input.MoveTo(ListRowScreen(box, 4));
  EXPECT_EQ(box->ListControl()->ItemIndex(), 4);
  Input.Release();
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(box->Text(), "Cherry");
  // Released on the box itself, the list stays open for a click.
  Input.Wait(1000);
  Input.Click(box, TPoint(20, 10));
  EXPECT_TRUE(box->DroppedDown());
}

TEST_F(ComboBoxes, APressElsewhereClosesTheListAndDoesNothingMore) {
  auto* box = Fruits(csDropDownList);
  auto* other = Make<TButton>(200, 10, 75, 25, "Other");
  Integer otherClicks = 0;
  other->OnClick = [&](TObject*) { ++otherClicks; };
  box->SetItemIndex(1);
  struct Case {
    const char* what;
    std::function<void()> press;
  } cases[] = {
      {"another control", [&] { Input.Click(other); }},
      {"the box's own button", [&] { Input.Click(box, ButtonPoint(box)); }},
      {"Esc", [&] { Input.Key(VK_ESCAPE); }},
  };
  for (const Case& c : cases) {
    Input.Wait(1000);
    Input.Click(box, TPoint(20, 10));
    ASSERT_TRUE(box->DroppedDown()) << c.what;
    log.clear();
    Input.Wait(1000);
    c.press();
    EXPECT_FALSE(box->DroppedDown()) << c.what;
    EXPECT_EQ(log, std::vector<String>{"closeup"}) << c.what;
    EXPECT_EQ(box->ItemIndex(), 1) << c.what;
  }
  EXPECT_EQ(otherClicks, 0);
  EXPECT_TRUE(box->Focused());
}

TEST_F(ComboBoxes, KeysStepThroughTheItemsAndWorkTheList) {
  auto* box = Fruits(csDropDownList);
  box->SetFocus();
  struct Step {
    const char* what;
    Word key;
    TShiftState shift;
    Integer index;
    bool dropped;
    std::vector<String> events;
  } steps[] = {
      {"down from none", VK_DOWN, {}, 0, false, {"click", "select"}},
      {"down", VK_DOWN, {}, 1, false, {"click", "select"}},
      {"end", VK_END, {}, 6, false, {"click", "select"}},
      {"down at the end", VK_DOWN, {}, 6, false, {}},
      {"home", VK_HOME, {}, 0, false, {"click", "select"}},
      {"alt+down opens", VK_DOWN, {ssAlt}, 0, true, {"dropdown"}},
      {"down moves the highlight only", VK_DOWN, {}, 0, true, {}},
      {"page down", VK_NEXT, {}, 0, true, {}},
      {"enter chooses", VK_RETURN, {}, 6, false, {"closeup", "click", "select"}},
      {"f4 opens", VK_F4, {}, 6, true, {"dropdown"}},
      {"up", VK_UP, {}, 6, true, {}},
      {"esc keeps the item", VK_ESCAPE, {}, 6, false, {"closeup"}},
      {"f4 opens again", VK_F4, {}, 6, true, {"dropdown"}},
      {"home", VK_HOME, {}, 6, true, {}},
      {"alt+up chooses", VK_UP, {ssAlt}, 0, false, {"closeup", "click", "select"}},
  };
  for (const Step& s : steps) {
    log.clear();
    Input.Key(s.key, s.shift);
    EXPECT_EQ(box->ItemIndex(), s.index) << s.what;
    EXPECT_EQ(box->DroppedDown(), s.dropped) << s.what;
    EXPECT_EQ(log, s.events) << s.what;
  }
  // Page Down while open moved the highlight by DropDownCount - 1 rows at most.
  EXPECT_EQ(box->Perform(CB_GETCURSEL), 0);
}

TEST_F(ComboBoxes, EnterAndEscWhileOpenAreNotTheFormsKeys) {
  auto* box = Fruits(csDropDownList);
  EXPECT_EQ(box->Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS, 0);
  box->SetFocus();
  Input.Key(VK_F4);
  EXPECT_EQ(box->Perform(WM_GETDLGCODE) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
  // Tab takes the highlighted item and goes on.
  auto* other = Make<TEdit>(200, 10, 80, 21);
  Input.Key(VK_DOWN);
  Input.Key(VK_TAB);
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(box->ItemIndex(), 0);
  EXPECT_TRUE(other->Focused());
  // Leaving the box closes its list without a choice.
  box->SetFocus();
  Input.Key(VK_F4);
  Input.Key(VK_DOWN);
  other->SetFocus();
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(box->ItemIndex(), 0);
}

TEST_F(ComboBoxes, TypingInAListStyleJumpsToTheItem) {
  auto* box = Fruits(csDropDownList);
  box->SetFocus();
  Input.Type("bl");
  EXPECT_EQ(box->Text(), "Blueberry");
  Input.Wait(1000);
  Input.Type("d");
  EXPECT_EQ(box->Text(), "Date");
  // While the list is open, typing moves its highlight.
  Input.Key(VK_F4);
  Input.Wait(1000);
  Input.Type("c");
  EXPECT_EQ(box->ListControl()->ItemIndex(), 4);
  EXPECT_EQ(box->Text(), "Date");
  // AutoDropDown opens the list on the first character typed.
  Input.Key(VK_ESCAPE);
  box->SetAutoDropDown(true);
  Input.Wait(1000);
  Input.Type("f");
  EXPECT_TRUE(box->DroppedDown());
  EXPECT_EQ(box->ListControl()->ItemIndex(), 6);
}

TEST_F(ComboBoxes, TypingInTheEditCompletesFromTheItems) {
  auto* box = Fruits(csDropDown);
  box->SetFocus();
  TCustomEdit* edit = box->EditControl();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->Focused());
  EXPECT_TRUE(box->Focused());
  log.clear();
  Input.Type("ap");
  EXPECT_EQ(box->Text(), "Apple");
  EXPECT_EQ(box->SelStart(), 2);
  EXPECT_EQ(box->SelText(), "ple");
  EXPECT_EQ(box->ItemIndex(), 0);
  Input.Type("r");
  EXPECT_EQ(box->Text(), "Apricot");
  EXPECT_EQ(box->ItemIndex(), 1);
  EXPECT_EQ(log, (std::vector<String>{"change", "click", "select", "change", "change", "click", "select"}));
  // Backspace takes the completion away again; text matching no item chooses none.
  Input.Key(VK_BACK);
  EXPECT_EQ(box->Text(), "Apr");
  EXPECT_EQ(box->ItemIndex(), -1);
  Input.Type("x");
  EXPECT_EQ(box->Text(), "Aprx");
  // The completion takes the item's case.
  box->SetText("");
  Input.Type("BLU");
  EXPECT_EQ(box->Text(), "Blueberry");
  EXPECT_EQ(box->SelText(), "eberry");
  // Code fires nothing.
  log.clear();
  box->SetText("Fig");
  EXPECT_EQ(box->ItemIndex(), 6);
  box->SetItemIndex(2);
  EXPECT_EQ(box->Text(), "Banana");
  EXPECT_TRUE(log.empty());
  // Without AutoComplete the typing stays as typed.
  box->SetAutoComplete(false);
  box->SetText("");
  Input.Type("ch");
  EXPECT_EQ(box->Text(), "ch");
  EXPECT_EQ(box->ItemIndex(), -1);
}

TEST_F(ComboBoxes, TheEditStylesListOpensOnTheButtonAndFollowsTheTyping) {
  auto* box = Fruits(csDropDown);
  Input.Click(box, ButtonPoint(box));
  ASSERT_TRUE(box->DroppedDown());
  EXPECT_TRUE(box->EditControl()->Focused());
  box->SetAutoComplete(false);
  Input.Type("Bl");
  EXPECT_EQ(box->ListControl()->ItemIndex(), 3);  // the first item the text begins
  Input.Key(VK_RETURN);
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(box->Text(), "Blueberry");
}

TEST_F(ComboBoxes, TheSimpleStyleShowsItsListInside) {
  auto* box = Make<TComboBox>(10, 10, 120, 21);
  box->SetStyle(csSimple);
  box->SetHeight(120);  // free in this style
  for (const char* item : {"Red", "Green", "Blue"}) box->Items()->Add(item);
  Watch(box);
  Pump();
  EXPECT_EQ(box->Height(), 120);
  TCustomListBox* list = box->ListControl();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Parent(), box);
  EXPECT_TRUE(IsWindowVisible(list->Handle()));
  EXPECT_TRUE(box->ButtonRect().IsEmpty());
  Input.Click(list, RowPoint(list, 1));
  EXPECT_EQ(box->Text(), "Green");
  EXPECT_TRUE(box->EditControl()->Focused());
  EXPECT_EQ(log, (std::vector<String>{"click", "select"}));
  Input.Key(VK_DOWN);
  EXPECT_EQ(box->Text(), "Blue");
  EXPECT_EQ(list->ItemIndex(), 2);
  box->SetDroppedDown(true);  // it has no list to drop
  EXPECT_FALSE(box->DroppedDown());
}

TEST_F(ComboBoxes, OwnerDrawnItemsAreMeasuredAndDrawnInTheListAndTheFace) {
  auto* box = Make<TComboBox>(10, 10, 120, 21);
  std::vector<Integer> measured;
  box->OnMeasureItem = [&](TWinControl*, Integer index, Integer& height) {
    measured.push_back(index);
    height = 14 + 2 * index;
  };
  struct Drawn {
    Integer index;
    TRect rect;
    TOwnerDrawState state;
  };
  std::vector<Drawn> drawn;
  box->OnDrawItem = [&](TWinControl*, Integer index, TRect rect, TOwnerDrawState state) {
    drawn.push_back({index, rect, state});
    box->Canvas()->Brush()->SetColor(clTeal);
    box->Canvas()->FillRect(rect);
  };
  box->SetStyle(csOwnerDrawVariable);
  box->SetItemHeight(20);
  for (const char* item : {"a", "b", "c"}) box->Items()->Add(item);
  box->SetItemIndex(1);
  Pump();
  EXPECT_EQ(box->Height(), 26);  // item height and the frame
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().index, 1);
  EXPECT_TRUE(drawn.back().state.Contains(odComboBoxEdit));
  EXPECT_EQ(At(box, 6, box->Height() / 2), ColorToRGB(clTeal));
  drawn.clear();
  box->SetDroppedDown(true);
  Pump();
  TCustomListBox* list = box->ListControl();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ClientHeight(), 14 + 16 + 18);
  EXPECT_EQ(list->ItemRect(2), TRect(0, 30, list->ClientWidth(), 48));
  std::vector<Integer> listed;
  for (const Drawn& d : drawn)
    if (!d.state.Contains(odComboBoxEdit)) listed.push_back(d.index);
  EXPECT_EQ(listed, (std::vector<Integer>{0, 1, 2}));
  EXPECT_EQ(Desktop().PixelAt(list->ClientToScreen(TPoint(5, 35))), ColorToRGB(clTeal));
  std::sort(measured.begin(), measured.end());
  EXPECT_EQ(measured, (std::vector<Integer>{0, 1, 2}));  // each once
}

TEST_F(ComboBoxes, TheListIsAsWideAsItsItemsAndOpensAboveWhenBelowIsFull) {
  auto* box = Make<TComboBox>(10, 10, 80, 21);
  box->SetStyle(csDropDownList);
  for (Integer i = 0; i < 35; ++i) box->Items()->Add("Item " + std::to_string(i));
  box->Items()->Add("A much longer item than the box is wide");
  const Integer text = MeasureText(box->Font(), "A much longer item than the box is wide").cx;
  // Wider than the box: the widest item, its margins, the list's border and a scroll bar.
  EXPECT_GT(box->DropDownWidth(), text + GetSystemMetrics(SM_CXVSCROLL));
  box->SetDropDownCount(20);
  box->SetDroppedDown(true);
  Pump();
  TCustomListBox* list = box->ListControl();
  EXPECT_EQ(list->ClientHeight(), 20 * box->ItemHeight());
  EXPECT_EQ(list->Width(), box->DropDownWidth());
  EXPECT_NE(GetWindowLong(list->Handle(), GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_GE(list->ClientWidth(), text);
  box->SetDroppedDown(false);
  // Items that fit leave it at the box's width; a set width wins.
  box->Items()->Clear();
  box->Items()->Add("short");
  EXPECT_EQ(box->DropDownWidth(), box->Width());
  box->SetDropDownWidth(200);
  EXPECT_EQ(box->DropDownWidth(), 200);
  // Near the desktop's bottom the list opens above the box.
  Desktop().SetSize(400, 300);
  auto* low = Fruits(csDropDownList, 10, 270);
  low->SetDroppedDown(true);
  Pump();
  EXPECT_EQ(low->ListControl()->BoundsRect().Bottom, low->ClientToScreen(TPoint(0, 0)).Y);
}

TEST_F(ComboBoxes, TheFocusGoesToTheEditAndBackPastTheBox) {
  auto* before = Make<TEdit>(10, 50, 80, 21);
  auto* box = Fruits(csDropDown);
  auto* after = Make<TEdit>(10, 80, 80, 21);
  box->SetTabOrder(1);
  after->SetTabOrder(2);
  before->SetTabOrder(0);
  Integer enters = 0, exits = 0;
  box->OnEnter = [&](TObject*) { ++enters; };
  box->OnExit = [&](TObject*) { ++exits; };
  before->SetFocus();
  Input.Key(VK_TAB);
  EXPECT_TRUE(box->EditControl()->Focused());
  Input.Key(VK_TAB);
  EXPECT_TRUE(after->Focused());
  Input.Key(VK_TAB, {ssShift});
  EXPECT_TRUE(box->EditControl()->Focused());
  Input.Key(VK_TAB, {ssShift});
  EXPECT_TRUE(before->Focused());
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(exits, 2);
}

TEST_F(ComboBoxes, TheFaceShowsEachLook) {
  auto* list = Fruits(csDropDownList);
  auto* edit = Fruits(csDropDown, 10, 40);
  list->SetItemIndex(0);
  edit->SetItemIndex(0);
  Pump();
  // Classic: a sunken frame, the box's colour inside, the system's combo button.
  const TPoint inside(list->ButtonRect().Left - 3, 4);
  EXPECT_EQ(At(list, inside.X, inside.Y), ColorToRGB(clWindow));
  EXPECT_EQ(At(list, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(list, ButtonPoint(list).X, 4), ColorToRGB(clBtnFace));
  // A focused list style shows its item selected.
  list->SetFocus();
  Pump();
  EXPECT_EQ(At(list, inside.X, inside.Y), ColorToRGB(clHighlight));

  // Themed: the drop-down list style is a button; the edit style keeps the box's colour.
  SetThemesEnabled(true);
  TTestStyleScope style;
  style->SetElementColor(teComboBox, tcReadOnlyNormal, ecFillColor, clOlive);
  edit->SetFocus();
  list->Invalidate();
  edit->Invalidate();
  Pump();
  EXPECT_EQ(At(list, inside.X, inside.Y), ColorToRGB(clOlive));
  EXPECT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(tcDropDownButtonRightNormal)));
  EXPECT_EQ(At(edit, 2, edit->Height() / 2), ColorToRGB(clWindow));

  // A custom style: its colours, for the edit too.
  style->SetCustomStyleActive(true);
  style->SetStyleColor(scComboBox, clNavy);
  style->SetStyleFontColor(sfComboBoxItemNormal, clYellow);
  edit->Perform(CM_STYLECHANGED);
  edit->Invalidate();
  Pump();
  EXPECT_EQ(At(edit, 2, edit->Height() / 2), ColorToRGB(clNavy));
  EXPECT_EQ(edit->EditControl()->Color(), clNavy);
  EXPECT_EQ(edit->EditControl()->Font()->Color(), clYellow);
}

// The platform's hook paints the box from what it answers and lets it draw owner-drawn items.
TEST_F(ComboBoxes, TheStyleHookPaintsTheFaceAndTheItem) {
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  TStyleManager::Engine()->RegisterStyleHook(TComboBox::StaticClass(), TComboBoxStyleHook::StaticClass());
  auto unregister = Finally([] {
    TStyleManager::Engine()->UnRegisterStyleHook(TComboBox::StaticClass(), TComboBoxStyleHook::StaticClass());
  });
  auto* box = Fruits(csDropDownList);
  box->SetItemIndex(3);
  style->ClearCalls();
  box->Invalidate();
  Pump();
  EXPECT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(tcReadOnlyNormal)));
  std::vector<String> texts;
  for (const TStyleCall& call : style->CallsOf("DrawText")) texts.push_back(call.Text);
  EXPECT_EQ(texts, std::vector<String>{"Blueberry"});
  // Owner-drawn: the box draws its item on the hook's canvas.
  Integer drawnIndex = -2;
  box->OnDrawItem = [&](TWinControl*, Integer index, TRect, TOwnerDrawState state) {
    if (state.Contains(odComboBoxEdit)) drawnIndex = index;
  };
  box->SetStyle(csOwnerDrawFixed);
  Pump();
  EXPECT_EQ(drawnIndex, 3);
  box->SetDroppedDown(true);
  style->ClearCalls();
  box->Invalidate();
  Pump();
  EXPECT_TRUE(DrewElement(style.Services(), TCustomStyleServices::GetElementDetails(tcDropDownButtonRightPressed)));
}

TEST_F(ComboBoxes, TheBoxMayGoOrChangeItsItemsWhileItsListIsOpen) {
  // Items taken away while the list shows: the list follows, the choice goes with its item.
  auto* box = Fruits(csDropDownList);
  box->SetItemIndex(4);
  box->SetFocus();
  box->SetDroppedDown(true);
  Pump();
  box->Items()->Delete(0);
  EXPECT_EQ(box->ListControl()->Count(), 6);
  EXPECT_EQ(box->ItemIndex(), 3);
  EXPECT_EQ(box->Text(), "Cherry");
  box->Items()->Clear();
  EXPECT_EQ(box->ItemIndex(), -1);
  Input.Key(VK_RETURN);
  EXPECT_FALSE(box->DroppedDown());

  // Freed by its own OnCloseUp in the middle of a choice.
  auto* doomed = Fruits(csDropDownList, 10, 40);
  doomed->OnCloseUp = [&](TObject*) {
    Forget(doomed);
    vcl::Free(doomed);
  };
  Input.Click(doomed, TPoint(20, 10));
  Input.Wait(1000);
  Input.Click(ListRowScreen(doomed, 1));
  // Freed while open: the next press elsewhere is an ordinary press.
  auto* other = Make<TButton>(200, 10, 75, 25, "Other");
  Integer otherClicks = 0;
  other->OnClick = [&](TObject*) { ++otherClicks; };
  auto* gone = Fruits(csDropDownList, 10, 70);
  gone->SetDroppedDown(true);
  Pump();
  Forget(gone);
  vcl::Free(gone);
  Input.Wait(1000);
  Input.Click(other);
  EXPECT_EQ(otherClicks, 1);
}

TEST_F(ComboBoxes, ThePartsShowTheBoxsHintAndPassTheWheelOn) {
  THintManager::Install();
  THintManager::CancelHint();
  Application->SetShowHint(true);
  auto* box = Fruits(csDropDown);
  box->SetHint("Fruit|The fruit to order");
  box->SetShowHint(true);
  Input.MoveTo(box->EditControl(), TPoint(5, 5));
  Input.Wait(Application->HintPause() + 10);
  ASSERT_NE(THintManager::ActiveHintWindow(), nullptr);
  EXPECT_EQ(THintManager::ActiveHintWindow()->Caption(), "Fruit");
  THintManager::CancelHint();
  // The wheel over the focused box's edit steps through the items.
  box->SetFocus();
  box->SetItemIndex(2);
  log.clear();
  Input.Wheel(box->EditControl()->ClientToScreen(TPoint(5, 5)), -1);
  EXPECT_EQ(box->ItemIndex(), 3);
  EXPECT_EQ(log, (std::vector<String>{"click", "select"}));
}

}  // namespace stdctrlstest
