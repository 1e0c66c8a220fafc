// The system locale of a POSIX locale name.
#include <cstdlib>

#include "platform/rtl/SysUtils.h"

namespace vcl {
namespace {

// Pairs a lowercase ISO 639-1 language code with its primary language id.
struct TLanguageEntry {
  const char* Code;  // ISO 639-1
  Integer Primary;
};

// A code absent from this table leaves the locale at LANG_NEUTRAL with the default sublanguage.
constexpr TLanguageEntry Languages[] = {
    {"ar", LANG_ARABIC}, {"zh", LANG_CHINESE}, {"de", LANG_GERMAN},   {"en", LANG_ENGLISH},
    {"es", LANG_SPANISH}, {"fr", LANG_FRENCH}, {"he", LANG_HEBREW},   {"it", LANG_ITALIAN},
    {"ja", LANG_JAPANESE}, {"ko", LANG_KOREAN}, {"ru", LANG_RUSSIAN}, {"fa", LANG_FARSI},
};

}  // namespace

// The codeset and modifier are cut off first, then the base is split at its first underscore:
// "zh_TW.UTF-8" gives base "zh_TW", language "zh" and territory "TW", hence Chinese with the
// traditional sublanguage.
TSysLocale SysLocaleFor(const String& localeName) {
  // language[_territory][.codeset][@modifier]
  const String base = localeName.substr(0, localeName.find_first_of(".@"));
  const size_t underscore = base.find('_');
  const String language = LowerCase(base.substr(0, underscore));
  const String territory = underscore == String::npos ? String() : UpperCase(base.substr(underscore + 1));
  TSysLocale locale;
  // The language is lowercased first, so "C", "POSIX" and an empty name all give the
  // default-constructed locale.
  if (language.empty() || language == "c" || language == "posix") return locale;
  locale.PriLangID = LANG_NEUTRAL;
  for (const TLanguageEntry& entry : Languages)
    if (language == entry.Code) locale.PriLangID = entry.Primary;
  locale.SubLangID = SUBLANG_DEFAULT;
  // Chinese is the only language whose sublanguage depends on the territory.
  if (locale.PriLangID == LANG_CHINESE)
    locale.SubLangID = territory == "TW" || territory == "HK" || territory == "MO" ? SUBLANG_CHINESE_TRADITIONAL
                                                                                    : SUBLANG_CHINESE_SIMPLIFIED;
  locale.DefaultLCID = MAKELANGID(locale.PriLangID, locale.SubLangID);
  const Integer p = locale.PriLangID;
  locale.FarEast = p == LANG_CHINESE || p == LANG_JAPANESE || p == LANG_KOREAN;
  locale.MiddleEast = p == LANG_ARABIC || p == LANG_HEBREW || p == LANG_FARSI;
  return locale;
}

// The first variable that is set and non-empty decides, so LC_ALL=C gives the default locale even
// when LANG names a language.
TSysLocale SysLocaleFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return SysLocaleFor(value);
  return TSysLocale();
}

}  // namespace vcl
