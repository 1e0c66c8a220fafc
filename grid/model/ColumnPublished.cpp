// The published properties of the column, its title, its print settings and its total cells,
// in the order form files hold them.
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "platform/db/DataSet.h"
#include "platform/gfx/ImageList.h"
#include "platform/rtl/Published.h"
#include "platform/stdctrls/Menus.h"

namespace VnDBGrids {

using namespace published;

// Registers the column's published properties by name, each with the member that reads it and the
// member that sets it. Entries with defaultValue declare the value the property is compared with.
// Entries with stored name either a column member that decides for each column whether the value
// is written, such as IsWidthStored, or false, as WidthBase does, so that value is not written at
// all. LookupColumn and MultiSelectList are given a null setter, so they are published for reading
// only. "Visible" is read through Visibility but set through SetVisible. A set-typed default lists
// every member that starts on: seven options for ListOptions and two each for DialogOptions and
// PickOptions.
VCL_PUBLISHED(TVnColumn,
  property("Alignment", &TVnColumn::Alignment, &TVnColumn::SetAlignment).stored(&TVnColumn::IsAlignmentStored),
  property("AutoNumber", &TVnColumn::AutoNumber, &TVnColumn::SetAutoNumber).defaultValue(false),
  property("ButtonStyle", &TVnColumn::ButtonStyle, &TVnColumn::SetButtonStyle).defaultValue(cbsAuto),
  property("CalendarDepth", &TVnColumn::CalendarDepth, &TVnColumn::SetCalendarDepth).defaultValue(cdDecade),
  property("CharCase", &TVnColumn::CharCase, &TVnColumn::SetCharCase).defaultValue(ecNormal),
  property("CheckBox", &TVnColumn::CheckBox, &TVnColumn::SetCheckBox).defaultValue(false),
  property("CheckBoxKind", &TVnColumn::CheckBoxKind, &TVnColumn::SetCheckBoxKind).defaultValue(ckCheck),
  property("CheckBoxStyle", &TVnColumn::CheckBoxStyle, &TVnColumn::SetCheckBoxStyle).defaultValue(cbAuto),
  property("CheckBoxThemed", &TVnColumn::CheckBoxThemed, &TVnColumn::SetCheckBoxThemed).defaultValue(false),
  property("CheckBoxToggle", &TVnColumn::CheckBoxToggle, &TVnColumn::SetCheckBoxToggle).defaultValue(ctOnCellClick),
  property("CheckBoxValues", &TVnColumn::CheckBoxValues, &TVnColumn::SetCheckBoxValues)
      .stored(&TVnColumn::IsCheckBoxValuesStored),
  property("DelimiterChar", &TVnColumn::DelimiterChar, &TVnColumn::SetDelimiterChar).defaultValue(U','),
  property("DelimiterLine", &TVnColumn::DelimiterLine, &TVnColumn::SetDelimiterLine).defaultValue(false),
  property("DelimiterText", &TVnColumn::DelimiterText, &TVnColumn::SetDelimiterText),
  property("DialogOptions", &TVnColumn::DialogOptions, &TVnColumn::SetDialogOptions)
      .defaultValue(TDialogOptions{doShowColumn, doItemEnabled}),
  property("Color", &TVnColumn::Color, &TVnColumn::SetColor).typeName("TColor").stored(&TVnColumn::IsColorStored),
  property("DropDownMenu", &TVnColumn::DropDownMenu, &TVnColumn::SetDropDownMenu),
  property("DropDownRows", &TVnColumn::DropDownRows, &TVnColumn::SetDropDownRows).defaultValue(0),
  property("DropDownWidth", &TVnColumn::DropDownWidth, &TVnColumn::SetDropDownWidth).defaultValue(0),
  property("EditMemo", &TVnColumn::EditMemo, &TVnColumn::SetEditMemo).defaultValue(true),
  property("EditorHint", &TVnColumn::EditorHint, &TVnColumn::SetEditorHint),
  property("Ellipsis", &TVnColumn::Ellipsis, &TVnColumn::SetEllipsis).defaultValue(true),
  property("ExpandBox", &TVnColumn::ExpandBox, &TVnColumn::SetExpandBox).defaultValue(false),
  property("ExpandBoxSize", &TVnColumn::ExpandBoxSize, &TVnColumn::SetExpandBoxSize).defaultValue(ebLarge),
  property("ExpandBoxThemed", &TVnColumn::ExpandBoxThemed, &TVnColumn::SetExpandBoxThemed).defaultValue(false),
  property("ExpandBoxToggle", &TVnColumn::ExpandBoxToggle, &TVnColumn::SetExpandBoxToggle).defaultValue(etOnCellClick),
  property("ExpandBoxTree", &TVnColumn::ExpandBoxTree, &TVnColumn::SetExpandBoxTree).defaultValue(false),
  property("ExpandCols", &TVnColumn::ExpandCols, &TVnColumn::SetExpandCols).defaultValue(0),
  property("Expanded", &TVnColumn::Expanded, &TVnColumn::SetExpanded).defaultValue(true),
  property("ExpandStyle", &TVnColumn::ExpandStyle, &TVnColumn::SetExpandStyle).defaultValue(cesAuto),
  property("FieldName", &TVnColumn::FieldName, &TVnColumn::SetFieldName),
  property("FilterList", &TVnColumn::FilterList, &TVnColumn::SetFilterList),
  property("FilterText", &TVnColumn::FilterText, &TVnColumn::SetFilterText),
  property("Font", &TVnColumn::Font, &TVnColumn::SetFont).stored(&TVnColumn::IsFontStored),
  property("Hint", &TVnColumn::Hint, &TVnColumn::SetHint),
  property("ImageDraw", &TVnColumn::ImageDraw, &TVnColumn::SetImageDraw).defaultValue(idCenter),
  property("ImageMargin", &TVnColumn::ImageMargin, &TVnColumn::SetImageMargin).defaultValue(0),
  property("ImageOffsetX", &TVnColumn::ImageOffsetX, &TVnColumn::SetImageOffsetX).defaultValue(0),
  property("ImageOffsetY", &TVnColumn::ImageOffsetY, &TVnColumn::SetImageOffsetY).defaultValue(0),
  property("Images", &TVnColumn::Images, &TVnColumn::SetImages),
  property("ImeMode", &TVnColumn::ImeMode, &TVnColumn::SetImeMode).stored(&TVnColumn::IsImeModeStored),
  property("ImeName", &TVnColumn::ImeName, &TVnColumn::SetImeName).typeName("TImeName")
      .stored(&TVnColumn::IsImeNameStored),
  property("ListOptions", &TVnColumn::ListOptions, &TVnColumn::SetListOptions)
      .defaultValue(TVnListOptions{loAutoComplete, loAutoCloseEditor, loSelectNextValue, loAllowClearValue, loShowToday,
                                   loAllowChangeOrder, loAllowColumnResize}),
  property("LookupColumn", &TVnColumn::LookupColumn, nullptr),
  property("LookupDataSet", &TVnColumn::LookupDataSet, &TVnColumn::SetLookupDataSet)
      .stored(&TVnColumn::IsLookupDataSetStored),
  property("KeyField", &TVnColumn::KeyField, &TVnColumn::SetKeyField).stored(&TVnColumn::IsKeyFieldStored),
  property("LookupKeyField", &TVnColumn::LookupKeyField, &TVnColumn::SetLookupKeyField)
      .stored(&TVnColumn::IsLookupKeyFieldStored),
  property("LookupParentField", &TVnColumn::LookupParentField, &TVnColumn::SetLookupParentField),
  property("LookupResultField", &TVnColumn::LookupResultField, &TVnColumn::SetLookupResultField)
      .stored(&TVnColumn::IsLookupResultFieldStored),
  property("LookupTreeViewField", &TVnColumn::LookupTreeViewField, &TVnColumn::SetLookupTreeViewField),
  property("LookupListFields", &TVnColumn::LookupListFields, &TVnColumn::SetLookupListFields)
      .stored(&TVnColumn::IsLookupListFieldsStored),
  property("LookupListTitles", &TVnColumn::LookupListTitles, &TVnColumn::SetLookupListTitles),
  property("LookupListWidths", &TVnColumn::LookupListWidths, &TVnColumn::SetLookupListWidths),
  property("MultiSelectList", &TVnColumn::MultiSelectList, nullptr),
  property("MultiSelectText", &TVnColumn::MultiSelectText, &TVnColumn::SetMultiSelectText).defaultValue(mstEllipsis),
  property("PickList", &TVnColumn::PickList, &TVnColumn::SetPickList),
  property("PickOptions", &TVnColumn::PickOptions, &TVnColumn::SetPickOptions)
      .defaultValue(TVnPickOptions{poSelectPickText, poAcceptPickList}),
  property("PickText", &TVnColumn::PickText, &TVnColumn::SetPickText),
  property("PickTextFormat", &TVnColumn::PickTextFormat, &TVnColumn::SetPickTextFormat),
  property("PopupMenu", &TVnColumn::PopupMenu, &TVnColumn::SetPopupMenu),
  property("Report", &TVnColumn::Report, &TVnColumn::SetReport),
  property("QuickDraw", &TVnColumn::QuickDraw, &TVnColumn::SetQuickDraw).defaultValue(true),
  property("ReadOnly", &TVnColumn::ReadOnly, &TVnColumn::SetReadOnly).stored(&TVnColumn::IsReadOnlyStored),
  property("ShowBlob", &TVnColumn::ShowBlob, &TVnColumn::SetShowBlob).defaultValue(true),
  property("ShowEdit", &TVnColumn::ShowEdit, &TVnColumn::SetShowEdit).defaultValue(true),
  property("SuppressRTL", &TVnColumn::SuppressRTL, &TVnColumn::SetSuppressRTL).defaultValue(false),
  property("Title", &TVnColumn::Title, &TVnColumn::SetTitle),
  property("ToolTips", &TVnColumn::ToolTips, &TVnColumn::SetToolTips).defaultValue(true),
  property("ToolTipsWidth", &TVnColumn::ToolTipsWidth, &TVnColumn::SetToolTipsWidth).defaultValue(ttAutoWidth),
  property("TotalFields", &TVnColumn::TotalFields, &TVnColumn::SetTotalFields),
  property("TotalFooter", &TVnColumn::TotalFooter, &TVnColumn::SetTotalFooter),
  property("TotalHeader", &TVnColumn::TotalHeader, &TVnColumn::SetTotalHeader),
  property("TotalValues", &TVnColumn::TotalValues, &TVnColumn::SetTotalValues).stored(&TVnColumn::IsTotalValuesStored),
  property("Transparent", &TVnColumn::Transparent, &TVnColumn::SetTransparent).defaultValue(false),
  property("TransparentColor", &TVnColumn::TransparentColor, &TVnColumn::SetTransparentColor).typeName("TColor")
      .defaultValue(clNone),
  property("VAlignment", &TVnColumn::VAlignment, &TVnColumn::SetVAlignment).defaultValue(tvCenter),
  property("Visible", &TVnColumn::Visibility, &TVnColumn::SetVisible),
  property("Wallpaper", &TVnColumn::Wallpaper, &TVnColumn::SetWallpaper).defaultValue(false),
  property("Width", &TVnColumn::Width, &TVnColumn::SetWidth).stored(&TVnColumn::IsWidthStored),
  property("WidthBase", &TVnColumn::WidthBase, &TVnColumn::SetWidthBase).stored(false),
  property("WidthMax", &TVnColumn::WidthMax, &TVnColumn::SetWidthMax).defaultValue(-1),
  property("WidthMin", &TVnColumn::WidthMin, &TVnColumn::SetWidthMin).defaultValue(-1),
  property("WordWrap", &TVnColumn::WordWrap, &TVnColumn::SetWordWrap).defaultValue(true));

// Registers the title's published properties the same way. Alignment, Caption, Color and Font are
// written only when the title's own Is...Stored member says so, which lets them follow another
// source until they are set. The published name "Header" is read through OwnHeader, so the value
// written is the title's own header rather than whatever the getter named Header might answer.
// OrderIndex is published with stored(false): it can be read and set but is never written.
// ImageIndex and MarkerIndex default to -1, and AutoFilters defaults to the two styles
// fsFilterList and fsFilterForm.
VCL_PUBLISHED(TVnColumnTitle,
  property("Alignment", &TVnColumnTitle::Alignment, &TVnColumnTitle::SetAlignment)
      .stored(&TVnColumnTitle::IsAlignmentStored),
  property("AutoFilter", &TVnColumnTitle::AutoFilter, &TVnColumnTitle::SetAutoFilter).defaultValue(true),
  property("AutoFilters", &TVnColumnTitle::AutoFilters, &TVnColumnTitle::SetAutoFilters)
      .defaultValue(TFilterStyles{fsFilterList, fsFilterForm}),
  property("AutoToggle", &TVnColumnTitle::AutoToggle, &TVnColumnTitle::SetAutoToggle).defaultValue(true),
  property("Button", &TVnColumnTitle::Button, &TVnColumnTitle::SetButton).defaultValue(true),
  property("Caption", &TVnColumnTitle::Caption, &TVnColumnTitle::SetCaption).stored(&TVnColumnTitle::IsCaptionStored),
  property("Color", &TVnColumnTitle::Color, &TVnColumnTitle::SetColor).typeName("TColor")
      .stored(&TVnColumnTitle::IsColorStored),
  property("DropDownMenu", &TVnColumnTitle::DropDownMenu, &TVnColumnTitle::SetDropDownMenu),
  property("Ellipsis", &TVnColumnTitle::Ellipsis, &TVnColumnTitle::SetEllipsis).defaultValue(true),
  property("Font", &TVnColumnTitle::Font, &TVnColumnTitle::SetFont).stored(&TVnColumnTitle::IsFontStored),
  property("Header", &TVnColumnTitle::OwnHeader, &TVnColumnTitle::SetHeader),
  property("HeaderHint", &TVnColumnTitle::HeaderHint, &TVnColumnTitle::SetHeaderHint),
  property("Hint", &TVnColumnTitle::Hint, &TVnColumnTitle::SetHint),
  property("ImageIndex", &TVnColumnTitle::ImageIndex, &TVnColumnTitle::SetImageIndex).defaultValue(-1),
  property("Marker", &TVnColumnTitle::Marker, &TVnColumnTitle::SetMarker).defaultValue(tmNone),
  property("MarkerIndex", &TVnColumnTitle::MarkerIndex, &TVnColumnTitle::SetMarkerIndex).defaultValue(-1),
  property("OrderIndex", &TVnColumnTitle::OrderIndex, &TVnColumnTitle::SetOrderIndex).stored(false),
  property("PopupMenu", &TVnColumnTitle::PopupMenu, &TVnColumnTitle::SetPopupMenu),
  property("VAlignment", &TVnColumnTitle::VAlignment, &TVnColumnTitle::SetVAlignment).defaultValue(tvCenter),
  property("WordWrap", &TVnColumnTitle::WordWrap, &TVnColumnTitle::SetWordWrap).defaultValue(true));

// Registers the print settings of a column. DialogOptions has the same two-member default as the
// column's own DialogOptions, doShowColumn and doItemEnabled, but it is a separate property of the
// report object. TotalType defaults to ttNone and Visible to true. TotalMask and TotalText have
// neither a default nor a stored member, so they are published with no rule of their own about
// when they are written.
VCL_PUBLISHED(TVnColumnReport,
  property("AutoHeight", &TVnColumnReport::AutoHeight, &TVnColumnReport::SetAutoHeight).defaultValue(false),
  property("DialogOptions", &TVnColumnReport::DialogOptions, &TVnColumnReport::SetDialogOptions)
      .defaultValue(TDialogOptions{doShowColumn, doItemEnabled}),
  property("TotalMask", &TVnColumnReport::TotalMask, &TVnColumnReport::SetTotalMask),
  property("TotalText", &TVnColumnReport::TotalText, &TVnColumnReport::SetTotalText),
  property("TotalType", &TVnColumnReport::TotalType, &TVnColumnReport::SetTotalType).defaultValue(ttNone),
  property("Visible", &TVnColumnReport::Visible, &TVnColumnReport::SetVisible).defaultValue(true));

// Registers the published properties of a total cell. Alignment, Color and Font each have an
// Is...Stored member on the total, as the column's have. ToolTips, ToolTipsWidth, VAlignment,
// WordWrap and Ellipsis repeat the defaults the column uses for the same names. TotalBox defaults
// to tbAuto.
VCL_PUBLISHED(TVnColumnTotal,
  property("Alignment", &TVnColumnTotal::Alignment, &TVnColumnTotal::SetAlignment)
      .stored(&TVnColumnTotal::IsAlignmentStored),
  property("Color", &TVnColumnTotal::Color, &TVnColumnTotal::SetColor).typeName("TColor")
      .stored(&TVnColumnTotal::IsColorStored),
  property("Ellipsis", &TVnColumnTotal::Ellipsis, &TVnColumnTotal::SetEllipsis).defaultValue(true),
  property("Font", &TVnColumnTotal::Font, &TVnColumnTotal::SetFont).stored(&TVnColumnTotal::IsFontStored),
  property("Hint", &TVnColumnTotal::Hint, &TVnColumnTotal::SetHint),
  property("PopupMenu", &TVnColumnTotal::PopupMenu, &TVnColumnTotal::SetPopupMenu),
  property("ToolTips", &TVnColumnTotal::ToolTips, &TVnColumnTotal::SetToolTips).defaultValue(true),
  property("ToolTipsWidth", &TVnColumnTotal::ToolTipsWidth, &TVnColumnTotal::SetToolTipsWidth).defaultValue(ttAutoWidth),
  property("TotalBox", &TVnColumnTotal::TotalBox, &TVnColumnTotal::SetTotalBox).defaultValue(tbAuto),
  property("VAlignment", &TVnColumnTotal::VAlignment, &TVnColumnTotal::SetVAlignment).defaultValue(tvCenter),
  property("Visible", &TVnColumnTotal::Visible, &TVnColumnTotal::SetVisible).defaultValue(true),
  property("WordWrap", &TVnColumnTotal::WordWrap, &TVnColumnTotal::SetWordWrap).defaultValue(true));

// Registers the total fields object with FieldName as its only published property, which has no
// default and no stored member.
VCL_PUBLISHED(TVnColumnTotalFields,
  property("FieldName", &TVnColumnTotalFields::FieldName, &TVnColumnTotalFields::SetFieldName));

// Registers one total value. The defaults are a sum (cvSum) applied as caBoth, with nulls left out
// (nvExclude), the result shown as its caption (trCaption), and record number 1 for TotalRecNo.
// Caption and Value are written only when their Is...Stored members say so. Format has no default,
// and FormatAsFloat defaults to false.
VCL_PUBLISHED(TVnColumnTotalValue,
  property("CalcApply", &TVnColumnTotalValue::CalcApply, &TVnColumnTotalValue::SetCalcApply).defaultValue(caBoth),
  property("CalcValue", &TVnColumnTotalValue::CalcValue, &TVnColumnTotalValue::SetCalcValue).defaultValue(cvSum),
  property("Caption", &TVnColumnTotalValue::Caption, &TVnColumnTotalValue::SetCaption)
      .stored(&TVnColumnTotalValue::IsCaptionStored),
  property("FieldName", &TVnColumnTotalValue::FieldName, &TVnColumnTotalValue::SetFieldName),
  property("Format", &TVnColumnTotalValue::Format, &TVnColumnTotalValue::SetFormat),
  property("FormatAsFloat", &TVnColumnTotalValue::FormatAsFloat, &TVnColumnTotalValue::SetFormatAsFloat)
      .defaultValue(false),
  property("ImageIndex", &TVnColumnTotalValue::ImageIndex, &TVnColumnTotalValue::SetImageIndex).defaultValue(-1),
  property("NullValue", &TVnColumnTotalValue::NullValue, &TVnColumnTotalValue::SetNullValue).defaultValue(nvExclude),
  property("TotalRecNo", &TVnColumnTotalValue::TotalRecNo, &TVnColumnTotalValue::SetTotalRecNo).defaultValue(1),
  property("TotalResult", &TVnColumnTotalValue::TotalResult, &TVnColumnTotalValue::SetTotalResult)
      .defaultValue(trCaption),
  property("Value", &TVnColumnTotalValue::Value, &TVnColumnTotalValue::SetValue)
      .stored(&TVnColumnTotalValue::IsValueStored));

// Registers TVnColumnTotalHeader with an empty list, so no properties of its own are named here.
VCL_PUBLISHED(TVnColumnTotalHeader);
// Registers TVnColumnTotalFooter with an empty list, so, like the header, no properties of its own
// are named here.
VCL_PUBLISHED(TVnColumnTotalFooter);

}  // namespace VnDBGrids
