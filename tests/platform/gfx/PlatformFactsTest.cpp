/*
 * Checks the platform profile behind the version queries, such as IsWindowsVistaOrLater,
 * CheckWin32Version, the Unicode data version, the common-controls version and the gradient
 * switch. TPlatformFacts::Of builds a profile from a release name, and TPlatformFactsScope
 * installs a profile for its lifetime and restores the previous one when it ends. Every test that
 * changes the profile goes back to the default, because DefaultIsCurrentSystem expects the default
 * to report the newest release.
 */
#include <gtest/gtest.h>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/rtl/SysUtils.h"

using namespace vcl;

namespace {

TEST(PlatformFacts, DefaultIsCurrentSystem) {
  EXPECT_TRUE(HasGetLocaleInfoEx());
  EXPECT_TRUE(IsWindowsVistaOrLater());
  EXPECT_TRUE(IsWindows8OrLater());
  EXPECT_TRUE(IsWindows11OrLater());
  EXPECT_FALSE(IsWindowsXP());
  EXPECT_EQ(UnicodeDataVersion(), "15.0.0");
  EXPECT_GT(PlatformFacts().ComCtlVersion, 0x0005FFFFu) << "common controls 6 or later";
  EXPECT_TRUE(PlatformFacts().GradientFillAvailable);
}

// One row holds the expected answers for one release; HasGetLocaleInfoEx is checked against the
// Vista column.
struct TReleaseCase {
  const char* Release;
  bool Vista, Win8, Win11, XP, XPVersionCheck;
};
class Releases : public ::testing::TestWithParam<TReleaseCase> {};
TEST_P(Releases, VersionAnswers) {
  const TReleaseCase& c = GetParam();
  TPlatformFactsScope scope(TPlatformFacts::Of(c.Release));
  EXPECT_EQ(IsWindowsVistaOrLater(), c.Vista);
  EXPECT_EQ(HasGetLocaleInfoEx(), c.Vista);
  EXPECT_EQ(IsWindows8OrLater(), c.Win8);
  EXPECT_EQ(IsWindows11OrLater(), c.Win11);
  EXPECT_EQ(IsWindowsXP(), c.XP);
  // Every release in the table is at least 5.1, so CheckWin32Version(5, 1) is true in each row.
  EXPECT_EQ(CheckWin32Version(5, 1), c.XPVersionCheck);
}
INSTANTIATE_TEST_SUITE_P(Table, Releases,
                         ::testing::Values(TReleaseCase{"XP", false, false, false, true, true},
                                           TReleaseCase{"Vista", true, false, false, false, true},
                                           TReleaseCase{"7", true, false, false, false, true},
                                           TReleaseCase{"8", true, true, false, false, true},
                                           TReleaseCase{"10", true, true, false, false, true},
                                           TReleaseCase{"11", true, true, true, false, true}),
                         [](const auto& p) {
                           // Dots become underscores so that each name is a valid test name, for
                           // example "7" gives "Windows7".
                           String n = p.param.Release;
                           for (char& ch : n)
                             if (ch == '.') ch = '_';
                           return "Windows" + n;
                         });

// The release name alone does not decide Windows 11: with build 19045 the answer is false, and
// from build 22000 it is true.
TEST(PlatformFacts, Windows11NeedsBuild22000) {
  TPlatformFacts f = TPlatformFacts::Of("10");
  f.BuildNumber = 19045;
  {
    TPlatformFactsScope scope(f);
    EXPECT_FALSE(IsWindows11OrLater());
  }
  f.BuildNumber = 22000;
  TPlatformFactsScope scope(f);
  EXPECT_TRUE(IsWindows11OrLater());
}

TEST(PlatformFacts, CheckWin32VersionComparesMajorThenMinor) {
  TPlatformFacts f;
  f.MajorVersion = 6;
  f.MinorVersion = 1;
  TPlatformFactsScope scope(f);
  // Major is compared first, so a profile of 6.1 passes 5.9 even though 9 is above 1, and fails
  // 6.2 only on the minor version.
  EXPECT_TRUE(CheckWin32Version(5, 9));
  EXPECT_TRUE(CheckWin32Version(6, 1));
  EXPECT_FALSE(CheckWin32Version(6, 2));
  EXPECT_FALSE(CheckWin32Version(10));
}

TEST(PlatformFacts, ScopeRestoresEverythingIncludingTheGradientSwitch) {
  TPlatformFacts old = TPlatformFacts::Of("XP");
  old.GradientFillAvailable = false;
  old.UnicodeDataVersion = "3.0.0";
  {
    TPlatformFactsScope scope(old);
    EXPECT_FALSE(GradientFillAvailable()) << "the device-context layer follows the profile";
    EXPECT_EQ(UnicodeDataVersion(), "3.0.0");
    EXPECT_EQ(Win32MajorVersion(), 5);
  }
  // With the scope gone, the default profile answers again, and the gradient switch follows it.
  EXPECT_TRUE(GradientFillAvailable());
  EXPECT_EQ(UnicodeDataVersion(), "15.0.0");
  EXPECT_TRUE(IsWindows11OrLater());
}

TEST(PlatformFacts, ProfileMirrorsTheGradientSwitchSetDirectly) {
  SetGradientFillAvailable(false);
  EXPECT_FALSE(PlatformFacts().GradientFillAvailable);
  // The switch is set back to true so later tests see the default profile.
  SetGradientFillAvailable(true);
  EXPECT_TRUE(PlatformFacts().GradientFillAvailable);
}

TEST(PlatformFacts, UnknownReleaseRaises) { EXPECT_THROW(TPlatformFacts::Of("Windows 95"), EConvertError); }

}  // namespace
