// The grid's cell editor shows what its field holds after every way the field can change while
// the editor is open: a choice in the column's calendar or list, by keys or by mouse, and a value
// given through another control bound to the same field.
#include "editors/VnDBDataEditors.h"
#include "editors/VnDBDataList.h"
#include "tests/editors/GridEditorTestSupport.h"

namespace grideditortest {
using VnDBDataList::TVnDBGridCalendar;
using VnDBDataList::TVnDBPopupCalendar;

namespace {

class GridEditorFollowsFieldTest : public GridEditorTest {
 protected:
  void SetUp() override {
    GridEditorTest::SetUp();
    ordered = AddColumn("Ordered");
    ordered->SetButtonStyle(cbsCalendar);
    Pump();
  }
  // The editor's text and the text the field gives the column, at this moment.
  void ExpectEditorShowsField(TVnDBGridEditor* editor, TVnColumn* column, const String& expected) {
    ASSERT_TRUE(grid->EditorMode());
    ASSERT_TRUE(editor->Visible());
    EXPECT_EQ(column->Field()->AsString(), expected);
    EXPECT_EQ(editor->Text(), column->EditText());
    EXPECT_EQ(editor->Text(), expected);
  }
  String Day(Word year, Word month, Word day) { return DateToStr(EncodeDate(year, month, day)); }

  TVnColumn* ordered = nullptr;
};

}  // namespace

TEST_F(GridEditorFollowsFieldTest, ACalendarChoiceByKeysShowsInTheEditor) {
  grid->SetSelectedColumn(ordered);
  Input.Key(VK_F2);
  auto* editor = dynamic_cast<TVnDBGridEditor*>(grid->InplaceEditor());
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->Text(), Day(2019, 2, 8));
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(editor->GetListVisible());
  ASSERT_NE(dynamic_cast<TVnDBGridCalendar*>(editor->DropDownList()), nullptr);
  Input.Key(VK_RIGHT);
  Input.Key(VK_RETURN);
  Pump();
  ASSERT_FALSE(editor->GetListVisible());
  ExpectEditorShowsField(editor, ordered, Day(2019, 2, 9));
  // The edit goes on from the chosen date: Enter ends it with the date the editor shows.
  Input.Key(VK_RETURN);
  Pump();
  orders->Post();
  EXPECT_EQ(Field("Ordered"), Day(2019, 2, 9));
}

TEST_F(GridEditorFollowsFieldTest, AListChoiceByKeysShowsInTheEditor) {
  TVnDBGridEditor* editor = Edit(status);
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(editor->GetListVisible());
  Input.Key(VK_DOWN);  // from "closed", the list's first row, to "new"
  Input.Key(VK_RETURN);
  Pump();
  ExpectEditorShowsField(editor, status, "new");
}

// A day clicked in the calendar: the editor that stays open (dgAlwaysShowEditor) shows it; without
// that option the click ends the cell edit, and the record keeps the clicked day.
TEST_F(GridEditorFollowsFieldTest, ACalendarDayClickedShowsInTheEditorOrEndsTheEditWithIt) {
  const String wanted = Day(2019, 2, 12);
  for (const bool alwaysShown : {true, false}) {
    SCOPED_TRACE(alwaysShown ? "editor always shown" : "editor closed by the choice");
    grid->SetOptions(alwaysShown ? grid->Options() + dgAlwaysShowEditor : grid->Options() - dgAlwaysShowEditor);
    orders->First();
    TVnDBGridEditor* editor = Edit(ordered);
    ASSERT_EQ(editor->Text(), Day(2019, 2, 8));
    Input.Click(editor, ButtonCentre(editor));
    auto* host = dynamic_cast<TVnDBGridCalendar*>(editor->DropDownList());
    ASSERT_NE(host, nullptr);
    TVnDBPopupCalendar* calendar = host->PopupList();
    // February 2019's page starts on Monday 28 January: Tuesday 12 February is in the third week,
    // in the third column (the first holds the week's Sunday).
    ASSERT_EQ(DateToStr(calendar->MonthData()->StartDate()), Day(2019, 1, 28));
    const TRect box = calendar->CellRect(calendar->DataToRawColumn(2), calendar->TitleOffset() + 2);
    Input.Click(calendar, TPoint((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2));
    Pump();
    ASSERT_FALSE(editor->GetListVisible());
    if (alwaysShown) ExpectEditorShowsField(editor, ordered, wanted);
    else EXPECT_FALSE(grid->EditorMode());
    if (orders->State() != dsBrowse) orders->Post();
    EXPECT_EQ(Field("Ordered"), wanted);
    orders->Edit();
    orders->FieldByName("Ordered")->SetAsDateTime(EncodeDate(2019, 2, 8));
    orders->Post();
    Pump();
  }
}

// A date given in a record form beside the grid, into the field the grid's editor is open on
// (as after the required-field box sent the grid's editor there), shows in the grid's editor as
// soon as the record form hands it to the field; the post keeps it.
TEST_F(GridEditorFollowsFieldTest, AnotherControlOfTheFieldShowsItsValueInTheOpenEditor) {
  auto* recordDate = TVnDBEditor::Create(form);
  recordDate->SetBounds(20, 300, 120, 22);
  recordDate->SetParent(form);
  recordDate->SetDataSource(grid->DataSource());
  recordDate->SetDataField("Ordered");
  auto* other = TEdit::Create(form);
  other->SetBounds(200, 300, 100, 22);
  other->SetParent(form);
  orders->Append();
  orders->FieldByName("ID")->SetAsInteger(4);
  Pump();
  grid->SetFocus();
  TVnDBGridEditor* editor = Edit(ordered);
  ASSERT_EQ(editor->Text(), "");
  recordDate->SetFocus();
  const String typed = Day(2024, 5, 17);
  Input.Key('A', {ssCtrl});
  Input.Type(typed);
  other->SetFocus();  // leaving the record form's editor hands the date to the field
  Pump();
  ExpectEditorShowsField(editor, ordered, typed);
  orders->Post();
  Pump();
  EXPECT_EQ(Field("Ordered"), typed);
  EXPECT_EQ(Field("ID"), "4");
}

}  // namespace grideditortest
