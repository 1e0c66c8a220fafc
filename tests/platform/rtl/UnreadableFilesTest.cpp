// Files the reader may not see, or sees while another process rewrites them: a folder the user
// may not enter and a file the user may not read are errors naming the file (never an empty
// store, never "no layout"); a file rewritten in place while it is read is read whole or
// reported.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <chrono>
#include <string>
#include <thread>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/Owned.h"

using namespace vcl;
using vcltest::Owned;

namespace {

struct TLayoutReader {
  const char* Name;
  std::function<void(const String&)> Read;
};

const TLayoutReader LayoutReaders[] = {
    {"TMemIniFile", [](const String& f) { Owned<TMemIniFile> ini(TMemIniFile::Create(f)); }},
    {"TIniFile",
     [](const String& f) {
       Owned<TIniFile> ini(TIniFile::Create(f));
       ini->ReadString("Form1.Grid1", "Columns", "");
     }},
    {"registry file",
     [](const String& f) {
       UseRegistryFile(f);
       Owned<TRegistryIniFile> store(TRegistryIniFile::Create("\\Layouts"));
       store->SectionExists("Form1.Grid1");
     }},
    {"string list",
     [](const String& f) {
       Owned<TStringList> lines(TStringList::Create());
       lines->LoadFromFile(f);
     }},
};

}  // namespace

TEST(UnreadableFiles, AFolderOrFileTheUserMayNotReadIsAnErrorNamingIt) {
  vcltest::TempDir dir;
  const String closedFolder = dir.File("closed");
  ::mkdir(closedFolder.c_str(), 0700);
  const String inClosedFolder = closedFolder + "/layout.ini";
  std::ofstream(inClosedFolder, std::ios::binary) << "[Form1.Grid1]\nColumns=1\n";
  const String closedFile = dir.File("closed.ini");
  std::ofstream(closedFile, std::ios::binary) << "[Form1.Grid1]\nColumns=1\n";
  ::chmod(closedFile.c_str(), 0600);
  ::chmod(dir.path.c_str(), 0755);
  // Root may read everything: the test then runs as an ordinary user, who owns neither.
  if (::geteuid() != 0) {
    ::chmod(closedFolder.c_str(), 0);
    ::chmod(closedFile.c_str(), 0);
  }
  {
    vcltest::TOrdinaryUser user;
    if (!user.Holds()) GTEST_SKIP() << "a root run that cannot act as an ordinary user sees every file";
    for (const TLayoutReader& reader : LayoutReaders)
      for (const String& file : {inClosedFolder, closedFile}) {
        String message = "(read without an error)";
        try {
          reader.Read(file);
        } catch (const Exception& e) {
          message = e.Message();
        }
        EXPECT_NE(message.find(file), String::npos) << reader.Name << ": " << message;
        EXPECT_NE(message.find("Permission denied"), String::npos) << reader.Name << ": " << message;
      }
  }
  ::chmod(closedFolder.c_str(), 0700);
  UseMemoryRegistry();
}

// Another program rewrites the layout in place (cut to nothing, then written), here a thread: to
// the file system it is just another writer of the file.
struct TRewriter {
  TRewriter(String file, String text) : File(std::move(file)), Text(std::move(text)) {}
  String File, Text;
  std::atomic<bool> Stop{false};
  std::thread Thread;
  // Cut, then written after writeAfter; again after pause (none: once).
  void Start(std::chrono::microseconds writeAfter, std::function<std::chrono::microseconds(unsigned)> pause) {
    const int fd = ::open(File.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    Thread = std::thread([this, fd, writeAfter, pause] {
      int out = fd;
      for (unsigned i = 0;; ++i) {
        std::this_thread::sleep_for(writeAfter);
        [[maybe_unused]] const ssize_t n = ::write(out, Text.data(), Text.size());
        ::close(out);
        if (!pause || Stop) return;
        std::this_thread::sleep_for(pause(i));
        out = ::open(File.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      }
    });
  }
  ~TRewriter() {
    Stop = true;
    if (Thread.joinable()) Thread.join();
  }
};

String LayoutText() {
  String text = "[Form1.Grid1]\nColumns=2\n";
  for (int i = 0; i < 2000; ++i) text += "Padding" + std::to_string(i) + "=some value of the layout\n";
  return text + "Last=here\n";
}

// The whole layout, or "reported" for an error saying the file kept changing.
String LoadedLayout(const String& file) {
  try {
    Owned<TMemIniFile> ini(TMemIniFile::Create(file));
    const bool whole = ini->ReadString("Form1.Grid1", "Columns", "") == "2" &&
                       ini->ReadString("Form1.Grid1", "Last", "") == "here";
    return whole ? "whole" : "part";
  } catch (const EFOpenError& e) {
    return e.Message().find("it kept changing while it was read") != String::npos ? "reported" : e.Message();
  }
}

TEST(UnreadableFiles, AFileCutToNothingAndWrittenAMomentLaterIsReadWhole) {
  vcltest::TempDir dir;
  TRewriter writer(dir.File("layout.ini"), LayoutText());
  std::ofstream(writer.File, std::ios::binary) << writer.Text;
  writer.Start(std::chrono::milliseconds(50), nullptr);
  EXPECT_EQ(LoadedLayout(writer.File), "whole");
}

// Rewritten again and again at random moments: every load has the whole layout or an error,
// never part of it or none.
TEST(UnreadableFiles, AFileRewrittenInPlaceWhileReadIsReadWholeOrReported) {
  vcltest::TempDir dir;
  TRewriter writer(dir.File("layout.ini"), LayoutText());
  std::ofstream(writer.File, std::ios::binary) << writer.Text;
  writer.Start(std::chrono::microseconds(0),
               [](unsigned i) { return std::chrono::microseconds((i * 7919) % 40000); });
  int whole = 0;
  for (int load = 0; load < 40; ++load) {
    const String outcome = LoadedLayout(writer.File);
    EXPECT_TRUE(outcome == "whole" || outcome == "reported") << "load " << load << ": " << outcome;
    whole += outcome == "whole";
  }
  EXPECT_GT(whole, 0);
}

namespace {

// Replaces the file by renaming a whole version over it every pause; each version was written
// three pauses before it is renamed into place (as a program that moves in a file it wrote
// earlier), so that its content is quiet while the name changes often.
struct TRenamer {
  TRenamer(String file, String text) : File(std::move(file)), Text(std::move(text)) {}
  ~TRenamer() {
    Stop = true;
    if (Thread.joinable()) Thread.join();
  }
  // Fresh: each version is written right before it is renamed into place (as a safe save does).
  void Start(std::chrono::milliseconds pause, bool fresh = false) {
    for (int k = 0; k < 3; ++k) std::ofstream(Version(k), std::ios::binary) << Text;
    std::this_thread::sleep_for(pause * 3);
    Thread = std::thread([this, pause, fresh] {
      for (unsigned i = 0; !Stop; ++i) {
        if (fresh) std::ofstream(Version(i % 3), std::ios::binary) << Text;
        ::rename(Version(i % 3).c_str(), File.c_str());
        if (!fresh) std::ofstream(Version(i % 3), std::ios::binary) << Text;
        std::this_thread::sleep_for(pause);
      }
    });
  }
  String Version(unsigned k) const { return File + ".new" + std::to_string(k); }
  String File, Text;
  std::atomic<bool> Stop{false};
  std::thread Thread;
};

}  // namespace

// A file replaced whole by a rename is read whole: the version opened stays as it is when a new
// one is renamed over its name, and one written a while ago is no file being written, however
// recently it was moved in.
TEST(UnreadableFiles, AFileReplacedByRenameWhileReadIsReadWhole) {
  vcltest::TempDir dir;
  TRenamer renamer(dir.File("layout.ini"), LayoutText());
  std::ofstream(renamer.File, std::ios::binary) << renamer.Text;
  renamer.Start(std::chrono::milliseconds(8));
  std::map<String, int> outcomes;
  for (int load = 0; load < 100; ++load) ++outcomes[LoadedLayout(renamer.File)];
  EXPECT_EQ(outcomes, (std::map<String, int>{{"whole", 100}}));
}

// The same for versions written a moment before they are renamed in: the file opened is whole
// from start to end, however new its content.
TEST(UnreadableFiles, AFileWrittenAndRenamedInWhileReadIsReadWhole) {
  vcltest::TempDir dir;
  TRenamer renamer(dir.File("layout.ini"), LayoutText());
  std::ofstream(renamer.File, std::ios::binary) << renamer.Text;
  renamer.Start(std::chrono::milliseconds(5), true);
  std::map<String, int> outcomes;
  for (int load = 0; load < 40; ++load) ++outcomes[LoadedLayout(renamer.File)];
  EXPECT_EQ(outcomes, (std::map<String, int>{{"whole", 40}}));
}
