// Colour names in form files and the designer: a TColor property reads and writes "clRed".
#include "platform/gfx/Colors.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {
namespace {
const bool colorIdentsRegistered = [] {
  RegisterIntegerConsts(
      "TColor", [](const String& ident, Integer& value) { return IdentToColor(ident, value); },
      [](Integer value, String& ident) { return ColorToIdent(value, ident); });
  return true;
}();
}  // namespace
}  // namespace vcl
