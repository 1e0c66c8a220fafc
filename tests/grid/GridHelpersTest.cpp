// The grid unit's small routines.
#include <gtest/gtest.h>

#include "grid/VnDBGrids.h"
#include "grid/model/GridHelpersPrivate.h"
#include "platform/rtl/AbstractError.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/ui/MessageNumbers.h"
#include "platform/ui/MessageQueue.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace vcl;
using namespace VnDBGrids;

namespace {

// clDefault gives Default; clNone gives None, or Default when None is clDefault, and stays clNone
// when None is clNone. Any other colour, a system colour included, passes through unchanged.
TEST(GridHelpers, GetTrueColorResolvesDefaultAndNone) {
  const TColor green = static_cast<TColor>(0x00FF00);
  const struct {
    TColor Color, Default, None, Expected;
  } cases[] = {
      {clDefault, clRed, clBlue, clRed},
      {clNone, clRed, clBlue, clBlue},
      {clNone, clRed, clDefault, clRed},
      {green, clRed, clBlue, green},
      {clNone, clRed, clNone, clNone},
      {clBtnFace, clRed, clBlue, clBtnFace},
  };
  for (const auto& c : cases) EXPECT_EQ(GetTrueColor(c.Color, c.Default, c.None), c.Expected) << c.Color;
}

// Letter case is ignored for Cyrillic and accented Latin letters too, but a space still makes
// names differ.
TEST(GridHelpers, FieldNamesCompareWithoutLetterCase) {
  EXPECT_TRUE(SameFieldName("CustNo", "CUSTNO"));
  EXPECT_TRUE(SameFieldName("Имя", "ИМЯ"));
  EXPECT_TRUE(SameFieldName("Ärger", "ärger"));
  EXPECT_FALSE(SameFieldName("Cust No", "CustNo"));
  EXPECT_TRUE(SameFieldText("abc", "ABC"));
}

// 1 and 1.0 compare equal. An array never equals a single value, in either order. Arrays must
// match in length and in each element, and two empty arrays are equal.
TEST(GridHelpers, VariantValuesAndArrays) {
  const struct {
    const char* What;
    Variant A, B;
    bool Same;
  } cases[] = {
      {"values", Variant(1), Variant(1.0), true},
      {"different values", Variant(1), Variant(2), false},
      {"array and value", VarArrayOf({1, 2}), Variant(1), false},
      {"value and array", Variant(1), VarArrayOf({1, 2}), false},
      {"different elements", VarArrayOf({1, 2}), VarArrayOf({1, 3}), false},
      {"equal arrays", VarArrayOf({1, "x"}), VarArrayOf({1, "x"}), true},
      {"different lengths", VarArrayOf({1, 2}), VarArrayOf({1, 2, 3}), false},
      {"empty arrays", VarArrayOf({}), VarArrayOf({}), true},
  };
  for (const auto& c : cases) EXPECT_EQ(SameVariantValue(c.A, c.B), c.Same) << c.What;
}

// Under the XP facts, the answer follows GetComCtlVersion compared against 0x0005FFFF.
TEST(GridHelpers, PlatformTests) {
  EXPECT_TRUE(ComCtl6Available());
  {
    TPlatformFactsScope xp(TPlatformFacts::Of("XP"));
    EXPECT_EQ(ComCtl6Available(), GetComCtlVersion() > 0x0005FFFF);
  }
  // The Unicode data version is read once per process (the unit's finalization forgets it).
  ForgetUnicodeDataAnswer();
  TPlatformFacts old = PlatformFacts();
  old.UnicodeDataVersion = "14.0.0";
  {
    TPlatformFactsScope scope(old);
    EXPECT_FALSE(UnicodeData15Available());
  }
  EXPECT_FALSE(UnicodeData15Available());  // still the first answer
  ForgetUnicodeDataAnswer();
  // After the answer is forgotten, it is read again from the facts in force now, which are the
  // restored ones.
  EXPECT_TRUE(UnicodeData15Available());
}

// FAIL is reached only if nothing is thrown; any other exception type escapes the catch and fails
// the test.
TEST(GridHelpers, RaiseGridErrorRaisesTheGridsException) {
  try {
    RaiseGridError("bad column");
    FAIL();
  } catch (const EInvalidGridOperation& e) {
    EXPECT_EQ(e.Message(), "bad column");
  }
}

TEST(GridHelpers, EnumeratorBasesAreAbstract) {
  TVnColumnEnumerator columns;
  EXPECT_THROW(columns.MoveNext(), EAbstractError);
  EXPECT_THROW(columns.GetCurrent(), EAbstractError);
  TVnBookmarkEnumerator bookmarks;
  EXPECT_THROW(bookmarks.Restart(), EAbstractError);
}

class GridHelpersQueue : public uitest::DesktopTest {};

// Only the named message is removed from the window's queue; the WM_USER + 7 message posted after
// it stays.
TEST_F(GridHelpersQueue, DiscardQueuedMessageKeepsAQuitRequest) {
  uitest::TTestWindow* window = MakeWindow();
  const HWND wnd = window->Handle();
  PostMessage(wnd, CM_DEFERLAYOUT, 0, 0);
  PostMessage(wnd, WM_USER + 7, 0, 0);
  DiscardQueuedMessage(wnd, CM_DEFERLAYOUT);
  TMsg msg;
  EXPECT_FALSE(PeekMessage(msg, wnd, CM_DEFERLAYOUT, CM_DEFERLAYOUT, PM_NOREMOVE));
  EXPECT_TRUE(PeekMessage(msg, wnd, WM_USER + 7, WM_USER + 7, PM_REMOVE));

  PostMessage(wnd, CM_DEFERLAYOUT, 0, 0);
  PostQuitMessage(3);
  DiscardQueuedMessage(wnd, CM_DEFERLAYOUT);
  bool quit = false;
  Integer code = 0;
  // The loop drains the whole thread queue (window 0) so that the quit request, if still queued,
  // is found with its exit code 3.
  while (PeekMessage(msg, 0, 0, 0, PM_REMOVE))
    if (msg.message == WM_QUIT) {
      quit = true;
      code = static_cast<Integer>(msg.wParam);
    }
  EXPECT_TRUE(quit);
  EXPECT_EQ(code, 3);
  DiscardQueuedMessage(wnd, CM_DEFERLAYOUT);  // nothing queued: nothing happens
}

}  // namespace
