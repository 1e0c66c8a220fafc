// Window messages about the grid's window: font, reading direction, 3-D look, showing, moving
// and sizing, erasing, the cursor, the designer's hit test, and the non-client area with the
// room the search panel takes. Actions go to the data link.
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "platform/ui/Application.h"
#include "platform/ui/Cursors.h"

namespace VnDBGrids {

void TVnCustomDBGrid::CMFontChanged(TMessage& message) {
  Inherited(message);
  BeginLayout();
  auto end = Finally([this] { EndLayout(); });
  if (FColumns)
    for (Integer i = 0; i < FColumns->Count(); ++i) FColumns->GetColumn(i)->RefreshDefaultFont();
}

void TVnCustomDBGrid::CMBiDiModeChanged(TMessage& message) {
  Inherited(message);
  // The floating forms of the popup editors read the same way as the grid.
  for (Integer i = 0; i < ComponentCount(); ++i)
    if (auto* grid = dynamic_cast<TVnCustomDBGrid*>(Components(i)); grid && grid->Parent())
      grid->Parent()->SetBiDiMode(BiDiMode());
  Synchronize();
  UpdateSearchPanel();
}

void TVnCustomDBGrid::CMCtl3DChanged(TMessage& message) {
  Inherited(message);
  UpdateHorzFlatSB();
  UpdateSearchPanel();
}

void TVnCustomDBGrid::CMShowingChanged(TMessage& message) {
  Inherited(message);
  if (IsDesigning() && Showing()) UpdateBorder(false);
  // A filter (or any change) that came before the window: the lists catch up once the grid
  // shows; the totals followed at once (a grid not showing works them out at once).
  if (Showing() && FDataChangedWithoutWindow) {
    FTotalsFollowedWithoutWindow = true;
    DataChanged();
  }
}

void TVnCustomDBGrid::WMMove(TWMMove& message) {
  Inherited(message);
  UpdateSearchPanel();
}

void TVnCustomDBGrid::WMSize(TWMSize& message) {
  auto alive = AliveToken();
  Inherited(message);
  if (!*alive) return;
  // A pending edit goes to its field; a field that refuses it must not break the sizing, so its
  // error is reported and the editor keeps the text.
  try {
    if (FDataLink && FDataLink->Active()) FDataLink->UpdateRecord();
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
  StretchGrid();
  if (FUpdateLock > 0 && FSelectLock == 0) return;
  UpdateRowCount();
  UpdateScrollBar();
  UpdateHorzFlatSB();
  UpdateSearchPanel();
  if (!DoubleBuffered()) {
    if (ClientHeight() <= GetTitleHeight()) InvalidateTitles();
    InvalidateTotals();
  }
  InvalidateBorder();
  InvalidateCorner();
  InvalidateEditor();
}

void TVnCustomDBGrid::WMEraseBkgnd(TWMEraseBkgnd& message) {
  // The cells cover the background.
  message.Result = 1;
}

// WM_PAINT of a double-buffered grid, right to left as well, goes through the platform's
// buffered painting, which mirrors the buffer with the window.

void TVnCustomDBGrid::WMSetCursor(TWMSetCursor& message) {
  const bool customized = FColumns && FColumns->State() == csCustomized;
  if (!IsDesigning() || (FDataLink && (customized || (FDataLink->Active() && !FDataLink->DefaultFields())))) {
    Inherited(message);
    return;
  }
  vcl::SetCursor(CursorHandle(crArrow));
  message.Result = 1;
}

// Column sizing at design time works on customized columns of an open dataset only; a click on
// an expand button goes through to the grid.
void TVnCustomDBGrid::CMDesignHitTest(TCMDesignHitTest& message) {
  Inherited(message);
  const bool customized = FColumns && FColumns->State() == csCustomized;
  if (message.Result == 1) {
    if (!FDataLink || (!customized && (FDataLink->DefaultFields() || !FDataLink->Active()))) message.Result = 0;
  } else if (FDataLink && FDataLink->Active() && customized) {
    TVnColumn* column = nullptr;
    const TPoint point = message.Pos();
    if (PtInExpandButton(point.X, point.Y, column) && column && column->HasExpandableButton()) message.Result = 1;
  }
}

void TVnCustomDBGrid::WMNCCalcSize(TWMNCCalcSize& message) {
  Inherited(message);
  TNCCalcSizeParams* params = message.CalcSizeParams();
  if (!params || !SearchPanelVisible()) return;
  TRect& client = params->rgrc[0];
  if (FSearch->PanelOnTop())
    client.Top = std::min(client.Top + FSearchPanelHeight, client.Bottom);
  else
    client.Bottom = std::max(client.Bottom - FSearchPanelHeight, client.Top);
}

void TVnCustomDBGrid::WMNCPaint(TWMNCPaint& message) {
  Inherited(message);
  InvalidateBorder();
  InvalidateCorner();
}

bool TVnCustomDBGrid::ExecuteAction(TBasicAction* action) { return FDataLink && FDataLink->ExecuteAction(action); }

bool TVnCustomDBGrid::UpdateAction(TBasicAction* action) { return FDataLink && FDataLink->UpdateAction(action); }

}  // namespace VnDBGrids
