// The grid's hints on the virtual clock: tool tips over cut texts (and none over texts that fit),
// how long they stay, title hints shown or only kept in Hint, a raising OnCellHint, hints
// shown through a CustomHint once per cell, and every hint taken from the column under the
// mouse whatever the layout (hidden columns, expanded headings, fixed and scrolled columns).
#include <functional>
#include <stdexcept>

#include "GridTestSupport.h"
#include "grid/control/GridHintWindow.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Hints.h"
#include "tests/support/TestStyleService.h"

using namespace gridtest;

namespace {

class GridHints : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    THintManager::Install();
    THintManager::CancelHint();
    Application->SetShowHint(true);
    Application->SetHintPause(500);
    Application->SetHintShortPause(50);
    Application->SetHintHidePause(2500);
    people = dbtest::MakePeople({{1, "Ann", 10}, {2, "Bartholomew Fitz", 20}, {3, "Cid", 30}}, form);
    grid = PlaceGrid(people);
    grid->SetShowHint(true);
    grid->FindColumn("Name")->SetWidth(60);
    ShowForm();
  }
  void TearDown() override {
    THintManager::CancelHint();
    GridFormTest::TearDown();
  }
  // The centre of a data cell (record row from 0) of the named column.
  TPoint CellCentre(const char* field, Integer row) {
    const Integer col = grid->DataToRawColumn(grid->FindColumn(field)->Index());
    const TRect r = grid->CellRect(col, grid->TitleOffset() + row);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  TPoint TitleCentre(const char* field) {
    const Integer col = grid->DataToRawColumn(grid->FindColumn(field)->Index());
    const TRect r = grid->CellRect(col, 0);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  THintWindow* Shown() { return THintManager::ActiveHintWindow(); }

  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
};

TEST_F(GridHints, ACutTextGetsAToolTipOverTheCellAndAFittingOneNone) {
  Input.MoveTo(grid, CellCentre("Name", 1));
  Input.Wait(600);
  ASSERT_NE(Shown(), nullptr);
  auto* tip = dynamic_cast<TVnHintWindow*>(Shown());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->Caption(), "Bartholomew Fitz");
  const TRect cell = grid->CellRect(grid->DataToRawColumn(grid->FindColumn("Name")->Index()), grid->TitleOffset() + 1);
  const TPoint cellOnScreen = grid->ClientToScreen(cell.TopLeft());
  EXPECT_EQ(THintManager::LastHintInfo().HintPos, TPoint(cellOnScreen.X - 1, cellOnScreen.Y - 1));
  EXPECT_GT(tip->Width(), cell.Right - cell.Left);
  EXPECT_EQ(tip->Alignment(), taLeftJustify);

  THintManager::CancelHint();
  Input.MoveTo(grid, CellCentre("Name", 0));  // "Ann" fits
  Input.Wait(3000);
  EXPECT_EQ(Shown(), nullptr);

  grid->SetHintOptions(grid->HintOptions() + hoAlwaysShowToolTips);
  THintManager::CancelHint();
  Input.MoveTo(grid, CellCentre("Name", 0) + TPoint(1, 0));
  Input.Wait(600);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Caption(), "Ann");
}

// The pause the grid asks for is the short one after a tool tip, until a key press takes it
// back to the application's standard pause.
TEST_F(GridHints, AKeyPressTakesTheHintBackToTheStandardPause) {
  auto pause = [&] {
    Integer value = 777;  // the standard pause, as the hint manager passes it
    grid->Perform(CM_HINTSHOWPAUSE, 1, reinterpret_cast<LPARAM>(&value));
    return value;
  };
  grid->SetFocus();
  Input.MoveTo(grid, CellCentre("Name", 1));
  Input.Wait(600);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(pause(), 50) << "the tool tip's short pause";
  Input.Key(VK_DOWN);
  Input.Pump();
  EXPECT_EQ(pause(), 777);
}

// Under a custom style the tool tip takes the style's hint colours; on a themed system the
// tool tip's own background.
TEST_F(GridHints, AToolTipPaintsInTheLookOfTheStyle) {
  auto cornerOf = [](THintWindow* tip) {
    return Desktop().PixelAt(tip->ClientToScreen(TPoint(1, tip->ClientHeight() - 2)));
  };
  {
    TTestStyleScope style("Carbon");
    style->SetCustomStyleActive(true);
    style->SetElementColor(teHint, thHintNormal, ecGradientColor1, clLime);
    style->SetElementColor(teHint, thHintNormal, ecGradientColor2, clLime);
    Input.MoveTo(grid, CellCentre("Name", 1));
    Input.Wait(600);
    ASSERT_NE(Shown(), nullptr);
    Shown()->Repaint();
    EXPECT_EQ(cornerOf(Shown()), ColorToRGB(clLime));
    THintManager::CancelHint();
  }
  TTestStyleScope style("Windows");
  style->SetCustomStyleActive(false);
  style->SetElementColor(teToolTip, tttStandardNormal, ecFillColor, clAqua);
  Input.MoveTo(grid, CellCentre("Name", 1) + TPoint(1, 0));
  Input.Wait(600);
  ASSERT_NE(Shown(), nullptr);
  Shown()->Repaint();
  EXPECT_EQ(cornerOf(Shown()), ColorToRGB(clAqua));
}

// A fixed width wraps the whole text at the column's width instead of one long line.
TEST_F(GridHints, AFixedWidthToolTipWrapsAtTheColumnWidth) {
  people->Edit();
  people->FieldByName("Name")->SetAsString("Bart Holo Mew Fitz");
  people->Post();
  people->First();
  TVnColumn* name = grid->FindColumn("Name");
  name->SetToolTipsWidth(ttFixedWidth);
  Input.MoveTo(grid, CellCentre("Name", 0));
  Input.Wait(600);
  auto* tip = dynamic_cast<TVnHintWindow*>(Shown());
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->FixedWidth());
  EXPECT_LE(tip->Width(), name->Width() + 6);
  EXPECT_GE(tip->Height(), 2 * 13);  // two lines of the fixed text metrics
}

// A rest over a part without a hint (the empty area right of the last column, whose answer
// covers the whole grid) does not keep the grid from being asked again: back on a cut cell the
// tool tip shows, after a path straight back and after one that stops on a fitting cell first.
TEST_F(GridHints, AToolTipShowsAgainAfterTheMouseRestedOnTheEmptyArea) {
  const TRect last = grid->CellRect(grid->ColCount() - 1, grid->TitleOffset());
  ASSERT_LT(last.Right + 20, grid->ClientWidth()) << "the grid needs an empty area";
  const TPoint empty(last.Right + 10, (last.Top + last.Bottom) / 2);
  for (bool viaFittingCell : {false, true}) {
    SCOPED_TRACE(viaFittingCell ? "via a fitting cell" : "straight back");
    THintManager::CancelHint();
    Input.MoveTo(grid, empty);
    Input.Wait(1500);
    EXPECT_EQ(Shown(), nullptr);
    if (viaFittingCell) {
      Input.MoveTo(grid, CellCentre("Name", 0));  // "Ann" fits
      Input.Wait(600);
      EXPECT_EQ(Shown(), nullptr);
    }
    Input.MoveTo(grid, CellCentre("Name", 1));
    Input.Wait(600);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Caption(), "Bartholomew Fitz");
  }
}

TEST_F(GridHints, AToolTipHidesAfterTwiceTheHidePauseUnlessKept) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "not kept");
    grid->SetHintOptions(keep ? grid->HintOptions() + hoKeepShowToolTips : grid->HintOptions() - hoKeepShowToolTips);
    THintManager::CancelHint();
    Input.MoveTo(grid, CellCentre("Name", 1) + TPoint(keep ? 1 : 0, 0));
    Input.Wait(600);
    ASSERT_NE(Shown(), nullptr);
    Input.Wait(2 * 2500 + 100);
    EXPECT_EQ(Shown() != nullptr, keep);
  }
}

TEST_F(GridHints, TitleHintsShowOrOnlyFillTheGridsHint) {
  grid->FindColumn("Amount")->Title()->SetHint("Sum of the order");
  grid->SetHint("Orders");
  grid->SetHintOptions(grid->HintOptions() - hoShowTitleHints);
  Input.MoveTo(grid, TitleCentre("Amount"));
  Input.Wait(3000);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(grid->Hint(), "Sum of the order");  // for status displays
  EXPECT_EQ(grid->MainHint(), "Orders");

  grid->SetHintOptions(grid->HintOptions() + hoShowTitleHints);
  THintManager::CancelHint();
  Input.MoveTo(grid, TitleCentre("Amount") + TPoint(1, 0));
  Input.Wait(600);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Caption(), "Sum of the order");
}

// A title held or dragged to another place shows no hint, its own nor the one it passes over;
// once it is let go, hints come again.
TEST_F(GridHints, NoTitleHintWhileATitleIsHeldOrDragged) {
  grid->SetHintOptions(grid->HintOptions() + hoTitleHints + hoShowTitleHints);
  for (bool titleButton : {false, true}) {
    SCOPED_TRACE(titleButton ? "title buttons" : "plain titles");
    grid->FindColumn("Name")->Title()->SetButton(titleButton);
    grid->FindColumn("Name")->Title()->SetHint("Who ordered");
    grid->FindColumn("Amount")->Title()->SetHint("Sum of the order");
    THintManager::CancelHint();
    Input.MoveTo(grid, TitleCentre("Name"));
    Input.Press();
    Input.Wait(600);
    EXPECT_EQ(Shown(), nullptr) << "held";
    Input.MoveTo(grid, TitleCentre("Name") + TPoint(3, 0));
    Input.MoveTo(grid, TitleCentre("Amount"));
    Input.Wait(600);
    EXPECT_EQ(Shown(), nullptr) << "dragged";
    Input.Release();
    Input.Wait(100);
    Input.MoveTo(grid, TitleCentre("ID"));
    Input.MoveTo(grid, TitleCentre("ID") + TPoint(1, 0));
    Input.Wait(600);
    ASSERT_NE(Shown(), nullptr) << "after the drop";
    EXPECT_EQ(Shown()->Caption(), "ID");
    THintManager::CancelHint();
  }
}

TEST_F(GridHints, AnOnCellHintThatRaisesLeavesAnEmptyHint) {
  grid->SetHintOptions(TVnHintOptions{hoDataHints, hoShowDataHints});
  grid->FindColumn("Amount")->SetHint("Amount");
  std::vector<THintCell> asked;
  grid->OnCellHint = [&](TObject*, TVnColumn* column, Integer, THintCell part, String& text) {
    asked.push_back(part);
    if (column && column->FieldName() == "ID") throw std::runtime_error("broken handler");
    text += " of " + grid->DataSource()->DataSet()->FieldByName("Name")->AsString();
  };
  Input.MoveTo(grid, CellCentre("Amount", 2));
  Input.Wait(600);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Caption(), "Amount of Cid");  // the handler reads the hovered row
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Ann");  // the cursor did not move

  THintManager::CancelHint();
  Input.MoveTo(grid, CellCentre("ID", 1));
  Input.Wait(3000);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(grid->Hint(), "");
  EXPECT_EQ(asked, (std::vector<THintCell>{hcData, hcData}));
}

TEST_F(GridHints, ACustomHintTakesTitleDescriptionAndImageOncePerCell) {
  auto* custom = TCustomHint::Create(form);
  grid->SetCustomHint(custom);
  grid->SetHintOptions(TVnHintOptions{hoDataHints, hoShowDataHints});
  grid->FindColumn("Amount")->SetHint("Amount|The order's sum|3");
  grid->FindColumn("ID")->SetHint("Number");
  Input.MoveTo(grid, CellCentre("Amount", 0));
  Input.Wait(600);
  EXPECT_EQ(custom->Title(), "Amount");
  EXPECT_EQ(custom->Description(), "The order's sum");
  EXPECT_EQ(custom->ImageIndex(), 3);
  EXPECT_TRUE(custom->ShowingHint());
  EXPECT_EQ(Shown(), nullptr);  // the standard window stays hidden

  // Asked again for the same cell, the grid leaves the custom hint as it is.
  custom->SetTitle("changed");
  THintInfo again = THintManager::LastHintInfo();
  again.CursorPos = CellCentre("Amount", 0) + TPoint(2, 0);
  EXPECT_EQ(grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&again)), 1);
  EXPECT_EQ(custom->Title(), "changed");

  THintManager::CancelHint();
  Input.MoveTo(grid, CellCentre("ID", 0));
  Input.Wait(600);
  EXPECT_EQ(custom->Title(), "Number");
  EXPECT_EQ(custom->Description(), "");
  EXPECT_EQ(custom->ImageIndex(), -1);
}

// Each hint comes from the column the mouse is over: the data cell's tool tip, the title's
// hint at the row's depth, the header level's hint, the total's tool tip; right of a hidden
// column, under an expanded heading, past fixed columns and in a view scrolled sideways.
TEST_F(GridHints, EveryHintNamesTheColumnUnderTheMouseInEveryLayout) {
  grid->SetVisible(false);
  struct TCase {
    const char* Name;
    std::function<void(TVnDBGrid*)> Layout;
    std::function<TPoint(TVnDBGrid*)> Point;  // client point of the grid
    const char* Shows;
  };
  // The columns of the people, rebuilt in the order given: "-" is a hidden column without a
  // field, "Who" a heading expanded over the two columns after it.
  auto columns = [](TVnDBGrid* g, std::initializer_list<const char*> names) {
    TVnDBGridColumns* c = g->Columns();
    c->Clear();
    for (const char* name : names) {
      TVnColumn* column = c->Add();
      if (String(name) == "-") {
        column->SetVisible(false);
      } else if (String(name) == "Who") {
        column->Title()->SetCaption("Who");
        column->Title()->SetHint("Who ordered");
      } else {
        column->SetFieldName(name);
      }
    }
  };
  auto byField = [](TVnDBGrid* g, const char* field) { return g->DataToRawColumn(g->FindColumn(field)->Index()); };
  auto centre = [](TVnDBGrid* g, Integer col, Integer row) {
    const TRect r = g->CellRect(col, row);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  };
  auto dataCell = [=](const char* field, Integer record) {
    return [=](TVnDBGrid* g) { return centre(g, byField(g, field), g->TitleOffset() + record); };
  };
  auto footerCell = [=](const char* field) {
    return [=](TVnDBGrid* g) { return centre(g, byField(g, field), g->RowCount() - 1); };
  };
  auto hideId = [](TVnDBGrid* g) { g->FindColumn("ID")->SetVisible(false); };
  auto heading = [=](TVnDBGrid* g) {
    columns(g, {"Who", "Name", "Amount", "ID"});
    g->Columns()->GetColumn(0)->SetExpandCols(2);
    g->Columns()->GetColumn(0)->SetExpanded(true);
    g->FindColumn("Name")->SetWidth(60);
  };
  auto footers = [=](TVnDBGrid* g) {
    hideId(g);
    g->SetOptionsEx(g->OptionsEx() + dgTotalFooter);
    for (const char* field : {"Name", "Amount"}) {
      TVnColumnTotalFooter* footer = g->FindColumn(field)->TotalFooter();
      footer->SetTotalResult(trCalcValue);
      footer->SetCalcValue(field == String("Name") ? cvCount : cvSum);
      footer->SetFormat(field == String("Name") ? "%d names counted" : "%.0f");
      footer->SetToolTips(true);
    }
    g->FindColumn("Amount")->SetWidth(10);
  };
  const TCase cases[] = {
      {"a cut cell right of a hidden column", hideId, dataCell("Name", 1), "Bartholomew Fitz"},
      {"the last column right of a hidden column",
       [=](TVnDBGrid* g) {
         hideId(g);
         g->FindColumn("Amount")->SetWidth(10);
       },
       dataCell("Amount", 1), "20"},
      {"a title right of a hidden column",
       [=](TVnDBGrid* g) {
         hideId(g);
         g->FindColumn("Amount")->Title()->SetHint("Sum of the order");
       },
       [=](TVnDBGrid* g) { return centre(g, byField(g, "Amount"), 0); }, "Sum of the order"},
      {"a header level right of a hidden column",
       [=](TVnDBGrid* g) {
         hideId(g);
         g->SetOptions(g->Options() + dgTitleHeaders);
         g->FindColumn("Name")->Title()->SetHeader("Customer");
         g->FindColumn("Name")->Title()->SetHeaderHint("Who ordered it");
       },
       [=](TVnDBGrid* g) {
         const TRect r = g->CellRect(byField(g, "Name"), 0);
         return TPoint((r.Left + r.Right) / 2, r.Top + 3);
       },
       "Who ordered it"},
      {"an expanded heading", heading, [=](TVnDBGrid* g) { return centre(g, byField(g, "Name"), 0); }, "Who ordered"},
      {"a title under an expanded heading", heading, [=](TVnDBGrid* g) { return centre(g, byField(g, "Amount"), 1); },
       "Amount"},
      {"a cut cell under an expanded heading", heading, dataCell("Name", 1), "Bartholomew Fitz"},
      {"past a fixed column and a hidden one, scrolled sideways",
       [=](TVnDBGrid* g) {
         columns(g, {"ID", "-", "Name", "Amount"});
         g->SetFixedCols(1);
         g->SetWidth(160);
         g->FindColumn("Name")->SetWidth(200);
         g->FindColumn("Amount")->SetWidth(10);
         g->SetLeftCol(byField(g, "Amount"));
       },
       dataCell("Amount", 1), "20"},
      {"a cut total right of a hidden column", footers, footerCell("Name"), "3 names counted"},
      {"the last column's cut total", footers, footerCell("Amount"), "60"},
  };
  Integer n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THintManager::CancelHint();
    Input.MoveTo(form, TPoint(2, 2));
    auto* g = PlaceGrid(people, ("Layout" + std::to_string(++n)).c_str());
    g->SetShowHint(true);
    g->FindColumn("Name")->SetWidth(60);
    c.Layout(g);
    Pump();
    Input.MoveTo(g, c.Point(g));
    Input.Wait(600);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Caption(), c.Shows);
    THintManager::CancelHint();
    vcl::Free(g);
    Pump();
  }
}

}  // namespace
