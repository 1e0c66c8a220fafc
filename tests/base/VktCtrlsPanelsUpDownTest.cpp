// The pack's up-down: its button rectangles, the gradient painted over the system's buttons,
// and the hot and pressed looks that follow the mouse.
#include "base/VktCtrlsPanelsUpDown.h"
#include "tests/base/VktCtrlsChecksTestSupport.h"

namespace vkctrlstest {
using namespace VktCtrls;

class VkUpDown : public ControlsTest {
 protected:
  TVkUpDown* MakeUpDown(Integer width = 20, Integer height = 41) {
    auto* u = Make<TVkUpDown>(window, 350, 20, width, height);
    u->Gradient()->SetStartColor(clRed);
    u->Invalidate();
    Pump();
    return u;
  }
  std::vector<TColorRef> Pixels(TControl* c, const TRect& r) {
    std::vector<TColorRef> out;
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x) out.push_back(At(c, x, y));
    return out;
  }
};

TEST_F(VkUpDown, TheButtonsSplitTheClientAreaLeavingAnOddMiddleLineOut) {
  struct Case {
    TUDOrientation orientation;
    Integer width, height;
    TRect prev, next;
  } cases[] = {{udVertical, 20, 21, TRect(0, 0, 20, 10), TRect(0, 11, 20, 21)},
               {udVertical, 20, 40, TRect(0, 0, 20, 20), TRect(0, 20, 20, 40)},
               {udHorizontal, 31, 20, TRect(0, 0, 15, 20), TRect(16, 0, 31, 20)}};
  for (const Case& c : cases) {
    auto* u = Make<TVkUpDown>(window, 350, 20, 20, 20);
    u->SetOrientation(c.orientation);
    u->SetBounds(350, 20, c.width, c.height);
    EXPECT_EQ(u->PrevButtonRect(), c.prev) << c.width << "x" << c.height;
    EXPECT_EQ(u->NextButtonRect(), c.next) << c.width << "x" << c.height;
    Forget(u);
    vcl::Free(u);
  }
}

TEST_F(VkUpDown, TheGradientCoversTheButtonFacesOnlyWhileEnabled) {
  for (bool enabled : {true, false}) {
    VktGraph::GradientEnabled = enabled;
    auto* u = MakeUpDown();
    // Left of the arrow in each button: the face.
    const TColorRef prevFace = At(u, 4, 10), nextFace = At(u, 4, 30);
    EXPECT_EQ(prevFace == ColorToRGB(clBtnFace), !enabled) << enabled;
    EXPECT_EQ(nextFace == ColorToRGB(clBtnFace), !enabled) << enabled;
    Forget(u);
    vcl::Free(u);
  }
  VktGraph::GradientEnabled = true;
}

TEST_F(VkUpDown, APressedButtonLooksPressedOnlyWithinTwoPixelsOfIt) {
  auto* u = MakeUpDown();
  const TRect prev = u->PrevButtonRect();
  Input.MoveTo(u, TPoint(10, 10));
  Input.Press();
  // Left of the control the system draws the same button at every distance: what differs is
  // the pack's pressed face, shown within 2 pixels of the button.
  std::vector<std::vector<TColorRef>> looks;
  for (Integer x : {-4, -3, -2, -1}) {
    Input.MoveTo(u, TPoint(x, 10));
    looks.push_back(Pixels(u, prev));
  }
  EXPECT_EQ(looks[0], looks[1]);
  EXPECT_NE(looks[1], looks[2]);
  EXPECT_EQ(looks[2], looks[3]);
  Input.Release();
  Input.MoveTo(window, TPoint(10, 10));
  // Released and away, the button is neither hot nor pressed.
  Input.MoveTo(u, TPoint(-3, 10));
  EXPECT_NE(Pixels(u, prev), looks[1]);
}

TEST_F(VkUpDown, EachCombinationOfFlatAndFineHasItsOwnLook) {
  struct Case {
    bool flat, fine;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  std::vector<std::vector<TColorRef>> looks;
  for (const Case& c : cases) {
    auto* u = MakeUpDown();
    u->SetFlat(c.flat);
    u->SetFine(c.fine);
    Pump();
    looks.push_back(Pixels(u, u->PrevButtonRect()));
    Forget(u);
    vcl::Free(u);
  }
  // Each look is its own.
  for (size_t i = 0; i < looks.size(); ++i)
    for (size_t j = i + 1; j < looks.size(); ++j) EXPECT_NE(looks[i], looks[j]) << i << " " << j;
}

}  // namespace vkctrlstest
