#include "platform/rtl/FileChecks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/rtl/Exceptions.h"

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

String SizeText(Int64 size) {
  return size >= (Int64{1} << 20) ? std::to_string(size >> 20) + " MB" : std::to_string(size) + " bytes";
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

String ReadFileBytes(const String& fileName, Int64 maxSize) {
  const int fd = OpenFileToRead(fileName, maxSize);
  String bytes;
  try {
    struct stat st {};
    constexpr size_t Chunk = size_t{1} << 20;
    // Room for the whole file and the last, empty read: the bytes are never moved.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size) + Chunk);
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
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return bytes;
}

bool NameIsThere(const String& fileName) {
  struct stat st {};
  return !fileName.empty() && ::lstat(fileName.c_str(), &st) == 0;
}

void CheckRegularFileIfThere(const String& fileName) {
  struct stat st {};
  if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0) return;
  Check(fileName, st, AnyFileSize);
}

}  // namespace vcl
