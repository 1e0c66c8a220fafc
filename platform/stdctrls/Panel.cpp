/*
 * Implements the panel. Property setters check and store their values, then call Realign when the
 * value changes the frame (and so the client area that AdjustClientRect gives to children), and
 * then repaint. Paint takes its colours from PanelColors and lets PaintFrame draw the outer bevel,
 * the border band and the inner bevel while shrinking the rect. It then fills the inside unless
 * the parent's background shows, and draws the caption in what is left. FrameWidth is shared by
 * AdjustClientRect and the resize handler, which repaints either the whole panel or only the frame
 * bands.
 */
#include "platform/stdctrls/Panel.h"

#include <algorithm>

#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

// A new panel is 185 by 41 at the origin, with its own clBtnFace colour rather than the parent's.
// csOpaque is not in the initial style.
TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                   csReplicatable, csPannable, csGestures, csParentBackground};
  SetBounds(0, 0, 185, 41);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetUseDockManager(true);
}

void TCustomPanel::SetParentBackground(bool value) {
  // csOpaque is always the opposite of value, and it is set before the inherited setter runs.
  if (value) FControlStyle.Exclude(csOpaque);
  else FControlStyle.Include(csOpaque);
  inherited::SetParentBackground(value);
}

void TCustomPanel::SetBevelInner(TPanelBevel value) {
  // The range check throws before any field changes, so an invalid bevel leaves the panel as it
  // was.
  if (value < bvNone || value > bvSpace) throw EInvalidOperation("Invalid bevel");
  if (FPanelBevelInner == value) return;
  FPanelBevelInner = value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TPanelBevel value) {
  if (value < bvNone || value > bvSpace) throw EInvalidOperation("Invalid bevel");
  if (FPanelBevelOuter == value) return;
  FPanelBevelOuter = value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(Integer value) {
  // Bevel width must be at least 1, while the border may be 0. Both change FrameWidth, hence the
  // Realign before the repaint; the alignment and caption setters only repaint.
  CheckPropertyRange("BevelWidth", value, 1, MaxControlExtent);
  if (FBevelWidth == value) return;
  FBevelWidth = value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderWidth(Integer value) {
  CheckPropertyRange("BorderWidth", value, 0, MaxControlExtent);
  if (FPanelBorderWidth == value) return;
  FPanelBorderWidth = value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment value) {
  if (FVerticalAlignment == value) return;
  FVerticalAlignment = value;
  Invalidate();
}

void TCustomPanel::SetShowCaption(bool value) {
  if (FShowCaption == value) return;
  FShowCaption = value;
  Invalidate();
}

Integer TCustomPanel::FrameWidth() const {
  // Each side loses the border plus one bevel width for each bevel that is not bvNone. Example: a
  // border of 2 with both bevels of width 1 gives 4 pixels.
  Integer width = FPanelBorderWidth;
  if (FPanelBevelOuter != bvNone) width += FBevelWidth;
  if (FPanelBevelInner != bvNone) width += FBevelWidth;
  return width;
}

void TCustomPanel::AdjustClientRect(TRect& rect) {
  inherited::AdjustClientRect(rect);
  const Integer width = FrameWidth();
  // Shrinks whatever the inherited call returned by FrameWidth on every side, e.g. (0, 0, 185, 41)
  // with the default raised bevel of width 1 becomes (1, 1, 184, 40).
  InflateRect(rect, -width, -width);
}

void TCustomPanel::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // Resizes invalidate what they need (WM_WINDOWPOSCHANGED).
  params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

TCustomPanel::TPanelColors TCustomPanel::PanelColors() {
  TCustomStyleServices* services = StyleServices(this);
  TPanelColors colors{ResolvedBackgroundColor(this), services->GetSystemColor(clBtnHighlight),
                      services->GetSystemColor(clBtnShadow), Enabled() ? FFont->Color() : clGrayText};
  // Without a custom style the system colours stand. With one, the border and text colours are
  // replaced only when StyleElements includes seBorder or seFont, and a failed or clNone border
  // lookup keeps the system colour.
  if (!services->IsCustomStyleFor(this)) return colors;
  const auto bevel = TCustomStyleServices::GetElementDetails(tpPanelBevel);
  TColor c;
  if (StyleElements().Contains(seBorder)) {
    if (services->GetElementColor(bevel, ecEdgeHighlightColor, c) && c != clNone) colors.Light = c;
    if (services->GetElementColor(bevel, ecEdgeShadowColor, c) && c != clNone) colors.Dark = c;
  }
  if (StyleElements().Contains(seFont))
    colors.Text = services->GetStyleFontColor(Enabled() ? sfPanelTextNormal : sfPanelTextDisabled);
  return colors;
}

void TCustomPanel::Paint() {
  const TPanelColors colors = PanelColors();
  TRect r = ClientRect();
  // PaintFrame leaves r inside the frame, so the fill and the caption use only the inner area.
  PaintFrame(r, colors);
  if (!ShowsParentBackground(this)) {
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(colors.Base);
    Canvas()->FillRect(r);
  }
  if (FShowCaption && !Caption().empty()) PaintCaption(r, colors);
}

void TCustomPanel::PaintFrame(TRect& rect, const TPanelColors& colors) {
  TCanvas* canvas = Canvas();
  auto bevel = [&](TPanelBevel cut) {
    if (cut == bvNone) return;
    // A lowered bevel swaps light and dark compared with a raised one; bvSpace takes the raised
    // branch.
    if (cut == bvLowered)
      Frame3D(canvas, rect, colors.Dark, colors.Light, FBevelWidth);
    else
      Frame3D(canvas, rect, colors.Light, colors.Dark, FBevelWidth);
  };
  bevel(FPanelBevelOuter);
  // While the parent's background shows, the border band is skipped rather than painted, so that
  // background stays visible there.
  if (ShowsParentBackground(this))
    InflateRect(rect, -FPanelBorderWidth, -FPanelBorderWidth);
  else
    Frame3D(canvas, rect, colors.Base, colors.Base, FPanelBorderWidth);
  bevel(FPanelBevelInner);
}

Cardinal TCustomPanel::CaptionFlags() {
  Cardinal flags = DT_EXPANDTABS | DT_SINGLELINE;
  // Any horizontal alignment other than left or right justify centres, and any vertical one other
  // than top or bottom centres.
  switch (FAlignment) {
    case taLeftJustify: flags |= DT_LEFT; break;
    case taRightJustify: flags |= DT_RIGHT; break;
    default: flags |= DT_CENTER; break;
  }
  switch (FVerticalAlignment) {
    case taAlignTop: flags |= DT_TOP; break;
    case taAlignBottom: flags |= DT_BOTTOM; break;
    default: flags |= DT_VCENTER; break;
  }
  return DrawTextBiDiModeFlags(flags);
}

void TCustomPanel::PaintCaption(const TRect& rect, const TPanelColors& colors) {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(FFont);
  // A clear brush keeps the background already painted behind the text.
  canvas->Brush()->SetStyle(bsClear);
  HDC dc = canvas->Handle();
  TRect r = rect;
  TCustomStyleServices* services = StyleServices(this);
  // Under a custom style the style draws the caption in colors.Text and the method returns early.
  // Otherwise the plain DrawText uses colors.Text, set as the text colour.
  if (services->IsCustomStyleFor(this)) {
    services->DrawText(dc, TCustomStyleServices::GetElementDetails(tpPanelBackground), Caption(), r, CaptionFlags(),
                       colors.Text, static_cast<Cardinal>(FCurrentPPI));
    return;
  }
  SetTextColor(dc, ColorToRGB(colors.Text));
  ::vcl::DrawText(dc, Caption(), r, CaptionFlags());
}

void TCustomPanel::WMEraseBkgnd(TWMEraseBkgnd& message) {
  message.Result = EraseContainerBackground(this, message.DC(), message.LParam);
}

void TCustomPanel::WMWindowPosChanged(TWMWindowPosChanged& message) {
  const Integer oldWidth = Width(), oldHeight = Height();
  auto alive = AliveToken();
  // The alive token tells whether the panel survived the inherited handling. If it did not, or
  // there is no handle, nothing more is done.
  Inherited(message);
  if (!*alive || !FHandle) return;
  // With FullRepaint, or with any caption, the whole panel is repainted.
  if (FFullRepaint || !Caption().empty()) {
    Invalidate();
    return;
  }
  // Only the frame moves: repaint the right and bottom bands, old and new.
  const Integer band = FrameWidth();
  if (band == 0) return;
  const TRect client = ClientRect();
  // Each band starts one frame width inside the smaller of the old and new edges, so it covers
  // both the old frame line and the new one. Example: when the width goes from 100 to 120 with a
  // frame of 2, the right band runs from 98 to 120.
  const Integer right = std::min(oldWidth, client.Right) - band;
  const Integer bottom = std::min(oldHeight, client.Bottom) - band;
  const TRect rightBand(right, 0, client.Right, client.Bottom);
  const TRect bottomBand(0, bottom, client.Right, client.Bottom);
  InvalidateRect(FHandle, &rightBand, true);
  InvalidateRect(FHandle, &bottomBand, true);
}

void TCustomPanel::CMTextChanged(TMessage& message) {
  Inherited(message);
  // Text and border changes repaint the whole panel after the inherited handling.
  Invalidate();
}

void TCustomPanel::CMBorderChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
}

}  // namespace vcl
