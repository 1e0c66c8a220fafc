#include "platform/stdctrls/ExtCtrlsPublished.h"

namespace vcl::extctrls_published {

using namespace ::vcl::published;

detail::TPublishedEntries ControlEntries() {
  return detail::TPublishedEntries{
      property("Align", &TControl::Align, &TControl::SetAlign).defaultValue(alNone),
      property("Anchors", &TControl::Anchors, &TControl::SetAnchors).defaultValue(TAnchors{akLeft, akTop}),
      property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).defaultValue(bdLeftToRight),
      property("Color", &TControl::Color, &TControl::SetColor).typeName("TColor"),
      property("Constraints", &TControl::Constraints, &TControl::SetConstraints),
      property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).typeName("TCursor").defaultValue(crDrag),
      property("DragKind", &TControl::DragKind, &TControl::SetDragKind).defaultValue(dkDrag),
      property("DragMode", &TControl::DragMode, &TControl::SetDragMode).defaultValue(dmManual),
      property("Enabled", &TControl::Enabled, &TControl::SetEnabled).defaultValue(true),
      property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).defaultValue(true),
      property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor),
      property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).defaultValue(true),
      property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).defaultValue(true),
      property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).defaultValue(false),
      property("StyleName", &TControl::StyleName, &TControl::SetStyleName),
      property("Visible", &TControl::Visible, &TControl::SetVisible).defaultValue(true),
      property("OnClick", &TControl::OnClick),
      property("OnDblClick", &TControl::OnDblClick),
      property("OnMouseDown", &TControl::OnMouseDown),
      property("OnMouseMove", &TControl::OnMouseMove),
      property("OnMouseUp", &TControl::OnMouseUp),
      property("OnMouseEnter", &TControl::OnMouseEnter),
      property("OnMouseLeave", &TControl::OnMouseLeave),
      property("OnContextPopup", &TControl::OnContextPopup),
      property("OnResize", &TControl::OnResize)};
}

detail::TPublishedEntries WinControlEntries() {
  return Join(ControlEntries(),
              {property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).defaultValue(true),
               property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered).defaultValue(false),
               property("Padding", &TWinControl::Padding, &TWinControl::SetPadding),
               property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground)
                   .defaultValue(true),
               property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).defaultValue(true),
               property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
               property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop),
               property("OnEnter", &TWinControl::OnEnter),
               property("OnExit", &TWinControl::OnExit),
               property("OnKeyDown", &TWinControl::OnKeyDown),
               property("OnKeyPress", &TWinControl::OnKeyPress),
               property("OnKeyUp", &TWinControl::OnKeyUp)});
}

detail::TPublishedEntries Join(detail::TPublishedEntries base, detail::TPublishedEntries own) {
  base.insert(base.end(), own.begin(), own.end());
  return base;
}

}  // namespace vcl::extctrls_published
