// A drag on the form surface ends with the button's release, wherever the mouse is then: over a
// designed control's scroll bars, outside the form, over a hint window that popped up, after a
// rest. Nothing follows the mouse afterwards, and the change is one step to undo. The handles
// show which way they size.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/grids/StringGrid.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

TPoint Centre(const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

struct TDragEnd {
  const char* Name;
  TPoint Delta;           // from the handle's centre to where the button comes up
  Cardinal PauseMs;       // a rest half way, while the timers run
  bool HintAtRelease;     // a hint window shows where the button comes up
  bool OverScrollBars;    // the release lands on the grid's own scroll bars
};

TEST_F(HostTest, AHandleDragEndsWhereTheButtonComesUp) {
  ASSERT_NE(Place(TStringGrid::StaticClass(), TPoint(40, 40)), nullptr);
  auto grid = [this] { return static_cast<TStringGrid*>(Form()->FindComponent("StringGrid1")); };
  // Rows and columns past its edges: it shows both scroll bars.
  grid()->SetRowCount(40);
  grid()->SetColCount(20);
  Surface()->SetModified(false);
  ASSERT_TRUE(grid()->HandleAllocated());
  const TDragEnd cases[] = {
      {"over the grid's scroll bars", TPoint(-37, -29), 0, false, true},
      {"outside the form", TPoint(grid()->Width(), Form()->Height()), 0, false, false},
      {"over a hint after a rest", TPoint(61, 43), 400, true, false},
  };
  for (const TDragEnd& c : cases) {
    SCOPED_TRACE(c.Name);
    ClickComponent(grid());
    const TRect origin = grid()->BoundsRect();
    const TPoint from = Form()->ClientToScreen(Centre(Surface()->HandleRects().at(4)));
    const TPoint to = from + c.Delta;
    // The mouse rests on the bottom-right handle, then drags it in ten steps.
    Input.MoveTo(from);
    Input.Wait(400);
    Input.Press();
    THintWindow* tip = nullptr;
    auto freeTip = Finally([&tip] { vcl::Free(tip); });
    for (Integer i = 1; i <= 10; ++i) {
      Input.MoveTo(TPoint(from.X + c.Delta.X * i / 10, from.Y + c.Delta.Y * i / 10));
      if (i == 5 && c.PauseMs) Input.Wait(c.PauseMs);
      if (i == 9 && c.HintAtRelease) {
        tip = THintWindow::Create(nullptr);
        tip->ActivateHint(Bounds(to.X - 20, to.Y - 8, 90, 24), "A hint");
        ASSERT_EQ(WindowFromPoint(to), tip->Handle());
      }
    }
    Input.Release();
    const TRect released = grid()->BoundsRect();
    EXPECT_NE(released, origin);
    // The handle stands where the button came up (on the design grid; on the desktop).
    TPoint cursor;
    GetCursorPos(cursor);
    const TPoint handle = Form()->ClientToScreen(Centre(Surface()->HandleRects().at(4)));
    EXPECT_LE(std::abs(handle.X - cursor.X), cDesignGrid / 2 + 1) << handle.X << " for " << cursor.X;
    EXPECT_LE(std::abs(handle.Y - cursor.Y), cDesignGrid / 2 + 1) << handle.Y << " for " << cursor.Y;
    EXPECT_EQ(GetCapture(), 0);
    if (c.OverScrollBars) {
      const LRESULT hit = SendMessage(grid()->Handle(), WM_NCHITTEST, 0, PointToLParam(to));
      EXPECT_NE(hit, HTCLIENT) << "the release is not on the grid's scroll bars";
    }
    // The mouse goes on without a button: the grid stays as released, and the step is there.
    Input.MoveTo(Form(), TPoint(12, 12));
    Input.MoveTo(Form(), TPoint(Form()->ClientWidth() - 12, Form()->ClientHeight() - 12));
    Input.Wait(600);
    EXPECT_EQ(grid()->BoundsRect(), released);
    EXPECT_TRUE(Surface()->IsModified());
    EXPECT_NE(Host->Caption().find('*'), String::npos) << Host->Caption();
    ASSERT_TRUE(Surface()->CanUndo());
    Input.Key('Z', {ssCtrl});
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(grid()->BoundsRect(), origin);
    EXPECT_FALSE(Surface()->IsModified());
  }
}

// A press on a designed control's scroll bar selects the control: nothing of it scrolls.
TEST_F(HostTest, AClickOnAControlsScrollBarSelectsItWithoutScrolling) {
  auto* grid = static_cast<TStringGrid*>(Place(TStringGrid::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(grid, nullptr);
  grid->SetRowCount(40);
  Surface()->SetModified(false);
  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  const TPoint onBar = grid->ClientToScreen(TPoint(grid->ClientWidth() + 4, grid->ClientHeight() / 2));
  ASSERT_EQ(SendMessage(grid->Handle(), WM_NCHITTEST, 0, PointToLParam(onBar)), HTVSCROLL);
  Input.Click(onBar);
  Input.Wait(600);
  EXPECT_EQ(Surface()->SelectedComponents(), std::vector<TComponent*>{grid});
  EXPECT_EQ(grid->TopRow(), grid->FixedRows());
  EXPECT_FALSE(Surface()->IsModified());
}

TEST_F(HostTest, EachHandleShowsTheWayItSizes) {
  auto* grid = static_cast<TStringGrid*>(Place(TStringGrid::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(grid, nullptr);
  ClickComponent(grid);
  const auto handles = Surface()->HandleRects();
  ASSERT_EQ(handles.size(), 8u);
  // Clockwise from the top-left corner.
  const TCursor expected[8] = {crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE, crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE};
  for (size_t i = 0; i < handles.size(); ++i) {
    Input.MoveTo(Form()->ClientToScreen(Centre(handles[i])));
    EXPECT_EQ(CursorOfHandle(GetCursor()), expected[i]) << "handle " << i;
  }
}

}  // namespace
}  // namespace hosttest
