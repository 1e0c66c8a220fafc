// The erase protocol of double-buffered painting, and the parent painting its background behind
// a child.
#include "platform/gfx/BufferDC.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

namespace {

struct TEraseRecord {
  HDC DC;
  LPARAM Second;
};

// Records every erase it gets and the DC and bitmap size its Paint sees; paints nothing itself
// so that the erase shows.
class TErasingBox : public TCustomControl {
  VCL_CLASS(TErasingBox, TCustomControl)
 public:
  explicit TErasingBox(TComponent* owner) : TCustomControl(owner) {
    SetParentColor(false);
    SetColor(clLime);
  }
  std::vector<TEraseRecord> Erases;
  std::vector<HDC> PaintDCs;
  std::vector<TSize> PaintBitmapSizes;

 protected:
  void Paint() override {
    HDC dc = Canvas()->Handle();
    PaintDCs.push_back(dc);
    BITMAP bm;
    if (GetObject(GetCurrentObject(dc, OBJ_BITMAP), bm)) PaintBitmapSizes.push_back(TSize(bm.bmWidth, bm.bmHeight));
  }
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
};
void TErasingBox::WMEraseBkgnd(TWMEraseBkgnd& message) {
  Erases.push_back({message.DC(), message.LParam});
  Inherited(message);
}

// Double-buffered; paints a lime square at its top-left corner and nothing else, erasing
// nothing: what its buffer started with shows around the square.
class TCornerBox : public TCustomControl {
  VCL_CLASS(TCornerBox, TCustomControl)
 public:
  explicit TCornerBox(TComponent* owner) : TCustomControl(owner) { SetDoubleBuffered(true); }
  bool Paints = true;  // false: paints nothing at all

 protected:
  void Paint() override {
    if (!Paints) return;
    Canvas()->Brush()->SetColor(clLime);
    Canvas()->FillRect(TRect(0, 0, 10, 10));
  }
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
};
void TCornerBox::WMEraseBkgnd(TWMEraseBkgnd& message) { message.Result = 1; }

// Double-buffered; lights a small spot where the mouse is, as a hot title does, and records the
// clip of every paint.
class THotSpotBox : public TCustomControl {
  VCL_CLASS(THotSpotBox, TCustomControl)
 public:
  explicit THotSpotBox(TComponent* owner) : TCustomControl(owner) { SetDoubleBuffered(true); }
  std::vector<TRect> PaintClips;
  TRect Spot;

 protected:
  void Paint() override {
    PaintClips.push_back(Canvas()->ClipRect());
    Canvas()->Brush()->SetColor(clNavy);
    Canvas()->FillRect(ClientRect());
    Canvas()->Brush()->SetColor(clLime);
    Canvas()->FillRect(Spot);
  }
  void MouseMove(TShiftState shift, Integer x, Integer y) override {
    TCustomControl::MouseMove(shift, x, y);
    const TRect old = Spot;
    Spot = TRect(x - 2, y - 2, x + 2, y + 2);
    InvalidateRect(Handle(), &old, false);
    InvalidateRect(Handle(), &Spot, false);
  }
};

}  // namespace

class DoubleBuffering : public DesktopTest {};

// A pointer that comes to rest after a pause changes a small spot: only that spot is painted,
// not the whole control (a long paint of a big grid for a hot title), and the rest of the
// control keeps its pixels.
TEST_F(DoubleBuffering, ASmallChangePaintsOnlyItsPart) {
  auto* w = MakeWindow(100, 100, 200, 100);
  auto* box = MakeChild<THotSpotBox>(w, 0, 0, 200, 100);
  Pump();
  Input.MoveTo(box, TPoint(20, 20));
  Input.Wait(3000);
  box->PaintClips.clear();
  Input.MoveTo(box, TPoint(150, 60));
  Input.Wait(10);
  ASSERT_FALSE(box->PaintClips.empty());
  // The old spot and the new one, no more.
  for (const TRect& clip : box->PaintClips)
    EXPECT_TRUE(clip.Left >= 18 && clip.Top >= 18 && clip.Right <= 152 && clip.Bottom <= 62)
        << clip.Left << "," << clip.Top << "," << clip.Right << "," << clip.Bottom;
  EXPECT_EQ(Desktop().PixelAt(TPoint(250, 160)), ColorToRGB(clLime));
  EXPECT_EQ(Desktop().PixelAt(TPoint(120, 120)), ColorToRGB(clNavy)) << "the old spot";
  EXPECT_EQ(Desktop().PixelAt(TPoint(110, 190)), ColorToRGB(clNavy)) << "outside the change";
}

// A paint of a whole window goes into a bitmap over the window's own pixels; one that the
// window shows only in part (a sibling above it) goes into a buffer of its own. Either way the
// result is what a separate buffer copied whole would give: black around the square (a new
// bitmap), and nothing over the sibling.
TEST_F(DoubleBuffering, AWholeOrPartlyCoveredPaintShowsWhatACopiedBufferWould) {
  auto* w = MakeWindow(100, 100, 200, 100);
  auto* box = MakeChild<TCornerBox>(w, 0, 0, 200, 100);
  auto* cover = MakeChild<TTestBox>(w, 150, 0, 50, 100);  // above the box, the right part
  cover->SetParentColor(false);
  cover->SetColor(clNavy);
  Pump();
  for (const bool covered : {true, false}) {
    cover->SetVisible(covered);
    InvalidateRect(box->Handle(), nullptr, true);
    Pump();
    EXPECT_EQ(Desktop().PixelAt(TPoint(105, 105)), ColorToRGB(clLime)) << covered;
    EXPECT_EQ(Desktop().PixelAt(TPoint(140, 150)), ColorToRGB(clBlack)) << covered;
    EXPECT_EQ(Desktop().PixelAt(TPoint(290, 150)), ColorToRGB(covered ? clNavy : clBlack)) << covered;
  }
}

// A window's surface starts white, and stays white where nothing painted, however it is read:
// on the desktop, through a window DC, blitted from it, scrolled, or kept when the window grows.
TEST_F(DoubleBuffering, AWindowShowsWhiteWhereNothingPaintedIt) {
  auto* w = MakeWindow(100, 100, 200, 100);
  auto* box = MakeChild<TCornerBox>(w, 0, 0, 200, 100);
  box->SetDoubleBuffered(false);
  box->Paints = false;
  Pump();
  const TColorRef white = ColorToRGB(clWhite);
  EXPECT_EQ(Desktop().PixelAt(TPoint(250, 150)), white) << "on the desktop";
  ScrollWindowEx(box->Handle(), 0, -20, nullptr, nullptr, 0, nullptr, 0);
  EXPECT_EQ(Desktop().PixelAt(TPoint(250, 150), false), white) << "scrolled";
  w->SetBounds(100, 100, 300, 200);
  EXPECT_EQ(Desktop().PixelAt(TPoint(250, 150), false), white) << "kept when the window grew";
  HDC dc = GetDC(box->Handle());
  TBufferDC copy(20, 20);
  BitBlt(copy.DC(), 0, 0, 20, 20, dc, 100, 50, SRCCOPY);
  EXPECT_EQ(GetPixel(copy.DC(), 10, 10), white) << "blitted from it";
  EXPECT_EQ(GetPixel(dc, 150, 50), white) << "through a window DC";
  ReleaseDC(box->Handle(), dc);
}

TEST_F(DoubleBuffering, ErasesIntoTheMemoryBitmapWithBothParametersTheSameDC) {
  auto* w = MakeWindow();
  auto* box = MakeChild<TErasingBox>(w, 10, 10, 64, 48);
  box->SetDoubleBuffered(true);
  Pump();
  box->Erases.clear();
  box->PaintDCs.clear();
  box->PaintBitmapSizes.clear();

  InvalidateRect(box->Handle(), nullptr, true);
  UpdateWindow(box->Handle());

  ASSERT_EQ(box->PaintDCs.size(), 1u);
  const HDC memDC = box->PaintDCs[0];
  // Painted into a memory bitmap of exactly the client size.
  ASSERT_EQ(box->PaintBitmapSizes.size(), 1u);
  EXPECT_EQ(box->PaintBitmapSizes[0], TSize(64, 48));
  // One erase into the memory DC with the DC in both parameters; any other erase is an
  // ordinary one (second parameter not the DC) and leaves the screen alone.
  Integer intoMemory = 0;
  for (const auto& e : box->Erases) {
    if (e.DC == memDC) {
      EXPECT_EQ(e.Second, static_cast<LPARAM>(memDC));
      ++intoMemory;
    } else {
      EXPECT_NE(e.Second, static_cast<LPARAM>(e.DC));
    }
  }
  EXPECT_EQ(intoMemory, 1);
  // The memory bitmap, erased with the control's colour, reached the screen.
  EXPECT_EQ(Desktop().PixelAt(TPoint(100 + 10 + 32, 100 + 10 + 24), false), ColorToRGB(clLime));
}

TEST_F(DoubleBuffering, OrdinaryEraseHasADifferentSecondParameterAndPaintsOnScreen) {
  auto* w = MakeWindow();
  auto* box = MakeChild<TErasingBox>(w, 10, 10, 64, 48);
  Pump();
  box->Erases.clear();
  box->PaintDCs.clear();
  box->PaintBitmapSizes.clear();

  InvalidateRect(box->Handle(), nullptr, true);
  UpdateWindow(box->Handle());

  ASSERT_EQ(box->Erases.size(), 1u);
  ASSERT_EQ(box->PaintDCs.size(), 1u);
  EXPECT_EQ(box->Erases[0].DC, box->PaintDCs[0]);
  EXPECT_NE(box->Erases[0].Second, static_cast<LPARAM>(box->Erases[0].DC));
  EXPECT_EQ(Desktop().PixelAt(TPoint(100 + 10 + 32, 100 + 10 + 24), false), ColorToRGB(clLime));
}

TEST_F(DoubleBuffering, ChildWithParentBackgroundShowsTheParentBehindIt) {
  auto* w = MakeWindow();
  w->SetColor(clNavy);
  auto* box = MakeChild<TErasingBox>(w, 30, 20, 40, 40);
  box->SetParentBackground(true);
  Pump();
  EXPECT_EQ(Desktop().PixelAt(TPoint(100 + 50, 100 + 40)), ColorToRGB(clNavy));

  // The parent receives the erase with wParam = lParam, its origin moved to the child's.
  TBufferDC buffer(40, 40);
  const HDC memDC = buffer.DC();
  PerformEraseBackground(box, memDC);
  EXPECT_EQ(GetPixel(memDC, 5, 5), ColorToRGB(clNavy));
  TPoint origin;
  GetWindowOrgEx(memDC, origin);
  EXPECT_EQ(origin, TPoint(0, 0));
}

}  // namespace uitest
