/*
 * Places one item's text for the list controls, using the text's measured extent to find its left
 * or right start and to centre it vertically.
 */
#include "platform/stdctrls/ListItemText.h"

namespace vcl {

void DrawDefaultItemText(TCanvas* canvas, const TRect& rect, const String& text, Integer margin, bool rightToLeft) {
  const TSize size = canvas->TextExtent(text);
  // Right to left, with Right 100, margin 2 and a text 30 wide: x is 100 - 2 - 30 = 68.
  const Integer x = rightToLeft ? rect.Right - margin - size.cx : rect.Left + margin;
  const TBrushStyle style = canvas->Brush()->Style();
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextRect(rect, x, rect.Top + (rect.Height() - size.cy) / 2, text);
  canvas->Brush()->SetStyle(style);
}

}  // namespace vcl
