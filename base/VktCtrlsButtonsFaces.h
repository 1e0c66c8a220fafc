// What the pack's three buttons share of their face painting: the face insets, the frames in a
// custom style's colours, and the style element whose text colour a styled caption takes.
#pragma once
#include "base/VktGraph.h"
#include "platform/styles/StyleServices.h"

namespace VktCtrls::button_faces {
using namespace vcl;
using VktGraph::TVkGradient;

// Insets and frame kind handed to the gradient's back fills.
struct TFaceInsets {
  Integer Bevel = 0;
  Integer Space = 0;
  bool Soft = false;
};

// The push and bitmap buttons' face insets.
TFaceInsets PushFaceInsets(bool fine, bool flat, bool isDefault, bool down);

// The colours a custom style gives button frames: its panel colour and the edge highlight and
// shadow of its panel bevel.
struct TStyleFrameColors {
  TColor Panel = clBtnFace;
  TColor Highlight = clBtnHighlight;
  TColor Shadow = clBtnShadow;
};
TStyleFrameColors StyleFrameColors(TCustomStyleServices* services);

// A one-pixel frame: topLeft on the top and left, bottomRight on the bottom and right; r
// shrinks by one pixel.
void Frame(TCanvas* canvas, TRect& r, TColor topLeft, TColor bottomRight);

// The element a styled caption takes its colour from: the disabled push button, else the
// grid's fixed cell (pressed, hot or normal), its gradient form while the gradient paints one.
TThemedElementDetails CaptionElement(TVkGradient* gradient, bool disabled, bool down, bool hot);

// The fine theme's edge of a hot tool-bar button over its content rectangle r: the hot push
// button around it (ftBorder) or under it (ftUnderline); before Vista the underline is the hot
// header item, one pixel lower.
void DrawFineHotEdge(TCustomStyleServices* services, HDC dc, TRect& r, VktGraph::TFineTheme fineTheme,
                     Cardinal ppi);

// The element's text colour, or fallback when the style defines none.
TColor ElementTextColor(TCustomStyleServices* services, const TThemedElementDetails& details, TColor fallback);

// Draws the push and bitmap buttons' frames and face (classic frame already drawn): the styled
// frames and style face under a custom style, else the gradient face while it is active.
void DrawPushFace(TCanvas* canvas, TControl* button, TVkGradient* gradient, bool styleActive, bool applyTheme,
                  bool fine, bool flat, bool isDefault, bool down, bool hot);

}  // namespace VktCtrls::button_faces
