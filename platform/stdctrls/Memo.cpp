/*
 * Keeps a multi-line edit and its string list of lines in step both ways, and drives its scroll
 * bars. Change copies the buffer text into FLines. A change to the list goes through
 * TMemoStrings::Changed to LinesChanged, which writes the list's text back with SetText. The
 * shared FSyncing flag stops either direction from echoing into the other. Scroll-bar style and
 * wrapping are set as window style bits in CreateParams, so changing them on a live window
 * recreates it; scroll messages and the wheel move TopLine or ScrollX through ScrolledPosition.
 */
#include "platform/stdctrls/Memo.h"

#include <algorithm>

namespace vcl {

// The list's own notification runs first, so the memo reads the already updated text.
void TMemoStrings::Changed() {
  inherited::Changed();
  FMemo->LinesChanged();
}

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), FLines(new TMemoStrings(this)) {
  SetMultiline(true);
  SetAutoSelect(false);
  FControlStyle.Exclude(csFixedHeight);
  FWidth = 185;
  FHeight = 89;
}

TCustomMemo::~TCustomMemo() { delete FLines; }

void TCustomMemo::SetScrollBars(TScrollStyle value) {
  if (value == FScrollBars) return;
  FScrollBars = value;
  // The style bits are applied only when the window is created, so an existing window is
  // recreated; without a handle, the next creation picks the value up.
  if (HandleAllocated()) RecreateWnd();
  ScrollCaret();
}

void TCustomMemo::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  if (HandleAllocated()) RecreateWnd();
  ScrollCaret();
  Invalidate();
}

bool TCustomMemo::WrapsLines() {
  // A horizontal scroll bar scrolls long lines instead.
  return FWordWrap && FScrollBars != ssHorizontal && FScrollBars != ssBoth;
}

void TCustomMemo::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // Wrapping only happens when the edit does not scroll sideways, so ES_AUTOHSCROLL has to go.
  if (WrapsLines()) params.Style &= ~ES_AUTOHSCROLL;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) params.Style |= WS_VSCROLL;
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) params.Style |= WS_HSCROLL;
  if (WantReturns()) params.Style |= ES_WANTRETURN;
}

void TCustomMemo::CreateWnd() {
  inherited::CreateWnd();
  UpdateScrollBars();
}

void TCustomMemo::Change() {
  // With FSyncing set, the list's Changed reaches LinesChanged, which returns at once instead of
  // writing the text back. The catch clears the flag so a throwing SetText cannot leave syncing
  // stuck on.
  if (!FSyncing) {
    FSyncing = true;
    try {
      FLines->SetText(FBuffer.Text());
    } catch (...) {
      FSyncing = false;
      throw;
    }
    FSyncing = false;
  }
  // Runs in both cases, so OnChange also fires for changes that came from the Lines.
  inherited::Change();
}

void TCustomMemo::LinesChanged() {
  if (FSyncing) return;
  FSyncing = true;
  try {
    SetText(FLines->Text());
  } catch (...) {
    FSyncing = false;
    throw;
  }
  FSyncing = false;
}

void TCustomMemo::UpdateScrollBars() {
  if (!HandleAllocated() || FUpdatingBars) return;
  // Setting a range may change the frame and so the size: no second round from there.
  FUpdatingBars = true;
  const TRect r = FormattingRect();
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) {
    TScrollInfo info;
    info.fMask = SIF_ALL;
    // The range is in rows, from 0 to the last row index. The page is the number of whole rows
    // that fit: an 80-pixel rectangle with 16-pixel lines gives 5, and max keeps it at 1 when the
    // rectangle is shorter than a line.
    info.nMax = RowCount() - 1;
    info.nPage = static_cast<Cardinal>(std::max(1, r.Height() / LineHeight()));
    info.nPos = TopLine();
    SetScrollInfo(FHandle, SB_VERT, info, true);
  }
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) {
    TScrollInfo info;
    info.fMask = SIF_ALL;
    // The horizontal bar works in pixels: its range is the widest line and its page is the
    // rectangle's width.
    info.nMax = MaxLineWidth();
    info.nPage = static_cast<Cardinal>(std::max(1, r.Width()));
    info.nPos = ScrollX();
    SetScrollInfo(FHandle, SB_HORZ, info, true);
  }
  FUpdatingBars = false;
}

namespace {
// The new position a scroll-bar action asks for.
Integer ScrolledPosition(const TWMScroll& message, Integer pos, Integer line, Integer page, Integer last) {
  switch (message.ScrollCode()) {
    // No clamping happens here: a line up at position 0 yields -1, and the setters receive that
    // raw value.
    case SB_LINEUP: return pos - line;
    case SB_LINEDOWN: return pos + line;
    case SB_PAGEUP: return pos - page;
    case SB_PAGEDOWN: return pos + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return message.Pos();
    case SB_TOP: return 0;
    case SB_BOTTOM: return last;
    default: return pos;
  }
}
}  // namespace

void TCustomMemo::WMVScroll(TWMScroll& message) {
  const Integer page = std::max(1, FormattingRect().Height() / LineHeight());
  SetTopLine(ScrolledPosition(message, TopLine(), 1, page, RowCount() - 1));
}

void TCustomMemo::WMHScroll(TWMScroll& message) {
  // Horizontal lines step 8 pixels, and a page is the formatting rectangle's width.
  const Integer page = std::max(1, FormattingRect().Width());
  SetScrollX(ScrolledPosition(message, ScrollX(), 8, page, MaxLineWidth()));
}

bool TCustomMemo::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  if (inherited::DoMouseWheel(shift, wheelDelta, mousePos)) return true;
  // One notch away from the user (wheelDelta 120, one WHEEL_DELTA) gives TopLine - 3. Integer
  // division drops part notches: 60 gives 3*60/120 = 1 line. The method returns true even when the
  // inherited handler did not handle the wheel.
  SetTopLine(TopLine() - 3 * wheelDelta / WHEEL_DELTA);
  return true;
}

TPoint TCustomMemo::CaretPosition() const {
  const Integer caret = FBuffer.Caret();
  const Integer line = FBuffer.LineOf(caret);
  // X is the offset from the start of the caret's line, and Y is the line.
  return TPoint(caret - FBuffer.LineStart(line), line);
}

void TCustomMemo::SetCaretPosition(TPoint value) {
  const Integer line = std::max(0, std::min(value.Y, FBuffer.LineCount() - 1));
  const Integer column = std::max(0, std::min(value.X, FBuffer.LineLength(line)));
  SetSelStart(FBuffer.LineStart(line) + column);
}

}  // namespace vcl
