// The grid's construction and destruction: defaults, owned objects, factories, failures.
#include "GridTestSupport.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Application.h"

using namespace gridtest;

namespace {

// Adds nothing to GridFormTest; each test places its grids on the fixture's form.
class GridConstruction : public GridFormTest {};

TEST_F(GridConstruction, OptionWordsAndFieldsHaveTheirDefaults) {
  TVnDBGrid* grid = PlaceGrid();
  const struct {
    const char* Name;
    uint64_t Actual;
    uint64_t Expected;
  } masks[] = {
      {"Options", grid->Options().ToMask(), 0x0A1FECFD},
      {"OptionsEx", grid->OptionsEx().ToMask(), 0x0477A3C0},
      {"OptionsExt", grid->OptionsExt().ToMask(), 0x6078},
      {"DrawingOptions", grid->DrawingOptions().ToMask(), 127},
      {"HintOptions", grid->HintOptions().ToMask(), 0x1017},
      {"ResizeOptions", grid->ResizeOptions().ToMask(), 15},
      {"MultiSelectOptions", grid->MultiSelectOptions().ToMask(), 1u << msRows},
      {"SystemStyleElements", grid->SystemStyleElements().ToMask(), 0x1F},
      {"ToolMenuItems", grid->ToolMenuItems().ToMask(), 0x1FAB},
      {"ToolMenuSubItems", grid->ToolMenuSubItems().ToMask(), 0x3FFFFF},
      {"ToolMenuSubItemsEx", grid->ToolMenuSubItemsEx().ToMask(), 0x3FF},
  };
  // One check per row, with the set's name streamed in so a failure says which mask differs.
  for (const auto& m : masks) EXPECT_EQ(m.Actual, m.Expected) << m.Name;

  EXPECT_EQ(grid->IndicatorWidth(), 20);
  EXPECT_EQ(grid->FillerIndex(), -7);
  EXPECT_TRUE(grid->FillerButton());
  EXPECT_EQ(grid->FillerColor(), clBtnFace);
  EXPECT_EQ(grid->HeaderColor(), clBtnFace);
  EXPECT_EQ(grid->LinesCount(), 1);
  EXPECT_EQ(grid->LinesCountMin(), 1);
  EXPECT_EQ(grid->LinesCountMax(), -1);
  EXPECT_EQ(grid->TitleLinesCount(), 1);
  EXPECT_EQ(grid->HeaderLinesCount(), 1);
  EXPECT_EQ(grid->DefaultWidthMin(), -1);
  EXPECT_EQ(grid->StretchWidthMax(), -1);
  EXPECT_EQ(grid->EditorColor(), clNone);
  EXPECT_EQ(grid->StripeColor(), clNone);
  EXPECT_EQ(grid->SelectionColor(), clDefault);
  EXPECT_EQ(grid->HighlightText(), clDefault);
  EXPECT_EQ(grid->FixedStyle(), fsDefault);
  EXPECT_EQ(grid->FixedTheme(), ftDefault);
  EXPECT_EQ(grid->ScrollBars(), ssBoth);
  EXPECT_EQ(grid->TCustomGrid::ScrollBars(), ssHorizontal);  // the grid draws its own vertical bar
  EXPECT_EQ(grid->MultiSelect(), msRows);
  EXPECT_EQ(grid->Color(), clWindow);
  EXPECT_FALSE(grid->ParentColor());
  EXPECT_TRUE(grid->DoubleBuffered());
  EXPECT_TRUE(grid->DefaultDrawing());
  EXPECT_FALSE(grid->TCustomGrid::DefaultDrawing());  // the grid paints its cells itself
  EXPECT_TRUE(grid->ParentCustomHint());
  EXPECT_TRUE(grid->Ctl3DAuto());
  EXPECT_EQ(grid->WheelScrollRows(), 0);
  EXPECT_EQ(grid->Columns()->State(), csDefault);
  // An offset of 1 matches the indicator column at raw index 0, as the index test below shows.
  EXPECT_EQ(grid->IndicatorOffset(), 1);
}

// SysLocale is saved and restored by Finally. The Korean grid's Options mask differs from the
// non-Korean one in a single bit, 0x2.
TEST_F(GridConstruction, KoreanLocaleAlwaysShowsTheEditor) {
  const TSysLocale saved = SysLocale;
  auto restore = Finally([&] { SysLocale = saved; });
  SysLocale.PriLangID = LangKorean;
  TVnDBGrid* korean = PlaceGrid(nullptr, "Korean");
  EXPECT_EQ(korean->Options().ToMask(), 0x0A1FECFFu);
  // A non-Korean primary language id gives back the plain default mask.
  SysLocale.PriLangID = 7;
  TVnDBGrid* german = PlaceGrid(nullptr, "German");
  EXPECT_EQ(german->Options().ToMask(), 0x0A1FECFDu);
}

// Every helper object points back to its grid; the gradient is the one that names it through
// Control rather than Grid.
TEST_F(GridConstruction, OwnedObjectsKnowTheirGrid) {
  TVnDBGrid* grid = PlaceGrid();
  EXPECT_EQ(grid->Columns()->Grid(), grid);
  EXPECT_EQ(grid->DataLink()->Grid(), grid);
  EXPECT_EQ(grid->FilterGrid()->Grid(), grid);
  EXPECT_EQ(grid->Search()->Grid(), grid);
  EXPECT_EQ(grid->TreeView()->Grid(), grid);
  EXPECT_EQ(grid->GridStyle()->Grid(), grid);
  EXPECT_EQ(grid->ScrollProp()->Grid(), grid);
  EXPECT_EQ(grid->Settings()->Grid(), grid);
  EXPECT_EQ(grid->Totals()->Grid(), grid);
  ASSERT_NE(grid->Totals()->DataLink(), nullptr);
  EXPECT_EQ(grid->Totals()->DataLink()->Grid(), grid);
  EXPECT_EQ(grid->Gradient()->Control(), grid);
  EXPECT_EQ(grid->SelectedRows()->Grid(), grid);
  EXPECT_EQ(grid->SelectedCols()->Grid(), grid);
  ASSERT_NE(grid->TitleFont(), nullptr);
  ASSERT_NE(grid->HeaderFont(), nullptr);
}

// A descendant substitutes its own classes through the factories.
class TSearchOfMine : public TVnDBGridSearch {
  VCL_CLASS(TSearchOfMine, TVnDBGridSearch)
 public:
  using TVnDBGridSearch::TVnDBGridSearch;
};
class TTotalLinkOfMine : public TVnTotalDataLink {
  VCL_CLASS(TTotalLinkOfMine, TVnTotalDataLink)
 public:
  using TVnTotalDataLink::TVnTotalDataLink;
};
class TColumnOfMine : public TVnColumn {
  VCL_CLASS(TColumnOfMine, TVnColumn)
 public:
  using TVnColumn::TVnColumn;
};
class TGridOfMine : public TVnDBGrid {
  VCL_CLASS(TGridOfMine, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  TVnDBGridSearch* CreateSearch() override { return TSearchOfMine::Create(this); }
  TVnTotalDataLink* CreateTotalDataLink() override { return TTotalLinkOfMine::Create(this); }
  // The collection is created with TColumnOfMine as its item class, so Add returns that class.
  TVnDBGridColumns* CreateColumns() override { return TVnDBGridColumns::Create(this, TColumnOfMine::StaticClass()); }
};

TEST_F(GridConstruction, FactoriesOfADescendantAreHonoured) {
  auto* grid = PlaceGrid<TGridOfMine>();
  EXPECT_TRUE(Is<TSearchOfMine>(grid->Search()));
  EXPECT_TRUE(Is<TTotalLinkOfMine>(grid->Totals()->DataLink()));
  EXPECT_TRUE(Is<TColumnOfMine>(grid->Columns()->Add()));
}

TEST_F(GridConstruction, ClassesOfTheLayersAboveAreNilUntilInstalled) {
  TVnDBGrid* grid = PlaceGrid();
  EXPECT_EQ(grid->GetFilterFormClass(), nullptr);
  EXPECT_EQ(grid->GetFilterListClass(), nullptr);
  EXPECT_EQ(grid->GetSearchPanelClass(), nullptr);
  EXPECT_EQ(grid->GetToolMenu(), nullptr);

  // Installed classes are answered; a tool menu is made once, owned by the grid.
  TGridClassHooks saved = GridClassHooks();
  // The global hooks are copied and restored, so the classes installed here do not leak into other
  // tests.
  auto restore = Finally([&] { GridClassHooks() = saved; });
  GridClassHooks().ToolMenuClass = TPopupMenu::StaticClass();
  GridClassHooks().SearchPanelClass = TPopupMenu::StaticClass();
  // The tool menu is created from the hook class on the first call, owned by the grid; the second
  // call returns the same object.
  TPopupMenu* menu = grid->GetToolMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Owner(), grid);
  EXPECT_EQ(grid->GetToolMenu(), menu);
  EXPECT_EQ(grid->GetSearchPanelClass(), TPopupMenu::StaticClass());
}

// A factory that fails: the grid frees what it built (the sanitizers see leaks) and the error
// reaches the caller.
class TFailingGrid : public TVnDBGrid {
  VCL_CLASS(TFailingGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  // Throws partway through construction, after earlier owned objects may already exist.
  TVnDBGridSettings* CreateSettings() override { throw EInvalidGridOperation("no settings today"); }
};

TEST_F(GridConstruction, AFailedConstructionReleasesWhatItBuilt) {
  EXPECT_THROW(TFailingGrid::Create(form), EInvalidGridOperation);
  // No component is left on the form, so nothing from the failed grid stays registered with its
  // owner.
  EXPECT_EQ(form->ComponentCount(), 0);
}

// Destruction steps that fail are reported and do not stop the destruction.
class TFailingSettings : public TVnDBGridSettings {
  VCL_CLASS(TFailingSettings, TVnDBGridSettings)
 public:
  using TVnDBGridSettings::TVnDBGridSettings;
  void AutoSaveLayout() override { throw EInvalidGridOperation("disk full"); }
};
class TGridFailingOnDestroy : public TVnDBGrid {
  VCL_CLASS(TGridFailingOnDestroy, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  TVnDBGridSettings* CreateSettings() override { return TFailingSettings::Create(this); }
  // A second destruction step that fails, separate from the settings' layout save.
  void ChangeDataSetFilter(bool, const String&, const TFilterRecordEvent&, const String&) override {
    throw EDatabaseError("filter refused");
  }
};

// The handler gathers messages in order, so the expected vector also checks that the filter
// failure is reported before the layout save failure.
TEST_F(GridConstruction, DestructionReportsFailuresAndGoesOn) {
  std::vector<String> reported;
  auto saved = Application->OnException;
  auto restore = Finally([&] { Application->OnException = saved; });
  Application->OnException = [&](TObject* sender, Exception* e) {
    EXPECT_TRUE(Is<TGridFailingOnDestroy>(sender));
    reported.push_back(e->Message());
  };
  auto* grid = PlaceGrid<TGridFailingOnDestroy>();
  // Active settings plus a customized column make destruction call AutoSaveLayout, which throws.
  grid->Settings()->SetActive(true);
  grid->Columns()->Add()->SetFieldName("X");  // customized columns are saved on destruction
  EXPECT_NO_THROW(grid->Free());
  EXPECT_EQ(reported, (std::vector<String>{"filter refused", "disk full"}));
}

// With the indicator, raw column 1 is data column 0, and ColCount 4 is three fields plus the
// indicator. Without it the two index spaces coincide and ColCount drops to 3.
TEST_F(GridConstruction, ColumnIndexSpacesFollowTheIndicator) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  EXPECT_EQ(grid->RawToDataColumn(1), 0);
  EXPECT_EQ(grid->DataToRawColumn(0), 1);
  EXPECT_EQ(grid->ColCount(), 4);
  grid->SwitchOptions(TVnDBGridOptions{dgIndicator}, false);
  EXPECT_EQ(grid->RawToDataColumn(1), 1);
  EXPECT_EQ(grid->DataToRawColumn(0), 0);
  EXPECT_EQ(grid->ColCount(), 3);
}

}  // namespace

namespace {

// The grid's, title, header and totals fonts follow the form font while ParentFont holds. Changing
// TitleFont clears ParentFont, so the title stays at 8 when the form moves to 15.
TEST_F(GridConstruction, TitleFontsFollowTheGridFontUntilChanged) {
  TVnDBGrid* grid = PlaceGrid();
  form->Font()->SetSize(13);
  EXPECT_EQ(grid->Font()->Size(), 13);
  EXPECT_EQ(grid->TitleFont()->Size(), 13);
  EXPECT_EQ(grid->HeaderFont()->Size(), 13);
  EXPECT_EQ(grid->Totals()->Font()->Size(), 13);
  EXPECT_TRUE(grid->ParentFont());
  grid->TitleFont()->SetSize(8);
  EXPECT_FALSE(grid->ParentFont());
  form->Font()->SetSize(15);
  EXPECT_EQ(grid->TitleFont()->Size(), 8);
}

TEST_F(GridConstruction, WindowCreationChoosesTheBaseDrawingStyle) {
  // Before the unit's class constructor has run the system style is off: thin lines draw classic.
  const bool systemStyle = TVnCustomDBGrid::FSystemStyleEnabled;
  // The static flag is saved, and the outer Finally restores it after the test.
  TVnCustomDBGrid::FSystemStyleEnabled = false;
  auto restore = vcl::Finally([&] { TVnCustomDBGrid::FSystemStyleEnabled = systemStyle; });
  TVnDBGrid* grid = PlaceGrid();
  ShowForm();
  ASSERT_TRUE(grid->HandleAllocated());
  EXPECT_FALSE(grid->IsSystemStyle(TSystemStyleElements()));
  EXPECT_EQ(grid->InternalDrawingStyle(), gdsClassic);
  // A line width of 2 followed by RecreateWnd turns the internal style from classic to themed, and
  // the width is kept.
  grid->SetGridLineWidth(2);
  grid->RecreateWnd();
  Pump();
  EXPECT_EQ(grid->InternalDrawingStyle(), gdsThemed);
  EXPECT_EQ(grid->GridLineWidth(), 2);
  // This Finally runs before the outer restore, so the flag ends at its original value either way.
  TVnCustomDBGrid::FSystemStyleEnabled = true;
  auto off = Finally([] { TVnCustomDBGrid::FSystemStyleEnabled = false; });
  // With the system style on, sseData counts and sseFont does not. Setting ftNone turns it off
  // even for an empty element set.
  EXPECT_TRUE(grid->IsSystemStyle(TSystemStyleElements{sseData}));
  EXPECT_FALSE(grid->IsSystemStyle(TSystemStyleElements{sseFont}));
  grid->SetFixedTheme(ftNone);
  EXPECT_FALSE(grid->IsSystemStyle(TSystemStyleElements()));
}

}  // namespace
