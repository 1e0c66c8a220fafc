// The platform's hooks for its standard controls: how each kind is painted under a custom style.
// They learn the control's state the way the platform's controls answer it: BM_GETCHECK and
// BM_GETSTATE for buttons, the track-bar messages for the position.
#include <algorithm>

#include "platform/styles/StyleHooks.h"

namespace vcl {

namespace {

// The controls give their density as a signed value, and the style services take a Cardinal; every
// draw and measure call in this file passes its density through this cast.
Cardinal PpiOf(TWinControl* control) { return static_cast<Cardinal>(control->CurrentPPI()); }

// The element's natural size, or `fallback` scaled to the control.
TSize ElementSize(TCustomStyleServices* style, HDC dc, const TThemedElementDetails& details, TWinControl* control,
                  TSize fallback) {
  // The style's actual size at the control's density is preferred. Only when GetElementSize fails
  // is `fallback` used, passed through the control's ScaleValue.
  TSize size;
  if (style->GetElementSize(dc, details, esActual, size, PpiOf(control))) return size;
  return control->ScaleValue(fallback);
}

}  // namespace

// ---- Buttons -------------------------------------------------------------------------------------

TButtonStyleHook::TButtonStyleHook(TWinControl* control) : TMouseTrackControlStyleHook(control) {
  // With paint overridden, the base hook's WM_PAINT handler draws the button. With erase
  // overridden, WM_ERASEBKGND is answered by the hook as well, so the control draws neither.
  SetOverridePaint(true);
  SetOverrideEraseBkgnd(true);
}

void TButtonStyleHook::Paint(TCanvas* canvas) {
  TWinControl* c = Control();
  // The pushed state is read from the control through BM_GETSTATE rather than from mouse messages
  // the hook would have to track.
  const bool pressed = (c->Perform(BM_GETSTATE) & BST_PUSHED) != 0;
  TThemedButton state = tbPushButtonNormal;
  // The first matching condition wins: disabled outranks pressed, pressed outranks hot, and hot
  // outranks focus. So a focused button under the mouse is drawn hot, and a focused button
  // elsewhere takes the defaulted look.
  if (!c->Enabled()) state = tbPushButtonDisabled;
  else if (pressed) state = tbPushButtonPressed;
  else if (MouseInControl()) state = tbPushButtonHot;
  else if (c->Focused()) state = tbPushButtonDefaulted;
  const TThemedElementDetails details = TCustomStyleServices::GetElementDetails(state);
  const TRect r = ClientRect();
  HDC dc = canvas->Handle();
  StyleServices()->DrawElement(dc, details, r, nullptr, PpiOf(c));
  TRect content;
  // The caption goes inside the element's content rectangle, which keeps it clear of the style's
  // borders, centred on one line.
  StyleServices()->GetElementContentRect(dc, details, r, content, PpiOf(c));
  DrawControlText(canvas, details, c->Caption(), content, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

TBitBtnStyleHook::TBitBtnStyleHook(TWinControl* control) : TButtonStyleHook(control) {}

// ---- Check boxes and radio buttons ---------------------------------------------------------------

TCheckBoxStyleHook::TCheckBoxStyleHook(TWinControl* control) : TMouseTrackControlStyleHook(control) {
  SetOverridePaint(true);
  SetOverrideEraseBkgnd(true);
}

// The group's first member is picked by check state, then an offset picks normal, hot, pressed or
// disabled, relying on those four following each other in TThemedButton. Example: a checked box
// under the mouse gives tbCheckBoxCheckedNormal + 1. Any check value other than checked or
// indeterminate counts as unchecked.
TThemedElementDetails TCheckBoxStyleHook::BoxDetails(Integer checkState) {
  TWinControl* c = Control();
  // Each check state has four members: normal, hot, pressed, disabled.
  const Integer first = checkState == BST_CHECKED         ? tbCheckBoxCheckedNormal
                        : checkState == BST_INDETERMINATE ? tbCheckBoxMixedNormal
                                                          : tbCheckBoxUncheckedNormal;
  Integer offset = 0;
  if (!c->Enabled()) offset = 3;
  else if (c->Perform(BM_GETSTATE) & BST_PUSHED) offset = 2;
  else if (MouseInControl()) offset = 1;
  return TCustomStyleServices::GetElementDetails(static_cast<TThemedButton>(first + offset));
}

void TCheckBoxStyleHook::Paint(TCanvas* canvas) {
  TWinControl* c = Control();
  // BM_GETCHECK gives the check state the box glyph is chosen from; pushed and hot are read
  // separately in BoxDetails.
  const Integer checkState = static_cast<Integer>(c->Perform(BM_GETCHECK));
  const TThemedElementDetails box = BoxDetails(checkState);
  HDC dc = canvas->Handle();
  const TRect r = ClientRect();
  // Without a size from the style, the box falls back to a 13 by 13 size scaled to the control.
  const TSize size = ElementSize(StyleServices(), dc, box, c, TSize(13, 13));
  const bool rightToLeft = c->UseRightToLeftAlignment();
  // The box is centred vertically with integer division. Example: a 24-pixel client and a 13-pixel
  // box give top = Top + 5.
  const Integer top = r.Top + (r.Height() - size.cy) / 2;
  // Right-to-left controls put the box against the right edge; others put it against the left.
  const TRect boxRect = rightToLeft ? Bounds(r.Right - size.cx, top, size.cx, size.cy) : Bounds(r.Left, top, size.cx, size.cy);
  StyleServices()->DrawElement(dc, box, boxRect, nullptr, PpiOf(c));
  const Integer gap = c->ScaleValue(4);
  // The label takes the rest of the width, a scaled 4-pixel gap away from the box, on the side
  // opposite it.
  TRect text = rightToLeft ? TRect(r.Left, r.Top, boxRect.Left - gap, r.Bottom) : TRect(boxRect.Right + gap, r.Top, r.Right, r.Bottom);
  const TThemedElementDetails label =
      TCustomStyleServices::GetElementDetails(c->Enabled() ? ttlTextLabelNormal : ttlTextLabelDisabled);
  DrawControlText(canvas, label, c->Caption(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (c->Focused()) {
    TRect focus = text;
    // DT_CALCRECT only measures: `focus` keeps its top-left corner and gets the caption's width
    // and height, with nothing drawn.
    DrawControlText(canvas, label, c->Caption(), focus, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The frame wraps the measured caption with one pixel on each side and is centred vertically
    // like the DT_VCENTER text, so it hugs the words rather than the whole label area.
    focus = Bounds(text.Left - 1, r.Top + (r.Height() - focus.Height()) / 2 - 1, focus.Width() + 2, focus.Height() + 2);
    canvas->DrawFocusRect(focus);
  }
}

TRadioButtonStyleHook::TRadioButtonStyleHook(TWinControl* control) : TCheckBoxStyleHook(control) {}

// Radio buttons have no mixed group, so BST_INDETERMINATE falls to the unchecked glyph; the same
// four-step offset as for check boxes picks the state.
TThemedElementDetails TRadioButtonStyleHook::BoxDetails(Integer checkState) {
  TWinControl* c = Control();
  const Integer first = checkState == BST_CHECKED ? tbRadioButtonCheckedNormal : tbRadioButtonUncheckedNormal;
  Integer offset = 0;
  if (!c->Enabled()) offset = 3;
  else if (c->Perform(BM_GETSTATE) & BST_PUSHED) offset = 2;
  else if (MouseInControl()) offset = 1;
  return TCustomStyleServices::GetElementDetails(static_cast<TThemedButton>(first + offset));
}

// ---- Group box -----------------------------------------------------------------------------------

TGroupBoxStyleHook::TGroupBoxStyleHook(TWinControl* control) : TStyleHook(control) {
  SetOverridePaint(true);
  SetOverrideEraseBkgnd(true);
}

void TGroupBoxStyleHook::Paint(TCanvas* canvas) {
  TWinControl* c = Control();
  const TRect r = ClientRect();
  const String caption = c->Caption();
  // The height of a sample text sets the caption band. The frame starts half a band down, so its
  // top line runs through the caption's middle.
  const Integer textHeight = canvas->TextHeight("Wg");
  const TThemedElementDetails frame =
      TCustomStyleServices::GetElementDetails(c->Enabled() ? tbGroupBoxNormal : tbGroupBoxDisabled);
  HDC dc = canvas->Handle();
  StyleServices()->DrawElement(dc, frame, TRect(r.Left, r.Top + textHeight / 2, r.Right, r.Bottom), nullptr, PpiOf(c));
  // Without a caption the plain frame is the whole drawing.
  if (caption.empty()) return;
  // The caption sits on a gap in the frame, filled with the background.
  const Integer indent = c->ScaleValue(8);
  TRect text = TRect(r.Left + indent, r.Top, r.Right - indent, r.Top + textHeight);
  TRect measured = text;
  DrawControlText(canvas, frame, caption, measured, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
  // The gap covers the measured caption, capped to the room between the indents, plus 2 pixels
  // each side, so the frame line stops short of the letters.
  TRect gap = TRect(text.Left - 2, r.Top, std::min(text.Right, text.Left + measured.Width()) + 2, r.Top + textHeight);
  // The gap is mirrored for right-to-left controls. Example: r spanning 0..200 and gap 6..60 give
  // a shift of 200 - 60 - 6 = 134, so the gap moves to 140..194, the same 6 pixels in from the
  // right.
  if (c->UseRightToLeftAlignment()) OffsetRect(gap, r.Right - gap.Right - (gap.Left - r.Left), 0);
  // The fill must match what is behind the frame: the style's panel colour with seClient,
  // otherwise the control's Color mapped through the style.
  const TColor background = c->StyleElements().Contains(seClient) ? StyleServices()->GetStyleColor(scPanel)
                                                                  : StyleServices()->GetSystemColor(c->Color());
  canvas->Brush()->SetColor(background);
  canvas->FillRect(gap);
  // The caption is drawn inside the filled gap, inset by the same 2 pixels added around the
  // measurement.
  TRect textRect = TRect(gap.Left + 2, gap.Top, gap.Right - 2, gap.Bottom);
  DrawControlText(canvas, frame, caption, textRect, DT_LEFT | DT_SINGLELINE);
}

// ---- Status bar and track bar --------------------------------------------------------------------

TStatusBarStyleHook::TStatusBarStyleHook(TWinControl* control) : TStyleHook(control) {
  SetOverridePaint(true);
  SetOverrideEraseBkgnd(true);
}

void TStatusBarStyleHook::Paint(TCanvas* canvas) {
  TWinControl* c = Control();
  const TRect r = ClientRect();
  HDC dc = canvas->Handle();
  const TThemedElementDetails pane = TCustomStyleServices::GetElementDetails(tsPane);
  StyleServices()->DrawElement(dc, pane, r, nullptr, PpiOf(c));
  const TThemedElementDetails gripper = TCustomStyleServices::GetElementDetails(tsGripper);
  // Without a size from the style, the gripper falls back to 12 by 12, scaled; it is drawn in the
  // client's bottom-right corner.
  const TSize grip = ElementSize(StyleServices(), dc, gripper, c, TSize(12, 12));
  StyleServices()->DrawElement(dc, gripper, TRect(r.Right - grip.cx, r.Bottom - grip.cy, r.Right, r.Bottom), nullptr,
                               PpiOf(c));
  const TThemedElementDetails label =
      TCustomStyleServices::GetElementDetails(c->Enabled() ? ttlTextLabelNormal : ttlTextLabelDisabled);
  const Cardinal flags = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
  // A bar that tells its parts gets a pane and a text per part; any other shows its caption.
  const Integer parts = static_cast<Integer>(c->Perform(SB_GETPARTS));
  if (parts <= 0) {
    TRect content;
    // The caption goes in the pane's content area, with the gripper's width kept free at the
    // right.
    StyleServices()->GetElementContentRect(dc, pane, TRect(r.Left, r.Top, r.Right - grip.cx, r.Bottom), content, PpiOf(c));
    DrawControlText(canvas, label, c->Caption(), content, flags);
    return;
  }
  for (Integer part = 0; part < parts; ++part) {
    TRect face;
    // A part whose rectangle can't be fetched is skipped, and the parts after it are still drawn.
    if (!c->Perform(SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&face))) continue;
    String text;
    c->Perform(SB_GETTEXT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&text));
    TRect content;
    StyleServices()->GetElementContentRect(dc, pane, face, content, PpiOf(c));
    // The text keeps 2 pixels from each side of its part.
    InflateRect(content, -2, 0);
    DrawControlText(canvas, label, text, content, flags);
  }
}

TTrackBarStyleHook::TTrackBarStyleHook(TWinControl* control) : TStyleHook(control) {
  SetOverridePaint(true);
  SetOverrideEraseBkgnd(true);
}

void TTrackBarStyleHook::Paint(TCanvas* canvas) {
  TWinControl* c = Control();
  const TRect r = ClientRect();
  HDC dc = canvas->Handle();
  // The orientation comes from the client's shape: a bar taller than it is wide is treated as
  // vertical.
  const bool vertical = r.Height() > r.Width();
  const TThemedElementDetails thumb = TCustomStyleServices::GetElementDetails(
      !c->Enabled() ? ttbThumbDisabled : MouseInControl() ? ttbThumbHot : c->Focused() ? ttbThumbFocused : ttbThumbNormal);
  TSize size = ElementSize(StyleServices(), dc, thumb, c, TSize(11, 21));
  // The size is taken as for a horizontal bar, 11 by 21 when the style gives none; a vertical bar
  // swaps width and height.
  if (vertical) std::swap(size.cx, size.cy);
  // The thumb's centre travels along the groove, half a thumb in from each end.
  const Integer lo = static_cast<Integer>(c->Perform(TBM_GETRANGEMIN));
  const Integer hi = static_cast<Integer>(c->Perform(TBM_GETRANGEMAX));
  // The position is clamped into the range whichever way round lo and hi come.
  const Integer pos = std::clamp(static_cast<Integer>(c->Perform(TBM_GETPOS)), std::min(lo, hi), std::max(lo, hi));
  const Integer length = vertical ? r.Height() - size.cy : r.Width() - size.cx;
  // Int64 keeps length * (pos - lo) from overflowing, and an empty or reversed range leaves the
  // thumb at the start. Example: width 200, thumb 11 wide, range 0..100, pos 50 give length 189
  // and offset 189 * 50 / 100 = 94.
  const Integer offset = hi > lo ? static_cast<Integer>(static_cast<Int64>(length) * (pos - lo) / (hi - lo)) : 0;
  // The groove is drawn only where the thumb's centre can go, half a thumb in from each end.
  const TRect track = vertical ? TRect(r.Left, r.Top + size.cy / 2, r.Right, r.Bottom - size.cy / 2)
                               : TRect(r.Left + size.cx / 2, r.Top, r.Right - size.cx / 2, r.Bottom);
  StyleServices()->DrawElement(dc, TCustomStyleServices::GetElementDetails(vertical ? ttbTrackVert : ttbTrack), track,
                               nullptr, PpiOf(c));
  // The thumb is centred across the bar and placed `offset` pixels along it from the start.
  const TRect thumbRect = vertical ? Bounds(r.Left + (r.Width() - size.cx) / 2, r.Top + offset, size.cx, size.cy)
                                   : Bounds(r.Left + offset, r.Top + (r.Height() - size.cy) / 2, size.cx, size.cy);
  StyleServices()->DrawElement(dc, thumb, thumbRect, nullptr, PpiOf(c));
}

}  // namespace vcl
