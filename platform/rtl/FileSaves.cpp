#include "platform/rtl/FileSaves.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

namespace {

String SystemError(const String& what, const String& fileName, int error) {
  return what + " " + fileName + ": " + std::strerror(error);
}

// Holds SIGXFSZ for this thread while a file is written: a write past the file size limit then
// fails with EFBIG instead of ending the program, and the signal it raised is taken back.
class TFileSizeSignalHeld {
 public:
  TFileSizeSignalHeld() {
    sigemptyset(&FSignal);
    sigaddset(&FSignal, SIGXFSZ);
    ::pthread_sigmask(SIG_BLOCK, &FSignal, &FOld);
    FWasPending = Pending();
  }
  ~TFileSizeSignalHeld() {
    if (!FWasPending && Pending()) {
      const timespec now{};
      ::sigtimedwait(&FSignal, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &FOld, nullptr);
  }
  TFileSizeSignalHeld(const TFileSizeSignalHeld&) = delete;
  TFileSizeSignalHeld& operator=(const TFileSizeSignalHeld&) = delete;

 private:
  static bool Pending() {
    sigset_t pending;
    return ::sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
  }
  sigset_t FSignal{}, FOld{};
  bool FWasPending = false;
};

// The folder's entry of the renamed file made durable too; a folder that cannot be flushed
// (some file systems) still has the file.
void FlushFolder(const String& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// What a save replaces: the file the name stands for, its links followed.
struct TSaveTarget {
  String Path;  // the file replaced or created
  bool Exists = false;
  struct stat Old {};
};

// Follows fileName's symbolic links, as open would, to the file a save replaces; a link to
// nothing stands for the file it names, which the save creates. A loop, a name that cannot be
// looked up, and anything there that is not a regular file are refused.
TSaveTarget TargetOf(const String& fileName) {
  constexpr int MostLinks = 40;  // as the system follows
  TSaveTarget target{fileName};
  for (int links = 0;; ++links) {
    if (::lstat(target.Path.c_str(), &target.Old) != 0) {
      if (errno != ENOENT) throw EFCreateError(SystemError("Cannot write", fileName, errno));
      return target;
    }
    if (!S_ISLNK(target.Old.st_mode)) break;
    if (links == MostLinks) throw EFCreateError(SystemError("Cannot write", fileName, ELOOP));
    String link(static_cast<size_t>(target.Old.st_size > 0 ? target.Old.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(target.Path.c_str(), link.data(), link.size());
    if (n < 0) throw EFCreateError(SystemError("Cannot write", fileName, errno));
    // A link changed while it was read: look again.
    if (static_cast<size_t>(n) == link.size()) continue;
    link.resize(static_cast<size_t>(n));
    target.Path = link.front() == '/' ? link : ExtractFilePath(target.Path) + link;
  }
  target.Exists = true;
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

}  // namespace

void SaveFileWhole(const String& fileName, std::string_view bytes, unsigned newFileMode) {
  if (fileName.empty() || fileName.find('\0') != String::npos)
    throw EFCreateError("Cannot write \"" + fileName + "\": invalid file name");
  const TSaveTarget target = TargetOf(fileName);
  String temp = TemporaryName(target.Path);
  TFileSizeSignalHeld held;
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) throw EFCreateError(SystemError("Cannot create a file beside", fileName, errno));
  bool open = true;
  auto fail = [&](const String& what, int error) {
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    throw EFCreateError(SystemError(what, fileName, error));
  };
  mode_t mode;
  if (target.Exists) {
    mode = target.Old.st_mode & 07777;
    // The new version belongs to whom the old one did; a saver that may not give it to them
    // does not replace the file (the owner would lose it).
    const uid_t owner = target.Old.st_uid == ::geteuid() ? static_cast<uid_t>(-1) : target.Old.st_uid;
    const gid_t group = target.Old.st_gid == ::getegid() ? static_cast<gid_t>(-1) : target.Old.st_gid;
    if ((owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) && ::fchown(fd, owner, group) != 0)
      fail("Cannot keep the owner and group of", errno);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = static_cast<mode_t>(newFileMode) & ~mask;
  }
  if (::fchmod(fd, mode) != 0) fail("Cannot set the permissions of", errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("Cannot write", errno);
    if (n == 0) fail("Cannot write", EIO);
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) fail("Cannot write", errno);
  open = false;
  if (::close(fd) != 0) fail("Cannot write", errno);
  if (::rename(temp.c_str(), target.Path.c_str()) != 0) fail("Cannot replace", errno);
  FlushFolder(ExtractFileDir(target.Path));
}

void SaveFileWhole(const String& fileName, const std::function<void(TStream* stream)>& write, unsigned newFileMode) {
  TBytesStream* stream = TBytesStream::Create();
  auto release = Finally([&] { stream->Free(); });
  write(stream);
  const auto& bytes = stream->Bytes();
  SaveFileWhole(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), newFileMode);
}

}  // namespace vcl
