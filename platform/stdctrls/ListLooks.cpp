/*
 * Works out the colours of list and combo items for the current look, and paints the pieces the
 * list controls share: the themed or styled frame in the window's non-client area and the
 * drop-down triangle. PaintListFrame takes the look that ListLookFor returns, so the inner frame
 * ring matches the item background. Two scope guards lend a DC to a canvas and return it when the
 * scope ends.
 */
#include "platform/stdctrls/ListLooks.h"

#include <algorithm>

#include "platform/styles/StyleServices.h"

namespace vcl {

TListLook ListLookFor(TWinControl* control, bool combo) {
  TListLook look;
  const bool enabled = control->Enabled();
  look.Back = control->Color();
  look.Text = control->Font()->Color();
  TCustomStyleServices* services = StyleServices(control);
  // A custom style for this control takes precedence over theming.
  if (services->IsCustomStyleFor(control)) {
    look.Kind = llStyled;
    const TStyleElements elements = control->StyleElements();
    // The style's list or combo colour applies only when StyleElements contains seClient;
    // otherwise the control's own colour is mapped through the style.
    if (elements.Contains(seClient))
      look.Back = services->GetStyleColor(combo ? (enabled ? scComboBox : scComboBoxDisabled)
                                                : (enabled ? scListBox : scListBoxDisabled));
    else
      look.Back = services->GetSystemColor(look.Back);
    if (elements.Contains(seFont)) {
      look.Text = services->GetStyleFontColor(combo ? sfComboBoxItemNormal : sfListItemTextNormal);
      look.SelText = services->GetStyleFontColor(combo ? sfComboBoxItemSelected : sfListItemTextSelected);
      look.DisabledText = services->GetStyleFontColor(combo ? sfComboBoxItemDisabled : sfListItemTextDisabled);
    } else {
      look.Text = services->GetSystemColor(look.Text);
      look.SelText = services->GetSystemColor(clHighlightText);
      look.DisabledText = services->GetSystemColor(clGrayText);
    }
    // In a custom style the selection background is always the style's highlight colour.
    look.SelBack = services->GetSystemColor(clHighlight);
  } else if (ThemeControl(control)) {
    // Themed lists keep the control's colours; only the kind changes.
    look.Kind = llThemed;
  }
  return look;
}

void PaintListFrame(TWinControl* control, const TListLook& look) {
  // Classic frames and windows without a handle are left alone.
  if (look.Kind == llClassic || !control->HandleAllocated()) return;
  const HWND window = control->Handle();
  const bool edge = (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
  const bool line = (GetWindowLong(window, GWL_STYLE) & WS_BORDER) != 0;
  // With neither a client edge nor a border there is no frame to paint.
  if (!edge && !line) return;
  TThemedEdit state = teEditTextNormal;
  if (!control->Enabled()) state = teEditTextDisabled;
  else if (control->Focused()) state = teEditTextFocused;
  TColor border = clNone;
  TCustomStyleServices* services = StyleServices(control);
  // Falls back to the style's border colour when the element gives none or gives clNone.
  if (!services->GetElementColor(TCustomStyleServices::GetElementDetails(state), ecBorderColor, border) ||
      border == clNone)
    border = services->GetStyleColor(scBorder);
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  {
    // The canvas restores the DC at the end of this block, before ReleaseDC gives it back.
    TDcCanvas canvas(dc);
    // Window coordinates from 0,0: the window DC covers the frame as well as the client area.
    TRect r(0, 0, control->Width(), control->Height());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(border);
    canvas->FrameRect(r);
    if (edge) {
      // With a client edge, the second ring one pixel in takes the item background.
      InflateRect(r, -1, -1);
      canvas->Brush()->SetColor(look.Back);
      canvas->FrameRect(r);
    }
  }
  ReleaseDC(window, dc);
}

void DrawDropArrow(TCanvas* canvas, const TRect& r, TColor color, Integer size) {
  // A triangle pointing down: `size` pixels wide at the top, half as high.
  size = std::max<Integer>(size | 1, 3);
  const Integer half = size / 2;
  const Integer left = r.Left + (r.Width() - size) / 2;
  // half + 1 is the number of rows, so the triangle is centred by its real height.
  const Integer top = r.Top + (r.Height() - (half + 1)) / 2;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  for (Integer row = 0; row <= half; ++row)
    canvas->FillRect(TRect(left + row, top + row, left + size - row, top + row + 1));
}

// SaveDC runs before the canvas takes the DC, so the destructor can undo whatever the drawing
// changed.
TDcCanvas::TDcCanvas(HDC dc) : FDC(dc), FSaved(SaveDC(dc)), FCanvas(TCanvas::Create()) { FCanvas->SetHandle(dc); }

TDcCanvas::~TDcCanvas() {
  // The handle is detached before the canvas is freed, and then the saved DC state is restored.
  FCanvas->SetHandle(0);
  FCanvas->Free();
  RestoreDC(FDC, FSaved);
}

TCanvasHandleScope::TCanvasHandleScope(TCanvas* canvas, HDC dc)
    : FCanvas(canvas), FOld(canvas->HandleAllocated() ? canvas->Handle() : 0) {
  // The handle changes only when dc differs from the one the canvas holds.
  if (FOld != dc) FCanvas->SetHandle(dc);
}

TCanvasHandleScope::~TCanvasHandleScope() {
  // Nothing to restore when the canvas still holds the old handle.
  if (FCanvas->HandleAllocated() && FCanvas->Handle() == FOld) return;
  FCanvas->SetHandle(FOld);
}

}  // namespace vcl
