// The glyph list and the per-state images a glyph drawer prepares from its strip bitmap.
#include "base/VktCtrlsGlyphs.h"

#include "platform/rtl/SysUtils.h"

namespace VktCtrls {

namespace {

// Brush colour where the monochrome source is white, destination kept where it is black.
constexpr DWORD ROP_DSPDxax = 0x00E20746;

// Paints brushColor into target, with the mask at (x, y), wherever the mask is white.
void PaintThroughMaskAt(TBitmap* target, TBitmap* mask, TColor brushColor, Integer x, Integer y) {
  TCanvas* canvas = target->Canvas();
  canvas->Brush()->SetColor(brushColor);
  HDC dc = canvas->Handle();
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  BitBlt(dc, x, y, target->Width(), target->Height(), mask->Canvas()->Handle(), 0, 0, ROP_DSPDxax);
}

// A monochrome copy of source: white where it has `color`, black elsewhere.
TBitmap* ColorMask(TBitmap* source, TColor color) {
  TBitmap* mask = TBitmap::Create();
  try {
    mask->Assign(source);
    mask->SetHandleType(bmDDB);
    mask->Canvas()->Brush()->SetColor(color);
    mask->SetMonochrome(true);
  } catch (...) {
    mask->Free();
    throw;
  }
  return mask;
}

}  // namespace

// ---- TVkGlyphImageList ----------------------------------------------------------------------------

TVkGlyphImageList::TVkGlyphImageList(Integer width, Integer height) : TCustomImageList(nullptr) {
  SetSize(width, height);
}

Integer TVkGlyphImageList::TakeFreeSlot() {
  Integer index = 0;
  while (index < static_cast<Integer>(FUsed.size()) && FUsed[static_cast<size_t>(index)]) ++index;
  if (index == static_cast<Integer>(FUsed.size())) {
    // Keep one image per slot, so that the slot can be replaced.
    while (Count() <= index) Add(nullptr, nullptr);
    FUsed.resize(static_cast<size_t>(index) + 1, false);
  }
  FUsed[static_cast<size_t>(index)] = true;
  return index;
}

Integer TVkGlyphImageList::AddGlyph(TBitmap* image, TColor maskColor) {
  const Integer index = TakeFreeSlot();
  try {
    ReplaceMasked(index, image, maskColor);
  } catch (...) {
    FUsed[static_cast<size_t>(index)] = false;
    throw;
  }
  ++FGlyphCount;
  return index;
}

void TVkGlyphImageList::FreeSlot(Integer index) {
  if (!SlotUsed(index)) return;
  FUsed[static_cast<size_t>(index)] = false;
  --FGlyphCount;
}

bool TVkGlyphImageList::SlotUsed(Integer index) const {
  return index >= 0 && index < static_cast<Integer>(FUsed.size()) && FUsed[static_cast<size_t>(index)];
}

// ---- TVkGlyphDrawer: strip and prepared images ---------------------------------------------------

TVkGlyphDrawer::~TVkGlyphDrawer() { vcl::Free(FGlyphList); }

void TVkGlyphDrawer::SetOriginal(TBitmap* value) {
  if (FOriginal == value) return;
  FOriginal = value;
  GlyphChanged();
}

void TVkGlyphDrawer::SetNumGlyphs(Integer value) {
  value = value < 1 ? 1 : value > 4 ? 4 : value;
  if (FNumGlyphs == value) return;
  FNumGlyphs = value;
  GlyphChanged();
}

void TVkGlyphDrawer::SetTransparentColor(TColor value) {
  if (FTransparentColor == value) return;
  FTransparentColor = value;
  GlyphChanged();
}

void TVkGlyphDrawer::GlyphChanged() { ReleasePrepared(); }

void TVkGlyphDrawer::ReleasePrepared() {
  for (Integer& index : FIndexes) {
    if (index != -1 && FGlyphList) FGlyphList->FreeSlot(index);
    index = -1;
  }
}

bool TVkGlyphDrawer::HasStrip() const { return FOriginal && FOriginal->Width() > 0 && FOriginal->Height() > 0; }

Integer TVkGlyphDrawer::StateGlyphIndex(TButtonState state) {
  if (state < bsUp || state > bsExclusive) throw EInvalidOperation("Invalid button state");
  if (state == bsDown && FNumGlyphs < 3) state = bsUp;
  Integer& stored = FIndexes[static_cast<size_t>(state)];
  if (stored != -1) return stored;
  if (!HasStrip()) return -1;
  const Integer width = FOriginal->Width() / FNumGlyphs;
  const Integer height = FOriginal->Height();
  if (width <= 0) return -1;
  if (FGlyphList && (FGlyphList->Width() != width || FGlyphList->Height() != height)) {
    ReleasePrepared();
    FreeAndNil(FGlyphList);
  }
  if (!FGlyphList) FGlyphList = TVkGlyphImageList::Create(width, height);

  // No palette is copied from the strip: bitmaps here hold their colours directly.
  TBitmap* image = TBitmap::Create();
  auto freeImage = Finally([&] { image->Free(); });
  image->Canvas()->Brush()->SetColor(clBtnFace);
  image->SetSize(width, height);
  const Integer cell = static_cast<Integer>(state) < FNumGlyphs ? static_cast<Integer>(state) : 0;
  const TRect source(cell * width, 0, cell * width + width, height);
  const TRect whole(0, 0, width, height);
  if (state != bsDisabled) {
    image->Canvas()->CopyRect(whole, FOriginal->Canvas(), source);
    const TColor mask = FOriginal->TransparentMode() == tmFixed ? FTransparentColor : clDefault;
    stored = FGlyphList->AddGlyph(image, mask);
  } else {
    PrepareDisabled(image, width, height);
    stored = FGlyphList->AddGlyph(image, clDefault);
  }
  FOriginal->Dormant();
  return stored;
}

void TVkGlyphDrawer::PrepareDisabled(TBitmap* target, Integer glyphWidth, Integer glyphHeight) {
  const TRect whole(0, 0, glyphWidth, glyphHeight);
  if (FNumGlyphs == 1) {
    // An embossed grey copy of the only glyph: its black pixels, light below right, dark on top.
    TBitmap* mono = TBitmap::Create();
    auto freeMono = Finally([&] { mono->Free(); });
    mono->Assign(FOriginal);
    mono->SetHandleType(bmDDB);
    mono->Canvas()->Brush()->SetColor(clBlack);
    mono->SetWidth(glyphWidth);
    if (mono->Monochrome()) {
      mono->Canvas()->Font()->SetColor(clWhite);
      mono->SetMonochrome(false);
      mono->Canvas()->Brush()->SetColor(clWhite);
    }
    mono->SetMonochrome(true);
    target->Canvas()->Brush()->SetColor(clBtnFace);
    target->Canvas()->FillRect(whole);
    PaintThroughMaskAt(target, mono, clBtnHighlight, 1, 1);
    PaintThroughMaskAt(target, mono, clBtnShadow, 0, 0);
    return;
  }
  // The strip's own disabled image, recoloured to the button colours.
  target->Canvas()->CopyRect(whole, FOriginal->Canvas(),
                             TRect(glyphWidth, 0, glyphWidth + glyphWidth, glyphHeight));
  TBitmap* cell = TBitmap::Create();
  auto freeCell = Finally([&] { cell->Free(); });
  cell->Assign(target);
  const struct {
    TColor From, To;
  } recolour[] = {{clWhite, clBtnHighlight}, {clGray, clBtnShadow}, {FTransparentColor, clBtnFace}};
  for (const auto& step : recolour) {
    TBitmap* mask = ColorMask(cell, step.From);
    auto freeMask = Finally([&] { mask->Free(); });
    PaintThroughMaskAt(target, mask, step.To, 0, 0);
  }
}

}  // namespace VktCtrls
