// The grid designer sizes as a tool window does, wherever it stands: its right and bottom edges
// and the grip of its status bar show the sizing cursor and size it.
#include <functional>

#include "platform/stdctrls/StatusBar.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/design/GridDesignerTestSupport.h"

namespace designtest {
namespace {

TEST_F(GridDesignerTest, TheDesignerSizesByItsEdgesAndItsGrip) {
  Desktop().SetSize(1600, 1000);
  TVnDBGridDesigner* window = Open();
  // Where it fits as it is: nothing made it smaller.
  window->SetBounds(536, 120, 900, 640);
  Pump();
  const Integer frame = GetSystemMetrics(SM_CXFRAME);
  ASSERT_GT(frame, 0);
  auto grip = [window] {
    const TRect r = window->StatusBar1->SizeGripRect();
    return window->StatusBar1->ClientToScreen(TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  };
  struct TCase {
    const char* Name;
    std::function<TPoint()> At;
    TCursor Cursor;
    TSize Grows;
  } cases[] = {
      {"the right edge", [window, frame] { return TPoint(window->Left() + window->Width() - frame / 2 - 1, window->Top() + 300); },
       crSizeWE, TSize(40, 0)},
      {"the bottom edge", [window, frame] { return TPoint(window->Left() + 400, window->Top() + window->Height() - frame / 2 - 1); },
       crSizeNS, TSize(0, 30)},
      {"the status bar's grip", grip, crSizeNWSE, TSize(40, 30)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPoint at = c.At();
    Input.MoveTo(at);
    Pump();
    EXPECT_EQ(CursorOfHandle(GetCursor()), c.Cursor);
    const TSize before(window->Width(), window->Height());
    Input.Drag(at, at + TPoint(40, 30), 4);
    Pump();
    EXPECT_EQ(window->Width(), before.cx + c.Grows.cx);
    EXPECT_EQ(window->Height(), before.cy + c.Grows.cy);
  }
}

}  // namespace
}  // namespace designtest
