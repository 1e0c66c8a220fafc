/*
 * Implements TCanvas, which owns a font, a pen and a brush and selects them into its DC only when
 * a call needs them. FState records which parts of the DC are current: ObjectChanged clears a
 * part's flag when that object's OnChange fires, and RequiredState reselects only the stale parts.
 * Every drawing method goes through Paint, so OnChanging fires before the DC is prepared and
 * OnChange after the drawing. SetHandle and DeselectHandles put the DC's own objects back before a
 * DC is left, and FPenPos carries the pen position from one DC to the next.
 */
#include "platform/gfx/Canvas.h"

#include "platform/rtl/Exceptions.h"

namespace vcl {

namespace {
// What Handle() asks for: the DC and all three objects selected, so code drawing straight on the
// handle sees the canvas's settings.
constexpr TCanvasState AllValid{csHandleValid, csFontValid, csPenValid, csBrushValid};
}

UINT TextFormatToFlags(TTextFormat format) {
  // Indexed by the TTextFormats value, so the order must match the enum exactly; the last entry,
  // for tfComposited, is 0 and adds no flag. For example {tfCenter, tfSingleLine} gives DT_CENTER
  // | DT_SINGLELINE.
  static constexpr UINT flags[] = {DT_BOTTOM, DT_CALCRECT, DT_CENTER, DT_EDITCONTROL, DT_END_ELLIPSIS,
                                   DT_PATH_ELLIPSIS, DT_EXPANDTABS, DT_EXTERNALLEADING, DT_LEFT,
                                   DT_MODIFYSTRING, DT_NOCLIP, DT_NOPREFIX, DT_RIGHT, DT_RTLREADING,
                                   DT_SINGLELINE, DT_TOP, DT_VCENTER, DT_WORDBREAK, DT_HIDEPREFIX,
                                   DT_NOFULLWIDTHCHARBREAK, DT_PREFIXONLY, DT_TABSTOP, DT_WORD_ELLIPSIS, 0};
  UINT result = 0;
  for (TTextFormats f : format) result |= flags[static_cast<size_t>(f)];
  return result;
}

TCanvas::TCanvas() {
  FFont = TFont::Create();
  FPen = TPen::Create();
  FBrush = TBrush::Create();
  // All three objects share one handler, which tells them apart by sender.
  FFont->OnChange = TNotifyEvent(this, &TCanvas::ObjectChanged);
  FPen->OnChange = TNotifyEvent(this, &TCanvas::ObjectChanged);
  FBrush->OnChange = TNotifyEvent(this, &TCanvas::ObjectChanged);
}

TCanvas::~TCanvas() {
  // Detaching first puts the DC's original objects back, so the DC no longer holds the font, pen
  // and brush when they are freed below.
  SetHandle(0);
  FreeAndNil(FFont);
  FreeAndNil(FPen);
  FreeAndNil(FBrush);
}

// Only marks the part stale; the changed object is selected on the next RequiredState.
void TCanvas::ObjectChanged(TObject* sender) {
  if (sender == FFont) FState.Exclude(csFontValid);
  else if (sender == FPen) FState.Exclude(csPenValid);
  else if (sender == FBrush) FState.Exclude(csBrushValid);
}

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

HDC TCanvas::Handle() {
  // Changing fires here because the caller may draw on the returned handle directly.
  Changing();
  RequiredState(AllValid);
  return FHandle;
}

void TCanvas::SetHandle(HDC value) {
  if (value == FHandle) return;
  if (FHandle) {
    DeselectHandles();
    TPoint pos;
    if (GetCurrentPositionEx(FHandle, pos)) FPenPos = pos;
    FHandle = 0;
    FState.Exclude(csHandleValid);
  }
  if (value) {
    // Only the handle flag is set: DeselectHandles dropped the font, pen and brush flags, so those
    // are selected into the new DC when first needed.
    FState.Include(csHandleValid);
    FHandle = value;
    MoveToEx(FHandle, FPenPos.X, FPenPos.Y);
  }
}

void TCanvas::RequiredState(TCanvasState state) {
  // Only the missing parts are prepared; for example, asking for {handle, pen} when FState is
  // {handle} reselects only the pen.
  const TCanvasState needed = state - FState;
  if (needed.Empty()) return;
  if (needed.Contains(csHandleValid)) {
    // CreateHandle is virtual and does nothing in the base class, so a plain canvas with no
    // attached DC raises here.
    CreateHandle();
    if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
    FState.Include(csHandleValid);
  }
  if (needed.Contains(csFontValid)) CreateFont();
  if (needed.Contains(csPenValid)) CreatePen();
  if (needed.Contains(csBrushValid)) CreateBrush();
  FState += needed;
}

void TCanvas::CreateFont() {
  HGDIOBJ old = SelectObject(FHandle, FFont->Handle());
  // Only the first object displaced is kept, so reselecting after a change does not replace the
  // DC's original with the canvas's previous object; DeselectHandles restores that original.
  if (!FOldFont) FOldFont = old;
  const TColor c = FFont->Color();
  // ColorToRGB leaves clNone and clDefault unchanged, so they are mapped to the window text colour
  // first.
  SetTextColor(FHandle, ColorToRGB(c == clNone || c == clDefault ? clWindowText : c));
}

void TCanvas::CreatePen() {
  HGDIOBJ old = SelectObject(FHandle, FPen->Handle());
  if (!FOldPen) FOldPen = old;
  SetROP2(FHandle, PenModeToRop2(FPen->Mode()));
}

void TCanvas::CreateBrush() {
  HGDIOBJ old = SelectObject(FHandle, FBrush->Handle());
  if (!FOldBrush) FOldBrush = old;
  const TColor c = FBrush->Color();
  const TColorRef rgb = ColorToRGB(c == clNone || c == clDefault ? clWhite : c);
  // A solid brush paints text backgrounds opaque in its colour; other styles draw them
  // transparent, with the background colour set to the complement, e.g. white 0xFFFFFF gives
  // 0x000000.
  if (FBrush->Style() == bsSolid) {
    SetBkColor(FHandle, rgb);
    SetBkMode(FHandle, OPAQUE);
  } else {
    SetBkColor(FHandle, ~rgb & 0xFFFFFF);
    SetBkMode(FHandle, TRANSPARENT);
  }
}

void TCanvas::DeselectHandles() {
  if (!FHandle) return;
  // The DC gets back what it had before the canvas selected its own objects.
  if (FOldFont) SelectObject(FHandle, FOldFont);
  if (FOldPen) SelectObject(FHandle, FOldPen);
  if (FOldBrush) SelectObject(FHandle, FOldBrush);
  // Cleared so the next selection records the DC's objects afresh.
  FOldFont = FOldPen = FOldBrush = 0;
  FState -= TCanvasState{csFontValid, csPenValid, csBrushValid};
}

void TCanvas::Refresh() { DeselectHandles(); }

void TCanvas::SetFont(TFont* value) { FFont->Assign(value); }
void TCanvas::SetPen(TPen* value) { FPen->Assign(value); }
void TCanvas::SetBrush(TBrush* value) { FBrush->Assign(value); }

TPoint TCanvas::PenPos() {
  TPoint pos;
  // The live DC is asked first because code drawing on Handle can move the position without
  // updating FPenPos.
  if (FHandle && GetCurrentPositionEx(FHandle, pos)) return pos;
  return FPenPos;
}

void TCanvas::SetPenPos(TPoint value) { MoveTo(value.X, value.Y); }

TCanvasOrientation TCanvas::CanvasOrientation() {
  // Unlike RequiredState this does not raise: with no DC obtainable the orientation reads as left
  // to right.
  if (!FHandle) CreateHandle();
  if (FHandle && (GetLayout(FHandle) & LAYOUT_RTL)) return coRightToLeft;
  return coLeftToRight;
}

TRect TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  TRect r;
  GetClipBox(FHandle, r);
  return r;
}

TColor TCanvas::Pixels(Integer x, Integer y) {
  RequiredState({csHandleValid});
  return static_cast<TColor>(GetPixel(FHandle, x, y));
}

void TCanvas::SetPixels(Integer x, Integer y, TColor value) {
  Paint({csHandleValid, csPenValid}, [&] { SetPixel(FHandle, x, y, ColorToRGB(value)); });
}

void TCanvas::MoveTo(Integer x, Integer y) {
  // Recorded even with no DC, so a DC attached later by SetHandle starts here; MoveTo fires
  // neither Changing nor Changed.
  FPenPos = TPoint(x, y);
  if (!FHandle) CreateHandle();
  if (FHandle) MoveToEx(FHandle, x, y);
}

void TCanvas::LineTo(Integer x, Integer y) {
  Paint({csHandleValid, csPenValid, csBrushValid}, [&] {
    // Qualified to reach the free function rather than this member.
    vcl::LineTo(FHandle, x, y);
    FPenPos = TPoint(x, y);
  });
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  Paint({csHandleValid, csPenValid, csBrushValid}, [&] {
    vcl::Polyline(FHandle, points.data(), static_cast<Integer>(points.size()));
  });
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  Paint({csHandleValid, csPenValid, csBrushValid}, [&] {
    vcl::Polygon(FHandle, points.data(), static_cast<Integer>(points.size()));
  });
}

void TCanvas::FillRect(const TRect& rect) {
  Paint({csHandleValid, csBrushValid}, [&] { vcl::FillRect(FHandle, rect, FBrush->Handle()); });
}

void TCanvas::FrameRect(const TRect& rect) {
  Paint({csHandleValid, csBrushValid}, [&] { vcl::FrameRect(FHandle, rect, FBrush->Handle()); });
}

void TCanvas::Rectangle(Integer left, Integer top, Integer right, Integer bottom) {
  Paint({csHandleValid, csBrushValid, csPenValid}, [&] { vcl::Rectangle(FHandle, left, top, right, bottom); });
}

void TCanvas::Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }

void TCanvas::RoundRect(Integer left, Integer top, Integer right, Integer bottom, Integer x3, Integer y3) {
  Paint({csHandleValid, csBrushValid, csPenValid}, [&] { vcl::RoundRect(FHandle, left, top, right, bottom, x3, y3); });
}

void TCanvas::RoundRect(const TRect& r, Integer cx, Integer cy) { RoundRect(r.Left, r.Top, r.Right, r.Bottom, cx, cy); }

void TCanvas::Ellipse(Integer left, Integer top, Integer right, Integer bottom) {
  Paint({csHandleValid, csBrushValid, csPenValid}, [&] { vcl::Ellipse(FHandle, left, top, right, bottom); });
}

void TCanvas::Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }

void TCanvas::DrawFocusRect(const TRect& rect) {
  Paint({csHandleValid, csBrushValid}, [&] { vcl::DrawFocusRect(FHandle, rect); });
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* canvas, const TRect& src) {
  if (!canvas) throw EInvalidOperation("CopyRect needs a source canvas");
  Paint({csHandleValid, csFontValid, csBrushValid}, [&] {
    // The source canvas must have its own DC; CopyMode picks the raster operation.
    canvas->RequiredState({csHandleValid, csBrushValid});
    StretchBlt(FHandle, dest.Left, dest.Top, dest.Width(), dest.Height(), canvas->FHandle, src.Left, src.Top,
               src.Width(), src.Height(), FCopyMode);
  });
}

void TCanvas::TextOut(Integer x, Integer y, const String& text) {
  Paint({csHandleValid, csFontValid, csBrushValid}, [&] {
    ExtTextOut(FHandle, x, y, static_cast<UINT>(FTextFlags), nullptr, text);
    // Leaves the current position at the end of the text; TextWidth calls RequiredState again, but
    // the font is already valid, so nothing is reselected.
    MoveToEx(FHandle, x + TextWidth(text), y);
  });
}

void TCanvas::TextRect(const TRect& rect, Integer x, Integer y, const String& text) {
  Paint({csHandleValid, csFontValid, csBrushValid}, [&] {
    UINT options = ETO_CLIPPED | static_cast<UINT>(FTextFlags);
    // A clear brush leaves the background behind the text untouched.
    if (FBrush->Style() != bsClear) options |= ETO_OPAQUE;
    ExtTextOut(FHandle, x, y, options, &rect, text);
  });
}

void TCanvas::TextRect(TRect& rect, String& text, TTextFormat format) {
  Paint({csHandleValid, csFontValid, csBrushValid}, [&] {
    UINT flags = TextFormatToFlags(format);
    // Right-to-left reading set in TextFlags carries over to DrawText.
    if (FTextFlags & ETO_RTLREADING) flags |= DT_RTLREADING;
    // The last argument lets DrawText write the shortened text back when tfModifyString is set.
    DrawText(FHandle, text, rect, flags, format.Contains(tfModifyString));
  });
}

TSize TCanvas::TextExtent(const String& text) {
  RequiredState({csHandleValid, csFontValid});
  TSize size;
  GetTextExtentPoint32(FHandle, text, size);
  return size;
}

Integer TCanvas::TextWidth(const String& text) { return TextExtent(text).cx; }
Integer TCanvas::TextHeight(const String& text) { return TextExtent(text).cy; }

void TCanvas::SaveToPng(const String& fileName) {
  RequiredState({csHandleValid});
  // Only the DC is needed; a failed write becomes EInOutError.
  if (!SaveDCToPng(FHandle, fileName)) throw EInOutError("Cannot write the PNG file " + fileName);
}

}  // namespace vcl
