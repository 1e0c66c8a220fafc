/*
 * Paints the pack's up-down over the system drawing: after the inherited paint, each half of the
 * client area gets a gradient fill whose look follows Fine, Flat, hover and press. The mouse
 * handlers keep the hover and press flags that WMPaint reads and repaint when they change. The
 * gradient is created in two steps like the panel's, and a control canvas attached to the control
 * draws, switched onto the paint message's DC when one is given.
 */
#include "base/VktCtrlsPanelsUpDown.h"

#include <utility>

namespace VktCtrls {

namespace {

// Half-open test: a point on the right or bottom edge counts as outside.
bool Within(const TRect& r, Integer x, Integer y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

TRect Grown(TRect r, Integer by) {
  InflateRect(r, by, by);
  return r;
}

}  // namespace

TVkUpDown::TVkUpDown(TComponent* owner) : TUpDown(owner) {
  SetDoubleBuffered(true);
  FCanvas = TControlCanvas::Create();
  FCanvas->SetControl(this);
  FGradient = TVkUpDown::CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVkUpDown::GradientChanged);
}

void TVkUpDown::AfterConstruction() {
  inherited::AfterConstruction();
  TakeFactoryGradient(FGradient, CreateGradient());
}

TVkUpDown::~TVkUpDown() {
  FreeAndNil(FGradient);
  FreeAndNil(FCanvas);
}

TVkGradient* TVkUpDown::CreateGradient() { return VktGraph::TVkGradientButton::Create(this); }

void TVkUpDown::SetGradient(TVkGradient* value) {
  if (FGradient) FGradient->AssignSettings(value);
}

void TVkUpDown::GradientChanged(TObject*) { Invalidate(); }

void TVkUpDown::SetFine(bool value) {
  if (value == FFine) return;
  FFine = value;
  Invalidate();
}

void TVkUpDown::SetFlat(bool value) {
  if (value == FFlat) return;
  FFlat = value;
  Invalidate();
}

// In a vertical up-down of height 21 the previous button spans rows 0 to 9 and the next one rows
// 11 to 20, so row 10 belongs to neither; with height 20 they meet at row 10.
TRect TVkUpDown::PrevButtonRect() {
  TRect r = ClientRect();
  if (Orientation() == udVertical)
    r.Bottom = r.Height() / 2;
  else
    r.Right = r.Width() / 2;
  return r;
}

TRect TVkUpDown::NextButtonRect() {
  TRect r = ClientRect();
  if (Orientation() == udVertical)
    r.Top = r.Bottom - r.Height() / 2;
  else
    r.Left = r.Right - r.Width() / 2;
  return r;
}

// ---- Painting -------------------------------------------------------------------------------

void TVkUpDown::PaintButton(const TRect& rect, bool hot, bool pressed) {
  // An edge is drawn only on a flat button that is fine or pressed. Fine, or a pressed flat
  // button, takes the first fill, any other flat button the second, and a non-flat button the
  // third, whose last argument is true only while unpressed.
  if (FFlat && (FFine || pressed)) {
    TRect edge = rect;
    DrawEdge(FCanvas->Handle(), edge, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  }
  if (FFine || (pressed && FFlat))
    FGradient->FillBack(FCanvas, rect, clBtnFace, 1, 1, hot, pressed, false);
  else if (FFlat)
    FGradient->FillBack(FCanvas, rect, clBtnFace, 0, 2, hot, pressed, false);
  else
    FGradient->FillBack(FCanvas, rect, clBtnFace, 2, 0, hot, pressed, !pressed);
}

void TVkUpDown::WMPaint(TWMPaint& message) {
  const HDC given = message.DC();
  auto alive = AliveToken();
  Inherited(message);
  // The inherited paint may destroy the control, hence the alive check before anything else.
  if (!*alive || !FGradient || !FGradient->IsActive(false) || !HandleAllocated()) return;
  // Over the system drawing: into the DC the paint was given, else on the window.
  const HDC oldHandle = given && FCanvas->HandleAllocated() ? FCanvas->Handle() : 0;
  if (given) FCanvas->SetHandle(given);
  // The canvas goes back to its former handle even if painting throws.
  auto restore = Finally([&] {
    if (given) FCanvas->SetHandle(oldHandle);
  });
  const bool prevHot = FMouseInPrevButton || FPrevButtonDown;
  const bool nextHot = FMouseInNextButton || FNextButtonDown;
  // A button shows pressed only while it is down and the mouse stays near it; hot covers hovering
  // or being down.
  PaintButton(PrevButtonRect(), prevHot, FPrevButtonDown && FMouseInDownButton);
  PaintButton(NextButtonRect(), nextHot, FNextButtonDown && FMouseInDownButton);
}

// ---- Mouse ----------------------------------------------------------------------------------

void TVkUpDown::CMMouseEnter(TCMMouseEnter& message) {
  Inherited(message);
  if (!FMouseInControl && !ComponentState().Contains(csDesigning)) FMouseInControl = true;
}

void TVkUpDown::CMMouseLeave(TCMMouseLeave& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive || !FMouseInControl) return;
  FMouseInControl = false;
  FMouseInPrevButton = false;
  FMouseInNextButton = false;
  if (FGradient && FGradient->IsHotActive(false)) Repaint();
}

void TVkUpDown::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  inherited::MouseDown(button, shift, x, y);
  // A press on the gap row between the buttons sets neither flag.
  if (!*alive || button != mbLeft || !Enabled() || !FGradient || !FGradient->IsActive(false)) return;
  FPrevButtonDown = Within(PrevButtonRect(), x, y);
  FNextButtonDown = Within(NextButtonRect(), x, y);
  FMouseInDownButton = true;
  Repaint();
}

void TVkUpDown::MouseMove(TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  inherited::MouseMove(shift, x, y);
  if (!*alive || !FGradient) return;
  bool changed = false;
  if (FMouseInControl && FGradient->IsHotActive(false)) {
    const bool inPrev = Within(PrevButtonRect(), x, y);
    const bool inNext = Within(NextButtonRect(), x, y);
    if (inPrev != FMouseInPrevButton || inNext != FMouseInNextButton) {
      FMouseInPrevButton = inPrev;
      FMouseInNextButton = inNext;
      changed = true;
    }
  }
  // A pressed button shows pressed while the mouse stays within 2 pixels of it.
  const std::pair<bool, TRect> held[] = {{FPrevButtonDown, PrevButtonRect()}, {FNextButtonDown, NextButtonRect()}};
  for (const auto& [down, rect] : held) {
    if (!down) continue;
    const bool inside = Within(Grown(rect, 2), x, y);
    if (inside != FMouseInDownButton) {
      FMouseInDownButton = inside;
      changed = true;
    }
  }
  if (changed) Repaint();
}

void TVkUpDown::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  inherited::MouseUp(button, shift, x, y);
  if (!*alive || button != mbLeft) return;
  FPrevButtonDown = false;
  FNextButtonDown = false;
  FMouseInDownButton = false;
  if (FGradient && FGradient->IsActive(false)) Repaint();
}

}  // namespace VktCtrls
