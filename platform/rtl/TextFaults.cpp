/*
 * Finds the first NUL or non-UTF-8 byte of a text or of a list of lines, and cuts texts to
 * MaxQuotedChars characters for quoting in messages.
 */
#include "platform/rtl/TextFaults.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

namespace vcl {

String TextFault(std::string_view text) {
  Integer character = 1;
  // character advances once per round, one decoded character each: in "a", a two-byte é, then a
  // NUL, the NUL is character 3.
  for (size_t i = 0; i < text.size(); ++character) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0) return "a NUL byte at character " + IntToStr(character);
    if (byte < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    // Only a replacement result of length 1 counts as a fault; a replacement with a longer length
    // passes.
    if (utf8::Decode(text.data(), text.size(), i, length) == utf8::kReplacement && length == 1)
      return "bytes that are not UTF-8 at character " + IntToStr(character);
    i += length;
  }
  return String();
}

Integer FirstFaultyLine(const TStringsBase* lines, String& fault) {
  for (Integer i = 0; lines && i < lines->Count(); ++i) {
    fault = TextFault(lines->Strings(i));
    if (!fault.empty()) return i;
  }
  return -1;
}

String TextForMessage(const String& text) {
  size_t end = 0;
  Integer count = 0;
  while (end < text.size() && count < MaxQuotedChars) {
    end += utf8::CharLength(text, end);
    ++count;
  }
  String shown;
  shown.reserve(end + 8);
  // Also bounded by text.size(), so a last character whose length runs past the end is copied only
  // up to the end.
  for (size_t i = 0; i < end && i < text.size(); ++i) shown += text[i] == '\0' ? String("\\0") : String(1, text[i]);
  return end < text.size() ? shown + "..." : shown;
}

}  // namespace vcl
