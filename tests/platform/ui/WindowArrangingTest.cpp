// Arranging windows as desktop users do: a drag on a caption moves the window and keeps it on
// the desktop, a drag on a sizeable frame sizes it within its limits, a floating dock window
// moves the same way, a form stays above the main form it belongs to, a window placed beside
// another takes the side with room, the window a real window's desktop follows grows past the
// desktop, and Alt+F4 closes the active form.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/rtl/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowMoving.h"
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

// A window that keeps itself within an area of its own answers WM_MOVING from where the mouse
// takes it, before the desktop kept it: it may stand past the desktop's edge.
TEST_F(WindowArranging, AMovingWindowLearnsWhereTheMouseTakesIt) {
  TForm* form = MakeForm("Orders", Bounds(100, 80, 300, 200));
  std::vector<TRect> wanted;
  const TWndMethod previous = form->WindowProc();
  form->SetWindowProc([&, previous](TMessage& message) {
    previous(message);
    if (message.Msg != WM_MOVING) return;
    wanted.push_back(WindowMoveWanted());
    *reinterpret_cast<TRect*>(message.LParam) = wanted.back();
  });
  auto restore = Finally([&] { form->SetWindowProc(previous); });
  const TPoint grip = CaptionPoint(form);
  Input.Drag(grip, grip + TPoint(900, 10), 2);
  ASSERT_FALSE(wanted.empty());
  EXPECT_EQ(wanted.back(), Bounds(1000, 90, 300, 200));
  EXPECT_EQ(At(form), TPoint(1000, 90));
  EXPECT_TRUE(WindowMoveWanted().IsEmpty()) << "no move runs";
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

namespace {

// The cursor the desktop shows with the mouse at p.
TCursor CursorAt(TPoint p) {
  Input.MoveTo(p);
  return CursorOfHandle(GetCursor());
}

}  // namespace

TEST_F(WindowArranging, AFrameDragSizesASizeableFormWithinItsLimits) {
  TForm* form = MakeForm("Orders", Bounds(100, 80, 300, 200));
  form->Constraints()->SetMinWidth(200);
  form->Constraints()->SetMinHeight(120);
  form->Constraints()->SetMaxWidth(500);
  form->Constraints()->SetMaxHeight(400);
  Integer exits = 0;
  form->OnSizeMoveEnd = [&exits](TObject*) { ++exits; };
  // Where on the frame the drag starts (window coordinates of the 300 x 200 form), the cursor
  // shown there, how far the mouse goes, and where the form ends; the edges not dragged stay.
  struct TCase {
    const char* Name;
    TPoint Grip;
    TCursor Cursor;
    TPoint By;
    TRect Expected;
  };
  const TCase cases[] = {
      {"right", {298, 100}, crSizeWE, {50, 9}, Bounds(100, 80, 350, 200)},
      {"left", {1, 100}, crSizeWE, {-30, 9}, Bounds(70, 80, 330, 200)},
      {"bottom", {150, 198}, crSizeNS, {9, 40}, Bounds(100, 80, 300, 240)},
      {"top", {150, 1}, crSizeNS, {9, -20}, Bounds(100, 60, 300, 220)},
      {"bottom right", {298, 198}, crSizeNWSE, {60, 30}, Bounds(100, 80, 360, 230)},
      {"top left", {1, 1}, crSizeNWSE, {-10, -20}, Bounds(90, 60, 310, 220)},
      {"top right", {298, 1}, crSizeNESW, {20, 10}, Bounds(100, 90, 320, 190)},
      {"bottom left", {1, 198}, crSizeNESW, {20, 10}, Bounds(120, 80, 280, 210)},
      // A corner is easy to grab: a stretch of both edges next to it sizes both ways.
      {"corner stretch", {298, 12}, crSizeNESW, {20, 10}, Bounds(100, 90, 320, 190)},
      // The constraints hold, the opposite edge standing still.
      {"right to the least", {298, 100}, crSizeWE, {-5000, 0}, Bounds(100, 80, 200, 200)},
      {"left to the most", {1, 100}, crSizeWE, {-5000, 0}, Bounds(0, 80, 400, 200)},
      {"left to the least", {1, 100}, crSizeWE, {5000, 0}, Bounds(200, 80, 200, 200)},
      {"top to the least", {150, 1}, crSizeNS, {0, 5000}, Bounds(100, 160, 300, 120)},
      {"bottom to the most", {150, 198}, crSizeNS, {0, 5000}, Bounds(100, 80, 300, 400)},
  };
  for (const TCase& c : cases) {
    form->SetBounds(100, 80, 300, 200);
    TClock::Advance(1000);  // a press where the last one was is no double click
    const TPoint grip = form->BoundsRect().TopLeft() + c.Grip;
    EXPECT_EQ(CursorAt(grip), c.Cursor) << c.Name;
    const Integer exitsBefore = exits;
    Input.Drag(grip, grip + c.By, 3);
    EXPECT_EQ(form->BoundsRect(), c.Expected) << c.Name;
    EXPECT_EQ(exits, exitsBefore + 1) << c.Name << ": the form hears that the user ended the drag";
  }
  // The form follows the mouse while the button is down.
  form->SetBounds(100, 80, 300, 200);
  Input.MoveTo(TPoint(398, 180));
  Input.Press(mbLeft);
  Input.MoveTo(TPoint(418, 180));
  EXPECT_EQ(form->Width(), 320);
  Input.Release(mbLeft);
  // The caption, the client area and the frame of a form of fixed size show the arrow, and a
  // drag there sizes nothing.
  EXPECT_EQ(CursorAt(CaptionPoint(form)), crArrow);
  form->SetBorderStyle(bsSingle);
  Input.Pump();
  const TRect fixed = form->BoundsRect();
  EXPECT_NE(CursorAt(TPoint(fixed.Right - 1, fixed.Top + 100)), crSizeWE);
  Input.Drag(TPoint(fixed.Right - 1, fixed.Top + 100), TPoint(fixed.Right + 60, fixed.Top + 100), 2);
  EXPECT_EQ(form->BoundsRect(), fixed);
}

// The window a real window's desktop follows (its main form, which fills it) is sized by its
// own frame past the desktop's edges, as far as the mouse goes; every other window stops at the
// edges.
TEST_F(WindowArranging, TheWindowTheDesktopFollowsGrowsPastTheDesktopsEdges) {
  TForm* main = MakeForm("Main", Bounds(0, 0, 1000, 640));
  TForm* other = MakeForm("Other", Bounds(600, 300, 300, 200));
  SetDesktopFollowsWindow([main](HWND window) { return window == main->Handle(); });
  auto unhook = Finally([] { SetDesktopFollowsWindow(nullptr); });
  // The mouse is reported past the desktop while the button holds it.
  const TPoint corner(other->Left() + other->Width() - 2, other->Top() + other->Height() - 2);
  Input.Drag(corner, TPoint(1300, 900), 4);
  EXPECT_EQ(other->BoundsRect(), TRect(600, 300, 1000, 640));
  Input.Drag(TPoint(998, 100), TPoint(1250, 100), 4);
  EXPECT_EQ(main->BoundsRect(), Bounds(0, 0, 1252, 640));
  Input.Drag(TPoint(100, 638), TPoint(100, 820), 4);
  EXPECT_EQ(main->BoundsRect(), Bounds(0, 0, 1252, 822));
}

TEST_F(WindowArranging, AltF4ClosesTheActiveForm) {
  TForm* form = MakeForm("Orders", Bounds(100, 80, 300, 200));
  bool asked = false;
  form->OnCloseQuery = [&asked](TObject*, bool& canClose) {
    asked = true;
    canClose = true;
  };
  Input.Click(form->ClientToScreen(TPoint(20, 20)));
  Input.Key(VK_F4, {ssAlt});
  Input.Pump();
  EXPECT_TRUE(asked);
  EXPECT_FALSE(form->Visible());
}
