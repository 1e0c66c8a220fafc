// The text of an edit control as code points, with the caret, the selection and one level of
// undo. Positions count characters; a CR LF pair is one line break and the caret never stands
// inside it.
#pragma once
#include <string>

#include "platform/rtl/SysUtils.h"

namespace vcl {

class TEditBuffer {
 public:
  const std::u32string& Chars() const { return FChars; }
  Integer Size() const { return static_cast<Integer>(FChars.size()); }
  String Text() const { return ToUtf8(FChars); }
  // Goes up with every change of the text (layouts built on the text compare it).
  Integer Revision() const { return FRevision; }
  // Replaces everything; the caret goes to the start and the undo step is forgotten.
  void Assign(const std::u32string& chars);

  Integer Caret() const { return FCaret; }
  Integer Anchor() const { return FAnchor; }
  Integer SelStart() const { return FCaret < FAnchor ? FCaret : FAnchor; }
  Integer SelLength() const { return FCaret < FAnchor ? FAnchor - FCaret : FCaret - FAnchor; }
  std::u32string SelChars() const { return FChars.substr(SelStart(), SelLength()); }
  // Moves the caret (clamped, out of line breaks); keeps the anchor when extending.
  void MoveCaret(Integer pos, bool extend);
  void Select(Integer anchor, Integer caret);

  // Puts chars in place of the selection; the caret ends after them. Remembers the state before
  // for Undo unless this continues a run of typing.
  void ReplaceSelection(const std::u32string& chars, bool typing = false);
  // Replaces the whole text as one undoable change, then selects (anchor, caret).
  void ReplaceAll(const std::u32string& chars, Integer anchor, Integer caret);
  bool CanUndo() const { return FHasUndo; }
  // Goes back to the state before the last change (a second Undo redoes it).
  bool Undo();
  void ClearUndo() { FHasUndo = false; FTyping = false; }
  // Any caret move ends a run of typing.
  void EndTyping() { FTyping = false; }

  // ---- Lines (split at CR LF, a lone CR or a lone LF) ----
  Integer LineCount() const;
  Integer LineStart(Integer line) const;
  Integer LineLength(Integer line) const;
  Integer LineOf(Integer pos) const;
  std::u32string Line(Integer line) const { return FChars.substr(LineStart(line), LineLength(line)); }

  // ---- Words ----
  Integer WordLeft(Integer pos) const;
  Integer WordRight(Integer pos) const;
  // The word (or run of blanks or of other characters) around pos.
  void WordAt(Integer pos, Integer& start, Integer& end) const;

  Integer Clamp(Integer pos) const;

 private:
  std::u32string FChars;
  Integer FCaret = 0;
  Integer FAnchor = 0;
  bool FHasUndo = false;
  bool FTyping = false;
  std::u32string FUndoChars;
  Integer FUndoCaret = 0;
  Integer FUndoAnchor = 0;
  Integer FRevision = 0;
};

bool IsLineBreakChar(Char c);

}  // namespace vcl
