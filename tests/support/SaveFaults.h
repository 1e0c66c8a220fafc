// Saves that fail on the way, for the tests of every writer that saves a file by name: a full
// disk (a small tmpfs, where the test may mount one) and the file size limit (RLIMIT_FSIZE, its
// signal left as it is, so that a writer that does not hold it ends the test). Each fault has a
// folder of its own; Arm makes the next save there fail, Disarm lets saves through again.
#pragma once
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace vcltest {

class TSaveFault {
 public:
  virtual ~TSaveFault() = default;
  virtual const char* Kind() const = 0;
  const std::string& Folder() const { return FFolder; }
  std::string Path(const char* name) const { return FFolder + "/" + name; }
  virtual void Arm() = 0;
  virtual void Disarm() = 0;

 protected:
  std::string FFolder;
};

// Past 16 bytes any write fails with EFBIG (and raises SIGXFSZ): files written before Arm stay.
class TFileSizeLimit : public TSaveFault {
 public:
  TFileSizeLimit() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnix-limit-XXXXXX").string();
    FFolder = ::mkdtemp(pattern.data());
  }
  ~TFileSizeLimit() override {
    Disarm();
    std::filesystem::remove_all(FFolder);
  }
  const char* Kind() const override { return "the file size limit"; }
  void Arm() override {
    ::getrlimit(RLIMIT_FSIZE, &FSaved);
    rlimit limit = FSaved;
    limit.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    FArmed = true;
  }
  void Disarm() override {
    if (FArmed) ::setrlimit(RLIMIT_FSIZE, &FSaved);
    FArmed = false;
  }

 private:
  rlimit FSaved{};
  bool FArmed = false;
};

// A tmpfs of 1 MB, filled to the last byte when armed.
class TFullDisk : public TSaveFault {
 public:
  // Null where no file system can be mounted (no privilege for it).
  static std::unique_ptr<TFullDisk> Make() {
    std::unique_ptr<TFullDisk> disk(new TFullDisk());
    if (!disk->FMounted) return nullptr;
    return disk;
  }
  ~TFullDisk() override {
    if (FMounted) ::umount2(FFolder.c_str(), MNT_DETACH);
    std::filesystem::remove_all(FFolder);
  }
  const char* Kind() const override { return "a full disk"; }
  void Arm() override {
    const int fd = ::open(Path(".filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
  }
  void Disarm() override { ::unlink(Path(".filler").c_str()); }

 private:
  TFullDisk() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnix-disk-XXXXXX").string();
    FFolder = ::mkdtemp(pattern.data());
    FMounted = ::mount("tmpfs", FFolder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0;
  }
  bool FMounted = false;
};

// The faults this machine can make: the size limit always, the full disk where it may mount.
inline std::vector<std::unique_ptr<TSaveFault>> SaveFaults() {
  std::vector<std::unique_ptr<TSaveFault>> faults;
  faults.push_back(std::make_unique<TFileSizeLimit>());
  if (auto disk = TFullDisk::Make()) faults.push_back(std::move(disk));
  return faults;
}

// The message of the error save raised with the fault armed; "(saved without an error)" when none.
inline std::string FailedSaveMessage(TSaveFault& fault, const std::function<void()>& save) {
  std::string message = "(saved without an error)";
  fault.Arm();
  try {
    save();
  } catch (const vcl::Exception& e) {
    message = e.Message();
  }
  fault.Disarm();
  return message;
}

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The names in the folder besides the filler of a full disk: what a failed save left behind.
inline std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename() != ".filler") names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace vcltest
