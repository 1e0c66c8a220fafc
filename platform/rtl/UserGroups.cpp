/*
 * Decides group write permission by checking whether a user's group list holds the file's group.
 * The list comes from a replaceable source kept in a function-local static, or else from
 * getpwuid_r and getgrouplist.
 */
#include "platform/rtl/UserGroups.h"

#include <grp.h>
#include <pwd.h>

#include <algorithm>
#include <vector>

namespace vcl {

namespace {

TGroupListSource& Source() {
  static TGroupListSource source;
  return source;
}

}  // namespace

TGroupListSource SetGroupListSource(TGroupListSource source) {
  TGroupListSource old = std::move(Source());
  Source() = std::move(source);
  return old;
}

bool MayWriteThroughGroup(uid_t uid, const struct stat& st) {
  if (!(st.st_mode & S_IWGRP)) return false;
  // A source answering nullopt falls through to the user database.
  if (Source()) {
    if (const std::optional<std::vector<gid_t>> groups = Source()(uid))
      return std::find(groups->begin(), groups->end(), st.st_gid) != groups->end();
  }
  char buffer[4096];
  passwd entry {}, *found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) != 0 || !found) return false;
  std::vector<gid_t> groups(64);
  int count = static_cast<int>(groups.size());
  // When 64 slots are too few, getgrouplist fails and sets count to the size it needs; the single
  // retry uses that size.
  if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) return false;
  }
  groups.resize(static_cast<size_t>(count));
  return std::find(groups.begin(), groups.end(), st.st_gid) != groups.end();
}

}  // namespace vcl
