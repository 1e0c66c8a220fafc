// Which backend Run gets, and what the headless one keeps as it was.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/backend/Backend.h"
#include "platform/backend/SdlKeys.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Timers.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
using namespace vcl;
using namespace uitest;

// Sets an environment variable (nullopt: removes it) and puts it back at the end.
class TEnvVar {
 public:
  // The old value is copied into FOld before setenv or unsetenv runs, because the pointer getenv
  // returns may no longer hold the old text once the environment changes.
  TEnvVar(const char* name, std::optional<std::string> value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // A variable that was absent before is unset again rather than left set to an empty string, so
  // later cases and tests see the same environment as before.
  ~TEnvVar() {
    if (FOld)
      setenv(FName, FOld->c_str(), 1);
    else
      unsetenv(FName);
  }
  // Copying is refused because two copies would each restore the variable in their destructors.
  TEnvVar(const TEnvVar&) = delete;
  TEnvVar& operator=(const TEnvVar&) = delete;

 private:
  // Only the caller's pointer is kept, so the name must outlive the object; the string literals
  // used here do.
  const char* FName;
  std::optional<std::string> FOld;
};

// For each variable, nullopt means unset, while "" means set but empty. The table treats these two
// cases apart.
struct THeadlessCase {
  std::optional<std::string> Headless, Display, Wayland;
  bool Expected;
};

TEST(BackendChoice, HeadlessWhenAskedOrWithoutADisplay) {
  // Headless is expected when VARNIX_HEADLESS holds a value other than "" or "0" (rows "1" and
  // "yes"), or when neither DISPLAY nor WAYLAND_DISPLAY has a value; empty counts as none, as in
  // the {nullopt, "", ""} row.
  const THeadlessCase cases[] = {
      {std::nullopt, ":0", std::nullopt, false},
      {std::nullopt, std::nullopt, "wayland-0", false},
      {std::nullopt, std::nullopt, std::nullopt, true},
      {std::nullopt, "", "", true},
      {"1", ":0", std::nullopt, true},
      {"yes", ":0", "wayland-0", true},
      {"0", ":0", std::nullopt, false},
      {"", ":0", std::nullopt, false},
  };
  for (const auto& c : cases) {
    // The three guards die in reverse order at the end of each iteration, so every case starts
    // from the real environment, not from the previous case.
    TEnvVar headless("VARNIX_HEADLESS", c.Headless), display("DISPLAY", c.Display), wayland("WAYLAND_DISPLAY", c.Wayland);
    // The message names the case, since the loop alone would not show which row failed.
    EXPECT_EQ(HeadlessRequested(), c.Expected) << "VARNIX_HEADLESS=" << c.Headless.value_or("(unset)")
                                               << " DISPLAY=" << c.Display.value_or("(unset)")
                                               << " WAYLAND_DISPLAY=" << c.Wayland.value_or("(unset)");
  }
}

TEST(BackendChoice, ScriptedRunsOnTheVirtualClockStayHeadlessEvenWithADisplay) {
  TVirtualClockScope clock;
  TEnvVar display("DISPLAY", ":0");
  // VARNIX_HEADLESS is removed so that only the virtual clock set up in scope can account for the
  // headless choice.
  TEnvVar headless("VARNIX_HEADLESS", std::nullopt);
  TBackend* backend = ChooseBackend();
  EXPECT_FALSE(backend->IsReal());
  // The chosen backend is never given to Application, so the test frees it itself.
  backend->Free();
}

class HeadlessRunTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // The backend is set only after the base SetUp, and TearDown clears it before the base
    // TearDown, in reverse order.
    Application->SetBackend(THeadlessBackend::Create());
  }
  void TearDown() override {
    Application->SetBackend(nullptr);
    DesktopTest::TearDown();
  }
};

TEST_F(HeadlessRunTest, RunEndsAsBeforeAndLeavesTheFormsAlone) {
  auto* form = TForm::Create(nullptr);
  FOwned.Adopt(form);
  form->SetBounds(10, 10, 200, 100);
  form->Show();
  TTimer* timer = TTimer::Create(nullptr);
  // Finally frees the timer even when an assertion leaves the test early.
  auto done = Finally([timer] { timer->Free(); });
  timer->SetInterval(50);
  bool changeRefused = false;
  // Setting a backend from inside the timer runs while Run's loop is active, which must throw
  // EInvalidOperation. Terminate comes afterwards so that Run returns either way.
  timer->SetOnTimer([&changeRefused](TObject*) {
    try {
      Application->SetBackend(THeadlessBackend::Create());
    } catch (const EInvalidOperation&) {
      changeRefused = true;
    }
    Application->Terminate();
  });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(changeRefused) << "the backend cannot change under a running loop";
  EXPECT_TRUE(form->Visible()) << "headless, the forms outlive Run as they always did";
  timer->SetEnabled(false);
  // With the timer disabled and nothing else pending, Run is expected to throw ENothingToWaitFor
  // instead of waiting forever.
  EXPECT_THROW(Application->Run(), ENothingToWaitFor);
}

TEST_F(HeadlessRunTest, ScreenshotSavesTheComposedDesktop) {
  Desktop().SetSize(320, 240);
  TTestWindow* window = MakeWindow(20, 30, 100, 60);
  window->SetColor(clRed);
  // The process id in the name keeps test runs on the same machine from writing the same file.
  const String file = "headless-screenshot-" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(SaveScreenshot(file));
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  // The file is removed right after loading, before any ASSERT can end the test and leave it
  // behind.
  std::remove(file.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 320);
  EXPECT_EQ(cairo_image_surface_get_height(image), 240);
  const TPoint p = window->ClientToScreen(TPoint(50, 30));
  uint32_t pixel;
  // The byte offset is row Y times the stride plus 4 bytes per pixel at column X. Client point
  // (50,30) lies inside the 100 x 60 window at (20,30).
  std::memcpy(&pixel, cairo_image_surface_get_data(image) + p.Y * cairo_image_surface_get_stride(image) + p.X * 4, 4);
  // Cairo stores each pixel as a native 32-bit word with red in bits 16 to 23, so the low 24 bits
  // of pure red are 0xFF0000.
  EXPECT_EQ(pixel & 0xFFFFFF, 0xFF0000u);
  cairo_surface_destroy(image);
  EXPECT_FALSE(SaveScreenshot(""));
  EXPECT_FALSE(SaveScreenshot("/nonexistent-directory/shot.png"));
}

// ---- Keys --------------------------------------------------------------------------------------

TEST(SdlKeys, EveryKeyTheBackendCanSendComesBackAsTheSameVirtualKey) {
  const Word keys[] = {'A', 'Z', '0', '9', VK_F1, VK_F12, VK_F13, VK_F24, VK_RETURN, VK_ESCAPE, VK_BACK, VK_TAB,
                       VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_INSERT,
                       VK_DELETE, VK_NUMPAD0, VK_NUMPAD9, VK_DECIMAL, VK_ADD, VK_SUBTRACT, VK_MULTIPLY, VK_DIVIDE,
                       VK_OEM_MINUS, VK_OEM_PLUS, VK_OEM_COMMA, VK_OEM_PERIOD, VK_OEM_1, VK_OEM_2, VK_OEM_3,
                       VK_OEM_4, VK_OEM_5, VK_OEM_6, VK_OEM_7, VK_CAPITAL, VK_NUMLOCK, VK_SCROLL, VK_PAUSE,
                       VK_SNAPSHOT, VK_APPS, VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU,
                       VK_LWIN, VK_RWIN};
  for (Word key : keys) {
    const Integer sdl = SdlKeyOfVirtualKey(key);
    ASSERT_NE(sdl, 0) << "key " << key;
    EXPECT_EQ(VirtualKeyOfSdlKey(sdl, true), key) << "key " << key;
  }
  EXPECT_EQ(SdlKeyOfVirtualKey(0), 0);
  EXPECT_EQ(VirtualKeyOfSdlKey(0, true), 0);
  // Zero and negative codes both map back to no key (0).
  EXPECT_EQ(VirtualKeyOfSdlKey(-5, true), 0);
}

TEST(SdlKeys, ModifiersGoAsTheirGenericKeyAndTheKeypadNavigatesWithoutNumLock) {
  const struct {
    Word Sided, Generic;
  } modifiers[] = {{VK_LSHIFT, VK_SHIFT}, {VK_RSHIFT, VK_SHIFT}, {VK_LCONTROL, VK_CONTROL},
                   {VK_RCONTROL, VK_CONTROL}, {VK_LMENU, VK_MENU}, {VK_RMENU, VK_MENU}, {'A', 'A'}};
  // The left and right modifiers fold into their generic key, while a plain key such as 'A' passes
  // through unchanged.
  for (const auto& m : modifiers) EXPECT_EQ(GenericVirtualKey(m.Sided), m.Generic);
  // The generic Shift is sent as the left Shift key.
  EXPECT_EQ(SdlKeyOfVirtualKey(VK_SHIFT), SdlKeyOfVirtualKey(VK_LSHIFT));

  const struct {
    Word WithNumLock, Without;
  } keypad[] = {{VK_NUMPAD7, VK_HOME}, {VK_NUMPAD1, VK_END}, {VK_NUMPAD8, VK_UP}, {VK_NUMPAD0, VK_INSERT},
                {VK_DECIMAL, VK_DELETE}, {VK_NUMPAD5, VK_CLEAR}};
  for (const auto& k : keypad) EXPECT_EQ(VirtualKeyOfSdlKey(SdlKeyOfVirtualKey(k.WithNumLock), false), k.Without);
}

// ---- What changed on screen --------------------------------------------------------------------

class DirtyTrackingTest : public DesktopTest {};

TEST_F(DirtyTrackingTest, PaintingMarksOnlyThePaintedPartOfTheScreen) {
  TTestWindow* window = MakeWindow(100, 100, 400, 300);
  TTestBox* box = MakeChild(window, 20, 30, 50, 40);
  Pump();
  // Taking the region once here discards what window creation marked, so the next region holds
  // only what Invalidate marked.
  Desktop().TakeDirtyRegion();
  box->Invalidate();
  Pump();
  const TRegion dirty = Desktop().TakeDirtyRegion();
  const TRect boxOnScreen(box->ClientToScreen(TPoint(0, 0)), box->ClientToScreen(TPoint(50, 40)));
  EXPECT_TRUE(dirty.Covers(boxOnScreen));
  // Equal bounds show that nothing outside the box was marked.
  EXPECT_EQ(dirty.Bounds(), boxOnScreen);
  EXPECT_TRUE(Desktop().TakeDirtyRegion().IsEmpty()) << "taken once";

  const TRect part(5, 5, 15, 10);
  InvalidateRect(box->Handle(), &part, false);
  Pump();
  TRect partOnScreen = part;
  // Mapping to window 0 turns the box's client rectangle into screen coordinates to compare with
  // the dirty bounds.
  MapWindowRect(box->Handle(), 0, partOnScreen);
  EXPECT_EQ(Desktop().TakeDirtyRegion().Bounds(), partOnScreen);
}

TEST_F(DirtyTrackingTest, DrawingThroughAWindowDCAndScrollingMarkTheirWindow) {
  TTestWindow* window = MakeWindow(100, 100, 400, 300);
  TTestBox* box = MakeChild(window, 20, 30, 50, 40);
  Pump();
  Desktop().TakeDirtyRegion();
  HDC dc = GetDC(box->Handle());
  // Getting and releasing the DC alone, with no drawing, is enough to mark the box.
  ReleaseDC(box->Handle(), dc);
  TRect boxOnScreen;
  GetWindowRect(box->Handle(), boxOnScreen);
  EXPECT_TRUE(Desktop().TakeDirtyRegion().Covers(boxOnScreen));

  ScrollWindowEx(window->Handle(), 0, 10, nullptr, nullptr, 0, nullptr, 0);
  TRect clientOnScreen = window->ClientRect();
  MapWindowRect(window->Handle(), 0, clientOnScreen);
  EXPECT_TRUE(Desktop().TakeDirtyRegion().Covers(clientOnScreen));

  box->Invalidate();
  Pump();
  // Reset drops the region that the Pump just marked, even though it has not been taken.
  Desktop().Reset();
  EXPECT_TRUE(Desktop().TakeDirtyRegion().IsEmpty());
}

TEST(BackendChoice, TheBackendUnitGivesTheApplicationItsChooser) {
  const TBackendChooser installed = SetBackendChooser(nullptr);
  // Setting nullptr returns the current chooser, and putting it straight back reads it without
  // changing anything.
  SetBackendChooser(installed);
  EXPECT_EQ(installed, &ChooseBackend);
}

TEST(BackendChoice, TheApplicationAsksTheInstalledChooserElseRunsHeadless) {
  // The counter is static because a lambda without captures converts to the TBackendChooser
  // function pointer. It is reset so that reruns start at 0.
  static Integer made = 0;
  made = 0;
  const TBackendChooser previous = SetBackendChooser([]() -> TBackend* {
    ++made;
    return THeadlessBackend::Create();
  });
  auto restore = Finally([previous] {
    SetBackendChooser(previous);
    Application->SetBackend(nullptr);
  });
  Application->SetBackend(nullptr);
  // After SetBackend(nullptr), the first Backend() call asks the chooser; the second call must
  // reuse its result.
  TBackend* chosen = Application->Backend();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Application->Backend(), chosen) << "chosen once, then kept";

  SetBackendChooser(nullptr);
  Application->SetBackend(nullptr);
  // With no chooser installed, Backend() falls back to a headless backend without calling the old
  // lambda, so made stays 1.
  EXPECT_FALSE(Application->Backend()->IsReal());
  EXPECT_EQ(made, 1);
}

}  // namespace
