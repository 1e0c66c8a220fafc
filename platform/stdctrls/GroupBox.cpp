/*
 * A framed container with a caption drawn in its own header font, which follows the control font
 * until a font of its own is set. The header's text height pushes the client area down, so font,
 * caption and Ctl3D changes realign and repaint. FSyncingHeaderFont marks copies made from the
 * control font, so that HeaderFontChanged can tell them apart from a font the user set.
 */
#include "platform/stdctrls/GroupBox.h"

#include "platform/rtl/Math.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

namespace {
// The caption's distance from the side, at 96 dpi.
constexpr Integer CaptionIndent = 8;
}  // namespace

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                   csReplicatable, csParentBackground, csGestures};
  FHeaderFont = TFont::Create();
  FHeaderFont->Assign(FFont);
  // The handler is attached after the first copy, so building the control does not pass through
  // HeaderFontChanged.
  FHeaderFont->OnChange = TNotifyEvent(this, &TCustomGroupBox::HeaderFontChanged);
  SetBounds(0, 0, 185, 105);
}

TCustomGroupBox::~TCustomGroupBox() { FreeAndNil(FHeaderFont); }

void TCustomGroupBox::SetHeaderFont(TFont* value) { FHeaderFont->Assign(value); }

void TCustomGroupBox::HeaderFontChanged(TObject*) {
  // Any change made outside a sync is a font of the user's own, so the header stops following the
  // control font.
  if (!FSyncingHeaderFont) FDefaultHeaderFont = false;
  Realign();
  Invalidate();
}

void TCustomGroupBox::SetDefaultHeaderFont(bool value) {
  if (FDefaultHeaderFont == value) return;
  FDefaultHeaderFont = value;
  // Turning the flag off keeps the current header font; turning it on copies the control font
  // under the sync flag, so HeaderFontChanged does not clear the flag just set.
  if (!value) return;
  FSyncingHeaderFont = true;
  auto done = Finally([&] { FSyncingHeaderFont = false; });
  FHeaderFont->Assign(FFont);
}

void TCustomGroupBox::SetShowFrame(bool value) {
  if (FShowFrame == value) return;
  FShowFrame = value;
  Invalidate();
}

void TCustomGroupBox::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  inherited::ChangeScale(m, d, isDpiChange);
  // Only a header font of its own is scaled here, since a following one is copied from FFont in
  // CMFontChanged; e.g. a height of -12 at m=144, d=96 becomes -18.
  if (m == d || FDefaultHeaderFont) return;
  FSyncingHeaderFont = true;
  auto done = Finally([&] { FSyncingHeaderFont = false; });
  FHeaderFont->SetHeight(MulDiv(FHeaderFont->Height(), m, d));
}

Integer TCustomGroupBox::HeaderTextHeight() { return MeasureText(FHeaderFont, "0").cy; }

void TCustomGroupBox::AdjustClientRect(TRect& rect) {
  inherited::AdjustClientRect(rect);
  // If the inherited rect is (0,0,185,105) and the header is 16 pixels high, the client becomes
  // (1,17,184,104), or (2,18,183,103) under Ctl3D, clear of the frame lines.
  rect.Top += HeaderTextHeight();
  InflateRect(rect, -1, -1);
  if (Ctl3D()) InflateRect(rect, -1, -1);
}

void TCustomGroupBox::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // The frame depends on the whole size: a resize repaints everything (WM_SIZE).
  params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

TThemedElementDetails TCustomGroupBox::FrameDetails() {
  return TCustomStyleServices::GetElementDetails(Enabled() ? tbGroupBoxNormal : tbGroupBoxDisabled);
}

TRect TCustomGroupBox::CaptionRect() {
  const String text = Caption();
  if (text.empty()) return TRect();
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(FHeaderFont);
  const Integer indent = ScaleValue(CaptionIndent);
  TRect r(0, 0, 0, canvas->TextHeight("0"));
  ::vcl::DrawText(canvas->Handle(), text, r, DrawTextBiDiModeFlags(DT_SINGLELINE | DT_CALCRECT));
  const Integer width = r.Width();
  const Integer left = UseRightToLeftAlignment() ? Width() - width - indent : indent;
  return TRect(left, 0, left + width, std::max(r.Height(), canvas->TextHeight("0")));
}

void TCustomGroupBox::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(FHeaderFont);
  const TRect caption = CaptionRect();
  const Integer h = canvas->TextHeight("0");
  if (FShowFrame) {
    // The frame's top runs through the middle of the caption, so the line meets the text at its
    // centre; the classic frame sits one pixel higher.
    const TRect frame = ThemeControl(this) ? TRect(0, caption.IsEmpty() ? h / 2 : caption.Height() / 2, Width(), Height())
                                           : TRect(0, h / 2 - 1, Width(), Height());
    PaintFrame(frame, caption);
  }
  if (!caption.IsEmpty()) PaintCaption(caption);
}

void TCustomGroupBox::PaintFrame(const TRect& frameRect, const TRect& captionRect) {
  TCanvas* canvas = Canvas();
  HDC dc = canvas->Handle();
  const Integer saved = SaveDC(dc);
  auto restore = Finally([&] { RestoreDC(dc, saved); });
  // The caption's rect is cut out of the clip, so the frame line stops on either side of the text;
  // RestoreDC removes the cut before the caption is drawn.
  if (!captionRect.IsEmpty())
    ExcludeClipRect(dc, captionRect.Left, captionRect.Top, captionRect.Right, captionRect.Bottom);
  if (ThemeControl(this)) {
    StyleServices(this)->DrawElement(dc, FrameDetails(), frameRect, nullptr, static_cast<Cardinal>(FCurrentPPI));
    return;
  }
  TRect r = frameRect;
  canvas->Brush()->SetStyle(bsSolid);
  // An etched frame: a highlight rect moved one pixel right and down, then a shadow rect one pixel
  // short on the right and bottom drawn over it.
  if (Ctl3D()) {
    r.Left += 1;
    r.Top += 1;
    canvas->Brush()->SetColor(clBtnHighlight);
    canvas->FrameRect(r);
    OffsetRect(r, -1, -1);
    canvas->Brush()->SetColor(clBtnShadow);
  } else {
    canvas->Brush()->SetColor(clWindowFrame);
  }
  canvas->FrameRect(r);
}

void TCustomGroupBox::PaintCaption(const TRect& captionRect) {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(FHeaderFont);
  canvas->Brush()->SetStyle(bsClear);
  const String text = Caption();
  const Cardinal flags = DrawTextBiDiModeFlags(DT_SINGLELINE);
  TRect r = captionRect;
  HDC dc = canvas->Handle();
  if (ThemeControl(this)) {
    TCustomStyleServices* services = StyleServices(this);
    TColor color = clNone;
    // Under a custom style, seFont picks the style's group-box text colour and without it clNone
    // is passed; with no custom style the colour is the header font's own, or grey when disabled.
    if (services->IsCustomStyleFor(this) && StyleElements().Contains(seFont))
      color = services->GetStyleFontColor(Enabled() ? sfGroupBoxTextNormal : sfGroupBoxTextDisabled);
    else if (!services->IsCustomStyleFor(this))
      color = Enabled() ? FHeaderFont->Color() : clGrayText;
    services->DrawText(dc, FrameDetails(), text, r, flags, color, static_cast<Cardinal>(FCurrentPPI));
    return;
  }
  SetTextColor(dc, ColorToRGB(Enabled() ? FHeaderFont->Color() : clGrayText));
  ::vcl::DrawText(dc, text, r, flags);
}

void TCustomGroupBox::WMEraseBkgnd(TWMEraseBkgnd& message) {
  message.Result = EraseContainerBackground(this, message.DC(), message.LParam);
}

void TCustomGroupBox::WMSize(TWMSize& message) {
  Inherited(message);
  Invalidate();
}

void TCustomGroupBox::CMDialogChar(TCMDialogChar& message) {
  if (IsAccel(message.CharCode(), Caption()) && CanFocus()) {
    SelectNext(nullptr, true, true);
    message.Result = 1;
    return;
  }
  Inherited(message);
}

void TCustomGroupBox::CMTextChanged(TMessage& message) {
  Inherited(message);
  Realign();
  Invalidate();
}

void TCustomGroupBox::CMFontChanged(TMessage& message) {
  // The inherited handling may destroy the control, and nothing more is done if it has.
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  if (FDefaultHeaderFont) {
    FSyncingHeaderFont = true;
    auto done = Finally([&] { FSyncingHeaderFont = false; });
    FHeaderFont->Assign(FFont);
  }
  Realign();
  Invalidate();
}

void TCustomGroupBox::CMCtl3DChanged(TMessage& message) {
  Inherited(message);
  Realign();
  Invalidate();
}

}  // namespace vcl
