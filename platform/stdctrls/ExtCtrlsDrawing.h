// Drawing shared by the containers and shapes: 3D frames, the background colour a control
// shows in the current look, and the erase that fills it.
#pragma once
#include "platform/gfx/Canvas.h"
#include "platform/ui/Controls.h"

namespace vcl {

// Draws `width` nested one-pixel frames, top and left in topColor, bottom and right in
// bottomColor, and shrinks rect by width on every side.
void Frame3D(TCanvas* canvas, TRect& rect, TColor topColor, TColor bottomColor, Integer width);

// The size of text in font, measured on the screen (no window needed).
TSize MeasureText(TFont* font, const String& text);

// The character height (tmHeight) of font, measured on the screen.
Integer FontCharHeight(TFont* font);

// The colour a container's background shows: under a custom style with seClient the style's
// panel colour, else the style's version of the control's Color.
TColor ResolvedBackgroundColor(TControl* control);

// True when the control lets its parent's background show: ParentBackground on and the
// control drawn themed or styled (classic drawing always fills the colour).
bool ShowsParentBackground(TWinControl* control);

// The erase of a container: the parent's background where it shows through, else exactly the
// resolved colour. A double-buffered control fills only its memory bitmap (dc == lParam).
// Answers 1, as an erase that handled the background.
LRESULT EraseContainerBackground(TWinControl* control, HDC dc, LPARAM lParam);

}  // namespace vcl
