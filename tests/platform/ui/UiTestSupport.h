// Test-only controls and a desktop fixture for the window and control tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/rtl/Clock.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageQueue.h"
#include "tests/support/Owned.h"

namespace uitest {
using namespace vcl;

// A top-level window made by a control (forms come later).
class TTestWindow : public TCustomControl {
  VCL_CLASS(TTestWindow, TCustomControl)
 public:
  explicit TTestWindow(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(ControlStyle() + csAcceptsControls + csOpaque);
    FVisible = false;  // shown by Show(), as a form is
    SetParentColor(false);
    SetColor(clWhite);
  }
  Cardinal ExtraStyle = 0;
  Cardinal ExtraExStyle = 0;

 protected:
  bool CanShowWithoutParent() const override { return true; }
  void CreateParams(TCreateParams& params) override {
    inherited::CreateParams(params);
    params.Style = (params.Style & ~WS_CHILD) | WS_POPUP | WS_CLIPCHILDREN | ExtraStyle;
    params.ExStyle |= ExtraExStyle;
  }
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

// A child control that fills itself with its colour and records what happens to it.
class TTestBox : public TCustomControl {
  VCL_CLASS(TTestBox, TCustomControl)
 public:
  explicit TTestBox(TComponent* owner) : TCustomControl(owner) {
    SetParentColor(false);
    SetColor(clSilver);
    SetTabStop(true);
  }
  std::vector<String> Log;
  Integer Paints = 0;
  bool FocusOnClick = true;
  Integer DialogCode = 0;

 protected:
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override {
    auto alive = AliveToken();
    if (FocusOnClick && CanFocus()) SetFocus();
    if (!*alive) return;  // freed by its OnEnter
    Log.push_back("down " + std::to_string(x) + "," + std::to_string(y) + (shift.Contains(ssDouble) ? " double" : ""));
    inherited::MouseDown(button, shift, x, y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override {
    Log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    inherited::MouseUp(button, shift, x, y);
  }
  void Click() override {
    Log.push_back("click");
    inherited::Click();
  }
  void DblClick() override {
    Log.push_back("dblclick");
    inherited::DblClick();
  }
  void KeyDown(Word& key, TShiftState shift) override {
    Log.push_back("keydown " + std::to_string(key));
    inherited::KeyDown(key, shift);
  }
  void KeyPress(vcl::Char& key) override {
    String s;
    utf8::Append(s, key);
    Log.push_back("char " + s);
    inherited::KeyPress(key);
  }
  void DoEnter() override {
    Log.push_back("enter");
    inherited::DoEnter();
  }
  void DoExit() override {
    Log.push_back("exit");
    inherited::DoExit();
  }
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
};
inline void TTestBox::WMGetDlgCode(TWMGetDlgCode& message) { message.Result = DialogCode; }

// A control without a window that fills itself with its colour.
class TTestGraphic : public TGraphicControl {
  VCL_CLASS(TTestGraphic, TGraphicControl)
 public:
  explicit TTestGraphic(TComponent* owner) : TGraphicControl(owner) {
    SetParentColor(false);
    SetColor(clRed);
  }
  Integer Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

// A headless desktop on the virtual clock at 96 dpi, with an empty queue and no keys down; the
// controls made through it are freed at the end.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Desktop().Reset();
    DiscardPostedMessages();
    Input.Reset();
    Desktop().ClearInvalidationLog();
  }
  void TearDown() override {
    FOwned.FreeAll();
    Input.Reset();
    DiscardPostedMessages();
    Desktop().Reset();
    if (Application) Application->ClearShownExceptions();
  }

  // A shown top-level window at (left, top) with the given client size.
  TTestWindow* MakeWindow(Integer left = 100, Integer top = 100, Integer width = 400, Integer height = 300) {
    auto* w = FOwned.Adopt(TTestWindow::Create(nullptr));
    w->SetBounds(left, top, width, height);
    w->Show();
    SetActiveWindow(w->Handle());  // as a form's Show does
    return w;
  }
  template <class T = TTestBox>
  T* MakeChild(TWinControl* parent, Integer left, Integer top, Integer width, Integer height) {
    auto* c = T::Create(parent);
    c->SetBounds(left, top, width, height);
    c->SetParent(parent);
    return c;
  }
  // Forget a window the test freed itself.
  void Forget(TControl* c) { FOwned.Forget(c); }
  void Pump() { Input.Pump(); }

  TVirtualClockScope FClock;
  vcltest::TOwnedList FOwned;
};

}  // namespace uitest
