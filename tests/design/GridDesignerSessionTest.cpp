// A user in the grid designer: ticks an option with the mouse, sees the settings that depend on
// it come alive, and finds the option in the designed form's file; the Fonts page keeps its font
// lists across reloads and changes elsewhere.
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "tests/design/GridDesignerTestSupport.h"

namespace designtest {
namespace {

bool FormFileHolds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(GridDesignerTest, TickingAnOptionEnablesItsDependentsAndReachesTheFormFile) {
  TVnDBGridDesigner* window = Open();
  ShowPage(window, pgControl1);
  auto* multiSelect = dynamic_cast<TCheckBox*>(RowControl(window, pgControl1, "Options", "dgMultiSelect"));
  TControl* extended = RowControl(window, pgControl1, "Options", "dgExtendedSelect");
  TControl* clickSelect = RowControl(window, pgControl1, "OptionsEx", "dgClickSelectOff");
  ASSERT_NE(multiSelect, nullptr);
  ASSERT_FALSE(multiSelect->Checked());
  EXPECT_FALSE(extended->Enabled());
  EXPECT_FALSE(clickSelect->Enabled());
  EXPECT_FALSE(FormFileHolds(FormFile(), "dgMultiSelect"));

  Input.Click(multiSelect, TPoint(6, 8));
  Pump();
  EXPECT_TRUE(multiSelect->Checked());
  EXPECT_TRUE(grid->Options().Contains(dgMultiSelect));
  EXPECT_TRUE(extended->Enabled());
  EXPECT_TRUE(clickSelect->Enabled());
  EXPECT_TRUE(FormFileHolds(FormFile(), "dgMultiSelect"));
  EXPECT_GT(designer->ModifiedCount(), 0);

  // And back.
  Input.Click(multiSelect, TPoint(6, 8));
  Pump();
  EXPECT_FALSE(grid->Options().Contains(dgMultiSelect));
  EXPECT_FALSE(extended->Enabled());
}

TEST_F(GridDesignerTest, UncheckingCustomStyleHandsTheSelectedCellsToTheGradient) {
  SetOrdProp(grid, "Gradient.Active", 1);
  SetEnumProp(grid, "FixedTheme", "ftNone");
  TVnDBGridDesigner* window = Open();
  ShowPage(window, pgDesign);
  // The switch shows the style groups; the custom style box starts as the styles say.
  auto* stylesSwitch = Find<TCheckBox>(window, "DesignStylesCheckBox");
  auto* custom = Find<TCheckBox>(window, "DesignCustomStyleCheckBox");
  TControl* customGroup = RowControl(window, pgDesign, "StyleElements", "", true);
  TControl* selectedCells = RowControl(window, pgDesign, "Gradient.Cells", "", true);
  if (!custom->Checked()) {
    stylesSwitch->SetChecked(true);
    Pump();
    Input.Click(custom, TPoint(6, 8));
    Pump();
  }
  ASSERT_TRUE(custom->Checked());
  EXPECT_TRUE(customGroup->Enabled());
  EXPECT_FALSE(selectedCells->Enabled());
  stylesSwitch->SetChecked(true);
  Pump();
  Input.Click(custom, TPoint(6, 8));
  Pump();
  EXPECT_FALSE(custom->Checked());
  EXPECT_FALSE(customGroup->Enabled());
  EXPECT_TRUE(selectedCells->Enabled());
}

TEST_F(GridDesignerTest, FontListsAreFilledOnceAndKeptAcrossReloads) {
  TVnDBGridDesigner* window = Open();
  ShowPage(window, pgFonts);
  auto* fontName = dynamic_cast<TComboBox*>(RowControl(window, pgFonts, "Font.Name"));
  ASSERT_NE(fontName, nullptr);
  const Integer fonts = fontName->Items()->Count();
  ASSERT_GT(fonts, 0);
  EXPECT_EQ(fontName->Text(), grid->Font()->Name());
  // A reload shows the grid's font again without listing the fonts anew.
  TStrings* items = fontName->Items();
  items->Add("~ listed once");
  grid->Font()->SetName(items->Strings(0));
  window->UpdatePropList();
  EXPECT_EQ(items->Count(), fonts + 1);
  EXPECT_EQ(fontName->Text(), items->Strings(0));
  // A change in another form does not reload the page.
  TForm* other = TForm::Create(nullptr);
  auto freeOther = Finally([&] { other->Free(); });
  THeadlessDesigner otherDesigner(other);
  grid->Font()->SetName(items->Strings(1));
  otherDesigner.Modified();
  Pump();
  EXPECT_EQ(fontName->Text(), items->Strings(0));
}

}  // namespace
}  // namespace designtest

namespace designtest {
namespace {

// The list that binds a row: the page's own list, found by the sheet it is bound to.
TPropList* RowList(TVnDBGridDesigner* window, const TPageRow& row) {
  return window->PropList->FindList(dynamic_cast<TWinControl*>(window->FindComponent(PageSheetName(row.Page))));
}

TEST_F(GridDesignerTest, EveryRowIsBoundAndItsCheckBoxShowsItsProperty) {
  TVnDBGridDesigner* window = Open();
  TVnColumn* column = grid->Columns()->GetColumn(0);
  for (int p = 0; p < DesignerPageCount; ++p) {
    const auto page = static_cast<TDesignerPage>(p);
    if (page == pgColumns) continue;
    ShowPage(window, page);
    for (const TPageRow* row : PageRows(page)) {
      if (row->Kind == rkUnbound || row->Kind == rkNotice) continue;
      auto* control = Find<TWinControl>(window, RowControlName(*row));
      TPropList* list = RowList(window, *row);
      ASSERT_NE(list, nullptr) << PageSheetName(page);
      TPropItem* item = list->FindItem(control);
      ASSERT_NE(item, nullptr) << RowControlName(*row);
      EXPECT_EQ(item->PropName(), row->Path) << RowControlName(*row);
      // A check box of a grid or column property shows it (its absence where inverted).
      if ((row->Kind == rkBool || row->Kind == rkElem) && page != pgColumnTotal) {
        TObject* source = page >= pgColumn ? static_cast<TObject*>(column) : grid;
        bool value;
        if (row->Kind == rkElem) {
          PPropInfo prop = GetPropInfo(source, row->Path);
          value = (GetOrdProp(source, row->Path) >> GetEnumValue(prop->PropType()->CompType, row->Element) & 1) != 0;
        } else {
          value = GetOrdProp(source, row->Path) != 0;
        }
        EXPECT_EQ(static_cast<TCheckBox*>(control)->Checked(), value != row->Inverted) << RowControlName(*row);
      }
    }
  }
  // The properties the designer shows without writing.
  ShowPage(window, pgDesign);
  auto* totalsActive = Find<TWinControl>(window, "DesignTotalsActiveCheckBox");
  EXPECT_TRUE(RowList(window, *PageRows(pgDesign).front())->FindItem(totalsActive)->PropReadOnly());
}

TEST_F(GridDesignerTest, TwoCheckBoxesOfOnePropertyFollowEachOther) {
  TVnDBGridDesigner* window = Open();
  ShowPage(window, pgColumnControl);
  auto* memo = Find<TCheckBox>(window, "ColumnControlShowBlobCheckBox");
  auto* graphic = Find<TCheckBox>(window, "ColumnControlShowBlobShowGraphicCheckBox");
  ASSERT_NE(memo, nullptr);
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(memo->Checked(), graphic->Checked());
  const bool before = memo->Checked();
  Input.Click(graphic, TPoint(6, 8));
  Pump();
  EXPECT_EQ(GetOrdProp(grid->Columns()->GetColumn(0), "ShowBlob") != 0, !before);
  EXPECT_EQ(memo->Checked(), !before);
}

}  // namespace
}  // namespace designtest

namespace designtest {
namespace {

// Each check box that can be used writes its own property (its own element of a set). The grid
// may adjust related options, or refuse a value; the page then shows what the grid kept.
TEST_F(GridDesignerTest, EveryUsableCheckBoxWritesItsProperty) {
  TVnDBGridDesigner* window = Open();
  TVnColumn* column = grid->Columns()->GetColumn(0);
  Integer written = 0;
  Integer flips = 0;
  for (int p = 0; p < DesignerPageCount; ++p) {
    const auto page = static_cast<TDesignerPage>(p);
    if (page == pgColumns || page == pgColumnTotal) continue;
    ShowPage(window, page);
    for (const TPageRow* row : PageRows(page)) {
      if (row->Kind != rkBool && row->Kind != rkElem) continue;
      auto* box = Find<TCheckBox>(window, RowControlName(*row));
      if (!box->Enabled() || !box->Visible() || !box->Parent()->Visible()) continue;
      TObject* source = page >= pgColumn ? static_cast<TObject*>(column) : grid;
      const Int64 before = GetOrdProp(source, row->Path);
      box->SetChecked(!box->Checked());
      Pump();
      const Int64 after = GetOrdProp(source, row->Path);
      const Integer bit = row->Kind == rkElem
                              ? GetEnumValue(GetPropInfo(source, row->Path)->PropType()->CompType, row->Element)
                              : -1;
      const bool readOnly = RowList(window, *row)->FindItem(box)->PropReadOnly();
      const bool flipped = bit >= 0 ? ((before ^ after) >> bit & 1) != 0 : before != after;
      if (readOnly) {
        EXPECT_FALSE(flipped) << RowControlName(*row);
      } else if (!flipped) {
        const bool set = bit >= 0 ? (after >> bit & 1) != 0 : after != 0;
        EXPECT_EQ(box->Checked(), set != row->Inverted) << RowControlName(*row) << " refused, shown otherwise";
      } else {
        ++flips;
      }
      box->SetChecked(!box->Checked());
      Pump();
      ++written;
      // A change may have moved the page on (the grid's name, its options): show it again.
      ShowPage(window, page);
    }
  }
  EXPECT_GT(written, 200);
  // A binding that wrote nothing would pass as refused: nearly all must take.
  EXPECT_GT(flips, written * 9 / 10);
}

}  // namespace
}  // namespace designtest
