// What an application hooks into the grid - a descendant's override, an event, a field class
// with its own text or value, a display format or a currency field - is heard and honoured by the
// list ticks of the record filter, select all, the tree view's writes and the layout of columns
// added or freed one by one, as the plain grid's results are.
#include <functional>

#include "GridTreeViewTestSupport.h"
#include "grid/model/GridTreeView.h"
#include "platform/db/FieldTypes.h"

using namespace gridtest;

namespace {

// A name field that shows and edits its names with a title.
class TTitledNameField : public TStringField {
  VCL_CLASS(TTitledNameField, TStringField)
 public:
  using TStringField::TStringField;

 protected:
  // The shown text prefixes the stored string, so "Bob" is shown and compared as "Mr Bob" while
  // its value stays "Bob".
  void GetText(String& text, bool) const override { text = "Mr " + GetAsString(); }
};

// An ID field whose value is ten times what it keeps.
class TTenfoldIdField : public TIntegerField {
  VCL_CLASS(TTenfoldIdField, TIntegerField)
 public:
  using TIntegerField::TIntegerField;

 protected:
  // Stored IDs 1 to 3 read back as 10 to 30; the select-all case sums them to 60.
  Integer GetAsInteger() const override { return TIntegerField::GetAsInteger() * 10; }
};

using TFieldMaker = std::function<TField*(TComponent*)>;
template <class T>
TFieldMaker Make() {
  // Each call of the returned function creates a field of class T owned by the component it is
  // given, here the dataset.
  return [](TComponent* owner) -> TField* { return T::Create(owner); };
}

// Ann, Bob and Cid (IDs 1 to 3, amounts 10 to 30) with fields of the given classes.
TMemoryDataSet* MakeFieldPeople(TComponent* owner, const TFieldMaker& id = Make<TIntegerField>(),
                                const TFieldMaker& name = Make<TStringField>(),
                                const TFieldMaker& amount = Make<TFloatField>()) {
  // The fields are created and attached before CreateDataSet so that the dataset's structure comes
  // from them; they are added in the order ID, Name, Amount.
  TMemoryDataSet* ds = TMemoryDataSet::Create(owner);
  ds->SetName("People");
  for (const auto& [fieldName, maker] : {std::pair{"ID", id}, std::pair{"Name", name}, std::pair{"Amount", amount}}) {
    TField* field = maker(ds);
    field->SetFieldName(fieldName);
    // Only string fields get a size, 20 characters.
    if (Is<TStringField>(field)) field->SetSize(20);
    field->SetDataSet(ds);
  }
  ds->CreateDataSet();
  const char* names[] = {"Ann", "Bob", "Cid"};
  for (int i = 0; i < 3; ++i) {
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(i + 1);
    ds->FieldByName("Name")->SetAsString(names[i]);
    ds->FieldByName("Amount")->SetAsFloat(10.0 * (i + 1));
    ds->Post();
  }
  // The cursor starts on Ann, the first record.
  ds->First();
  return ds;
}

// Passes the record of ID 3 whatever the lists say.
class TLenientFilterGrid : public TVnDBGrid {
  VCL_CLASS(TLenientFilterGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;

 protected:
  // The grid's own test runs first; the override then only widens it. With only "Ann" ticked, IDs
  // 1 and 3 are shown.
  void FilterRecord(TDataSet* dataSet, bool& accept) override {
    TVnDBGrid::FilterRecord(dataSet, accept);
    accept = accept || dataSet->FieldByName("ID")->AsInteger() == 3;
  }
};

// Adds up the ID of the current record for every record selected.
class TSelectionSumGrid : public TVnDBGrid {
  VCL_CLASS(TSelectionSumGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  int Sum = 0;

 protected:
  void SelectionChanged(TSelectAction action) override {
    TVnDBGrid::SelectionChanged(action);
    // The ID is read from the current record while the selection changes, so it counts only if the
    // grid makes each record current; select all over IDs 1 to 3 gives 6.
    if (action == saSelect) Sum += DataSource()->DataSet()->FieldByName("ID")->AsInteger();
  }
};

// Counts the clearings of the tree's fields.
class TCountingTreeView : public TVnDBGridTreeView {
  VCL_CLASS(TCountingTreeView, TVnDBGridTreeView)
 public:
  using TVnDBGridTreeView::TVnDBGridTreeView;
  int Clearings = 0;

 protected:
  void ClearTreeFields(bool flag) override {
    ++Clearings;
    // The count comes before the call to the base, so each clearing is counted and the tree view
    // still clears its fields.
    TVnDBGridTreeView::ClearTreeFields(flag);
  }
};

class TCountingTreeGrid : public TVnDBGrid {
  VCL_CLASS(TCountingTreeGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;

 protected:
  // Every tree view this grid makes is a TCountingTreeView, which lets the test cast TreeView() to
  // read Clearings.
  TVnDBGridTreeView* CreateTreeView() override { return TCountingTreeView::Create(this); }
};

// Notes the record each row-opening question is asked with.
class TAskedRowsGrid : public TVnDBGrid {
  VCL_CLASS(TAskedRowsGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  std::vector<int> Asked;

 protected:
  void RowExpanding(bool expand, bool& allow) override {
    // The ID is noted before the base decides whether to allow the opening, so it names the record
    // that was current when the question was asked.
    Asked.push_back(DataSource()->DataSet()->FieldByName("ID")->AsInteger());
    TVnDBGrid::RowExpanding(expand, allow);
  }
};

// Counts the layout steps a descendant overrides.
class TLayoutStepsGrid : public TVnDBGrid {
  VCL_CLASS(TLayoutStepsGrid, TVnDBGrid)
 public:
  using TVnDBGrid::TVnDBGrid;
  int FieldMaps = 0, Attributes = 0, Changes = 0;
  // LayoutChanged is public while the other two steps are protected; each step is counted and then
  // passed on to the base.
  void LayoutChanged() override {
    ++Changes;
    TVnDBGrid::LayoutChanged();
  }

 protected:
  void DefineFieldMap() override {
    ++FieldMaps;
    TVnDBGrid::DefineFieldMap();
  }
  void SetColumnAttributes() override {
    ++Attributes;
    TVnDBGrid::SetColumnAttributes();
  }
};

using GridApplicationHooks = GridTreeViewTest;

TEST_F(GridApplicationHooks, ListTicksFilterByWhatTheRecordTestOfTheApplicationsClassesSays) {
  struct TCase {
    const char* Name;
    TFieldMaker NameField;
    std::function<TVnDBGrid*(GridApplicationHooks&, TMemoryDataSet*)> Place;
    std::function<void(TMemoryDataSet*)> SetUp;
    const char* Column;
    std::vector<const char*> Ticked;
    std::vector<int> Ids;
  };
  auto plain = [](GridApplicationHooks& t, TMemoryDataSet* ds) { return t.PlaceGrid(ds, "Cases"); };
  // ID 2 shows "002" through both formats. Under the edit format "002" matches and "3" does not,
  // giving {2}. Under the display format only "3" matches, giving {3}, because edit texts leave
  // the display format out.
  const TCase cases[] = {
      {"a plain grid", Make<TStringField>(), plain, nullptr, "Name", {"Ann", "Cid"}, {1, 3}},
      {"a descendant's FilterRecord", Make<TStringField>(),
       [](GridApplicationHooks& t, TMemoryDataSet* ds) -> TVnDBGrid* { return t.PlaceGrid<TLenientFilterGrid>(ds, "Cases"); },
       nullptr, "Name", {"Ann"}, {1, 3}},
      {"the application's record test", Make<TStringField>(), plain,
       [](TMemoryDataSet* ds) {
         // The application's test rejects Bob even when Bob is ticked, so ticking Ann and Bob
         // shows only ID 1.
         ds->SetOnFilterRecord(TFilterRecordEvent([](TDataSet* d, bool& accept) {
           accept = accept && d->FieldByName("ID")->AsInteger() != 2;
         }));
         // OnFilterRecord is consulted only while the dataset is filtered.
         ds->SetFiltered(true);
       },
       "Name", {"Ann", "Bob"}, {1}},
      {"a field class with its own text", Make<TTitledNameField>(), plain, nullptr, "Name", {"Mr Bob", "Cid"}, {2}},
      {"an edit format", Make<TStringField>(), plain,
       [](TMemoryDataSet* ds) { static_cast<TNumericField*>(ds->FieldByName("ID"))->SetEditFormat("000"); }, "ID",
       {"002", "3"}, {2}},
      {"a display format, which edit texts leave out", Make<TStringField>(), plain,
       [](TMemoryDataSet* ds) { static_cast<TNumericField*>(ds->FieldByName("ID"))->SetDisplayFormat("000"); }, "ID",
       {"002", "3"}, {3}},
      {"a currency field", Make<TStringField>(), plain,
       [](TMemoryDataSet* ds) { static_cast<TFloatField*>(ds->FieldByName("Amount"))->SetCurrency(true); }, "Amount",
       {"20.00", "30"}, {2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Only the name field's class changes between cases; ID and Amount keep their plain classes.
    TMemoryDataSet* ds = MakeFieldPeople(form, Make<TIntegerField>(), c.NameField);
    if (c.SetUp) c.SetUp(ds);
    TVnDBGrid* grid = c.Place(*this, ds);
    TStrings* list = grid->FindColumn(c.Column)->FilterList();
    // The ticks are added inside BeginUpdate and EndUpdate, and the shown records are read only
    // after EndUpdate.
    list->BeginUpdate();
    for (const char* value : c.Ticked) list->Add(value);
    list->EndUpdate();
    EXPECT_EQ(Shown(ds), c.Ids);
    // Every round frees its grid, the fixture's source and the dataset in that order, so the next
    // case builds them anew.
    FreeAndNil(grid);
    FreeAndNil(source);
    FreeAndNil(ds);
  }
}

TEST_F(GridApplicationHooks, SelectAllMakesEachRecordCurrentForWhatListensToTheSelection) {
  struct TCase {
    const char* Name;
    TFieldMaker IdField, AmountField;
    bool SumInDescendant;                                // else in OnRowSelect
    std::function<double(TDataSet*)> Value;              // added up per record selected
    bool ScrollHandler;                                  // the dataset's AfterScroll counts
    double Sum;
  };
  auto id = [](TDataSet* ds) { return ds->FieldByName("ID")->AsInteger(); };
  const TCase cases[] = {
      {"a plain grid", Make<TIntegerField>(), Make<TFloatField>(), false, nullptr, false, 0},
      {"a descendant's SelectionChanged", Make<TIntegerField>(), Make<TFloatField>(), true, nullptr, false, 6},
      {"OnRowSelect", Make<TIntegerField>(), Make<TFloatField>(), false, id, false, 6},
      {"the dataset's AfterScroll", Make<TIntegerField>(), Make<TFloatField>(), false, nullptr, true, 0},
      {"a field class with its own value", Make<TTenfoldIdField>(), Make<TFloatField>(), false, id, false, 60},
      {"a currency field", Make<TIntegerField>(), Make<TCurrencyField>(), false,
       [](TDataSet* ds) { return ds->FieldByName("Amount")->AsFloat(); }, false, 60},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryDataSet* ds = MakeFieldPeople(form, c.IdField, Make<TStringField>(), c.AmountField);
    // grid is non-null only when the descendant does the summing; plainGrid is the grid placed in
    // either case.
    TSelectionSumGrid* grid = c.SumInDescendant ? PlaceGrid<TSelectionSumGrid>(ds, "Cases") : nullptr;
    TVnDBGrid* plainGrid = grid ? grid : PlaceGrid(ds, "Cases");
    // SelectAll is expected to select all three rows only after multi-select is switched on.
    plainGrid->SetOptions(plainGrid->Options() + dgMultiSelect);
    double sum = 0;
    int scrolls = 0;
    if (c.Value)
      plainGrid->OnRowSelect = TRowSelectEvent([&](TObject*, TSelectAction action) {
        if (action == saSelect) sum += c.Value(ds);
      });
    if (c.ScrollHandler) ds->AfterScroll = TDataSetNotifyEvent([&](TDataSet*) { ++scrolls; });
    Go(ds, 2);
    // Scrolls made while moving to Bob are dropped, so only those made by SelectAll count: at
    // least one per record.
    scrolls = 0;
    plainGrid->SelectAll();
    EXPECT_EQ(plainGrid->SelectedRows()->Count(), 3);
    EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Bob");  // the user's record again
    // With neither the descendant nor a handler there is nothing to add, so the plain and
    // AfterScroll cases expect 0.
    EXPECT_EQ(grid ? grid->Sum : sum, c.Sum);
    if (c.ScrollHandler) {
      EXPECT_GE(scrolls, 3);
    }
    // The handler refers to locals of this round, so it is removed before the grid and dataset go.
    ds->AfterScroll = TDataSetNotifyEvent();
    vcl::Free(plainGrid);
    FreeAndNil(source);
    FreeAndNil(ds);
  }
}

// 1 and 5 roots; 2 and 3 below 1, 4 below 2.
const std::vector<TreeRow> kTreeRows = {{1, 0, "R1"}, {2, 1, "C2"}, {3, 1, "C3"}, {4, 2, "G4"}, {5, 0, "R5"}};

// Activating the tree and collapsing a row write tree fields through posts that AfterPost and
// BeforePost hear: at least 10 on activation and 4 on collapsing row 1 with its three descendants,
// 2, 3 and 4.
TEST_F(GridApplicationHooks, TreeFieldsArePostedWhereTheApplicationCouldSeeThePosts) {
  struct TCase {
    const char* Name;
    bool OwnTreeView;
    std::function<void(TMemoryDataSet*, int&)> Hook;  // counts the posts it sees
    int MinPostsOnActivation;
    int PostsOnCollapse;
  };
  const TCase cases[] = {
      {"a plain grid", false, nullptr, 0, 0},
      {"a tree view class with its own ClearTreeFields", true, nullptr, 0, 0},
      {"AfterPost", false, [](TMemoryDataSet* ds, int& posts) { ds->AfterPost = TDataSetNotifyEvent([&posts](TDataSet*) { ++posts; }); }, 10, 4},
      {"BeforePost", false, [](TMemoryDataSet* ds, int& posts) { ds->BeforePost = TDataSetNotifyEvent([&posts](TDataSet*) { ++posts; }); }, 10, 4},
      {"a display format on the key", false,
       [](TMemoryDataSet* ds, int&) { static_cast<TNumericField*>(ds->FieldByName("ID"))->SetDisplayFormat("000"); }, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryDataSet* tree = MakeTreeData(kTreeRows, form);
    int posts = 0;
    if (c.Hook) c.Hook(tree, posts);
    // A TCountingTreeGrid gives the grid a TCountingTreeView, which is needed by the Clearings
    // check below.
    TVnDBGrid* grid = c.OwnTreeView ? PlaceGrid<TCountingTreeGrid>(tree) : PlaceGrid(tree);
    ShowForm();
    // The option and both field names are set before activation is asserted, and the tree is
    // expected to be active once the key fields are given.
    grid->SetOptionsEx(grid->OptionsEx() + dgAutoUpdateOrder);
    grid->TreeView()->SetParentFields("ParentID");
    grid->TreeView()->SetKeyFields("ID");
    ASSERT_TRUE(grid->TreeView()->Active()) << grid->TreeView()->LastError();
    // Rows come depth first under their parents: 1, then 2 with 4 below it, then 3, then root 5.
    EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 3, 5}));
    EXPECT_EQ(Levels(tree), (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_EQ(Scan(tree, "RowState"), (std::vector<int>{7, 7, 3, 3, 3}));
    EXPECT_GE(posts, c.MinPostsOnActivation);
    if (c.OwnTreeView) {
      EXPECT_GE(static_cast<TCountingTreeView*>(grid->TreeView())->Clearings, 1);
    }

    posts = 0;
    Go(tree, 1);
    grid->TreeView()->CollapseRow(false);
    EXPECT_EQ(Shown(tree), (std::vector<int>{1, 5}));
    EXPECT_EQ(posts, c.PostsOnCollapse);  // the row and the three below it
    Go(tree, 1);
    grid->TreeView()->ExpandRow(false);
    EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 3, 5}));  // 2 kept its open bit
    // Both handlers capture this round's posts by reference, so they are cleared before it goes
    // out of scope.
    tree->AfterPost = TDataSetNotifyEvent();
    tree->BeforePost = TDataSetNotifyEvent();
    vcl::Free(grid);
    vcl::Free(source);
    vcl::Free(tree);
  }
}

// Showing a hidden record opens its closed ancestors from the top, each made current when it is
// asked and told; a refusal leaves the rows below it closed and the record hidden.
TEST_F(GridApplicationHooks, ShowRecordOpensTheAncestorsFromTheTopForWhatHearsThem) {
  struct TCase {
    const char* Name;
    bool Descendant;                                                  // notes the questions
    std::function<void(TVnDBGrid*, std::vector<int>&)> Hook;          // notes what it hears
    std::vector<int> Heard, Shown;
    int Current;
  };
  // The ID is read through the grid's data source, so each hook notes which record is current at
  // the moment it is called.
  const auto id = [](TVnDBGrid* g) { return g->DataSource()->DataSet()->FieldByName("ID")->AsInteger(); };
  const TCase cases[] = {
      {"a plain grid", false, nullptr, {}, {1, 2, 4, 3, 5}, 4},
      {"a descendant's RowExpanding", true, nullptr, {1, 2}, {1, 2, 4, 3, 5}, 4},
      {"OnRowExpanding", false,
       [&](TVnDBGrid* g, std::vector<int>& heard) {
         g->OnRowExpanding = [&heard, g, id](TObject*, bool, bool&) { heard.push_back(id(g)); };
       },
       {1, 2}, {1, 2, 4, 3, 5}, 4},
      {"OnRowExpand", false,
       [&](TVnDBGrid* g, std::vector<int>& heard) {
         g->OnRowExpand = [&heard, g, id](TObject*, bool) { heard.push_back(id(g)); };
       },
       {1, 2}, {1, 2, 4, 3, 5}, 4},
      {"OnRowExpanding refusing the root", false,
       [&](TVnDBGrid* g, std::vector<int>& heard) {
         g->OnRowExpanding = [&heard, g, id](TObject*, bool, bool& allow) {
           heard.push_back(id(g));
           // Only the root, ID 1, is refused; ShowRecord then stops there, leaving 1 current and 4
           // hidden.
           allow = id(g) != 1;
         };
       },
       {1}, {1, 5}, 1},
      {"a display format on the key", false,
       [](TVnDBGrid* g, std::vector<int>&) {
         static_cast<TNumericField*>(g->DataSource()->DataSet()->FieldByName("ID"))->SetDisplayFormat("000");
       },
       {}, {1, 2, 4, 3, 5}, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryDataSet* tree = MakeTreeData(kTreeRows, form);
    TVnDBGrid* grid = c.Descendant ? PlaceGrid<TAskedRowsGrid>(tree) : PlaceGrid(tree);
    ShowForm();
    grid->SetOptionsEx(grid->OptionsEx() + dgAutoUpdateOrder);
    grid->TreeView()->SetParentFields("ParentID");
    grid->TreeView()->SetKeyFields("ID");
    ASSERT_TRUE(grid->TreeView()->Active()) << grid->TreeView()->LastError();
    // Collapsing every row hides 4 and its ancestors' children, so ShowRecord has to open 1 and
    // then 2.
    grid->TreeView()->FullCollapse();
    // Questions asked while the tree was activated and collapsed are dropped, so only those from
    // ShowRecord are compared.
    if (c.Descendant) static_cast<TAskedRowsGrid*>(grid)->Asked.clear();
    std::vector<int> heard;
    if (c.Hook) c.Hook(grid, heard);
    grid->TreeView()->ShowRecord(Variant(4), false);
    EXPECT_EQ(c.Descendant ? static_cast<TAskedRowsGrid*>(grid)->Asked : heard, c.Heard);
    EXPECT_EQ(tree->FieldByName("ID")->AsInteger(), c.Current);
    EXPECT_EQ(Shown(tree), c.Shown);
    // The hidden rows are kept out by the filter, so the dataset stays filtered even after the
    // record is shown.
    EXPECT_TRUE(tree->Filtered());
    vcl::Free(grid);
    vcl::Free(source);
    vcl::Free(tree);
  }
}

TEST_F(GridApplicationHooks, ColumnsAddedOrFreedOneByOneReachTheLayoutStepsADescendantOverrides) {
  struct TCase {
    const char* Name;
    std::function<void(TVnDBGridColumns*)> Change;
    Integer Columns;
  };
  const TCase cases[] = {
      {"a column added", [](TVnDBGridColumns* columns) { columns->Add()->SetFieldName("Amount"); }, 3},
      {"a column freed", [](TVnDBGridColumns* columns) { vcl::Free(columns->GetColumn(0)); }, 1},
  };
  TMemoryDataSet* people = MakeFieldPeople(form);
  auto* plain = PlaceGrid(people, "Plain");
  auto* steps = PlaceGrid<TLayoutStepsGrid>(people, "Steps");
  // Both grids show the same source, so a column change is compared on the same data.
  steps->SetDataSource(plain->DataSource());
  ShowForm();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (TVnDBGrid* grid : {plain, static_cast<TVnDBGrid*>(steps)}) {
      // Each round restarts both grids with the ID and Name columns, so adding Amount gives 3
      // columns and freeing one gives 1.
      grid->Columns()->Clear();
      for (const char* name : {"ID", "Name"}) grid->Columns()->Add()->SetFieldName(name);
    }
    Pump();
    // The counters are reset after the pending layout has run, so they count only the column
    // change.
    steps->FieldMaps = steps->Attributes = steps->Changes = 0;
    c.Change(plain->Columns());
    c.Change(steps->Columns());
    // At once for the descendant, as its steps tell; the plain grid may lay out later.
    EXPECT_GE(steps->FieldMaps, 1);
    EXPECT_GE(steps->Attributes, 1);
    EXPECT_GE(steps->Changes, 1);
    EXPECT_EQ(steps->ColCount(), c.Columns + 1);  // and the indicator
    Pump();
    EXPECT_EQ(plain->ColCount(), c.Columns + 1);
    EXPECT_EQ(steps->ColCount(), c.Columns + 1);
  }
}

}  // namespace
