// Where saves in place keep their copies: each user in a folder of its own in /var/tmp, which no
// other user can write, so that nobody else can block a save by a name taken in advance or put a
// copy of theirs where a save looks. /var/tmp because every system has it, every user may make a
// folder in it, it outlives a restart (a power loss is when a copy is needed; /tmp is often in
// memory), and its sticky bit keeps other users from removing or renaming a user's folder.
//
// A user's folder is /var/tmp/.varnix-in-place-<uid>, mode 0711: others may open a copy in it by
// its name (the copy's own mode lets in the members of the file's group, who may need to put it
// back) but may neither list it nor add to it. When another user took that name first, the folder
// is /var/tmp/.varnix-in-place-<uid>-<random>. A folder counts only when it is a folder (not a
// link) that belongs to the user its name gives and that nobody else may write; whoever reads a
// file looks for its copy in every such folder.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InPlaceSavesImpl.h"
#include "platform/rtl/SysUtils.h"

namespace vcl::detail {

namespace {

constexpr const char* FolderPrefix = ".varnix-in-place-";

String CopiesBase() {
  struct stat folder {};
  return ::stat("/var/tmp", &folder) == 0 && S_ISDIR(folder.st_mode) ? "/var/tmp" : "/tmp";
}

// The user a folder's name gives (".varnix-in-place-<uid>" or "...-<uid>-<random>"); false for
// another name.
bool UserOfFolderName(const char* name, uid_t& uid) {
  const size_t prefix = std::strlen(FolderPrefix);
  if (std::strncmp(name, FolderPrefix, prefix) != 0) return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(name + prefix, &end, 10);
  if (errno != 0 || end == name + prefix || (*end != '\0' && *end != '-')) return false;
  uid = static_cast<uid_t>(value);
  return static_cast<unsigned long long>(uid) == value;
}

// Whether folder is one of uid's copies' folders: a folder of uid's that no one else may write.
bool FolderOfUser(const String& folder, uid_t uid) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 022) == 0;
}

String PreferredFolder(uid_t uid) { return CopiesBase() + "/" + FolderPrefix + std::to_string(uid); }

}  // namespace

std::vector<String> InPlaceCopyFolders() {
  std::vector<String> folders;
  const String base = CopiesBase();
  DIR* dir = ::opendir(base.c_str());
  if (!dir) return folders;
  while (const dirent* entry = ::readdir(dir)) {
    uid_t uid = 0;
    if (!UserOfFolderName(entry->d_name, uid)) continue;
    const String folder = base + "/" + entry->d_name;
    if (FolderOfUser(folder, uid)) folders.push_back(folder);
  }
  ::closedir(dir);
  return folders;
}

String InPlaceCopyFolder(uid_t uid) {
  const String preferred = PreferredFolder(uid);
  if (FolderOfUser(preferred, uid)) return preferred;
  for (const String& folder : InPlaceCopyFolders()) {
    uid_t owner = 0;
    if (UserOfFolderName(ExtractFileName(folder).c_str(), owner) && owner == uid) return folder;
  }
  return preferred;
}

String MakeInPlaceCopyFolder(const String& fileName) {
  const uid_t uid = ::geteuid();
  const String found = InPlaceCopyFolder(uid);
  if (FolderOfUser(found, uid)) return found;
  auto fail = [&](const String& folder, int error) -> String {
    throw EFCreateError("Cannot keep a copy of the old content of " + fileName + " in a folder of this user's in " +
                        folder + ": " + std::strerror(error));
  };
  String folder = PreferredFolder(uid);
  if (::mkdir(folder.c_str(), 0711) != 0) {
    if (errno != EEXIST) return fail(ExtractFileDir(folder), errno);
    // Another user took the name: a name nobody can take in advance.
    String pattern = folder + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) return fail(ExtractFileDir(folder), errno);
    folder = pattern;
  }
  if (::chmod(folder.c_str(), 0711) != 0) return fail(folder, errno);  // whatever the umask
  if (!FolderOfUser(folder, uid)) return fail(folder, EEXIST);
  return folder;
}

}  // namespace vcl::detail
