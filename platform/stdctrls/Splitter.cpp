/*
 * Lets the user drag a bar to resize the sibling aligned just before it. MouseDown finds that
 * sibling, watches it for removal and works out its largest size; each MouseMove computes a size
 * and an offset, passes them through DoCanResize, and then either resizes at once (rsUpdate) or
 * moves an inverted bar; MouseUp applies the size. MouseUp, cancel mode or the sibling's removal
 * ends the drag, and a non-nil FControl is what marks a drag in progress.
 */
#include "platform/stdctrls/Splitter.h"

#include <algorithm>

#include "platform/styles/StyleServices.h"

namespace vcl {

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
  SetAlign(alLeft);
  SetBounds(0, 0, 3, 100);
  SetCursor(crHSplit);
}

void TSplitter::SetBeveled(bool value) {
  if (FBeveled == value) return;
  FBeveled = value;
  Invalidate();
}

void TSplitter::SetMinSize(Integer value) {
  CheckPropertyRange("MinSize", value, 1, MaxControlExtent);
  FMinSize = value;
}

void TSplitter::SetResizeStyle(TResizeStyle value) {
  if (value < rsNone || value > rsPattern) throw EInvalidOperation("Invalid resize style");
  FResizeStyle = value;
}

void TSplitter::RequestAlign() {
  inherited::RequestAlign();
  if (Cursor() != crHSplit && Cursor() != crVSplit) return;
  // The cursor follows the orientation only while it is still one of the two split cursors, so any
  // other cursor the user set is kept.
  SetCursor(Horizontal() || Align() == alNone ? crHSplit : crVSplit);
}

TControl* TSplitter::FindResizedControl() {
  if (!FParent) return nullptr;
  TPoint p(Left(), Top());
  switch (Align()) {
    // The probe point lies one pixel outside the splitter on its aligned side, past the margin
    // when AlignWithMargins is on; for alRight it is Left + Width, the first pixel to the right.
    case alLeft: p.X -= AlignWithMargins() ? Margins()->Left() + 1 : 1; break;
    case alRight: p.X += Width() + (AlignWithMargins() ? Margins()->Right() : 0); break;
    case alTop: p.Y -= AlignWithMargins() ? Margins()->Top() + 1 : 1; break;
    case alBottom: p.Y += Height() + (AlignWithMargins() ? Margins()->Bottom() : 0); break;
    default: return nullptr;
  }
  const bool before = Align() == alLeft || Align() == alTop;
  for (Integer i = 0; i < FParent->ControlCount(); ++i) {
    TControl* c = FParent->Controls(i);
    if (c == this || !c->Visible() || !c->Enabled()) continue;
    TRect r = c->BoundsRect();
    // A control squeezed to nothing still owns the line beside the splitter.
    if (r.Width() == 0) (before ? r.Left : r.Right) += before ? -1 : 1;
    if (r.Height() == 0) (before ? r.Top : r.Bottom) += before ? -1 : 1;
    if (r.Contains(p)) return c;
  }
  return nullptr;
}

void TSplitter::CalcSplitSize(Integer x, Integer y, Integer& newSize, Integer& split) {
  // Split is the mouse travel along the axis since the press. With alLeft, a 100-wide control, a
  // press at x 1 and a move to x 21: split 20 and s 120; if FMaxSize is 110, newSize is 110 and
  // split becomes 10, so the bar stops where the size stopped.
  split = Horizontal() ? x - FDownPos.X : y - FDownPos.Y;
  Integer s = 0;
  switch (Align()) {
    case alLeft: s = FControl->Width() + split; break;
    case alRight: s = FControl->Width() - split; break;
    case alTop: s = FControl->Height() + split; break;
    case alBottom: s = FControl->Height() - split; break;
    default: break;
  }
  // The max keeps the upper bound at or above FMinSize, as std::clamp requires.
  newSize = std::clamp(s, FMinSize, std::max(FMinSize, FMaxSize));
  if (s != newSize) split += Align() == alRight || Align() == alBottom ? s - newSize : newSize - s;
}

bool TSplitter::DoCanResize(Integer& newSize) {
  bool accept = true;
  if (OnCanResize) OnCanResize(this, newSize, accept);
  // A handler can refuse or change the size; because CalcSplitSize clamps at MinSize, the snap to
  // 0 happens when the size is at MinSize.
  if (accept && newSize <= FMinSize && FAutoSnap) newSize = 0;
  return accept;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  // Inherited handlers can run user events that free the splitter; the token is checked after such
  // calls before any field is touched.
  auto alive = AliveToken();
  inherited::MouseDown(button, shift, x, y);
  // A non-nil FControl means a drag is already running, so a second press is ignored.
  if (!*alive || button != mbLeft || FControl) return;
  FControl = FindResizedControl();
  if (!FControl) return;
  // Registers for removal so that Notification clears FControl if the sibling is freed mid-drag.
  FControl->FreeNotification(this);
  FDownPos = TPoint(x, y);
  // The room left by the other controls on the same axis, plus what the control has now.
  const bool horizontal = Horizontal();
  // Example: client width 500, MinSize 30, visible side-aligned children of widths 3 (this
  // splitter), 100 (the control) and 150 give 500 - 30 - 253 + 100 = 317.
  FMaxSize = (horizontal ? FParent->ClientWidth() : FParent->ClientHeight()) - FMinSize;
  for (Integer i = 0; i < FParent->ControlCount(); ++i) {
    TControl* c = FParent->Controls(i);
    if (!c->Visible()) continue;
    if (horizontal && (c->Align() == alLeft || c->Align() == alRight)) FMaxSize -= c->Width();
    if (!horizontal && (c->Align() == alTop || c->Align() == alBottom)) FMaxSize -= c->Height();
  }
  FMaxSize += horizontal ? FControl->Width() : FControl->Height();
  // The current size, so that UpdateControlSize skips a release with no change.
  FOldSize = horizontal ? FControl->Width() : FControl->Height();
  CalcSplitSize(x, y, FNewSize, FSplit);
  if (FResizeStyle == rsLine || FResizeStyle == rsPattern) DrawLine();
}

void TSplitter::MouseMove(TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  inherited::MouseMove(shift, x, y);
  if (!*alive || !shift.Contains(ssLeft) || !FControl) return;
  Integer newSize = 0, split = 0;
  CalcSplitSize(x, y, newSize, split);
  if (!DoCanResize(newSize) || !*alive || !FControl) return;
  const bool line = FResizeStyle == rsLine || FResizeStyle == rsPattern;
  // The first call erases the old bar, since inversion undoes itself; the second draws it at the
  // new FSplit, so one bar stays shown.
  if (line) DrawLine();
  FNewSize = newSize;
  FSplit = split;
  if (FResizeStyle == rsUpdate) UpdateControlSize();
  if (*alive && line && FControl) DrawLine();
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  auto alive = AliveToken();
  if (FControl && button == mbLeft) {
    if (FLineVisible) DrawLine();
    UpdateControlSize();
    // OnMoved may have freed the splitter.
    if (!*alive) return;
    StopSizing();
  }
  inherited::MouseUp(button, shift, x, y);
}

void TSplitter::WMCancelMode(TWMCancelMode& message) {
  if (FLineVisible) DrawLine();
  StopSizing();
  Inherited(message);
}

void TSplitter::StopSizing() {
  if (FControl) FControl->RemoveFreeNotification(this);
  FControl = nullptr;
  FOldSize = -1;
}

void TSplitter::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FControl) {
    if (FLineVisible) DrawLine();
    FControl = nullptr;
    FOldSize = -1;
  }
}

void TSplitter::UpdateControlSize() {
  if (!FControl || FNewSize == FOldSize) return;
  switch (Align()) {
    case alLeft: FControl->SetWidth(FNewSize); break;
    case alTop: FControl->SetHeight(FNewSize); break;
    case alRight: {
      // The far edge stays put, so left or top moves; aligning is held off during SetBounds, and
      // the guard re-enables it even when an exception is thrown.
      FParent->DisableAlign();
      auto enable = Finally([&] { FParent->EnableAlign(); });
      FControl->SetBounds(FControl->Left() + FControl->Width() - FNewSize, FControl->Top(), FNewSize, FControl->Height());
      break;
    }
    case alBottom: {
      FParent->DisableAlign();
      auto enable = Finally([&] { FParent->EnableAlign(); });
      FControl->SetBounds(FControl->Left(), FControl->Top() + FControl->Height() - FNewSize, FControl->Width(), FNewSize);
      break;
    }
    default: break;
  }
  FOldSize = FNewSize;
  auto alive = AliveToken();
  // Repaints the parent at once, so that the dragged area shows the new layout before OnMoved
  // runs.
  if (FParent) FParent->Update();
  if (*alive && OnMoved) OnMoved(this);
}

void TSplitter::DrawLine() {
  if (!FParent || !FParent->HandleAllocated()) return;
  // Each call inverts the pixels, so the flag toggles with it and tells whether a bar is on
  // screen.
  FLineVisible = !FLineVisible;
  TRect r = BoundsRect();
  if (Horizontal()) OffsetRect(r, FSplit, 0);
  else OffsetRect(r, 0, FSplit);
  HDC dc = GetDC(FParent->Handle());
  PatBlt(dc, r.Left, r.Top, r.Width(), r.Height(), DSTINVERT);
  ReleaseDC(FParent->Handle(), dc);
}

void TSplitter::Paint() {
  TCanvas* canvas = Canvas();
  TCustomStyleServices* services = StyleServices(this);
  const TColor face = services->IsCustomStyleFor(this) && StyleElements().Contains(seClient)
                          ? services->GetStyleColor(scSplitter)
                          : services->GetSystemColor(Color());
  TRect r = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(face);
  canvas->FillRect(r);
  if (FBeveled) {
    // The highlight frame sits one pixel down-right of the inset rect and the shadow frame one
    // pixel up-left of it.
    if (Horizontal()) InflateRect(r, -1, 2);
    else InflateRect(r, 2, -1);
    OffsetRect(r, 1, 1);
    canvas->Brush()->SetColor(services->GetSystemColor(clBtnHighlight));
    canvas->FrameRect(r);
    OffsetRect(r, -2, -2);
    canvas->Brush()->SetColor(services->GetSystemColor(clBtnShadow));
    canvas->FrameRect(r);
  } else if (ComponentState().Contains(csDesigning)) {
    canvas->Pen()->SetStyle(psDot);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(ClientRect());
  }
  if (OnPaint) OnPaint(this);
}

}  // namespace vcl
