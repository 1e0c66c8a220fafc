// Painting: the paint rectangle, window DCs, the non-client frame, graphic children and
// control canvases.
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

namespace {

// Paints its client area in its colour and keeps the paint rectangle BeginPaint gave.
class TPaintSpy : public TWinControl {
  VCL_CLASS(TPaintSpy, TWinControl)
 public:
  explicit TPaintSpy(TComponent* owner) : TWinControl(owner) {}
  std::vector<TRect> PaintRects;

 protected:
  VCL_MESSAGE(WM_PAINT, WMPaint, TWMPaint)
};
void TPaintSpy::WMPaint(TWMPaint&) {
  TPaintStruct ps;
  HDC dc = BeginPaint(Handle(), ps);
  PaintRects.push_back(ps.rcPaint);
  FillRect(dc, ClientRect(), Brush()->Handle());
  EndPaint(Handle(), ps);
}

// A control with a frame of its own: a 6-pixel band on top taken from the client area and
// painted through the window DC.
class TFramed : public TTestBox {
  VCL_CLASS(TFramed, TTestBox)
 public:
  using TTestBox::TTestBox;

 protected:
  VCL_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize, TWMNCCalcSize)
  VCL_MESSAGE(WM_NCPAINT, WMNCPaint, TWMNCPaint)
};
void TFramed::WMNCCalcSize(TWMNCCalcSize& m) {
  Inherited(m);
  m.CalcSizeParams()->rgrc[0].Top += 6;
}
void TFramed::WMNCPaint(TWMNCPaint& m) {
  Inherited(m);
  HDC dc = GetWindowDC(Handle());
  FillRect(dc, TRect(0, 0, Width(), 6), GetSysColorBrush(COLOR_HIGHLIGHT));
  ReleaseDC(Handle(), dc);
}

}  // namespace

class Painting : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    window = MakeWindow(0, 0, 400, 300);
    Pump();
  }
  TColorRef At(Integer x, Integer y) { return Desktop().PixelAt(TPoint(x, y)); }
  TTestWindow* window = nullptr;
};

TEST_F(Painting, BeginPaintGivesTheUpdateBoundsAndClipsToTheUpdate) {
  auto* spy = MakeChild<TPaintSpy>(window, 10, 10, 100, 100);
  spy->SetColor(clGreen);
  Pump();
  spy->PaintRects.clear();
  spy->SetColor(clBlue);  // repaints everything; then only a corner changes colour
  Pump();
  spy->Brush()->SetColor(clRed);
  const TRect a(0, 0, 10, 10), b(50, 50, 60, 70);
  InvalidateRect(spy->Handle(), &a, false);
  InvalidateRect(spy->Handle(), &b, false);
  Pump();
  ASSERT_FALSE(spy->PaintRects.empty());
  EXPECT_EQ(spy->PaintRects.back(), TRect(0, 0, 60, 70));
  EXPECT_EQ(At(10 + 5, 10 + 5), ColorToRGB(clRed));
  EXPECT_EQ(At(10 + 55, 10 + 60), ColorToRGB(clRed));
  EXPECT_EQ(At(10 + 30, 10 + 30), ColorToRGB(clBlue));  // inside the bounds, outside the update
}

TEST_F(Painting, AWindowDCReachesTheFrameAndAClientDCStaysInside) {
  auto* framed = MakeChild<TFramed>(window, 20, 20, 100, 50);
  framed->SetColor(clSilver);
  Pump();
  TRect client;
  GetClientRect(framed->Handle(), client);
  EXPECT_EQ(client, TRect(0, 0, 100, 44));
  EXPECT_EQ(framed->ClientHeight(), 44);
  EXPECT_EQ(At(20 + 50, 20 + 2), ColorToRGB(clHighlight));
  EXPECT_EQ(At(20 + 50, 20 + 10), ColorToRGB(clSilver));
  // A client DC cannot draw on the frame, nor outside the window, nor over a sibling above.
  auto* above = MakeChild(window, 100, 20, 50, 50);
  above->SetColor(clYellow);
  Pump();
  HDC dc = GetDC(framed->Handle());
  FillRect(dc, TRect(-20, -20, 300, 300), GetSysColorBrush(COLOR_WINDOWTEXT));
  ReleaseDC(framed->Handle(), dc);
  EXPECT_EQ(Desktop().PixelAt(TPoint(20 + 50, 20 + 2), false), ColorToRGB(clHighlight));
  EXPECT_EQ(Desktop().PixelAt(TPoint(20 + 50, 20 + 20), false), ColorToRGB(clWindowText));
  EXPECT_EQ(Desktop().PixelAt(TPoint(110, 40), false), ColorToRGB(clYellow));
  EXPECT_EQ(Desktop().PixelAt(TPoint(10, 40), false), ColorToRGB(clWhite));
}

TEST_F(Painting, GraphicChildrenPaintInTheirParentAndOpaqueOnesAreLeftOut) {
  auto* dot = MakeChild<TTestGraphic>(window, 50, 50, 20, 20);
  Pump();
  EXPECT_EQ(At(60, 60), ColorToRGB(clRed));
  EXPECT_EQ(At(45, 60), ColorToRGB(clWhite));
  const Integer before = dot->Paints;
  dot->SetColor(clBlue);
  Pump();
  EXPECT_EQ(dot->Paints, before + 1);
  EXPECT_EQ(At(60, 60), ColorToRGB(clBlue));
  // Hidden, the parent shows through.
  dot->Hide();
  EXPECT_EQ(At(60, 60), ColorToRGB(clWhite));
}

TEST_F(Painting, AControlCanvasDrawsOutsidePaintingInTheControlsArea) {
  auto* dot = MakeChild<TTestGraphic>(window, 50, 50, 20, 20);
  Pump();
  dot->Canvas()->Brush()->SetColor(clFuchsia);
  dot->Canvas()->FillRect(TRect(-100, -100, 100, 100));
  Pump();  // the DC goes back after the message; nothing is pending
  EXPECT_EQ(Desktop().PixelAt(TPoint(55, 55), false), ColorToRGB(clFuchsia));
  EXPECT_EQ(Desktop().PixelAt(TPoint(75, 55), false), ColorToRGB(clWhite));
  EXPECT_EQ(dot->Canvas()->ClipRect(), TRect(0, 0, 20, 20));
}

TEST_F(Painting, RepaintOfAnOpaqueGraphicControlPaintsAtOnce) {
  auto* dot = MakeChild<TTestGraphic>(window, 50, 50, 20, 20);
  dot->SetControlStyle(dot->ControlStyle() + csOpaque);
  Pump();
  const Integer before = dot->Paints;
  dot->Repaint();
  EXPECT_EQ(dot->Paints, before + 1);
  EXPECT_TRUE(GetUpdateRegion(window->Handle()).IsEmpty());
}

TEST_F(Painting, TheDefaultFramePaintsBordersAndScrollBars) {
  auto* box = MakeChild(window, 10, 10, 120, 80);
  box->SetBorderStyle(bsSingle);
  box->SetCtl3D(false);
  ShowScrollBar(box->Handle(), SB_VERT, true);
  Pump();
  EXPECT_EQ(At(10, 50), ColorToRGB(clWindowFrame));
  const TScrollBarParts parts = GetScrollBarParts(box->Handle(), SB_VERT);
  EXPECT_EQ(parts.Bar, TRect(120 - 1 - 17, 1, 119, 79));
  EXPECT_EQ(At(10 + parts.Bar.Left + 8, 10 + 40), ColorToRGB(clScrollBar));
  EXPECT_EQ(box->ClientWidth(), 120 - 2 - 17);
}

}  // namespace uitest
