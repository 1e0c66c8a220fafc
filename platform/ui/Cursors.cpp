/*
 * Converts between cursor numbers and their names for form files and text, maps each number to a
 * handle by a fixed offset, and keeps the current cursor handle. The names table is the one source
 * for both directions of the name lookup and for the list GetCursorValues reports. SetCursor is
 * the one writer of the current handle, and it tells the single registered listener about each
 * change of shape.
 */
#include "platform/ui/Cursors.h"
#include "platform/ui/CursorListener.h"

#include <iterator>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {

namespace {

struct TCursorName {
  TCursor Value;
  const char* Name;
};
// The platform's order; crSize shares -22 with crSizeAll and is found by name only.
constexpr TCursorName CursorNames[] = {
    {crDefault, "crDefault"},     {crArrow, "crArrow"},         {crCross, "crCross"},
    {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},   {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},       {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},           {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},       {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"},     {crNo, "crNo"},               {crAppStart, "crAppStart"},
    {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"},
    {crNone, "crNone"},           {crSize, "crSize"}};

// A handle is HandleBase + 0x8000 + number, so each 16-bit cursor number gets its own handle:
// crArrow (-2) gives 0x20000 + 0x7FFE = 0x27FFE.
constexpr HCURSOR HandleBase = 0x20000;

// Cursor names in form files and the designer: a TCursor property reads and writes "crDrag".
const bool cursorIdentsRegistered = [] {
  // Runs once during static initialisation, through the lambda that fills cursorIdentsRegistered,
  // so TCursor properties stream as names before any form loads.
  RegisterIntegerConsts(
      "TCursor", [](const String& ident, Integer& value) { return IdentToCursor(ident, value); },
      [](Integer value, String& ident) { return CursorToIdent(value, ident); });
  return true;
}();

HCURSOR& Current() {
  // Starts as the arrow's handle, the same value CursorHandle(crArrow) gives.
  static HCURSOR current = HandleBase + static_cast<HCURSOR>(0x8000 + crArrow);
  return current;
}

}  // namespace

bool CursorToIdent(Integer cursor, String& ident) {
  for (const auto& n : CursorNames)
    if (n.Value == cursor) {
      ident = n.Name;
      return true;
    }
  return false;
}

bool IdentToCursor(const String& ident, Integer& cursor) {
  for (const auto& n : CursorNames)
    if (SameText(ident, n.Name)) {
      cursor = n.Value;
      return true;
    }
  return false;
}

String CursorToString(TCursor cursor) {
  String ident;
  return CursorToIdent(cursor, ident) ? ident : IntToStr(cursor);
}

TCursor StringToCursor(const String& text) {
  Integer value = 0;
  if (IdentToCursor(text, value)) return static_cast<TCursor>(value);
  Integer number = 0;
  // Numbers must fit in SmallInt: "-22" is accepted, while "70000" fails this test and raises
  // EConvertError.
  if (TryStrToInt(text, number) && number >= -32768 && number <= 32767) return static_cast<TCursor>(number);
  throw EConvertError("'" + text + "' is not a valid cursor");
}

void GetCursorValues(const std::function<void(const String&)>& proc) {
  for (const auto& n : CursorNames)
    if (String(n.Name) != "crSize") proc(n.Name);
}

HCURSOR CursorHandle(TCursor cursor) {
  // crDefault has no handle of its own, so CursorOfHandle(CursorHandle(crDefault)) returns crArrow
  // and not crDefault.
  if (cursor == crDefault) cursor = crArrow;
  return HandleBase + static_cast<HCURSOR>(0x8000 + cursor);
}

TCursor CursorOfHandle(HCURSOR handle) {
  // Only handles in [HandleBase, HandleBase + 0x10000) come from CursorHandle. For example,
  // 0x27FFE gives 0x7FFE - 0x8000 = -2, and 0 gives crDefault.
  if (handle < HandleBase || handle >= HandleBase + 0x10000) return crDefault;
  return static_cast<TCursor>(static_cast<Integer>(handle - HandleBase) - 0x8000);
}

namespace {
TCursorListener& Listener() {
  static TCursorListener listener = nullptr;
  return listener;
}
}  // namespace

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR old = Current();
  Current() = cursor;
  // The listener is called only when the shape changes, and only if one is set. Setting the same
  // handle again stays silent.
  if (cursor != old && Listener()) Listener()(cursor);
  return old;
}

TCursorListener SetCursorListener(TCursorListener listener) {
  const TCursorListener old = Listener();
  Listener() = listener;
  return old;
}

HCURSOR GetCursor() { return Current(); }

}  // namespace vcl
