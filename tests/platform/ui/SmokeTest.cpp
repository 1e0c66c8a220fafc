/*
 * Checks the test harness end to end: a window with one child gets handles and shows after Pump,
 * desktop pixels read back as colours, and a click on the child leaves four entries in its log.
 */
#include "UiTestSupport.h"

namespace uitest {

TEST_F(DesktopTest, Smoke) {
  auto* w = MakeWindow();
  auto* box = MakeChild(w, 10, 10, 50, 40);
  Pump();
  EXPECT_TRUE(w->HandleAllocated());
  EXPECT_TRUE(box->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(box->Handle()));
  EXPECT_EQ(Desktop().PixelAt(TPoint(120, 120)), ColorToRGB(clSilver));
  EXPECT_EQ(Desktop().PixelAt(TPoint(200, 200)), ColorToRGB(clWhite));
  Input.Click(box);
  EXPECT_EQ(box->Log.size(), 4u) << testing::PrintToString(box->Log);
  Input.Type("ab");
  EXPECT_EQ(testing::PrintToString(box->Log), "");
}

}  // namespace uitest
