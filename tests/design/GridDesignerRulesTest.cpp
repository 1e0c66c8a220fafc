// The pages' enabling rules, page by page: settings of the grid or the chosen column, then the
// Enabled state of the items that depend on them, as the designer shows them after a reload.
#include <functional>

#include "grid/model/ColumnTotals.h"
#include "grid/model/GridTotals.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/CheckBox.h"
#include "tests/design/GridDesignerTestSupport.h"

namespace designtest {
namespace {

// Includes or excludes one element of the set property at path.
void Elem(TObject* object, const char* path, const char* element, bool on) {
  // A failed ASSERT in this helper returns only from Elem, not from the test that called it, so
  // the test goes on with the property unchanged.
  PPropInfo prop = GetPropInfo(object, path);
  ASSERT_NE(prop, nullptr) << path;
  // The element's ordinal in the set's component type is its bit in the set's ordinal value; a
  // negative result is taken as an unknown element name.
  const Integer index = GetEnumValue(prop->PropType()->CompType, element);
  ASSERT_GE(index, 0) << element;
  // Worked example: an element of ordinal 3 is bit 8, so including it into a mask of 1 gives 9 and
  // excluding it from 9 gives 1 again. Including an element already present leaves the mask as it
  // was. Int64(1) keeps shifts up to ordinal 63 in range.
  const Int64 mask = GetOrdProp(object, path);
  SetOrdProp(object, path, on ? mask | (Int64(1) << index) : mask & ~(Int64(1) << index));
}

// One expected Enabled state: the control of Path on Page, or the control of one set element of
// it, or the group box that stands for it.
struct TExpect {
  TDesignerPage Page;
  const char* Path;
  const char* Element;  // "" for the property itself
  bool Enabled;
  bool Group = false;   // the group box standing for the path
};

// A named change to the grid or its first column and the states it must lead to. Name goes into
// SCOPED_TRACE, so a failing check reports which case it came from.
struct TRuleCase {
  const char* Name;
  std::function<void(TVnDBGrid*, TVnColumn*)> Setup;
  std::vector<TExpect> Expect;
};

// Runs rule cases against one designer window shared by all the cases of a test.
class GridDesignerRulesTest : public GridDesignerTest {
 protected:
  // Applies each case to the grid (and its first column), shows each page it names and checks it.
  void Run(const std::vector<TRuleCase>& cases) {
    // The window is opened once for every case, so each case starts from what the cases before it
    // left. The order of a case list therefore matters: "titles back" only restores what "without
    // titles the title settings wait" took away.
    TVnDBGridDesigner* window = Open();
    // Each Setup gets this column even when it only changes the grid.
    TVnColumn* column = grid->Columns()->GetColumn(0);
    for (const TRuleCase& c : cases) {
      SCOPED_TRACE(c.Name);
      // Setup changes the grid and column through their properties, not through the designer's
      // boxes. The states are read only after ShowPage, so the page must show these changes by
      // then.
      c.Setup(grid, column);
      for (const TExpect& e : c.Expect) {
        ShowPage(window, e.Page);
        // Element and Group pick among a path's controls: a set element's own control, or the
        // group box for the whole path.
        TControl* control = RowControl(window, e.Page, e.Path, e.Element, e.Group);
        // A fatal failure here returns from Run and skips every later expectation and case.
        ASSERT_NE(control, nullptr);
        // The message names the page's caption, the path and the element, because one path can
        // appear on several pages.
        EXPECT_EQ(control->Enabled(), e.Enabled) << PageCaption(e.Page) << " " << e.Path << " " << e.Element;
      }
    }
  }
};

// The grid pages' rules, with cases that each build on the grid left by the cases before them.
TEST_F(GridDesignerRulesTest, GridPages) {
  // Builds a Setup that includes or excludes one Options element. The column argument is ignored.
  auto options = [](const char* element, bool on) {
    return [=](TVnDBGrid* g, TVnColumn*) { Elem(g, "Options", element, on); };
  };
  const std::vector<TRuleCase> cases = {
      {"without titles the title settings wait", options("dgTitles", false),
       {{pgSpaces, "GridStyle.HeaderRowSpace", "", false},
        {pgSpaces, "GridStyle.TitleColMargin", "", false},
        {pgSpaces, "TitleLinesCount", "", false},
        {pgFonts, "TitleFont", "", false, true},
        {pgFonts, "HeaderFont", "", false, true},
        {pgFonts, "Font", "", true, true},
        {pgColors, "FillerColor", "", false},
        {pgColors, "HeaderColor", "", false},
        {pgDesign, "Options", "dgTitleButtons", false},
        {pgDesign, "Options", "dgTitleHeaders", false},
        {pgControl1, "Options", "dgColumnResize", false},
        {pgControl1, "ResizeOptions", "roColumnMoving", false},
        {pgControl2, "Options", "dgMarkerAutoToggle", false},
        {pgHints, "HintOptions", "hoTitleHints", false},
        {pgLinks, "TitleImages", "", false},
        {pgLinks, "TitleMarkers", "", false},
        {pgLinks, "FillerPopupMenu", "", false}}},
      {"titles back", options("dgTitles", true),
       {{pgSpaces, "GridStyle.TitleColMargin", "", true},
        {pgFonts, "TitleFont", "", true, true},
        {pgLinks, "TitleImages", "", true},
        {pgDesign, "Options", "dgTitleButtons", true}}},
      {"a fixed theme makes the grid themed",
       [](TVnDBGrid* g, TVnColumn*) {
         // With ftDefault the grid counts as themed: its own FixedStyle, HotButtons and ListBorder
         // are disabled, while dgForceSystemButton is enabled.
         SetEnumProp(g, "FixedTheme", "ftDefault");
         Elem(g, "Options", "dgColLines", true);
         Elem(g, "OptionsEx", "dgTotalHeaderBox", true);
         Elem(g, "OptionsEx", "dgTotalHeader", true);
       },
       {{pgDesign, "FixedStyle", "", false},
        {pgDesign, "HotButtons", "", false},
        {pgDesign, "ListBorder", "", false},
        {pgDesign, "OptionsExt", "dgForceSystemButton", true},
        {pgTotals, "OptionsEx", "dgTotalColLines", false},
        {pgTotals, "Totals.BoxStyle", "", false}}},
      {"no fixed theme, gradients",
       [](TVnDBGrid* g, TVnColumn*) {
         // Back to ftNone, the fixed-style items come back and dgForceSystemButton is disabled.
         // With gdsGradient the gradient colours are enabled.
         SetEnumProp(g, "FixedTheme", "ftNone");
         SetEnumProp(g, "DrawingStyle", "gdsGradient");
       },
       {{pgDesign, "FixedStyle", "", true},
        {pgDesign, "ListBorder", "", true},
        {pgDesign, "OptionsExt", "dgForceSystemButton", false},
        {pgColors, "Gradient.StartColor", "", true},
        {pgTotals, "OptionsEx", "dgTotalColLines", true},
        {pgTotals, "Totals.BoxStyle", "", true}}},
      {"row selection", [](TVnDBGrid* g, TVnColumn*) {
         // With rows selected, only msRows among the multi-select options stays enabled, and
         // dgEditing is disabled.
         Elem(g, "Options", "dgRowSelect", true);
         Elem(g, "Options", "dgMultiSelect", true);
       },
       {{pgControl1, "Options", "dgEditing", false},
        {pgControl1, "Options", "dgRowScroll", true},
        {pgControl1, "MultiSelectOptions", "msRows", true},
        {pgControl1, "MultiSelectOptions", "msCols", false},
        {pgControl1, "MultiSelectOptions", "msCells", false}}},
      {"a read-only grid edits nothing", [](TVnDBGrid* g, TVnColumn*) {
         // Clears the dgRowSelect that the previous case set, which had disabled dgEditing. Here
         // ReadOnly is what disables the delete, insert, confirm and cancel options, while
         // dgAlwaysShowEditor stays enabled.
         Elem(g, "Options", "dgRowSelect", false);
         Elem(g, "Options", "dgEditing", true);
         g->SetReadOnly(true);
       },
       {{pgControl1, "Options", "dgAllowDeleteOff", false},
        {pgControl1, "Options", "dgAllowInsertOff", false},
        {pgControl1, "Options", "dgConfirmDelete", false},
        {pgControl1, "Options", "dgCancelOnExit", false},
        {pgControl1, "Options", "dgAlwaysShowEditor", true}}},
      {"grid filter off", [](TVnDBGrid* g, TVnColumn*) { SetOrdProp(g, "FilterGrid.Filtered", 0); },
       {{pgFilter, "FilterGrid", "", false, true},
        {pgFilter, "FilterGrid.Options", "", false, true},
        {pgFilter, "FilterGrid.Clauses", "", false, true},
        {pgFilter, "FilterGrid.Periods", "", false, true}}},
      {"filtered with the filter list only", [](TVnDBGrid* g, TVnColumn*) {
         // With Filtered on and only the filter list as auto filter, the FilterGrid group and
         // foAddSelected are enabled. The Clauses and Periods groups stay disabled without
         // fsFilterForm.
         SetOrdProp(g, "FilterGrid.Filtered", 1);
         Elem(g, "FilterGrid.AutoFilters", "fsFilterList", true);
         Elem(g, "FilterGrid.AutoFilters", "fsFilterForm", false);
       },
       {{pgFilter, "FilterGrid", "", true, true},
        {pgFilter, "FilterGrid.Options", "foAddSelected", true},
        {pgFilter, "FilterGrid.Clauses", "", false, true},
        {pgFilter, "FilterGrid.Periods", "", false, true}}},
      {"hours follow the hour", [](TVnDBGrid* g, TVnColumn*) {
         // Filtered is still on from the previous case. fpHours is disabled because fpHour is off,
         // and fpDays is enabled because fpDay is on.
         Elem(g, "FilterGrid.AutoFilters", "fsFilterForm", true);
         Elem(g, "FilterGrid.Periods", "fpHour", false);
         Elem(g, "FilterGrid.Periods", "fpDay", true);
       },
       {{pgFilter, "FilterGrid.Periods", "fpHours", false},
        {pgFilter, "FilterGrid.Periods", "fpDays", true},
        {pgFilter, "FilterGrid.Periods", "fpOthers", true}}},
      {"an empty key field list", [](TVnDBGrid* g, TVnColumn*) {
         // With no key fields the tree-view options are disabled, but KeyFields and ParentFields
         // themselves stay enabled so they can be filled in.
         SetStrProp(g, "KeyFields", "");
         SetStrProp(g, "TreeView.ParentFields", "Name");
       },
       {{pgSearch, "TreeView.AutoActive", "", false},
        {pgSearch, "TreeView.ColumnNames", "", false},
        {pgSearch, "KeyFields", "", true},
        {pgSearch, "TreeView.ParentFields", "", true}}},
      {"horizontal bars only", [](TVnDBGrid* g, TVnColumn*) { SetEnumProp(g, "ScrollBars", "ssHorizontal"); },
       {{pgScrollBars, "Options", "dgThumbTracking", false}, {pgScrollBars, "ScrollProp.ThumbBar", "", true}}},
      {"no bars", [](TVnDBGrid* g, TVnColumn*) { SetEnumProp(g, "ScrollBars", "ssNone"); },
       {{pgScrollBars, "ScrollProp.ThumbBar", "", false},
        {pgScrollBars, "ScrollProp.Color", "", false},
        {pgScrollBars, "ScrollProp.WinXPMode", "", false}}},
      {"help by keyword", [](TVnDBGrid* g, TVnColumn*) { SetEnumProp(g, "HelpType", "htKeyword"); },
       {{pgSettings, "HelpContext", "", false}, {pgSettings, "HelpKeyword", "", true}}},
      {"help by context", [](TVnDBGrid* g, TVnColumn*) { SetEnumProp(g, "HelpType", "htContext"); },
       {{pgSettings, "HelpContext", "", true}, {pgSettings, "HelpKeyword", "", false}}},
      {"settings in an ini file", [](TVnDBGrid* g, TVnColumn*) {
         // With settings kept in an ini file, ExeName is disabled.
         SetOrdProp(g, "Settings.Active", 1);
         SetOrdProp(g, "Settings.IniFile", 1);
       },
       {{pgSettings, "Settings.ExeName", "", false}, {pgSettings, "Settings.Options", "soFilters", true}}},
      {"settings off", [](TVnDBGrid* g, TVnColumn*) { SetOrdProp(g, "Settings.Active", 0); },
       {{pgSettings, "Settings.IniFile", "", false},
        {pgSettings, "Settings.FileName", "", false},
        {pgSettings, "Settings.Options", "soLoadLayout", false}}},
      {"only the columns menu", [](TVnDBGrid* g, TVnColumn*) {
         // SetSetProp takes the set as its bracketed text form. The sub-items of the two listed
         // menus are enabled, and the others are disabled.
         SetSetProp(g, "ToolMenuItems", "[tmColumns,tmSettings]");
       },
       {{pgToolMenu, "ToolMenuSubItems", "tmColumnsShow", true},
        {pgToolMenu, "ToolMenuSubItems", "tmColumnsSaveToFile", true},
        {pgToolMenu, "ToolMenuSubItems", "tmAutoFilterActive", false},
        {pgToolMenu, "ToolMenuSubItems", "tmMultiSelectFixed", false},
        {pgToolMenu, "ToolMenuSubItemsEx", "tmSettingsLoadLayout", false},
        {pgToolMenu, "ToolMenuSubItemsEx", "tmSettingsLoad", true}}},
  };
  // All cases run in the order listed above.
  Run(cases);
}

// The column pages' rules, checked on the first column.
TEST_F(GridDesignerRulesTest, ColumnPages) {
  // Each Setup first turns on dgEditing on the grid and ShowEdit on the column, then applies the
  // case's change to the column.
  auto column = [](std::function<void(TVnColumn*)> change) {
    return [=](TVnDBGrid* g, TVnColumn* c) {
      Elem(g, "Options", "dgEditing", true);
      SetOrdProp(c, "ShowEdit", 1);
      change(c);
    };
  };
  const std::vector<TRuleCase> cases = {
      {"a check-box column", column([](TVnColumn* c) { SetOrdProp(c, "CheckBox", 1); }),
       {{pgColumnControl, "ShowEdit", "", false},
        {pgColumnControl, "EditMemo", "", false},
        {pgColumnControl, "CharCase", "", false},
        {pgColumnEditor, "ButtonStyle", "", false},
        {pgColumnEditor, "AutoNumber", "", false},
        {pgColumnEditor, "ListOptions", "", false, true},
        {pgColumnFilter, "FilterList", "", false},
        {pgColumnPickList, "PickList", "", false}}},
      {"an expand box with image margin 0 is no text column", column([](TVnColumn* c) {
         // Takes back the check box set by the previous case. An expand box with an image margin
         // of 0 disables FilterList, as a check box does.
         SetOrdProp(c, "CheckBox", 0);
         SetOrdProp(c, "ExpandBox", 1);
         SetOrdProp(c, "ImageMargin", 0);
       }),
       {{pgColumnFilter, "FilterList", "", false}, {pgColumnEditor, "ExpandBoxSize", "", true}}},
      {"with image margin 1 it is one", column([](TVnColumn* c) { SetOrdProp(c, "ImageMargin", 1); }),
       {{pgColumnFilter, "FilterList", "", true}, {pgColumnEditor, "ButtonStyle", "", true}}},
      {"a calendar column", column([](TVnColumn* c) {
         // ExpandBox is reset from the earlier cases. The calendar button disables the list items
         // that need a list, but not loAutoCloseEditor.
         SetOrdProp(c, "ExpandBox", 0);
         SetEnumProp(c, "ButtonStyle", "cbsCalendar");
       }),
       {{pgColumnEditor, "ListOptions", "loAutoComplete", false},
        {pgColumnEditor, "ListOptions", "loSelectNextValue", false},
        {pgColumnEditor, "ListOptions", "loAutoCloseEditor", true},
        {pgColumnEditor, "DropDownRows", "", false}}},
      {"an empty pick list loaded automatically", column([](TVnColumn* c) {
         SetEnumProp(c, "ButtonStyle", "cbsAuto");
         // GetObjectProp gives a TObject*, which is cast here to the pick list's TStrings and
         // emptied.
         static_cast<TStrings*>(GetObjectProp(c, "PickList"))->Clear();
         Elem(c, "PickOptions", "poAutoLoadList", true);
         Elem(c, "PickOptions", "poSelectPickText", true);
       }),
       {{pgColumnPickList, "PickOptions", "poDropDownList", true},
        {pgColumnPickList, "PickText", "", false},
        {pgColumnPickList, "PickOptions", "poSelectPickText", false}}},
      {"hints of a column", [](TVnDBGrid* g, TVnColumn* c) {
         // Only hoShowToolTips is set and the column's ToolTips is off. ToolTips itself stays
         // enabled, while ToolTipsWidth and Hint are disabled.
         g->SetShowHint(true);
         SetSetProp(g, "HintOptions", "[hoShowToolTips]");
         SetOrdProp(c, "ToolTips", 0);
       },
       {{pgColumn, "ToolTips", "", true}, {pgColumn, "ToolTipsWidth", "", false}, {pgColumn, "Hint", "", false}}},
      {"totals without images", [](TVnDBGrid* g, TVnColumn*) {
         // With the total header on and no images on the grid's totals, the column's ImageIndex is
         // disabled.
         Elem(g, "OptionsEx", "dgTotalHeader", true);
         Elem(g, "OptionsEx", "dgTotalHeader", true);
         g->Totals()->SetImages(nullptr);
       },
       {{pgColumnLinks, "ImageIndex", "", false},
        {pgColumnLinks, "PopupMenu", "", true},
        {pgColumnTotal, "Visible", "", true}}},
  };
  Run(cases);
}

// Every column page's rules over the kinds of column a grid holds. The control is named by its
// page, path and caption, since "ShowBlob" is bound twice: as "ShowMemo" for text that a memo
// shows and as "ShowGraphic" for pictures.
TEST_F(GridDesignerRulesTest, ColumnKindsAcrossEveryColumnPage) {
  // Four fields of different kinds, one for each of the first four column kinds. The form owns the
  // data set.
  TMemoryDataSet* things = TMemoryDataSet::Create(form);
  things->FieldDefs()->Add("Name", ftString, 20);
  things->FieldDefs()->Add("Notes", ftMemo);
  things->FieldDefs()->Add("Photo", ftGraphic);
  things->FieldDefs()->Add("Done", ftBoolean);
  things->CreateDataSet();
  grid->DataSource()->SetDataSet(things);
  // The test takes the rebuilt columns to follow the fields' order, so columns 0 to 3 are text,
  // memo, graphic and the future check box.
  grid->Columns()->RebuildColumns();
  // The appended column has index 4 (kLookup). It is bound to Name and looks up in the fixture's
  // people data set.
  TVnColumn* lookup = grid->Columns()->Add();
  lookup->SetFieldName("Name");
  lookup->SetLookupDataSet(people);
  // Column 3, on the Done field, becomes the check-box column.
  grid->Columns()->GetColumn(3)->SetCheckBox(true);
  Elem(grid, "Options", "dgEditing", true);
  Elem(grid, "OptionsEx", "dgTotalHeader", true);
  grid->SetShowHint(true);
  SetSetProp(grid, "HintOptions", "[hoDataHints,hoEditorHints]");
  // Every column gets ShowEdit and a drop-down-menu button, so that differences come from the
  // column's kind alone.
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) {
    SetOrdProp(grid->Columns()->GetColumn(i), "ShowEdit", 1);
    SetEnumProp(grid->Columns()->GetColumn(i), "ButtonStyle", "cbsDropDownMenu");
  }
  // The kinds double as column indexes, and kKinds (5) sizes the arrays.
  enum { kText, kMemo, kGraphic, kCheckBox, kLookup, kKinds };
  const char* const kinds[kKinds] = {"text", "memo", "graphic", "check box", "lookup"};
  // One control checked against every kind. Enabled is indexed by the kinds above.
  struct TKindCase {
    TDesignerPage Page;
    const char* Path;
    const char* Caption;  // the label, check box or group box caption; "" for the path's only control
    bool Enabled[kKinds];
  };
  // Example: CheckBoxKind is enabled only for the check-box column (index 3), while ShowGraphic
  // stays enabled for all five kinds even though ShowMemo is not.
  const TKindCase cases[] = {
      {pgColumn, "EditorHint", "", {true, true, true, true, true}},
      {pgColumnTitle, "Title.Caption", "", {true, true, true, true, true}},
      {pgColumnTotal, "Visible", "", {true, true, true, true, true}},
      {pgColumnControl, "ShowEdit", "", {true, true, true, false, true}},
      {pgColumnControl, "ShowBlob", "ShowMemo", {true, true, true, false, true}},
      {pgColumnControl, "ShowBlob", "ShowGraphic", {true, true, true, true, true}},
      {pgColumnControl, "EditMemo", "", {true, true, true, false, true}},
      {pgColumnControl, "CharCase", "", {true, true, true, false, true}},
      {pgColumnEditor, "AutoNumber", "", {true, true, true, false, true}},
      {pgColumnEditor, "CheckBoxKind", "", {false, false, false, true, false}},
      {pgColumnEditor, "ButtonStyle", "", {true, true, true, false, true}},
      {pgColumnFilter, "FilterList", "", {true, true, true, false, true}},
      {pgColumnPickList, "PickList", "", {true, true, true, false, true}},
      {pgColumnLookup, "ListOptions", " LookupColumn ", {true, true, true, false, true}},
      {pgColumnLookup, "ListOptions", " LookupList ", {false, false, false, false, true}},
      {pgColumnLookup, "KeyField", "", {false, false, false, false, true}},
      {pgColumnLinks, "DropDownMenu", "", {true, true, true, false, true}},
  };
  // The designer opens only after the columns and options exist, so it starts from this data.
  TVnDBGridDesigner* window = Open();
  // FindList on the Columns sheet gives that page's list. The dynamic_cast gives null if the list
  // is of another type.
  auto* columns = dynamic_cast<TColumnsPropList*>(window->PropList->FindList(window->ColumnsTabSheet));
  ASSERT_NE(columns, nullptr);
  for (int kind = 0; kind < kKinds; ++kind) {
    SCOPED_TRACE(kinds[kind]);
    // The kind is also the column index chosen for every column page.
    columns->SetCollItem(grid->Columns()->GetColumn(kind));
    for (const TKindCase& c : cases) {
      ShowPage(window, c.Page);
      TControl* control = nullptr;
      // A row matches on its path, and on its caption too when Caption is not empty. Captions such
      // as " LookupColumn " are compared with their blanks. With several matches the last one
      // wins.
      for (const TPageRow* row : PageRows(c.Page))
        if (row->Path == std::string(c.Path) && (!*c.Caption || row->Caption == std::string(c.Caption)))
          control = Find(window, RowControlName(*row));
      ASSERT_NE(control, nullptr) << c.Path << " " << c.Caption;
      // The trace names the kind, and the message names the page, path and caption.
      EXPECT_EQ(control->Enabled(), c.Enabled[kind]) << PageCaption(c.Page) << " " << c.Path << " " << c.Caption;
    }
  }
}

// Which kind of total is chosen on the column-total page decides which rows show and which stay
// enabled.
TEST_F(GridDesignerRulesTest, TotalNamesDecideWhatTheTotalPageShows) {
  TVnColumn* column = grid->Columns()->GetColumn(0);
  // Three value totals, so that "TotalValues[2]" names an existing one, the last.
  for (Integer i = 0; i < 3; ++i) column->TotalValues()->Add();
  Elem(grid, "OptionsEx", "dgTotalHeader", true);
  Elem(grid, "OptionsEx", "dgTotalValues", true);
  // Fields totals start off, so that the FieldName rule can be seen switching.
  Elem(grid, "OptionsEx", "dgTotalFields", false);
  TVnDBGridDesigner* window = Open();
  ShowPage(window, pgColumnTotal);
  // The total page's list is found by its sheet.
  auto* totals = dynamic_cast<TColumnTotalPropList*>(
      window->PropList->FindList(Find<TTabSheet>(window, PageSheetName(pgColumnTotal))));
  ASSERT_NE(totals, nullptr);
  // The value total with index 2 counts as a value total.
  totals->SetTotalName("TotalValues[2]");
  // UpdatePropList applies the rules again after the total name changes.
  window->UpdatePropList();
  EXPECT_TRUE(RowControl(window, pgColumnTotal, "Visible")->Enabled());
  EXPECT_TRUE(RowControl(window, pgColumnTotal, "TotalResult")->Visible());
  // The fields total hides the result items; its field name follows only the shown-total rule.
  totals->SetTotalName("TotalFields");
  window->UpdatePropList();
  // For the fields total, these five rows are hidden, not just disabled.
  for (const char* path : {"TotalResult", "CalcValue", "Caption", "TotalRecNo", "Format"})
    EXPECT_FALSE(RowControl(window, pgColumnTotal, path)->Visible()) << path;
  // FieldName follows only dgTotalFields: disabled while it is off, and enabled once it is set and
  // the list is updated.
  EXPECT_FALSE(RowControl(window, pgColumnTotal, "FieldName")->Enabled());
  Elem(grid, "OptionsEx", "dgTotalFields", true);
  window->UpdatePropList();
  EXPECT_TRUE(RowControl(window, pgColumnTotal, "FieldName")->Enabled());
}

// The enable-all command acts as a switch: the first Execute lifts the rules on every page, and
// the second brings them back.
TEST_F(GridDesignerRulesTest, EnableAllLiftsEveryRule) {
  // Without titles, the title margin and TitleFont start disabled.
  Elem(grid, "Options", "dgTitles", false);
  TVnDBGridDesigner* window = Open();
  ShowPage(window, pgSpaces);
  TControl* margin = RowControl(window, pgSpaces, "GridStyle.TitleColMargin");
  EXPECT_FALSE(margin->Enabled());
  window->EnableAllCmd->Execute();
  EXPECT_TRUE(margin->Enabled());
  // The lifting reaches pages shown after the command too.
  ShowPage(window, pgFonts);
  EXPECT_TRUE(RowControl(window, pgFonts, "TitleFont", "", true)->Enabled());
  // The second Execute brings the rule back, and TitleFont is disabled again.
  window->EnableAllCmd->Execute();
  EXPECT_FALSE(RowControl(window, pgFonts, "TitleFont", "", true)->Enabled());
}

// Until a column is chosen, the column pages have no instance.
TEST_F(GridDesignerRulesTest, ColumnPagesWaitForAColumn) {
  TVnDBGridDesigner* window = Open();
  auto* columns = dynamic_cast<TColumnsPropList*>(window->PropList->FindList(window->ColumnsTabSheet));
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(columns->CollItem(), nullptr);
  // Without a column a column page hides its sheet, and no rule runs.
  TPropList* editor = window->PropList->FindList(Find<TTabSheet>(window, PageSheetName(pgColumnEditor)));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Instance(), nullptr);
  // Loading a list without an instance hides its sheet instead of running rules.
  editor->LoadPropList();
  EXPECT_FALSE(Find(window, PageSheetName(pgColumnEditor))->Visible());
  // Showing the Columns page chooses the first column for every column page.
  ShowPage(window, pgColumnEditor);
  EXPECT_EQ(columns->CollItem(), grid->Columns()->GetColumn(0));
  EXPECT_EQ(editor->Instance(), grid->Columns()->GetColumn(0));
  EXPECT_TRUE(Find(window, PageSheetName(pgColumnEditor))->Visible());
}

}  // namespace
}  // namespace designtest
