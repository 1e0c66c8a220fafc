// What list boxes and combo boxes share in their looks: the colours of items in the classic,
// themed and custom-style looks, the frame of a themed or styled list, and the drop-down arrow.
#pragma once
#include "platform/gfx/Canvas.h"
#include "platform/ui/Controls.h"

namespace vcl {

enum TListLookKind { llClassic, llThemed, llStyled };

// The colours of a list's items; ready for painting (the style's versions of system colours).
// Classic and themed lists use exactly the control's Color and clHighlight, so that a
// descendant may recolour those pixels; a custom style uses its list or combo-box colours where
// the control's StyleElements let it.
struct TListLook {
  TListLookKind Kind = llClassic;
  TColor Back = clWindow;
  TColor Text = clWindowText;
  TColor SelBack = clHighlight;
  TColor SelText = clHighlightText;
  TColor DisabledText = clGrayText;
};

// The look of a list box's items (combo: of a combo box's).
TListLook ListLookFor(TWinControl* control, bool combo = false);

// The frame of a list in the themed and styled looks: a line in the edit element's border
// colour for the control's state, and for a two-pixel client edge the list's background inside
// it. Classic frames stay as the window draws them.
void PaintListFrame(TWinControl* control, const TListLook& look);

// The black triangle of a drop-down button, centred in r, in colour.
void DrawDropArrow(TCanvas* canvas, const TRect& r, TColor color, Integer size);

// A canvas on a DC for the time of a drawing (the DC is left as it was).
class TDcCanvas {
 public:
  explicit TDcCanvas(HDC dc);
  ~TDcCanvas();
  TDcCanvas(const TDcCanvas&) = delete;
  TDcCanvas& operator=(const TDcCanvas&) = delete;
  TCanvas* operator->() const { return FCanvas; }
  TCanvas* Get() const { return FCanvas; }

 private:
  HDC FDC;
  Integer FSaved;
  TCanvas* FCanvas;
};

// Puts dc into a control's canvas for the time of a drawing and gives the canvas back as it
// was (a canvas may be painting already when an item is drawn into another window's DC).
class TCanvasHandleScope {
 public:
  TCanvasHandleScope(TCanvas* canvas, HDC dc);
  ~TCanvasHandleScope();
  TCanvasHandleScope(const TCanvasHandleScope&) = delete;
  TCanvasHandleScope& operator=(const TCanvasHandleScope&) = delete;

 private:
  TCanvas* FCanvas;
  HDC FOld;
};

}  // namespace vcl
