// The published properties of the stand-alone editors and their label, for form files and the
// designer.
#include "editors/VnDBEditor.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/ControlsPublished.h"

namespace VnDBEditor {

using namespace published;

// A label that shows its editor's name is made again from that name: nothing of it is stored.
VCL_PUBLISHED(TVnDBEditorLabel,
  common("Caption").stored(&TVnDBEditorLabel::IsCaptionStored),
  common("Height").stored(&TVnDBEditorLabel::IsCaptionStored),
  common("Width").stored(&TVnDBEditorLabel::IsCaptionStored));

}  // namespace VnDBEditor

namespace VnDBEditor {

using namespace published;

namespace {

// The control properties both published editors share, in the order of the form files; the
// editor with its own settings adds the reading direction, the letter case and the input
// method between them.
detail::TPublishedEntry EditorLeadingProperties() {
  // The three records are gathered into one entry so that both published lists below can splice in
  // the same block. AutoSelect reads and writes through TCustomEdit's own accessors and is given a
  // default of true. AutoSize keeps its inherited binding and gets the same default. Align and
  // Anchors are republished as they stand.
  return entries({common({"Align", "Anchors"}),
                  property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).defaultValue(true),
                  common("AutoSize").defaultValue(true)});
}

// Builds the shared block that both lists place after their editor-specific properties. It covers
// the appearance, the parent flags, the drag and dock settings, the tab settings and the mouse and
// keyboard events. Because the entries are written in form-file order, moving one here changes
// where both editors stream it.
detail::TPublishedEntry EditorTrailingProperties() {
  // Color defaults to clWindow and ParentColor to false, so an editor keeps the window colour
  // unless told otherwise. PasswordChar is bound to TCustomEdit with a default of Char(0).
  // OnChange is named with only the event member, while the other events come through common.
  // TabStop is given a default of true.
  return entries({common("Color").defaultValue(clWindow),
                  common({"Constraints", "Ctl3D", "DoubleBuffered", "DragCursor", "DragKind", "DragMode", "Enabled",
                          "Font"}),
                  common("ParentColor").defaultValue(false),
                  common({"ParentCtl3D", "ParentDoubleBuffered", "ParentFont", "ParentShowHint"}),
                  property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar)
                      .defaultValue(Char(0)),
                  common({"PopupMenu", "ShowHint", "TabOrder"}),
                  common("TabStop").defaultValue(true),
                  common({"Touch", "Visible", "StyleElements", "StyleName"}),
                  property("OnChange", &TCustomEdit::OnChange),
                  common({"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
                          "OnEnter", "OnExit", "OnGesture", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseActivate",
                          "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDock",
                          "OnStartDrag"})});
}

}  // namespace

// Some getters and setters here come from different levels of the editor hierarchy. For example,
// Alignment is read through TVnDBDataEditor but written through TVnDBEditor::SetAlignment, so
// loading a form runs the editor's own setter. Properties with a nullptr setter (EditorLabel,
// LookupColumn and MultiSelectList) are published without a setter. MaxLength, Alignment,
// DataSource, EditMask, Text and several lookup fields decide through a stored predicate whether
// they are written, rather than by comparing with a default. PickIndex is marked stored(false), so
// it is never written.
VCL_PUBLISHED(TVnDBEditor,
  EditorLeadingProperties(),
  common("BiDiMode"),
  common("BorderStyle").defaultValue(bsSingle),
  property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).defaultValue(ecNormal),
  property("ImeMode", &TWinControl::ImeMode, &TWinControl::SetImeMode).defaultValue(imDontCare),
  property("ImeName", &TWinControl::ImeName, &TWinControl::SetImeName).typeName("TImeName"),
  common("ParentBiDiMode"),
  EditorTrailingProperties(),
  property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).stored(&TVnDBEditor::IsMaxLengthStored),
  property("OnGetText", &TVnDBDataEditor::OnGetText),
  property("OnSetText", &TVnDBDataEditor::OnSetText),
  property("Alignment", &TVnDBDataEditor::Alignment, &TVnDBEditor::SetAlignment)
      .stored(&TVnDBEditor::IsAlignmentStored),
  property("ButtonStyle", &TVnDBCustomEditor::ButtonStyle, &TVnDBCustomEditor::SetButtonStyle).defaultValue(ebsAuto),
  property("CalendarDepth", &TVnDBCustomEditor::CalendarDepth, &TVnDBCustomEditor::SetCalendarDepth)
      .defaultValue(cdDecade),
  property("DelimiterChar", &TVnDBCustomEditor::DelimiterChar, &TVnDBCustomEditor::SetDelimiterChar)
      .defaultValue(Char(U',')),
  property("DelimiterLine", &TVnDBCustomEditor::DelimiterLine, &TVnDBCustomEditor::SetDelimiterLine)
      .defaultValue(false),
  property("DelimiterText", &TVnDBCustomEditor::DelimiterText, &TVnDBCustomEditor::SetDelimiterText),
  property("DrawingStyle", &TVnDBCustomEditor::DrawingStyle, &TVnDBCustomEditor::SetDrawingStyle)
      .defaultValue(gdsThemed),
  property("DataField", &TVnDBDataEditor::DataField, &TVnDBCustomEditor::SetDataField).defaultValue(String()),
  property("DataSource", &TVnDBDataEditor::DataSource, &TVnDBDataEditor::SetDataSource)
      .stored(&TVnDBEditor::IsDataSourceStored),
  property("DropDownMenu", &TVnDBInplaceEditor::DropDownMenu, &TVnDBCustomEditor::SetDropDownMenu),
  property("DropDownOnly", &TVnDBInplaceEditor::DropDownOnly, &TVnDBDataEditor::SetDropDownOnly).defaultValue(false),
  property("DropDownRows", &TVnDBCustomEditor::DropDownRows, &TVnDBCustomEditor::SetDropDownRows).defaultValue(0),
  property("DropDownWidth", &TVnDBCustomEditor::DropDownWidth, &TVnDBCustomEditor::SetDropDownWidth).defaultValue(0),
  property("EditMask", &TCustomMaskEdit::EditMask, &TVnDBEditor::SetEditMask).stored(&TVnDBEditor::IsEditMaskStored),
  property("EditorLabel", &TVnDBLabeledEditor::EditorLabel, nullptr),
  property("ImageMargin", &TVnDBInplaceEditor::ImageMargin, &TVnDBInplaceEditor::SetImageMargin).defaultValue(0),
  property("Images", &TVnDBInplaceEditor::Images, &TVnDBInplaceEditor::SetImages),
  property("KeyField", &TVnDBCustomEditor::KeyField, &TVnDBCustomEditor::SetKeyField)
      .stored(&TVnDBCustomEditor::IsKeyFieldStored),
  property("LabelPosition", &TVnDBLabeledEditor::LabelPosition, &TVnDBLabeledEditor::SetLabelPosition)
      .defaultValue(lpAbove),
  property("LabelSpacing", &TVnDBLabeledEditor::LabelSpacing, &TVnDBLabeledEditor::SetLabelSpacing).defaultValue(3),
  property("LabelVisible", &TVnDBLabeledEditor::LabelVisible, &TVnDBLabeledEditor::SetLabelVisible)
      .defaultValue(false),
  property("ListOptions", &TVnDBCustomEditor::ListOptions, &TVnDBCustomEditor::SetListOptions)
      .defaultValue(TVnListOptions{loAutoComplete, loSelectNextValue, loAllowClearValue, loShowToday,
                                   loAllowChangeOrder, loAllowColumnResize}),
  property("LookupColumn", &TVnDBCustomEditor::LookupColumn, nullptr),
  property("LookupDataSet", &TVnDBCustomEditor::LookupDataSet, &TVnDBCustomEditor::SetLookupDataSet)
      .stored(&TVnDBCustomEditor::IsLookupDataSetStored),
  property("LookupKeyField", &TVnDBCustomEditor::LookupKeyField, &TVnDBCustomEditor::SetLookupKeyField)
      .stored(&TVnDBCustomEditor::IsLookupKeyFieldStored),
  property("LookupParentField", &TVnDBCustomEditor::LookupParentField, &TVnDBCustomEditor::SetLookupParentField),
  property("LookupResultField", &TVnDBCustomEditor::LookupResultField, &TVnDBCustomEditor::SetLookupResultField)
      .stored(&TVnDBCustomEditor::IsLookupResultFieldStored),
  property("LookupTreeViewField", &TVnDBCustomEditor::LookupTreeViewField,
           &TVnDBCustomEditor::SetLookupTreeViewField),
  property("LookupListFields", &TVnDBCustomEditor::LookupListFields, &TVnDBCustomEditor::SetLookupListFields)
      .stored(&TVnDBCustomEditor::IsLookupListFieldsStored),
  property("LookupListTitles", &TVnDBCustomEditor::LookupListTitles, &TVnDBCustomEditor::SetLookupListTitles),
  property("LookupListWidths", &TVnDBCustomEditor::LookupListWidths, &TVnDBCustomEditor::SetLookupListWidths),
  property("MultiSelectList", &TVnDBCustomEditor::MultiSelectList, nullptr),
  property("MultiSelectText", &TVnDBCustomEditor::MultiSelectText, &TVnDBCustomEditor::SetMultiSelectText)
      .defaultValue(mstEllipsis),
  property("PickIndex", &TVnDBCustomEditor::PickIndex, &TVnDBCustomEditor::SetPickIndex).stored(false),
  property("PickList", &TVnDBCustomEditor::PickList, &TVnDBCustomEditor::SetPickList),
  property("PickOptions", &TVnDBCustomEditor::PickOptions, &TVnDBCustomEditor::SetPickOptions)
      .defaultValue(TVnPickOptions{poSelectPickText, poAcceptPickList}),
  property("PickText", &TVnDBCustomEditor::PickText, &TVnDBCustomEditor::SetPickText),
  property("PickTextFormat", &TVnDBCustomEditor::PickTextFormat, &TVnDBCustomEditor::SetPickTextFormat),
  property("ReadOnly", &TVnDBDataEditor::ReadOnly, &TVnDBEditor::SetReadOnly).defaultValue(false),
  property("SuppressRTL", &TVnDBDataEditor::SuppressRTL, &TVnDBDataEditor::SetSuppressRTL).defaultValue(false),
  property("Text", &TVnDBCustomEditor::Text, &TVnDBEditor::SetText).stored(&TVnDBEditor::IsTextStored),
  property("OnCalcBoldDays", &TVnDBCustomEditor::OnCalcBoldDays),
  property("OnCalcImageIndex", &TVnDBCustomEditor::OnCalcImageIndex),
  property("OnEditButtonClick", &TVnDBInplaceEditor::OnEditButtonClick),
  property("OnListCloseUp", &TVnDBCustomEditor::OnListCloseUp),
  property("OnListDropDown", &TVnDBCustomEditor::OnListDropDown));

// The grid column publishes the same leading and trailing blocks, but only BorderStyle sits
// between them. It has no BiDiMode, CharCase or input-method entries, and no lookup, pick,
// drop-down-list or calendar settings. MaxLength uses a plain default of 0 instead of a stored
// predicate. DataColumn and DBGrid tie the column to its grid, and Text is written through
// TVnDBColumn::SetText under TVnDBColumn::IsTextStored. DataField is read through TVnDBDataEditor
// and is also written through its SetDataField, whereas the editor's list writes it through
// TVnDBCustomEditor::SetDataField.
VCL_PUBLISHED(TVnDBColumn,
  EditorLeadingProperties(),
  common("BorderStyle").defaultValue(bsSingle),
  EditorTrailingProperties(),
  property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).defaultValue(0),
  property("DataColumn", &TVnDBDataEditor::DataColumn, &TVnDBDataEditor::SetDataColumn)
      .stored(&TVnDBColumn::IsDataColumnStored),
  property("DataField", &TVnDBDataEditor::DataField, &TVnDBDataEditor::SetDataField).defaultValue(String()),
  property("DataSource", &TVnDBDataEditor::DataSource, &TVnDBDataEditor::SetDataSource)
      .stored(&TVnDBColumn::IsDataSourceStored),
  property("DBGrid", &TVnDBGridEditor::DBGrid, &TVnDBDataEditor::SetDBGrid),
  property("DropDownOnly", &TVnDBInplaceEditor::DropDownOnly, &TVnDBDataEditor::SetDropDownOnly).defaultValue(false),
  property("EditorLabel", &TVnDBLabeledEditor::EditorLabel, nullptr),
  property("LabelPosition", &TVnDBLabeledEditor::LabelPosition, &TVnDBLabeledEditor::SetLabelPosition)
      .defaultValue(lpAbove),
  property("LabelSpacing", &TVnDBLabeledEditor::LabelSpacing, &TVnDBLabeledEditor::SetLabelSpacing).defaultValue(3),
  property("LabelVisible", &TVnDBLabeledEditor::LabelVisible, &TVnDBLabeledEditor::SetLabelVisible)
      .defaultValue(false),
  property("Text", &TVnDBDataEditor::Text, &TVnDBColumn::SetText).stored(&TVnDBColumn::IsTextStored));

}  // namespace VnDBEditor
