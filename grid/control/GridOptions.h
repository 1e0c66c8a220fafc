// Unit VnDBGrids: the option sets and the single-valued look settings of the grid control, with
// their defaults.
#pragma once
#include "platform/rtl/Sets.h"
#include "platform/rtl/TypInfo.h"

namespace VnDBGrids {
using namespace vcl;

// Thirty-two members, one for each bit of a 32-bit mask. FromMask maps the member with ordinal n
// to bit n, so DefaultOptionsMask depends on this order. Inserting a member shifts the meaning of
// every later bit, and a thirty-third member would not fit in the uint32_t masks below.
enum TVnDBGridOption {
  dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
  dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect, dgExtendedSelect,
  dgInternalSelect, dgRowResize, dgRowScroll, dgHotButtons, dgTitleButtons, dgTitleHeaders, dgTitleWidthOff,
  dgAllowDeleteOff, dgAllowInsertOff, dgAutoUnselectOff, dgIndicatorMarkOff, dgMarkerAutoAlign,
  dgMarkerAutoSwitch, dgMarkerAutoToggle, dgMarkerAscendOnly, dgForceSequence, dgThumbTracking, dgRightMoving
};
using TVnDBGridOptions = Set<TVnDBGridOption>;
// Repeats the members in declaration order; keep it matched to the enum member for member, as
// every VCL_ENUM in this header must be.
VCL_ENUM(TVnDBGridOption, dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines,
         dgRowLines, dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect,
         dgExtendedSelect, dgInternalSelect, dgRowResize, dgRowScroll, dgHotButtons, dgTitleButtons,
         dgTitleHeaders, dgTitleWidthOff, dgAllowDeleteOff, dgAllowInsertOff, dgAutoUnselectOff,
         dgIndicatorMarkOff, dgMarkerAutoAlign, dgMarkerAutoSwitch, dgMarkerAutoToggle, dgMarkerAscendOnly,
         dgForceSequence, dgThumbTracking, dgRightMoving)
VCL_SET(TVnDBGridOptions)

enum TVnDBGridOptionEx {
  // Twenty-nine members, bits 0 to 28 of DefaultOptionsExMask. A member inserted anywhere but at
  // the end moves the default of every member after it.
  dgBlankRow, dgTotalHeader, dgTotalValues, dgTotalFields, dgTotalFooter, dgTotalColLines, dgTotalHeaderBox,
  dgTotalValuesBox, dgTotalFieldsBox, dgTotalFooterBox, dgTotalDataBoxOnly, dgLoadCurrentOrder,
  dgAutoUpdateOrder, dgAutoAscendOrder, dgAutoKeepSelection, dgAutoUpdateSequence, dgDelayUpdateSequence,
  dgAutoUpdateTotals, dgDelayUpdateTotals, dgCalcInvisibleRows, dgCalcWholeDataSet, dgCalcSelectedRows,
  dgDelaySelectedRows, dgTotalHeaderSelected, dgTotalValuesSelected, dgTotalFooterSelected,
  dgSelectedAutoHidden, dgClickSelectOff, dgShowEditorByCharOff
};
using TVnDBGridOptionsEx = Set<TVnDBGridOptionEx>;
VCL_ENUM(TVnDBGridOptionEx, dgBlankRow, dgTotalHeader, dgTotalValues, dgTotalFields, dgTotalFooter,
         dgTotalColLines, dgTotalHeaderBox, dgTotalValuesBox, dgTotalFieldsBox, dgTotalFooterBox,
         dgTotalDataBoxOnly, dgLoadCurrentOrder, dgAutoUpdateOrder, dgAutoAscendOrder, dgAutoKeepSelection,
         dgAutoUpdateSequence, dgDelayUpdateSequence, dgAutoUpdateTotals, dgDelayUpdateTotals,
         dgCalcInvisibleRows, dgCalcWholeDataSet, dgCalcSelectedRows, dgDelaySelectedRows, dgTotalHeaderSelected,
         dgTotalValuesSelected, dgTotalFooterSelected, dgSelectedAutoHidden, dgClickSelectOff,
         dgShowEditorByCharOff)
VCL_SET(TVnDBGridOptionsEx)

enum TVnDBGridOptionExt {
  // Eighteen members, so DefaultOptionsExtMask can use bits 0 to 17 only; 0x6078 stays within the
  // low fifteen.
  dgAutoNumberColumn, dgAutoSelectColumn, dgAutoExpandColumn, dgAutoUpdateListItems, dgDelayUpdateListItems,
  dgGridStyleLists, dgMouseScrolling, dgMouseTracking, dgMarkerClearAllowed, dgScrollGridMode,
  dgScrollPageMode, dgScrollRowsMode, dgForceSystemTheme, dgForceSystemButton, dgForceSystemMarker,
  dgForceCustomized, dgScaleByParentFont, dgIncrementalList
};
using TVnDBGridOptionsExt = Set<TVnDBGridOptionExt>;
VCL_ENUM(TVnDBGridOptionExt, dgAutoNumberColumn, dgAutoSelectColumn, dgAutoExpandColumn, dgAutoUpdateListItems,
         dgDelayUpdateListItems, dgGridStyleLists, dgMouseScrolling, dgMouseTracking, dgMarkerClearAllowed,
         dgScrollGridMode, dgScrollPageMode, dgScrollRowsMode, dgForceSystemTheme, dgForceSystemButton,
         dgForceSystemMarker, dgForceCustomized, dgScaleByParentFont, dgIncrementalList)
VCL_SET(TVnDBGridOptionsExt)

enum TGridDrawingOption {
  // Nine members, ordinals 0 to 8, read against DefaultDrawingOptionsMask by the same
  // bit-per-ordinal rule.
  gdoHighlightText, gdoDataColLines, gdoDataRowLines, gdoSelectedCell, gdoSelectedRow, gdoMultiSelected,
  gdoTotalSelected, gdoStripedRows, gdoEditorColor
};
using TGridDrawingOptions = Set<TGridDrawingOption>;
VCL_ENUM(TGridDrawingOption, gdoHighlightText, gdoDataColLines, gdoDataRowLines, gdoSelectedCell, gdoSelectedRow,
         gdoMultiSelected, gdoTotalSelected, gdoStripedRows, gdoEditorColor)
VCL_SET(TGridDrawingOptions)

enum TSystemStyleElement { sseFixed, sseText, sseButton, sseMarker, sseData, sseFont, sseClient, sseSearch };
using TSystemStyleElements = Set<TSystemStyleElement>;
VCL_ENUM(TSystemStyleElement, sseFixed, sseText, sseButton, sseMarker, sseData, sseFont, sseClient, sseSearch)
VCL_SET(TSystemStyleElements)

enum TVnHintOption {
  // Thirteen members, so DefaultHintOptionsMask 0x1017 uses bits within 0 to 12.
  hoTitleHints, hoShowTitleHints, hoEditorHints, hoShowEditorHints, hoShowToolTips, hoKeepShowToolTips,
  hoAlwaysShowToolTips, hoDataHints, hoShowDataHints, hoAllowForGraphics, hoTotalHints, hoShowTotalHints,
  hoShowTotalToolTips
};
using TVnHintOptions = Set<TVnHintOption>;
VCL_ENUM(TVnHintOption, hoTitleHints, hoShowTitleHints, hoEditorHints, hoShowEditorHints, hoShowToolTips,
         hoKeepShowToolTips, hoAlwaysShowToolTips, hoDataHints, hoShowDataHints, hoAllowForGraphics, hoTotalHints,
         hoShowTotalHints, hoShowTotalToolTips)
VCL_SET(TVnHintOptions)

enum TVnResizeOption { roColumnResize, roOptimalWidth, roDefaultWidth, roColumnMoving };
using TVnResizeOptions = Set<TVnResizeOption>;
VCL_ENUM(TVnResizeOption, roColumnResize, roOptimalWidth, roDefaultWidth, roColumnMoving)
VCL_SET(TVnResizeOptions)

enum TMultiSelection { msNone, msRows, msCols, msCells, msFixed };
using TMultiSelect = TMultiSelection;
using TMultiSelectOptions = Set<TMultiSelection>;
// msNone is itself a member of the set, at ordinal 0, so a TMultiSelectOptions holding msNone is
// not the empty set. TMultiSelect is the single-valued name for the same enum.
VCL_ENUM(TMultiSelection, msNone, msRows, msCols, msCells, msFixed)
VCL_SET(TMultiSelectOptions)

enum TVnDBGridToolMenuItem {
  // Thirteen items, bits 0 to 12. DefaultToolMenuItemsMask 0x1FAB is not all thirteen ones (that
  // would be 0x1FFF), so some items start off.
  tmOpen, tmRefresh, tmShowColumns, tmColumns, tmShowAutoFilter, tmAutoFilter, tmShowMultiSelect, tmMultiSelect,
  tmSelectedRow, tmStripedRows, tmTreeView, tmSettings, tmClose
};
using TVnDBGridToolMenuItems = Set<TVnDBGridToolMenuItem>;
VCL_ENUM(TVnDBGridToolMenuItem, tmOpen, tmRefresh, tmShowColumns, tmColumns, tmShowAutoFilter, tmAutoFilter,
         tmShowMultiSelect, tmMultiSelect, tmSelectedRow, tmStripedRows, tmTreeView, tmSettings, tmClose)
VCL_SET(TVnDBGridToolMenuItems)

enum TVnDBGridToolMenuSubItem {
  // Twenty-two sub-items, bits 0 to 21. DefaultToolMenuSubItemsMask 0x3FFFFF is exactly those 22
  // bits, so every sub-item starts on. A sub-item added at the end would start off unless the mask
  // grows by a bit.
  tmColumnsShow, tmColumnsStretch, tmColumnsDefaultWidth, tmColumnsOptimalWidth, tmColumnsIncludeTitles,
  tmColumnsIncludeButtons, tmColumnsLoad, tmColumnsSave, tmColumnsLoadFromFile, tmColumnsSaveToFile,
  tmAutoFilterActive, tmAutoFilterFiltered, tmAutoFilterClear, tmAutoFilterLoad, tmAutoFilterSave,
  tmAutoFilterLoadFromFile, tmAutoFilterSaveToFile, tmMultiSelectActive, tmMultiSelectRows, tmMultiSelectCols,
  tmMultiSelectCells, tmMultiSelectFixed
};
using TVnDBGridToolMenuSubItems = Set<TVnDBGridToolMenuSubItem>;
VCL_ENUM(TVnDBGridToolMenuSubItem, tmColumnsShow, tmColumnsStretch, tmColumnsDefaultWidth, tmColumnsOptimalWidth,
         tmColumnsIncludeTitles, tmColumnsIncludeButtons, tmColumnsLoad, tmColumnsSave, tmColumnsLoadFromFile,
         tmColumnsSaveToFile, tmAutoFilterActive, tmAutoFilterFiltered, tmAutoFilterClear, tmAutoFilterLoad,
         tmAutoFilterSave, tmAutoFilterLoadFromFile, tmAutoFilterSaveToFile, tmMultiSelectActive,
         tmMultiSelectRows, tmMultiSelectCols, tmMultiSelectCells, tmMultiSelectFixed)
VCL_SET(TVnDBGridToolMenuSubItems)

enum TVnDBGridToolMenuSubItemEx {
  // Ten sub-items; DefaultToolMenuSubItemsExMask 0x3FF is exactly bits 0 to 9, so all of them
  // start on.
  tmSettingsLoadLayout, tmSettingsSaveLayout, tmSettingsLoad, tmSettingsSave, tmSettingsEraseFromFile,
  tmSettingsLoadFromFile, tmSettingsSaveToFile, tmSettingsEraseFromRegistry, tmSettingsLoadFromRegistry,
  tmSettingsSaveToRegistry
};
using TVnDBGridToolMenuSubItemsEx = Set<TVnDBGridToolMenuSubItemEx>;
VCL_ENUM(TVnDBGridToolMenuSubItemEx, tmSettingsLoadLayout, tmSettingsSaveLayout, tmSettingsLoad, tmSettingsSave,
         tmSettingsEraseFromFile, tmSettingsLoadFromFile, tmSettingsSaveToFile, tmSettingsEraseFromRegistry,
         tmSettingsLoadFromRegistry, tmSettingsSaveToRegistry)
VCL_SET(TVnDBGridToolMenuSubItemsEx)

enum TFixedStyle { fsDefault, fsSoft, fsNice, fsFlat, fsGreat, fsGray, fsFine, fsMild };
// ResolveHotButtons names six of these styles and sends the rest (fsFine, fsMild) to hbTile. A
// style added here therefore gets hbTile under hbAuto until it is given its own case.
// IsRaised3DFixedStyle and IsSoftEdgeFixedStyle also list their styles by name.
VCL_ENUM(TFixedStyle, fsDefault, fsSoft, fsNice, fsFlat, fsGreat, fsGray, fsFine, fsMild)
enum TFixedTheme { ftNone, ftDefault, ftButtons, ftTabs };
VCL_ENUM(TFixedTheme, ftNone, ftDefault, ftButtons, ftTabs)
enum TFocusRect { frAuto, frDefault, frGray, frMild, frNone };
VCL_ENUM(TFocusRect, frAuto, frDefault, frGray, frMild, frNone)
enum THotButtons { hbAuto, hbNone, hbBump, hbTile, hbLowered, hbRaised };
// ResolveHotButtons replaces hbAuto with a look chosen from the fixed style and returns every
// other value unchanged. hbNone therefore comes only from an explicit setting, never from hbAuto.
VCL_ENUM(THotButtons, hbAuto, hbNone, hbBump, hbTile, hbLowered, hbRaised)
enum TListBorder { lbAuto, lbDefault, lbGray, lbMild };
VCL_ENUM(TListBorder, lbAuto, lbDefault, lbGray, lbMild)
enum TMarkerStyle {
  msAuto, msAutoGray, msDefault, msSoft, msRaisedDark, msRaisedGray, msRaisedMild, msLoweredDark, msLoweredGray,
  msLoweredMild, msFlat, msGray, msMild
};
VCL_ENUM(TMarkerStyle, msAuto, msAutoGray, msDefault, msSoft, msRaisedDark, msRaisedGray, msRaisedMild,
         msLoweredDark, msLoweredGray, msLoweredMild, msFlat, msGray, msMild)
enum TMarkerTransparent { mtAuto, mtFalse, mtTrue };
// mtAuto is ordinal 0, so a value built from zero is mtAuto rather than either explicit choice.
VCL_ENUM(TMarkerTransparent, mtAuto, mtFalse, mtTrue)

// ---- Defaults ----

// The option masks of a new grid (dgAlwaysShowEditor joins on a Korean system locale).
inline constexpr uint32_t DefaultOptionsMask = 0x0A1FECFD;
// Differs from DefaultOptionsMask only in bit 1, 0xFF against 0xFD in the low byte. Bit 1 is
// ordinal 1 of TVnDBGridOption, dgAlwaysShowEditor; both masks must change together when any other
// default changes.
inline constexpr uint32_t DefaultOptionsKoreanMask = 0x0A1FECFF;
inline constexpr uint32_t DefaultOptionsExMask = 0x0477A3C0;
inline constexpr uint32_t DefaultOptionsExtMask = 0x6078;
// 127 is bits 0 to 6, the first seven of the nine drawing options. gdoStripedRows (7) and
// gdoEditorColor (8) start off.
inline constexpr uint32_t DefaultDrawingOptionsMask = 127;
inline constexpr uint32_t DefaultHintOptionsMask = 0x1017;
// 0x1F is bits 0 to 4: sseFixed, sseText, sseButton, sseMarker and sseData start on. sseFont,
// sseClient and sseSearch start off.
inline constexpr uint32_t DefaultSystemStyleElementsMask = 0x1F;
inline constexpr uint32_t DefaultToolMenuItemsMask = 0x1FAB;
// 0x3FFFFF = 2^22 - 1, one bit for each of the 22 sub-items and no more.
inline constexpr uint32_t DefaultToolMenuSubItemsMask = 0x3FFFFF;
inline constexpr uint32_t DefaultToolMenuSubItemsExMask = 0x3FF;

// C++17 inline variables: one set object each, shared by every translation unit that includes this
// header, built from the masks above by the same bit-per-ordinal rule.
inline const TVnDBGridOptions DefaultDBGridOptions = TVnDBGridOptions::FromMask(DefaultOptionsMask);
inline const TVnDBGridOptionsEx DefaultDBGridOptionsEx = TVnDBGridOptionsEx::FromMask(DefaultOptionsExMask);
inline const TVnDBGridOptionsExt DefaultDBGridOptionsExt = TVnDBGridOptionsExt::FromMask(DefaultOptionsExtMask);

// The locale's primary language for which a grid always shows its editor.
inline constexpr Integer LangKorean = 18;

}  // namespace VnDBGrids
