/*
 * Exercises the string list classes through Google Test: indexing and editing, case-insensitive
 * lookup, sorting and duplicates, change notices, name=value lines, line-break and delimited text,
 * Assign and Equals, owned objects, enumeration, and loading and saving through files and streams.
 * NewList and LinesOf build a list from a vector of String and read it back, so most checks
 * compare a whole list against an expected Lines vector. ChangeLog counts OnChanging and OnChange
 * calls, and TTrackedItem keeps a shared counter of live instances so a test can tell whether the
 * list freed an object. Randomized tests use fixed seeds and check the list against a plain
 * std::vector model.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/Owned.h"

using namespace vcl;

namespace {

using Lines = std::vector<String>;

using vcltest::Owned;

// Copies the lines out through the list's range-for support so one EXPECT_EQ compares a whole
// list; taking the common base type lets narrow and wide lists share it.
Lines LinesOf(const TStringsBase* list) {
  Lines lines;
  for (const String& s : *list) lines.push_back(s);
  return lines;
}

// Returns the Owned wrapper around a fresh list filled by Add in the given order; with no argument
// the list is empty. Tests show such a list starts unsorted, because added lines keep their order.
auto NewList(const Lines& lines = {}) {
  auto list = Owned(TStringList::Create());
  for (const String& s : lines) list->Add(s);
  return list;
}

// Counts the change notices of a list.
struct ChangeLog {
  // OnChanging calls seen since Watch.
  int changing = 0;
  // OnChange calls seen since Watch.
  int change = 0;
  template <class L>
  void Watch(L* list) {
    // The handlers capture this, so the ChangeLog must outlive every change made to the watched
    // list; assigning the handlers replaces any that were set before.
    list->OnChanging = [this](TObject*) { ++changing; };
    list->OnChange = [this](TObject*) { ++change; };
  }
};

// Notes its own destruction, to check who frees owned objects.
class TTrackedItem : public TObject {
  VCL_CLASS(TTrackedItem, TObject)
 public:
  // The counter goes up on construction and down on destruction, so it equals the number of live
  // items; the pointed-to int must outlive every item.
  explicit TTrackedItem(int* alive) : FAlive(alive) { ++*FAlive; }
  ~TTrackedItem() override { --*FAlive; }

 private:
  int* FAlive;
};

// ---- Indexes and basic editing -------------------------------------------------------------

struct IndexCase {
  // Readable label that the name generator turns into the test name.
  const char* what;
  std::function<void(TStringList*)> action;
  Integer index;  // the index the message names
};

class StringListIndexErrors : public ::testing::TestWithParam<IndexCase> {};

// The action must raise EStringListError naming the index, and the three lines and the OnChange
// count must be untouched, so the bounds check has to come before any edit or notice.
TEST_P(StringListIndexErrors, RaiseNamingTheIndexAndChangeNothing) {
  auto list = NewList({"a", "b", "c"});
  ChangeLog log;
  log.Watch(list.get());
  try {
    GetParam().action(list.get());
    FAIL() << "no exception";
  } catch (const EStringListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (" + IntToStr(GetParam().index) + ")");
  }
  EXPECT_EQ(LinesOf(list.get()), (Lines{"a", "b", "c"}));
  EXPECT_EQ(log.change, 0);
}

// With three lines, reads, writes, deletes, moves and exchanges accept 0 to 2, while Insert also
// accepts 3 (appending, as the random test relies on), which is why the insert case uses 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringListIndexErrors,
    ::testing::Values(IndexCase{"get -1", [](TStringList* l) { l->Strings(-1); }, -1},
                      IndexCase{"get count", [](TStringList* l) { l->Strings(3); }, 3},
                      IndexCase{"set", [](TStringList* l) { l->SetStrings(3, "x"); }, 3},
                      IndexCase{"object", [](TStringList* l) { l->Objects(5); }, 5},
                      IndexCase{"set object", [](TStringList* l) { l->SetObjects(-2, nullptr); }, -2},
                      IndexCase{"delete", [](TStringList* l) { l->Delete(3); }, 3},
                      IndexCase{"insert", [](TStringList* l) { l->Insert(4, "x"); }, 4},
                      IndexCase{"move from", [](TStringList* l) { l->Move(7, 0); }, 7},
                      IndexCase{"move to", [](TStringList* l) { l->Move(0, 3); }, 3},
                      IndexCase{"exchange", [](TStringList* l) { l->Exchange(0, -1); }, -1},
                      IndexCase{"names", [](TStringList* l) { l->Names(3); }, 3},
                      IndexCase{"value", [](TStringList* l) { l->ValueFromIndex(-1); }, -1}),
    [](const ::testing::TestParamInfo<IndexCase>& param) {
      // Test names may hold only letters, digits and underscores, so spaces become underscores and
      // the minus sign becomes m: "get -1" turns into get_m1.
      String name = param.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      std::replace(name.begin(), name.end(), '-', 'm');
      return name;
    });

TEST(StringList, EditsLinesAndObjects) {
  int alive = 0;
  auto one = Owned(TTrackedItem::Create(&alive));
  auto list = NewList({"a", "b"});
  // Trace: start,a,b; then end with the object at 3; more with the object appended; Move(0,2)
  // gives a,b,start,end,more; Exchange(0,4) gives more,b,start,end,a and carries objects along;
  // Delete(1) leaves more,start,end,a.
  list->Insert(0, "start");
  list->InsertObject(3, "end", one.get());
  list->AddObject("more", one.get());
  list->Move(0, 2);
  list->Exchange(0, 4);
  list->Delete(1);
  EXPECT_EQ(LinesOf(list.get()), (Lines{"more", "start", "end", "a"}));
  EXPECT_EQ(list->Objects(0), one.get());
  EXPECT_EQ(list->Objects(2), one.get());
  // IndexOfObject returns the first match, so it gives 0 for the object, and 1 for nullptr because
  // start was inserted without one.
  EXPECT_EQ(list->IndexOfObject(one.get()), 0);
  EXPECT_EQ(list->IndexOfObject(nullptr), 1);
  list->SetStrings(3, "z");
  EXPECT_EQ(list->Strings(3), "z");
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(alive, 1);  // not owned: not freed
}

// Random edits checked against a plain vector; long enough to split and merge storage blocks.
TEST(StringList, LongListsStayConsistentUnderRandomEdits) {
  // A fixed seed keeps the edit sequence reproducible across runs.
  std::mt19937 random(7);
  auto list = NewList();
  Lines model;
  for (int step = 0; step < 8000; ++step) {
    const auto n = static_cast<Integer>(model.size());
    // Below 50 lines only inserts are chosen, so every call of at(n) has n of at least 50 and
    // never divides by zero; above it, inserts get two of five weights, so the list keeps growing.
    const int op = n < 50 ? 0 : static_cast<int>(random() % 5);
    const String text = "line " + std::to_string(step);
    // Picks an index in [0, size) from the generator; size must be positive.
    const auto at = [&](Integer size) { return static_cast<Integer>(random() % static_cast<unsigned>(size)); };
    switch (op) {
      case 0:
      case 1: {
        // There are n + 1 insert positions, since inserting at Count() appends.
        const Integer i = at(n + 1);
        list->Insert(i, text);
        model.insert(model.begin() + i, text);
        break;
      }
      case 2: {
        const Integer i = at(n);
        list->Delete(i);
        model.erase(model.begin() + i);
        break;
      }
      case 3: {
        const Integer from = at(n), to = at(n);
        // The model's erase-then-insert defines Move: the target index counts positions in the
        // list after the line has been taken out.
        list->Move(from, to);
        String moved = model[static_cast<size_t>(from)];
        model.erase(model.begin() + from);
        model.insert(model.begin() + to, moved);
        break;
      }
      default: {
        const Integer i = at(n), j = at(n);
        list->Exchange(i, j);
        std::swap(model[static_cast<size_t>(i)], model[static_cast<size_t>(j)]);
      }
    }
    // Comparing the whole list every 499 steps, step 0 included, keeps the test fast while still
    // catching drift early.
    if (step % 499 == 0) {
      ASSERT_EQ(LinesOf(list.get()), model) << "step " << step;
    }
  }
  ASSERT_EQ(LinesOf(list.get()), model);
  // Walking from the back means each delete shifts only lines already passed, so the remaining
  // indexes stay valid.
  for (Integer i = static_cast<Integer>(model.size()) - 1; i >= 0; i -= 3) {
    list->Delete(i);
    model.erase(model.begin() + i);
  }
  EXPECT_EQ(LinesOf(list.get()), model);
  // Emptying from the front drains one block after another.
  list->Insert(1, "inserted");
  model.insert(model.begin() + 1, "inserted");
  // Each round checks Count and both ends before deleting the front line, so the first and last
  // lines stay right while storage drains.
  for (size_t front = 0; front < model.size(); ++front) {
    ASSERT_EQ(list->Count(), static_cast<Integer>(model.size() - front));
    ASSERT_EQ(list->Strings(0), model[front]);
    ASSERT_EQ(list->Strings(list->Count() - 1), model.back());
    list->Delete(0);
  }
  EXPECT_EQ(list->Count(), 0);
}

// ---- Comparison, sorting, duplicates -------------------------------------------------------

TEST(StringList, LookupsIgnoreCaseUnlessAsked) {
  // The non-ASCII entries check that case folding is not limited to ASCII.
  auto list = NewList({"Alpha=1", "\xC3\x84rger=2", "beta", "\xCE\xA3\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1"});
  EXPECT_EQ(list->IndexOf("BETA"), 2);
  EXPECT_EQ(list->IndexOf("\xCF\x83\xCE\xB9\xCE\xB3\xCE\xBC\xCE\xB1"), 3);  // Greek, lower case
  // IndexOfName compares only the part before the separator, so beta, which has none, cannot match
  // a name.
  EXPECT_EQ(list->IndexOfName("alpha"), 0);
  EXPECT_EQ(list->IndexOfName("\xC3\xA4RGER"), 1);
  EXPECT_EQ(list->Values("ALPHA"), "1");
  // Turning sensitivity on affects the next lookup at once, and turning it off restores folding.
  list->SetCaseSensitive(true);
  EXPECT_EQ(list->IndexOf("BETA"), -1);
  EXPECT_EQ(list->IndexOfName("alpha"), -1);
  EXPECT_EQ(list->IndexOf("beta"), 2);
  list->SetCaseSensitive(false);
  EXPECT_EQ(list->IndexOf("BETA"), 2);
}

TEST(StringList, SortedAddInsertsInOrderAndReturnsTheIndex) {
  auto list = NewList();
  list->SetSorted(true);
  // On a sorted list Add returns the index where the line landed: pear at 0, Apple before it at 0,
  // banana between at 1.
  EXPECT_EQ(list->Add("pear"), 0);
  EXPECT_EQ(list->Add("Apple"), 0);
  EXPECT_EQ(list->Add("banana"), 1);
  EXPECT_EQ(list->Add("\xC3\x84pfel"), 3);  // Ä folds to ä, after every ASCII letter
  EXPECT_EQ(list->Add("cherry\r"), 2);       // CR is an ordinary low character
  // A prefix sorts before its longer form, so plain cherry lands at 2, ahead of the CR variant.
  EXPECT_EQ(list->Add("cherry"), 2);
  EXPECT_EQ(LinesOf(list.get()), (Lines{"Apple", "banana", "cherry", "cherry\r", "pear", "\xC3\x84pfel"}));
  Integer index = -1;
  EXPECT_TRUE(list->Find("BANANA", index));
  EXPECT_EQ(index, 1);
  // A miss still sets index, to the insertion point: coconut sorts after both cherry lines and
  // before pear, giving 4.
  EXPECT_FALSE(list->Find("coconut", index));
  EXPECT_EQ(index, 4);
  EXPECT_EQ(list->IndexOf("PEAR"), 4);
}

// Turning Sorted on sorts once; turning it off keeps the order, so Add appends; Sort() orders the
// lines without turning Sorted back on.
TEST(StringList, SwitchingSortedOnSortsAndOffKeepsTheOrder) {
  auto list = NewList({"delta", "Alpha", "charlie", "bravo"});
  list->SetSorted(true);
  EXPECT_EQ(LinesOf(list.get()), (Lines{"Alpha", "bravo", "charlie", "delta"}));
  list->SetSorted(false);
  list->Add("aardvark");
  EXPECT_EQ(LinesOf(list.get()), (Lines{"Alpha", "bravo", "charlie", "delta", "aardvark"}));
  list->Sort();
  EXPECT_EQ(list->Strings(0), "aardvark");
  EXPECT_FALSE(list->Sorted());
}

TEST(StringList, ChangingCaseSensitivityResortsASortedList) {
  auto list = NewList({"b", "B", "a", "A"});
  // dupAccept keeps both a and A, which compare equal while the list ignores case.
  list->SetDuplicates(dupAccept);
  list->SetSorted(true);
  EXPECT_EQ(LinesOf(list.get()), (Lines{"a", "A", "b", "B"}));  // stable among equals
  // Changing case sensitivity re-sorts a sorted list, and the new order puts the upper-case form
  // first within each letter; IndexOf then searches that order.
  list->SetCaseSensitive(true);
  EXPECT_EQ(LinesOf(list.get()), (Lines{"A", "a", "B", "b"}));
  EXPECT_EQ(list->IndexOf("a"), 1);
  EXPECT_EQ(list->IndexOf("B"), 2);
}

TEST(StringList, SortedListsRefuseEditsThatBreakTheOrder) {
  // Once sorted the lines are a=0, b, c; each edit below places or rewrites a line at a chosen
  // spot, including SetValues on the existing name a, and must raise and leave the lines as they
  // were.
  auto list = NewList({"c", "b", "a=0"});
  list->SetSorted(true);
  const std::vector<std::function<void()>> edits = {
      [&] { list->Insert(0, "z"); }, [&] { list->InsertObject(1, "z", nullptr); },
      [&] { list->SetStrings(0, "z"); }, [&] { list->Move(0, 2); }, [&] { list->Exchange(0, 2); },
      [&] { list->SetValues("a", "1"); }};
  for (const auto& edit : edits) {
    try {
      edit();
      ADD_FAILURE() << "no exception";
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), "Operation not allowed on sorted list");
    }
  }
  EXPECT_EQ(LinesOf(list.get()), (Lines{"a=0", "b", "c"}));
}

struct DuplicateCase {
  TDuplicates duplicates;
  bool sorted;
  Lines expected;  // empty: the second add raises
  // Index that Add returns for the second line, "ABC".
  Integer secondIndex;
};

class StringListDuplicates : public ::testing::TestWithParam<DuplicateCase> {};

// The duplicates setting matters only on a sorted list: unsorted lists append ABC at 2 under
// dupIgnore and dupError alike. Sorted under dupIgnore, Add returns the existing abc's index, 0,
// and sends no OnChange; dupError raises and keeps the lines.
TEST_P(StringListDuplicates, ApplyToSortedListsOnly) {
  const DuplicateCase c = GetParam();
  // The third argument is false in every case, and ABC is expected to count as a duplicate of abc.
  auto list = Owned(TStringList::Create(c.duplicates, c.sorted, false));
  list->Add("abc");
  list->Add("x");
  ChangeLog log;
  log.Watch(list.get());
  if (c.expected.empty()) {
    EXPECT_THROW(list->Add("ABC"), EStringListError);
    EXPECT_EQ(LinesOf(list.get()), (Lines{"abc", "x"}));
    return;
  }
  EXPECT_EQ(list->Add("ABC"), c.secondIndex);
  EXPECT_EQ(LinesOf(list.get()), c.expected);
  EXPECT_EQ(log.change, c.expected.size() == 2 ? 0 : 1);  // a dropped line is no change
}

// Sorted with dupAccept, ABC goes after the equal abc, at 1, keeping the order in which equals
// were added.
INSTANTIATE_TEST_SUITE_P(Cases, StringListDuplicates,
                         ::testing::Values(DuplicateCase{dupIgnore, true, {"abc", "x"}, 0},
                                           DuplicateCase{dupAccept, true, {"abc", "ABC", "x"}, 1},
                                           DuplicateCase{dupError, true, {}, 0},
                                           DuplicateCase{dupIgnore, false, {"abc", "x", "ABC"}, 2},
                                           DuplicateCase{dupError, false, {"abc", "x", "ABC"}, 2}));

// 5000 adds drawn from 3000 keys in random case produce many equal keys, so the test checks order
// among equals as well as overall order.
TEST(StringList, LongSortedListsMatchASortedVector) {
  std::mt19937 random(11);
  auto list = Owned(TStringList::Create(dupAccept, true, false));
  Lines model;
  for (int i = 0; i < 5000; ++i) {
    String s = "k" + std::to_string(random() % 3000);
    if (random() % 2) s = UpperCase(s);
    list->Add(s);
    model.push_back(s);
  }
  // The list is stable among equals: equal keys keep the order they were added in.
  std::stable_sort(model.begin(), model.end(),
                   [](const String& a, const String& b) { return AnsiCompareText(a, b) < 0; });
  ASSERT_EQ(LinesOf(list.get()), model);
  // IndexOf on a sorted list must return the first of a run of equal keys: the line before it, if
  // any, sorts strictly lower.
  for (Integer i = 0; i < list->Count(); i += 37) {
    const Integer found = list->IndexOf(model[static_cast<size_t>(i)]);
    ASSERT_GE(found, 0);
    EXPECT_EQ(AnsiCompareText(model[static_cast<size_t>(found)], model[static_cast<size_t>(i)]), 0);
    EXPECT_TRUE(found == 0 || AnsiCompareText(model[static_cast<size_t>(found - 1)], model[static_cast<size_t>(i)]) < 0);
  }
  // Keys are drawn modulo 3000, so k3000 never occurs.
  EXPECT_EQ(list->IndexOf("k3000"), -1);
}

TEST(StringList, CustomSortOrdersByTheCallerAndSurvivesABadComparison) {
  auto list = NewList({"ccc", "a", "bb", "dddd", "e"});
  // The comparer gets the list and two indexes and returns a negative, zero or positive Integer;
  // returning the length difference orders lines by length.
  list->CustomSort([](TStringList* l, Integer i, Integer j) {
    return static_cast<Integer>(l->Strings(i).size()) - static_cast<Integer>(l->Strings(j).size());
  });
  EXPECT_EQ(LinesOf(list.get()), (Lines{"a", "e", "bb", "ccc", "dddd"}));

  Lines many;
  for (int i = 0; i < 300; ++i) many.push_back(std::to_string(i));
  auto big = NewList(many);
  std::mt19937 random(3);
  // A random, inconsistent comparer must not crash or lose lines, so only the set of 300 lines is
  // checked, not their order.
  big->CustomSort([&](TStringList*, Integer, Integer) { return static_cast<Integer>(random() % 3) - 1; });
  Lines after = LinesOf(big.get());
  std::sort(after.begin(), after.end());
  std::sort(many.begin(), many.end());
  EXPECT_EQ(after, many);  // same lines, in some order
  // A null comparer raises EStringListError.
  EXPECT_THROW(big->CustomSort(nullptr), EStringListError);
}

// ---- Change notices ------------------------------------------------------------------------

TEST(StringList, EveryChangeNotifiesOutsideAnUpdate) {
  // Add, SetStrings, Delete and the first Clear each send one OnChanging and one OnChange; a Clear
  // of an empty list sends none, so both counts are 4, not 5.
  auto list = NewList({"a"});
  ChangeLog log;
  log.Watch(list.get());
  list->Add("b");
  list->SetStrings(0, "c");
  list->Delete(0);
  list->Clear();
  list->Clear();  // already empty: no change
  EXPECT_EQ(log.changing, 4);
  EXPECT_EQ(log.change, 4);
}

// Between BeginUpdate and its matching EndUpdate, OnChanging fires once at the first change and
// OnChange once at the outermost EndUpdate, however many changes and nesting levels lie between.
TEST(StringList, NestedUpdatesNotifyOnceAtTheOutermostEnd) {
  auto list = NewList({"a"});
  ChangeLog log;
  log.Watch(list.get());
  list->BeginUpdate();
  list->Add("b");
  list->BeginUpdate();
  list->Delete(0);
  list->SetText("x\ny");
  list->EndUpdate();
  EXPECT_EQ(log.change, 0);
  EXPECT_EQ(log.changing, 1);
  list->EndUpdate();
  EXPECT_EQ(log.change, 1);
  EXPECT_EQ(log.changing, 1);
  list->EndUpdate();  // unbalanced: ignored
  // An update with only a lookup inside sends no OnChange at its end.
  list->BeginUpdate();
  list->IndexOf("x");
  list->EndUpdate();  // nothing changed
  EXPECT_EQ(log.change, 1);
  list->Add("z");     // counts again after the update
  EXPECT_EQ(log.change, 2);
}

// Each operation starts from a fresh two-line list and must send exactly one OnChanging and one
// OnChange, not one per line.
TEST(StringList, BulkOperationsNotifyOnce) {
  auto source = NewList({"x", "y", "z"});
  const std::vector<std::function<void(TStringList*)>> operations = {
      [&](TStringList* l) { l->Assign(source.get()); },
      [&](TStringList* l) { l->AddStrings(source.get()); },
      [](TStringList* l) { l->SetText("1\r\n2\r\n3"); },
      [](TStringList* l) { l->SetCommaText("1,2,3"); },
      [](TStringList* l) { l->SetDelimitedText("1,2"); },
      [](TStringList* l) { l->Sort(); },
  };
  for (const auto& operation : operations) {
    auto list = NewList({"b", "a"});
    ChangeLog log;
    log.Watch(list.get());
    operation(list.get());
    EXPECT_EQ(log.change, 1);
    EXPECT_EQ(log.changing, 1);
  }
}

// ---- Name=value lines ----------------------------------------------------------------------

TEST(StringList, NameValueLines) {
  // Lines split at the first =; a line without one has an empty name and an empty value, and a
  // line ending in = has an empty value, so Values cannot tell it from a missing name but
  // IndexOfName can.
  auto list = NewList({"Host=example.org", "Port=80", "plain", "Path=/a=b", "Empty="});
  EXPECT_EQ(list->Names(0), "Host");
  EXPECT_EQ(list->Names(2), "");
  EXPECT_EQ(list->ValueFromIndex(2), "");
  EXPECT_EQ(list->ValueFromIndex(3), "/a=b");  // split at the first separator
  EXPECT_EQ(list->Values("path"), "/a=b");
  EXPECT_EQ(list->Values("missing"), "");
  EXPECT_EQ(list->Values("Empty"), "");
  EXPECT_EQ(list->IndexOfName("empty"), 4);

  list->SetValues("PORT", "8080");          // replaces in place, with the given name
  list->SetValues("User", "me");            // appends
  list->SetValues("host", "");              // removes
  list->SetValues("absent", "");            // nothing to remove
  list->SetValueFromIndex(1, "");           // removes "plain"
  // After host goes, plain sits at index 1, which is why SetValueFromIndex(1, "") removes it: an
  // empty value deletes the whole line.
  EXPECT_EQ(LinesOf(list.get()), (Lines{"PORT=8080", "Path=/a=b", "Empty=", "User=me"}));
  // With a non-empty value, SetValueFromIndex keeps the name and rewrites only the part after the
  // separator.
  list->SetValueFromIndex(1, "/c");
  EXPECT_EQ(list->Strings(1), "Path=/c");
  // AddPair writes name, separator and value as one new line at the end, here index 4.
  list->AddPair("k", "v");
  EXPECT_EQ(list->Strings(4), "k=v");
}

TEST(StringList, TheNameValueSeparatorMayBeAnyCharacter) {
  // The literal is split in two so the hex escape cannot swallow the digit that follows.
  auto list = NewList({"a\xC2\xBB" "1", "b=2"});
  // Once the separator changes, = is an ordinary character, so b=2 has no name b; SetValues writes
  // the new separator.
  list->SetNameValueSeparator(U'\u00BB');
  EXPECT_EQ(list->Values("A"), "1");
  EXPECT_EQ(list->Values("b"), "");
  list->SetValues("c", "3");
  EXPECT_EQ(list->Strings(2), "c\xC2\xBB" "3");
}

// ---- Text ----------------------------------------------------------------------------------

TEST(StringList, TextEndsEveryLineWithTheLineBreak) {
  // Text puts LineBreak after every line, the last one too: an empty list gives an empty string, a
  // single empty line gives one break.
  EXPECT_EQ(NewList({"a", "", "b"})->Text(), "a\r\n\r\nb\r\n");
  EXPECT_EQ(NewList()->Text(), "");
  EXPECT_EQ(NewList({""})->Text(), "\r\n");
  auto list = NewList({"a", "b"});
  // SetLineBreak changes the string written after each line.
  list->SetLineBreak("|");
  EXPECT_EQ(list->Text(), "a|b|");
}

struct TextCase {
  const char* text;
  Lines lines;
};

class StringListSetText : public ::testing::TestWithParam<TextCase> {};

// With the default line break, SetText splits at CR LF, lone CR and lone LF, each one break; a
// trailing break adds no empty line, tabs and trailing spaces are kept, and the old content is
// replaced.
TEST_P(StringListSetText, SplitsAtCrLfAndCrLf) {
  auto list = NewList({"old"});
  list->SetText(GetParam().text);
  EXPECT_EQ(LinesOf(list.get()), GetParam().lines);
}

// "\n\r\n" is LF then CR LF, two breaks, giving two empty lines.
INSTANTIATE_TEST_SUITE_P(Cases, StringListSetText,
                         ::testing::Values(TextCase{"", {}}, TextCase{"a", {"a"}},
                                           TextCase{"a\r\nb\r\n", {"a", "b"}},
                                           TextCase{"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
                                           TextCase{"a\r\rb", {"a", "", "b"}},
                                           TextCase{"\n\r\n", {"", ""}},
                                           TextCase{"a\n\rb", {"a", "", "b"}},  // LF then CR: two breaks
                                           TextCase{"tab\there ", {"tab\there "}}));

// With a custom LineBreak, only that string splits: the LF inside b\nc stays in the line, and the
// final break adds no empty line.
TEST(StringList, AnOwnLineBreakSplitsAtItself) {
  auto list = NewList();
  list->SetLineBreak("<br>");
  list->SetText("a<br>b\nc<br>");
  EXPECT_EQ(LinesOf(list.get()), (Lines{"a", "b\nc"}));
}

// ---- Delimited text ------------------------------------------------------------------------

struct DelimitedCase {
  Lines items;
  Char delimiter;
  Char quote;
  bool strict;
  // Expected DelimitedText output; when quote is nonzero it is also parsed back to the items.
  const char* text;
};

class StringListDelimitedText : public ::testing::TestWithParam<DelimitedCase> {};

// Empty items and items holding the delimiter are quoted in both modes, with quote characters
// doubled inside; non-strict output also quotes items with spaces, while strict output leaves
// spaces and tabs bare but quotes line breaks.
TEST_P(StringListDelimitedText, QuotesOnlyWhatNeedsIt) {
  const DelimitedCase c = GetParam();
  auto list = NewList(c.items);
  list->SetDelimiter(c.delimiter);
  list->SetQuoteChar(c.quote);
  list->SetStrictDelimiter(c.strict);
  EXPECT_EQ(list->DelimitedText(), c.text);
  // A zero quote character cannot round-trip items holding the delimiter, such as c,d, so the
  // parse-back check is skipped.
  if (c.quote != 0) {
    auto back = NewList({"old"});
    back->SetDelimiter(c.delimiter);
    back->SetQuoteChar(c.quote);
    back->SetStrictDelimiter(c.strict);
    back->SetDelimitedText(c.text);
    EXPECT_EQ(LinesOf(back.get()), c.items);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringListDelimitedText,
    ::testing::Values(
        DelimitedCase{{"a", "b c", "d,e", "say \"hi\"", ""}, U',', U'"', false,
                      "a,\"b c\",\"d,e\",\"say \"\"hi\"\"\",\"\""},
        DelimitedCase{{"a", "b c", "d,e", " x "}, U',', U'"', true, "a,b c,\"d,e\", x "},
        DelimitedCase{{"line\r\nbreak", "tab\there"}, U';', U'\'', true, "'line\r\nbreak';tab\there"},
        DelimitedCase{{"it's", "x;y"}, U';', U'\'', false, "'it''s';'x;y'"},
        DelimitedCase{{""}, U',', U'"', true, "\"\""},
        DelimitedCase{{}, U',', U'"', false, ""},
        DelimitedCase{{"a b", "c,d", ""}, U',', 0, true, "a b,c,d,"},  // #0 never quotes
        DelimitedCase{{"x\xC2\xBBy", "z"}, U'\u00BB', U'\u2018', true, "\xE2\x80\x98x\xC2\xBBy\xE2\x80\x98\xC2\xBBz"}));

struct DelimitedParseCase {
  const char* text;
  bool strict;
  Lines items;
};

class StringListParseDelimited : public ::testing::TestWithParam<DelimitedParseCase> {};

// Default delimiter and quote apply. Non-strict parsing also splits at spaces and trims them,
// strict splits only at the delimiter; a quoted part joins the unquoted text after it, and an
// unterminated quote takes the rest.
TEST_P(StringListParseDelimited, ReadsWhatPeopleWrite) {
  auto list = NewList({"old"});
  list->SetStrictDelimiter(GetParam().strict);
  list->SetDelimitedText(GetParam().text);
  EXPECT_EQ(LinesOf(list.get()), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Cases, StringListParseDelimited,
                         ::testing::Values(DelimitedParseCase{"a b,c", false, {"a", "b", "c"}},
                                           DelimitedParseCase{"a b,c", true, {"a b", "c"}},
                                           DelimitedParseCase{"  a ,  b  ", false, {"a", "b"}},
                                           DelimitedParseCase{"a,,b", false, {"a", "", "b"}},
                                           DelimitedParseCase{"a,", true, {"a", ""}},
                                           DelimitedParseCase{"\"x\"y,z", true, {"xy", "z"}},
                                           DelimitedParseCase{"\"unterminated, still", true, {"unterminated, still"}},
                                           DelimitedParseCase{"", false, {}}));

// Any items survive a round trip through DelimitedText, strict or not, whatever the delimiter.
TEST(StringList, DelimitedTextRoundTripsAnyItems) {
  // The alphabet mixes characters the writer must quote or double with plain and multi-byte
  // letters and the empty string, so items can be empty, all whitespace or full of delimiters.
  const Lines alphabet = {"a", "Z", " ", "\t", ",", ";", "\"", "'", "\r", "\n", "\r\n", "|", "\xC3\xA9", "\xC2\xBB", ""};
  std::mt19937 random(5);
  const struct {
    Char delimiter, quote;
  } settings[] = {{U',', U'"'}, {U';', U'\''}, {U'\t', U'"'}, {U' ', U'"'}, {U'|', U'|' + 1}, {U'\u00BB', U'"'}};
  for (const auto& setting : settings) {
    for (bool strict : {false, true}) {
      for (int round = 0; round < 200; ++round) {
        // Each round builds 0 to 4 items of 0 to 3 alphabet entries each.
        Lines items(random() % 5);
        for (String& item : items)
          for (unsigned k = random() % 4; k > 0; --k) item += alphabet[random() % alphabet.size()];
        auto list = NewList(items);
        list->SetDelimiter(setting.delimiter);
        list->SetQuoteChar(setting.quote);
        list->SetStrictDelimiter(strict);
        const String text = list->DelimitedText();
        list->SetDelimitedText(text);
        ASSERT_EQ(LinesOf(list.get()), items) << "text [" << text << "] strict " << strict;
      }
    }
  }
}

// CommaText ignores the list's Delimiter, QuoteChar and StrictDelimiter, writing and reading with
// comma, double quote and non-strict splitting, so x y splits at the space; the settings still
// govern DelimitedText, which with quote 0 leaves z,w bare.
TEST(StringList, CommaTextUsesCommaAndDoubleQuoteWhateverTheSettings) {
  auto list = NewList({"a b", "c"});
  list->SetDelimiter(U';');
  list->SetQuoteChar(0);
  list->SetStrictDelimiter(true);
  EXPECT_EQ(list->CommaText(), "\"a b\",c");
  list->SetCommaText("x y,\"z,w\"");
  EXPECT_EQ(LinesOf(list.get()), (Lines{"x", "y", "z,w"}));
  EXPECT_EQ(list->Delimiter(), U';');
  EXPECT_EQ(list->DelimitedText(), "x;y;z,w");
}

// ---- Assign, Equals, classes ---------------------------------------------------------------

TEST(StringList, AssignCopiesLinesAndObjectsAndKeepsTheReceiversSettings) {
  // Assign replaces the old lines and copies object pointers, but the target keeps its own Sorted
  // setting, so the copied lines arrive sorted.
  int alive = 0;
  auto object = Owned(TTrackedItem::Create(&alive));
  auto source = NewList({"b", "a"});
  source->SetObjects(1, object.get());
  auto target = NewList({"old"});
  target->SetSorted(true);
  target->Assign(source.get());
  EXPECT_EQ(LinesOf(target.get()), (Lines{"a", "b"}));
  EXPECT_EQ(target->Objects(0), object.get());
  EXPECT_TRUE(target->Sorted());

  // A wide list accepts a narrow source, and Equals compares across the two kinds line by line.
  auto wide = Owned(TWideStringList::Create());
  wide->Assign(source.get());
  EXPECT_EQ(LinesOf(wide.get()), (Lines{"b", "a"}));
  EXPECT_TRUE(wide->Equals(source.get()));
  source->Assign(source.get());  // itself: nothing happens
  EXPECT_EQ(source->Count(), 2);
  // A null source raises EConvertError.
  EXPECT_THROW(source->Assign(nullptr), EConvertError);
}

TEST(StringList, AssignFromAnotherKindOfObjectRaises) {
  // A persistent object that is not a string list cannot be assigned from.
  class TNotAList : public TPersistent {};
  TNotAList other;
  EXPECT_THROW(NewList()->Assign(&other), EConvertError);
}

// Equals compares case-sensitively and requires the same count; a null argument gives false.
TEST(StringList, EqualsComparesLinesExactly) {
  auto a = NewList({"x", "y"});
  EXPECT_TRUE(a->Equals(NewList({"x", "y"}).get()));
  EXPECT_FALSE(a->Equals(NewList({"x", "Y"}).get()));
  EXPECT_FALSE(a->Equals(NewList({"x"}).get()));
  EXPECT_FALSE(a->Equals(nullptr));
}

// The list adds itself once, not endlessly, because the source lines are taken before the first
// add; a null source adds nothing, and an initializer list adds its items.
TEST(StringList, AddStringsCopiesFirstSoAListCanAddItself) {
  auto list = NewList({"a", "b"});
  list->AddStrings(list.get());
  list->AddStrings(nullptr);
  list->AddStrings({"c"});
  EXPECT_EQ(LinesOf(list.get()), (Lines{"a", "b", "a", "b", "c"}));
}

// Narrow and wide lists derive from separate bases, and class metadata gives names and parents;
// StaticClass()->Create makes an instance from the class reference, which is freed with Free.
TEST(StringList, WideAndNarrowListsAreDistinctClasses) {
  auto narrow = NewList();
  auto wide = Owned(TWideStringList::Create());
  EXPECT_TRUE(Is<TStrings>(narrow.get()));
  EXPECT_FALSE(Is<TWideStrings>(narrow.get()));
  EXPECT_TRUE(Is<TWideStrings>(wide.get()));
  EXPECT_FALSE(Is<TStrings>(wide.get()));
  EXPECT_EQ(narrow->ClassName(), "TStringList");
  EXPECT_EQ(wide->ClassName(), "TWideStringList");
  EXPECT_EQ(TStringList::StaticClass()->ClassParent(), TStrings::StaticClass());
  EXPECT_TRUE(TStrings::StaticClass()->InheritsFrom(TPersistent::StaticClass()));
  TObject* made = TWideStringList::StaticClass()->Create<TObject>();
  EXPECT_EQ(made->ClassName(), "TWideStringList");
  made->Free();
  // A sorted wide list also ignores case, so A sorts before b.
  wide->SetSorted(true);
  wide->Add("b");
  wide->Add("A");
  EXPECT_EQ(LinesOf(wide.get()), (Lines{"A", "b"}));
}

// ---- Owned objects -------------------------------------------------------------------------

TEST(StringList, OwnedObjectsAreFreedWhenTheirLinesGo) {
  // The list made with true owns its objects: deleting or clearing a line frees its object, moving
  // and exchanging do not, and SetObjects with nullptr takes an object out unfreed, leaving the
  // caller to free it.
  int alive = 0;
  {
    auto list = Owned(TStringList::Create(true));
    for (int i = 0; i < 5; ++i) list->AddObject(std::to_string(i), TTrackedItem::Create(&alive));
    list->Move(0, 4);         // moving frees nothing
    list->Exchange(0, 1);
    EXPECT_EQ(alive, 5);
    list->Delete(0);
    EXPECT_EQ(alive, 4);
    TObject* kept = list->Objects(0);
    list->SetObjects(0, nullptr);  // taking an object out
    list->Clear();
    // Five items, one deleted, one taken out: Clear freed the remaining three, leaving only the
    // taken-out one alive.
    EXPECT_EQ(alive, 1);
    kept->Free();
    list->AddObject("x", TTrackedItem::Create(&alive));
  }
  EXPECT_EQ(alive, 0);  // the last one went with the list
}

// ---- Enumeration ---------------------------------------------------------------------------

TEST(StringList, EnumeratorsRereadTheCount) {
  // MoveNext rereads Count, so deleting from the end shortens the loop: after a, d goes; after b,
  // c goes; the next MoveNext finds index 2 equal to Count and stops.
  auto list = NewList({"a", "b", "c", "d"});
  Lines seen;
  for (auto e = list->GetEnumerator(); e.MoveNext();) {
    seen.push_back(e.Current());
    if (list->Count() > 2) list->Delete(list->Count() - 1);
  }
  EXPECT_EQ(seen, (Lines{"a", "b"}));
}

// ---- Files and streams ---------------------------------------------------------------------

class StringListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the directory after the process id keeps parallel test processes apart; TearDown
    // deletes it with everything inside.
    FDir = std::filesystem::temp_directory_path() / ("vcl-strings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(FDir);
  }
  void TearDown() override { std::filesystem::remove_all(FDir); }
  String Path(const char* name) const { return (FDir / name).string(); }
  std::filesystem::path FDir;
};

// SaveToFile writes the UTF-8 byte order mark, then every line followed by CR LF, the last one
// included; LoadFromFile skips the mark and restores the same lines, empty one included.
TEST_F(StringListFiles, SaveWritesUtf8WithAByteOrderMarkAndLoadReadsItBack) {
  const String name = Path("lines.txt");
  auto list = NewList({"caf\xC3\xA9", "", "\xF0\x9F\x98\x80 smile"});
  list->SaveToFile(name);
  auto bytes = Owned(TMemoryStream::Create());
  bytes->LoadFromFile(name);
  EXPECT_EQ(String(static_cast<const char*>(bytes->Memory()), static_cast<size_t>(bytes->Size())),
            "\xEF\xBB\xBF" "caf\xC3\xA9\r\n\r\n\xF0\x9F\x98\x80 smile\r\n");
  auto back = NewList({"old"});
  back->LoadFromFile(name);
  EXPECT_TRUE(back->Equals(list.get()));
}

// A failed load raises EFOpenError whose message contains the path and leaves the old lines;
// saving into a missing directory raises EFCreateError.
TEST_F(StringListFiles, MissingOrUnwritableFilesRaiseNamingThem) {
  const String missing = Path("missing.txt");
  auto list = NewList({"kept"});
  try {
    list->LoadFromFile(missing);
    FAIL() << "no exception";
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message().find(missing), String::npos);
  }
  EXPECT_EQ(LinesOf(list.get()), (Lines{"kept"}));
  EXPECT_THROW(list->SaveToFile(Path("no/dir/x.txt")), EFCreateError);
}

struct EncodingCase {
  const char* name;
  String bytes;
  Lines lines;
};

class StringListEncodings : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(StringListEncodings, LoadFromStreamDetectsTheByteOrderMark) {
  // The four bytes before the data, with the position set past them, show that loading starts at
  // the current position, not the stream start.
  auto stream = Owned(TStringStream::Create("skip" + GetParam().bytes));
  stream->SetPosition(4);  // reads from the position
  auto list = NewList({"old"});
  list->LoadFromStream(stream.get());
  EXPECT_EQ(LinesOf(list.get()), GetParam().lines);
}

// The UTF-16 cases hold embedded zero bytes, so their String is built with an explicit length; the
// unpaired surrogate and the trailing odd byte both yield the same substitute bytes around a, and
// an empty stream empties the list.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringListEncodings,
    ::testing::Values(
        EncodingCase{"Utf8Bom", "\xEF\xBB\xBF" "a\xC3\xA9\r\nb", {"a\xC3\xA9", "b"}},
        EncodingCase{"Utf8Plain", "x\ny\n", {"x", "y"}},
        EncodingCase{"Utf16Le", String("\xFF\xFE" "a\0\xE9\0\n\0" "=\xD8\0\xDE", 12), {"a\xC3\xA9", "\xF0\x9F\x98\x80"}},
        EncodingCase{"Utf16Be", String("\xFE\xFF\0a\0\r\0\n\0b", 10), {"a", "b"}},
        EncodingCase{"Utf16LoneSurrogateAndOddByte", String("\xFF\xFE\0\xD8" "a\0" "b", 7),
                     {"\xEF\xBF\xBD" "a\xEF\xBF\xBD"}},
        EncodingCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<EncodingCase>& param) { return String(param.param.name); });

// Null streams raise EStreamError for load and save alike.
TEST(StringList, NullStreamsRaise) {
  auto list = NewList({"a"});
  EXPECT_THROW(list->LoadFromStream(nullptr), EStreamError);
  EXPECT_THROW(list->SaveToStream(nullptr), EStreamError);
}

}  // namespace
