// A shown showcase form over a small sample database of the test's own, in a folder removed
// afterwards, with the means to read the database file behind the form's back.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "demo/showcase/GridPage.h"
#include "demo/showcase/SampleDatabase.h"
#include "demo/showcase/ShowcaseForm.h"
#include "editors/VnDBDataList.h"
#include "editors/VnDBEditor.h"
#include "grid/control/ActiveRecordSwitch.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/Column.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/UnitInit.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"
#include "platform/stdctrls/Menus.h"
#include "tests/demo/showcase/ShownForm.h"
#include "tests/platform/ui/ModalScript.h"
#include "tools/VnDBFilter.h"
#include "tools/VnDBFilterForm.h"
#include "tools/VnDBToolMenu.h"

namespace showcasetest {
using namespace vcl;
using namespace showcase;

class ShowcaseFormRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitializeUnits(); }
  static void TearDownTestSuite() { FinalizeUnits(); }

  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("varnix-showcase-run-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    databasePath = (folder / "sample.db").string();
    EnsureSampleDatabase(databasePath, 60);  // small: quick to make and to open
    CleanDesktop();
    form = OpenForm();
  }
  void TearDown() override {
    FreeShownForm(form);
    std::filesystem::remove_all(folder);
  }
  // A new form, shown, over the test's database, the grid focused.
  TShowcaseForm* OpenForm() {
    TShowcaseForm* made = ShowNewForm();
    std::string message;
    EXPECT_TRUE(made->OpenSampleDatabase(databasePath, message)) << message;
    made->GridPage()->Grid()->SetFocus();
    Input.Pump();
    return made;
  }
  // Closes the form as a user does and frees it.
  void CloseForm() {
    form->Close();
    Input.Pump();
    vcl::Free(form);
    form = nullptr;
  }
  VnDBGrids::TVnDBGrid* Grid() { return form->GridPage()->Grid(); }
  TADOQuery* Query() { return form->GridPage()->Query(); }
  VnDBGrids::TVnColumn* Column(const char* fieldName) { return Grid()->FindColumn(fieldName, 0); }
  Integer CurrentOrder() { return Query()->FieldByName("order_no")->AsInteger(); }
  // Lets the grid's delayed work (totals, selection notices) run.
  void Settle() {
    Input.Wait(static_cast<Cardinal>(VnDBGrids::DelayInterval) + 10);
    Input.Pump();
  }
  // The filter list applies its ticks after a pause of its own as well.
  void SettleList() {
    Input.Wait(static_cast<Cardinal>(VnDBGrids::DelayInterval) + 600);
    Input.Pump();
  }
  // The middle of a cell: of a column's title (dataRow -1) or of a row of the grid's window.
  TPoint CellCenter(const char* fieldName, Integer dataRow) {
    const TRect r = Grid()->CellRect(Grid()->DataToRawColumn(Column(fieldName)->Index()), Grid()->TitleOffset() + dataRow);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void ClickTitle(const char* fieldName, TShiftState shift = {}) { ClickCell(fieldName, -1, shift); }
  void ClickCell(const char* fieldName, Integer dataRow, TShiftState shift = {}) {
    Input.Wait(1000);  // a click of its own, not the second of a double click
    Input.Click(Grid(), CellCenter(fieldName, dataRow), mbLeft, shift);
    Input.Pump();
  }
  // Ctrl+F opens the search bar with the focus in it; the text typed is searched with Ctrl+F3
  // from the first order.
  void SearchFromTheFirstOrder(const String& text) {
    Input.Key('F', {ssCtrl});
    Input.Pump();
    ASSERT_TRUE(Grid()->SearchPanelVisible());
    ASSERT_TRUE(Grid()->SearchPanelFocused());
    Input.Type(text);
    Input.Key(VK_F3, {ssCtrl});
    Input.Pump();
  }
  // A click on the button at the right of a column's title (its filter list or filter form).
  void ClickTitleButton(const char* fieldName) {
    const TRect title = Grid()->CellRect(Grid()->DataToRawColumn(Column(fieldName)->Index()), Grid()->TitleOffset() - 1);
    Input.Wait(1000);
    Input.Click(Grid(), TPoint(title.Right - 5, (title.Top + title.Bottom) / 2));
    Input.Pump();
  }
  // The column's filter list while it is dropped down, else nil.
  VnDBFilter::TVnDBGridFilterList* OpenFilterList() {
    for (Integer i = 0; i < Grid()->ComponentCount(); ++i)
      if (auto* list = dynamic_cast<VnDBFilter::TVnDBGridFilterList*>(Grid()->Components(i)))
        if (list->ListVisible()) return list;
    return nullptr;
  }
  // Ticks a data row of the filter list with a click on its check box; the key of its value.
  String Tick(VnDBFilter::TVnDBPopupFilterList* popup, Integer row) {
    const TRect r = popup->CellRect(popup->DataToRawColumn(VnDBFilter::TVnDBPopupFilterList::CheckCol), popup->TitleOffset() + row);
    Input.Wait(1000);
    Input.Click(popup, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    SettleList();
    return popup->DataLink()->DataSet()->FieldByName("Key")->AsString();
  }
  // Opens the filter form with `open`, works it with `steps` and answers with OK (Enter).
  void WithFilterForm(const std::function<void()>& open,
                      const std::function<void(VnDBFilter::TVnDBGridFilterForm*)>& steps) {
    Integer shown = 0;
    uitest::TFormModalScript script([&](TCustomForm* modal) {
      if (++shown > 1) {
        // Still open: the answer did not reach it.
        ADD_FAILURE() << "Enter left the filter form open";
        modal->SetModalResult(mrCancel);
        return;
      }
      auto* filterForm = dynamic_cast<VnDBFilter::TVnDBGridFilterForm*>(modal);
      ASSERT_NE(filterForm, nullptr);
      // The keys that opened the form (Shift+F4) are let go before the answer.
      for (Word key : {VK_SHIFT, VK_CONTROL, VK_MENU})
        if (GetKeyState(key) < 0) Input.KeyUp(key);
      steps(filterForm);
      Input.Key(VK_RETURN);
    });
    open();
    Input.Pump();
    ASSERT_GT(shown, 0) << "the filter form did not open";
    Settle();
  }
  // The filter form's period list dropped down by a click on its button, else nil.
  static VnDBDataList::TVnDBPopupDataList* DropDownPeriods(VnDBFilter::TVnDBGridFilterForm* filterForm) {
    VnDBEditor::TVnDBEditor* periods = filterForm->PeriodList();
    const TRect button = periods->ButtonRect();
    Input.Wait(1000);
    Input.Click(periods, TPoint((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
    Input.Pump();
    auto* host = dynamic_cast<VnDBDataList::TVnDBGridDataList*>(periods->ActiveList());
    return host ? host->PopupList() : nullptr;
  }
  // The names of the rows a data list shows, top to bottom.
  static std::vector<String> ListRows(VnDBDataList::TVnDBPopupDataList* list, const String& fieldName) {
    std::vector<String> names;
    for (Integer row = 0; row < list->DataLink()->RecordCount(); ++row) {
      VnDBGrids::TActiveRecordSwitch record(list->DataLink(), row);
      names.push_back(list->DataLink()->DataSet()->FieldByName(fieldName)->AsString());
    }
    return names;
  }
  // A click on the text of the named period row (a group opens, a period is chosen).
  static void ClickPeriod(VnDBDataList::TVnDBPopupDataList* list, const String& name) {
    const std::vector<String> names = ListRows(list, "ItemName");
    const auto at = std::find(names.begin(), names.end(), name);
    ASSERT_NE(at, names.end()) << name << " is not shown";
    const TRect r = list->CellRect(list->DataToRawColumn(1), list->TitleOffset() + static_cast<Integer>(at - names.begin()));
    Input.Wait(1000);  // a click of its own, not the second of a double click
    Input.Click(list, TPoint(r.Right - 8, (r.Top + r.Bottom) / 2));
    Input.Pump();
  }
  // Opens the filter form with `open`; its period list is dropped down, the group clicked open
  // and the period in it clicked (no group: a period at the top), then OK.
  void FilterByPeriod(const char* group, const char* period, const std::function<void()>& open) {
    WithFilterForm(open, [&](VnDBFilter::TVnDBGridFilterForm* filterForm) {
      VnDBDataList::TVnDBPopupDataList* list = DropDownPeriods(filterForm);
      ASSERT_NE(list, nullptr) << "the period list did not drop down";
      if (group) ClickPeriod(list, group);
      ASSERT_TRUE(filterForm->PeriodList()->GetListVisible()) << "a click on " << group << " closed the list";
      ClickPeriod(list, period);
      EXPECT_FALSE(filterForm->PeriodList()->GetListVisible());
      EXPECT_EQ(filterForm->PeriodList()->ShownText(), period);
    });
  }
  // A right click on the current order's customer cell opens the grid's tool menu.
  VnDBToolMenu::TVnDBGridToolMenu* RightClickOrder() {
    const TRect cell = Grid()->CellRect(Grid()->DataToRawColumn(Column("customer")->Index()), Grid()->Row());
    Input.Wait(1000);
    Input.Click(Grid(), TPoint((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2), mbRight);
    Input.Pump();
    auto* menu = dynamic_cast<VnDBToolMenu::TVnDBGridToolMenu*>(Grid()->GetToolMenu());
    EXPECT_TRUE(menu && menu->IsShowing());
    return menu;
  }
  TPoint CenterOf(TPopupMenu* menu, const TMenuItem* item) {
    const TRect r = menu->ItemScreenRect(item);
    EXPECT_FALSE(r.IsEmpty()) << item->Caption() << " is not on screen";
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Right click, then through the submenu to the item.
  void Choose(TMenuItem* (VnDBToolMenu::TVnDBGridToolMenu::*item)() const) {
    VnDBToolMenu::TVnDBGridToolMenu* menu = RightClickOrder();
    ASSERT_NE(menu, nullptr);
    TMenuItem* target = (menu->*item)();
    Input.MoveTo(CenterOf(menu, target->Parent()));
    Input.Click(CenterOf(menu, target));
    Input.Pump();
  }
  // The pieces of a text between its separators (copied rows, their cells).
  static std::vector<String> Split(const String& text, const String& separator) {
    std::vector<String> pieces;
    for (size_t from = 0;;) {
      const size_t end = text.find(separator, from);
      pieces.push_back(text.substr(from, end - from));
      if (end == String::npos) return pieces;
      from = end + separator.size();
    }
  }
  // The text of a column's footer total as the grid shows it.
  String FooterText(const char* fieldName) {
    return Grid()->GetTotalText(Column(fieldName), Grid()->TotalRowCount() - 1, VnDBGrids::tkDisplay);
  }
  // Opens the drop-down of a column's cell with F2 and Alt+Down; nil when no host of class T
  // opened.
  template <class T>
  T* DropDown(const char* fieldName) {
    Grid()->SetSelectedColumn(Column(fieldName));
    Input.Key(VK_F2);
    auto* editor = dynamic_cast<VnDBEditor::TVnDBGridEditor*>(Grid()->InplaceEditor());
    if (!editor) return nullptr;
    Input.Key(VK_DOWN, {ssAlt});
    Input.Pump();
    return editor->GetListVisible() ? dynamic_cast<T*>(editor->DropDownList()) : nullptr;
  }
  // Clicks the Wednesday of the calendar page's third or fourth week, whichever is not `avoid`:
  // always a day of the month shown. The day cells follow the three columns before them (no
  // week numbers). The day clicked.
  TDateTime ClickCalendarDay(VnDBDataList::TVnDBPopupCalendar* calendar, TDateTime avoid) {
    Integer week = 2;
    if (Trunc(calendar->MonthData()->StartDate()) + week * 7 + 2 == Trunc(avoid)) ++week;
    const TDateTime day = calendar->MonthData()->StartDate() + week * 7 + 2;
    const TRect r = calendar->CellRect(calendar->DataToRawColumn(3 + 2), calendar->TitleOffset() + week);
    Input.Click(calendar, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));  // closes it
    Input.Pump();
    return day;
  }
  // A column of an order as the file holds it, read through a connection of its own.
  String Stored(const char* column, Integer order) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database, String("SELECT ") + column + " FROM orders WHERE id = ?");
    statement.BindInt64(1, order);
    if (!statement.Step()) return "<no order>";
    return statement.ColumnIsNull(0) ? String("<null>") : String(statement.ColumnText(0));
  }

  // A figure of the orders that meet the condition, as the file holds them.
  String StoredOf(const String& what, const String& where) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database, "SELECT " + what + " FROM orders WHERE " + where);
    return statement.Step() ? String(statement.ColumnText(0)) : String("<none>");
  }
  String StoredCount(const String& where) { return StoredOf("count(*)", where); }
  // The sum of their amounts as the footer shows it.
  String StoredSum(const String& where) { return StoredOf("printf('%.2f', sum(amount))", where); }

  TVirtualClockScope clock;
  std::filesystem::path folder;
  std::string databasePath;
  TShowcaseForm* form = nullptr;
};

// The form run with every box the dialog service is asked for recorded and answered with OK.
class ShowcaseBoxesRun : public ShowcaseFormRun {
 protected:
  std::vector<TDialogCall> boxes;
  TDialogHook oldHook;
  void SetUp() override {
    ShowcaseFormRun::SetUp();
    oldHook = SetDialogHook([this](TDialogCall& call) {
      boxes.push_back(call);
      call.Result = mrOk;
    });
  }
  void TearDown() override {
    SetDialogHook(oldHook);
    Application->ClearShownExceptions();
    ShowcaseFormRun::TearDown();
  }
};

}  // namespace showcasetest
