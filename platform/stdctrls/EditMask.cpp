/*
 * Parses a mask string into a row of positions, each either a literal or a slot. That row is then
 * used to map between a field's Text and the edit text the user sees, to check each slot's
 * character, and to find the next or previous slot. The constructor first reads the optional
 * save-literals and blank fields off the end, then walks the rest of the mask. FormatMaskText
 * builds a fresh layout on each call.
 */
#include "platform/stdctrls/EditMask.h"

#include <algorithm>

namespace vcl {

namespace {
bool IsSlotKind(Char c) {
  switch (c) {
    case U'L': case U'l': case U'A': case U'a': case U'C': case U'c': case U'0': case U'9': case U'#':
      return true;
    default:
      return false;
  }
}
}  // namespace

TEditMaskLayout::TEditMaskLayout(const TEditMask& mask) {
  const std::u32string chars = ToUtf32(mask);
  // Split off the fields after the last two unescaped separators.
  std::vector<size_t> separators;
  for (size_t i = 0; i < chars.size(); ++i) {
    // A backslash skips the next character, so an escaped ';' is not taken as a separator.
    if (chars[i] == U'\\') ++i;
    else if (chars[i] == U';') separators.push_back(i);
  }
  size_t maskEnd = chars.size();
  if (separators.size() >= 2) {
    // Example: "000;0;*" gives s1 3 and s2 5, a save field "0" that leaves literals out, the blank
    // '*', and a mask of "000".
    const size_t s1 = separators[separators.size() - 2], s2 = separators.back();
    const std::u32string save = chars.substr(s1 + 1, s2 - s1 - 1);
    // Any save field other than exactly "0", the empty one included, keeps the literals.
    FSaveLiterals = !(save.size() == 1 && save[0] == U'0');
    if (s2 + 1 < chars.size()) FBlank = chars[s2 + 1];
    maskEnd = s1;
  } else if (separators.size() == 1) {
    const std::u32string save = chars.substr(separators[0] + 1);
    FSaveLiterals = !(save.size() == 1 && save[0] == U'0');
    maskEnd = separators[0];
  }
  int caseMode = 0;
  for (size_t i = 0; i < maskEnd; ++i) {
    const Char c = chars[i];
    TMaskPosition p;
    if (c == U'!') continue;
    // Checked before a lone '>' or '<', so the pair ends the case change instead of starting lower
    // case.
    if (c == U'<' && i + 1 < maskEnd && chars[i + 1] == U'>') {
      caseMode = 0;
      ++i;
      continue;
    }
    if (c == U'>') { caseMode = 1; continue; }
    if (c == U'<') { caseMode = -1; continue; }
    if (c == U'\\') {
      // A trailing backslash adds nothing.
      if (i + 1 >= maskEnd) break;
      p.Ch = chars[++i];
    } else if (IsSlotKind(c)) {
      p.Literal = false;
      p.Kind = static_cast<char>(c);
      p.Case = caseMode;
      p.Required = c == U'L' || c == U'A' || c == U'C' || c == U'0';
    } else if (c == U':') {
      p.Ch = FormatSettings.TimeSeparator;
    } else if (c == U'/') {
      p.Ch = FormatSettings.DateSeparator;
    } else if (c == U'_') {
      p.Ch = U' ';
    } else {
      p.Ch = c;
    }
    FPositions.push_back(p);
  }
}

std::u32string TEditMaskLayout::EmptyEditText() const {
  std::u32string result;
  for (const auto& p : FPositions) result += p.Literal ? p.Ch : FBlank;
  return result;
}

Char TEditMaskLayout::Accept(Integer index, Char c) const {
  if (index < 0 || index >= Size() || FPositions[index].Literal) return 0;
  const TMaskPosition& p = FPositions[index];
  if (p.Case > 0) c = UnicodeUpper(c);
  if (p.Case < 0) c = UnicodeLower(c);
  const bool digit = c >= U'0' && c <= U'9';
  switch (p.Kind) {
    case 'L': case 'l': return IsLetter(c) ? c : 0;
    case 'A': case 'a': return IsLetter(c) || digit ? c : 0;
    case 'C': case 'c': return c >= 32 ? c : 0;
    case '0': case '9': return digit ? c : 0;
    case '#': return digit || c == U'+' || c == U'-' ? c : 0;
    default: return 0;
  }
}

std::u32string TEditMaskLayout::EditTextFromText(const std::u32string& text) const {
  std::u32string result = EmptyEditText();
  // With literals saved, the text lines up position by position; without them, its characters fill
  // the slots in order, so "1234" under "00-00" becomes "12-34".
  if (FSaveLiterals) {
    for (Integer i = 0; i < Size() && i < static_cast<Integer>(text.size()); ++i)
      if (!FPositions[i].Literal) {
        const Char c = Accept(i, text[i]);
        // A rejected character leaves the blank in its slot.
        if (c) result[i] = c;
      }
  } else {
    size_t next = 0;
    for (Integer i = 0; i < Size() && next < text.size(); ++i)
      if (!FPositions[i].Literal) {
        const Char c = Accept(i, text[next++]);
        if (c) result[i] = c;
      }
  }
  return result;
}

std::u32string TEditMaskLayout::TextFromEditText(const std::u32string& editText) const {
  std::u32string result;
  for (Integer i = 0; i < Size() && i < static_cast<Integer>(editText.size()); ++i) {
    const TMaskPosition& p = FPositions[i];
    if (p.Literal) {
      if (FSaveLiterals) result += p.Ch;
    } else {
      // A blank character in a slot comes out as a space.
      result += editText[i] == FBlank ? U' ' : editText[i];
    }
  }
  return result;
}

Integer TEditMaskLayout::FirstInvalid(const std::u32string& editText) const {
  for (Integer i = 0; i < Size(); ++i) {
    const TMaskPosition& p = FPositions[i];
    if (p.Literal) continue;
    // Edit text shorter than the mask reads as blanks in the missing slots.
    const Char c = i < static_cast<Integer>(editText.size()) ? editText[i] : FBlank;
    // A blank or a space fails only a required slot; any other character must come back unchanged
    // from Accept, so a letter in the wrong case fails too.
    if (c == FBlank || c == U' ') {
      if (p.Required) return i;
    } else if (Accept(i, c) != c) {
      return i;
    }
  }
  return -1;
}

Integer TEditMaskLayout::NextSlot(Integer from) const {
  for (Integer i = std::max(0, from); i < Size(); ++i)
    if (!FPositions[i].Literal) return i;
  return Size();
}

Integer TEditMaskLayout::PriorSlot(Integer before) const {
  for (Integer i = std::min(before, Size()) - 1; i >= 0; --i)
    if (!FPositions[i].Literal) return i;
  return -1;
}

String FormatMaskText(const TEditMask& mask, const String& text) {
  const TEditMaskLayout layout(mask);
  // An empty mask leaves the text as it is.
  if (layout.Empty()) return text;
  return ToUtf8(layout.EditTextFromText(ToUtf32(text)));
}

}  // namespace vcl
