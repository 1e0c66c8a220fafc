// Bevels: where their lines fall, in each shape and style.
#include "platform/stdctrls/Bevel.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

class Bevels : public ControlsTest {};

TEST_F(Bevels, EachShapeDrawsItsTwoLines) {
  // Yellow is neither edge colour, so any probe showing back proves no line was drawn there.
  window->SetColor(clYellow);  // unlike either edge
  const TColorRef light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow), back = ColorToRGB(clYellow);
  struct Probe {
    Integer x, y;
    TColorRef color;  // for bsLowered; bsRaised swaps light and dark
  };
  struct Case {
    TBevelShape shape;
    std::vector<Probe> probes;
  } cases[] = {
      {bsBox, {{0, 20, dark}, {20, 0, dark}, {39, 20, light}, {20, 29, light}, {1, 20, back}}},
      {bsFrame, {{0, 20, dark}, {1, 20, light}, {38, 20, dark}, {39, 20, light}, {20, 20, back}}},
      {bsTopLine, {{20, 0, dark}, {20, 1, light}, {20, 2, back}}},
      {bsBottomLine, {{20, 28, dark}, {20, 29, light}, {20, 27, back}}},
      {bsLeftLine, {{0, 15, dark}, {1, 15, light}, {2, 15, back}}},
      {bsRightLine, {{38, 15, dark}, {39, 15, light}, {37, 15, back}}},
      {bsSpacer, {{0, 0, back}, {20, 15, back}, {39, 29, back}}}};
  // Probes are written for bsLowered. Each shape is run again raised with light and dark swapped,
  // while back probes stay back.
  for (bool raised : {false, true}) {
    for (const Case& c : cases) {
      // The bevel is 40x30, so x 0 and 39, and y 0 and 29, are its outermost pixels. bsFrame draws
      // two lines per side, dark then light, at 0/1 and 38/39.
      auto* bevel = Make<TBevel>(10, 10, 40, 30);
      bevel->SetShape(c.shape);
      bevel->SetStyle(raised ? bsRaised : bsLowered);
      Pump();
      for (const Probe& p : c.probes) {
        TColorRef expected = p.color;
        if (raised && expected != back) expected = expected == light ? dark : light;
        EXPECT_EQ(At(bevel, p.x, p.y), expected) << c.shape << " raised " << raised << " at " << p.x << "," << p.y;
      }
      Forget(bevel);
      // A fresh bevel is made for each shape and style, so no earlier drawing can satisfy a probe.
      vcl::Free(bevel);
    }
  }
  auto* bevel = Make<TBevel>(10, 10, 40, 30);
  // 12 is outside the TBevelShape values and is expected to throw EInvalidOperation.
  EXPECT_THROW(bevel->SetShape(static_cast<TBevelShape>(12)), EInvalidOperation);
}

}  // namespace stdctrlstest
