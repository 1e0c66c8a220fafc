/*
 * Draws and edits text itself, keeping the characters, the selection (anchor and caret) and the
 * undo step in FBuffer. User edits go through InsertChars and DeleteChars, which first ask
 * EditCanModify and then call TextChangedByUser to set Modified, scroll to the caret, repaint and
 * fire OnChange. Text set in code goes through AssignChars instead, which clears Modified.
 * FormattingRect, the rows, FScrollX and FTopLine map text positions to client points and back.
 * Paint draws each visible row, redraws the selected spans in the highlight colours, then draws a
 * one-pixel caret that a timer blinks while the edit has focus.
 */
#include "platform/stdctrls/Edit.h"

#include <algorithm>

#include "platform/gfx/TextMetrics.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Timers.h"

namespace vcl {

namespace {
// WMTimer checks for this id and passes timers with any other id on to the inherited handler.
constexpr NativeUInt CaretTimerId = 1;
// The caret flips between shown and hidden every 530 ms, so a full blink takes 1060 ms.
constexpr Cardinal CaretBlinkMs = 530;
}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight, csOpaque, csCaptureMouse});
  // With the single 3-D border, a 13-pixel line gives AdjustHeight 13 + 4 + 4 = 21, which matches
  // this default height.
  FWidth = 121;
  FHeight = 21;
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetBorderStyle(bsSingle);
  SetCursor(crIBeam);
}

TCustomEdit::~TCustomEdit() = default;

// ---- Properties ------------------------------------------------------------------------------

// 0 is no limit; a negative limit is refused rather than read as none.
void TCustomEdit::SetMaxLength(Integer value) {
  CheckPropertyRange("MaxLength", value, 0, MaxInt);
  FMaxLength = value;
}

void TCustomEdit::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  if (HandleAllocated()) {
    // Keep the window's style in step so that a re-created window comes back read-only.
    const NativeInt style = GetWindowLong(FHandle, GWL_STYLE);
    SetWindowLong(FHandle, GWL_STYLE, value ? (style | ES_READONLY) : (style & ~static_cast<NativeInt>(ES_READONLY)));
  }
}

void TCustomEdit::SetPasswordChar(Char value) {
  if (value == FPasswordChar) return;
  FPasswordChar = value;
  // This only repaints, because DisplayLine reads FPasswordChar on every paint. The ES_PASSWORD
  // bit is set only in CreateParams.
  InvalidateText();
}

std::u32string TCustomEdit::ApplyCharCase(std::u32string chars) const {
  if (FCharCase == ecNormal) return chars;
  // The mapping works one code point at a time, so the length never changes and every position in
  // the buffer stays valid.
  for (auto& c : chars) c = FCharCase == ecUpperCase ? UnicodeUpper(c) : UnicodeLower(c);
  return chars;
}

void TCustomEdit::SetCharCase(TEditCharCase value) {
  if (value == FCharCase) return;
  FCharCase = value;
  const std::u32string cased = ApplyCharCase(FBuffer.Chars());
  if (cased != FBuffer.Chars()) {
    // Because re-casing keeps the length, the old anchor and caret indexes still point at the same
    // characters after Assign.
    const Integer anchor = FBuffer.Anchor(), caret = FBuffer.Caret();
    FBuffer.Assign(cased);
    FBuffer.Select(anchor, caret);
    InvalidateText();
    // OnChange fires only when re-casing actually changed some characters.
    Change();
  }
}

void TCustomEdit::SetHideSelection(bool value) {
  if (value == FHideSelection) return;
  FHideSelection = value;
  InvalidateText();
}

void TCustomEdit::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  // The alignment is part of the window style set in CreateParams, so only a new window takes it
  // up.
  if (HandleAllocated()) RecreateWnd();
  InvalidateText();
}

TAlignment TCustomEdit::ShownAlignment() {
  return UseRightToLeftAlignment() ? ChangeBiDiModeAlignment(FAlignment) : FAlignment;
}

void TCustomEdit::SetAutoSize(bool value) {
  inherited::SetAutoSize(value);
  // A multi-line edit keeps the height it was given.
  if (value && !FMultiline) AdjustHeight();
}

void TCustomEdit::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // The table is indexed by the shown alignment's ordinal: left, right, center.
  static constexpr Cardinal alignments[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  params.Style |= ES_AUTOHSCROLL | alignments[ShownAlignment()];
  if (FMultiline) params.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
  if (FReadOnly) params.Style |= ES_READONLY;
  if (!FHideSelection) params.Style |= ES_NOHIDESEL;
  if (FCharCase == ecUpperCase) params.Style |= ES_UPPERCASE;
  if (FCharCase == ecLowerCase) params.Style |= ES_LOWERCASE;
  // Any non-zero password character sets the style bit.
  if (FPasswordChar != 0) params.Style |= ES_PASSWORD;
}

// ---- Text ------------------------------------------------------------------------------------

String TCustomEdit::GetText() { return FBuffer.Text(); }

// Text set in code is cased, but it is neither cut at a line break nor limited to MaxLength.
void TCustomEdit::SetTextValue(const String& value) { AssignChars(ApplyCharCase(ToUtf32(value))); }

void TCustomEdit::AssignChars(const std::u32string& chars) {
  FBuffer.Assign(chars);
  FModified = false;
  // Both scroll positions go back to the start before UpdateScrollBars, so the new text shows from
  // its first row and column.
  FScrollX = 0;
  FTopLine = 0;
  UpdateScrollBars();
  InvalidateText();
  Change();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::TextChangedByUser() {
  FModified = true;
  // -1 forgets the x that Up and Down were keeping, so the next vertical move starts from the
  // caret's new place.
  FCaretX = -1;
  ScrollCaret();
  InvalidateText();
  Change();
}

bool TCustomEdit::EditCanModify() { return !FReadOnly; }

bool TCustomEdit::InsertChars(std::u32string chars, bool typing) {
  if (!EditCanModify()) return false;
  if (!FMultiline) {
    // A single line keeps what comes before the first line break.
    const auto cut = chars.find_first_of(U"\r\n");
    // For example, "ab\r\ncd" becomes "ab".
    if (cut != std::u32string::npos) chars.erase(cut);
  }
  chars = ApplyCharCase(std::move(chars));
  if (FMaxLength > 0) {
    // Room is the limit minus what stays after the selection is replaced. With MaxLength 10, 8
    // characters and 2 selected, room = 10 - 6 = 4, so pasting "abcdef" keeps "abcd".
    const Integer room = FMaxLength - (FBuffer.Size() - FBuffer.SelLength());
    // A full edit refuses any insertion with a beep, but empty chars can still pass through to
    // remove the selection.
    if (room <= 0 && !chars.empty()) {
      MessageBeep(0);
      return false;
    }
    if (static_cast<Integer>(chars.size()) > room) chars.erase(room);
  }
  // Returns false when there is nothing to insert and nothing to replace.
  if (chars.empty() && FBuffer.SelLength() == 0) return false;
  FBuffer.ReplaceSelection(chars, typing);
  TextChangedByUser();
  return true;
}

void TCustomEdit::DeleteChars(bool backward, bool wholeWord) {
  if (!EditCanModify()) return;
  if (FBuffer.SelLength() == 0) {
    const Integer caret = FBuffer.Caret();
    Integer other;
    if (backward) {
      other = wholeWord ? FBuffer.WordLeft(caret) : caret - 1;
      // Going backward without whole-word mode, a caret just after "\r\n" removes both characters.
      // In "ab\r\ncd" with the caret at 4, other becomes 2.
      if (caret >= 2 && FBuffer.Chars()[caret - 2] == U'\r' && FBuffer.Chars()[caret - 1] == U'\n' && !wholeWord)
        other = caret - 2;
    } else {
      other = wholeWord ? FBuffer.WordRight(caret) : caret + 1;
      // Going forward, a caret just before "\r\n" removes both characters, and this overrides the
      // word end too.
      if (caret + 1 < FBuffer.Size() && FBuffer.Chars()[caret] == U'\r' && FBuffer.Chars()[caret + 1] == U'\n')
        other = caret + 2;
    }
    // At either end of the text the target falls back onto the caret, so deleting backward at 0 or
    // forward at the end does nothing.
    other = std::clamp(other, 0, FBuffer.Size());
    if (other == caret) return;
    FBuffer.Select(caret, other);
    if (FBuffer.SelLength() == 0) return;
  }
  FBuffer.ReplaceSelection(U"");
  TextChangedByUser();
}

// ---- Selection -------------------------------------------------------------------------------

void TCustomEdit::SetSelStart(Integer value) {
  // Passing false collapses the selection onto the new position.
  FBuffer.MoveCaret(value, false);
  CaretMoved();
}

void TCustomEdit::SetSelLength(Integer value) {
  const Integer start = FBuffer.SelStart();
  // The anchor stays at the start and the caret goes value characters further, so a negative value
  // selects to the left.
  FBuffer.Select(start, start + value);
  CaretMoved();
}

void TCustomEdit::SetSelText(const String& value) {
  const bool wasReadOnly = FReadOnly;
  // Code may replace the selection of a read-only edit, as the platform's EM_REPLACESEL does.
  FReadOnly = false;
  InsertChars(ToUtf32(value), false);
  FReadOnly = wasReadOnly;
}

void TCustomEdit::SelectAll() {
  FBuffer.Select(0, FBuffer.Size());
  CaretMoved();
}

void TCustomEdit::ClearSelection() {
  // The guard keeps DeleteChars from removing the character after the caret when nothing is
  // selected.
  if (FBuffer.SelLength() > 0) DeleteChars(false, false);
}

void TCustomEdit::CaretMoved() {
  // After each move the caret shows at once if the edit is focused, so the caret is visible while
  // the user moves it.
  FCaretShown = Focused();
  ScrollCaret();
  InvalidateText();
}

void TCustomEdit::MoveCaretTo(Integer pos, bool extend) {
  FBuffer.MoveCaret(pos, extend);
  CaretMoved();
}

// ---- Clipboard and undo ------------------------------------------------------------------------

void TCustomEdit::CopyToClipboard() {
  // A password edit never gives its text away.
  if (FPasswordChar != 0 || FBuffer.SelLength() == 0) return;
  Clipboard()->SetAsText(SelText());
}

void TCustomEdit::CutToClipboard() {
  // Cutting needs both what copying needs and permission to modify the text.
  if (FPasswordChar != 0 || FBuffer.SelLength() == 0 || !EditCanModify()) return;
  Clipboard()->SetAsText(SelText());
  DeleteChars(false, false);
}

void TCustomEdit::PasteFromClipboard() {
  // Only the CF_TEXT format is checked before the text is read.
  if (!Clipboard()->HasFormat(CF_TEXT)) return;
  InsertChars(ToUtf32(Clipboard()->AsText()), false);
}

void TCustomEdit::Undo() {
  // FBuffer.Undo answers false when there is nothing to undo. In that case no change is reported.
  if (!EditCanModify() || !FBuffer.Undo()) return;
  TextChangedByUser();
}

// ---- Layout ----------------------------------------------------------------------------------

TFontResource* TCustomEdit::FontResource() { return FontCacheResource(Font()->Handle()); }

Integer TCustomEdit::LineHeight() {
  TFontResource* font = FontResource();
  // The height is at least 1, which keeps the divisions in CharFromPos and ScrollCaret safe.
  // Without a font resource, 13 is used.
  return font ? std::max(1, TextMetrics().Metrics(*font).Height) : 13;
}

void TCustomEdit::AdjustHeight() {
  // The single border takes 4 pixels with Ctl3D and 2 without. Any other border style takes none.
  const Integer border = BorderStyle() == bsSingle ? (Ctl3D() ? 4 : 2) : 0;
  SetHeight(LineHeight() + 4 + border);
}

TRect TCustomEdit::FormattingRect() {
  // A rectangle set through EM_SETRECT is returned as it is, with no insets or centring.
  if (FCustomRect) return FRect;
  TRect r = ClientRect();
  r.Left += 1;
  r.Right -= 1;
  // A control narrower than 2 pixels gets an empty rectangle, never a negative width.
  if (r.Right < r.Left) r.Right = r.Left;
  if (!FMultiline) {
    // One line sits in the middle of a single-line edit.
    const Integer h = LineHeight();
    // With a client height of 17 and a 13-pixel line, the row runs from 2 to 15.
    r.Top = std::max(0, (r.Height() - h) / 2);
    r.Bottom = r.Top + h;
  }
  return r;
}

std::u32string TCustomEdit::DisplayLine(Integer row) {
  std::u32string text = FBuffer.Chars().substr(RowStart(row), RowLength(row));
  // Each character is replaced one for one, so caret places and the selection still line up with
  // the real text.
  if (FPasswordChar != 0) std::fill(text.begin(), text.end(), FPasswordChar);
  return text;
}

Integer TCustomEdit::LineOffsetX(Integer line, Integer lineWidth) {
  const TRect r = FormattingRect();
  Integer x = r.Left - FScrollX;
  const TAlignment alignment = ShownAlignment();
  // Right and centre placement apply only when the row fits. In a single-line edit they also need
  // the edit to be unscrolled. With a width of 100, a 40-pixel row and right alignment, x = Left +
  // 59.
  if (lineWidth < r.Width() && alignment != taLeftJustify && (FMultiline || FScrollX == 0)) {
    x = r.Left + (alignment == taRightJustify ? r.Width() - lineWidth - 1 : (r.Width() - lineWidth) / 2);
  }
  (void)line;
  return x;
}

TPoint TCustomEdit::PosFromChar(Integer pos) {
  pos = FBuffer.Clamp(pos);
  const Integer line = RowOf(pos);
  const TRowLayout layout = RowLayout(line);
  // The column is clamped to the CaretX entries. A row above FTopLine gives a y above the
  // rectangle.
  const Integer col = std::clamp<Integer>(pos - RowStart(line), 0, static_cast<Integer>(layout.CaretX.size()) - 1);
  const TRect r = FormattingRect();
  return TPoint(LineOffsetX(line, layout.Width) + layout.CaretX[col], r.Top + (line - FTopLine) * LineHeight());
}

Integer TCustomEdit::CharFromPos(TPoint point) {
  const TRect r = FormattingRect();
  // A point above the rectangle counts as the row before FTopLine, and the clamp below keeps it at
  // row 0 or more.
  Integer line = FTopLine + (point.Y >= r.Top ? (point.Y - r.Top) / LineHeight() : -1);
  line = std::clamp(line, 0, RowCount() - 1);
  const TRowLayout layout = RowLayout(line);
  const std::vector<Integer>& caretX = layout.CaretX;
  const Integer x = point.X - LineOffsetX(line, layout.Width);
  // Capping the column at RowEnd keeps a click past a wrapped row's end on that row, not at the
  // next row's start.
  const Integer lastCol = std::min(RowEnd(line) - RowStart(line), static_cast<Integer>(caretX.size()) - 1);
  Integer col = 0;
  if (layout.Slot.empty()) {
    while (col < lastCol && x > (caretX[col] + caretX[col + 1]) / 2) ++col;
  } else {
    // Reordered runs: the caret place nearest to the point.
    for (Integer c = 1; c <= lastCol; ++c)
      if (std::abs(caretX[c] - x) < std::abs(caretX[col] - x)) col = c;
  }
  return RowStart(line) + col;
}

void TCustomEdit::ScrollCaret() {
  const TRect r = FormattingRect();
  const Integer caret = FBuffer.Caret();
  const Integer line = RowOf(caret);
  if (FMultiline) {
    // Vertical scrolling moves by whole rows, so the caret's row becomes the first or the last one
    // fully shown.
    const Integer visible = std::max(1, r.Height() / LineHeight());
    if (line < FTopLine) FTopLine = line;
    if (line >= FTopLine + visible) FTopLine = line - visible + 1;
  }
  const TRowLayout layout = RowLayout(line);
  const Integer x =
      layout.CaretX[std::clamp<Integer>(caret - RowStart(line), 0, static_cast<Integer>(layout.CaretX.size()) - 1)];
  const Integer width = std::max(1, r.Width());
  // A caret left of the view is brought a third of the width in. With width 90, x 50 and FScrollX
  // 80, FScrollX becomes 20. A caret right of the view scrolls only until it sits on the last
  // pixel.
  if (x - FScrollX < 0) FScrollX = std::max(0, x - width / 3);
  else if (x - FScrollX > width - 1) FScrollX = x - width + 1;
  // Never scrolled past what the widest row needs: a text that fits shows from its first
  // character, also when the rectangle grew after an earlier, narrower scroll. (Rows are
  // measured only while scrolled: typing into an unscrolled memo stays cheap.)
  if (FScrollX > 0) {
    const Integer widest = FMultiline ? MaxLineWidth() : layout.Width;
    FScrollX = widest < width ? 0 : std::min(FScrollX, widest - width + 1);
  }
  // Wrapped rows fit the width: nothing to scroll sideways.
  if (FMultiline && WrapsLines()) FScrollX = 0;
  UpdateScrollBars();
}

void TCustomEdit::SetTopLine(Integer value) {
  // A top line past the text is pulled back to the last row.
  value = std::clamp(value, 0, std::max(0, RowCount() - 1));
  if (value == FTopLine) return;
  FTopLine = value;
  UpdateScrollBars();
  InvalidateText();
}

void TCustomEdit::SetScrollX(Integer value) {
  // The upper bound is the widest row itself, not the widest row minus the width.
  value = std::clamp(value, 0, std::max(0, MaxLineWidth()));
  if (value == FScrollX) return;
  FScrollX = value;
  UpdateScrollBars();
  InvalidateText();
}

Integer TCustomEdit::MaxLineWidth() {
  Integer width = 0;
  // Every row's layout is built here, so the cost grows with the number of rows.
  for (Integer row = 0, rows = RowCount(); row < rows; ++row) width = std::max(width, RowLayout(row).Width);
  return width;
}

void TCustomEdit::Resize() {
  inherited::Resize();
  ScrollCaret();
}

void TCustomEdit::InvalidateText() {
  // The background is not erased, because Paint fills the whole client area itself.
  if (HandleAllocated()) InvalidateRect(FHandle, nullptr, false);
}

// ---- Painting --------------------------------------------------------------------------------

HBRUSH TCustomEdit::AskColors(HDC dc, TColor& textColor) {
  // Read-only and disabled edits ask for static colours, and editable ones ask for edit colours.
  const Cardinal request = (FReadOnly || !Enabled()) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  const HWND parent = HandleAllocated() ? GetParent(FHandle) : 0;
  // Without a parent window, the reflected message is sent straight to the edit itself.
  const LRESULT answer = parent ? SendMessage(parent, request, static_cast<WPARAM>(dc), static_cast<LPARAM>(FHandle))
                                : Perform(CN_BASE + request, static_cast<WPARAM>(dc), static_cast<LPARAM>(FHandle));
  // The text colour is read back from the DC after the handler had its chance to set it.
  textColor = static_cast<TColor>(GetTextColor(dc));
  // A zero answer falls back to the control's own brush.
  return answer ? static_cast<HBRUSH>(answer) : FBrush->Handle();
}

void TCustomEdit::CNCtlColorStatic(TWMCtlColorStatic& message) {
  Inherited(message);
  // A disabled edit shows its text grayed, as the system's does.
  if (!Enabled()) SetTextColor(message.ChildDC(), ColorToRGB(clGrayText));
}

void TCustomEdit::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetStyle(bsSolid);
  TColor textColor = clWindowText;
  const HBRUSH field = AskColors(canvas->Handle(), textColor);
  FillRect(canvas->Handle(), ClientRect(), field);
  const TRect r = FormattingRect();
  const Integer lineHeight = LineHeight();
  // The selection is drawn while the edit has focus, or always when HideSelection is off.
  const bool showSelection = Focused() || !FHideSelection;
  const Integer selStart = FBuffer.SelStart(), selEnd = selStart + FBuffer.SelLength();
  TCustomStyleServices* style = StyleServices(this);
  const TColor selectionColor = style->GetSystemColor(clHighlight);
  const TColor selectionText = style->GetSystemColor(clHighlightText);
  // The rows are measured in the reading order the canvas draws them in.
  const auto flags = canvas->TextFlags() & ~static_cast<Integer>(ETO_RTLREADING);
  // The right-to-left reading flag is cleared first and then set only for right-to-left rows, so a
  // flag left by an earlier paint doesn't stay.
  canvas->SetTextFlags(ReadsRightToLeft() ? flags | static_cast<Integer>(ETO_RTLREADING) : flags);
  const Integer lines = RowCount();
  for (Integer line = FTopLine; line < lines; ++line) {
    const Integer y = r.Top + (line - FTopLine) * lineHeight;
    // Rows are drawn from FTopLine until one would start below the rectangle.
    if (y >= r.Bottom) break;
    const String shown = ToUtf8(DisplayLine(line));
    const TRowLayout layout = RowLayout(line);
    const Integer x0 = LineOffsetX(line, layout.Width);
    const Integer start = RowStart(line);
    // A clear brush lets the text draw over the field that was already filled.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(textColor);
    const TRect lineRect(r.Left, y, r.Right, std::min(y + lineHeight, r.Bottom));
    canvas->TextRect(lineRect, x0, y, shown);
    if (!showSelection) continue;
    // The selected characters' places, in drawn order: one span, or several where the
    // selection crosses reversed runs. The row is drawn again in the selection's colour inside
    // each span.
    const auto size = static_cast<Integer>(layout.Slot.empty() ? layout.SlotX.size() - 1 : layout.Slot.size());
    std::vector<bool> selected(static_cast<size_t>(size), false);
    // Logical positions are mapped to drawn places through Slot. With a row starting at 10 and a
    // selection of 12 to 15, positions 2, 3 and 4 are marked.
    for (Integer i = std::clamp(selStart - start, 0, size), end = std::clamp(selEnd - start, 0, size); i < end; ++i)
      selected[static_cast<size_t>(layout.Slot.empty() ? i : layout.Slot[static_cast<size_t>(i)])] = true;
    for (Integer slot = 0; slot < size;) {
      if (!selected[static_cast<size_t>(slot)]) {
        ++slot;
        continue;
      }
      Integer past = slot;
      while (past < size && selected[static_cast<size_t>(past)]) ++past;
      const TRect selRect(std::max(r.Left, x0 + layout.SlotX[static_cast<size_t>(slot)]), lineRect.Top,
                          std::min(r.Right, x0 + layout.SlotX[static_cast<size_t>(past)]), lineRect.Bottom);
      slot = past;
      // A span clipped away entirely by the rectangle is skipped.
      if (selRect.Right <= selRect.Left) continue;
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(selectionColor);
      canvas->FillRect(selRect);
      canvas->Brush()->SetStyle(bsClear);
      canvas->Font()->SetColor(selectionText);
      // The whole row is drawn again, but clipped to the span, so only the selected characters
      // take the highlight text colour.
      canvas->TextRect(selRect, x0, y, shown);
    }
  }
  if (Focused() && FCaretShown) {
    const TPoint p = PosFromChar(FBuffer.Caret());
    // The caret is allowed one pixel left of the rectangle, where a caret at the very start of a
    // row may stand.
    if (p.X >= r.Left - 1 && p.X <= r.Right && p.Y >= r.Top && p.Y < r.Bottom) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(textColor);
      // The caret is one pixel wide in the text colour, cut off at the bottom of the rectangle.
      canvas->FillRect(TRect(p.X, p.Y, p.X + 1, std::min(p.Y + lineHeight, r.Bottom)));
    }
  }
}

// ---- Focus and the caret -----------------------------------------------------------------------

void TCustomEdit::StartCaretBlink() {
  FCaretShown = true;
  // Starting the timer again with the same id replaces the running one.
  if (HandleAllocated()) SetTimer(FHandle, CaretTimerId, CaretBlinkMs);
}

void TCustomEdit::WMSetFocus(TWMSetFocus& message) {
  Inherited(message);
  StartCaretBlink();
  InvalidateText();
}

void TCustomEdit::WMKillFocus(TWMKillFocus& message) {
  if (HandleAllocated()) KillTimer(FHandle, CaretTimerId);
  FCaretShown = false;
  // Clearing FSelecting ends any mouse drag, so a drag doesn't go on after focus is lost.
  FSelecting = false;
  InvalidateText();
  Inherited(message);
}

void TCustomEdit::WMTimer(TWMTimer& message) {
  if (message.TimerID() != CaretTimerId) {
    Inherited(message);
    return;
  }
  // The caret flips on each tick, but stays hidden whenever the edit has lost focus.
  FCaretShown = !FCaretShown && Focused();
  InvalidateText();
}

void TCustomEdit::CMEnter(TCMEnter& message) {
  // Tabbing in selects everything; a click places the caret instead.
  if (FAutoSelect && !FMultiline && !FMouseFocusing && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
  Inherited(message);
}

void TCustomEdit::CMFontChanged(TMessage& message) {
  Inherited(message);
  // The rows are rebuilt for the new font before AdjustHeight and ScrollCaret measure them.
  InvalidateRows();
  if (AutoSize() && !FMultiline) AdjustHeight();
  ScrollCaret();
  InvalidateText();
}

void TCustomEdit::WMGetDlgCode(TWMGetDlgCode& message) {
  message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
  if (FMultiline) {
    // A multi-line edit that wants returns asks for every key, Enter included. A single-line edit
    // leaves Enter and Tab to the dialog.
    if (FWantReturns) message.Result |= DLGC_WANTALLKEYS;
    if (FWantTabs) message.Result |= DLGC_WANTTAB;
  }
}

}  // namespace vcl
