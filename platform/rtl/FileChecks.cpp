#include "platform/rtl/FileChecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSaves.h"

namespace vcl {

namespace {

[[noreturn]] void Refuse(const String& fileName, const String& why) {
  throw EFOpenError("Cannot read \"" + fileName + "\": " + why);
}

// Why a file of this kind cannot be read as a file; empty for a regular file.
String KindProblem(mode_t mode) {
  if (S_ISREG(mode)) return String();
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is not a regular file (a FIFO)";
  if (S_ISSOCK(mode)) return "it is not a regular file (a socket)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is not a regular file (a device)";
  return "it is not a regular file";
}

// A limit in the unit it was set in: 256 MB, 2 GB, but 1000000000 bytes (not "953 MB").
String SizeText(Int64 size) {
  if (size > 0 && size % (Int64{1} << 30) == 0) return std::to_string(size >> 30) + " GB";
  if (size > 0 && size % (Int64{1} << 20) == 0) return std::to_string(size >> 20) + " MB";
  if (size > 0 && size % (Int64{1} << 10) == 0) return std::to_string(size >> 10) + " KB";
  return std::to_string(size) + " bytes";
}

// The kind and size checks on what stat or fstat saw.
void Check(const String& fileName, const struct stat& st, Int64 maxSize) {
  const String problem = KindProblem(st.st_mode);
  if (!problem.empty()) Refuse(fileName, problem);
  if (maxSize >= 0 && static_cast<Int64>(st.st_size) > maxSize) Refuse(fileName, "it is larger than " + SizeText(maxSize));
}

[[noreturn]] void RefuseMissing(const String& fileName, int error) {
  struct stat link {};
  if (error == ENOENT && ::lstat(fileName.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
    Refuse(fileName, "it is a link to a file that does not exist");
  Refuse(fileName, error == ENOENT ? String("it does not exist") : String(std::strerror(error)));
}

}  // namespace

int OpenFileToRead(const String& fileName, Int64 maxSize) {
  // A NUL would cut the path short and open another file.
  if (fileName.empty() || fileName.find('\0') != String::npos) Refuse(fileName, "invalid file name");
  // A save in place cut short is put back first: the file then reads whole.
  RestoreTornSave(fileName);
  // Checked by name first, so that a device is not even opened (opening one can have effects),
  // then on the descriptor, which is what is read: a file swapped in between is caught there.
  struct stat st {};
  if (::stat(fileName.c_str(), &st) != 0) RefuseMissing(fileName, errno);
  Check(fileName, st, maxSize);
  int fd;
  do {
    fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENXIO) Refuse(fileName, KindProblem(S_IFSOCK));  // a socket cannot be opened
    RefuseMissing(fileName, errno);
  }
  try {
    if (::fstat(fd, &st) != 0) Refuse(fileName, std::strerror(errno));
    Check(fileName, st, maxSize);
  } catch (...) {
    ::close(fd);
    throw;
  }
  // A regular file never blocks; reads are plain from here.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

namespace {

// What tells one version of a file's content from another. Not the inode's change time: a
// rename over the file, a new link or new permissions change it and not a byte of the content
// (a version being read whole was taken for one that changed when a new one was renamed over it).
struct TVersion {
  Int64 Size = 0, Inode = 0, Modified = 0;
  bool operator==(const TVersion&) const = default;
};

TVersion VersionOf(const struct stat& st) {
  return {static_cast<Int64>(st.st_size), static_cast<Int64>(st.st_ino),
          static_cast<Int64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// A file changed a moment ago may be in the middle of being rewritten in place: it is read once
// it was left alone for a moment. File times come from the kernel's coarse clock, up to a tick
// (10 ms at the least common rate) behind the real one: 20 ms by the real clock are 10 ms at the
// least. An empty file may have been cut to nothing by a writer that has not written yet (and
// may be held up under load): one changed within the last second waits for that second.
constexpr Int64 QuietTime = 20000000, EmptyQuietTime = 1000000000;  // nanoseconds

// Whether a file of this size, last written then, has been quiet long enough (a change in the
// future comes from another clock: quiet).
bool Quiet(Int64 size, Int64 changed) {
  timespec now {};
  if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return true;
  const Int64 since = static_cast<Int64>(now.tv_sec) * 1000000000 + now.tv_nsec - changed;
  return since >= (size == 0 ? EmptyQuietTime : QuietTime) || since < 0;
}

Int64 NowNanoseconds() {
  timespec now {};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Int64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Whether the last thing done to the file was no write: its status changed after its content (it
// was renamed or linked into place, or its permissions set, once written). A writer rewriting it
// in place would have changed its content time with its status time since.
bool Settled(const struct stat& st) {
  return st.st_ctim.tv_sec > st.st_mtim.tv_sec ||
         (st.st_ctim.tv_sec == st.st_mtim.tv_sec && st.st_ctim.tv_nsec > st.st_mtim.tv_nsec);
}

// Waits until the file is quiet or the deadline (a monotonic time) has passed.
void WaitUntilQuiet(const String& fileName, Int64 deadline) {
  constexpr Int64 Step = 2000000;
  while (NowNanoseconds() < deadline) {
    struct stat st {};
    // What is no regular file is refused by the read at once.
    if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const TVersion version = VersionOf(st);
    if (Settled(st) || Quiet(version.Size, version.Modified)) return;
    const timespec step{0, Step};
    ::nanosleep(&step, nullptr);
  }
}

// The bytes of one version of the file, or false when it changed while it was read or was not
// quiet before.
bool ReadOneVersion(const String& fileName, Int64 maxSize, String& bytes) {
  const int fd = OpenFileToRead(fileName, maxSize);
  bytes.clear();
  try {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw EReadError("Cannot read \"" + fileName + "\": " + std::strerror(errno));
    const TVersion before = VersionOf(st);
    const bool quiet = Settled(st) || Quiet(before.Size, before.Modified);
    constexpr size_t Chunk = size_t{1} << 20;
    // Room for the whole file and the last, empty read: the bytes are never moved.
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size) + Chunk);
    for (;;) {
      const size_t at = bytes.size();
      bytes.resize(at + Chunk);
      ssize_t n;
      do {
        n = ::read(fd, bytes.data() + at, Chunk);
      } while (n < 0 && errno == EINTR);
      if (n < 0) throw EReadError("Cannot read \"" + fileName + "\": " + std::strerror(errno));
      bytes.resize(at + static_cast<size_t>(n));
      if (n == 0) break;
      if (maxSize >= 0 && static_cast<Int64>(bytes.size()) > maxSize)
        Refuse(fileName, "it is larger than " + SizeText(maxSize));
    }
    // A version renamed away from the name while it was read was whole: it is no file being
    // written in place any more.
    const bool same = ::fstat(fd, &st) == 0 && VersionOf(st) == before &&
                      static_cast<Int64>(bytes.size()) == before.Size && (quiet || st.st_nlink == 0);
    ::close(fd);
    return same;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

// The whole of one version of the file: one changed while it is read is read again, and
// reported when it keeps changing. All the waiting for quiet and the reads again are bounded by
// one deadline, a little over the longest quiet time, so that a file another process keeps
// rewriting holds its reader up about a second, not a second for each attempt.
String ReadWholeFile(const String& fileName, Int64 maxSize) {
  const Int64 deadline = NowNanoseconds() + EmptyQuietTime + 200000000;
  String bytes;
  // Read again until the deadline, not a count of times: on a busy machine a version renamed in
  // a moment ago may take several reads to be seen as one that stays.
  do {
    WaitUntilQuiet(fileName, deadline);
    if (ReadOneVersion(fileName, maxSize, bytes)) return bytes;
  } while (NowNanoseconds() < deadline);
  Refuse(fileName, "it kept changing while it was read");
}

}  // namespace

void ReadingFile(const String& fileName, const std::function<void()>& read) {
  try {
    read();
  } catch (const std::bad_alloc&) {
    throw EReadError("Cannot read \"" + fileName + "\": there is not enough memory for it");
  } catch (const std::length_error&) {
    throw EReadError("Cannot read \"" + fileName + "\": there is not enough memory for it");
  }
}

String ReadFileBytes(const String& fileName, Int64 maxSize) {
  String bytes;
  ReadingFile(fileName, [&] { bytes = ReadWholeFile(fileName, maxSize); });
  return bytes;
}

bool NameIsThere(const String& fileName) {
  if (fileName.empty()) return false;
  struct stat st {};
  if (::lstat(fileName.c_str(), &st) == 0) {
    // A link to nothing stands for the file it names, which a save creates: nothing there yet.
    // A loop of links is there, for the read to refuse.
    return !S_ISLNK(st.st_mode) || ::stat(fileName.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
  }
  // Only "no such name" is nothing there: a folder the user may not enter hides what is in it.
  if (errno == ENOENT || errno == ENOTDIR) return false;
  Refuse(fileName, std::strerror(errno));
}

void CheckRegularFileIfThere(const String& fileName) {
  struct stat st {};
  if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0) return;
  Check(fileName, st, AnyFileSize);
}

bool ReadAllOf(int fd, String& bytes) {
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

}  // namespace vcl
