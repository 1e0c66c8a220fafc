// Fixed cell looks: the rules behind the indicator frames, the styled elements, the pressed
// offset and the hot buttons.
#include "grid/control/FixedCellLook.h"

namespace VnDBGrids {

Integer IndicatorFrameOf(bool currentRow, TDataSetState state, bool multiSelected, bool anchor, bool customStyle) {
  Integer frame = -1;
  if (!currentRow) {
    frame = multiSelected ? 3 : -1;
  } else if (state == dsEdit) {
    frame = 1;
  } else if (state == dsInsert) {
    frame = 2;
  } else if (state == dsBrowse && multiSelected) {
    frame = 4;
  } else {
    frame = 0;
  }
  // A custom style has no pictures for the anchor.
  if (anchor && !customStyle) {
    if (frame == -1) return 6;
    if (frame == 3) return 7;
  }
  return frame;
}

TThemedGrid StyledFixedCellElement(TGridDrawingStyle style, TFixedCellState state) {
  // Normal, pressed, hot per drawing style; disabled cells draw as normal ones.
  static constexpr TThemedGrid elements[3][3] = {
      {tgClassicFixedCellNormal, tgClassicFixedCellPressed, tgClassicFixedCellHot},
      {tgFixedCellNormal, tgFixedCellPressed, tgFixedCellHot},
      {tgGradientFixedCellNormal, tgGradientFixedCellPressed, tgGradientFixedCellHot}};
  const Integer kind = state == fcsPressed ? 1 : state == fcsHot ? 2 : 0;
  const Integer row = style == gdsThemed ? 1 : style == gdsGradient ? 2 : 0;
  return elements[row][kind];
}

bool PressedOffsetApplies(bool styled, TGridDrawingStyle style, bool themed, bool gradient, bool gradientHotTrack) {
  if (styled && style == gdsClassic) return true;
  if (themed) return false;
  return !(gradient && gradientHotTrack);
}

THotButtons ResolveHotButtons(THotButtons hotButtons, TFixedStyle fixedStyle) {
  if (hotButtons != hbAuto) return hotButtons;
  switch (fixedStyle) {
    case fsDefault:
    case fsSoft: return hbBump;
    case fsNice:
    case fsFlat: return hbRaised;
    case fsGreat:
    case fsGray: return hbLowered;
    default: return hbTile;
  }
}

bool IsRaised3DFixedStyle(TFixedStyle style) {
  return style == fsSoft || style == fsGreat || style == fsGray || style == fsFine || style == fsMild;
}

bool IsSoftEdgeFixedStyle(TFixedStyle style) { return style == fsFlat || style == fsGray || style == fsMild; }

}  // namespace VnDBGrids
