// The grid's references to components it does not own: cleared when the component goes;
// the data source with its errors; which fields the grid must keep hearing of.
#include <functional>

#include "GridTestSupport.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Hints.h"

using namespace gridtest;

namespace {

// Every test gets its own grid over a fresh people dataset, with one column bound to "Name" and
// one total value item on that column.
class GridNotification : public GridFormTest {
 protected:
  // The base SetUp runs first so that the form exists before the dataset and grid are placed on
  // it.
  void SetUp() override {
    GridFormTest::SetUp();
    people = MakePeople(form);
    grid = PlaceGrid(people);
    column = grid->Columns()->Add();
    column->SetFieldName("Name");
    // This single total value item is the one the "total menus" case reaches as Items(0).
    column->TotalValues()->Add();
  }

 public:
  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
  TVnColumn* column = nullptr;
};

// Every case runs on the same fixture, one after another, so each one sees what the earlier ones
// left behind. For example, the "data source" case frees the fixture's own source, so the grid has
// no data source left for the "totals data source" case that follows it.
TEST_F(GridNotification, EveryReferenceIsClearedWhenItsComponentGoes) {
  struct Case {
    const char* What;
    // Returns the component it made, so that the loop can free that exact object and then check
    // that each reference to it was cleared.
    std::function<TComponent*(GridNotification&)> Assign;  // makes the component, sets the reference
    std::function<bool(GridNotification&)> Cleared;
  };
  // The image lists and menus are owned by the form, so freeing one of them early is what makes
  // the grid hear that it is gone.
  auto images = [](GridNotification& t) { return TCustomImageList::Create(t.form); };
  auto menu = [](GridNotification& t) { return TPopupMenu::Create(t.form); };
  const Case cases[] = {
      {"IndicatorImages", [&](auto& t) { auto* i = images(t); t.grid->SetIndicatorImages(i); return i; },
       [](auto& t) { return t.grid->IndicatorImages() == nullptr; }},
      {"TitleImages and a column's Images",
       [&](auto& t) { auto* i = images(t); t.grid->SetTitleImages(i); t.column->SetImages(i); return i; },
       [](auto& t) { return !t.grid->TitleImages() && !t.column->Images(); }},
      {"TitleMarkers", [&](auto& t) { auto* i = images(t); t.grid->SetTitleMarkers(i); return i; },
       [](auto& t) { return t.grid->TitleMarkers() == nullptr; }},
      {"Totals.Images", [&](auto& t) { auto* i = images(t); t.grid->Totals()->SetImages(i); return i; },
       [](auto& t) { return t.grid->Totals()->Images() == nullptr; }},
      {"PopupMenu", [&](auto& t) { auto* m = menu(t); t.grid->SetPopupMenu(m); return m; },
       [](auto& t) { return t.grid->PopupMenu() == nullptr; }},
      {"FillerPopupMenu and IndicatorPopupMenu",
       [&](auto& t) { auto* m = menu(t); t.grid->SetFillerPopupMenu(m); t.grid->SetIndicatorPopupMenu(m); return m; },
       [](auto& t) { return !t.grid->FillerPopupMenu() && !t.grid->IndicatorPopupMenu(); }},
      {"column menus", [&](auto& t) { auto* m = menu(t); t.column->SetPopupMenu(m); t.column->SetDropDownMenu(m); return m; },
       [](auto& t) { return !t.column->PopupMenu() && !t.column->DropDownMenu(); }},
      {"title menus",
       [&](auto& t) { auto* m = menu(t); t.column->Title()->SetPopupMenu(m); t.column->Title()->SetDropDownMenu(m); return m; },
       [](auto& t) {
         // Besides both menus being cleared, the column's ExpandStyle must be cesAuto again once
         // the title's drop-down menu is gone.
         return !t.column->Title()->PopupMenu() && !t.column->Title()->DropDownMenu() &&
                t.column->ExpandStyle() == cesAuto;
       }},
      {"total menus",
       [&](auto& t) {
         auto* m = menu(t);
         t.column->TotalHeader()->SetPopupMenu(m);
         // Index 0 is valid only because SetUp added exactly one total value item.
         t.column->TotalValues()->Items(0)->SetPopupMenu(m);
         t.column->TotalFields()->SetPopupMenu(m);
         t.column->TotalFooter()->SetPopupMenu(m);
         return m;
       },
       [](auto& t) {
         return !t.column->TotalHeader()->PopupMenu() && !t.column->TotalValues()->Items(0)->PopupMenu() &&
                !t.column->TotalFields()->PopupMenu() && !t.column->TotalFooter()->PopupMenu();
       }},
      {"lookup dataset",
       [](auto& t) { auto* l = dbtest::MakeTen(t.form); t.column->SetLookupDataSet(l); return l; },
       [](auto& t) { return t.column->LookupDataSet() == nullptr; }},
      {"custom hint", [](auto& t) { auto* h = TCustomHint::Create(t.form); t.grid->SetCustomHint(h); return h; },
       [](auto& t) { return t.grid->CustomHint() == nullptr; }},
      {"master grid",
       [](auto& t) { auto* m = t.PlaceGrid(nullptr, "Master"); t.grid->SetMasterGrid(m); return m; },
       [](auto& t) { return t.grid->MasterGrid() == nullptr; }},
      {"data source", [](auto& t) { return t.source; }, [](auto& t) { return t.grid->DataSource() == nullptr; }},
      {"totals data source",
       [](auto& t) {
         // The totals source gets a dataset of its own, so it is a working source that is separate
         // from the grid's.
         auto* s = TDataSource::Create(t.form);
         s->SetDataSet(dbtest::MakeTen(t.form));
         t.grid->Totals()->SetDataSource(s);
         return s;
       },
       [](auto& t) { return t.grid->Totals()->DataSource() == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Assign both makes the component and stores it in the grid or column, so the Free just below
    // is the only thing that can clear the reference.
    TComponent* component = c.Assign(*this);
    component->Free();
    EXPECT_TRUE(c.Cleared(*this));
  }
}

// With persistent fields the columns bind while the dataset is closed; a field that goes is
// let go by every column and total cell that holds it.
TEST_F(GridNotification, AGoneFieldUnbindsColumnsAndTotals) {
  people->Fields()->SetLifeCycles(TFieldLifeCycles{lcPersistent});
  people->Close();
  TField* name = people->FieldByName("Name");
  ASSERT_EQ(column->Field(), name);
  // The footer now holds the same field, so one Free must clear two holders.
  column->TotalFooter()->SetField(name);
  name->Free();
  EXPECT_EQ(column->Field(), nullptr);
  EXPECT_EQ(column->TotalFooter()->Field(), nullptr);
  // Only the field pointer is dropped; the name stays, so the column can bind again by name.
  EXPECT_EQ(column->FieldName(), "Name");  // found again by name when it comes back
}

TEST_F(GridNotification, FieldsUsedMoreThanOnceNeedNotification) {
  TField* name = people->FieldByName("Name");
  TField* amount = people->FieldByName("Amount");
  ASSERT_EQ(column->Field(), name);
  // NeedsNotification answers true only when a field has more than one user in the grid. Here it
  // is false for a field with one user, false for a field with none, and false for anything that
  // is not a field.
  EXPECT_FALSE(grid->NeedsNotification(name));    // one column
  EXPECT_FALSE(grid->NeedsNotification(amount));  // nobody
  EXPECT_FALSE(grid->NeedsNotification(people));  // not a field
  column->TotalFooter()->SetTotalResult(trDataField);
  ASSERT_EQ(column->TotalFooter()->Field(), name);
  EXPECT_TRUE(grid->NeedsNotification(name));  // the column and its footer

  // Letting one of two users go keeps the notification for the other.
  column->TotalFooter()->SetTotalResult(trCaption);
  // The footer has gone back to a caption, yet the grid still asks for free notification, because
  // the column still uses the field.
  EXPECT_TRUE(name->HasFreeNotification(grid));
  people->Fields()->SetLifeCycles(TFieldLifeCycles{lcPersistent});
  people->Close();
  ASSERT_EQ(column->Field(), name);
  // Freeing the field still clears the column, which shows that the notification was kept for the
  // remaining user.
  name->Free();
  EXPECT_EQ(column->Field(), nullptr);
}

// A dataset that can only go forward.
class TForwardOnlyNotifier : public TMemoryDataSet {
  VCL_CLASS(TForwardOnlyNotifier, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  bool IsUniDirectional() const override { return true; }
};

TEST_F(GridNotification, DataSourceErrorsLeaveItUnchanged) {
  TDataSource* totalsSource = TDataSource::Create(form);
  totalsSource->SetDataSet(dbtest::MakeTen(form));
  grid->Totals()->SetDataSource(totalsSource);
  try {
    // The totals already use this source, so taking it for the grid too would link the two
    // together; the grid throws SCircularDataLink instead.
    grid->SetDataSource(totalsSource);
    FAIL() << "the totals' data source was accepted";
  } catch (const EInvalidGridOperation& e) {
    EXPECT_EQ(e.Message(), SCircularDataLink);
  }
  // After the refusal, the grid's data source is still the fixture's own source.
  EXPECT_EQ(grid->DataSource(), source);

  TDataSource* forward = TDataSource::Create(form);
  forward->SetDataSet(TForwardOnlyNotifier::Create(form));
  EXPECT_THROW(grid->SetDataSource(forward), EDatabaseError);
  EXPECT_EQ(grid->DataSource(), source);
  // The refusal also works the other way: the totals cannot take the grid's own source, and they
  // keep totalsSource.
  EXPECT_THROW(grid->Totals()->SetDataSource(source), EInvalidGridOperation);
  EXPECT_EQ(grid->Totals()->DataSource(), totalsSource);
}

TEST_F(GridNotification, WhileLoadingTheTotalsSourceIsIgnoredNotRefused) {
  TDataSource* totalsSource = TDataSource::Create(form);
  grid->Totals()->SetDataSource(totalsSource);
  grid->SetLoadingState(true);
  EXPECT_NO_THROW(grid->SetDataSource(totalsSource));
  grid->SetLoadingState(false);
  EXPECT_EQ(grid->DataSource(), source);
}

TEST_F(GridNotification, MasterGridsCannotFormACircle) {
  TVnDBGrid* a = PlaceGrid(nullptr, "A");
  TVnDBGrid* b = PlaceGrid(nullptr, "B");
  b->SetMasterGrid(a);
  EXPECT_EQ(b->MasterGrid(), a);
  // Setting b's master also fills in a's ManageGrid, the link back from a to b.
  EXPECT_EQ(a->ManageGrid(), b);
  // a's master being b would close a circle with b's master a, so the call is refused and a keeps
  // no master.
  EXPECT_THROW(a->SetMasterGrid(b), EInvalidGridOperation);
  EXPECT_EQ(a->MasterGrid(), nullptr);
  a->SetLoadingState(true);
  // While loading, the circular call is swallowed quietly and still changes nothing.
  EXPECT_NO_THROW(a->SetMasterGrid(b));
  a->SetLoadingState(false);
  EXPECT_EQ(a->MasterGrid(), nullptr);
  b->SetMasterGrid(nullptr);
  // Clearing b's master also clears the link back from a.
  EXPECT_EQ(a->ManageGrid(), nullptr);
}

}  // namespace
