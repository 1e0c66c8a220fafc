// The grid's scroll bars. The vertical bar tells where the current record is, never how many
// rows the grid has (the grid only buffers the visible records): under a forced sequence from
// the grid's own numbering, on a sequenced dataset from RecNo and RecordCount, and on any other
// dataset as beginning, middle or end. Older systems without themes use the flat scroll bars.
#include <algorithm>

#include "base/VktGraphThemes.h"
#include "grid/control/DBGrid.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/SystemMetrics.h"

namespace VnDBGrids {

namespace {

bool HasVerticalStyle(TScrollStyle style) { return style == ssVertical || style == ssBoth; }
bool HasHorizontalStyle(TScrollStyle style) { return style == ssHorizontal || style == ssBoth; }

bool SameBarInfo(const TScrollInfo& a, const TScrollInfo& b) {
  return a.nMin == b.nMin && a.nMax == b.nMax && a.nPage == b.nPage && a.nPos == b.nPos;
}

}  // namespace

void TVnCustomDBGrid::UpdateFlatSBMode() {
  bool flat = false;
  if (HandleAllocated() && !UseRightToLeftScrollBar() && !ThemesEnabled() && !VktGraph::IsVista() &&
      !((FScrollProp->WinXPMode() || ComCtl6Available()) && CheckWin32Version(5, 1)))
    flat = InitializeFlatSB(Handle());
  FFlatSBMode = flat;
  FScrollProp->UpdateFlatSB();
}

void TVnCustomDBGrid::UpdateHorzFlatSB() {
  if (!HasHorizontalStyle(FScrollBars) || !HandleAllocated() || !FFlatSBMode) return;
  TScrollInfo info;
  info.fMask = SIF_ALL;
  FlatSB_GetScrollInfo(Handle(), SB_HORZ, info);
  const bool autoHidden = HasHorizontalStyle(FScrollProp->AutoHidden());
  const Integer columnsWidth = GetColumnsWidth();
  if (autoHidden && ClientWidth() >= columnsWidth) {
    info.nMin = info.nMax = 0;
    info.nPage = 0;
  }
  // A bar that is to stay gets a range (it shows disabled while there is nothing to scroll).
  if (autoHidden && info.nMin == info.nMax && FDataLink->Active() && ClientWidth() < columnsWidth) info.nMax = 127;
  if (!autoHidden && info.nMin == info.nMax) info.nMax = 127;
  FlatSBSetScrollInfo(Handle(), SB_HORZ, info, true);
  ShowScrollBar(Handle(), SB_HORZ, false);
  if (info.nMin == info.nMax) return;
  Integer width = 0;
  if (HasHorizontalStyle(FScrollProp->ThumbBar())) {
    Integer arrow = 0;
    FlatSB_GetScrollProp(Handle(), WSB_PROP_CXHSCROLL, arrow);
    width = ClientWidth() - 2 * arrow;
    if (ClientWidth() < columnsWidth && columnsWidth > 0) width = ClientWidth() * width / columnsWidth;
    width = std::max(width, 10);
  } else {
    width = GetSystemMetrics(SM_CXHTHUMB);
  }
  FlatSB_SetScrollProp(Handle(), WSB_PROP_CXHTHUMB, width, true);
}

void TVnCustomDBGrid::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  TScrollInfo old;
  old.fMask = SIF_ALL;
  if (!HasVerticalStyle(FScrollBars)) {
    if (IsDesigning()) return;
    // An empty bar.
    FlatSB_GetScrollInfo(Handle(), SB_VERT, old);
    TScrollInfo empty = old;
    empty.fMask = SIF_ALL;
    empty.nMin = empty.nMax = empty.nPos = 1;
    empty.nPage = 1;
    FlatSBSetScrollInfo(Handle(), SB_VERT, empty, true);
    return;
  }
  if (!FDataLink->Active()) return;
  FlatSB_GetScrollInfo(Handle(), SB_VERT, old);
  TScrollInfo info = old;
  info.fMask = SIF_ALL;
  TDataSet* dataSet = FDataLink->DataSet();
  const Integer vrc = GetVisibleRowCount();
  const bool thumbBar = HasVerticalStyle(FScrollProp->ThumbBar());
  const bool autoHidden = HasVerticalStyle(FScrollProp->AutoHidden());
  const bool flatHiding = FFlatSBMode && FFlatSBInit && autoHidden;
  const bool positioned = !dataSet->Active() || dataSet->State() == dsBrowse || dataSet->State() == dsEdit;
  // The bar of a counted range: hidden when everything fits (flat bars that hide), else never
  // collapsed unless it may hide.
  auto settleRange = [&](Integer count) {
    if (flatHiding && vrc >= count) {
      info.nMin = info.nMax = info.nPos = 1;
      info.nPage = 1;
    } else if (info.nMin >= info.nMax && !autoHidden) {
      info.nMax = info.nMin + 1;
    }
  };
  if (ForcedSequence()) {
    const Integer count = FRecCount;
    info.nMin = 1;
    if (thumbBar) {
      info.nPage = static_cast<Cardinal>(vrc);
      info.nMax = ScrollPageMode() ? vrc + (vrc + count - 1) / vrc - 1 : ScrollGridMode() ? count : count + vrc - 1;
    } else {
      info.nPage = 0;
      info.nMax = ScrollPageMode() ? (vrc + count - 1) / vrc : ScrollGridMode() ? count - vrc + 1 : count;
    }
    if (positioned) {
      if (FDataLink->Bof()) SetupRecNumber(count < 2 ? count : 1);
      if (FDataLink->Eof()) SetupRecNumber(count);
      const Integer active = FDataLink->ActiveRecord();
      info.nPos = ScrollPageMode() ? (FRecNumber + 2 * vrc - active - 2) / vrc
                  : ScrollGridMode() ? FRecNumber - active
                                     : FRecNumber;
    }
    settleRange(count);
  } else if (dataSet->IsSequenced()) {
    const Integer count = dataSet->RecordCount();
    info.nMin = 1;
    if (thumbBar) {
      info.nPage = static_cast<Cardinal>(vrc);
      info.nMax = count + vrc - 1;
    } else {
      info.nPage = 0;
      info.nMax = count;
    }
    if (positioned) info.nPos = dataSet->RecNo();
    settleRange(count);
  } else {
    // Without record numbers: the beginning (0), the middle (2) or the end (4).
    info.nMin = 0;
    info.nPage = thumbBar ? 2 : 0;
    info.nMax = thumbBar ? 5 : 4;
    info.nPos = FDataLink->Bof() ? 0 : FDataLink->Eof() ? info.nMax : 2;
    const Integer rowHeight = std::max(GetRowHeight(), 1);
    if (flatHiding && vrc < (ClientHeight() - GetTitleHeight() - GetTotalHeight()) / rowHeight) info.nMax = info.nMin;
  }
  if (!SameBarInfo(info, old))
    FlatSBSetScrollInfo(Handle(), SB_VERT, info, true);
  else if (Visible())
    Perform(WM_NCPAINT, 0, 0);
}

}  // namespace VnDBGrids
