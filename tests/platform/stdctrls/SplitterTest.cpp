// Splitters: dragging resizes the neighbour on the splitter's side, within the limits, with
// the chosen feedback, and tells OnCanResize and OnMoved.
#include "platform/stdctrls/Splitter.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

class Splitters : public ControlsTest {
 protected:
  // A neighbour aligned to `side` (100 wide or high), the splitter beside it, a client box.
  void Build(TAlign side) {
    // The neighbour is 100 by 100 at the origin. Its alignment decides whether its width or its
    // height is the size that changes.
    neighbour = MakeChild<TTestBox>(window, 0, 0, 100, 100);
    neighbour->SetAlign(side);
    const bool horizontal = side == alLeft || side == alRight;
    splitter = MakeChild<TSplitter>(window, side == alLeft ? 100 : side == alRight ? 290 : 0,
                                    side == alTop ? 100 : side == alBottom ? 190 : 0, 3, 3);
    splitter->SetAlign(side);
    // Sets the splitter's thickness to 3 along its drag axis.
    if (horizontal)
      splitter->SetWidth(3);
    else
      splitter->SetHeight(3);
    // The alClient box takes whatever room the neighbour and the splitter leave.
    client = MakeChild<TTestBox>(window, 150, 150, 10, 10);
    client->SetAlign(alClient);
    splitter->OnMoved = [this](TObject*) { ++moves; };
    Pump();
  }
  // Reads the width or the height, depending on the neighbour's alignment.
  Integer Size() const {
    return neighbour->Align() == alLeft || neighbour->Align() == alRight ? neighbour->Width() : neighbour->Height();
  }
  // Drags the splitter by delta along its axis; `during` runs before the release.
  void Drag(Integer delta, const std::function<void()>& during = {}) {
    const bool horizontal = splitter->Align() == alLeft || splitter->Align() == alRight;
    // Grabs the bar at (1,1), inside its 3 pixels.
    const TPoint from = splitter->ClientToScreen(TPoint(1, 1));
    const TPoint to(from.X + (horizontal ? delta : 0), from.Y + (horizontal ? 0 : delta));
    Input.MoveTo(from);
    Input.Press();
    Input.MoveTo(TPoint((from.X + to.X) / 2, (from.Y + to.Y) / 2));
    Input.MoveTo(to);
    // Runs while the button is still held, so it sees the state during the drag.
    if (during) during();
    Input.Release();
  }
  TTestBox* neighbour = nullptr;
  TSplitter* splitter = nullptr;
  TTestBox* client = nullptr;
  Integer moves = 0;
};

TEST_F(Splitters, DraggingResizesTheNeighbourOnEachSide) {
  struct Case {
    TAlign side;
    Integer delta;
    Integer size;
  } cases[] = {{alLeft, 50, 150}, {alRight, -50, 150}, {alTop, 40, 140}, {alBottom, -40, 140}, {alLeft, -30, 70}};
  for (const Case& c : cases) {
    Build(c.side);
    splitter->SetResizeStyle(rsUpdate);
    EXPECT_EQ(splitter->Cursor(), c.side == alLeft || c.side == alRight ? crHSplit : crVSplit);
    Drag(c.delta);
    EXPECT_EQ(Size(), c.size) << c.side << " " << c.delta;
    EXPECT_FALSE(splitter->Sizing());
    // The splitter and the client follow the new size.
    if (c.side == alLeft) {
      EXPECT_EQ(splitter->Left(), c.size);
    }
    if (c.side == alRight) {
      // A right-aligned neighbour of 150 starts at 400 − 150 = 250.
      EXPECT_EQ(neighbour->Left(), 400 - c.size);
    }
    if (c.side == alTop) {
      // The client begins below the neighbour and the 3-pixel splitter: 140 + 3.
      EXPECT_EQ(client->Top(), c.size + 3);
    }
    EXPECT_GT(moves, 0);
    // All three controls are freed and moves is reset, so the next Build starts from an empty
    // window.
    for (TControl* ctl : std::vector<TControl*>{neighbour, splitter, client}) vcl::Free(ctl);
    moves = 0;
  }
}

TEST_F(Splitters, OnlyTheUpdateStyleResizesDuringTheDrag) {
  struct Case {
    TResizeStyle style;
    Integer sizeDuringDrag;
  } cases[] = {{rsUpdate, 150}, {rsLine, 100}, {rsPattern, 100}, {rsNone, 100}};
  for (const Case& c : cases) {
    Build(alLeft);
    splitter->SetResizeStyle(c.style);
    Integer during = -1;
    Drag(50, [&] { during = Size(); });
    EXPECT_EQ(during, c.sizeDuringDrag) << c.style;
    EXPECT_EQ(Size(), 150) << c.style;
    // rsUpdate reports one move per pointer move, two in all. The other styles report once, at the
    // release.
    EXPECT_EQ(moves, c.style == rsUpdate ? 2 : 1) << c.style;
    for (TControl* ctl : std::vector<TControl*>{neighbour, splitter, client}) vcl::Free(ctl);
    moves = 0;
  }
}

TEST_F(Splitters, TheLineStylesShowAnInvertedBarWhileDragging) {
  neighbour = MakeChild<TTestBox>(window, 0, 0, 100, 100);
  neighbour->SetAlign(alLeft);
  splitter = MakeChild<TSplitter>(window, 100, 0, 3, 100);
  // The red graphic fills the client area, so the inverted line shows against a known colour.
  auto* rest = MakeChild<uitest::TTestGraphic>(window, 150, 0, 10, 10);  // red, drawn in the window
  rest->SetAlign(alClient);
  splitter->SetResizeStyle(rsLine);
  Pump();
  TColorRef during = 0, besideDuring = 0;
  Drag(50, [&] {
    // During the drag the line sits at 150..152, so x 151 is on it and x 160 is beside it.
    during = At(window, 151, 50, false);
    besideDuring = At(window, 160, 50, false);
  });
  EXPECT_EQ(during, ColorToRGB(clAqua));  // red inverted
  EXPECT_EQ(besideDuring, ColorToRGB(clRed));
  EXPECT_EQ(Size(), 150);
  // After the release, red at 170 shows that no inverted line was left behind.
  EXPECT_EQ(At(window, 170, 50), ColorToRGB(clRed));  // nothing left behind
}

TEST_F(Splitters, TheSizeStaysWithinTheLimits) {
  struct Case {
    Integer delta;
    bool autoSnap;
    Integer size;
  } cases[] = {{-80, true, 0}, {-80, false, 30}, {-69, true, 31}, {1000, true, 400 - 30 - 3}};
  for (const Case& c : cases) {
    Build(alLeft);
    splitter->SetResizeStyle(rsUpdate);
    splitter->SetAutoSnap(c.autoSnap);
    Drag(c.delta);
    EXPECT_EQ(Size(), c.size) << c.delta << " snap " << c.autoSnap;
    for (TControl* ctl : std::vector<TControl*>{neighbour, splitter, client}) vcl::Free(ctl);
  }
}

TEST_F(Splitters, OnCanResizeMayChangeOrRefuseTheSize) {
  Build(alLeft);
  splitter->SetResizeStyle(rsUpdate);
  // Rounds each proposed size down to tens and refuses anything over 200. The drag of 47 proposes
  // 147, which becomes 140.
  splitter->OnCanResize = [](TObject*, Integer& size, bool& accept) {
    if (size > 200) accept = false;
    size = size / 10 * 10;
  };
  Drag(47);
  EXPECT_EQ(Size(), 140);
  // From 140 both the midpoint (215) and the end (290) are over 200, so the size stays at a value
  // that is 200 or less and a multiple of 10.
  Drag(150);  // refused at the end: the last accepted size stays
  EXPECT_LE(Size(), 200);
  EXPECT_EQ(Size() % 10, 0);
}

TEST_F(Splitters, TheNeighbourMayGoWhileTheUserDrags) {
  Build(alLeft);
  splitter->SetResizeStyle(rsLine);
  Drag(50, [&] {
    // Freeing the neighbour mid-drag must end the sizing at once and report no move.
    vcl::Free(neighbour);
    EXPECT_FALSE(splitter->Sizing());
  });
  EXPECT_EQ(moves, 0);
}

TEST_F(Splitters, ASplitterWithoutANeighbourDoesNothing) {
  // Without an aligned neighbour beside it, a drag moves nothing and fires no OnMoved.
  splitter = MakeChild<TSplitter>(window, 0, 0, 3, 100);
  splitter->OnMoved = [this](TObject*) { ++moves; };
  Pump();
  Input.Drag(splitter->ClientToScreen(TPoint(1, 1)), splitter->ClientToScreen(TPoint(60, 1)));
  EXPECT_EQ(splitter->Left(), 0);
  EXPECT_EQ(moves, 0);
}

TEST_F(Splitters, TheBarIsExactlyItsColour) {
  Build(alLeft);
  splitter->SetParentColor(false);
  splitter->SetColor(clLime);
  // Made taller so that y 40 lies on the bar.
  splitter->SetHeight(300);
  Pump();
  for (Integer x = 0; x < 3; ++x) EXPECT_EQ(At(splitter, x, 40), ColorToRGB(clLime));
  // With a bevel, the edge column changes colour while the middle column keeps the colour.
  splitter->SetBeveled(true);
  Pump();
  EXPECT_EQ(At(splitter, 1, 40), ColorToRGB(clLime));
  EXPECT_NE(At(splitter, 0, 40), ColorToRGB(clLime));
}

}  // namespace stdctrlstest
