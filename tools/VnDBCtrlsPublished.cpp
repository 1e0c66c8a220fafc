// The published properties of the pack's data controls, for form files and the designer.
#include "platform/ui/ControlsPublished.h"
#include "tools/VnDBCtrls.h"

namespace VnDBCtrls {

using namespace published;
using VktCtrls::TVkCustomGroupBox;
using VktGraph::ftNoChange;

// The speed-button properties are published through TSpeedButton's accessors. Layout, Margin and
// Spacing have the same defaults as the navigator's fields, so values forwarded at those defaults
// write nothing. Transparent writes only when false. DrawingStyle can be read and set but is never
// written to a form file.
VCL_PUBLISHED(TVnDBNavButton,
  common({"Action", "Align"}),
  property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp).defaultValue(false),
  common({"Anchors", "BiDiMode", "Caption"}),
  common("Constraints"),
  property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).defaultValue(0),
  property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown).defaultValue(false),
  common("Enabled"),
  property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat).defaultValue(false),
  common("Font"),
  property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph),
  property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout).defaultValue(blGlyphLeft),
  property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin).defaultValue(-1),
  property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs).defaultValue(1),
  property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing).defaultValue(4),
  common({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"}),
  property("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent).defaultValue(true),
  common("Visible"),
  property("ApplyTheme", &TVnDBNavButton::ApplyTheme, &TVnDBNavButton::SetApplyTheme).defaultValue(true),
  property("DrawingStyle", &TVnDBNavButton::DrawingStyle, &TVnDBNavButton::SetDrawingStyle).stored(false),
  property("Fine", &TVnDBNavButton::Fine, &TVnDBNavButton::SetFine).defaultValue(false),
  property("FineTheme", &TVnDBNavButton::FineTheme, &TVnDBNavButton::SetFineTheme).defaultValue(ftNoChange),
  property("Gradient", &TVnDBNavButton::Gradient, &TVnDBNavButton::SetGradient),
  common({"OnClick", "OnDblClick", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp"}));

// DataSource comes before VisibleButtons and Captions so that a form file's buttons find
// their dataset; DrawingStyle is computed from ApplyTheme and the gradient.
VCL_PUBLISHED(TVnDBNavigator,
  common({"Align", "Anchors"}),
  property("ApplyTheme", &TVnDBNavigator::ApplyTheme, &TVnDBNavigator::SetApplyTheme).defaultValue(true),
  property("Captions", &TVnDBNavigator::Captions, &TVnDBNavigator::SetCaptions)
      .stored(&TVnDBNavigator::IsCaptionsStored),
  property("ConfirmDelete", &TDBNavigator::ConfirmDelete, &TDBNavigator::SetConfirmDelete).defaultValue(true),
  common("Color").defaultValue(clBtnFace),
  common({"Constraints", "Ctl3D", "Cursor"}),
  property("DataSource", &TDBNavigator::DataSource, &TVnDBNavigator::SetDataSource),
  common("DoubleBuffered").defaultValue(true),
  common({"DragCursor", "DragKind", "DragMode"}),
  property("DrawingStyle", &TVnDBNavigator::DrawingStyle, &TVnDBNavigator::SetDrawingStyle).stored(false),
  common("Enabled"),
  property("Fine", &TVnDBNavigator::Fine, &TVnDBNavigator::SetFine).defaultValue(false),
  property("FineTheme", &TVnDBNavigator::FineTheme, &TVnDBNavigator::SetFineTheme).defaultValue(ftNoChange),
  property("Flat", &TDBNavigator::Flat, &TVnDBNavigator::SetFlat).defaultValue(false),
  common("Font"),
  property("Gradient", &TVnDBNavigator::Gradient, &TVnDBNavigator::SetGradient),
  property("Hints", &TDBNavigator::Hints, &TDBNavigator::SetHints),
  property("Kind", &TDBNavigator::Kind, &TDBNavigator::SetKind).defaultValue(dbnHorizontal),
  property("Layout", &TVnDBNavigator::Layout, &TVnDBNavigator::SetLayout).defaultValue(blGlyphLeft),
  property("Margin", &TVnDBNavigator::Margin, &TVnDBNavigator::SetMargin).defaultValue(-1),
  common("ParentBackground").defaultValue(false),
  common("ParentColor").defaultValue(false),
  common("ParentCtl3D"),
  common("ParentDoubleBuffered").defaultValue(false),
  common({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"}),
  property("ShowCaptions", &TVnDBNavigator::ShowCaptions, &TVnDBNavigator::SetShowCaptions).defaultValue(false),
  property("Spacing", &TVnDBNavigator::Spacing, &TVnDBNavigator::SetSpacing).defaultValue(4),
  common({"StyleName", "TabOrder", "TabStop"}),
  property("VisibleButtons", &TDBNavigator::VisibleButtons, &TDBNavigator::SetVisibleButtons)
      .defaultValue(DefaultNavButtons),
  common("Visible"),
  property("BeforeAction", &TDBNavigator::BeforeAction),
  property("OnClick", &TDBNavigator::OnClick),
  common({"OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter", "OnExit",
          "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDock",
          "OnStartDrag"}));

// The platform's data-aware text and check box publish the rest in the same places: the pack's
// are transparent unless told otherwise.
VCL_PUBLISHED(TVnDBText,
  property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).defaultValue(true));

// Transparent reads as the absence of csOpaque, so only an opaque box writes Transparent = false
// to its form file.
VCL_PUBLISHED(TVnDBCheckBox,
  property("Transparent", &TVnDBCheckBox::Transparent, &TVnDBCheckBox::SetTransparent).defaultValue(true));

// Columns, Items and Values come before DataSource so that the first selection from the field
// finds its buttons.
VCL_PUBLISHED(TVnDBRadioGroup,
  common({"Align", "Anchors", "BiDiMode", "Caption"}),
  property("CheckBox", &TVkCustomGroupBox::CheckBox, &TVkCustomGroupBox::SetCheckBox),
  common({"Color", "Constraints", "Ctl3D"}),
  property("Columns", &TVnDBRadioGroup::Columns, &TVnDBRadioGroup::SetColumns).defaultValue(1),
  property("DefaultHeaderFont", &TCustomGroupBox::DefaultHeaderFont, &TCustomGroupBox::SetDefaultHeaderFont)
      .defaultValue(true),
  common({"DragCursor", "DragKind", "DragMode", "Enabled", "Font"}),
  property("Gradient", &TVkCustomGroupBox::Gradient, &TVkCustomGroupBox::SetGradient),
  property("HeaderFont", &TCustomGroupBox::HeaderFont, &TCustomGroupBox::SetHeaderFont)
      .stored(&TCustomGroupBox::IsHeaderFontStored),
  property("Items", &TVnDBRadioGroup::Items, &TVnDBRadioGroup::SetItems),
  property("Values", &TVnDBRadioGroup::Values, &TVnDBRadioGroup::SetValues),
  property("DataField", &TVnDBRadioGroup::DataField, &TVnDBRadioGroup::SetDataField).defaultValue(String()),
  property("DataSource", &TVnDBRadioGroup::DataSource, &TVnDBRadioGroup::SetDataSource),
  common("ParentBackground").defaultValue(false),
  common({"ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint"}),
  property("PartialBackground", &TVkCustomGroupBox::PartialBackground, &TVkCustomGroupBox::SetPartialBackground)
      .defaultValue(true),
  common("PopupMenu"),
  property("ReadOnly", &TVnDBRadioGroup::ReadOnly, &TVnDBRadioGroup::SetReadOnly).defaultValue(false),
  property("ShowFrame", &TCustomGroupBox::ShowFrame, &TCustomGroupBox::SetShowFrame).defaultValue(true),
  common({"ShowHint", "StyleName", "TabOrder"}),
  common("TabStop").defaultValue(false),
  common("Visible"),
  property("OnChange", &TVnDBRadioGroup::OnChange),
  property("OnCheckBoxChanged", &TVkCustomGroupBox::OnCheckBoxChanged),
  common({"OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter",
          "OnExit", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDock",
          "OnStartDrag"}));

}  // namespace VnDBCtrls
