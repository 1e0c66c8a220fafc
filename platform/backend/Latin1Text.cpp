/*
 * Converts between UTF-8 and Latin-1; SequenceLength checks each sequence's lead and continuation
 * bytes before Utf8ToLatin1 decodes it.
 */
#include "platform/backend/Latin1Text.h"

namespace vcl {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the UTF-8 sequence that starts at i, 0 where none does.
std::size_t SequenceLength(const String& text, std::size_t i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  // Leads 0xC0, 0xC1 and 0xF5 and above start no sequence and give 0, as does a sequence cut short
  // by the text's end.
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                 ? 4
                                                                            : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
  return length;
}

}  // namespace

String Utf8ToLatin1(const String& text) {
  String result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (length == 1) {
      result += text[i];
    } else if (length == 2 && lead <= 0xC3) {
      result += static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
    } else {
      result += '?';
    }
    // An invalid byte is skipped alone, so the next byte is tried as a fresh lead.
    i += length == 0 ? 1 : length;
  }
  return result;
}

String Latin1ToUtf8(const String& text) {
  String result;
  result.reserve(text.size());
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      result += c;
    } else {
      // 0xE9 becomes 0xC3 0xA9: its top two bits go into the lead, its low six into the
      // continuation.
      result += static_cast<char>(0xC0 | (byte >> 6));
      result += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return result;
}

}  // namespace vcl
