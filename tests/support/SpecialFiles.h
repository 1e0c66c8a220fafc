// Names that are no readable files, for the tests of every reader that reads a file by name: a
// FIFO nobody writes to, /dev/zero, a folder, a socket, a link to nothing and a (sparse) file
// over the text readers' limit (and a sparse one of 8 GB, past every reader's limit), each in a folder of its own with the words its refusal holds.
#pragma once
#include <fcntl.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileChecks.h"

namespace vcltest {

struct TSpecialFile {
  std::string Kind;  // for the test's messages
  std::string Path;
  std::string Why;  // what the refusal says
  bool OverLimit = false;  // refused only by readers with a size limit
};

// The message of the error read(file's path) raised, "(read without an error)" when none.
template <class Read>
std::string RefusalOf(const TSpecialFile& file, Read&& read) {
  try {
    read(file.Path);
  } catch (const vcl::Exception& e) {
    return e.Message();
  }
  return "(read without an error)";
}

// RefusalOf run aside, so that a read that blocks fails the test instead of hanging it (a FIFO
// is then opened for writing to let the read end).
template <class Read>
std::string RefusalWithinASecond(const TSpecialFile& file, Read&& read) {
  auto done = std::async(std::launch::async, [&] { return RefusalOf(file, read); });
  if (done.wait_for(std::chrono::seconds(1)) == std::future_status::ready) return done.get();
  const int writer = ::open(file.Path.c_str(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) ::close(writer);
  done.wait();
  return "(still reading after a second)";
}

// Whether a refusal names the file and says why.
inline bool NamesFileAndWhy(const std::string& message, const TSpecialFile& file) {
  return message.find(file.Path) != std::string::npos && message.find(file.Why) != std::string::npos;
}

class TSpecialFiles {
 public:
  TSpecialFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnix-special-XXXXXX").string();
    FDir = ::mkdtemp(pattern.data());
    Add("FIFO", "fifo", "it is not a regular file (a FIFO)");
    ::mkfifo(Path("fifo").c_str(), 0600);
    Add("/dev/zero", "zero", "it is not a regular file (a device)");
    std::filesystem::create_symlink("/dev/zero", Path("zero"));
    Add("folder", "folder", "it is a folder");
    std::filesystem::create_directory(Path("folder"));
    Add("socket", "socket", "it is not a regular file (a socket)");
    FSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    Path("socket").copy(address.sun_path, sizeof address.sun_path - 1);
    ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    Add("dangling link", "dangling", "does not exist");
    std::filesystem::create_symlink(Path("nowhere"), Path("dangling"));
    Add("file over the limit", "huge", "it is larger than 256 MB");
    FFiles.back().OverLimit = true;
    const int huge = ::creat(Path("huge").c_str(), 0600);
    [[maybe_unused]] const int sized = ::ftruncate(huge, vcl::MaxTextFileSize + 1);
    ::close(huge);
    FSparse = {"sparse file of 8 GB", Path("sparse"), "it is larger than"};
    const int sparse = ::creat(FSparse.Path.c_str(), 0600);
    [[maybe_unused]] const int sparseSized = ::ftruncate(sparse, vcl::Int64{8} << 30);
    ::close(sparse);
  }
  ~TSpecialFiles() {
    ::close(FSocket);
    std::filesystem::remove_all(FDir);
  }
  TSpecialFiles(const TSpecialFiles&) = delete;
  TSpecialFiles& operator=(const TSpecialFiles&) = delete;

  const std::vector<TSpecialFile>& All() const { return FFiles; }
  // The files a reader without a size limit refuses.
  std::vector<TSpecialFile> NotFiles() const {
    std::vector<TSpecialFile> files;
    for (const TSpecialFile& f : FFiles)
      if (!f.OverLimit) files.push_back(f);
    return files;
  }
  // A file of 8 GB that takes no room: past every reader's limit, whatever it reads.
  const TSpecialFile& Sparse() const { return FSparse; }
  std::string Path(const char* name) const { return (FDir / name).string(); }

 private:
  void Add(const char* kind, const char* name, const char* why) { FFiles.push_back({kind, Path(name), why}); }
  std::filesystem::path FDir;
  std::vector<TSpecialFile> FFiles;
  TSpecialFile FSparse;
  int FSocket = -1;
};

}  // namespace vcltest
