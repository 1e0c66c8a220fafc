// Column titles: header levels and the neighbours sharing them, what each setting repaints,
// sort-marker clicks, the drop-down menu's expand style; and the title cell rectangles of
// multi-level titles, shared header cells, scrolled columns and right-to-left grids.
#include <functional>

#include "GridTestSupport.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "platform/stdctrls/Menus.h"

using namespace gridtest;

namespace {

// A grid that counts the layouts its columns ask for (a change of all columns).
class TTitleLayoutGrid : public TVnDBGrid {
  VCL_CLASS(TTitleLayoutGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  // Reset to zero before each change under test; any rise afterwards means the change laid out all
  // columns rather than repainting one.
  int Layouts = 0;
  // Counts first, then hands on to the grid's own layout, so the grid behaves as usual while being
  // counted.
  void LayoutChanged() override {
    ++Layouts;
    TVnDBGrid::LayoutChanged();
  }
};

class GridColumnTitle : public GridFormTest {
 protected:
  // Stored columns Name (P, expanded over the next two), ID, Amount and Name (D).
  TVnDBGrid* TreeGrid() {
    TVnDBGrid* grid = PlaceGrid(MakePeople(form));
    TVnDBGridColumns* columns = grid->Columns();
    columns->Clear();
    for (const char* name : {"Name", "ID", "Amount", "Name"}) columns->Add()->SetFieldName(name);
    // Column 0 heads the two columns after it, ID and Amount; the second Name column stays a
    // top-level leaf, which the rectangle tests rely on.
    columns->GetColumn(0)->SetExpandCols(2);
    columns->GetColumn(0)->Title()->SetCaption("P");
    return grid;
  }
  // Reflects a rectangle across the client area and keeps its rows: with a client width of 400,
  // Left 20 and Right 100 become Left 300 and Right 380.
  static TRect Mirror(TVnCustomDBGrid* grid, const TRect& r) {
    return TRect(grid->ClientWidth() - r.Right, r.Top, grid->ClientWidth() - r.Left, r.Bottom);
  }
  // ToggleMarker gets the opposite of ctrl: a ctrl click passes false and adds to the current sort
  // order, while a plain click passes true and starts a new one, as the last step of
  // CtrlClicksNumberTheOrderedColumns shows.
  void ClickTitles(TVnDBGridColumns* columns, std::initializer_list<Integer> indexes, bool ctrl) {
    for (Integer i : indexes) columns->GetColumn(i)->Title()->ToggleMarker(!ctrl);
  }
  // One marker index per column in collection order; in the expectations below, columns outside
  // the sort order report -1.
  std::vector<Integer> MarkerIndexes(TVnDBGridColumns* columns) {
    std::vector<Integer> result;
    for (Integer i = 0; i < columns->Count(); ++i) result.push_back(columns->GetColumn(i)->Title()->MarkerIndex());
    return result;
  }
};

TEST_F(GridColumnTitle, HeaderLevels) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnColumnTitle* title = grid->Columns()->GetColumn(0)->Title();
  struct TCase {
    const char* header;
    Integer count;
    std::vector<const char*> levels;  // levels 0.. and one beyond the last
  };
  // A header splits at each '|' into levels. An empty header has none, while a lone '|' gives two
  // empty ones.
  const TCase cases[] = {
      {"A|B|C", 3, {"A", "B", "C", ""}},
      {"", 0, {"", ""}},
      {"|", 2, {"", "", ""}},
      {"Money", 1, {"Money", ""}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.header);
    title->SetHeader(c.header);
    EXPECT_EQ(title->HeaderRowCount(), c.count);
    // Runs one index beyond the last level, which must read back empty.
    for (size_t i = 0; i < c.levels.size(); ++i) EXPECT_EQ(title->HeaderRows(static_cast<Integer>(i)), c.levels[i]);
  }
  // Hints split the same way, and a negative level reads back empty.
  title->SetHeaderHint("first|second");
  EXPECT_EQ(title->HeaderHintRows(1), "second");
  EXPECT_EQ(title->HeaderHintRows(-1), "");
}

TEST_F(GridColumnTitle, ExpandedHeadersListTheAncestorsCaptions) {
  TVnDBGrid* grid = TreeGrid();
  TVnColumnTitle* child = grid->Columns()->GetColumn(1)->Title();
  EXPECT_EQ(child->Header(), "");
  // With expanded headers on, a child's header is prefixed by its ancestors' captions; with them
  // off, the child shows only its own empty header.
  grid->SetExpandHeader(true);
  EXPECT_EQ(child->Header(), "P");
  child->SetHeader("H");
  EXPECT_EQ(child->Header(), "P|H");
  EXPECT_EQ(child->HeaderRowCount(), 2);
  // An empty ancestry still gives a level of its own.
  child->SetHeader("");
  grid->Columns()->GetColumn(0)->Title()->SetCaption("");
  EXPECT_EQ(child->Header(), " ");
  // An ancestor with a header of its own contributes that header instead of its blank caption, and
  // the child's empty header then leaves a trailing empty level.
  grid->Columns()->GetColumn(0)->Title()->SetHeader("Top");
  EXPECT_EQ(child->Header(), "Top|");
}

TEST_F(GridColumnTitle, NeighboursShareEqualLevelsOnTheSameSideOfTheFixedColumns) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnDBGridColumns* columns = grid->Columns();
  columns->GetColumn(0)->Title()->SetHeader("A|B");
  columns->GetColumn(1)->Title()->SetHeader("A|C");
  columns->GetColumn(2)->Title()->SetHeader("A|C");
  TVnColumnTitle* first = columns->GetColumn(0)->Title();
  TVnColumnTitle* second = columns->GetColumn(1)->Title();
  // Level 0 is 'A' for both, so the second column continues the first one's cell. At level 1 'B'
  // and 'C' differ, so there is no right neighbour.
  EXPECT_EQ(first->HeaderRight(0), columns->GetColumn(1));
  EXPECT_EQ(first->HeaderRight(1), nullptr);
  // The second and third columns agree on both levels, so they share a cell at level 1 too.
  EXPECT_EQ(second->HeaderRight(1), columns->GetColumn(2));
  EXPECT_EQ(second->HeaderLeft(0), columns->GetColumn(0));
  EXPECT_EQ(first->HeaderLeft(0), nullptr);
  EXPECT_EQ(first->HeaderRight(2), nullptr);   // beyond its levels
  EXPECT_EQ(first->HeaderRight(-1), nullptr);
  // An invisible column is passed over.
  columns->GetColumn(1)->SetVisible(false);
  // With column 1 hidden, column 2 becomes the first column's level-0 neighbour.
  EXPECT_EQ(first->HeaderRight(0), columns->GetColumn(2));
  columns->GetColumn(1)->SetVisible(true);
  // A fixed column shares nothing with a scrolling one.
  grid->SetFixedCols(1);
  // Column 0 is now fixed and column 1 scrolls, so the shared 'A' is split at that boundary, while
  // the two scrolling columns still share it.
  EXPECT_EQ(first->HeaderRight(0), nullptr);
  EXPECT_EQ(second->HeaderRight(0), columns->GetColumn(2));
}

TEST_F(GridColumnTitle, SettingsRepaintTheColumnOrLayOutAllColumns) {
  auto* grid = PlaceGrid<TTitleLayoutGrid>(MakePeople(form));
  grid->Columns()->SetState(csCustomized);
  TVnColumn* column = grid->Columns()->GetColumn(1);
  TVnColumnTitle* title = column->Title();
  ShowForm();
  struct TCase {
    const char* name;
    std::function<void()> change;
    bool allColumns;
  };
  auto* font = TFont::Create();
  font->SetSize(15);
  // The cases run in order and build on each other: only Header and Font lay out all columns, and
  // the rest only repaint. The first RestoreDefaults undoes the header and font and so lays out
  // again; the second finds nothing that needs a layout.
  const TCase cases[] = {
      {"Button", [&] { title->SetButton(false); }, false},
      {"AutoFilter", [&] { title->SetAutoFilter(false); }, false},
      {"AutoFilters", [&] { title->SwitchAutoFilters(TFilterStyles{fsFilterForm}, false); }, false},
      {"Ellipsis", [&] { title->SetEllipsis(false); }, false},
      {"ImageIndex", [&] { title->SetImageIndex(2); }, false},
      {"VAlignment", [&] { title->SetVAlignment(tvTopJustify); }, false},
      {"WordWrap", [&] { title->SetWordWrap(false); }, false},
      {"Alignment", [&] { title->SetAlignment(taCenter); }, false},
      {"Caption", [&] { title->SetCaption("Who"); }, false},
      {"Header", [&] { title->SetHeader("People"); }, true},
      {"Font", [&] { title->SetFont(font); }, true},
      {"RestoreDefaults after a font", [&] { title->RestoreDefaults(); }, true},
      {"RestoreDefaults", [&] { title->RestoreDefaults(); }, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset per case, so each expectation sees only the layouts caused by its own change.
    grid->Layouts = 0;
    c.change();
    EXPECT_EQ(grid->Layouts > 0, c.allColumns);
  }
  // The font is freed only after all cases have run, including the RestoreDefaults that follows
  // SetFont.
  vcl::Free(font);
  // RestoreDefaults has undone the AutoFilters case, which switched fsFilterForm off, so both
  // filter styles are back.
  EXPECT_EQ(title->AutoFilters(), (TFilterStyles{fsFilterList, fsFilterForm}));
  EXPECT_EQ(title->Header(), "");
  // The same setting again changes nothing.
  grid->Layouts = 0;
  title->SetHeader("");
  // Setting the header it already has gives no layout at all.
  EXPECT_EQ(grid->Layouts, 0);
}

TEST_F(GridColumnTitle, ADropDownMenuSwitchesTheExpandStyle) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnColumn* column = grid->Columns()->GetColumn(0);
  auto* menu = TPopupMenu::Create(form);
  column->Title()->SetDropDownMenu(menu);
  // Giving a menu while the style is cesAuto switches the column to cesDropDownMenu, and taking
  // the menu away switches it back.
  EXPECT_EQ(column->ExpandStyle(), cesDropDownMenu);
  column->Title()->SetDropDownMenu(nullptr);
  EXPECT_EQ(column->ExpandStyle(), cesAuto);
  // Given again while the style went back to automatic, it switches again.
  column->Title()->SetDropDownMenu(menu);
  // The style is reset by hand while the same menu stays assigned, so the next call passes a menu
  // equal to the current one and must still switch.
  column->SetExpandStyle(cesAuto);
  column->Title()->SetDropDownMenu(menu);
  EXPECT_EQ(column->ExpandStyle(), cesDropDownMenu);
  // Another style is left alone; restoring the title keeps the menu.
  column->SetExpandStyle(cesDropDown);
  column->Title()->SetDropDownMenu(nullptr);
  EXPECT_EQ(column->ExpandStyle(), cesDropDown);
  column->Title()->SetDropDownMenu(menu);
  // The popup menu gets the same object, and it is the one RestoreDefaults clears.
  column->Title()->SetPopupMenu(menu);
  column->Title()->RestoreDefaults();
  EXPECT_EQ(column->Title()->DropDownMenu(), menu);
  EXPECT_EQ(column->Title()->PopupMenu(), nullptr);
}

TEST_F(GridColumnTitle, CtrlClicksNumberTheOrderedColumns) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  // Auto toggle is on, auto switch and ascend-only are off: each ctrl click on an ordered column
  // flips it, and a further click drops it from the order.
  grid->SetOptions(grid->Options() + dgMarkerAutoToggle - dgMarkerAutoSwitch - dgMarkerAscendOnly);
  TVnDBGridColumns* columns = grid->Columns();
  ClickTitles(columns, {0, 1, 2}, true);
  // Three ctrl clicks give order places 1 to 3. The indexes go up by two per place, and the third
  // column reports OrderIndex 3.
  EXPECT_EQ(MarkerIndexes(columns), (std::vector<Integer>{2, 4, 6}));
  EXPECT_EQ(columns->GetColumn(2)->Title()->OrderIndex(), 3);
  // Clicking column 0 again moves it from 2 to 3, while its place in the order stays first.
  ClickTitles(columns, {0}, true);
  EXPECT_EQ(MarkerIndexes(columns), (std::vector<Integer>{3, 4, 6}));
  ClickTitles(columns, {2}, true);
  EXPECT_EQ(columns->GetColumn(2)->Title()->MarkerIndex(), 7);
  // A third click takes column 2 out of the order (-1), and the others keep their indexes.
  ClickTitles(columns, {2}, true);
  EXPECT_EQ(MarkerIndexes(columns), (std::vector<Integer>{3, 4, -1}));
  // Moving a column to the first place renumbers the rest.
  columns->GetColumn(1)->Title()->SetOrderIndex(1);
  // Column 1 takes place 1 with index 2. Column 0, pushed to place 2, keeps its odd step, so 3
  // becomes 5.
  EXPECT_EQ(MarkerIndexes(columns), (std::vector<Integer>{5, 2, -1}));
  // A plain click starts a new order.
  ClickTitles(columns, {2}, false);
  EXPECT_EQ(MarkerIndexes(columns), (std::vector<Integer>{-1, -1, 2}));
}

TEST_F(GridColumnTitle, NineOrderedColumnsTakeNoTenth) {
  std::vector<dbtest::PersonRow> rows{{1, "A", 1}};
  TVnDBGrid* grid = PlaceGrid(dbtest::MakePeople(rows, form));
  // Only ctrl-style toggles (false) are used below, so each column tries to join the existing
  // order.
  grid->SetOptions(grid->Options() + dgMarkerAutoToggle - dgMarkerAutoSwitch);
  TVnDBGridColumns* columns = grid->Columns();
  columns->Clear();
  for (int i = 0; i < 10; ++i) columns->Add()->SetFieldName(i % 2 ? "Name" : "ID");
  for (Integer i = 0; i < 10; ++i) columns->GetColumn(i)->Title()->ToggleMarker(false);
  // Following the two-per-place pattern, the ninth column holds 18; the tenth is refused and stays
  // -1.
  EXPECT_EQ(columns->GetColumn(8)->Title()->MarkerIndex(), 18);
  EXPECT_EQ(columns->GetColumn(9)->Title()->MarkerIndex(), -1);
}

TEST_F(GridColumnTitle, WithAutoSwitchAndClearAllowedTheSortedColumnCycles) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  grid->SetOptions(grid->Options() + dgMarkerAutoSwitch - dgMarkerAscendOnly);
  grid->SetOptionsExt(grid->OptionsExt() + dgMarkerClearAllowed);
  TVnColumnTitle* title = grid->Columns()->GetColumn(1)->Title();
  std::vector<TMarker> seen;
  // Four plain clicks on one column, recording the marker after each.
  for (int i = 0; i < 4; ++i) {
    title->ToggleMarker(true);
    seen.push_back(title->Marker());
  }
  // With clearing allowed, the cycle is ascend, descend, none, then ascend again.
  EXPECT_EQ(seen, (std::vector<TMarker>{tmAscend, tmDescend, tmNone, tmAscend}));
  // Without the option the sorted column only flips.
  grid->SetOptionsExt(grid->OptionsExt() - dgMarkerClearAllowed);
  // Starting from ascend, two clicks go to descend and back, never through none.
  title->ToggleMarker(true);
  title->ToggleMarker(true);
  EXPECT_EQ(title->Marker(), tmAscend);
}

TEST_F(GridColumnTitle, PrintSettingsRestoreCopyAndTellWhetherTheColumnIsPrinted) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnColumn* column = grid->Columns()->GetColumn(1);
  TVnColumnReport* report = column->Report();
  report->SetVisible(false);
  report->SetTotalType(ttSum);
  report->SetTotalText("Sum");
  report->SetTotalMask("#,##0");
  report->SetAutoHeight(true);
  report->SetDialogOptions(TDialogOptions{doItemEnabled});
  TVnColumnReport* other = grid->Columns()->GetColumn(2)->Report();
  // Assign copies each report setting made above, including the hidden flag.
  other->Assign(report);
  EXPECT_FALSE(other->Visible());
  EXPECT_EQ(other->TotalType(), ttSum);
  EXPECT_EQ(other->TotalText(), "Sum");
  EXPECT_EQ(other->TotalMask(), "#,##0");
  EXPECT_TRUE(other->AutoHeight());
  EXPECT_EQ(other->DialogOptions(), TDialogOptions{doItemEnabled});
  // Restores only the source report; other keeps its copied values, which the IsPrinted check on
  // other relies on.
  report->RestoreDefaults();
  EXPECT_TRUE(report->Visible());
  EXPECT_EQ(report->TotalType(), ttNone);
  EXPECT_TRUE(report->TotalText().empty() && report->TotalMask().empty());
  EXPECT_FALSE(report->AutoHeight());
  EXPECT_EQ(report->DialogOptions(), (TDialogOptions{doShowColumn, doItemEnabled}));
  // IsPrinted needs both the report's Visible and the column's own visibility, so the restored
  // report is printed until its column is hidden.
  EXPECT_TRUE(report->IsPrinted());
  EXPECT_FALSE(other->IsPrinted());  // not printed
  column->SetVisible(false);
  EXPECT_FALSE(report->IsPrinted());  // not showing
}

// ---- Title rectangles ----

TEST_F(GridColumnTitle, TitleRectanglesOfAMultiLevelTitle) {
  TVnDBGrid* grid = TreeGrid();
  TVnDBGridColumns* columns = grid->Columns();
  ShowForm();
  // Two title rows: one header level for the children and their own caption row.
  ASSERT_EQ(grid->TitleOffset(), 2);
  TVnColumn* parent = columns->GetColumn(0);
  TVnColumn* id = columns->GetColumn(1);
  TVnColumn* leaf = columns->GetColumn(3);
  // The rectangles below assume the tree starts expanded.
  ASSERT_TRUE(parent->Expanded());
  struct TCase {
    const char* name;
    TVnColumn* column;
    Integer depth;
    TVnColumn* owner;
    TRect expected;
  };
  // CellRect takes grid cell coordinates, where each column here sits one place right of its
  // collection index: ID is cell column 2, Amount 3 and the second Name 4.
  const TRect idTop = grid->CellRect(2, 0), amountTop = grid->CellRect(3, 0);
  const TRect leafTop = grid->CellRect(4, 0), leafBottom = grid->CellRect(4, 1);
  const TCase cases[] = {
      // The parent's cell spans its children in its own row.
      {"parent over its children", id, 0, parent, TRect(idTop.Left, idTop.Top, amountTop.Right, idTop.Bottom)},
      {"from the second child", columns->GetColumn(2), 0, parent, TRect(idTop.Left, idTop.Top, amountTop.Right, idTop.Bottom)},
      {"a child's own cell", id, 1, id, grid->CellRect(2, 1)},
      // A leaf at depth 0 reaches down through both title rows.
      {"a leaf", leaf, 0, leaf, TRect(leafTop.Left, leafTop.Top, leafTop.Right, leafBottom.Bottom)},
      {"a leaf asked for the lower row", leaf, 1, leaf, TRect(leafTop.Left, leafTop.Top, leafTop.Right, leafBottom.Bottom)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // owner is an out parameter, reset before each call so a value left from the previous case
    // cannot pass.
    TVnColumn* owner = nullptr;
    EXPECT_EQ(grid->CalcTitleRect(c.column, c.depth, owner), c.expected);
    EXPECT_EQ(owner, c.owner);
    EXPECT_EQ(grid->FullTitleRect(c.column, c.depth, owner), c.expected);  // nothing scrolled out
  }
  // owner starts non-null, so the check shows that a null column actively clears it.
  TVnColumn* owner = parent;
  grid->CalcTitleRect(nullptr, 0, owner);
  EXPECT_EQ(owner, nullptr);

  // Right to left: the same cells, mirrored.
  TVnColumn* rtlOwner = nullptr;
  // owner is null again after the call above. The left-to-right rectangle is taken before the
  // direction switches.
  const TRect ltr = grid->CalcTitleRect(id, 0, owner);
  grid->SetBiDiMode(bdRightToLeft);
  Pump();
  const TRect rtl = grid->CalcTitleRect(id, 0, rtlOwner);
  EXPECT_EQ(rtl, Mirror(grid, ltr));
  // Mirrored, the parent's cell runs from Amount's left edge to ID's right edge, since the columns
  // now read right to left.
  EXPECT_EQ(rtl.Left, grid->CellRect(3, 0).Left);
  EXPECT_EQ(rtl.Right, grid->CellRect(2, 0).Right);
  EXPECT_EQ(grid->FullTitleRect(id, 0, rtlOwner), rtl);
}

TEST_F(GridColumnTitle, AScrolledTitleIsWholeBeyondItsVisiblePart) {
  TVnDBGrid* grid = TreeGrid();
  TVnDBGridColumns* columns = grid->Columns();
  // Each child is 300 wide, so scrolling one out and cutting the last at the edge both give widths
  // that differ from the cell rectangles.
  for (Integer i = 1; i < 4; ++i) columns->GetColumn(i)->SetWidth(300);
  ShowForm();
  const Integer line = grid->GetColLineWidth();
  grid->SetLeftCol(3);  // the first child scrolled out
  Pump();
  ASSERT_EQ(grid->LeftCol(), 3);
  TVnColumn* amount = columns->GetColumn(2);
  TVnColumn* owner = nullptr;
  // The visible part of the parent's top cell is only Amount's cell, but the owner is still the
  // parent.
  const TRect visible = grid->CalcTitleRect(amount, 0, owner);
  EXPECT_EQ(owner, columns->GetColumn(0));
  EXPECT_EQ(visible, grid->CellRect(3, 0));
  const TRect full = grid->FullTitleRect(amount, 0, owner);
  EXPECT_EQ(full.Right, visible.Right);
  // The full rectangle extends left by the scrolled-out ID column and its line: with a line width
  // of 1, that is 301 pixels.
  EXPECT_EQ(full.Left, visible.Left - 300 - line);
  // ExpandWidth counts each child with its line, 2 * (300 + line); dropping one line gives the
  // cell width, 601 for a line of 1.
  EXPECT_EQ(full.Width(), columns->GetColumn(0)->ExpandWidth() - line);

  // The leaf cut at the right edge is whole at its width.
  TVnColumn* leaf = columns->GetColumn(3);
  const TRect cut = grid->CalcTitleRect(leaf, 0, owner);
  // The last column is wider than what is left of the client area, so its visible cell is cut.
  ASSERT_LT(cut.Width(), 300);
  const TRect whole = grid->FullTitleRect(leaf, 0, owner);
  EXPECT_EQ(whole.Left, cut.Left);
  // FullTitleRect keeps the cut cell's left edge and gives back the column's full width.
  EXPECT_EQ(whole.Width(), 300);
}

TEST_F(GridColumnTitle, AHeaderLevelSharedByThreeColumnsIsOneCell) {
  TVnDBGrid* grid = PlaceGrid(MakePeople(form));
  TVnDBGridColumns* columns = grid->Columns();
  const char* headers[] = {"Data|x", "Data|y", "Data|z"};
  for (Integer i = 0; i < 3; ++i) columns->GetColumn(i)->Title()->SetHeader(headers[i]);
  ShowForm();
  const TRect middle = grid->CellRect(2, 0);
  TRect text;
  // HeaderRect takes the middle column's own cell and returns the cell of the given level; text is
  // filled as well but not checked here.
  const TRect shared = grid->HeaderRect(columns->GetColumn(1), 0, middle, text);
  // At level 0 the three equal 'Data' levels merge into one cell, from the first column's left
  // edge to the third's right edge and one header row high.
  EXPECT_EQ(shared.Left, grid->CellRect(1, 0).Left);
  EXPECT_EQ(shared.Right, grid->CellRect(3, 0).Right);
  EXPECT_EQ(shared.Height(), grid->HeaderRowHeight());
  const TRect own = grid->HeaderRect(columns->GetColumn(1), 1, middle, text);
  EXPECT_EQ(own.Left, middle.Left);
  EXPECT_EQ(own.Right, middle.Right);
  // Level 1 is the column's own caption cell, starting one header row below the top of its cell.
  EXPECT_EQ(own.Top, middle.Top + grid->HeaderRowHeight());
}

}  // namespace
