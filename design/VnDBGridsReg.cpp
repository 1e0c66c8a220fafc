/*
 * Registers the grid and its ADO and client-dataset helpers on the "Data Controls" page. It also
 * defines the grid's component editor, whose menu verbs open the columns editor or a separate grid
 * designer. The register step then attaches property editors to string, integer and color
 * properties of the grid, its columns, titles, totals, tree view, search and totals objects, and
 * fills the standard and "VnDBGrid" categories. Register runs the product registration first and
 * installs the grid design hooks last.
 */
#include "design/VnDBGridsReg.h"

#include "design/GridDesignHooks.h"
#include "design/GridDesigner.h"
#include "design/IDEGridsDlgProps.h"
#include "design/IDELinesDlg.h"
#include "design/IDEAboutDlg.h"
#include "grid/VnDBGrids.h"
#include "platform/ide/Registration.h"
#include "platform/ui/Application.h"
#include "tools/VnDBGridsADO.h"
#include "tools/VnDBGridsCDS.h"

using namespace vcl;

namespace VnDBGridsReg {

using namespace VnDBGrids;
using namespace IDEGridsDlg;
using IDELinesDlg::TVnHeaderProperty;
using IDELinesDlg::TVnStringProperty;

namespace {

// GetVerb and ExecuteVerb both switch on these indexes, and GetVerbCount reports vCount. A new
// verb needs a value before vCount and a case in both switches.
enum : Integer { vAbout = 0, vSeparator = 1, vColumnsEditor = 2, vDesigner = 3, vCount = 4 };

}  // namespace

// The editor's default action opens the columns editor first, then the designer form with beside
// set to true. Menu verbs open each one alone, and open the designer with beside set to false.
void TVnDBGridEditor::Edit() {
  ShowColumnsEditor();
  ShowDesignerForm(true);
}

// vSeparator has no case, so choosing the separator does nothing.
void TVnDBGridEditor::ExecuteVerb(Integer index) {
  switch (index) {
    case vAbout: IDEAboutDlg::ShowAboutForm(); break;
    case vColumnsEditor: ShowColumnsEditor(); break;
    case vDesigner: ShowDesignerForm(false); break;
    default: break;  // the separator and unknown indexes
  }
}

// An index outside 0..3 yields an empty string.
String TVnDBGridEditor::GetVerb(Integer index) {
  switch (index) {
    case vAbout: return IDEAboutDlg::cProductName;
    case vSeparator: return cVerbSeparator;
    case vColumnsEditor: return "Co&lumns Editor...";
    case vDesigner: return "Vn-DBGrid Designer...";
    default: return String();
  }
}

Integer TVnDBGridEditor::GetVerbCount() { return vCount; }

// Hands the IDE designer and the edited component to the shared columns-editor routine.
void TVnDBGridEditor::ShowColumnsEditor() { ShowVnDBGridColumnsEditor(Designer(), Component()); }

void TVnDBGridEditor::ShowDesignerForm(bool beside) {
  // A designer that cannot be made leaves no window and raises; the user is told why here, in the
  // IDE's error box, instead of finding that the menu command did nothing.
  try {
    IDEDesigner::ShowVnDBGridDesigner(Designer(), As<TVnDBGrid>(Component()), beside);
  } catch (...) {
    // With no Application object there is no error box to show, so the exception is rethrown
    // rather than swallowed.
    if (!Application) throw;
    // Reports the current exception with the grid component as its sender.
    Application->HandleException(Component());
  }
}

namespace {

// Builds the type infos and editor classes once, then binds each property by type, owning class
// and name to its editor.
void RegisterPropertyEditors() {
  const PTypeInfo str = StringTypeInfo();
  const PTypeInfo integer = TypeInfoOf<Integer>();
  // The color registrations below use this TColor-named type info, while the image-index
  // registrations use the plain Integer one.
  const PTypeInfo color = NamedTypeInfo(integer, "TColor");
  const TClass grid = TVnDBGrid::StaticClass();
  const TClass column = TVnColumn::StaticClass();
  const TClass title = TVnColumnTitle::StaticClass();
  const TClass total = TVnColumnTotal::StaticClass();  // serves every kind of total
  const TClass tree = TVnDBGridTreeView::StaticClass();
  const TClass fieldName = TVnDBGridFieldNameProperty::StaticClass();
  const TClass lookupField = TVnDBGridLookupFieldNameProperty::StaticClass();
  const TClass imageIndex = TVnDBGridImageIndexProperty::StaticClass();
  const TClass text = TVnStringProperty::StaticClass();
  const TClass header = TVnHeaderProperty::StaticClass();
  const TClass colorEditor = TVnDBGridColorProperty::StaticClass();

  // Columns and MasterGrid are keyed by class type info, not string or integer.
  RegisterPropertyEditor(ClassTypeInfo(TVnDBGridColumns::StaticClass()), grid, "Columns",
                         TVnDBGridColumnsProperty::StaticClass());
  RegisterPropertyEditor(ClassTypeInfo(TVnCustomDBGrid::StaticClass()), grid, "MasterGrid",
                         TVnDBGridMasterGridProperty::StaticClass());
  RegisterPropertyEditor(str, column, "PickTextFormat", TVnDBGridPickTextFormatProperty::StaticClass());

  // The same field-name editor serves the grid's, tree view's and column's field-list properties.
  for (const char* name : {"KeyFields", "OrderFields", "DetailFields"})
    RegisterPropertyEditor(str, grid, name, fieldName);
  for (const char* name : {"ColumnNames", "KeyFields", "ParentFields"})
    RegisterPropertyEditor(str, tree, name, fieldName);
  for (const char* name : {"FieldName", "KeyField"}) RegisterPropertyEditor(str, column, name, fieldName);
  // Column lookup names get the lookup-field editor, matching the stand-alone data editor's
  // registration.
  for (const char* name :
       {"LookupKeyField", "LookupListFields", "LookupParentField", "LookupResultField", "LookupTreeViewField"})
    RegisterPropertyEditor(str, column, name, lookupField);
  // A total's FieldName uses its own total-specific editor, not the column field-name editor.
  RegisterPropertyEditor(str, total, "FieldName", TVnDBGridTotalFieldNameProperty::StaticClass());
  RegisterPropertyEditor(str, total, "Format", TVnDBGridFormatValueProperty::StaticClass());

  // One image-index editor covers four integer properties across the grid, titles and totals.
  RegisterPropertyEditor(integer, grid, "FillerIndex", imageIndex);
  RegisterPropertyEditor(integer, title, "ImageIndex", imageIndex);
  RegisterPropertyEditor(integer, title, "MarkerIndex", imageIndex);
  RegisterPropertyEditor(integer, total, "ImageIndex", imageIndex);

  for (const char* name : {"Hint", "FillerHint", "IndicatorHint"}) RegisterPropertyEditor(str, grid, name, text);
  for (const char* name : {"EditorHint", "Hint"}) RegisterPropertyEditor(str, column, name, text);
  for (const char* name : {"Hint", "Caption"}) RegisterPropertyEditor(str, title, name, text);
  // Title Header and HeaderHint use the header editor; every other hint and caption here uses the
  // string editor.
  for (const char* name : {"Header", "HeaderHint"}) RegisterPropertyEditor(str, title, name, header);
  for (const char* name : {"Hint", "Caption"}) RegisterPropertyEditor(str, total, name, text);

  RegisterPropertyEditor(color, column, "TransparentColor", colorEditor);
  // Eight grid color properties share the grid color editor.
  for (const char* name : {"DataColLineColor", "DataRowLineColor", "EditorColor", "HighlightText", "SelectCellColor",
                           "SelectionColor", "SelectRowColor", "StripeColor"})
    RegisterPropertyEditor(color, grid, name, colorEditor);
  for (const char* name : {"Color", "PanelColor"})
    RegisterPropertyEditor(color, TVnDBGridSearch::StaticClass(), name, colorEditor);
  RegisterPropertyEditor(color, TVnDBGridTotals::StaticClass(), "SelectedColor", colorEditor);
}

// Fills the column's categories. Names repeat across categories, for example CheckBox in Image,
// Visual and "VnDBGrid".
void RegisterColumnCategories() {
  const TClass column = TVnColumn::StaticClass();
  RegisterPropertiesInCategory(sDatabaseCategoryName, column,
                               {"FieldName", "KeyField", "LookupColumn", "LookupDataSet", "LookupKeyField",
                                "LookupListFields", "LookupListTitles", "LookupListWidths", "LookupParentField",
                                "LookupResultField", "LookupTreeViewField"});
  RegisterPropertiesInCategory(sHelpCategoryName, column, {"ToolTips", "ToolTipsWidth"});
  RegisterPropertiesInCategory("Image", column,
                               {"Alignment", "CheckBox", "CheckBoxThemed", "CheckBoxToggle", "CheckBoxValues",
                                "ImageDraw", "ImageMargin", "ImageOffsetX", "ImageOffsetY", "Images", "QuickDraw",
                                "Transparent", "TransparentColor", "VAlignment", "Wallpaper"});
  RegisterPropertiesInCategory(sInputCategoryName, column, {"CharCase", "EditMemo", "ShowEdit"});
  RegisterPropertiesInCategory(sLayoutCategoryName, column,
                               {"DropDownRows", "DropDownWidth", "WidthBase", "WidthMax", "WidthMin"});
  RegisterPropertiesInCategory(sLocalizableCategoryName, column,
                               {"EditorHint", "PickList", "PickText", "PickTextFormat", "SuppressRTL", "Title"});
  RegisterPropertiesInCategory(sVisualCategoryName, column,
                               {"AutoNumber", "CheckBox", "CheckBoxKind", "CheckBoxStyle", "CheckBoxThemed",
                                "Ellipsis", "ExpandBox", "ExpandBoxSize", "ExpandBoxThemed", "ExpandBoxTree",
                                "ExpandCols", "Expanded", "ShowBlob", "TotalFields", "TotalFooter", "TotalHeader",
                                "TotalValues", "VAlignment", "WidthBase", "WordWrap"});
  // This call and the next both add to "VnDBGrid" for the column. Together they give one
  // alphabetical list, split after Images.
  RegisterPropertiesInCategory(
      "VnDBGrid", column,
      {"AutoNumber",    "ButtonStyle",  "CalendarDepth", "CharCase",        "CheckBox",       "CheckBoxKind",
       "CheckBoxStyle", "CheckBoxThemed", "CheckBoxToggle", "CheckBoxValues", "DelimiterChar", "DelimiterLine",
       "DialogOptions", "DropDownMenu", "DropDownWidth", "EditMemo",        "EditorHint",     "Ellipsis",
       "ExpandBox",     "ExpandBoxSize", "ExpandBoxThemed", "ExpandBoxToggle", "ExpandBoxTree", "ExpandCols",
       "ExpandStyle",   "FilterList",   "FilterText",    "Hint",            "ImageDraw",      "ImageMargin",
       "ImageOffsetX",  "ImageOffsetY", "Images"});
  RegisterPropertiesInCategory(
      "VnDBGrid", column,
      {"ListOptions",       "LookupColumn",     "LookupDataSet",      "LookupKeyField",   "LookupListFields",
       "LookupListTitles",  "LookupListWidths", "LookupParentField",  "LookupResultField", "LookupTreeViewField",
       "MultiSelectList",   "MultiSelectText",  "PickOptions",        "PickText",         "PickTextFormat",
       "QuickDraw",         "Report",           "ShowBlob",           "ShowEdit",         "SuppressRTL",
       "ToolTips",          "ToolTipsWidth",    "TotalFields",        "TotalFooter",      "TotalHeader",
       "TotalValues",       "Transparent",      "TransparentColor",   "VAlignment",       "Wallpaper",
       "WidthBase",         "WidthMax",         "WidthMin",           "WordWrap"});
}

// Fills the categories of TVnCustomDBGrid, not TVnDBGrid.
void RegisterGridCategories() {
  const TClass grid = TVnCustomDBGrid::StaticClass();
  RegisterPropertiesInCategory(sDatabaseCategoryName, grid,
                               {"DetailFields", "KeyFields", "OrderFields", "TreeView", "OnOrderChanged",
                                "OnOrderUpdated", "OnRowExpand", "OnRowExpanding"});
  RegisterPropertiesInCategory("Image", grid,
                               {"FillerIndex", "IndicatorImages", "TitleImages", "TitleMarkers", "OnCalcImageIndex"});
  RegisterPropertiesInCategory(sLayoutCategoryName, grid,
                               {"GridStyle", "HeaderLinesCount", "IndicatorWidth", "LinesCount", "LinesCountMax",
                                "LinesCountMin", "Settings", "StretchWidthMax", "StretchWidthMin", "TitleLinesCount",
                                "Totals", "OnLayout"});
  RegisterPropertiesInCategory(sLegacyCategoryName, grid, {"Ctl3DAuto"});
  RegisterPropertiesInCategory(sLocalizableCategoryName, grid, {"FillerHint"});
  RegisterPropertiesInCategory(sVisualCategoryName, grid,
                               {"DrawingOptions", "DrawingStyle", "FixedCols", "FixedStyle", "FixedTheme",
                                "FocusRect", "Gradient", "HeaderLinesCount", "HotButtons", "LinesCount",
                                "ListBorder", "MarkerStyle", "MarkerTransparent", "ScrollBars", "ScrollProp",
                                "StretchMode", "TitleLinesCount", "Totals", "StyleElements", "SystemStyleElements"});
  // The first of three "VnDBGrid" calls for the grid: properties up to ScrollProp.
  RegisterPropertiesInCategory(
      "VnDBGrid", grid,
      {"Ctl3DAuto",       "DataColLineColor",   "DataRowLineColor",  "DefaultWidthMax",   "DefaultWidthMin",
       "DetailFields",    "DoubleBuffered",     "DragRows",          "DrawingOptions",    "DrawingStyle",
       "EditorColor",     "FillerButton",       "FillerColor",       "FillerHint",        "FillerIndex",
       "FillerPopupMenu", "Filter",             "Filtered",          "FilterGrid",        "FixedCols",
       "FixedStyle",      "FixedTheme",         "FocusRect",         "Gradient",          "GridLineWidth",
       "GridStyle",       "HeaderColor",        "HeaderFont",        "HeaderLinesCount",  "HighlightText",
       "HintOptions",     "HotButtons",         "IndicatorHint",     "IndicatorImages",   "IndicatorPopupMenu",
       "IndicatorWidth",  "KeyFields",          "LinesCount",        "LinesCountMax",     "LinesCountMin",
       "ListBorder",      "MarkerStyle",        "MarkerTransparent", "MasterGrid",        "MultiSelectOptions",
       "Options",         "OptionsEx",          "OptionsExt",        "OrderFields",       "ResizeOptions",
       "ScrollBars",      "ScrollProp"});
  // The rest of the properties; StyleElements and SystemStyleElements come after WheelScrollRows.
  RegisterPropertiesInCategory(
      "VnDBGrid", grid,
      {"Search", "SelectCellColor", "SelectionColor", "SelectRowColor", "Settings", "StretchMode", "StretchWidthMax",
       "StretchWidthMin", "StripeColor", "TitleImages", "TitleLinesCount", "TitleMarkers", "Totals", "TreeView",
       "WheelScrollRows", "StyleElements", "SystemStyleElements"});
  // The grid's events, kept in a call of their own after the properties.
  RegisterPropertiesInCategory(
      "VnDBGrid", grid,
      {"OnCalcBoldDays",      "OnCalcImageIndex",      "OnCellDblClick",       "OnCellExpand",
       "OnCellHint",          "OnColExpand",           "OnColGetText",         "OnColSetText",
       "OnColTextChanged",    "OnColumnMoving",        "OnColumnResize",       "OnColumnScroll",
       "OnExpandClick",       "OnFillerClick",         "OnFilterChanged",      "OnFilterRecord",
       "OnFilterUpdated",     "OnHeaderClick",         "OnIndicatorClick",     "OnLayout",
       "OnListCloseUp",       "OnListDropDown",        "OnListItemsUpdated",   "OnOrderChanged",
       "OnOrderUpdated",      "OnPaintColumnCell",     "OnRowExpand",          "OnRowExpanding",
       "OnRowResize",         "OnRowSelect",           "OnSelectedColsChanged", "OnSelectedRowsChanged",
       "OnSelectionChanged",  "OnSequenceUpdated",     "OnTitleClick",         "OnTotalCalcQuery",
       "OnTotalCalcValue",    "OnTotalClick",          "OnTotalGetText",       "OnTotalsUpdated"});
}

}  // namespace

// Only TVnDBGrid gets TVnDBGridEditor; the ADO and client-dataset classes are put on the palette
// with no component editor registered here.
void Register() {
  IDEAboutDlg::RegisterProduct();
  RegisterComponents("Data Controls", {TVnDBGrid::StaticClass(), VnDBGridsADO::TVnDBGridsADO::StaticClass(),
                                       VnDBGridsCDS::TVnDBGridsCDS::StaticClass()});
  RegisterComponentEditor(TVnDBGrid::StaticClass(), TVnDBGridEditor::StaticClass());
  RegisterPropertyEditors();
  RegisterColumnCategories();
  RegisterGridCategories();
  RegisterGridDesignHooks();
}

}  // namespace VnDBGridsReg
