// ScanBookmarks: the records of a list of bookmarks visited where they are, in the list's order,
// in the memory, client and query datasets; the cursor and the data links see nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "tests/platform/db/DbTestSupport.h"

using namespace dbtest;

namespace {

// The same six records (ID 1..6, Name "P1".."P6") in each kind of dataset.
struct ScanSources {
  Owned<TMemoryDataSet> Memory{MakePeople({{1, "P1", 1}, {2, "P2", 2}, {3, "P3", 3}, {4, "P4", 4}, {5, "P5", 5}, {6, "P6", 6}})};
  Owned<TClientDataSet> Client{TClientDataSet::Create(nullptr)};
  Owned<TADOConnection> Connection{TADOConnection::Create(nullptr)};
  // Each of the two queries reads its own table; ServerQuery alone is switched to a server-side
  // cursor before opening.
  Owned<TADOQuery> Query{TADOQuery::Create(nullptr)};
  Owned<TADOQuery> ServerQuery{TADOQuery::Create(nullptr)};

  ScanSources() {
    Client->FieldDefs()->Add("ID", ftInteger);
    Client->FieldDefs()->Add("Name", ftString, 20);
    Client->CreateDataSet();
    for (int i = 1; i <= 6; ++i) Client->AppendRecord({Variant(i), Variant(String("P") + IntToStr(i))});
    Client->First();
    Connection->SetConnectionString(":memory:");
    Connection->Open();
    // A table per query: each deletes a record of its own.
    for (const char* table : {"people", "people2"})
      Connection->Database().Execute(
          String("CREATE TABLE ") + table + " (ID INTEGER PRIMARY KEY, Name VARCHAR(20));" + "INSERT INTO " + table +
          " VALUES (1, 'P1'), (2, 'P2'), (3, 'P3'), (4, 'P4'), (5, 'P5'), (6, 'P6');");
    Query->SQL()->SetText("SELECT ID, Name FROM people ORDER BY ID");
    ServerQuery->SQL()->SetText("SELECT ID, Name FROM people2 ORDER BY ID");
    for (TADOQuery* query : {Query.get(), ServerQuery.get()}) query->SetConnection(Connection.get());
    ServerQuery->SetCursorLocation(clUseServer);
    Query->Open();
    ServerQuery->Open();
  }
  // The name goes into each failure message, so a failing case shows which kind of dataset it came
  // from.
  std::vector<std::pair<const char*, TDataSet*>> All() {
    return {{"memory", Memory.get()}, {"client", Client.get()}, {"query", Query.get()}, {"server query", ServerQuery.get()}};
  }
};

// Moves the cursor, so callers set the current record only after taking their marks.
TBookmark MarkOf(TDataSet* ds, int id) {
  EXPECT_TRUE(ds->Locate("ID", Variant(id), {}));
  return ds->Bookmark();
}

// The visited records as "index:ID".
std::vector<std::string> Visit(TDataSet* ds, const std::vector<TBookmark>& marks, size_t stopAfter = 100) {
  std::vector<std::string> visited;
  // The index passed in is the bookmark's position in the list, not in the dataset, so a repeated
  // bookmark is reported at each of its positions. Returning false ends the scan: with stopAfter
  // 2, the second visit makes visited.size() equal 2, which returns false and stops there.
  ds->ScanBookmarks(TBookmarkArray(marks), [&](size_t index) {
    visited.push_back(std::to_string(index) + ":" + ds->FieldByName("Name")->AsString());
    return visited.size() < stopAfter;
  });
  return visited;
}

TEST(ScanBookmarks, VisitsTheListInItsOrderWithoutMovingOrTellingTheLinks) {
  ScanSources sources;
  for (auto [name, ds] : sources.All()) {
    // Bookmark 2 appears twice, to show that duplicates are visited again rather than merged.
    const std::vector<TBookmark> marks{MarkOf(ds, 5), MarkOf(ds, 2), MarkOf(ds, 6), MarkOf(ds, 2)};
    ASSERT_TRUE(ds->Locate("ID", Variant(3), {}));
    SpyLink link;
    Owned<TDataSource> source(TDataSource::Create(nullptr));
    source->SetDataSet(ds);
    link.SetDataSource(source.get());
    // Drops the events logged while connecting, so the log holds only what the scans cause.
    link.Clear();
    int scrolls = 0;
    ds->BeforeScroll = [&](TDataSet*) { ++scrolls; };
    ds->AfterScroll = [&](TDataSet*) { ++scrolls; };
    EXPECT_EQ(Visit(ds, marks), (std::vector<std::string>{"0:P5", "1:P2", "2:P6", "3:P2"})) << name;
    EXPECT_EQ(Visit(ds, marks, 2), (std::vector<std::string>{"0:P5", "1:P2"})) << name;
    EXPECT_TRUE(link.Log.empty()) << name;
    EXPECT_EQ(scrolls, 0) << name;
    EXPECT_EQ(ds->State(), dsBrowse) << name;
    // The record current before the scans is still current afterwards, and Next goes on from it.
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3) << name;
    // The cursor goes on from where it was.
    ds->Next();
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 4) << name;
    ds->BeforeScroll = TDataSetNotifyEvent();
    ds->AfterScroll = TDataSetNotifyEvent();
  }
}

TEST(ScanBookmarks, SkipsBookmarksOfDeletedHiddenAndUnknownRecords) {
  ScanSources sources;
  for (auto [name, ds] : sources.All()) {
    const TBookmark deleted = MarkOf(ds, 4);
    // Record 4 is then deleted and record 3 hidden by the filter; the empty bookmark and the
    // three-byte one match no record. Only P1 and P6 remain, reported at their list indices 0 and
    // 3.
    std::vector<TBookmark> marks{MarkOf(ds, 1), deleted, TBookmark(), MarkOf(ds, 6), TBookmark{1, 2, 3}, MarkOf(ds, 3)};
    ASSERT_TRUE(ds->Locate("ID", Variant(4), {}));
    ds->Delete();
    ds->SetOnFilterRecord([](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() != 3; });
    ds->SetFiltered(true);
    EXPECT_EQ(Visit(ds, marks), (std::vector<std::string>{"0:P1", "3:P6"})) << name;
    // GotoBookmark refuses each skipped one.
    for (size_t i : {1, 5}) EXPECT_THROW(ds->GotoBookmark(marks[i]), EDatabaseError) << name << " " << i;
    // An empty list calls the callback not at all.
    EXPECT_TRUE(Visit(ds, {}).empty()) << name;
  }
}

}  // namespace
