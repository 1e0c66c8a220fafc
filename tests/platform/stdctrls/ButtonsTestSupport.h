// A desktop with one shown window for the button, check box and label tests, drawing classic
// unless a case turns themes on.
#pragma once
#include "platform/stdctrls/StdCtrls.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Keys.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace stdctrlstest {
using namespace vcl;
using uitest::DesktopTest;
using uitest::TTestBox;
using uitest::TTestWindow;

class ControlsTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    SetThemesEnabled(false);
    window = MakeWindow(0, 0, 400, 300);
    Pump();
  }
  void TearDown() override {
    DesktopTest::TearDown();
    TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    SetThemesEnabled(true);
  }
  template <class T>
  T* Make(Integer left, Integer top, Integer width, Integer height, const String& caption = "") {
    T* c = MakeChild<T>(window, left, top, width, height);
    if (!caption.empty()) c->SetCaption(caption);
    Pump();
    return c;
  }
  // Screen pixel at a client point of a control.
  // paintPending false reads what is on screen without painting what waits.
  TColorRef At(TControl* c, Integer x, Integer y, bool paintPending = true) {
    return Desktop().PixelAt(c->ClientToScreen(TPoint(x, y)), paintPending);
  }
  // Pixels of a control's client rectangle, row by row, as they are on screen now.
  std::vector<TColorRef> Snapshot(TControl* c) {
    std::vector<TColorRef> out;
    for (Integer y = 0; y < c->Height(); ++y)
      for (Integer x = 0; x < c->Width(); ++x) out.push_back(At(c, x, y, false));
    return out;
  }

  TTestWindow* window = nullptr;
};

}  // namespace stdctrlstest
