// Cursors: the platform's cursor numbers, their names, and the current cursor shape.
#pragma once
#include <functional>

#include "platform/rtl/Types.h"

namespace vcl {

using TCursor = SmallInt;
using HCURSOR = NativeUInt;

inline constexpr TCursor
  crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSize = -22,
  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
  crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15,
  crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20,
  crHandPoint = -21, crSizeAll = -22;

// "crArrow" for crArrow; a number without a name gives its decimal text.
String CursorToString(TCursor cursor);
// Accepts the names (case-insensitive) and decimal numbers; raises EConvertError otherwise.
TCursor StringToCursor(const String& text);
bool CursorToIdent(Integer cursor, String& ident);
bool IdentToCursor(const String& ident, Integer& cursor);
// Calls proc with every named cursor, in the platform's order.
void GetCursorValues(const std::function<void(const String&)>& proc);

// The cursor handle of a cursor number (one handle per number; crDefault gives the arrow's).
HCURSOR CursorHandle(TCursor cursor);
// The cursor number behind a handle (crDefault for 0 or an unknown handle).
TCursor CursorOfHandle(HCURSOR handle);
// The shape the mouse shows now; SetCursor returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

}  // namespace vcl
