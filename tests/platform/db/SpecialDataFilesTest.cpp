// Data files named by the user that are no files: a client dataset's file and a connection's
// database, each a FIFO, a device, a folder, a socket or a link to nothing. Each is refused at
// once, naming the file and why; nothing blocks and the dataset stays closed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "tests/platform/db/DbTestSupport.h"
#include "tests/support/SpecialFiles.h"

using namespace dbtest;

TEST(SpecialDataFiles, ClientDataSetsAndDatabasesRefuseWhatIsNoFile) {
  vcltest::TSpecialFiles files;
  Owned<TClientDataSet> client(TClientDataSet::Create(nullptr));
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  struct Reader {
    const char* Name;
    bool FollowsLinksToNothing;  // a database may be created where the link points
    std::function<void(const String&)> Read;
  };
  const Reader readers[] = {
      {"LoadFromFile", true, [&](const String& file) { client->LoadFromFile(file); }},
      {"FileName and Open", true,
       [&](const String& file) {
         client->SetFileName(file);
         client->Open();
       }},
      {"a connection", false,
       [&](const String& file) {
         connection->SetConnectionString("Data Source=" + file + ";Mode=Create");
         connection->Open();
       }},
  };
  std::vector<vcltest::TSpecialFile> all = files.NotFiles();
  all.push_back(files.Sparse());
  for (const Reader& reader : readers)
    for (const vcltest::TSpecialFile& file : all) {
      if (!reader.FollowsLinksToNothing && file.Why == "does not exist") continue;
      // A database may be as large as it likes.
      if (!reader.FollowsLinksToNothing && file.Path == files.Sparse().Path) continue;
      SCOPED_TRACE(std::string(reader.Name) + ", " + file.Kind);
      const std::string message = vcltest::RefusalWithinASecond(file, reader.Read);
      EXPECT_TRUE(vcltest::NamesFileAndWhy(message, file)) << message;
      EXPECT_FALSE(client->Active());
      EXPECT_FALSE(connection->Connected());
    }
}

// A file loaded into a blob field: what is no file, or more than a database keeps in a value,
// is refused at once; the field keeps its value.
TEST(SpecialDataFiles, ABlobLoadsOnlyAFileItCanHold) {
  vcltest::TSpecialFiles files;
  Owned<TMemoryDataSet> data(TMemoryDataSet::Create(nullptr));
  data->FieldDefs()->Add("Photo", ftBlob);
  data->CreateDataSet();
  data->Append();
  auto* photo = static_cast<TBlobField*>(data->FieldByName("Photo"));
  photo->SetAsString("kept");
  std::vector<vcltest::TSpecialFile> all = files.NotFiles();
  all.push_back(files.Sparse());
  for (const vcltest::TSpecialFile& file : all) {
    SCOPED_TRACE(file.Kind);
    const std::string message =
        vcltest::RefusalWithinASecond(file, [&](const String& name) { photo->LoadFromFile(name); });
    EXPECT_TRUE(vcltest::NamesFileAndWhy(message, file)) << message;
    EXPECT_EQ(photo->AsString(), "kept");
  }
}
