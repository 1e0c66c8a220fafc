// Dataset actions through data links (ExecuteAction, UpdateAction) and the right-to-left rule of
// data-aware controls.
#include "DbTestSupport.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DBActions.h"

using namespace dbtest;

namespace {

// One of each action, owned by a component.
struct Actions {
  // Members are initialised in declaration order, so Owner exists before each action is created
  // with it. Every action is owned by it.
  Owned<TComponent> Owner{TComponent::Create(nullptr)};
  TDataSetFirst* First = TDataSetFirst::Create(Owner.get());
  TDataSetPrior* Prior = TDataSetPrior::Create(Owner.get());
  TDataSetNext* Next = TDataSetNext::Create(Owner.get());
  TDataSetLast* Last = TDataSetLast::Create(Owner.get());
  TDataSetInsert* Insert = TDataSetInsert::Create(Owner.get());
  TDataSetDelete* Delete = TDataSetDelete::Create(Owner.get());
  TDataSetEdit* Edit = TDataSetEdit::Create(Owner.get());
  TDataSetPost* Post = TDataSetPost::Create(Owner.get());
  TDataSetCancel* Cancel = TDataSetCancel::Create(Owner.get());
  TDataSetRefresh* Refresh = TDataSetRefresh::Create(Owner.get());
  // This order sets the order of the names that Enabled returns.
  std::vector<TDataSetAction*> All() const {
    return {First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh};
  }
  // The actions enabled after updating each through the link.
  std::vector<String> Enabled(TDataLink& link) const {
    std::vector<String> names;
    for (TDataSetAction* action : All()) {
      EXPECT_TRUE(link.UpdateAction(action));
      if (action->Enabled()) names.push_back(action->ClassName().substr(8));
    }
    return names;
  }
};

// The dataset actions work the same on every engine.
TEST(DataSetActions, UpdateAndExecuteThroughADataLink) {
  // Three engines, each holding IDs 1..3: a table over an in-memory database, a client dataset and
  // a memory dataset.
  Owned<TADOConnection> connection(TADOConnection::Create(nullptr));
  connection->SetConnectionString(":memory:");
  connection->Database().Execute("CREATE TABLE t (ID INTEGER PRIMARY KEY, Name VARCHAR(10));"
                                 "INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c');");
  Owned<TADOTable> table(TADOTable::Create(nullptr));
  table->SetConnection(connection.get());
  table->SetTableName("t");
  table->Open();
  Owned<TClientDataSet> client(TClientDataSet::Create(nullptr));
  client->FieldDefs()->Add("ID", ftInteger);
  client->FieldDefs()->Add("Name", ftString, 10);
  client->CreateDataSet();
  for (int id : {1, 2, 3}) client->AppendRecord({id, "x"});
  // The client dataset is put back on record 1 so that all three start on the same record.
  client->First();
  Owned<TMemoryDataSet> memory(MakePeople({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}}));

  // Each engine gets fresh actions, a fresh source and a field link bound to Name.
  for (TDataSet* ds : std::initializer_list<TDataSet*>{table.get(), client.get(), memory.get()}) {
    SCOPED_TRACE(ds->ClassName());
    Actions actions;
    Owned<TDataSource> source(TDataSource::Create(nullptr));
    source->SetDataSet(ds);
    TFieldDataLink link;
    link.SetDataSource(source.get());
    link.SetFieldName("Name");
    // On the first record First and Prior are off, and Post and Cancel are off while browsing.
    EXPECT_EQ(actions.Enabled(link), (std::vector<String>{"Next", "Last", "Insert", "Delete", "Edit", "Refresh"}));
    EXPECT_TRUE(link.ExecuteAction(actions.Last));
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 3);
    // On the last record Next and Last turn off.
    EXPECT_EQ(actions.Enabled(link), (std::vector<String>{"First", "Prior", "Insert", "Delete", "Edit", "Refresh"}));
    EXPECT_TRUE(link.ExecuteAction(actions.Edit));
    // While editing, Insert and Edit turn off and Post and Cancel turn on.
    EXPECT_EQ(actions.Enabled(link), (std::vector<String>{"First", "Prior", "Delete", "Post", "Cancel", "Refresh"}));
    link.Field()->SetAsString("z");
    EXPECT_TRUE(link.ExecuteAction(actions.Post));
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(ds->FieldByName("Name")->AsString(), "z");
    // Prior goes back to record 2, and deleting it leaves two records.
    EXPECT_TRUE(link.ExecuteAction(actions.Prior));
    EXPECT_TRUE(link.ExecuteAction(actions.Delete));
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_TRUE(link.ExecuteAction(actions.Refresh));
    EXPECT_TRUE(link.ExecuteAction(actions.First));
    EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 1);
    // Cancel discards the inserted record, so the count stays 2.
    EXPECT_TRUE(link.ExecuteAction(actions.Insert));
    EXPECT_TRUE(link.ExecuteAction(actions.Cancel));
    EXPECT_EQ(ds->RecordCount(), 2);
    // The link leaves the source before both are destroyed at the end of the iteration.
    link.SetDataSource(nullptr);
  }
}

// Last is tied to sourceA, so linkB cannot run it and b stays on record 1.
TEST(DataSetActions, AnActionWithItsOwnDataSourceWorksOnlyOnThatOne) {
  Owned<TMemoryDataSet> a(MakeTen());
  Owned<TMemoryDataSet> b(MakeTen());
  Owned<TDataSource> sourceA(TDataSource::Create(nullptr));
  Owned<TDataSource> sourceB(TDataSource::Create(nullptr));
  sourceA->SetDataSet(a.get());
  sourceB->SetDataSet(b.get());
  Actions actions;
  actions.Last->SetDataSource(sourceA.get());
  SpyLink linkB;
  linkB.SetDataSource(sourceB.get());
  EXPECT_FALSE(linkB.ExecuteAction(actions.Last));
  EXPECT_EQ(b->FieldByName("ID")->AsInteger(), 1);

  // Executed on its own (from a menu or a key) it works on its data source.
  EXPECT_TRUE(actions.Last->Execute());
  EXPECT_EQ(a->FieldByName("ID")->AsInteger(), 10);
  // a is now on its last record, so Update is handled (true) but disables Last.
  EXPECT_TRUE(actions.Last->Update());
  EXPECT_FALSE(actions.Last->Enabled());
  // A handler takes precedence; without a data source nothing is targeted and Update disables.
  int handled = 0;
  actions.First->OnExecute = [&](TObject*) { ++handled; };
  EXPECT_TRUE(actions.First->Execute());
  EXPECT_EQ(handled, 1);
  // Next has no data source, so Execute finds no target and Update turns it off.
  EXPECT_FALSE(actions.Next->Execute());
  actions.Next->Update();
  EXPECT_FALSE(actions.Next->Enabled());
  // The data source may go first.
  sourceA.release()->Free();
  EXPECT_EQ(actions.Last->DataSource(), nullptr);
  // Without a dataset a data source is no target; no link either.
  Owned<TDataSource> empty(TDataSource::Create(nullptr));
  TDataLink unlinked;
  EXPECT_FALSE(empty->ExecuteAction(actions.Next));
  EXPECT_FALSE(unlinked.ExecuteAction(actions.Next));
  EXPECT_FALSE(unlinked.UpdateAction(actions.Next));
  linkB.SetDataSource(nullptr);
}

// Only BiDiMode is needed of the control. Right-to-left mirrors string and boolean fields but not
// BCD or date fields. Left-to-right and reading-only never mirror. A null field with a
// right-to-left control mirrors, and a null control does not.
TEST(DataSetActions, RightToLeftAlignmentMirrorsTextButNotNumbersOrDates) {
  Owned<TMemoryDataSet> ds(TMemoryDataSet::Create(nullptr));
  ds->FieldDefs()->Add("Name", ftString, 10);
  ds->FieldDefs()->Add("Amount", ftBCD);
  ds->FieldDefs()->Add("Born", ftDate);
  ds->FieldDefs()->Add("Active", ftBoolean);
  ds->CreateDataSet();
  struct Control {
    TBiDiMode Mode;
    TBiDiMode BiDiMode() const { return Mode; }
  };
  const Control rtl{bdRightToLeft}, ltr{bdLeftToRight}, readingOnly{bdRightToLeftReadingOnly};
  EXPECT_TRUE(DBUseRightToLeftAlignment(&rtl, ds->FieldByName("Name")));
  EXPECT_TRUE(DBUseRightToLeftAlignment(&rtl, ds->FieldByName("Active")));
  EXPECT_FALSE(DBUseRightToLeftAlignment(&rtl, ds->FieldByName("Amount")));
  EXPECT_FALSE(DBUseRightToLeftAlignment(&rtl, ds->FieldByName("Born")));
  EXPECT_FALSE(DBUseRightToLeftAlignment(&ltr, ds->FieldByName("Name")));
  EXPECT_FALSE(DBUseRightToLeftAlignment(&readingOnly, ds->FieldByName("Name")));
  EXPECT_TRUE(DBUseRightToLeftAlignment(&rtl, nullptr));
  EXPECT_FALSE(DBUseRightToLeftAlignment(static_cast<const Control*>(nullptr), ds->FieldByName("Name")));
  EXPECT_FALSE(OkToChangeFieldAlignment(nullptr, taCenter));
}

}  // namespace
