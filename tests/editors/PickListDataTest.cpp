// The pick list's dataset over a column's pick texts and values.
#include <gtest/gtest.h>

#include "editors/VnDBDataList.h"
#include "platform/rtl/StringList.h"

namespace picklisttest {
using namespace vcl;
using VnDBDataList::TVnDBPickListData;

class PickListDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"one", "two", "three"}) values->Add(v);
    for (const char* t : {"first", "second", "third"}) texts->Add(t);
    // The owner argument is nullptr, so nothing else frees the dataset and TearDown must free it;
    // texts become the list instance, as the open-state test's ListInstance check shows.
    data = TVnDBPickListData::CreateList(nullptr, texts, values);
  }
  void TearDown() override {
    // The dataset is freed before the two lists it was created over.
    data->Free();
    texts->Free();
    values->Free();
  }
  // "text=value" of every record.
  std::vector<String> Rows() {
    // Walking from First to Eof leaves the cursor past the last record, so a call moves the
    // current record of whoever asks after it.
    std::vector<String> rows;
    for (data->First(); !data->Eof(); data->Next())
      rows.push_back(data->FieldByName("Item")->AsString() + "=" + data->FieldByName("Key")->AsString());
    return rows;
  }

  // Both lists are created with the fixture for each test, so SetUp fills fresh, empty lists.
  TStringList* values = TStringList::Create();
  TStringList* texts = TStringList::Create();
  TVnDBPickListData* data = nullptr;
};

TEST_F(PickListDataTest, RecordsPairTheTextsWithTheValues) {
  data->Open();
  // Texts and values pair by position: the first text with the first value, and so on.
  EXPECT_EQ(Rows(), (std::vector<String>{"first=one", "second=two", "third=three"}));
  EXPECT_FALSE(data->CanModify());
  ASSERT_EQ(data->FieldCount(), 2);
  EXPECT_EQ(data->Fields()->Fields(0)->FieldName(), "Item");
  EXPECT_EQ(data->Fields()->Fields(0)->Size(), TVnDBPickListData::DefaultFieldSize);
  // Locating the value finds the text shown for it.
  ASSERT_TRUE(data->Locate("Key", Variant("two"), {}));
  EXPECT_EQ(data->FieldByName("Item")->AsString(), "second");
}

// The record count is the smaller of the two list counts: 4 texts and 3 values give 3; 4 texts and
// 5 values give 4; with no list instance, 5 values give 0.
TEST_F(PickListDataTest, ThereAreNoMoreRecordsThanValuesNorThanTexts) {
  texts->Add("fourth");
  data->Open();
  EXPECT_EQ(data->RecordCount(), 3);
  data->Close();
  values->Add("four");
  values->Add("five");
  data->Open();
  EXPECT_EQ(data->RecordCount(), 4);
  data->Close();
  data->SetListInstance(nullptr);  // values alone show nothing
  data->Open();
  EXPECT_EQ(data->RecordCount(), 0);
}

// The setters only store the new settings while the dataset is closed; the fields take them at
// Open. The key size 0 comes back as DefaultFieldSize, and an empty list field name comes back as
// "Item".
TEST_F(PickListDataTest, NamesAndSizesApplyAtTheNextOpeningAndDefaultsReplaceEmptyOnes) {
  data->SetListFieldName("Text");
  data->SetListFieldSize(6);
  data->SetKeyFieldSize(0);
  data->Open();
  ASSERT_NE(data->FindField("Text"), nullptr);
  EXPECT_EQ(data->FindField("Item"), nullptr);
  EXPECT_EQ(data->FieldByName("Text")->Size(), 6);
  EXPECT_EQ(data->FieldByName("Key")->Size(), TVnDBPickListData::DefaultFieldSize);
  EXPECT_EQ(data->FieldByName("Text")->AsString(), "first");
  data->Close();
  data->SetListFieldName("");
  data->Open();
  EXPECT_NE(data->FindField("Item"), nullptr);
}

// Each setter throws EDatabaseError while the dataset is open and leaves the stored setting and
// the records as they were.
TEST_F(PickListDataTest, AnOpenDatasetRefusesEveryChange) {
  data->Open();
  EXPECT_THROW(data->SetListInstance(nullptr), EDatabaseError);
  EXPECT_THROW(data->SetKeyInstance(nullptr), EDatabaseError);
  EXPECT_THROW(data->SetListFieldName("Text"), EDatabaseError);
  EXPECT_THROW(data->SetKeyFieldSize(4), EDatabaseError);
  EXPECT_EQ(data->ListInstance(), texts);
  EXPECT_EQ(data->ListFieldName(), "Item");
  // The three records are still readable after the refused changes.
  EXPECT_EQ(Rows().size(), 3u);
}

// With both lists empty the fields are still built with the default size, so FieldByName works on
// an empty dataset.
TEST_F(PickListDataTest, AnEmptyPickListGivesNoRecords) {
  values->Clear();
  texts->Clear();
  data->Open();
  EXPECT_TRUE(data->IsEmpty());
  EXPECT_EQ(data->FieldByName("Item")->Size(), TVnDBPickListData::DefaultFieldSize);
}

}  // namespace picklisttest
