// What an application's dataset class makes its own - the values it hands its fields, its own
// post and scroll steps, a log of its changes - and a key field class of its own are heard and
// honoured by the footer totals, the cell search, the list ticks, select all and the tree view,
// as the record-by-record route would hear and honour them.
#include <functional>

#include "GridTreeViewTestSupport.h"
#include "tests/grid/MarkedDataSet.h"
#include "grid/model/GridTreeView.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldBuffers.h"
#include "platform/db/FieldTypes.h"

using namespace gridtest;

namespace {

// Counts the scrolls its own step hears.
class TScrollStepDataSet : public TMemoryDataSet {
  VCL_CLASS(TScrollStepDataSet, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  int Scrolls = 0;

 protected:
  void DoAfterScroll() override {
    ++Scrolls;
    TMemoryDataSet::DoAfterScroll();
  }
};

// Counts the posts its own step hears.
class TPostStepDataSet : public TMemoryDataSet {
  VCL_CLASS(TPostStepDataSet, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  int Posts = 0;

 protected:
  void DoBeforePost() override {
    ++Posts;
    TMemoryDataSet::DoBeforePost();
  }
};

// Ann, Bob and Cid: IDs 1 to 3, amounts 10 to 30.
template <class TData>
TData* MakeClassPeople(TComponent* owner) {
  TData* ds = TData::Create(owner);
  ds->SetName("People");
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 20);
  ds->FieldDefs()->Add("Amount", ftFloat);
  ds->CreateDataSet();
  const char* names[] = {"Ann", "Bob", "Cid"};
  for (int i = 0; i < 3; ++i) ds->AppendRecord({Variant(i + 1), Variant(names[i]), Variant(10.0 * (i + 1))});
  ds->First();
  return ds;
}

using GridDataSetClassHooks = GridTreeViewTest;

TEST_F(GridDataSetClassHooks, TotalsSearchAndTicksSeeTheValuesTheDataSetsClassHandsItsFields) {
  struct TCase {
    const char* Name;
    std::function<TMemoryDataSet*(TComponent*)> Make;
    const char* Bob;      // Bob's name as his record reads it
    const char* Twenty;   // Bob's amount
    const char* Absent;   // a name no cell shows, where there is one
    double Sum;
  };
  const TCase cases[] = {
      {"the platform's class", MakeClassPeople<TMemoryDataSet>, "Bob", "20", "#Bob", 60},
      {"a class with its own GetFieldData", MakeClassPeople<TMarkedDataSet>, "#Bob", "2000", nullptr, 6000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryDataSet* ds = c.Make(form);
    TVnDBGrid* grid = PlaceGrid(ds, "Cases");
    ShowForm();
    // The footer's sum adds up the fields' values.
    grid->SetOptionsEx(grid->OptionsEx() + dgTotalFooter + dgCalcWholeDataSet);
    TVnColumnTotalFooter* sum = grid->ColumnByName("Amount")->TotalFooter();
    sum->SetTotalResult(trCalcValue);
    sum->SetCalcValue(cvSum);
    grid->UpdateCalcValues(false);
    EXPECT_EQ(sum->Value().AsDouble(), c.Sum);
    // The search finds what the cells show, and only that.
    for (const char* shown : {c.Bob, c.Twenty}) {
      SCOPED_TRACE(shown);
      ds->First();
      EXPECT_TRUE(grid->SearchCell(smFirst, shown, TVnSearchOptions{soSkipMessage}));
      EXPECT_EQ(ds->FieldByName("ID")->AsInteger(), 2);
    }
    if (c.Absent) {
      EXPECT_FALSE(grid->SearchCell(smFirst, c.Absent, TVnSearchOptions{soSkipMessage}));
    }
    // A ticked name keeps the record that shows it.
    grid->ColumnByName("Name")->FilterList()->Add(c.Bob);
    EXPECT_EQ(Shown(ds), std::vector<int>{2});
    vcl::Free(grid);
    FreeAndNil(source);
    vcl::Free(ds);
  }
}

// A walk from First to Eof is heard through the dataset's scroll events and its class's own
// scroll step alike, by every action whose documented route walks the records.
TEST_F(GridDataSetClassHooks, WalksAreHeardByTheDataSetsScrollEventAndItsClassesScrollStep) {
  struct TAction {
    const char* Name;
    std::function<void(TVnDBGrid*)> Run;
  };
  const TAction actions[] = {
      {"select all", [](TVnDBGrid* grid) { grid->SelectAll(); }},
      {"footer totals", [](TVnDBGrid* grid) { grid->UpdateCalcValues(false); }},
      {"search", [](TVnDBGrid* grid) { grid->SearchCell(smFirst, "nowhere", TVnSearchOptions{soSkipMessage}); }},
  };
  for (const bool byEvent : {false, true}) {
    for (const TAction& action : actions) {
      SCOPED_TRACE(std::string(action.Name) + (byEvent ? ", AfterScroll" : ", DoAfterScroll"));
      TScrollStepDataSet* ds = MakeClassPeople<TScrollStepDataSet>(form);
      int scrolls = 0;
      if (byEvent) ds->AfterScroll = TDataSetNotifyEvent([&scrolls](TDataSet*) { ++scrolls; });
      TVnDBGrid* grid = PlaceGrid(ds, "Cases");
      grid->SetOptions(grid->Options() + dgMultiSelect);
      grid->SetOptionsEx(grid->OptionsEx() + dgTotalFooter + dgCalcWholeDataSet);
      TVnColumnTotalFooter* sum = grid->ColumnByName("Amount")->TotalFooter();
      sum->SetTotalResult(trCalcValue);
      sum->SetCalcValue(cvSum);
      ShowForm();
      ds->Scrolls = scrolls = 0;
      action.Run(grid);
      EXPECT_GE(byEvent ? scrolls : ds->Scrolls, 3);
      ds->AfterScroll = TDataSetNotifyEvent();
      vcl::Free(grid);
      FreeAndNil(source);
      vcl::Free(ds);
    }
  }
}

// 1 and 5 roots; 2 and 3 below 1, 4 below 2.
const std::vector<TreeRow> kTree = {{1, 0, "R1"}, {2, 1, "C2"}, {3, 1, "C3"}, {4, 2, "G4"}, {5, 0, "R5"}};

// A parent number stored ten times over, read back by the field's own AsString and AsInteger.
class TTenfoldParentField : public TIntegerField {
  VCL_CLASS(TTenfoldParentField, TIntegerField)
 public:
  using TIntegerField::TIntegerField;

 protected:
  Integer GetAsInteger() const override { return TIntegerField::GetAsInteger() / 10; }
  String GetAsString() const override { return IsNull() ? String() : IntToStr(GetAsInteger()); }
};

// A level field that also keeps the row's indent, a dot per level, in the field Indent.
class TIndentingLevelField : public TIntegerField {
  VCL_CLASS(TIndentingLevelField, TIntegerField)
 public:
  using TIntegerField::TIntegerField;
  void SetAsInteger(Integer value) override {
    TIntegerField::SetAsInteger(value);
    DataSet()->FieldByName("Indent")->SetAsString(String(static_cast<size_t>(value), '.'));
  }
};

template <class F>
F* AddTreeField(TDataSet* ds, const char* name, TFieldKind kind = fkData, Integer size = 0) {
  F* field = F::Create(ds);
  field->SetFieldName(name);
  if (size > 0) field->SetSize(size);
  field->SetFieldKind(kind);
  field->SetDataSet(ds);
  return field;
}

// The tree of kTree over fields of the given classes; parents stored ten times over with the
// tenfold parent field.
template <class TData, class TParent = TIntegerField, class TLevel = TIntegerField>
TData* MakeTree(TComponent* owner) {
  TData* ds = TData::Create(owner);
  ds->SetName("Tree");
  AddTreeField<TIntegerField>(ds, "ID");
  AddTreeField<TParent>(ds, "ParentID");
  AddTreeField<TStringField>(ds, "Name", fkData, 20);
  AddTreeField<TStringField>(ds, "Indent", fkInternalCalc, 10);
  AddTreeField<TLevel>(ds, "RowLevel", fkInternalCalc);
  AddTreeField<TStringField>(ds, "RowOrder", fkInternalCalc, 20);
  AddTreeField<TIntegerField>(ds, "RowState", fkInternalCalc);
  ds->CreateDataSet();
  const int parentScale = std::is_same_v<TParent, TTenfoldParentField> ? 10 : 1;
  for (const TreeRow& row : kTree) {
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(row.Id);
    if (row.Parent) ds->FieldByName("ParentID")->SetAsInteger(row.Parent * parentScale);
    ds->FieldByName("Name")->SetAsString(row.Name);
    ds->Post();
  }
  ds->First();
  return ds;
}

// The tree's writes go through an edit and a post where the dataset's class has post steps of its
// own or logs its changes, and through a tree field class's own setter; its keys and parents are
// read through a key field class's own getters.
TEST_F(GridDataSetClassHooks, TreeWritesAndKeysGoThroughTheClassesOfTheDataSetAndItsFields) {
  struct TCase {
    const char* Name;
    std::function<TMemoryDataSet*(TComponent*)> Make;
    std::function<int(TMemoryDataSet*)> Posts;  // posts heard so far, where the case counts them
    int MinPostsOnActivation, PostsOnCollapse;
    const char* GrandchildIndent;
  };
  const TCase cases[] = {
      {"the platform's class", MakeTree<TMemoryDataSet>, nullptr, 0, 0, ""},
      {"a class with its own DoBeforePost", MakeTree<TPostStepDataSet>,
       [](TMemoryDataSet* ds) { return static_cast<TPostStepDataSet*>(ds)->Posts; }, 10, 4, ""},
      {"a client dataset, which logs its changes", MakeTree<TClientDataSet>,
       [](TMemoryDataSet* ds) { return static_cast<TClientDataSet*>(ds)->ChangeCount(); }, 5, 4, ""},
      {"a parent field class with its own getters", MakeTree<TMemoryDataSet, TTenfoldParentField>, nullptr, 0, 0,
       ""},
      {"a level field class with its own setter", MakeTree<TMemoryDataSet, TIntegerField, TIndentingLevelField>,
       nullptr, 0, 0, ".."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMemoryDataSet* tree = c.Make(form);
    const int postsBefore = c.Posts ? c.Posts(tree) : 0;
    TVnDBGrid* grid = PlaceTreeGrid(tree);
    ASSERT_TRUE(grid->TreeView()->Active()) << grid->TreeView()->LastError();
    EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 3, 5}));
    EXPECT_EQ(Levels(tree), (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_EQ(Scan(tree, "RowState"), (std::vector<int>{7, 7, 3, 3, 3}));
    if (c.Posts) {
      EXPECT_GE(c.Posts(tree) - postsBefore, c.MinPostsOnActivation);
    }
    Go(tree, 4);
    EXPECT_EQ(tree->FieldByName("Indent")->AsString(), c.GrandchildIndent);

    Go(tree, 1);
    const int postsBeforeCollapse = c.Posts ? c.Posts(tree) : 0;
    grid->TreeView()->CollapseRow(false);
    EXPECT_EQ(Shown(tree), (std::vector<int>{1, 5}));
    if (c.Posts) {
      EXPECT_EQ(c.Posts(tree) - postsBeforeCollapse, c.PostsOnCollapse);  // the row and the three below it
    }
    Go(tree, 1);
    grid->TreeView()->ExpandRow(false);
    EXPECT_EQ(Shown(tree), (std::vector<int>{1, 2, 4, 3, 5}));
    vcl::Free(grid);
    FreeAndNil(source);
    vcl::Free(tree);
  }
}

}  // namespace
