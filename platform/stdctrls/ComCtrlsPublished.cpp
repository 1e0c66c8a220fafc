// What form files read and write of the progress bar, track bar, status bar and up-down. The
// bounds come before the position in each list, so that a position read from a file is kept.
#include "platform/rtl/Published.h"
#include "platform/stdctrls/ComCtrls.h"
#include "platform/stdctrls/ExtCtrlsPublished.h"

namespace vcl {

namespace {
using namespace published;
using extctrls_published::Join;

const detail::TPublishedRegistrar progressBarRegistration(
    TProgressBar::StaticClass(),
    Join(extctrls_published::WinControlEntries(),
         {property("Min", &TProgressBar::Min, &TProgressBar::SetMin).defaultValue(0),
          property("Max", &TProgressBar::Max, &TProgressBar::SetMax).defaultValue(100),
          property("Orientation", &TProgressBar::Orientation, &TProgressBar::SetOrientation).defaultValue(pbHorizontal),
          property("Position", &TProgressBar::Position, &TProgressBar::SetPosition).defaultValue(0),
          property("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth).defaultValue(false),
          property("Style", &TProgressBar::Style, &TProgressBar::SetStyle).defaultValue(pbstNormal),
          property("MarqueeInterval", &TProgressBar::MarqueeInterval, &TProgressBar::SetMarqueeInterval)
              .defaultValue(10),
          property("BarColor", &TProgressBar::BarColor, &TProgressBar::SetBarColor)
              .typeName("TColor")
              .defaultValue(clDefault),
          property("BackgroundColor", &TProgressBar::BackgroundColor, &TProgressBar::SetBackgroundColor)
              .typeName("TColor")
              .defaultValue(clDefault),
          property("SmoothReverse", &TProgressBar::SmoothReverse, &TProgressBar::SetSmoothReverse).defaultValue(false),
          property("Step", &TProgressBar::Step, &TProgressBar::SetStep).defaultValue(10),
          property("State", &TProgressBar::State, &TProgressBar::SetState).defaultValue(pbsNormal)}));

const detail::TPublishedRegistrar trackBarRegistration(
    TTrackBar::StaticClass(),
    Join(extctrls_published::WinControlEntries(),
         {property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).defaultValue(1),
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
          property("OnChange", &TTrackBar::OnChange)}));

const detail::TPublishedRegistrar statusPanelRegistration(
    TStatusPanel::StaticClass(),
    {property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).defaultValue(taLeftJustify),
     property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).defaultValue(pbLowered),
     property("BiDiMode", &TStatusPanel::BiDiMode, &TStatusPanel::SetBiDiMode).stored(false),
     property("ParentBiDiMode", &TStatusPanel::ParentBiDiMode, &TStatusPanel::SetParentBiDiMode).defaultValue(true),
     property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle).defaultValue(psText),
     property("Text", &TStatusPanel::Text, &TStatusPanel::SetText),
     property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth).defaultValue(50)});

const detail::TPublishedRegistrar statusBarRegistration(
    TStatusBar::StaticClass(),
    Join(extctrls_published::ControlEntries(),
         {property("AutoHint", &TStatusBar::AutoHint, &TStatusBar::SetAutoHint).defaultValue(false),
          property("BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth).defaultValue(0),
          property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered),
          property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels),
          property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel).defaultValue(false),
          property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText),
          property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).defaultValue(true),
          property("UseSystemFont", &TStatusBar::UseSystemFont, &TStatusBar::SetUseSystemFont).defaultValue(true),
          property("OnCreatePanelClass", &TStatusBar::OnCreatePanelClass),
          property("OnDrawPanel", &TStatusBar::OnDrawPanel),
          property("OnHint", &TStatusBar::OnHint)}));

// The up-down's OnClick names its button, so the control entries (with TControl's OnClick) are
// listed here one by one.
const detail::TPublishedRegistrar upDownRegistration(
    TUpDown::StaticClass(),
    {property("AlignButton", &TCustomUpDown::AlignButton, &TCustomUpDown::SetAlignButton).defaultValue(udRight),
     property("Anchors", &TControl::Anchors, &TControl::SetAnchors).defaultValue(TAnchors{akLeft, akTop}),
     property("Associate", &TCustomUpDown::Associate, &TCustomUpDown::SetAssociate),
     property("ArrowKeys", &TCustomUpDown::ArrowKeys, &TCustomUpDown::SetArrowKeys).defaultValue(true),
     property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered),
     property("Enabled", &TControl::Enabled, &TControl::SetEnabled).defaultValue(true),
     property("Hint", &TControl::Hint, &TControl::SetHint),
     property("Min", &TCustomUpDown::Min, &TCustomUpDown::SetMin).defaultValue(0),
     property("Max", &TCustomUpDown::Max, &TCustomUpDown::SetMax).defaultValue(100),
     property("Increment", &TCustomUpDown::Increment, &TCustomUpDown::SetIncrement).defaultValue(1),
     property("Constraints", &TControl::Constraints, &TControl::SetConstraints),
     property("Orientation", &TCustomUpDown::Orientation, &TCustomUpDown::SetOrientation).defaultValue(udVertical),
     property("ParentDoubleBuffered", &TWinControl::ParentDoubleBuffered, &TWinControl::SetParentDoubleBuffered)
         .defaultValue(true),
     property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).defaultValue(true),
     property("Position", &TCustomUpDown::Position, &TCustomUpDown::SetPosition).defaultValue(0),
     property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint),
     property("StyleName", &TControl::StyleName, &TControl::SetStyleName),
     property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder),
     property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).defaultValue(false),
     property("Thousands", &TCustomUpDown::Thousands, &TCustomUpDown::SetThousands).defaultValue(true),
     property("Visible", &TControl::Visible, &TControl::SetVisible).defaultValue(true),
     property("Wrap", &TCustomUpDown::Wrap, &TCustomUpDown::SetWrap).defaultValue(false),
     property("OnChanging", &TCustomUpDown::OnChanging),
     property("OnChangingEx", &TCustomUpDown::OnChangingEx),
     property("OnClick", &TCustomUpDown::OnClick),
     property("OnContextPopup", &TControl::OnContextPopup),
     property("OnEnter", &TWinControl::OnEnter),
     property("OnExit", &TWinControl::OnExit),
     property("OnMouseActivate", &TControl::OnMouseActivate),
     property("OnMouseDown", &TControl::OnMouseDown),
     property("OnMouseEnter", &TControl::OnMouseEnter),
     property("OnMouseLeave", &TControl::OnMouseLeave),
     property("OnMouseMove", &TControl::OnMouseMove),
     property("OnMouseUp", &TControl::OnMouseUp)});

}  // namespace

}  // namespace vcl
