// ISO Latin-1, the encoding of X's STRING type, to and from the program's UTF-8 text. Only
// platform/backend and its tests include this.
#pragma once
#include "platform/rtl/Types.h"

namespace vcl {

// Each character beyond Latin-1 becomes one '?', as does each byte that is not UTF-8.
String Utf8ToLatin1(const String& text);
String Latin1ToUtf8(const String& text);

}  // namespace vcl
