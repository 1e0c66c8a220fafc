// Edit masks: "mask;save-literals;blank". The mask is a row of positions, each either a
// literal shown as it is or a slot the user fills:
//   L letter, l optional letter, A letter or digit, a optional letter or digit, C any character,
//   c optional any character, 0 digit, 9 optional digit, # optional digit or sign,
//   : time separator, / date separator, _ a blank literal, \x the literal x,
//   > upper-cases the slots after it, < lower-cases them, <> ends the case change,
//   ! keeps optional blanks leading (accepted, no effect on the positions).
// Field 2 "0" leaves the literals out of Text; field 3 is the blank character ('_').
#pragma once
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

using TEditMask = String;

// The user left the text of a masked edit unfinished or wrong.
VCL_EXCEPTION(EDBEditError, Exception)

struct TMaskPosition {
  bool Literal = true;
  Char Ch = 0;        // the literal
  char Kind = 0;      // the slot's mask character
  int Case = 0;       // 0 keep, 1 upper, -1 lower
  bool Required = false;
};

class TEditMaskLayout {
 public:
  TEditMaskLayout() = default;
  explicit TEditMaskLayout(const TEditMask& mask);

  bool Empty() const { return FPositions.empty(); }
  Integer Size() const { return static_cast<Integer>(FPositions.size()); }
  const TMaskPosition& Position(Integer i) const { return FPositions[i]; }
  bool SaveLiterals() const { return FSaveLiterals; }
  Char Blank() const { return FBlank; }

  // The literals with blanks in every slot.
  std::u32string EmptyEditText() const;
  // The character a slot takes for c (case applied), or 0 when it does not fit.
  Char Accept(Integer index, Char c) const;
  // The edit text a Text value gives, and the Text an edit text gives.
  std::u32string EditTextFromText(const std::u32string& text) const;
  std::u32string TextFromEditText(const std::u32string& editText) const;
  // The first position of editText that breaks the mask, -1 when it is complete.
  Integer FirstInvalid(const std::u32string& editText) const;
  // The next and previous slots from a position (Size() / -1 when none).
  Integer NextSlot(Integer from) const;
  Integer PriorSlot(Integer before) const;

 private:
  std::vector<TMaskPosition> FPositions;
  bool FSaveLiterals = true;
  Char FBlank = U'_';
};

// Text formatted by a mask, as the mask edit would show it (the edit text).
String FormatMaskText(const TEditMask& mask, const String& text);

}  // namespace vcl
