// The grid's options and properties: what each setter stores, what it derives for the base
// grid, and whether it lays the grid out again.
#include <functional>

#include "GridTestSupport.h"
#include "grid/model/ColumnTitle.h"

using namespace gridtest;

namespace {

// Counts the calls to InternalLayout. It raises the count first and then calls the base, so layout
// still happens as usual.
class TOptionCountingGrid : public TVnDBGrid {
  VCL_CLASS(TOptionCountingGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  // Public so that the loop can compare the count before and after each change.
  int Layouts = 0;

 protected:
  void InternalLayout() override {
    ++Layouts;
    TVnDBGrid::InternalLayout();
  }
};

class GridOptionEffects : public GridFormTest {};

// laysOut is whether the change must cause at least one layout. check may be null, as it is in the
// last case.
struct OptionCase {
  const char* name;
  std::function<void(TOptionCountingGrid*)> change;
  bool laysOut;
  std::function<void(TOptionCountingGrid*)> check;
};

TEST_F(GridOptionEffects, SettersStoreDeriveAndLayOut) {
  using O = TVnDBGridOptions;
  using OEx = TVnDBGridOptionsEx;
  // Worked examples from these cases: an indicator width of 5 is raised to 11; a title line count
  // of -4 is raised to 1; -3 fixed columns become 0; and -5 wheel rows become -1.
  const OptionCase cases[] = {
      {"row selection drops editing",
       [](auto* g) { g->SwitchOptions(O{dgRowSelect, dgEditing, dgAlwaysShowEditor}, true); }, true,
       [](auto* g) {
         EXPECT_FALSE(g->Options().Contains(dgEditing));
         EXPECT_FALSE(g->Options().Contains(dgAlwaysShowEditor));
         // The grid's own option set and the base grid's option set are separate: dgRowSelect maps
         // to goRowSelect, and removing editing also keeps goEditing off in the base grid.
         EXPECT_TRUE(g->TCustomGrid::Options().Contains(goRowSelect));
         EXPECT_FALSE(g->TCustomGrid::Options().Contains(goEditing));
       }},
      {"wide grid lines draw fixed lines", [](auto* g) { g->SetGridLineWidth(2); }, true,
       [](auto* g) {
         EXPECT_TRUE(g->TCustomGrid::Options().Contains(goFixedVertLine));
         EXPECT_TRUE(g->TCustomGrid::Options().Contains(goFixedHorzLine));
       }},
      {"confirming deletes is no layout matter", [](auto* g) { g->SwitchOptions(O{dgConfirmDelete}, false); }, false,
       [](auto* g) { EXPECT_FALSE(g->Options().Contains(dgConfirmDelete)); }},
      {"no indicator", [](auto* g) { g->SwitchOptions(O{dgIndicator}, false); }, true,
       [](auto* g) {
         EXPECT_EQ(g->IndicatorOffset(), 0);
         EXPECT_EQ(g->ColCount(), g->Columns()->Count());
       }},
      {"a footer brings the blank row", [](auto* g) { g->SetOptionsEx(OEx{dgTotalFooter}); }, true,
       [](auto* g) {
         // Asking for the footer alone also turns on dgBlankRow, so two rows sit below the data
         // (blank row plus footer), which gives a TotalOffset of 2.
         EXPECT_EQ(g->OptionsEx(), (OEx{dgBlankRow, dgTotalFooter}));
         EXPECT_EQ(g->TotalOffset(), 2);
       }},
      {"selected totals are not also counted over the selection",
       [](auto* g) { g->SwitchOptionsEx(OEx{dgTotalHeaderSelected}, true); }, false,
       [](auto* g) { EXPECT_FALSE(g->OptionsEx().Contains(dgCalcSelectedRows)); }},
      {"a selected-rows footer hides without a selection",
       [](auto* g) { g->SwitchOptionsEx(OEx{dgTotalFooter, dgTotalFooterSelected}, true); }, false,
       [](auto* g) {
         // With no selection, the footer for selected rows takes dgTotalFooter away again, leaving
         // no bottom rows and causing no layout.
         EXPECT_FALSE(g->OptionsEx().Contains(dgTotalFooter));
         EXPECT_EQ(g->TotalOffset(), 0);
       }},
      {"automatic number column",
       [](auto* g) { g->SwitchOptionsExt(TVnDBGridOptionsExt{dgAutoNumberColumn}, true); }, true,
       [](auto* g) { EXPECT_EQ(g->Columns()->Count(), 4); }},
      {"indicator width at least 11", [](auto* g) { g->SetIndicatorWidth(5); }, true,
       [](auto* g) { EXPECT_EQ(g->IndicatorWidth(), 11); }},
      {"lines count above its maximum", [](auto* g) {
         // The order matters: the count is 3 first, and lowering the maximum to 2 then pulls it
         // down to 2.
         g->SetLinesCount(3);
         g->SetLinesCountMax(2);
       },
       true, [](auto* g) { EXPECT_EQ(g->LinesCount(), 2); }},
      {"lines count 0 is the minimum", [](auto* g) {
         // The minimum is set first, so a count of 0 afterwards comes out as that minimum, 2.
         g->SetLinesCountMin(2);
         g->SetLinesCount(0);
       },
       true, [](auto* g) { EXPECT_EQ(g->LinesCount(), 2); }},
      {"title lines below 1", [](auto* g) { g->SetTitleLinesCount(-4); }, false,
       [](auto* g) { EXPECT_EQ(g->TitleLinesCount(), 1); }},
      {"negative fixed columns", [](auto* g) { g->SetFixedCols(-3); }, false,
       [](auto* g) { EXPECT_EQ(g->FixedCols(), 0); }},
      {"fixed columns never cover every column", [](auto* g) { g->SetFixedCols(5); }, true,
       [](auto* g) {
         // Five fixed columns are held to 2. The base grid counts one more, 3, which is the fixed
         // column in front of them.
         EXPECT_EQ(g->FixedCols(), 2);
         EXPECT_EQ(g->TCustomGrid::FixedCols(), 3);
       }},
      {"wheel rows below 0", [](auto* g) { g->SetWheelScrollRows(-5); }, false,
       [](auto* g) { EXPECT_EQ(g->WheelScrollRows(), -1); }},
      {"stripes switch their drawing option on", [](auto* g) { g->SetStripeColor(clSilver); }, true,
       [](auto* g) { EXPECT_TRUE(g->DrawingOptions().Contains(gdoStripedRows)); }},
      {"the editor colour only paints", [](auto* g) { g->SetEditorColor(clYellow); }, false,
       [](auto* g) { EXPECT_TRUE(g->DrawingOptions().Contains(gdoEditorColor)); }},
      {"a drawing option without its colour", [](auto* g) {
         // Switching off gdoHighlightText resets its colour to clNone.
         g->SwitchDrawingOptions(TGridDrawingOptions{gdoHighlightText}, false);
       },
       true,
       [](auto* g) {
         EXPECT_EQ(g->HighlightText(), clNone);
         EXPECT_FALSE(g->DrawingOptions().Contains(gdoHighlightText));
       }},
      {"resizing off takes the width commands along",
       [](auto* g) { g->SwitchResizeOptions(TVnResizeOptions{roColumnResize}, false); }, false,
       [](auto* g) { EXPECT_EQ(g->ResizeOptions(), TVnResizeOptions{roColumnMoving}); }},
      {"the fixed colour carries filler and header colours", [](auto* g) {
         // The filler colour is set first, so the fixed colour set after it leaves the filler red.
         // The header colour follows the fixed colour and is therefore not stored, while the
         // filler colour is.
         g->SetFillerColor(clRed);
         g->SetFixedColor(clAqua);
       },
       false,
       [](auto* g) {
         EXPECT_EQ(g->FillerColor(), clRed);
         EXPECT_EQ(g->HeaderColor(), clAqua);
         EXPECT_TRUE(g->IsFillerColorStored());
         EXPECT_FALSE(g->IsHeaderColorStored());
       }},
      {"a vertical bar only is the grid's own", [](auto* g) { g->SetScrollBars(ssVertical); }, false,
       [](auto* g) {
         EXPECT_EQ(g->ScrollBars(), ssVertical);
         // The grid reports ssVertical while the base grid shows no scroll bars of its own.
         EXPECT_EQ(g->TCustomGrid::ScrollBars(), ssNone);
       }},
      {"an own 3D border ends the automatic one", [](auto* g) { g->SetCtl3D(!g->Ctl3D()); }, false,
       [](auto* g) { EXPECT_FALSE(g->Ctl3DAuto()); }},
      {"the parent's 3D border ends the automatic one", [](auto* g) {
         // Turning ParentCtl3D off and on again ends the automatic 3D border, even though the
         // value ends up true again.
         g->SetParentCtl3D(false);
         g->SetParentCtl3D(true);
       },
       false,
       [](auto* g) {
         EXPECT_TRUE(g->ParentCtl3D());
         EXPECT_FALSE(g->Ctl3DAuto());
       }},
      {"the hint is also the main hint", [](auto* g) { g->SetHint("Orders"); }, false,
       [](auto* g) {
         EXPECT_EQ(g->Hint(), "Orders");
         EXPECT_EQ(g->MainHint(), "Orders");
       }},
      {"the look of markers", [](auto* g) { g->SetMarkerStyle(msFlat); }, true, nullptr},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh grid on a new people dataset, so no change carries over to the next
    // case.
    auto* grid = PlaceGrid<TOptionCountingGrid>(MakePeople(form));
    ShowForm();
    // The count is taken after ShowForm, so only the layouts caused by the change itself are
    // counted.
    const int before = grid->Layouts;
    c.change(grid);
    // Only whether any layout happened is compared, not how many.
    EXPECT_EQ(grid->Layouts > before, c.laysOut);
    if (c.check) c.check(grid);
    // The form and everything on it is freed and then rebuilt with the same name and bounds, so
    // the fixture's form pointer always refers to a live form.
    vcl::Free(form);
    form = TForm::Create(nullptr);
    form->SetName("Form1");
    form->SetBounds(50, 50, 640, 400);
  }
}

TEST_F(GridOptionEffects, DrawingStyleFollowsThemeAndGradient) {
  TVnDBGrid* grid = PlaceGrid();
  // The default style is themed. Choosing gradient sets FixedTheme to ftNone, and classic draws
  // black fixed lines until fsMild changes them to clBtnShadow.
  EXPECT_EQ(grid->DrawingStyle(), gdsThemed);
  grid->SetDrawingStyle(gdsGradient);
  EXPECT_EQ(grid->FixedTheme(), ftNone);
  EXPECT_EQ(grid->DrawingStyle(), gdsGradient);
  grid->SetDrawingStyle(gdsClassic);
  EXPECT_EQ(grid->DrawingStyle(), gdsClassic);
  EXPECT_EQ(grid->GetFixedLineColor(), clBlack);
  grid->SetFixedStyle(fsMild);
  EXPECT_EQ(grid->GetFixedLineColor(), clBtnShadow);
}

// Names the dataset does not know yet are kept, so that a setting read before the dataset
// opens survives; names it knows take the field's own spelling.
TEST_F(GridOptionEffects, KeyAndDetailFieldsKeepNamesTheDataSetDoesNotKnowYet) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  people->Close();
  // With the dataset closed and its fields cleared, no name can be checked against a field.
  people->Fields()->Clear();
  // Spaces are trimmed, the empty item is dropped and commas become semicolons, which gives
  // "id;name;Later".
  grid->SetKeyFields("id, name,,Later");
  EXPECT_EQ(grid->KeyFields(), "id;name;Later");
  grid->SetDetailFields("Later");
  EXPECT_EQ(grid->DetailFields(), "Later");
  people->Open();
  // Opening the dataset does not respell names that are already stored. Only a new SetKeyFields
  // call picks up the fields' spelling, "ID;Name".
  EXPECT_EQ(grid->KeyFields(), "id;name;Later");
  grid->SetKeyFields("id,name");
  EXPECT_EQ(grid->KeyFields(), "ID;Name");
}

TEST_F(GridOptionEffects, PositionAndNumbersFollowTheDataSet) {
  TMemoryDataSet* people = MakePeople(form);
  TVnDBGrid* grid = PlaceGrid(people);
  ShowForm();
  EXPECT_EQ(grid->RecCount(), 3);
  // RecNumber counts from 1, so SetRecNumber(3) moves to the third record, "Cid".
  EXPECT_EQ(grid->RecNumber(), 1);
  grid->SetRecNumber(3);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Cid");
  grid->SetPosition(0);
  EXPECT_EQ(grid->Position(), 0);
  EXPECT_EQ(grid->RecNumber(), 1);
  // Position counts buffered records from 0, so 99 is held at RecordCount() - 1.
  grid->SetPosition(99);  // held at the last buffered record
  EXPECT_EQ(grid->Position(), grid->DataLink()->RecordCount() - 1);
  EXPECT_FALSE(grid->ScrollGridMode());  // the dataset counts; the grid does not force its own
  grid->SwitchOptionsExt(TVnDBGridOptionsExt{dgScrollGridMode}, true);
  // dgScrollGridMode alone does not force scroll mode; it takes dgForceSequence as well.
  EXPECT_FALSE(grid->ScrollGridMode());
  grid->SwitchOptions(TVnDBGridOptions{dgForceSequence}, true);
  EXPECT_TRUE(grid->ScrollGridMode());
  // SetupRecCount overrides the count the dataset reports, here with 7.
  grid->SetupRecCount(7);
  EXPECT_EQ(grid->RecCount(), 7);
  people->Close();
  // Once the dataset is closed, the count becomes 0 and the record number becomes -1.
  EXPECT_EQ(grid->RecCount(), 0);
  EXPECT_EQ(grid->RecNumber(), -1);
}

}  // namespace
