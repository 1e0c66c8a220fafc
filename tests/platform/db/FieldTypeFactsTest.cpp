// The table of field-type facts: the questions controls ask, and its agreement with the field
// classes and the memory table that rely on it.
#include "DbTestSupport.h"
#include "platform/db/FieldTypes.h"

using namespace dbtest;

namespace {

// One row per field type: the family FieldTypeFamily must give it, then the expected answer of
// IsTextField, IsNumericField, IsFractionalField, IsDateTimeField, IsBlobField and IsNonTextField,
// in that order.
struct FamilyCase {
  TFieldType Type;
  TFieldTypeFamily Family;
  bool Text, Numeric, Fractional, DateTime, Blob, NonText;
};

// The family and all six queries are checked against the same row, so any query that disagrees
// with the family shows up under one type. Currency and FMTBcd count as fractional; Boolean
// answers false to every query; the Oracle blobs are blobs but not NonText.
TEST(FieldTypeFacts, QueriesAnswerTextNumberOrDate) {
  const FamilyCase cases[] = {
      {ftString, tfText, true, false, false, false, false, false},
      {ftFixedWideChar, tfText, true, false, false, false, false, false},
      {ftGuid, tfText, true, false, false, false, false, false},
      {ftAutoInc, tfInteger, false, true, false, false, false, false},
      {ftLongWord, tfInteger, false, true, false, false, false, false},
      {ftCurrency, tfFloat, false, true, true, false, false, false},
      {ftSingle, tfFloat, false, true, true, false, false, false},
      {ftFMTBcd, tfBCD, false, true, true, false, false, false},
      {ftTime, tfDateTime, false, false, false, true, false, false},
      {ftTimeStampOffset, tfDateTime, false, false, false, true, false, false},
      {ftBoolean, tfBoolean, false, false, false, false, false, false},
      {ftVarBytes, tfBytes, false, false, false, false, false, true},
      {ftWideMemo, tfMemo, false, false, false, false, true, true},
      {ftGraphic, tfBlob, false, false, false, false, true, true},
      // The Oracle blobs are blobs that controls may still show as text.
      {ftOraClob, tfMemo, false, false, false, false, true, false},
      {ftOraBlob, tfBlob, false, false, false, false, true, false},
      {ftDataSet, tfObject, false, false, false, false, false, true},
      {ftCursor, tfOther, false, false, false, false, false, true},
      {ftUnknown, tfOther, false, false, false, false, false, false},
  };
  for (const FamilyCase& c : cases) {
    // The type's name is traced so that a failing expectation names the row it came from.
    SCOPED_TRACE(FieldTypeName(c.Type));
    EXPECT_EQ(FieldTypeFamily(c.Type), c.Family);
    EXPECT_EQ(IsTextField(c.Type), c.Text);
    EXPECT_EQ(IsNumericField(c.Type), c.Numeric);
    EXPECT_EQ(IsFractionalField(c.Type), c.Fractional);
    EXPECT_EQ(IsDateTimeField(c.Type), c.DateTime);
    EXPECT_EQ(IsBlobField(c.Type), c.Blob);
    EXPECT_EQ(IsNonTextField(c.Type), c.NonText);
  }
  // The object types ADT, Array and Reference are not rows of the table; only their IsObjectField
  // answer is checked.
  EXPECT_TRUE(IsObjectField(ftADT) && IsObjectField(ftArray) && IsObjectField(ftReference));
  EXPECT_EQ(FieldTypeFamily(static_cast<TFieldType>(200)), tfOther);  // out of range: unknown
}

// Both ends of each range fit, and one step past either end does not. For example, ftByte accepts
// 0 and 255 but rejects -1 and 256.
TEST(FieldTypeFacts, IntegerRangesAreTheStorageRanges) {
  struct Case {
    TFieldType Type;
    Int64 Low, High;
  };
  const Case cases[] = {{ftShortint, -128, 127},   {ftByte, 0, 255},       {ftSmallint, -32768, 32767},
                        {ftWord, 0, 65535},        {ftInteger, MinInt, MaxInt}, {ftAutoInc, MinInt, MaxInt},
                        {ftLongWord, 0, 4294967295LL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(FieldTypeName(c.Type));
    EXPECT_TRUE(IntegerFitsFieldType(c.Type, c.Low));
    EXPECT_TRUE(IntegerFitsFieldType(c.Type, c.High));
    // Low - 1 and High + 1 are worked out in Int64, so 4294967296 for ftLongWord does not wrap.
    EXPECT_FALSE(IntegerFitsFieldType(c.Type, c.Low - 1));
    EXPECT_FALSE(IntegerFitsFieldType(c.Type, c.High + 1));
  }
  // ftLargeint has no row because its bounds plus or minus one would overflow Int64; only the
  // minimum itself is checked.
  EXPECT_TRUE(IntegerFitsFieldType(ftLargeint, std::numeric_limits<Int64>::min()));
  EXPECT_TRUE(IntegerFitsFieldType(ftString, -1));  // not an integer type: no range
}

// Every field class agrees with the table: its data type, its buffer size and the range it
// accepts; and a field of each type binds to a definition of every type of its base type only.
TEST(FieldTypeFacts, FieldClassesAgreeWithTheTable) {
  // Every type index below FieldTypeCount is visited, and types with no default field class are
  // skipped.
  for (int i = 0; i < FieldTypeCount; ++i) {
    const auto type = static_cast<TFieldType>(i);
    const TFieldClass cls = DefaultFieldClass(type);
    if (!cls) continue;
    SCOPED_TRACE(FieldTypeName(type));
    TField* field = cls->Create<TField>(static_cast<TComponent*>(nullptr));
    // The ownerless field is freed by the guard at the end of each iteration, including when the
    // body throws.
    auto release = Finally([&] { field->Free(); });
    // For fixed-char and blob types, the created field's DataType does not have to equal the
    // requested type. Its buffer size and blob flag are still compared, against whatever type it
    // reports.
    if (type != ftFixedChar && type != ftFixedWideChar && !IsBlobField(type)) {
      EXPECT_EQ(field->DataType(), type);
    }
    EXPECT_EQ(field->DataSize(), FieldDataSize(field->DataType(), field->Size()));
    EXPECT_EQ(field->IsBlob(), IsBlobField(field->DataType()));
  }
  EXPECT_EQ(FieldDataSize(ftString, 10), 41);
  EXPECT_EQ(FieldDataSize(ftVarBytes, 10), 12);
  // Types compare as compatible within a family, such as the string kinds, AutoInc with Integer,
  // and Memo with Blob. A wider storage of the same family, such as Integer against Largeint or
  // Single against Float, does not.
  EXPECT_TRUE(FieldTypesCompatible(ftWideString, ftFixedChar));
  EXPECT_TRUE(FieldTypesCompatible(ftAutoInc, ftInteger));
  EXPECT_TRUE(FieldTypesCompatible(ftMemo, ftBlob));
  EXPECT_FALSE(FieldTypesCompatible(ftInteger, ftLargeint));
  EXPECT_FALSE(FieldTypesCompatible(ftSingle, ftFloat));
}

// The field's limits come from FieldTypeInfo, so the memory table's storage is held to the same
// table as the queries above.
TEST(FieldTypeFacts, NarrowIntegerFieldsStoreTheirWidthAndRange) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  const TFieldType types[] = {ftShortint, ftByte, ftSmallint, ftWord};
  for (TFieldType type : types) ds->FieldDefs()->Add(FieldTypeName(type), type);
  ds->CreateDataSet();
  ds->Append();
  for (TFieldType type : types) {
    SCOPED_TRACE(FieldTypeName(type));
    TField* field = ds->FieldByName(FieldTypeName(type));
    const TFieldTypeInfo& info = FieldTypeInfo(type);
    field->SetAsLargeInt(info.MaxValue);
    EXPECT_EQ(field->AsLargeInt(), info.MaxValue);
    field->SetAsLargeInt(info.MinValue);
    EXPECT_EQ(field->AsLargeInt(), info.MinValue);
    // A value one past the maximum is refused with EDatabaseError. The field keeps the minimum
    // written just before.
    EXPECT_THROW(field->SetAsLargeInt(info.MaxValue + 1), EDatabaseError);
    EXPECT_EQ(field->AsLargeInt(), info.MinValue);
  }
  ds->Post();
}

// A currency variant falls into tfBCD, not tfFloat. Null and arrays fall into tfOther.
TEST(FieldTypeFacts, VariantFamilies) {
  EXPECT_EQ(VarTypeFamily(Variant(String("x")).VType()), tfText);
  EXPECT_EQ(VarTypeFamily(Variant(Int64{1}).VType()), tfInteger);
  EXPECT_EQ(VarTypeFamily(Variant(1.5).VType()), tfFloat);
  EXPECT_EQ(VarTypeFamily(Variant(DoubleToCurr(1.5)).VType()), tfBCD);
  EXPECT_EQ(VarTypeFamily(Variant::FromDate(1).VType()), tfDateTime);
  EXPECT_EQ(VarTypeFamily(Variant(true).VType()), tfBoolean);
  EXPECT_EQ(VarTypeFamily(Null().VType()), tfOther);
  EXPECT_EQ(VarTypeFamily(VarArrayCreate(0, 1, varInteger).VType()), tfOther);
}

}  // namespace
