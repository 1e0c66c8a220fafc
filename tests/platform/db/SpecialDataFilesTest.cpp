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
  for (const Reader& reader : readers)
    for (const vcltest::TSpecialFile& file : files.NotFiles()) {
      if (!reader.FollowsLinksToNothing && file.Why == "does not exist") continue;
      SCOPED_TRACE(std::string(reader.Name) + ", " + file.Kind);
      const std::string message = vcltest::RefusalOf(file, reader.Read);
      EXPECT_TRUE(vcltest::NamesFileAndWhy(message, file)) << message;
      EXPECT_FALSE(client->Active());
      EXPECT_FALSE(connection->Connected());
    }
}
