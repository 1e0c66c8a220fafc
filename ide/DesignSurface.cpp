#include "DesignSurface.h"

#include <algorithm>
#include <utility>

#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowMoving.h"
#include "platform/ui/Windows.h"
#include "platform/ui/CustomControl.h"

using namespace vcl;

namespace vnide {

// Draws nothing: the form's own window shows over it.
class TFormSpot : public TGraphicControl {
  VCL_CLASS(TFormSpot, TGraphicControl)
 public:
  using TGraphicControl::TGraphicControl;
  TDesignSurface* Surface = nullptr;

  void SetBounds(Integer left, Integer top, Integer width, Integer height) override {
    const TRect before = BoundsRect();
    inherited::SetBounds(left, top, width, height);
    // A scroll moves the spot: the form goes with it.
    if (Surface && BoundsRect().TopLeft() != before.TopLeft()) Surface->FollowSurface();
  }
};

namespace {

// The least of the form's caption that stays on the surface's visible part while it is dragged.
inline constexpr Integer cCaptionInReach = 48;

// Sets the flag until the scope ends, then gives it its value back.
auto SetForScope(bool& flag) {
  return Finally([&flag, was = std::exchange(flag, true)] { flag = was; });
}

}  // namespace

TDesignSurface::TDesignSurface(TComponent* owner) : TScrollBox(owner) {
  SetBorderStyle(bsNone);
  HorzScrollBar()->SetMargin(cSurfaceMargin);
  VertScrollBar()->SetMargin(cSurfaceMargin);
  HorzScrollBar()->SetIncrement(16);
  VertScrollBar()->SetIncrement(16);
  HorzScrollBar()->SetTracking(true);
  VertScrollBar()->SetTracking(true);
  FSpot = TFormSpot::Create(this);
  FSpot->SetVisible(false);
  FSpot->SetParent(this);
  FSpot->Surface = this;
}

TPoint TDesignSurface::ScreenOrigin() {
  const TPoint client = ClientToScreen(TPoint(0, 0));
  return TPoint(client.X - HorzScrollBar()->Position(), client.Y - VertScrollBar()->Position());
}

TRect TDesignSurface::ScreenArea() {
  const TPoint at = ClientToScreen(TPoint(0, 0));
  return Bounds(at.X, at.Y, ClientWidth(), ClientHeight());
}

TPoint TDesignSurface::FormPlace() const {
  return TPoint(FSpot->Left() + HorzScrollBar()->Position(), FSpot->Top() + VertScrollBar()->Position());
}

void TDesignSurface::SetForm(TForm* form, TPoint place) {
  if (FForm && FForm != form && FForm->HandleAllocated()) SetWindowClipRect(FForm->Handle(), TRect());
  FForm = form;
  {
    const auto following = SetForScope(FFollowing);
    HorzScrollBar()->SetPosition(0);
    VertScrollBar()->SetPosition(0);
    FSpot->SetVisible(form != nullptr);
    if (form) FSpot->SetBounds(std::max(place.X, 0), std::max(place.Y, 0), form->Width(), form->Height());
  }
  FollowSurface();
}

void TDesignSurface::SetFormPlace(TPoint place) {
  if (!FForm) return;
  {
    const auto following = SetForScope(FFollowing);
    FSpot->SetBounds(std::max(place.X, 0) - HorzScrollBar()->Position(), std::max(place.Y, 0) - VertScrollBar()->Position(),
                     FForm->Width(), FForm->Height());
  }
  FollowSurface();
}

void TDesignSurface::FollowSurface() {
  if (!FForm || FFollowing || !HandleAllocated()) return;
  const auto following = SetForScope(FFollowing);
  const TPoint at = ClientToScreen(FSpot->BoundsRect().TopLeft());
  if (FForm->BoundsRect().TopLeft() != at) FForm->SetBounds(at.X, at.Y, FForm->Width(), FForm->Height());
  if (FForm->HandleAllocated()) SetWindowClipRect(FForm->Handle(), ScreenArea());
}

void TDesignSurface::FormBoundsChanged() {
  if (!FForm || FFollowing || !HandleAllocated()) return;
  {
    const auto following = SetForScope(FFollowing);
    const TPoint origin = ScreenOrigin();
    const TRect r = FForm->BoundsRect();
    // Nothing of the surface lies above or left of its start: a place there is its edge.
    const TPoint place(std::max(r.Left - origin.X, 0), std::max(r.Top - origin.Y, 0));
    FSpot->SetBounds(place.X - HorzScrollBar()->Position(), place.Y - VertScrollBar()->Position(), r.Width(),
                     r.Height());
  }
  // The ranges may have scrolled the spot back within them.
  FollowSurface();
}

TPoint TDesignSurface::LeastTopLeft() {
  const TRect area = ScreenArea();
  // The spot keeps the form's place until the drag ends: where the form stood as it began.
  const TPoint before = ClientToScreen(FSpot->BoundsRect().TopLeft());
  return TPoint(std::min(area.Left, before.X), std::min(area.Top, before.Y));
}

void TDesignSurface::KeepOnSurface(TRect& r, bool sizing) {
  const TRect area = ScreenArea();
  const Integer captionHeight = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
  // A scrolled surface shows the form's top or left part out of sight: the drag takes it from
  // where it stands there, and stops it at the visible edge only when it goes further out.
  const TPoint least = LeastTopLeft();
  if (sizing) {
    r.Left = std::max(r.Left, least.X);
    r.Top = std::max(r.Top, least.Y);
    return;
  }
  // Where the mouse takes it: the surface, not the desktop, is what keeps it.
  if (const TRect wanted = WindowMoveWanted(); !wanted.IsEmpty()) r = wanted;
  // Room for the bars a move past the edges brings: the caption stays clear of them.
  const Integer right = area.Right - cCaptionInReach - GetSystemMetrics(SM_CXVSCROLL);
  const Integer bottom = area.Bottom - captionHeight - GetSystemMetrics(SM_CYHSCROLL);
  const Integer left = std::clamp(r.Left, least.X, std::max(least.X, right));
  const Integer top = std::clamp(r.Top, least.Y, std::max(least.Y, bottom));
  OffsetRect(r, left - r.Left, top - r.Top);
}

void TDesignSurface::Resize() {
  inherited::Resize();
  FollowSurface();
}

}  // namespace vnide
