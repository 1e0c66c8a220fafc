// The text typed into the grid's editor goes into the cell it was typed into, and into no other:
// across every relayout that reads the editor afresh, through a post made while the dataset's
// controls are off, and not into a record edited after its own edit ended.
#include "GridFollowTestSupport.h"
#include "platform/ui/Keys.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace gridtest;

namespace {

// The user types into the Name cell of N3 (ID 3).
class GridTypedText : public GridFollowTest {
 protected:
  void SetUp() override {
    GridFollowTest::SetUp();
    grid->Settings()->SetIniFile(true);
    grid->Settings()->SetFileName(dir.File("layout.ini"));
    people->MoveBy(2);
    grid->SetSelectedField(people->FieldByName("Name"));
    grid->SetFocus();
    Pump();
  }
  // Every record's ID, name and amount, in scan order.
  std::vector<std::string> Records() {
    std::vector<std::string> rows;
    const TBookmark at = people->Bookmark();
    for (people->First(); !people->Eof(); people->Next())
      rows.push_back(people->FieldByName("ID")->AsString() + " " + people->FieldByName("Name")->AsString() + " " +
                     people->FieldByName("Amount")->AsString());
    people->GotoBookmark(at);
    return rows;
  }
  // The records as they were, with the name of record `id` replaced.
  std::vector<std::string> RecordsWithName(const std::vector<std::string>& before, Integer id, const char* name) {
    std::vector<std::string> rows = before;
    for (std::string& row : rows)
      if (row.starts_with(std::to_string(id) + " ")) {
        const size_t last = row.rfind(' ');
        row = std::to_string(id) + " " + name + row.substr(last);
      }
    return rows;
  }

  vcltest::TempDir dir;
};

// Whatever lays the grid out again while the user types, the typed text stays in the editor,
// typing goes on in it, and leaving the row writes it into its record and into no other.
TEST_F(GridTypedText, SurvivesEveryRelayoutAndGoesIntoItsRecordOnly) {
  const struct {
    const char* What;
    bool AmountShown;  // before the relayout
    void (*Relayout)(TVnDBGrid*, TMemoryDataSet*);
  } relayouts[] = {
      {"another column's width set", true,
       [](TVnDBGrid* g, TMemoryDataSet*) { g->FindColumn("ID", 0)->SetWidth(90); }},
      {"the edited column's width set", true,
       [](TVnDBGrid* g, TMemoryDataSet*) { g->FindColumn("Name", 0)->SetWidth(150); }},
      {"a column sized with the mouse", true,
       [](TVnDBGrid* g, TMemoryDataSet*) {
         const TRect title = g->CellRect(g->DataToRawColumn(0), 0);
         const TPoint border(title.Right, (title.Top + title.Bottom) / 2);
         Input.Drag(g->ClientToScreen(border), g->ClientToScreen(TPoint(border.X + 25, border.Y)), 4);
       }},
      {"the grid's font", true, [](TVnDBGrid* g, TMemoryDataSet*) { g->Font()->SetSize(g->Font()->Size() + 3); }},
      {"the title font's style", true, [](TVnDBGrid* g, TMemoryDataSet*) { g->TitleFont()->SetStyle({fsBold}); }},
      {"a title font given", true,
       [](TVnDBGrid* g, TMemoryDataSet*) {
         Owned<TFont> font(TFont::Create());
         font->SetSize(14);
         g->SetTitleFont(font.get());
       }},
      {"a column added by the dataset", false,
       [](TVnDBGrid*, TMemoryDataSet* d) { d->FieldByName("Amount")->SetVisible(true); }},
      {"a column the dataset hides after the cell", true,
       [](TVnDBGrid*, TMemoryDataSet* d) { d->FieldByName("Amount")->SetVisible(false); }},
      {"a stored layout loaded", true, [](TVnDBGrid* g, TMemoryDataSet*) { g->Settings()->LoadLayout(); }},
  };
  for (const auto& c : relayouts) {
    SCOPED_TRACE(c.What);
    people->FieldByName("Amount")->SetVisible(true);
    grid->FindColumn("Name", 0)->SetWidth(120);
    grid->Settings()->SaveLayout();
    grid->FindColumn("Name", 0)->SetWidth(100);
    people->FieldByName("Amount")->SetVisible(c.AmountShown);
    people->Locate("ID", 3, {});
    grid->SetSelectedField(people->FieldByName("Name"));
    Pump();
    const std::vector<std::string> before = Records();
    Input.Type("Zed");
    ASSERT_EQ(people->State(), dsEdit);
    c.Relayout(grid, people);
    Pump();
    ASSERT_TRUE(EditorShown());
    ASSERT_EQ(grid->SelectedField(), people->FieldByName("Name"));
    EXPECT_EQ(grid->InplaceEditor()->Text(), "Zed");
    Input.Key(VK_END);
    Input.Type("a");
    Input.Key(VK_DOWN);  // the user leaves the row
    Pump();
    EXPECT_EQ(people->State(), dsBrowse);
    EXPECT_EQ(CurrentId(), 4);
    EXPECT_EQ(Records(), RecordsWithName(before, 3, "Zeda"));
    // The next case begins on a stored name.
    people->Locate("ID", 3, {});
    people->Edit();
    people->FieldByName("Name")->SetAsString("N3");
    people->Post();
    grid->SetEditorMode(false);
  }
}

// A relayout that takes the cell from under the editor (the dataset hides a field before it)
// writes the typed text into the field it was typed into, of its own record.
TEST_F(GridTypedText, ARelayoutThatMovesTheCellWritesTheTextIntoItsField) {
  const std::vector<std::string> before = Records();
  Input.Type("Zed");
  ASSERT_EQ(people->State(), dsEdit);
  people->FieldByName("ID")->SetVisible(false);
  Pump();
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Zed");
  people->Post();
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_EQ(Records(), RecordsWithName(before, 3, "Zed"));
}

// A post while the dataset's controls are off (the grid applies its column filters so) takes
// the text typed into the editor: a new record holding nothing else is posted, not cancelled.
TEST_F(GridTypedText, APostWhileTheControlsAreOffTakesTheTypedText) {
  const struct {
    const char* What;
    void (*Post)(TVnDBGrid*, TMemoryDataSet*);
  } posts[] = {
      {"a column filter applied", [](TVnDBGrid* g, TMemoryDataSet*) { g->FindColumn("Name", 0)->SetFilterText("Name <> 'x'"); }},
      {"a post by the program inside DisableControls",
       [](TVnDBGrid*, TMemoryDataSet* d) {
         d->DisableControls();
         auto enable = Finally([d] { d->EnableControls(); });
         d->Post();
       }},
  };
  for (const auto& c : posts) {
    SCOPED_TRACE(c.What);
    const Integer count = people->RecordCount();
    Input.Key(VK_INSERT);
    ASSERT_EQ(people->State(), dsInsert);
    Input.Type("New one");
    c.Post(grid, people);
    Pump();
    EXPECT_EQ(people->State(), dsBrowse);
    EXPECT_EQ(people->RecordCount(), count + 1);
    EXPECT_TRUE(people->Locate("Name", "New one", {}));
    grid->FindColumn("Name", 0)->SetFilterText("");
    people->Delete();
    Pump();
  }
}

// A text typed in an edit that ended while the grid heard nothing of it (the controls off) is
// written into no record edited after it: not the record the program inserts next, not another
// record the program changes.
TEST_F(GridTypedText, ATextOfAnEditThatEndedGoesIntoNoOtherRecord) {
  const struct {
    const char* What;
    void (*Work)(TMemoryDataSet*);
    Integer ChangedId;  // the record the program changed
  } endings[] = {
      {"cancelled, then a record appended",
       [](TMemoryDataSet* d) {
         d->Cancel();
         d->Append();
         d->FieldByName("ID")->SetAsInteger(99);
         d->FieldByName("Name")->SetAsString("Appended");
         d->Post();
       },
       99},
      {"cancelled, then another record's amount changed",
       [](TMemoryDataSet* d) {
         d->Cancel();
         d->Next();
         d->Edit();
         d->FieldByName("Amount")->SetAsFloat(77);
         d->Post();
       },
       4},
  };
  for (const auto& c : endings) {
    SCOPED_TRACE(c.What);
    people->Locate("ID", 3, {});
    grid->SetSelectedField(people->FieldByName("Name"));
    Pump();
    Input.Type("Zed");
    ASSERT_EQ(people->State(), dsEdit);
    people->DisableControls();
    {
      auto enable = Finally([this] { people->EnableControls(); });
      c.Work(people);
    }
    Pump();
    ASSERT_TRUE(people->Locate("ID", c.ChangedId, {}));
    EXPECT_NE(people->FieldByName("Name")->AsString(), "Zed");
    ASSERT_TRUE(people->Locate("ID", 3, {}));
    EXPECT_EQ(people->FieldByName("Name")->AsString(), "N3");
    // Neither does the next change the user begins take it.
    Input.Key(VK_F2);
    Input.Key(VK_END);
    Input.Type("b");
    Input.Key(VK_RETURN);
    Pump();
    EXPECT_EQ(people->FieldByName("Name")->AsString(), "N3b");
    people->Edit();
    people->FieldByName("Name")->SetAsString("N3");
    people->Post();
    grid->SetEditorMode(false);
  }
}

}  // namespace
