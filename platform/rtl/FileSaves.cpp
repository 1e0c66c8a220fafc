#include "platform/rtl/FileSaves.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/InPlaceSavesImpl.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

TFileSizeSignalHeld::TFileSizeSignalHeld() {
  // Without a limit there is no signal to hold (and a small write costs no more than it must).
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur == RLIM_INFINITY) return;
  FHeld = true;
  sigemptyset(&FSignal);
  sigaddset(&FSignal, SIGXFSZ);
  ::pthread_sigmask(SIG_BLOCK, &FSignal, &FOld);
  FWasPending = Pending();
}

TFileSizeSignalHeld::~TFileSizeSignalHeld() {
  if (!FHeld) return;
  if (!FWasPending && Pending()) {
    const timespec now{};
    ::sigtimedwait(&FSignal, nullptr, &now);
  }
  ::pthread_sigmask(SIG_SETMASK, &FOld, nullptr);
}

bool TFileSizeSignalHeld::Pending() {
  sigset_t pending;
  return ::sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
}

int WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<size_t>(n);
  }
  return 0;
}

// A folder that cannot be flushed (some file systems) still has the file.
void FlushFolder(const String& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

namespace {

String SystemError(const String& what, const String& fileName, int error) {
  return what + " " + fileName + ": " + std::strerror(error);
}

// What a save replaces: the file the name stands for, its links followed.
struct TSaveTarget {
  String Path;  // the file replaced or created
  bool Exists = false;
  struct stat Old {};
};

// A link in a sticky folder any user may write in (/tmp) that belongs neither to the saver nor to
// the folder's owner may have been planted there by another user: following it would let them
// choose what the save replaces. The system refuses to follow such a link (protected_symlinks);
// the save follows links itself, so it refuses it the same way.
void RefusePlantedLink(const String& what, const String& fileName, const String& link, const struct stat& linkStat) {
  if (linkStat.st_uid == ::geteuid()) return;
  const String folder = ExtractFileDir(link);
  struct stat dir {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &dir) != 0) return;
  if (!(dir.st_mode & S_ISVTX) || !(dir.st_mode & S_IWOTH) || linkStat.st_uid == dir.st_uid) return;
  throw EFCreateError(what + " " + fileName + ": the link " + link +
                      " belongs to another user in a shared folder; it is not followed");
}

}  // namespace

String FollowLinks(const String& fileName, struct stat& st, bool& exists, const String& what) {
  constexpr int MostLinks = 40;  // as the system follows
  String path = fileName;
  exists = false;
  for (int links = 0;; ++links) {
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) throw EFCreateError(SystemError(what, fileName, errno));
      return path;
    }
    if (!S_ISLNK(st.st_mode)) break;
    if (links == MostLinks) throw EFCreateError(SystemError(what, fileName, ELOOP));
    RefusePlantedLink(what, fileName, path, st);
    String link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0) throw EFCreateError(SystemError(what, fileName, errno));
    // A link changed while it was read: look again.
    if (static_cast<size_t>(n) == link.size()) continue;
    link.resize(static_cast<size_t>(n));
    path = link.front() == '/' ? link : ExtractFilePath(path) + link;
  }
  exists = true;
  return path;
}

namespace {

// Follows fileName's symbolic links, as open would, to the file a save replaces; a link to
// nothing stands for the file it names, which the save creates. A loop, a name that cannot be
// looked up, and anything there that is not a regular file are refused.
TSaveTarget TargetOf(const String& fileName) {
  TSaveTarget target;
  target.Path = FollowLinks(fileName, target.Old, target.Exists, "Cannot write");
  if (!target.Exists) return target;
  const mode_t mode = target.Old.st_mode;
  const char* kind = S_ISDIR(mode)                  ? "it is a folder"
                     : S_ISFIFO(mode)               ? "it is not a regular file (a FIFO)"
                     : S_ISSOCK(mode)               ? "it is not a regular file (a socket)"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "it is not a regular file (a device)"
                     : !S_ISREG(mode)               ? "it is not a regular file"
                                                    : nullptr;
  if (kind) throw EFCreateError("Cannot write " + fileName + ": " + kind);
  // A file the user may not write is not replaced behind its back.
  if (::faccessat(AT_FDCWD, target.Path.c_str(), W_OK, AT_EACCESS) != 0)
    throw EFCreateError(SystemError("Cannot write", fileName, errno));
  return target;
}

// The temporary file's name pattern: beside the target, hidden, as long as the folder allows.
String TemporaryName(const String& target) {
  const String folder = ExtractFilePath(target);
  const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  const size_t room = static_cast<size_t>(longest > 16 ? longest : 255) - std::strlen("..XXXXXX");
  String name = ExtractFileName(target);
  if (name.size() > room) {
    name.resize(room);
    // Not cut inside a UTF-8 character.
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
    if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
  }
  return folder + "." + name + ".XXXXXX";
}

// A temporary file is locked while its save is under way: one found unlocked was left by a save
// that was cut short (the process killed). One still empty may have been made a moment ago by a
// save that has not locked it yet: it is left alone for a while.
constexpr time_t FreshTemporarySeconds = 10;

int MakeTemporary(String& temp) {
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd >= 0) ::flock(fd, LOCK_EX);
  return fd;
}

// Removes the temporaries that saves cut short left: the user's own files of the temporary name
// pattern (beside the target, or in the temporary folder for one rewritten in place) that no save
// holds.
void RemoveLeftTemporaries(const String& pattern) {
  const String folder = ExtractFilePath(pattern);
  const String prefix = ExtractFileName(pattern).substr(0, ExtractFileName(pattern).size() - 6);
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  std::vector<String> left;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix) left.emplace_back(name);
  }
  ::closedir(dir);
  for (const String& name : left) {
    const String path = folder + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        held.st_uid == ::geteuid() && held.st_nlink == 1 &&
        (held.st_size > 0 || held.st_mtime + FreshTemporarySeconds < std::time(nullptr)) &&
        ::lstat(path.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev)
      ::unlink(path.c_str());
    ::close(fd);
  }
}

// Gives the new file the old one's extended attributes, its access control lists
// (system.posix_acl_access / _default) among them, so that whom an ACL let write the file still
// may. What the saver may not read or set (trusted.*, security.* of other programs, a file system
// without them) is left out: the saver could not have given those to any new file.
void CopyAttributes(const String& from, int to) {
  ssize_t size = ::llistxattr(from.c_str(), nullptr, 0);
  if (size <= 0) return;
  std::vector<char> names(static_cast<size_t>(size));
  size = ::llistxattr(from.c_str(), names.data(), names.size());
  if (size <= 0) return;
  String value;
  for (const char* name = names.data(); name < names.data() + size; name += std::strlen(name) + 1) {
    const ssize_t length = ::lgetxattr(from.c_str(), name, nullptr, 0);
    if (length < 0) continue;
    value.resize(static_cast<size_t>(length));
    const ssize_t got = ::lgetxattr(from.c_str(), name, value.data(), value.size());
    if (got < 0) continue;
    ::fsetxattr(to, name, value.data(), static_cast<size_t>(got), 0);
  }
}

}  // namespace

void SaveFileWhole(const String& fileName, std::string_view bytes, unsigned newFileMode,
                   const std::function<void(const struct stat& made)>& beforeReplace) {
  if (fileName.empty() || fileName.find('\0') != String::npos)
    throw EFCreateError("Cannot write \"" + fileName + "\": invalid file name");
  // A save in place of it that did not finish is settled first: its copy is the old content.
  RestoreTornSave(fileName);
  const TSaveTarget target = TargetOf(fileName);
  RemoveLeftTemporaries(TemporaryName(target.Path));
  String temp = TemporaryName(target.Path);
  TFileSizeSignalHeld held;
  int fd = MakeTemporary(temp);
  if (fd < 0 && errno == EACCES && target.Exists) {
    // A folder the user may not write, holding a file the user may write (through its group, or
    // as anyone): the file is rewritten in place.
    detail::SaveInPlace(fileName, target.Path, target.Old, bytes);
    return;
  }
  if (fd < 0) throw EFCreateError(SystemError("Cannot create a file beside", fileName, errno));
  auto fail = [&](const String& what, int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw EFCreateError(SystemError(what, fileName, error));
  };
  mode_t mode;
  if (target.Exists) {
    mode = target.Old.st_mode & 07777;
    // The new version belongs to whom the old one did. A saver that may not give it to them
    // writes the file in place instead (the owner would lose it to the saver).
    const uid_t owner = target.Old.st_uid == ::geteuid() ? static_cast<uid_t>(-1) : target.Old.st_uid;
    const gid_t group = target.Old.st_gid == ::getegid() ? static_cast<gid_t>(-1) : target.Old.st_gid;
    if ((owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) && ::fchown(fd, owner, group) != 0) {
      if (errno != EPERM) fail("Cannot keep the owner and group of", errno);
      ::close(fd);
      ::unlink(temp.c_str());
      detail::SaveInPlace(fileName, target.Path, target.Old, bytes);
      return;
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = static_cast<mode_t>(newFileMode) & ~mask;
  }
  if (const int error = WriteAll(fd, bytes)) fail("Cannot write", error);
  if (target.Exists) CopyAttributes(target.Path, fd);
  // The mode last: the system clears the set-user-ID and set-group-ID bits when a file of an
  // ordinary user is written.
  if (::fchmod(fd, mode) != 0) fail("Cannot set the permissions of", errno);
  if (::fsync(fd) != 0) fail("Cannot write", errno);
  if (beforeReplace) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) fail("Cannot write", errno);
    beforeReplace(made);
  }
  // Closed (and so unlocked) once renamed: until then it is a save under way.
  if (::rename(temp.c_str(), target.Path.c_str()) != 0) fail("Cannot replace", errno);
  ::close(fd);
  FlushFolder(ExtractFileDir(target.Path));
}

void SaveFileWhole(const String& fileName, const std::function<void(TStream* stream)>& write, unsigned newFileMode) {
  TBytesStream* stream = TBytesStream::Create();
  auto release = Finally([&] { stream->Free(); });
  write(stream);
  const auto& bytes = stream->Bytes();
  SaveFileWhole(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), newFileMode);
}

int CreateFileLike(const String& fileName, std::string_view bytes, const String& like, unsigned newFileMode) {
  struct stat model {};
  const bool hasModel = !like.empty() && ::stat(like.c_str(), &model) == 0 && S_ISREG(model.st_mode);
  RemoveLeftTemporaries(TemporaryName(fileName));
  String temp = TemporaryName(fileName);
  TFileSizeSignalHeld held;
  const int fd = MakeTemporary(temp);
  if (fd < 0) return -1;
  auto fail = [&](int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    errno = error;
    return -1;
  };
  mode_t mode;
  if (hasModel) {
    const uid_t owner = model.st_uid == ::geteuid() ? static_cast<uid_t>(-1) : model.st_uid;
    const gid_t group = model.st_gid == ::getegid() ? static_cast<gid_t>(-1) : model.st_gid;
    if ((owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) && ::fchown(fd, owner, group) != 0)
      return fail(errno);
    CopyAttributes(like, fd);
    mode = model.st_mode & 0666;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = static_cast<mode_t>(newFileMode) & ~mask;
  }
  if (const int error = WriteAll(fd, bytes)) return fail(error);
  if (::fchmod(fd, mode) != 0) return fail(errno);
  // Moved under the name only when whole; a file there already is left as it is. Where the file
  // system cannot rename so, it is linked there and its temporary name removed.
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, fileName.c_str(), RENAME_NOREPLACE) == 0) return fd;
  if (errno != EINVAL && errno != ENOSYS) return fail(errno);
  if (::link(temp.c_str(), fileName.c_str()) != 0) return fail(errno);
  ::unlink(temp.c_str());
  return fd;
}

}  // namespace vcl
