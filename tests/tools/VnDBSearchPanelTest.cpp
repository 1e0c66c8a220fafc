// The grid's search panel as a user meets it: Ctrl+F opens it under (or over) the cells, typing
// and Enter or the find buttons search, the history keeps what was searched, the option boxes
// and the options menu steer the search, Escape or the close button close it, and it follows
// the grid's size, direction and style.
#include <algorithm>

#include "platform/stdctrls/Menus.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "tests/grid/GridTestSupport.h"
#include "tools/VnDBSearch.h"

namespace gridtest {
namespace {

using namespace VnDBSearch;

TEST(SearchUnit, ShiftKeysChooseTheDirection) {
  const struct {
    TShiftState Shift;
    TVnSearchMode Mode;
  } cases[] = {
      {{}, smNext},
      {{ssShift}, smPrev},
      {{ssCtrl}, smFirst},
      {{ssAlt}, smLast},
      {{ssCtrl, ssShift}, smFirst},
      {{ssShift, ssAlt}, smPrev},
      {{ssCtrl, ssAlt}, smFirst},
  };
  for (const auto& c : cases) EXPECT_EQ(ShiftStateToSearchMode(c.Shift), c.Mode);
  // The grid builds its panel from this unit's class.
  EXPECT_EQ(GridClassHooks().SearchPanelClass, TVnDBGridSearchPanel::StaticClass());
}

class SearchPanel : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    people = dbtest::MakePeople({{1, "Ann Lee", 10}, {2, "Bob", 25}, {3, "Cid Ann", 30}, {4, "Dan", 125}}, form);
    grid = PlaceGrid(people);
    // Wide enough for every option box.
    form->SetWidth(900);
    grid->SetWidth(820);
    ShowForm();
    grid->SetFocus();
    Pump();
  }
  // Ctrl+F on the grid.
  TVnDBGridSearchPanel* Open() {
    Input.Key('F', {ssCtrl});
    Pump();
    return Panel();
  }
  TVnDBGridSearchPanel* Panel() { return dynamic_cast<TVnDBGridSearchPanel*>(grid->SearchPanel()); }
  // Types text into the search box and presses a key there.
  void Find(const String& text, Word key = VK_RETURN, TShiftState shift = {}) {
    Panel()->SearchList()->SelectAll();
    Input.Type(text);
    Input.Key(key, shift);
    Pump();
  }
  int CurrentId() { return people->FieldByName("ID")->AsInteger(); }
  std::vector<String> History() {
    std::vector<String> items;
    TStrings* list = Panel()->SearchList()->PickList();
    for (Integer i = 0; i < list->Count(); ++i) items.push_back(list->Strings(i));
    return items;
  }
  bool Showing(TControl* control) { return control->Visible() && control->Width() > 0; }

  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
};

TEST_F(SearchPanel, CtrlFOpensItUnderTheCellsAndTypingWithEnterFindsTheCell) {
  const Integer clientHeight = grid->ClientHeight();
  TVnDBGridSearchPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(grid->SearchPanelVisible());
  EXPECT_TRUE(grid->Search()->PanelVisible());
  EXPECT_TRUE(grid->SearchPanelFocused());
  // The panel covers the grid's lower edge inside the border, and the cells give up its room.
  const Integer border = grid->Ctl3D() ? 2 : 1;
  EXPECT_EQ(panel->Parent(), grid->Parent());
  EXPECT_EQ(panel->Left(), grid->Left() + border);
  EXPECT_EQ(panel->Width(), grid->Width() - 2 * border);
  EXPECT_EQ(panel->Top(), grid->Top() + grid->Height() - border - grid->SearchPanelHeight());
  EXPECT_EQ(grid->SearchPanelHeight(), 31);
  EXPECT_EQ(grid->ClientHeight(), clientHeight - 31);

  Find("cid");
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_EQ(grid->SelectedIndex(), 1);
  EXPECT_EQ(grid->Search()->Text(), "cid");
  EXPECT_TRUE(grid->SearchPanelFocused());  // the box keeps the focus for the next search

  // F3 goes on to the next match, Shift+F3 back, Ctrl+F3 from the first record, Alt+F3 from the
  // last (Ctrl+Enter opens the history, as in any editor with a list).
  Find("Ann", VK_F3, {ssCtrl});
  EXPECT_EQ(CurrentId(), 1);
  Input.Key(VK_F3);
  Pump();
  EXPECT_EQ(CurrentId(), 3);
  Input.Key(VK_F3, {ssShift});
  Pump();
  EXPECT_EQ(CurrentId(), 1);
  Input.Key(VK_F3, {ssAlt});
  Pump();
  EXPECT_EQ(CurrentId(), 3);
  {
    // Nothing further: the grid asks whether to start over.
    TDialogScript script;
    script.ExpectMessage(SSearchMatchNotFound, mrNo);
    Input.Key(VK_RETURN);
    Pump();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(CurrentId(), 3);
  }
  {
    TDialogScript script;
    script.ExpectMessage(Format(SSearchStringNotFound, {String("zzz")}), mrOk);
    Find("zzz");
    EXPECT_TRUE(script.Done());
  }
}

TEST_F(SearchPanel, EscapeClosesItAndTheGridGetsTheFocusAndTheHistoryBack) {
  TVnDBGridSearchPanel* panel = Open();
  Find("Bob");
  Find("Ann");
  Find("bob");  // differs only in case: takes the older entry's place at the top
  Find("Ann");
  EXPECT_EQ(History(), (std::vector<String>{"Ann", "bob"}));
  EXPECT_TRUE(grid->Search()->Visible());  // the matches are highlighted while it shows

  auto alive = panel->AliveToken();
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(*alive);  // released once its own handling was done
  EXPECT_EQ(grid->SearchPanel(), nullptr);
  EXPECT_FALSE(grid->Search()->PanelVisible());
  EXPECT_EQ(grid->SearchPanelHeight(), 0);
  EXPECT_TRUE(grid->Focused());
  EXPECT_EQ(grid->Search()->Text(), "");  // no more highlight
  EXPECT_EQ(grid->Search()->List()->Count(), 2);

  // Showing it again gives back the history and the options.
  grid->Search()->SetOptions({soWholeWords});
  panel = Open();
  EXPECT_EQ(History(), (std::vector<String>{"Ann", "bob"}));
  EXPECT_TRUE(panel->OptionBox(soWholeWords)->Checked());
  EXPECT_FALSE(panel->OptionBox(soCaseSensitive)->Checked());
}

TEST_F(SearchPanel, EscapeWithCtrlOrOnAPermanentPanelDoesNotClose) {
  Open();
  Input.Key(VK_ESCAPE, {ssCtrl});
  Pump();
  EXPECT_TRUE(grid->SearchPanelVisible());

  grid->Search()->SetPermanent(true);  // built again, without its close button
  ASSERT_TRUE(grid->SearchPanelVisible());
  EXPECT_FALSE(Panel()->CloseButton()->Visible());
  Panel()->SetFocus();
  Pump();
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_TRUE(grid->SearchPanelVisible());
  // Nor does Escape on the grid.
  grid->SetFocus();
  Input.Key(VK_ESCAPE);
  Pump();
  EXPECT_TRUE(grid->SearchPanelVisible());
}

TEST_F(SearchPanel, TheFindButtonsSearchAndTheCloseButtonCloses) {
  TVnDBGridSearchPanel* panel = Open();
  Input.Type("Ann");
  const struct {
    TListButton* Button;
    int Id;
  } clicks[] = {
      {panel->FindLastButton(), 3},
      {panel->FindFirstButton(), 1},
      {panel->FindNextButton(), 3},
      {panel->FindPrevButton(), 1},
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.Button->Hint());
    Input.Click(click.Button);
    Pump();
    EXPECT_EQ(CurrentId(), click.Id);
    EXPECT_TRUE(grid->SearchPanelFocused());
  }
  auto alive = panel->AliveToken();
  Input.Click(panel->CloseButton());
  Pump();
  EXPECT_FALSE(*alive);
  EXPECT_FALSE(grid->SearchPanelVisible());
}

TEST_F(SearchPanel, TheOptionBoxesSteerTheSearch) {
  TVnDBGridSearchPanel* panel = Open();
  Input.Click(panel->OptionBox(soCaseSensitive));
  Pump();
  EXPECT_EQ(grid->Search()->Options(), TVnSearchOptions{soCaseSensitive});
  EXPECT_TRUE(grid->SearchPanelFocused());
  {
    TDialogScript script;
    script.ExpectMessage(Format(SSearchStringNotFound, {String("ann")}), mrOk);
    Find("ann");
    EXPECT_TRUE(script.Done());
  }
  // Whole words: "Le" is no word of "Ann Lee".
  Input.Click(panel->OptionBox(soCaseSensitive));
  Input.Click(panel->OptionBox(soWholeWords));
  EXPECT_EQ(grid->Search()->Options(), TVnSearchOptions{soWholeWords});
  {
    TDialogScript script;
    script.ExpectMessage(Format(SSearchStringNotFound, {String("Le")}), mrOk);
    Find("Le", VK_F3, {ssCtrl});
    EXPECT_TRUE(script.Done());
  }
  Input.Click(panel->OptionBox(soWholeWords));
  people->Last();
  Find("Le", VK_F3, {ssCtrl});
  EXPECT_EQ(CurrentId(), 1);

  // Wrap around starts over without asking.
  Input.Click(panel->OptionBox(soWrapAround));
  Find("Dan", VK_F3, {ssCtrl});
  {
    TDialogScript script;
    Input.Key(VK_RETURN);
    Pump();
    EXPECT_EQ(script.Calls().size(), 0u);
    EXPECT_EQ(CurrentId(), 4);
  }

  // Filtering rows leaves the rows with a match.
  Input.Click(panel->OptionBox(soFilterRows));
  Find("Ann");
  EXPECT_TRUE(grid->Search()->FilterActive());
  EXPECT_EQ(dbtest::ScanIds(people), (std::vector<int>{1, 3}));
}

// While the rows are filtered, text typed on is filtered for once, when the keys are in the box,
// not once per key typed.
TEST_F(SearchPanel, TypingFiltersTheRowsOnceForTheTextTyped) {
  TVnDBGridSearchPanel* panel = Open();
  grid->Search()->SetIncremental(true);
  Input.Click(panel->OptionBox(soFilterRows));
  int filters = 0;
  grid->OnFilterUpdated = [&filters](TObject*) { ++filters; };
  panel->SearchList()->SelectAll();
  Input.Type("Ann");
  Pump();
  EXPECT_EQ(filters, 0) << "no filter while the keys are handled";
  Input.Wait(20);
  EXPECT_EQ(filters, 1);
  EXPECT_EQ(grid->Search()->Text(), "Ann");
  EXPECT_EQ(dbtest::ScanIds(people), (std::vector<int>{1, 3}));
  // Enter searches the text at once.
  Input.Type(" L");
  Input.Key(VK_RETURN);
  EXPECT_EQ(grid->Search()->Text(), "Ann L");
  EXPECT_EQ(dbtest::ScanIds(people), std::vector<int>{1});
  grid->OnFilterUpdated = nullptr;
}

// A key typed while the filter of the text before it runs is never kept waiting for it: the
// filter gives way as soon as the key waits, the key goes into the box at once, and the text it
// makes is filtered in the dropped one's place. A text the application sets filters whole.
TEST_F(SearchPanel, AKeyTypedWhileTheRowsAreFilteredIsHandledFirst) {
  for (int id = 5; id <= 400; ++id) {
    people->Append();
    people->FieldByName("ID")->SetAsInteger(id);
    people->FieldByName("Name")->SetAsString((id % 2 ? "Ann " : "Al ") + IntToStr(id));
    people->Post();
  }
  people->First();
  TVnDBGridSearchPanel* panel = Open();
  grid->Search()->SetIncremental(true);
  Input.Click(panel->OptionBox(soFilterRows));
  Pump();
  int filters = 0;
  grid->OnFilterUpdated = [&filters](TObject*) { ++filters; };
  // The names are read through a handler of the application's: each read is a record the filter
  // visited. The first read of a pass types "n", as the user would while the filter runs.
  int readsOfA = 0, readsWhenTyped = -1;
  bool typeNow = false;
  people->FieldByName("Name")->OnGetText = [&](TField* field, String& text, bool) {
    text = field->AsString();
    if (grid->Search()->Text() == "A") ++readsOfA;
    if (!typeNow) return;
    typeNow = false;
    readsWhenTyped = readsOfA;
    PostMessage(GetFocus(), WM_CHAR, 'n', 0);
  };
  panel->SearchList()->SelectAll();
  Input.Type("A");
  typeNow = true;
  Input.Wait(20);
  Input.Wait(20);
  ASSERT_GT(readsWhenTyped, 0) << "the filter did not run";
  EXPECT_EQ(panel->SearchList()->Text(), "An");
  EXPECT_EQ(grid->Search()->Text(), "An");
  EXPECT_EQ(filters, 1) << "the filter of \"A\" gave way, that of \"An\" ended";
  EXPECT_LT(readsOfA, readsWhenTyped + 20) << "the dropped filter read on";
  std::vector<int> expected{1, 3, 4};  // Dan too: the case is not compared
  for (int id = 5; id <= 400; id += 2) expected.push_back(id);
  EXPECT_EQ(dbtest::ScanIds(people), expected);

  // Set by the application, a text filters whole whatever waits.
  PostMessage(GetFocus(), WM_CHAR, 'x', 0);
  grid->Search()->SetText("Al");
  EXPECT_EQ(dbtest::ScanIds(people).size(), 198u);
  grid->OnFilterUpdated = nullptr;
  people->FieldByName("Name")->OnGetText = nullptr;
  Pump();
}

TEST_F(SearchPanel, TheOptionsMenuOffersWhatDoesNotFit) {
  // Wide: every box shows and the menu offers nothing.
  TVnDBGridSearchPanel* panel = Open();
  TMenuItem* items = panel->SearchMenu()->Items();
  for (TVnSearchOption option : {soCaseSensitive, soWholeWords, soWrapAround, soCurrentCol, soFilterRows})
    EXPECT_TRUE(Showing(panel->OptionBox(option))) << option;
  EXPECT_FALSE(panel->MoreOptionsButton()->Visible());
  EXPECT_EQ(items->VisibleCount(), 0);

  // Narrower: the boxes go from the right, each into the menu.
  grid->SetWidth(panel->OptionBox(soCurrentCol)->Left() + 40);
  Pump();
  EXPECT_TRUE(Showing(panel->OptionBox(soCaseSensitive)));
  EXPECT_FALSE(Showing(panel->OptionBox(soFilterRows)));
  EXPECT_FALSE(Showing(panel->OptionBox(soCurrentCol)));
  EXPECT_TRUE(panel->MoreOptionsButton()->Visible());
  EXPECT_TRUE(items->Items(9)->Visible());
  EXPECT_TRUE(items->Items(8)->Visible());
  EXPECT_FALSE(items->Items(5)->Visible());
  EXPECT_TRUE(panel->FindLastButton()->Visible());
  EXPECT_LE(panel->MoreOptionsButton()->Left() + panel->MoreOptionsButton()->Width(), panel->CloseButton()->Left());

  // The menu's option items check the boxes, which set the grid's options.
  Input.Click(panel->MoreOptionsButton());
  Pump();
  ASSERT_TRUE(panel->SearchMenu()->IsShowing());
  EXPECT_FALSE(items->Items(9)->Checked());
  Input.Click(CenterPoint(panel->SearchMenu()->ItemScreenRect(items->Items(9))));
  Pump();
  EXPECT_TRUE(panel->OptionBox(soFilterRows)->Checked());
  EXPECT_TRUE(grid->Search()->Options().Contains(soFilterRows));

  // Very narrow: the find buttons go too, and the search box gives up room.
  const Integer boxWidth = panel->SearchList()->Width();
  grid->SetWidth(panel->FindNextButton()->Left() + 20);
  Pump();
  EXPECT_FALSE(panel->FindNextButton()->Visible());
  EXPECT_TRUE(items->Items(0)->Visible());
  EXPECT_TRUE(items->Items(4)->Visible());
  EXPECT_LT(panel->SearchList()->Width(), boxWidth);
  // And wide again: everything comes back.
  grid->SetWidth(820);
  Pump();
  EXPECT_TRUE(panel->FindNextButton()->Visible());
  EXPECT_EQ(panel->SearchList()->Width(), boxWidth);
  EXPECT_EQ(items->VisibleCount(), 0);

  // An option the panel does not offer is neither shown nor in the menu.
  grid->Search()->SetVisibleOptions(DefaultVisibleSearchOptions - soWrapAround);
  panel = Panel();
  grid->SetWidth(200);
  Pump();
  EXPECT_FALSE(Showing(panel->OptionBox(soWrapAround)));
  EXPECT_FALSE(panel->SearchMenu()->Items()->Items(7)->Visible());
  EXPECT_TRUE(panel->SearchMenu()->Items()->Items(6)->Visible());
}

TEST_F(SearchPanel, IncrementalSearchFollowsTheTypingAndKeepsTheHistory) {
  grid->Search()->SetIncremental(true);
  Open();
  Input.Type("Da");
  Pump();
  EXPECT_EQ(CurrentId(), 4);
  EXPECT_EQ(grid->Search()->Text(), "Da");
  EXPECT_TRUE(History().empty());
}

TEST_F(SearchPanel, ItFollowsTheGridsSizePlaceDirectionAndStyle) {
  TVnDBGridSearchPanel* panel = Open();
  const Integer border = grid->Ctl3D() ? 2 : 1;
  grid->SetBounds(20, 30, 500, 250);
  Pump();
  EXPECT_EQ(panel->Left(), 20 + border);
  EXPECT_EQ(panel->Width(), 500 - 2 * border);
  EXPECT_EQ(panel->Top(), 30 + 250 - border - 31);
  EXPECT_EQ(panel->CloseButton()->Left(), panel->Width() - 27);

  // Over the cells: built again at the top.
  grid->Search()->SetPanelOnTop(true);
  panel = Panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Top(), 30 + border);
  EXPECT_EQ(panel->BevelEdges(), TBevelEdges{beBottom});

  // A grid only a few pixels high leaves the panel no height.
  grid->SetHeight(3);
  Pump();
  EXPECT_EQ(grid->SearchPanelHeight(), 0);
  grid->SetHeight(250);
  Pump();
  EXPECT_EQ(grid->SearchPanelHeight(), 31);

  // Right to left: the close button stands at the left end.
  grid->SetBiDiMode(bdRightToLeft);
  Pump();
  EXPECT_EQ(panel->BiDiMode(), bdRightToLeft);
  EXPECT_EQ(panel->CloseButton()->Left(), 4);
  EXPECT_GT(panel->SearchList()->Left(), panel->Width() / 2);

  // The gradient follows the grid's drawing style; a new style builds the panel again.
  grid->SetDrawingStyle(gdsClassic);
  Pump();
  EXPECT_FALSE(panel->Gradient()->Active());
  grid->SetDrawingStyle(gdsGradient);
  Pump();
  EXPECT_TRUE(panel->Gradient()->Active());
  auto alive = panel->AliveToken();
  grid->SetStyleName("Luna");
  Pump();
  EXPECT_FALSE(*alive);
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->StyleName(), "Luna");
  EXPECT_TRUE(grid->SearchPanelVisible());
}

TEST_F(SearchPanel, TheGridsFindKeysSearchOrOpenThePanel) {
  // Without a search text F3 opens the panel to take one.
  Input.Key(VK_F3);
  Pump();
  ASSERT_TRUE(grid->SearchPanelVisible());
  Input.Key(VK_ESCAPE);
  Pump();
  ASSERT_FALSE(grid->SearchPanelVisible());
  ASSERT_TRUE(grid->Focused());

  grid->Search()->SetText("Ann");
  const struct {
    TShiftState Shift;
    int Id;
    Integer Col;
  } keys[] = {
      {{}, 1, 1},                 // next: right of the current cell
      {{}, 3, 1},
      {{ssShift, ssAlt}, 1, 1},   // Shift before Alt: previous
      {{ssAlt}, 3, 1},            // last
      {{ssCtrl}, 1, 1},           // first
  };
  for (const auto& key : keys) {
    Input.Key(VK_F3, key.Shift);
    Pump();
    EXPECT_EQ(CurrentId(), key.Id);
    EXPECT_EQ(grid->SelectedIndex(), key.Col);
  }
  EXPECT_FALSE(grid->SearchPanelVisible());

  // With the search switched off Ctrl+F opens nothing.
  grid->Search()->SetActive(false);
  Input.Key('F', {ssCtrl});
  Pump();
  EXPECT_FALSE(grid->SearchPanelVisible());
}

TEST_F(SearchPanel, PanelVisibleShowsAndClosesIt) {
  grid->Search()->SetPanelVisible(true);
  EXPECT_TRUE(grid->SearchPanelVisible());
  grid->Search()->SetPanelVisible(false);
  EXPECT_FALSE(grid->SearchPanelVisible());
  EXPECT_EQ(grid->SearchPanel(), nullptr);
  // The grid goes while the released panel waits: nothing is freed twice.
  grid->Search()->SetPanelVisible(true);
  Input.Key(VK_ESCAPE);
  vcl::Free(grid);
  Pump();
}

}  // namespace
}  // namespace gridtest
