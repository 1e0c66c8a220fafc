// Saves in place: a file the user may write but may not replace (another user's file written
// through its group, or one in a folder the user may not write) is rewritten where it is.
//
// Before the file is touched its old content goes into a copy, flushed to the disk, beside the
// file where its folder may be written (.<name>.in-place) or else in the user's temporary folder
// (.<name>.<device>-<inode>.in-place). The copy begins with a line naming the size and hash of
// the old content and of the new one, and is removed only once the new content is whole on the
// disk. A save killed on its way leaves the copy: whoever reads or saves the file next finds it,
// and puts the old content back when the file is neither the old content nor the new one (cut
// short), with a notice; a copy whose file is whole is removed. The copy is locked while its save
// is under way, so that a reader waits for the save rather than take it for one killed, and two
// saves in place of one file take turns. A copy of another user is never read.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/InPlaceSavesImpl.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

namespace {

constexpr const char* CopyHeader = "Varnix in-place copy 1";

TFileNoticeHook& NoticeHook() {
  static TFileNoticeHook hook = [](const String& message) { std::fprintf(stderr, "%s\n", message.c_str()); };
  return hook;
}

uint64_t HashOf(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool ReadAllAt(int fd, String& bytes) {
  bytes.clear();
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes.append(buffer, static_cast<size_t>(n));
    at += n;
  }
}

// Writes content over the file from its start, cut to its size, flushed to the disk; 0 or the error.
int Rewrite(int fd, std::string_view content) {
  if (::lseek(fd, 0, SEEK_SET) != 0) return errno;
  if (const int error = WriteAll(fd, content)) return error;
  if (::ftruncate(fd, static_cast<off_t>(content.size())) != 0) return errno;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// The two places a copy of the file may be in: beside it, and in the user's temporary folder.
String CopyBeside(const String& path) { return ExtractFilePath(path) + "." + ExtractFileName(path) + ".in-place"; }

String CopyInTemporaries(const String& path, const struct stat& st) {
  const char* dir = std::getenv("TMPDIR");
  const String folder = dir && dir[0] == '/' ? String(dir) : String("/tmp");
  return IncludeTrailingPathDelimiter(folder) + "." + ExtractFileName(path) + "." + std::to_string(st.st_dev) + "-" +
         std::to_string(st.st_ino) + ".in-place";
}

struct TCopyLine {
  Int64 OldSize = -1, NewSize = -1;
  uint64_t OldHash = 0, NewHash = 0;
};

String CopyLineText(const TCopyLine& line) {
  return String(CopyHeader) + " " + std::to_string(line.OldSize) + " " + std::to_string(line.OldHash) + " " +
         std::to_string(line.NewSize) + " " + std::to_string(line.NewHash) + "\n";
}

// The copy's line and old content; false for a copy cut short (its save never touched the file).
bool ReadCopy(const String& bytes, TCopyLine& line, std::string_view& old) {
  const size_t end = bytes.find('\n');
  if (end == String::npos || !bytes.starts_with(String(CopyHeader) + " ")) return false;
  unsigned long long oldHash = 0, newHash = 0;
  long long oldSize = -1, newSize = -1;
  if (std::sscanf(bytes.c_str() + std::strlen(CopyHeader), " %lld %llu %lld %llu", &oldSize, &oldHash, &newSize,
                  &newHash) != 4)
    return false;
  line = {oldSize, newSize, oldHash, newHash};
  old = std::string_view(bytes).substr(end + 1);
  return static_cast<Int64>(old.size()) == line.OldSize && HashOf(old) == line.OldHash;
}

// Settles the file by the copy held open and locked: the old content put back when the file is
// cut short; the copy then removed. Raises when the file cannot be put back.
void Settle(const String& fileName, const String& path, int copyFd, const String& copyName) {
  String copy;
  TCopyLine line;
  std::string_view old;
  if (!ReadAllAt(copyFd, copy) || copy.empty()) {
    ::unlink(copyName.c_str());
    return;
  }
  if (!ReadCopy(copy, line, old)) {
    ::unlink(copyName.c_str());  // cut short before its save touched the file
    return;
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  String now;
  if (fd >= 0 && ReadAllAt(fd, now)) {
    const Int64 size = static_cast<Int64>(now.size());
    const uint64_t hash = HashOf(now);
    if ((size == line.NewSize && hash == line.NewHash) || (size == line.OldSize && hash == line.OldHash)) {
      ::close(fd);
      ::unlink(copyName.c_str());
      return;
    }
  }
  TFileSizeSignalHeld held;
  const int error = fd < 0 ? errno : Rewrite(fd, old);
  if (fd >= 0) ::close(fd);
  if (error != 0)
    throw EReadError("Cannot read " + fileName + ": a save that did not finish cut it short, and its content " +
                     "before that save, kept in " + copyName + ", cannot be put back: " + std::strerror(error));
  ::unlink(copyName.c_str());
  NoticeHook()(fileName + " was found cut short by a save that did not finish; its content before that save " +
               "was put back from " + copyName);
}

// The copy at name opened and locked when it is one of this user's; -1 when there is none.
int OpenCopy(const String& name, bool create) {
  for (;;) {
    const int fd = ::open(name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0) return -1;
    struct stat held {}, named {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid() || held.st_nlink != 1) {
      ::close(fd);
      errno = EEXIST;
      return -1;
    }
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // Removed by the save that held it meanwhile: the one under the name now, if any.
    if (::lstat(name.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev) return fd;
    ::close(fd);
  }
}

}  // namespace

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
  for (const String& copyName : {CopyBeside(path), CopyInTemporaries(path, st)}) {
    struct stat copy {};
    if (::lstat(copyName.c_str(), &copy) != 0 || !S_ISREG(copy.st_mode) || copy.st_uid != ::geteuid()) continue;
    const int fd = OpenCopy(copyName, false);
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
  // Beside the file where its folder may be written, else in the user's temporary folder.
  const String folder = ExtractFileDir(path);
  const bool beside = ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  const String copyName = beside ? CopyBeside(path) : CopyInTemporaries(path, old);
  const int copyFd = OpenCopy(copyName, true);
  if (copyFd < 0) fail("Cannot keep a copy of the old content of", errno);
  auto closeCopy = Finally([copyFd] { ::close(copyFd); });
  // One a save killed on its way left, found under the lock: settled first.
  struct stat copySt {};
  if (::fstat(copyFd, &copySt) == 0 && copySt.st_size > 0) Settle(fileName, path, copyFd, copyName);
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    ::unlink(copyName.c_str());
    fail("Cannot write", errno);
  }
  auto closeFd = Finally([fd] { ::close(fd); });
  struct stat now {};
  String oldBytes;
  if (::fstat(fd, &now) != 0 || now.st_ino != old.st_ino || now.st_dev != old.st_dev || !ReadAllAt(fd, oldBytes)) {
    ::unlink(copyName.c_str());
    fail("Cannot write", errno ? errno : EAGAIN);
  }
  const TCopyLine line{static_cast<Int64>(oldBytes.size()), static_cast<Int64>(bytes.size()), HashOf(oldBytes),
                       HashOf(bytes)};
  // The copy whole on the disk (and its name, beside the file) before the file is touched.
  if (::ftruncate(copyFd, 0) != 0 || ::lseek(copyFd, 0, SEEK_SET) != 0)
    fail("Cannot keep a copy of the old content of", errno);
  if (const int error = WriteAll(copyFd, CopyLineText(line)); error != 0) {
    ::unlink(copyName.c_str());
    fail("Cannot keep a copy of the old content of", error);
  }
  if (const int error = WriteAll(copyFd, oldBytes); error != 0 || ::fsync(copyFd) != 0) {
    ::unlink(copyName.c_str());
    fail("Cannot keep a copy of the old content of", error ? error : errno);
  }
  FlushFolder(ExtractFileDir(copyName));
  const int error = Rewrite(fd, bytes);
  if (error == 0) {
    ::unlink(copyName.c_str());
    return;
  }
  if (Rewrite(fd, oldBytes) == 0) {
    ::unlink(copyName.c_str());
    fail("Cannot write", error);
  }
  // The copy stays under its name, where the next reader of the file finds it.
  throw EFCreateError("Cannot write " + fileName + ": " + std::strerror(error) + "; its old content is kept in " +
                      copyName);
}

}  // namespace detail

}  // namespace vcl
