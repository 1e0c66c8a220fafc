// A headless desktop with fixed text metrics for the edit tests: every character 6 pixels wide,
// lines 13 pixels high (for the default 8-point font).
#pragma once
#include <gtest/gtest.h>

#include "platform/gfx/Colors.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Clipboard.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace edittest {
using namespace vcl;

class EditDesktopTest : public uitest::DesktopTest {
 protected:
  void SetUp() override {
    uitest::DesktopTest::SetUp();
    Clipboard()->Clear();
    window = MakeWindow(100, 100, 400, 300);
  }
  template <class T>
  T* Place(Integer left, Integer top, Integer width, Integer height) {
    auto* edit = MakeChild<T>(window, left, top, width, height);
    Pump();
    return edit;
  }
  // The colour on screen at a client point of a control.
  TColorRef PixelOf(TControl* control, Integer x, Integer y) {
    return Desktop().PixelAt(control->ClientToScreen(TPoint(x, y)));
  }
  // Attaches OnChange to a counter.
  template <class T>
  void CountChanges(T* edit) {
    edit->OnChange = [this](TObject*) { ++changes; };
  }

  vcl::TTextMetricsScope metrics{vcl::CreateFixedTextMetrics(6, 13)};
  uitest::TTestWindow* window = nullptr;
  Integer changes = 0;
};

}  // namespace edittest
