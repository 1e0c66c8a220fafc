/*
 * Implements static text on a system STATIC window that it paints itself: DefaultHandler takes
 * over WM_PAINT and WM_ERASEBKGND and calls DrawStaticWindow, which asks for a background brush
 * before drawing the border and caption. Changes to caption, font, border or accelerator display
 * call AdjustBounds, which measures the caption on the screen DC and resizes the control when
 * auto-sizing applies.
 */
#include "platform/stdctrls/StaticText.h"
#include "platform/rtl/ComponentReference.h"

#include "platform/stdctrls/CaptionText.h"

namespace vcl {

TCustomStaticText::TCustomStaticText(TComponent* owner) : TWinControl(owner) {
  // Assignment replaces the inherited style set rather than adding to it.
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csReplicatable, csDoubleClicks, csOpaque};
  SetBounds(0, 0, 65, 17);
  SetAutoSize(true);
}

void TCustomStaticText::SetAlignment(TAlignment value) {
  if (FAlignment == value) return;
  FAlignment = value;
  Invalidate();
}

void TCustomStaticText::SetBorderStyle(TStaticBorderStyle value) {
  if (FBorderStyle == value) return;
  FBorderStyle = value;
  AdjustBounds();
  Invalidate();
}

void TCustomStaticText::SetShowAccelChar(bool value) {
  if (FShowAccelChar == value) return;
  FShowAccelChar = value;
  AdjustBounds();
  Invalidate();
}

void TCustomStaticText::SetTransparent(bool value) {
  if (Transparent() == value) return;
  SetTransparentStyle(FControlStyle, value);
  Invalidate();
}

void TCustomStaticText::SetFocusControl(TWinControl* value) {
  ReplaceComponentReference(this, FFocusControl, value);
}

void TCustomStaticText::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TCustomStaticText::SetAutoSize(bool value) {
  // The change is read before the inherited call updates AutoSize(), since afterwards the two
  // always match.
  const bool changed = AutoSize() != value;
  inherited::SetAutoSize(value);
  if (changed) AdjustBounds();
}

void TCustomStaticText::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  params.WinClassName = "STATIC";
}

Integer TCustomStaticText::BorderSize() const { return FBorderStyle == sbsNone ? 0 : 1; }

Cardinal TCustomStaticText::TextFlags() {
  return DrawTextBiDiModeFlags(CaptionTextFlags(FAlignment, FShowAccelChar) | DT_WORDBREAK);
}

void TCustomStaticText::AdjustBounds() {
  if (!ShouldAutoSize(this)) return;
  HDC dc = GetDC(0);
  // The DC state is saved so the selected font is undone before the screen DC is released.
  const Integer saved = SaveDC(dc);
  SelectObject(dc, FFont->Handle());
  TRect r(0, 0, 0, 0);
  // Measures without word break, so the width is the caption's natural width; a 40 by 13 caption
  // with a single border gives bounds of 42 by 15.
  DrawText(dc, MeasuredCaption(Caption()), r, (TextFlags() & ~DT_WORDBREAK) | DT_CALCRECT);
  RestoreDC(dc, saved);
  ReleaseDC(0, dc);
  const Integer border = 2 * BorderSize();
  SetBounds(Left(), Top(), r.Right + border, r.Bottom + border);
}

void TCustomStaticText::Loaded() {
  inherited::Loaded();
  AdjustBounds();
}

void TCustomStaticText::CMTextChanged(TMessage& message) {
  inherited::CMTextChanged(message);
  AdjustBounds();
  Invalidate();
}

void TCustomStaticText::CMFontChanged(TMessage& message) {
  inherited::CMFontChanged(message);
  AdjustBounds();
}

void TCustomStaticText::CMDialogChar(TCMDialogChar& message) {
  // The accelerator acts only while the control is enabled and shows accelerator characters.
  if (Enabled() && FShowAccelChar) FocusByAccelerator(FFocusControl, Caption(), message);
}

void TCustomStaticText::DrawStaticWindow(HDC dc) {
  const Integer saved = SaveDC(dc);
  TRect r = ClientRect();
  const HWND parent = GetParent(FHandle);
  // With a parent window the colour request goes to it; without one the control asks itself. A
  // nonzero answer is used as the background brush, and zero falls back to the control's brush.
  const LRESULT answer =
    parent ? SendMessage(parent, WM_CTLCOLORSTATIC, static_cast<WPARAM>(dc), static_cast<LPARAM>(FHandle))
           : Perform(CN_CTLCOLORSTATIC, static_cast<WPARAM>(dc), static_cast<LPARAM>(FHandle));
  if (Transparent() && FParent)
    PerformEraseBackground(this, dc);
  else
    FillRect(dc, r, answer ? static_cast<HBRUSH>(answer) : FBrush->Handle());
  if (FBorderStyle == sbsSingle) {
    FrameRect(dc, r, GetSysColorBrush(COLOR_WINDOWFRAME));
  } else if (FBorderStyle == sbsSunken) {
    TRect edge = r;
    DrawEdge(dc, edge, BDR_SUNKENOUTER, BF_RECT);
  }
  // The text is inset by the border so it never overlaps the frame.
  InflateRect(r, -BorderSize(), -BorderSize());
  SelectObject(dc, FFont->Handle());
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(FHandle)) SetTextColor(dc, ColorToRGB(clGrayText));
  DrawText(dc, Caption(), r, TextFlags());
  RestoreDC(dc, saved);
}

void TCustomStaticText::DefaultHandler(TMessage& message) {
  if (FHandle) {
    switch (message.Msg) {
      case WM_PAINT: {
        TPaintStruct ps;
        const HWND h = FHandle;
        HDC dc = static_cast<HDC>(message.WParam);
        // A DC passed in WParam is painted into directly; otherwise BeginPaint supplies one, and
        // EndPaint runs only in that case.
        if (!dc) dc = BeginPaint(h, ps);
        DrawStaticWindow(dc);
        if (!message.WParam) EndPaint(h, ps);
        return;
      }
      case WM_ERASEBKGND:
        message.Result = 1;  // WM_PAINT paints everything
        return;
      case WM_GETDLGCODE:
        // Reports the window as static text, so dialog navigation does not give it keyboard input.
        message.Result = DLGC_STATIC;
        return;
      default:
        break;
    }
  }
  inherited::DefaultHandler(message);
}

}  // namespace vcl
