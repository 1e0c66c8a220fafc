// The published properties of the pack's label and static text, for form files and the
// designer. Both size themselves to their caption unless told otherwise.
#include "base/VktCtrlsLabels.h"
#include "platform/ui/ControlsPublished.h"

namespace VktCtrls {

// The platform's label publishes the rest in the same places; the pack's label is transparent
// unless told otherwise.
VCL_PUBLISHED(TVkLabel,
  property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).defaultValue(true));

VCL_PUBLISHED(TVkStaticText,
  common("Align"),
  property("Alignment", &TCustomStaticText::Alignment, &TCustomStaticText::SetAlignment).defaultValue(taLeftJustify),
  common("Anchors"),
  common("AutoSize").defaultValue(true),
  common({"BevelEdges", "BevelInner", "BevelKind", "BevelOuter", "BiDiMode"}),
  property("BorderStyle", &TCustomStaticText::BorderStyle, &TCustomStaticText::SetBorderStyle).defaultValue(sbsNone),
  common({"Caption", "Color", "Constraints", "DragCursor", "DragKind", "DragMode", "Enabled"}),
  property("FocusControl", &TCustomStaticText::FocusControl, &TCustomStaticText::SetFocusControl),
  common({"Font", "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu"}),
  property("ShowAccelChar", &TCustomStaticText::ShowAccelChar, &TCustomStaticText::SetShowAccelChar).defaultValue(true),
  common({"ShowHint", "StyleName", "TabOrder", "TabStop"}),
  property("Transparent", &TVkCustomStaticText::Transparent, &TVkCustomStaticText::SetTransparent).defaultValue(true),
  common({"Visible", "OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock",
          "OnEndDrag", "OnMouseActivate", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp",
          "OnStartDock", "OnStartDrag"}));

}  // namespace VktCtrls
