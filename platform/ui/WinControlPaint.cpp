// Painting of windowed controls: WM_PAINT (double-buffered on request), the erase, and the
// graphic children painted inside the window.
#include "platform/ui/WinControl.h"

#include "platform/gfx/BufferDC.h"

namespace vcl {

// ---- Painting ----------------------------------------------------------------------------------

void TWinControl::WMPaint(TWMPaint& message) {
  if (!FDoubleBuffered || message.DC() != 0) {
    if (!FControlState.Contains(csCustomPaint) && FControls.empty()) Inherited(message);
    else PaintHandler(message);
    return;
  }
  // Double-buffered: erase and paint into a memory bitmap of the client size, then copy. A
  // paint of the whole window goes into a bitmap over the window's own pixels.
  auto alive = AliveToken();
  const HWND h = FHandle;
  TPaintStruct ps;
  HDC dc = BeginPaint(h, ps);
  auto endPaint = Finally([&] { EndPaint(h, ps); });
  if (!*alive) return;
  const TRect client = ClientRect();
  TBufferDC buffer(dc, client.Right, client.Bottom, FControlStyle.Contains(csOpaque));
  const HDC memDC = buffer.DC();
  // Only what needs it is painted: a small change (a hot title under the mouse) must not cost a
  // paint of the whole control. The copy below changes only the update region anyway.
  const TRect& update = ps.rcPaint;
  IntersectClipRect(memDC, update.Left, update.Top, update.Right, update.Bottom);
  Perform(WM_ERASEBKGND, memDC, static_cast<LPARAM>(memDC));
  if (!*alive) return;
  message.SetDC(memDC);
  WMPaint(message);
  message.SetDC(0);
  if (!*alive) return;
  buffer.CopyTo(dc);
}

void TWinControl::PaintHandler(TWMPaint& message) {
  HDC dc = message.DC();
  TPaintStruct ps;
  const HWND h = FHandle;
  auto alive = AliveToken();
  if (!dc) dc = BeginPaint(h, ps);
  auto end = Finally([&] {
    if (!message.DC()) EndPaint(h, ps);
  });
  if (FControls.empty()) {
    PaintWindow(dc);
  } else {
    const Integer saved = SaveDC(dc);
    bool anything = true;
    for (TControl* c : FControls)
      if (c->Visible() && c->ControlStyle().Contains(csOpaque)) {
        if (ExcludeClipRect(dc, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()) == NULLREGION) {
          anything = false;
          break;
        }
      }
    if (anything) PaintWindow(dc);
    RestoreDC(dc, saved);
  }
  if (*alive) PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(HDC dc) {
  TMessage m = MakeMessage(WM_PAINT, dc, 0);
  DefaultHandler(m);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
  size_t i = 0;
  if (first) {
    auto it = std::find(FControls.begin(), FControls.end(), first);
    i = it == FControls.end() ? 0 : static_cast<size_t>(it - FControls.begin());
  }
  auto alive = AliveToken();
  // The list may change while children paint; indexes are re-checked each time.
  for (; *alive && i < FControls.size(); ++i) {
    TControl* c = FControls[i];
    const bool shown = c->Visible() || (c->ComponentState().Contains(csDesigning) && !c->ControlStyle().Contains(csNoDesignVisible));
    if (!shown || !RectVisible(dc, c->BoundsRect())) continue;
    if (FControlState.Contains(csPaintCopy)) c->FControlState.Include(csPaintCopy);
    const Integer saved = SaveDC(dc);
    TPoint origin;
    GetWindowOrgEx(dc, origin);
    SetWindowOrgEx(dc, origin.X - c->Left(), origin.Y - c->Top());
    IntersectClipRect(dc, 0, 0, c->Width(), c->Height());
    auto childAlive = c->AliveToken();
    c->Perform(WM_PAINT, dc, 0);
    RestoreDC(dc, saved);
    if (*childAlive) c->FControlState.Exclude(csPaintCopy);
  }
  if (!*alive) return;
  for (TWinControl* w : FWinControls) {
    if (!w->FCtl3D || !w->ControlStyle().Contains(csFramed) || !w->Visible()) continue;
    FrameRect(dc, TRect(w->Left() - 1, w->Top() - 1, w->Left() + w->Width(), w->Top() + w->Height()),
              GetSysColorBrush(COLOR_BTNSHADOW));
    FrameRect(dc, TRect(w->Left(), w->Top(), w->Left() + w->Width() + 1, w->Top() + w->Height() + 1),
              GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  }
}

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& message) {
  if (FParent && FControlStyle.Contains(csParentBackground)) {
    PerformEraseBackground(this, message.DC());
  } else if (!FDoubleBuffered || message.WParam == static_cast<WPARAM>(message.LParam)) {
    // A double-buffered control erases only into its memory bitmap (wParam = lParam).
    FillRect(message.DC(), ClientRect(), FBrush->Handle());
  }
  message.Result = 1;
}

}  // namespace vcl
