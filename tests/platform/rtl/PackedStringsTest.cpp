// TPackedStrings: lines kept as places in one text read and change as a plain string list's do,
// and a text taken over gives its lines in the order of their places.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/rtl/PackedStrings.h"
#include "platform/rtl/StringList.h"
#include "tests/support/Owned.h"

using namespace vcl;
using vcltest::Owned;

namespace {

std::vector<String> LinesOf(const TStrings* list) {
  std::vector<String> lines;
  for (const String& s : *list) lines.push_back(s);
  return lines;
}

std::vector<String> VisitedLines(const TStrings* list) {
  std::vector<String> lines;
  list->VisitLines([&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

TEST(PackedStringsTest, EditsEndAsOnAPlainStringList) {
  // The same random edits on both lists: adds, inserts, replacements, deletions and clears,
  // with empty, long and non-ASCII lines.
  Owned<TPackedStrings> packed(TPackedStrings::Create());
  Owned<TStringList> plain(TStringList::Create());
  const std::vector<String> texts{"", "a", "B", "\xC3\xA9t\xC3\xA9", "a line longer than a short string's room", "a"};
  std::mt19937 random(5);
  for (int step = 0; step < 2000; ++step) {
    const String text = texts[random() % texts.size()] + std::to_string(step % 7);
    const Integer count = plain->Count();
    switch (random() % 10) {
      case 0: case 1: case 2:
        packed->Add(text);
        plain->Add(text);
        break;
      case 3: case 4: {
        const Integer at = static_cast<Integer>(random() % static_cast<unsigned>(count + 1));
        packed->Insert(at, text);
        plain->Insert(at, text);
        break;
      }
      case 5: case 6:
        if (count > 0) {
          const Integer at = static_cast<Integer>(random() % static_cast<unsigned>(count));
          packed->SetStrings(at, text);
          plain->SetStrings(at, text);
        }
        break;
      case 7: case 8:
        if (count > 0) {
          const Integer at = static_cast<Integer>(random() % static_cast<unsigned>(count));
          packed->Delete(at);
          plain->Delete(at);
        }
        break;
      default:
        if (random() % 20 == 0) {
          packed->Clear();
          plain->Clear();
        }
    }
    ASSERT_EQ(packed->Count(), plain->Count()) << step;
  }
  EXPECT_EQ(LinesOf(packed.get()), LinesOf(plain.get()));
  EXPECT_EQ(VisitedLines(packed.get()), LinesOf(plain.get()));
  EXPECT_EQ(packed->Text(), plain->Text());
  EXPECT_EQ(packed->IndexOf("A1"), plain->IndexOf("A1"));
}

TEST(PackedStringsTest, ATextTakenOverGivesItsLinesInTheOrderOfTheirPlaces) {
  Owned<TPackedStrings> list(TPackedStrings::Create());
  list->Add("old line");
  // Places out of order, one text given twice, one skipped, an empty line.
  String text = "zero|one|\xC3\xA9|three";
  list->TakeText(std::move(text), {{9, 2}, {0, 4}, {5, 3}, {5, 3}, {4, 0}});
  EXPECT_EQ(LinesOf(list.get()), (std::vector<String>{"\xC3\xA9", "zero", "one", "one", ""}));
  EXPECT_EQ(list->Line(1), "zero");
  // Later edits add to the text taken over.
  list->Insert(0, "first");
  list->SetStrings(2, "ZERO");
  list->Delete(3);
  EXPECT_EQ(LinesOf(list.get()), (std::vector<String>{"first", "\xC3\xA9", "ZERO", "one", ""}));
  // A text with no lines empties the list.
  list->TakeText(String("unused"), {});
  EXPECT_EQ(list->Count(), 0);
}

TEST(PackedStringsTest, IndexesOutOfRangeRaiseTheListError) {
  Owned<TPackedStrings> list(TPackedStrings::Create());
  list->Add("a");
  for (Integer index : {-1, 1}) {
    EXPECT_THROW(list->Strings(index), EStringListError) << index;
    EXPECT_THROW(list->SetStrings(index, "b"), EStringListError) << index;
    EXPECT_THROW(list->Delete(index), EStringListError) << index;
  }
  EXPECT_THROW(list->Insert(2, "b"), EStringListError);
  list->Insert(1, "b");  // at the end
  EXPECT_EQ(LinesOf(list.get()), (std::vector<String>{"a", "b"}));
}

TEST(PackedStringsTest, AssignsToAndFromAStringList) {
  Owned<TPackedStrings> packed(TPackedStrings::Create());
  Owned<TStringList> plain(TStringList::Create());
  plain->SetText("b\nA\n\n\xC3\xA9\n");
  packed->Assign(plain.get());
  EXPECT_EQ(LinesOf(packed.get()), LinesOf(plain.get()));
  Owned<TStringList> back(TStringList::Create());
  back->Assign(packed.get());
  EXPECT_EQ(LinesOf(back.get()), LinesOf(plain.get()));
  EXPECT_TRUE(back->Equals(packed.get()));
}

}  // namespace
