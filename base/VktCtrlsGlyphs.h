// Unit VktCtrls, glyph part: how bitmap and speed buttons lay out, prepare and draw their glyph
// and caption. Each such button owns one TVkGlyphDrawer; the prepared per-state images live in
// a TVkGlyphImageList.
#pragma once
#include <array>
#include <vector>

#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/ButtonsGlyph.h"
#include "platform/styles/StyleServices.h"

namespace VktCtrls {
using namespace vcl;

// An image list whose slots are taken and given back one by one, so that a glyph prepared for
// one state keeps its index while others come and go.
class TVkGlyphImageList : public TCustomImageList {
  VCL_CLASS(TVkGlyphImageList, TCustomImageList)
 public:
  TVkGlyphImageList(Integer width, Integer height);

  // The lowest free slot, now marked used; the list grows by an empty image when none is free.
  Integer TakeFreeSlot();
  // Stores image masked by maskColor (clDefault: its bottom-left pixel) in a free slot.
  Integer AddGlyph(TBitmap* image, TColor maskColor);
  // Gives a slot back; its image stays until the slot is taken again.
  void FreeSlot(Integer index);
  bool SlotUsed(Integer index) const;
  // Glyphs added and not given back.
  Integer GlyphCount() const { return FGlyphCount; }

 private:
  std::vector<bool> FUsed;
  Integer FGlyphCount = 0;
};

// The glyph and caption drawing of one button. The button fills in the public values before
// each paint; the strip bitmap and image list stay the button's.
class TVkGlyphDrawer : public TObject {
  VCL_CLASS(TVkGlyphDrawer, TObject)
 public:
  static constexpr Integer SubstituteGlyphSize = 18;

  TVkGlyphDrawer() { FIndexes.fill(-1); }
  ~TVkGlyphDrawer() override;

  // The strip: NumGlyphs images of equal width for up, disabled, down and exclusive.
  TBitmap* Original() const { return FOriginal; }
  void SetOriginal(TBitmap* value);
  Integer NumGlyphs() const { return FNumGlyphs; }
  // 1 to 4; values outside are cut to that range.
  void SetNumGlyphs(Integer value);
  TColor TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(TColor value);
  // Forgets the prepared images (the strip's pixels changed).
  void GlyphChanged();

  // Index of the prepared image for state in GlyphList (prepared on first use), or -1.
  Integer StateGlyphIndex(TButtonState state);
  TVkGlyphImageList* GlyphList() const { return FGlyphList; }

  void PaintGlyph(TCanvas* canvas, TPoint glyphPos, TButtonState state, bool transparent, bool hot);
  void PaintCaption(TCanvas* canvas, const String& caption, const TRect& textBounds, TButtonState state,
                    Cardinal biDiFlags);
  void CalcLayout(TCanvas* canvas, const TRect& client, TPoint offset, const String& caption, TButtonLayout layout,
                  Integer margin, Integer spacing, TPoint& glyphPos, TRect& textBounds, Cardinal biDiFlags);
  // Lays out, then paints glyph and caption; returns where the caption went.
  TRect Draw(TCanvas* canvas, const TRect& client, TPoint offset, const String& caption, TButtonLayout layout,
             Integer margin, Integer spacing, TButtonState state, bool transparent, Cardinal biDiFlags, bool hot);

  // ---- Values the owning button refreshes before each paint ----------------------------------
  bool PaintOnGlass = false;
  TThemedElementDetails ThemeDetails;
  bool ThemesEnabled = false;
  bool ThemeTextColor = false;
  TControl* Control = nullptr;
  TCustomImageList* Images = nullptr;
  Integer ImageIndex = -1;
  Integer DisabledImageIndex = -1;
  Integer HotImageIndex = -1;
  Integer PressedImageIndex = -1;
  Integer SelectedImageIndex = -1;
  TBitmap* SubstituteGlyph = nullptr;
  TBitmap* SubstituteDisabledGlyph = nullptr;

 private:
  TSize GlyphSize();
  bool HasStrip() const;
  void ReleasePrepared();
  void PrepareDisabled(TBitmap* target, Integer glyphWidth, Integer glyphHeight);
  Integer ScaledSubstituteSize() const;

  TBitmap* FOriginal = nullptr;
  Integer FNumGlyphs = 1;
  TColor FTransparentColor = clOlive;
  TVkGlyphImageList* FGlyphList = nullptr;
  std::array<Integer, 4> FIndexes{};
};

}  // namespace VktCtrls
