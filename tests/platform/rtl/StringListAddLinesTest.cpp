// AddLines: many lines added in one step end as the same list as Add one by one would make, on
// sorted and unsorted lists under each duplicates rule, with one change notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/Owned.h"

using namespace vcl;
using vcltest::Owned;

namespace {

using Lines = std::vector<String>;

Lines LinesOf(const TStringList* list) {
  Lines lines;
  for (const String& s : *list) lines.push_back(s);
  return lines;
}

// Random short lines over a few letters in both cases: many equal but for case, some equal.
Lines RandomLines(std::mt19937& random, size_t count) {
  Lines lines;
  for (size_t i = 0; i < count; ++i) {
    String line;
    for (size_t k = 0, n = 1 + random() % 3; k < n; ++k) line += "abAB"[random() % 4];
    lines.push_back(line);
  }
  return lines;
}

// A list of count random lines in blocks of every size: edits lines inserted, then as many
// deleted, at random places.
Owned<TStringList> ListOfMixedBlocks(std::mt19937& random, size_t count, int edits) {
  auto list = Owned(TStringList::Create());
  list->AddLines(RandomLines(random, count));
  for (int i = 0; i < edits; ++i) list->Insert(static_cast<Integer>(random() % list->Count()), "inserted");
  for (int i = 0; i < edits; ++i) list->Delete(static_cast<Integer>(random() % list->Count()));
  return list;
}

struct ListKind {
  const char* Name;
  bool Sorted;
  TDuplicates Duplicates;
  bool CaseSensitive;
};

TEST(StringListAddLines, EndsAsAddOneByOne) {
  const ListKind kinds[] = {
      {"unsorted", false, dupIgnore, false},     {"sorted, ignore", true, dupIgnore, false},
      {"sorted, accept", true, dupAccept, false}, {"sorted, accept, case", true, dupAccept, true},
      {"sorted, ignore, case", true, dupIgnore, true},
  };
  std::mt19937 random(7);
  for (const ListKind& kind : kinds) {
    for (size_t existing : {0u, 1u, 40u}) {
      for (size_t added : {1u, 2u, 300u}) {
        auto one = Owned(TStringList::Create(kind.Duplicates, kind.Sorted, kind.CaseSensitive));
        auto bulk = Owned(TStringList::Create(kind.Duplicates, kind.Sorted, kind.CaseSensitive));
        auto made = Owned(TStringList::Create(kind.Duplicates, kind.Sorted, kind.CaseSensitive));
        for (const String& line : RandomLines(random, existing)) {
          one->Add(line);
          bulk->Add(line);
          made->Add(line);
        }
        const Lines lines = RandomLines(random, added);
        for (const String& line : lines) one->Add(line);
        bulk->AddLines(lines);
        made->AddLines(lines.size(), [&](size_t i) { return std::string_view(lines[i]); });
        EXPECT_EQ(LinesOf(bulk.get()), LinesOf(one.get())) << kind.Name << " " << existing << "+" << added;
        EXPECT_EQ(LinesOf(made.get()), LinesOf(one.get())) << kind.Name << " " << existing << "+" << added;
        // The lines made in place take inserts and deletes as any others.
        if (!kind.Sorted) {
          for (TStringList* list : {one.get(), made.get()}) {
            list->Insert(list->Count() / 2, "mid");
            list->Delete(list->Count() - 1);
          }
          EXPECT_EQ(LinesOf(made.get()), LinesOf(one.get())) << kind.Name << " " << existing << "+" << added;
        }
      }
    }
  }
}

TEST(StringListAddLines, TakesLinesInOrderAsTheyAreAndNotifiesOnce) {
  auto list = Owned(TStringList::Create(dupIgnore, true, false));
  list->Add("m");
  int changing = 0, change = 0;
  list->OnChanging = [&](TObject*) { ++changing; };
  list->OnChange = [&](TObject*) { ++change; };
  list->AddLines({"a", "b", "M", "z"});
  EXPECT_EQ(LinesOf(list.get()), (Lines{"a", "b", "m", "z"}));
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(change, 1);
  list->AddLines({});
  EXPECT_EQ(change, 1);
}

TEST(StringListAddLines, DuplicatesUnderDupErrorRaiseBeforeAnyLineIsAdded) {
  for (const Lines& lines : {Lines{"c", "x"}, Lines{"y", "q", "Y"}}) {
    auto list = Owned(TStringList::Create(dupError, true, false));
    list->Add("C");
    int change = 0;
    list->OnChange = [&](TObject*) { ++change; };
    EXPECT_THROW(list->AddLines(lines), EStringListError);
    EXPECT_EQ(LinesOf(list.get()), (Lines{"C"}));
    EXPECT_EQ(change, 0);
  }
  auto list = Owned(TStringList::Create(dupError, true, false));
  list->AddLines({"b", "a"});
  EXPECT_EQ(LinesOf(list.get()), (Lines{"a", "b"}));
}

}  // namespace

namespace {

// VisitLines hands over every line once, in order, across the list's blocks: after lines added
// in bulk, one by one, inserted in the middle and deleted, and through the TStrings interface.
TEST(StringListVisitLines, HandsOverEveryLineInOrder) {
  std::mt19937 random(7);
  auto list = ListOfMixedBlocks(random, 40000, 300);
  list->Add("last");
  Lines visited;
  const TStrings& strings = *list;
  strings.VisitLines([&](std::string_view line) { visited.emplace_back(line); });
  EXPECT_EQ(visited, LinesOf(list.get()));

  auto empty = Owned(TStringList::Create());
  empty->VisitLines([](std::string_view) { ADD_FAILURE() << "a line in an empty list"; });
}

}  // namespace

namespace {

// TakeLines ends with the list Assign would make, with one change notice on each side: an
// unsorted list moves the lines and objects over, leaving the source empty; a sorted list or one
// owning objects copies them and leaves the source as it was.
TEST(StringListTakeLines, EndsAsAssignWouldMakeIt) {
  std::mt19937 random(11);
  const Lines read = RandomLines(random, 30000);
  TObject* marker = TObject::Create();
  struct Case {
    const char* Name;
    bool Sorted, OwnsObjects, Moved;
  };
  for (const Case c : {Case{"plain", false, false, true}, Case{"sorted", true, false, false},
                       Case{"owning objects", false, true, false}}) {
    SCOPED_TRACE(c.Name);
    auto source = Owned(TStringList::Create());
    source->AddLines(read);
    source->SetObjects(5, marker);
    auto expected = Owned(TStringList::Create(dupAccept, c.Sorted, false));
    auto target = Owned(TStringList::Create(dupAccept, c.Sorted, false));
    target->AddLines({"old", "lines"});
    expected->Assign(source.get());
    int targetChanges = 0, sourceChanges = 0;
    target->OnChange = [&](TObject*) { ++targetChanges; };
    source->OnChange = [&](TObject*) { ++sourceChanges; };
    target->SetOwnsObjects(c.OwnsObjects);
    target->TakeLines(source.get());
    target->SetOwnsObjects(false);
    EXPECT_EQ(LinesOf(target.get()), LinesOf(expected.get()));
    EXPECT_EQ(target->IndexOfObject(marker), expected->IndexOfObject(marker));
    EXPECT_EQ(targetChanges, 1);
    EXPECT_EQ(source->Count(), c.Moved ? 0 : static_cast<Integer>(read.size()));
    EXPECT_EQ(sourceChanges, c.Moved ? 1 : 0);
  }
  marker->Free();

  auto list = Owned(TStringList::Create());
  list->Add("kept");
  list->TakeLines(list.get());
  list->TakeLines(nullptr);
  EXPECT_EQ(LinesOf(list.get()), (Lines{"kept"}));
}

}  // namespace

namespace {

// Assign and AddStrings between two plain lists copy block by block: the lines and objects in
// order after those already there (AddStrings), blocks of every size (after inserts and deletes)
// included, with one change notice; the copy and its source change apart afterwards.
TEST(StringListAssign, CopiesEveryLineAndObjectApartFromTheSource) {
  std::mt19937 random(5);
  auto source = ListOfMixedBlocks(random, 5000, 200);
  TObject* marker = TObject::Create();
  source->SetObjects(777, marker);
  const Lines lines = LinesOf(source.get());

  auto copy = Owned(TStringList::Create());
  copy->Add("old");
  int changes = 0;
  copy->OnChange = [&](TObject*) { ++changes; };
  copy->AddStrings(source.get());
  Lines expected{"old"};
  expected.insert(expected.end(), lines.begin(), lines.end());
  EXPECT_EQ(LinesOf(copy.get()), expected);
  EXPECT_EQ(copy->Objects(778), marker);
  EXPECT_EQ(changes, 1);

  copy->Assign(source.get());
  EXPECT_EQ(LinesOf(copy.get()), lines);
  EXPECT_EQ(copy->IndexOfObject(marker), 777);
  copy->SetStrings(10, "changed");
  copy->Delete(0);
  copy->Insert(2500, "new");
  source->SetStrings(20, "apart");
  EXPECT_EQ(source->Strings(10), lines[10]);
  EXPECT_EQ(copy->Strings(9), "changed");
  EXPECT_EQ(copy->Strings(19), lines[20]);  // not "apart"
  EXPECT_EQ(copy->Strings(2500), "new");
  EXPECT_EQ(copy->Count(), source->Count());

  // Sorting, exchanging and moving on either side leave the other as it was.
  copy->Assign(source.get());
  const Lines before = LinesOf(source.get());
  copy->Sort();
  copy->SetObjects(0, nullptr);
  EXPECT_EQ(LinesOf(source.get()), before);
  EXPECT_EQ(source->Objects(777), marker);
  source->Exchange(0, 4000);
  source->Move(1, 3000);
  Lines sorted = before;
  std::stable_sort(sorted.begin(), sorted.end(), [](const String& a, const String& b) { return AnsiCompareText(a, b) < 0; });
  EXPECT_EQ(LinesOf(copy.get()), sorted);
  marker->Free();
}

}  // namespace
