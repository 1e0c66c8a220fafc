/*
 * Keeps a list of same-sized images as 32-bit pixel buffers with alpha and draws them by index
 * into a device context. Adding bitmaps goes through SplitFrames, which applies a mask bitmap or a
 * key colour, cuts the source into frames of the list's width and stores each frame in FImages.
 * Each call that changes images or settings ends in Change, which fires OnChange at once or,
 * between BeginUpdate and EndUpdate, only once at the end. Draw turns the list's drawing style and
 * colours into ILD_ flags and colour refs, and DoDraw applies mask, grey, blend and background
 * before handing the pixels to the DC; ImageList_DrawEx reaches DoDraw directly and can clip to
 * part of the image.
 */
#include "platform/gfx/ImageList.h"

#include <algorithm>

namespace vcl {

using imaging::TPixelBuffer;

namespace {

// Fully transparent black, used for masked-out pixels and for padding frames that are narrower or
// shorter than the list.
constexpr uint32_t Transparent = 0;

// Blends the colour channels of a and b with b weighted weightOfB256/256, keeping a's alpha; e.g.
// weight 128 with channels x=200 and y=100 gives (200*128 + 100*128) >> 8 = 150.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weightOfB256) {
  auto channel = [&](int shift) {
    const uint32_t x = (a >> shift) & 255, y = (b >> shift) & 255;
    return ((x * (256 - weightOfB256) + y * weightOfB256) >> 8) << shift;
  };
  return (a & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// Builds an opaque pixel (alpha 255) from a colour reference, with red in bits 16-23 and blue in
// the low byte.
uint32_t RefToPixel(TColorRef c) {
  return 0xFF000000u | (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
}

}  // namespace

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

// The list is freed if SetSize throws on a bad size, so a failed call leaks nothing and the
// exception still reaches the caller.
TCustomImageList* TCustomImageList::CreateSize(Integer width, Integer height) {
  TCustomImageList* list = Create(nullptr);
  try {
    list->SetSize(width, height);
  } catch (...) {
    list->Free();
    throw;
  }
  return list;
}

void TCustomImageList::Assign(TPersistent* source) {
  // Anything that is not an image list goes to the base class; assigning a list to itself changes
  // nothing and fires no event.
  auto* list = dynamic_cast<TCustomImageList*>(source);
  if (!list) {
    inherited::Assign(source);
    return;
  }
  if (list == this) return;
  FWidth = list->FWidth;
  FHeight = list->FHeight;
  FImages = list->FImages;
  FBkColor = list->FBkColor;
  FBlendColor = list->FBlendColor;
  FDrawingStyle = list->FDrawingStyle;
  FImageType = list->FImageType;
  FMasked = list->FMasked;
  // One change event after every field is copied, so handlers never see a half-assigned list.
  Change();
}

void TCustomImageList::SetSize(Integer width, Integer height) {
  // Bad sizes throw before any field changes; the same size returns early and keeps the images,
  // while any other size drops them all.
  if (width <= 0 || height <= 0) throw EInvalidOperation("Invalid image size");
  imaging::CheckImageSize(width, height, "Image list");
  if (width == FWidth && height == FHeight) return;
  FWidth = width;
  FHeight = height;
  FImages.clear();
  Change();
}

void TCustomImageList::SetWidth(Integer value) { SetSize(value, FHeight); }
void TCustomImageList::SetHeight(Integer value) { SetSize(FWidth, value); }

void TCustomImageList::SetBkColor(TColor value) { Change(FBkColor, value); }

void TCustomImageList::SetBlendColor(TColor value) { Change(FBlendColor, value); }

void TCustomImageList::SetDrawingStyle(TDrawingStyle value) { Change(FDrawingStyle, value); }

void TCustomImageList::SetImageType(TImageType value) { Change(FImageType, value); }

void TCustomImageList::SetMasked(bool value) { Change(FMasked, value); }

void TCustomImageList::BeginUpdate() { ++FUpdateCount; }

void TCustomImageList::EndUpdate() {
  // Only the EndUpdate that brings the count back to zero fires, and only if something changed
  // meanwhile; an unmatched EndUpdate at zero does nothing.
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FChanged) {
    FChanged = false;
    Change();
  }
}

void TCustomImageList::Change() {
  if (FUpdateCount > 0) {
    FChanged = true;
    return;
  }
  if (OnChange) OnChange(this);
}

void TCustomImageList::CheckIndex(Integer index, bool allowEnd) const {
  // allowEnd lets index equal Count, the append position used by Insert; e.g. with 3 images, index
  // 3 passes for Insert but throws for Delete.
  if (index < 0 || index > Count() || (index == Count() && !allowEnd))
    throw EInvalidOperation("Invalid image list index " + std::to_string(index));
}

std::vector<TPixelBuffer> TCustomImageList::SplitFrames(TBitmap* image, TBitmap* mask, TColor maskColor,
                                                        bool masked) const {
  std::vector<TPixelBuffer> frames;
  // With no image the call still yields one fully transparent frame, so Add(nullptr, nullptr)
  // reserves an index.
  if (!image || image->Empty()) {  // an empty image
    frames.emplace_back();
    frames.back().Resize(FWidth, FHeight, Transparent);
    return frames;
  }
  TPixelBuffer pixels = image->ToPixels();
  // A mask bitmap takes precedence over the key colour: each pixel whose mask pixel is white
  // becomes transparent, and pixels beyond the mask's size keep their colour.
  if (mask && !mask->Empty()) {
    const TPixelBuffer m = mask->ToPixels();
    for (Integer y = 0; y < pixels.Height; ++y)
      for (Integer x = 0; x < pixels.Width; ++x)
        if (x < m.Width && y < m.Height && (m.At(x, y) & 0xFFFFFF) == 0xFFFFFF) pixels.At(x, y) = Transparent;
  } else if (masked) {
    // clDefault keys on the bottom-left pixel; only RGB is compared, so a differing alpha does not
    // prevent a match.
    const uint32_t key = (maskColor == clDefault ? pixels.At(0, pixels.Height - 1) : ColorToPixel(maskColor)) & 0xFFFFFF;
    for (uint32_t& px : pixels.Pixels)
      if ((px & 0xFFFFFF) == key) px = Transparent;
  }
  // One frame per full list width, at least one: a 48-pixel-wide bitmap in a 16-wide list gives 3
  // frames, a 20-wide one gives 1 and drops the last 4 columns, and a 10-wide one gives 1 whose
  // right 6 columns stay transparent.
  const Integer count = std::max(1, pixels.Width / FWidth);
  for (Integer i = 0; i < count; ++i) {
    TPixelBuffer frame;
    frame.Resize(FWidth, FHeight, Transparent);
    for (Integer y = 0; y < std::min(FHeight, pixels.Height); ++y)
      for (Integer x = 0; x < FWidth && i * FWidth + x < pixels.Width; ++x) frame.At(x, y) = pixels.At(i * FWidth + x, y);
    frame.UpdateHasAlpha();
    frames.push_back(std::move(frame));
  }
  return frames;
}

Integer TCustomImageList::Add(TBitmap* image, TBitmap* mask) {
  const Integer first = Count();
  // Frames are appended in order, so the returned index plus k is frame k of the bitmap.
  for (auto& frame : SplitFrames(image, mask, clNone, false)) FImages.push_back(std::move(frame));
  Change();
  return first;
}

Integer TCustomImageList::AddMasked(TBitmap* image, TColor maskColor) {
  const Integer first = Count();
  for (auto& frame : SplitFrames(image, nullptr, maskColor, true)) FImages.push_back(std::move(frame));
  Change();
  return first;
}

Integer TCustomImageList::AddIcon(TIcon* icon) {
  TBitmap* bitmap = TBitmap::Create();
  auto done = Finally([&] { bitmap->Free(); });
  if (icon && !icon->Empty()) {
    TPixelBuffer pixels = icon->ToPixels();
    TPixelBuffer sized;
    sized.Resize(FWidth, FHeight, Transparent);
    for (Integer y = 0; y < FHeight; ++y)  // nearest pixel to the list's size
      for (Integer x = 0; x < FWidth; ++x)
        sized.At(x, y) = pixels.At(x * pixels.Width / FWidth, y * pixels.Height / FHeight);
    sized.UpdateHasAlpha();
    FImages.push_back(std::move(sized));
    Change();
    return Count() - 1;
  }
  // A missing or empty icon still adds one transparent image.
  return Add(nullptr, nullptr);
}

Integer TCustomImageList::AddImage(TCustomImageList* value, Integer index) {
  if (!value) return -1;
  // The index is checked against the source list, which throws for a bad one.
  value->CheckIndex(index);
  const TPixelBuffer& src = value->FImages[static_cast<size_t>(index)];
  TPixelBuffer copy;
  copy.Resize(FWidth, FHeight, Transparent);
  for (Integer y = 0; y < FHeight; ++y)
    for (Integer x = 0; x < FWidth; ++x) copy.At(x, y) = src.At(x * src.Width / FWidth, y * src.Height / FHeight);
  copy.UpdateHasAlpha();
  FImages.push_back(std::move(copy));
  Change();
  return Count() - 1;
}

void TCustomImageList::AddImages(TCustomImageList* value) {
  // Adding a list to itself is refused, since the loop rereads value->Count() and would never
  // reach it; the update bracket gives one change event for all copies.
  if (!value || value == this) return;
  BeginUpdate();
  auto done = Finally([&] { EndUpdate(); });
  for (Integer i = 0; i < value->Count(); ++i) AddImage(value, i);
}

void TCustomImageList::Insert(Integer index, TBitmap* image, TBitmap* mask) {
  CheckIndex(index, true);
  auto frames = SplitFrames(image, mask, clNone, false);
  // All frames of a wide bitmap go in together at index, shifting later images up.
  FImages.insert(FImages.begin() + index, std::make_move_iterator(frames.begin()), std::make_move_iterator(frames.end()));
  Change();
}

void TCustomImageList::InsertMasked(Integer index, TBitmap* image, TColor maskColor) {
  CheckIndex(index, true);
  auto frames = SplitFrames(image, nullptr, maskColor, true);
  FImages.insert(FImages.begin() + index, std::make_move_iterator(frames.begin()), std::make_move_iterator(frames.end()));
  Change();
}

void TCustomImageList::Replace(Integer index, TBitmap* image, TBitmap* mask) {
  CheckIndex(index);
  // Only the first frame replaces the image; further frames of a wide bitmap are dropped.
  FImages[static_cast<size_t>(index)] = std::move(SplitFrames(image, mask, clNone, false).front());
  Change();
}

void TCustomImageList::ReplaceMasked(Integer index, TBitmap* newImage, TColor maskColor) {
  CheckIndex(index);
  FImages[static_cast<size_t>(index)] = std::move(SplitFrames(newImage, nullptr, maskColor, true).front());
  Change();
}

void TCustomImageList::Delete(Integer index) {
  CheckIndex(index);
  FImages.erase(FImages.begin() + index);
  Change();
}

void TCustomImageList::Move(Integer curIndex, Integer newIndex) {
  CheckIndex(curIndex);
  // Both indexes must name existing images; the image is taken out and reinserted at newIndex,
  // counted after the removal.
  CheckIndex(newIndex);
  if (curIndex == newIndex) return;
  TPixelBuffer image = std::move(FImages[static_cast<size_t>(curIndex)]);
  FImages.erase(FImages.begin() + curIndex);
  FImages.insert(FImages.begin() + newIndex, std::move(image));
  Change();
}

void TCustomImageList::Clear() {
  // Clearing an empty list fires no event.
  if (FImages.empty()) return;
  FImages.clear();
  Change();
}

TPixelBuffer TCustomImageList::GetImagePixels(Integer index) const {
  // Out-of-range indexes give an empty buffer instead of throwing.
  if (index < 0 || index >= Count()) return {};
  return FImages[static_cast<size_t>(index)];
}

void TCustomImageList::Draw(TCanvas* canvas, Integer x, Integer y, Integer index, bool enabled) {
  Draw(canvas, x, y, index, FDrawingStyle, FImageType, enabled);
}

void TCustomImageList::Draw(TCanvas* canvas, Integer x, Integer y, Integer index, TDrawingStyle drawingStyle,
                            TImageType imageType, bool enabled) {
  if (!canvas || index < 0 || index >= Count()) return;
  // Indexed by TDrawingStyle in declaration order; since ILD_FOCUS and ILD_SELECTED share values
  // with ILD_BLEND25 and ILD_BLEND50, focus blends 25% and selected 50%.
  static constexpr UINT styles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  UINT style = styles[drawingStyle];
  if (imageType == itMask) style |= ILD_MASK;
  // BkColor clNone becomes CLR_NONE, no background; BlendColor clDefault becomes CLR_DEFAULT,
  // which DoDraw turns into the highlight colour.
  const TColorRef bk = FBkColor == clNone ? CLR_NONE : ColorToRGB(FBkColor);
  const TColorRef fg = FBlendColor == clNone ? CLR_NONE
                       : FBlendColor == clDefault ? CLR_DEFAULT
                                                  : ColorToRGB(FBlendColor);
  DoDraw(index, canvas->Handle(), x, y, style, bk, fg, enabled);
}

void TCustomImageList::DoDraw(Integer index, HDC dc, Integer x, Integer y, UINT style, TColorRef bk,
                              TColorRef fg, bool enabled) {
  if (index < 0 || index >= Count() || !dc) return;
  TPixelBuffer image = FImages[static_cast<size_t>(index)];
  if (style & ILD_MASK) {  // the mask: black where the image is, white where it is transparent
    // Alpha of 128 or more counts as image: alpha 200 draws black, alpha 50 white.
    for (uint32_t& px : image.Pixels) px = (px >> 24) >= 128 ? 0xFF000000u : 0xFFFFFFFFu;
  } else {
    if (!enabled) {  // greyed: grey by luminance, lightened halfway to white
      for (uint32_t& px : image.Pixels) {
        // Weighted luminance: pure red gives l = 76, then g = 255 - 179/2 = 166.
        const uint32_t l = (((px >> 16) & 255) * 299 + ((px >> 8) & 255) * 587 + (px & 255) * 114) / 1000;
        const uint32_t g = 255 - (255 - l) / 2;
        px = (px & 0xFF000000u) | (g << 16) | (g << 8) | g;
      }
    }
    // The weight is out of 256: 50% is 128 and 25% is 64; with neither flag there is no blend.
    const uint32_t weight = (style & ILD_BLEND50) ? 128 : (style & ILD_BLEND25) ? 64 : 0;
    if (weight) {
      if (fg == CLR_NONE) {  // let what lies under show through
        // Only alpha is scaled: at weight 128 alpha 255 becomes 127, so the image is half
        // see-through.
        for (uint32_t& px : image.Pixels) px = (((px >> 24) * (256 - weight) >> 8) << 24) | (px & 0xFFFFFF);
      } else {
        const uint32_t blend = RefToPixel(fg == CLR_DEFAULT ? ColorToRGB(clHighlight) : fg);
        for (uint32_t& px : image.Pixels) px = Mix(px, blend, weight);
      }
    }
    if (!(style & ILD_TRANSPARENT)) {
      // CLR_DEFAULT stands for the list's own BkColor.
      const TColorRef back = bk == CLR_DEFAULT ? (FBkColor == clNone ? CLR_NONE : ColorToRGB(FBkColor)) : bk;
      if (back != CLR_NONE) {  // the image over its background colour
        const uint32_t under = RefToPixel(back);
        for (uint32_t& px : image.Pixels) {
          const uint32_t a = px >> 24;
          // The weight a + (a >> 7) maps alpha 255 to 256, the image alone, and 0 to the
          // background alone; alpha 128 gives 129. The result is made opaque.
          px = Mix(under, px | 0xFF000000u, a + (a >> 7)) | 0xFF000000u;
        }
      }
    }
  }
  image.UpdateHasAlpha();
  // The temporary bitmap is deleted after drawing, even if drawing throws.
  const HBITMAP bitmap = CreateBitmapOfPixels(image, image.HasAlpha);
  auto done = Finally([&] { DeleteObject(bitmap); });
  DrawBitmapToDC(dc, Bounds(x, y, image.Width, image.Height), bitmap, image.Width, image.Height, image.HasAlpha);
}

bool TCustomImageList::GetBitmap(Integer index, TBitmap* image) {
  if (!image || index < 0 || index >= Count()) return false;
  // The bitmap is resized to the list size and drawn with the list's own drawing style, image type
  // and BkColor.
  image->SetSize(FWidth, FHeight);
  Draw(image->Canvas(), 0, 0, index);
  return true;
}

bool ImageList_DrawEx(HIMAGELIST list, Integer i, HDC dc, Integer x, Integer y, Integer dx, Integer dy,
                      TColorRef bk, TColorRef fg, UINT style) {
  // The friendship with the list lets this call the protected DoDraw; it always draws in the
  // enabled state.
  if (!list || !dc || i < 0 || i >= list->Count()) return false;
  // dx and dy both 0 or less draw the whole image without touching the clip.
  if (dx <= 0 && dy <= 0) {
    list->DoDraw(i, dc, x, y, style, bk, fg, true);
    return true;
  }
  // Part of the image: clip the DC to it for this one drawing.
  const Integer saved = SaveDC(dc);
  auto restore = Finally([&] { RestoreDC(dc, saved); });
  // A size of 0 or less on one axis means the full list size on that axis, e.g. dx 8 and dy 0 on a
  // 16x16 list clips to 8x16; RestoreDC restores the previous clip afterwards.
  IntersectClipRect(dc, x, y, x + (dx > 0 ? dx : list->Width()), y + (dy > 0 ? dy : list->Height()));
  list->DoDraw(i, dc, x, y, style, bk, fg, true);
  return true;
}

}  // namespace vcl
