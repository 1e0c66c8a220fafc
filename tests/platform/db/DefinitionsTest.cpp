// Field and index definitions, field creation from definitions, and opening after loading.
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// Field definition names are compared without regard to case, and an empty name is refused.
// IndexOf counts from 0 while FieldNo counts from 1, so "Price", the second definition, gives 1
// and 2.
TEST(FieldDefs, AddFindAndCreateFields) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  TFieldDefs* defs = ds->FieldDefs();
  defs->Add("Code", ftString, 6, true);
  defs->Add("Price", ftBCD, 2);
  EXPECT_THROW(defs->Add("code", ftInteger), EDatabaseError);
  EXPECT_THROW(defs->Add("", ftInteger), EDatabaseError);
  EXPECT_EQ(defs->IndexOf("PRICE"), 1);
  EXPECT_EQ(defs->Find("price")->FieldNo(), 2);
  // Find raises for an unknown name instead of returning nullptr.
  EXPECT_THROW(defs->Find("Nope"), EDatabaseError);
  EXPECT_TRUE(defs->Find("Code")->Required());
  // Opening makes default fields from the definitions, carrying over the size and the required
  // flag passed to Add.
  ds->Open();
  TField* code = ds->FieldByName("Code");
  EXPECT_TRUE(Is<TStringField>(code));
  EXPECT_EQ(code->Size(), 6);
  EXPECT_TRUE(code->Required());
  EXPECT_TRUE(Is<TBCDField>(ds->FieldByName("Price")));
  // For ftBCD the size passed to Add, here 2, becomes the field's Size.
  EXPECT_EQ(ds->FieldByName("Price")->Size(), 2);
}

TEST(FieldDefs, EveryStorableTypeMakesItsFieldClass) {
  struct Case {
    TFieldType type;
    const char* className;
  };
  // The array order is the definition order, so Fields(i) after CreateDataSet is compared with
  // cases[i].
  const Case cases[] = {{ftString, "TStringField"},        {ftWideString, "TWideStringField"},
                        {ftGuid, "TGuidField"},            {ftSmallint, "TSmallintField"},
                        {ftInteger, "TIntegerField"},      {ftWord, "TWordField"},
                        {ftAutoInc, "TAutoIncField"},      {ftLargeint, "TLargeintField"},
                        {ftLongWord, "TLongWordField"},    {ftShortint, "TShortintField"},
                        {ftByte, "TByteField"},            {ftFloat, "TFloatField"},
                        {ftCurrency, "TCurrencyField"},    {ftExtended, "TExtendedField"},
                        {ftSingle, "TSingleField"},        {ftBCD, "TBCDField"},
                        {ftFMTBcd, "TFMTBCDField"},        {ftBoolean, "TBooleanField"},
                        {ftDate, "TDateField"},            {ftTime, "TTimeField"},
                        {ftDateTime, "TDateTimeField"},    {ftTimeStamp, "TSQLTimeStampField"},
                        {ftTimeStampOffset, "TSQLTimeStampOffsetField"},
                        {ftBytes, "TBytesField"},          {ftVarBytes, "TVarBytesField"},
                        {ftBlob, "TBlobField"},            {ftMemo, "TMemoField"},
                        {ftWideMemo, "TWideMemoField"},    {ftGraphic, "TGraphicField"}};
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  int i = 0;
  for (const Case& c : cases) {
    // Only the string and byte types get a size of 8. ftGuid needs 38, the length of a braced GUID
    // text such as "{00000000-0000-0000-0000-000000000001}", and every other type takes 0.
    const bool sized = c.type == ftString || c.type == ftWideString || c.type == ftBytes || c.type == ftVarBytes;
    ds->FieldDefs()->Add("F" + std::to_string(i++), c.type, c.type == ftGuid ? 38 : (sized ? 8 : 0));
  }
  ds->CreateDataSet();
  // Append leaves a new record in which every field, the auto-increment one included, is still
  // Null.
  ds->Append();
  for (i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    TField* field = ds->Fields()->Fields(i);
    EXPECT_EQ(field->ClassName(), cases[i].className);
    EXPECT_EQ(field->DataType(), cases[i].type);
    EXPECT_TRUE(field->IsNull()) << cases[i].className;
  }
  // A record holding only Nulls still posts, giving one record.
  ds->Post();
  EXPECT_EQ(ds->RecordCount(), 1);
}

TEST(IndexDefs, FindAndMatchFields) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  // The list is given the dataset as owner but is still freed explicitly at the end of the test.
  TIndexDefs* indexes = TIndexDefs::Create(ds.get());
  auto release = Finally([&] { indexes->Free(); });
  indexes->Add("ByName", "Name;ID", {ixCaseInsensitive});
  indexes->Add("ById", "ID", {ixPrimary, ixUnique});
  indexes->Items(1)->SetDescFields("ID");
  EXPECT_EQ(indexes->Find("byid")->DescFields(), "ID");
  EXPECT_THROW(indexes->Find("Other"), EDatabaseError);
  // With true, the case-insensitive index ByName is chosen even though "name" matches only its
  // first field. With false it is not chosen and no other index fits, so nullptr comes back.
  EXPECT_EQ(indexes->GetIndexForFields("name", true), indexes->Items(0));
  EXPECT_EQ(indexes->GetIndexForFields("name", false), nullptr);
  EXPECT_EQ(indexes->GetIndexForFields("ID", false), indexes->Items(1));
  // Index names clash regardless of case, like field definition names.
  EXPECT_THROW(indexes->Add("BYNAME", "X", {}), EDatabaseError);
}

TEST(Loading, OpensAfterTheComponentIsLoaded) {
  Owned<TMemoryDataSet> ds(MakeTen());
  ds->Close();
  int opens = 0;
  ds->AfterOpen = [&](TDataSet*) { ++opens; };
  // While the loading flag is set, SetActive(true) does not open the dataset. Loaded performs the
  // open and fires AfterOpen exactly once.
  ds->SetLoadingState(true);
  ds->SetActive(true);
  EXPECT_FALSE(ds->Active());
  ds->Loaded();
  EXPECT_TRUE(ds->Active());
  EXPECT_EQ(opens, 1);
}

TEST(Freeing, ADatasetLeavesItsSourcesAndTheFieldsOthersOwn) {
  TComponent* form = TComponent::Create(nullptr);
  auto release = Finally([&] { form->Free(); });
  // The form owns the dataset, the data source and the persistent field, so releasing the form at
  // the end frees whatever remains.
  TMemoryDataSet* ds = MakeTen(form);
  TDataSource* source = TDataSource::Create(form);
  source->SetDataSet(ds);
  TField* persistent = TIntegerField::Create(form);
  ds->Close();
  persistent->SetFieldName("Extra");
  persistent->SetDataSet(ds);
  // Freeing the dataset directly clears the source's DataSet and detaches the persistent field
  // without freeing it, because the field belongs to the form.
  ds->Free();
  EXPECT_EQ(source->DataSet(), nullptr);
  EXPECT_EQ(form->ComponentCount(), 2);  // the persistent field stays with its owner, detached
  EXPECT_EQ(persistent->DataSet(), nullptr);
}

}  // namespace
