// The popup list on its own: its window, its size from its rows and columns, the column widths
// it measures, the double clicks it makes itself and its buttons.
#include "tests/editors/DropDownTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace dropdowntest {

namespace {
std::vector<std::string> Numbered(Integer count, Integer longAt = -1) {
  std::vector<std::string> names;
  for (Integer i = 0; i < count; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "n%05d", i);
    names.push_back(i == longAt ? "a much longer name" : text);
  }
  return names;
}
}  // namespace

// The popup is a bordered top-level tool window over everything, that never takes activation
// (the edit it serves keeps the focus), reads in its host's direction, saves the bits under it,
// casts a shadow unless told not to, and gets no double clicks from the system (the Ex popup
// makes them itself).
TEST_F(DropDownTest, ThePopupIsABorderedTopLevelToolWindow) {
  struct Case {
    TBiDiMode bidi;
    bool shadows;
  } cases[] = {{bdLeftToRight, true}, {bdLeftToRight, false}, {bdRightToLeft, true}};
  TTestLookupPopup* list = host->List();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bidi " << c.bidi << " shadows " << c.shadows);
    host->SetBiDiMode(c.bidi);
    list->SetDropShadows(c.shadows);
    list->RecreateWnd();
    host->DropDown();
    ASSERT_TRUE(list->ListVisible());
    const HWND window = list->Handle();
    const NativeInt style = GetWindowLong(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & WS_CHILD);
    NativeInt exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    if (c.bidi == bdRightToLeft) exStyle |= WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR | WS_EX_RIGHT;
    EXPECT_EQ(GetWindowLong(window, GWL_EXSTYLE), exStyle);
    EXPECT_EQ(GetClassLong(window, GCL_STYLE), NativeInt(CS_SAVEBITS | (c.shadows ? CS_DROPSHADOW : 0)));
    // Shown on the desktop although its host is never visible.
    EXPECT_FALSE(host->Visible());
    EXPECT_TRUE(IsWindowVisible(window));
    // A click in it leaves the focus where it was.
    list->CloseOnClick = false;
    Input.Click(list, RowPoint(1));
    Pump();
    EXPECT_TRUE(edit->Focused());
    EXPECT_TRUE(list->ListVisible());
    list->CloseOnClick = true;
    host->CloseUp(false);
    Pump();
  }
}

TEST_F(DropDownTest, RowsShownFollowDropDownRowsAndTheRecordCount) {
  struct Case {
    Integer records, dropDownRows, rowsShown;
    bool scrollBarRoom;
  };
  const std::vector<Case> cases = {
      {0, 0, 1, false},      // an empty list is still one row high
      {10, 5, 5, false},     // 10 is not above MaxDropDownRows: no room for a scroll bar
      {100, 5, 5, true},
      {30, 50, 30, true},
      {30, -1, 30, true},    // every record
      {30, 0, 20, true},     // MaxDropDownRows
      {12, 0, 12, false},
  };
  TTestLookupPopup* list = host->List();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.records << " records, DropDownRows " << c.dropDownRows);
    TMemoryDataSet* data = MakeNames(form, Numbered(c.records));
    list->ListSource()->SetDataSet(data);
    list->DropDownRows = c.dropDownRows;
    list->SetStretchMode(false);
    const Integer columns = list->GetColumnsWidth();
    list->CalcSize();
    EXPECT_EQ(list->Height(), list->GetTitleHeight() + c.rowsShown * list->GetRowHeight() + 2);
    EXPECT_EQ(list->Width(), columns + (c.scrollBarRoom ? GetSystemMetrics(SM_CXHSCROLL) : 0) + 2);
    list->ListSource()->SetDataSet(nullptr);
    data->Free();
  }
}

TEST_F(DropDownTest, WidthFollowsDropDownWidthMaxDropDownWidthAndTheHost) {
  TTestLookupPopup* list = host->List();
  const Integer room = GetSystemMetrics(SM_CXHSCROLL) + 2;  // 30 records
  struct Case {
    Integer nameWidth, dropDownWidth;
    bool listAlignment;
    Integer hostWidth;
    Integer expected;  // -1: the needed width
  };
  const std::vector<Case> cases = {
      {1000, 0, false, 160, 800},   // MaxDropDownWidth
      {1000, 2000, false, 160, -1}, // never wider than needed
      {1000, 300, false, 160, 300},
      {1000, -1, false, 160, -1},
      {60, 0, true, 600, 600},      // at least as wide as the host
      {60, 0, false, 600, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nameWidth << " / " << c.dropDownWidth << " / " << c.listAlignment);
    list->SetStretchMode(false);
    list->Columns()->GetColumn(1)->SetWidth(c.nameWidth);
    list->DropDownWidth = c.dropDownWidth;
    list->ListAlignment = c.listAlignment;
    host->SetWidth(c.hostWidth);
    const Integer needed = list->GetColumnsWidth() + room;
    list->CalcSize();
    EXPECT_EQ(list->Width(), c.expected < 0 ? needed : c.expected);
    // The columns fill the popup (the border may take the last column's line).
    EXPECT_NEAR(list->GetColumnsWidth(), list->ClientWidth(), 1);
  }
}

// Measuring reads only the rows the popup shows and keeps its result: a long name far down the
// list does not widen it, moving there (as typing does) does not measure again, and a reset
// or new data does.
TEST_F(DropDownTest, FittedColumnsMeasureTheShownRowsOnceUntilTheDataChanges) {
  TTestLookupPopup* list = host->List();
  TMemoryDataSet* data = MakeNames(form, Numbered(1000, 500));
  list->ListSource()->SetDataSet(data);
  list->FitColumns = true;
  list->CalcSize();
  TVnColumn* name = list->Columns()->GetColumn(1);
  const Integer fitted = name->Width();
  EXPECT_LT(fitted, 6 * 18);  // "n00000" and the title, not the long name
  EXPECT_EQ(data->RecNo(), 1);  // measuring leaves the current record alone
  ASSERT_TRUE(data->Locate("Name", String("a much"), {loPartialKey}));
  list->CalcSize();
  EXPECT_EQ(name->Width(), fitted);
  list->ResetColumnFit();
  list->CalcSize();
  EXPECT_GE(name->Width(), 6 * 18);
  EXPECT_EQ(data->RecNo(), 501);
  const Integer wide = name->Width();
  data->First();
  data->Append();
  data->FieldByName("Name")->SetAsString("x");
  data->Post();
  data->First();
  list->CalcSize();  // the record count changed: measured again from the first record
  EXPECT_LT(name->Width(), wide);
}

TEST_F(DropDownTest, TwoClicksOnOneRowMakeADoubleClickAndOnTwoRowsTwoClicks) {
  TTestLookupPopup* list = host->List();
  list->CloseOnClick = false;
  Input.Key(VK_DOWN, {ssAlt});
  Input.Click(list, RowPoint(2));
  Input.Click(list, RowPoint(2));
  EXPECT_EQ(list->DoubleClicks, 1);
  EXPECT_TRUE(list->GetMouseDoubleClick());
  Input.Wait(1000);
  Input.Click(list, RowPoint(2));
  Input.Click(list, RowPoint(4));
  EXPECT_EQ(list->DoubleClicks, 1);
  EXPECT_FALSE(list->GetMouseDoubleClick());
  EXPECT_EQ(Current(), "Amos");  // each click made its row current ...
  Input.Wait(1000);
  Input.Click(list, RowPoint(5));
  Input.Wait(1000);
  Input.Click(list, RowPoint(5));  // ... and slow clicks stay clicks
  EXPECT_EQ(list->DoubleClicks, 1);
  EXPECT_EQ(Current(), "Anna");
}

TEST_F(DropDownTest, FlatAndFineButtonsChangeTheButtonsAlreadyThere) {
  TTestLookupPopup* list = host->List();
  auto* button = TListButton::Create(list);
  button->SetParent(list);
  list->SetFlatButtons(true);
  list->SetFineButtons(true);
  EXPECT_TRUE(button->Flat());
  EXPECT_TRUE(button->Fine());
  list->SetFlatButtons(false);
  EXPECT_FALSE(button->Flat());
}

// Under a VCL style a flat fine button's thin edge is the style's.
TEST_F(DropDownTest, AFineButtonDrawsTheStylesEdgeUnderAStyle) {
  auto* button = TListButton::Create(form);
  button->SetParent(form);
  button->SetBounds(200, 20, 24, 20);
  button->SetFlat(true);
  button->SetFine(true);
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->ClearCalls();
  button->Repaint();
  Pump();
  bool styledEdge = false;
  for (const TStyleCall& call : style->Calls()) styledEdge = styledEdge || call.Method == "DrawEdge";
  EXPECT_TRUE(styledEdge);
}

}  // namespace dropdowntest

namespace dropdowntest {

TEST_F(DropDownTest, ACheckListHighlightsNoRowAndLinesOfClWindowTakeThePopupsColour) {
  TTestLookupPopup* list = host->List();
  list->SetSelectRowColor(clRed);
  list->SetCheckListBox(true);
  EXPECT_FALSE(list->SelectedRow());
  EXPECT_EQ(list->SelectRowColor(), clNone);
  EXPECT_EQ(list->SelectedColor(), clRed);
  list->SetCheckListBox(false);
  EXPECT_EQ(list->SelectRowColor(), clRed);

  list->SetColor(clYellow);
  list->SetDataColLineColor(clWindow);
  list->SetDataRowLineColor(clBlue);
  EXPECT_EQ(list->DataColLineColor(), clYellow);
  EXPECT_EQ(list->DataRowLineColor(), clBlue);
  list->SetColor(clAqua);
  EXPECT_EQ(list->DataColLineColor(), clAqua);
}

// Under a style that paints the client the cells take the style's grid colour, and so do lines
// of clWindow; leaving the style gives them the popup's colour back.
TEST_F(DropDownTest, LinesOfClWindowTakeTheStylesGridColour) {
  TTestLookupPopup* list = host->List();
  list->SetColor(clYellow);
  list->SetDataColLineColor(clWindow);
  list->SetDataRowLineColor(clWindow);
  {
    TTestStyleScope style("Carbon");
    style->SetCustomStyleActive(true);
    style->SetStyleColor(scGrid, clMaroon);
    list->Perform(CM_STYLECHANGED, 0, 0);
    EXPECT_EQ(list->DataColLineColor(), clMaroon);
    EXPECT_EQ(list->DataRowLineColor(), clMaroon);
  }
  list->Perform(CM_STYLECHANGED, 0, 0);
  EXPECT_EQ(list->DataColLineColor(), clYellow);
}

}  // namespace dropdowntest
