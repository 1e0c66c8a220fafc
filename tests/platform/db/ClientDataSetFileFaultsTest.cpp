// A client dataset whose file cannot be saved when it closes: a read-only folder, or a file
// system that takes no more bytes. The close fails with the reason, the records and their
// changes stay open, the file on disk keeps its last saved state, and the next close saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "platform/db/ClientDataSet.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;
namespace fs = std::filesystem;

namespace {

// A file system that is full for this process: writes past the size fail (EFBIG), as a full
// disk's do, instead of ending the program.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t bytes) {
    FOldSignal = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &FOld);
    rlimit limit = FOld;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FOld);
    ::signal(SIGXFSZ, FOldSignal);
  }

 private:
  rlimit FOld{};
  sighandler_t FOldSignal;
};

TEST(ClientDataSetFileFaults, AFailedSaveOnCloseKeepsTheChangesAndTheFile) {
  struct Case {
    const char* What;
    bool ReadOnlyFolder;  // and a read-only file (a writable one is saved in place); else the disk is full
    const char* Why;
  };
  const Case cases[] = {{"read-only folder", true, "Permission denied"}, {"full disk", false, "File too large"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    char pattern[] = "/tmp/vnx-cds-faults-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    fs::permissions(folder, fs::perms(0777));
    const String path = (folder / "people.vnx").string();
    {
      Owned<TClientDataSet> maker(TClientDataSet::Create(nullptr));
      maker->FieldDefs()->Add("ID", ftInteger);
      maker->FieldDefs()->Add("Name", ftWideString, 200);
      maker->CreateDataSet();
      maker->AppendRecord({1, "Ann"});
      maker->SaveToFile(path);
    }
    fs::permissions(path, fs::perms(0666));
    // The ordinary user's own file: a save of another user's file is refused before it is written.
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(path.c_str(), 65534, ::getegid()), 0);
    }
    const auto savedSize = fs::file_size(path);

    Owned<TClientDataSet> ds(TClientDataSet::Create(nullptr));
    ds->SetFileName(path);
    ds->Open();
    ds->Edit();
    ds->FieldByName("Name")->SetAsString(String(150, 'x'));
    ds->Post();
    ds->AppendRecord({2, String(150, 'y')});
    {
      if (c.ReadOnlyFolder) {
        fs::permissions(path, fs::perms(0444));
        fs::permissions(folder, fs::perms(0555));
      }
      TOrdinaryUser user;
      if (c.ReadOnlyFolder && !user.Holds()) GTEST_SKIP() << "a root run that cannot act as an ordinary user";
      TFileSizeLimit limit(c.ReadOnlyFolder ? RLIM_INFINITY : static_cast<rlim_t>(savedSize));
      try {
        ds->Close();
        ADD_FAILURE() << "closed";
      } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find(path), String::npos) << e.Message();
        EXPECT_NE(e.Message().find(c.Why), String::npos) << e.Message();
      }
    }
    fs::permissions(folder, fs::perms(0777));
    fs::permissions(path, fs::perms(0666));
    EXPECT_TRUE(ds->Active());
    EXPECT_EQ(ds->ChangeCount(), 2);
    EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{1, 2}));
    EXPECT_EQ(fs::file_size(path), savedSize);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);  // no partial file left
    {
      Owned<TClientDataSet> onDisk(TClientDataSet::Create(nullptr));
      onDisk->LoadFromFile(path);
      EXPECT_EQ(onDisk->FieldByName("Name")->AsString(), "Ann");
    }

    ds->Close();
    Owned<TClientDataSet> again(TClientDataSet::Create(nullptr));
    again->LoadFromFile(path);
    EXPECT_EQ(ScanIds(again.get()), (std::vector<int>{1, 2}));
    fs::remove_all(folder);
  }
}

}  // namespace
