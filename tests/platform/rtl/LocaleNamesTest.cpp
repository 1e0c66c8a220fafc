// The system locale: language identifiers and the locale of a POSIX locale name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/rtl/SysUtils.h"

namespace {
using namespace vcl;

TEST(LanguageIds, PackAndUnpackAsThePlatformDoes) {
  EXPECT_EQ(LANG_KOREAN, 18);
  // The primary language sits in the low ten bits and the sublanguage above them: Korean (0x12)
  // with SUBLANG_DEFAULT (1 shifted left by 10) gives 0x0412.
  EXPECT_EQ(MAKELANGID(LANG_KOREAN, SUBLANG_DEFAULT), 0x0412);
  EXPECT_EQ(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), 0x0804);
  EXPECT_EQ(PRIMARYLANGID(0x0804), LANG_CHINESE);
  EXPECT_EQ(SUBLANGID(0x0804), SUBLANG_CHINESE_SIMPLIFIED);
  // SysLocale is read without setting anything first, so its default has to be English whatever
  // the machine's locale.
  EXPECT_EQ(SysLocale.PriLangID, LANG_ENGLISH) << "the default does not depend on the machine";
}

struct TLocaleCase {
  const char* Name;
  Integer PriLangID;
  Integer LCID;
  bool FarEast;
  bool MiddleEast;
};

class SysLocaleNames : public ::testing::TestWithParam<TLocaleCase> {};

TEST_P(SysLocaleNames, GiveTheLanguageAndItsFlags) {
  const TLocaleCase c = GetParam();
  // The locale comes from the name alone, not from the environment.
  const TSysLocale locale = SysLocaleFor(c.Name);
  EXPECT_EQ(locale.PriLangID, c.PriLangID);
  EXPECT_EQ(locale.DefaultLCID, c.LCID);
  // The sublanguage must be the one packed into the expected LCID, so 0x0804 and 0x0404 tell
  // simplified and traditional Chinese apart.
  EXPECT_EQ(locale.SubLangID, SUBLANGID(static_cast<Word>(c.LCID)));
  EXPECT_EQ(locale.FarEast, c.FarEast);
  EXPECT_EQ(locale.MiddleEast, c.MiddleEast);
}

// Codeset and @modifier suffixes are ignored, as the ko_KR and he_IL cases show, and a bare
// language name is enough. C, POSIX and the empty name all give US English 0x0409, while pl_PL
// gives LANG_NEUTRAL with LCID 0x0400.
INSTANTIATE_TEST_SUITE_P(Cases, SysLocaleNames,
                         ::testing::Values(TLocaleCase{"ko_KR.UTF-8", LANG_KOREAN, 0x0412, true, false},
                                           TLocaleCase{"ko", LANG_KOREAN, 0x0412, true, false},
                                           TLocaleCase{"ja_JP.eucJP", LANG_JAPANESE, 0x0411, true, false},
                                           TLocaleCase{"zh_CN.UTF-8", LANG_CHINESE, 0x0804, true, false},
                                           TLocaleCase{"zh_TW.Big5", LANG_CHINESE, 0x0404, true, false},
                                           TLocaleCase{"he_IL.UTF-8@modifier", LANG_HEBREW, 0x040D, false, true},
                                           TLocaleCase{"ar_EG", LANG_ARABIC, 0x0401, false, true},
                                           TLocaleCase{"de_DE.UTF-8", LANG_GERMAN, 0x0407, false, false},
                                           TLocaleCase{"en_US.UTF-8", LANG_ENGLISH, 0x0409, false, false},
                                           TLocaleCase{"C", LANG_ENGLISH, 0x0409, false, false},
                                           TLocaleCase{"POSIX", LANG_ENGLISH, 0x0409, false, false},
                                           TLocaleCase{"", LANG_ENGLISH, 0x0409, false, false},
                                           TLocaleCase{"pl_PL.UTF-8", LANG_NEUTRAL, 0x0400, false, false}));

TEST(SysLocaleEnvironment, LcAllComesBeforeLcCtypeAndLang) {
  struct TSaved {
    const char* Name;
    bool Had;
    String Value;
  };
  // Saves whether each variable was set, and its value, so the loop at the end can restore or
  // unset it. EXPECT_EQ never returns early, so the restore always runs.
  std::vector<TSaved> saved;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v != nullptr, v ? v : ""});
  }
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  // With only LANG set, LANG decides.
  setenv("LANG", "ko_KR.UTF-8", 1);
  EXPECT_EQ(SysLocaleFromEnvironment().PriLangID, LANG_KOREAN);
  // LC_CTYPE takes over from LANG.
  setenv("LC_CTYPE", "ja_JP.UTF-8", 1);
  EXPECT_EQ(SysLocaleFromEnvironment().PriLangID, LANG_JAPANESE);
  // LC_ALL takes over from both; C maps to English.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(SysLocaleFromEnvironment().PriLangID, LANG_ENGLISH);
  for (const TSaved& s : saved)
    if (s.Had)
      setenv(s.Name, s.Value.c_str(), 1);
    else
      unsetenv(s.Name);
}

}  // namespace
