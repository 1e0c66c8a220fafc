// Update regions: invalidating and validating with and without erase, painting at once,
// scrolling a window's pixels.
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

namespace {

// Paints bands of 10 pixels in colours that tell the band apart; counts erases and paints.
class TBands : public TCustomControl {
  // Each 10 by 10 square is filled with a colour derived from its row and column, so a pixel tells
  // which square it came from. For x 25, y 15 the row is 1 and the column 2, giving red 60, green
  // 80 and blue 7.
  VCL_CLASS(TBands, TCustomControl)
 public:
  explicit TBands(TComponent* owner) : TCustomControl(owner) {}
  Integer Erases = 0;
  Integer Paints = 0;
  static TColor BandColor(Integer x, Integer y) {
    return static_cast<TColor>(RGB(static_cast<Byte>(40 + (y / 10) * 20), static_cast<Byte>(40 + (x / 10) * 20), 7));
  }

 protected:
  void Paint() override {
    ++Paints;
    for (Integer y = 0; y < Height(); y += 10)
      for (Integer x = 0; x < Width(); x += 10) {
        Canvas()->Brush()->SetColor(BandColor(x, y));
        Canvas()->FillRect(TRect(x, y, x + 10, y + 10));
      }
  }
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
};
// Counts the erase and returns 1, which reports the background as already erased.
void TBands::WMEraseBkgnd(TWMEraseBkgnd& message) {
  ++Erases;
  message.Result = 1;
}

}  // namespace

class Invalidation : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    window = MakeWindow(50, 50, 300, 200);
    bands = MakeChild<TBands>(window, 0, 0, 200, 100);
    Pump();
    // Resets the counters and the log after setup's own painting, so each test sees only what it
    // causes.
    bands->Erases = bands->Paints = 0;
    Desktop().ClearInvalidationLog();
  }
  // What the screen shows now at a client point of the bands, nothing repainted.
  TColorRef Shown(Integer x, Integer y) { return Desktop().PixelAt(TPoint(50 + x, 50 + y), false); }

  TTestWindow* window = nullptr;
  TBands* bands = nullptr;
};

// One scroll case: the offset, whether Box is passed as both the scroll and the clip rectangle,
// the SW_ flags, and the strip the scroll uncovers.
struct TScrollCase {
  const char* Name;
  Integer Dx, Dy;
  bool HasBox;
  TRect Box;  // both the scrolled box and the clip
  Cardinal Flags;
  TRect Strip;  // what must be painted again
};

class ScrollWindowCases : public Invalidation, public ::testing::WithParamInterface<TScrollCase> {};

TEST_P(ScrollWindowCases, MovesTheBoxPixelsAndInvalidatesTheUncoveredStrip) {
  const TScrollCase& c = GetParam();
  const HWND h = bands->Handle();
  TRect updateRect;
  // Up moves the whole 200 by 100 client 10 up, baring 0,90 to 200,100. LeftInBox moves only the
  // 100 by 100 box 20 left, baring 80,0 to 100,100. The strip is reported in updateRect even when
  // NoInvalidate leaves it unqueued.
  const Integer kind = ScrollWindowEx(h, c.Dx, c.Dy, c.HasBox ? &c.Box : nullptr, c.HasBox ? &c.Box : nullptr, 0,
                                      &updateRect, c.Flags);
  EXPECT_EQ(kind, SIMPLEREGION);
  EXPECT_EQ(updateRect, c.Strip);
  // A pixel the scroll landed inside the box shows what was at its source.
  const TRect box = c.HasBox ? c.Box : TRect(0, 0, 200, 100);
  TPoint probe(box.Left + box.Width() / 2, box.Top + box.Height() / 2);
  // The box centre can fall inside the strip, and then a point 5 inside the top-left corner is
  // used instead. For Up, the centre 100,50 must show the colour that was at 100,60.
  if (c.Strip.Contains(probe)) probe = TPoint(box.Left + 5, box.Top + 5);
  ASSERT_FALSE(c.Strip.Contains(probe));
  EXPECT_EQ(Shown(probe.X, probe.Y), ColorToRGB(TBands::BandColor(probe.X - c.Dx, probe.Y - c.Dy)));
  // Outside the box nothing moved.
  if (c.HasBox) {
    // x 5 past the box's right edge at y 95 lies outside both boxes the cases use.
    EXPECT_EQ(Shown(box.Right + 5, 95), ColorToRGB(TBands::BandColor(box.Right + 5, 95)));
  }

  const bool invalidates = (c.Flags & SW_INVALIDATE) != 0;
  EXPECT_TRUE(GetUpdateRegion(h).SameAs(invalidates ? TRegion(c.Strip) : TRegion()));
  // The log must show the scroll with its delta first, then, only with SW_INVALIDATE, an
  // invalidation of the strip whose erase flag follows SW_ERASE.
  const auto log = Desktop().InvalidationLogOf(h);
  ASSERT_GE(log.size(), 1u);
  EXPECT_EQ(log[0].Kind, ikScroll);
  EXPECT_EQ(log[0].Delta, TPoint(c.Dx, c.Dy));
  if (invalidates) {
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].Kind, ikInvalidate);
    EXPECT_EQ(log[1].Rect, c.Strip);
    EXPECT_EQ(log[1].Erase, (c.Flags & SW_ERASE) != 0);
    // Painting now must erase once, and only when the scroll asked for it.
    UpdateWindow(h);
    EXPECT_EQ(bands->Erases, (c.Flags & SW_ERASE) ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollWindowCases,
    ::testing::Values(TScrollCase{"Up", 0, -10, false, {}, SW_INVALIDATE, TRect(0, 90, 200, 100)},
                      TScrollCase{"DownErasing", 0, 20, false, {}, SW_INVALIDATE | SW_ERASE, TRect(0, 0, 200, 20)},
                      TScrollCase{"LeftInBox", -20, 0, true, TRect(0, 0, 100, 100), SW_INVALIDATE, TRect(80, 0, 100, 100)},
                      TScrollCase{"UpInBand", 0, -10, true, TRect(0, 20, 150, 60), SW_INVALIDATE, TRect(0, 50, 150, 60)},
                      TScrollCase{"NoInvalidate", 0, -30, false, {}, 0, TRect(0, 70, 200, 100)}),
    [](const ::testing::TestParamInfo<TScrollCase>& tc) { return String(tc.param.Name); });

TEST_F(Invalidation, ScrollingCarriesThePendingUpdateAlong) {
  const HWND h = bands->Handle();
  const TRect pending(10, 40, 30, 50);
  InvalidateRect(h, &pending, false);
  // The pending 10,40 to 30,50 moves up with the pixels to 10,30 to 30,40 and joins the new strip
  // 0,90 to 200,100.
  ScrollWindowEx(h, 0, -10, nullptr, nullptr, 0, nullptr, SW_INVALIDATE);
  TRegion expected(TRect(10, 30, 30, 40));
  expected.Union(TRect(0, 90, 200, 100));
  EXPECT_TRUE(GetUpdateRegion(h).SameAs(expected));
}

struct TEraseCase {
  bool Erase;
  Integer Erases;
};
class EraseCases : public Invalidation, public ::testing::WithParamInterface<TEraseCase> {};

TEST_P(EraseCases, EraseOnlyWhenAskedFor) {
  const HWND h = bands->Handle();
  const TRect r(0, 0, 50, 50);
  // There is one paint either way; an erase happens only when the invalidation asked for one.
  InvalidateRect(h, &r, GetParam().Erase);
  Pump();
  EXPECT_EQ(bands->Erases, GetParam().Erases);
  EXPECT_EQ(bands->Paints, 1);
  const auto log = Desktop().InvalidationLogOf(h);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].Kind, ikInvalidate);
  EXPECT_EQ(log[0].Erase, GetParam().Erase);
}
INSTANTIATE_TEST_SUITE_P(Cases, EraseCases, ::testing::Values(TEraseCase{false, 0}, TEraseCase{true, 1}));

TEST_F(Invalidation, ValidateTakesAreasOutOfTheUpdate) {
  const HWND h = bands->Handle();
  InvalidateRect(h, nullptr, true);
  const TRect left(0, 0, 100, 100);
  // Validating the left half leaves the right, 100,0 to 200,100; validating with no rectangle
  // clears the rest, so the pump paints nothing.
  ValidateRect(h, &left);
  EXPECT_TRUE(GetUpdateRegion(h).SameAs(TRegion(TRect(100, 0, 200, 100))));
  ValidateRect(h, nullptr);
  TRect update;
  EXPECT_FALSE(GetUpdateRect(h, &update, false));
  Pump();
  EXPECT_EQ(bands->Paints, 0);
}

TEST_F(Invalidation, UpdateWindowPaintsAtOnceAndOnlyWhatIsPending) {
  const HWND h = bands->Handle();
  // With nothing pending, UpdateWindow paints nothing; after an invalidation it paints at once,
  // with no pump, and empties the region.
  UpdateWindow(h);
  EXPECT_EQ(bands->Paints, 0);
  InvalidateRect(h, nullptr, false);
  UpdateWindow(h);
  EXPECT_EQ(bands->Paints, 1);
  EXPECT_TRUE(GetUpdateRegion(h).IsEmpty());
}

TEST_F(Invalidation, ParentWithoutClipChildrenInvalidatesTheChildrenItCovers) {
  // The bands are a child of a plain box (no WS_CLIPCHILDREN).
  auto* holder = MakeChild(window, 0, 120, 200, 60);
  auto* a = MakeChild<TBands>(holder, 0, 0, 50, 50);
  auto* b = MakeChild<TBands>(holder, 100, 0, 50, 50);
  Pump();
  a->Paints = b->Paints = 0;
  const TRect r(10, 10, 40, 40);
  // The rectangle 10,10 to 40,40 of the holder overlaps a at 0,0 to 50,50 but not b at 100,0, so
  // only a repaints.
  InvalidateRect(holder->Handle(), &r, false);
  Pump();
  EXPECT_EQ(a->Paints, 1);
  EXPECT_EQ(b->Paints, 0);
  // A window that clips its children keeps the update to itself.
  window->Perform(CM_INVALIDATE, 0, 0);
  Pump();
  EXPECT_EQ(a->Paints, 1);
}

TEST_F(Invalidation, RedrawWindowPaintsTheWholeTreeNow) {
  // Invalidating, erasing and updating the whole tree paints and erases bands once before the call
  // returns. The later invalidate stops at the window and is validated before the pump, so bands
  // is not painted again.
  RedrawWindow(window->Handle(), nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(bands->Paints, 1);
  EXPECT_EQ(bands->Erases, 1);
  RedrawWindow(window->Handle(), nullptr, 0, RDW_INVALIDATE | RDW_NOCHILDREN);
  RedrawWindow(window->Handle(), nullptr, 0, RDW_VALIDATE);
  Pump();
  EXPECT_EQ(bands->Paints, 1);
}

TEST_F(Invalidation, HiddenWindowsCollectNoUpdate) {
  bands->Hide();
  // Invalidating a hidden window queues nothing; showing it later brings one paint, and the screen
  // then shows the band colours.
  InvalidateRect(bands->Handle(), nullptr, true);
  EXPECT_TRUE(GetUpdateRegion(bands->Handle()).IsEmpty());
  bands->Show();
  Pump();
  EXPECT_EQ(bands->Paints, 1);
  EXPECT_EQ(Shown(5, 5), ColorToRGB(TBands::BandColor(5, 5)));
}

}  // namespace uitest
