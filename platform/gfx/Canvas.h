// TCanvas: drawing with a font, a pen and a brush on a device context.
//
// The canvas selects its objects into the DC lazily (RequiredState), like the platform: reading
// Handle makes everything valid, so routines called on Handle see the canvas's brush, pen and
// font. A foreign DC can be attached with SetHandle and given back later.
#pragma once
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/GraphicsObjects.h"

namespace vcl {

class TGraphic;

enum TCanvasStates { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = Set<TCanvasStates>;
enum TCanvasOrientation { coLeftToRight, coRightToLeft };
enum TFillStyle { fsSurface, fsBorder };

enum TTextFormats { tfBottom, tfCalcRect, tfCenter, tfEditControl, tfEndEllipsis, tfPathEllipsis,
                    tfExpandTabs, tfExternalLeading, tfLeft, tfModifyString, tfNoClip, tfNoPrefix,
                    tfRight, tfRtlReading, tfSingleLine, tfTop, tfVerticalCenter, tfWordBreak,
                    tfHidePrefix, tfNoFullWidthCharBreak, tfPrefixOnly, tfTabStop, tfWordEllipsis,
                    tfComposited };
using TTextFormat = Set<TTextFormats>;
// The DT_xxx flags of a text format.
UINT TextFormatToFlags(TTextFormat format);

class TCanvas : public TPersistent {
  VCL_CLASS(TCanvas, TPersistent)
 public:
  TCanvas();
  ~TCanvas() override;

  // The DC with the canvas's font, pen and brush selected (created through CreateHandle when
  // there is none; raises EInvalidOperation when that gives none).
  HDC Handle();
  // Attaches a DC (0 detaches); the objects selected by the canvas are taken back out of the
  // old DC first.
  void SetHandle(HDC value);
  bool HandleAllocated() const { return FHandle != 0; }

  TFont* Font() const { return FFont; }
  void SetFont(TFont* value);  // assigns
  TPen* Pen() const { return FPen; }
  void SetPen(TPen* value);
  TBrush* Brush() const { return FBrush; }
  void SetBrush(TBrush* value);
  TPoint PenPos();
  void SetPenPos(TPoint value);
  // ETO_xxx flags added to every text output (ETO_RTLREADING for right-to-left reading).
  Integer TextFlags() const { return FTextFlags; }
  void SetTextFlags(Integer value) { FTextFlags = value; }
  DWORD CopyMode() const { return FCopyMode; }
  void SetCopyMode(DWORD value) { FCopyMode = value; }
  TCanvasOrientation CanvasOrientation();
  // What can be drawn, in logical coordinates ((0, 0, w, h) on a fresh bitmap).
  TRect ClipRect();
  TColor Pixels(Integer x, Integer y);
  void SetPixels(Integer x, Integer y, TColor value);

  void MoveTo(Integer x, Integer y);
  // To (x, y) with the pen; the end point is not drawn.
  void LineTo(Integer x, Integer y);
  void Polyline(const std::vector<TPoint>& points);
  void Polygon(const std::vector<TPoint>& points);
  void FillRect(const TRect& rect);
  void FrameRect(const TRect& rect);
  void Rectangle(Integer left, Integer top, Integer right, Integer bottom);
  void Rectangle(const TRect& rect);
  void RoundRect(Integer left, Integer top, Integer right, Integer bottom, Integer x3, Integer y3);
  void RoundRect(const TRect& rect, Integer cx, Integer cy);
  void Ellipse(Integer left, Integer top, Integer right, Integer bottom);
  void Ellipse(const TRect& rect);
  void DrawFocusRect(const TRect& rect);
  // Copies src of the other canvas to dest with CopyMode; a dest whose left exceeds its right
  // (or top its bottom) mirrors.
  void CopyRect(const TRect& dest, TCanvas* canvas, const TRect& src);

  void TextOut(Integer x, Integer y, const String& text);
  // Text at (x, y) clipped to rect; the brush fills rect unless it is clear.
  void TextRect(const TRect& rect, Integer x, Integer y, const String& text);
  // DrawText with the format's flags; tfCalcRect changes rect, tfModifyString text.
  void TextRect(TRect& rect, String& text, TTextFormat format);
  Integer TextWidth(const String& text);
  Integer TextHeight(const String& text);
  TSize TextExtent(const String& text);

  // Defined by the images module, beside TGraphic (honours transparency).
  void Draw(Integer x, Integer y, TGraphic* graphic);
  void StretchDraw(const TRect& rect, TGraphic* graphic);

  // Writes what the canvas's DC shows as a PNG file; raises EInOutError when it cannot.
  void SaveToPng(const String& fileName);

  // Takes the canvas's objects out of the DC (they are selected again on the next drawing).
  void Refresh();

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

  // Brings the listed parts of the DC up to date.
  void RequiredState(TCanvasState state);

 protected:
  // Called when a DC is needed and there is none; a bitmap's canvas makes one here.
  virtual void CreateHandle() {}
  virtual void Changing();
  virtual void Changed();

 private:
  // One drawing step: Changing, the parts of the DC it needs, the drawing, Changed.
  template <class Draw>
  void Paint(TCanvasState state, Draw draw) {
    Changing();
    RequiredState(state);
    draw();
    Changed();
  }
  void CreateFont();
  void CreatePen();
  void CreateBrush();
  void DeselectHandles();
  void ObjectChanged(TObject* sender);

  HDC FHandle = 0;
  TCanvasState FState;
  TFont* FFont = nullptr;
  TPen* FPen = nullptr;
  TBrush* FBrush = nullptr;
  TPoint FPenPos;
  Integer FTextFlags = 0;
  DWORD FCopyMode = SRCCOPY;
  HGDIOBJ FOldFont = 0;
  HGDIOBJ FOldPen = 0;
  HGDIOBJ FOldBrush = 0;
};

}  // namespace vcl
