/*
 * Draws a caption in the parent's window and keeps the control fitted to it. Each setter that
 * affects the size calls AdjustBounds; the others only invalidate. TextFlags builds the drawing
 * flags once. DoDrawText serves both measuring (DT_CALCRECT) and painting, so AdjustBounds and
 * Paint measure exactly what is drawn. The focus control is a component reference, dropped in
 * Notification when that control goes away.
 */
#include "platform/stdctrls/Label.h"

#include "platform/styles/StyleServices.h"
#include "platform/rtl/ComponentReference.h"

#include "platform/stdctrls/CaptionText.h"

namespace vcl {

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle = {csSetCaption, csOpaque, csReplicatable, csClickEvents, csDoubleClicks, csCaptureMouse};
  SetBounds(0, 0, 65, 17);
  // Turned on after SetBounds, so AdjustBounds can replace the 65 by 17 default with the caption's
  // size.
  SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  Invalidate();
}

void TCustomLabel::SetEllipsisPosition(TEllipsisPosition value) {
  if (FEllipsisPosition == value) return;
  FEllipsisPosition = value;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool value) {
  if (FWordWrap == value) return;
  FWordWrap = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  if (Transparent() == value) return;
  SetTransparentStyle(FControlStyle, value);
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
  if (FShowAccelChar == value) return;
  FShowAccelChar = value;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* value) {
  // ReplaceComponentReference handles swapping the stored pointer; Notification clears it if the
  // control is removed.
  ReplaceComponentReference(this, FFocusControl, value);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::SetAutoSize(bool value) {
  // Read before the inherited call changes AutoSize, so the bounds are refitted only on a real
  // change.
  const bool changed = AutoSize() != value;
  inherited::SetAutoSize(value);
  if (changed) AdjustBounds();
}

Cardinal TCustomLabel::TextFlags() {
  // Indexed by TEllipsisPosition, so the entries follow the enum's order with epNone mapping to no
  // flag.
  static constexpr Cardinal ellipses[] = {0, DT_PATH_ELLIPSIS, DT_END_ELLIPSIS, DT_WORD_ELLIPSIS};
  Cardinal flags = CaptionTextFlags(FAlignment, FShowAccelChar);
  // Word wrapping wins over an ellipsis: an ellipsis needs DT_SINGLELINE, which would defeat the
  // wrap.
  if (FWordWrap)
    flags |= DT_WORDBREAK;
  else if (FEllipsisPosition != epNone)
    flags |= DT_SINGLELINE | ellipses[FEllipsisPosition];
  return DrawTextBiDiModeFlags(flags);
}

void TCustomLabel::DoDrawText(TRect& rect, Cardinal flags) {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  const String text = (flags & DT_CALCRECT) ? MeasuredCaption(GetLabelText()) : GetLabelText();
  HDC dc = canvas->Handle();
  // Measuring only fills rect; no colour or background mode is needed.
  if (flags & DT_CALCRECT) {
    DrawText(dc, text, rect, flags);
    return;
  }
  SetBkMode(dc, TRANSPARENT);
  if (Enabled()) {
    // Under a custom style the text takes the style's window text colour, light on a dark style.
    TCustomStyleServices* services = StyleServices(this);
    const bool styled = services->IsCustomStyleFor(this) && StyleElements().Contains(seFont);
    SetTextColor(dc, ColorToRGB(styled ? services->GetStyleFontColor(sfWindowTextNormal) : Font()->Color()));
    DrawText(dc, text, rect, flags);
    return;
  }
  // Disabled text is embossed, as the system draws it.
  TRect light = rect;
  OffsetRect(light, 1, 1);
  SetTextColor(dc, ColorToRGB(clBtnHighlight));
  DrawText(dc, text, light, flags);
  SetTextColor(dc, ColorToRGB(clBtnShadow));
  DrawText(dc, text, rect, flags);
}

void TCustomLabel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  if (!Transparent()) {
    canvas->Brush()->SetColor(StyleServices(this)->GetSystemColor(Color()));
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(r);
  }
  canvas->Brush()->SetStyle(bsClear);
  const Cardinal flags = TextFlags();
  // Worked example: a client 17 high with text measured 13 high leaves 4 free, so tlCenter moves
  // the text down 2 and tlBottom down 4.
  if (FLayout != tlTop) {
    TRect calc = r;
    DoDrawText(calc, flags | DT_CALCRECT);
    const Integer free = r.Height() - calc.Height();
    OffsetRect(r, 0, FLayout == tlBottom ? free : free / 2);
  }
  DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds() {
  // FAdjusting stops re-entry, since SetBounds below can lead back here.
  if (FAdjusting || !ShouldAutoSize(this)) return;
  FAdjusting = true;
  // Measuring needs a device context even before the label is shown, so the screen DC is lent to
  // the canvas and the canvas's own handle is put back afterwards.
  HDC dc = GetDC(0);
  TCanvas* canvas = Canvas();
  const HDC previous = canvas->HandleAllocated() ? canvas->Handle() : 0;
  canvas->SetHandle(dc);
  // Without word wrap the width starts at 0 and DT_CALCRECT widens it to the text; with wrap the
  // current width is kept and only the height grows.
  TRect r(0, 0, FWordWrap ? Width() : 0, 0);
  // Ellipsis flags are removed so the measure covers the full caption, not a shortened one.
  DoDrawText(r, (TextFlags() & ~(DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) | DT_CALCRECT);
  canvas->SetHandle(previous);
  ReleaseDC(0, dc);
  Integer left = Left();
  // Under right-to-left reading, left and right alignment trade places; centre stays.
  const TAlignment side = UseRightToLeftAlignment() && FAlignment != taCenter
                            ? (FAlignment == taLeftJustify ? taRightJustify : taLeftJustify)
                            : FAlignment;
  if (!FWordWrap) {
    // Keeps the aligned edge still. Example: width 65 and text 40 wide move left by 25 for right
    // alignment, and by 12 for centre.
    if (side == taRightJustify) left += Width() - r.Right;
    if (side == taCenter) left += (Width() - r.Right) / 2;
  }
  SetBounds(left, Top(), r.Right, r.Bottom);
  FAdjusting = false;
}

// The loaded caption and font are measured only once the form has finished reading.
void TCustomLabel::Loaded() {
  inherited::Loaded();
  AdjustBounds();
}

void TCustomLabel::CMTextChanged(TMessage&) {
  Invalidate();
  AdjustBounds();
}

void TCustomLabel::CMFontChanged(TMessage& message) {
  inherited::CMFontChanged(message);
  AdjustBounds();
}

void TCustomLabel::CMDialogChar(TCMDialogChar& message) {
  // Only an enabled label that shows accelerators reacts to its mnemonic.
  if (Enabled() && FShowAccelChar) FocusByAccelerator(FFocusControl, Caption(), message);
}

// ---- TBoundLabel --------------------------------------------------------------------------------

TBoundLabel::TBoundLabel(TComponent* owner) : TCustomLabel(owner) { SetSubComponent(true); }

void TBoundLabel::PlaceBeside(TControl* control, TLabelPosition position, Integer spacing) {
  if (!control) return;
  const TRect c = control->BoundsRect();
  switch (position) {
    case lpAbove: SetBounds(c.Left, c.Top - Height() - spacing, Width(), Height()); break;
    case lpBelow: SetBounds(c.Left, c.Bottom + spacing, Width(), Height()); break;
    // Centred vertically on the control: a control 21 high and a label 15 high put the label 3
    // below the control's top.
    case lpLeft: SetBounds(c.Left - Width() - spacing, c.Top + (c.Height() - Height()) / 2, Width(), Height()); break;
    case lpRight: SetBounds(c.Right + spacing, c.Top + (c.Height() - Height()) / 2, Width(), Height()); break;
  }
}

}  // namespace vcl
