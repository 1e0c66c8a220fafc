/*
 * Paints the group box's background while the window background is erased, using the gradient, the
 * active style's panel colour or a solid fill. When PartialBackground is on, it first lets the
 * parent's background show and then fills only the rectangle inside the frame. Paint draws the
 * frame with the caption rectangle clipped out, and draws the caption after a gap that the caption
 * check box fills. TVkGroupCheckBox keeps the check box's settings and makes the real TVkCheckBox
 * child only while visible. On each toggle it runs Enable over all descendants and records the
 * children it changed, so the opposite toggle restores just those. The constructor makes base
 * settings objects that AfterConstruction swaps for a descendant's, and BeforeDestruction frees
 * the settings before the children go.
 */
#include "base/VktCtrlsGroups.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "base/VktCtrlsPanels.h"
#include "platform/rtl/Math.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Forms.h"

namespace VktCtrls {

namespace {

// Pixels at 96 PPI, scaled with MulDiv: at 144 PPI the caption starts 8 * 144 / 96 = 12 pixels
// from the side.
constexpr Integer CaptionIndent96 = 8;
// Side of the unstyled check box at 96 PPI; at 120 PPI it becomes MulDiv(13, 120, 96) = 16.
constexpr Integer UnstyledBoxSize96 = 13;

// A text shorter than prefix compares a shorter piece against prefix and so is never equal.
bool StartsWith(const String& text, const String& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

// ---- TVkGroupCheckBox -----------------------------------------------------------------------

TVkGroupCheckBox::TVkGroupCheckBox(TVkCustomGroupBox* groupBox) : FGroupBox(groupBox) {}

// The pointer is cleared before the free, so code reached while the check box is freed already
// sees Visible as false.
TVkGroupCheckBox::~TVkGroupCheckBox() {
  TVkCheckBox* box = FCheckBox;
  FCheckBox = nullptr;
  vcl::Free(box);
}

// Checked and Enabled are set before Visible, so a check box made by SetVisible(true) starts from
// the copied state, and a check box about to be hidden still passes its state into the stored
// fields.
void TVkGroupCheckBox::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TVkGroupCheckBox*>(source)) {
    SetAction(other->Action());
    SetChecked(other->Checked());
    SetEnabled(other->Enabled());
    SetVisible(other->Visible());
    return;
  }
  inherited::Assign(source);
}

// While visible, the live check box's state counts; the stored field matters only while there is
// none.
bool TVkGroupCheckBox::Checked() const { return FCheckBox ? FCheckBox->State() == cbChecked : FChecked; }

void TVkGroupCheckBox::SetChecked(bool value) {
  // An equal value changes nothing, so no click and no enabling pass happen.
  if (value == Checked()) return;
  if (FCheckBox)
    FCheckBox->SetChecked(value);  // its click runs Changed
  else
    FChecked = value;
}

bool TVkGroupCheckBox::Enabled() const { return FCheckBox ? FCheckBox->Enabled() : FEnabled; }

void TVkGroupCheckBox::SetEnabled(bool value) {
  if (value == Enabled()) return;
  if (FCheckBox)
    FCheckBox->SetEnabled(value);
  else
    FEnabled = value;
}

void TVkGroupCheckBox::SetVisible(bool value) {
  if (value == Visible()) return;
  if (value) {
    // Owned by the group box, so the group box's Notification hears when it is freed.
    TVkCheckBox* box = TVkCheckBox::Create(FGroupBox);
    // Part of the group box: form files never hold it as a component of its own.
    box->SetSubComponent(true);
    FCheckBox = box;
    box->SetParent(FGroupBox);
    box->SetTabStop(false);
    // Placement depends on the group's PPI, style, header font and caption; see Update.
    Update();
    box->SetChecked(FChecked);
    box->SetEnabled(FEnabled);
    // Hooked only after the stored state is set, so making the box visible runs no enabling pass
    // and does not fire OnCheckBoxChanged.
    box->OnClick = TNotifyEvent(this, &TVkGroupCheckBox::Changed);
  } else {
    // The live state goes into the fields before the box is freed, so Checked and Enabled survive
    // hiding.
    FChecked = Checked();
    FEnabled = Enabled();
    TVkCheckBox* box = FCheckBox;
    FCheckBox = nullptr;
    box->Free();
  }
  // Paint leaves room for the box in the frame and caption, so the group repaints in both
  // directions.
  FGroupBox->Invalidate();
}

bool TVkGroupCheckBox::SaveListHolds(TControl* control) const {
  return std::find(FSaveList.begin(), FSaveList.end(), control) != FSaveList.end();
}

// Starts the pass at the group box itself, the only call where the save list is started or ended.
void TVkGroupCheckBox::Changed(TObject*) {
  Enable(FGroupBox);
  FGroupBox->CheckBoxChanged();
}

// With caDisable an unchecked box applies: every enabled descendant is recorded and disabled.
// Checking again restores: only recorded children that are still disabled are enabled, and the
// list is dropped. Children disabled before the pass are never recorded, so they stay disabled.
// caEnable works the other way round. Nothing happens while designing, with caNone, or when the
// control has no children.
void TVkGroupCheckBox::Enable(TWinControl* control) {
  if (FAction == caNone || FGroupBox->ComponentState().Contains(csDesigning) || !control ||
      control->ControlCount() == 0)
    return;
  const bool state = Checked();
  const bool actionValue = FAction == caEnable;
  const bool applying = state == actionValue;
  // Nested calls for windowed children share the list; only the outermost call starts or ends it.
  const bool topLevel = control == FGroupBox;
  if (topLevel && applying) {
    FSaveList.clear();
    FHasSaveList = true;
  }
  // Runs at scope exit, so the list is dropped at the end of a restoring pass even if a child's
  // SetEnabled throws.
  auto done = Finally([&] {
    if (topLevel && !applying) {
      FSaveList.clear();
      FHasSaveList = false;
    }
  });
  // Enabling a child may change nothing in the list, but take a copy to be safe from handlers.
  std::vector<TControl*> children;
  for (Integer i = 0; i < control->ControlCount(); ++i) children.push_back(control->Controls(i));
  for (TControl* child : children) {
    // The caption check box is skipped: disabling it would leave no way to toggle back.
    if (child == FCheckBox) continue;
    if (applying) {
      if (child->Enabled() != actionValue) {
        FSaveList.push_back(child);
        child->SetEnabled(state);
      }
    } else if (child->Enabled() == actionValue && FHasSaveList && SaveListHolds(child)) {
      child->SetEnabled(state);
    }
    // Descends into every windowed child, so the controls of nested containers follow as well.
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) Enable(windowed);
  }
}

// Only the applying state needs a pass after reading; the restoring state finds no save list and
// would change nothing. Changed also fires OnCheckBoxChanged.
void TVkGroupCheckBox::Loaded() {
  if (!FCheckBox || FAction == caNone) return;
  const bool applying = (FAction == caDisable && !Checked()) || (FAction == caEnable && Checked());
  if (applying) Changed(nullptr);
}

// The box takes the style's element size at the group's PPI, or the scaled unstyled size. It is
// centred on the height of '0' in the header font and moves only down: text 16 high and a box 13
// high give (16 - 13 + 1) / 2 = 2. With a caption the rectangle widens by a gap, which Paint reads
// back as the check box width.
void TVkGroupCheckBox::Update() {
  if (!FCheckBox) return;
  TVkCustomGroupBox* g = FGroupBox;
  const Integer ppi = g->CurrentPPI();
  const bool styled = g->Styled();
  TRect b;
  if (styled) {
    TSize size(0, 0);
    HDC dc = GetDC(0);
    StyleServices(g)->GetElementSize(dc, TCustomStyleServices::GetElementDetails(tbCheckBoxCheckedNormal), esActual,
                                     size, static_cast<Cardinal>(ppi));
    ReleaseDC(0, dc);
    b = TRect(0, 0, size.cx, size.cy);
  } else {
    const Integer side = MulDiv(UnstyledBoxSize96, ppi, 96);
    b = TRect(0, 0, side, side);
  }
  const TSize zero = MeasureText(g->HeaderFont(), "0");
  const Integer down = (zero.cy - b.Height() + 1) / 2;
  if (down > 0) OffsetRect(b, 0, down);
  if (!g->Caption().empty()) {
    // Gap before the caption: 3 pixels styled, else half the width of '0', and 2 more when not
    // themed.
    b.Right += styled ? 3 : zero.cx / 2;
    if (!g->Themed()) b.Right += 2;
  }
  const Integer indent = g->CaptionIndent();
  // Right to left, the box sits at the right: width 200, indent 8 and right edge 19 give left 173.
  OffsetRect(b, g->UseRightToLeftAlignment() ? g->Width() - indent - b.Right : indent, 0);
  FCheckBox->SetBoundsRect(b);
}

// ---- TVkCustomGroupBox ----------------------------------------------------------------------

TVkCustomGroupBox::TVkCustomGroupBox(TComponent* owner) : TCustomGroupBox(owner) {
  // Double buffering and no parent background: WMEraseBkgnd paints the background itself.
  SetDoubleBuffered(true);
  SetParentBackground(false);
  // Qualified calls run the base factories here; AfterConstruction then calls the overrides.
  FGradient = TVkCustomGroupBox::CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVkCustomGroupBox::GradientChanged);
  FCheckBox = TVkCustomGroupBox::CreateCheckBox();
}

// Virtual calls now reach the most derived factories, so a descendant's gradient and check box
// settings can replace the base ones made in the constructor.
void TVkCustomGroupBox::AfterConstruction() {
  inherited::AfterConstruction();
  TakeFactoryGradient(FGradient, CreateGradient());
  // Likewise a descendant's caption check box settings take over the first ones.
  TVkGroupCheckBox* made = CreateCheckBox();
  // A new object of the same class is dropped. One of another class first copies the old settings,
  // is swapped in, and the old object is then freed.
  if (made->ClassType() == FCheckBox->ClassType()) {
    made->Free();
  } else {
    made->Assign(FCheckBox);
    std::swap(made, FCheckBox);
    made->Free();
  }
}

void TVkCustomGroupBox::BeforeDestruction() {
  // The caption check box goes before the children are taken down.
  FreeAndNil(FCheckBox);
  inherited::BeforeDestruction();
}

TVkCustomGroupBox::~TVkCustomGroupBox() {
  FreeAndNil(FCheckBox);
  FreeAndNil(FGradient);
}

TVkGroupCheckBox* TVkCustomGroupBox::CreateCheckBox() { return TVkGroupCheckBox::Create(this); }

TVkGradient* TVkCustomGroupBox::CreateGradient() { return VktGraph::TVkGradientBackground::Create(this); }

// Copies settings only: value stays the caller's, and FCheckBox stays the same object.
void TVkCustomGroupBox::SetCheckBox(TVkGroupCheckBox* value) {
  if (FCheckBox) FCheckBox->Assign(value);
}

void TVkCustomGroupBox::SetGradient(TVkGradient* value) {
  if (FGradient) FGradient->AssignSettings(value);
}

void TVkCustomGroupBox::SetPartialBackground(bool value) {
  if (value == FPartialBackground) return;
  FPartialBackground = value;
  Invalidate();
}

void TVkCustomGroupBox::GradientChanged(TObject*) { Invalidate(); }

void TVkCustomGroupBox::CheckBoxChanged() {
  if (OnCheckBoxChanged) OnCheckBoxChanged(this);
}

void TVkCustomGroupBox::Loaded() {
  // Inherited first, so the children are read and loaded before the check box applies its action
  // to them.
  inherited::Loaded();
  if (FCheckBox) FCheckBox->Loaded();
}

void TVkCustomGroupBox::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // When the check box is freed from elsewhere, the settings forget it: Visible turns false, while
  // Checked and Enabled return to their stored fields.
  if (operation == opRemove && FCheckBox && component == FCheckBox->FCheckBox) FCheckBox->CheckBoxGone();
}

bool TVkCustomGroupBox::Styled() { return VktGraph::StylesEnabled(this); }

bool TVkCustomGroupBox::Themed() { return VktGraph::ThemesEnabled(this); }

Integer TVkCustomGroupBox::CaptionIndent() const { return MulDiv(CaptionIndent96, CurrentPPI(), 96); }

void TVkCustomGroupBox::UpdateCheckBox() {
  if (FCheckBox) FCheckBox->Update();
}

// ---- Background -----------------------------------------------------------------------------

bool TVkCustomGroupBox::ParentTakesPart() {
  // Styled, the parent's background shows around the frame for forms, the pack's panels and group
  // boxes, parents with csParentBackground and scroll boxes. Unstyled, it shows for any parent
  // without csParentBackground, and for a tab sheet.
  TWinControl* parent = Parent();
  if (!parent) return false;
  const bool parentBackground = parent->ControlStyle().Contains(csParentBackground);
  if (Styled())
    return parent->InheritsFrom(TCustomForm::StaticClass()) || parent->InheritsFrom(TVkCustomPanel::StaticClass()) ||
           parent->InheritsFrom(TVkCustomGroupBox::StaticClass()) || parentBackground ||
           parent->ClassName() == "TScrollBox";
  return !parentBackground || parent->ClassName() == "TTabSheet";
}

TRect TVkCustomGroupBox::PartialRect(const TRect& r, HDC dc) {
  // The full rectangle is used when the group takes its parent's background, the partial setting
  // is off, or the parent does not take part.
  if (ParentBackground() || !FPartialBackground || !ParentTakesPart()) return r;
  TRect result = r;
  const bool styled = Styled();
  const bool themed = Themed();
  // The top moves to the middle of the caption line. Unthemed, a '0' 16 high moves it by 7.
  // Themed, it moves by half the caption's height, and not at all without a caption.
  if (!themed)
    result.Top += MeasureText(HeaderFont(), "0").cy / 2 - 1;
  else if (!Caption().empty())
    result.Top += MeasureText(HeaderFont(), Caption()).cy / 2;
  // Then an inset from every side so the fill stays inside the frame: 2 classic, 1 themed, and
  // when styled 1 for styles whose name starts with Metro, else 3.
  Integer inset = 2;
  if (styled)
    inset = StartsWith(StyleServices(this)->Name(), "Metro") ? 1 : 3;
  else if (themed)
    inset = 1;
  InflateRect(result, -inset, -inset);
  // The counter keeps a nested erase, reached while the parent's background is painted, from
  // painting it again.
  if (FPartialErase == 0) {
    ++FPartialErase;
    auto lower = Finally([&] { --FPartialErase; });
    PerformEraseBackground(this, dc);
  }
  return result;
}

void TVkCustomGroupBox::PaintBackground(HDC dc) {
  TCanvas* canvas = Canvas();
  const VktGraph::TCanvasOnDC onDC(canvas, Font(), dc);
  // The fill covers only the partial rectangle; PartialRect has already painted the parent's
  // background into dc around it.
  const TRect r = PartialRect(ClientRect(), dc);
  if (Styled()) {
    FGradient->FillStyleRect(canvas, r, StyleServices(this)->GetStyleColor(scPanel));
  } else if (FPartialBackground && !FGradient->IsActive(true)) {
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(r);
  } else {
    FGradient->FillRect(canvas, r, Color(), false, false);
  }
}

void TVkCustomGroupBox::WMEraseBkgnd(TWMEraseBkgnd& message) {
  // Without a gradient there is nothing of its own to paint, so the default erase runs.
  if (!FGradient) {
    Inherited(message);
    return;
  }
  const HDC dc = message.DC();
  // An erase whose WParam equals its LParam is treated as the one into the double buffer.
  const bool bufferErase = static_cast<LPARAM>(message.WParam) == message.LParam;
  const bool designing = ComponentState().Contains(csDesigning);
  // Own painting needs something to paint and no parent background; with double buffering it waits
  // for the buffered erase, except while designing.
  const bool ownPainting = (FGradient->IsActive(true) || FPartialBackground || Styled()) && !ParentBackground() &&
                           (!DoubleBuffered() || bufferErase || designing);
  if (ownPainting) {
    PaintBackground(dc);
    message.Result = 1;
  } else if (ParentBackground() && DoubleBuffered() && !bufferErase) {
    message.Result = 1;
  } else if (!Themed() && ParentBackground()) {
    message.Result = static_cast<LRESULT>(VktGraph::ClearBackground(this, dc));
  } else if (!Themed() && designing) {
    FillRect(dc, ClientRect(), Brush()->Handle());
    message.Result = 1;
  } else {
    Inherited(message);
  }
}

// ---- Frame and caption ----------------------------------------------------------------------

void TVkCustomGroupBox::Paint() {
  // The check box is placed again before its width is read; that width includes the gap to the
  // caption and sizes the caption rectangle.
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(HeaderFont());
  Integer checkWidth = 0;
  if (FCheckBox && FCheckBox->Visible()) {
    FCheckBox->Update();
    checkWidth = FCheckBox->CheckBox()->Width();
  }
  const String caption = Caption();
  const bool rtl = UseRightToLeftAlignment();
  const Integer indent = CaptionIndent();
  const HDC dc = canvas->Handle();
  const Integer ppi = CurrentPPI();
  // The caption rectangle leaves the check box's width in front of the text.
  auto textPart = [&](TRect r) {
    if (checkWidth > 0) {
      if (rtl)
        r.Right -= checkWidth;
      else
        r.Left += checkWidth;
    }
    return r;
  };
  // The frame is drawn with the caption rectangle left out.
  auto outsideCaption = [&](const TRect& captionRect, const std::function<void()>& draw) {
    // SaveDC and RestoreDC limit the excluded caption rectangle to the frame drawing, so the
    // caption drawn afterwards is not clipped.
    const Integer saved = SaveDC(dc);
    auto restore = Finally([&] { RestoreDC(dc, saved); });
    if (!captionRect.IsEmpty())
      ExcludeClipRect(dc, captionRect.Left, captionRect.Top, captionRect.Right, captionRect.Bottom);
    draw();
  };

  if (Themed()) {
    TRect cr;
    if (!caption.empty()) {
      const TSize extent = canvas->TextExtent(caption);
      // A 60 x 16 caption with a 19-wide box at indent 8 gives (8, 0, 87, 16), and the frame's top
      // at 8.
      cr = TRect(0, 0, checkWidth + extent.cx, extent.cy);
    } else if (checkWidth > 0) {
      cr = TRect(0, 0, checkWidth, canvas->TextHeight("0"));
    }
    if (!cr.IsEmpty()) OffsetRect(cr, rtl ? Width() - indent - cr.Right : indent, 0);
    const TThemedElementDetails details =
        TCustomStyleServices::GetElementDetails(Enabled() ? tbGroupBoxNormal : tbGroupBoxDisabled);
    if (ShowFrame()) {
      TRect frame = ClientRect();
      // The frame line runs through the middle of the caption. With neither caption nor box, cr is
      // empty, the top is 0 and nothing is clipped.
      frame.Top = cr.Height() / 2;
      outsideCaption(cr, [&] {
        StyleServices(this)->DrawElement(dc, details, frame, nullptr, static_cast<Cardinal>(ppi));
      });
    }
    canvas->Brush()->SetStyle(bsClear);
    if (!caption.empty()) {
      TRect text = textPart(cr);
      StyleServices(this)->DrawText(dc, details, caption, text, DrawTextBiDiModeFlags(DT_LEFT), clNone,
                                    static_cast<Cardinal>(ppi));
    }
    return;
  }

  // Classic look: h, the height of '0', sets the caption line, and the frame's top line is at h /
  // 2 - 1.
  const Integer h = canvas->TextHeight("0");
  TRect cr;
  Cardinal flags = 0;
  if (!caption.empty()) {
    flags = DrawTextBiDiModeFlags(DT_SINGLELINE);
    const Integer left = rtl ? Width() - canvas->TextWidth(caption) - indent : indent;
    cr = TRect(left, 0, left, h);
    // DT_CALCRECT measures the caption from its left edge; then the rectangle widens by the box on
    // the side before the text.
    DrawText(dc, caption, cr, flags | DT_CALCRECT);
    if (rtl)
      cr.Left -= checkWidth;
    else
      cr.Right += checkWidth;
  } else if (checkWidth > 0) {
    cr = TRect(0, 0, checkWidth, h);
    OffsetRect(cr, rtl ? Width() - indent - cr.Right : indent, 0);
  }
  if (ShowFrame()) {
    TRect frame(0, h / 2 - 1, Width(), Height());
    outsideCaption(cr, [&] {
      canvas->Brush()->SetStyle(bsSolid);
      // Etched frame: a highlight frame one pixel right and down, then a shadow frame above and
      // left of it. In a 100 x 80 group with h 16, the highlight is (1, 8, 100, 80) and the shadow
      // is (0, 7, 99, 79).
      if (Ctl3D()) {
        frame.Left += 1;
        frame.Top += 1;
        canvas->Brush()->SetColor(clBtnHighlight);
        canvas->FrameRect(frame);
        OffsetRect(frame, -1, -1);
        canvas->Brush()->SetColor(clBtnShadow);
      } else {
        canvas->Brush()->SetColor(clWindowFrame);
      }
      canvas->FrameRect(frame);
    });
  }
  canvas->Brush()->SetStyle(bsClear);
  if (!caption.empty()) {
    TRect text = textPart(cr);
    SetBkMode(dc, TRANSPARENT);
    // A disabled group box shows its caption greyed, as its themed and styled looks do: a
    // caption in the enabled colour would tell the user its controls can be used.
    SetTextColor(dc, ColorToRGB(Enabled() ? HeaderFont()->Color() : clGrayText));
    DrawText(dc, caption, text, flags);
  }
}

// ---- Messages -------------------------------------------------------------------------------

void TVkCustomGroupBox::CMBiDiModeChanged(TMessage& message) {
  Inherited(message);
  // Direction sets the box's side, and font, caption and style change its size, centring and gap,
  // so each of these messages places it again.
  UpdateCheckBox();
}

void TVkCustomGroupBox::CMFontChanged(TMessage& message) {
  Inherited(message);
  UpdateCheckBox();
}

void TVkCustomGroupBox::CMTextChanged(TMessage& message) {
  Inherited(message);
  UpdateCheckBox();
}

void TVkCustomGroupBox::CMStyleChanged(TMessage& message) {
  Inherited(message);
  UpdateCheckBox();
}

void TVkCustomGroupBox::CMInvalidate(TCMInvalidate& message) {
  Inherited(message);
  // Requests coming from a child are not passed back down. Otherwise, children showing this
  // background are invalidated with it.
  if (!HandleAllocated() || message.FromChild()) return;
  for (Integer i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    auto* group = dynamic_cast<TVkCustomGroupBox*>(child);
    // Child group boxes with their own partial background show this group's background around
    // their frame, so they repaint with it.
    if ((group && !group->ParentBackground() && group->PartialBackground()) || VktGraph::NeedsInvalidate(child))
      child->Invalidate();
  }
}

void TVkCustomGroupBox::WMMove(TWMMove& message) {
  Inherited(message);
  // Classic with parent background, what is drawn depends on the position, so a move repaints it.
  if (!Themed() && ParentBackground()) Invalidate();
}

}  // namespace VktCtrls
