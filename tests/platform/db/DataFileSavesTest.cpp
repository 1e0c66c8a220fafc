// Data saved to files by name (a client dataset's file, a blob field's value) is saved whole or
// not at all: a full disk or the file size limit leave the old file byte for byte, nothing
// beside it, and an error naming the file.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/ClientDataSet.h"
#include "tests/platform/db/DbTestSupport.h"
#include "tests/platform/rtl/SaveTargets.h"
#include "tests/support/SaveFaults.h"

using namespace dbtest;

TEST(DataFileSaves, AFailedSaveLeavesTheOldFileWholeAndNamesIt) {
  const String big(200000, 'x');
  Owned<TClientDataSet> client(TClientDataSet::Create(nullptr));
  client->FieldDefs()->Add("Notes", ftMemo);
  client->CreateDataSet();
  client->AppendRecord({big});
  Owned<TMemoryDataSet> data(TMemoryDataSet::Create(nullptr));
  data->FieldDefs()->Add("Photo", ftBlob);
  data->CreateDataSet();
  data->Append();
  auto* photo = static_cast<TBlobField*>(data->FieldByName("Photo"));
  photo->SetAsString(big);
  struct Saver {
    const char* Name;
    std::function<void(const String&)> Save;
  };
  const Saver savers[] = {
      {"client dataset", [&](const String& f) { client->SaveToFile(f); }},
      {"blob field", [&](const String& f) { photo->SaveToFile(f); }},
  };
  const std::string old = "the old file";
  for (const auto& fault : vcltest::SaveFaults())
    for (const Saver& saver : savers) {
      SCOPED_TRACE(std::string(saver.Name) + " under " + fault->Kind());
      const String file = fault->Path("saved.dat");
      vcltest::WriteBytes(file, old);
      const std::string message = vcltest::FailedSaveMessage(*fault, [&] { saver.Save(file); });
      EXPECT_NE(message.find(file), std::string::npos) << message;
      EXPECT_EQ(vcltest::FileBytes(file), old);
      EXPECT_EQ(vcltest::FolderNames(fault->Folder()), std::vector<std::string>{"saved.dat"});
    }
}

// Whatever is under the name: a link is followed, what is no regular file or may not be
// written is refused, the owner, group and mode stay, any name the folder allows is saved.
TEST(DataFileSaves, EveryWriterHandlesWhatIsUnderTheName) {
  const String marker = "the new content";
  Owned<TClientDataSet> client(TClientDataSet::Create(nullptr));
  client->FieldDefs()->Add("Notes", ftMemo);
  client->CreateDataSet();
  client->AppendRecord({marker});
  Owned<TMemoryDataSet> data(TMemoryDataSet::Create(nullptr));
  data->FieldDefs()->Add("Photo", ftBlob);
  data->CreateDataSet();
  data->Append();
  auto* photo = static_cast<TBlobField*>(data->FieldByName("Photo"));
  photo->SetAsString(marker);
  auto isNew = [&](const std::string& bytes) { return bytes.find(marker) != std::string::npos; };
  std::vector<std::string> skipped;
  for (const vcltest::TSaveWriter& writer :
       {vcltest::TSaveWriter{"client dataset", [&](const std::string& f) { client->SaveToFile(f); }, "the old file", isNew},
        vcltest::TSaveWriter{"blob field", [&](const std::string& f) { photo->SaveToFile(f); }, "the old file", isNew}})
    skipped = vcltest::ExpectSavesHandleEveryTarget(writer);
  VARNIX_SKIP_TARGETS_NOT_MADE(skipped);
}
