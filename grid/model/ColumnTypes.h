// Unit VnDBGrids: the enumerations and sets of the column model (columns, titles, totals and
// their lists), registered with their member names for form files and the designer.
#pragma once
#include "platform/rtl/Sets.h"
#include "platform/rtl/TypInfo.h"

namespace VnDBGrids {
using namespace vcl;

// Values of a column, its title and its total cells that were set apart from their defaults.
enum TVnColumnValue {
  // These are the enumerations and sets of the column model. Each enum is followed by a VCL_ENUM
  // that repeats its members in declaration order, and each set type is followed by a VCL_SET. All
  // of them are unscoped enums in one namespace, so a new member must not reuse any name already
  // here, even where two enums share a prefix, as TTotalType and TToolTipsWidth both do with tt.
  cvColor, cvWidth, cvFont, cvAlignment, cvReadOnly, cvTitleColor, cvTitleCaption, cvTitleAlignment,
  cvTitleFont, cvImeMode, cvImeName, cvTotalColor, cvTotalCaption, cvTotalAlignment, cvTotalFont
};
using TVnColumnValues = Set<TVnColumnValue>;
// VCL_ENUM lists the same fifteen members; the VCL_SET for the set type comes after the
// registration of its element enum.
VCL_ENUM(TVnColumnValue, cvColor, cvWidth, cvFont, cvAlignment, cvReadOnly, cvTitleColor, cvTitleCaption,
         cvTitleAlignment, cvTitleFont, cvImeMode, cvImeName, cvTotalColor, cvTotalCaption, cvTotalAlignment,
         cvTotalFont)
VCL_SET(TVnColumnValues)

enum TVnColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone, cbsDropDown, cbsDropDownMenu, cbsCalendar, cbsCalculator };
VCL_ENUM(TVnColumnButtonStyle, cbsAuto, cbsEllipsis, cbsNone, cbsDropDown, cbsDropDownMenu, cbsCalendar,
         cbsCalculator)

enum TVnColumnExpandStyle { cesAuto, cesNone, cesDropDown, cesDropDownMenu, cesFilterList, cesFilterForm };
VCL_ENUM(TVnColumnExpandStyle, cesAuto, cesNone, cesDropDown, cesDropDownMenu, cesFilterList, cesFilterForm)

enum TVnLookupColumn { lcNotDefined, lcLookupField, lcLookupKeyField, lcLookupResultField, lcLookupValueField };
VCL_ENUM(TVnLookupColumn, lcNotDefined, lcLookupField, lcLookupKeyField, lcLookupResultField, lcLookupValueField)

enum TVnListOption {
  // There are twenty-two options, and TVnListOptions is a set of them.
  loAutoComplete, loAutoDropDown, loAutoCloseEditor, loSelectNextValue, loAllowClearValue, loShowToday,
  loShowTodayCircle, loShowWeekNumbers, loAutoTodayClose, loBoldSundays, loShowImages, loShowLookupListTitles,
  loAllowAdjustOrder, loAllowChangeOrder, loAllowColumnResize, loAllowColumnMoving, loExpandFirstColumn,
  loFirstColumnExpanded, loMultiSelectList, loAutoApplyList, loTreeViewCellExpand, loIncrementalList
};
using TVnListOptions = Set<TVnListOption>;
VCL_ENUM(TVnListOption, loAutoComplete, loAutoDropDown, loAutoCloseEditor, loSelectNextValue, loAllowClearValue,
         loShowToday, loShowTodayCircle, loShowWeekNumbers, loAutoTodayClose, loBoldSundays, loShowImages,
         loShowLookupListTitles, loAllowAdjustOrder, loAllowChangeOrder, loAllowColumnResize, loAllowColumnMoving,
         loExpandFirstColumn, loFirstColumnExpanded, loMultiSelectList, loAutoApplyList, loTreeViewCellExpand,
         loIncrementalList)
VCL_SET(TVnListOptions)

enum TVnPickOption {
  // There are eleven options, and TVnPickOptions is a set of them.
  poDropDownList, poListItemsOnly, poSelectPickText, poStoreItemIndex, poAcceptPickList, poAcceptItemIndex,
  poAutoLoadList, poAppendToList, poSortedByText, poFormatPickText, poFormatListOnly
};
using TVnPickOptions = Set<TVnPickOption>;
VCL_ENUM(TVnPickOption, poDropDownList, poListItemsOnly, poSelectPickText, poStoreItemIndex, poAcceptPickList,
         poAcceptItemIndex, poAutoLoadList, poAppendToList, poSortedByText, poFormatPickText, poFormatListOnly)
VCL_SET(TVnPickOptions)

enum TCheckBoxKind { ckCheck, ckCross, cbBox };
// TCheckBoxKind's cbBox shares the cb prefix with TCheckBoxStyle's members, so those names have to
// stay distinct.
VCL_ENUM(TCheckBoxKind, ckCheck, ckCross, cbBox)

enum TCheckBoxStyle {
  cbAuto, cbAutoGray, cbAutoLowered, cbDefault, cbSoft, cbLoweredDark, cbLoweredGray, cbLoweredMild, cbFlat,
  cbGray, cbMild
};
VCL_ENUM(TCheckBoxStyle, cbAuto, cbAutoGray, cbAutoLowered, cbDefault, cbSoft, cbLoweredDark, cbLoweredGray,
         cbLoweredMild, cbFlat, cbGray, cbMild)

enum TCheckBoxToggle { ctCustomToggle, ctKeyPressOnly, ctOnCellClick, ctSelectClick };
VCL_ENUM(TCheckBoxToggle, ctCustomToggle, ctKeyPressOnly, ctOnCellClick, ctSelectClick)

enum TDialogOption { doShowColumn, doItemEnabled };
using TDialogOptions = Set<TDialogOption>;
// There are two members, and TDialogOptions is a set of them.
VCL_ENUM(TDialogOption, doShowColumn, doItemEnabled)
VCL_SET(TDialogOptions)

enum TExpandBoxSize { ebSmall, ebMedium, ebLarge };
VCL_ENUM(TExpandBoxSize, ebSmall, ebMedium, ebLarge)

enum TExpandBoxToggle { etCustomToggle, etKeyPressOnly, etOnCellClick, etSelectClick };
// These members match TCheckBoxToggle's, with et in place of ct, which keeps every name distinct
// within the namespace.
VCL_ENUM(TExpandBoxToggle, etCustomToggle, etKeyPressOnly, etOnCellClick, etSelectClick)

enum TImageDraw { idAlignment, idOpposite, idCenter, idScaled, idStretch, idTileCell, idTileGrid, idTileCol, idTileRow };
VCL_ENUM(TImageDraw, idAlignment, idOpposite, idCenter, idScaled, idStretch, idTileCell, idTileGrid, idTileCol,
         idTileRow)

enum TToolTipsWidth { ttAutoWidth, ttFixedWidth };
// ttAutoWidth and ttFixedWidth share the tt prefix with TTotalType's members.
VCL_ENUM(TToolTipsWidth, ttAutoWidth, ttFixedWidth)

enum TVAlignment { tvTopJustify, tvBottomJustify, tvCenter };
VCL_ENUM(TVAlignment, tvTopJustify, tvBottomJustify, tvCenter)

enum TCalendarDepth { cdMonth, cdYear, cdDecade, cdCentury };
VCL_ENUM(TCalendarDepth, cdMonth, cdYear, cdDecade, cdCentury)

enum TMultiSelectText { mstDefault, mstEllipsis };
VCL_ENUM(TMultiSelectText, mstDefault, mstEllipsis)

enum TEditorStyle { edsSimple, edsEllipsis, edsDropDown, edsDropDownMenu, edsDropDownList };
VCL_ENUM(TEditorStyle, edsSimple, edsEllipsis, edsDropDown, edsDropDownMenu, edsDropDownList)

enum TTextKind { tkEdit, tkDisplay, tkReport };
VCL_ENUM(TTextKind, tkEdit, tkDisplay, tkReport)

// ---- Titles and print settings ----

enum TMarker { tmNone, tmAscend, tmDescend };
// UpdateMarkers in Columns.cpp reads tmDescend and writes tmNone and tmAscend.
VCL_ENUM(TMarker, tmNone, tmAscend, tmDescend)

enum TFilterStyle { fsFilterList, fsFilterForm };
using TFilterStyles = Set<TFilterStyle>;
VCL_ENUM(TFilterStyle, fsFilterList, fsFilterForm)
VCL_SET(TFilterStyles)

enum TTotalType { ttNone, ttSum, ttCount, ttMax, ttMin, ttAverage, ttText, ttExpression, ttGrowExpression };
VCL_ENUM(TTotalType, ttNone, ttSum, ttCount, ttMax, ttMin, ttAverage, ttText, ttExpression, ttGrowExpression)

// ---- Total cells ----

enum TTotalResult { trNone, trCaption, trDataField, trTotalField, trCalcValue };
VCL_ENUM(TTotalResult, trNone, trCaption, trDataField, trTotalField, trCalcValue)

enum TCalcPass { cpReset, cpCalcRec, cpFinal };
VCL_ENUM(TCalcPass, cpReset, cpCalcRec, cpFinal)

enum TCalcApply { caWholeDataSet, caSelectedRows, caBoth };
VCL_ENUM(TCalcApply, caWholeDataSet, caSelectedRows, caBoth)

enum TCalcValue { cvSum, cvAvg, cvCount, cvMax, cvMin, cvFirst, cvLast, cvUnique, cvCustom };
// cvSum and the other members share the cv prefix with TVnColumnValue's members, so no name may
// repeat between the two.
VCL_ENUM(TCalcValue, cvSum, cvAvg, cvCount, cvMax, cvMin, cvFirst, cvLast, cvUnique, cvCustom)

enum TNullValue { nvExclude, nvInclude, nvAsZero };
VCL_ENUM(TNullValue, nvExclude, nvInclude, nvAsZero)

enum TTotalBox { tbFalse, tbTrue, tbAuto };
VCL_ENUM(TTotalBox, tbFalse, tbTrue, tbAuto)

// ---- The column collection ----

enum TDBGridColumnsState { csDefault, csCustomized };
// State() in Columns.cpp returns csCustomized when the last column is stored, and csDefault
// otherwise, which includes an empty collection; SetState rebuilds the columns for csCustomized
// and clears them for csDefault.
VCL_ENUM(TDBGridColumnsState, csDefault, csCustomized)

}  // namespace VnDBGrids
