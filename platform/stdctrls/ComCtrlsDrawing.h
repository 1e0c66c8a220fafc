// Drawing helpers shared by the common controls (progress bar, track bar, status bar, up-down)
// and the buttons.
#pragma once
#include <functional>

#include "platform/ui/Controls.h"

namespace vcl::comctrls_drawing {

// Keeps the DC's whole state (objects, colours, modes, clipping) for the time of a drawing.
class TDcStateGuard {
 public:
  explicit TDcStateGuard(HDC dc) : FDC(dc), FSaved(SaveDC(dc)) {}
  ~TDcStateGuard() { RestoreDC(FDC, FSaved); }
  TDcStateGuard(const TDcStateGuard&) = delete;
  TDcStateGuard& operator=(const TDcStateGuard&) = delete;

 private:
  HDC FDC;
  Integer FSaved;
};

// Fills r with exactly the colour (system colours resolved).
void FillColor(HDC dc, const TRect& r, TColor color);

// The system control's WM_PAINT: draws into the DC the message carries, or between BeginPaint
// and EndPaint of the control's window when it carries none (EndPaint also when drawing raises).
void PaintMessage(TWinControl* control, TMessage& message, const std::function<void(HDC)>& draw);

}  // namespace vcl::comctrls_drawing
