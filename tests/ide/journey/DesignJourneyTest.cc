// The design journey: varnix-ide's host with the pack's design-time package, loaded as the
// program loads it, worked by mouse and keys from an empty form to a saved form over the orders
// of a sample database; then the saved file, read through the run-time pack alone (as an
// application reads it, and by the example program), shows the grid as it was designed.
//
// A program of its own (tests/CMakeLists.txt): it links the run-time pack to look at the grid,
// never the design module, which comes with the package.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "base/VktCtrlsButtons.h"
#include "base/VktCtrlsChecks.h"
#include "base/VktCtrlsPanels.h"
#include "grid/VnDBGrids.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/gfx/Colors.h"
#include "platform/ide/CollectionEditor.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Shape.h"
#include "platform/stdctrls/ColorBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MenusWindow.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/ScrollBox.h"
#include "platform/stdctrls/ToolBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinControl.h"
#include "tests/ide/journey/JourneyTestSupport.h"

#ifndef VARNIX_SOURCE_DIR
#define VARNIX_SOURCE_DIR "."
#endif

namespace hosttest {
namespace {
using VnDBGrids::TVnColumn;
using VnDBGrids::TVnDBGrid;

// The application's form class, as the example program declares it.
class TGridForm : public TForm {
  VCL_CLASS(TGridForm, TForm)
 public:
  using TForm::TForm;
};

Variant QueryValue(const std::string& database, const String& sql) {
  TSQLiteDatabase db(database, omReadOnly, 1000);
  TSQLiteStatement statement(db, sql);
  EXPECT_TRUE(statement.Step()) << sql;
  return statement.ColumnValue(0);
}

std::vector<String> FieldNames(TVnDBGrid* grid) {
  std::vector<String> names;
  for (Integer i = 0; i < grid->Columns()->Count(); ++i) names.push_back(grid->Columns()->GetColumn(i)->FieldName());
  return names;
}

class DesignJourney : public JourneyTest {
 protected:
  DesignJourney() : JourneyTest("varnix-journey") {}

  // The host as the main form filling a screen of the given size, its form placed; the host
  // stops being the main form when the result goes.
  auto HostOnScreen(int width, int height) {
    Desktop().SetSize(width, height);
    Host->SetBounds(0, 0, width, height);
    Application->SetMainForm(Host);
    Host->PlaceDesignedForm();
    Input.Pump();
    return Finally([] { Application->SetMainForm(nullptr); });
  }
  // The shown top-level window of a class (the design windows are the package's classes).
  static TForm* Window(const String& className) {
    for (HWND h : Desktop().TopLevelWindows())
      if (auto* form = dynamic_cast<TForm*>(FindControl(h)); form && form->ClassName() == className && form->Visible())
        return form;
    ADD_FAILURE() << "no window " << className;
    return nullptr;
  }
  template <class T>
  static T* Part(TComponent* window, const String& name) {
    auto* part = dynamic_cast<T*>(window->FindComponent(name));
    EXPECT_NE(part, nullptr) << name;
    return part;
  }
  // A point of a window's caption (its text), where a click brings it up.
  static TPoint CaptionGrip(TForm* window) {
    return TPoint(window->Left() + 40, window->Top() + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2);
  }
  static void ClickCentre(TControl* control, const TRect& r) {
    Input.Click(control, TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    Input.Wait(600);
  }
  void ClickTab(TPageControl* pages, const String& caption) {
    for (Integer i = 0; i < pages->PageCount(); ++i)
      if (pages->Pages(i)->Caption() == caption) {
        ClickCentre(pages, pages->TabRect(pages->Pages(i)->TabIndex()));
        ASSERT_EQ(pages->ActivePage(), pages->Pages(i)) << caption;
        return;
      }
    FAIL() << "no tab " << caption;
  }
  // Drops the list down with the box's button and clicks the item.
  void Choose(TCustomComboBox* box, const String& text) {
    ClickCentre(box, box->ButtonRect());
    ASSERT_TRUE(box->DroppedDown()) << box->Name();
    const Integer index = box->Items()->IndexOf(text);
    ASSERT_GE(index, 0) << text << " is not in " << box->Name();
    TCustomListBox* list = box->ListControl();
    list->SetTopIndex(index);
    ClickCentre(list, list->ItemRect(index));
    EXPECT_EQ(box->Text(), text);
  }
  void TypeInto(TEdit* edit, const String& text) {
    Input.Click(edit, TPoint(4, edit->Height() / 2));
    edit->SelectAll();
    Input.Type(text);
    Input.Key(VK_RETURN);
    Input.Wait(600);
  }
  void Tick(TCheckBox* box) {
    const bool was = box->Checked();
    Input.Click(box, TPoint(6, box->Height() / 2));
    Input.Wait(600);
    EXPECT_NE(box->Checked(), was) << box->Name();
  }
  // The colour of the pixel near the top right of a data cell (away from the text).
  static TColorRef CellPixel(TVnDBGrid* grid, Integer column, Integer dataRow) {
    const TRect cell = grid->CellRect(grid->DataToRawColumn(column), grid->TitleOffset() + dataRow);
    return Desktop().PixelAt(grid->ClientToScreen(TPoint(cell.Right - 4, cell.Top + 2)));
  }
};

TEST_F(DesignJourney, FromAnEmptyFormToAWorkingGrid) {
  ASSERT_FALSE(Splash.empty()) << "the design-time package did not load";
  // The form, named for the program that shows it (its class follows the name).
  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  TypeValue("Name", "GridForm");
  TypeValue("Caption", "Orders");
  // ---- The data: a connection, a query and a data source from the dbGo and Data Access pages.
  auto* connection = dynamic_cast<TADOConnection*>(Place(TADOConnection::StaticClass(), TPoint(300, 20)));
  ASSERT_NE(connection, nullptr);
  TypeValue("Name", "Connection");
  TypeValue("ConnectionString", "Data Source=" + Database);
  auto* orders = dynamic_cast<TADOQuery*>(Place(TADOQuery::StaticClass(), TPoint(340, 20)));
  ASSERT_NE(orders, nullptr);
  TypeValue("Name", "Orders");
  ChooseFromList("Connection", "Connection");
  TypeLines("SQL", "SELECT id, customer, employee, order_date, shipped, status, amount, tags FROM orders");
  ChooseFromList("Active", "True");
  ASSERT_TRUE(orders->Active());
  auto* source = dynamic_cast<TDataSource*>(Place(TDataSource::StaticClass(), TPoint(380, 20)));
  ASSERT_NE(source, nullptr);
  TypeValue("Name", "OrdersSource");
  ChooseFromList("DataSet", "Orders");

  // ---- The grid from the Data Controls page, filling the form, over the data source.
  auto* grid = dynamic_cast<TVnDBGrid*>(Place(TVnDBGrid::StaticClass(), TPoint(16, 64)));
  ASSERT_NE(grid, nullptr);
  TypeValue("Name", "Grid");
  ChooseFromList("Align", "alClient");
  ChooseFromList("DataSource", "OrdersSource");
  ASSERT_EQ(grid->DataSource(), source);

  // ---- A double click opens the columns editor and the grid designer beside it.
  Input.DoubleClick(Form(), CentreOf(grid));
  Input.Wait(600);
  ASSERT_EQ(OpenCollectionEditors().size(), 1u);
  TCollectionEditor* columnsEditor = OpenCollectionEditors()[0];
  TForm* designer = Window("TVnDBGridDesigner");
  ASSERT_NE(designer, nullptr);
  // Beside the form, where the grid stays in sight.
  const TPoint gridAt = grid->ClientToScreen(TPoint(0, 0));
  TRect covered;
  EXPECT_FALSE(IntersectRect(covered, designer->BoundsRect(), Bounds(gridAt.X, gridAt.Y, grid->Width(), grid->Height())));

  // Add All Fields (after the base's five buttons and a hidden separator), then the amount
  // dragged up to be the second column.
  Input.Click(columnsEditor->ToolBar1->Buttons(6));
  Input.Wait(600);
  EXPECT_EQ(grid->Columns()->State(), VnDBGrids::csCustomized);
  const std::vector<String> fields = FieldNames(grid);
  ASSERT_EQ(fields.size(), 8u);
  ASSERT_EQ(fields[6], "amount");
  const auto rowPoint = [&](Integer index) {
    const TRect r = columnsEditor->ListView1->Items()->Item(index)->DisplayRect(drLabel);
    return columnsEditor->ListView1->ClientToScreen(TPoint(r.Left + 8, r.Top + r.Height() / 2));
  };
  Input.Wait(1000);
  Input.Drag(rowPoint(6), rowPoint(1), 8);
  Input.Wait(600);
  const std::vector<String> designed{"id", "amount", "customer", "employee", "order_date", "shipped", "status", "tags"};
  ASSERT_EQ(FieldNames(grid), designed);

  // ---- The grid designer: the first column's title in two levels, "Order" over "No.".
  auto* pages = Part<TPageControl>(designer, "PageControl");
  auto* columnPages = Part<TPageControl>(designer, "ColumnsPageControl");
  auto* chosenColumn = Part<TComboBox>(designer, "ColumnDisplayNameComboBox");
  ClickTab(pages, "Columns");
  // The column the columns editor chose last (the amount, just dragged) is the one shown.
  EXPECT_EQ(chosenColumn->Text(), "1 - amount");
  Choose(chosenColumn, "0 - id");
  ClickTab(columnPages, "Title");
  TypeInto(Part<TEdit>(designer, "ColumnTitleTitleHeaderEdit"), "Order");
  TypeInto(Part<TEdit>(designer, "ColumnTitleTitleCaptionEdit"), "No.");

  // A footer row, and in it the sum of the amounts.
  ClickTab(pages, "Totals");
  Tick(Part<TCheckBox>(designer, "TotalsOptionsExdgTotalFooterCheckBox"));
  ClickTab(pages, "Columns");
  Choose(chosenColumn, "1 - amount");
  ClickTab(columnPages, "Total");
  Choose(Part<TComboBox>(designer, "ColumnTotalComboBox"), "TotalFooter");
  Tick(Part<TCheckBox>(designer, "ColumnTotalTotalNameCheckBox"));  // shows the result settings
  Choose(Part<TComboBox>(designer, "ColumnTotalTotalResultComboBox"), "trCalcValue");
  Choose(Part<TComboBox>(designer, "ColumnTotalCalcValueComboBox"), "cvSum");

  // Striped rows: the check box of the stripe colour, and the colour.
  ClickTab(pages, "Colors");
  Tick(Part<TCheckBox>(designer, "ColorsDrawingOptionsgdoStripedRowsCheckBox"));
  Choose(Part<TCustomComboBox>(designer, "ColorsStripeColorColorBox"), "clMoneyGreen");

  // ---- Saved with the host's Save command, under a name the user gives.
  const std::string formFile = (Folder.Path / "Orders.dfm").string();
  {
    TDialogScript script;
    script.AnswerFile(formFile);
    Input.Click(Host->CommandButton("Save"));
    Input.Wait(600);
    EXPECT_TRUE(script.Done());
  }
  ASSERT_TRUE(std::filesystem::exists(formFile));
  EXPECT_FALSE(Surface()->IsModified());
  Host->Free();
  Host = nullptr;
  UnloadAllDesignPackages();

  // ---- An application reads the file with the run-time pack and shows the form.
  RegisterClasses({TForm::StaticClass(), TADOConnection::StaticClass(), TADOQuery::StaticClass(),
                   TDataSource::StaticClass()});
  bool hadBom = false;
  const String text = detail::ReadTextFile(formFile, hadBom);
  EXPECT_EQ(text.substr(0, text.find('\n')), "object GridForm: TGridForm");
  auto* form = CreateNew<TGridForm>(nullptr);
  auto freeForm = Finally([form] { form->Free(); });
  ReadComponentFromText(text, form);
  form->Show();
  Input.Wait(1000);
  auto* shown = dynamic_cast<TVnDBGrid*>(form->FindComponent("Grid"));
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->DataLink()->Active());
  // Those columns in that order, the first one's title in two levels.
  EXPECT_EQ(FieldNames(shown), designed);
  TVnColumn* number = shown->Columns()->GetColumn(0);
  EXPECT_EQ(number->Title()->HeaderRowCount(), 1);
  EXPECT_EQ(number->Title()->GetHeaderRows(0) + "|" + number->Title()->Caption(), "Order|No.");
  // The title cell shows the header band above the caption.
  const TRect title = shown->CellRect(shown->DataToRawColumn(0), 0);
  ASSERT_GT(shown->HeaderRowHeight(), 0);
  EXPECT_EQ(shown->HeaderRow(title.Top + 1, number), 0);
  EXPECT_EQ(shown->HeaderRow(title.Top + shown->HeaderRowHeight() + 1, number), -1);
  EXPECT_GT(title.Height(), 2 * shown->HeaderRowHeight() - 2);
  // Stripes: every second row in the stripe colour, the others in the grid's (the current row,
  // the first, shows the selection). The grid's default gradient look fills marked cells with a
  // lighter shade of their colour.
  EXPECT_EQ(shown->StripeColor(), clMoneyGreen);
  ASSERT_TRUE(shown->Gradient()->IsActive(true));
  const TColorRef plain = ColorToRGB(shown->Color());
  const TColorRef striped = ColorToRGB(GetShadowColor(clMoneyGreen, 20));
  EXPECT_EQ(CellPixel(shown, 2, 2), plain);
  EXPECT_EQ(CellPixel(shown, 2, 3), striped);
  EXPECT_EQ(CellPixel(shown, 2, 4), plain);
  EXPECT_EQ(CellPixel(shown, 2, 5), striped);
  // The footer: the sum SQLite gives over the same rows.
  TVnColumn* amount = shown->Columns()->GetColumn(1);
  ASSERT_TRUE(shown->OptionsEx().Contains(VnDBGrids::dgTotalFooter));
  const double sum = QueryValue(Database, "SELECT SUM(amount) FROM orders").AsDouble();
  EXPECT_NEAR(amount->TotalFooter()->Value().AsDouble(), sum, 0.005);
  const String footerText = shown->GetTotalText(amount, shown->TotalRowCount() - 1, VnDBGrids::tkDisplay);
  // Shown as the amounts are ("$191,955.74"): the digits give the number.
  std::string digits;
  for (char c : footerText)
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-') digits += c;
  ASSERT_FALSE(digits.empty()) << footerText;
  EXPECT_NEAR(std::stod(digits), sum, 0.005) << footerText;

  // ---- The example application shows the same file over the same database.
  const TExampleRun run = RunExample(formFile);
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("Orders: 30 orders in 8 columns: [No.] [amount] [customer]"), std::string::npos) << run.Output;
}

// Every control of the pack's palette pages placed on a form and saved: the example program, which
// registers no class of the pack, shows the form (the pack's classes registered themselves when
// its run-time library loaded).
TEST_F(DesignJourney, AFormWithEveryPackControlRunsInTheExample) {
  ASSERT_EQ(LoadedDesignPackages().size(), 1u);
  const TRegistrationOwner pack = LoadedDesignPackages()[0]->Owner();
  std::vector<TClass> controls;
  for (const TComponentRegistration& r : RegisteredComponents())
    if (r.Owner == pack) controls.push_back(r.ComponentClass);
  ASSERT_EQ(controls.size(), 26u);

  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  TypeValue("Name", "GridForm");
  TypeValue("Caption", "Orders");
  TypeValue("Width", "1400");
  TypeValue("Height", "900");
  // The parts the example works with.
  ASSERT_NE(Place(TADOConnection::StaticClass(), TPoint(8, 8)), nullptr);
  TypeValue("Name", "Connection");
  ASSERT_NE(Place(TADOQuery::StaticClass(), TPoint(48, 8)), nullptr);
  TypeValue("Name", "Orders");
  ChooseFromList("Connection", "Connection");
  TypeLines("SQL", "SELECT id, customer, amount FROM orders");
  ASSERT_NE(Place(TDataSource::StaticClass(), TPoint(88, 8)), nullptr);
  TypeValue("Name", "OrdersSource");
  ChooseFromList("DataSet", "Orders");
  // The pack's controls side by side, the grid first; each takes its class's default size.
  Integer x = 8, y = 56, rowHeight = 0;
  for (TClass cls : controls) {
    auto* placed = Place(cls, TPoint(x, y));
    ASSERT_NE(placed, nullptr) << cls->ClassName();
    ASSERT_EQ(placed->ClassType(), cls);
    if (cls == TVnDBGrid::StaticClass()) TypeValue("Name", "Grid");
    if (GetPropInfo(placed, "DataSource")) ChooseFromList("DataSource", "OrdersSource");
    auto* control = dynamic_cast<TControl*>(placed);
    const Integer width = control ? control->Width() : 32, height = control ? control->Height() : 32;
    x += width + 16;
    rowHeight = std::max(rowHeight, height);
    if (x > 1100) {
      x = 8;
      y += rowHeight + 16;
      rowHeight = 0;
    }
  }
  ASSERT_EQ(Surface()->DesignedComponents().size(), 29u);

  const std::string formFile = (Folder.Path / "Controls.dfm").string();
  {
    TDialogScript script;
    script.AnswerFile(formFile);
    Input.Click(Host->CommandButton("Save"));
    Input.Wait(600);
    EXPECT_TRUE(script.Done());
  }
  bool hadBom = false;
  const String text = detail::ReadTextFile(formFile, hadBom);
  for (TClass cls : controls) EXPECT_NE(text.find(": " + cls->ClassName() + "\n"), String::npos) << cls->ClassName();

  const TExampleRun run = RunExample(formFile);
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_NE(run.Output.find("Orders: 30 orders in 3 columns: [id] [customer] [amount]"), std::string::npos) << run.Output;
}

// At the host's own size, as the program runs it (the default 1000 x 640 and a larger one): the
// pack's controls placed take their names as captions; the grid's design windows leave the grid,
// the inspector and the host's caption with its close box in sight, stay above the host, move
// by their captions and size by their frames.
TEST_F(DesignJourney, AtTheHostsSizeTheDesignWindowsLeaveTheGridAndTheToolsInSight) {
  for (const TSize hostSize : {TSize(1000, 640), TSize(1600, 1000)}) {
    SCOPED_TRACE(IntToStr(hostSize.cx) + " x " + IntToStr(hostSize.cy));
    Host->SetBounds(0, 0, hostSize.cx, hostSize.cy);
    Desktop().SetSize(hostSize.cx, hostSize.cy);
    Application->SetMainForm(Host);
    auto notMain = Finally([] { Application->SetMainForm(nullptr); });
    Surface()->SetModified(false);  // the last size's form goes unsaved
    ASSERT_TRUE(Host->NewForm());
    Host->PlaceDesignedForm();
    Input.Pump();
    for (TClass cls : {VktCtrls::TVkButton::StaticClass(), VktCtrls::TVkPanel::StaticClass(),
                       VktCtrls::TVkCheckBox::StaticClass()}) {
      auto* control = dynamic_cast<TControl*>(Place(cls, TPoint(300, 20)));
      ASSERT_NE(control, nullptr) << cls->ClassName();
      EXPECT_EQ(control->Text(), control->Name());
      EXPECT_EQ(control->Name(), cls->ClassName().substr(1) + "1");
      Input.Key(VK_DELETE);
      Input.Wait(600);
    }
    auto* grid = dynamic_cast<TVnDBGrid*>(Place(TVnDBGrid::StaticClass(), TPoint(16, 64)));
    ASSERT_NE(grid, nullptr);
    ChooseFromList("Align", "alClient");
    Input.DoubleClick(Form(), CentreOf(grid));
    Input.Wait(600);
    ASSERT_EQ(OpenCollectionEditors().size(), 1u);
    std::vector<TForm*> windows{OpenCollectionEditors()[0], Window("TVnDBGridDesigner")};
    ASSERT_NE(windows[1], nullptr);
    // Some of the grid shows: points of it where the grid itself is under the mouse.
    const auto gridInSight = [&] {
      Integer seen = 0;
      for (Integer x = 4; x < grid->Width(); x += 16)
        for (Integer y = 4; y < grid->Height(); y += 16) {
          const HWND under = WindowFromPoint(grid->ClientToScreen(TPoint(x, y)));
          if (under == grid->Handle() || IsChild(grid->Handle(), under)) ++seen;
        }
      return seen;
    };
    const TRect desk = Desktop().BoundsRect();
    const auto depth = [](TWinControl* window) {
      const auto all = Desktop().TopLevelWindows();
      return std::find(all.begin(), all.end(), window->Handle()) - all.begin();
    };
    const TPoint inspectorAt = Inspector()->ClientToScreen(TPoint(0, 0));
    const TRect inspector = Bounds(inspectorAt.X, inspectorAt.Y, Inspector()->ClientWidth(), Inspector()->ClientHeight());
    // The host's caption, command bar and palette with its tabs.
    const TRect caption(Host->Left(), Host->Top(), Host->Left() + Host->Width(),
                        Host->ClientToScreen(TPoint(0, Host->Palette()->Top() + Host->Palette()->Height())).Y);
    EXPECT_GT(gridInSight(), 0);
    for (TForm* window : windows) {
      EXPECT_TRUE(IsWindowVisible(window->Handle())) << window->ClassName();
      TRect inside;
      IntersectRect(inside, window->BoundsRect(), desk);
      EXPECT_EQ(inside, window->BoundsRect()) << window->ClassName();
      EXPECT_FALSE(IntersectRect(inside, window->BoundsRect(), inspector)) << window->ClassName();
      EXPECT_FALSE(IntersectRect(inside, window->BoundsRect(), caption)) << window->ClassName();
      // Each of them is usable: its caption shows, where a click brings it up.
      EXPECT_EQ(WindowFromPoint(CaptionGrip(window)), window->Handle()) << window->ClassName();
    }
    // A click in the host's inspector and on its palette: the windows stay in front of it.
    Input.Click(Inspector(), TPoint(Inspector()->ClientWidth() / 2, Inspector()->ClientHeight() - 4));
    Input.Wait(600);
    Input.Click(Host->Palette(), TPoint(Host->Palette()->ClientWidth() - 4, 4));
    Input.Wait(600);
    for (TForm* window : windows) EXPECT_LT(depth(window), depth(Host)) << window->ClassName();
    EXPECT_LT(depth(Form()), depth(Host));
    // The columns editor comes up by a click on its caption and sizes by its frame, smaller and
    // larger again (the designer keeps the size its pages are laid out for).
    TForm* editor = windows[0];
    Input.Click(CaptionGrip(editor));
    Input.Wait(600);
    const TRect before = editor->BoundsRect();
    const TPoint corner(before.Right - 2, before.Bottom - 2);
    Input.Drag(corner, corner - TPoint(40, 30), 3);
    EXPECT_EQ(editor->BoundsRect(), TRect(before.Left, before.Top, before.Right - 40, before.Bottom - 30));
    TClock::Advance(1000);
    Input.Drag(corner - TPoint(40, 30), corner, 3);
    EXPECT_EQ(editor->BoundsRect(), before);
    // The designer moves by its caption, kept on the desktop.
    TForm* designer = windows[1];
    const TPoint grip(designer->Left() + 40, designer->Top() + GetSystemMetrics(SM_CYFRAME) + 6);
    Input.Drag(grip, TPoint(desk.Right + 500, grip.Y), 3);
    EXPECT_EQ(designer->Left() + designer->Width(), desk.Right);
    for (TForm* window : windows) window->Close();
    Input.Wait(600);
  }
}

// On a screen of the host's own size (1000 x 640) the grid's two design windows stand side by
// side: neither covers the other, the host's command bar, its palette or the inspector, and some
// of the grid shows. The designer, smaller than its pages, scrolls them: every control of the
// column's Total page can be brought into sight with the scroll bars and is the one under the
// mouse there.
TEST_F(DesignJourney, OnTheHostsScreenTheDesignWindowsStandApartAndThePagesScroll) {
  auto notMain = HostOnScreen(1000, 640);
  auto* grid = dynamic_cast<TVnDBGrid*>(Place(TVnDBGrid::StaticClass(), TPoint(16, 16)));
  ASSERT_NE(grid, nullptr);
  ChooseFromList("Align", "alClient");
  Input.DoubleClick(Form(), CentreOf(grid));
  Input.Wait(600);
  ASSERT_EQ(OpenCollectionEditors().size(), 1u);
  TCollectionEditor* editor = OpenCollectionEditors()[0];
  TForm* designer = Window("TVnDBGridDesigner");
  ASSERT_NE(designer, nullptr);
  const std::vector<TForm*> windows{editor, designer};
  auto closeWindows = Finally([&windows] {
    for (TForm* window : windows) window->Close();
    Input.Wait(600);
  });

  const auto screenRect = [](TControl* c) {
    const TPoint at = c->ClientToScreen(TPoint(0, 0));
    return Bounds(at.X, at.Y, c->ClientWidth(), c->ClientHeight());
  };
  const TRect commands = screenRect(Host->CommandButton("Recent")->Parent());
  const TRect palette = screenRect(Host->Palette());
  const TRect inspector = screenRect(Inspector());
  TRect common;
  for (TForm* window : windows) {
    SCOPED_TRACE(window->ClassName());
    const TRect r = window->BoundsRect();
    IntersectRect(common, r, Desktop().BoundsRect());
    EXPECT_EQ(common, r);
    EXPECT_FALSE(IntersectRect(common, r, commands));
    EXPECT_FALSE(IntersectRect(common, r, palette));
    EXPECT_FALSE(IntersectRect(common, r, inspector));
    EXPECT_EQ(WindowFromPoint(CaptionGrip(window)), window->Handle());
  }
  EXPECT_FALSE(IntersectRect(common, editor->BoundsRect(), designer->BoundsRect()))
      << "the columns editor and the designer overlap";
  // Some of the grid shows beside them.
  Integer gridSeen = 0;
  for (Integer x = 4; x < grid->Width(); x += 16)
    for (Integer y = 4; y < grid->Height(); y += 16)
      if (WindowFromPoint(grid->ClientToScreen(TPoint(x, y))) == grid->Handle()) ++gridSeen;
  EXPECT_GT(gridSeen, 0);

  // A column (the editor's first button adds one), its Total page with everything shown.
  ASSERT_EQ(editor->ToolBar1->Buttons(0)->Action(), editor->AddCmd);
  Input.Click(editor->ToolBar1->Buttons(0));
  Input.Wait(600);
  ASSERT_EQ(grid->Columns()->Count(), 1);
  auto* pages = Part<TPageControl>(designer, "PageControl");
  auto* columnPages = Part<TPageControl>(designer, "ColumnsPageControl");
  Input.Click(CaptionGrip(designer));
  Input.Wait(600);
  ClickTab(pages, "Columns");
  ClickTab(columnPages, "Total");
  TTabSheet* total = columnPages->ActivePage();
  ASSERT_NE(total, nullptr);
  // The page does not fit the window: it is cut, and scrolls.
  EXPECT_GT(columnPages->BoundsRect().Right, columnPages->Parent()->ClientWidth());

  // Brings the control into sight as a user does, by clicks on the arrows of the scroll bars
  // around it (all of it where it fits); false when it cannot be.
  const auto reach = [&](TControl* control) {
    for (Integer clicks = 0; clicks < 500; ++clicks) {
      const TPoint at = control->ClientToScreen(TPoint(0, 0));
      const TRect r = Bounds(at.X, at.Y, control->Width(), control->Height());
      TScrollingWinControl* box = nullptr;
      Integer bar = SB_HORZ;
      bool after = false;
      for (TWinControl* p = control->Parent(); p && p != designer && !box; p = p->Parent()) {
        const TRect client = screenRect(p);
        const bool fitsAcross = r.Width() <= client.Width(), fitsDown = r.Height() <= client.Height();
        const bool cutLeft = fitsAcross ? r.Left < client.Left : r.Right <= client.Left;
        const bool cutRight = fitsAcross ? r.Right > client.Right : r.Left >= client.Right;
        const bool cutTop = fitsDown ? r.Top < client.Top : r.Bottom <= client.Top;
        const bool cutBottom = fitsDown ? r.Bottom > client.Bottom : r.Top >= client.Bottom;
        if (!cutLeft && !cutRight && !cutTop && !cutBottom) continue;
        box = dynamic_cast<TScrollingWinControl*>(p);
        if (!box) return false;  // cut where nothing scrolls
        bar = cutLeft || cutRight ? SB_HORZ : SB_VERT;
        after = cutRight || (bar == SB_VERT && cutBottom);
      }
      if (!box) return true;
      const TScrollBarParts parts = GetScrollBarParts(box->Handle(), bar);
      const TRect arrow = after ? parts.Arrow2 : parts.Arrow1;
      if (arrow.IsEmpty()) return false;
      TRect frame;
      GetWindowRect(box->Handle(), frame);
      Input.Click(TPoint(frame.Left + (arrow.Left + arrow.Right) / 2, frame.Top + (arrow.Top + arrow.Bottom) / 2));
      TClock::Advance(600);
    }
    return false;
  };
  // A footer total with its result settings shows every group of the page (the column has no
  // field: the designer's Enable All lets every setting be made).
  auto* enableAll = Part<TToolButton>(designer, "ToolButton1");
  ASSERT_NE(enableAll, nullptr);
  ASSERT_EQ(enableAll->Hint(), "Enable All Controls");
  Input.Click(enableAll);
  Input.Wait(600);
  auto* kind = Part<TComboBox>(designer, "ColumnTotalComboBox");
  ASSERT_TRUE(reach(kind));
  Choose(kind, "TotalFooter");
  auto* result = Part<TCheckBox>(designer, "ColumnTotalTotalNameCheckBox");
  ASSERT_TRUE(reach(result));
  Tick(result);
  std::vector<TWinControl*> controls;
  std::vector<TWinControl*> pending{total};
  while (!pending.empty()) {
    TWinControl* parent = pending.back();
    pending.pop_back();
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
      auto* win = dynamic_cast<TWinControl*>(parent->Controls(i));
      if (!win || !win->Visible()) continue;
      if (win->ControlCount() > 0 && !dynamic_cast<TCustomComboBox*>(win)) pending.push_back(win);
      else controls.push_back(win);
    }
  }
  ASSERT_GT(controls.size(), 5u);
  for (TWinControl* control : controls) {
    SCOPED_TRACE(control->Name() + " " + control->ClassName() + " of " + control->Parent()->Name() + " " + control->Parent()->ClassName());
    ASSERT_TRUE(reach(control));
    const TPoint centre = control->ClientToScreen(TPoint(control->Width() / 2, control->Height() / 2));
    const HWND under = WindowFromPoint(centre);
    // The designer is there, and in it the control (a disabled one lets the mouse through to
    // its parent).
    EXPECT_EQ(GetAncestor(under, GA_ROOT), designer->Handle());
    if (control->Enabled()) EXPECT_TRUE(under == control->Handle() || IsChild(control->Handle(), under));
    else EXPECT_TRUE(under == control->Parent()->Handle() || IsChild(under, control->Handle()));
  }
}

// The grid designer opened by its verb comes back where the user left it; opened by a double
// click it stands beside the columns editor, as the double click always places it.
TEST_F(DesignJourney, TheGridDesignerReopensWhereTheUserLeftIt) {
  auto notMain = HostOnScreen(1600, 1000);
  auto* grid = dynamic_cast<TVnDBGrid*>(Place(TVnDBGrid::StaticClass(), TPoint(16, 16)));
  ASSERT_NE(grid, nullptr);
  const auto openByVerb = [&]() -> TForm* {
    Input.Click(Form(), CentreOf(grid), mbRight);
    Input.Wait(600);
    TPopupMenu* menu = Host->ContextMenu();
    for (Integer i = 0; i < menu->Items()->Count(); ++i)
      if (menu->Items()->Items(i)->Caption() == "Vn-DBGrid Designer..." && !menu->Windows().empty()) {
        const TRect row = menu->Windows()[0]->RowRect(i);
        Input.Click(menu->Windows()[0], TPoint((row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2));
        Input.Wait(600);
        return Window("TVnDBGridDesigner");
      }
    ADD_FAILURE() << "no verb for the grid designer";
    return nullptr;
  };
  TForm* designer = openByVerb();
  ASSERT_NE(designer, nullptr);
  // Moved by its caption over the grid, then closed: it comes back there.
  const TPoint grip(designer->Left() + 40, designer->Top() + GetSystemMetrics(SM_CYFRAME) + 6);
  const TPoint over = grid->ClientToScreen(TPoint(40, 20));
  Input.Drag(grip, TPoint(over.X + 40, over.Y + GetSystemMetrics(SM_CYFRAME) + 6), 3);
  const TPoint left = designer->BoundsRect().TopLeft();
  const TPoint gridAt = grid->ClientToScreen(TPoint(0, 0));
  TRect overGrid;
  ASSERT_TRUE(IntersectRect(overGrid, designer->BoundsRect(), Bounds(gridAt.X, gridAt.Y, grid->Width(), grid->Height())));
  designer->Close();
  Input.Wait(600);
  designer = openByVerb();
  ASSERT_NE(designer, nullptr);
  EXPECT_EQ(designer->BoundsRect().TopLeft(), left);
  designer->Close();
  Input.Wait(600);
  // A double click: the columns editor first, the designer beside it.
  Input.DoubleClick(Form(), CentreOf(grid));
  Input.Wait(600);
  ASSERT_EQ(OpenCollectionEditors().size(), 1u);
  TForm* editor = OpenCollectionEditors()[0];
  designer = Window("TVnDBGridDesigner");
  ASSERT_NE(designer, nullptr);
  EXPECT_EQ(WindowFromPoint(CaptionGrip(editor)), editor->Handle()) << "the editor's caption shows";
  // The host goes with both windows open: they go with it, nothing of them is left behind.
  RunPendingFrees();
  Host->Free();
  Host = nullptr;
  RunPendingFrees();
  EXPECT_TRUE(OpenCollectionEditors().empty());
  for (Integer i = 0; i < Application->ComponentCount(); ++i)
    if (auto* window = dynamic_cast<TDesignWindow*>(Application->Components(i)))
      ADD_FAILURE() << window->ClassName() << " \"" << window->Caption() << "\" is left";
}

// An undo reads the grid back anew: the grid designer open on it stays open, where it stood,
// on the grid read back; and it sizes by its right edge wherever the host put it.
TEST_F(DesignJourney, TheGridDesignerStaysOpenThroughAnUndoAndSizes) {
  auto notMain = HostOnScreen(1600, 1000);
  auto* grid = dynamic_cast<TVnDBGrid*>(Place(TVnDBGrid::StaticClass(), TPoint(16, 16)));
  ASSERT_NE(grid, nullptr);
  Input.DoubleClick(Form(), CentreOf(grid));
  Input.Wait(600);
  TForm* designer = Window("TVnDBGridDesigner");
  ASSERT_NE(designer, nullptr);
  const TRect stood = designer->BoundsRect();
  // The right edge sizes it.
  const TPoint edge(stood.Right - GetSystemMetrics(SM_CXFRAME) / 2 - 1, stood.Top + stood.Height() / 2);
  EXPECT_EQ(SendMessage(designer->Handle(), WM_NCHITTEST, 0, PointToLParam(edge)), HTRIGHT);
  Input.Drag(edge, edge - TPoint(60, 0), 4);
  Input.Wait(600);
  EXPECT_EQ(designer->Width(), stood.Width() - 60);
  const TRect sized = designer->BoundsRect();
  // A change to the grid, undone.
  Input.Click(Form(), CentreOf(grid));
  Input.Wait(600);
  TypeValue("Name", "Orders");
  ASSERT_EQ(grid->Name(), "Orders");
  EXPECT_EQ(designer->Caption(), "Orders Designer");
  Input.Click(Form(), CentreOf(grid));
  Input.Key('Z', {ssCtrl});
  Input.Wait(600);
  auto* again = dynamic_cast<TVnDBGrid*>(Form()->FindComponent("VnDBGrid1"));
  ASSERT_NE(again, nullptr);
  designer = Window("TVnDBGridDesigner");
  ASSERT_NE(designer, nullptr);
  EXPECT_EQ(designer->BoundsRect(), sized);
  EXPECT_EQ(designer->Caption(), "VnDBGrid1 Designer");
}

}  // namespace
}  // namespace hosttest

namespace hosttest {
namespace {

// A form file's text written to the test's folder; answers its path.
std::string WriteForm(const TTestFolder& folder, const char* name, const String& text) {
  const std::string path = (folder.Path / name).string();
  std::ofstream(path) << text;
  return path;
}

String ReadSaved(const std::string& path) {
  bool hadBom = false;
  String text = detail::ReadTextFile(path, hadBom);
  std::erase(text, '\r');
  return text;
}

// Two pages, a coloured shape on each: which page the surface shows is read from its pixels. The
// host's real-window session opens the same form file.
String PagesForm() {
  bool hadBom = false;
  return detail::ReadTextFile(String(VARNIX_SOURCE_DIR) + "/tests/ide/forms/Pages.dfm", hadBom);
}

// A page control designed as any form: a click on a tab, ActivePage from the inspector, an undo
// and a reopen each show that page with its controls, and a control placed there lands on it.
TEST_F(DesignJourney, APageControlShowsThePageChosenByItsTabTheInspectorUndoAndAReopen) {
  const std::string path = WriteForm(Folder, "Pages.dfm", PagesForm());
  ASSERT_TRUE(Host->OpenForm(path));
  Input.Pump();
  const auto pages = [this] { return dynamic_cast<TPageControl*>(Form()->FindComponent("Pages")); };
  // The page the surface shows: the colour in the middle of the shapes' place.
  const auto shown = [this, &pages]() -> String {
    TPageControl* control = pages();
    if (!control) return "no page control";
    const TPoint middle = control->ClientToScreen(TPoint(control->DisplayRect().Left + 76, control->DisplayRect().Top + 56));
    const TColorRef pixel = Desktop().PixelAt(middle);
    if (pixel == ColorToRGB(clRed)) return "First";
    if (pixel == ColorToRGB(clLime)) return "Second";
    return "neither";
  };
  const auto shapeMiddle = [&pages] {
    const TRect d = pages()->DisplayRect();
    return TPoint(pages()->Left() + d.Left + 76, pages()->Top() + d.Top + 56);
  };
  ASSERT_NE(pages(), nullptr);
  EXPECT_EQ(shown(), "First");

  // A click on the second tab.
  ClickCentre(pages(), pages()->TabRect(1));
  EXPECT_EQ(pages()->ActivePage()->Name(), "Second");
  EXPECT_EQ(shown(), "Second");
  EXPECT_EQ(Surface()->ComponentAt(shapeMiddle())->Name(), "SecondShape");
  EXPECT_TRUE(Surface()->IsModified());
  // A control placed on the page lands on it.
  auto* label = Place(TLabel::StaticClass(), shapeMiddle() + TPoint(0, 80));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(static_cast<TControl*>(label)->Parent()->Name(), "Second");

  // Undone twice: no label, and the first page again.
  Input.Key('Z', {ssCtrl});
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(Form()->FindComponent("Label1"), nullptr);
  EXPECT_EQ(pages()->ActivePage()->Name(), "First");
  EXPECT_EQ(shown(), "First");

  // ActivePage from the inspector, with the page control chosen by its tab in use.
  ClickCentre(pages(), pages()->TabRect(0));
  ASSERT_EQ(Surface()->SelectedComponents(), std::vector<TComponent*>{pages()});
  ChooseFromList("ActivePage", "Second");
  EXPECT_EQ(shown(), "Second");
  EXPECT_EQ(Surface()->ComponentAt(shapeMiddle())->Name(), "SecondShape");

  // Saved and opened again: the second page.
  ASSERT_TRUE(Host->SaveForm());
  EXPECT_NE(ReadSaved(path).find("ActivePage = Second"), String::npos);
  ASSERT_TRUE(Host->OpenForm(path));
  Input.Pump();
  EXPECT_EQ(shown(), "Second");
  ClickCentre(pages(), pages()->TabRect(0));
  EXPECT_EQ(shown(), "First");
}

// A navigator and a data text above a grid, pasted into a smaller form, keep their places to one
// another: the group moves as one to fit. References to what was not copied are named.
TEST_F(DesignJourney, PastedControlsKeepTheirPlacesToEachOtherAndUnresolvedLinksAreNamed) {
  const std::string path = WriteForm(Folder, "Big.dfm", R"(object BigForm: TForm
  Left = 0
  Top = 0
  Width = 900
  Height = 700
  Caption = 'Big'
  object Navigator: TDBNavigator
    Left = 16
    Top = 80
    Width = 240
    Height = 25
    TabOrder = 0
  end
  object CustomerText: TDBText
    Left = 280
    Top = 105
    Width = 120
    Height = 13
    DataSource = OrdersSource
  end
  object Grid: TVnDBGrid
    Left = 16
    Top = 120
    Width = 600
    Height = 400
    DataSource = OrdersSource
    TabOrder = 1
  end
  object OrdersSource: TDataSource
    Left = 700
    Top = 8
  end
end
)");
  ASSERT_TRUE(Host->OpenForm(path));
  Input.Pump();
  std::vector<TControl*> source;
  for (const char* name : {"Navigator", "CustomerText", "Grid"})
    source.push_back(dynamic_cast<TControl*>(Form()->FindComponent(name)));
  ASSERT_TRUE(source[0] && source[1] && source[2]);
  std::vector<TRect> before;
  for (TControl* c : source) before.push_back(c->BoundsRect());
  ClickComponent(source[0]);
  ClickComponent(source[1], {ssShift});
  ClickComponent(source[2], {ssShift});
  ASSERT_EQ(Surface()->SelectedComponents().size(), 3u);
  Input.Key('C', {ssCtrl});
  {
    TDialogScript script;
    script.Answer(mrNo);
    Input.Key('N', {ssCtrl});
  }
  ASSERT_TRUE(Surface()->DesignedComponents().empty());
  Input.Click(Form(), TPoint(200, 200));
  Input.Wait(600);
  TDialogScript told;
  told.Answer(mrOk);
  Input.Key('V', {ssCtrl});
  // The host named the two links to the data source the copy left behind.
  ASSERT_EQ(told.Calls().size(), 1u);
  const String text = told.Calls()[0].Text;
  EXPECT_NE(text.find("CustomerText.DataSource (OrdersSource)"), String::npos) << text;
  EXPECT_NE(text.find("Grid.DataSource (OrdersSource)"), String::npos) << text;
  EXPECT_NE(Host->Status().find("left empty"), String::npos) << Host->Status();

  std::vector<TRect> after;
  for (const char* name : {"Navigator", "CustomerText", "Grid"}) {
    auto* c = dynamic_cast<TControl*>(Form()->FindComponent(name));
    ASSERT_NE(c, nullptr) << name;
    after.push_back(c->BoundsRect());
  }
  // One offset for all: nothing came to lie on anything else.
  const TPoint shift = after[0].TopLeft() - before[0].TopLeft();
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].TopLeft() - before[i].TopLeft(), shift) << i;
    EXPECT_EQ(after[i].Width(), before[i].Width()) << i;
  }
  // Moved only as far as needed: the group starts inside the form's left and top.
  EXPECT_GE(after[0].Left, 0);
  EXPECT_GE(after[0].Top, 0);
  EXPECT_EQ(std::min({after[0].Top, after[1].Top, after[2].Top}), 0) << "the grid is taller than the form";
}

// A grid of two columns whose designer shows the second column's title page: a change undone and
// redone brings the designer back on that page and column.
TEST_F(DesignJourney, TheGridDesignerComesBackOnThePageAndColumnInUse) {
  auto notMain = HostOnScreen(1600, 1000);
  const std::string path = WriteForm(Folder, "Columns.dfm", R"(object ColumnsForm: TForm
  Left = 0
  Top = 0
  Width = 480
  Height = 360
  Caption = 'Columns'
  object Grid: TVnDBGrid
    Left = 16
    Top = 16
    Width = 300
    Height = 200
    TabOrder = 0
    Columns = <
      item
        FieldName = 'id'
      end
      item
        FieldName = 'amount'
      end>
  end
end
)");
  ASSERT_TRUE(Host->OpenForm(path));
  Input.Pump();
  const auto grid = [this] { return dynamic_cast<TVnDBGrid*>(Form()->FindComponent("Grid")); };
  ASSERT_NE(grid(), nullptr);
  Input.DoubleClick(Form(), CentreOf(grid()));
  Input.Wait(600);
  TForm* designer = Window("TVnDBGridDesigner");
  ASSERT_NE(designer, nullptr);
  Input.Click(CaptionGrip(designer));
  Input.Wait(600);
  ClickTab(Part<TPageControl>(designer, "PageControl"), "Columns");
  auto* chosen = Part<TComboBox>(designer, "ColumnDisplayNameComboBox");
  ASSERT_EQ(chosen->Items()->Count(), 2);
  const String second = chosen->Items()->Strings(1);
  Choose(chosen, second);
  ClickTab(Part<TPageControl>(designer, "ColumnsPageControl"), "Title");
  TypeInto(Part<TEdit>(designer, "ColumnTitleTitleCaptionEdit"), "Amount");
  ASSERT_EQ(grid()->Columns()->GetColumn(1)->Title()->Caption(), "Amount");
  for (const Word key : {Word('Z'), Word('Y')}) {
    SCOPED_TRACE(key == 'Z' ? "undone" : "redone");
    Input.Click(Form(), CentreOf(grid()));
    Input.Key(key, {ssCtrl});
    Input.Wait(600);
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(grid()->Columns()->GetColumn(1)->Title()->Caption(), key == 'Z' ? "amount" : "Amount");
    designer = Window("TVnDBGridDesigner");
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(Part<TPageControl>(designer, "PageControl")->ActivePage()->Caption(), "Columns");
    EXPECT_EQ(Part<TPageControl>(designer, "ColumnsPageControl")->ActivePage()->Caption(), "Title");
    EXPECT_EQ(Part<TComboBox>(designer, "ColumnDisplayNameComboBox")->Text(), second);
    EXPECT_EQ(Part<TEdit>(designer, "ColumnTitleTitleCaptionEdit")->Text(), grid()->Columns()->GetColumn(1)->Title()->Caption());
  }
}

// Save notices that the file changed on disk since the host read it (another host saved it) and
// asks: kept, the file stays as the other one wrote it; overwritten, it holds this form.
TEST_F(DesignJourney, SaveAsksBeforeItOverwritesAFileChangedOnDisk) {
  const String form = PagesForm();
  const std::string path = WriteForm(Folder, "Shared.dfm", form);
  ASSERT_TRUE(Host->OpenForm(path));
  Input.Pump();
  Input.Click(Form(), TPoint(440, 320));
  Input.Wait(600);
  TypeValue("Caption", "Mine");
  // The other host's save.
  String theirs = form;
  theirs.replace(theirs.find("'Pages'"), 7, "'Theirs'");
  WriteForm(Folder, "Shared.dfm", theirs);
  {
    TDialogScript script;
    script.Answer(mrNo);
    Input.Key('S', {ssCtrl});
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_NE(script.Calls()[0].Text.find("Shared.dfm was changed on disk"), String::npos) << script.Calls()[0].Text;
  }
  EXPECT_NE(ReadSaved(path).find("Caption = 'Theirs'"), String::npos);
  EXPECT_TRUE(Surface()->IsModified());
  {
    TDialogScript script;
    script.Answer(mrYes);
    Input.Key('S', {ssCtrl});
    EXPECT_EQ(script.Calls().size(), 1u);
  }
  EXPECT_NE(ReadSaved(path).find("Caption = 'Mine'"), String::npos);
  EXPECT_FALSE(Surface()->IsModified());
  // Saved by this host since: the next save asks nothing.
  TypeValue("Caption", "Mine again");
  TDialogScript none;
  Input.Key('S', {ssCtrl});
  EXPECT_TRUE(none.Calls().empty());
  EXPECT_NE(ReadSaved(path).find("Caption = 'Mine again'"), String::npos);
  // Saved As under another name for the same file, after the other host's save: asked too.
  WriteForm(Folder, "Shared.dfm", theirs);
  TypeValue("Caption", "Mine at last");
  {
    TDialogScript script;
    script.AnswerFile((Folder.Path / "." / "Shared.dfm").string());
    script.Answer(mrNo);
    Input.Click(Host->CommandButton("Save As..."));
    Input.Wait(600);
    EXPECT_TRUE(script.Done());
  }
  EXPECT_NE(ReadSaved(path).find("Caption = 'Theirs'"), String::npos);
  EXPECT_TRUE(Surface()->IsModified());
}

}  // namespace
}  // namespace hosttest
