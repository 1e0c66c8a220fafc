// Saves in place (another user's file the saver may write but may not replace) killed at any
// moment: the copy of the old content stays until the new content is whole, a file found cut
// short is put back from it (with a notice) before anything reads or saves it, and no copy is
// left once the file is whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/FileSaves.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StringList.h"
#include "tests/platform/rtl/RegistryTestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/support/SaveFaults.h"

using namespace vcl;
using vcltest::InChild;
using vcltest::OrdinaryUserId;
using vcltest::TRunAs;

namespace {

constexpr int Sections = 400;

// Version k of the file: every section holding k, about 16 MB in all.
std::string Version(int k) {
  const std::string padding(40000, static_cast<char>('a' + k % 26));
  std::string text;
  for (int s = 0; s < Sections; ++s)
    text += "[S" + std::to_string(s) + "]\nVersion=" + std::to_string(k) + "\nPad=" + padding + "\n";
  return text;
}

// "whole k" when the file read through TMemIniFile is version k throughout, else what is wrong.
std::string Wholeness(const std::string& file) {
  Owned<TMemIniFile> ini(TMemIniFile::Create(file));
  Owned<TStringList> sections(TStringList::Create());
  ini->ReadSections(sections.get());
  if (sections->Count() != Sections) return "torn: " + std::to_string(sections->Count()) + " sections";
  const Integer k = ini->ReadInteger("S0", "Version", -1);
  for (int s = 0; s < Sections; ++s)
    if (ini->ReadInteger("S" + std::to_string(s), "Version", -2) != k) return "torn at section " + std::to_string(s);
  return "whole " + std::to_string(k);
}

std::vector<std::string> CopiesIn(const std::string& folder) {
  std::vector<std::string> copies;
  for (const std::string& name : vcltest::FolderNames(folder))
    if (name.ends_with(".in-place")) copies.push_back(name);
  return copies;
}

// Whether the folder holds a whole copy of a file's old content: its first line gives the old
// content's size, which follows it. Only once it is whole does its save touch the file.
bool WholeCopyIn(const std::string& folder) {
  for (const std::string& name : CopiesIn(folder)) {
    const std::string bytes = vcltest::FileBytes(folder + "/" + name);
    const size_t end = bytes.find('\n');
    long long oldSize = -1;
    if (end != std::string::npos && std::sscanf(bytes.c_str(), "Varnix in-place copy 1 %lld", &oldSize) == 1 &&
        static_cast<long long>(bytes.size() - end - 1) == oldSize)
      return true;
  }
  return false;
}

}  // namespace

// An ordinary user saves root's file (which the file's group lets them write) in place, again and
// again, and is killed at a moment of its own each round; then the file is read, or read and
// saved, as that user. Whatever the moment, the file reads whole (the version before the killed
// save, or the one it wrote) and no copy is left.
TEST(InPlaceSaves, ASaveKilledMidwayIsPutBackBeforeAnythingReadsOrSavesTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file the saver may not replace";
  struct TCase {
    const char* Name;
    mode_t FolderMode;  // writable: the copy is beside the file; else in the user's temporary folder
  };
  std::srand(static_cast<unsigned>(::getpid()));
  for (const TCase& c : {TCase{"a folder the user may write", 0777}, TCase{"a folder the user may not write", 0755}}) {
    SCOPED_TRACE(c.Name);
    vcltest::TempDir dir;
    const std::string folder = dir.File("files"), temporaries = dir.File("tmp"), file = folder + "/settings.ini";
    ::chmod(dir.path.c_str(), 0755);
    ::mkdir(folder.c_str(), 0700);
    ::mkdir(temporaries.c_str(), 0700);
    ASSERT_EQ(::chown(temporaries.c_str(), OrdinaryUserId, OrdinaryUserId), 0);
    vcltest::WriteBytes(file, Version(0));
    ::chmod(file.c_str(), 0660);  // root's, its group (root's, kept by the saver) may write it
    ::chmod(folder.c_str(), c.FolderMode);
    ::setenv("TMPDIR", temporaries.c_str(), 1);
    int putBack = 0, cutMidway = 0;
    for (int round = 0; round < 20; ++round) {
      const pid_t saver = ::fork();
      if (saver == 0) {
        if (::setresuid(OrdinaryUserId, OrdinaryUserId, OrdinaryUserId) != 0) std::_Exit(3);
        for (int k = round * 1000 + 1;; ++k) SaveFileWhole(file, Version(k));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50 + std::rand() % 950));
      ::kill(saver, SIGKILL);
      ::waitpid(saver, nullptr, 0);
      // A kill lands inside the rewrite itself only in the few milliseconds of its write: where a
      // save was killed with its copy whole, every other such round cuts the file short as a kill
      // inside the write (or a power loss before the file reached the disk) would have.
      const bool midway = WholeCopyIn(folder) || WholeCopyIn(temporaries);
      const bool torn = midway && cutMidway++ % 2 == 0;
      if (torn) std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
      // Read as the saver, or read and saved (the next save must not take a torn file for the old
      // content); the notice of a file put back is counted.
      const bool thenSave = round % 2 == 1;
      const std::string outcome = InChild(
          [&] {
            std::string notices;
            SetFileNoticeHook([&](const String& message) { notices += message; });
            std::string whole = Wholeness(file);
            if (thenSave) {
              Owned<TMemIniFile> ini(TMemIniFile::Create(file));
              ini->WriteString("S1", "Saved", "after");
              ini->UpdateFile();
              whole = Wholeness(file);
            }
            return whole + (notices.empty() ? "" : " (put back)");
          },
          TRunAs::UserInRootsGroup);
      putBack += outcome.ends_with("(put back)");
      if (torn) {
        EXPECT_TRUE(outcome.ends_with("(put back)")) << "round " << round << ": " << outcome;
      }
      EXPECT_TRUE(outcome.starts_with("whole ")) << "round " << round << ": " << outcome;
      EXPECT_TRUE(CopiesIn(folder).empty()) << round;
      EXPECT_TRUE(CopiesIn(temporaries).empty()) << round;
    }
    ::unsetenv("TMPDIR");
    RecordProperty(std::string(c.Name) + ": saves killed midway", cutMidway);
    RecordProperty(std::string(c.Name) + ": files put back", putBack);
    EXPECT_GT(cutMidway, 0) << "no save was killed with its copy whole: the kills came too early or too late";
  }
}

// A copy of another user under the copy's name (planted in a shared temporary folder) is never
// read: the file is left as it is and the copy too.
TEST(InPlaceSaves, ACopyOfAnotherUserIsNeverRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a file of another user";
  vcltest::TempDir dir;
  ::chmod(dir.path.c_str(), 01777);
  const std::string file = dir.File("settings.ini"), copy = dir.File(".settings.ini.in-place");
  vcltest::WriteBytes(file, "[S]\nA=mine\n");
  const std::string planted = "[S]\nA=planted\n";
  vcltest::WriteBytes(copy, "Varnix in-place copy 1 14 0 5 0\n" + planted);
  ASSERT_EQ(::chown(copy.c_str(), OrdinaryUserId, OrdinaryUserId), 0);
  Owned<TMemIniFile> ini(TMemIniFile::Create(file));
  EXPECT_EQ(ini->ReadString("S", "A", ""), "mine");
  EXPECT_EQ(vcltest::FileBytes(file), "[S]\nA=mine\n");
  EXPECT_TRUE(std::filesystem::exists(copy));
}
