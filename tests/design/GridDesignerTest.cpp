// The grid designer window on a grid of a designed form: opening and reuse, the tab order and
// the registry, the Columns page, page changes, deletions, hints, the bars and the failure path.
#include <map>
#include <regex>
#include <sstream>

#include "grid/model/ColumnTitle.h"
#include "platform/ide/CollectionEditor.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/ui/Screen.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hints.h"
#include "design/GridDesignerPageLists.h"
#include "platform/rtl/FormFiles.h"
#include "platform/gfx/Resources.h"
#include "platform/stdctrls/Bevel.h"
#include "platform/stdctrls/ScrollBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/ui/Keys.h"
#include "tests/design/GridDesignerTestSupport.h"

namespace designtest {
namespace {

TEST_F(GridDesignerTest, OpensWithEveryPageBoundAndColumnsSixth) {
  TVnDBGridDesigner* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Caption(), "Grid1 Designer");
  EXPECT_EQ(window->PageControl->ActivePage(), window->DesignTabSheet);
  EXPECT_EQ(window->ColumnsPageControl->ActivePage(), window->ColumnTabSheet);
  // Index 5 is the sixth tab: the Columns sheet is moved there when the window opens, while Design
  // stays the active page.
  EXPECT_EQ(TabNames(window->PageControl)[5], "ColumnsTabSheet");
  // The stored form's own components, all inside the base form's client panel, and the scroll
  // box the window puts on each page: it holds the whole page, so that a page larger than the
  // window scrolls.
  Integer own = 0;
  // Counts every component that is a control inside the client panel, leaving out the panel
  // itself. Each page's scroll box is counted here too, which is why the expected total adds the
  // sheet count.
  for (Integer i = 0; i < window->ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(window->Components(i));
    if (control && control != window->Panel1 && window->Panel1->ContainsControl(control)) ++own;
  }
  Integer sheets = 0;
  // Each sheet of both page controls must hold exactly one control: a client-aligned scroll box
  // that carries the whole page. The inner loop also counts the sheets for the total below.
  for (TPageControl* pages : {window->PageControl, window->ColumnsPageControl})
    for (Integer i = 0; i < pages->PageCount(); ++i, ++sheets) {
      TTabSheet* sheet = pages->Pages(i);
      ASSERT_EQ(sheet->ControlCount(), 1) << sheet->Name();
      auto* box = dynamic_cast<TScrollBox*>(sheet->Controls(0));
      ASSERT_NE(box, nullptr) << sheet->Name();
      EXPECT_EQ(box->Align(), alClient) << sheet->Name();
    }
  // 1022 is the object count parsed from the stored form text in the next test. Only the scroll
  // boxes, one per sheet, may come on top of it.
  EXPECT_EQ(own, 1022 + sheets);
  // Every row of every page list must have a control under the name derived from it. Otherwise a
  // binding would point at nothing.
  for (const TPageRow& row : DesignerPageRows())
    ASSERT_NE(Find(window, RowControlName(row)), nullptr) << RowControlName(row);
  // The three check boxes no list binds stay hidden.
  for (const char* name : {"DesignFilterCheckBox", "HintsFilterHintsCheckBox", "HintsShowFilterHintsCheckBox"})
    EXPECT_FALSE(Find(window, name)->Visible()) << name;
}

// What the stored form says of its number boxes and bevel lines, read from the form text itself
// (opening the window loads the boxes with the grid's values).
TEST_F(GridDesignerTest, StoredFormPairsEveryNumberBoxWithAnUpDownAndRulesOffCheckBoxRuns) {
  // Reads the window's stored form from the RCDATA resources; Finally frees the stream on every
  // exit, including a failed assertion.
  TResourceStream* stream = new TResourceStream(AllModules, "TVNDBGRIDDESIGNER", RT_RCDATA);
  auto freeStream = Finally([&] { stream->Free(); });
  // Copies the resource bytes into a string stream so that the form text can be scanned one line
  // at a time.
  std::istringstream text(std::string(static_cast<const char*>(stream->Memory()), static_cast<size_t>(stream->Size())));
  std::map<std::string, std::string> classOf, textOf, associateOf;
  std::map<std::string, Integer> classes;
  std::string line, current;
  // Each "object Name: Class" line sets the current object; a later Text or Associate line is
  // credited to the most recent object header seen.
  while (std::getline(text, line)) {
    std::smatch m;
    if (std::regex_search(line, m, std::regex(R"(^\s*object (\w+): (\w+))"))) {
      current = m[1];
      classOf[current] = m[2];
      ++classes[m[2]];
    } else if (std::regex_search(line, m, std::regex(R"(^\s*Text = (.*)$)"))) {
      textOf[current] = m[1];
    } else if (std::regex_search(line, m, std::regex(R"(^\s*Associate = (\w+))"))) {
      associateOf[current] = m[1];
    }
  }
  Integer pairs = 0;
  // Each TUpDown must name an associate. That associate must be a TEdit whose stored text is the
  // quoted literal '0', since the grid's values are loaded only at open.
  for (auto& [name, cls] : classOf) {
    if (cls != "TUpDown") continue;
    SCOPED_TRACE(name);
    ASSERT_EQ(associateOf.count(name), 1u);
    EXPECT_EQ(classOf[associateOf[name]], "TEdit");
    EXPECT_EQ(textOf[associateOf[name]], "'0'");
    ++pairs;
  }
  // 59 number-box pairs, 28 bevels and 1022 objects in all. The last figure ties this test to the
  // component count checked on opening.
  EXPECT_EQ(pairs, 59);
  EXPECT_EQ(classes["TBevel"], 28);
  Integer total = 0;
  for (auto& [cls, count] : classes) total += count;
  EXPECT_EQ(total, 1022);
  // A bevel closes the check boxes above "FixedCols" on the Design page, over the box's label;
  // the colour box after its caption-less check box gets none.
  TVnDBGridDesigner* window = Open();
  // The rule is found by name, as the FixedCols control's name plus "Bevel". It must share that
  // control's parent and end at or above the top of the control's label.
  TControl* fixedCols = RowControl(window, pgDesign, "FixedCols");
  auto* rule = Find<TBevel>(window, fixedCols->Name() + "Bevel");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->Parent(), fixedCols->Parent());
  EXPECT_LE(rule->Top() + rule->Height(), Find(window, fixedCols->Name() + "Label")->Top());
  // No bevel exists for the colour box of Totals.SelectedColor, so this lookup must come back
  // empty.
  EXPECT_EQ(Find(window, RowControl(window, pgColors, "Totals.SelectedColor")->Name() + "Bevel"), nullptr);
}

TEST_F(GridDesignerTest, EveryPageListIsOfItsNamedClass) {
  TVnDBGridDesigner* window = Open();
  EXPECT_EQ(window->PropList->ClassName(), "TPageControlPropList");
  for (int p = 0; p < DesignerPageCount; ++p) {
    const auto page = static_cast<TDesignerPage>(p);
    SCOPED_TRACE(PageCaption(page));
    // The class name each page asks for must be registered, and under that same name.
    const TClass cls = GetClass(PageListClassName(page));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->ClassName(), PageListClassName(page));
    TPropList* list = window->PropList->FindList(Find<TTabSheet>(window, PageSheetName(page)));
    ASSERT_NE(list, nullptr);
    // The list bound to the page's sheet must be exactly the registered class, not some other
    // descendant.
    EXPECT_EQ(list->ClassType(), cls);
    // Each on the designer's own typed list of its kind.
    const TClass base = page < pgColumns    ? IDEDesigner::TVnDBGridPropList::StaticClass()
                        : page == pgColumns ? IDEDesigner::TVnDBGridColumnsPropList::StaticClass()
                        : page == pgColumnTotal ? IDEDesigner::TVnColumnTotalPropList::StaticClass()
                                                : IDEDesigner::TVnColumnPropList::StaticClass();
    // The base depends on the page's position in the enum. Pages before pgColumns take the grid
    // list; pgColumns and pgColumnTotal have their own bases; every later page takes the column
    // list.
    EXPECT_TRUE(list->InheritsFrom(base));
  }
}

namespace custom {
// A developer's own Layout page: registered under the page's name, it takes the page over and
// adds a rule of its own to the page's.
class TLayoutPropList : public IDEDesigner::TLayoutPropList {
  VCL_CLASS(TLayoutPropList, IDEDesigner::TLayoutPropList)
 public:
  using IDEDesigner::TLayoutPropList::TLayoutPropList;
  // Runs the page's own enabling rules first and only then disables Width. Whatever the inherited
  // rules decide, Width therefore ends up off.
  void UpdateEnabled() override {
    inherited::UpdateEnabled();
    for (Integer i = 0; i < ItemCount(); ++i)
      if (Items(i)->PropName() == "Width") Items(i)->SetEnabled(false);
  }
};
}  // namespace custom

TEST_F(GridDesignerTest, ARegisteredDescendantTakesItsPageOver) {
  // Registering under the stock page's class name makes the designer build this class for Layout.
  // Unregistering in Finally gives later tests the stock list back.
  RegisterClass(custom::TLayoutPropList::StaticClass());
  auto unregister = Finally([] { UnRegisterClass(custom::TLayoutPropList::StaticClass()); });
  TVnDBGridDesigner* window = Open();
  TPropList* list = window->PropList->FindList(Find<TTabSheet>(window, PageSheetName(pgLayout)));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ClassType(), custom::TLayoutPropList::StaticClass());
  ShowPage(window, pgLayout);
  // Width is disabled by the descendant's extra rule, while Left keeps its normal state. This
  // shows the inherited rules still run.
  EXPECT_FALSE(RowControl(window, pgLayout, "Width")->Enabled());
  EXPECT_TRUE(RowControl(window, pgLayout, "Left")->Enabled());
}

TEST_F(GridDesignerTest, OpeningAgainBringsTheSameWindowBesideTheForm) {
  TVnDBGridDesigner* window = Open();
  form->SetBounds(40, 30, 300, 200);
  // A second open for the same grid must return the existing window and place it beside the form.
  // With the form at left 40 and width 300, the window goes to left 340, top 30, at the form's
  // height.
  TVkDesigner* again = IDEDesignEd::ShowVkDesignerClass(designer, grid, TVnDBGridDesigner::StaticClass(), form);
  EXPECT_EQ(again, window);
  EXPECT_EQ(IDEDesignEd::OpenVkDesigners().size(), 1u);
  EXPECT_EQ(window->Top(), 30);
  EXPECT_EQ(window->Left(), 340);
  EXPECT_EQ(form->Height(), window->Height());
  // Another grid of the same form gets its own window.
  TVnDBGrid* other = PlaceGrid(people, "Grid2");
  // A second grid on the same form is a different component, so it gets a window of its own, and
  // two designers are then open.
  EXPECT_NE(ShowVnDBGridDesigner(designer, other, false), window);
  EXPECT_EQ(IDEDesignEd::OpenVkDesigners().size(), 2u);
}

TEST_F(GridDesignerTest, OpenedBesideTheColumnsEditorJustShown) {
  TCollectionEditor* columns = ShowCollectionEditor(designer, grid, grid->Columns(), "Columns");
  Pump();
  // The columns editor has to be the active form, because that is what Open(true) places the
  // window beside.
  ASSERT_EQ(Screen->ActiveForm(), columns);
  TVnDBGridDesigner* window = Open(true);
  EXPECT_EQ(window->Top(), columns->Top());
  // The window sits right of the editor: its Left is the editor's Left plus its Width, at the
  // editor's Top and height.
  EXPECT_EQ(window->Left(), columns->Left() + columns->Width());
  EXPECT_EQ(columns->Height(), window->Height());
  columns->Free();
}

TEST_F(GridDesignerTest, WindowStateAndTabOrderSurviveClosing) {
  TVnDBGridDesigner* window = Open();
  window->SetBounds(123, 45, window->Width(), window->Height());
  // Toggles Save Tabs on and the status bar off, then moves Links to tab 0 and makes Hints active.
  // Closing must then write all of these settings.
  window->SaveTabsCmd->Execute();
  window->StatusBarCmd->Execute();
  window->LinksTabSheet->SetPageIndex(0);
  window->PageControl->SetActivePage(Find<TTabSheet>(window, "HintsTabSheet"));
  CloseWindow(window);
  EXPECT_TRUE(IDEDesignEd::OpenVkDesigners().empty());
  EXPECT_EQ(RegistryValue("Left"), "123");
  EXPECT_EQ(RegistryValue("Top"), "45");
  EXPECT_EQ(RegistryValue("SaveTabs"), "1");
  EXPECT_EQ(RegistryValue("StatusBar"), "0");
  // Tabs1 begins with the active page, then follows the tab order. The three names of 14
  // characters each give exactly 42: "HintsTabSheet;" plus "LinksTabSheet;" plus "LayoutTabSheet".
  EXPECT_EQ(RegistryValue("Tabs1").substr(0, 42), "HintsTabSheet;LinksTabSheet;LayoutTabSheet");
  EXPECT_EQ(RegistryValue("Tabs2").substr(0, 15), "ColumnTabSheet;");

  window = Open();
  EXPECT_EQ(window->Left(), 123);
  EXPECT_EQ(window->Top(), 45);
  EXPECT_TRUE(window->SaveTabsCmd->Checked());
  EXPECT_FALSE(window->StatusBar1->Visible());
  // After reopening, Links is back in front and Hints is active again, read back from those
  // values.
  EXPECT_EQ(TabNames(window->PageControl)[0], "LinksTabSheet");
  EXPECT_EQ(window->PageControl->ActivePage()->Name(), "HintsTabSheet");
}

TEST_F(GridDesignerTest, StoredTabOrderIsReadBackNamedPagesFirst) {
  struct Case {
    const char* stored;
    std::vector<std::string> first;  // the first tabs afterwards
    const char* active;
  } cases[] = {
      {"SearchTabSheet;SearchTabSheet;GoneTabSheet;LayoutTabSheet", {"SearchTabSheet", "LayoutTabSheet"},
       "SearchTabSheet"},
      {"", {"LayoutTabSheet", "SpacesTabSheet"}, "DesignTabSheet"},
      // A column sheet is not a page of the outer page control, nor is a group box.
      {"ColumnTabSheet;ColumnTabSheet;ColumnGroupBox;FontsTabSheet", {"FontsTabSheet", "LayoutTabSheet"},
       "DesignTabSheet"},
      {"LinksTabSheet", {"LayoutTabSheet", "SpacesTabSheet"}, "LinksTabSheet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    {
      TRegistryIniFile* ini = TRegistryIniFile::Create(BaseRegistryKey() + "\\Property Editors\\Varnix Designer");
      auto freeIni = Finally([&] { ini->Free(); });
      // Erasing the section first means each case sees only its own Tabs1, with Save Tabs on.
      ini->EraseSection("TVnDBGridDesigner");
      ini->WriteBool("TVnDBGridDesigner", "SaveTabs", true);
      ini->WriteString("TVnDBGridDesigner", "Tabs1", c.stored);
    }
    TVnDBGridDesigner* window = Open();
    const std::vector<std::string> names = TabNames(window->PageControl);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + c.first.size()), c.first);
    // Whatever was stored, all 16 outer pages are still there, none lost or doubled.
    EXPECT_EQ(names.size(), 16u);
    EXPECT_EQ(window->PageControl->ActivePage()->Name(), c.active);
    window->Free();
  }
}

TEST_F(GridDesignerTest, DraggingATabMovesItsPage) {
  TVnDBGridDesigner* window = Open();
  TPageControl* pages = window->PageControl;
  auto tabPoint = [&](Integer tab) {
    const TRect r = pages->TabRect(tab);
    return pages->ClientToScreen(TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  };
  // Layout (tab 0) dropped on Fonts (tab 7, after Columns moved sixth).
  ASSERT_EQ(TabNames(pages)[7], "FontsTabSheet");
  // Drags tab 0 onto tab 7 in 8 steps. Layout lands at index 7, Spaces shifts into index 0, and
  // the dragged page becomes active.
  Input.Drag(tabPoint(0), tabPoint(7), 8);
  Pump();
  EXPECT_EQ(pages->ActivePage()->Name(), "LayoutTabSheet");
  EXPECT_EQ(TabNames(pages)[7], "LayoutTabSheet");
  EXPECT_EQ(TabNames(pages)[0], "SpacesTabSheet");
  // Only a page control's own tabs are accepted.
  bool accept = true;
  // A drag whose source is the other page control is refused, so tabs never move between the two
  // controls.
  window->PageControlDragOver(pages, window->ColumnsPageControl, 0, 0, dsDragMove, accept);
  EXPECT_FALSE(accept);
}

TEST_F(GridDesignerTest, ClosingWithoutSaveTabsErasesTheStoredOrder) {
  {
    TRegistryIniFile* ini = TRegistryIniFile::Create(BaseRegistryKey() + "\\Property Editors\\Varnix Designer");
    auto freeIni = Finally([&] { ini->Free(); });
    ini->WriteString("TVnDBGridDesigner", "Tabs1", "LinksTabSheet;LinksTabSheet");
    ini->WriteString("TVnDBGridDesigner", "Tabs2", "ColumnLinksTabSheet;ColumnLinksTabSheet");
    // An unknown value in the section must also be removed when the window closes.
    ini->WriteString("TVnDBGridDesigner", "Stale", "left by an older build");
  }
  TVnDBGridDesigner* window = Open();
  // Not read while Save Tabs is off.
  EXPECT_EQ(TabNames(window->PageControl)[0], "LayoutTabSheet");
  EXPECT_EQ(window->PageControl->ActivePage(), window->DesignTabSheet);
  CloseWindow(window);
  EXPECT_EQ(RegistryValue("Tabs1"), "<none>");
  EXPECT_EQ(RegistryValue("Tabs2"), "<none>");
  // Closing with Save Tabs off is expected to clear both tab orders and the unknown value, and to
  // write SaveTabs as 0.
  EXPECT_EQ(RegistryValue("Stale"), "<none>");
  EXPECT_EQ(RegistryValue("SaveTabs"), "0");
}

TEST_F(GridDesignerTest, APageChangeLoadsOnlyThatPage) {
  TVnDBGridDesigner* window = Open();
  auto* left = Find<TEdit>(window, "LayoutLeftEdit");
  auto* columnWidth = Find<TEdit>(window, "ColumnControlWidthEdit");
  // Before its page is shown, the Left box still holds the stored text "0", not the grid's value.
  EXPECT_EQ(left->Text(), "0");
  Input.Click(window->PageControl, TPoint(window->PageControl->TabRect(0).Left + 6, window->PageControl->TabRect(0).Top + 6));
  Pump();
  ASSERT_EQ(window->PageControl->ActivePage()->Name(), "LayoutTabSheet");
  // Clicking the Layout tab loads only that page: Left now shows the grid's 8, while the column
  // Width box still shows 0.
  EXPECT_EQ(left->Text(), "8");
  EXPECT_EQ(columnWidth->Text(), "0");
  // A column page change loads that column page, not the grid pages.
  grid->SetLeft(20);
  window->PageControl->SetActivePage(window->ColumnsTabSheet);
  window->PageControlChange(window->PageControl);
  window->ColumnsPageControl->SetActivePage(Find<TTabSheet>(window, "ColumnControlTabSheet"));
  window->PageControlChange(window->ColumnsPageControl);
  EXPECT_EQ(columnWidth->Text(), IntToStr(grid->Columns()->GetColumn(0)->Width()));
  EXPECT_EQ(left->Text(), "8");
  // The IDE selects what the page shows: the chosen column, its title on the title page, the
  // grid on a grid page.
  ASSERT_TRUE(window->IsActive());
  TVnColumn* column = grid->Columns()->GetColumn(0);
  // The selection follows the page: the chosen column on a column page, its title on the title
  // page, the grid on a grid page.
  EXPECT_TRUE(designer->Selection().Contains(column));
  window->ColumnsPageControl->SetActivePage(Find<TTabSheet>(window, "ColumnTitleTabSheet"));
  window->PageControlChange(window->ColumnsPageControl);
  EXPECT_TRUE(designer->Selection().Contains(column->Title()));
  window->PageControl->SetActivePage(window->LinksTabSheet);
  window->PageControlChange(window->PageControl);
  EXPECT_TRUE(designer->Selection().Contains(grid));
}

TEST_F(GridDesignerTest, ColumnsSheetListsTheColumnsTheColumnsEditorLists) {
  grid->Columns()->SetState(csDefault);
  TVnDBGridDesigner* window = Open();
  window->PageControl->SetActivePage(window->ColumnsTabSheet);
  window->PageControlChange(window->PageControl);
  // The default columns, one for each field, as the columns editor shows them.
  ASSERT_EQ(grid->Columns()->State(), csDefault);
  EXPECT_TRUE(window->ColumnsTabSheet->Visible());
  // With default columns, one per field, the combo lists as many entries as the grid has columns.
  EXPECT_EQ(window->ColumnDisplayNameComboBox->Items()->Count(), grid->Columns()->Count());
  EXPECT_GT(grid->Columns()->Count(), 0);
  window->Free();

  grid->Columns()->RebuildColumns();
  ASSERT_EQ(grid->Columns()->State(), csCustomized);
  window = Open();
  window->PageControl->SetActivePage(window->ColumnsTabSheet);
  window->PageControlChange(window->PageControl);
  EXPECT_TRUE(window->ColumnsTabSheet->Visible());
  // After the rebuild the columns are customized, and the combo lists three entries written as
  // "index - DisplayName", starting at "0 - ID".
  EXPECT_EQ(window->ColumnDisplayNameComboBox->Items()->Count(), 3);
  EXPECT_EQ(window->ColumnDisplayNameComboBox->Text(), "0 - ID");
  EXPECT_TRUE(window->ColumnTabSheet->Visible());
}

// A column chosen in the columns editor or the inspector is the one the Columns page shows and
// edits, chosen before or after the page opens.
TEST_F(GridDesignerTest, TheColumnChosenElsewhereIsTheOneTheColumnsPageEdits) {
  TVnDBGridDesigner* window = Open();
  // Column 2 is chosen before the title page is shown, and column 1 while it is shown; the page
  // must follow both choices.
  designer->SelectComponent(grid->Columns()->GetColumn(2));
  Pump();
  ShowPage(window, pgColumnTitle);
  EXPECT_EQ(window->ColumnDisplayNameComboBox->Text(), "2 - " + grid->Columns()->GetColumn(2)->DisplayName());
  designer->SelectComponent(grid->Columns()->GetColumn(1));
  Pump();
  EXPECT_EQ(window->ColumnDisplayNameComboBox->Text(), "1 - " + grid->Columns()->GetColumn(1)->DisplayName());
  // What is typed goes to that column.
  auto* caption = dynamic_cast<TCustomEdit*>(RowControl(window, pgColumnTitle, "Title.Caption"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Text(), grid->Columns()->GetColumn(1)->Title()->Caption());
  caption->SetFocus();
  caption->SelectAll();
  // Typing replaces the selected caption, and Enter commits it. Only column 1, the chosen one, may
  // take the new text.
  Input.Type("Full name");
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_EQ(grid->Columns()->GetColumn(1)->Title()->Caption(), "Full name");
  EXPECT_NE(grid->Columns()->GetColumn(0)->Title()->Caption(), "Full name");
  EXPECT_NE(grid->Columns()->GetColumn(2)->Title()->Caption(), "Full name");
}

TEST_F(GridDesignerTest, ADeletedColumnReloadsTheColumnPagesAndTheDeletedGridClosesTheWindow) {
  TVnDBGridDesigner* window = Open();
  window->PageControl->SetActivePage(window->ColumnsTabSheet);
  window->PageControlChange(window->PageControl);
  ASSERT_EQ(window->ColumnDisplayNameComboBox->Text(), "0 - ID");
  // Freeing column 0 leaves the window open. After a reload, the former column 1, "Name", is
  // listed as index 0.
  grid->Columns()->GetColumn(0)->Free();
  Pump();
  ASSERT_EQ(IDEDesignEd::OpenVkDesigners().size(), 1u);
  window->UpdatePropList();
  EXPECT_EQ(window->ColumnDisplayNameComboBox->Text(), "0 - Name");
  // Freeing the grid itself must close its designer, leaving none open.
  vcl::Free(grid);
  grid = nullptr;
  Pump();
  EXPECT_TRUE(IDEDesignEd::OpenVkDesigners().empty());
}

// A designer whose list cannot be made.
class TFailingDesigner : public TVkDesigner {
  VCL_CLASS(TFailingDesigner, TVkDesigner)
 public:
  using TVkDesigner::TVkDesigner;
  // Throws while the window is being built, which exercises the failure path of opening.
  void CreatePropList() override { throw EInvalidOperation("no list for this component"); }
};

TEST_F(GridDesignerTest, AFailureWhileCreatingFreesTheWindowAndReachesTheCaller) {
  // The exception must reach the caller of ShowVkDesignerClass.
  EXPECT_THROW(IDEDesignEd::ShowVkDesignerClass(designer, grid, TFailingDesigner::StaticClass(), nullptr),
               EInvalidOperation);
  Pump();
  EXPECT_TRUE(IDEDesignEd::OpenVkDesigners().empty());
  // Besides the open list, no TVkDesigner may remain among the Application's components, so the
  // half-built window was freed. The loop also guards against a null Application.
  for (Integer i = 0; Application && i < Application->ComponentCount(); ++i) {
    EXPECT_FALSE(Is<TVkDesigner>(Application->Components(i)));
  }
}

TEST_F(GridDesignerTest, HintsGoToTheStatusBarWhileActiveAndTheHandlerComesBack) {
  Integer ideHints = 0;
  // Stands in for the IDE's own hint handler and counts its calls; Finally clears the handler
  // after the test.
  Application->OnShowHint = [&](String&, bool&, THintInfo&) { ++ideHints; };
  auto restore = Finally([] { Application->OnShowHint = nullptr; });
  TVnDBGridDesigner* window = Open();
  // Activating the window installs its own hint handler in place of the IDE's.
  window->FormActivate(window);
  THintInfo info;
  info.HintControl = Find<TControl>(window, "DesignOptionsdgTitlesCheckBox");
  String hint = "Options: dgTitles|Shows the title row";
  bool canShow = true;
  Application->OnShowHint(hint, canShow, info);
  // For a control of the window, the long part of the hint after '|' goes to the status bar. The
  // pop-up hint is suppressed.
  EXPECT_FALSE(canShow);
  EXPECT_EQ(window->StatusBar1->SimpleText(), "Shows the title row");
  // A button of the tool bar shows its tool tip and says the same on the status bar.
  for (Integer i = 0; i < window->ToolBar1->ButtonCount(); ++i) {
    TToolButton* button = window->ToolBar1->Buttons(i);
    if (!button->Visible() || button->Style() == tbsSeparator) continue;
    SCOPED_TRACE(button->Name());
    EXPECT_FALSE(button->Hint().empty());
    info.HintControl = button;
    hint = button->Hint();
    canShow = true;
    Application->OnShowHint(hint, canShow, info);
    // Tool buttons keep their pop-up tool tips, and the long hint also goes to the status bar.
    EXPECT_TRUE(canShow);
    EXPECT_EQ(window->StatusBar1->SimpleText(), GetLongHint(button->Hint()));
  }
  // A hint of another form is left alone.
  info.HintControl = grid;
  canShow = true;
  Application->OnShowHint(hint, canShow, info);
  // A hint from another form is allowed to show. The IDE handler's count stays 0 while the window
  // is active.
  EXPECT_TRUE(canShow);
  EXPECT_EQ(ideHints, 0);
  // Destroyed while active: the IDE's handler is back.
  window->Free();
  // After the window is destroyed, the IDE's handler is called again, so the count becomes 1.
  Application->OnShowHint(hint, canShow, info);
  EXPECT_EQ(ideHints, 1);
}

TEST_F(GridDesignerTest, HidingTheStatusBarKeepsTheContentHeight) {
  TVnDBGridDesigner* window = Open();
  const Integer panel = window->Panel1->Height();
  const Integer client = window->ClientHeight();
  window->StatusBarCmd->Execute();
  Pump();
  EXPECT_FALSE(window->StatusBar1->Visible());
  EXPECT_EQ(window->Panel1->Height(), panel);
  // Hiding the status bar shrinks the client area by the bar's height, while the content panel
  // keeps its height; hiding the tool bar keeps it as well.
  EXPECT_EQ(window->ClientHeight(), client - window->StatusBar1->Height());
  window->ToolbarCmd->Execute();
  Pump();
  EXPECT_EQ(window->Panel1->Height(), panel);
}

TEST_F(GridDesignerTest, EnableAllIsAppliedAndRemembered) {
  TVnDBGridDesigner* window = Open();
  window->EnableAllCmd->Execute();
  EXPECT_TRUE(window->PropList->AllEnabled());
  CloseWindow(window);
  // Enable All is written to the registry on close and applied again when the window reopens.
  EXPECT_EQ(RegistryValue("EnableAll"), "1");
  window = Open();
  EXPECT_TRUE(window->EnableAllCmd->Checked());
  EXPECT_TRUE(window->PropList->AllEnabled());
  // Even with everything enabled, the unbound filter check box stays hidden.
  EXPECT_FALSE(Find(window, "DesignFilterCheckBox")->Visible());
}

}  // namespace
}  // namespace designtest
