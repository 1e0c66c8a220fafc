/*
 * Tests TCollection and TCollectionItem through TLogCollection, whose Update and Notify overrides
 * append a line to Log for each call, so every test can compare exact notice sequences. Items are
 * TNamedItem objects whose one-letter Names spell the collection's order through Names(). Their
 * Built field is read inside Notify to show that AfterConstruction ran before an item was
 * announced. CollectionOf builds a collection from a string, then clears Log so that only the
 * test's own changes appear.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Collections.h"
#include "platform/rtl/Component.h"

using namespace vcl;

namespace {

class TNamedItem : public TCollectionItem {
  VCL_CLASS(TNamedItem, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  std::string Name;
  std::string Built;  // set in AfterConstruction: shows the item was whole when announced

  // Notify prints Built, so "added yes" proves that Add announces an item only after its
  // construction finished.
  void AfterConstruction() override {
    Built = "yes";
    inherited::AfterConstruction();
  }
  // Copies only Name and reports a change to this item alone. The SetItems case therefore logs
  // "update c", not "update all".
  void Assign(TPersistent* source) override {
    if (auto* item = dynamic_cast<TNamedItem*>(source)) {
      Name = item->Name;
      Changed(false);
      return;
    }
    inherited::Assign(source);
  }
  void Rename(const std::string& value) {
    Name = value;
    Changed(false);
  }

 protected:
  // With an empty Name, the inherited display name is used, which the standalone test shows is the
  // class name.
  String GetDisplayName() override { return Name.empty() ? inherited::GetDisplayName() : Name; }
};

class TFailingItem : public TNamedItem {
  VCL_CLASS(TFailingItem, TNamedItem)
 public:
  // Throws from the constructor. The test shows that Add then leaves no item and logs no notice.
  explicit TFailingItem(TCollection* collection) : TNamedItem(collection) { throw EConvertError("no"); }
};

class TOtherItem : public TCollectionItem {
  VCL_CLASS(TOtherItem, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
};

// Logs Update and Notify calls, naming items by their Name.
class TLogCollection : public TOwnedCollection {
  VCL_CLASS(TLogCollection, TOwnedCollection)
 public:
  explicit TLogCollection(TClass itemClass = TNamedItem::StaticClass(), TPersistent* owner = nullptr)
      : TOwnedCollection(owner, itemClass) {}
  std::vector<std::string> Log;

  TNamedItem* AddNamed(const std::string& name) {
    // The static_cast assumes the collection's item class is TNamedItem or one of its descendants.
    auto* item = static_cast<TNamedItem*>(Add());
    item->Name = name;
    return item;
  }
  TNamedItem* At(Integer i) const { return static_cast<TNamedItem*>(Items(i)); }
  std::string Names() const {
    std::string result;
    for (TCollectionItem* item : *this) result += static_cast<TNamedItem*>(item)->Name;
    return result;
  }

 protected:
  void Update(TCollectionItem* item) override {
    // A null item means the whole collection changed.
    Log.push_back(item ? "update " + static_cast<TNamedItem*>(item)->Name : "update all");
  }
  void Notify(TCollectionItem* item, TCollectionNotification action) override {
    // Indexed by the action value, so this order must match the TCollectionNotification
    // enumerators: added, extracting, deleting.
    static const char* names[] = {"added", "extracting", "deleting"};
    auto* named = dynamic_cast<TNamedItem*>(item);  // the whole item, not a half-built base
    Log.push_back(std::string(names[action]) + " " + (named ? named->Built + named->Name : "?"));
  }
};

// Items get IDs 0, 1, 2 and so on in string order. The caller frees the collection.
TLogCollection* CollectionOf(const std::string& names) {
  auto* coll = TLogCollection::Create();
  for (char c : names) coll->AddNamed(std::string(1, c));
  coll->Log.clear();
  return coll;
}

}  // namespace

// Trace: the rename gives xbc, moving b gives xcb, Delete(0) removes x, Add appends an unnamed
// item, and Exchange gives b, c, unnamed. Notify fires at once, but Update waits for the outermost
// EndUpdate.
TEST(CollectionUpdates, OneUpdateOfAllItemsAtTheEndOfTheOutermostUpdateOnly) {
  TLogCollection* coll = CollectionOf("abc");
  coll->BeginUpdate();
  coll->BeginUpdate();
  coll->At(0)->Rename("x");
  coll->At(1)->SetIndex(2);
  coll->Delete(0);
  coll->Add();
  coll->Exchange(0, 1);
  coll->EndUpdate();
  EXPECT_EQ(coll->UpdateCount(), 1);
  EXPECT_EQ(coll->Log, (std::vector<std::string>{"deleting yesx", "added yes"}));  // notices, no updates
  coll->Log.clear();
  coll->EndUpdate();
  EXPECT_EQ(coll->Log, (std::vector<std::string>{"update all"}));
  // An extra EndUpdate neither goes below 0 nor sends another update.
  coll->EndUpdate();  // unbalanced: ignored
  EXPECT_EQ(coll->UpdateCount(), 0);
  EXPECT_EQ(coll->Log.size(), 1u);

  // Outside updates each change reports at once: one item, or all of them.
  coll->Log.clear();
  // b becomes q and reports itself. SetDisplayName also reports, but GetDisplayName reads Name, so
  // "ignored" never shows. Clear then deletes from the last item to the first: the unnamed item,
  // c, q.
  coll->At(0)->Rename("q");
  coll->At(0)->SetDisplayName("ignored");
  coll->Clear();
  EXPECT_EQ(coll->Log, (std::vector<std::string>{"update q", "update q", "deleting yes", "deleting yesc", "deleting yesq",
                                                 "update all"}));
  coll->Free();
}

// A standalone item has index -1 and its class name as its name path. Joining a collection later
// gives it the next ID, 2, after a = 0 and b = 1.
TEST(CollectionItems, CreatedWithoutACollectionStandAloneAndJoinLater) {
  auto* item = TNamedItem::Create(nullptr);
  EXPECT_EQ(item->Collection(), nullptr);
  EXPECT_EQ(item->Index(), -1);
  EXPECT_EQ(item->GetOwner(), nullptr);
  EXPECT_EQ(item->GetNamePath(), "TNamedItem");
  EXPECT_EQ(item->DisplayName(), "TNamedItem");
  item->SetIndex(3);  // no collection: nothing to move
  item->Rename("solo");

  TLogCollection* coll = CollectionOf("ab");
  item->SetCollection(coll);
  EXPECT_EQ(coll->Log, (std::vector<std::string>{"added yessolo", "update all"}));
  EXPECT_EQ(item->Index(), 2);
  EXPECT_EQ(item->ID(), 2);
  EXPECT_EQ(coll->FindItemID(2), item);

  coll->Log.clear();
  // Leaving a collection without being freed is reported as extracting, not deleting.
  item->SetCollection(nullptr);
  EXPECT_EQ(coll->Log, (std::vector<std::string>{"extracting yessolo", "update all"}));
  EXPECT_EQ(coll->Count(), 2);
  item->Free();
  coll->Free();
}

// Each case removes the item at from and reinserts it at to. For example, 1 to 3 turns abcde into
// acde and then acdbe. A move to the same index logs nothing.
TEST(CollectionItems, IndexSetterMovesTheItemAndShiftsTheOthers) {
  struct Case {
    Integer from, to;
    const char* expected;
  };
  const Case cases[] = {{0, 4, "bcdea"}, {4, 0, "eabcd"}, {1, 3, "acdbe"}, {3, 1, "adbce"}, {2, 2, "abcde"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
    TLogCollection* coll = CollectionOf("abcde");
    std::vector<Integer> ids;
    for (TCollectionItem* item : *coll) ids.push_back(item->ID());
    TNamedItem* moved = coll->At(c.from);
    moved->SetIndex(c.to);
    EXPECT_EQ(coll->Names(), c.expected);
    EXPECT_EQ(moved->Index(), c.to);
    EXPECT_EQ(coll->Log, c.from == c.to ? std::vector<std::string>{} : std::vector<std::string>{"update all"});
    for (TCollectionItem* item : *coll) {  // IDs travel with their items
      const char name = static_cast<TNamedItem*>(item)->Name[0];
      EXPECT_EQ(item->ID(), ids[static_cast<size_t>(name - 'a')]);
    }
    coll->Free();
  }
  TLogCollection* coll = CollectionOf("abc");
  // Valid indexes run from 0 to Count - 1, so 3 and -1 are refused and the order is unchanged.
  EXPECT_THROW(coll->At(0)->SetIndex(3), EListError);
  EXPECT_THROW(coll->At(0)->SetIndex(-1), EListError);
  EXPECT_EQ(coll->Names(), "abc");
  coll->Move(2, 0);
  EXPECT_EQ(coll->Names(), "cab");
  coll->Free();
}

TEST(CollectionItems, IdsAreUniqueAndSurviveDeletionsAndMoves) {
  TLogCollection* coll = CollectionOf("abcd");
  // IDs come from a counter that never reuses a value. After a = 0 to d = 3, e gets 4 even though
  // 1 is free.
  coll->Delete(1);                      // b (ID 1) goes; its ID is not given again
  TNamedItem* e = coll->AddNamed("e");  // ID 4
  EXPECT_EQ(e->ID(), 4);
  e->SetIndex(0);
  EXPECT_EQ(coll->FindItemID(4), e);
  EXPECT_EQ(coll->FindItemID(1), nullptr);
  EXPECT_EQ(coll->FindItemID(3)->DisplayName(), "d");
  // Resets the counter, so the next item gets 0 again.
  coll->ClearAndResetID();
  EXPECT_EQ(coll->AddNamed("f")->ID(), 0);
  coll->Free();
}

TEST(CollectionItems, AddCreatesThroughTheItemClassAndAnnouncesTheWholeItem) {
  auto* coll = TLogCollection::Create(TNamedItem::StaticClass());
  TCollectionItem* item = coll->Add();
  EXPECT_EQ(item->ClassType(), TNamedItem::StaticClass());
  EXPECT_EQ(item->Collection(), coll);
  EXPECT_EQ(coll->Log, (std::vector<std::string>{"added yes", "update all"}));

  coll->Log.clear();
  TCollectionItem* first = coll->Insert(0);
  EXPECT_EQ(coll->Items(0), first);
  // Insert accepts positions from 0 to Count. Count is 2 here, so 3 is refused and nothing is
  // added.
  EXPECT_THROW(coll->Insert(3), EListError);
  EXPECT_EQ(coll->Count(), 2);
  coll->Free();
}

TEST(CollectionItems, AFailingItemConstructorLeavesTheCollectionAsItWas) {
  auto* coll = TLogCollection::Create(TFailingItem::StaticClass());
  EXPECT_THROW(coll->Add(), EConvertError);
  EXPECT_EQ(coll->Count(), 0);
  EXPECT_TRUE(coll->Log.empty());
  coll->Free();
}

TEST(CollectionItems, FreeingAnItemTakesItOutWithTheDeletingNotice) {
  TLogCollection* coll = CollectionOf("abc");
  coll->At(1)->Free();
  EXPECT_EQ(coll->Names(), "ac");
  EXPECT_EQ(coll->Log, (std::vector<std::string>{"deleting yesb", "update all"}));
  // Plain delete removes the entry just as Free does.
  delete coll->At(0);  // even without Free the collection keeps no dangling entry
  EXPECT_EQ(coll->Names(), "c");
  coll->Free();
}

TEST(CollectionItems, MovingBetweenCollectionsGivesANewId) {
  TLogCollection* from = CollectionOf("ab");
  TLogCollection* to = CollectionOf("xyz");
  TNamedItem* a = from->At(0);
  a->SetCollection(to);
  EXPECT_EQ(from->Names(), "b");
  EXPECT_EQ(to->Names(), "xyza");
  // The ID comes from the destination's counter: x, y and z hold 0 to 2, so a gets 3.
  EXPECT_EQ(a->ID(), 3);
  EXPECT_EQ(from->Log, (std::vector<std::string>{"extracting yesa", "update all"}));
  EXPECT_EQ(to->Log, (std::vector<std::string>{"added yesa", "update all"}));
  from->Free();
  to->Free();
}

TEST(CollectionItems, OnlyItemsOfTheItemClassMayJoin) {
  TLogCollection* coll = CollectionOf("a");
  // TOtherItem is not a TNamedItem, so both creating it in the collection and joining it later
  // throw. The item stays standalone.
  EXPECT_THROW(TOtherItem::Create(coll), EListError);
  EXPECT_EQ(coll->Names(), "a");
  auto* other = TOtherItem::Create(nullptr);
  EXPECT_THROW(other->SetCollection(coll), EListError);
  EXPECT_EQ(other->Collection(), nullptr);
  other->Free();
  // The item class must be a TCollectionItem class; a component class or nullptr is refused.
  EXPECT_THROW(TCollection::Create(TComponent::StaticClass()), EInvalidOperation);
  EXPECT_THROW(TCollection::Create(nullptr), EInvalidOperation);
  coll->Free();
}

TEST(CollectionAssign, CopiesItemByItemInOneUpdate) {
  TLogCollection* source = CollectionOf("abc");
  TLogCollection* dest = CollectionOf("xy");
  dest->Assign(source);
  EXPECT_EQ(dest->Names(), "abc");
  // Existing items are deleted from the last (y, then x), and new ones are announced before Assign
  // copies their Name. All of this happens under one "update all".
  EXPECT_EQ(dest->Log, (std::vector<std::string>{"deleting yesy", "deleting yesx", "added yes", "added yes",
                                                 "added yes", "update all"}));

  dest->Assign(dest);  // assigning itself keeps the items
  EXPECT_EQ(dest->Names(), "abc");

  dest->Log.clear();
  // Replaces item 1's contents through Assign rather than swapping in the source item.
  dest->SetItems(1, source->At(2));  // the Items setter copies through Assign
  EXPECT_EQ(dest->Names(), "acc");
  EXPECT_EQ(dest->Log, (std::vector<std::string>{"update c"}));

  auto* component = TComponent::Create(nullptr);
  EXPECT_THROW(dest->Assign(component), EConvertError);
  component->Free();
  source->Free();
  dest->Free();
}

// Each bad index throws EListError and leaves the items as they were.
TEST(CollectionAccess, IndexErrorsRaise) {
  TLogCollection* coll = CollectionOf("ab");
  const std::function<void()> calls[] = {
      [&] { coll->Items(-1); },   [&] { coll->Items(2); },          [&] { coll->Delete(2); },
      [&] { coll->Exchange(0, 2); }, [&] { coll->SetItems(5, nullptr); }, [&] { coll->Move(-1, 0); },
  };
  for (const auto& call : calls) EXPECT_THROW(call(), EListError);
  EXPECT_EQ(coll->Names(), "ab");
  coll->Free();
}

TEST(CollectionAccess, EnumeratorsWalkInOrderAndStopSafely) {
  TLogCollection* coll = CollectionOf("abc");
  TCollectionEnumerator* e = coll->GetEnumerator();
  std::string walked;
  while (e->MoveNext()) walked += static_cast<TNamedItem*>(e->Current())->Name;
  // A finished enumerator keeps answering false.
  EXPECT_FALSE(e->MoveNext());
  e->Free();
  EXPECT_EQ(walked, "abc");

  walked.clear();
  for (TCollectionItem* item : *coll) {  // deleting on the way ends the walk early, safely
    walked += static_cast<TNamedItem*>(item)->Name;
    // Deleting c while at a leaves two items, so the walk ends after b.
    if (item->Index() == 0) coll->Delete(2);
  }
  EXPECT_EQ(walked, "ab");
  coll->Free();
}

TEST(CollectionNames, PathsRunThroughTheOwner) {
  auto* grid = TComponent::Create(nullptr);
  grid->SetName("Grid1");
  auto* coll = TLogCollection::Create(TNamedItem::StaticClass(), grid);
  coll->AddNamed("a");
  coll->AddNamed("b");
  EXPECT_EQ(coll->Owner(), grid);
  EXPECT_EQ(coll->At(1)->GetOwner(), coll);
  // Without a property name the path is only the class name. Once set, the item path reads
  // Owner.Prop[index].
  EXPECT_EQ(coll->GetNamePath(), "TLogCollection");  // the owner's property is not known yet
  coll->SetPropName("Columns");
  EXPECT_EQ(coll->At(1)->GetNamePath(), "Grid1.Columns[1]");
  coll->Free();
  grid->Free();
}

TEST(CollectionDestroyedHook, HearsOfEveryDestroyedItemWhileItIsWhole) {
  std::vector<std::string> heard;
  // The hook sees each item before it is torn down. The log shows whether the item was still in a
  // collection at that point.
  auto previous = SetCollectionItemDestroyedHook([&](TCollectionItem* item) {
    heard.push_back(static_cast<TNamedItem*>(item)->Name + (item->Collection() ? " in" : " alone"));
  });
  TLogCollection* coll = CollectionOf("abcd");
  coll->Delete(0);
  coll->At(0)->Free();
  auto* alone = TNamedItem::Create(nullptr);
  alone->Name = "z";
  alone->Free();
  coll->Log.clear();
  coll->Free();  // frees the rest, asking for no updates while it dies
  // Trace: a is deleted, b is freed directly, and z is freed standalone. Freeing the collection
  // then frees d before c, from the last item, while each is still in it.
  EXPECT_EQ(heard, (std::vector<std::string>{"a in", "b in", "z alone", "d in", "c in"}));
  // The old hook is put back, because the test's lambda captures the local heard vector.
  EXPECT_TRUE(SetCollectionItemDestroyedHook(std::move(previous)));
}
