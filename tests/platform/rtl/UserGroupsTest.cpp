// Who may write a file through its group, by the user database: a member by its passwd entry,
// never by a file's group alone, and a uid with no entry in no group.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>

#include "platform/rtl/UserGroups.h"
#include "tests/platform/rtl/RegistryTestSupport.h"

using namespace vcl;

TEST(UserGroups, AMemberByTheUserDatabaseMayWriteAGroupWritableFileOfItsGroup) {
  const passwd* user = ::getpwuid(vcltest::OrdinaryUserId);
  if (!user) GTEST_SKIP() << "the ordinary user has no entry in the user database";
  const gid_t own = user->pw_gid;
  uid_t unknown = 60000;
  while (::getpwuid(unknown)) ++unknown;
  struct TCase {
    const char* Name;
    uid_t Uid;
    gid_t Group;
    mode_t Mode;
    bool May;
  };
  for (const TCase& c : {TCase{"its own group, group-writable", vcltest::OrdinaryUserId, own, 0664, true},
                         TCase{"its own group, not group-writable", vcltest::OrdinaryUserId, own, 0644, false},
                         TCase{"a group it is not in", vcltest::OrdinaryUserId, 4242, 0664, false},
                         TCase{"a uid with no entry", unknown, own, 0664, false}}) {
    SCOPED_TRACE(c.Name);
    struct stat st {};
    st.st_mode = S_IFREG | c.Mode;
    st.st_gid = c.Group;
    EXPECT_EQ(MayWriteThroughGroup(c.Uid, st), c.May);
  }
  // Users given by ids alone are members only while they are known.
  struct stat rootGroup {};
  rootGroup.st_mode = S_IFREG | 0660;
  rootGroup.st_gid = 0;
  EXPECT_FALSE(MayWriteThroughGroup(unknown, rootGroup));
  {
    const vcltest::TKnownMembers known({{unknown, unknown, {0}}});
    EXPECT_TRUE(MayWriteThroughGroup(unknown, rootGroup));
  }
  EXPECT_FALSE(MayWriteThroughGroup(unknown, rootGroup));
}
