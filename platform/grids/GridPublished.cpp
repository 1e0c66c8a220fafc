// The published properties of the public grids, for form files and the designer.
#include "platform/grids/StringGrid.h"
#include "platform/ui/ControlsPublished.h"

namespace vcl {

using namespace published;

// Lists the draw grid's published properties and their defaults. Each `common` entry takes an
// inherited property by name. Each `property` entry binds a getter and setter, and
// `typeName("TColor")` marks the integer as a color. The entries run from control settings,
// through grid layout and drawing, to events. `defineProperties` hooks DefineProperties, so the
// column widths and row heights go to form files as number lists.
VCL_PUBLISHED(TDrawGrid,
  common({"Align", "Anchors", "BiDiMode"}),
  common("BorderStyle").defaultValue(bsSingle),
  common({"Color", "Constraints", "Ctl3D", "DoubleBuffered", "DragCursor", "DragKind", "DragMode", "Enabled",
          "Font", "ParentBiDiMode"}),
  common("ParentColor").defaultValue(false),
  common({"ParentCtl3D", "ParentDoubleBuffered", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
          "StyleElements", "StyleName", "TabOrder"}),
  common("TabStop").defaultValue(true),
  common("Visible"),
  property("ColCount", &TDrawGrid::ColCount, &TDrawGrid::SetColCount).defaultValue(5),
  property("DefaultColWidth", &TDrawGrid::DefaultColWidth, &TDrawGrid::SetDefaultColWidth).defaultValue(64),
  property("DefaultRowHeight", &TDrawGrid::DefaultRowHeight, &TDrawGrid::SetDefaultRowHeight).defaultValue(24),
  property("DefaultDrawing", &TDrawGrid::DefaultDrawing, &TDrawGrid::SetDefaultDrawing).defaultValue(true),
  property("DrawingStyle", &TDrawGrid::DrawingStyle, &TDrawGrid::SetDrawingStyle).defaultValue(gdsThemed),
  property("FixedColor", &TDrawGrid::FixedColor, &TDrawGrid::SetFixedColor).typeName("TColor").defaultValue(clBtnFace),
  property("FixedCols", &TDrawGrid::FixedCols, &TDrawGrid::SetFixedCols).defaultValue(1),
  property("RowCount", &TDrawGrid::RowCount, &TDrawGrid::SetRowCount).defaultValue(5),
  property("FixedRows", &TDrawGrid::FixedRows, &TDrawGrid::SetFixedRows).defaultValue(1),
  property("GradientEndColor", &TDrawGrid::GradientEndColor, &TDrawGrid::SetGradientEndColor)
      .typeName("TColor")
      .defaultValue(TColor{0xDDDDDD}),
  property("GradientStartColor", &TDrawGrid::GradientStartColor, &TDrawGrid::SetGradientStartColor)
      .typeName("TColor")
      .defaultValue(clWhite),
  property("GridLineWidth", &TDrawGrid::GridLineWidth, &TDrawGrid::SetGridLineWidth).defaultValue(1),
  property("Options", &TDrawGrid::Options, &TDrawGrid::SetOptions).defaultValue(DefaultGridOptions),
  property("ScrollBars", &TDrawGrid::ScrollBars, &TDrawGrid::SetScrollBars).defaultValue(ssBoth),
  common({"OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter",
          "OnExit", "OnGesture", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseActivate", "OnMouseDown",
          "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnMouseWheel", "OnMouseWheelDown",
          "OnMouseWheelUp", "OnStartDock", "OnStartDrag"}),
  property("OnDrawCell", &TDrawGrid::OnDrawCell),
  property("OnSelectCell", &TDrawGrid::OnSelectCell),
  property("OnGetEditMask", &TDrawGrid::OnGetEditMask),
  property("OnGetEditText", &TDrawGrid::OnGetEditText),
  property("OnSetEditText", &TDrawGrid::OnSetEditText),
  property("OnColumnMoved", &TDrawGrid::OnColumnMoved),
  property("OnRowMoved", &TDrawGrid::OnRowMoved),
  property("OnTopLeftChanged", &TDrawGrid::OnTopLeftChanged),
  defineProperties(&TDrawGrid::DefineProperties));

// The string grid is registered with no entries listed here.
VCL_PUBLISHED(TStringGrid);

}  // namespace vcl
