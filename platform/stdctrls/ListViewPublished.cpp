// What form files read and write of the list view and its columns. The items are filled by
// code and not written.
#include "platform/rtl/Published.h"
#include "platform/stdctrls/ListView.h"
#include "platform/ui/ControlsPublished.h"

namespace vcl {

using namespace published;

// Column properties: Alignment and Width declare defaults of left justification and 50, and
// Caption has none.
VCL_PUBLISHED(TListColumn,
  property("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment).defaultValue(taLeftJustify),
  property("Caption", &TListColumn::Caption, &TListColumn::SetCaption),
  property("Width", &TListColumn::Width, &TListColumn::SetWidth).defaultValue(50));

// The list view's published properties, in this order, mixing the shared control properties named
// through common with its own through property. Its own defaults include a single border,
// HideSelection and ShowColumnHeaders true, MultiSelect, ReadOnly and RowSelect false, ViewStyle
// vsIcon, and TabStop true with ParentColor false among the common ones.
VCL_PUBLISHED(TListView,
  common({"Align", "Anchors", "BiDiMode"}),
  property("BorderStyle", &TWinControl::BorderStyle, &TWinControl::SetBorderStyle).defaultValue(bsSingle),
  common({"Color", "Constraints", "Ctl3D", "DoubleBuffered", "DragCursor", "DragKind", "DragMode", "Enabled"}),
  property("Columns", &TCustomListView::Columns, &TCustomListView::SetColumns),
  common("Font"),
  property("HideSelection", &TCustomListView::HideSelection, &TCustomListView::SetHideSelection).defaultValue(true),
  property("LargeImages", &TCustomListView::LargeImages, &TCustomListView::SetLargeImages),
  property("MultiSelect", &TCustomListView::MultiSelect, &TCustomListView::SetMultiSelect).defaultValue(false),
  common("ParentBiDiMode"),
  common("ParentColor").defaultValue(false),
  common({"ParentFont", "ParentShowHint", "PopupMenu"}),
  property("ReadOnly", &TCustomListView::ReadOnly, &TCustomListView::SetReadOnly).defaultValue(false),
  property("RowSelect", &TCustomListView::RowSelect, &TCustomListView::SetRowSelect).defaultValue(false),
  property("ShowColumnHeaders", &TCustomListView::ShowColumnHeaders, &TCustomListView::SetShowColumnHeaders)
      .defaultValue(true),
  common({"ShowHint"}),
  property("SmallImages", &TCustomListView::SmallImages, &TCustomListView::SetSmallImages),
  common({"StyleElements", "StyleName", "TabOrder"}),
  common("TabStop").defaultValue(true),
  common("Visible"),
  property("ViewStyle", &TCustomListView::ViewStyle, &TCustomListView::SetViewStyle).defaultValue(vsIcon),
  property("OnChange", &TCustomListView::OnChange),
  common({"OnClick", "OnContextPopup"}),
  property("OnColumnClick", &TCustomListView::OnColumnClick),
  common("OnDblClick"),
  property("OnDeletion", &TCustomListView::OnDeletion),
  property("OnEdited", &TCustomListView::OnEdited),
  property("OnEditing", &TCustomListView::OnEditing),
  common({"OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
          "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnResize"}),
  property("OnSelectItem", &TCustomListView::OnSelectItem),
  common("OnStartDrag"));

}  // namespace vcl
