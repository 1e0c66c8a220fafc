/*
 * An edit box whose text follows an edit mask. FLayout, built from the mask, tells for each
 * position whether it holds a literal or a slot, and which characters a slot accepts. Typing and
 * deleting work on the mask-length edit text in FBuffer, filling or blanking slots rather than
 * shifting text, while GetText and SetTextValue convert between that edit text and the plain text.
 * FOldEditText is the text Escape goes back to, and a modified text must pass ValidateEdit on exit
 * or the focus stays.
 */
#include "platform/stdctrls/MaskEdit.h"

#include <algorithm>

#include "platform/ui/Application.h"

namespace vcl {

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

void TCustomMaskEdit::SetEditMask(const TEditMask& value) {
  if (value == FEditMask) return;
  // The text is read under the old mask so it can be laid out again under the new one.
  const std::u32string text = ToUtf32(GetText());
  FEditMask = value;
  FLayout = TEditMaskLayout(value);
  AssignChars(IsMasked() ? FLayout.EditTextFromText(text) : text);
  FOldEditText = FBuffer.Chars();
}

void TCustomMaskEdit::SetEditText(const String& value) {
  std::u32string chars = ToUtf32(value);
  if (IsMasked()) {
    // The edit text keeps the mask's length and literals whatever comes in.
    const std::u32string empty = FLayout.EmptyEditText();
    std::u32string fitted = empty;
    // Input longer than the mask is cut; blanks and refused characters leave their slot blank.
    for (Integer i = 0; i < FLayout.Size() && i < static_cast<Integer>(chars.size()); ++i)
      if (!FLayout.Position(i).Literal) {
        const Char c = chars[i] == FLayout.Blank() ? 0 : FLayout.Accept(i, chars[i]);
        if (c) fitted[i] = c;
      }
    chars = fitted;
  }
  if (chars == FBuffer.Chars()) return;
  AssignChars(chars);
  FOldEditText = FBuffer.Chars();
  Perform(CM_TEXTCHANGED, 0, 0);
}

String TCustomMaskEdit::GetText() {
  if (!IsMasked()) return inherited::GetText();
  return ToUtf8(FLayout.TextFromEditText(FBuffer.Chars()));
}

void TCustomMaskEdit::SetTextValue(const String& value) {
  if (!IsMasked()) {
    inherited::SetTextValue(value);
  } else {
    AssignChars(FLayout.EditTextFromText(ToUtf32(value)));
  }
  FOldEditText = FBuffer.Chars();
}

std::u32string TCustomMaskEdit::BlankSlots(std::u32string chars, Integer from, Integer to) const {
  for (Integer i = std::max(0, from); i < to && i < FLayout.Size(); ++i)
    if (!FLayout.Position(i).Literal) chars[i] = FLayout.Blank();
  return chars;
}

bool TCustomMaskEdit::InsertChars(std::u32string chars, bool typing) {
  if (!IsMasked()) return inherited::InsertChars(std::move(chars), typing);
  if (!EditCanModify()) return false;
  const Integer selStart = FBuffer.SelStart();
  // Selected slots are blanked first, so typing over a selection replaces it.
  std::u32string text = BlankSlots(FBuffer.Chars(), selStart, selStart + FBuffer.SelLength());
  Integer pos = selStart;
  bool rejected = false;
  for (Char c : ApplyCharCase(chars)) {
    if (IsLineBreakChar(c)) break;
    // Typing a literal where it stands steps over it.
    if (pos < FLayout.Size() && FLayout.Position(pos).Literal && FLayout.Position(pos).Ch == c) {
      ++pos;
      continue;
    }
    pos = FLayout.NextSlot(pos);
    const Char accepted = FLayout.Accept(pos, c);
    // The first refused character ends the insertion with one beep; the characters accepted before
    // it stay.
    if (!accepted) {
      rejected = true;
      break;
    }
    text[pos++] = accepted;
  }
  if (rejected) MessageBeep(0);
  // Nothing changed and the caret did not move: report no insertion.
  if (text == FBuffer.Chars() && pos == selStart) return false;
  // The caret goes to the next slot after the last character placed.
  const Integer caret = std::min(FLayout.NextSlot(pos), FLayout.Size());
  FBuffer.ReplaceAll(text, caret, caret);
  TextChangedByUser();
  return true;
}

void TCustomMaskEdit::DeleteChars(bool backward, bool wholeWord) {
  if (!IsMasked()) {
    inherited::DeleteChars(backward, wholeWord);
    return;
  }
  if (!EditCanModify()) return;
  Integer from = FBuffer.SelStart(), to = from + FBuffer.SelLength();
  if (from == to) {
    // With no selection, one slot beside the caret is blanked; none that way means nothing to
    // delete.
    const Integer slot = backward ? FLayout.PriorSlot(from) : FLayout.NextSlot(from);
    if (slot < 0 || slot >= FLayout.Size()) return;
    from = slot;
    to = slot + 1;
  }
  FBuffer.ReplaceAll(BlankSlots(FBuffer.Chars(), from, to), from, from);
  TextChangedByUser();
}

void TCustomMaskEdit::KeyDown(Word& key, TShiftState shift) {
  // Escape with no modifiers on a modified masked text goes back to FOldEditText and swallows the
  // key.
  if (IsMasked() && key == VK_ESCAPE && shift.Empty() && Modified()) {
    Reset();
    key = 0;
    return;
  }
  inherited::KeyDown(key, shift);
}

void TCustomMaskEdit::ValidateError(Integer pos) {
  MessageBeep(0);
  SetSelStart(pos);
  // Moves the caret to the first bad position, then throws, which CMExit catches.
  throw EDBEditError("Invalid input value.  Use escape key to abandon changes");
}

void TCustomMaskEdit::ValidateEdit() {
  if (!IsMasked()) return;
  const Integer bad = FLayout.FirstInvalid(FBuffer.Chars());
  if (bad >= 0) ValidateError(bad);
}

void TCustomMaskEdit::Reset() {
  if (!Modified()) return;
  AssignChars(FOldEditText);
}

void TCustomMaskEdit::CheckCursor() {
  if (!IsMasked() || FBuffer.SelLength() > 0) return;
  const Integer slot = FLayout.NextSlot(FBuffer.Caret());
  // The caret moves to a slot only when one lies at or after it.
  if (slot < FLayout.Size()) SetSelStart(slot);
}

void TCustomMaskEdit::CMEnter(TCMEnter& message) {
  FOldEditText = FBuffer.Chars();
  Inherited(message);
  if (IsMasked()) CheckCursor();
}

void TCustomMaskEdit::CMExit(TCMExit& message) {
  // An unfinished text keeps the focus; OnExit fires only when the text is good.
  try {
    // On a failed check the focus stays, the error is reported, and the inherited exit handling is
    // skipped.
    if (Modified()) ValidateEdit();
  } catch (EDBEditError&) {
    if (CanFocus()) SetFocus();
    if (Application) Application->HandleException(this);
    return;
  }
  Inherited(message);
}

}  // namespace vcl
