// Bitmap buttons: push buttons with a glyph or an image from an image list, drawn owner-drawn
// (BS_OWNERDRAW) in their reflected CN_DRAWITEM, and standard kinds (OK, Cancel, ...) that set
// caption, modal result and the default and cancel flags.
#pragma once
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/ButtonsGlyph.h"

namespace vcl {

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
VCL_ENUM(TBitBtnKind, bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll)

class TBitBtn : public TButton {
  VCL_CLASS(TBitBtn, TButton)
 public:
  explicit TBitBtn(TComponent* owner);
  ~TBitBtn() override;

  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind value);
  TBitmap* Glyph() const { return FGlyph; }
  void SetGlyph(TBitmap* value) { FGlyph->Assign(value); }
  Integer NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(Integer value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout value);
  // -1 centres glyph and caption together.
  Integer Margin() const { return FMargin; }
  void SetMargin(Integer value);
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer value);

  // An image list takes the glyph's place; each state may name its own image (-1: ImageIndex).
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer value);
  Integer HotImageIndex() const { return FHotImageIndex; }
  void SetHotImageIndex(Integer value);
  Integer PressedImageIndex() const { return FPressedImageIndex; }
  void SetPressedImageIndex(Integer value);
  Integer DisabledImageIndex() const { return FDisabledImageIndex; }
  void SetDisabledImageIndex(Integer value);
  Integer SelectedImageIndex() const { return FSelectedImageIndex; }
  void SetSelectedImageIndex(Integer value);

 protected:
  void CreateParams(TCreateParams& params) override;
  void SetButtonStyle(bool isDefault) override;
  void Notification(TComponent* component, TOperation operation) override;
  // Draws face, glyph or image, caption and focus into the item's DC.
  virtual void DrawItem(const TDrawItemStruct& item);

  VCL_MESSAGE(CN_DRAWITEM, CNDrawItem, TWMDrawItem)
  VCL_MESSAGE(CN_MEASUREITEM, CNMeasureItem, TWMMeasureItem)

 private:
  Integer ImageIndexFor(bool enabled, bool pressed, bool focused) const;
  void SetImageValue(Integer& field, Integer value);

  TBitBtnKind FKind = bkCustom;
  TBitmap* FGlyph = nullptr;
  Integer FNumGlyphs = 1;
  TButtonLayout FLayout = blGlyphLeft;
  Integer FMargin = -1;
  Integer FSpacing = 4;
  TCustomImageList* FImages = nullptr;
  Integer FImageIndex = -1;
  Integer FHotImageIndex = -1;
  Integer FPressedImageIndex = -1;
  Integer FDisabledImageIndex = -1;
  Integer FSelectedImageIndex = -1;
  bool FIsDefaultLook = false;
};

}  // namespace vcl
