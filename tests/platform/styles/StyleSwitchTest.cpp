// Switching styles at run time: every control of every window hears CM_STYLECHANGED and every
// window repaints in the new style.
#include "tests/platform/styles/StyleWindowSupport.h"

using namespace vcl;
using namespace styletest;

namespace {

using StyleSwitch = WindowStyleTest;

// Two top-level windows, a nested window, a windowed button and a windowless graphic control each
// count CM_STYLECHANGED, and one SetStyle must reach each of them exactly once.
TEST_F(StyleSwitch, EveryControlOfEveryWindowIsTold) {
  TStyledWindow* a = MakeWindow(0, 0, 200, 100);
  TStyledWindow* b = MakeWindow(300, 0, 200, 100);
  auto* inner = MakeChild<TStyledWindow>(a, 10, 10, 100, 50);
  auto* button = MakeChild<TFakeButton>(inner, 5, 5, 40, 20);
  auto* graphic = MakeChild<TStyledGraphic>(b, 5, 5, 40, 20);
  TStyleManager::SetStyle("Carbon");
  EXPECT_EQ(a->StyleChanges, 1);
  EXPECT_EQ(b->StyleChanges, 1);
  EXPECT_EQ(inner->StyleChanges, 1);
  EXPECT_EQ(button->StyleChanges, 1);
  EXPECT_EQ(graphic->StyleChanges, 1);
  // Setting the style already active sends nothing, and an unknown name throws
  // ECustomStyleException without sending anything either.
  TStyleManager::SetStyle("Carbon");
  EXPECT_EQ(button->StyleChanges, 1) << "no change, no message";
  EXPECT_THROW(TStyleManager::SetStyle("Nope"), ECustomStyleException);
  EXPECT_EQ(button->StyleChanges, 1);
}

TEST_F(StyleSwitch, OpenWindowsRepaintInTheNewStyle) {
  TStyledWindow* a = MakeWindow(0, 0, 200, 100);
  TStyledWindow* b = MakeWindow(300, 0, 200, 100);
  auto* inner = MakeChild<TStyledWindow>(a, 10, 10, 100, 50);
  // Right after each switch the desktop must have a paint pending, and every window, nested or
  // top-level, must show the new style's panel colour when read through PixelOf.
  for (const char* name : AllStyleNames) {
    TStyleManager::SetStyle(name);
    EXPECT_TRUE(Desktop().HasPendingPaint()) << name;
    // The panel colour is taken from the now active services and converted to RGB, the form
    // PixelOf returns.
    const TColorRef panel = StyleServices()->ColorToRGB(StyleServices()->GetStyleColor(scPanel));
    EXPECT_EQ(PixelOf(a, 150, 80), panel) << name;
    EXPECT_EQ(PixelOf(b, 20, 20), panel) << name;
    EXPECT_EQ(PixelOf(inner, 50, 25), panel) << name;
  }
}

TEST_F(StyleSwitch, AControlWithItsOwnStyleKeepsIt) {
  TStyledWindow* a = MakeWindow(0, 0, 200, 100);
  auto* inner = MakeChild<TStyledWindow>(a, 10, 10, 100, 50);
  // The inner window names its own style, so the global switch to Luna must leave it painting with
  // Obsidian's panel colour while its parent takes Luna's.
  inner->SetStyleName("Obsidian");
  TStyleManager::SetStyle("Luna");
  const auto panelOf = [](const char* style) {
    TCustomStyleServices* s = TStyleManager::Style(style);
    return s->ColorToRGB(s->GetStyleColor(scPanel));
  };
  EXPECT_EQ(PixelOf(a, 150, 80), panelOf("Luna"));
  EXPECT_EQ(PixelOf(inner, 50, 25), panelOf("Obsidian"));
}

TEST_F(StyleSwitch, TestServiceReachesEveryControl) {
  TStyledWindow* a = MakeWindow(0, 0, 200, 100);
  auto* button = MakeChild<TFakeButton>(a, 5, 5, 40, 20);
  {
    // The scope installs a test services object posing as Carbon, and switching its custom style
    // on counts as one style change for the button.
    TTestStyleScope style("Carbon");
    style->SetStyleColor(scPanel, clRed);
    style->SetCustomStyleActive(true);
    EXPECT_EQ(button->StyleChanges, 1);
    EXPECT_TRUE(TStyleManager::IsCustomStyleActive());
    EXPECT_EQ(TStyleManager::ActiveStyle()->Name(), "Carbon") << "tuning lists see the name it poses as";
    EXPECT_EQ(StyleServices(button), style.Services());
    // The window paints with the panel colour set to clRed, read back as 0x0000FF, and that
    // painting is what puts GetStyleColor calls in the log.
    EXPECT_EQ(PixelOf(a, 150, 80), 0x0000FFu);
    EXPECT_FALSE(style->CallsOf("GetStyleColor").empty());
  }
  // Leaving the scope restores the system style, which is a second change.
  EXPECT_EQ(button->StyleChanges, 2) << "told again when it goes";
  EXPECT_FALSE(TStyleManager::IsCustomStyleActive());
  EXPECT_EQ(StyleServices(button), TStyleManager::SystemStyle());
}

}  // namespace
