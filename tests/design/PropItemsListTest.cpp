// The combo-box and colour-box kinds as a user opens, chooses and types: their lists, styles,
// widths and the mends of the reference kind.
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Images.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/design/PropItemSample.h"
#include "tests/design/PropListTestSupport.h"

namespace designtest {
namespace {

// A list item whose rows the test gives.
class TRowsPropItem : public TListPropItem {
  VCL_CLASS(TRowsPropItem, TListPropItem)
 public:
  // Keeps the rows the test passes. AddListValues adds them in that order and asks for a drop-down
  // list.
  TRowsPropItem(const String& propName, TComboBox* editControl, std::vector<String> rows)
      : TListPropItem(propName, editControl), FRows(std::move(rows)) {}
  TComboBoxStyle AddListValues(TStrings* items) override {
    for (const String& row : FRows) items->Add(row);
    return csDropDownList;
  }

 private:
  std::vector<String> FRows;
};

// A list item that answers the style the test gives, sorted or not.
class TStyledRowsPropItem : public TRowsPropItem {
  VCL_CLASS(TStyledRowsPropItem, TRowsPropItem)
 public:
  using TRowsPropItem::TRowsPropItem;
  // The style that AddListValues returns.
  TComboBoxStyle Style = csSimple;
  bool SortRows = true;
  // Fills the rows as the base does, then sets the inherited FSorted from SortRows before
  // returning Style. Loading the list then decides Sorted from both values.
  TComboBoxStyle AddListValues(TStrings* items) override {
    inherited::AddListValues(items);
    FSorted = SortRows;
    return Style;
  }
};

// Each test gets the grid's own property list on a shown window.
class PropItemsListTest : public PropListTest {
 protected:
  void SetUp() override {
    PropListTest::SetUp();
    gridList = MakeList<TVnDBGridPropList>(grid);
    ShowWindow();
  }
  void Load(TPropList* list) {
    list->LoadPropList();
    Pump();
  }
  void Key(Word key, TShiftState shift = {}) {
    Input.Key(key, shift);
    Pump();
  }
  void Focus(TWinControl* control) {
    control->SetFocus();
    Pump();
  }
  // Opens the list with the keyboard, moves to the row and takes it with Enter.
  void Choose(TComboBox* combo, const String& row) {
    const Integer index = combo->Items()->IndexOf(row);
    ASSERT_GE(index, 0) << row;
    Focus(combo);
    // Alt+Down opens the list. The Page Ups put the selection on the first row, so that index Down
    // keys reach the wanted row before Enter takes it.
    Key(VK_DOWN, {ssAlt});
    ASSERT_TRUE(combo->DroppedDown());
    Key(VK_PRIOR);
    Key(VK_PRIOR);
    Key(VK_PRIOR);
    for (Integer i = 0; i < index; ++i) Key(VK_DOWN);
    Key(VK_RETURN);
  }
  void TypeAndEnter(TComboBox* combo, const String& text) {
    Focus(combo);
    combo->SelectAll();
    // For empty text, Delete clears the selected text, since nothing is typed.
    if (text.empty())
      Key(VK_DELETE);
    else
      Input.Type(text);
    Key(VK_RETURN);
  }
  // Reads the combo's rows in list order.
  static std::vector<String> Rows(TComboBox* combo) {
    std::vector<String> rows;
    for (Integer i = 0; i < combo->Items()->Count(); ++i) rows.push_back(combo->Items()->Strings(i));
    return rows;
  }

  TVnDBGridPropList* gridList = nullptr;
};

// The names are listed sorted, showing the current value bsSingle. Choosing one writes it, reports
// one modification and shows up in the form file.
TEST_F(PropItemsListTest, EnumListsSortedNamesAndWritesTheChosenOne) {
  auto* combo = Place<TComboBox>("BorderStyle", 10, 30);
  gridList->AddEnumProp("BorderStyle", combo);
  Load(gridList);
  EXPECT_EQ(combo->Style(), csDropDownList);
  EXPECT_EQ(Rows(combo),
            (std::vector<String>{"bsDialog", "bsNone", "bsSingle", "bsSizeable", "bsSizeToolWin", "bsToolWindow"}));
  EXPECT_EQ(combo->Text(), "bsSingle");
  Choose(combo, "bsNone");
  EXPECT_EQ(grid->BorderStyle(), bsNone);
  EXPECT_EQ(designer->ModifiedCount(), 1);
  EXPECT_NE(FormFile().find("BorderStyle = bsNone"), std::string::npos);
}

// A rule that shows the combo box again leaves its list closed: the list is a child of the box
// but a window of its own, over whatever lies below the box.
TEST_F(PropItemsListTest, ShowingAnItemLeavesItsClosedListHidden) {
  auto* combo = Place<TComboBox>("BorderStyle", 10, 30);
  TPropItem* item = gridList->Items(gridList->AddEnumProp("BorderStyle", combo));
  Load(gridList);
  Choose(combo, "bsNone");
  ASSERT_FALSE(combo->DroppedDown());
  ASSERT_GT(combo->ControlCount(), 0) << "the list stays with the box once opened";
  auto* list = dynamic_cast<TWinControl*>(combo->Controls(0));
  ASSERT_NE(list, nullptr);
  item->SetVisible(false);
  item->SetVisible(true);
  Pump();
  EXPECT_TRUE(combo->Visible());
  EXPECT_FALSE(list->Visible());
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
}

// Names map to cursor values both ways. Text that names no cursor leaves the cursor as it was.
TEST_F(PropItemsListTest, CursorNamesConvertBothWaysAndUnknownNamesAreIgnored) {
  auto* combo = Place<TComboBox>("Cursor", 10, 30);
  auto* item = static_cast<TCursPropItem*>(gridList->Items(gridList->AddCursProp("Cursor", combo)));
  Load(gridList);
  EXPECT_EQ(combo->Text(), "crDefault");
  EXPECT_GE(combo->Items()->IndexOf("crHandPoint"), 0);
  Choose(combo, "crHandPoint");
  EXPECT_EQ(grid->Cursor(), crHandPoint);
  item->SetPropText("crNothingLikeThis");
  EXPECT_EQ(grid->Cursor(), crHandPoint);
}

// The rows are the data sources' names in sorted order. The typed names Nothing and People are not
// rows, so each shows one exception and the box returns to Source2 with the reference kept.
TEST_F(PropItemsListTest, LinkNeverClearsAReferenceByMistake) {
  TDataSource* second = TDataSource::Create(form);
  second->SetName("Source2");
  TVnDBGrid* detail = PlaceGrid(nullptr, "Grid2");
  auto* combo = Place<TComboBox>("DataSource", 10, 30);
  auto* master = Place<TComboBox>("MasterGrid", 10, 70);
  gridList->AddLinkProp("DataSource", combo);
  gridList->AddLinkProp("MasterGrid", master);
  // Grid2's master is Grid1, so making Grid2 the master of Grid1 would close a cycle.
  detail->SetMasterGrid(grid);
  Load(gridList);
  EXPECT_EQ(combo->Style(), csDropDown);
  EXPECT_EQ(Rows(combo), (std::vector<String>{"Source2", "SourceGrid1"}));
  EXPECT_EQ(combo->Text(), "SourceGrid1");

  Choose(combo, "Source2");
  EXPECT_EQ(grid->DataSource(), second);

  for (const char* typed : {"Nothing", "People"}) {
    SCOPED_TRACE(typed);
    Application->ClearShownExceptions();
    TypeAndEnter(combo, typed);
    EXPECT_EQ(grid->DataSource(), second);
    EXPECT_EQ(combo->Text(), "Source2");
    EXPECT_EQ(Application->ShownExceptions().size(), 1u);
  }
  // A master grid that would close a cycle is refused and nothing changes.
  Application->ClearShownExceptions();
  EXPECT_EQ(Rows(master), (std::vector<String>{"Grid1", "Grid2"}));
  Choose(master, "Grid2");
  EXPECT_EQ(grid->MasterGrid(), nullptr);
  EXPECT_EQ(master->Text(), "");
  EXPECT_EQ(Application->ShownExceptions().size(), 1u);

  const Integer before = designer->ModifiedCount();
  // Only an empty text clears the reference, counting one modification.
  TypeAndEnter(combo, "");
  EXPECT_EQ(grid->DataSource(), nullptr);
  EXPECT_EQ(designer->ModifiedCount(), before + 1);
}

// The rows match the screen's fonts. A right-click opens the font dialog, whose scripted answer
// sets both name and size 14 in one modification. The box then shows the name in bold.
TEST_F(PropItemsListTest, FontNameListsScreenFontsAndRightClickOpensTheFontDialog) {
  auto* combo = Place<TComboBox>("TitleFontName", 10, 30, 160);
  gridList->AddFontNameProp("TitleFont.Name", combo);
  Load(gridList);
  EXPECT_EQ(combo->Items()->Count(), Screen->Fonts()->Count());
  EXPECT_EQ(combo->Text(), grid->TitleFont()->Name());
  EXPECT_TRUE(combo->Font()->Style().Empty());
  ASSERT_GE(Screen->Fonts()->Count(), 2);
  // Picks a screen font other than the current title font, so the change can be seen.
  const String other = Screen->Fonts()->Strings(0) == grid->TitleFont()->Name() ? Screen->Fonts()->Strings(1)
                                                                                : Screen->Fonts()->Strings(0);
  {
    TDialogScript script;
    script.AnswerFont(other, 14);
    Input.Click(combo, TPoint(10, 8), mbRight);
    Pump();
  }
  EXPECT_EQ(grid->TitleFont()->Name(), other);
  EXPECT_EQ(grid->TitleFont()->Size(), 14);
  EXPECT_EQ(combo->Text(), other);
  EXPECT_TRUE(combo->Font()->Style().Contains(fsBold));
  EXPECT_EQ(designer->ModifiedCount(), 1);
}

// With a data set, the rows are its field names, sorted, in a drop-down box. An empty data source,
// or none at all, gives a simple box with no rows, where typed text is still written.
TEST_F(PropItemsListTest, FieldNameListsTheDataSetsFieldsOrIsAFreeTextField) {
  auto* combo = Place<TComboBox>("KeyFields", 10, 30);
  gridList->AddFieldNameProp("KeyFields", combo);
  Load(gridList);
  EXPECT_EQ(combo->Style(), csDropDown);
  EXPECT_EQ(Rows(combo), (std::vector<String>{"Amount", "ID", "Name"}));
  Choose(combo, "Name");
  EXPECT_EQ(grid->KeyFields(), "Name");

  TDataSource* empty = TDataSource::Create(form);
  grid->SetDataSource(empty);
  Load(gridList);
  EXPECT_EQ(combo->Style(), csSimple);
  grid->SetDataSource(nullptr);
  Load(gridList);
  EXPECT_EQ(combo->Style(), csSimple);
  EXPECT_EQ(combo->Items()->Count(), 0);
  TypeAndEnter(combo, "ID");
  EXPECT_EQ(grid->KeyFields(), "ID");
}

// The rows are the title image indexes 0 to 2, then -1 for none, then -2 to -6 for the five
// indicator images, in an owner-drawn box. Setting the text "none" writes -1.
TEST_F(PropItemsListTest, ImageIndexListsImagesThenNoneThenIndicators) {
  Owned<TCustomImageList> titles(TCustomImageList::CreateSize(16, 16));
  Owned<TCustomImageList> indicators(TCustomImageList::CreateSize(16, 16));
  Owned<TBitmap> bitmap(TBitmap::Create());
  bitmap->SetSize(16, 16);
  for (Integer i = 0; i < 3; ++i) titles->Add(bitmap.get(), nullptr);
  for (Integer i = 0; i < 5; ++i) indicators->Add(bitmap.get(), nullptr);
  grid->SetTitleImages(titles.get());
  grid->SetIndicatorImages(indicators.get());
  auto* combo = Place<TComboBox>("FillerIndex", 10, 30);
  auto* item = static_cast<TImageIndexPropItem*>(gridList->Items(gridList->AddVnDBGridImageIndexProp("FillerIndex", combo)));
  Load(gridList);
  EXPECT_EQ(combo->Style(), csOwnerDrawFixed);
  EXPECT_EQ(Rows(combo), (std::vector<String>{"0", "1", "2", "-1", "-2", "-3", "-4", "-5", "-6"}));
  EXPECT_EQ(combo->ItemIndex(), -1);  // the filler's default image -7 is not offered
  Choose(combo, "1");
  EXPECT_EQ(grid->FillerIndex(), 1);
  item->SetPropText("none");
  EXPECT_EQ(grid->FillerIndex(), -1);
  // The image lists are detached from the grid before the Owned lists free them at the end of the
  // test.
  grid->SetTitleImages(nullptr);
  grid->SetIndicatorImages(nullptr);
}

TEST_F(PropItemsListTest, ImageRowsDrawTheirPictures) {
  // Solid bitmaps let a single pixel show which picture a row drew.
  auto solid = [](TColor color) {
    TBitmap* bitmap = TBitmap::Create();
    bitmap->SetSize(16, 16);
    bitmap->Canvas()->Brush()->SetColor(color);
    bitmap->Canvas()->FillRect(TRect(0, 0, 16, 16));
    return bitmap;
  };
  Owned<TCustomImageList> titles(TCustomImageList::CreateSize(16, 16));
  Owned<TCustomImageList> indicators(TCustomImageList::CreateSize(16, 16));
  Owned<TBitmap> blue(solid(clBlue)), red(solid(clRed)), lime(solid(clLime));
  titles->Add(blue.get(), nullptr);
  indicators->Add(red.get(), nullptr);
  indicators->Add(lime.get(), nullptr);
  grid->SetTitleImages(titles.get());
  grid->SetIndicatorImages(indicators.get());
  auto* combo = Place<TComboBox>("FillerIndex", 10, 30);
  gridList->AddVnDBGridImageIndexProp("FillerIndex", combo);
  Load(gridList);
  ASSERT_EQ(Rows(combo), (std::vector<String>{"0", "-1", "-2", "-3"}));
  combo->SetDroppedDown(true);
  Pump();
  TCustomListBox* list = combo->ListControl();
  ASSERT_NE(list, nullptr);
  // Samples the desktop 10 pixels into the row at its vertical middle, where the row's picture is
  // drawn.
  auto imagePixel = [&](Integer row) {
    const TRect r = list->ItemRect(row);
    return Desktop().PixelAt(list->ClientToScreen(TPoint(r.Left + 10, (r.Top + r.Bottom) / 2)));
  };
  EXPECT_EQ(imagePixel(0), ColorToRGB(clBlue));
  EXPECT_NE(imagePixel(1), ColorToRGB(clRed));  // -1: no image
  EXPECT_NE(imagePixel(1), ColorToRGB(clLime));
  EXPECT_EQ(imagePixel(2), ColorToRGB(clRed));   // -2: the first indicator
  EXPECT_EQ(imagePixel(3), ColorToRGB(clLime));
  combo->SetDroppedDown(false);
  grid->SetTitleImages(nullptr);
  grid->SetIndicatorImages(nullptr);
}

// Row i is length-2 letters followed by the two-digit number 10+i, so every row is length
// characters long. Trace: 25 characters need 25*6+4 = 154, wider than 120. With 35 rows the count
// stops at 20 and the width adds the scroll bar. 18 characters give 112, which fits the box alone,
// yet once the bar is added the list is widened anyway.
TEST_F(PropItemsListTest, DropDownCountAndWidthFollowTheRows) {
  // Characters are 6 pixels wide; the box is 120 wide.
  struct Case {
    const char* name;
    Integer rows;
    Integer length;
    Integer count;
    Integer width;
  };
  // The scroll bar width, added once the rows outnumber the drop-down count.
  const Integer bar = GetSystemMetrics(SM_CXVSCROLL);
  const Case cases[] = {
      {"fits in the box", 5, 10, 5, 0},
      {"wider than the box", 5, 25, 5, 25 * 6 + 4},
      {"35 rows scroll", 35, 30, 20, 30 * 6 + bar + 4},
      {"35 narrow rows still need the bar", 35, 18, 20, 18 * 6 + bar + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* combo = Place<TComboBox>("Rows", 200, 30);
    std::vector<String> rows;
    for (Integer i = 0; i < c.rows; ++i) rows.push_back(String(static_cast<size_t>(c.length - 2), 'w') + std::to_string(10 + i));
    auto* item = TRowsPropItem::Create("BorderStyle", combo, rows);
    gridList->AddPropItem(item);
    item->InitEditControl();
    EXPECT_EQ(combo->DropDownCount(), c.count);
    EXPECT_EQ(item->DropDownWidth(), c.width);
    // The box is freed so the next case can place one named "Rows" again.
    combo->Free();
  }
}

// Opening the list widens the box to DropDownWidth and moves its left edge, so the right edge
// stays at 200 + 120 = 320. Closing restores left 200 and width 120.
TEST_F(PropItemsListTest, AWideListWidensTheBoxWhileOpenKeepingItsRightEdge) {
  auto* combo = Place<TComboBox>("Wide", 200, 30);
  auto* item = TRowsPropItem::Create("Hint", combo, std::vector<String>{String(40, 'w'), "short"});
  gridList->AddPropItem(item);
  Load(gridList);
  ASSERT_GT(item->DropDownWidth(), 0);
  Focus(combo);
  Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(combo->Width(), combo->DropDownWidth());
  EXPECT_GT(combo->Width(), 120);
  EXPECT_EQ(combo->Left() + combo->Width(), 320);
  Key(VK_ESCAPE);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Left(), 200);
  EXPECT_EQ(combo->Width(), 120);
}

// FixedColor holds its own default and shows regular, while a yellow Color is off its default
// clWindow and shows bold. A right-click drops a short list of three. Up from yellow selects
// clWindow, Enter writes it, and the box goes back to the full style with its long list.
TEST_F(PropItemsListTest, RightClickOnAColourBoxShowsTheShortList) {
  auto* fixed = Place<TColorBox>("FixedColor", 10, 30, 160);
  gridList->AddVnDBGridFixedColorProp("FixedColor", fixed);
  auto* box = Place<TColorBox>("Color", 10, 70, 160);
  gridList->AddBackColorProp("Color", box);
  grid->SetFixedColor(clRed);
  grid->SetColor(clYellow);
  Load(gridList);
  EXPECT_EQ(fixed->Selected(), clRed);
  EXPECT_TRUE(fixed->Font()->Style().Empty());  // the fixed colour is its own default
  EXPECT_TRUE(box->Font()->Style().Contains(fsBold));

  Input.Click(box, TPoint(10, 8), mbRight);
  Pump();
  ASSERT_TRUE(box->DroppedDown());
  // The custom-colour entry, the property's default and the current colour.
  std::vector<TColor> colours;
  for (Integer i = 0; i < box->Items()->Count(); ++i) colours.push_back(box->Colors(i));
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours[1], clWindow);
  EXPECT_EQ(colours[2], clYellow);
  Key(VK_UP);
  Key(VK_RETURN);
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(grid->Color(), clWindow);
  EXPECT_EQ(box->Style(), TColorPropItem::FullStyle());
  EXPECT_EQ(box->Selected(), clWindow);
  EXPECT_GT(box->Items()->Count(), 20);
  EXPECT_EQ(designer->ModifiedCount(), 1);
}

// The short list of a colour without a declared default offers no Default row: only the custom
// colour entry and the colour it holds.
TEST_F(PropItemsListTest, TheShortListOfAColourWithoutADefaultHoldsOnlyItsColour) {
  auto* sample = TPropSample::Create(form);
  sample->SetName("Sample1");
  auto* list = MakeList<TPropList>(sample);
  auto* box = Place<TColorBox>("Shade", 10, 30, 160);
  list->AddColorProp("Shade", box, clDefault, clNone);
  Load(list);
  Input.Click(box, TPoint(10, 8), mbRight);
  Pump();
  ASSERT_TRUE(box->DroppedDown());
  std::vector<TColor> colours;
  for (Integer i = 0; i < box->Items()->Count(); ++i) colours.push_back(box->Colors(i));
  ASSERT_EQ(colours.size(), 2u);  // the custom colour entry and the colour held
  EXPECT_EQ(colours[1], clTeal);
  Key(VK_ESCAPE);
}

// Loading a list keeps the box's Sorted for the simple and the owner-drawn variable styles and
// sets it from the kind for the others.
TEST_F(PropItemsListTest, SortedIsKeptForTheSimpleAndTheVariableStyles) {
  struct Case {
    TComboBoxStyle style;
    bool before, sorted;
    bool expected;
  } cases[] = {{csSimple, true, false, true},          {csSimple, false, true, false},
               {csOwnerDrawVariable, true, false, true}, {csOwnerDrawVariable, false, true, false},
               {csDropDown, false, true, true},         {csDropDownList, true, false, false},
               {csOwnerDrawFixed, false, true, true}};
  // Trace: csSimple, sorted before and unsorted by the kind, stays sorted; csDropDown, unsorted
  // before and sorted by the kind, becomes sorted.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + (c.before ? " sorted before" : " unsorted before"));
    auto* combo = Place<TComboBox>("Rows", 200, 30);
    combo->SetSorted(c.before);
    auto* item = TStyledRowsPropItem::Create("Hint", combo, std::vector<String>{"b", "a"});
    item->Style = c.style;
    item->SortRows = c.sorted;
    gridList->AddPropItem(item);
    item->InitEditControl();
    EXPECT_EQ(combo->Sorted(), c.expected);
    // Freed so the next case can place a box named "Rows" again.
    combo->Free();
  }
}

}  // namespace
}  // namespace designtest
