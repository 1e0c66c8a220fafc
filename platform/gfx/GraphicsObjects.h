// TFont, TPen and TBrush, and the shared font cache behind font handles.
#pragma once
#include "platform/gfx/Colors.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Sets.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {

class TFontResource;

// ---- The font cache ---------------------------------------------------------------------------

// The handle of a logical font: equal fonts (colour is not part of a logical font) get the
// same handle, different ones different handles. Cached fonts live as long as the process.
HFONT FontCacheHandle(const TLogFont& font);
// The cached font behind a handle (nil for anything else).
TFontResource* FontCacheResource(HFONT font);
// Number of distinct fonts cached so far.
Integer FontCacheCount();

// The platform's default font.
extern const char* const DefaultFontName;  // "Tahoma"
constexpr Integer DefaultFontHeight = -11;  // 8 points at 96 dpi

// ---- Types -------------------------------------------------------------------------------------

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType,
                    fqClearTypeNatural };
using TFontCharset = Byte;
using TFontName = String;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame,
                 psUserStyle, psAlternate };
enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
                pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
                   bsDiagCross };

VCL_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
VCL_SET(TFontStyles)
VCL_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed)
VCL_ENUM(TFontQuality, fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural)
VCL_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate)
VCL_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
         pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)
VCL_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)

// The base of fonts, pens and brushes: OnChange after every change.
class TGraphicsObject : public TPersistent {
  VCL_CLASS(TGraphicsObject, TPersistent)
 public:
  TGraphicsObject() = default;
  TNotifyEvent OnChange;

 protected:
  virtual void Changed();
  // Stores the value and calls Changed, unless the field holds it already.
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }
};

class TFont : public TGraphicsObject {
  VCL_CLASS(TFont, TGraphicsObject)
 public:
  TFont();

  // All attributes, colour and pixels per inch included, with one OnChange.
  void Assign(TPersistent* source) override;

  const TFontName& Name() const { return FName; }
  void SetName(const TFontName& value);
  // Points: -Height * 72 / PixelsPerInch, rounded.
  Integer Size() const;
  void SetSize(Integer value);
  // Negative: character height in pixels; positive: cell height.
  Integer Height() const { return FHeight; }
  void SetHeight(Integer value);
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  // Only the scale of Size changes; Height stays.
  void SetPixelsPerInch(Integer value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch value);
  TFontQuality Quality() const { return FQuality; }
  void SetQuality(TFontQuality value);
  Integer Orientation() const { return FOrientation; }
  void SetOrientation(Integer value);

  // The logical font (everything but the colour).
  TLogFont LogFont() const;
  // From the shared font cache: equal attributes give equal handles.
  HFONT Handle() const;
  // Takes the attributes of a font handle (the colour stays).
  void SetHandle(HFONT value);

 protected:
  void Changed() override;

 private:
  TFontName FName;
  Integer FHeight = DefaultFontHeight;
  Integer FPixelsPerInch;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
  TFontQuality FQuality = fqDefault;
  Integer FOrientation = 0;
  mutable HFONT FHandle = 0;
};

// Full equality: name, height, size, pitch, style, charset and colour. nil equals only nil.
bool FontsEqual(const TFont* a, const TFont* b);

class TPen : public TGraphicsObject {
  VCL_CLASS(TPen, TGraphicsObject)
 public:
  TPen() = default;
  ~TPen() override;
  void Assign(TPersistent* source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode value);
  // Created on demand for the current attributes; owned by the pen.
  HPEN Handle() const;

 protected:
  void Changed() override;

 private:
  TColor FColor = clBlack;
  Integer FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  mutable HPEN FHandle = 0;
};

class TBrush : public TGraphicsObject {
  VCL_CLASS(TBrush, TGraphicsObject)
 public:
  TBrush() = default;
  ~TBrush() override;
  void Assign(TPersistent* source) override;

  TColor Color() const { return FColor; }
  // A colour other than clNone makes a clear brush solid again, as on the platform.
  void SetColor(TColor value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle value);
  // Created on demand for the current attributes; owned by the brush.
  HBRUSH Handle() const;

 protected:
  void Changed() override;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  mutable HBRUSH FHandle = 0;
};

// The ROP2 code of a pen mode.
Integer PenModeToRop2(TPenMode mode);

}  // namespace vcl
