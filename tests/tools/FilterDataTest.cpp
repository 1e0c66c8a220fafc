// The filter data: the records of a filter list's lines, the sort keys of values and the
// gathering of distinct values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/PackedStrings.h"
#include "platform/rtl/StringList.h"
#include "tools/VnDBFilter.h"

namespace filterdatatest {
using namespace vcl;
using namespace VnDBFilter;

class FilterDataTest : public ::testing::Test {
 protected:
  // Frees the dataset first, then the string list it was created over and reads its lines from.
  void TearDown() override {
    data->Free();
    lines->Free();
  }
  // "item|key" of every record.
  std::vector<String> Rows() {
    // Walks the records from First to Eof and reads each field by the name the dataset reports
    // now, so it still works after the fields are renamed to "Value" and "Code" in the next test.
    std::vector<String> rows;
    for (data->First(); !data->Eof(); data->Next())
      rows.push_back(data->FieldByName(data->ListFieldName())->AsString() + "|" +
                     data->FieldByName(data->KeyFieldName())->AsString());
    return rows;
  }

  // Members are initialised in declaration order, so lines must stay above data, whose initialiser
  // passes lines to CreateList; the tests add lines before calling Open.
  TStringList* lines = TStringList::Create();
  TVnDBFilterData* data = TVnDBFilterData::CreateList(nullptr, lines);
};

// Traces each line shape: "abc" has no key separator, so item and key are both "abc"; "One",
// separator, "1" splits into item One and key 1; a sort-key prefix is dropped from both fields;
// "(Empty)" with nothing after its separator gives an empty key.
TEST_F(FilterDataTest, EachLineGivesItsItemAndKeyAndHidesItsSortKey) {
  lines->Add("abc");
  lines->Add("One" + FilterKeySeparator + "1");
  // The prefix is the text FilterOrderKey gives Integer 10, as the next test checks.
  lines->Add("8000000A" + FilterSortKeySeparator + "Ten" + FilterKeySeparator + "10");
  lines->Add("(Empty)" + FilterKeySeparator);
  // With a sort key but no key separator, the rest after the sort key serves as both item and key.
  lines->Add("K" + FilterSortKeySeparator + "no key");
  data->Open();
  EXPECT_EQ(Rows(), (std::vector<String>{"abc|abc", "One|1", "Ten|10", "(Empty)|", "no key|no key"}));
  // Exactly two fields, item first, then key: the item is a wide string and the key takes
  // DefaultFieldSize unless a size is set.
  ASSERT_EQ(data->FieldCount(), 2);
  EXPECT_EQ(data->Fields()->Fields(0)->FieldName(), "Item");
  EXPECT_EQ(data->Fields()->Fields(1)->FieldName(), "Key");
  EXPECT_EQ(data->Fields()->Fields(0)->DataType(), ftWideString);
  EXPECT_EQ(data->Fields()->Fields(1)->Size(), TVnDBFilterData::DefaultFieldSize);
  // The key finds the item shown for it.
  ASSERT_TRUE(data->Locate("Key", Variant("10"), {}));
  EXPECT_EQ(data->FieldByName("Item")->AsString(), "Ten");
  // Read-only: nothing can be changed.
  EXPECT_FALSE(data->CanModify());
  // Editing or appending raises EDatabaseError instead of changing a record.
  EXPECT_THROW(data->Edit(), EDatabaseError);
  EXPECT_THROW(data->Append(), EDatabaseError);
}

TEST_F(FilterDataTest, NamesAndSizesApplyAtTheNextOpeningAndOnlyWhileClosed) {
  data->SetListFieldName("Value");
  data->SetKeyFieldName("Code");
  data->SetListFieldSize(60);
  data->SetKeyFieldSize(0);
  lines->Add("One" + FilterKeySeparator + "1");
  data->Open();
  EXPECT_EQ(Rows(), std::vector<String>{"One|1"});
  EXPECT_EQ(data->FieldByName("Value")->Size(), 60);
  EXPECT_EQ(data->FieldByName("Code")->Size(), TVnDBFilterData::DefaultFieldSize);
  // Once the item field is renamed, the default name "Item" finds no field.
  EXPECT_EQ(data->FindField("Item"), nullptr);
  // An open dataset refuses every change and keeps its values.
  EXPECT_THROW(data->SetListFieldName("Other"), EDatabaseError);
  EXPECT_THROW(data->SetKeyFieldSize(5), EDatabaseError);
  EXPECT_THROW(data->SetListInstance(nullptr), EDatabaseError);
  EXPECT_EQ(data->ListFieldName(), "Value");
  // Reads back the default size, not the 0 that was set.
  EXPECT_EQ(data->KeyFieldSize(), TVnDBFilterData::DefaultFieldSize);
  EXPECT_EQ(data->ListInstance(), lines);
  data->Close();
  // Empty names fall back to "Item" and "Key" at the next Open.
  data->SetListFieldName("");
  data->SetKeyFieldName("");
  data->Open();
  EXPECT_EQ(data->ListFieldName(), "Item");
  EXPECT_NE(data->FindField("Key"), nullptr);
  data->Close();
  // Without a list there are no records.
  data->SetListInstance(nullptr);
  data->Open();
  EXPECT_TRUE(data->IsEmpty());
}

// The order of the keys of values given in ascending order.
void ExpectKeysAscend(const std::vector<Variant>& values) {
  for (size_t i = 1; i < values.size(); ++i) {
    const String a = FilterOrderKey(values[i - 1]), b = FilterOrderKey(values[i]);
    EXPECT_FALSE(a.empty());
    EXPECT_LT(AnsiCompareText(a, b), 0) << VarToStr(values[i - 1]) << " / " << VarToStr(values[i]) << ": " << a
                                         << " / " << b;
  }
}

TEST(FilterOrderKeyTest, KeysOrderValuesOfEveryNumericTypeByValue) {
  // 32-bit integers give eight hex digits: -1 gets 7FFFFFFF and 3 gets 80000003, so as text every
  // negative stays below every non-negative.
  EXPECT_EQ(FilterOrderKey(Variant(Integer(-1))), "7FFFFFFF");
  EXPECT_EQ(FilterOrderKey(Variant(Integer(3))), "80000003");
  EXPECT_EQ(FilterOrderKey(Variant(Integer(10))), "8000000A");
  // 64-bit and floating keys: 16 upper-case digits, leading zeros kept.
  EXPECT_EQ(FilterOrderKey(Variant(UInt64(10))), "000000000000000A");
  EXPECT_EQ(FilterOrderKey(Variant(Int64(-10))), "7FFFFFFFFFFFFFF6");
  // 1.5 gets a key starting with B and -1.5 one starting with 4, so the negative sorts first.
  EXPECT_EQ(FilterOrderKey(Variant(1.5)), "BFF8000000000000");
  EXPECT_EQ(FilterOrderKey(Variant(-1.5)), "4007FFFFFFFFFFFF");
  // Each run includes the type's extremes to check that ordering holds at the ends of its range.
  ExpectKeysAscend({Variant(std::numeric_limits<Integer>::min()), Variant(Integer(-1)), Variant(Integer(0)),
                    Variant(std::numeric_limits<Integer>::max())});
  ExpectKeysAscend({Variant(std::numeric_limits<Int64>::min()), Variant(Int64(-10)), Variant(Int64(-2)),
                    Variant(Int64(0)), Variant(Int64(1) << 40), Variant(std::numeric_limits<Int64>::max())});
  ExpectKeysAscend({Variant(UInt64(0)), Variant(UInt64(9)), Variant(UInt64(10)), Variant(UInt64(1) << 63),
                    Variant(std::numeric_limits<UInt64>::max())});
  ExpectKeysAscend({Variant(-1e300), Variant(-10.0), Variant(-2.0), Variant(-0.5), Variant(0.0), Variant(1.5),
                    Variant(2.0), Variant(10.0), Variant(1e300)});
  // Negative zero and zero share one key, so they order as the same value.
  EXPECT_EQ(FilterOrderKey(Variant(-0.0)), FilterOrderKey(Variant(0.0)));
  ExpectKeysAscend({Variant(false), Variant(true)});
  ExpectKeysAscend({Variant::FromDate(EncodeDate(1999, 12, 31)), Variant::FromDate(EncodeDate(2000, 1, 1)),
                    Variant::FromDate(EncodeDate(2000, 1, 1) + 0.5)});
  // A date gives year, month and day, then hours, minutes, seconds and three millisecond digits:
  // noon on 2024-03-09 becomes 2024 03 09 12 00 00 000.
  EXPECT_EQ(FilterOrderKey(Variant::FromDate(EncodeDate(2024, 3, 9) + 0.5)), "20240309120000000");
  // Texts and Null sort by their item text.
  EXPECT_EQ(FilterOrderKey(Variant("abc")), "");
  EXPECT_EQ(FilterOrderKey(Null()), "");
}

TEST(FilterValueCollectorTest, DistinctLinesComeOutInTheOrderOfASortedListFirstOneKept) {
  TFilterValueCollector collector;
  collector.Add("", "abc", "K1");
  // Lines are compared whole and without regard to case, so this line, differing from the first
  // only by case, is dropped and the first kept.
  collector.Add("", "ABC", "k1");  // the same line but for case: dropped
  collector.Add("", "Émile", "Émile");
  collector.Add("", "émile", "émile");  // folded beyond ASCII too
  collector.Add("", "zed", "zed");
  collector.Add("", "Abd", "Abd");
  // abc, Émile, zed and Abd remain; MaxItemLength reports the longest kept item, Émile.
  EXPECT_EQ(collector.Count(), 4);
  EXPECT_EQ(collector.MaxItemLength(), 5);
  TStringList* list = TStringList::Create();
  auto done = Finally([list] { list->Free(); });
  list->Add("old line");
  collector.MoveTo(list);
  EXPECT_EQ(collector.Count(), 0);
  // A sorted string list would hold the same lines in the same order.
  TStringList* sorted = TStringList::Create();
  auto done2 = Finally([sorted] { sorted->Free(); });
  // A sorted TStringList serves as the reference for the order MoveTo writes.
  sorted->SetSorted(true);
  sorted->AddStrings(list);
  EXPECT_EQ(list->Text(), sorted->Text());
  EXPECT_EQ(list->Count(), 4);
  // With an empty sort key a line is just the item, the key separator and the key; "abc" comes
  // ahead of "Abd".
  EXPECT_EQ(list->Strings(0), "abc" + FilterKeySeparator + "K1");

  // Numbers by their sort keys: in the order of their values.
  for (const Variant& v : {Variant(10.0), Variant(-2.0), Variant(1.5), Variant(-10.0), Variant(0.0), Variant(1.5)})
    collector.Add(FilterOrderKey(v), VarToStr(v), VarToStr(v));
  collector.MoveTo(list);
  // Read through the dataset, the sort-key prefixes disappear and only the VarToStr texts show.
  TVnDBFilterData* data = TVnDBFilterData::CreateList(nullptr, list);
  auto done3 = Finally([data] { data->Free(); });
  data->Open();
  std::vector<String> items;
  for (; !data->Eof(); data->Next()) items.push_back(data->FieldByName("Item")->AsString());
  EXPECT_EQ(items, (std::vector<String>{"-10", "-2", "0", "1.5", "10"}));
}

TEST(FilterValueCollectorTest, LinesAddedUnmergedEndAsIfAddedOneByOne) {
  // The same lines through Add alone, and through AddUnmerged after the first few.
  const std::vector<std::pair<String, String>> lines{{"b", "k"},     {"abc", "K1"}, {"ABC", "k1"}, {"zed", "zed"},
                                                     {"\xC3\x89mile", "e"}, {"abc", "K1"}, {"\xC3\xA9mile", "e"},
                                                     {"B", "K"},      {"a", "a"}};
  // merged is the number of leading lines given to Add before the rest go to AddUnmerged; 0 sends
  // every line through AddUnmerged.
  for (size_t merged : {0u, 2u, 5u}) {
    TFilterValueCollector one, mixed;
    for (size_t i = 0; i < lines.size(); ++i) {
      one.Add("", lines[i].first, lines[i].second);
      if (i < merged)
        mixed.Add("", lines[i].first, lines[i].second);
      else
        mixed.AddUnmerged("", lines[i].first, lines[i].second);
    }
    // After unmerged lines a line equal to one of them is dropped too.
    mixed.Add("", "ZED", "ZED");
    one.Add("", "ZED", "ZED");
    TStringList* expected = TStringList::Create();
    TStringList* got = TStringList::Create();
    auto done = Finally([&] {
      expected->Free();
      got->Free();
    });
    one.MoveTo(expected);
    mixed.MoveTo(got);
    EXPECT_EQ(got->Text(), expected->Text()) << merged;
    EXPECT_EQ(got->Count(), 5) << merged;
  }
}

TEST(FilterValueCollectorTest, TextsSharingTheirFirstBytesComeOutAsASortedListHasThem) {
  // Many texts share their first eight bytes (runs sorted by the whole text), some only by
  // case, some are prefixes of others or shorter than eight bytes; in a scrambled order.
  std::vector<String> texts;
  // Six heads times ten tails gives 60 texts, including the empty text from the empty head with
  // the empty tail.
  for (const char* head : {"Abcdefgh", "abcdefgi", "abc", "ABCDEFG", "zzzzzzzz", ""})
    for (const char* tail : {"", "a", "B", "b", "aa", "A", "\xC3\xA9", "\xC3\x89", "zzzzzzzzz", "0"})
      texts.push_back(String(head) + tail);
  // A fixed scramble swaps position i with (i*37+11) mod 60: 0 with 11, then 1 with 48, and so on,
  // so each run sees the same order.
  for (size_t i = 0; i < texts.size(); ++i) std::swap(texts[i], texts[(i * 37 + 11) % texts.size()]);
  // All 60 texts through Add, the first 7 through Add, then none through Add.
  for (size_t merged : {texts.size(), size_t(7), size_t(0)}) {
    TFilterValueCollector collector;
    for (size_t i = 0; i < texts.size(); ++i) {
      // An empty text is shown as SEmptyFilterItem but keeps its empty key.
      const String item = texts[i].empty() ? SEmptyFilterItem : texts[i];
      if (i < merged)
        collector.Add("", item, texts[i]);
      else
        collector.AddUnmerged("", item, texts[i]);
    }
    // The first of lines equal but for case stays, as a sorted list ignoring duplicates keeps it.
    TStringList* expected = TStringList::Create(dupIgnore, true, false);
    TStringList* got = TStringList::Create();
    auto done = Finally([&] {
      expected->Free();
      got->Free();
    });
    // FilterDataLine builds each line in the same form MoveTo writes, so the two texts compare
    // directly.
    for (const String& text : texts) expected->Add(FilterDataLine("", text.empty() ? SEmptyFilterItem : text, text));
    collector.MoveTo(got);
    EXPECT_EQ(got->Text(), expected->Text()) << merged;
  }
}

TEST(FilterValueCollectorTest, TextsSharingLongHeadsComeOutAsASortedListHasThem) {
  // Each case: texts alike in their first 8, 16 or more bytes, gathered through Add alone,
  // through AddUnmerged alone and half and half, in a scrambled order; both kinds of list must
  // hold what a sorted list ignoring duplicates holds (the first of texts equal but for case).
  const String nul(1, '\0');
  const std::vector<std::pair<const char*, std::vector<String>>> cases{
      {"alike past 8 bytes",
       {"Customer 000123", "customer 000122", "Customer 000124", "CUSTOMER 000123", "Customer 00012", "Customer 1"}},
      {"alike past 16 bytes",
       {"Customer number 000123", "Customer number 000124", "customer NUMBER 000123", "Customer number 000122",
        "Customer number 0001230", "Customer number 1", "Customer number 000123"}},
      {"alike past 24 bytes",
       {"Customer number 00000000000001", "Customer number 00000000000000", "CUSTOMER NUMBER 00000000000001",
        "Customer number 0000000000000"}},
      {"prefixes of one another",
       {"Customer number 0", "Customer", "Customer number ", "Customer number 00000000000000000", "Customer ",
        "Customer number", "Customer number 00000000", "C", "customer number"}},
      {"lengths of 8 and 16 bytes",
       {"abcdefgh", "abcdefghabcdefgh", "ABCDEFGHabcdefgh", "abcdefghabcdefgi", "abcdefghabcdefgh0", "abcdefgh0",
        "abcdefg"}},
      {"empty texts", {"", "Customer number 1", "", "Customer number 10", "a"}},
      {"non-ASCII past 8 bytes",
       {"\xC3\x89mile Zola num\xC3\xA9ro 2", "\xC3\xA9mile zola num\xC3\xA9ro 2", "\xC3\x89mile Zola num\xC3\xA9ro 10",
        "\xC3\x89mile Zola numero 1", "\xC3\x89mile Zola NUM\xC3\x89RO 3", "\xC3\x89mile Zola num\xC3\xA9ro 2x"}},
      {"zero bytes past 8 bytes",
       {"abcdefgh", "abcdefgh" + nul, "abcdefgh" + nul + "a", "ABCDEFGH" + nul, "abcdefgh" + nul + nul}},
  };
  for (const auto& [name, given] : cases) {
    std::vector<String> texts = given;
    // Scrambles with (i*5+3) mod n; for six texts, position 0 swaps with 3 first.
    for (size_t i = 0; i < texts.size(); ++i) std::swap(texts[i], texts[(i * 5 + 3) % texts.size()]);
    TStringList* expected = TStringList::Create(dupIgnore, true, false);
    auto freeExpected = Finally([expected] { expected->Free(); });
    for (const String& text : texts) expected->Add(FilterDataLine("", text.empty() ? SEmptyFilterItem : text, text));
    // All texts through Add, the first half (n/2 rounded down) through Add, then none through Add.
    for (size_t merged : {texts.size(), texts.size() / 2, size_t(0)}) {
      TFilterValueCollector toPlain, toPacked;
      // Two collectors are filled identically because each MoveTo empties its collector, and each
      // target list needs its own copy.
      for (TFilterValueCollector* collector : {&toPlain, &toPacked})
        for (size_t i = 0; i < texts.size(); ++i) {
          const String item = texts[i].empty() ? SEmptyFilterItem : texts[i];
          if (i < merged)
            collector->Add("", item, texts[i]);
          else
            collector->AddUnmerged("", item, texts[i]);
        }
      TStringList* plain = TStringList::Create();
      TPackedStrings* packed = TPackedStrings::Create();
      auto done = Finally([&] {
        plain->Free();
        packed->Free();
      });
      toPlain.MoveTo(plain);
      // The same MoveTo fills a TPackedStrings, whose text must equal the sorted reference just as
      // the string list's does.
      toPacked.MoveTo(packed);
      EXPECT_EQ(plain->Text(), expected->Text()) << name << ", " << merged << " merged";
      EXPECT_EQ(packed->Text(), expected->Text()) << name << ", " << merged << " merged";
    }
  }
}

TEST(FilterValueCollectorTest, APackedListTakesTheSameLinesAsAStringList) {
  // Each case: the lines added (sort key, item, key; merged or not), then moved once into a
  // plain string list and once, from a collector filled the same way, into a packed list.
  struct TLineAdded {
    String SortKey, Item, Key;
    bool Merged;
  };
  // Order keys from FilterOrderKey make -1.00 sort before 1.00 whatever their item texts.
  const String one = FilterOrderKey(Variant(1.0)), minusOne = FilterOrderKey(Variant(-1.0));
  const std::vector<std::pair<const char*, std::vector<TLineAdded>>> cases{
      {"no lines", {}},
      {"one line", {{"", "a", "a", false}}},
      {"Null and empty texts",
       {{"", SEmptyFilterItem, "", false}, {"", "b", "b", false}, {"", SEmptyFilterItem, "", true}}},
      {"duplicates and case",
       {{"", "abc", "K1", false}, {"", "ABC", "k1", false}, {"", "abc", "K1", true}, {"", "Abd", "Abd", false}}},
      {"non-ASCII",
       {{"", "\xC3\x89mile", "e", false}, {"", "\xC3\xA9mile", "e", false}, {"", "zed", "zed", true},
        {"", "\xE6\x97\xA5", "\xE6\x97\xA5", false}}},
      {"numbers by their sort keys",
       {{one, "1.00", "1", false}, {minusOne, "-1.00", "-1", false}, {one, "1.00", "1", false}, {"", SEmptyFilterItem, "", false}}},
  };
  for (const auto& [name, added] : cases) {
    TFilterValueCollector toPlain, toPacked;
    for (TFilterValueCollector* collector : {&toPlain, &toPacked})
      for (const TLineAdded& line : added) {
        // Merged selects Add, and otherwise the line goes through AddUnmerged.
        if (line.Merged)
          collector->Add(line.SortKey, line.Item, line.Key);
        else
          collector->AddUnmerged(line.SortKey, line.Item, line.Key);
      }
    TStringList* plain = TStringList::Create();
    TPackedStrings* packed = TPackedStrings::Create();
    auto done = Finally([&] {
      plain->Free();
      packed->Free();
    });
    // The packed list starts with an extra line; equal counts below show that MoveTo replaced it.
    packed->Add("old line");
    toPlain.MoveTo(plain);
    toPacked.MoveTo(packed);
    EXPECT_EQ(toPacked.Count(), 0) << name;
    EXPECT_EQ(packed->Count(), plain->Count()) << name;
    EXPECT_EQ(packed->Text(), plain->Text()) << name;
    // The dataset over each list gives the same items and keys.
    const auto rowsOf = [](TStrings* list) {
      TVnDBFilterData* data = TVnDBFilterData::CreateList(nullptr, list);
      auto freeData = Finally([data] { data->Free(); });
      data->Open();
      String rows;
      for (; !data->Eof(); data->Next())
        rows += data->FieldByName("Item")->AsString() + "|" + data->FieldByName("Key")->AsString() + ";";
      return rows;
    };
    EXPECT_EQ(rowsOf(packed), rowsOf(plain)) << name;
    if (std::string(name) == "Null and empty texts") {
      // The two empty-item lines collapse into one, with the empty item and empty key, followed by
      // b.
      EXPECT_EQ(rowsOf(packed), SEmptyFilterItem + "|;b|b;");
    }
  }
}

TEST(ForEachDistinctTextTest, EachStoredTextComesOnceInTheOrderOfItsFirstRecord) {
  // A few short texts over many records, told apart by case, a trailing space or one byte of
  // sixteen; the empty text apart from Null.
  const std::vector<std::optional<String>> kinds{"Alpha", "alpha", "", std::nullopt, "Alpha ", "abcdefgh12345678",
                                                 "abcdefgh02345678", "abcdefghi", "Bravo"};
  TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
  auto release = Finally([ds] { ds->Free(); });
  ds->FieldDefs()->Add("Value", ftString, 20);
  ds->CreateDataSet();
  std::vector<String> expected;
  // Record i takes kind (i*5 + i/11) mod 9: i=0 gives "Alpha", i=1 gives "abcdefgh02345678", and
  // i=11 gives 56 mod 9 = 2, the empty text; the nullopt kind sets nothing, leaving the field
  // Null.
  for (size_t i = 0; i < 2000; ++i) {
    ds->Append();
    if (const auto& text = kinds[(i * 5 + i / 11) % kinds.size()]) ds->FieldByName("Value")->SetAsString(*text);
    ds->Post();
  }
  // The expected list scans records in order and keeps each first appearance; brackets keep the
  // empty text "[]" apart from "<Null>".
  for (ds->First(); !ds->Eof(); ds->Next()) {
    TField* field = ds->FieldByName("Value");
    const String line = field->IsNull() ? String("<Null>") : "[" + field->AsString() + "]";
    if (std::find(expected.begin(), expected.end(), line) == expected.end()) expected.push_back(line);
  }
  std::vector<String> got;
  // The callback gets the text, a Null flag and a checked flag, and each call must report checked;
  // the call itself must return true.
  ASSERT_TRUE(ForEachDistinctText(ds, ds->FieldByName("Value"), [&](std::string_view text, bool null, bool checked) {
    EXPECT_TRUE(checked);
    got.push_back(null ? String("<Null>") : "[" + String(text) + "]");
  }));
  EXPECT_EQ(got, expected);
}

TEST(FilterValuesRefusedTest, BlobsAndMemosListNoValuesWideMemosDo) {
  // These types are refused for listing values, while the types in the second loop, wide memos
  // among them, are accepted.
  for (TFieldType type : {ftBlob, ftMemo, ftFmtMemo, ftGraphic, ftBytes, ftDataSet})
    EXPECT_TRUE(FilterValuesRefused(type)) << type;
  for (TFieldType type : {ftWideMemo, ftString, ftInteger, ftOraClob, ftDateTime})
    EXPECT_FALSE(FilterValuesRefused(type)) << type;
}

}  // namespace filterdatatest
