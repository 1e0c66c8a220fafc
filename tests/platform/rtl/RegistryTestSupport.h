// Helpers of the registry store's tests: work done in a child process (as another user, when
// asked), whose text comes back to the test; values read by a fresh process.
#pragma once
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/Registry.h"
#include "platform/rtl/UserGroups.h"
#include "tests/platform/rtl/SaveTargets.h"
#include "tests/support/Owned.h"

namespace vcltest {

// Who a child process runs as: root's own, or an ordinary user keeping root's group (as a member
// of a group that shares a store), or an ordinary user of its own group only.
enum class TRunAs { Self, UserInRootsGroup, UserAlone };

// Runs work in a child process and gives what it returned, or "(error: ...)" for an exception
// it raised; "(child failed)" when it could not become the user asked.
inline std::string InChild(const std::function<std::string()>& work, TRunAs as = TRunAs::Self) {
  int ends[2];
  if (::pipe(ends) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    std::string text;
    bool became = true;
    if (as == TRunAs::UserAlone)
      became = ::setgroups(0, nullptr) == 0 && ::setresgid(OrdinaryUserId, OrdinaryUserId, OrdinaryUserId) == 0;
    if (as != TRunAs::Self)
      became = became && ::setresuid(OrdinaryUserId, OrdinaryUserId, OrdinaryUserId) == 0;
    if (!became) {
      text = "(child failed)";
    } else {
      try {
        text = work();
      } catch (const vcl::Exception& e) {
        text = "(error: " + e.Message() + ")";
      }
    }
    [[maybe_unused]] const ssize_t n = ::write(ends[1], text.data(), text.size());
    std::_Exit(0);
  }
  ::close(ends[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(ends[0]);
  ::waitpid(child, nullptr, 0);
  return text;
}

// A user of its own, by ids alone: the ids need no entry in the user and group lists (the pack
// takes it for a member of its groups only under TKnownMembers).
struct TUser {
  uid_t Uid;
  gid_t Gid;                 // its primary group
  std::vector<gid_t> Groups;  // the others it is a member of
};

// Users by ids alone taken for members of their groups where the pack asks who may write a file
// through its group (they have no entry in the group list), while this lives; the child processes
// made meanwhile see them too.
class TKnownMembers {
 public:
  explicit TKnownMembers(std::vector<TUser> users)
      : FOld(vcl::SetGroupListSource([users = std::move(users)](uid_t uid) -> std::optional<std::vector<gid_t>> {
          for (const TUser& user : users) {
            if (user.Uid != uid) continue;
            std::vector<gid_t> groups = user.Groups;
            groups.push_back(user.Gid);
            return groups;
          }
          return std::nullopt;
        })) {}
  ~TKnownMembers() { vcl::SetGroupListSource(std::move(FOld)); }
  TKnownMembers(const TKnownMembers&) = delete;
  TKnownMembers& operator=(const TKnownMembers&) = delete;

 private:
  vcl::TGroupListSource FOld;
};

// Runs work in a child process as user, as InChild does.
inline std::string InChildAs(const TUser& user, const std::function<std::string()>& work) {
  return InChild([&]() -> std::string {
    if (::setgroups(user.Groups.size(), user.Groups.data()) != 0 ||
        ::setresgid(user.Gid, user.Gid, user.Gid) != 0 || ::setresuid(user.Uid, user.Uid, user.Uid) != 0)
      return "(child failed)";
    return work();
  });
}

// The value of a section of the ini file on the store at the registry's root, read by a fresh
// process; "(none)" when there is none.
inline std::string ValueReadAfresh(const std::string& file, const std::string& section, const std::string& ident,
                                   TRunAs as = TRunAs::Self) {
  return InChild(
      [&] {
        vcl::UseRegistryFile(file);
        Owned<vcl::TRegistryIniFile> ini(vcl::TRegistryIniFile::Create("\\"));
        return std::string(ini->ReadString(section, ident, "(none)"));
      },
      as);
}

// Writes a value of a section of the ini file on the store in use; the message of the error it
// raised, or "" when it went through.
inline std::string WriteMessage(const std::string& section, const std::string& ident, const std::string& value) {
  try {
    Owned<vcl::TRegistryIniFile> ini(vcl::TRegistryIniFile::Create("\\"));
    ini->WriteString(section, ident, value);
  } catch (const vcl::Exception& e) {
    return e.Message();
  }
  return std::string();
}

// The same, by a fresh process using the store file.
inline std::string WriteMessageAfresh(const std::string& file, const std::string& section, const std::string& ident,
                                      const std::string& value, TRunAs as = TRunAs::Self) {
  return InChild(
      [&] {
        vcl::UseRegistryFile(file);
        return WriteMessage(section, ident, value);
      },
      as);
}

}  // namespace vcltest
