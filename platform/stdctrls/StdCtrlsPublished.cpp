// What form files read and write of the button, the edits (edit, memo, mask edit), the check
// box and the radio button. The pack's controls descend from some of these and keep their
// places: the order here is theirs for the names both publish. A button leaves its buffering
// to the class (the pack's button buffers itself), so it does not publish DoubleBuffered.
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/ui/ControlsPublished.h"
#include "platform/ui/Cursors.h"

namespace vcl {

using namespace published;

namespace {

// The events of the keyboard-focusable controls here, after OnClick and OnContextPopup.
TCatalogueProperties FocusableEvents() {
  return common({"OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
                 "OnKeyUp", "OnMouseActivate", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp",
                 "OnStartDock", "OnStartDrag"});
}

}  // namespace

VCL_PUBLISHED(TButton,
  common({"Action", "Align", "Anchors", "BiDiMode"}),
  property("Cancel", &TButton::Cancel, &TButton::SetCancel).defaultValue(false),
  common({"Caption", "Constraints"}),
  property("Default", &TButton::Default, &TButton::SetDefault).defaultValue(false),
  common({"DragCursor", "DragKind", "DragMode", "Enabled", "Font"}),
  property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).defaultValue(0),
  common({"ParentBiDiMode", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "StyleElements", "StyleName",
          "TabOrder"}),
  common("TabStop").defaultValue(true),
  common("Visible"),
  property("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap).defaultValue(false),
  common({"OnClick", "OnContextPopup"}),
  FocusableEvents());

// Checked and State both go into the file, as the box's state does not round trip through
// Checked alone (grayed).
VCL_PUBLISHED(TCheckBox,
  common({"Action", "Align"}),
  property("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment).defaultValue(taRightJustify),
  property("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed).defaultValue(false),
  common({"Anchors", "BiDiMode", "Caption"}),
  property("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked).defaultValue(false),
  common({"Color", "Constraints", "Ctl3D", "DoubleBuffered", "DragCursor", "DragKind", "DragMode", "Enabled", "Font",
          "ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentDoubleBuffered", "ParentFont", "ParentShowHint",
          "PopupMenu", "ShowHint"}),
  property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState).defaultValue(cbUnchecked),
  common({"StyleElements", "StyleName", "TabOrder"}),
  common("TabStop").defaultValue(true),
  common("Visible"),
  property("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap).defaultValue(false),
  common({"OnClick", "OnContextPopup"}),
  FocusableEvents());

// Only the checked button of a group is a tab stop, so a checked one also writes TabStop.
VCL_PUBLISHED(TRadioButton,
  common({"Action", "Align"}),
  property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment).defaultValue(taRightJustify),
  common({"Anchors", "BiDiMode", "Caption"}),
  property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).defaultValue(false),
  common({"Color", "Constraints", "Ctl3D", "DoubleBuffered", "DragCursor", "DragKind", "DragMode", "Enabled", "Font",
          "ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentDoubleBuffered", "ParentFont", "ParentShowHint",
          "PopupMenu", "ShowHint", "StyleElements", "StyleName", "TabOrder", "TabStop", "Visible"}),
  property("WordWrap", &TButtonControl::WordWrap, &TButtonControl::SetWordWrap).defaultValue(false),
  common({"OnClick", "OnContextPopup", "OnDblClick"}),
  FocusableEvents());

// An edit starts with its own colour, frame and text cursor, a tab stop; AutoSize stays off
// unless set.
VCL_PUBLISHED(TEdit,
  common("Cursor").defaultValue(crIBeam),
  common("Align"),
  property("Alignment", &TCustomEdit::Alignment, &TCustomEdit::SetAlignment).defaultValue(taLeftJustify),
  common("Anchors"),
  property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).defaultValue(true),
  common({"AutoSize", "BevelEdges", "BevelInner", "BevelKind", "BevelOuter", "BiDiMode"}),
  common("BorderStyle").defaultValue(bsSingle),
  property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).defaultValue(ecNormal),
  common("Color"),
  common("Constraints"),
  common({"Ctl3D", "DoubleBuffered", "DragCursor", "DragKind", "DragMode", "Enabled", "Font"}),
  property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).defaultValue(true),
  property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).defaultValue(0),
  common({"ParentBiDiMode"}),
  common("ParentColor").defaultValue(false),
  common({"ParentCtl3D", "ParentDoubleBuffered", "ParentFont", "ParentShowHint"}),
  property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar).defaultValue(Char(0)),
  common("PopupMenu"),
  property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).defaultValue(false),
  common({"ShowHint", "StyleElements", "StyleName", "TabOrder"}),
  common("TabStop").defaultValue(true),
  property("Text", &TControl::Text, &TControl::SetText),
  common("Visible"),
  property("OnChange", &TCustomEdit::OnChange),
  common({"OnClick", "OnContextPopup", "OnDblClick"}),
  FocusableEvents());

// The mask comes before the text, so that a text read from a file is fitted into it.
VCL_PUBLISHED(TMaskEdit,
  common("Cursor").defaultValue(crIBeam),
  common("Align"),
  property("Alignment", &TCustomEdit::Alignment, &TCustomEdit::SetAlignment).defaultValue(taLeftJustify),
  common("Anchors"),
  property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).defaultValue(true),
  common({"AutoSize", "BevelEdges", "BevelInner", "BevelKind", "BevelOuter", "BiDiMode"}),
  common("BorderStyle").defaultValue(bsSingle),
  property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).defaultValue(ecNormal),
  common("Color"),
  common({"Constraints", "Ctl3D", "DoubleBuffered", "DragCursor", "DragKind", "DragMode", "Enabled"}),
  property("EditMask", &TCustomMaskEdit::EditMask, &TCustomMaskEdit::SetEditMask).defaultValue(TEditMask()),
  common("Font"),
  property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).defaultValue(0),
  common("ParentBiDiMode"),
  common("ParentColor").defaultValue(false),
  common({"ParentCtl3D", "ParentDoubleBuffered", "ParentFont", "ParentShowHint"}),
  property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar).defaultValue(Char(0)),
  common("PopupMenu"),
  property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).defaultValue(false),
  common({"ShowHint", "StyleElements", "StyleName", "TabOrder"}),
  common("TabStop").defaultValue(true),
  property("Text", &TControl::Text, &TControl::SetText),
  common("Visible"),
  property("OnChange", &TCustomEdit::OnChange),
  common({"OnClick", "OnContextPopup", "OnDblClick"}),
  FocusableEvents());

// The lines are the memo's text: Text itself is not written.
VCL_PUBLISHED(TMemo,
  common("Cursor").defaultValue(crIBeam),
  common("Align"),
  property("Alignment", &TCustomEdit::Alignment, &TCustomEdit::SetAlignment).defaultValue(taLeftJustify),
  common({"Anchors", "BevelEdges", "BevelInner", "BevelKind", "BevelOuter", "BiDiMode"}),
  common("BorderStyle").defaultValue(bsSingle),
  property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase).defaultValue(ecNormal),
  common("Color"),
  common({"Constraints", "Ctl3D", "DoubleBuffered", "DragCursor", "DragKind", "DragMode", "Enabled", "Font"}),
  property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection).defaultValue(true),
  property("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines),
  property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).defaultValue(0),
  common("ParentBiDiMode"),
  common("ParentColor").defaultValue(false),
  common({"ParentCtl3D", "ParentDoubleBuffered", "ParentFont", "ParentShowHint", "PopupMenu"}),
  property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).defaultValue(false),
  property("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars).defaultValue(ssNone),
  common({"ShowHint", "StyleElements", "StyleName", "TabOrder"}),
  common("TabStop").defaultValue(true),
  common("Visible"),
  property("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns).defaultValue(true),
  property("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs).defaultValue(false),
  property("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap).defaultValue(true),
  property("OnChange", &TCustomEdit::OnChange),
  common({"OnClick", "OnContextPopup", "OnDblClick"}),
  FocusableEvents());

}  // namespace vcl
