// What form files read and write of the page control with its sheets and of the tool bar with
// its buttons. Sheets are written in page order and buttons in their order on the bar, so that
// reading them back in the order read gives the same pages and the same row of buttons.
#include "platform/gfx/ImageList.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/ui/ControlsPublished.h"

namespace vcl {

using namespace published;

// Lists the sheet's published properties: common ones by name, and the sheet's own through getter,
// setter and default. An ImageIndex of -1 means no image, since TabTextWidth and PaintTab only use
// indices of 0 or more.
VCL_PUBLISHED(TTabSheet,
  common({"BorderWidth", "Caption", "DoubleBuffered", "DragMode", "Enabled", "Font", "Height", "Padding",
          "ParentDoubleBuffered", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "StyleElements",
          "StyleName"}),
  property("Highlighted", &TTabSheet::Highlighted, &TTabSheet::SetHighlighted).defaultValue(false),
  property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).defaultValue(-1),
  // The order of the blocks in the file is the order of the pages.
  property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).stored(false),
  property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).defaultValue(true),
  // Whether a sheet shows is the page control's business: only the active one does.
  common("Visible").stored(false),
  common({"OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnMouseDown",
          "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDrag"}),
  property("OnHide", &TTabSheet::OnHide),
  property("OnShow", &TTabSheet::OnShow));

// TabHeight and TabWidth default to 0, which RowHeight and TabTextWidth read as sizing from the
// font and captions; only values above 0 fix the size. MultiLine defaults to false, which gives
// one row that scrolls.
VCL_PUBLISHED(TPageControl,
  common({"Align", "Anchors", "BiDiMode", "Constraints", "DockSite", "DoubleBuffered", "DragCursor", "DragKind",
          "DragMode", "Enabled", "Font"}),
  property("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack).defaultValue(false),
  property("Images", &TPageControl::Images, &TPageControl::SetImages),
  property("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine).defaultValue(false),
  common({"ParentBiDiMode", "ParentDoubleBuffered", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
          "StyleElements", "StyleName"}),
  property("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight).defaultValue(0),
  common("TabOrder"),
  common("TabStop").defaultValue(true),
  property("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth).defaultValue(0),
  common("Visible"),
  // After the sheets: the name is found once they are all read.
  property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage),
  property("OnChange", &TPageControl::OnChange),
  property("OnChanging", &TPageControl::OnChanging),
  common({"OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnMouseActivate",
          "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDrag"}));

// The button's properties, with ImageIndex -1, Style tbsButton and the Boolean states false by
// default. No property holds a button's position; that comes from the order in which the hook
// below writes the buttons.
VCL_PUBLISHED(TToolButton,
  common("Action"),
  property("AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp).defaultValue(false),
  common("Caption"),
  property("Down", &TToolButton::Down, &TToolButton::SetDown).defaultValue(false),
  common({"DragCursor", "DragKind", "DragMode"}),
  property("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu),
  common("Enabled"),
  property("Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped).defaultValue(false),
  common("Hint"),
  property("ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex).defaultValue(-1),
  common({"ParentShowHint", "PopupMenu", "ShowHint"}),
  property("Style", &TToolButton::Style, &TToolButton::SetStyle).defaultValue(tbsButton),
  common("Visible"),
  property("Wrap", &TToolButton::Wrap, &TToolButton::SetWrap).defaultValue(false),
  common({"OnClick", "OnContextPopup", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseMove",
          "OnMouseUp", "OnStartDrag"}),
  property("OnDropDown", &TToolButton::OnDropDown));

// A tool bar sits on top in the button face colour, with flat buttons that wrap.
VCL_PUBLISHED(TToolBar,
  common("Align").defaultValue(alTop),
  common({"Anchors", "AutoSize", "BiDiMode", "BorderWidth"}),
  property("ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight).defaultValue(22),
  property("ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth).defaultValue(23),
  common("Color").defaultValue(clBtnFace),
  common({"Constraints", "DockSite", "DoubleBuffered", "DragCursor", "DragKind", "DragMode", "Enabled"}),
  property("DisabledImages", &TToolBar::DisabledImages, &TToolBar::SetDisabledImages),
  property("Flat", &TToolBar::Flat, &TToolBar::SetFlat).defaultValue(true),
  common("Font"),
  property("Images", &TToolBar::Images, &TToolBar::SetImages),
  property("Indent", &TToolBar::Indent, &TToolBar::SetIndent).defaultValue(0),
  property("LargeButtons", &TToolBar::LargeButtons, &TToolBar::SetLargeButtons).defaultValue(false),
  common("ParentColor").defaultValue(false),
  common({"ParentDoubleBuffered", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"}),
  property("ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions).defaultValue(false),
  common({"StyleElements", "StyleName", "TabOrder", "TabStop", "Visible"}),
  property("Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable).defaultValue(true),
  common({"OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter",
          "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDrag"}));

namespace {

// A child is written by these hooks only when the root being streamed owns it and it is not a
// subcomponent, so controls owned by another component are skipped.
bool IsPagesStreamedChild(TComponent* component, TComponent* root) {
  return component->Owner() == root && !component->ComponentStyle().Contains(csSubComponent);
}

// The ordered children first (sheets or buttons), then any other control in z-order.
template <class TOrdered, class TList>
void GetOrderedChildren(TWinControl* control, const TList& ordered, TComponent* root,
                        const std::function<void(TComponent*)>& proc) {
  // The ordered list comes first, so reading the blocks back in file order rebuilds the page or
  // button order.
  for (auto* child : ordered)
    if (IsPagesStreamedChild(child, root)) proc(child);
  for (Integer i = 0; i < control->ControlCount(); ++i) {
    TControl* child = control->Controls(i);
    // The dynamic_cast skips every child of the ordered type in this loop, so each sheet or button
    // is reported only through the list, and never twice.
    if (!dynamic_cast<TOrdered*>(child) && IsPagesStreamedChild(child, root)) proc(child);
  }
}

// Runs once during static initialisation. The lambda is called at once, and its true result only
// gives it a place to run.
const bool pagesStreamingRegistered = [] {
  TStreamingHooks pageHooks;
  // GetChildren receives the component, the root being written, and a callback that is given each
  // child in turn.
  pageHooks.GetChildren = [](TComponent* component, TComponent* root, const std::function<void(TComponent*)>& proc) {
    // The cast assumes the component is a TPageControl, the class this hook is registered for.
    auto* pages = static_cast<TPageControl*>(component);
    std::vector<TTabSheet*> sheets;
    // Sheets are taken by page index, so a sheet whose tab is hidden is still written, in its
    // place.
    for (Integer i = 0; i < pages->PageCount(); ++i) sheets.push_back(pages->Pages(i));
    GetOrderedChildren<TTabSheet>(pages, sheets, root, proc);
  };
  RegisterStreamingHooks(TPageControl::StaticClass(), pageHooks);
  TStreamingHooks barHooks;
  barHooks.GetChildren = [](TComponent* component, TComponent* root, const std::function<void(TComponent*)>& proc) {
    auto* bar = static_cast<TToolBar*>(component);
    std::vector<TToolButton*> buttons;
    // Buttons are taken by index from 0 to ButtonCount() - 1.
    for (Integer i = 0; i < bar->ButtonCount(); ++i) buttons.push_back(bar->Buttons(i));
    GetOrderedChildren<TToolButton>(bar, buttons, root, proc);
  };
  RegisterStreamingHooks(TToolBar::StaticClass(), barHooks);
  return true;
}();

}  // namespace

}  // namespace vcl
