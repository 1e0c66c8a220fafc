// What form files read and write of the label. FocusControl is a reference by name: a label
// read from a form finds its control once the whole form is read.
#include "platform/stdctrls/Label.h"
#include "platform/ui/ControlsPublished.h"

namespace vcl {

using namespace published;

// The same order as the pack's label, which descends from this one and keeps its places.
VCL_PUBLISHED(TLabel,
  common("Align"),
  property("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment).defaultValue(taLeftJustify),
  common("Anchors"),
  common("AutoSize").defaultValue(true),
  common({"BiDiMode", "Caption", "Color", "Constraints", "DragCursor", "DragKind", "DragMode"}),
  property("EllipsisPosition", &TCustomLabel::EllipsisPosition, &TCustomLabel::SetEllipsisPosition)
      .defaultValue(epNone),
  common("Enabled"),
  property("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl),
  common("Font"),
  property("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout).defaultValue(tlTop),
  common({"ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu"}),
  property("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar).defaultValue(true),
  common({"ShowHint", "StyleName"}),
  property("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent).defaultValue(false),
  common("Visible"),
  property("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap).defaultValue(false),
  common({"OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
          "OnMouseActivate", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseEnter", "OnMouseLeave",
          "OnStartDock", "OnStartDrag"}));

}  // namespace vcl
