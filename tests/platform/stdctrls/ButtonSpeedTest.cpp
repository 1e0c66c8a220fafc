// Speed buttons and bitmap buttons: groups, Down, hover, glyph frames, kinds and images.
#include "tests/platform/stdctrls/ButtonsTestSupport.h"
#include "tests/support/Owned.h"

namespace stdctrlstest {

namespace {

// A bitmap of `colors.size()` square frames of `size` pixels, each filled with its colour; the
// bottom-left pixel is fuchsia (the transparent colour).
TBitmap* MakeFrames(std::initializer_list<TColor> colors, Integer size = 8) {
  TBitmap* bitmap = TBitmap::Create();
  // For example, 4 colours at the default size of 8 give a 32x8 strip.
  bitmap->SetSize(size * static_cast<Integer>(colors.size()), size);
  Integer i = 0;
  for (TColor c : colors) {
    bitmap->Canvas()->Brush()->SetColor(c);
    bitmap->Canvas()->FillRect(TRect(i * size, 0, (i + 1) * size, size));
    ++i;
  }
  // This is set once after all the fills, so only the first frame's corner, (0, size - 1), is
  // fuchsia.
  SetPixel(bitmap->Canvas()->Handle(), 0, size - 1, ColorToRGB(clFuchsia));
  return bitmap;
}

}  // namespace

// Buttons are owned and parented by the window. Each click appends the button's name to clicks.
class SpeedButtons : public ControlsTest {
 protected:
  TSpeedButton* MakeSpeed(const String& name, Integer left, Integer group) {
    auto* b = TSpeedButton::Create(window);
    b->SetName(name);
    b->SetBounds(left, 10, 30, 30);
    b->SetGroupIndex(group);
    b->SetParent(window);
    b->OnClick = [this, b](TObject*) { clicks.push_back(b->Name()); };
    return b;
  }
  // Names of the down buttons are joined in argument order: for example, b and d down gives "bd".
  String DownOnes(std::initializer_list<TSpeedButton*> buttons) {
    String out;
    for (TSpeedButton* b : buttons)
      if (b->Down()) out += b->Name();
    return out;
  }
  std::vector<String> clicks;
};

TEST_F(SpeedButtons, OneButtonOfAGroupIsDown) {
  auto* a = MakeSpeed("a", 10, 1);
  auto* b = MakeSpeed("b", 50, 1);
  auto* c = MakeSpeed("c", 90, 1);
  auto* d = MakeSpeed("d", 130, 2);
  auto* e = MakeSpeed("e", 170, 0);
  struct Step {
    TSpeedButton* click;
    const char* down;
  } steps[] = {{a, "a"}, {b, "b"}, {d, "bd"}, {b, "bd"}, {c, "cd"}, {e, "cd"}};
  for (const Step& s : steps) {
    Input.Click(s.click);
    Input.Wait(1000);
    EXPECT_EQ(DownOnes({a, b, c, d, e}), s.down) << "after " << s.click->Name();
  }
  EXPECT_EQ(clicks, (std::vector<String>{"a", "b", "d", "b", "c", "e"}));
  // With AllowAllUp (shared by the group) the down button comes back up.
  a->SetAllowAllUp(true);
  EXPECT_TRUE(c->AllowAllUp());
  Input.Click(c);
  EXPECT_EQ(DownOnes({a, b, c, d, e}), "d");
  // Down in code follows the same rule and fires nothing.
  clicks.clear();
  b->SetDown(true);
  // Trace: b goes down, then a replaces it in group 1. d stays down in group 2, giving "ad".
  a->SetDown(true);
  EXPECT_EQ(DownOnes({a, b, c, d, e}), "ad");
  e->SetDown(true);  // no group: never down
  EXPECT_FALSE(e->Down());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(SpeedButtons, ReleasingOutsideDoesNotClick) {
  auto* a = MakeSpeed("a", 10, 0);
  Input.MoveTo(a, TPoint(5, 5));
  Input.Press();
  EXPECT_EQ(a->State(), bsDown);
  // While the button is held, its state follows the pointer: up when outside, down again when back
  // inside.
  Input.MoveTo(a, TPoint(100, 5));
  EXPECT_EQ(a->State(), bsUp);
  Input.MoveTo(a, TPoint(6, 6));
  EXPECT_EQ(a->State(), bsDown);
  Input.MoveTo(a, TPoint(100, 100));
  // Releasing outside leaves the button up and fires no OnClick.
  Input.Release();
  EXPECT_EQ(a->State(), bsUp);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(SpeedButtons, TheGlyphFrameFollowsTheState) {
  auto* a = MakeSpeed("a", 10, 1);
  // The 32x8 strip is read as four frames, so NumGlyphs becomes 4.
  vcltest::Owned glyph(MakeFrames({clRed, clBlue, clLime, clYellow}));
  a->SetGlyph(glyph.get());
  EXPECT_EQ(a->NumGlyphs(), 4);
  struct Case {
    bool enabled;
    bool down;
    TColor color;
  } cases[] = {{true, false, clRed}, {false, false, clBlue}, {true, true, clYellow}};
  for (const Case& c : cases) {
    a->SetEnabled(c.enabled);
    // Group 1 holds only a, so AllowAllUp is what lets SetDown(false) bring it up again.
    a->SetAllowAllUp(true);
    a->SetDown(c.down);
    Pump();
    // Down, the probe is at row 15; up, it is at row 14.
    EXPECT_EQ(At(a, 15, 15 - (c.down ? 0 : 1)), ColorToRGB(c.color)) << c.enabled << c.down;
  }
  // The transparent corner shows the face.
  a->SetDown(false);
  a->SetEnabled(true);
  Pump();
  // (11, 18) is taken as the glyph's bottom-left fuchsia pixel, which must draw as the face
  // colour.
  EXPECT_EQ(At(a, 11, 18), ColorToRGB(clBtnFace));
}

TEST_F(SpeedButtons, AFlatButtonShowsItsEdgeOnlyUnderTheMouse) {
  auto* a = MakeSpeed("a", 10, 0);
  a->SetFlat(true);
  // Not transparent, so the face is painted in Color. Pixel (0, 0) then shows yellow exactly when
  // no edge is drawn.
  a->SetTransparent(false);
  a->SetColor(clYellow);
  Input.MoveTo(window, TPoint(300, 200));
  Pump();
  EXPECT_EQ(At(a, 0, 0), ColorToRGB(clYellow));
  Input.MoveTo(a, TPoint(15, 15));
  Pump();
  EXPECT_TRUE(a->MouseInControl());
  EXPECT_NE(At(a, 0, 0), ColorToRGB(clYellow));
  Input.MoveTo(window, TPoint(300, 200));
  Pump();
  EXPECT_FALSE(a->MouseInControl());
  EXPECT_EQ(At(a, 0, 0), ColorToRGB(clYellow));
}

// A new caption shows at once, with the glyph moved beside it: each change repaints the button,
// and a caption set again shows as it did before.
TEST_F(SpeedButtons, ANewCaptionRepaintsTheButton) {
  auto* a = MakeSpeed("a", 10, 0);
  // 120 pixels wide leaves room for the caption beside the glyph.
  a->SetBounds(10, 10, 120, 30);
  vcltest::Owned glyph(MakeFrames({clRed}));
  a->SetGlyph(glyph.get());
  Pump();
  const std::vector<TColorRef> bare = Snapshot(a);
  std::vector<TColorRef> shown = bare;
  std::vector<std::vector<TColorRef>> pictures;
  for (const char* caption : {"Ok", "Wider caption", "Ok", ""}) {
    a->SetCaption(caption);
    Pump();
    const std::vector<TColorRef> now = Snapshot(a);
    // Each change must alter the screen. The repeated "Ok" must match its first picture, and the
    // empty caption must bring back the glyph-only picture.
    EXPECT_NE(now, shown) << "after the caption \"" << caption << "\"";
    shown = now;
    pictures.push_back(now);
  }
  EXPECT_EQ(pictures[2], pictures[0]);
  EXPECT_EQ(pictures[3], bare);
}

class BitButtons : public ControlsTest {};

TEST_F(BitButtons, KindsSetCaptionResultAndFlags) {
  struct Case {
    TBitBtnKind kind;
    const char* caption;
    TModalResult result;
    bool isDefault;
    bool cancel;
  } cases[] = {{bkOK, "OK", mrOk, true, false},        {bkCancel, "Cancel", mrCancel, false, true},
               {bkYes, "&Yes", mrYes, true, false},    {bkNo, "&No", mrNo, false, true},
               {bkClose, "&Close", mrClose, false, false}, {bkAll, "&All", mrAll, false, false}};
  for (const Case& c : cases) {
    auto* b = Make<TBitBtn>(10, 10, 75, 25);
    b->SetKind(c.kind);
    EXPECT_EQ(b->Caption(), c.caption);
    EXPECT_EQ(b->ModalResult(), c.result);
    EXPECT_EQ(b->Default(), c.isDefault) << c.caption;
    EXPECT_EQ(b->Cancel(), c.cancel) << c.caption;
    EXPECT_EQ(GetWindowLong(b->Handle(), GWL_STYLE) & BS_TYPEMASK, static_cast<NativeInt>(BS_OWNERDRAW));
  }
  auto* b = Make<TBitBtn>(10, 10, 75, 25);
  // 40 is outside the TBitBtnKind values, so SetKind is expected to throw.
  EXPECT_THROW(b->SetKind(static_cast<TBitBtnKind>(40)), EInvalidOperation);
}

TEST_F(BitButtons, TheImageFollowsTheStateAndTheFaceIsTheColour) {
  auto* images = TImageList::Create(window);
  images->SetSize(8, 8);
  // Each colour becomes one 8x8 image, giving indices 0 red, 1 lime and 2 blue.
  for (TColor c : {clRed, clLime, clBlue}) {
    vcltest::Owned frame(MakeFrames({c}));
    images->Add(frame.get(), nullptr);
  }
  auto* b = Make<TBitBtn>(10, 10, 40, 40);
  b->SetImages(images);
  b->SetImageIndex(0);
  b->SetPressedImageIndex(1);
  b->SetDisabledImageIndex(2);
  b->SetColor(clYellow);
  Pump();
  EXPECT_EQ(At(b, 20, 20), ColorToRGB(clRed));
  // (8, 20) lies left of the image, where the face shows Color.
  EXPECT_EQ(At(b, 8, 20), ColorToRGB(clYellow));
  b->Perform(BM_SETSTATE, 1, 0);
  // The pixel is read without painting pending, so only what BM_SETSTATE drew itself counts.
  EXPECT_EQ(At(b, 21, 21, false), ColorToRGB(clLime));
  b->Perform(BM_SETSTATE, 0, 0);
  b->SetEnabled(false);
  Pump();
  EXPECT_EQ(At(b, 20, 20), ColorToRGB(clBlue));
  // The list going away leaves the button drawing without it.
  vcl::Free(images);
  EXPECT_EQ(b->Images(), nullptr);
  // With Images() null, this repaint must draw without the list.
  b->Repaint();
}

TEST_F(BitButtons, AClickThroughTheOwnerDrawnButtonStillClicks) {
  auto* b = Make<TBitBtn>(10, 10, 75, 25, "Go");
  Integer clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  Input.Click(b);
  EXPECT_EQ(clicks, 1);
}

}  // namespace stdctrlstest
