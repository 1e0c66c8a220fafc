// The calendar and the calculator as a stand-alone editor drops them down: opened by the keys
// or the button, the chosen value lands in the edited field, Escape and a failed calculation
// leave it as it was, and an editor without a data source keeps the chosen value itself.
#include <gtest/gtest.h>

#include "editors/VnDBDataList.h"
#include "editors/VnDBEditor.h"
#include "platform/db/Fields.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace editorhoststest {
using namespace vcl;
using namespace VnDBEditor;
using namespace VnDBDataList;

namespace {
String HostsTestDay(TDateTime value) { return FormatDateTime("yyyy-mm-dd hh:nn", value); }
}  // namespace

// A shown form with an editor over a payments dataset (Amount, Paid with a time of day), and a
// second edit to move the focus to.
class EditorDropDownHostsTest : public uitest::DesktopTest {
 protected:
  void SetUp() override {
    uitest::DesktopTest::SetUp();
    TClock::SetDateTime(EncodeDate(2026, 3, 13) + 0.5);
    savedBeep = SetBeepHook([this](Cardinal) { ++beeps; });
    form = TForm::Create(nullptr);
    form->SetBounds(100, 100, 700, 480);
    payments = TMemoryDataSet::Create(form);
    payments->FieldDefs()->Add("Amount", ftFloat);
    payments->FieldDefs()->Add("Paid", ftDateTime);
    payments->CreateDataSet();
    payments->Append();
    payments->FieldByName("Amount")->SetAsFloat(100);
    payments->FieldByName("Paid")->SetAsDateTime(EncodeDate(2026, 3, 11) + 0.5);
    payments->Post();
    source = TDataSource::Create(form);
    source->SetDataSet(payments);
    editor = TVnDBEditor::Create(form);
    editor->SetBounds(20, 40, 160, 22);
    editor->SetParent(form);
    editor->OnListDropDown = [this](TObject*, TObject* list) { opened = list; };
    other = TEdit::Create(form);
    other->SetBounds(400, 400, 100, 22);
    other->SetParent(form);
    form->Show();
    Pump();
  }
  void TearDown() override {
    vcl::Free(form);
    SetBeepHook(savedBeep);
    uitest::DesktopTest::TearDown();
  }

  void Bind(const char* field) {
    editor->SetDataSource(source);
    editor->SetDataField(field);
  }
  // Focuses the editor and drops its list with Alt+Down: the host of class T, or nil.
  template <class T>
  T* Open() {
    editor->SetFocus();
    Pump();
    Input.Key(VK_DOWN, {ssAlt});
    Pump();
    return editor->GetListVisible() ? dynamic_cast<T*>(opened) : nullptr;
  }
  // Moves the focus away, which hands the editor's text to the field, and posts the record.
  void LeaveAndPost() {
    other->SetFocus();
    Pump();
    if (payments->State() != dsBrowse) payments->Post();
  }
  // Clicks a day cell of the month page (row 0: the first week shown).
  void ClickDay(TVnDBPopupCalendar* list, Integer column, Integer row) {
    const TRect r = list->CellRect(list->DataToRawColumn(column), list->TitleOffset() + row);
    Input.Click(list, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    Pump();
  }
  void Pump() { Input.Pump(); }

  TTextMetricsScope metrics{CreateFixedTextMetrics(6, 13)};
  Integer beeps = 0;
  TBeepHook savedBeep;
  TForm* form = nullptr;
  TMemoryDataSet* payments = nullptr;
  TDataSource* source = nullptr;
  TVnDBEditor* editor = nullptr;
  TEdit* other = nullptr;
  TObject* opened = nullptr;
};

TEST_F(EditorDropDownHostsTest, ADateEditorDropsTheCalendarAndAClickedDayLandsInTheField) {
  Bind("Paid");
  EXPECT_EQ(editor->ButtonStyle(), ebsAuto);
  EXPECT_EQ(editor->EditorStyle(), edsDropDownList);
  auto* host = Open<TVnDBEditorCalendar>();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Editor(), editor);
  TVnDBPopupCalendar* list = host->PopupList();
  EXPECT_EQ(HostsTestDay(list->DateTime()), "2026-03-11 12:00");
  EXPECT_EQ(list->CalendarDepth(), cdDecade);  // the editor's
  // 25 March: the fifth week of the page (from 23 February), a Wednesday.
  ClickDay(list, 5, 4);
  EXPECT_FALSE(editor->GetListVisible());
  EXPECT_EQ(editor->SelLength(), Length(editor->ShownText()));  // all of the new text selected
  LeaveAndPost();
  // The day changes, the time of day stays.
  EXPECT_EQ(HostsTestDay(payments->FieldByName("Paid")->AsDateTime()), "2026-03-25 12:00");
  EXPECT_EQ(beeps, 0);
}

TEST_F(EditorDropDownHostsTest, TheButtonDropsTheCalendarAndItsKeysAndEnterChoose) {
  Bind("Paid");
  editor->SetButtonStyle(ebsCalendar);
  editor->SetFocus();
  Pump();
  // The drop-down button sits at the editor's right end.
  Input.Click(editor, TPoint(editor->ClientWidth() - 4, editor->ClientHeight() / 2));
  Pump();
  auto* host = dynamic_cast<TVnDBEditorCalendar*>(opened);
  ASSERT_TRUE(editor->GetListVisible());
  ASSERT_NE(host, nullptr);
  Input.Key(VK_DOWN);                 // 18 March
  Input.Key(VK_RIGHT, {ssCtrl});      // Sunday 22 March
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(editor->GetListVisible());
  LeaveAndPost();
  EXPECT_EQ(HostsTestDay(payments->FieldByName("Paid")->AsDateTime()), "2026-03-22 12:00");
}

TEST_F(EditorDropDownHostsTest, TheCalculatorOpensOnTheNumberAndItsResultLandsInTheField) {
  Bind("Amount");
  editor->SetButtonStyle(ebsCalculator);
  EXPECT_EQ(editor->EditorStyle(), edsDropDownList);
  auto* host = Open<TVnDBEditorCalculator>();
  ASSERT_NE(host, nullptr);
  TVnDBPopupCalculator* calc = host->PopupList();
  EXPECT_EQ(calc->DisplayText(), "100");
  // Typed keys reach the calculator, Enter completes the pending sum and accepts.
  Input.Type("*3+5");
  EXPECT_EQ(calc->DisplayText(), "5");
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(editor->GetListVisible());
  EXPECT_EQ(editor->ShownText(), "305");
  LeaveAndPost();
  EXPECT_DOUBLE_EQ(payments->FieldByName("Amount")->AsFloat(), 305);
}

TEST_F(EditorDropDownHostsTest, EscapeAndAFailedCalculationLeaveTheField) {
  struct Case {
    const char* name;
    const char* field;
    TEditorButtonStyle style;
    const char* keys;  // typed into the open list
    Word closeKey;
    Integer beeps;
  };
  const Case cases[] = {
      {"calendar, Escape", "Paid", ebsAuto, "", VK_ESCAPE, 0},
      {"calculator, Escape", "Amount", ebsCalculator, "*7", VK_ESCAPE, 0},
      {"calculator, division by zero", "Amount", ebsCalculator, "/0", VK_RETURN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    beeps = 0;
    editor->SetDataSource(nullptr);
    Bind(c.field);
    editor->SetButtonStyle(c.style);
    const String before = payments->FieldByName(c.field)->AsString();
    const String shown = editor->ShownText();
    ASSERT_NE(Open<TVnDBDropDownList>(), nullptr);
    if (c.style == ebsAuto) Input.Key(VK_DOWN);  // the calendar moves a week on
    Input.Type(c.keys);
    Input.Key(c.closeKey);
    Pump();
    EXPECT_FALSE(editor->GetListVisible());
    EXPECT_EQ(editor->ShownText(), shown);
    EXPECT_EQ(payments->State(), dsBrowse);
    LeaveAndPost();
    EXPECT_EQ(payments->FieldByName(c.field)->AsString(), before);
    EXPECT_EQ(beeps, c.beeps);
  }
}

TEST_F(EditorDropDownHostsTest, AnEditorWithoutDataSourceTakesItsSettingsAndKeepsTheChosenDate) {
  editor->SetButtonStyle(ebsCalendar);
  editor->SetCalendarDepth(cdYear);
  editor->SwitchListOptions({loShowWeekNumbers, loAutoTodayClose}, true);
  auto* host = Open<TVnDBEditorCalendar>();
  ASSERT_NE(host, nullptr);
  TVnDBPopupCalendar* list = host->PopupList();
  EXPECT_EQ(list->CalendarDepth(), cdYear);
  EXPECT_TRUE(list->ShowWeekNumbers());
  EXPECT_TRUE(list->TodayClose());
  // Empty: the calendar opens on today without a beep.
  EXPECT_EQ(HostsTestDay(list->DateTime()), "2026-03-13 00:00");
  EXPECT_EQ(beeps, 0);
  Input.Key(VK_RIGHT);
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(editor->GetListVisible());
  LeaveAndPost();
  EXPECT_EQ(editor->Text(), DateTimeToStr(EncodeDate(2026, 3, 14)));
  // Opened again, the calendar shows the kept date.
  host = Open<TVnDBEditorCalendar>();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(HostsTestDay(host->PopupList()->DateTime()), "2026-03-14 00:00");
}

// The calendar's or the calculator's value reaches only an editor that can be modified, which
// shows it with all of it selected; over a read-only field it keeps its text and its selection.
TEST_F(EditorDropDownHostsTest, AChosenValueReachesOnlyAnEditorThatCanBeModified) {
  struct Case {
    const char* name;
    const char* field;
    TEditorButtonStyle style;
    const char* keys;
    bool readOnly;
    const char* shown;
  };
  const Case cases[] = {
      {"calculator", "Amount", ebsCalculator, "+1", false, "101"},
      {"calculator, read-only", "Amount", ebsCalculator, "+1", true, "100"},
      {"calendar", "Paid", ebsAuto, "", false, nullptr},
      {"calendar, read-only", "Paid", ebsAuto, "", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor->SetDataSource(nullptr);
    Bind(c.field);
    editor->SetButtonStyle(c.style);
    payments->FieldByName(c.field)->SetReadOnly(c.readOnly);
    const String before = editor->ShownText();
    ASSERT_NE(Open<TVnDBDropDownList>(), nullptr);
    editor->SetSelStart(1);
    editor->SetSelLength(0);
    if (c.style == ebsAuto) Input.Key(VK_DOWN);  // a week on
    Input.Type(c.keys);
    editor->CloseUp(true);
    Pump();
    EXPECT_FALSE(editor->GetListVisible());
    if (c.shown) {
      EXPECT_EQ(editor->ShownText(), c.shown);
    }
    EXPECT_EQ(editor->ShownText() == before, c.readOnly);
    EXPECT_EQ(editor->SelLength(), c.readOnly ? 0 : Length(editor->ShownText()));
    other->SetFocus();
    Pump();
    payments->Cancel();
    payments->FieldByName(c.field)->SetReadOnly(false);
  }
}

}  // namespace editorhoststest
