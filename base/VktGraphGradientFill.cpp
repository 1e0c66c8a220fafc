// The fill routines of TVkGradient.
#include "base/VktGraphGradient.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/Images.h"
#include "platform/styles/StyleServices.h"

namespace VktGraph {

namespace {

// Gives the brush back its colour and style when the scope ends.
class TBrushKeeper {
 public:
  // Captures the brush object and its current colour and style; the canvas's brush has to outlive
  // the keeper, because the destructor writes to it.
  explicit TBrushKeeper(TCanvas* canvas)
      : FBrush(canvas->Brush()), FColor(FBrush->Color()), FStyle(FBrush->Style()) {}
  // Restores the colour and then the style on every exit from the scope, including one caused by
  // an exception.
  ~TBrushKeeper() {
    FBrush->SetColor(FColor);
    FBrush->SetStyle(FStyle);
  }
  // Copying is deleted so that the restore runs exactly once.
  TBrushKeeper(const TBrushKeeper&) = delete;
  TBrushKeeper& operator=(const TBrushKeeper&) = delete;

 private:
  TBrush* FBrush;
  TColor FColor;
  TBrushStyle FStyle;
};

// Leaves the brush solid and set to color; callers that must keep the brush wrap the call in a
// TBrushKeeper.
void SolidFill(TCanvas* canvas, const TRect& rect, TColor color) {
  canvas->Brush()->SetColor(color);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(rect);
}

// The last input colour and results of FillCell, shared by every gradient.
struct TCellColorCache {
  // With clNone as the initial key, the first call with any other colour computes its results,
  // while a first call with clNone itself matches and uses the initial clNone results.
  TColor Key = clNone;
  TColor First = clNone;
  TColor Second = clNone;
};
// Flat and gradient cells keep separate caches because the same input colour gives different
// results in each.
TCellColorCache GradientCellCache;
TCellColorCache FlatCellCache;

// True for colours so light that lightening them by a further 10 already reaches white.
bool LightensToWhite(TColor color) { return GetShadowColor(color, 10) == clWhite; }

}  // namespace

void TVkGradient::FillRect(TCanvas* canvas, const TRect& rect, TColor color, bool hotButton, bool downButton) {
  if (!canvas) return;
  TRect r = rect;
  // Hot counts only when at least one hot option is set; hotButton on its own changes nothing.
  const bool hot = hotButton && !(FOptions * HotOptions).Empty();
  TColor base = FEndColor == clDefault ? color : FEndColor;
  // goHotColor replaces the base colour, with DefaultHotColor used when HotColor is clDefault.
  if (hot && FOptions.Contains(goHotColor)) base = FHotColor == clDefault ? DefaultHotColor() : FHotColor;

  // Hot tracking draws a one-pixel frame in the base colour darkened by 50, darkens the base by a
  // further 25 when pressed, and shrinks the face by one pixel on each side; without goHotButton
  // the rest is a solid fill.
  if (hot && FOptions.Contains(goHotTrack)) {
    TBrushKeeper keep(canvas);
    SolidFill(canvas, r, ShadowColor(base, -50));
    if (downButton) base = ShadowColor(base, -25);
    InflateRect(r, -1, -1);
    if (!FOptions.Contains(goHotButton)) {
      SolidFill(canvas, r, base);
      return;
    }
  }

  const bool hotGradient = hotButton && FOptions.Contains(goHotButton);
  if (FOptions.Contains(goGradient) || hotGradient) {
    // The far end is the base colour shaded by ShadowFactor; with the default of -25 it is darker
    // than the base.
    const TColor farColor = ShadowColor(base, FShadowFactor);
    // Each true term flips the direction and an odd count reverses it. For example, with
    // SwapColors off, a hot button with goHotButton, goGradient set, no hot track and
    // left-to-right drawing, the sum is 0+1+0+0 = 1, so the far colour goes at the start edge.
    // Adding goHotTrack makes the sum 2, and StartColor comes first again.
    const bool reversed =
        (FSwapColors + hotGradient + (!FOptions.Contains(goGradient) || (hotButton && FOptions.Contains(goHotTrack))) +
         (canvas->CanvasOrientation() == coRightToLeft && FDirection == gdHorizontal)) % 2 != 0;
    if (reversed)
      FillCanvas(canvas, farColor, FStartColor, r, FDirection);
    else
      FillCanvas(canvas, FStartColor, farColor, r, FDirection);
    return;
  }

  // Neither goGradient nor a hot gradient applies, so the base colour is painted flat and the
  // brush is restored afterwards.
  TBrushKeeper keep(canvas);
  canvas->Brush()->SetColor(base);
  canvas->FillRect(r);
}

void TVkGradient::FillBehindContent(TCanvas* canvas, const TRect& inner, TColor color,
                                    const std::function<void()>& paintFace) {
  // An empty inner rectangle paints nothing at all, not even the face.
  if (inner.Right <= inner.Left || inner.Bottom <= inner.Top) return;
  // Only the part that can be drawn on needs keeping; the bitmap never outgrows the canvas.
  const TRect kept = IntersectionOf(inner, canvas->ClipRect());
  if (kept.IsEmpty()) return;
  const Integer width = kept.Width();
  const Integer height = kept.Height();
  TBitmap* content = TBitmap::Create();
  // The bitmap is freed even when paintFace raises an exception.
  auto freeContent = Finally([&] { content->Free(); });
  content->SetSize(width, height);
  TCanvas* contentCanvas = content->Canvas();
  contentCanvas->SetCopyMode(SRCCOPY);
  // The content must be copied before paintFace runs, since the face overwrites it.
  contentCanvas->CopyRect(Rect(0, 0, width, height), canvas, kept);
  paintFace();
  // Only pixels exactly equal to ColorToRGB(color) are left out and so show the face; a pixel one
  // step off that colour is drawn back as content.
  TransparentBlt(canvas->Handle(), kept.Left, kept.Top, width, height, contentCanvas->Handle(), 0, 0, width, height,
                 ColorToRGB(color));
}

void TVkGradient::FillBack(TCanvas* canvas, const TRect& rect, TColor color, Integer bevelWidth, Integer spaceWidth,
                           bool hotButton, bool downButton, bool softButton) {
  if (!canvas) return;
  // For example, rect (0,0,20,10) with bevelWidth 2 gives face (2,2,18,8). A soft button then
  // shifts the face by one pixel: unpressed gives (1,1,18,8), pressed gives (2,2,19,9), and
  // hot-tracked gives (1,1,19,9) in either press state.
  TRect face = rect;
  InflateRect(face, -bevelWidth, -bevelWidth);
  // inner is taken before the soft-button shift, so the kept content area does not move with the
  // face.
  TRect inner = face;
  if (softButton) {
    const bool hotTrack = hotButton && FOptions.Contains(goHotTrack);
    if (downButton || hotTrack) {
      ++face.Right;
      ++face.Bottom;
    }
    if (!downButton || hotTrack) {
      --face.Left;
      --face.Top;
    }
  }
  // With spaceWidth 1 inner becomes (3,3,17,7); the ring between face and inner receives the face
  // over whatever was drawn there.
  InflateRect(inner, -spaceWidth, -spaceWidth);
  FillBehindContent(canvas, inner, color, [&] { FillRect(canvas, face, color, hotButton, downButton); });
}

void TVkGradient::FillStep(TCanvas* canvas, const TRect& rect, TColor color, Integer bevelWidth, Integer spaceWidth,
                           bool hotButton, bool downButton, bool softButton) {
  const TColor savedEndColor = FEndColor;
  // The field is written directly rather than through SetEndColor, so no Changed fires during or
  // after the swap; a clDefault StepColor makes FillRect fall back to color as the base.
  FEndColor = FStepColor;
  // The step colour stands in for the end colour only during this fill, also when it raises.
  auto restore = Finally([&] { FEndColor = savedEndColor; });
  FillBack(canvas, rect, color, bevelWidth, spaceWidth, hotButton, downButton, softButton);
}

void TVkGradient::FillStyleBack(TCanvas* canvas, const TRect& rect, TColor color, Integer bevelWidth,
                                Integer spaceWidth, bool hotButton, bool downButton, bool softButton) {
  if (!canvas) return;
  TRect face = rect;
  InflateRect(face, -bevelWidth, -bevelWidth);
  TRect inner = face;
  // Unlike FillBack, a hot soft face grows by one pixel on all four sides, and the pressed state
  // plays no part in it.
  if (hotButton && softButton) InflateRect(face, 1, 1);
  InflateRect(inner, -spaceWidth, -spaceWidth);
  FillBehindContent(canvas, inner, color, [&] {
    TCustomStyleServices* style = StyleServices();
    // IsActive(true) keeps the gradient on under themes; when the gradient is inactive or
    // goGradient is missing, the classic cell element's solid fill is used.
    if (IsActive(true) && FOptions.Contains(goGradient)) {
      // Pressed wins over hot: a call with both downButton and hotButton picks the pressed
      // element.
      const TThemedGrid element = downButton ? tgGradientFixedCellPressed
                                  : hotButton ? tgGradientFixedCellHot
                                              : tgGradientFixedCellNormal;
      const TThemedElementDetails details = TCustomStyleServices::GetElementDetails(element);
      // A style without gradient colours for the element shows the caller's colour.
      TColor first = color;
      TColor second = color;
      // The first colour falls back from gradient colour 1 to the element's fill colour, and then
      // to the caller's color.
      if (!style->GetElementColor(details, ecGradientColor1, first))
        style->GetElementColor(details, ecFillColor, first);
      // A missing second colour repeats the first, so FillCanvas paints a flat face.
      if (!style->GetElementColor(details, ecGradientColor2, second)) second = first;
      FillCanvas(canvas, first, second, face, FDirection);
    } else {
      const TThemedGrid element = downButton ? tgClassicFixedCellPressed
                                  : hotButton ? tgClassicFixedCellHot
                                              : tgClassicFixedCellNormal;
      TColor fill = color;
      // If the style gives no fill colour for the element, fill keeps the caller's colour.
      style->GetElementColor(TCustomStyleServices::GetElementDetails(element), ecFillColor, fill);
      SolidFill(canvas, face, fill);
    }
  });
}

void TVkGradient::FillStyleRect(TCanvas* canvas, const TRect& rect, TColor color) {
  if (!canvas) return;
  if (IsActive(true) && FOptions.Contains(goGradient)) {
    // Produces a band from 12 lighter to 12 darker around color; SwapColors puts the dark end
    // first.
    const TColor light = ShadowColor(color, 12);
    const TColor dark = ShadowColor(color, -12);
    if (FSwapColors)
      FillCanvas(canvas, dark, light, rect, FDirection);
    else
      FillCanvas(canvas, light, dark, rect, FDirection);
    return;
  }
  SolidFill(canvas, rect, color);
}

void TVkGradient::FillCell(TCanvas* canvas, const TRect& rect, TColor color, bool flat) {
  if (!canvas) return;
  if (flat) {
    // Recomputes only when color differs from the last flat input, so a run of cells in one colour
    // reuses the stored result.
    if (color != FlatCellCache.Key) {
      FlatCellCache.Key = color;
      TColor cell = GetShadowColor(color, 20);
      // The cell is lightened by 20 unless the result is near white; then it is lightened by 10,
      // and if that result is near white too, the colour is used unchanged.
      if (LightensToWhite(cell)) {
        cell = GetShadowColor(color, 10);
        if (LightensToWhite(cell)) cell = color;
      }
      FlatCellCache.First = cell;
    }
    // The brush keeps this colour after the call returns.
    canvas->Brush()->SetColor(FlatCellCache.First);
    canvas->FillRect(rect);
    return;
  }
  if (color != GradientCellCache.Key) {
    GradientCellCache.Key = color;
    // The top is lightened by 35 and the bottom by 10, or the bottom is the colour itself when the
    // 10-step result is near white.
    GradientCellCache.First = GetShadowColor(color, 35);
    const TColor bottom = GetShadowColor(color, 10);
    GradientCellCache.Second = LightensToWhite(bottom) ? color : bottom;
  }
  // Always vertical, whatever Direction holds.
  FillCanvas(canvas, GradientCellCache.First, GradientCellCache.Second, rect, gdVertical);
}

}  // namespace VktGraph
