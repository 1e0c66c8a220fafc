/*
 * Tests the pointer list TList and its descendants, along with TBits and AbstractError. Pointer
 * lists hold addresses from the slots array, so SlotsOf can turn a list back into slot indexes
 * (nil as -1) for comparison, and ListOf builds a new list that the caller must Free.
 * TRecordingList overrides Notify to log each notice a list sends, and TTracked adds its name to
 * freed when destroyed, so object-list tests can see which items died. Each of those tests clears
 * freed first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/AbstractError.h"
#include "platform/rtl/Lists.h"

using namespace vcl;

namespace {

// Eight ints whose addresses stay put for the whole run, so a pointer converts back to its index
// by subtraction.
int slots[8];  // stable addresses to keep in pointer lists
Pointer P(int i) { return &slots[i]; }

// Keeps a log of the notices a list sends.
class TRecordingList : public TList {
  VCL_CLASS(TRecordingList, TList)
 public:
  std::vector<std::string> Log;

 protected:
  void Notify(Pointer ptr, TListNotification action) override {
    // The names are indexed by the notification value, so they follow the order added, extracted,
    // deleted.
    static const char* names[] = {"added", "extracted", "deleted"};
    Log.push_back(std::string(names[action]) + " " + std::to_string(static_cast<int*>(ptr) - slots));
  }
};

// Shared across the object-list tests, so each of them clears it before it starts.
std::set<std::string> freed;

class TTracked : public TObject {
  VCL_CLASS(TTracked, TObject)
 public:
  explicit TTracked(std::string name) : Name(std::move(name)) {}
  // Adding the name to freed is the only way a test sees that an object was destroyed.
  ~TTracked() override { freed.insert(Name); }
  std::string Name;
};

// A distinct subclass, so FindInstanceOf can tell an exact class match from a match by descent.
class TOtherTracked : public TTracked {
  VCL_CLASS(TOtherTracked, TTracked)
 public:
  using TTracked::TTracked;
};

std::vector<int> SlotsOf(const TList& list) {
  std::vector<int> result;
  // Maps each item back to its slot index, with -1 for a nil.
  for (Pointer p : list) result.push_back(p ? static_cast<int>(static_cast<int*>(p) - slots) : -1);
  return result;
}

// Returns a new list in the given slot order; the caller must Free it.
TList* ListOf(std::initializer_list<int> indexes) {
  auto* list = TList::Create();
  for (int i : indexes) list->Add(P(i));
  return list;
}

}  // namespace

TEST(ListNotices, EveryPointerEnteringOrLeavingIsAnnouncedOnce) {
  auto* list = TRecordingList::Create();
  // The null pointer added here sends no notice, and neither does the null left behind by later
  // removals; the expected log holds only slot pointers.
  list->Add(P(0));
  list->Add(nullptr);
  list->Insert(0, P(1));
  // Replacing slot 0 with slot 2 at index 1 logs "deleted 0" then "added 2"; the repeat on the
  // next line sets the same pointer again and logs nothing.
  list->SetItems(1, P(2));
  list->SetItems(1, P(2));
  list->Extract(P(1));
  list->Remove(P(2));
  list->Add(P(3));
  list->Add(P(4));
  // The list is nil, 3, 4 at this point, so cutting it to two items drops only slot 4 and logs
  // "deleted 4".
  list->SetCount(2);
  list->Move(0, 1);  // moves announce nothing
  list->Exchange(0, 1);
  // Clear announces slot 3 but not the nil still at index 0.
  list->Clear();
  EXPECT_EQ(list->Log, (std::vector<std::string>{"added 0", "added 1", "deleted 0", "added 2", "extracted 1",
                                                 "deleted 2", "added 3", "added 4", "deleted 4", "deleted 3"}));
  EXPECT_EQ(list->Count(), 0);
  list->Free();
}

// Each case gets a fresh list of three, so Count is 3: index 3 is out of range for Items, SetItems
// and Delete but Insert(3) would be legal, which is why Insert is probed at 4.
TEST(ListIndexErrors, EveryOutOfRangeIndexRaisesWithTheIndex) {
  struct Case {
    const char* what;
    std::function<void(TList*)> call;
    const char* message;
  };
  const Case cases[] = {
      {"Items(-1)", [](TList* l) { l->Items(-1); }, "List index out of bounds (-1)"},
      {"Items(Count)", [](TList* l) { l->Items(3); }, "List index out of bounds (3)"},
      {"SetItems", [](TList* l) { l->SetItems(3, nullptr); }, "List index out of bounds (3)"},
      {"Insert beyond Count", [](TList* l) { l->Insert(4, nullptr); }, "List index out of bounds (4)"},
      {"Insert(-1)", [](TList* l) { l->Insert(-1, nullptr); }, "List index out of bounds (-1)"},
      {"Delete", [](TList* l) { l->Delete(3); }, "List index out of bounds (3)"},
      {"Exchange", [](TList* l) { l->Exchange(0, -2); }, "List index out of bounds (-2)"},
      {"Move from", [](TList* l) { l->Move(5, 0); }, "List index out of bounds (5)"},
      {"Move to", [](TList* l) { l->Move(0, 3); }, "List index out of bounds (3)"},
      {"SetCount(-1)", [](TList* l) { l->SetCount(-1); }, "List count out of bounds (-1)"},
      {"SetCount(huge)", [](TList* l) { l->SetCount(MaxInt); }, "List count out of bounds (2147483647)"},
      {"SetCapacity below Count", [](TList* l) { l->SetCapacity(2); }, "List capacity out of bounds (2)"},
  };
  // Both the exception's message and the unchanged contents are checked for every case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TList* list = ListOf({0, 1, 2});
    try {
      c.call(list);
      ADD_FAILURE() << "no exception";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_EQ(SlotsOf(*list), (std::vector<int>{0, 1, 2}));  // a failed call changes nothing
    list->Free();
  }
  auto* empty = TList::Create();
  EXPECT_THROW(empty->First(), EListError);
  EXPECT_THROW(empty->Last(), EListError);
  empty->Free();
}

// Move removes the item and then inserts it at the target index: Move(3, 1) on 0 1 2 3 takes out 3
// and puts it before 1, giving 0 3 1 2.
TEST(ListOrder, MoveExchangeInsertAndPack) {
  struct Case {
    const char* what;
    std::function<void(TList*)> call;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"Move forward", [](TList* l) { l->Move(0, 3); }, {1, 2, 3, 0}},
      {"Move back", [](TList* l) { l->Move(3, 1); }, {0, 3, 1, 2}},
      {"Move in place", [](TList* l) { l->Move(2, 2); }, {0, 1, 2, 3}},
      {"Exchange", [](TList* l) { l->Exchange(0, 3); }, {3, 1, 2, 0}},
      {"Insert at Count appends", [](TList* l) { l->Insert(4, P(5)); }, {0, 1, 2, 3, 5}},
      {"Insert shifts up", [](TList* l) { l->Insert(1, P(5)); }, {0, 5, 1, 2, 3}},
      {"Grow adds nil, Pack drops it",
       [](TList* l) {
         // Growing from 4 to 6 appends two nils; item 5 is then set, so Pack has a single nil at
         // index 4 to remove, and 7 closes up behind 3.
         l->SetCount(6);
         l->SetItems(5, P(7));
         l->Pack();
       },
       {0, 1, 2, 3, 7}},
      {"IndexOf by identity", [](TList* l) { l->Delete(l->IndexOf(P(2))); }, {0, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TList* list = ListOf({0, 1, 2, 3});
    c.call(list);
    EXPECT_EQ(SlotsOf(*list), c.expected);
    list->Free();
  }
}

// The comparator gives the difference of the two slot parities, so any even item sorts before any
// odd one, and only stability keeps 6 4 2 0 and 7 5 3 1 in their starting order.
TEST(ListSort, IsStableAndSurvivesBadComparisons) {
  // Items 0..7 sorted by parity: evens first, each group keeping its order.
  TList* list = ListOf({7, 6, 5, 4, 3, 2, 1, 0});
  list->Sort([](Pointer a, Pointer b) -> Integer {
    return static_cast<Integer>((static_cast<int*>(a) - slots) % 2) - static_cast<Integer>((static_cast<int*>(b) - slots) % 2);
  });
  EXPECT_EQ(SlotsOf(*list), (std::vector<int>{6, 4, 2, 0, 7, 5, 3, 1}));

  // A comparison that answers at random keeps every item: only the order is odd.
  unsigned seed = 12345;
  // A linear congruential step makes each answer -1, 0 or 1 with no consistency between calls; the
  // test checks only that every slot survives the sort.
  list->SortList([&](Pointer, Pointer) -> Integer {
    seed = seed * 1103515245u + 12345u;
    return static_cast<Integer>((seed >> 16) % 3) - 1;
  });
  std::vector<int> shuffled = SlotsOf(*list);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

  // A comparison that raises leaves the list as it was.
  const std::vector<int> before = SlotsOf(*list);
  // The comparator raises on its fifth call, partway through the sort, and the contents must still
  // equal the snapshot taken before.
  int calls = 0;
  EXPECT_THROW(list->SortList([&](Pointer, Pointer) -> Integer {
    if (++calls == 5) throw EConvertError("stop");
    return -1;
  }),
               EConvertError);
  EXPECT_EQ(SlotsOf(*list), before);
  // A null comparison raises EListError instead of being called.
  EXPECT_THROW(list->Sort(nullptr), EListError);
  list->Free();
}

// SetCapacity can cut capacity down to Count exactly, and Clear drops it to zero.
TEST(ListCapacity, GrowsAndShrinksButNeverBelowCount) {
  TList* list = ListOf({0, 1});
  list->SetCapacity(100);
  EXPECT_GE(list->Capacity(), 100);
  list->SetCapacity(2);
  EXPECT_EQ(list->Capacity(), 2);
  EXPECT_EQ(SlotsOf(*list), (std::vector<int>{0, 1}));
  list->Clear();
  EXPECT_EQ(list->Capacity(), 0);
  list->Free();
}

// Six owned objects a to f; keep points at f so it can be extracted later and freed by hand at the
// end of the test.
TEST(ObjectList, FreesWhatItDeletesButNotWhatItHandsOut) {
  freed.clear();
  auto* list = TObjectList::Create();
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) list->Add(TTracked::Create(name));
  auto* keep = static_cast<TTracked*>(list->Items(5));

  list->Delete(0);                            // a
  // Remove returns the index the item had, 0 here, and an owning list frees b.
  EXPECT_EQ(list->Remove(list->Items(0)), 0); // b
  // Overwriting an owned item through SetItems frees the old one, c.
  list->SetItems(0, TTracked::Create("x"));   // c replaced
  // Extract hands f back without freeing it, so freed holds only a, b and c afterwards.
  EXPECT_EQ(list->Extract(keep), keep);       // f handed out, alive
  EXPECT_EQ(freed, (std::set<std::string>{"a", "b", "c"}));

  list->Insert(0, TTracked::Create("y"));     // y x d e: later items move up
  EXPECT_EQ(static_cast<TTracked*>(list->Items(1))->Name, "x");
  EXPECT_EQ(static_cast<TTracked*>(list->Items(3))->Name, "e");
  // The list is y x d e, so cutting it to three items frees only e.
  list->SetCount(3);                          // e
  EXPECT_TRUE(freed.count("e"));
  list->Free();                               // y x d
  EXPECT_EQ(freed, (std::set<std::string>{"a", "b", "c", "d", "e", "x", "y"}));
  keep->Free();
}

// Create(false) makes a list that does not own its items: Delete, and Free with a still inside,
// leave a alive for the test to free.
TEST(ObjectList, WithoutOwnershipFreesNothing) {
  freed.clear();
  auto* a = TTracked::Create("a");
  auto* list = TObjectList::Create(false);
  list->Add(a);
  list->Delete(0);
  list->Add(a);
  list->Free();
  EXPECT_TRUE(freed.empty());
  a->Free();
}

// Plain delete, not Free, still frees the owned item a; the typed list's First returns a TTracked
// pointer, so Name is read without a cast.
TEST(ObjectList, DeletedWithoutFreeStillFreesItsObjects) {
  freed.clear();
  auto* list = TObjectListOf<TTracked>::Create();
  list->Add(TTracked::Create("a"));
  EXPECT_EQ(list->First()->Name, "a");
  delete list;
  EXPECT_EQ(freed, (std::set<std::string>{"a"}));
}

// The list holds a TTracked, a nil and a TOtherTracked; the third argument is the index the search
// starts from.
TEST(ObjectList, FindInstanceOfExactOrByDescent) {
  freed.clear();
  auto* list = TObjectList::Create();
  list->Add(TTracked::Create("a"));
  list->Add(nullptr);
  list->Add(TOtherTracked::Create("b"));
  EXPECT_EQ(list->FindInstanceOf(TOtherTracked::StaticClass()), 2);
  // With exact matching from index 1, the nil is passed over and b is a descendant, not a TTracked
  // itself, so nothing is found.
  EXPECT_EQ(list->FindInstanceOf(TTracked::StaticClass(), true, 1), -1);
  // When descendants count, b at index 2 matches TTracked.
  EXPECT_EQ(list->FindInstanceOf(TTracked::StaticClass(), false, 1), 2);
  list->Free();
}

// TListOf<int> stores int pointers; First and IndexOf take and return int* with no cast.
TEST(TypedList, HandsBackTheItemType) {
  int a = 1, b = 2;
  auto* list = TListOf<int>::Create();
  list->Add(&a);
  list->Insert(0, &b);
  EXPECT_EQ(*list->First(), 2);
  EXPECT_EQ(list->IndexOf(&a), 1);
  list->Free();
}

// Setting bits 0 to 69 grows Size to 70, and with none clear OpenBit returns the size itself.
TEST(Bits, GrowOnDemandAndFindTheLowestClearBit) {
  auto* bits = TBits::Create();
  EXPECT_EQ(bits->Size(), 0);
  EXPECT_EQ(bits->OpenBit(), 0);
  for (int i = 0; i < 70; ++i) bits->SetBits(i, true);
  EXPECT_EQ(bits->Size(), 70);
  EXPECT_EQ(bits->OpenBit(), 70);  // all set: the size
  bits->SetBits(65, false);
  // Bit 65 is in the second 64-bit word, so the search for a clear bit has to cross the word
  // boundary to find it.
  EXPECT_EQ(bits->OpenBit(), 65);  // across a word boundary
  bits->SetBits(3, false);
  EXPECT_EQ(bits->OpenBit(), 3);
  EXPECT_FALSE(bits->Bits(3));
  EXPECT_TRUE(bits->Bits(64));

  // Writing bit 200 grows the set to 201 bits, and the new bits in between read false.
  bits->SetBits(200, false);  // growing reads false
  EXPECT_EQ(bits->Size(), 201);
  EXPECT_FALSE(bits->Bits(150));

  // Shrinking forgets the cut bits: growing again does not bring them back.
  bits->SetSize(10);
  // The regrown bits 10 to 69 read false, so the 64 set earlier is gone; bit 3, cleared before the
  // cut, stays the lowest clear bit.
  bits->SetSize(70);
  EXPECT_FALSE(bits->Bits(64));
  EXPECT_EQ(bits->OpenBit(), 3);
  bits->Free();
}

// Bits(8) on a size-8 set raises instead of growing, unlike SetBits; a failed SetSize(-5) leaves
// Size at 8.
TEST(Bits, BadIndexesRaise) {
  auto* bits = TBits::Create();
  bits->SetSize(8);
  EXPECT_THROW(bits->SetBits(-1, true), EBitsError);
  EXPECT_THROW(bits->Bits(-1), EBitsError);
  EXPECT_THROW(bits->Bits(8), EBitsError);
  EXPECT_THROW(bits->SetSize(-5), EBitsError);
  EXPECT_EQ(bits->Size(), 8);
  bits->Free();
}

TEST(AbstractMethods, RaiseEAbstractError) {
  struct TBase {
    virtual ~TBase() = default;
    // AbstractError raises EAbstractError, so Value never returns normally.
    virtual int Value() { AbstractError(); }
  } base;
  EXPECT_THROW(base.Value(), EAbstractError);
}
