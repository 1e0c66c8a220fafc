// The edit messages: EM_* and the clipboard messages, as the platform's edit answers them.
#include <algorithm>

#include "platform/stdctrls/Edit.h"

namespace vcl {

namespace {
// LParam carries a pointer to a rectangle, or null.
const TRect* RectParam(const TMessage& message) { return reinterpret_cast<const TRect*>(message.LParam); }
}  // namespace

void TCustomEdit::WMCut(TMessage&) { CutToClipboard(); }
void TCustomEdit::WMCopy(TMessage&) { CopyToClipboard(); }
void TCustomEdit::WMPaste(TMessage&) { PasteFromClipboard(); }
void TCustomEdit::WMClear(TMessage&) { ClearSelection(); }
void TCustomEdit::WMUndo(TMessage& message) {
  // Reports 1 only when an undo step exists and the edit may be modified.
  message.Result = CanUndo() && EditCanModify();
  Undo();
}

void TCustomEdit::EMGetSel(TMessage& message) {
  const Integer start = SelStart(), end = start + SelLength();
  // Each pointer that is given receives the full position; the result packs both into 16-bit
  // halves, each capped at 0xFFFF, so an end of 70000 reads as 65535.
  if (message.WParam) *reinterpret_cast<Cardinal*>(message.WParam) = static_cast<Cardinal>(start);
  if (message.LParam) *reinterpret_cast<Cardinal*>(message.LParam) = static_cast<Cardinal>(end);
  message.Result = MakeLong(static_cast<Word>(std::min(start, 0xFFFF)), static_cast<Word>(std::min(end, 0xFFFF)));
}

void TCustomEdit::EMSetSel(TMessage& message) {
  // (0, -1) selects everything; a start of -1 removes the selection.
  const Integer start = static_cast<Integer>(message.WParam);
  const Integer end = static_cast<Integer>(message.LParam);
  if (start < 0) FBuffer.MoveCaret(FBuffer.Caret(), false);
  else FBuffer.Select(start, end < 0 ? FBuffer.Size() : end);
  CaretMoved();
}

void TCustomEdit::EMGetRect(TMessage& message) {
  if (message.LParam) *reinterpret_cast<TRect*>(message.LParam) = FormattingRect();
}

void TCustomEdit::EMSetRect(TMessage& message) {
  // The no-paint variant does the work; this one also repaints.
  EMSetRectNP(message);
  Invalidate();
}

void TCustomEdit::EMSetRectNP(TMessage& message) {
  // Nil goes back to the default rectangle.
  const TRect* r = RectParam(message);
  FCustomRect = r != nullptr;
  if (r) {
    FRect = *r;
    // An inverted rectangle is flattened to zero width or height.
    if (FRect.Right < FRect.Left) FRect.Right = FRect.Left;
    if (FRect.Bottom < FRect.Top) FRect.Bottom = FRect.Top;
  }
}

void TCustomEdit::EMScrollCaret(TMessage& message) {
  ScrollCaret();
  InvalidateText();
  message.Result = 1;
}

void TCustomEdit::EMGetModify(TMessage& message) { message.Result = FModified; }
// Any nonzero WParam marks the text as modified.
void TCustomEdit::EMSetModify(TMessage& message) { FModified = message.WParam != 0; }
void TCustomEdit::EMGetLineCount(TMessage& message) { message.Result = FBuffer.LineCount(); }

void TCustomEdit::EMLineIndex(TMessage& message) {
  const Integer line = static_cast<Integer>(message.WParam);
  // A negative line index means the caret's line; a line at or past LineCount gives -1.
  const Integer target = line < 0 ? FBuffer.LineOf(FBuffer.Caret()) : line;
  message.Result = target >= FBuffer.LineCount() ? -1 : FBuffer.LineStart(target);
}

void TCustomEdit::EMLineLength(TMessage& message) {
  const Integer pos = static_cast<Integer>(message.WParam);
  // WParam is a character position here, not a line: the result is the length of the line that
  // holds it, without its break.
  message.Result = FBuffer.LineLength(FBuffer.LineOf(pos < 0 ? FBuffer.Caret() : pos));
}

void TCustomEdit::EMLineFromChar(TMessage& message) {
  const Integer pos = static_cast<Integer>(message.WParam);
  // The line comes from the buffer's own line breaks, not from the wrapped rows.
  message.Result = FBuffer.LineOf(pos < 0 ? FBuffer.Caret() : pos);
}

void TCustomEdit::EMReplaceSel(TMessage& message) {
  const char* text = reinterpret_cast<const char*>(message.LParam);
  // A null pointer replaces the selection with nothing.
  SetSelText(text ? String(text) : String());
}

void TCustomEdit::EMLimitText(TMessage& message) { SetMaxLength(static_cast<Integer>(message.WParam)); }
void TCustomEdit::EMCanUndo(TMessage& message) { message.Result = CanUndo(); }
void TCustomEdit::EMUndo(TMessage& message) { WMUndo(message); }
void TCustomEdit::EMEmptyUndoBuffer(TMessage&) { ClearUndo(); }
void TCustomEdit::EMSetReadOnly(TMessage& message) {
  SetReadOnly(message.WParam != 0);
  message.Result = 1;
}
void TCustomEdit::EMSetPasswordChar(TMessage& message) { SetPasswordChar(static_cast<Char>(message.WParam)); }
void TCustomEdit::EMGetPasswordChar(TMessage& message) { message.Result = FPasswordChar; }

void TCustomEdit::EMCharFromPos(TMessage& message) {
  const TPoint p = LParamToPoint(message.LParam);
  const Integer pos = CharFromPos(p);
  // The low word is the character and the high word its line, each capped at 0xFFFF.
  message.Result = MakeLong(static_cast<Word>(std::min(pos, 0xFFFF)),
                            static_cast<Word>(std::min(FBuffer.LineOf(pos), 0xFFFF)));
}

void TCustomEdit::EMPosFromChar(TMessage& message) {
  const Integer pos = static_cast<Integer>(message.WParam);
  // Size() itself is allowed, as the position after the last character; anything outside 0..Size()
  // gives -1.
  if (pos < 0 || pos > FBuffer.Size()) {
    message.Result = -1;
    return;
  }
  message.Result = PointToLParam(PosFromChar(pos));
}

}  // namespace vcl
