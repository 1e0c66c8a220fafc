// The frames of fixed cells in the plain (not themed) looks: black separating lines, the line
// above the first total row, the leading line of a right-to-left grid, and the raised edges
// that each fixed style gives a cell with both line options.
#include "grid/control/DBGrid.h"

namespace VnDBGrids {

namespace {

bool FrameStyleRaised3D(TFixedStyle style) {
  return style == fsSoft || style == fsGreat || style == fsGray || style == fsFine || style == fsMild;
}

// The styles whose edges are soft, and that draw a plain frame on a coloured fixed area.
bool FrameStyleSoft(TFixedStyle style) { return style == fsFlat || style == fsGray || style == fsMild; }

}  // namespace

void TVnCustomDBGrid::DrawCellFrame(TRect rect, Integer dataRow) {
  if (FCellLook.Themed) return;
  TCanvas* canvas = Canvas();
  const Integer rl = FOptions.Contains(dgRowLines) ? 1 : 0;
  const Integer cl = FOptions.Contains(dgColLines) ? 1 : 0;
  const bool bothLines = rl == 1 && cl == 1;
  const TFixedStyle style = FFixedStyle;

  if (!bothLines || style == fsDefault || style == fsNice || style == fsFlat) {
    if (rl) DrawCellLine(clBlack, TRect(rect.Left - cl, rect.Bottom + cl, rect.Right + cl, rect.Bottom + cl + 1));
    if (cl) DrawCellLine(clBlack, TRect(rect.Right + rl, rect.Top - rl, rect.Right + rl + 1, rect.Bottom + 2 * rl));
  }
  const TColor line = bothLines ? GetFixedLineColor() : clBlack;
  const Integer blankRow = inherited::RowCount() - FTitleOffset - FTotalOffset;
  // The first total row is set off from the blank row above it.
  if (rl && dataRow == blankRow + 1)
    DrawCellLine(line, TRect(rect.Left - cl, rect.Top - cl - 1, rect.Right + cl + 1, rect.Top - cl));
  // A mirrored grid also closes the cell on its leading side.
  if (cl && canvas->CanvasOrientation() == coRightToLeft)
    DrawCellLine(line, TRect(rect.Left - rl - 1, rect.Top - rl, rect.Left - rl, rect.Bottom + 2 * rl));
  if (!bothLines) return;

  InflateRect(rect, 1, 1);
  const HDC dc = canvas->Handle();
  if (FrameStyleRaised3D(style)) {
    TRect outer = rect;
    InflateRect(outer, 1, 1);
    const bool outerEdge = style == fsSoft || style == fsGreat || style == fsGray;
    DrawEdge(dc, outer, outerEdge ? BDR_RAISEDOUTER : BDR_RAISEDINNER, BF_BOTTOMRIGHT);
  }
  if (FCellLook.Gradient && FrameStyleSoft(style)) return;
  // GAP: the edges of total cells that span their column lines and the frames of total boxes
  // come with the total cells; the edges of pressed and hot title buttons with the mouse
  // tracking of the titles.
  if (FixedColor() != clBtnFace && FrameStyleSoft(style)) {
    canvas->FrameRect(rect);
    return;
  }
  TRect edge = rect;
  DrawEdge(dc, edge, BDR_RAISEDINNER, BF_BOTTOMRIGHT | (style >= fsNice ? UINT(BF_FLAT) : 0u));
  edge = rect;
  DrawEdge(dc, edge, BDR_RAISEDINNER, BF_TOPLEFT | (FrameStyleSoft(style) ? UINT(BF_SOFT) : 0u));
}

}  // namespace VnDBGrids
