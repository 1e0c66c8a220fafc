// Title cell layout: the title button, image, sort marker and sort arrow rectangles.
#include "grid/control/TitleCellLayout.h"

#include <algorithm>

namespace VnDBGrids {

TRect SplitTitleButton(TRect& textRect, const TRect& fullRect, Integer buttonWidth) {
  // The button always spans fullRect from top to bottom, and textRect loses buttonWidth at its
  // right. For example, textRect 0..100 with buttonWidth 16 leaves the text at 0..84 and puts the
  // button at 84..fullRect.Right. If textRect is narrower than the button, nothing changes.
  if (buttonWidth <= 0 || textRect.Width() < buttonWidth) return TRect();
  textRect.Right -= buttonWidth;
  return TRect(textRect.Right, fullRect.Top, fullRect.Right, fullRect.Bottom);
}

TRect PlaceTitleImage(TRect& textRect, Integer imageWidth, Integer distance, bool centred) {
  TRect imageRect = textRect;
  // The image rectangle is cut to the image plus the gap, but never reaches past textRect's right
  // edge, even when the text is narrower than the image.
  imageRect.Right = std::min(imageRect.Right, textRect.Left + imageWidth + distance);
  textRect.Left += imageWidth + distance;
  if (centred) {
    // Whatever width is left after the image is split evenly around it. For example, textRect
    // 0..100 with image 16 and distance 4 gives textRect.Left 20 and rest 80, so the image moves
    // by 40. textRect then ends where it starts.
    const Integer rest = std::max<Integer>(textRect.Width(), 0);
    OffsetRect(imageRect, rest / 2, 0);
    textRect.Right = textRect.Left;
  }
  return imageRect;
}

TRect PlaceTitleMarker(TRect& textRect, const TTitleMarkerInput& in) {
  TRect markerRect = textRect;
  textRect.Right -= in.Distance + in.MarkerWidth;
  // With the default margin of 2, the marker starts at least 2 pixels inside the text's left edge.
  // Otherwise it starts at the new right end of the text.
  markerRect.Left = std::max(in.Margin == 2 ? markerRect.Left + 2 : markerRect.Left, textRect.Right);
  // With no auto-alignment, or with a right-aligned caption, the marker keeps the full strip at
  // the right end.
  if (!in.AutoAlign || in.Alignment == taRightJustify) return markerRect;
  Integer markerX = 0;
  if (in.Alignment == taLeftJustify)
    markerX = textRect.Left + in.CaptionWidth + 2 * in.Margin + 1;
  else
    markerX = textRect.Left + textRect.Width() / 2 + in.CaptionWidth / 2 + in.Margin + 1;
  // The marker moves next to the caption only when that spot lies left of the right-end position.
  // A caption too wide for the room leaves the marker at the right end.
  if (markerX < textRect.Right) {
    // A centred caption moves right so that it stays centred over the marker's left.
    if (in.Alignment == taCenter) textRect.Left += textRect.Right - markerX;
    textRect.Right = markerX;
    markerRect.Left = markerX;
  }
  // Either way, the marker rectangle is MarkerWidth + 2 wide from its left edge.
  markerRect.Right = markerRect.Left + in.MarkerWidth + 2;
  if (in.RightToLeft) OffsetRect(markerRect, 2, 0);
  return markerRect;
}

bool TitleMarkerAbove(const TRect& textRect, const TTitleMarkerInput& in) {
  const Integer beside = textRect.Width() - in.Distance - in.MarkerWidth;
  // Both tests must hold. The room left beside the marker must be too small for the caption plus
  // both margins, and also less than half the text width.
  return beside < in.CaptionWidth + 2 * in.Margin && beside < textRect.Width() / 2;
}

TRect SortArrowAboveRect(const TRect& textRect, Integer cellTop, Integer arrowWidth, Integer arrowHeight) {
  const Integer left = textRect.Left + (textRect.Width() - arrowWidth) / 2;
  return TRect(left, cellTop, left + arrowWidth, cellTop + arrowHeight + 1);
}

TRect SortArrowRect(const TRect& markerRect, Integer glyphTop, TSize markerSize, Integer markerIndex, Integer centreY,
                    Integer margin, bool rightToLeft) {
  TRect r;
  if (rightToLeft) {
    r.Right = markerRect.Right + margin - 2;
    r.Left = r.Right - markerSize.cx - 1;
  } else {
    r.Left = markerRect.Left + 2 - margin;
    r.Right = r.Left + markerSize.cx + 1;
  }
  r.Top = glyphTop;
  r.Bottom = glyphTop + markerSize.cy + 1;
  // For index 0 or 1, the band is centreY-2..centreY+4. Even indexes take a 6-pixel band starting
  // 1 pixel above the glyph's top, and odd indexes one ending 1 pixel below its bottom.
  if (markerIndex <= 1) {
    r.Top = centreY - 2;
    r.Bottom = centreY + 4;
  } else if (markerIndex % 2 == 0) {
    r.Bottom = r.Top + 5;
    r.Top -= 1;
  } else {
    r.Top = r.Bottom - 5;
    r.Bottom += 1;
  }
  return r;
}

Integer TitleButtonGlyph(bool filterButton, bool filtered, bool dropDownButton, bool expanded, bool mirrored) {
  // The filter button takes precedence over the drop-down button, and both take precedence over
  // the expand triangle.
  if (filterButton) return filtered ? 21 : 20;
  if (dropDownButton) return 9;
  // Right triangle: the column opens to the right; left: it closes.
  return (expanded != mirrored) ? 10 : 11;
}

}  // namespace VnDBGrids
