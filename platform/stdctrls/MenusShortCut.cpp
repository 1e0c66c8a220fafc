// Shortcut texts ("Ctrl+Shift+F5") and caption accelerators ("&Open").
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/stdctrls/Menus.h"

namespace vcl {

namespace {

// The name a key shows in a shortcut text (empty for keys without one).
String KeyName(Word key) {
  // For letters and digits the key code equals the character.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return String(1, static_cast<char>(key));
  // Example: VK_F5 - VK_F1 + 1 gives "F5".
  if (key >= VK_F1 && key <= VK_F24) return "F" + std::to_string(key - VK_F1 + 1);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return "Num " + std::to_string(key - VK_NUMPAD0);
  switch (key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    case VK_MULTIPLY: return "Num *";
    case VK_ADD: return "Num +";
    case VK_SUBTRACT: return "Num -";
    case VK_DECIMAL: return "Num .";
    case VK_DIVIDE: return "Num /";
    case VK_OEM_1: return ";";
    case VK_OEM_PLUS: return "=";
    case VK_OEM_COMMA: return ",";
    case VK_OEM_MINUS: return "-";
    case VK_OEM_PERIOD: return ".";
    case VK_OEM_2: return "/";
    case VK_OEM_3: return "`";
    case VK_OEM_4: return "[";
    case VK_OEM_5: return "\\";
    case VK_OEM_6: return "]";
    case VK_OEM_7: return "'";
    default: return {};
  }
}

struct TModifier {
  const char* Text;
  TShortCut Flag;
};
// The array order fixes the order in ShortCutToText: Shift, then Ctrl, then Alt.
constexpr TModifier Modifiers[] = {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};

bool StartsWithText(const String& text, size_t at, const String& prefix) {
  // The length check comes first, so substr never starts past a piece shorter than the prefix. The
  // match ignores case.
  return text.size() - at >= prefix.size() && SameText(text.substr(at, prefix.size()), prefix);
}

}  // namespace

String ShortCutToText(TShortCut shortCut) {
  // The low byte holds the key and higher bits the modifiers. A key without a name yields empty
  // text, even with modifiers set.
  const String name = KeyName(shortCut & 0xFF);
  if (name.empty()) return {};
  String result;
  for (const TModifier& m : Modifiers)
    if (shortCut & m.Flag) result += m.Text;
  // Example: 'S' with scCtrl and scShift gives "Shift+Ctrl+S".
  return result + name;
}

TShortCut TextToShortCut(const String& text) {
  TShortCut flags = 0;
  size_t at = 0;
  // A modifier needs something after it: "Shift+" alone names no key.
  for (bool found = true; found;) {
    // The scan repeats until no modifier matches, so any order is accepted. Example:
    // "Ctrl+Shift+F5" gives scCtrl|scShift, leaving "F5".
    found = false;
    for (const TModifier& m : Modifiers)
      if (StartsWithText(text, at, m.Text) && text.size() - at > std::char_traits<char>::length(m.Text)) {
        flags |= m.Flag;
        at += std::char_traits<char>::length(m.Text);
        found = true;
      }
  }
  const String rest = text.substr(at);
  if (rest.empty()) return scNone;
  // The rest is matched, ignoring case, against every key code's name; the first code whose name
  // matches wins.
  for (Word key = 1; key <= 0xFF; ++key) {
    const String name = KeyName(key);
    if (!name.empty() && SameText(name, rest)) return static_cast<TShortCut>(key | flags);
  }
  return scNone;
}

Char GetHotkey(const String& text) {
  // "&&" is a literal ampersand and is skipped. The first single '&' yields the next character,
  // decoded as UTF-8. Example: "Save &As" gives 'A', while "R&&D" or a trailing '&' gives 0.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    size_t len = 0;
    return utf8::Decode(text, i + 1, len);
  }
  return 0;
}

}  // namespace vcl
