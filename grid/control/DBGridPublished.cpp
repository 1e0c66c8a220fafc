// The published properties and events of TVnDBGrid.
#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/model/GridGradient.h"
#include "platform/gfx/ImageList.h"
#include "platform/rtl/Published.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/ControlsPublished.h"
#include "platform/ui/Hints.h"

namespace VnDBGrids {

using namespace published;

namespace {
using G = TVnDBGrid;
using C = TVnCustomDBGrid;

// Builds the grid's own published entries: each property names its getter and setter as member
// pointers, with either a default value or a stored predicate that decides whether it is written.
// The events follow as property entries with a getter only (OnFilterRecord alone has a getter and
// a setter), and the list ends with the entry that hands the grid's DefineProperties to streaming.
// Columns, DrawingOptions, DrawingStyle and OrderFields are marked stored(false), so these
// property entries never write them.
vcl::detail::TPublishedEntries GridEntries() {
  // Several entries pair a base-class getter (TControl, TWinControl, TCustomGrid) with the grid's
  // own setter, so a published write goes through the grid's reaction while the read stays the
  // inherited one. Filter, Filtered and OnFilterRecord share IsFilterStored, so the three are
  // stored together or skipped together. TColor entries carry typeName("TColor") so their value is
  // typed as a colour rather than a bare integer.
  return vcl::detail::TPublishedEntries{
      property("BiDiMode", &TControl::BiDiMode, &C::SetBiDiMode).stored(&C::IsBiDiModeStored),
      property("BorderStyle", &TWinControl::BorderStyle, &C::SetBorderStyle).defaultValue(bsSingle),
      property("Color", &TControl::Color, &TControl::SetColor).typeName("TColor").defaultValue(clWindow),
      property("Columns", &C::Columns, &C::SetColumns).stored(false),
      property("Ctl3D", &TWinControl::Ctl3D, &C::SetCtl3D).stored(&C::IsCtl3DStored),
      property("Ctl3DAuto", &C::Ctl3DAuto, &C::SetCtl3DAuto).defaultValue(true),
      property("CustomHint", &C::CustomHint, &C::SetCustomHint),
      property("DataColLineColor", &C::DataColLineColor, &C::SetDataColLineColor).typeName("TColor")
          .defaultValue(clDefault),
      property("DataRowLineColor", &C::DataRowLineColor, &C::SetDataRowLineColor).typeName("TColor")
          .defaultValue(clDefault),
      property("DataSource", &C::DataSource, &C::SetDataSource),
      property("DefaultDrawing", &C::DefaultDrawing, &C::SetDefaultDrawing).defaultValue(true),
      property("DefaultWidthMax", &C::DefaultWidthMax, &C::SetDefaultWidthMax).defaultValue(-1),
      property("DefaultWidthMin", &C::DefaultWidthMin, &C::SetDefaultWidthMin).defaultValue(-1),
      property("DetailFields", &C::DetailFields, &C::SetDetailFields),
      property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered).defaultValue(true),
      property("DragRows", &C::DragRows, &C::SetDragRows).defaultValue(false),
      property("DrawingOptions", &C::DrawingOptions, &C::SetDrawingOptions).stored(false),
      property("DrawingStyle", &C::DrawingStyle, &C::SetDrawingStyle).stored(false),
      property("Enabled", &TControl::Enabled, &C::SetEnabled).defaultValue(true),
      property("EditorColor", &C::EditorColor, &C::SetEditorColor).typeName("TColor").defaultValue(clNone),
      property("FillerButton", &C::FillerButton, &C::SetFillerButton).defaultValue(true),
      property("FillerColor", &C::FillerColor, &C::SetFillerColor).typeName("TColor").stored(&C::IsFillerColorStored),
      property("FillerHint", &C::FillerHint, &C::SetFillerHint),
      property("FillerIndex", &C::FillerIndex, &C::SetFillerIndex).defaultValue(-7),
      property("FillerPopupMenu", &C::FillerPopupMenu, &C::SetFillerPopupMenu),
      property("FillerToolMenu", &C::FillerToolMenu, &C::SetFillerToolMenu).defaultValue(false),
      property("Filter", &C::Filter, &C::SetFilter).stored(&C::IsFilterStored),
      property("Filtered", &C::Filtered, &C::SetFiltered).stored(&C::IsFilterStored),
      property("FilterGrid", &C::FilterGrid, &C::SetFilterGrid),
      property("FixedColor", &TCustomGrid::FixedColor, &C::SetFixedColor).typeName("TColor").defaultValue(clBtnFace),
      property("FixedCols", &C::FixedCols, &C::SetFixedCols).defaultValue(0),
      property("FixedStyle", &C::FixedStyle, &C::SetFixedStyle).defaultValue(fsDefault),
      property("FixedTheme", &C::FixedTheme, &C::SetFixedTheme).defaultValue(ftDefault),
      property("FocusRect", &C::FocusRect, &C::SetFocusRect).defaultValue(frAuto),
      property("Font", &TControl::Font, &TControl::SetFont).stored(&C::IsFontStored),
      property("Gradient", &C::Gradient, &C::SetGradient),
      property("GridLineWidth", &C::GridLineWidth, &C::SetGridLineWidth).defaultValue(1),
      property("GridStyle", &C::GridStyle, &C::SetGridStyle),
      property("HeaderColor", &C::HeaderColor, &C::SetHeaderColor).typeName("TColor").stored(&C::IsHeaderColorStored),
      property("HeaderFont", &C::HeaderFont, &C::SetHeaderFont).stored(&C::IsHeaderFontStored),
      property("HeaderLinesCount", &C::HeaderLinesCount, &C::SetHeaderLinesCount).defaultValue(1),
      property("Hint", &TControl::Hint, &C::SetHint),
      property("HintOptions", &C::HintOptions, &C::SetHintOptions)
          .defaultValue(TVnHintOptions::FromMask(DefaultHintOptionsMask)),
      property("HotButtons", &C::HotButtons, &C::SetHotButtons).defaultValue(hbAuto),
      property("HighlightText", &C::HighlightText, &C::SetHighlightText).typeName("TColor").defaultValue(clDefault),
      property("ImeMode", &TWinControl::ImeMode, &TWinControl::SetImeMode).defaultValue(imDontCare),
      property("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName).typeName("TImeName"),
      property("IndicatorHint", &C::IndicatorHint, &C::SetIndicatorHint),
      property("IndicatorImages", &C::IndicatorImages, &C::SetIndicatorImages),
      property("IndicatorPopupMenu", &C::IndicatorPopupMenu, &C::SetIndicatorPopupMenu),
      property("IndicatorWidth", &C::IndicatorWidth, &C::SetIndicatorWidth).defaultValue(20),
      property("KeyFields", &C::KeyFields, &C::SetKeyFields),
      property("LinesCount", &C::LinesCount, &C::SetLinesCount).defaultValue(1),
      property("LinesCountMax", &C::LinesCountMax, &C::SetLinesCountMax).defaultValue(-1),
      property("LinesCountMin", &C::LinesCountMin, &C::SetLinesCountMin).defaultValue(1),
      property("ListBorder", &C::ListBorder, &C::SetListBorder).defaultValue(lbAuto),
      property("MarkerStyle", &C::MarkerStyle, &C::SetMarkerStyle).defaultValue(msAuto),
      property("MarkerTransparent", &C::MarkerTransparent, &C::SetMarkerTransparent).defaultValue(mtAuto),
      property("MasterGrid", &C::MasterGrid, &C::SetMasterGrid),
      property("MultiSelectOptions", &C::MultiSelectOptions, &C::SetMultiSelectOptions)
          .defaultValue(TMultiSelectOptions{msRows}),
      property("Options", &C::Options, &C::SetOptions).defaultValue(DefaultDBGridOptions),
      property("OptionsEx", &C::OptionsEx, &C::SetOptionsEx).defaultValue(DefaultDBGridOptionsEx),
      property("OptionsExt", &C::OptionsExt, &C::SetOptionsExt).defaultValue(DefaultDBGridOptionsExt),
      property("OrderFields", &C::OrderFields, &C::SetOrderFieldsProperty).stored(false),
      property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).defaultValue(false),
      property("ParentCtl3D", &TWinControl::ParentCtl3D, &C::SetParentCtl3D)
          .stored(&C::IsParentCtl3DStored),
      property("ParentCustomHint", &C::ParentCustomHint, &C::SetParentCustomHint).defaultValue(true),
      property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
      property("PopupToolMenu", &C::PopupToolMenu, &C::SetPopupToolMenu).defaultValue(false),
      property("ReadOnly", &C::ReadOnly, &C::SetReadOnly).defaultValue(false),
      property("ResizeOptions", &C::ResizeOptions, &C::SetResizeOptions)
          .defaultValue(TVnResizeOptions{roColumnResize, roOptimalWidth, roDefaultWidth, roColumnMoving}),
      property("ScrollBars", &C::ScrollBars, &C::SetScrollBars).defaultValue(ssBoth),
      property("ScrollProp", &C::ScrollProp, &C::SetScrollProp),
      property("Search", &C::Search, &C::SetSearch),
      property("SelectCellColor", &C::SelectCellColor, &C::SetSelectCellColor).typeName("TColor")
          .defaultValue(clDefault),
      property("SelectionColor", &C::SelectionColor, &C::SetSelectionColor).typeName("TColor").defaultValue(clDefault),
      property("SelectRowColor", &C::SelectRowColor, &C::SetSelectRowColor).typeName("TColor").defaultValue(clDefault),
      property("Settings", &C::Settings, &C::SetSettings),
      property("StretchMode", &C::StretchMode, &C::SetStretchMode).defaultValue(false),
      property("StretchWidthMax", &C::StretchWidthMax, &C::SetStretchWidthMax).defaultValue(-1),
      property("StretchWidthMin", &C::StretchWidthMin, &C::SetStretchWidthMin).defaultValue(-1),
      property("StripeColor", &C::StripeColor, &C::SetStripeColor).typeName("TColor").defaultValue(clNone),
      property("StyleElements", &TControl::StyleElements, &TControl::SetStyleElements)
          .defaultValue(TStyleElements{seFont, seClient, seBorder}),
      property("StyleName", &TControl::StyleName, &C::SetStyleName),
      property("SystemStyleElements", &C::SystemStyleElements, &C::SetSystemStyleElements)
          .defaultValue(TSystemStyleElements::FromMask(DefaultSystemStyleElementsMask)),
      property("TitleFont", &C::TitleFont, &C::SetTitleFont).stored(&C::IsTitleFontStored),
      property("TitleImages", &C::TitleImages, &C::SetTitleImages),
      property("TitleLinesCount", &C::TitleLinesCount, &C::SetTitleLinesCount).defaultValue(1),
      property("TitleMarkers", &C::TitleMarkers, &C::SetTitleMarkers),
      property("ToolMenuItems", &C::ToolMenuItems, &C::SetToolMenuItems)
          .defaultValue(TVnDBGridToolMenuItems::FromMask(DefaultToolMenuItemsMask)),
      property("ToolMenuSubItems", &C::ToolMenuSubItems, &C::SetToolMenuSubItems)
          .defaultValue(TVnDBGridToolMenuSubItems::FromMask(DefaultToolMenuSubItemsMask)),
      property("ToolMenuSubItemsEx", &C::ToolMenuSubItemsEx, &C::SetToolMenuSubItemsEx)
          .defaultValue(TVnDBGridToolMenuSubItemsEx::FromMask(DefaultToolMenuSubItemsExMask)),
      property("Totals", &C::Totals, &C::SetTotals),
      property("TreeView", &C::TreeView, &C::SetTreeView),
      property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
      property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).defaultValue(true),
      property("WheelScrollRows", &C::WheelScrollRows, &C::SetWheelScrollRows).defaultValue(0),
      property("OnCalcBoldDays", &C::OnCalcBoldDays),
      property("OnCalcImageIndex", &C::OnCalcImageIndex),
      property("OnCellClick", &C::OnCellClick),
      property("OnCellDblClick", &C::OnCellDblClick),
      property("OnCellExpand", &C::OnCellExpand),
      property("OnCellHint", &C::OnCellHint),
      property("OnColEnter", &C::OnColEnter),
      property("OnColExit", &C::OnColExit),
      property("OnColExpand", &C::OnColExpand),
      property("OnColGetText", &C::OnColGetText),
      property("OnColSetText", &C::OnColSetText),
      property("OnColTextChanged", &C::OnColTextChanged),
      property("OnColumnMoved", &C::OnColumnMoved),
      property("OnColumnMoving", &C::OnColumnMoving),
      property("OnColumnResize", &C::OnColumnResize),
      property("OnColumnScroll", &C::OnColumnScroll),
      property("OnDrawColumnCell", &C::OnDrawColumnCell),
      property("OnDrawDataCell", &C::OnDrawDataCell),
      property("OnEditButtonClick", &C::OnEditButtonClick),
      property("OnExpandClick", &C::OnExpandClick),
      property("OnFillerClick", &C::OnFillerClick),
      property("OnFilterChanged", &C::OnFilterChanged),
      property("OnFilterRecord", &C::GetOnFilterRecord, &C::SetOnFilterRecord).stored(&C::IsFilterStored),
      property("OnFilterUpdated", &C::OnFilterUpdated),
      property("OnHeaderClick", &C::OnHeaderClick),
      property("OnIndicatorClick", &C::OnIndicatorClick),
      property("OnLayout", &C::OnLayout),
      property("OnListCloseUp", &C::OnListCloseUp),
      property("OnListDropDown", &C::OnListDropDown),
      property("OnListItemsUpdated", &C::OnListItemsUpdated),
      property("OnOrderChanged", &C::OnOrderChanged),
      property("OnOrderUpdated", &C::OnOrderUpdated),
      property("OnPaintColumnCell", &C::OnPaintColumnCell),
      property("OnRowExpand", &C::OnRowExpand),
      property("OnRowExpanding", &C::OnRowExpanding),
      property("OnRowResize", &C::OnRowResize),
      property("OnRowSelect", &C::OnRowSelect),
      property("OnSelectedColsChanged", &C::OnSelectedColsChanged),
      property("OnSelectedRowsChanged", &C::OnSelectedRowsChanged),
      property("OnSelectionChanged", &C::OnSelectionChanged),
      property("OnSequenceUpdated", &C::OnSequenceUpdated),
      property("OnTitleClick", &C::OnTitleClick),
      property("OnToolMenuClick", &C::OnToolMenuClick),
      property("OnToolMenuCreate", &C::OnToolMenuCreate),
      property("OnToolMenuPopup", &C::OnToolMenuPopup),
      property("OnToolMenuUpdate", &C::OnToolMenuUpdate),
      property("OnTotalCalcQuery", &C::OnTotalCalcQuery),
      property("OnTotalCalcValue", &C::OnTotalCalcValue),
      property("OnTotalClick", &C::OnTotalClick),
      property("OnTotalGetText", &C::OnTotalGetText),
      property("OnTotalsUpdated", &C::OnTotalsUpdated),
      property("OnDragDrop", &TControl::OnDragDrop),
      property("OnDragOver", &TControl::OnDragOver),
      property("OnEndDock", &TControl::OnEndDock),
      property("OnEndDrag", &TControl::OnEndDrag),
      property("OnEnter", &TWinControl::OnEnter),
      property("OnExit", &TWinControl::OnExit),
      property("OnKeyDown", &TWinControl::OnKeyDown),
      property("OnKeyPress", &TWinControl::OnKeyPress),
      property("OnKeyUp", &TWinControl::OnKeyUp),
      property("OnMouseActivate", &TControl::OnMouseActivate),
      property("OnMouseWheel", &TControl::OnMouseWheel),
      property("OnMouseWheelDown", &TControl::OnMouseWheelDown),
      property("OnMouseWheelUp", &TControl::OnMouseWheelUp),
      property("OnStartDock", &TControl::OnStartDock),
      property("OnStartDrag", &TControl::OnStartDrag),
      defineProperties(&C::DefineProperties)};
}
}  // namespace

// The common control entries (placement, state, mouse events) the grid does not publish its own
// way, then the grid's entries.
static vcl::detail::TPublishedEntries DBGridPublishedEntries() {
  // The grid's entries are built once, so the name search below and the final append use the same
  // list.
  vcl::detail::TPublishedEntries own = GridEntries();
  // The result starts empty: the common entries the grid lacks go in first, and the grid's own
  // entries are appended after them.
  vcl::detail::TPublishedEntries entries;
  // Each of these common control entries is published only when the grid has no entry of that
  // name. For example, "Align" has no entry in GridEntries, so common("Align") is added, while
  // "Color" has one (with clWindow as its default), so only the grid's entry is kept.
  for (const char* name : {"Align", "Anchors", "BiDiMode", "Color", "Constraints", "DragCursor", "DragKind",
                           "DragMode", "Enabled", "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint",
                           "ShowHint", "StyleName", "Visible", "OnClick", "OnDblClick", "OnMouseDown",
                           "OnMouseMove", "OnMouseUp", "OnMouseEnter", "OnMouseLeave", "OnContextPopup",
                           "OnResize"}) {
    // The search runs over every entry in own, for each of the 25 names, by comparing names with
    // SameText, so the match ignores case.
    const bool ownWay = std::any_of(own.begin(), own.end(), [name](const vcl::detail::TPublishedEntry& mine) {
      // The Property check skips entries that carry no property, such as the DefineProperties
      // entry, so they are never asked for a name.
      return mine.Property && SameText(mine.Property->Name(), name);
    });
    // Of the 25 names, BiDiMode, Color, Enabled, ParentColor and StyleName are found among the
    // grid's entries, so 20 common entries are added. No name is therefore published twice, once
    // the common way and once the grid's way.
    if (!ownWay) entries.push_back(common(name));
  }
  // The grid's entries keep their own order and come after the common ones.
  entries.insert(entries.end(), own.begin(), own.end());
  // The returned list holds each common entry the grid does not define, followed by every entry
  // from GridEntries.
  return entries;
}

// The comma operator runs RegisterPublished and then stores 0. The constant exists so that the
// call runs when this namespace-scope variable is dynamically initialised at start-up. That
// happens before the grid's published entries can be looked up through TVnDBGrid's class, and its
// order relative to other translation units' initialisers is unspecified.
const int dbGridRegistration = (vcl::detail::RegisterPublished(TVnDBGrid::StaticClass(), DBGridPublishedEntries()), 0);

}  // namespace VnDBGrids
