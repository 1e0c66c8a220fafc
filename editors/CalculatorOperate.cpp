// TVnDBPopupCalculator: the display, the result and the steps of a calculation.
#include <cmath>

#include "editors/VnDBDataList.h"
#include "platform/ui/Application.h"

namespace VnDBDataList {

namespace {

// Abort raises EAbort, so the current step stops where it is; the state set before the call stays.
[[noreturn]] void CalculatorBeepAndAbort() {
  Beep();
  Abort();
}

// The text without its last character (a whole UTF-8 sequence).
String CalculatorWithoutLastChar(const String& text) {
  // Steps back over UTF-8 continuation bytes (10xxxxxx) so a multibyte character goes as a whole:
  // a two-byte character at the end has one continuation byte, so end moves back twice and both
  // bytes are dropped.
  size_t end = text.size();
  if (end == 0) return text;
  --end;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

bool CalculatorStartsWithMinus(const String& text) { return !text.empty() && text[0] == '-'; }

}  // namespace

// ---- Display and value ----

void TVnDBPopupCalculator::SetText(const String& text) {
  // An empty text shows 0. A text that does not parse, or parses to infinity or NaN, beeps and
  // aborts before FValue or the display change, so both keep the last good number.
  const String shown = text.empty() ? String("0") : text;
  Extended value = 0;
  if (!TryStrToFloat(shown, value) || !std::isfinite(value)) CalculatorBeepAndAbort();
  FValue = value;
  FDisplayData->SetDisplayText(shown);
}

void TVnDBPopupCalculator::SetValue(Extended value) { SetText(FloatToStr(value)); }

void TVnDBPopupCalculator::SetResultValue(Extended value) {
  if (!std::isfinite(value)) CalculatorBeepAndAbort();
  SetValue(value);
}

String TVnDBPopupCalculator::Result() {
  // A pending entry or operator is finished with = first, so reading the result after 2 + 3
  // completes it to 5.
  if (FInputValue || FNewOperand || FIsOperator) Operate(U'=');
  return DisplayText();
}

void TVnDBPopupCalculator::SetResult(const String& value) {
  // The locale may have changed since the last opening.
  ShowDecimalSeparator();
  try {
    Clear(true);
    SetText(Trim(value));
  } catch (const Exception&) {
    // A cell text that is no number opens the calculator on 0 (SetText has beeped).
  }
}

// ---- Keys ----

void TVnDBPopupCalculator::Clear(bool all) {
  SetText("0");
  // CE on a shown result, with nothing typed and no operand pending, puts back FStorage, the total
  // from before the last =.
  if (!all && !FInputValue && !FNewOperand) FTotal = FStorage;
  FNewOperand = true;
  FInputValue = false;
  FIsOperator = false;
  if (all) {
    // C also zeroes the total, the storage and the operand and forgets the operator; FMemory is
    // kept.
    FTotal = FStorage = FOperand = 0;
    FOperator = U'=';
  }
}

void TVnDBPopupCalculator::EnterDigit(Char key) {
  // The first digit after a result or an operator replaces the display.
  if (!FInputValue) SetText("0");
  const String text = DisplayText();
  const String typed = StringOfChar(key, 1);
  // A second decimal separator makes the text unreadable: SetText refuses it.
  SetText(text == "0" && key != FormatSettings.DecimalSeparator ? typed : text + typed);
  FInputValue = true;
}

void TVnDBPopupCalculator::Equals() {
  // The display becomes the operand only when something was entered since the last =; otherwise =
  // repeats the same operand: 2 + 3 = gives 5, and a second = gives 8.
  if (FInputValue || FNewOperand || FIsOperator) FOperand = FValue;
  FInputValue = FNewOperand = FIsOperator = false;
  // Keeps the total from before this step for CE.
  FStorage = FTotal;
  switch (FOperator) {
    case U'+': SetResultValue(FTotal + FOperand); break;
    case U'-': SetResultValue(FTotal - FOperand); break;
    case U'*': SetResultValue(FTotal * FOperand); break;
    case U'/':
      // Division by zero beeps and aborts before the display changes.
      if (FOperand == 0) CalculatorBeepAndAbort();
      SetResultValue(FTotal / FOperand);
      break;
    default: break;
  }
  // The shown value becomes the total that the next operator works on.
  FTotal = FValue;
}

void TVnDBPopupCalculator::Backspace() {
  // Only a number being typed can be shortened.
  if (!FInputValue) {
    Beep();
    return;
  }
  const String text = DisplayText();
  const String minusZero = "-0" + StringOfChar(FormatSettings.DecimalSeparator, 1);
  const bool single = CalculatorWithoutLastChar(text).empty();
  const bool signedSingle = CalculatorStartsWithMinus(text) && CalculatorWithoutLastChar(text) == "-";
  // A single character, a minus with one digit, or minus zero with a separator all fall back to 0:
  // "-5" gives "0" and "12" gives "1".
  SetText(single || signedSingle || text == minusZero ? String("0") : CalculatorWithoutLastChar(text));
}

void TVnDBPopupCalculator::ChangeSign() {
  const String text = DisplayText();
  // Toggles a leading minus and never puts one on 0; marking the entry lets Equals take the new
  // sign as the operand.
  if (CalculatorStartsWithMinus(text)) SetText(text.substr(1));
  else if (text != "0") SetText("-" + text);
  FInputValue = true;
}

void TVnDBPopupCalculator::Operate(Char key) {
  switch (key) {
    case U'0': case U'1': case U'2': case U'3': case U'4':
    case U'5': case U'6': case U'7': case U'8': case U'9':
      EnterDigit(key);
      break;
    case U',':
    case U'.':
      EnterDigit(FormatSettings.DecimalSeparator);
      break;
    case U'+': case U'-': case U'*': case U'/':
      // A second operator key with nothing typed in between only replaces the operator.
      if (FInputValue || FNewOperand) {
        // A number typed after a completed calculation starts a new one.
        if (!FIsOperator) FOperator = U'=';
        Equals();
      }
      FOperator = key;
      FIsOperator = true;
      break;
    case U'=':
      Equals();
      break;
    case U'%': case U'@': case U'R': case U'r':
      // These keys work on the shown value and end the entry, so the next digit starts a new
      // number.
      FNewOperand = true;
      FInputValue = false;
      if (key == U'%') {
        // The shown value is taken as a percent of the total: a total of 200 with 15 shown gives
        // 30.
        SetResultValue(FTotal * FValue / 100);
      } else if (key == U'@') {
        if (FValue < 0) CalculatorBeepAndAbort();
        SetResultValue(std::sqrt(FValue));
      } else {
        if (FValue == 0) CalculatorBeepAndAbort();
        SetResultValue(1 / FValue);
      }
      break;
    // The control codes match the Keys table: 12 MC, 16 M+, 18 MR, 19 MS, 27 C, 127 CE, 8 Back and
    // 10 OK.
    case 12: FInputValue = false; FMemory = 0; break;
    case 16: FInputValue = false; FMemory += FValue; break;
    case 18:
      FInputValue = false;
      FNewOperand = true;
      SetResultValue(FMemory);
      break;
    case 19: FInputValue = false; FMemory = FValue; break;
    case 27: Clear(true); break;
    case 127: Clear(false); break;
    case 8: Backspace(); break;
    case U'_': ChangeSign(); break;
    case 10: CloseUp(true); break;
    default: break;
  }
}

void TVnDBPopupCalculator::KeyPress(Char& key) {
  // The key is copied first because the inherited handler takes it by reference; Operate runs only
  // while the token still reports the popup alive after that call.
  const Char typed = key;
  auto alive = AliveToken();
  inherited::KeyPress(key);
  if (*alive) Operate(typed);
}

void TVnDBPopupCalculator::KeyDown(Word& key, TShiftState shift) {
  const bool plain = !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
  // Unshifted Delete acts as CE and F9 as +/-; neither reaches the inherited handler.
  if (plain && key == VK_DELETE) {
    Operate(127);
    return;
  }
  if (plain && key == VK_F9) {
    Operate(U'_');
    return;
  }
  inherited::KeyDown(key, shift);
}

void TVnDBPopupCalculator::ButtonClick(TObject* sender) {
  // The low byte of the button's tag is the key code that Operate takes.
  if (auto* button = dynamic_cast<TComponent*>(sender)) Operate(static_cast<Char>(button->Tag() & 0xFF));
}

}  // namespace VnDBDataList
