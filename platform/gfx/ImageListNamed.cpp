// The image collection and the image list filled from it by name.
#include "platform/gfx/ImageListNamed.h"

#include <algorithm>

#include "platform/gfx/Images.h"
#include "platform/rtl/ComponentReference.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

using imaging::TPixelBuffer;

// ---- The collection ------------------------------------------------------------------------------

void TImageCollection::Add(const String& name, TGraphic* picture) {
  // A null or empty picture throws; otherwise its pixels are stored under name.
  if (!picture || picture->Empty()) throw EInvalidOperation("An image collection needs a picture for " + name);
  Add(name, picture->ToPixels());
}

void TImageCollection::Add(const String& name, const TPixelBuffer& pixels) {
  if (pixels.Width <= 0 || pixels.Height <= 0)
    throw EInvalidOperation("An image collection needs a picture for " + name);
  // Names are stored upper-cased, so lookups ignore case; a new name gets an empty source list
  // here.
  TSources& sources = FImages[UpperCase(name)];
  // One source per size: the same size again replaces it.
  const auto same = std::find_if(sources.begin(), sources.end(), [&](const TPixelBuffer& p) {
    return p.Width == pixels.Width && p.Height == pixels.Height;
  });
  if (same != sources.end()) *same = pixels;
  else sources.push_back(pixels);
  Changed();
}

void TImageCollection::Delete(const String& name) {
  // Changed fires only when a name was actually removed.
  if (FImages.erase(UpperCase(name))) Changed();
}

void TImageCollection::Clear() {
  if (FImages.empty()) return;
  FImages.clear();
  Changed();
}

const TImageCollection::TSources* TImageCollection::Find(const String& name) const {
  const auto found = FImages.find(UpperCase(name));
  return found == FImages.end() ? nullptr : &found->second;
}

bool TImageCollection::Exists(const String& name) const { return Find(name) != nullptr; }

TPixelBuffer TImageCollection::GetPixels(const String& name, Integer width, Integer height) const {
  const TSources* sources = Find(name);
  // Unknown names, names without sources, and zero or negative sizes give an empty buffer.
  if (!sources || sources->empty() || width <= 0 || height <= 0) return {};
  // The exact size, else the smallest that is larger, else the largest.
  const TPixelBuffer* best = nullptr;
  for (const TPixelBuffer& p : *sources) {
    const bool fits = p.Width >= width && p.Height >= height;
    if (!best) {
      best = &p;
      continue;
    }
    const bool bestFits = best->Width >= width && best->Height >= height;
    // For sources 16, 24 and 32 pixels square, a 20 request picks 24, the smallest that fits; a 48
    // request picks 32, the largest; a 24 request picks 24 and returns it unscaled.
    if (fits && (!bestFits || p.Width * p.Height < best->Width * best->Height)) best = &p;
    else if (!fits && !bestFits && p.Width * p.Height > best->Width * best->Height) best = &p;
  }
  if (best->Width == width && best->Height == height) return *best;
  // Each target pixel averages the source pixels it covers (alpha-weighted colours).
  TPixelBuffer out;
  out.Resize(width, height);
  for (Integer y = 0; y < height; ++y)
    for (Integer x = 0; x < width; ++x) {
      // The source span per target pixel is at least one pixel: shrinking 32 to 16 gives x0 = 2x
      // and x1 = 2x + 2, a 2x2 block, while enlarging 16 to 32 repeats one source pixel.
      const Integer x0 = x * best->Width / width, x1 = std::max(x0 + 1, (x + 1) * best->Width / width);
      const Integer y0 = y * best->Height / height, y1 = std::max(y0 + 1, (y + 1) * best->Height / height);
      uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
      for (Integer sy = y0; sy < y1; ++sy)
        for (Integer sx = x0; sx < x1; ++sx) {
          const uint32_t px = best->At(sx, sy);
          const uint32_t alpha = px >> 24;
          a += alpha;
          r += ((px >> 16) & 255) * alpha;
          g += ((px >> 8) & 255) * alpha;
          b += (px & 255) * alpha;
          ++n;
        }
      // Alpha is the plain mean; colours are weighted by alpha so transparent pixels add no
      // colour, and a fully transparent block stays all zero.
      const uint32_t alpha = static_cast<uint32_t>(a / n);
      uint32_t px = alpha << 24;
      if (a > 0)
        px |= static_cast<uint32_t>(r / a) << 16 | static_cast<uint32_t>(g / a) << 8 | static_cast<uint32_t>(b / a);
      out.At(x, y) = px;
    }
  out.UpdateHasAlpha();
  return out;
}

void TImageCollection::Changed() {
  if (OnChange) OnChange(this);
}

// ---- The list ------------------------------------------------------------------------------------

TNamedImageList::TNamedImageList(TComponent* owner)
    : TCustomImageList(owner), FNames(TStringList::Create()), FDisabled(TCustomImageList::Create(nullptr)) {
  // Any change to ImageNames refills the list.
  FNames->OnChange = TNotifyEvent(this, &TNamedImageList::NamesChanged);
}

TNamedImageList::~TNamedImageList() {
  if (FCollection) {
    // The collection's event is unhooked only if it still points at this list, so another list's
    // handler stays in place.
    if (FCollection->OnChange == TNotifyEvent(this, &TNamedImageList::CollectionChanged)) FCollection->OnChange = nullptr;
    FCollection->RemoveFreeNotification(this);
  }
  FreeAndNil(FDisabled);
  FreeAndNil(FNames);
}

void TNamedImageList::SetImageCollection(TImageCollection* value) {
  // The old collection is unhooked before the reference changes.
  if (FCollection && FCollection->OnChange == TNotifyEvent(this, &TNamedImageList::CollectionChanged))
    FCollection->OnChange = nullptr;
  // When the reference is not replaced, nothing more happens and no rebuild runs.
  if (!ReplaceComponentReference(this, FCollection, value)) return;
  // GAP: a collection tells one list of its changes (the last one given it).
  if (FCollection) FCollection->OnChange = TNotifyEvent(this, &TNamedImageList::CollectionChanged);
  Rebuild();
}

void TNamedImageList::SetDisabledSuffix(const String& value) {
  if (value == FDisabledSuffix) return;
  FDisabledSuffix = value;
  Rebuild();
}

void TNamedImageList::SetDisabledGrayscale(bool value) {
  if (value == FDisabledGrayscale) return;
  FDisabledGrayscale = value;
  // Grayscale only affects how disabled images draw, so the base Change notifies without the count
  // check or a rebuild.
  inherited::Change();
}

bool TNamedImageList::HasDisabledImage(Integer index) const {
  // Indexes beyond the last rebuild count as having no disabled image.
  return index >= 0 && index < static_cast<Integer>(FHasDisabled.size()) && FHasDisabled[static_cast<size_t>(index)];
}

void TNamedImageList::NamesChanged(TObject*) { Rebuild(); }

void TNamedImageList::CollectionChanged(TObject*) { Rebuild(); }

void TNamedImageList::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // A freed collection is forgotten, and the list is refilled with transparent placeholders.
  if (operation == opRemove && component == FCollection) {
    FCollection = nullptr;
    Rebuild();
  }
}

void TNamedImageList::Loaded() {
  inherited::Loaded();
  // Rebuild returns at once while csLoading is set, so after loading this single call fills the
  // list.
  Rebuild();
}

void TNamedImageList::Rebuild() {
  // FRebuilding stops re-entry through Clear, Add and SetSize, which call Change and could
  // otherwise call Rebuild again.
  if (FRebuilding || ComponentState().Contains(csLoading)) return;
  FRebuilding = true;
  // The update bracket makes a whole rebuild fire OnChange once, when EndUpdate runs in the
  // finally.
  BeginUpdate();
  TBitmap* bitmap = TBitmap::Create();
  auto done = Finally([&] {
    bitmap->Free();
    EndUpdate();
    FRebuilding = false;
  });
  Clear();
  FDisabled->Clear();
  // FDisabled is kept at the same size and gets one image per name, so index i names the same
  // image in both lists.
  FDisabled->SetSize(Width(), Height());
  FHasDisabled.assign(static_cast<size_t>(FNames->Count()), false);
  // Adds pixels to a list, an empty image when there are none.
  auto add = [&](TCustomImageList* list, const TPixelBuffer& pixels) {
    // Width 0 marks no pixels; Add(nullptr, nullptr) still adds one transparent image, keeping
    // each name at its own index.
    if (pixels.Width == 0) {
      list->Add(nullptr, nullptr);
      return;
    }
    bitmap->SetPixels(pixels, pf32bit);
    list->Add(bitmap, nullptr);
  };
  for (Integer i = 0; i < FNames->Count(); ++i) {
    const String name = Trim(FNames->Strings(i));
    add(this, FCollection ? FCollection->GetPixels(name, Width(), Height()) : TPixelBuffer());
    const String disabled = name + FDisabledSuffix;
    // A name has its own disabled image only with a collection, a non-empty suffix and an entry
    // for name plus suffix, e.g. Open_Disabled.
    const bool own = FCollection && !FDisabledSuffix.empty() && FCollection->Exists(disabled);
    FHasDisabled[static_cast<size_t>(i)] = own;
    add(FDisabled, own ? FCollection->GetPixels(disabled, Width(), Height()) : TPixelBuffer());
  }
}

void TNamedImageList::Change() {
  // A new size empties the list: fill it again at the new size.
  if (!FRebuilding && !ComponentState().Contains(csLoading) && Count() != FNames->Count()) {
    Rebuild();
    return;
  }
  inherited::Change();
}

void TNamedImageList::DoDraw(Integer index, HDC dc, Integer x, Integer y, UINT style, TColorRef bk, TColorRef fg,
                             bool enabled) {
  if (!enabled && index >= 0 && index < Count()) {
    if (HasDisabledImage(index)) {
      // FDisabled has its own BkColor, so CLR_DEFAULT is resolved against this list's BkColor
      // before being passed on.
      const TColorRef back = bk == CLR_DEFAULT ? (BkColor() == clNone ? CLR_NONE : ColorToRGB(BkColor())) : bk;
      ImageList_DrawEx(FDisabled, index, dc, x, y, 0, 0, back, fg, style);
      return;
    }
    if (!FDisabledGrayscale) {
      // Without grayscale the disabled image is the normal one made half transparent: ILD_BLEND50
      // with fg CLR_NONE halves its alpha.
      inherited::DoDraw(index, dc, x, y, style | ILD_BLEND50, bk, CLR_NONE, true);
      return;
    }
  }
  inherited::DoDraw(index, dc, x, y, style, bk, fg, enabled);
}

// ---- Form files ----------------------------------------------------------------------------------
// The collection's pictures come from code or resources; a list keeps its size, its collection
// by name and the names of its images.

using namespace published;

// Only OnChange is published for a collection; its pictures are not stored in form files.
VCL_PUBLISHED(TImageCollection, property("OnChange", &TImageCollection::OnChange));

// Width and Height go through SetSize, which clears the images; the Change override then refills
// them by name.
VCL_PUBLISHED(TNamedImageList,
  property("DisabledGrayscale", &TNamedImageList::DisabledGrayscale, &TNamedImageList::SetDisabledGrayscale)
      .defaultValue(true),
  property("DisabledSuffix", &TNamedImageList::DisabledSuffix, &TNamedImageList::SetDisabledSuffix)
      .defaultValue(String("_Disabled")),
  property("ImageCollection", &TNamedImageList::ImageCollection, &TNamedImageList::SetImageCollection),
  property("ImageNames", &TNamedImageList::ImageNames, &TNamedImageList::SetImageNames),
  property("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth).defaultValue(16),
  property("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight).defaultValue(16));

}  // namespace vcl
