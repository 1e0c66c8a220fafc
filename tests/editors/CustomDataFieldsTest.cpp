// TVnDBCustomData: field types, cached values fetched once, and the rules for writing fields.
#include "tests/editors/CustomDataTestSupport.h"

using namespace customdatatest;

namespace {

// Each case builds one row with one field F. Read checks the conversion of Stored, and Posted
// checks what Written becomes, for example a size-5 string "abcdefg" reads "abcde".
struct TypeCase {
  const char* Name;
  TFieldType Type;
  Integer Size;
  Variant Stored;        // what the descendant gives
  const char* Read;      // AsString of the field
  Variant Written;       // assigned through AsVariant and posted
  Variant Posted;        // what the descendant is handed
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.Name; }

class CustomDataFieldTypes : public ::testing::TestWithParam<TypeCase> {};

// Both the value and its VarType are compared, so writing 7 into a string field must arrive as the
// string "7", not as the integer 7.
TEST_P(CustomDataFieldTypes, ReadAndPostThroughTheFieldBuffer) {
  const TypeCase& c = GetParam();
  Owned<TRowsData> data(MakeData({{"F", c.Type, c.Size}}, {{c.Stored}}));
  data->Open();
  TField* field = data->FieldByName("F");
  EXPECT_EQ(field->AsString(), c.Read);
  data->Edit();
  field->SetAsVariant(c.Written);
  data->Post();
  ASSERT_EQ(data->Rows.size(), 1u);
  EXPECT_TRUE(VarSameValue(data->Rows[0][0], c.Posted)) << RowText(data->Rows[0]);
  EXPECT_EQ(VarType(data->Rows[0][0]), VarType(c.Posted));
}

// 36 characters between two braces make 38, which exactly fills the size-38 ftGuid field, so the
// text reads back unchanged.
const char* const Guid = "{8E3F1C2A-5B4D-4E6F-9A0B-1C2D3E4F5A6B}";

// Traced in bytes: in StringBytes, "a" (1) plus "ñ" (2) plus "b" (1) fills size 4; in
// StringBoundary at size 2, "ñ" would need bytes 2 and 3, so only "a" is kept.
INSTANTIATE_TEST_SUITE_P(
    Types, CustomDataFieldTypes,
    ::testing::Values(
        TypeCase{"String", ftString, 5, "abcdefg", "abcde", "xy", "xy"},
        // ANSI sizes count bytes and never split a character ("ñ" takes two).
        TypeCase{"StringBytes", ftString, 4, "a\xC3\xB1" "bc", "a\xC3\xB1" "b", "z", "z"},
        TypeCase{"StringBoundary", ftString, 2, "a\xC3\xB1" "bc", "a", "q", "q"},
        TypeCase{"FixedChar", ftFixedChar, 3, "abcd", "abc", "k", "k"},
        TypeCase{"StringFromNumber", ftString, 10, 42, "42", 7, "7"},
        // Wide sizes count characters.
        TypeCase{"WideString", ftWideString, 3, "\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1", "\xC3\xB1\xC3\xB1\xC3\xB1", "w", "w"},
        TypeCase{"FixedWideChar", ftFixedWideChar, 2, "abc", "ab", "v", "v"},
        TypeCase{"Guid", ftGuid, 38, Guid, Guid, Guid, Guid},
        TypeCase{"Integer", ftInteger, 0, 42, "42", -17, -17},
        TypeCase{"IntegerFromText", ftInteger, 0, "123", "123", 5, 5},
        TypeCase{"AutoInc", ftAutoInc, 0, 9, "9", 10, 10}),
    [](const ::testing::TestParamInfo<TypeCase>& tested) { return std::string(tested.param.Name); });

// Only text and integer types travel through the record buffer; the others say so when a value
// is converted, naming the dataset on reading only.
struct UnsupportedCase {
  TFieldType Type;
  const char* TypeName;
  std::function<void(TField*)> Write;
};

// Reading raises with the dataset name "Prices: " in front, while writing raises the bare message.
TEST(CustomDataFieldTypesUnsupported, RaiseWhenAValueIsConverted) {
  const UnsupportedCase cases[] = {
      {ftFloat, "Float", [](TField* f) { f->SetAsFloat(1.5); }},
      {ftBoolean, "Boolean", [](TField* f) { f->SetAsBoolean(true); }},
      {ftLargeint, "Largeint", [](TField* f) { f->SetAsLargeInt(5); }},
      {ftSmallint, "SmallInt", [](TField* f) { f->SetAsInteger(5); }},
      {ftDateTime, "DateTime", [](TField* f) { f->SetAsDateTime(45000.5); }},
  };
  for (const UnsupportedCase& c : cases) {
    SCOPED_TRACE(c.TypeName);
    // The second row holds Null, so after Next there is no value to convert.
    Owned<TRowsData> data(MakeData({{"Amount", c.Type, 0}}, {{1}, {Null()}}));
    data->SetName("Prices");
    data->Open();
    data->TakeCalls();
    TField* field = data->FieldByName("Amount");
    const std::string message = std::string("Unsupported field type (") + c.TypeName + ") in field Amount";
    try {
      (void)field->AsString();
      ADD_FAILURE() << "reading did not raise";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), "Prices: " + message);
    }
    // The first row's raw value 1 is already cached; only its conversion raised.
    EXPECT_FALSE(field->IsNull()) << "asking whether there is a value converts nothing";
    data->Next();
    EXPECT_TRUE(field->IsNull());
    EXPECT_EQ(field->AsString(), "") << "a Null value converts nothing";
    data->Edit();
    try {
      c.Write(field);
      ADD_FAILURE() << "writing did not raise";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), message);
    }
    // The only calls logged are the reads of each row, so the failed write posts no set.
    data->Post();
    EXPECT_EQ(data->TakeCalls(), (std::vector<std::string>{"get 0 Amount", "get 1 Amount"}))
        << "a value that could not be kept is not posted";
  }
}

// The cache holds the current record only: returning to row 0 with Prior fetches Name again, and
// so does Refresh, giving the three gets in the last check.
TEST(CustomDataCache, FetchesEachFieldOnceWhenFirstReadAndAgainAfterRereading) {
  Owned<TRowsData> data(MakeFive());
  TField* name = data->FieldByName("Name");
  TField* id = data->FieldByName("ID");
  EXPECT_TRUE(data->TakeCalls().empty()) << "opening fetches nothing";
  EXPECT_EQ(name->AsString(), "Alpha");
  EXPECT_EQ(name->AsString(), "Alpha");
  EXPECT_EQ(name->Value().AsString(), "Alpha");
  EXPECT_EQ(id->AsInteger(), 1);
  EXPECT_EQ(data->TakeCalls(), (std::vector<std::string>{"get 0 Name", "get 0 ID"}));

  data->Next();
  EXPECT_TRUE(data->TakeCalls().empty()) << "moving fetches nothing";
  EXPECT_EQ(name->AsString(), "Beta");
  data->Prior();
  EXPECT_EQ(name->AsString(), "Alpha");
  data->Refresh();
  EXPECT_EQ(name->AsString(), "Alpha");
  EXPECT_EQ(data->TakeCalls(), (std::vector<std::string>{"get 1 Name", "get 0 Name", "get 0 Name"}));
}

TEST(CustomDataCache, NullRowValuesAreFetchedOnceAndNewRecordsNever) {
  Owned<TRowsData> data(MakeData({{"Name", ftString, 10}}, {{Null()}}));
  data->Open();
  TField* name = data->FieldByName("Name");
  EXPECT_TRUE(name->IsNull());
  EXPECT_TRUE(name->IsNull());
  // Here Open is called inside the test, so "count" is logged. The null value is fetched once for
  // both IsNull checks, and a record made by Append or Insert fetches nothing.
  EXPECT_EQ(data->TakeCalls(), (std::vector<std::string>{"count", "get 0 Name"}));
  data->Append();
  EXPECT_TRUE(name->IsNull());
  data->Cancel();
  data->Insert();
  EXPECT_TRUE(name->IsNull());
  data->Cancel();
  EXPECT_TRUE(data->TakeCalls().empty());
}

// Upper is a calculated field filled by OnCalcFields from Name. No logged call may name Upper, and
// Lookup also sees the computed value.
TEST(CustomDataCache, CalculatedFieldsReadTheRowAndAreNotFetched) {
  Owned<TRowsData> data(MakeData({{"Name", ftString, 10}}, {{"ab"}, {"cde"}}));
  TStringField* upper = TStringField::Create(data.get());
  upper->SetFieldName("Upper");
  upper->SetFieldKind(fkCalculated);
  upper->SetDataSet(data.get());
  TStringField* name = TStringField::Create(data.get());
  name->SetFieldName("Name");
  name->SetSize(10);
  name->SetDataSet(data.get());
  data->OnCalcFields = [](TDataSet* d) {
    d->FieldByName("Upper")->SetAsString(AnsiUpperCase(d->FieldByName("Name")->AsString()));
  };
  data->Open();
  EXPECT_EQ(ScanTexts(data.get(), "Upper"), (std::vector<std::string>{"AB", "CDE"}));
  for (const std::string& call : data->TakeCalls()) EXPECT_EQ(call.find("Upper"), std::string::npos) << call;
  EXPECT_EQ(data->Lookup("Name", "cde", "Upper").AsString(), "CDE");
}

TEST(CustomDataWrites, RefusedOutsideEditingAndForReadOnlyFields) {
  Owned<TRowsData> data(MakeFive());
  TField* name = data->FieldByName("Name");
  // Writing outside dsEdit or dsInsert raises SNotEditing.
  EXPECT_THROW(name->SetAsString("x"), EDatabaseError);
  try {
    name->SetAsString("x");
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), SNotEditing);
  }
  data->FieldByName("Code")->SetReadOnly(true);
  data->Edit();
  try {
    data->FieldByName("Code")->SetAsString("Z9");
    ADD_FAILURE() << "a read-only field was written";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'Code' cannot be modified");
  }
  // A throw from OnValidate rejects the value, so the field keeps Alpha and Post hands no set.
  name->OnValidate = [](TField* f) {
    if (f->AsString() == "bad") throw EDatabaseError("not a name");
  };
  EXPECT_THROW(name->SetAsString("bad"), EDatabaseError);
  EXPECT_EQ(name->AsString(), "Alpha") << "a refused value is not kept";
  data->Post();
  EXPECT_TRUE(data->Rows[0][1].AsString() == "Alpha");
  for (const std::string& call : data->TakeCalls()) EXPECT_NE(call.rfind("set", 0), 0u) << call;
}

TEST(CustomDataWrites, EachAssignmentNotifiesTheLinks) {
  Owned<TRowsData> data(MakeFive());
  Owned<TDataSource> source(TDataSource::Create(nullptr));
  std::vector<std::string> changes;
  source->OnDataChange = [&](TObject*, TField* field) { changes.push_back(field ? field->FieldName() : "*"); };
  source->SetDataSet(data.get());
  data->Edit();
  // Notifications sent on entering dsEdit are dropped, so only the two assignments are compared,
  // with "*" standing for a change with no field.
  changes.clear();
  data->FieldByName("Name")->SetAsString("A");
  data->FieldByName("Code")->Clear();
  EXPECT_EQ(changes, (std::vector<std::string>{"Name", "Code"}));
  EXPECT_TRUE(data->Modified());
}

}  // namespace
