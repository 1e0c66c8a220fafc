// The border: Ctl3D following the theme, the flat single border's 3-D frame by fixed style, and
// the non-client corner beside the scroll bars and the search panel's room.
#include "grid/control/DBGrid.h"
#include "grid/control/GridBorderFrame.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/stdctrls/Panel.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowStyles.h"

namespace VnDBGrids {

void BorderFrame(TWinControl* control, bool raised) {
  if (!control || !control->HandleAllocated()) return;
  HDC dc = GetWindowDC(control->Handle());
  if (!dc) return;
  auto release = Finally([&] { ReleaseDC(control->Handle(), dc); });
  TRect rect(0, 0, control->Width(), control->Height());
  DrawEdge(dc, rect, raised ? BDR_SUNKENOUTER : BDR_SUNKENINNER, BF_TOPLEFT);
  DrawEdge(dc, rect, raised ? BDR_RAISEDINNER : BDR_RAISEDOUTER, BF_BOTTOMRIGHT);
}

void TVnCustomDBGrid::UpdateBorder(bool recreate) {
  if (FCtl3DAuto) {
    const bool want =
        IsGridThemed(false) || (!ThemesEnabled() && (FFixedStyle == fsDefault || FFixedStyle == fsSoft));
    if (Ctl3D() != want) {
      // The base setter: Ctl3DAuto stays on.
      inherited::SetCtl3D(want);
      return;
    }
  }
  if (recreate && BorderStyle() == bsSingle && !Ctl3D() && HandleAllocated()) RecreateWnd();
}

void TVnCustomDBGrid::InvalidateBorder() {
  if (!HandleAllocated() || BorderStyle() != bsSingle || Ctl3D() || IsCustomStyleActive() ||
      !FOptions.Contains(dgColLines) || !FOptions.Contains(dgRowLines))
    return;
  if (IsGridThemed(false) || FFixedStyle == fsFine || FFixedStyle == fsMild)
    BorderFrame(this, true);
  else if (FFixedStyle == fsSoft || FFixedStyle == fsGreat || FFixedStyle == fsGray)
    BorderFrame(this, false);
}

void TVnCustomDBGrid::InvalidateCorner() {
  if (!HandleAllocated()) return;
  const NativeInt style = GetWindowLong(Handle(), GWL_STYLE);
  const NativeInt exStyle = GetWindowLong(Handle(), GWL_EXSTYLE);
  const bool leftScrollBar = (exStyle & WS_EX_LEFTSCROLLBAR) != 0;
  const bool panel = SearchPanelVisible();
  if (!leftScrollBar && !panel && !IsCustomStyleActive()) return;
  HDC dc = GetWindowDC(Handle());
  if (!dc) return;
  auto release = Finally([&] { ReleaseDC(Handle(), dc); });
  const bool panelBelow = panel && !FSearch->PanelOnTop();
  // The border is what lies between the window's edge and its client area at the top.
  TRect client;
  GetClientRectInWindow(Handle(), client);
  const Integer border = client.Top - (panel && FSearch->PanelOnTop() ? FSearchPanelHeight : 0);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  if ((style & WS_HSCROLL) && (style & WS_VSCROLL)) {
    const Cardinal dpi = static_cast<Cardinal>(CurrentPPI());
    const Integer w = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
    const Integer h = GetSystemMetricsForDpi(SM_CYHSCROLL, dpi);
    TRect corner;
    corner.Bottom = Height() - border - (panelBelow ? FSearchPanelHeight : 0);
    corner.Top = corner.Bottom - h;
    corner.Left = leftScrollBar ? border : Width() - border - w;
    corner.Right = corner.Left + w;
    if (IsCustomStyleActive()) {
      TCanvas* canvas = TCanvas::Create();
      auto free = Finally([&] { canvas->Free(); });
      canvas->SetHandle(dc);
      canvas->Brush()->SetColor(StyleServices()->GetSystemColor(clBtnFace));
      canvas->FillRect(corner);
      canvas->SetHandle(0);
    } else {
      FillRect(dc, corner, face);
    }
  }
  // The panel is lower than the room kept for it: the rest of the room is filled.
  if (panelBelow && FSearchPanel->Height() < FSearchPanelHeight) {
    const TRect strip(border, Height() - border - FSearchPanelHeight + FSearchPanel->Height(), Width() - border,
                      Height() - border);
    FillRect(dc, strip, face);
  }
}

}  // namespace VnDBGrids
