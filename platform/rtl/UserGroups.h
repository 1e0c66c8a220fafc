// Who may write a file through its group. A file's own group proves nothing of who made it: in a
// folder with the set-group-id bit every new file takes the folder's group, whoever creates it.
// So a file left by another user is trusted for its group only when that user is a member.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <vector>

namespace vcl {

// Whether the user uid may write a file of st through its group: st is group-writable and uid's
// group list (its passwd entry's group and the groups that list it) holds st's group. A uid with
// no passwd entry is in no group.
bool MayWriteThroughGroup(uid_t uid, const struct stat& st);

// Where group lists come from: the user database, or, for the users source knows (it gives
// nullopt for the others), source. Tests give their users by ids alone. Returns the one before.
using TGroupListSource = std::function<std::optional<std::vector<gid_t>>(uid_t uid)>;
TGroupListSource SetGroupListSource(TGroupListSource source);

}  // namespace vcl
