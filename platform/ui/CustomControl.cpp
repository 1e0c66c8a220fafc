/*
 * Gives self-painting controls a canvas. TControlCanvas takes a DC of the control's window, or of
 * its parent's window, only when drawing needs one, and records itself in a list so that
 * FreeDeviceContexts can give every DC back at once. TCustomControl and TGraphicControl each own
 * one such canvas. While WM_PAINT runs they put the paint DC on it for Paint and take it off
 * afterwards, but only if the control still exists.
 */
#include "platform/ui/CustomControl.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {
std::vector<TControlCanvas*>& CanvasesWithDC() {
  static std::vector<TControlCanvas*> list;
  return list;
}
}  // namespace

// ---- TControlCanvas ------------------------------------------------------------------------------

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::SetControl(TControl* value) {
  // Rebinding drops any DC first, since that DC belongs to the old control's window.
  if (value == FControl) return;
  FreeHandle();
  FControl = value;
}

void TControlCanvas::FreeHandle() {
  if (!FDeviceContext) return;
  // The canvas lets go of the DC before ReleaseDC, so it never holds a DC that has been released.
  SetHandle(0);
  ReleaseDC(FWindowHandle, FDeviceContext);
  FDeviceContext = 0;
  FWindowHandle = 0;
  auto& list = CanvasesWithDC();
  // Unregisters the canvas, so FreeDeviceContexts no longer reaches it.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TControlCanvas::UpdateTextFlags() {
  if (!FControl) return;
  if (FControl->UseRightToLeftReading()) SetTextFlags(TextFlags() | ETO_RTLREADING);
  else SetTextFlags(TextFlags() & ~static_cast<Integer>(ETO_RTLREADING));
}

void TControlCanvas::CreateHandle() {
  if (!FControl) return;
  if (!FDeviceContext) {
    TControl* c = FControl;
    TPoint offset(0, 0);
    auto* window = dynamic_cast<TWinControl*>(c);
    if (!window) {
      // A control without a window can only draw through its parent's window. Its Left and Top
      // become the viewport origin, and the clip is its own size.
      if (!c->Parent()) throw EInvalidOperation("Control '" + c->Name() + "' has no parent window");
      window = c->Parent();
      offset = TPoint(c->Left(), c->Top());
    }
    FWindowHandle = window->Handle();
    FDeviceContext = GetDC(FWindowHandle);
    // If GetDC fails, the canvas stays without a handle and is not registered.
    if (!FDeviceContext) return;
    if (window != c) {
      SetViewportOrgEx(FDeviceContext, offset.X, offset.Y);
      IntersectClipRect(FDeviceContext, 0, 0, c->Width(), c->Height());
    }
    CanvasesWithDC().push_back(this);
  }
  SetHandle(FDeviceContext);
  UpdateTextFlags();
}

void FreeDeviceContexts() {
  // Works on a copy, because each FreeHandle erases its canvas from the shared list.
  auto list = CanvasesWithDC();
  for (TControlCanvas* c : list) c->FreeHandle();
}

// ---- TCustomControl ------------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
  auto* canvas = TControlCanvas::Create();
  canvas->SetControl(this);
  FCanvas = canvas;
}

TCustomControl::~TCustomControl() { FreeAndNil(FCanvas); }

void TCustomControl::WMPaint(TWMPaint& message) {
  // Painting may destroy the control, so csCustomPaint is cleared only while the token says it is
  // still alive.
  auto alive = AliveToken();
  FControlState.Include(csCustomPaint);
  Inherited(message);
  if (*alive) FControlState.Exclude(csCustomPaint);
}

void TCustomControl::PaintWindow(HDC dc) {
  auto alive = AliveToken();
  TCanvas* canvas = FCanvas;
  canvas->SetHandle(dc);
  auto detach = Finally([&] {
    if (*alive) canvas->SetHandle(0);
  });
  static_cast<TControlCanvas*>(canvas)->UpdateTextFlags();
  Paint();
}

// ---- TGraphicControl -----------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {
  auto* canvas = TControlCanvas::Create();
  canvas->SetControl(this);
  FCanvas = canvas;
}

TGraphicControl::~TGraphicControl() { FreeAndNil(FCanvas); }

void TGraphicControl::WMPaint(TWMPaint& message) {
  // Nothing is drawn without a paint DC, or once destruction has begun.
  if (message.DC() == 0 || ComponentState().Contains(csDestroying)) return;
  auto alive = AliveToken();
  TCanvas* canvas = FCanvas;
  canvas->SetHandle(message.DC());
  auto detach = Finally([&] {
    if (*alive) canvas->SetHandle(0);
  });
  Paint();
}

}  // namespace vcl
