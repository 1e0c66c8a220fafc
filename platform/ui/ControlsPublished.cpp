// The catalogue of the properties controls have in common, and what TControl itself publishes
// (every control inherits it; the rest is published by the concrete controls that want it).
#include "platform/ui/ControlsPublished.h"

#include "platform/ui/Control.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/WinControl.h"

namespace vcl {

namespace {

// The stored rules: a value taken from the parent, or anchors that follow the alignment, are not
// written.
bool HasOwnAnchors(const TControl* c) { return c->Anchors() != AnchorsOfAlign(c->Align()); }
// Each of these inherits from the parent while its Parent* flag is on, so it is written only while
// that flag is off.
bool HasOwnBiDiMode(const TControl* c) { return !c->ParentBiDiMode(); }
bool HasOwnColor(const TControl* c) { return !c->ParentColor(); }
bool HasOwnFont(const TControl* c) { return !c->ParentFont(); }
bool HasOwnShowHint(const TControl* c) { return !c->ParentShowHint(); }
// These two take TWinControl, because Ctl3D and DoubleBuffered belong only to windowed controls.
bool HasOwnCtl3D(const TWinControl* c) { return !c->ParentCtl3D(); }
bool HasOwnDoubleBuffered(const TWinControl* c) { return !c->ParentDoubleBuffered(); }

// The catalogue is built on the first call as a function-local static, which C++ guarantees to
// initialise once even under concurrent first calls. Every lookup goes through Take on it.
const detail::TPublishedCatalogue& ControlCatalogue() {
  using namespace published;
  // TControl properties come first, then TWinControl ones. Properties without defaultValue
  // (Caption, Left, Height, Font and others) carry no default. Events register only a getter, with
  // no setter. Color defaults to clWindow yet is also written only while ParentColor is off, and
  // TabOrder defaults to -1.
  static const detail::TPublishedCatalogue catalogue{
      // TControl
      property("Action", &TControl::Action, &TControl::SetAction),
      property("Align", &TControl::Align, &TControl::SetAlign).defaultValue(alNone),
      property("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins).defaultValue(false),
      property("Anchors", &TControl::Anchors, &TControl::SetAnchors)
          .defaultValue(TAnchors{akLeft, akTop})
          .stored(&HasOwnAnchors),
      property("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize).defaultValue(false),
      property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).stored(&HasOwnBiDiMode),
      property("Caption", &TControl::Caption, &TControl::SetCaption),
      property("Color", &TControl::Color, &TControl::SetColor)
          .typeName("TColor")
          .defaultValue(clWindow)
          .stored(&HasOwnColor),
      property("Constraints", &TControl::Constraints, &TControl::SetConstraints),
      property("Cursor", &TControl::Cursor, &TControl::SetCursor).typeName("TCursor").defaultValue(crDefault),
      property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor).typeName("TCursor").defaultValue(crDrag),
      property("DragKind", &TControl::DragKind, &TControl::SetDragKind).defaultValue(dkDrag),
      property("DragMode", &TControl::DragMode, &TControl::SetDragMode).defaultValue(dmManual),
      property("Enabled", &TControl::Enabled, &TControl::SetEnabled).defaultValue(true),
      property("Font", &TControl::Font, &TControl::SetFont).stored(&HasOwnFont),
      property("Height", &TControl::Height, &TControl::SetHeight),
      property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).defaultValue(0),
      property("HelpKeyword", &TControl::HelpKeyword, &TControl::SetHelpKeyword),
      property("HelpType", &TControl::HelpType, &TControl::SetHelpType).defaultValue(htContext),
      property("Hint", &TControl::Hint, &TControl::SetHint),
      property("Left", &TControl::Left, &TControl::SetLeft),
      property("Margins", &TControl::Margins, &TControl::SetMargins),
      property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).defaultValue(true),
      property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).defaultValue(true),
      property("ParentCustomHint", &TControl::ParentCustomHint, &TControl::SetParentCustomHint).defaultValue(true),
      property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).defaultValue(true),
      property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).defaultValue(true),
      property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
      property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).stored(&HasOwnShowHint),
      property("StyleElements", &TControl::StyleElements, &TControl::SetStyleElements)
          .defaultValue(TStyleElements{seFont, seClient, seBorder}),
      property("StyleName", &TControl::StyleName, &TControl::SetStyleName),
      property("Top", &TControl::Top, &TControl::SetTop),
      property("Touch", &TControl::Touch, &TControl::SetTouch),
      property("Visible", &TControl::Visible, &TControl::SetVisible).defaultValue(true),
      property("Width", &TControl::Width, &TControl::SetWidth),
      property("OnCanResize", &TControl::OnCanResize),
      property("OnClick", &TControl::OnClick),
      property("OnConstrainedResize", &TControl::OnConstrainedResize),
      property("OnContextPopup", &TControl::OnContextPopup),
      property("OnDblClick", &TControl::OnDblClick),
      property("OnDragDrop", &TControl::OnDragDrop),
      property("OnDragOver", &TControl::OnDragOver),
      property("OnEndDock", &TControl::OnEndDock),
      property("OnEndDrag", &TControl::OnEndDrag),
      property("OnGesture", &TControl::OnGesture),
      property("OnMouseActivate", &TControl::OnMouseActivate),
      property("OnMouseDown", &TControl::OnMouseDown),
      property("OnMouseEnter", &TControl::OnMouseEnter),
      property("OnMouseLeave", &TControl::OnMouseLeave),
      property("OnMouseMove", &TControl::OnMouseMove),
      property("OnMouseUp", &TControl::OnMouseUp),
      property("OnMouseWheel", &TControl::OnMouseWheel),
      property("OnMouseWheelDown", &TControl::OnMouseWheelDown),
      property("OnMouseWheelUp", &TControl::OnMouseWheelUp),
      property("OnResize", &TControl::OnResize),
      property("OnStartDock", &TControl::OnStartDock),
      property("OnStartDrag", &TControl::OnStartDrag),
      // TWinControl
      property("BevelEdges", &TWinControl::BevelEdges, &TWinControl::SetBevelEdges)
          .defaultValue(TBevelEdges{beLeft, beTop, beRight, beBottom}),
      property("BevelInner", &TWinControl::BevelInner, &TWinControl::SetBevelInner).defaultValue(bvRaised),
      property("BevelKind", &TWinControl::BevelKind, &TWinControl::SetBevelKind).defaultValue(bkNone),
      property("BevelOuter", &TWinControl::BevelOuter, &TWinControl::SetBevelOuter).defaultValue(bvLowered),
      property("BorderStyle", &TWinControl::BorderStyle, &TWinControl::SetBorderStyle).defaultValue(bsNone),
      property("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth).defaultValue(0),
      property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D).stored(&HasOwnCtl3D),
      property("DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite).defaultValue(false),
      property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered)
          .stored(&HasOwnDoubleBuffered),
      property("Padding", &TWinControl::Padding, &TWinControl::SetPadding),
      property("ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground)
          .defaultValue(false),
      property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D).defaultValue(true),
      property("ParentDoubleBuffered", &TWinControl::ParentDoubleBuffered, &TWinControl::SetParentDoubleBuffered)
          .defaultValue(true),
      property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).defaultValue(TTabOrder{-1}),
      property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).defaultValue(false),
      property("UseDockManager", &TWinControl::UseDockManager, &TWinControl::SetUseDockManager).defaultValue(false),
      property("OnAlignInsertBefore", &TWinControl::OnAlignInsertBefore),
      property("OnAlignPosition", &TWinControl::OnAlignPosition),
      property("OnDockDrop", &TWinControl::OnDockDrop),
      property("OnDockOver", &TWinControl::OnDockOver),
      property("OnEnter", &TWinControl::OnEnter),
      property("OnExit", &TWinControl::OnExit),
      property("OnGetSiteInfo", &TWinControl::OnGetSiteInfo),
      property("OnKeyDown", &TWinControl::OnKeyDown),
      property("OnKeyPress", &TWinControl::OnKeyPress),
      property("OnKeyUp", &TWinControl::OnKeyUp),
      property("OnUnDock", &TWinControl::OnUnDock)};
  // Returns the shared static that lives until program exit. Entries are copied out by Take rather
  // than edited in place, so one class's defaultValue change does not affect another.
  return catalogue;
}

}  // namespace

namespace published {

// One name goes through the same Take path as a list of one, so unknown names raise in exactly the
// same way.
TCatalogueProperties common(const char* name) { return ControlCatalogue().Take({name}); }

// Each call takes fresh entries, so a later defaultValue chained onto the result stays with the
// calling class.
TCatalogueProperties common(std::initializer_list<const char*> names) { return ControlCatalogue().Take(names); }

}  // namespace published

using namespace published;

// Margins are 3 pixels and padding none unless changed.
VCL_PUBLISHED(TMargins,
  property("Left", &TMargins::Left, &TMargins::SetLeft).defaultValue(3),
  property("Top", &TMargins::Top, &TMargins::SetTop).defaultValue(3),
  property("Right", &TMargins::Right, &TMargins::SetRight).defaultValue(3),
  property("Bottom", &TMargins::Bottom, &TMargins::SetBottom).defaultValue(3));

// TPadding registers through TMargins' getters and setters, so it shares their storage and differs
// only in its defaults.
VCL_PUBLISHED(TPadding,
  property("Left", &TMargins::Left, &TMargins::SetLeft).defaultValue(0),
  property("Top", &TMargins::Top, &TMargins::SetTop).defaultValue(0),
  property("Right", &TMargins::Right, &TMargins::SetRight).defaultValue(0),
  property("Bottom", &TMargins::Bottom, &TMargins::SetBottom).defaultValue(0));

// All four limits default to 0.
VCL_PUBLISHED(TSizeConstraints,
  property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).defaultValue(0),
  property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).defaultValue(0),
  property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).defaultValue(0),
  property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).defaultValue(0));

// TabletOptions uses the manager's own stored test rather than a Parent* flag here, while the
// gesture defaults come from constants on TTouchManager.
VCL_PUBLISHED(TTouchManager,
  property("InteractiveGestures", &TTouchManager::InteractiveGestures, &TTouchManager::SetInteractiveGestures)
      .defaultValue(TTouchManager::DefaultInteractiveGestures),
  property("InteractiveGestureOptions", &TTouchManager::InteractiveGestureOptions,
           &TTouchManager::SetInteractiveGestureOptions)
      .defaultValue(TTouchManager::DefaultInteractiveGestureOptions),
  property("ParentTabletOptions", &TTouchManager::ParentTabletOptions, &TTouchManager::SetParentTabletOptions)
      .defaultValue(true),
  property("TabletOptions", &TTouchManager::TabletOptions, &TTouchManager::SetTabletOptions)
      .stored(&TTouchManager::IsTabletOptionsStored));

// TControl publishes only these twelve catalogue entries, all of them TControl properties, so this
// never raises the windowed-class error. Align, Color, Visible and the events are left for
// concrete controls to name.
VCL_PUBLISHED(TControl,
  common({"AlignWithMargins", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpType", "HelpKeyword",
          "HelpContext", "Margins", "ParentCustomHint"}));

}  // namespace vcl
