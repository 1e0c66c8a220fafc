// Scroll boxes: ranges that follow the children, the bars that appear, scrolling by the bars,
// the wheel and in code, bringing a child into view, and the background.
#include "platform/stdctrls/ScrollBox.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

class ScrollBoxes : public ControlsTest {
 protected:
  TScrollBox* MakeBox() {
    auto* box = Make<TScrollBox>(10, 10, 200, 150);
    box->SetParentColor(false);
    box->SetColor(clYellow);
    Pump();
    return box;
  }
  // The centre of a part of a bar, on the screen.
  TPoint BarPoint(TScrollBox* box, Integer bar, TRect TScrollBarParts::*part) {
    TRect window;
    GetWindowRect(box->Handle(), window);
    const TRect r = GetScrollBarParts(box->Handle(), bar).*part;
    return TPoint(window.Left + (r.Left + r.Right) / 2, window.Top + (r.Top + r.Bottom) / 2);
  }
};

TEST_F(ScrollBoxes, TheRangesCoverTheChildrenAndShowTheBarsNeeded) {
  auto* box = MakeBox();
  EXPECT_FALSE(box->VertScrollBar()->IsScrollBarVisible());
  auto* tall = MakeChild<TTestBox>(box, 10, 10, 50, 400);
  EXPECT_EQ(box->VertScrollBar()->Range(), 410);
  EXPECT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
  EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(box->VertScrollBar()->ScrollRange(), 410 - box->ClientHeight());
  // Wider than what is left beside the vertical bar: both bars.
  MakeChild<TTestBox>(box, 0, 20, box->ClientWidth() + 5, 20);
  EXPECT_TRUE(box->HorzScrollBar()->IsScrollBarVisible());
  EXPECT_EQ(box->HorzScrollBar()->ScrollRange(), box->HorzScrollBar()->Range() - box->ClientWidth());
  for (Integer bar : {SB_HORZ, SB_VERT}) EXPECT_FALSE(GetScrollBarParts(box->Handle(), bar).Thumb.IsEmpty()) << bar;
  // Aligned children add their extent on their side; the margin is room beyond.
  auto* top = MakeChild<TTestBox>(box, 0, 0, 10, 30);
  top->SetAlign(alTop);
  box->VertScrollBar()->SetMargin(6);
  EXPECT_EQ(box->VertScrollBar()->Range(), tall->Top() + 400 + 30 + 6);
  // Without automatic ranges the bars go.
  box->SetAutoScroll(false);
  EXPECT_FALSE(box->VertScrollBar()->IsScrollBarVisible());
  EXPECT_FALSE(box->HorzScrollBar()->IsScrollBarVisible());
}

TEST_F(ScrollBoxes, TheBarsScrollTheChildren) {
  auto* box = MakeBox();
  auto* child = MakeChild<TTestBox>(box, 10, 10, 50, 400);
  Pump();
  const Integer max = box->VertScrollBar()->ScrollRange();
  struct Step {
    const char* what;
    std::function<void()> act;
    Integer position;
  } steps[] = {
      {"arrow down", [&] { Input.Click(BarPoint(box, SB_VERT, &TScrollBarParts::Arrow2)); }, 8},
      {"wheel down", [&] { Input.Wheel(box->ClientToScreen(TPoint(100, 50)), -1); }, 8 + 24},
      {"arrow up", [&] { Input.Click(BarPoint(box, SB_VERT, &TScrollBarParts::Arrow1)); }, 24},
      {"page down", [&] { box->Perform(WM_VSCROLL, SB_PAGEDOWN, 0); }, 24 + box->ClientHeight()},
      {"end", [&] { box->Perform(WM_VSCROLL, SB_BOTTOM, 0); }, max},
      {"past the end in code", [&] { box->VertScrollBar()->SetPosition(max + 500); }, max},
      {"wheel up at the top", [&] { box->VertScrollBar()->SetPosition(0); Input.Wheel(box->ClientToScreen(TPoint(100, 50)), 2); }, 0},
  };
  for (const Step& s : steps) {
    Input.Wait(1000);
    s.act();
    EXPECT_EQ(box->VertScrollBar()->Position(), s.position) << s.what;
    EXPECT_EQ(child->Top(), 10 - s.position) << s.what;
    EXPECT_EQ(GetScrollPos(box->Handle(), SB_VERT), s.position) << s.what;
  }
}

TEST_F(ScrollBoxes, ScrollInViewBringsAChildIntoSight) {
  auto* box = MakeBox();
  MakeChild<TTestBox>(box, 10, 10, 50, 50);
  auto* far = MakeChild<TTestBox>(box, 300, 500, 40, 40);
  box->ScrollInView(far);
  EXPECT_EQ(far->Left() + far->Width(), box->ClientWidth());
  EXPECT_EQ(far->Top() + far->Height(), box->ClientHeight());
  auto* near = box->Controls(0);
  box->ScrollInView(near);
  EXPECT_EQ(near->Left(), 0);
  EXPECT_EQ(near->Top(), 0);
  box->ScrollInView(window);  // not a child: nothing moves
  EXPECT_EQ(near->Top(), 0);
  // A control inside a panel inside the box, brought into view when it gets the focus.
  auto* inner = MakeChild<TTestBox>(box, 0, 0, 100, 700);
  auto* deep = MakeChild<TTestBox>(inner, 10, 650, 20, 20);
  deep->SetFocus();  // the focus change alone scrolls it into view
  const TPoint shown = box->ScreenToClient(deep->ClientToScreen(TPoint(0, 0)));
  EXPECT_EQ(shown.Y + deep->Height(), box->ClientHeight());
}

TEST_F(ScrollBoxes, TheBackgroundIsExactlyTheColour) {
  for (bool themed : {false, true}) {
    SetThemesEnabled(themed);
    auto* box = MakeBox();
    MakeChild<TTestBox>(box, 10, 10, 50, 400);
    box->VertScrollBar()->SetPosition(30);
    Pump();
    EXPECT_EQ(At(box, 120, 60), ColorToRGB(clYellow)) << themed;
    EXPECT_EQ(At(box, 20, 5), ColorToRGB(clSilver)) << themed;  // the child, moved up
    Forget(box);
    vcl::Free(box);
  }
}

}  // namespace stdctrlstest
