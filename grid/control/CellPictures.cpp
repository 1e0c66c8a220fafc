#include "grid/control/CellPictures.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/rtl/Streams.h"

namespace VnDBGrids {

namespace {
Int64 DecodeCount = 0;

// The graphic header some databases put in front of a picture: a 16-bit count of 1 and the
// 16-bit type $0100, then four more bytes.
bool HasGraphicHeader(std::string_view bytes) {
  return bytes.size() >= 8 && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 1;
}

// Box filter of straight-alpha pixels to width x height (both at least 1, at most the source's).
imaging::TPixelBuffer ScaledDown(const imaging::TPixelBuffer& source, Integer width, Integer height) {
  imaging::TPixelBuffer scaled;
  scaled.Resize(width, height);
  for (Integer y = 0; y < height; ++y) {
    const Integer top = static_cast<Integer>(Int64{y} * source.Height / height);
    const Integer bottom = std::max(top + 1, static_cast<Integer>(Int64{y + 1} * source.Height / height));
    for (Integer x = 0; x < width; ++x) {
      const Integer left = static_cast<Integer>(Int64{x} * source.Width / width);
      const Integer right = std::max(left + 1, static_cast<Integer>(Int64{x + 1} * source.Width / width));
      uint64_t a = 0, r = 0, g = 0, b = 0, count = 0;
      for (Integer sy = top; sy < bottom; ++sy)
        for (Integer sx = left; sx < right; ++sx) {
          const uint32_t p = source.At(sx, sy);
          const uint64_t alpha = p >> 24;
          a += alpha;
          r += ((p >> 16) & 0xFF) * alpha;
          g += ((p >> 8) & 0xFF) * alpha;
          b += (p & 0xFF) * alpha;
          ++count;
        }
      const uint32_t outA = static_cast<uint32_t>(a / count);
      uint32_t outR = 0, outG = 0, outB = 0;
      if (a > 0) {
        outR = static_cast<uint32_t>(r / a);
        outG = static_cast<uint32_t>(g / a);
        outB = static_cast<uint32_t>(b / a);
      }
      scaled.At(x, y) = (outA << 24) | (outR << 16) | (outG << 8) | outB;
    }
  }
  scaled.UpdateHasAlpha();
  return scaled;
}

// The part of the pixels in part (inside them), at their size.
imaging::TPixelBuffer PartOf(const imaging::TPixelBuffer& source, const TRect& part) {
  imaging::TPixelBuffer cut;
  cut.Resize(part.Width(), part.Height());
  for (Integer y = 0; y < part.Height(); ++y) {
    const auto from = source.Pixels.begin() + (static_cast<std::ptrdiff_t>(part.Top + y) * source.Width + part.Left);
    std::copy(from, from + part.Width(), cut.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * part.Width());
  }
  cut.UpdateHasAlpha();
  return cut;
}

}  // namespace

Int64 CellPictureDecodeCount() { return DecodeCount; }

// The picture of a stored value (the bytes behind the legacy graphic header or not), nil when
// they give none: damaged, of no known kind, or decoded beyond limit bytes.
TGraphic* Decode(const String& bytes, Int64 limit) {
  const std::string_view all(bytes);
  const std::string_view picture = HasGraphicHeader(all) ? all.substr(8) : all;
  const TGraphicClass graphicClass = GraphicClassOfBytes(reinterpret_cast<const Byte*>(picture.data()), picture.size());
  if (!graphicClass) return nullptr;
  TGraphic* graphic = graphicClass->Create<TGraphic>();
  ++DecodeCount;
  try {
    const imaging::TImageBytesLimit allowed(limit);
    TStringStream stream{String(picture)};
    graphic->LoadFromStream(&stream);
    return graphic;
  } catch (const Exception&) {
    // Damaged, or beyond the limit: the cell shows empty, and an error raised while painting
    // would come back with every repaint.
    graphic->Free();
    return nullptr;
  }
}

Int64 PixelBytes(Integer width, Integer height) { return Int64{width} * height * 4; }

// One stored value and what it gave: its picture (none when it gives none) and what is drawn
// from it: the picture halved, halved again and so on (the sources of every size drawn much
// smaller: a cell resized costs a scale of the smallest of them that holds the size, not a
// decode), scaled to the last few sizes drawn, and the last few parts shown of it at its own size
// (a cell showing a clipped part of a large picture), each with room around it for the cell to
// grow. A picture drawn from these can let its full decode go (the cache does so when past its
// budget); it is decoded again only to show a part of it not kept, or to draw it larger than
// half its size.
struct TKeptPicture {
  String Bytes;
  size_t Hash = 0;
  Int64 Limit = 0;  // the decoded bytes allowed when it was decoded
  bool Shown = false;  // the bytes gave a picture
  Integer Width = 0, Height = 0;
  bool PartialTransparency = false;
  TGraphic* Graphic = nullptr;  // the full decode, while kept
  std::vector<imaging::TPixelBuffer> Halves;  // none until a size much smaller is drawn
  std::vector<std::pair<TSize, TBitmap*>> Scaled;
  std::vector<std::pair<TRect, TBitmap*>> Parts;  // in the picture's own pixels
  Int64 LastPaint = -1;  // the paint that last asked for it

  static constexpr size_t kRenditionsKept = 4;

  ~TKeptPicture() {
    for (auto& [size, bitmap] : Scaled) bitmap->Free();
    for (auto& [part, bitmap] : Parts) bitmap->Free();
    if (Graphic) Graphic->Free();
  }
  void Take(TGraphic* graphic) {
    Graphic = graphic;
    Shown = graphic && !graphic->Empty();
    if (!Shown) return;
    Width = graphic->Width();
    Height = graphic->Height();
    PartialTransparency = graphic->SupportsPartialTransparency();
  }
  // The memory it holds: its bytes, its full decode, its halves and its renditions.
  Int64 Cost() const {
    Int64 cost = static_cast<Int64>(Bytes.size()) + (Graphic ? PixelBytes(Width, Height) : 0);
    for (const imaging::TPixelBuffer& half : Halves) cost += PixelBytes(half.Width, half.Height);
    for (const auto& [size, bitmap] : Scaled) cost += PixelBytes(size.cx, size.cy);
    for (const auto& [part, bitmap] : Parts) cost += PixelBytes(part.Width(), part.Height());
    return cost;
  }
  // Lets the full decode go where its halves or parts draw it; the bytes freed.
  Int64 DropFull() {
    if (!Graphic || (Halves.empty() && Parts.empty())) return 0;
    Graphic->Free();
    Graphic = nullptr;
    return PixelBytes(Width, Height);
  }
  // The full decode, decoded again if it went; nil should that fail now.
  TGraphic* Full() {
    if (!Graphic && Shown) {
      Graphic = Decode(Bytes, Limit);
      if (Graphic && (Graphic->Width() != Width || Graphic->Height() != Height)) {
        Graphic->Free();
        Graphic = nullptr;
      }
    }
    return Graphic;
  }
  // The rendition of the size (at most half the picture each way), made on first use from the
  // smallest half that holds it; nil when the picture cannot be decoded again.
  TBitmap* ScaledTo(TSize size) {
    for (auto it = Scaled.begin(); it != Scaled.end(); ++it)
      if (it->first.cx == size.cx && it->first.cy == size.cy) return it->second;
    const imaging::TPixelBuffer* source = HalfHolding(size);
    if (!source) return nullptr;
    return Keep(Scaled, size, ScaledDown(*source, std::min(size.cx, source->Width), std::min(size.cy, source->Height)));
  }
  // A kept part holding part (the picture's pixels in it), made on first use with as much room
  // again as its size on every side; nil when the picture cannot be decoded again.
  TBitmap* PartHolding(const TRect& part, TRect& held) {
    for (const auto& [kept, bitmap] : Parts)
      if (kept.Left <= part.Left && kept.Top <= part.Top && kept.Right >= part.Right && kept.Bottom >= part.Bottom) {
        held = kept;
        return bitmap;
      }
    const TRect roomy(std::max(part.Left - part.Width(), 0), std::max(part.Top - part.Height(), 0),
                      std::min(part.Right + part.Width(), Width), std::min(part.Bottom + part.Height(), Height));
    TBitmap* bitmap = nullptr;
    WithFullPixels([&](const imaging::TPixelBuffer& pixels) { bitmap = Keep(Parts, roomy, PartOf(pixels, roomy)); });
    held = roomy;
    return bitmap;
  }

 private:
  // The smallest of the halves at least size large each way (the first half when none is),
  // halving further as far as size allows; nil when the picture cannot be decoded again.
  const imaging::TPixelBuffer* HalfHolding(TSize size) {
    if (Halves.empty() && !WithFullPixels([&](const imaging::TPixelBuffer& pixels) {
          Halves.push_back(ScaledDown(pixels, std::max(Width / 2, 1), std::max(Height / 2, 1)));
        }))
      return nullptr;
    for (;;) {
      const imaging::TPixelBuffer& last = Halves.back();
      if (last.Width / 2 < std::max(size.cx, 1) || last.Height / 2 < std::max(size.cy, 1)) break;
      imaging::TPixelBuffer smaller = ScaledDown(last, last.Width / 2, last.Height / 2);
      Halves.push_back(std::move(smaller));
    }
    for (auto it = Halves.rbegin(); it != Halves.rend(); ++it)
      if (it->Width >= size.cx && it->Height >= size.cy) return &*it;
    return &Halves.front();
  }
  // Calls use with the full decode's pixels (not copied where the decode keeps them); false
  // when the picture cannot be decoded again.
  template <class Use>
  bool WithFullPixels(Use use) {
    TGraphic* full = Full();
    if (!full) return false;
    if (const auto* encoded = dynamic_cast<const TEncodedGraphic*>(full))
      use(encoded->Pixels());
    else
      use(full->ToPixels());
    return true;
  }
  // A new rendition of pixels, kept among the last few of its kind.
  template <class Key>
  static TBitmap* Keep(std::vector<std::pair<Key, TBitmap*>>& kept, const Key& key, const imaging::TPixelBuffer& pixels) {
    TBitmap* bitmap = TBitmap::Create();
    try {
      bitmap->SetPixels(pixels, pf32bit);
      if (pixels.HasAlpha) bitmap->SetAlphaFormat(afDefined);
    } catch (...) {
      bitmap->Free();
      throw;
    }
    if (kept.size() >= kRenditionsKept) {
      kept.front().second->Free();
      kept.erase(kept.begin());
    }
    kept.emplace_back(key, bitmap);
    return bitmap;
  }
};

// ---- TCellPicture ----------------------------------------------------------------------------

TCellPicture::TCellPicture(std::shared_ptr<TKeptPicture> kept) : FKept(std::move(kept)) {}

void TCellPicture::Assign(TPersistent* source) {
  if (auto* other = dynamic_cast<TCellPicture*>(source)) {
    FKept = other->FKept;
    SetTransparent(other->Transparent());
    return;
  }
  inherited::Assign(source);
}

bool TCellPicture::Empty() const { return !FKept || !FKept->Shown; }
Integer TCellPicture::Width() const { return Empty() ? 0 : FKept->Width; }
Integer TCellPicture::Height() const { return Empty() ? 0 : FKept->Height; }

void TCellPicture::SetWidth(Integer) { throw EInvalidGraphicOperation("A cell's picture cannot change its size"); }
void TCellPicture::SetHeight(Integer) { throw EInvalidGraphicOperation("A cell's picture cannot change its size"); }

bool TCellPicture::SupportsPartialTransparency() const { return !Empty() && FKept->PartialTransparency; }

void TCellPicture::LoadFromStream(TStream*) { throw EInvalidGraphicOperation("A cell's picture loads nothing"); }

void TCellPicture::SaveToStream(TStream* stream) {
  if (TGraphic* full = Empty() ? nullptr : FKept->Full()) full->SaveToStream(stream);
}

void TCellPicture::Draw(TCanvas* canvas, const TRect& rect) {
  if (Empty() || rect.IsEmpty()) return;
  const bool muchSmaller = rect.Width() * 2 <= FKept->Width && rect.Height() * 2 <= FKept->Height;
  if (muchSmaller) {
    if (TBitmap* scaled = FKept->ScaledTo(rect.Size())) {
      scaled->SetTransparent(Transparent());
      scaled->Draw(canvas, rect);
    }
    return;
  }
  // At its own size a cell shows part of a larger picture: that part is what is kept to draw.
  TRect visible;
  const bool ownSize = rect.Width() == FKept->Width && rect.Height() == FKept->Height;
  if (ownSize) {
    if (!IntersectRect(visible, rect, canvas->ClipRect())) return;
    if (visible != rect) {
      TRect held;
      const TRect part(visible.Left - rect.Left, visible.Top - rect.Top, visible.Right - rect.Left, visible.Bottom - rect.Top);
      if (TBitmap* bitmap = FKept->PartHolding(part, held)) {
        bitmap->SetTransparent(Transparent());
        bitmap->Draw(canvas, TRect(rect.Left + held.Left, rect.Top + held.Top, rect.Left + held.Right, rect.Top + held.Bottom));
      }
      return;
    }
  }
  TGraphic* graphic = FKept->Full();
  if (!graphic) return;
  const bool transparent = graphic->Transparent();
  graphic->SetTransparent(Transparent());
  auto restore = Finally([&] { graphic->SetTransparent(transparent); });
  graphic->Draw(canvas, rect);
}

imaging::TPixelBuffer TCellPicture::ToPixels() const {
  TGraphic* full = Empty() ? nullptr : FKept->Full();
  return full ? full->ToPixels() : imaging::TPixelBuffer();
}

// ---- TCellPictures ---------------------------------------------------------------------------

TCellPictures::TCellPictures(Int64 budgetBytes) : FBudgetBytes(budgetBytes) {}
TCellPictures::~TCellPictures() = default;

TGraphic* TCellPictures::Picture(const String& bytes, Int64 maxBytes) {
  const size_t hash = std::hash<std::string_view>()(bytes);
  auto found = std::find_if(FKept.begin(), FKept.end(), [&](const auto& kept) {
    return kept->Hash == hash && kept->Bytes == bytes;
  });
  // Refused under a lower limit than now: decoded again.
  if (found != FKept.end() && !(*found)->Shown && (*found)->Limit < maxBytes) {
    FKept.erase(found);
    found = FKept.end();
  }
  if (found != FKept.end()) {
    FKept.splice(FKept.begin(), FKept, found);
  } else {
    auto kept = std::make_shared<TKeptPicture>();
    kept->Bytes = bytes;
    kept->Hash = hash;
    kept->Limit = maxBytes;
    kept->Take(Decode(bytes, maxBytes));
    FKept.push_front(std::move(kept));
  }
  FKept.front()->LastPaint = FPaint;
  KeepWithinBudget();
  const std::shared_ptr<TKeptPicture>& kept = FKept.front();
  if (!kept->Shown) return nullptr;
  return TCellPicture::Create(kept);
}

// A paint can show more pictures than their full decodes fit in the budget: what it draws of
// them are the renditions at the cells' sizes. So the full decodes of pictures drawn from
// renditions go first, the oldest first, and only then whole pictures, the oldest first. The
// picture just asked for stays whole.
void TCellPictures::KeepWithinBudget() {
  Int64 total = 0;
  for (const auto& kept : FKept) total += kept->Cost();
  for (auto it = FKept.rbegin(); total > FBudgetBytes && it != std::prev(FKept.rend()); ++it)
    total -= (*it)->DropFull();
  // The count kept follows the screen: what this paint and the one before asked for stays.
  size_t index = 0;
  total = 0;
  for (auto it = FKept.begin(); it != FKept.end(); ++index) {
    total += (*it)->Cost();
    const bool onScreen = (*it)->LastPaint >= FPaint - 1;
    if (index > 0 && (total > FBudgetBytes || (index >= MaxKept && !onScreen))) {
      total -= (*it)->Cost();
      it = FKept.erase(it);
    } else {
      ++it;
    }
  }
}

void TCellPictures::BeginPaint() { ++FPaint; }

void TCellPictures::Clear() { FKept.clear(); }

}  // namespace VnDBGrids
