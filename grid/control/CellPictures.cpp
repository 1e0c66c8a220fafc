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

}  // namespace

Int64 CellPictureDecodeCount() { return DecodeCount; }

// One stored value and what it gave: its picture (nil when it gives none) and the renditions
// scaled from it, the last few sizes drawn.
struct TKeptPicture {
  String Bytes;
  size_t Hash = 0;
  Int64 Limit = 0;  // the decoded bytes allowed when it was decoded
  TGraphic* Graphic = nullptr;
  std::vector<std::pair<TSize, TBitmap*>> Scaled;
  Int64 DecodedBytes() const { return Graphic ? Int64{Graphic->Width()} * Graphic->Height() * 4 : 0; }
  ~TKeptPicture() {
    for (auto& [size, bitmap] : Scaled) bitmap->Free();
    if (Graphic) Graphic->Free();
  }
  // The rendition of the size, made on first use.
  TBitmap* ScaledTo(TSize size) {
    constexpr size_t kSizesKept = 4;
    for (auto it = Scaled.begin(); it != Scaled.end(); ++it)
      if (it->first.cx == size.cx && it->first.cy == size.cy) return it->second;
    TBitmap* bitmap = TBitmap::Create();
    try {
      const auto* encoded = dynamic_cast<const TEncodedGraphic*>(Graphic);
      const imaging::TPixelBuffer scaled =
          ScaledDown(encoded ? encoded->Pixels() : Graphic->ToPixels(), size.cx, size.cy);
      bitmap->SetPixels(scaled, pf32bit);
      if (scaled.HasAlpha) bitmap->SetAlphaFormat(afDefined);
    } catch (...) {
      bitmap->Free();
      throw;
    }
    if (Scaled.size() >= kSizesKept) {
      Scaled.front().second->Free();
      Scaled.erase(Scaled.begin());
    }
    Scaled.emplace_back(size, bitmap);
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

bool TCellPicture::Empty() const { return !FKept || !FKept->Graphic || FKept->Graphic->Empty(); }
Integer TCellPicture::Width() const { return Empty() ? 0 : FKept->Graphic->Width(); }
Integer TCellPicture::Height() const { return Empty() ? 0 : FKept->Graphic->Height(); }

void TCellPicture::SetWidth(Integer) { throw EInvalidGraphicOperation("A cell's picture cannot change its size"); }
void TCellPicture::SetHeight(Integer) { throw EInvalidGraphicOperation("A cell's picture cannot change its size"); }

bool TCellPicture::SupportsPartialTransparency() const {
  return !Empty() && FKept->Graphic->SupportsPartialTransparency();
}

void TCellPicture::LoadFromStream(TStream*) { throw EInvalidGraphicOperation("A cell's picture loads nothing"); }

void TCellPicture::SaveToStream(TStream* stream) {
  if (!Empty()) FKept->Graphic->SaveToStream(stream);
}

void TCellPicture::Draw(TCanvas* canvas, const TRect& rect) {
  if (Empty() || rect.IsEmpty()) return;
  TGraphic* graphic = FKept->Graphic;
  const bool muchSmaller = rect.Width() * 2 <= graphic->Width() && rect.Height() * 2 <= graphic->Height();
  if (muchSmaller) {
    TBitmap* scaled = FKept->ScaledTo(rect.Size());
    scaled->SetTransparent(Transparent());
    scaled->Draw(canvas, rect);
    return;
  }
  const bool transparent = graphic->Transparent();
  graphic->SetTransparent(Transparent());
  auto restore = Finally([&] { graphic->SetTransparent(transparent); });
  graphic->Draw(canvas, rect);
}

imaging::TPixelBuffer TCellPicture::ToPixels() const {
  return Empty() ? imaging::TPixelBuffer() : FKept->Graphic->ToPixels();
}

// ---- TCellPictures ---------------------------------------------------------------------------

TCellPictures::TCellPictures() = default;
TCellPictures::~TCellPictures() = default;

TGraphic* TCellPictures::Picture(const String& bytes, Int64 maxBytes) {
  const size_t hash = std::hash<std::string_view>()(bytes);
  auto found = std::find_if(FKept.begin(), FKept.end(), [&](const auto& kept) {
    return kept->Hash == hash && kept->Bytes == bytes;
  });
  // Refused under a lower limit than now: decoded again.
  if (found != FKept.end() && !(*found)->Graphic && (*found)->Limit < maxBytes) {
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
    const std::string_view all(bytes);
    const std::string_view picture = HasGraphicHeader(all) ? all.substr(8) : all;
    if (const TGraphicClass graphicClass =
            GraphicClassOfBytes(reinterpret_cast<const Byte*>(picture.data()), picture.size())) {
      TGraphic* graphic = graphicClass->Create<TGraphic>();
      ++DecodeCount;
      try {
        const imaging::TImageBytesLimit limit(maxBytes);
        TStringStream stream{String(picture)};
        graphic->LoadFromStream(&stream);
        kept->Graphic = graphic;
      } catch (const Exception&) {
        // Damaged, or beyond the limit: the cell shows empty, and an error raised while
        // painting would come back with every repaint.
        graphic->Free();
      }
    }
    FKept.push_front(std::move(kept));
    // Older pictures go while the kept ones pass the budget; the one just asked for stays.
    Int64 total = 0;
    for (auto it = FKept.begin(); it != FKept.end();) {
      total += (*it)->DecodedBytes();
      if (it != FKept.begin() && (total > BudgetBytes || static_cast<size_t>(std::distance(FKept.begin(), it)) >= MaxKept)) {
        total -= (*it)->DecodedBytes();
        it = FKept.erase(it);
      } else {
        ++it;
      }
    }
  }
  const std::shared_ptr<TKeptPicture>& kept = FKept.front();
  if (!kept->Graphic) return nullptr;
  return TCellPicture::Create(kept);
}

void TCellPictures::Clear() { FKept.clear(); }

}  // namespace VnDBGrids
