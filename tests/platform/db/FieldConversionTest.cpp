// Field values and texts: one table of conversions per field type, the errors of bad values,
// and the characters each field accepts.
#include <functional>

#include "platform/rtl/DateUtils.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// A dataset with the single field "F" of the type, in insert state.
struct OneField {
  // Owns the dataset, which is released when OneField goes out of scope.
  Owned<TMemoryDataSet> ds{TMemoryDataSet::Create(nullptr)};
  TField* f = nullptr;
  // CreateDataSet must come before FieldByName, because F exists only once the definitions have
  // been turned into fields. Append then leaves insert state, so setters work without Edit.
  OneField(TFieldType type, Integer size) {
    ds->FieldDefs()->Add("F", type, size);
    ds->CreateDataSet();
    f = ds->FieldByName("F");
    ds->Append();
  }
};

struct ConversionCase {
  const char* name;
  TFieldType type;
  Integer size;
  // Writes the value under test through one of the field's setters.
  std::function<void(TField*)> set;
  std::string text;     // edit text
  std::string display;  // DisplayText
  TVarType varType;     // VarType of Value
};

class FieldConversion : public ::testing::TestWithParam<ConversionCase> {};

// Each case is checked twice: once in the insert buffer and once after Post. The state check posts
// only on the first pass, since Post returns to browse.
TEST_P(FieldConversion, TextsAndValueBeforeAndAfterPosting) {
  const ConversionCase& c = GetParam();
  OneField one(c.type, c.size);
  c.set(one.f);
  for (const char* stage : {"edited", "posted"}) {
    EXPECT_EQ(one.f->Text(), c.text) << c.name << ", " << stage;
    EXPECT_EQ(one.f->DisplayText(), c.display) << c.name << ", " << stage;
    EXPECT_EQ(VarType(one.f->Value()), c.varType) << c.name << ", " << stage;
    if (one.ds->State() == dsInsert) one.ds->Post();
  }
}

// Only numeric and date-time fields have a DisplayFormat; other field types pass through
// unchanged.
void SetFormat(TField* f, const char* format) {
  if (auto* n = dynamic_cast<TNumericField*>(f)) n->SetDisplayFormat(format);
  if (auto* d = dynamic_cast<TDateTimeField*>(f)) d->SetDisplayFormat(format);
}

// Size counts bytes for ftString but characters for ftWideString, so Size 5 and Size 2 keep the
// same text in the two cut cases. 9007199254740993 is 2^53 + 1, which no double holds, so it must
// stay an int64. ftCurrency displays "$2.50" yet its Value stays a double, whereas BCD with Size 2
// rounds 12.345 to 12.35 and gives a currency variant. Memo and blob fields show a placeholder,
// upper case with data and lower case when Null, while Text holds the content.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldConversion,
    ::testing::Values(
        ConversionCase{"string cut at Size bytes", ftString, 5, [](TField* f) { f->SetAsString("abcdefgh"); },
                       "abcde", "abcde", varUString},
        ConversionCase{"string cut on a character boundary", ftString, 5,
                       [](TField* f) { f->SetAsString("\xC3\xA4\xC3\xB6\xC3\xBC"); }, "\xC3\xA4\xC3\xB6",
                       "\xC3\xA4\xC3\xB6", varUString},
        ConversionCase{"wide string cut at Size characters", ftWideString, 2,
                       [](TField* f) { f->SetAsString("\xC3\xA4\xC3\xB6\xC3\xBC"); }, "\xC3\xA4\xC3\xB6",
                       "\xC3\xA4\xC3\xB6", varUString},
        ConversionCase{"string from an integer", ftString, 10, [](TField* f) { f->SetAsInteger(-12); }, "-12", "-12",
                       varUString},
        ConversionCase{"integer from text", ftInteger, 0, [](TField* f) { f->SetAsString("42"); }, "42", "42",
                       varInteger},
        ConversionCase{"integer rounds halves to even", ftInteger, 0, [](TField* f) { f->SetAsFloat(2.5); }, "2",
                       "2", varInteger},
        ConversionCase{"integer with a display format", ftInteger, 0,
                       [](TField* f) {
                         // The format changes only DisplayText; Text stays "12345".
                         SetFormat(f, "#,##0");
                         f->SetAsInteger(12345);
                       },
                       "12345", "12,345", varInteger},
        ConversionCase{"empty text is Null", ftInteger, 0,
                       [](TField* f) {
                         // Setting empty text turns the earlier 1 into Null, not 0.
                         f->SetAsInteger(1);
                         f->SetText("");
                       },
                       "", "", varNull},
        ConversionCase{"smallint", ftSmallint, 0, [](TField* f) { f->SetAsString("-32768"); }, "-32768", "-32768",
                       varInteger},
        ConversionCase{"largeint keeps every digit", ftLargeint, 0,
                       [](TField* f) { f->SetAsString("9007199254740993"); }, "9007199254740993",
                       "9007199254740993", varInt64},
        ConversionCase{"float", ftFloat, 0, [](TField* f) { f->SetAsFloat(1.5); }, "1.5", "1.5", varDouble},
        ConversionCase{"float as money", ftCurrency, 0, [](TField* f) { f->SetAsFloat(2.5); }, "2.50", "$2.50",
                       varDouble},
        ConversionCase{"float with a display format", ftFloat, 0,
                       [](TField* f) {
                         // Text keeps every digit given, and only DisplayText is rounded to three
                         // decimals.
                         SetFormat(f, "0.000");
                         f->SetAsString("3.14159");
                       },
                       "3.14159", "3.142", varDouble},
        ConversionCase{"BCD rounds to its scale", ftBCD, 2, [](TField* f) { f->SetAsFloat(12.345); }, "12.35",
                       "12.35", varCurrency},
        ConversionCase{"FMTBcd is exact", ftFMTBcd, 8, [](TField* f) { f->SetAsString("123.456789"); },
                       "123.456789", "123.456789", VarFMTBcd()},
        ConversionCase{"boolean texts", ftBoolean, 0, [](TField* f) { f->SetAsBoolean(true); }, "True", "True",
                       varBoolean},
        ConversionCase{"boolean from a prefix", ftBoolean, 0, [](TField* f) { f->SetAsString("f"); }, "False",
                       "False", varBoolean},
        ConversionCase{"boolean display values", ftBoolean, 0,
                       [](TField* f) {
                         // The true text comes first and the false text second, separated by ';'.
                         // Like "f" for False above, "n" is taken as the start of the false text.
                         static_cast<TBooleanField*>(f)->SetDisplayValues("Yes;No");
                         f->SetAsString("n");
                       },
                       "No", "No", varBoolean},
        ConversionCase{"date keeps the day", ftDate, 0,
                       [](TField* f) {
                         // 0.75 of a day is 18:00, but a date field drops the time, so the display
                         // format shows 00:00 and Text is the plain date.
                         SetFormat(f, "yyyy-mm-dd hh:nn");
                         f->SetAsDateTime(EncodeDate(2024, 2, 29) + 0.75);
                       },
                       DateToStr(EncodeDate(2024, 2, 29)), "2024-02-29 00:00", varDate},
        ConversionCase{"time keeps the time", ftTime, 0,
                       [](TField* f) {
                         // A time field keeps only the 0.75 of the day, so the date part is gone
                         // and "hh:nn" shows 18:00.
                         SetFormat(f, "hh:nn");
                         f->SetAsDateTime(EncodeDate(2024, 2, 29) + 0.75);
                       },
                       TimeToStr(0.75), "18:00", varDate},
        ConversionCase{"date-time from text", ftDateTime, 0,
                       [](TField* f) {
                         // Text made by DateTimeToStr is parsed back into the same moment, so the
                         // display shows 23:59.
                         SetFormat(f, "yyyy-mm-dd hh:nn");
                         f->SetAsString(DateTimeToStr(EncodeDateTime(2023, 12, 31, 23, 59, 0, 0)));
                       },
                       DateTimeToStr(EncodeDateTime(2023, 12, 31, 23, 59, 0, 0)), "2023-12-31 23:59",
                       varDate},
        ConversionCase{"memo shows a placeholder", ftMemo, 0, [](TField* f) { f->SetAsString("line 1\nline 2"); },
                       "line 1\nline 2", "(MEMO)", varUString},
        ConversionCase{"empty memo", ftMemo, 0, [](TField*) {}, "", "(memo)", varNull},
        ConversionCase{"blob", ftBlob, 0, [](TField* f) { f->SetAsString(std::string("a\0b", 3)); },
                       std::string("a\0b", 3), "(BLOB)", varUString},
        ConversionCase{"guid", ftGuid, 38,
                       [](TField* f) { f->SetAsString("{00000000-0000-0000-0000-000000000001}"); },
                       "{00000000-0000-0000-0000-000000000001}", "{00000000-0000-0000-0000-000000000001}",
                       varUString}));

// BlobSize counts every byte, the zero bytes too, so the four-byte text gives 4.
TEST(FieldConversion, BlobsKeepEmbeddedZeroBytes) {
  OneField one(ftBlob, 0);
  const std::string bytes("a\0b\0", 4);
  one.f->SetAsString(bytes);
  one.ds->Post();
  EXPECT_EQ(one.f->AsString(), bytes);
  EXPECT_EQ(static_cast<TBlobField*>(one.f)->BlobSize(), 4);
}

// A fixed ftBytes field pads two given bytes with zeros up to its Size of 4, while ftVarBytes cuts
// six bytes down to 4.
TEST(FieldConversion, BytesFieldsKeepTheirLength) {
  OneField fixed(ftBytes, 4);
  fixed.f->SetAsBytes({1, 2});
  fixed.ds->Post();
  EXPECT_EQ(fixed.f->AsBytes(), (TBytes{1, 2, 0, 0}));
  OneField varying(ftVarBytes, 4);
  varying.f->SetAsBytes({1, 2, 3, 4, 5, 6});
  varying.ds->Post();
  EXPECT_EQ(varying.f->AsBytes(), (TBytes{1, 2, 3, 4}));
}

TEST(FieldConversion, NullGivesEmptyTextsAndZeroes) {
  for (TFieldType type : {ftString, ftInteger, ftFloat, ftBoolean, ftDateTime, ftBCD, ftFMTBcd, ftLargeint}) {
    // Each type gets the size its definition needs: 5 for the string, 2 for BCD, 4 for FMTBcd and
    // 0 otherwise.
    OneField one(type, type == ftString ? 5 : (type == ftBCD ? 2 : (type == ftFMTBcd ? 4 : 0)));
    EXPECT_TRUE(one.f->IsNull()) << FieldTypeName(type);
    EXPECT_EQ(one.f->DisplayText(), "") << FieldTypeName(type);
    EXPECT_EQ(one.f->AsString(), "") << FieldTypeName(type);
    EXPECT_TRUE(one.f->Value().IsNull()) << FieldTypeName(type);
  }
}

struct ErrorCase {
  const char* name;
  TFieldType type;
  std::function<void(TField*)> set;
  const char* message;
};

class FieldErrors : public ::testing::TestWithParam<ErrorCase> {};

// The field starts Null from Append, and each bad assignment must raise with the exact message and
// leave it Null.
TEST_P(FieldErrors, BadValuesRaiseAndKeepTheValue) {
  const ErrorCase& c = GetParam();
  OneField one(c.type, 0);
  try {
    c.set(one.f);
    FAIL() << c.name << ": no error";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), c.message) << c.name;
  }
  EXPECT_TRUE(one.f->IsNull()) << c.name;
}

// A leading blank makes integer text invalid. Range errors name the bounds of the field type, with
// 1e12 far above 2147483647. A boolean field cannot be set as a date-time, so that assignment
// raises the access error.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldErrors,
    ::testing::Values(
        ErrorCase{"integer text", ftInteger, [](TField* f) { f->SetAsString("12x"); },
                  "'12x' is not a valid integer value for field 'F'"},
        ErrorCase{"integer with blanks", ftInteger, [](TField* f) { f->SetAsString(" 12"); },
                  "' 12' is not a valid integer value for field 'F'"},
        ErrorCase{"float text", ftFloat, [](TField* f) { f->SetAsString("abc"); },
                  "'abc' is not a valid floating point value for field 'F'"},
        ErrorCase{"boolean text", ftBoolean, [](TField* f) { f->SetAsString("maybe"); },
                  "'maybe' is not a valid boolean value for field 'F'"},
        ErrorCase{"smallint range", ftSmallint, [](TField* f) { f->SetAsInteger(40000); },
                  "40000 is not a valid value for field 'F'. The allowed range is -32768 to 32767"},
        ErrorCase{"word range", ftWord, [](TField* f) { f->SetAsInteger(-1); },
                  "-1 is not a valid value for field 'F'. The allowed range is 0 to 65535"},
        ErrorCase{"integer from a huge float", ftInteger, [](TField* f) { f->SetAsFloat(1e12); },
                  "1000000000000 is not a valid value for field 'F'. The allowed range is -2147483648 to 2147483647"},
        ErrorCase{"date text", ftDate, [](TField* f) { f->SetAsString("31/31/2024"); },
                  "'31/31/2024' is not a valid date and time for field 'F'"},
        ErrorCase{"no such conversion", ftBoolean, [](TField* f) { f->SetAsDateTime(1); },
                  "Cannot access field 'F' as type DateTime"}));

// A value equal to MaxValue is kept, and one above it raises and leaves the last accepted value,
// 9.
TEST(FieldRanges, MinAndMaxValueBoundIntegersAndFloats) {
  OneField i(ftInteger, 0);
  auto* integer = static_cast<TIntegerField*>(i.f);
  integer->SetMinValue(1);
  integer->SetMaxValue(9);
  integer->SetAsInteger(9);
  EXPECT_THROW(integer->SetAsInteger(10), EDatabaseError);
  EXPECT_EQ(integer->AsInteger(), 9);
  OneField d(ftFloat, 0);
  auto* number = static_cast<TFloatField*>(d.f);
  number->SetMaxValue(1.5);
  // Floats are bounded the same way: 1.6 is over the MaxValue of 1.5.
  EXPECT_THROW(number->SetAsFloat(1.6), EDatabaseError);
}

struct CharCase {
  TFieldType type;
  // Both lists end at a zero character, so an empty list checks nothing.
  const char32_t* accepted;
  const char32_t* refused;
};

class ValidChars : public ::testing::TestWithParam<CharCase> {};

TEST_P(ValidChars, FollowTheFieldType) {
  OneField one(GetParam().type, GetParam().type == ftString ? 5 : 0);
  // Each character is checked on its own, and its code is printed when a check fails.
  for (const char32_t* c = GetParam().accepted; *c; ++c) EXPECT_TRUE(one.f->IsValidChar(*c)) << uint32_t(*c);
  for (const char32_t* c = GetParam().refused; *c; ++c) EXPECT_FALSE(one.f->IsValidChar(*c)) << uint32_t(*c);
}

// Integers take digits and signs but no decimal point, comma, exponent, letter or blank. Floats
// add '.', 'e' and 'E' but still refuse the comma. Dates refuse signs, '.' and ','. The string row
// refuses nothing.
INSTANTIATE_TEST_SUITE_P(Types, ValidChars,
                         ::testing::Values(CharCase{ftInteger, U"0129+-", U".,eEa "},
                                           CharCase{ftFloat, U"0129+-.eE", U",a "},
                                           CharCase{ftDate, U"0129/: Pa", U"+-.,*"},
                                           CharCase{ftString, U"a .\u00e4\u4e00", U""}));

// Text fields align left and are as wide as their Size, 12, and the storage expected is 12 * 4 + 1
// = 49 bytes.
TEST(FieldProperties, DefaultsFollowTheType) {
  OneField text(ftString, 12);
  EXPECT_EQ(text.f->Alignment(), taLeftJustify);
  EXPECT_EQ(text.f->DisplayWidth(), 12);
  EXPECT_EQ(text.f->DataSize(), 12 * 4 + 1);
  OneField number(ftFloat, 0);
  EXPECT_EQ(number.f->Alignment(), taRightJustify);
  // ftFloat makes a TFloatField, which is also a TNumericField and aligns right.
  EXPECT_TRUE(Is<TNumericField>(number.f));
  EXPECT_EQ(number.f->ClassName(), "TFloatField");
  OneField flag(ftBoolean, 0);
  EXPECT_EQ(flag.f->DisplayWidth(), 5);
  // DisplayLabel defaults to the field name until it is set, and DisplayName then returns the
  // label.
  EXPECT_EQ(flag.f->DisplayLabel(), "F");
  flag.f->SetDisplayLabel("Flag");
  EXPECT_EQ(flag.f->DisplayName(), "Flag");
  // F is the only definition, so its FieldNo is 1.
  EXPECT_EQ(flag.f->FieldNo(), 1);
}

TEST(FieldProperties, AnsiStringsCanKeepOneBytePerCharacter) {
  const Cardinal saved = AnsiFieldCodePage;
  // AnsiFieldCodePage is global, so it is restored even when an expectation fails, keeping other
  // tests on the earlier value.
  auto restore = Finally([&] { AnsiFieldCodePage = saved; });
  AnsiFieldCodePage = 1252;
  OneField one(ftString, 3);
  one.f->SetAsString("\xC3\xA4\xE2\x82\xAC\xE4\xB8\x80x");  // a-umlaut, euro sign, an ideograph, x
  // Size 3 holds three characters here because each character in the code page takes one byte. The
  // ideograph has no byte there and becomes '?', and the x is cut off.
  EXPECT_EQ(one.f->AsString(), "\xC3\xA4\xE2\x82\xAC?");
}

TEST(FieldProperties, OnGetTextAndOnSetTextReplaceTheConversions) {
  OneField one(ftInteger, 0);
  // The flag tells the handler whether DisplayText or Text is being asked for, so only DisplayText
  // gets the '#'.
  one.f->OnGetText = [](TField* f, String& text, bool display) {
    text = (display ? "#" : "") + (f->IsNull() ? String("none") : f->AsString());
  };
  // Instead of parsing, the handler stores the length of the text, so "abcd" becomes 4.
  one.f->OnSetText = [](TField* f, const String& text) { f->SetAsInteger(Length(text)); };
  one.f->SetText("abcd");
  EXPECT_EQ(one.f->AsInteger(), 4);
  EXPECT_EQ(one.f->Text(), "4");
  EXPECT_EQ(one.f->DisplayText(), "#4");
}

TEST(FieldProperties, OnValidateSeesTheNewValueAndMayRefuseIt) {
  OneField one(ftInteger, 0);
  // This value is set before the handler is installed, so 1 is not in the seen list.
  one.f->SetAsInteger(1);
  std::vector<int> seen;
  one.f->OnValidate = [&](TField* f) {
    seen.push_back(f->AsInteger());
    // The handler reads the new value through AsInteger. Throwing refuses that value, and the
    // field keeps 5.
    if (f->AsInteger() < 0) throw EDatabaseError("negative");
  };
  one.f->SetAsInteger(5);
  EXPECT_THROW(one.f->SetAsInteger(-3), EDatabaseError);
  EXPECT_EQ(seen, (std::vector<int>{5, -3}));
  EXPECT_EQ(one.f->AsInteger(), 5);
}

}  // namespace
