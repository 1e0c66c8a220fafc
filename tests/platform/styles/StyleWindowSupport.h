// Windows and controls for the style tests that need the window layer: a top-level window, a
// box that paints in its style's panel colour, a button-like control answering BM_GETSTATE and
// BM_GETCHECK, and a fixture with a headless desktop.
#pragma once
#include "platform/rtl/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "tests/platform/styles/StyleTestSupport.h"
#include "tests/support/Owned.h"

namespace styletest {

class TStyledWindow : public TCustomControl {
  VCL_CLASS(TStyledWindow, TCustomControl)
 public:
  explicit TStyledWindow(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(ControlStyle() + csAcceptsControls + csOpaque);
    FVisible = false;
    SetParentColor(false);
    SetColor(clBtnFace);
  }
  Integer StyleChanges = 0;

 protected:
  bool CanShowWithoutParent() const override { return true; }
  void CreateParams(TCreateParams& params) override {
    inherited::CreateParams(params);
    params.Style = (params.Style & ~WS_CHILD) | WS_POPUP | WS_CLIPCHILDREN;
  }
  void Paint() override {
    Canvas()->Brush()->SetColor(StyleServices(this)->GetStyleColor(scPanel));
    Canvas()->FillRect(ClientRect());
  }
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)
};
inline void TStyledWindow::CMStyleChanged(TMessage& message) {
  ++StyleChanges;
  Inherited(message);
}

// Paints magenta itself, so that a hook's painting can be told from the control's.
class TFakeButton : public TCustomControl {
  VCL_CLASS(TFakeButton, TCustomControl)
 public:
  explicit TFakeButton(TComponent* owner) : TCustomControl(owner) {}
  Integer State = BST_UNCHECKED;  // BM_GETSTATE: BST_PUSHED
  Integer Check = BST_UNCHECKED;  // BM_GETCHECK
  Integer StyleChanges = 0;
  std::vector<String> Log;

 protected:
  void Paint() override {
    Log.push_back("paint");
    Canvas()->Brush()->SetColor(static_cast<TColor>(Magenta));
    Canvas()->FillRect(ClientRect());
  }
  VCL_MESSAGE(BM_GETSTATE, BMGetState, TMessage)
  VCL_MESSAGE(BM_GETCHECK, BMGetCheck, TMessage)
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)
  VCL_MESSAGE(WM_USER + 60, WMProbe, TMessage)
};
inline void TFakeButton::BMGetState(TMessage& message) { message.Result = State; }
inline void TFakeButton::BMGetCheck(TMessage& message) { message.Result = Check; }
inline void TFakeButton::CMStyleChanged(TMessage& message) {
  ++StyleChanges;
  Inherited(message);
}
inline void TFakeButton::WMProbe(TMessage& message) {
  Log.push_back("control");
  message.Result = 7;
}

// A second class of the same kind, for registrations by class.
class TFakeCheckBox : public TFakeButton {
  VCL_CLASS(TFakeCheckBox, TFakeButton)
 public:
  explicit TFakeCheckBox(TComponent* owner) : TFakeButton(owner) {}
};

// A control without a window that counts style changes.
class TStyledGraphic : public TGraphicControl {
  VCL_CLASS(TStyledGraphic, TGraphicControl)
 public:
  explicit TStyledGraphic(TComponent* owner) : TGraphicControl(owner) {}
  Integer StyleChanges = 0;

 protected:
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)
};
inline void TStyledGraphic::CMStyleChanged(TMessage& message) {
  ++StyleChanges;
  Inherited(message);
}

// The desktop composed once, for reading many pixels.
class TDesktopSnapshot {
 public:
  TDesktopSnapshot() : FSurface(Desktop().Compose()) { cairo_surface_flush(FSurface); }
  ~TDesktopSnapshot() { cairo_surface_destroy(FSurface); }
  TDesktopSnapshot(const TDesktopSnapshot&) = delete;
  TDesktopSnapshot& operator=(const TDesktopSnapshot&) = delete;
  // A pixel of a control (client coordinates).
  TColorRef Pixel(TControl* control, Integer x, Integer y) const {
    const TPoint p = control->ClientToScreen(Point(x, y));
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(FSurface) +
                                                        cairo_image_surface_get_stride(FSurface) * p.Y);
    const uint32_t v = row[p.X];
    return ((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16);
  }

 private:
  cairo_surface_t* FSurface;
};

class WindowStyleTest : public StyleTest {
 protected:
  void SetUp() override {
    Desktop().Reset();
    DiscardPostedMessages();
    Input.Reset();
  }
  void TearDown() override {
    FOwned.FreeAll();
    Input.Reset();
    DiscardPostedMessages();
    Desktop().Reset();
    StyleTest::TearDown();
  }
  TStyledWindow* MakeWindow(Integer left = 100, Integer top = 100, Integer width = 300, Integer height = 200) {
    auto* w = FOwned.Adopt(TStyledWindow::Create(nullptr));
    w->SetBounds(left, top, width, height);
    w->Show();
    return w;
  }
  template <class T>
  T* MakeChild(TWinControl* parent, Integer left, Integer top, Integer width, Integer height) {
    auto* c = T::Create(parent);
    c->SetBounds(left, top, width, height);
    c->SetParent(parent);
    c->SetVisible(true);  // a styled window starts hidden, as a form does
    return c;
  }
  // The colour of a pixel of a control (client coordinates) on the composed desktop.
  TColorRef PixelOf(TControl* control, Integer x, Integer y) {
    return Desktop().PixelAt(control->ClientToScreen(Point(x, y)));
  }

  TVirtualClockScope FClock;
  vcltest::TOwnedList FOwned;
};

}  // namespace styletest
