// Arranging windows as desktop users do: a drag on a caption moves the window and keeps it on
// the desktop, a floating dock window moves the same way, a form stays above the main form it
// belongs to, and a window placed beside another takes the side with room.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Input.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowPlacement.h"

namespace {
using namespace vcl;
using namespace uitest;

class WindowArranging : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    Desktop().SetSize(1000, 640);
  }
  void TearDown() override {
    if (Application) Application->SetMainForm(nullptr);
    DesktopTest::TearDown();
  }
  TForm* MakeForm(const String& caption, TRect bounds) {
    auto* form = FOwned.Adopt(TForm::Create(nullptr));
    form->SetCaption(caption);
    form->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    form->Show();
    Input.Pump();
    return form;
  }
  // A point on the caption bar, clear of the close box (screen coordinates).
  static TPoint CaptionPoint(TForm* form) {
    return TPoint(form->Left() + 40, form->Top() + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2);
  }
  static TPoint At(TForm* form) { return form->BoundsRect().TopLeft(); }
  static size_t Depth(TWinControl* window) {
    const auto windows = Desktop().TopLevelWindows();
    return std::find(windows.begin(), windows.end(), window->Handle()) - windows.begin();
  }
};

TEST_F(WindowArranging, ACaptionDragMovesTheFormAndKeepsItOnTheDesktop) {
  TForm* form = MakeForm("Orders", Bounds(100, 80, 300, 200));
  const TPoint grip = CaptionPoint(form);
  Input.Drag(grip, grip + TPoint(120, 50), 4);
  EXPECT_EQ(At(form), TPoint(220, 130));
  // The window follows the mouse while the button is down, not only at the end.
  Input.MoveTo(CaptionPoint(form));
  Input.Press(mbLeft);
  Input.MoveTo(CaptionPoint(form) + TPoint(-20, 0));
  EXPECT_EQ(At(form), TPoint(200, 130));
  Input.Release(mbLeft);
  // Dragged past any edge, the form stops at it: all of it stays on the desktop.
  struct TCase {
    TPoint By;
    TPoint Expected;
  };
  for (const TCase& c : {TCase{{5000, 0}, {700, 130}}, TCase{{-5000, 0}, {0, 130}}, TCase{{0, 5000}, {0, 440}},
                         TCase{{0, -5000}, {0, 0}}}) {
    const TPoint from = CaptionPoint(form);
    Input.Drag(from, from + c.By, 2);
    EXPECT_EQ(At(form), c.Expected) << c.By.X << ", " << c.By.Y;
  }
  // A press in the client area moves nothing.
  Input.Drag(form->ClientToScreen(TPoint(50, 50)), form->ClientToScreen(TPoint(150, 90)), 2);
  EXPECT_EQ(At(form), TPoint(0, 0));
}

TEST_F(WindowArranging, AFloatingDockWindowMovesByItsCaption) {
  TTestWindow* main = MakeWindow(0, 0, 600, 400);
  TTestBox* box = MakeChild(main, 10, 10, 100, 60);
  box->SetDragKind(dkDock);
  box->SetFloatingDockSiteClass(TCustomDockForm::StaticClass());
  ASSERT_TRUE(box->ManualFloat(TRect(200, 150, 320, 230)));
  auto* dock = dynamic_cast<TCustomForm*>(box->HostDockSite());
  ASSERT_NE(dock, nullptr);
  const TPoint start = dock->BoundsRect().TopLeft();
  const TPoint grip(start.X + 20, start.Y + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYSMCAPTION) / 2);
  Input.Drag(grip, grip + TPoint(100, 60), 3);
  EXPECT_EQ(dock->BoundsRect().TopLeft(), start + TPoint(100, 60));
  EXPECT_TRUE(box->Floating());
}

TEST_F(WindowArranging, FormsStayAboveTheMainFormTheyBelongTo) {
  TForm* main = MakeForm("Main", Bounds(0, 0, 1000, 640));
  Application->SetMainForm(main);
  TForm* tool = MakeForm("Tool", Bounds(600, 100, 300, 200));
  TForm* other = MakeForm("Other", Bounds(100, 300, 300, 200));
  EXPECT_EQ(GetWindow(tool->Handle(), GW_OWNER), main->Handle());
  // Clicks on the main form activate it; the others stay in front of it, and in sight.
  for (const TPoint at : {TPoint(20, 600), TPoint(500, 50)}) {
    Input.Click(at);
    EXPECT_EQ(GetActiveWindow(), main->Handle());
    EXPECT_LT(Depth(tool), Depth(main));
    EXPECT_LT(Depth(other), Depth(main));
    EXPECT_EQ(WindowFromPoint(tool->ClientToScreen(TPoint(10, 10))), tool->Handle());
  }
  // Among themselves the last one clicked comes first.
  Input.Click(tool->ClientToScreen(TPoint(10, 10)));
  EXPECT_LT(Depth(tool), Depth(other));
  Input.Click(other->ClientToScreen(TPoint(10, 10)));
  EXPECT_LT(Depth(other), Depth(tool));
  // The main form itself belongs to nobody.
  EXPECT_EQ(GetWindow(main->Handle(), GW_OWNER), HWND(0));
}

TEST_F(WindowArranging, AWindowGoesBesideWhatItBelongsToWhereThereIsRoom) {
  const TRect area(0, 0, 1000, 640);
  struct TCase {
    const char* Name;
    TRect Target;
    std::vector<TRect> KeepClear;
    TRect Expected;
  };
  const TSize size(300, 200);
  for (const TCase& c : {
           TCase{"right", Bounds(100, 100, 400, 300), {}, Bounds(500, 100, 300, 200)},
           TCase{"left", Bounds(550, 100, 400, 300), {}, Bounds(250, 100, 300, 200)},
           TCase{"below", Bounds(0, 50, 1000, 300), {}, Bounds(0, 350, 300, 200)},
           TCase{"above", Bounds(0, 400, 1000, 200), {}, Bounds(0, 200, 300, 200)},
           // Right of the target is taken by another window: the left side is free.
           TCase{"clear of others", Bounds(320, 100, 300, 300), {Bounds(620, 0, 380, 640)}, Bounds(20, 100, 300, 200)},
           // No room anywhere: the least of the target is covered, in a corner away from it.
           TCase{"least", Bounds(150, 120, 700, 400), {}, Bounds(700, 440, 300, 200)},
           // Beside, kept inside the area.
           TCase{"kept inside", Bounds(600, 500, 100, 100), {}, Bounds(700, 440, 300, 200)},
       }) {
    const TRect r = PlaceBeside(size, c.Target, c.KeepClear, area);
    EXPECT_EQ(r, c.Expected) << c.Name << ": " << r.Left << ", " << r.Top;
  }
  // A window too large to leave any of the target in sight gives up a band of itself, the side
  // that keeps the most of it: a third of the target shows.
  const TRect target = Bounds(284, 160, 472, 330);
  const TRect r = PlaceBeside(TSize(900, 560), target, {}, area);
  TRect covered;
  IntersectRect(covered, r, target);
  EXPECT_LE(covered.Width() * covered.Height(), target.Width() * target.Height() * 2 / 3 + target.Width());
  EXPECT_EQ(KeptInside(r, area), r);
  EXPECT_EQ(r, TRect(100, 270, 1000, 640));
}

}  // namespace
