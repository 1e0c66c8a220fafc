// Saves in place: a file the user may write but may not replace (another user's file written
// through its group, or one in a folder the user may not write) is rewritten where it is.
//
// Before the file is touched its old content goes into a copy, flushed to the disk, in a folder
// of the saver's own that no other user may write (InPlaceCopyFolders.cpp), named after the file's
// full path. The copy is made with O_EXCL and O_NOFOLLOW, given the file's group and its group's
// read and write bits, so that the members who may write the file may read it; one found is used
// only when it is a plain file of one link whose owner may write the file (the file's owner, root,
// a member of its group when the group may write it, anyone when anyone may), as its content goes
// back into the file. Whoever reads or saves the file next looks for its copy in the folder of
// every user.
//
// The copy begins with a line naming the size and hash of the old content and of the new one and
// the file's device and inode, then holds both contents. It is removed (emptied, where another
// user's folder keeps it) once the new content is whole on the disk. A save killed
// on its way leaves the copy: whoever reads or saves the file next finds it, and puts the old
// content back only when the file is the torn result of that save (LeftBySave): the same file, a
// size the rewrite passes through, a time no later than the save's last touch of its copy, and
// each byte one of the old content's, the new one's or nothing written. A file saved whole since,
// or changed by another program since (emptied, cut short, rewritten), is left as it is.
//
// The copy is locked while its save is under way, so that a reader waits for the save rather than
// take it for one killed; the file itself is locked (an open file description's write lock, which
// only a user who may write it can take) while it is rewritten or put back, so that two saves in
// place of one file take turns. Locks are taken in that order: a copy's, then the file's.
//
// Copies of earlier forms are still settled when their makers may write the file, none made:
// "copy 2", at /var/tmp/.<name>.<hash of the path>.in-place (a name anyone could take), and
// "copy 1", beside the file or in the saver's temporary folder, holding the old content only.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileChecks.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/InPlaceSavesImpl.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserGroups.h"

namespace vcl {

namespace {

constexpr const char* OldCopyHeader = "Varnix in-place copy 1";
constexpr const char* CopyHeader2 = "Varnix in-place copy 2";
constexpr const char* CopyHeader = "Varnix in-place copy 3";

TFileNoticeHook& NoticeHook() {
  static TFileNoticeHook hook = [](const String& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
  return hook;
}

// Opens of the file and its copy neither follow a link at the name nor wait: a FIFO planted there
// would block an open to read for ever. The kind is checked on the descriptor, then NoWaitCleared.
constexpr int NoWait = O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;

// A regular file never blocks: reads and writes are plain from here.
void NoWaitCleared(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// Waits for the write lock of the whole file open as fd (writable), held until fd is closed.
bool LockFile(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  while (::fcntl(fd, F_OFD_SETLKW, &lock) != 0)
    if (errno != EINTR) return false;
  return true;
}

// What a name holds, for a refusal of what is not a regular file.
String KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "not a regular file (a FIFO)";
  if (S_ISSOCK(mode)) return "not a regular file (a socket)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file (a device)";
  return "not a regular file";
}

uint64_t HashOf(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// A save's writes to the file are each preceded by a touch of its copy: the file's time (taken
// when a write begins) is then never later than the copy's by more than the moment between two
// calls. A file changed later than that, after the save was killed, was changed by someone else.
constexpr time_t TouchSlack = 5;  // seconds, for a saver held up between the touch and the write

void Touch(int copyFd) {
  if (copyFd >= 0) (void)::futimens(copyFd, nullptr);
}

// Writes content over the file from its start, cut to its size, flushed to the disk; 0 or the
// error. Written in blocks, the copy touched before each (above). Until the file is cut to the
// content's size its size stays between the old one and the larger of the two.
int Rewrite(int fd, std::string_view content, int copyFd) {
  constexpr size_t Block = size_t{1} << 20;
  if (::lseek(fd, 0, SEEK_SET) != 0) return errno;
  for (size_t at = 0; at < content.size(); at += Block) {
    Touch(copyFd);
    if (const int error = WriteAll(fd, content.substr(at, Block))) return error;
  }
  Touch(copyFd);
  if (::ftruncate(fd, static_cast<off_t>(content.size())) != 0) return errno;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// path made absolute, its folder's links resolved: one name for the file whatever the way to it.
String FullPath(const String& path) {
  const String folder = ExtractFileDir(path);
  char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
  if (!real) return path;
  const String full = IncludeTrailingPathDelimiter(String(real)) + ExtractFileName(path);
  std::free(real);
  return full;
}

// Where copies of earlier versions were kept: in one folder shared by all users, beside the file,
// and in the saver's temporary folder.
String OldCopyBeside(const String& path) { return ExtractFilePath(path) + "." + ExtractFileName(path) + ".in-place"; }

String OldCopyShared(const String& path) {
  struct stat folder {};
  const char* dir = ::stat("/var/tmp", &folder) == 0 && S_ISDIR(folder.st_mode) ? "/var/tmp" : "/tmp";
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(HashOf(FullPath(path))));
  String name = ExtractFileName(FullPath(path));
  if (name.size() > 200) name.resize(200);
  return String(dir) + "/." + name + "." + hash + ".in-place";
}

String OldCopyInTemporaries(const String& path, const struct stat& st) {
  const char* dir = std::getenv("TMPDIR");
  const String folder = dir && dir[0] == '/' ? String(dir) : String("/tmp");
  return IncludeTrailingPathDelimiter(folder) + "." + ExtractFileName(path) + "." + std::to_string(st.st_dev) + "-" +
         std::to_string(st.st_ino) + ".in-place";
}

struct TCopyLine {
  int Version = 3;
  Int64 OldSize = -1, NewSize = -1;
  uint64_t OldHash = 0, NewHash = 0;
  unsigned long long Inode = 0;   // copy 2 and 3
  unsigned long long Device = 0;  // copy 3 only
};

String CopyLineText(const TCopyLine& line) {
  return String(CopyHeader) + " " + std::to_string(line.OldSize) + " " + std::to_string(line.OldHash) + " " +
         std::to_string(line.NewSize) + " " + std::to_string(line.NewHash) + " " + std::to_string(line.Device) + " " +
         std::to_string(line.Inode) + "\n";
}

// The copy's line, old content and (copy 2) new content; false for a copy cut short (its save
// never touched the file) or of no form known.
bool ReadCopy(const String& bytes, TCopyLine& line, std::string_view& old, std::string_view& made) {
  const size_t end = bytes.find('\n');
  if (end == String::npos) return false;
  unsigned long long oldHash = 0, newHash = 0, inode = 0, device = 0;
  long long oldSize = -1, newSize = -1;
  if (bytes.starts_with(String(CopyHeader) + " ")) {
    if (std::sscanf(bytes.c_str() + std::strlen(CopyHeader), " %lld %llu %lld %llu %llu %llu", &oldSize, &oldHash,
                    &newSize, &newHash, &device, &inode) != 6)
      return false;
    line = {3, oldSize, newSize, oldHash, newHash, inode, device};
  } else if (bytes.starts_with(String(CopyHeader2) + " ")) {
    if (std::sscanf(bytes.c_str() + std::strlen(CopyHeader2), " %lld %llu %lld %llu %llu", &oldSize, &oldHash,
                    &newSize, &newHash, &inode) != 5)
      return false;
    line = {2, oldSize, newSize, oldHash, newHash, inode, 0};
  } else if (bytes.starts_with(String(OldCopyHeader) + " ")) {
    if (std::sscanf(bytes.c_str() + std::strlen(OldCopyHeader), " %lld %llu %lld %llu", &oldSize, &oldHash, &newSize,
                    &newHash) != 4)
      return false;
    line = {1, oldSize, newSize, oldHash, newHash, 0, 0};
  } else {
    return false;
  }
  if (oldSize < 0 || newSize < 0) return false;
  const std::string_view rest = std::string_view(bytes).substr(end + 1);
  const size_t oldBytes = static_cast<size_t>(oldSize);
  const size_t newBytes = line.Version >= 2 ? static_cast<size_t>(newSize) : 0;
  if (rest.size() != oldBytes + newBytes) return false;
  old = rest.substr(0, oldBytes);
  made = rest.substr(oldBytes);
  return HashOf(old) == line.OldHash && (line.Version == 1 || HashOf(made) == line.NewHash);
}

// Whether now may be what a rewrite of old by made left when cut short: each byte one of old's,
// made's, or none written yet (a power loss may leave a block of zeros).
bool TornBetween(std::string_view now, std::string_view old, std::string_view made) {
  for (size_t i = 0; i < now.size(); ++i) {
    const char c = now[i];
    if (c != 0 && !(i < old.size() && old[i] == c) && !(i < made.size() && made[i] == c)) return false;
  }
  return true;
}

// Whether the file (st, content now) is what the copy's save left when it was killed, rather than
// a change another program made since (a log rotation emptying it, a cut to a prefix, a new file
// under the name): the same file, a size the rewrite passes through (it writes over the old
// content from the start and cuts the file to the new size only once the new content is whole:
// never shorter than the old one, never longer than the longer), a time no later than the save's
// last touch of its copy allows, each byte one the save could have left.
bool LeftBySave(const TCopyLine& line, const struct stat& copySt, const struct stat& st, std::string_view now,
                std::string_view old, std::string_view made) {
  const Int64 size = static_cast<Int64>(now.size());
  if (line.Version == 1) return size <= std::max(line.OldSize, line.NewSize);
  if (static_cast<unsigned long long>(st.st_ino) != line.Inode) return false;
  if (line.Version >= 3 && static_cast<unsigned long long>(st.st_dev) != line.Device) return false;
  if (size < line.OldSize || size > std::max(line.OldSize, line.NewSize)) return false;
  if (st.st_mtim.tv_sec > copySt.st_mtim.tv_sec + TouchSlack) return false;
  return TornBetween(now, old, made);
}

// Removes the copy held open as fd. Another user's, in a folder of theirs, is emptied instead,
// which reads as no copy.
void RemoveCopy(const String& copyName, int fd) {
  if (::unlink(copyName.c_str()) == 0 || errno == ENOENT) return;
  if (::ftruncate(fd, 0) == 0) ::fsync(fd);
}

// Settles the file by the copy held open and locked: the old content put back when the file is
// the torn result of the copy's save; the copy then removed. Raises when the file cannot be put back.
void Settle(const String& fileName, const String& path, int copyFd, const String& copyName) {
  String copy;
  TCopyLine line;
  std::string_view old, made;
  if (!ReadAllOf(copyFd, copy) || copy.empty()) return;
  if (!ReadCopy(copy, line, old, made)) {
    RemoveCopy(copyName, copyFd);  // cut short before its save touched the file
    return;
  }
  // A reader who may not write the file still tells a whole one from a torn one.
  int fd = ::open(path.c_str(), O_RDWR | NoWait);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | NoWait);
  String now;
  struct stat st {};
  const bool stated = fd >= 0 && ::fstat(fd, &st) == 0;
  // No save in place of it under way while it is judged and put back.
  if (stated && S_ISREG(st.st_mode) && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR) LockFile(fd);
  // Something other than a regular file put under the name meanwhile is neither read nor written.
  if (stated && !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw EReadError("Cannot read " + fileName + ": a save that did not finish cut it short, and its content " +
                     "before that save, kept in " + copyName + ", cannot be put back: it is " + KindOf(st.st_mode) +
                     " now");
  }
  if (fd >= 0) NoWaitCleared(fd);
  if (stated && ReadAllOf(fd, now)) {
    const Int64 size = static_cast<Int64>(now.size());
    const uint64_t hash = HashOf(now);
    const bool whole = (size == line.NewSize && hash == line.NewHash) || (size == line.OldSize && hash == line.OldHash);
    struct stat copySt {};
    const bool changedSince = ::fstat(copyFd, &copySt) != 0 || !LeftBySave(line, copySt, st, now, old, made);
    if (whole || changedSince) {
      ::close(fd);
      RemoveCopy(copyName, copyFd);
      return;
    }
  }
  TFileSizeSignalHeld held;
  const int error = fd < 0                                         ? errno
                    : (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR ? EACCES
                                                                   : Rewrite(fd, old, copyFd);
  if (fd >= 0) ::close(fd);
  if (error != 0)
    throw EReadError("Cannot read " + fileName + ": a save that did not finish cut it short, and its content " +
                     "before that save, kept in " + copyName + ", cannot be put back: " + std::strerror(error));
  RemoveCopy(copyName, copyFd);
  NoticeHook()(fileName + " was found cut short by a save that did not finish; its content before that save " +
               "was put back from " + copyName);
}

// Why a copy of st may not be read into the file of file, empty when it may: it is a plain file of
// one link whose owner may write the file anyway.
String CopyProblem(const struct stat& st, const struct stat& file) {
  if (!S_ISREG(st.st_mode)) return "is " + KindOf(st.st_mode);
  if (st.st_nlink != 1) return "has other names linked to it";
  if (st.st_uid == ::geteuid() || st.st_uid == 0 || st.st_uid == file.st_uid || (file.st_mode & S_IWOTH)) return "";
  // The copy's group is no proof: a set-group-id folder gives its group to anyone's new file.
  if (MayWriteThroughGroup(st.st_uid, file)) return "";
  return "belongs to a user who may not write the file";
}

bool CopyTrusted(const struct stat& st, const struct stat& file) { return CopyProblem(st, file).empty(); }

// The copy at name opened and locked when it is one the user may use for file; -1 with errno
// (ENOENT when there is none, EEXIST when it is not one to use, problem then saying why). create
// makes a missing one.
int OpenCopy(const String& name, const struct stat& file, bool create, String& problem) {
  for (;;) {
    int fd = ::open(name.c_str(), O_RDWR | NoWait);
    if (fd < 0 && errno == EACCES) fd = ::open(name.c_str(), O_RDONLY | NoWait);
    if (fd < 0 && errno == ENOENT && create) {
      fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | NoWait, 0600);
      if (fd < 0 && errno == EEXIST) continue;  // made meanwhile
      if (fd >= 0) {
        // Of the file's group, for the members who may write the file (a saver not of it keeps its own).
        (void)!::fchown(fd, static_cast<uid_t>(-1), file.st_gid);
        ::fchmod(fd, 0600 | (file.st_mode & 0060));
      }
    }
    if (fd < 0 && errno == ELOOP) {
      problem = "is a symbolic link";  // O_NOFOLLOW met one at the name
      errno = EEXIST;
    }
    if (fd < 0) return -1;
    struct stat held {}, named {};
    problem = ::fstat(fd, &held) != 0 ? String(std::strerror(errno)) : CopyProblem(held, file);
    if (!problem.empty()) {
      ::close(fd);
      errno = EEXIST;
      return -1;
    }
    NoWaitCleared(fd);
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // Removed by the save that held it meanwhile: the one under the name now, if any.
    if (::lstat(name.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev) return fd;
    ::close(fd);
  }
}

}  // namespace

namespace detail {

String InPlaceCopyNameIn(const String& folder, const String& path) {
  const String full = FullPath(path);
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(HashOf(full)));
  String name = ExtractFileName(full);
  // Room for the rest of the name in a folder's 255 bytes.
  if (name.size() > 200) name.resize(200);
  return folder + "/" + name + "." + hash + ".in-place";
}

String InPlaceCopyName(const String& path, uid_t saver) { return InPlaceCopyNameIn(InPlaceCopyFolder(saver), path); }

}  // namespace detail

TFileNoticeHook SetFileNoticeHook(TFileNoticeHook hook) {
  TFileNoticeHook old = std::move(NoticeHook());
  NoticeHook() = std::move(hook);
  return old;
}

void RestoreTornSave(const String& fileName) {
  struct stat st {};
  bool exists = false;
  String path;
  try {
    path = FollowLinks(fileName, st, exists, "Cannot read");
  } catch (const EFCreateError&) {
    return;  // the reader refuses the name itself
  }
  if (!exists || !S_ISREG(st.st_mode)) return;
  std::vector<String> copies;
  for (const String& folder : detail::InPlaceCopyFolders()) copies.push_back(detail::InPlaceCopyNameIn(folder, path));
  const size_t current = copies.size();
  for (const String& old : {OldCopyShared(path), OldCopyBeside(path), OldCopyInTemporaries(path, st)})
    copies.push_back(old);
  for (size_t i = 0; i < copies.size(); ++i) {
    const String& copyName = copies[i];
    struct stat copy {};
    if (::lstat(copyName.c_str(), &copy) != 0 || copy.st_size == 0 || !CopyTrusted(copy, st)) continue;
    String problem;
    const int fd = OpenCopy(copyName, st, false, problem);
    // A copy of this version's places the user may not read is said; one of an earlier version's
    // places was always its maker's alone.
    if (fd < 0 && errno == EACCES && i < current)
      throw EReadError("Cannot read " + fileName + ": a save of it that may not have finished left its content " +
                       "before that save in " + copyName + ", which this user may not read");
    if (fd < 0) continue;
    auto closeFd = Finally([fd] { ::close(fd); });
    Settle(fileName, path, fd, copyName);
  }
}

namespace detail {

void SaveInPlace(const String& fileName, const String& path, const struct stat& old, std::string_view bytes) {
  auto fail = [&](const String& what, int error) -> void {
    throw EFCreateError(what + " " + fileName + ": " + std::strerror(error));
  };
  const String copyName = InPlaceCopyNameIn(MakeInPlaceCopyFolder(fileName), path);
  // Every refusal about the copy names it: the user may need to have it removed.
  auto failCopy = [&](int error) -> void {
    throw EFCreateError("Cannot keep a copy of the old content of " + fileName + " in " + copyName + ": " +
                        std::strerror(error));
  };
  String problem;
  const int copyFd = OpenCopy(copyName, old, true, problem);
  if (copyFd < 0 && errno == EEXIST)
    throw EFCreateError("Cannot keep a copy of the old content of " + fileName + ": " + copyName +
                        " is there already and " + problem);
  if (copyFd < 0) failCopy(errno);
  auto closeCopy = Finally([copyFd] { ::close(copyFd); });
  // One a save killed on its way left, found under the lock: settled first.
  struct stat copySt {};
  if (::fstat(copyFd, &copySt) == 0 && copySt.st_size > 0) Settle(fileName, path, copyFd, copyName);
  if ((::fcntl(copyFd, F_GETFL) & O_ACCMODE) != O_RDWR) failCopy(EACCES);
  const int fd = ::open(path.c_str(), O_RDWR | NoWait);
  if (fd < 0) {
    const int error = errno;
    RemoveCopy(copyName, copyFd);
    fail("Cannot write", error);
  }
  auto closeFd = Finally([fd] { ::close(fd); });
  struct stat now {};
  String oldBytes;
  // Its content read under the lock: another user's save in place of it may have just ended.
  if (::fstat(fd, &now) != 0 || now.st_ino != old.st_ino || now.st_dev != old.st_dev || !S_ISREG(now.st_mode) ||
      !LockFile(fd) || !ReadAllOf(fd, oldBytes)) {
    const int error = errno ? errno : EAGAIN;
    RemoveCopy(copyName, copyFd);
    fail("Cannot write", error);
  }
  NoWaitCleared(fd);  // the same regular file as old
  const TCopyLine line{3,
                       static_cast<Int64>(oldBytes.size()),
                       static_cast<Int64>(bytes.size()),
                       HashOf(oldBytes),
                       HashOf(bytes),
                       static_cast<unsigned long long>(now.st_ino),
                       static_cast<unsigned long long>(now.st_dev)};
  // The copy whole on the disk (and its name) before the file is touched.
  if (::ftruncate(copyFd, 0) != 0 || ::lseek(copyFd, 0, SEEK_SET) != 0) failCopy(errno);
  int error = WriteAll(copyFd, CopyLineText(line));
  if (error == 0) error = WriteAll(copyFd, oldBytes);
  if (error == 0) error = WriteAll(copyFd, bytes);
  if (error == 0 && ::fsync(copyFd) != 0) error = errno;
  if (error != 0) {
    RemoveCopy(copyName, copyFd);
    failCopy(error);
  }
  FlushFolder(ExtractFileDir(copyName));
  error = Rewrite(fd, bytes, copyFd);
  if (error == 0) {
    RemoveCopy(copyName, copyFd);
    return;
  }
  if (Rewrite(fd, oldBytes, copyFd) == 0) {
    RemoveCopy(copyName, copyFd);
    fail("Cannot write", error);
  }
  // The copy stays under its name, where the next reader of the file finds it.
  throw EFCreateError("Cannot write " + fileName + ": " + std::strerror(error) + "; its old content is kept in " +
                      copyName);
}

}  // namespace detail

}  // namespace vcl
