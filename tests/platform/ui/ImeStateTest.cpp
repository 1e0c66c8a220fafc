// The input-method state model: the active input method, each window's conversion mode, the
// keyboard layout, and a fresh start.
#include "platform/ui/Ime.h"
#include "platform/ui/Screen.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

class ImeState : public DesktopTest {
 protected:
  void TearDown() override {
    ResetImeState();
    DesktopTest::TearDown();
  }
};

TEST_F(ImeState, WindowsKeepTheirOwnModesAndAResetForgetsEverything) {
  TTestWindow* window = TTestWindow::Create(nullptr);
  auto* other = TTestBox::Create(window);
  other->SetParent(window);
  auto free = Finally([&] { window->Free(); });
  window->Show();
  const HWND first = window->Handle();
  const HWND second = other->Handle();

  EXPECT_EQ(WindowImeMode(first), imDontCare);
  SetImeMode(first, imOpen);
  SetImeMode(second, imKata);
  SetImeMode(0, imClose);  // no window: nothing to remember
  EXPECT_EQ(WindowImeMode(first), imOpen);
  EXPECT_EQ(WindowImeMode(second), imKata);
  EXPECT_EQ(WindowImeMode(0), imDontCare);
  SetImeMode(second, imDontCare);
  EXPECT_EQ(WindowImeMode(second), imDontCare);

  SetImeName("Pinyin");
  ActivateKeyboardLayout(0x08040804);
  EXPECT_EQ(ActiveImeName(), "Pinyin");
  EXPECT_EQ(ActiveKeyboardLayout(), NativeUInt{0x08040804});

  ResetImeState();
  EXPECT_EQ(ActiveImeName(), "");
  EXPECT_EQ(WindowImeMode(first), imDontCare);
  EXPECT_EQ(ActiveKeyboardLayout(), Screen->DefaultKbLayout());
}

}  // namespace uitest
