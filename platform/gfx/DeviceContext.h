// The device-context layer: Windows-style handles and drawing routines on Cairo image surfaces.
//
// Handles (HDC, HFONT, HBRUSH, HPEN, HBITMAP, HRGN) are numbers of our own naming entries of one
// handle table; 0 is "none". A stale or wrong handle is refused (the routine returns 0/false)
// and never touches freed memory. A DC keeps its own copy of what is selected into it, so an
// object deleted while selected cannot leave the DC dangling.
//
// Coordinates: device = logical - window origin + viewport origin; with the LAYOUT_RTL layout,
// device x then maps to (width - 1 - x) (a rectangle [L, R) to [width - R, width - L)), width
// being the DC's drawing area. Clip regions are kept in device coordinates.
//
// Lines and rectangles are drawn without anti-aliasing, exactly on the pixel grid; text is
// anti-aliased. All text measuring and drawing goes through the text-metrics service
// (TextMetrics.h), so DT_CALCRECT and drawing agree.
#pragma once
#include <cairo.h>

#include <functional>

#include "platform/gfx/Colors.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Regions.h"

namespace vcl {

using HANDLE = NativeUInt;
using HGDIOBJ = NativeUInt;
using HDC = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HPEN = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;
using HPALETTE = HGDIOBJ;
using HWND = NativeUInt;
using UINT = Cardinal;
using DWORD = Cardinal;
using COLOR16 = Word;

// ---- Logical objects ---------------------------------------------------------------------------

constexpr Integer LF_FACESIZE = 32;
enum : Integer { FW_DONTCARE = 0, FW_THIN = 100, FW_LIGHT = 300, FW_NORMAL = 400, FW_MEDIUM = 500,
                 FW_SEMIBOLD = 600, FW_BOLD = 700, FW_HEAVY = 900 };
enum : Byte { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, SHIFTJIS_CHARSET = 128,
              HANGEUL_CHARSET = 129, GB2312_CHARSET = 134, CHINESEBIG5_CHARSET = 136,
              OEM_CHARSET = 255, GREEK_CHARSET = 161, TURKISH_CHARSET = 162, HEBREW_CHARSET = 177,
              ARABIC_CHARSET = 178, BALTIC_CHARSET = 186, RUSSIAN_CHARSET = 204,
              EASTEUROPE_CHARSET = 238 };
enum : Byte { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2 };
enum : Byte { DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2, NONANTIALIASED_QUALITY = 3,
              ANTIALIASED_QUALITY = 4, CLEARTYPE_QUALITY = 5, CLEARTYPE_NATURAL_QUALITY = 6 };

// LOGFONT. Height < 0: character (em) height in pixels; > 0: cell height; 0: default.
struct TLogFont {
  Integer lfHeight = 0;
  Integer lfWidth = 0;
  Integer lfEscapement = 0;
  Integer lfOrientation = 0;
  Integer lfWeight = FW_NORMAL;
  Byte lfItalic = 0;
  Byte lfUnderline = 0;
  Byte lfStrikeOut = 0;
  Byte lfCharSet = DEFAULT_CHARSET;
  Byte lfOutPrecision = 0;
  Byte lfClipPrecision = 0;
  Byte lfQuality = DEFAULT_QUALITY;
  Byte lfPitchAndFamily = DEFAULT_PITCH;
  String lfFaceName;
  // Equal logical fonts; face names compare without regard to case.
  bool operator==(const TLogFont& other) const;
};

enum : UINT { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2 };
enum : Integer { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3,
                 HS_CROSS = 4, HS_DIAGCROSS = 5 };
struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  TColorRef lbColor = 0;
  NativeInt lbHatch = 0;
  bool operator==(const LOGBRUSH&) const = default;
};

enum : UINT { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
              PS_INSIDEFRAME = 6, PS_USERSTYLE = 7, PS_ALTERNATE = 8, PS_STYLE_MASK = 0xF };
struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  TPoint lopnWidth{1, 0};
  TColorRef lopnColor = 0;
  bool operator==(const LOGPEN&) const = default;
};

// GetObject of a bitmap.
struct BITMAP {
  Integer bmType = 0;
  Integer bmWidth = 0;
  Integer bmHeight = 0;
  Integer bmWidthBytes = 0;
  Word bmPlanes = 1;
  Word bmBitsPixel = 32;
  void* bmBits = nullptr;
};

struct TTextMetric {
  Integer tmHeight = 0;
  Integer tmAscent = 0;
  Integer tmDescent = 0;
  Integer tmInternalLeading = 0;
  Integer tmExternalLeading = 0;
  Integer tmAveCharWidth = 0;
  Integer tmMaxCharWidth = 0;
  Integer tmWeight = FW_NORMAL;
  Integer tmOverhang = 0;
  Integer tmDigitizedAspectX = 96;
  Integer tmDigitizedAspectY = 96;
  Char tmFirstChar = 32;
  Char tmLastChar = 0xFFFF;
  Char tmDefaultChar = U'?';
  Char tmBreakChar = U' ';
  Byte tmItalic = 0;
  Byte tmUnderlined = 0;
  Byte tmStruckOut = 0;
  Byte tmPitchAndFamily = 0;
  Byte tmCharSet = DEFAULT_CHARSET;
};
using TEXTMETRIC = TTextMetric;

// ---- Constants -------------------------------------------------------------------------------

enum : Integer { OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_PAL = 5, OBJ_FONT = 6, OBJ_BITMAP = 7,
                 OBJ_REGION = 8, OBJ_MEMDC = 10 };
enum : Integer { WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
                 NULL_BRUSH = 5, HOLLOW_BRUSH = NULL_BRUSH, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
                 OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13,
                 DEVICE_DEFAULT_FONT = 14, DEFAULT_PALETTE = 15, SYSTEM_FIXED_FONT = 16,
                 DEFAULT_GUI_FONT = 17, DC_BRUSH = 18, DC_PEN = 19 };
enum : Integer { TRANSPARENT = 1, OPAQUE = 2 };
enum : Integer { R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4,
                 R2_MASKPENNOT = 5, R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9,
                 R2_NOTXORPEN = 10, R2_NOP = 11, R2_MERGENOTPEN = 12, R2_COPYPEN = 13,
                 R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16 };
// Ternary raster operations: bits 16..23 are the truth table over (pattern, source, destination).
enum : DWORD { SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
               SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6,
               MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021,
               PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049, DSTINVERT = 0x00550009,
               BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062 };
enum : DWORD { LAYOUT_RTL = 1, LAYOUT_BITMAPORIENTATIONPRESERVED = 8 };
enum : UINT { TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
              TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24, TA_RTLREADING = 256 };
enum : UINT { ETO_OPAQUE = 2, ETO_CLIPPED = 4, ETO_RTLREADING = 0x80 };
enum : UINT { DT_TOP = 0, DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_BOTTOM = 8,
              DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80,
              DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
              DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000,
              DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000, DT_RTLREADING = 0x20000,
              DT_WORD_ELLIPSIS = 0x40000, DT_NOFULLWIDTHCHARBREAK = 0x80000,
              DT_HIDEPREFIX = 0x100000, DT_PREFIXONLY = 0x200000 };
enum : UINT { BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8,
              BDR_OUTER = 3, BDR_INNER = 0xC, BDR_RAISED = 5, BDR_SUNKEN = 10,
              EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER, EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
              EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER, EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER };
enum : UINT { BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_TOPLEFT = 3, BF_TOPRIGHT = 6,
              BF_BOTTOMLEFT = 9, BF_BOTTOMRIGHT = 12, BF_RECT = 15, BF_DIAGONAL = 0x10,
              BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000, BF_MONO = 0x8000 };
enum : UINT { DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4, DFC_POPUPMENU = 5 };
enum : UINT { DFCS_CAPTIONCLOSE = 0, DFCS_CAPTIONMIN = 1, DFCS_CAPTIONMAX = 2, DFCS_CAPTIONRESTORE = 3,
              DFCS_CAPTIONHELP = 4, DFCS_MENUARROW = 0, DFCS_MENUCHECK = 1, DFCS_MENUBULLET = 2,
              DFCS_SCROLLUP = 0, DFCS_SCROLLDOWN = 1, DFCS_SCROLLLEFT = 2, DFCS_SCROLLRIGHT = 3,
              DFCS_SCROLLCOMBOBOX = 5, DFCS_SCROLLSIZEGRIP = 8, DFCS_BUTTONCHECK = 0,
              DFCS_BUTTONRADIOIMAGE = 1, DFCS_BUTTONRADIOMASK = 2, DFCS_BUTTONRADIO = 4,
              DFCS_BUTTON3STATE = 8, DFCS_BUTTONPUSH = 0x10, DFCS_INACTIVE = 0x100,
              DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400, DFCS_TRANSPARENT = 0x800, DFCS_HOT = 0x1000,
              DFCS_ADJUSTRECT = 0x2000, DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000 };
enum : Integer { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : Integer { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum : Integer { HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, NUMCOLORS = 24,
                 LOGPIXELSX = 88, LOGPIXELSY = 90 };
enum : UINT { GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1, GRADIENT_FILL_TRIANGLE = 2 };
enum : Byte { AC_SRC_OVER = 0, AC_SRC_ALPHA = 1 };

struct TRIVERTEX {
  Integer x = 0;
  Integer y = 0;
  COLOR16 Red = 0;    // the 8-bit value in the high byte
  COLOR16 Green = 0;
  COLOR16 Blue = 0;
  COLOR16 Alpha = 0;
};
struct GRADIENT_RECT {
  Cardinal UpperLeft = 0;
  Cardinal LowerRight = 1;
};
struct BLENDFUNCTION {
  Byte BlendOp = AC_SRC_OVER;
  Byte BlendFlags = 0;
  Byte SourceConstantAlpha = 255;
  Byte AlphaFormat = 0;  // AC_SRC_ALPHA: the source has (premultiplied) per-pixel alpha
};

// ---- Device contexts -----------------------------------------------------------------------------

// A memory DC (compatible with dc, or with the screen for 0) holding a 1 x 1 monochrome bitmap
// until a bitmap is selected.
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);

// What the window layer hands a DC for drawing into part of a window surface: logical (0, 0)
// is Area's top-left corner, mirroring uses Area's width, and drawing is clipped to Area and,
// when given, to VisibleRegion (in surface coordinates).
struct TDcTarget {
  cairo_surface_t* Surface = nullptr;  // an image surface; the DC holds a reference
  TRect Area;
  const TRegion* VisibleRegion = nullptr;
};
HDC CreateTargetDC(const TDcTarget& target);
// Moves an existing target DC (same surface or another); keeps its selected objects.
bool SetDCTarget(HDC dc, const TDcTarget& target);

// GetDC/GetWindowDC/ReleaseDC. GetDC(0) gives a screen DC usable for measuring. The window
// layer registers how to make a DC for a window; ReleaseDC deletes DCs made by either.
using TWindowDCProvider = std::function<HDC(HWND window, bool wholeWindow)>;
void SetWindowDCProvider(TWindowDCProvider provider);
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
Integer ReleaseDC(HWND window, HDC dc);

// The screen the screen DC describes (size and pixel density, 96 dpi by default).
struct TScreenDevice {
  Integer Width = 1920;
  Integer Height = 1080;
  Integer PixelsPerInch = 96;
};
TScreenDevice ScreenDevice();
void SetScreenDevice(const TScreenDevice& device);
Integer GetDeviceCaps(HDC dc, Integer index);

// Saves the whole state (objects, colours, modes, origins, layout, clip); RestoreDC takes a
// level returned by SaveDC or a negative count relative to the current one.
Integer SaveDC(HDC dc);
bool RestoreDC(HDC dc, Integer savedDC);

// ---- Objects -------------------------------------------------------------------------------------

HGDIOBJ GetStockObject(Integer index);
// Returns the previously selected object of that kind (0 on failure). For a region, selects a
// copy as the clip and returns the region type.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT objectType);
// Deletes a pen, brush, bitmap, region or font. Stock objects and fonts of the shared font
// cache stay (true is returned); a bitmap selected into a DC is refused.
bool DeleteObject(HGDIOBJ object);
Integer GetObjectType(HGDIOBJ object);
bool GetObject(HGDIOBJ object, TLogFont& out);
bool GetObject(HGDIOBJ object, LOGBRUSH& out);
bool GetObject(HGDIOBJ object, LOGPEN& out);
bool GetObject(HGDIOBJ object, BITMAP& out);

HBRUSH CreateSolidBrush(TColorRef color);
HBRUSH CreateHatchBrush(Integer hatch, TColorRef color);
HBRUSH CreateBrushIndirect(const LOGBRUSH& brush);
// The shared brush of a system colour (never deleted).
HBRUSH GetSysColorBrush(Integer index);
HPEN CreatePen(UINT style, Integer width, TColorRef color);
HPEN CreatePenIndirect(const LOGPEN& pen);
// Fonts come from the shared font cache: equal logical fonts give the same handle.
HFONT CreateFontIndirect(const TLogFont& font);

// Bitmaps: bitsPerPixel 32 keeps alpha; 1 is monochrome; everything else is 24-bit colour.
// bits, when given, holds rows of 32-bit $AARRGGBB pixels (straight alpha).
HBITMAP CreateBitmap(Integer width, Integer height, UINT planes, UINT bitsPerPixel, const void* bits = nullptr);
HBITMAP CreateCompatibleBitmap(HDC dc, Integer width, Integer height);
// Wraps an image surface (the bitmap holds a reference).
HBITMAP CreateBitmapFromSurface(cairo_surface_t* surface, bool monochrome = false);
// The image surface of a bitmap (not referenced for the caller), nil for a bad handle.
cairo_surface_t* GetBitmapSurface(HBITMAP bitmap);
bool IsMonochromeBitmap(HBITMAP bitmap);
// The surface a DC draws into and the DC's area in it.
cairo_surface_t* GetDCSurface(HDC dc);
TRect GetDCArea(HDC dc);

// ---- Attributes ----------------------------------------------------------------------------------

TColorRef SetTextColor(HDC dc, TColorRef color);
TColorRef GetTextColor(HDC dc);
TColorRef SetBkColor(HDC dc, TColorRef color);
TColorRef GetBkColor(HDC dc);
Integer SetBkMode(HDC dc, Integer mode);
Integer GetBkMode(HDC dc);
Integer SetROP2(HDC dc, Integer mode);
Integer GetROP2(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
DWORD SetLayout(HDC dc, DWORD layout);
DWORD GetLayout(HDC dc);
bool SetBrushOrgEx(HDC dc, Integer x, Integer y, TPoint* old = nullptr);

bool SetViewportOrgEx(HDC dc, Integer x, Integer y, TPoint* old = nullptr);
bool GetViewportOrgEx(HDC dc, TPoint& origin);
bool OffsetViewportOrgEx(HDC dc, Integer dx, Integer dy, TPoint* old = nullptr);
bool SetWindowOrgEx(HDC dc, Integer x, Integer y, TPoint* old = nullptr);
bool GetWindowOrgEx(HDC dc, TPoint& origin);
bool LPtoDP(HDC dc, TPoint* points, Integer count);
bool DPtoLP(HDC dc, TPoint* points, Integer count);

// ---- Clipping ------------------------------------------------------------------------------------

Integer IntersectClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
Integer ExcludeClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
// A copy of the region (device coordinates) becomes the clip; 0 removes every clip.
Integer SelectClipRgn(HDC dc, HRGN region);
Integer ExtSelectClipRgn(HDC dc, HRGN region, Integer mode);
Integer OffsetClipRgn(HDC dc, Integer dx, Integer dy);
// Bounding box of what can be drawn, in logical coordinates.
Integer GetClipBox(HDC dc, TRect& rect);
// 1 and a copy of the clip in region when there is one, 0 when there is none, -1 on error.
Integer GetClipRgn(HDC dc, HRGN region);
bool PtVisible(HDC dc, Integer x, Integer y);
bool RectVisible(HDC dc, const TRect& rect);

HRGN CreateRectRgn(Integer left, Integer top, Integer right, Integer bottom);
HRGN CreateRectRgnIndirect(const TRect& rect);
Integer CombineRgn(HRGN dest, HRGN src1, HRGN src2, Integer mode);
Integer OffsetRgn(HRGN region, Integer dx, Integer dy);
Integer GetRgnBox(HRGN region, TRect& rect);
bool SetRectRgn(HRGN region, Integer left, Integer top, Integer right, Integer bottom);
bool PtInRegion(HRGN region, Integer x, Integer y);
bool RectInRegion(HRGN region, const TRect& rect);
bool EqualRgn(HRGN a, HRGN b);
// The region's pixels, for the window layer (nil for a bad handle).
const TRegion* GetRegionData(HRGN region);

// ---- Drawing -------------------------------------------------------------------------------------

// brush may be a handle or a system colour index + 1 (the platform's convention).
Integer FillRect(HDC dc, const TRect& rect, HBRUSH brush);
Integer FrameRect(HDC dc, const TRect& rect, HBRUSH brush);
bool InvertRect(HDC dc, const TRect& rect);
bool FillRgn(HDC dc, HRGN region, HBRUSH brush);
bool PatBlt(HDC dc, Integer x, Integer y, Integer width, Integer height, DWORD rop);
bool MoveToEx(HDC dc, Integer x, Integer y, TPoint* old = nullptr);
bool GetCurrentPositionEx(HDC dc, TPoint& position);
// Draws from the current position to (x, y), the end point excluded.
bool LineTo(HDC dc, Integer x, Integer y);
bool Polyline(HDC dc, const TPoint* points, Integer count);
bool Polygon(HDC dc, const TPoint* points, Integer count);
// Pen outline inside [left, right) x [top, bottom), brush inside the outline.
bool Rectangle(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
bool RoundRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom, Integer width, Integer height);
bool Ellipse(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
TColorRef SetPixel(HDC dc, Integer x, Integer y, TColorRef color);
// The pixel's colour; CLR_INVALID outside the clip or the surface.
constexpr TColorRef CLR_INVALID = 0xFFFFFFFF;
TColorRef GetPixel(HDC dc, Integer x, Integer y);

// ---- Text ----------------------------------------------------------------------------------------

bool TextOut(HDC dc, Integer x, Integer y, const String& text);
// rect (logical) is the clip or opaque rectangle for ETO_CLIPPED / ETO_OPAQUE.
bool ExtTextOut(HDC dc, Integer x, Integer y, UINT options, const TRect* rect, const String& text);
bool GetTextExtentPoint32(HDC dc, const String& text, TSize& size);
bool GetTextMetrics(HDC dc, TTextMetric& metrics);
// The face name the DC's font asked for.
String GetTextFace(HDC dc);
// Draws (or with DT_CALCRECT measures) text in rect; returns the text height (with DT_VCENTER
// or DT_BOTTOM: the offset from rect.Top to the bottom of the text), 0 on failure.
Integer DrawText(HDC dc, const String& text, TRect& rect, UINT format);
// DrawText for callers that ask for the shown text back (DT_MODIFYSTRING with an ellipsis).
Integer DrawText(HDC dc, String& text, TRect& rect, UINT format, bool modifyString);

// ---- Frames --------------------------------------------------------------------------------------

bool DrawEdge(HDC dc, TRect& rect, UINT edge, UINT flags);
bool DrawFrameControl(HDC dc, TRect& rect, UINT type, UINT state);
// A dotted frame drawn by inverting pixels: a second call on the same rectangle removes it.
bool DrawFocusRect(HDC dc, const TRect& rect);

// ---- Blits and gradients -------------------------------------------------------------------------

bool BitBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX,
            Integer srcY, DWORD rop);
// Nearest-pixel scaling; a negative width or height mirrors.
bool StretchBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX,
                Integer srcY, Integer srcWidth, Integer srcHeight, DWORD rop);
// Copies every source pixel that is not `transparent`.
bool TransparentBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src,
                    Integer srcX, Integer srcY, Integer srcWidth, Integer srcHeight, TColorRef transparent);
bool AlphaBlend(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX,
                Integer srcY, Integer srcWidth, Integer srcHeight, BLENDFUNCTION blend);

// Rectangle gradients (GRADIENT_FILL_RECT_H / _V) with GRADIENT_RECT meshes. Returns false and
// draws nothing while gradients are switched off.
bool GradientFill(HDC dc, const TRIVERTEX* vertices, Cardinal vertexCount, const void* mesh,
                  Cardinal meshCount, UINT mode);
// The availability switch of GradientFill (on by default): tests turn it off to see the
// painting of a platform without it.
bool GradientFillAvailable();
void SetGradientFillAvailable(bool available);

// ---- Refused handles ------------------------------------------------------------------------------

// A debug build (VCL_ENABLE_ASSERTS) reports each handle this layer refuses: a device context, or
// an object selected or deleted, that names nothing alive (freed, or never made). Such a call
// fails quietly otherwise, and the painting it was part of just goes missing. The default
// reporter writes a line to stderr; a test may set its own (nil puts the default back). Returns
// the previous one. Release builds do not look.
using TRefusedHandleReporter = void (*)(const char* what, HGDIOBJ handle);
TRefusedHandleReporter SetRefusedHandleReporter(TRefusedHandleReporter reporter);

// ---- Saving -------------------------------------------------------------------------------------

// Writes the DC's area (or a bitmap) as a PNG file; false when it cannot be written.
bool SaveDCToPng(HDC dc, const String& fileName);
bool SaveBitmapToPng(HBITMAP bitmap, const String& fileName);

// ---- Direct Cairo drawing -------------------------------------------------------------------------

// A Cairo context on the DC's surface for drawing in logical coordinates: the transformation
// (origins, mirroring, the area's offset) and the clip are set, anti-aliasing is off. The
// surface is marked dirty when the scope ends. Get() is nil for a bad DC.
class TDcCairoScope {
 public:
  explicit TDcCairoScope(HDC dc);
  ~TDcCairoScope();
  TDcCairoScope(const TDcCairoScope&) = delete;
  TDcCairoScope& operator=(const TDcCairoScope&) = delete;
  cairo_t* Get() const { return FCairo; }

 private:
  cairo_t* FCairo = nullptr;
  cairo_surface_t* FSurface = nullptr;
};

}  // namespace vcl
