// The client dataset's files: round trips of every stored type, FileName's load and save,
// damaged files, and saving that never leaves a half-written file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Streams.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;
namespace fs = std::filesystem;

namespace {

// A temporary folder made by mkdtemp for one test and removed with everything in it when the
// object goes out of scope. File joins a name onto the folder's path, and Entries counts what the
// folder holds, which the tests use to show that no stray or temporary file stayed behind.
struct TDataFileFolder {
  fs::path Path;
  TDataFileFolder() {
    char pattern[] = "/tmp/vnx-cds-XXXXXX";
    Path = mkdtemp(pattern);
  }
  ~TDataFileFolder() { fs::remove_all(Path); }
  String File(const char* name) const { return (Path / name).string(); }
  size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(Path), fs::directory_iterator())); }
};

// Reads the whole file as raw bytes, so saved files can be compared byte for byte or damaged on
// purpose.
std::string ReadBytes(const String& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file's contents with exactly these bytes, truncating anything already there; an
// empty string leaves an empty file.
void WriteBytes(const String& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// One column of the typed table: its name, type, declared size (0 where the type takes none) and
// the value stored in the first record.
struct TypedField {
  const char* Name;
  TFieldType Type;
  Integer Size;
  Variant Value;
};

// The time stamp is filled part by part, including a leap day and a nonzero Fractions, so that
// each part must survive the round trip.
std::vector<TypedField> TypedFields() {
  TSQLTimeStamp stamp;
  stamp.Year = 2024;
  stamp.Month = 2;
  stamp.Day = 29;
  stamp.Hour = 13;
  stamp.Minute = 14;
  stamp.Second = 15;
  stamp.Fractions = 16;
  // Each stored type appears once. The blob is built with an explicit length of 7 so that its
  // embedded zero bytes are kept rather than ending the string.
  return {
      {"I", ftInteger, 0, Variant(-123456)},
      {"L", ftLargeint, 0, Variant(Int64{9000000000000})},
      {"S", ftSmallint, 0, Variant(-7)},
      {"B", ftBoolean, 0, Variant(true)},
      {"F", ftFloat, 0, Variant(3.14159)},
      {"C", ftCurrency, 0, Variant(12.5)},
      {"N", ftBCD, 2, Variant(Currency::FromScaled(1234500))},
      {"X", ftFMTBcd, 6, Variant(StrToBcd("-98765.4321"))},
      {"D", ftDate, 0, Variant::FromDate(EncodeDate(2023, 12, 31))},
      {"T", ftDateTime, 0, Variant::FromDate(EncodeDateTime(2022, 1, 2, 3, 4, 5, 6))},
      {"W", ftWideString, 30, Variant("Grüße, 世界")},
      {"M", ftWideMemo, 0, Variant(String(5000, 'm'))},
      {"O", ftBlob, 0, Variant(String("\x00\x01\xFFpng\x00", 7))},
      {"Z", ftTimeStamp, 0, Variant(stamp)},
  };
}

// Record 1 holds every value, record 2 holds only I = 2 with every other field Null, and record 3
// is appended and then deleted, so a file saved from this dataset must hold exactly two live
// records. The caller owns the result.
TClientDataSet* MakeTyped() {
  TClientDataSet* ds = TClientDataSet::Create(nullptr);
  for (const TypedField& f : TypedFields()) ds->FieldDefs()->Add(f.Name, f.Type, f.Size);
  ds->CreateDataSet();
  ds->Append();
  for (const TypedField& f : TypedFields()) ds->FieldByName(f.Name)->SetValue(f.Value);
  ds->Post();
  ds->Append();  // every field Null
  ds->FieldByName("I")->SetAsInteger(2);
  ds->Post();
  ds->AppendRecord({3});
  ds->Locate("I", 3, {});
  ds->Delete();
  return ds;
}

TEST(ClientDataSetFile, EveryStoredTypeRoundTrips) {
  TDataFileFolder folder;
  Owned<TClientDataSet> source(MakeTyped());
  source->AddIndex("Down", "I", {ixDescending});
  source->AddIndex("Words", "W;I", {ixCaseInsensitive}, "I", "W");
  source->SetIndexName("Down");
  source->SaveToFile(folder.File("typed.vnx"));

  Owned<TClientDataSet> copy(TClientDataSet::Create(nullptr));
  copy->LoadFromFile(folder.File("typed.vnx"));
  ASSERT_TRUE(copy->Active());
  EXPECT_EQ(copy->RecordCount(), 2);
  EXPECT_EQ(copy->IndexName(), "Down");
  EXPECT_EQ(ScanIds(copy.get(), "I"), (std::vector<int>{2, -123456}));
  ASSERT_EQ(copy->IndexDefs()->Count(), 2);
  const TIndexDef* words = copy->IndexDefs()->Find("Words");
  EXPECT_EQ(words->Fields(), "W;I");
  EXPECT_EQ(words->DescFields(), "I");
  EXPECT_EQ(words->CaseInsFields(), "W");
  EXPECT_TRUE(words->Options().Contains(ixCaseInsensitive));
  copy->Locate("I", -123456, {});
  for (const TypedField& f : TypedFields()) {
    SCOPED_TRACE(f.Name);
    TField* field = copy->FieldByName(f.Name);
    EXPECT_EQ(field->DataType(), f.Type);
    EXPECT_EQ(field->Size(), f.Size);
    EXPECT_TRUE(VarSameValue(field->Value(), f.Value)) << VarToStr(field->Value());
  }
  copy->Locate("I", 2, {});
  for (const TypedField& f : TypedFields()) {
    if (String(f.Name) == "I") continue;
    EXPECT_TRUE(copy->FieldByName(f.Name)->IsNull()) << f.Name;
  }

  // Saving the loaded copy must reproduce the file's bytes exactly, so a load followed by a save
  // changes nothing.
  Owned<TMemoryStream> stream(TMemoryStream::Create());
  copy->SaveToStream(stream.get());
  EXPECT_EQ(std::string(static_cast<const char*>(stream->Memory()), static_cast<size_t>(stream->Size())),
            ReadBytes(folder.File("typed.vnx")));
}

TEST(ClientDataSetFile, FileNameLoadsOnOpenAndSavesChangesOnClose) {
  TDataFileFolder folder;
  const String path = folder.File("shops.vnx");
  {
    Owned<TClientDataSet> ds(TClientDataSet::Create(nullptr));
    ds->FieldDefs()->Add("ID", ftInteger);
    ds->FieldDefs()->Add("Name", ftWideString, 10);
    ds->SetFileName(path);
    ds->CreateDataSet();
    ds->AppendRecord({1, "one"});
    ds->AppendRecord({2, "two"});
    // With FileName set, Close writes the file, and it does so even for a dataset made by
    // CreateDataSet.
    ds->Close();  // saves
  }
  ASSERT_TRUE(fs::exists(path));
  Owned<TClientDataSet> ds(TClientDataSet::Create(nullptr));
  ds->SetFileName(path);
  ds->Open();
  EXPECT_EQ(ScanIds(ds.get()), (std::vector<int>{1, 2}));
  ds->First();
  ds->Edit();
  ds->FieldByName("Name")->SetAsString("uno");
  ds->Post();
  EXPECT_EQ(ds->ChangeCount(), 1);
  const auto before = fs::last_write_time(path);
  ds->Close();
  EXPECT_EQ(ds->ChangeCount(), 0);
  Owned<TClientDataSet> again(TClientDataSet::Create(nullptr));
  again->LoadFromFile(path);
  EXPECT_EQ(again->FieldByName("Name")->AsString(), "uno");
  // The check is >= rather than >, so it still passes when the save lands within the same
  // time-stamp tick.
  EXPECT_GE(fs::last_write_time(path), before);
  EXPECT_EQ(folder.Entries(), 1u);  // no temporary file stays behind
}

TEST(ClientDataSetFile, DamagedFilesRaiseAndLeaveTheDataSetAsItWas) {
  TDataFileFolder folder;
  const String path = folder.File("good.vnx");
  {
    Owned<TClientDataSet> source(MakeTyped());
    source->SaveToFile(path);
  }
  const std::string good = ReadBytes(path);
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  std::string flipped = good;
  // XOR with 0x20 changes one bit of the middle byte, so the file keeps its length while its
  // content no longer matches.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
  std::string wrongMagic = good;
  wrongMagic[0] = 'X';
  const Case cases[] = {{"flipped", flipped},
                        {"truncated", good.substr(0, good.size() - 9)},
                        {"empty", ""},
                        {"magic", wrongMagic},
                        {"text", "ID,Name\n1,one\n"}};
  // The target already holds K = 42. Each failed load must leave the dataset open with this one
  // field and this value, not half-replaced.
  Owned<TClientDataSet> ds(TClientDataSet::Create(nullptr));
  ds->FieldDefs()->Add("K", ftInteger);
  ds->CreateDataSet();
  ds->AppendRecord({42});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const String bad = folder.File("bad.vnx");
    WriteBytes(bad, c.Bytes);
    EXPECT_THROW(ds->LoadFromFile(bad), EDatabaseError);
    ASSERT_TRUE(ds->Active());
    EXPECT_EQ(ds->FieldCount(), 1);
    EXPECT_EQ(ds->FieldByName("K")->AsInteger(), 42);
  }
  // A missing file raises too; the test expects only the general Exception type, not
  // EDatabaseError.
  EXPECT_THROW(ds->LoadFromFile(folder.File("missing.vnx")), Exception);
  EXPECT_EQ(ds->FieldByName("K")->AsInteger(), 42);
}

TEST(ClientDataSetFile, FailedSaveLeavesNoPartialFile) {
  TDataFileFolder folder;
  Owned<TClientDataSet> ds(MakeTyped());
  const String target = folder.File("target");
  // A directory at the target path makes the save fail. The directory must survive, and Entries
  // staying 1 shows no temporary file was left.
  fs::create_directory(target.c_str());  // cannot be replaced by a file
  EXPECT_THROW(ds->SaveToFile(target), EDatabaseError);
  EXPECT_TRUE(fs::is_directory(target.c_str()));
  EXPECT_EQ(folder.Entries(), 1u);
  EXPECT_THROW(ds->SaveToFile(folder.File("no/such/folder.vnx")), EDatabaseError);
  // With no argument and no FileName set, the save raises, and so does saving a dataset that was
  // never opened.
  EXPECT_THROW(ds->SaveToFile(), EDatabaseError);  // no file name
  Owned<TClientDataSet> empty(TClientDataSet::Create(nullptr));
  EXPECT_THROW(empty->SaveToFile(folder.File("nothing.vnx")), EDatabaseError);
  EXPECT_EQ(folder.Entries(), 1u);
}

}  // namespace

TEST(ClientDataSetFile, InsertedRecordsKeepTheirPlaceInTheFile) {
  TDataFileFolder folder;
  const String path = folder.File("order.vnx");
  Owned<TClientDataSet> ds(TClientDataSet::Create(nullptr));
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->CreateDataSet();
  ds->AppendRecord({1});
  ds->AppendRecord({2});
  ds->First();
  ds->Next();
  // With the cursor on record 2, InsertRecord puts 3 in front of it, and the file keeps that order
  // rather than the order of arrival.
  ds->InsertRecord({3});  // in front of 2
  ds->SaveToFile(path);
  Owned<TClientDataSet> again(TClientDataSet::Create(nullptr));
  again->LoadFromFile(path);
  EXPECT_EQ(ScanIds(again.get()), (std::vector<int>{1, 3, 2}));
}
