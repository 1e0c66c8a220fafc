// The system drawing of the progress bar, track bar, status bar and up-down goes into the DC a
// WM_PAINT carries (as a descendant painting through its own memory bitmap needs), and a
// descendant's WM_PAINT handler reaches it with Inherited.
#include "platform/gfx/BufferDC.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

namespace {

// Paints the platform's drawing into its own bitmap, then swaps the highlight for lime, as a
// control painting a face over the system drawing does.
class TRecolouredProgressBar : public TProgressBar {
  VCL_CLASS(TRecolouredProgressBar, TProgressBar)
 public:
  using TProgressBar::TProgressBar;
  Integer Paints = 0;

 protected:
  VCL_MESSAGE(WM_PAINT, WMPaint, TWMPaint)
};

void TRecolouredProgressBar::WMPaint(TWMPaint& message) {
  ++Paints;
  if (message.DC()) {
    Inherited(message);
    return;
  }
  const TRect client = ClientRect();
  TBufferDC buffer(client.Right, client.Bottom);
  const HDC memory = buffer.DC();
  message.SetDC(memory);
  Inherited(message);
  message.SetDC(0);
  const TColorRef highlight = ColorToRGB(clHighlight);
  for (Integer y = 0; y < client.Bottom; ++y)
    for (Integer x = 0; x < client.Right; ++x)
      if (GetPixel(memory, x, y) == highlight) SetPixel(memory, x, y, ColorToRGB(clLime));
  TPaintStruct ps;
  buffer.CopyTo(BeginPaint(Handle(), ps));
  EndPaint(Handle(), ps);
}

}  // namespace

class ComCtrlsPainting : public ControlsTest {
 public:
  using ControlsTest::Make;
};

TEST_F(ComCtrlsPainting, EachControlDrawsIntoTheDcItIsGiven) {
  struct Case {
    const char* what;
    std::function<TWinControl*(ComCtrlsPainting*)> make;
    TPoint probe;
    TColor color;
  } cases[] = {
      {"progress bar",
       [](ComCtrlsPainting* t) {
         auto* c = t->Make<TProgressBar>(10, 10, 150, 17);
         c->SetSmooth(true);
         c->SetPosition(100);
         return c;
       },
       {70, 8}, clHighlight},
      {"track bar",
       [](ComCtrlsPainting* t) {
         auto* c = t->Make<TTrackBar>(10, 40, 150, 45);
         c->SetSelEnd(10);
         return c;
       },
       {70, 13}, clHighlight},
      {"status bar",
       [](ComCtrlsPainting* t) {
         auto* c = t->Make<TStatusBar>(0, 0, 100, 19);
         c->SetColor(clYellow);
         return c;
       },
       {5, 5}, clYellow},
      {"up-down", [](ComCtrlsPainting* t) { return t->Make<TUpDown>(200, 10, 17, 21); }, {8, 10}, clBtnFace},
  };
  for (const Case& c : cases) {
    TWinControl* control = c.make(this);
    Pump();
    const auto onScreen = Snapshot(control);
    TBufferDC buffer(control->Width(), control->Height());
    const HDC memory = buffer.DC();
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(memory, control->ClientRect(), black);
    DeleteObject(black);
    control->Perform(WM_PAINT, memory, 0);
    EXPECT_EQ(GetPixel(memory, c.probe.X, c.probe.Y), ColorToRGB(c.color)) << c.what;
    EXPECT_EQ(Snapshot(control), onScreen) << c.what;  // the window itself is left alone
  }
}

TEST_F(ComCtrlsPainting, ADescendantRecoloursTheHighlightAfterThePlatformDrew) {
  auto* bar = Make<TRecolouredProgressBar>(10, 10, 150, 17);
  bar->SetParentColor(false);
  bar->SetColor(clBtnFace);
  bar->SetSmooth(true);
  bar->SetPosition(50);
  bar->SetDoubleBuffered(true);
  bar->Invalidate();
  Pump();
  EXPECT_GT(bar->Paints, 0);
  EXPECT_EQ(At(bar, 30, 8), ColorToRGB(clLime));
  EXPECT_EQ(At(bar, 120, 8), ColorToRGB(clBtnFace));
}

}  // namespace stdctrlstest
