// Where a drop-down opens against the rectangle it belongs to, on a desktop of 800 x 600.
#include <gtest/gtest.h>

#include <vector>

#include "editors/DropDownPlacement.h"

namespace {
using namespace vcl;
using VnDBDropDown::PlaceDropDown;
using VnDBDropDown::TDropDownAnchor;

// Each case puts an anchor rectangle on the 800 x 600 desktop and checks the rectangle
// PlaceDropDown returns, trying the choices in the order the test's name gives.
TEST(DropDownPlacement, BelowElseAboveElseShortenedElseCoveringLeast) {
  const TRect desktop(0, 0, 800, 600);
  struct Case {
    const char* where;
    TRect anchor;
    TSize size;
    // When both rooms are under this height, as 20 above and 10 below an anchor from 20 to 590,
    // the popup keeps its height and starts at the desktop's top.
    Integer shortest;  // 0: the popup keeps its height
    // Beside puts the popup past the anchor's right edge, or right to left before its left edge:
    // 300 - 150 = 150.
    bool rightToLeft, beside;
    TRect expected;
  };
  // An anchor from 250 to 270 leaves 330 below and 250 above, both short of 400, so the popup
  // fills 270 to 600.
  const std::vector<Case> cases = {
      {"below", {100, 100, 200, 120}, {150, 300}, 60, false, false, {100, 120, 250, 420}},
      {"no room below: above, its bottom at the anchor's top", {100, 400, 200, 420}, {150, 300}, 60, false, false,
       {100, 100, 250, 400}},
      {"neither side: shortened below, the roomier side", {100, 250, 200, 270}, {150, 400}, 60, false, false,
       {100, 270, 250, 600}},
      {"neither side: shortened above, the roomier side", {100, 350, 200, 370}, {150, 400}, 60, false, false,
       {100, 0, 250, 350}},
      {"a popup that cannot shrink covers the anchor least, at the bottom", {100, 250, 200, 270}, {150, 400}, 0,
       false, false, {100, 200, 250, 600}},
      {"a popup that cannot shrink covers the anchor least, at the top", {100, 350, 200, 370}, {150, 400}, 0, false,
       false, {100, 0, 250, 400}},
      {"no room for its shortest height on either side", {100, 20, 200, 590}, {150, 300}, 60, false, false,
       {100, 0, 250, 300}},
      {"taller than the desktop", {100, 250, 200, 270}, {150, 900}, 0, false, false, {100, 0, 250, 600}},
      {"near the right edge: moved left", {700, 100, 780, 120}, {150, 300}, 60, false, false, {650, 120, 800, 420}},
      {"right to left: right edges aligned", {300, 100, 400, 120}, {150, 300}, 60, true, false, {250, 120, 400, 420}},
      {"right to left near the left edge: moved right", {10, 100, 110, 120}, {150, 300}, 60, true, false,
       {0, 120, 150, 420}},
      {"beside", {100, 100, 200, 120}, {150, 300}, 60, false, true, {200, 120, 350, 420}},
      {"beside, right to left", {300, 100, 400, 120}, {150, 300}, 60, true, true, {150, 120, 300, 420}},
      {"wider than the desktop: its left edge wins", {100, 100, 200, 120}, {900, 300}, 60, false, false,
       {0, 120, 900, 420}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TDropDownAnchor anchor;
    anchor.Rect = c.anchor;
    anchor.RightToLeft = c.rightToLeft;
    anchor.Beside = c.beside;
    // The desktop is passed in, so the results do not depend on the real screen.
    const TRect placed = PlaceDropDown(anchor, c.size, c.shortest, desktop);
    EXPECT_EQ(placed, c.expected);
  }
}

}  // namespace
