/*
 * Tests the keyboard state that the message layer keeps per virtual key, and how shift states are
 * read from it. GetKeyState reads a held key as negative, and its low bit flips on each fresh
 * press. A held side key such as right Ctrl also holds the generic key. Codes outside 0..255 are
 * refused when set and read as up. The KeyState fixture resets the keyboard before and after each
 * test, so no test sees keys left down by another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Keys.h"

using namespace vcl;

namespace {

class KeyState : public ::testing::Test {
 protected:
  void SetUp() override { ResetKeyboardState(); }
  void TearDown() override { ResetKeyboardState(); }
};

TEST_F(KeyState, DownKeysReadNegativeAndPressesToggle) {
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  SetKeyState(VK_CAPITAL, true);
  EXPECT_LT(GetKeyState(VK_CAPITAL), 0);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  SetKeyState(VK_CAPITAL, true);  // auto-repeat is not a new press
  SetKeyState(VK_CAPITAL, false);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);  // up, still toggled
  SetKeyState(VK_CAPITAL, true);
  SetKeyState(VK_CAPITAL, false);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
}

TEST_F(KeyState, ASideKeyHoldsTheGenericKeyDown) {
  SetKeyState(VK_RCONTROL, true);
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  TKeyboardState state;
  GetKeyboardState(state);
  // The array form marks a down key with bit 0x80 of its byte, as GetKeyState marks it with the
  // sign.
  EXPECT_NE(state[VK_CONTROL] & 0x80, 0);
  SetKeyState(VK_RCONTROL, false);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(KeyState, BadCodesAreRefusedOrReadAsUp) {
  EXPECT_THROW(SetKeyState(256, true), EInvalidOperation);
  EXPECT_THROW(SetKeyState(-1, true), EInvalidOperation);
  EXPECT_EQ(GetKeyState(256), 0);
  EXPECT_EQ(GetKeyState(-5), 0);
}

// Down lists the keys pressed before the check. FromKeyData is what KeyDataToShiftState must give
// for KeyData, and FromKeyboard is what the whole keyboard state must give.
struct TShiftCase {
  const char* Name;
  std::vector<Word> Down;
  Integer KeyData;
  TShiftState FromKeyData;
  TShiftState FromKeyboard;
};

// Inherits the KeyState reset, so the keys each case presses are up again before the next case
// runs.
class ShiftStates : public KeyState, public ::testing::WithParamInterface<TShiftCase> {};

TEST_P(ShiftStates, ComeFromTheKeysThatAreDown) {
  const TShiftCase& c = GetParam();
  for (Word vk : c.Down) SetKeyState(vk, true);
  EXPECT_EQ(KeyDataToShiftState(c.KeyData), c.FromKeyData);
  EXPECT_EQ(KeyboardStateToShiftState(), c.FromKeyboard);
}

// In CtrlWithMouseButton the key-data result leaves out the held button that the keyboard result
// includes. In AltBitWithoutTheKey the Alt bit alone gives ssAlt with no key down.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftStates,
    ::testing::Values(TShiftCase{"Nothing", {}, 0, {}, {}},
                      // Ctrl+A needs exactly [ssCtrl]: a held mouse button must not leak into it.
                      TShiftCase{
                          "CtrlWithMouseButton", {VK_CONTROL, VK_LBUTTON}, 0, {ssCtrl}, {ssCtrl, ssLeft}},
                      TShiftCase{"AltOnlyFromKeyData", {VK_MENU}, AltMask, {ssAlt}, {ssAlt}},
                      TShiftCase{"AltBitWithoutTheKey", {}, AltMask | 0x1C0001, {ssAlt}, {}},
                      TShiftCase{"LeftShiftAndButtons",
                                 {VK_LSHIFT, VK_RBUTTON, VK_MBUTTON},
                                 0,
                                 {ssShift},
                                 {ssShift, ssRight, ssMiddle}}),
    [](const ::testing::TestParamInfo<TShiftCase>& p) { return String(p.param.Name); });

}  // namespace
