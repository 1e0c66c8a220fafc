// What form files read and write of the progress bar, track bar, status bar and up-down. The
// bounds come before the position in each list, so that a position read from a file is kept.
#include "platform/stdctrls/ComCtrls.h"
#include "platform/ui/ControlsPublished.h"

namespace vcl {

using namespace published;

namespace {

// What the progress and track bars take from the catalogue.
TCatalogueProperties BarEntries() {
  // These entries are shared by TProgressBar and TTrackBar, so a name added or removed here
  // changes what both bars read and write. TabStop is left out because the two bars list it
  // differently: the progress bar takes the catalogue entry as it is, and the track bar records a
  // default of true. Anything that only one bar should publish belongs in that bar's own
  // VCL_PUBLISHED list, not here.
  return common({"Align", "Anchors", "BiDiMode", "Color", "Constraints", "DragCursor", "DragKind", "DragMode",
                 "Enabled", "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
                 "StyleElements", "StyleName", "Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove",
                 "OnMouseUp", "OnMouseEnter", "OnMouseLeave", "OnContextPopup", "OnResize", "Ctl3D",
                 "DoubleBuffered", "Padding", "ParentBackground", "ParentCtl3D", "ParentDoubleBuffered", "TabOrder",
                 "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"});
}

}  // namespace

// Min and Max come before Position, while Step, MarqueeInterval and State follow it freely. The
// recorded defaults give a range of 0 to 100, with Position 0, Step 10 and MarqueeInterval 10, and
// clDefault for both colours. BarColor and BackgroundColor carry typeName TColor, which names
// their type as the colour type rather than leaving it to the getter's declared type. Orientation,
// Smooth and Style sit between the bounds and Position.
VCL_PUBLISHED(TProgressBar,
  BarEntries(),
  common("TabStop"),
  property("Min", &TProgressBar::Min, &TProgressBar::SetMin).defaultValue(0),
  property("Max", &TProgressBar::Max, &TProgressBar::SetMax).defaultValue(100),
  property("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation).defaultValue(pbHorizontal),
  property("Position", &TProgressBar::Position, &TProgressBar::SetPosition).defaultValue(0),
  property("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth).defaultValue(false),
  property("Style", &TProgressBar::Style, &TProgressBar::SetStyle).defaultValue(pbstNormal),
  property("MarqueeInterval", &TProgressBar::MarqueeInterval, &TProgressBar::SetMarqueeInterval)
      .defaultValue(10),
  property("BarColor", &TProgressBar::BarColor, &TProgressBar::SetBarColor)
      .typeName("TColor").defaultValue(clDefault),
  property("BackgroundColor", &TProgressBar::BackgroundColor, &TProgressBar::SetBackgroundColor)
      .typeName("TColor").defaultValue(clDefault),
  property("SmoothReverse", &TProgressBar::SmoothReverse, &TProgressBar::SetSmoothReverse).defaultValue(false),
  property("Step", &TProgressBar::Step, &TProgressBar::SetStep).defaultValue(10),
  property("State", &TProgressBar::State, &TProgressBar::SetState).defaultValue(pbsNormal));

// Max is listed before Min, and both come before Position; SelEnd likewise comes before SelStart.
// The track bar's range defaults to 0 to 10, unlike the progress bar's 0 to 100, with LineSize 1,
// PageSize 2, Frequency 1 and ThumbLength 20. TabStop is recorded with a default of true. OnChange
// is the only event here beyond those in BarEntries.
VCL_PUBLISHED(TTrackBar,
  BarEntries(),
  common("TabStop").defaultValue(true),
  property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).defaultValue(1),
  property("Max", &TTrackBar::Max, &TTrackBar::SetMax).defaultValue(10),
  property("Min", &TTrackBar::Min, &TTrackBar::SetMin).defaultValue(0),
  property("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation).defaultValue(trHorizontal),
  property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).defaultValue(2),
  property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).defaultValue(1),
  property("Position", &TTrackBar::Position, &TTrackBar::SetPosition).defaultValue(0),
  property("PositionToolTip", &TTrackBar::PositionToolTip, &TTrackBar::SetPositionToolTip)
      .defaultValue(ptNone),
  property("SliderVisible", &TTrackBar::SliderVisible, &TTrackBar::SetSliderVisible).defaultValue(true),
  property("SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd).defaultValue(0),
  property("SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart).defaultValue(0),
  property("ShowSelRange", &TTrackBar::ShowSelRange, &TTrackBar::SetShowSelRange).defaultValue(true),
  property("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength).defaultValue(20),
  property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks).defaultValue(tmBottomRight),
  property("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle).defaultValue(tsAuto),
  property("OnChange", &TTrackBar::OnChange));

// A status panel takes no catalogue entries, only its own properties. BiDiMode is marked
// stored(false), so it is never written to the file, while ParentBiDiMode is recorded with a
// default of true. Text is the only property here with no recorded default, and Width defaults to
// 50.
VCL_PUBLISHED(TStatusPanel,
  property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).defaultValue(taLeftJustify),
  property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).defaultValue(pbLowered),
  property("BiDiMode", &TStatusPanel::BiDiMode, &TStatusPanel::SetBiDiMode).stored(false),
  property("ParentBiDiMode", &TStatusPanel::ParentBiDiMode, &TStatusPanel::SetParentBiDiMode).defaultValue(true),
  property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle).defaultValue(psText),
  property("Text", &TStatusPanel::Text, &TStatusPanel::SetText),
  property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).defaultValue(50));

// A status bar sits at the bottom in the button face colour, with a font of its own.
VCL_PUBLISHED(TStatusBar,
  common("Align").defaultValue(alBottom),
  common({"Anchors", "BiDiMode"}),
  common("Color").defaultValue(clBtnFace),
  common({"Constraints", "DragCursor", "DragKind", "DragMode", "Enabled"}),
  common("Font").stored(&TStatusBar::IsFontStored),
  common("ParentBiDiMode"),
  common("ParentColor").defaultValue(false),
  common("ParentFont").defaultValue(false),
  common({"ParentShowHint", "PopupMenu", "ShowHint", "StyleElements", "StyleName", "Visible", "OnClick",
          "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseEnter", "OnMouseLeave", "OnContextPopup",
          "OnResize"}),
  property("AutoHint", &TStatusBar::AutoHint, &TStatusBar::SetAutoHint).defaultValue(false),
  common({"BorderWidth", "DoubleBuffered", "ParentDoubleBuffered"}),
  property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels),
  property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).defaultValue(false),
  property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText),
  property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).defaultValue(true),
  property("UseSystemFont", &TStatusBar::UseSystemFont, &TStatusBar::SetUseSystemFont).defaultValue(true),
  property("OnCreatePanelClass", &TStatusBar::OnCreatePanelClass),
  property("OnDrawPanel", &TStatusBar::OnDrawPanel),
  property("OnHint", &TStatusBar::OnHint));

// The up-down's OnClick names its button: it is the up-down's own, not the catalogue's.
VCL_PUBLISHED(TUpDown,
  property("AlignButton", &TCustomUpDown::AlignButton, &TCustomUpDown::SetAlignButton).defaultValue(udRight),
  common("Anchors"),
  property("Associate", &TCustomUpDown::Associate, &TCustomUpDown::SetAssociate),
  property("ArrowKeys", &TCustomUpDown::ArrowKeys, &TCustomUpDown::SetArrowKeys).defaultValue(true),
  common({"DoubleBuffered", "Enabled", "Hint"}),
  property("Min", &TCustomUpDown::Min, &TCustomUpDown::SetMin).defaultValue(0),
  property("Max", &TCustomUpDown::Max, &TCustomUpDown::SetMax).defaultValue(100),
  property("Increment", &TCustomUpDown::Increment, &TCustomUpDown::SetIncrement).defaultValue(1),
  common("Constraints"),
  property("Orientation", &TCustomUpDown::Orientation, &TCustomUpDown::SetOrientation).defaultValue(udVertical),
  common({"ParentDoubleBuffered", "ParentShowHint", "PopupMenu"}),
  property("Position", &TCustomUpDown::Position, &TCustomUpDown::SetPosition).defaultValue(0),
  common({"ShowHint", "StyleElements", "StyleName", "TabOrder", "TabStop"}),
  property("Thousands", &TCustomUpDown::Thousands, &TCustomUpDown::SetThousands).defaultValue(true),
  common("Visible"),
  property("Wrap", &TCustomUpDown::Wrap, &TCustomUpDown::SetWrap).defaultValue(false),
  property("OnChanging", &TCustomUpDown::OnChanging),
  property("OnChangingEx", &TCustomUpDown::OnChangingEx),
  property("OnClick", &TCustomUpDown::OnClick),
  common({"OnContextPopup", "OnEnter", "OnExit", "OnMouseActivate", "OnMouseDown", "OnMouseEnter", "OnMouseLeave",
          "OnMouseMove", "OnMouseUp"}));

}  // namespace vcl
