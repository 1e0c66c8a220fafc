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

}  // namespace

void SaveFileWhole(const String& fileName, std::string_view bytes, unsigned newFileMode) {
  if (fileName.empty() || fileName.find('\0') != String::npos)
    throw EFCreateError("Cannot write \"" + fileName + "\": invalid file name");
  // Replace the file a symbolic link points to, not the link.
  String target = fileName;
  if (char* real = ::realpath(fileName.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) throw EFCreateError("Cannot write " + target + ": it is a folder");
  String temp = ExtractFilePath(target) + "." + ExtractFileName(target) + ".XXXXXX";
  TFileSizeSignalHeld held;
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) throw EFCreateError(SystemError("Cannot create a file beside", target, errno));
  bool open = true;
  auto fail = [&](const char* what, int error) {
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    throw EFCreateError(SystemError(what, target, error));
  };
  mode_t mode;
  if (exists) {
    mode = old.st_mode & 07777;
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
  if (::rename(temp.c_str(), target.c_str()) != 0) fail("Cannot replace", errno);
  FlushFolder(ExtractFileDir(target));
}

void SaveFileWhole(const String& fileName, const std::function<void(TStream* stream)>& write, unsigned newFileMode) {
  TBytesStream* stream = TBytesStream::Create();
  auto release = Finally([&] { stream->Free(); });
  write(stream);
  const auto& bytes = stream->Bytes();
  SaveFileWhole(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), newFileMode);
}

}  // namespace vcl
