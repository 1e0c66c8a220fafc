// The grid's window messages as a user meets them: which menu a right click opens, leaving the
// grid with an untouched insert, a typed edit or an edit the field refuses, typed characters
// that may or may not open the editor, and the input method that follows the column.
#include <string>
#include <vector>

#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "platform/db/DataSet.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/Application.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Ime.h"
#include "platform/ui/Screen.h"
#include "tests/grid/GridKeysSupport.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace gridtest {
namespace {

class GridMessages : public GridKeysTest {
 protected:
  void SetUp() override {
    GridKeysTest::SetUp();
    Input.Reset();
    ResetImeState();
  }
  void TearDown() override {
    Input.Reset();
    ResetImeState();
    GridClassHooks().ToolMenuClass = nullptr;
    GridKeysTest::TearDown();
  }

 public:
  // A menu with one item that notes its name in popped when it pops up.
  TPopupMenu* NamedMenu(const char* name) {
    auto* menu = TPopupMenu::Create(form);
    menu->SetName(name);
    auto* item = TMenuItem::Create(menu);
    item->SetCaption("Item");
    menu->Items()->Add(item);
    menu->OnPopup = [this, menu](TObject*) { popped.push_back(menu->Name()); };
    return menu;
  }
  static TPoint Centre(const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
  // A box beside the grid that takes the focus away from it.
  uitest::TTestBox* OtherControl() {
    auto* box = uitest::TTestBox::Create(form);
    box->SetBounds(8, 320, 60, 20);
    box->SetParent(form);
    return box;
  }
  std::vector<std::string> popped;
};

// ---- The right-click menu ----

struct RightClickCase {
  const char* place;
  bool fillerMenu;
  bool rightMoving;
  bool popupToolMenu;
  const char* expected;  // the menu that pops up ("" none)
  bool contextOffered;   // the click went on to the control's context menu
};

TEST_F(GridMessages, RightClicksChooseTheMenuOfThePlaceClicked) {
  TMemoryDataSet* people = MakeCounted(3);
  TVnDBGrid* grid = FocusedGrid(people);
  GridClassHooks().ToolMenuClass = TPopupMenu::StaticClass();
  TPopupMenu* toolMenu = grid->ToolMenu();
  ASSERT_NE(toolMenu, nullptr);
  toolMenu->SetName("ToolMenu");
  auto* toolItem = TMenuItem::Create(toolMenu);
  toolItem->SetCaption("Tool");
  toolMenu->Items()->Add(toolItem);
  toolMenu->OnPopup = [this](TObject*) { popped.push_back("ToolMenu"); };

  grid->SetPopupMenu(NamedMenu("GridMenu"));
  TPopupMenu* fillerMenu = NamedMenu("FillerMenu");
  grid->SetIndicatorPopupMenu(NamedMenu("IndicatorMenu"));
  TVnColumn* name = grid->Columns()->GetColumn(1);
  name->SetPopupMenu(NamedMenu("ColumnMenu"));
  name->Title()->SetPopupMenu(NamedMenu("TitleMenu"));
  bool context = false;
  grid->OnContextPopup = [&](TObject*, TPoint, bool&) { context = true; };

  const TPoint nameCell = Centre(grid->CellRect(2, 2));
  const TPoint idCell = Centre(grid->CellRect(1, 1));
  const TPoint nameTitle = Centre(grid->CellRect(2, 0));
  const TPoint filler = Centre(grid->CellRect(0, 0));
  const TPoint indicator = Centre(grid->CellRect(0, 1));
  const Integer belowRows = grid->ClientHeight() - 5;
  const Integer rightOfColumns = grid->ClientWidth() - 5;
  ASSERT_GT(belowRows, grid->CellRect(0, 3).Bottom);
  ASSERT_GT(rightOfColumns, grid->CellRect(3, 0).Right);
  struct Placed {
    RightClickCase c;
    TPoint at;
  };
  const std::vector<Placed> cases = {
      {{"a cell of a column with a menu", true, false, false, "ColumnMenu", false}, nameCell},
      {{"a cell of a column without one", true, false, false, "GridMenu", true}, idCell},
      {{"a title", true, false, false, "TitleMenu", false}, nameTitle},
      {{"below the last row", true, false, false, "TitleMenu", false}, TPoint(nameCell.X, belowRows)},
      {{"the indicator of a row", true, false, false, "IndicatorMenu", false}, indicator},
      {{"right of the last column", true, false, false, "IndicatorMenu", false}, TPoint(rightOfColumns, idCell.Y)},
      {{"outside rows and columns", true, false, false, "GridMenu", false}, TPoint(rightOfColumns, belowRows)},
      {{"the filler", true, false, false, "FillerMenu", false}, filler},
      {{"the filler without a menu", false, false, false, "", false}, filler},
      {{"the filler with the tool menu", false, false, true, "ToolMenu", false}, filler},
      {{"a title moved by the right button", true, true, false, "", false}, nameTitle},
      {{"... with the tool menu", true, true, true, "ToolMenu", false}, nameTitle},
  };
  for (const Placed& p : cases) {
    SCOPED_TRACE(p.c.place);
    grid->SetFillerPopupMenu(p.c.fillerMenu ? fillerMenu : nullptr);
    grid->SwitchOptions(TVnDBGridOptions{dgRightMoving, dgColumnResize}, p.c.rightMoving);
    if (!p.c.rightMoving) grid->SwitchOptions(TVnDBGridOptions{dgColumnResize}, true);
    grid->SetPopupToolMenu(p.c.popupToolMenu);
    popped.clear();
    context = false;
    Input.Click(grid, p.at, mbRight);
    Pump();
    Input.Key(VK_ESCAPE);
    Pump();
    Input.Wait(1000);
    EXPECT_EQ(popped, p.c.expected[0] ? std::vector<std::string>{p.c.expected} : std::vector<std::string>{});
    EXPECT_EQ(context, p.c.contextOffered);
    if (p.c.expected[0]) {
      TPopupMenu* menu = dynamic_cast<TPopupMenu*>(form->FindComponent(p.c.expected));
      if (!menu) menu = toolMenu;
      EXPECT_EQ(menu->PopupComponent(), grid);
    }
  }
}

// ---- Leaving the grid ----

TEST_F(GridMessages, LeavingCancelsAnUntouchedInsertAndHandsATypedEditToItsField) {
  TMemoryDataSet* people = MakeCounted(3);
  TVnDBGrid* grid = FocusedGrid(people);
  uitest::TTestBox* box = OtherControl();
  grid->SwitchOptions(TVnDBGridOptions{dgCancelOnExit, dgEditing}, true);

  Key(VK_INSERT);
  ASSERT_EQ(people->State(), dsInsert);
  box->SetFocus();
  Pump();
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(people->RecordCount(), 3);

  grid->SetFocus();
  Pump();
  people->First();
  grid->SetSelectedIndex(1);  // Name of P1
  for (vcl::Char ch : {'Z', 'e', 'd'}) Input.Char(ch);
  Pump();
  ASSERT_TRUE(grid->EditorMode());
  box->SetFocus();
  Pump();
  EXPECT_EQ(people->State(), dsEdit);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Zed");
  people->Post();
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Zed");
}

// An untouched insert is left for a control that edits the same dataset (a record form beside
// the grid): the user fills the new record in there. Left for one over another dataset, it goes.
TEST_F(GridMessages, AnUntouchedInsertStaysWhenTheFocusGoesOnToAnEditorOfTheSameRecord) {
  TMemoryDataSet* people = MakeCounted(3);
  TMemoryDataSet* others = MakeCounted(2);
  TVnDBGrid* grid = FocusedGrid(people);
  grid->SwitchOptions(TVnDBGridOptions{dgCancelOnExit, dgEditing}, true);
  auto* otherSource = TDataSource::Create(form);
  otherSource->SetDataSet(others);
  struct TCase {
    const char* name;
    TDataSource* source;
    bool kept;
  };
  const TCase cases[] = {{"the same record", grid->DataSource(), true}, {"another dataset", otherSource, false}};
  Integer top = 320;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* editor = TDBCheckBox::Create(form);
    editor->SetBounds(8, top, 80, 20);
    top += 24;
    editor->SetParent(form);
    editor->SetDataSource(c.source);
    editor->SetDataField("Name");
    grid->SetFocus();
    Pump();
    Key(VK_INSERT);
    ASSERT_EQ(people->State(), dsInsert);
    editor->SetFocus();
    Pump();
    EXPECT_EQ(people->State(), c.kept ? dsInsert : dsBrowse);
    if (c.kept) people->Cancel();
    EXPECT_EQ(people->RecordCount(), 3);
  }
}

TEST_F(GridMessages, AFieldThatRefusesTheEditKeepsTheFocusAndTheText) {
  TMemoryDataSet* people = MakeCounted(3);
  TVnDBGrid* grid = FocusedGrid(people);
  uitest::TTestBox* box = OtherControl();
  grid->SwitchOptions(TVnDBGridOptions{dgEditing}, true);
  people->FieldByName("Name")->OnValidate = [](TField* field) {
    if (field->AsString().size() < 2) throw EDatabaseError("A name has two letters at least");
  };
  grid->SetSelectedIndex(1);
  Input.Char('Z');
  Pump();
  ASSERT_TRUE(grid->EditorMode());
  // The refusal reaches the user (the application's error handling) instead of being lost.
  std::vector<std::string> errors;
  auto saved = Application->OnException;
  auto restore = Finally([&] { Application->OnException = saved; });
  Application->OnException = [&](TObject*, Exception* e) { errors.push_back(e->Message()); };
  box->SetFocus();
  Pump();
  EXPECT_EQ(errors, std::vector<std::string>{"A name has two letters at least"});
  TWinControl* focused = FocusedControl();
  EXPECT_TRUE(focused == grid || focused == grid->InplaceEditor());
  EXPECT_FALSE(box->Focused());
  ASSERT_NE(grid->InplaceEditor(), nullptr);
  EXPECT_EQ(grid->InplaceEditor()->Text(), "Z");
  // Selected for correction: typing replaces it, End goes on after it.
  EXPECT_EQ(grid->InplaceEditor()->SelStart(), 0);
  EXPECT_EQ(grid->InplaceEditor()->SelLength(), 1);
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "P1");
  // The user finishes the name and leaves; now it goes through.
  Input.Key(VK_END);
  Input.Char('o');
  Pump();
  box->SetFocus();
  Pump();
  EXPECT_EQ(people->FieldByName("Name")->AsString(), "Zo");
}

// ---- Typed characters ----

struct CharCase {
  const char* what;
  bool noEditorColumn;
  bool editing;
  bool byCharOff;
  vcl::Char ch;
  bool editorOpens;
};

TEST_F(GridMessages, TypedCharactersReachKeyPressAndOpenTheEditorOnlyWhereItMayShow) {
  TMemoryDataSet* people = MakeCounted(3);
  TVnDBGrid* grid = FocusedGrid(people);
  std::vector<vcl::Char> pressed;
  grid->OnKeyPress = [&](TObject*, vcl::Char& key) { pressed.push_back(key); };
  const std::vector<CharCase> cases = {
      {"a letter in an editable column", false, true, false, 'a', true},
      {"backspace in an editable column", false, true, false, 8, true},
      {"a letter in a column that shows no editor", true, true, false, 'a', false},
      {"backspace in a column that shows no editor", true, true, false, 8, false},
      {"a letter without editing", false, false, false, 'a', false},
      {"a letter with show-editor-by-char off", false, true, true, 'a', false},
  };
  for (const CharCase& c : cases) {
    SCOPED_TRACE(c.what);
    grid->HideEditor();
    grid->SetEditorMode(false);
    people->Cancel();
    grid->SwitchOptions(TVnDBGridOptions{dgEditing}, c.editing);
    grid->SwitchOptionsEx(TVnDBGridOptionsEx{dgShowEditorByCharOff}, c.byCharOff);
    grid->Columns()->GetColumn(1)->SetShowEdit(!c.noEditorColumn);
    grid->SetSelectedIndex(1);
    grid->SetFocus();
    Pump();
    pressed.clear();
    Input.Char(c.ch);
    Pump();
    // Once, also when it opens the editor (which reports it to the grid again).
    EXPECT_EQ(pressed, std::vector<vcl::Char>{c.ch});
    const bool editorShows = grid->EditorMode() && grid->InplaceEditor() && grid->InplaceEditor()->Visible();
    EXPECT_EQ(editorShows, c.editorOpens);
    if (editorShows && c.ch == 'a') {
      EXPECT_EQ(grid->InplaceEditor()->Text(), "a");
    }
  }
}

// ---- The input method ----

TEST_F(GridMessages, TheInputMethodFollowsTheColumnAndGoesBackWhenTheGridLosesTheFocus) {
  TMemoryDataSet* people = MakeCounted(3);
  TVnDBGrid* grid = PlaceGrid(people);
  uitest::TTestBox* box = OtherControl();
  ShowForm();
  TVnColumn* name = grid->Columns()->GetColumn(1);
  name->SetImeName("Pinyin");
  name->SetImeMode(imOpen);

  struct Step {
    const char* what;
    Integer column;
    const char* imeName;
    TImeMode mode;
  };
  for (const Step& s : {Step{"the column's own", 1, "Pinyin", imOpen}, Step{"the grid's original", 2, "", imDontCare},
                        Step{"the column's again", 1, "Pinyin", imOpen}}) {
    SCOPED_TRACE(s.what);
    box->SetFocus();
    Pump();
    ActivateKeyboardLayout(0x08040804);
    grid->SetSelectedIndex(s.column);
    grid->SetFocus();
    Pump();
    EXPECT_EQ(grid->ImeName(), s.imeName);
    EXPECT_EQ(grid->ImeMode(), s.mode);
    // Entering a column switches the window's input method.
    grid->UpdateIme();
    EXPECT_EQ(ActiveImeName(), s.imeName);
    EXPECT_EQ(WindowImeMode(grid->Handle()), s.mode);
    // Leaving the grid gives the screen's defaults back, and the keyboard layout after a
    // column with an input method of its own.
    box->SetFocus();
    Pump();
    EXPECT_EQ(grid->ImeName(), Screen->DefaultIme());
    EXPECT_EQ(grid->ImeMode(), imDontCare);
    EXPECT_EQ(ActiveKeyboardLayout(), s.imeName[0] ? Screen->DefaultKbLayout() : NativeUInt{0x08040804});
  }
}


// ---- The search panel's room and the border ----

// A grid that is given a search panel as the grid tools will give it one.
class TPanelRoomGrid : public TVnDBGrid {
  VCL_CLASS(TPanelRoomGrid, TVnDBGrid)
 public:
  explicit TPanelRoomGrid(TComponent* owner) : TVnDBGrid(owner) {}
  void GivePanel(TCustomPanel* panel, Integer height) {
    FSearchPanel = panel;
    FSearchPanelHeight = height;
    SetWindowPos(Handle(), 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  }
};

TEST_F(GridMessages, AShownSearchPanelTakesItsRoomAboveOrBelowTheCells) {
  auto* grid = PlaceGrid<TPanelRoomGrid>(MakeCounted(3));
  ShowForm();
  const Integer height = grid->ClientHeight();
  const TPoint origin = grid->ClientOrigin();
  auto* panel = TPanel::Create(form);
  for (const bool onTop : {false, true}) {
    SCOPED_TRACE(onTop ? "on top" : "at the bottom");
    // Moving a shown panel builds it again: the place is chosen while none shows.
    grid->GivePanel(nullptr, 0);
    grid->Search()->SetPanelOnTop(onTop);
    grid->GivePanel(panel, 30);
    EXPECT_EQ(grid->ClientHeight(), height - 30);
    EXPECT_EQ(grid->ClientOrigin().Y, origin.Y + (onTop ? 30 : 0));
    // A hidden panel takes no room.
    panel->SetVisible(false);
    grid->GivePanel(panel, 30);
    EXPECT_EQ(grid->ClientHeight(), height);
    panel->SetVisible(true);
  }
  grid->GivePanel(nullptr, 0);
}

TEST_F(GridMessages, TheBorderFollowsTheThemeWhileCtl3DAutoIsOn) {
  TVnDBGrid* grid = PlaceGrid(MakeCounted(3));
  ShowForm();
  const bool themes = grid->ThemesEnabled();
  struct BorderCase {
    TFixedTheme theme;
    TFixedStyle style;
    bool ctl3D;
  };
  // Themed grids keep the 3-D border; unthemed ones take a flat one while themes are on.
  for (const BorderCase& c : {BorderCase{ftDefault, fsDefault, true}, BorderCase{ftNone, fsDefault, !themes},
                              BorderCase{ftNone, fsGray, false}, BorderCase{ftDefault, fsGray, themes}}) {
    SCOPED_TRACE(static_cast<int>(c.theme) * 10 + static_cast<int>(c.style));
    grid->SetFixedTheme(c.theme);
    grid->SetFixedStyle(c.style);
    EXPECT_EQ(grid->Ctl3D(), c.ctl3D);
    EXPECT_TRUE(grid->Ctl3DAuto());
  }
  // A chosen border stays, even the one the theme had given already.
  grid->SetCtl3D(false);
  EXPECT_FALSE(grid->Ctl3DAuto());
  grid->SetFixedTheme(ftDefault);
  EXPECT_FALSE(grid->Ctl3D());
}


TEST_F(GridMessages, AFlatSingleBorderGetsTheEdgesOfItsFixedStyle) {
  TVnDBGrid* grid = PlaceGrid(MakeCounted(3));
  ShowForm();
  grid->SetFixedTheme(ftNone);
  grid->SetCtl3D(false);
  ASSERT_EQ(grid->BorderStyle(), bsSingle);
  auto corner = [&](bool topLeft) {
    const TRect r = grid->BoundsRect();
    const TPoint p = topLeft ? TPoint(r.Left, r.Top) : TPoint(r.Right - 1, r.Bottom - 1);
    return Desktop().PixelAt(grid->Parent()->ClientToScreen(p));
  };
  auto paintFrame = [&](TFixedStyle style) {
    grid->SetFixedStyle(style);
    SetWindowPos(grid->Handle(), 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    Pump();
  };
  auto rgb = [](TColor color) { return ColorToRGB(color) & 0xFFFFFF; };
  // The first form: a sunken outer edge at the top left, a raised inner one at the bottom right.
  paintFrame(fsMild);
  EXPECT_EQ(corner(true), rgb(clBtnShadow));
  EXPECT_EQ(corner(false), rgb(clBtnShadow));
  // The second form: sunken inner, raised outer.
  paintFrame(fsGray);
  EXPECT_EQ(corner(true), rgb(cl3DDkShadow));
  EXPECT_EQ(corner(false), rgb(cl3DDkShadow));
  // The default style keeps the platform's flat frame.
  paintFrame(fsDefault);
  const TColorRef flat = corner(true);
  EXPECT_NE(flat, rgb(clBtnShadow));
  EXPECT_NE(flat, rgb(cl3DDkShadow));
}

}  // namespace
}  // namespace gridtest
