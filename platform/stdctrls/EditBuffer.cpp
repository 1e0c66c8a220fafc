/*
 * Holds an edit control's text as code points, with the caret, the anchor and one saved state for
 * undo, and answers line and word questions over that text. Every text change bumps the revision.
 * Clamp keeps caret and anchor out of a CR LF pair, so the line and word routines can treat CR LF
 * as one break. Undo swaps the live state with the saved one, so repeated calls alternate between
 * the two.
 */
#include "platform/stdctrls/EditBuffer.h"

#include <algorithm>

namespace vcl {

bool IsLineBreakChar(Char c) { return c == U'\r' || c == U'\n'; }

namespace {
// Word characters, blanks and the rest form the runs Ctrl+arrows jump over.
int CharClass(Char c) {
  // Class 0 takes line breaks as well as blanks, so WordLeft skips back over them as it does over
  // spaces.
  if (IsWhiteSpace(c) || IsLineBreakChar(c)) return 0;
  if (IsLetter(c) || IsDigit(c) || c == U'_') return 1;
  return 2;
}
}  // namespace

void TEditBuffer::Assign(const std::u32string& chars) {
  FChars = chars;
  ++FRevision;
  FCaret = FAnchor = 0;
  ClearUndo();
}

Integer TEditBuffer::Clamp(Integer pos) const {
  pos = std::clamp(pos, 0, Size());
  // Never between CR and LF.
  if (pos > 0 && pos < Size() && FChars[pos - 1] == U'\r' && FChars[pos] == U'\n') --pos;
  return pos;
}

void TEditBuffer::MoveCaret(Integer pos, bool extend) {
  FCaret = Clamp(pos);
  if (!extend) FAnchor = FCaret;
  FTyping = false;
}

void TEditBuffer::Select(Integer anchor, Integer caret) {
  FAnchor = Clamp(anchor);
  FCaret = Clamp(caret);
  FTyping = false;
}

void TEditBuffer::ReplaceSelection(const std::u32string& chars, bool typing) {
  // A typing call that follows another typing call keeps the snapshot taken before the first one,
  // so the whole run undoes in one step; any other call saves the current state first.
  if (!(typing && FTyping)) {
    FUndoChars = FChars;
    FUndoCaret = FCaret;
    FUndoAnchor = FAnchor;
    FHasUndo = true;
  }
  const Integer start = SelStart();
  FChars.replace(start, SelLength(), chars);
  ++FRevision;
  FCaret = FAnchor = start + static_cast<Integer>(chars.size());
  FTyping = typing;
}

void TEditBuffer::ReplaceAll(const std::u32string& chars, Integer anchor, Integer caret) {
  FUndoChars = FChars;
  FUndoCaret = FCaret;
  FUndoAnchor = FAnchor;
  FHasUndo = true;
  FChars = chars;
  ++FRevision;
  Select(anchor, caret);
}

bool TEditBuffer::Undo() {
  if (!FHasUndo) return false;
  // FHasUndo stays set after the swap, so the live and saved states keep alternating.
  std::swap(FChars, FUndoChars);
  ++FRevision;
  std::swap(FCaret, FUndoCaret);
  std::swap(FAnchor, FUndoAnchor);
  FTyping = false;
  return true;
}

Integer TEditBuffer::LineCount() const {
  Integer count = 1;
  for (Integer i = 0; i < Size(); ++i) {
    // A CR followed by LF moves i onto the LF so the pair counts once: "a\r\nb" gives 2, and empty
    // text gives 1.
    if (FChars[i] == U'\r' && i + 1 < Size() && FChars[i + 1] == U'\n') ++i;
    if (IsLineBreakChar(FChars[i])) ++count;
  }
  return count;
}

Integer TEditBuffer::LineStart(Integer line) const {
  if (line <= 0) return 0;
  Integer current = 0;
  for (Integer i = 0; i < Size(); ++i) {
    if (FChars[i] == U'\r' && i + 1 < Size() && FChars[i + 1] == U'\n') ++i;
    // Returns the index just after the break; a line past the last one gives Size().
    if (IsLineBreakChar(FChars[i]) && ++current == line) return i + 1;
  }
  return Size();
}

Integer TEditBuffer::LineLength(Integer line) const {
  const Integer start = LineStart(line);
  Integer end = start;
  while (end < Size() && !IsLineBreakChar(FChars[end])) ++end;
  return end - start;
}

Integer TEditBuffer::LineOf(Integer pos) const {
  pos = std::clamp(pos, 0, Size());
  Integer line = 0;
  for (Integer i = 0; i < pos; ++i) {
    if (FChars[i] == U'\r' && i + 1 < Size() && FChars[i + 1] == U'\n') {
      if (i + 1 >= pos) break;
      ++i;
    }
    if (IsLineBreakChar(FChars[i])) ++line;
  }
  return line;
}

Integer TEditBuffer::WordLeft(Integer pos) const {
  pos = Clamp(pos);
  while (pos > 0 && CharClass(FChars[pos - 1]) == 0) --pos;
  if (pos == 0) return 0;
  const int cls = CharClass(FChars[pos - 1]);
  while (pos > 0 && CharClass(FChars[pos - 1]) == cls) --pos;
  return pos;
}

Integer TEditBuffer::WordRight(Integer pos) const {
  pos = Clamp(pos);
  if (pos < Size() && CharClass(FChars[pos]) != 0) {
    const int cls = CharClass(FChars[pos]);
    while (pos < Size() && CharClass(FChars[pos]) == cls) ++pos;
  }
  while (pos < Size() && CharClass(FChars[pos]) == 0 && !IsLineBreakChar(FChars[pos])) ++pos;
  // The Clamp test keeps a position between a CR and its LF from being stepped over here.
  if (pos < Size() && IsLineBreakChar(FChars[pos]) && pos == Clamp(pos)) {
    // A line break is a stop of its own: step over it once.
    if (FChars[pos] == U'\r' && pos + 1 < Size() && FChars[pos + 1] == U'\n') ++pos;
    ++pos;
  }
  return Clamp(pos);
}

void TEditBuffer::WordAt(Integer pos, Integer& start, Integer& end) const {
  pos = Clamp(pos);
  start = end = pos;
  if (Size() == 0) return;
  // The probe is the character at pos, or the one before it when pos is at the end or on a line
  // break; in "ab cd", pos 2 probes the blank, so only the blank is selected.
  Integer probe = pos < Size() && !IsLineBreakChar(FChars[pos]) ? pos : pos - 1;
  if (probe < 0 || IsLineBreakChar(FChars[probe])) return;
  const int cls = CharClass(FChars[probe]);
  start = probe;
  while (start > 0 && CharClass(FChars[start - 1]) == cls && !IsLineBreakChar(FChars[start - 1])) --start;
  end = probe + 1;
  while (end < Size() && CharClass(FChars[end]) == cls && !IsLineBreakChar(FChars[end])) ++end;
}

}  // namespace vcl
