// What form files read and write of the containers (panel, group box, radio group, scroll box)
// and of the shapes (bevel, image, shape, splitter). The shared control properties come from
// the catalogue; each list starts with them and goes on with the class's own.
#include "platform/stdctrls/Bevel.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/ScrollBox.h"
#include "platform/stdctrls/Shape.h"
#include "platform/stdctrls/Splitter.h"
#include "platform/ui/ControlsPublished.h"
#include "platform/ui/Cursors.h"

namespace vcl {

using namespace published;

namespace {

// What the graphic controls here take from the catalogue.
TCatalogueProperties GraphicControlEntries() {
  // No Font, TabOrder, TabStop, PopupMenu, focus or keyboard entries here; TImage adds PopupMenu
  // itself, and Color and ParentColor keep the catalogue's defaults.
  return common({"Align", "Anchors", "BiDiMode", "Color", "Constraints", "DragCursor", "DragKind", "DragMode",
                 "Enabled", "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "ShowHint",
                 "StyleElements", "StyleName", "Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove",
                 "OnMouseUp", "OnMouseEnter", "OnMouseLeave", "OnContextPopup", "OnResize"});
}

// What the containers take from the catalogue besides their colour and background rules.
TCatalogueProperties ContainerEntries() {
  // Color, ParentColor and ParentBackground are left out so that each container lists them next to
  // its own defaults; Ctl3D, DoubleBuffered, Padding and the tab, focus and keyboard entries are
  // what set this list apart from the graphic one.
  return common({"Align", "Anchors", "BiDiMode", "Constraints", "Ctl3D", "DoubleBuffered", "DragCursor",
                 "DragKind", "DragMode", "Enabled", "Font", "Padding", "ParentBiDiMode", "ParentCtl3D",
                 "ParentDoubleBuffered", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "StyleElements",
                 "StyleName", "TabOrder", "TabStop", "Visible", "OnClick", "OnContextPopup", "OnDblClick",
                 "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseEnter",
                 "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnResize"});
}

}  // namespace

// A bevel is the shared graphic list plus its shape and style, defaulting to a lowered box.
VCL_PUBLISHED(TBevel,
  GraphicControlEntries(),
  property("Shape", &TBevel::Shape, &TBevel::SetShape).defaultValue(bsBox),
  property("Style", &TBevel::Style, &TBevel::SetStyle).defaultValue(bsLowered));

// AutoSize and PopupMenu come from the catalogue on top of the graphic list; Picture has no
// default, and all the display switches default to off.
VCL_PUBLISHED(TImage,
  GraphicControlEntries(),
  common({"AutoSize", "PopupMenu"}),
  property("Center", &TImage::Center, &TImage::SetCenter).defaultValue(false),
  property("IncrementalDisplay", &TImage::IncrementalDisplay, &TImage::SetIncrementalDisplay).defaultValue(false),
  property("Picture", &TImage::Picture, &TImage::SetPicture),
  property("Proportional", &TImage::Proportional, &TImage::SetProportional).defaultValue(false),
  property("Stretch", &TImage::Stretch, &TImage::SetStretch).defaultValue(false),
  property("Transparent", &TImage::Transparent, &TImage::SetTransparent).defaultValue(false),
  property("OnProgress", &TImage::OnProgress));

// Brush and Pen are objects bound to setters with no default; only Shape has one, a rectangle.
VCL_PUBLISHED(TShape,
  GraphicControlEntries(),
  property("Brush", &TShape::Brush, &TShape::SetBrush),
  property("Pen", &TShape::Pen, &TShape::SetPen),
  property("Shape", &TShape::Shape, &TShape::SetShape).defaultValue(stRectangle));

// A splitter stands at the left edge with the sizing cursor (taken again, the entries replace
// the shared ones in place).
VCL_PUBLISHED(TSplitter,
  GraphicControlEntries(),
  common("Align").defaultValue(alLeft),
  common("Cursor").defaultValue(crHSplit),
  property("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap).defaultValue(true),
  property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).defaultValue(false),
  property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).defaultValue(30),
  property("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle).defaultValue(rsPattern),
  property("OnCanResize", &TSplitter::OnCanResize),
  property("OnMoved", &TSplitter::OnMoved),
  property("OnPaint", &TSplitter::OnPaint));

// A panel overrides three catalogue entries with its own defaults: the button-face colour, its own
// colour rather than the parent's, and the parent's background showing through, which
// ShowsParentBackground reads when erasing. BevelEdges, BevelKind, BorderStyle and Caption come
// from the catalogue unchanged, and the rest bind TCustomPanel's accessors, defaulting to one
// raised bevel of width 1 and a centred caption.
VCL_PUBLISHED(TPanel,
  ContainerEntries(),
  common("Color").defaultValue(clBtnFace),
  common("ParentColor").defaultValue(false),
  common("ParentBackground").defaultValue(true),
  property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment).defaultValue(taCenter),
  common({"BevelEdges", "BevelKind"}),
  property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).defaultValue(bvNone),
  property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter).defaultValue(bvRaised),
  property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).defaultValue(1),
  property("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth).defaultValue(0),
  common({"BorderStyle", "Caption"}),
  property("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).defaultValue(true),
  property("Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked).defaultValue(false),
  property("ShowCaption", &TCustomPanel::ShowCaption, &TCustomPanel::SetShowCaption).defaultValue(true),
  property("VerticalAlignment", &TCustomPanel::VerticalAlignment, &TCustomPanel::SetVerticalAlignment)
      .defaultValue(taVerticalCenter));

// Unlike the panel, the group box keeps the catalogue's defaults for Color and ParentColor.
// HeaderFont has no default value; IsHeaderFontStored decides whether it is written.
// DefaultHeaderFont is read first, and SetHeaderFont copies into the font whose change handler
// clears DefaultHeaderFont, so a header font read from a file stays in force.
VCL_PUBLISHED(TGroupBox,
  ContainerEntries(),
  common({"Color", "ParentColor"}),
  common("ParentBackground").defaultValue(true),
  common("Caption"),
  property("DefaultHeaderFont", &TCustomGroupBox::DefaultHeaderFont, &TCustomGroupBox::SetDefaultHeaderFont)
      .defaultValue(true),
  property("HeaderFont", &TCustomGroupBox::HeaderFont, &TCustomGroupBox::SetHeaderFont)
      .stored(&TCustomGroupBox::IsHeaderFontStored),
  property("ShowFrame", &TCustomGroupBox::ShowFrame, &TCustomGroupBox::SetShowFrame).defaultValue(true));

// Columns and Items come before ItemIndex, so that a selection read from a file finds its button.
VCL_PUBLISHED(TRadioGroup,
  ContainerEntries(),
  common({"Color", "ParentColor"}),
  common("ParentBackground").defaultValue(true),
  common("Caption"),
  property("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns).defaultValue(1),
  property("DefaultHeaderFont", &TCustomGroupBox::DefaultHeaderFont, &TCustomGroupBox::SetDefaultHeaderFont)
      .defaultValue(true),
  property("HeaderFont", &TCustomGroupBox::HeaderFont, &TCustomGroupBox::SetHeaderFont)
      .stored(&TCustomGroupBox::IsHeaderFontStored),
  property("Items", &TCustomRadioGroup::Items, &TCustomRadioGroup::SetItems),
  property("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex).defaultValue(-1),
  property("ShowFrame", &TCustomGroupBox::ShowFrame, &TCustomGroupBox::SetShowFrame).defaultValue(true),
  property("WordWrap", &TCustomRadioGroup::WordWrap, &TCustomRadioGroup::SetWordWrap).defaultValue(false));

// The scroll bars take none of the catalogue entries, only their own, with a step of 8 and no
// range, margin or position by default.
VCL_PUBLISHED(TControlScrollBar,
  property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement).defaultValue(8),
  property("Margin", &TControlScrollBar::Margin, &TControlScrollBar::SetMargin).defaultValue(0),
  property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).defaultValue(0),
  property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition).defaultValue(0),
  property("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking).defaultValue(false),
  property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible).defaultValue(true));

// The scroll box takes all three colour entries with the catalogue's defaults, overrides only
// BorderStyle to a single border, and binds AutoScroll and both scroll bars through
// TScrollingWinControl's accessors.
VCL_PUBLISHED(TScrollBox,
  ContainerEntries(),
  common({"Color", "ParentColor", "ParentBackground"}),
  property("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll).defaultValue(true),
  common("BorderStyle").defaultValue(bsSingle),
  property("HorzScrollBar", &TScrollingWinControl::HorzScrollBar, &TScrollingWinControl::SetHorzScrollBar),
  property("VertScrollBar", &TScrollingWinControl::VertScrollBar, &TScrollingWinControl::SetVertScrollBar));

}  // namespace vcl
