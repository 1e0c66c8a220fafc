// What form files read and write of a form (the root of most form files). A form keeps its own
// colour and font, so both are written unless ParentColor or ParentFont is switched on. A
// stored form may give its client size instead of its outer size; the form writes its bounds.
#include "platform/ui/ControlsPublished.h"
#include "platform/ui/Forms.h"

namespace vcl {

using namespace published;

// Each property is published under TForm through TCustomForm's accessors. ClientWidth and
// ClientHeight are marked stored(false): a stored form can still give them, but they are never
// written. ActiveControl is read through SetActiveControl, so a stored control of another form, or
// one that cannot take the focus while the form is shown, raises EInvalidOperation. Visible
// defaults to false, so a stored form stays hidden until shown. Color defaults to clBtnFace.
// OnSizeMoveEnd is left out, so no form file holds it.
VCL_PUBLISHED(TForm,
  common("Action"),
  property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl),
  common({"Align", "Anchors", "AutoSize", "BiDiMode"}),
  property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
      .defaultValue(TBorderIcons{biSystemMenu, biMinimize, biMaximize}),
  property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle).defaultValue(bsSizeable),
  common("BorderWidth"),
  property("Caption", &TCustomForm::Caption, &TControl::SetCaption),
  property("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight).stored(false),
  property("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth).stored(false),
  common("Color").defaultValue(clBtnFace),
  common({"Constraints", "Ctl3D", "DockSite", "DoubleBuffered", "DragKind", "DragMode", "Enabled"}),
  common("ParentColor").defaultValue(false),
  common("ParentFont").defaultValue(false),
  common("Font"),
  property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).defaultValue(false),
  common({"Padding", "ParentBiDiMode", "ParentDoubleBuffered"}),
  property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch),
  common("PopupMenu"),
  property("PopupMode", &TCustomForm::PopupMode, &TCustomForm::SetPopupMode).defaultValue(pmNone),
  property("Position", &TCustomForm::Position, &TCustomForm::SetPosition).defaultValue(poDesigned),
  property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).defaultValue(true),
  common({"ShowHint", "StyleElements", "StyleName"}),
  common("Visible").defaultValue(false),
  property("OnActivate", &TCustomForm::OnActivate),
  common({"OnAlignInsertBefore", "OnAlignPosition", "OnCanResize", "OnClick"}),
  property("OnClose", &TCustomForm::OnClose),
  property("OnCloseQuery", &TCustomForm::OnCloseQuery),
  common({"OnConstrainedResize", "OnContextPopup"}),
  property("OnCreate", &TCustomForm::OnCreate),
  common("OnDblClick"),
  property("OnDestroy", &TCustomForm::OnDestroy),
  property("OnDeactivate", &TCustomForm::OnDeactivate),
  common({"OnDockDrop", "OnDockOver", "OnDragDrop", "OnDragOver", "OnEndDock", "OnGesture", "OnGetSiteInfo"}),
  property("OnHelp", &TCustomForm::OnHelp),
  property("OnHide", &TCustomForm::OnHide),
  common({"OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseActivate", "OnMouseDown", "OnMouseEnter", "OnMouseLeave",
          "OnMouseMove", "OnMouseUp", "OnMouseWheel", "OnMouseWheelDown", "OnMouseWheelUp"}),
  property("OnPaint", &TCustomForm::OnPaint),
  common("OnResize"),
  property("OnShow", &TCustomForm::OnShow),
  common({"OnStartDock", "OnUnDock"}));

}  // namespace vcl
