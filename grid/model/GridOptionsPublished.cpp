// The published properties of the grid's option objects and of the column stream's root.
#include "grid/model/Columns.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridGradient.h"
#include "grid/model/GridSearch.h"
#include "grid/model/GridSettings.h"
#include "grid/model/GridStyleOptions.h"
#include "grid/model/GridTotals.h"
#include "grid/model/GridTreeView.h"
#include "platform/db/DataLinks.h"
#include "platform/gfx/ImageList.h"
#include "platform/rtl/Published.h"

namespace VnDBGrids {

using namespace published;

// Columns has no setter, so it can be read but not set through this table. OrderFields is read and
// written through the wrapper's own accessors.
VCL_PUBLISHED(TVnColumnsWrapper,
  property("Columns", &TVnColumnsWrapper::Columns, nullptr),
  property("OrderFields", &TVnColumnsWrapper::OrderFields, &TVnColumnsWrapper::SetOrderFields));

// The filter options with the defaults they declare. FilterText has no setter, so it is read-only
// here. Settings is marked never stored. AutoFilters defaults to the two styles fsFilterList and
// fsFilterForm, and Clauses defaults to every filter clause.
VCL_PUBLISHED(TVnDBGridFilter,
  property("AutoFilter", &TVnDBGridFilter::AutoFilter, &TVnDBGridFilter::SetAutoFilter).defaultValue(false),
  property("AutoFilters", &TVnDBGridFilter::AutoFilters, &TVnDBGridFilter::SetAutoFilters)
      .defaultValue(TFilterStyles{fsFilterList, fsFilterForm}),
  property("AutoUpdate", &TVnDBGridFilter::AutoUpdate, &TVnDBGridFilter::SetAutoUpdate).defaultValue(true),
  property("Clauses", &TVnDBGridFilter::Clauses, &TVnDBGridFilter::SetClauses).defaultValue(AllFilterClauses),
  property("DecimalSeparator", &TVnDBGridFilter::DecimalSeparator, &TVnDBGridFilter::SetDecimalSeparator)
      .defaultValue(false),
  property("DropDownRows", &TVnDBGridFilter::DropDownRows, &TVnDBGridFilter::SetDropDownRows).defaultValue(0),
  property("DropDownWidth", &TVnDBGridFilter::DropDownWidth, &TVnDBGridFilter::SetDropDownWidth).defaultValue(0),
  property("Filtered", &TVnDBGridFilter::Filtered, &TVnDBGridFilter::SetFiltered).defaultValue(true),
  property("FilterText", &TVnDBGridFilter::FilterText, nullptr),
  property("Options", &TVnDBGridFilter::Options, &TVnDBGridFilter::SetOptions).defaultValue(DefaultFilterOptions),
  property("Periods", &TVnDBGridFilter::Periods, &TVnDBGridFilter::SetPeriods).defaultValue(DefaultFilterPeriods),
  property("Settings", &TVnDBGridFilter::Settings, &TVnDBGridFilter::SetSettings).stored(false));

// These defaults match the field initializers in TVnDBGridSearch: Active true, both colors
// clDefault, ListWidth 104, no Options set, and DefaultVisibleSearchOptions. Text declares no
// default. SetListWidth turns 0 or a negative width into 104, and anything below 80 into 80, so a
// stored width of 50 loads as 80. The typeName("TColor") entries give the two color properties the
// type name TColor.
VCL_PUBLISHED(TVnDBGridSearch,
  property("Active", &TVnDBGridSearch::Active, &TVnDBGridSearch::SetActive).defaultValue(true),
  property("Color", &TVnDBGridSearch::Color, &TVnDBGridSearch::SetColor).typeName("TColor").defaultValue(clDefault),
  property("Incremental", &TVnDBGridSearch::Incremental, &TVnDBGridSearch::SetIncremental).defaultValue(false),
  property("ListWidth", &TVnDBGridSearch::ListWidth, &TVnDBGridSearch::SetListWidth).defaultValue(104),
  property("Options", &TVnDBGridSearch::Options, &TVnDBGridSearch::SetOptions).defaultValue(TVnSearchOptions()),
  property("PanelColor", &TVnDBGridSearch::PanelColor, &TVnDBGridSearch::SetPanelColor).typeName("TColor")
      .defaultValue(clDefault),
  property("PanelOnTop", &TVnDBGridSearch::PanelOnTop, &TVnDBGridSearch::SetPanelOnTop).defaultValue(false),
  property("PanelVisible", &TVnDBGridSearch::PanelVisible, &TVnDBGridSearch::SetPanelVisible).defaultValue(false),
  property("Permanent", &TVnDBGridSearch::Permanent, &TVnDBGridSearch::SetPermanent).defaultValue(false),
  property("Text", &TVnDBGridSearch::Text, &TVnDBGridSearch::SetText),
  property("VisibleOptions", &TVnDBGridSearch::VisibleOptions, &TVnDBGridSearch::SetVisibleOptions)
      .defaultValue(DefaultVisibleSearchOptions));

// Layout is read through GetLayout, which clears and rebuilds the lines from the grid's current
// state and raises the grid's OnLayout on each read, and it is marked never stored. Section's
// getter falls back to the owner-qualified grid name (for example "Form1.Grid1") when no own
// section is kept. Its setter keeps no own section when given that same name, and IsSectionStored
// decides whether it is written.
VCL_PUBLISHED(TVnDBGridSettings,
  property("Active", &TVnDBGridSettings::Active, &TVnDBGridSettings::SetActive).defaultValue(false),
  property("ExeName", &TVnDBGridSettings::ExeName, &TVnDBGridSettings::SetExeName).defaultValue(true),
  property("FileName", &TVnDBGridSettings::FileName, &TVnDBGridSettings::SetFileName),
  property("IniFile", &TVnDBGridSettings::IniFile, &TVnDBGridSettings::SetIniFile).defaultValue(false),
  property("Layout", &TVnDBGridSettings::GetLayout, &TVnDBGridSettings::SetLayout).stored(false),
  property("Options", &TVnDBGridSettings::Options, &TVnDBGridSettings::SetOptions).defaultValue(DefaultSettingsOptions),
  property("Section", &TVnDBGridSettings::Section, &TVnDBGridSettings::SetSection)
      .stored(&TVnDBGridSettings::IsSectionStored));

// OpenToLevel defaults to -1. KeyFields is marked never stored. Whether each of the four row field
// settings is written is decided by its own Is…Stored predicate, not by a default value.
VCL_PUBLISHED(TVnDBGridTreeView,
  property("AutoActive", &TVnDBGridTreeView::AutoActive, &TVnDBGridTreeView::SetAutoActive).defaultValue(true),
  property("AutoUpdate", &TVnDBGridTreeView::AutoUpdate, &TVnDBGridTreeView::SetAutoUpdate).defaultValue(true),
  property("CellExpand", &TVnDBGridTreeView::CellExpand, &TVnDBGridTreeView::SetCellExpand).defaultValue(false),
  property("OpenToLevel", &TVnDBGridTreeView::OpenToLevel, &TVnDBGridTreeView::SetOpenToLevel).defaultValue(-1),
  property("ColumnNames", &TVnDBGridTreeView::ColumnNames, &TVnDBGridTreeView::SetColumnNames),
  property("KeyFields", &TVnDBGridTreeView::KeyFields, &TVnDBGridTreeView::SetKeyFields).stored(false),
  property("ParentFields", &TVnDBGridTreeView::ParentFields, &TVnDBGridTreeView::SetParentFields),
  property("RowLevelFieldName", &TVnDBGridTreeView::RowLevelFieldName, &TVnDBGridTreeView::SetRowLevelFieldName)
      .stored(&TVnDBGridTreeView::IsRowLevelFieldNameStored),
  property("RowOrderFieldName", &TVnDBGridTreeView::RowOrderFieldName, &TVnDBGridTreeView::SetRowOrderFieldName)
      .stored(&TVnDBGridTreeView::IsRowOrderFieldNameStored),
  property("RowOrderFieldSize", &TVnDBGridTreeView::RowOrderFieldSize, &TVnDBGridTreeView::SetRowOrderFieldSize)
      .stored(&TVnDBGridTreeView::IsRowOrderFieldSizeStored),
  property("RowStateFieldName", &TVnDBGridTreeView::RowStateFieldName, &TVnDBGridTreeView::SetRowStateFieldName)
      .stored(&TVnDBGridTreeView::IsRowStateFieldNameStored));

// The six spacing and margin properties share the single predicate IsSpaceStored, so they are
// either all written or all left out together. VisualStyle is marked stored(true), so it is
// written whatever its value.
VCL_PUBLISHED(TVnGridStyle,
  property("DataRowSpace", &TVnGridStyle::DataRowSpace, &TVnGridStyle::SetDataRowSpace)
      .stored(&TVnGridStyle::IsSpaceStored),
  property("HeaderRowSpace", &TVnGridStyle::HeaderRowSpace, &TVnGridStyle::SetHeaderRowSpace)
      .stored(&TVnGridStyle::IsSpaceStored),
  property("TitleColMargin", &TVnGridStyle::TitleColMargin, &TVnGridStyle::SetTitleColMargin)
      .stored(&TVnGridStyle::IsSpaceStored),
  property("TitleRowSpace", &TVnGridStyle::TitleRowSpace, &TVnGridStyle::SetTitleRowSpace)
      .stored(&TVnGridStyle::IsSpaceStored),
  property("TotalColMargin", &TVnGridStyle::TotalColMargin, &TVnGridStyle::SetTotalColMargin)
      .stored(&TVnGridStyle::IsSpaceStored),
  property("TotalRowSpace", &TVnGridStyle::TotalRowSpace, &TVnGridStyle::SetTotalRowSpace)
      .stored(&TVnGridStyle::IsSpaceStored),
  property("VisualStyle", &TVnGridStyle::VisualStyle, &TVnGridStyle::SetVisualStyle).stored(true));

// The scroll bar options: AutoHidden defaults to ssHorizontal, ThumbBar to ssBoth, and Color to
// clBtnHighlight. Whether Style is written is left to IsStyleStored rather than to a default.
VCL_PUBLISHED(TVnScrollProp,
  property("AutoHidden", &TVnScrollProp::AutoHidden, &TVnScrollProp::SetAutoHidden).defaultValue(ssHorizontal),
  property("AutoStretch", &TVnScrollProp::AutoStretch, &TVnScrollProp::SetAutoStretch).defaultValue(true),
  property("Color", &TVnScrollProp::Color, &TVnScrollProp::SetColor).typeName("TColor").defaultValue(clBtnHighlight),
  property("ParentColor", &TVnScrollProp::ParentColor, &TVnScrollProp::SetParentColor).defaultValue(true),
  property("ParentStyle", &TVnScrollProp::ParentStyle, &TVnScrollProp::SetParentStyle).defaultValue(true),
  property("Style", &TVnScrollProp::Style, &TVnScrollProp::SetStyle).stored(&TVnScrollProp::IsStyleStored),
  property("ThumbBar", &TVnScrollProp::ThumbBar, &TVnScrollProp::SetThumbBar).defaultValue(ssBoth),
  property("WinXPMode", &TVnScrollProp::WinXPMode, &TVnScrollProp::SetWinXPMode).defaultValue(false));

// Active has no setter, so it is read-only here. Whether Color and Font are written is decided by
// their own predicates. DataMaxRow defaults to 5, LinesCount to 1 and SelectedColor to clDefault.
// DataSource and Images declare no default.
VCL_PUBLISHED(TVnDBGridTotals,
  property("Active", &TVnDBGridTotals::Active, nullptr),
  property("BoxStyle", &TVnDBGridTotals::BoxStyle, &TVnDBGridTotals::SetBoxStyle).defaultValue(cbAuto),
  property("CalcValues", &TVnDBGridTotals::CalcValues, &TVnDBGridTotals::SetCalcValues).defaultValue(true),
  property("Color", &TVnDBGridTotals::Color, &TVnDBGridTotals::SetColor).typeName("TColor")
      .stored(&TVnDBGridTotals::IsColorStored),
  property("DataMaxRow", &TVnDBGridTotals::DataMaxRow, &TVnDBGridTotals::SetDataMaxRow).defaultValue(5),
  property("DataSource", &TVnDBGridTotals::DataSource, &TVnDBGridTotals::SetDataSource),
  property("Font", &TVnDBGridTotals::Font, &TVnDBGridTotals::SetFont).stored(&TVnDBGridTotals::IsFontStored),
  property("Images", &TVnDBGridTotals::Images, &TVnDBGridTotals::SetImages),
  property("LinesCount", &TVnDBGridTotals::LinesCount, &TVnDBGridTotals::SetLinesCount).defaultValue(1),
  property("SelectedColor", &TVnDBGridTotals::SelectedColor, &TVnDBGridTotals::SetSelectedColor).typeName("TColor")
      .defaultValue(clDefault));

// The single Cells property is bound to getter and setter members declared on
// VktGraph::TVkGradient, with all gradient cells as its default.
VCL_PUBLISHED(TVnDBGridGradient,
  property("Cells", &VktGraph::TVkGradient::Cells, &VktGraph::TVkGradient::SetCells)
      .defaultValue(VktGraph::AllGradientCells));

}  // namespace VnDBGrids
