// Image lists: images of one size, each with its transparency, drawn by index.
//
// Images are kept as 32-bit pixels with alpha: a masked add makes the mask colour fully
// transparent. Drawing honours BkColor (clNone: transparent), DrawingStyle (focus and
// selected blend the image 25% and 50% with BlendColor, or with what lies under it when that
// is clNone) and Enabled (a greyed look: grey by luminance, lightened halfway to white).
// Drawing goes through the DC, so a clip set on the canvas clips the image.
#pragma once
#include <vector>

#include "platform/gfx/Images.h"
#include "platform/rtl/Component.h"

namespace vcl {

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };

class TCustomImageList;
using HIMAGELIST = TCustomImageList*;

// ImageList_DrawEx styles and colours.
enum : UINT { ILD_NORMAL = 0, ILD_TRANSPARENT = 1, ILD_MASK = 0x10, ILD_IMAGE = 0x20, ILD_BLEND25 = 2,
              ILD_FOCUS = 2, ILD_BLEND50 = 4, ILD_SELECTED = 4, ILD_BLEND = 4 };
constexpr TColorRef CLR_NONE = 0xFFFFFFFF;
constexpr TColorRef CLR_DEFAULT = 0xFF000000;

class TCustomImageList : public TComponent {
  VCL_CLASS(TCustomImageList, TComponent)
 public:
  explicit TCustomImageList(TComponent* owner);
  // An image list of the given image size, without owner.
  static TCustomImageList* CreateSize(Integer width, Integer height);
  void Assign(TPersistent* source) override;

  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  // Changing the size removes every image.
  void SetWidth(Integer value);
  void SetHeight(Integer value);
  void SetSize(Integer width, Integer height);
  Integer Count() const { return static_cast<Integer>(FImages.size()); }
  HIMAGELIST Handle() { return this; }

  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor value);
  TColor BlendColor() const { return FBlendColor; }
  void SetBlendColor(TColor value);
  TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TDrawingStyle value);
  TImageType ImageType() const { return FImageType; }
  void SetImageType(TImageType value);
  bool Masked() const { return FMasked; }
  void SetMasked(bool value);

  // Each frame of Width pixels of `image` becomes an image (a bitmap wider than one image
  // adds several); `mask` (white = transparent) may be nil. Returns the first new index.
  Integer Add(TBitmap* image, TBitmap* mask);
  // The same with every pixel of maskColor transparent; clDefault takes the bottom-left pixel.
  Integer AddMasked(TBitmap* image, TColor maskColor);
  Integer AddIcon(TIcon* icon);
  // Copies image `index` of another list (stretched when the sizes differ).
  Integer AddImage(TCustomImageList* value, Integer index);
  void AddImages(TCustomImageList* value);
  void Insert(Integer index, TBitmap* image, TBitmap* mask);
  void InsertMasked(Integer index, TBitmap* image, TColor maskColor);
  void Replace(Integer index, TBitmap* image, TBitmap* mask);
  void ReplaceMasked(Integer index, TBitmap* newImage, TColor maskColor);
  void Delete(Integer index);
  void Move(Integer curIndex, Integer newIndex);
  void Clear();

  // Draws image `index` at (x, y); an index out of range draws nothing.
  void Draw(TCanvas* canvas, Integer x, Integer y, Integer index, bool enabled = true);
  void Draw(TCanvas* canvas, Integer x, Integer y, Integer index, TDrawingStyle drawingStyle,
            TImageType imageType, bool enabled = true);
  // The image drawn into `image`, resized to the list's image size (false for a bad index).
  bool GetBitmap(Integer index, TBitmap* image);
  // The image's pixels with their alpha (empty for a bad index).
  imaging::TPixelBuffer GetImagePixels(Integer index) const;

  void BeginUpdate();
  void EndUpdate();

  TNotifyEvent OnChange;

 protected:
  virtual void Change();
  // Stores the value and calls Change, unless the field holds it already.
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Change();
  }
  // The drawing behind Draw and ImageList_DrawEx; a list with images of its own for the
  // disabled state draws them here.
  virtual void DoDraw(Integer index, HDC dc, Integer x, Integer y, UINT style, TColorRef bk, TColorRef fg,
                      bool enabled);

 private:
  friend bool ImageList_DrawEx(HIMAGELIST, Integer, HDC, Integer, Integer, Integer, Integer, TColorRef,
                               TColorRef, UINT);
  std::vector<imaging::TPixelBuffer> SplitFrames(TBitmap* image, TBitmap* mask, TColor maskColor,
                                                  bool masked) const;
  void CheckIndex(Integer index, bool allowEnd = false) const;

  Integer FWidth = 16;
  Integer FHeight = 16;
  std::vector<imaging::TPixelBuffer> FImages;
  TColor FBkColor = clNone;
  TColor FBlendColor = clNone;
  TDrawingStyle FDrawingStyle = dsNormal;
  TImageType FImageType = itImage;
  bool FMasked = true;
  Integer FUpdateCount = 0;
  bool FChanged = false;
};

class TImageList : public TCustomImageList {
  VCL_CLASS(TImageList, TCustomImageList)
 public:
  using TCustomImageList::TCustomImageList;
};

// Draws image i of the list into the DC at (x, y) (dx, dy: the part of the image, 0 = all).
// bk: CLR_NONE transparent, CLR_DEFAULT the list's BkColor, else that colour under the image;
// fg: the blend colour of ILD_BLEND25/50 (CLR_NONE: blend with what lies under it,
// CLR_DEFAULT: the highlight colour).
bool ImageList_DrawEx(HIMAGELIST list, Integer i, HDC dc, Integer x, Integer y, Integer dx, Integer dy,
                      TColorRef bk, TColorRef fg, UINT style);

}  // namespace vcl
