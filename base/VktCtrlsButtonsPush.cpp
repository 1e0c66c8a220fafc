// TVkButton: the push button, system-drawn while themed with ApplyTheme, owner-drawn otherwise.
#include "base/VktCtrlsButtons.h"
#include "base/VktCtrlsButtonsFaces.h"

namespace VktCtrls {

using namespace button_faces;

// Double-buffered, with a private canvas that owner drawing binds to each item's DC.
TVkButton::TVkButton(TComponent* owner) : TButton(owner) {
  SetDoubleBuffered(true);
  VktGraph::SetupParentBackground(this, true);
  FCanvas = TCanvas::Create();
}

// The gradient is made here so that an overridden CreateGradient is the one called.
void TVkButton::AfterConstruction() {
  FGradient = CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVkButton::GradientChanged);
  inherited::AfterConstruction();
}

TVkButton::~TVkButton() {
  FreeAndNil(FGradient);
  FreeAndNil(FCanvas);
}

TVkGradient* TVkButton::CreateGradient() { return VktGraph::TVkGradientButton::Create(this); }

// System drawing needs both ApplyTheme and active themes; every other case is owner-drawn.
bool TVkButton::SystemDrawn() { return FApplyTheme && VktGraph::ThemesEnabled(this); }

void TVkButton::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  if (ComponentState().Contains(csDesigning)) FIsFocused = Default();
  // BS_OWNERDRAW is fixed when the window is created, so FIsGradient records which kind this
  // window is. At design time the default flag comes from Default.
  FIsGradient = !SystemDrawn();
  if (FIsGradient) params.Style |= BS_OWNERDRAW;
}

// The system-drawn button gets the base handling. Owner-drawn, the default state is kept in
// FIsFocused, and only a change repaints.
void TVkButton::SetButtonStyle(bool isDefault) {
  if (SystemDrawn()) {
    inherited::SetButtonStyle(isDefault);
    return;
  }
  if (isDefault == FIsFocused) return;
  FIsFocused = isDefault;
  Refresh();
}

TButtonDrawingStyle TVkButton::GetDrawingStyle() const {
  if (FApplyTheme) return bdsThemed;
  return FGradient && FGradient->Active() ? bdsGradient : bdsClassic;
}

void TVkButton::SetDrawingStyle(TButtonDrawingStyle value) {
  if (value == GetDrawingStyle()) return;
  SetApplyTheme(value == bdsThemed);
  if (FGradient) FGradient->SetActive(value != bdsClassic);
}

void TVkButton::SetApplyTheme(bool value) {
  if (FApplyTheme == value) return;
  FApplyTheme = value;
  // Themed, the choice switches between system and owner drawing.
  if (VktGraph::ThemesEnabled(this)) RecreateWnd();
}

void TVkButton::SetFine(bool value) {
  if (FFine == value) return;
  FFine = value;
  Invalidate();
}

void TVkButton::SetFlat(bool value) {
  if (FFlat == value) return;
  FFlat = value;
  Invalidate();
}

void TVkButton::SetGradient(TVkGradient* value) {
  if (FGradient) FGradient->AssignSettings(value);
}

// While the owner-draw choice still matches the window, a repaint is enough; otherwise the window
// is recreated so that CreateParams sets or drops BS_OWNERDRAW.
void TVkButton::GradientChanged(TObject*) {
  if (!SystemDrawn() == FIsGradient)
    Invalidate();
  else
    RecreateWnd();
}

void TVkButton::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
}

void TVkButton::CMFontChanged(TMessage& message) {
  Inherited(message);
  Invalidate();
}

void TVkButton::CMMouseEnter(TCMMouseEnter& message) {
  Inherited(message);
  if (message.Control() != nullptr || FMouseInControl || ComponentState().Contains(csDesigning)) return;
  FMouseInControl = true;
  // A repaint happens only while the gradient's hot look is active for !FApplyTheme.
  if (FGradient && FGradient->IsHotActive(!FApplyTheme)) Repaint();
}

void TVkButton::CMMouseLeave(TCMMouseLeave& message) {
  Inherited(message);
  if (message.Control() != nullptr || !FMouseInControl) return;
  FMouseInControl = false;
  if (FGradient && FGradient->IsHotActive(!FApplyTheme)) Repaint();
}

void TVkButton::CNDrawItem(TWMDrawItem& message) {
  if (const TDrawItemStruct* item = message.DrawItemStruct()) DrawItem(*item);
  // A result of 1 marks the item as drawn by the control.
  message.Result = 1;
}

void TVkButton::CNMeasureItem(TWMMeasureItem& message) {
  if (TMeasureItemStruct* item = message.MeasureItemStruct()) {
    // The item takes the button's own size.
    item->itemWidth = static_cast<Cardinal>(Width());
    item->itemHeight = static_cast<Cardinal>(Height());
  }
  message.Result = 1;
}

void TVkButton::DrawItem(const TDrawItemStruct& item) {
  // Returns at once while system-drawn, which matches a window made without BS_OWNERDRAW.
  if (SystemDrawn()) return;
  const bool down = (item.itemState & ODS_SELECTED) != 0;
  const bool hasFocus = (item.itemState & ODS_FOCUS) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool isDefault = hasFocus || FIsFocused;
  const bool hot = FMouseInControl && Enabled();
  const bool styleActive = IsCustomStyleActive();
  const bool themed = VktGraph::ThemesEnabled(this);

  FCanvas->SetHandle(item.hDC);
  auto unbind = Finally([&] { FCanvas->SetHandle(0); });
  FCanvas->SetFont(Font());
  HDC dc = FCanvas->Handle();
  const TRect client = ClientRect();

  // The classic frame.
  TRect r = client;
  UINT flags = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
  if (down) flags |= DFCS_PUSHED;
  if (disabled) flags |= DFCS_INACTIVE;
  // A default button gets a window-frame rectangle, and r shrinks by one before the frame or
  // pressed rectangle.
  if (isDefault) {
    FCanvas->Pen()->SetColor(clWindowFrame);
    FCanvas->Pen()->SetWidth(1);
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->Rectangle(r);
    InflateRect(r, -1, -1);
  }
  // Pressed: a shadow-coloured rectangle on the button face replaces the raised frame.
  if (down) {
    FCanvas->Pen()->SetColor(clBtnShadow);
    FCanvas->Pen()->SetWidth(1);
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(clBtnFace);
    FCanvas->Rectangle(r);
  } else {
    DrawFrameControl(FCanvas->Handle(), r, DFC_BUTTON, flags);
  }

  DrawPushFace(FCanvas, this, FGradient, styleActive, FApplyTheme, FFine, FFlat, isDefault, down, hot);

  // The caption, clipped to the inside of the frame.
  TRect caption = client;
  // Example: a default 75x25 button clips its caption to (3,3,72,22).
  if (isDefault) InflateRect(caption, -1, -1);
  InflateRect(caption, -2, -2);
  dc = FCanvas->Handle();
  // SaveDC keeps the clip region as it was, so that the intersection below can be undone.
  const Integer saved = SaveDC(dc);
  IntersectClipRect(dc, caption.Left, caption.Top, caption.Right, caption.Bottom);
  // The pressed offset moves only the text, not the clip rectangle set above it.
  if (down && !themed) OffsetRect(caption, 1, 1);
  FCanvas->SetFont(Font());
  // Under a custom style the caption takes the text colour of its element, with the font's colour
  // as the fallback.
  if (styleActive)
    FCanvas->Font()->SetColor(
        ElementTextColor(StyleServices(this), CaptionElement(FGradient, disabled, down, hot), Font()->Color()));
  DrawButtonText(FCanvas, caption, styleActive);
  // The DC's state first, then the canvas lets go: the other way round the restored state
  // would hold objects the canvas frees as soon as it changes them.
  RestoreDC(dc, saved);
  FCanvas->Refresh();

  // A focus rectangle is drawn only when the button has focus, is the default one and no custom
  // style is active.
  if (hasFocus && FIsFocused && !styleActive) {
    TRect focus = client;
    InflateRect(focus, themed ? -2 : -4, themed ? -2 : -4);
    FCanvas->Font()->SetColor(clWindowFrame);
    FCanvas->Brush()->SetStyle(bsSolid);
    FCanvas->Brush()->SetColor(clBtnFace);
    FCanvas->DrawFocusRect(focus);
  }
}

void TVkButton::DrawButtonText(TCanvas* canvas, TRect r, bool styleActive) {
  const String caption = Caption();
  if (caption.empty()) return;
  Cardinal flags = DrawTextBiDiModeFlags(0) | DT_CENTER | DT_VCENTER;
  if (WordWrap()) {
    r.Left += 2;
    r.Right -= 2;
    flags |= DT_WORDBREAK;
  }
  // DT_CALCRECT measures the text at the available width, which matters for word-wrapped captions.
  TRect measured(0, 0, r.Width(), 0);
  DrawText(canvas->Handle(), caption, measured, flags | DT_CALCRECT);
  const Integer height = measured.Height();
  const Integer width = measured.Width();
  // Centres the measured text. Example: r = (3,3,72,22) with a 40x13 caption gives Top (3+22-1)/2
  // - 6 = 6 and Left (3+72-40)/2 = 17, so the rectangle is (17,6,57,19).
  r.Top = (r.Top + r.Bottom - 1) / 2 - height / 2;
  r.Left = (r.Left + r.Right - width) / 2;
  r.Bottom = r.Top + height;
  r.Right = r.Left + width;
  canvas->Brush()->SetStyle(bsClear);
  auto drawAt = [&](TRect where, TColor color) {
    canvas->Font()->SetColor(color);
    HDC dc = canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(color));
    DrawText(dc, caption, where, flags);
  };
  // Styled, enabled and design-time captions take the font colour.
  if (styleActive || Enabled() || ComponentState().Contains(csDesigning)) {
    drawAt(r, canvas->Font()->Color());
    return;
  }
  // A disabled caption is embossed: first the highlight one pixel right and down, then the shadow
  // at r over it.
  TRect light = r;
  OffsetRect(light, 1, 1);
  drawAt(light, clBtnHighlight);
  drawAt(r, clBtnShadow);
}

}  // namespace VktCtrls
