// A headless desktop for the menu and action tests: fixed text metrics (6 x 13 pixels per
// character), classic drawing, one shown window with a box that owns a popup menu.
#pragma once
#include <gtest/gtest.h>

#include "platform/gfx/TextMetrics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/MenusWindow.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Keys.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace menutest {
using namespace vcl;

class MenuDesktopTest : public uitest::DesktopTest {
 protected:
  void SetUp() override {
    uitest::DesktopTest::SetUp();
    SetThemesEnabled(false);
    window = MakeWindow(100, 100, 400, 300);
    host = MakeChild(window, 20, 20, 200, 150);
    menu = TPopupMenu::Create(window);
    menu->OnPopup = [this](TObject*) { log.push_back("popup"); };
    menu->OnClose = [this](TObject*) { log.push_back("close"); };
    Pump();
  }
  void TearDown() override {
    uitest::DesktopTest::TearDown();
    SetThemesEnabled(true);
  }
  // An item added under parent (the menu's root by default) whose clicks go to the log.
  TMenuItem* Add(const String& caption, TMenuItem* parent = nullptr) {
    TMenuItem* item = menu->CreateMenuItem();
    item->SetCaption(caption);
    item->OnClick = [this](TObject* sender) { log.push_back("click " + StripHotkeyOf(sender)); };
    (parent ? parent : menu->Items())->Add(item);
    return item;
  }
  static String StripHotkeyOf(TObject* sender) { return StripHotkey(static_cast<TMenuItem*>(sender)->Caption()); }
  // The centre of an item on screen (the menu must show it).
  TPoint CenterOf(const TMenuItem* item) {
    const TRect r = menu->ItemScreenRect(item);
    EXPECT_FALSE(r.IsEmpty()) << item->Caption() << " is not on screen";
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  TColorRef Pixel(TPoint screen) { return Desktop().PixelAt(screen); }

  TTextMetricsScope metrics{CreateFixedTextMetrics(6, 13)};
  uitest::TTestWindow* window = nullptr;
  uitest::TTestBox* host = nullptr;
  TPopupMenu* menu = nullptr;
  std::vector<String> log;
};

}  // namespace menutest
