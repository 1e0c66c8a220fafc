// The enabling rules of the grid designer's pages: which settings of the grid and its columns
// depend on which. Each runs after its page's items are loaded and reads the properties as they
// are then; Enable All overrides them (TPropItem::SetEnabled). A control no rule names stays
// enabled.
#include <initializer_list>

#include "design/GridDesignerLists.h"
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/Columns.h"
#include "grid/model/ColumnTotals.h"
#include "grid/model/GridTotals.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/ui/Forms.h"

using namespace vcl;

namespace IDEDesigner {
using namespace IDEPropList;

namespace {

// Reads properties by their paths and enables a page's items by their rows.
class TPageRules {
 public:
  // Holds the list whose items get enabled and the page whose rows are searched, so the same path
  // on two pages never mixes: poDropDownList is ruled on both the pick list and lookup pages, and
  // each run touches only its own page's row.
  TPageRules(TPropList* list, TDesignerPage page) : FList(list), FPage(page) {}

  // ---- Reading -------------------------------------------------------------------------------
  static bool Has(TObject* source, const char* path, const char* element) {
    // A path the source has no property for, or a property whose type has no element type (not a
    // set), counts as not containing the element rather than failing.
    PPropInfo prop = GetPropInfo(source, path);
    if (!prop || !prop->PropType()->CompType) return false;
    // The element's ordinal in the set's element type is its bit position in the stored value; an
    // unknown element name gives a negative index and is reported absent.
    const Integer index = GetEnumValue(prop->PropType()->CompType, element);
    // Tests the element's bit in the ordinal value: for an element at ordinal 3, a stored value of
    // 8 (binary 1000) gives true and a value of 7 gives false.
    return index >= 0 && (GetOrdProp(source, path) >> index & 1) != 0;
  }
  // True as soon as one listed element is in the set; an empty list gives false.
  static bool HasAny(TObject* source, const char* path, std::initializer_list<const char*> elements) {
    for (const char* element : elements)
      if (Has(source, path, element)) return true;
    return false;
  }
  // Any nonzero ordinal counts as true, so this also reads an enumeration as "not its first
  // value".
  static bool Bool(TObject* source, const char* path) { return GetOrdProp(source, path) != 0; }
  // Enumerations are compared as their identifier strings, so the rules below test names such as
  // "dkDrag" rather than ordinals.
  static String Enum(TObject* source, const char* path) { return GetEnumProp(source, path); }
  static String Str(TObject* source, const char* path) { return GetStrProp(source, path); }
  static Integer Int(TObject* source, const char* path) { return static_cast<Integer>(GetOrdProp(source, path)); }

  // A Select or Switch check box as it is now on the form.
  bool Checked(const char* name) {
    // Unlike the static readers, this reads the check box on the form, so a rule sees a choice the
    // user has made on the page. The first Select or Switch row with this path whose control is a
    // TCheckBox decides; with no such row or control the answer is false.
    for (const TPageRow* row : PageRows(FPage))
      if ((row->Kind == rkSelect || row->Kind == rkSwitch) && std::string(row->Path) == name)
        if (auto* box = dynamic_cast<TCheckBox*>(FList->Designer()->FindComponent(RowControlName(*row))))
          return box->Checked();
    return false;
  }

  // ---- Enabling ------------------------------------------------------------------------------
  // The items bound to path (for a set, to its element), not the group box standing for it.
  void Enable(const char* path, bool on) { Apply(path, "", "", on); }
  // Applies the same state to each path in turn; paths the page has no row for are skipped without
  // error.
  void Enable(std::initializer_list<const char*> paths, bool on) {
    for (const char* path : paths) Enable(path, on);
  }
  // Only rows of this path whose Element equals the given element are matched, so one member of a
  // set can be enabled apart from its siblings.
  void Element(const char* path, const char* element, bool on) { Apply(path, element, "", on); }
  // Each element is matched on its own, so ruling several elements costs one scan of the page's
  // rows per element.
  void Elements(const char* path, std::initializer_list<const char*> elements, bool on) {
    for (const char* element : elements) Element(path, element, on);
  }
  // The one item of a path bound by two controls ("ShowBlob" as "ShowMemo" and "ShowGraphic").
  void Captioned(const char* path, const char* caption, bool on) { Apply(path, "", caption, on); }
  // The group box with this caption, with the controls directly inside it.
  void Group(const char* caption, bool on) {
    // The caption must match exactly, leading and trailing spaces included: "      Custom style "
    // and " Custom style " are different rows, so callers pass the captions verbatim.
    for (const TPageRow* row : PageRows(FPage))
      if (row->Kind == rkNone && std::string(row->Caption) == caption) SetRow(*row, on);
  }
  // A Select check box.
  void Select(const char* name, bool on) {
    // Only Select rows are matched, so a Switch check box with the same path is left alone.
    for (const TPageRow* row : PageRows(FPage))
      if (row->Kind == rkSelect && std::string(row->Path) == name) SetRow(*row, on);
  }

 private:
  // Empty element and empty caption mean "any", which is why the Enable overload passes two empty
  // strings.
  void Apply(const std::string& path, const std::string& element, const std::string& caption, bool on) {
    for (const TPageRow* row : PageRows(FPage)) {
      // Group boxes and the Select and Switch check boxes are never reached through a path; Group
      // and Select handle them.
      if (row->Kind == rkNone || row->Kind == rkSelect || row->Kind == rkSwitch) continue;
      // With an element given, a row must match both path and element; with none, every row of the
      // path passes this test.
      if (row->Path != path || (!element.empty() && row->Element != element)) continue;
      if (!caption.empty() && row->Caption != caption) continue;
      // Without an element, the set's per-element rows are skipped, so Enable on a set path
      // touches its other rows and leaves each element's own state to Element.
      if (element.empty() && row->Kind == rkElem) continue;
      // Every matching row is set, not just the first, so a path bound by several controls changes
      // them together unless a caption narrows it.
      SetRow(*row, on);
    }
  }
  // A row without a control on the designer, or a control the list holds no item for, is skipped
  // silently, so a rule naming an absent setting does nothing.
  void SetRow(const TPageRow& row, bool on) {
    auto* control = dynamic_cast<TWinControl*>(FList->Designer()->FindComponent(RowControlName(row)));
    if (TPropItem* item = control ? FList->FindItem(control) : nullptr) item->SetEnabled(on);
  }

  // Used both to reach the designer form that owns the row controls and to map a control back to
  // its property item.
  TPropList* FList;
  // Fixes which page's rows every lookup in this object scans.
  TDesignerPage FPage;
};

// ---- Grid pages -------------------------------------------------------------------------------------

void GridRules(TPageRules& r, TDesignerPage page, TVnDBGrid* g) {
  const bool titles = TPageRules::Has(g, "Options", "dgTitles");
  // Header settings need titles as well as dgTitleHeaders, so clearing dgTitles disables header
  // rows even while dgTitleHeaders stays set.
  const bool headers = titles && TPageRules::Has(g, "Options", "dgTitleHeaders");
  const bool indicator = TPageRules::Has(g, "Options", "dgIndicator");
  const bool editing = TPageRules::Has(g, "Options", "dgEditing");
  const bool multi = TPageRules::Has(g, "Options", "dgMultiSelect");
  // Selection colours and multi-select options below follow either kind of selection, while rules
  // on extended selection and click handling follow dgMultiSelect alone.
  const bool multiOrInternal = multi || TPageRules::Has(g, "Options", "dgInternalSelect");
  const bool rowSelect = TPageRules::Has(g, "Options", "dgRowSelect");
  const bool totals = g->Totals()->Active();
  // Default-width and auto-column settings apply only while the grid builds its columns itself,
  // which is when the columns collection reports csDefault.
  const bool columnsDefault = g->Columns()->State() == VnDBGrids::csDefault;
  const bool themed = g->DrawingStyle() == gdsThemed;
  const bool gradient = g->DrawingStyle() == gdsGradient;
  // Shorthands for the grid's two extra option sets, read fresh each time they are called.
  auto ex = [&](const char* element) { return TPageRules::Has(g, "OptionsEx", element); };
  auto ext = [&](const char* element) { return TPageRules::Has(g, "OptionsExt", element); };
  switch (page) {
    // The layout page has no dependencies; its items stay as the base UpdateEnabled left them.
    case pgLayout:
      break;
    case pgSpaces:
      r.Enable("GridStyle.HeaderRowSpace", headers);
      r.Enable({"GridStyle.TitleColMargin", "GridStyle.TitleRowSpace"}, titles);
      r.Enable({"GridStyle.TotalColMargin", "GridStyle.TotalRowSpace"}, totals);
      r.Enable({"DefaultWidthMin", "DefaultWidthMax"}, columnsDefault);
      r.Enable("IndicatorWidth", indicator);
      r.Enable("HeaderLinesCount", headers);
      r.Enable("TitleLinesCount", titles);
      r.Enable("Totals.LinesCount", totals);
      // Unlike the other total rows, this follows dgTotalFields and not whether totals are active.
      r.Enable("Totals.DataMaxRow", ex("dgTotalFields"));
      break;
    case pgSettings: {
      const bool active = TPageRules::Bool(g, "Settings.Active");
      r.Enable("FillerIndex", titles && indicator);
      r.Enable({"DragCursor", "DragMode", "DragRows"}, TPageRules::Enum(g, "DragKind") == "dkDrag");
      r.Enable("Settings.IniFile", active);
      // The executable name is offered only for an active setting store not kept in an ini file:
      // Active true and IniFile false enables it, IniFile true disables it.
      r.Enable("Settings.ExeName", active && !TPageRules::Bool(g, "Settings.IniFile"));
      r.Enable({"Settings.FileName", "Settings.Section"}, active);
      r.Elements("Settings.Options",
                 {"soLoadLayout", "soSaveLayout", "soUserSettings", "soStretchMode", "soOrderFields", "soLinesCount",
                  "soMultiSelect", "soSelectedRow", "soStripedRows", "soAutoFilter", "soFiltered", "soFilters"},
                 active);
      // Exactly one of HelpContext and HelpKeyword is enabled at any time, chosen by whether
      // HelpType is htContext.
      const bool context = TPageRules::Enum(g, "HelpType") == "htContext";
      r.Enable("HelpContext", context);
      r.Enable("HelpKeyword", !context);
      break;
    }
    case pgToolMenu: {
      auto item = [&](const char* element) { return TPageRules::Has(g, "ToolMenuItems", element); };
      // Each group of sub-items follows its parent entry in ToolMenuItems: clearing tmColumns
      // disables all ten column sub-items together.
      r.Elements("ToolMenuSubItems",
                 {"tmColumnsShow", "tmColumnsStretch", "tmColumnsDefaultWidth", "tmColumnsOptimalWidth",
                  "tmColumnsIncludeTitles", "tmColumnsIncludeButtons", "tmColumnsLoad", "tmColumnsSave",
                  "tmColumnsLoadFromFile", "tmColumnsSaveToFile"},
                 item("tmColumns"));
      r.Elements("ToolMenuSubItems",
                 {"tmAutoFilterActive", "tmAutoFilterFiltered", "tmAutoFilterClear", "tmAutoFilterLoad",
                  "tmAutoFilterSave", "tmAutoFilterLoadFromFile", "tmAutoFilterSaveToFile"},
                 item("tmAutoFilter"));
      r.Elements("ToolMenuSubItems",
                 {"tmMultiSelectActive", "tmMultiSelectRows", "tmMultiSelectCols", "tmMultiSelectCells",
                  "tmMultiSelectFixed"},
                 item("tmMultiSelect"));
      const bool settings = item("tmSettings");
      // The layout load and save entries need the settings store itself to be active, the other
      // settings entries only need tmSettings.
      r.Elements("ToolMenuSubItemsEx", {"tmSettingsLoadLayout", "tmSettingsSaveLayout"},
                 settings && TPageRules::Bool(g, "Settings.Active"));
      r.Elements("ToolMenuSubItemsEx",
                 {"tmSettingsLoad", "tmSettingsSave", "tmSettingsLoadFromFile", "tmSettingsSaveToFile",
                  "tmSettingsLoadFromRegistry", "tmSettingsSaveToRegistry", "tmSettingsEraseFromFile",
                  "tmSettingsEraseFromRegistry"},
                 settings);
      break;
    }
    case pgDesign: {
      // Custom and system style are read from their check boxes on the form rather than from
      // properties, so toggling either box changes the groups below at the next update.
      const bool custom = r.Checked("CustomStyle");
      // A system style counts only with themed drawing; with the check box set but another
      // DrawingStyle, the system style group stays disabled.
      const bool system = r.Checked("SystemStyle") && themed;
      auto sse = [&](const char* element) { return TPageRules::Has(g, "SystemStyleElements", element); };
      const bool systemData = system && sse("sseData");
      const bool titleButtons = titles && TPageRules::Has(g, "Options", "dgTitleButtons");
      r.Enable("FixedStyle", !themed);
      r.Elements("OptionsExt", {"dgForceSystemButton", "dgForceSystemMarker"}, themed);
      r.Group("      Custom style ", custom);
      r.Select("SystemStyle", themed);
      r.Group("      System style ", system);
      r.Elements("SystemStyleElements", {"sseText", "sseButton"}, system && sse("sseFixed"));
      // The marker element also needs the grid to have no TitleMarkers object; TitleMarkers() is
      // used here as a pointer test.
      r.Element("SystemStyleElements", "sseMarker", system && sse("sseFixed") && !g->TitleMarkers());
      r.Elements("SystemStyleElements", {"sseFont", "sseClient"}, systemData);
      // Selected-cell gradient settings are disabled by a custom style or by a system style that
      // draws data cells, even when Gradient.Active is set.
      r.Group(" Selected cells ", TPageRules::Bool(g, "Gradient.Active") && !custom && !systemData);
      r.Group(" Fixed cells ", gradient && !custom);
      r.Element("Options", "dgTitleHeaders", titles);
      r.Element("Options", "dgIndicatorMarkOff", indicator);
      r.Element("Options", "dgTitleButtons", titles);
      r.Enable("FillerButton", titleButtons && indicator);
      r.Element("Options", "dgHotButtons", titleButtons);
      r.Enable("HotButtons", titleButtons && TPageRules::Has(g, "Options", "dgHotButtons") && !themed);
      // The 3D settings are offered only while BorderStyle is not the first value of its
      // enumeration.
      r.Enable({"Ctl3D", "Ctl3DAuto", "ParentCtl3D"}, TPageRules::Int(g, "BorderStyle") != 0);
      r.Enable("ListBorder", !themed);
      break;
    }
    case pgColors: {
      r.Enable("FixedColor", titles || indicator || totals);
      r.Enable("FillerColor", titles && indicator);
      r.Enable("HeaderColor", headers);
      r.Enable("Totals.Color", totals);
      // The selected-totals colour matters only when some total is drawn for the selection or
      // selected rows are calculated, and only with totals active.
      const bool selected = totals && (ex("dgTotalHeaderSelected") || ex("dgTotalValuesSelected") ||
                                       ex("dgTotalFooterSelected") || ex("dgCalcSelectedRows"));
      r.Element("DrawingOptions", "gdoTotalSelected", selected);
      r.Enable("Totals.SelectedColor", selected);
      r.Enable({"Gradient.StartColor", "Gradient.EndColor", "Gradient.HotColor", "Gradient.ShadowFactor"}, gradient);
      const bool colLines = TPageRules::Has(g, "Options", "dgColLines");
      const bool rowLines = TPageRules::Has(g, "Options", "dgRowLines");
      r.Element("DrawingOptions", "gdoDataColLines", colLines);
      r.Enable("DataColLineColor", colLines);
      r.Element("DrawingOptions", "gdoDataRowLines", rowLines);
      r.Enable("DataRowLineColor", rowLines);
      r.Element("DrawingOptions", "gdoMultiSelected", multiOrInternal);
      r.Enable("SelectionColor", multiOrInternal);
      r.Element("DrawingOptions", "gdoEditorColor", editing);
      r.Enable("EditorColor", editing);
      break;
    }
    case pgFonts:
      r.Group(" HeaderFont ", headers);
      r.Group(" TitleFont ", titles);
      r.Group(" TotalFont ", totals);
      break;
    case pgControl1: {
      const bool readOnly = TPageRules::Bool(g, "ReadOnly");
      const bool resize = titles && TPageRules::Has(g, "Options", "dgColumnResize");
      // Editing cannot be chosen together with whole-row selection.
      r.Element("Options", "dgEditing", !rowSelect);
      r.Elements("Options", {"dgAllowDeleteOff", "dgAllowInsertOff"}, editing && !readOnly);
      r.Element("OptionsEx", "dgShowEditorByCharOff", editing);
      r.Element("Options", "dgAlwaysShowEditor", editing);
      // Delete confirmation is offered only when deletion is possible: editing on, deletion not
      // switched off, and the grid not read-only.
      r.Element("Options", "dgConfirmDelete",
                editing && !TPageRules::Has(g, "Options", "dgAllowDeleteOff") && !readOnly);
      r.Element("Options", "dgCancelOnExit", editing && !readOnly);
      r.Elements("OptionsExt", {"dgAutoNumberColumn", "dgAutoSelectColumn", "dgAutoExpandColumn", "dgForceCustomized"},
                 columnsDefault);
      r.Element("Options", "dgTitleWidthOff", columnsDefault);
      r.Element("Options", "dgExtendedSelect", multi);
      r.Element("Options", "dgRowScroll", rowSelect);
      r.Elements("MultiSelectOptions", {"msRows", "msFixed"}, multiOrInternal);
      // Column and cell selection need single cells to be selectable, so row select disables them
      // while rows and fixed selection stay available.
      r.Elements("MultiSelectOptions", {"msCols", "msCells"}, multiOrInternal && !rowSelect);
      r.Element("OptionsEx", "dgClickSelectOff", multi);
      r.Element("Options", "dgAutoUnselectOff", multi);
      r.Element("Options", "dgColumnResize", titles);
      r.Elements("ResizeOptions", {"roColumnResize", "roColumnMoving", "roOptimalWidth", "roDefaultWidth"}, resize);
      // dgRightMoving follows roColumnMoving as it is stored now, even if that element was just
      // disabled by clearing dgColumnResize on this page.
      r.Element("Options", "dgRightMoving", resize && TPageRules::Has(g, "ResizeOptions", "roColumnMoving"));
      r.Element("Options", "dgRowResize", indicator);
      break;
    }
    case pgControl2: {
      const bool toggle = titles && TPageRules::Has(g, "Options", "dgMarkerAutoToggle");
      r.Element("OptionsExt", "dgDelayUpdateListItems", ext("dgAutoUpdateListItems"));
      r.Enable({"StretchWidthMin", "StretchWidthMax"}, TPageRules::Bool(g, "StretchMode"));
      // Ascend-only marking is offered with auto toggling unless order updates already ascend
      // automatically: with titles, dgMarkerAutoToggle, dgAutoUpdateOrder and dgAutoAscendOrder
      // all set, it is disabled.
      r.Element("Options", "dgMarkerAscendOnly", toggle && !(ex("dgAutoUpdateOrder") && ex("dgAutoAscendOrder")));
      r.Element("OptionsEx", "dgAutoAscendOrder", ex("dgAutoUpdateOrder"));
      r.Element("Options", "dgMarkerAutoToggle", titles);
      r.Element("Options", "dgMarkerAutoSwitch", toggle);
      r.Element("Options", "dgMarkerAutoAlign", titles);
      r.Element("OptionsExt", "dgMarkerClearAllowed", toggle);
      r.Enable({"MarkerStyle", "MarkerTransparent"}, titles);
      break;
    }
    case pgFilter: {
      const bool filtered = TPageRules::Bool(g, "FilterGrid.Filtered");
      const bool list = TPageRules::Has(g, "FilterGrid.AutoFilters", "fsFilterList");
      // The form filter also needs FilterGrid.Filtered, while list below is tested without it; the
      // rules that use list add filtered where they need it.
      const bool form = filtered && TPageRules::Has(g, "FilterGrid.AutoFilters", "fsFilterForm");
      r.Enable("Filter", g->Filtered());
      r.Enable("FilterGrid.FilterText", filtered);
      r.Group(" Filter control ", filtered);
      // The options and periods group opens for either filter kind, while the clauses group and
      // the periods/options group need the form.
      r.Group("      Filter options / periods ", filtered && (list || form));
      r.Group(" Filter clauses", form);
      r.Group("      Filter periods / options ", form);
      r.Element("FilterGrid.Options", "foAddSelected", filtered && list);
      r.Element("FilterGrid.Options", "foIncrementalList", filtered && (list || form));
      r.Enable("FilterGrid.DecimalSeparator", form);
      auto period = [&](const char* element) { return TPageRules::Has(g, "FilterGrid.Periods", element); };
      // Minute subdivisions are offered only when the form filter is on and fpMinute is chosen.
      r.Elements("FilterGrid.Periods", {"fp10Mins", "fp15Mins", "fp20Mins", "fp30Mins"}, form && period("fpMinute"));
      static const char* const pairs[][2] = {{"fpHours", "fpHour"},     {"fpDays", "fpDay"},
                                             {"fpWeeks", "fpWeek"},     {"fpMonths", "fpMonth"},
                                             {"fpQuarters", "fpQuarter"}, {"fpSemesters", "fpSemester"},
                                             {"fpYears", "fpYear"},     {"fpDecades", "fpDecade"}};
      // Each pair enables a plural period only while its singular one is chosen: fpDays follows
      // fpDay, fpYears follows fpYear, each also needing the form filter.
      for (auto& pair : pairs) r.Element("FilterGrid.Periods", pair[0], form && period(pair[1]));
      break;
    }
    case pgSearch: {
      const bool active = TPageRules::Bool(g, "Search.Active");
      r.Enable({"Search.Incremental", "Search.PanelVisible", "Search.PanelOnTop", "Search.ListWidth", "Search.Text",
                "Search.Color", "Search.PanelColor"},
               active);
      r.Group(" Search options ", active);
      // Tree view settings need both KeyFields and TreeView.ParentFields non-empty; either empty
      // string disables AutoActive and everything under it.
      const bool keyed = !TPageRules::Str(g, "KeyFields").empty() && !TPageRules::Str(g, "TreeView.ParentFields").empty();
      r.Enable("TreeView.AutoActive", keyed);
      r.Enable({"TreeView.AutoUpdate", "TreeView.CellExpand", "TreeView.OpenToLevel", "TreeView.ColumnNames"},
               keyed && TPageRules::Bool(g, "TreeView.AutoActive"));
      break;
    }
    case pgTotals: {
      const bool autoHidden = ex("dgSelectedAutoHidden");
      const bool selectable = multi || ext("dgAutoSelectColumn");
      // A total row drawn only for the selection and hidden automatically cannot also be forced
      // on: with dgTotalHeaderSelected and dgSelectedAutoHidden set, dgTotalHeader is disabled.
      r.Element("OptionsEx", "dgTotalHeader", !(ex("dgTotalHeaderSelected") && autoHidden));
      r.Element("OptionsEx", "dgTotalValues", !(ex("dgTotalValuesSelected") && autoHidden));
      r.Element("OptionsEx", "dgTotalFooter", !(ex("dgTotalFooterSelected") && autoHidden));
      // Selected-row totals need something to select: multi-selection or an automatic select
      // column.
      r.Elements("OptionsEx", {"dgTotalHeaderSelected", "dgTotalValuesSelected", "dgTotalFooterSelected"}, selectable);
      // Auto-hiding is offered only when at least one selected-row total is chosen.
      r.Element("OptionsEx", "dgSelectedAutoHidden",
                ex("dgTotalHeaderSelected") || ex("dgTotalValuesSelected") || ex("dgTotalFooterSelected"));
      r.Element("OptionsEx", "dgTotalHeaderBox", totals && (ex("dgTotalHeader") || ex("dgTotalHeaderSelected")));
      r.Element("OptionsEx", "dgTotalValuesBox", totals && (ex("dgTotalValues") || ex("dgTotalValuesSelected")));
      r.Element("OptionsEx", "dgTotalFieldsBox", totals && ex("dgTotalFields"));
      r.Element("OptionsEx", "dgTotalFooterBox", totals && (ex("dgTotalFooter") || ex("dgTotalFooterSelected")));
      // Reads the box elements as stored, not as just enabled, so a box element still set but
      // disabled by the lines above keeps dgTotalDataBoxOnly and the box style enabled.
      const bool boxes =
          ex("dgTotalHeaderBox") || ex("dgTotalValuesBox") || ex("dgTotalFieldsBox") || ex("dgTotalFooterBox");
      r.Element("OptionsEx", "dgTotalDataBoxOnly", totals && boxes);
      r.Element("OptionsEx", "dgTotalColLines", totals && !themed && TPageRules::Has(g, "Options", "dgColLines"));
      r.Enable("Totals.BoxStyle", totals && !themed && boxes);
      const bool calc = TPageRules::Bool(g, "Totals.CalcValues");
      r.Element("OptionsEx", "dgAutoUpdateTotals", calc);
      r.Element("OptionsEx", "dgDelayUpdateTotals", calc && ex("dgAutoUpdateTotals"));
      r.Elements("OptionsEx", {"dgCalcInvisibleRows", "dgCalcWholeDataSet"}, calc);
      r.Element("OptionsEx", "dgCalcSelectedRows", calc && selectable);
      // Delayed selected-row updates need selected rows to be calculated and totals to update
      // automatically.
      r.Element("OptionsEx", "dgDelaySelectedRows", calc && selectable && ex("dgAutoUpdateTotals"));
      break;
    }
    case pgScrollBars: {
      const String bars = TPageRules::Enum(g, "ScrollBars");
      // Every scroll bar setting below but thumb tracking needs some scroll bar, tested by the
      // ScrollBars name being other than ssNone.
      const bool any = bars != "ssNone";
      const bool unthemed = any && !g->ThemesEnabled();
      // Colour and style apply only without themes and outside WinXPMode, each condition narrowing
      // the one before.
      const bool styled = unthemed && !TPageRules::Bool(g, "ScrollProp.WinXPMode");
      const String hidden = TPageRules::Enum(g, "ScrollProp.AutoHidden");
      r.Enable({"ScrollProp.Color", "ScrollProp.Style", "ScrollProp.AutoHidden"}, styled);
      r.Enable("ScrollProp.ThumbBar", any);
      r.Enable({"ScrollProp.ParentColor", "ScrollProp.ParentStyle"}, styled);
      // Auto stretch needs StretchMode, styled bars and an AutoHidden value that hides no
      // horizontal bar: ssNone or ssVertical passes, any other value disables it.
      r.Enable("ScrollProp.AutoStretch", TPageRules::Bool(g, "StretchMode") && styled &&
                                             (hidden == "ssNone" || hidden == "ssVertical"));
      r.Enable("ScrollProp.WinXPMode", unthemed);
      // Thumb tracking concerns the vertical bar only, so ssVertical and ssBoth enable it and
      // ssHorizontal does not.
      r.Element("Options", "dgThumbTracking", bars == "ssVertical" || bars == "ssBoth");
      r.Element("OptionsEx", "dgDelayUpdateSequence", ex("dgAutoUpdateSequence"));
      const bool sequence = TPageRules::Has(g, "Options", "dgForceSequence");
      r.Element("OptionsExt", "dgScrollGridMode", sequence);
      // Page-mode scrolling builds on grid-mode scrolling, which in turn needs dgForceSequence.
      r.Element("OptionsExt", "dgScrollPageMode", sequence && ext("dgScrollGridMode"));
      break;
    }
    case pgHints: {
      const bool show = g->ShowHint();
      auto ho = [&](const char* element) { return TPageRules::Has(g, "HintOptions", element); };
      // Each hint kind needs ShowHint; data hints are also given up to tool tips, so
      // hoShowToolTips disables both data hint elements.
      r.Element("HintOptions", "hoDataHints", show && !ho("hoShowToolTips"));
      r.Element("HintOptions", "hoEditorHints", show && editing);
      r.Element("HintOptions", "hoTitleHints", show && titles);
      r.Element("HintOptions", "hoTotalHints", show && totals && !ho("hoShowTotalToolTips"));
      r.Element("HintOptions", "hoShowDataHints", show && !ho("hoShowToolTips") && ho("hoDataHints"));
      r.Element("HintOptions", "hoShowEditorHints", show && editing && ho("hoEditorHints"));
      r.Element("HintOptions", "hoShowTitleHints", show && titles && ho("hoTitleHints"));
      r.Element("HintOptions", "hoShowTotalHints",
                show && totals && ho("hoTotalHints") && !ho("hoShowTotalToolTips"));
      r.Element("HintOptions", "hoShowToolTips", show);
      r.Element("HintOptions", "hoShowTotalToolTips", show && totals);
      // The keep and always tool tip options apply when any tool tips show: data tool tips, or
      // total tool tips while totals are active.
      r.Elements("HintOptions", {"hoKeepShowToolTips", "hoAlwaysShowToolTips"},
                 show && (ho("hoShowToolTips") || (totals && ho("hoShowTotalToolTips"))));
      r.Enable("Hint", show);
      r.Enable("FillerHint", show && indicator && titles);
      r.Enable("IndicatorHint", show && indicator);
      break;
    }
    case pgLinks:
      r.Enable("Totals.DataSource", totals);
      r.Enable({"TitleImages", "TitleMarkers"}, titles);
      r.Enable("Totals.Images", totals);
      r.Enable("IndicatorImages", indicator);
      r.Enable("FillerPopupMenu", indicator && titles);
      r.Enable("IndicatorPopupMenu", indicator);
      break;
    default:
      break;
  }
}

// ---- Column pages -------------------------------------------------------------------------------------

// A column whose cells show text: no check box, no number, no expand box without an image margin.
bool TextColumn(TVnColumn* c) {
  return !TPageRules::Bool(c, "CheckBox") && !TPageRules::Bool(c, "AutoNumber") &&
         !(TPageRules::Bool(c, "ExpandBox") && TPageRules::Int(c, "ImageMargin") < 1);
}

void ColumnRules(TPageRules& r, TDesignerPage page, TVnColumn* c) {
  // The column's rules read most grid settings through properties, so the grid is held as a plain
  // object.
  TObject* g = c->Grid();
  // A column with no grid gets no rules; its items keep the state the base UpdateEnabled gave
  // them.
  if (!g) return;
  auto option = [&](const char* element) { return TPageRules::Has(g, "Options", element); };
  auto ho = [&](const char* element) { return TPageRules::Has(g, "HintOptions", element); };
  const bool show = TPageRules::Bool(g, "ShowHint");
  const bool titles = option("dgTitles");
  const bool text = TextColumn(c);
  // A column is editable only when the grid allows editing, the column shows its editor and its
  // cells hold text.
  const bool editable = option("dgEditing") && TPageRules::Bool(c, "ShowEdit") && text;
  const String button = TPageRules::Enum(c, "ButtonStyle");
  auto list = [&](const char* element) { return TPageRules::Has(c, "ListOptions", element); };
  auto pick = [&](const char* element) { return TPageRules::Has(c, "PickOptions", element); };
  switch (page) {
    case pgColumn: {
      const bool toolTips = TPageRules::Bool(c, "ToolTips");
      // The column hint is offered with data hints unless the column's tool tips would replace it:
      // ToolTips true with hoShowToolTips set disables it.
      r.Enable("Hint", show && ho("hoDataHints") && !(toolTips && ho("hoShowToolTips")));
      r.Enable("EditorHint", show && option("dgEditing") && ho("hoEditorHints"));
      r.Enable("ToolTips", show && ho("hoShowToolTips"));
      r.Enable("ToolTipsWidth", show && ho("hoShowToolTips") && toolTips);
      break;
    }
    case pgColumnTitle:
      r.Enable({"Title.Color", "Title.Header", "Title.Caption"}, titles);
      r.Group(" Font ", titles);
      r.Enable("Title.Hint", titles && show && ho("hoTitleHints"));
      r.Enable("Title.Button", titles && option("dgTitleButtons"));
      // Auto toggling needs the column's own Title.Button as stored, on top of the grid-wide
      // marker option.
      r.Enable("Title.AutoToggle", titles && option("dgMarkerAutoToggle") && TPageRules::Bool(c, "Title.Button"));
      r.Enable("Title.AutoFilter", titles && TPageRules::Bool(g, "FilterGrid.AutoFilter"));
      r.Element("Title.AutoFilters", "fsFilterList",
                titles && TPageRules::Has(g, "FilterGrid.AutoFilters", "fsFilterList"));
      r.Element("Title.AutoFilters", "fsFilterForm",
                titles && TPageRules::Has(g, "FilterGrid.AutoFilters", "fsFilterForm"));
      r.Enable({"Title.Alignment", "Title.VAlignment", "Title.Ellipsis", "Title.WordWrap"}, titles);
      break;
    case pgColumnControl:
      r.Enable("ShowEdit", option("dgEditing") && text);
      // ShowBlob has two controls on this page; only the one captioned ShowMemo follows the text
      // test, the other keeps its state.
      r.Captioned("ShowBlob", "ShowMemo", text);
      r.Enable({"EditMemo", "CharCase"}, editable);
      // Right-to-left suppression is offered only while the grid uses right-to-left alignment.
      r.Enable("SuppressRTL", c->Grid()->UseRightToLeftAlignment());
      r.Enable("Expanded", c->Expandable());
      r.Enable("TransparentColor", TPageRules::Bool(c, "Transparent"));
      break;
    case pgColumnEditor: {
      const bool checkBox = TPageRules::Bool(c, "CheckBox");
      const bool expandBox = TPageRules::Bool(c, "ExpandBox");
      const bool calendar = editable && button == "cbsCalendar";
      // cbsAuto is the button style the list-related rules below follow; the calendar group
      // follows cbsCalendar.
      const bool autoList = editable && button == "cbsAuto";
      r.Enable("AutoNumber", !checkBox && !expandBox);
      r.Element("ListOptions", "loAutoComplete", autoList);
      r.Enable({"CheckBoxThemed", "CheckBoxStyle", "CheckBoxToggle", "CheckBoxKind", "CheckBoxValues"}, checkBox);
      r.Enable({"ExpandBoxThemed", "ExpandBoxSize", "ExpandBoxToggle"}, expandBox);
      r.Enable("ButtonStyle", editable);
      r.Group(" Calendar ", calendar);
      r.Elements("ListOptions", {"loShowTodayCircle", "loAutoTodayClose"}, calendar && list("loShowToday"));
      r.Group("      DropDown / MultiSelect ", editable);
      // Any button style other than cbsNone can drop down automatically.
      r.Element("ListOptions", "loAutoDropDown", editable && button != "cbsNone");
      // Closing the editor automatically is offered only for the auto, calendar and calculator
      // buttons.
      r.Element("ListOptions", "loAutoCloseEditor",
                editable && (button == "cbsAuto" || button == "cbsCalendar" || button == "cbsCalculator"));
      r.Elements("ListOptions", {"loSelectNextValue", "loAllowClearValue"}, autoList);
      r.Enable({"DropDownRows", "DropDownWidth"}, autoList);
      r.Group("      MultiSelect / DropDown ", editable);
      r.Element("ListOptions", "loMultiSelectList", autoList);
      // Multi-select list settings need the auto list and loMultiSelectList as stored, so they
      // stay disabled until that element is set.
      const bool multiSelect = autoList && list("loMultiSelectList");
      r.Enable({"MultiSelectList", "MultiSelectText", "DelimiterLine", "DelimiterChar"}, multiSelect);
      r.Element("ListOptions", "loAutoApplyList", multiSelect);
      break;
    }
    case pgColumnFilter:
      r.Enable("FilterList", text);
      break;
    case pgColumnPickList: {
      auto* pickList = dynamic_cast<TStrings*>(GetObjectProp(c, "PickList"));
      // A missing pick list object or one with no lines counts as having no picks.
      const bool picks = pickList && pickList->Count() > 0;
      const bool selectText = pick("poSelectPickText");
      r.Enable("PickList", text);
      r.Enable("PickText", text && picks && selectText);
      // The drop-down list needs items now or items loaded automatically, so an empty list with
      // poAutoLoadList set still enables it.
      r.Element("PickOptions", "poDropDownList", editable && (picks || pick("poAutoLoadList")));
      // Items-only makes sense while the list is not a drop-down list; setting poDropDownList
      // disables it.
      r.Element("PickOptions", "poListItemsOnly", text && picks && !pick("poDropDownList"));
      r.Element("PickOptions", "poSelectPickText", text && picks && !pick("poAutoLoadList"));
      r.Element("PickOptions", "poAcceptPickList", editable && picks && selectText);
      r.Element("PickOptions", "poStoreItemIndex", text && picks);
      r.Element("PickOptions", "poAcceptItemIndex", editable && picks);
      r.Group(" Format ", text && picks && selectText);
      // Format settings need the pick text selected and poFormatPickText set, besides a non-empty
      // text list.
      r.Element("PickOptions", "poFormatListOnly", text && picks && selectText && pick("poFormatPickText"));
      r.Enable("PickTextFormat", text && picks && selectText && pick("poFormatPickText"));
      r.Group(" AutoLoadList ", text);
      r.Element("PickOptions", "poAppendToList", text && pick("poAutoLoadList"));
      r.Group(" LoadPickText ", text && selectText);
      break;
    }
    case pgColumnLookup: {
      // Lookup settings depend on the column having a lookup data set at all.
      const bool lookup = c->LookupDataSet() != nullptr;
      const bool titled = editable && lookup && list("loShowLookupListTitles");
      r.Group(" LookupList ", editable && lookup);
      r.Elements("ListOptions", {"loAllowChangeOrder", "loAllowColumnResize", "loAllowColumnMoving", "loExpandFirstColumn"},
                 titled);
      r.Element("ListOptions", "loFirstColumnExpanded", titled && list("loExpandFirstColumn"));
      r.Group(" LookupColumn ", text);
      r.Enable({"KeyField", "LookupKeyField", "LookupParentField", "LookupResultField", "LookupTreeViewField"},
               text && lookup);
      // Adjusting order, drop-down list and read-only need a lookup column other than lcNotDefined
      // on top of an editable lookup.
      const bool adjustable = editable && lookup && TPageRules::Enum(c, "LookupColumn") != "lcNotDefined";
      r.Element("ListOptions", "loAllowAdjustOrder", adjustable);
      r.Element("PickOptions", "poDropDownList", adjustable);
      r.Enable("ReadOnly", adjustable);
      break;
    }
    case pgColumnLinks:
      r.Enable("DropDownMenu", editable && button == "cbsDropDownMenu");
      // The title's drop-down menu follows ExpandStyle, not ButtonStyle, though it also needs an
      // editable column.
      r.Enable("Title.DropDownMenu", editable && TPageRules::Enum(c, "ExpandStyle") == "cesDropDownMenu");
      break;
    default:
      break;
  }
}

}  // namespace

void TGridPagePropList::UpdateEnabled() {
  // The base update runs first so the rules below override it; swapping the order would let the
  // base state replace them.
  inherited::UpdateEnabled();
  // Without a grid instance no rules run and the page keeps the base state.
  if (TVnDBGrid* grid = Instance()) {
    // The rules object is built per update and bound to the current page, so each call scans only
    // that page's rows.
    TPageRules rules(this, Page());
    GridRules(rules, Page(), grid);
  }
}

// Column pages follow the same order as grid pages: base state first, then the rules for the
// current page and column.
void TColumnPagePropList::UpdateEnabled() {
  inherited::UpdateEnabled();
  if (TVnColumn* column = Instance()) {
    TPageRules rules(this, Page());
    ColumnRules(rules, Page(), column);
  }
}

// Column totals have a page of their own whose rows depend on which total is being edited and on
// the grid's total options.
void TColumnTotalPropList::UpdateEnabled() {
  inherited::UpdateEnabled();
  TVnColumn* column = Instance();
  // GetTotalItem is consulted only when a column exists; without a column, total and grid are both
  // null and nothing below runs.
  TVnColumnTotal* total = column ? GetTotalItem() : nullptr;
  VnDBGrids::TVnCustomDBGrid* g = column ? column->Grid() : nullptr;
  if (!total || !g) return;
  // The page is fixed rather than read from Page(), so the rows searched are always those of
  // pgColumnTotal.
  TPageRules r(this, pgColumnTotal);
  auto ex = [&](const char* element) { return TPageRules::Has(g, "OptionsEx", element); };
  auto ho = [&](const char* element) { return TPageRules::Has(g, "HintOptions", element); };
  const String name = TotalName();
  const bool autoHidden = ex("dgSelectedAutoHidden");
  // Stays false for a name no branch takes, which disables every row ruled by shown.
  bool shown = false;
  // A header or footer total is shown when it is always on, or when it is drawn for the selection
  // and hidden automatically otherwise.
  if (name == "TotalHeader") shown = ex("dgTotalHeader") || (autoHidden && ex("dgTotalHeaderSelected"));
  else if (name == "TotalFooter") shown = ex("dgTotalFooter") || (autoHidden && ex("dgTotalFooterSelected"));
  else if (name == "TotalFields") shown = ex("dgTotalFields");
  else if (name > "TotalValues") shown = ex("dgTotalValues") || (autoHidden && ex("dgTotalValuesSelected"));
  const bool show = TPageRules::Bool(g, "ShowHint");
  // Rows of kind rkTotalName are found by kind rather than path, so the loop does what SetRow does
  // directly: each such row follows whether the grid's totals are active.
  for (const TPageRow* row : PageRows(pgColumnTotal))
    if (row->Kind == rkTotalName) {
      auto* control = dynamic_cast<TWinControl*>(Designer()->FindComponent(RowControlName(*row)));
      if (TPropItem* item = control ? FindItem(control) : nullptr)
        item->SetEnabled(g->Totals()->Active());
    }
  // FieldName is set here for every total and set again below for value totals; the later call
  // wins, so these two steps must stay in this order.
  r.Enable({"Color", "Visible", "TotalBox", "FieldName"}, shown);
  r.Group(" Font ", shown);
  // The hint and the tool tips exclude each other: hoShowTotalToolTips disables Hint and enables
  // the two tool tip rows.
  r.Enable("Hint", shown && show && ho("hoTotalHints") && !ho("hoShowTotalToolTips"));
  r.Enable({"ToolTips", "ToolTipsWidth"}, shown && show && ho("hoShowTotalToolTips"));
  r.Enable({"Alignment", "VAlignment", "Ellipsis", "WordWrap"}, shown);
  // Totals that are not value totals stop here, leaving the result-dependent rows in their base
  // state.
  if (!dynamic_cast<VnDBGrids::TVnColumnTotalValue*>(total)) return;
  const String result = TPageRules::Enum(total, "TotalResult");
  const bool calc = result == "trCalcValue";
  // A field name is needed for data-field, total-field and calculated results; trCaption and any
  // other result disable it.
  r.Enable("FieldName", shown && (result == "trDataField" || result == "trTotalField" || calc));
  r.Enable("TotalResult", shown);
  // Calculation settings and the null value apply only to a trCalcValue result.
  r.Enable({"CalcValue", "CalcApply", "NullValue"}, shown && calc);
  r.Enable("Caption", shown && result == "trCaption");
  r.Enable("TotalRecNo", shown && result == "trTotalField");
  r.Enable({"Format", "FormatAsFloat"}, shown && calc);
  r.Enable("PopupMenu", shown);
  // The image index is offered only while the grid's totals have Images assigned, tested through
  // the pointer.
  r.Enable("ImageIndex", shown && g->Totals()->Images());
}

}  // namespace IDEDesigner
