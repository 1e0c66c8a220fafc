// Bytes a text cannot hold, and texts quoted in messages.
//
// A NUL ends the text for C strings, SQLite and every editor that shows it, so what follows it
// would take effect unseen; bytes that are no UTF-8 are not the text any editor showed either.
// Readers of texts from outside (filters, layouts, setting files) refuse both.
#pragma once
#include <string_view>

#include "platform/rtl/Types.h"

namespace vcl {

class TStringsBase;

// Empty for a clean text, else what is wrong and where (1-based characters, as Length counts):
// "a NUL byte at character 12", "bytes that are not UTF-8 at character 3".
String TextFault(std::string_view text);

// The first of the lines (from 0) with a fault, which goes to fault; -1 when all are clean.
Integer FirstFaultyLine(const TStringsBase* lines, String& fault);

// Characters of a text quoted in a message: a bad line of megabytes must not make one.
inline constexpr Integer MaxQuotedChars = 100;

// The text's first MaxQuotedChars characters with "..." after when cut; NUL bytes shown as "\0".
String TextForMessage(const String& text);

}  // namespace vcl
