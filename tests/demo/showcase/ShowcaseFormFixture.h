// A shown showcase form over a small sample database of the test's own, in a folder removed
// afterwards, with the means to read the database file behind the form's back.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "demo/showcase/GridPage.h"
#include "demo/showcase/SampleDatabase.h"
#include "demo/showcase/ShowcaseForm.h"
#include "editors/VnDBEditor.h"
#include "grid/model/Column.h"
#include "platform/db/SQLiteDatabase.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/UnitInit.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"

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
    Desktop().Reset();
    DiscardPostedMessages();
    Input.Reset();
    form = OpenForm();
  }
  void TearDown() override {
    vcl::Free(form);
    TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    Input.Reset();
    DiscardPostedMessages();
    Desktop().Reset();
    std::filesystem::remove_all(folder);
  }
  // A new form, shown, over the test's database, the grid focused.
  TShowcaseForm* OpenForm() {
    auto* made = CreateNew<TShowcaseForm>(nullptr);
    made->SetBounds(0, 0, made->Width(), made->Height());
    made->Show();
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
  // A column of an order as the file holds it, read through a connection of its own.
  String Stored(const char* column, Integer order) {
    TSQLiteDatabase database(databasePath, omReadOnly, 0);
    TSQLiteStatement statement(database, String("SELECT ") + column + " FROM orders WHERE id = ?");
    statement.BindInt64(1, order);
    if (!statement.Step()) return "<no order>";
    return statement.ColumnIsNull(0) ? String("<null>") : String(statement.ColumnText(0));
  }

  TVirtualClockScope clock;
  std::filesystem::path folder;
  std::string databasePath;
  TShowcaseForm* form = nullptr;
};

}  // namespace showcasetest
