// A designer page of ordinary controls bound to a grid and its first column through the lists,
// every kind of control changed by keys and mouse, each change found in the grid and in the
// designed form's file.
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Images.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"
#include "design/GridDesignHooks.h"
#include "platform/ide/Registration.h"
#include "tests/design/PropListTestSupport.h"

namespace designtest {
namespace {

// True when the line appears anywhere in the text.
bool Holds(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

class DesignPageSessionTest : public PropListTest {
 protected:
  void SetUp() override {
    PropListTest::SetUp();
    column = grid->Columns()->GetColumn(0);
    // Named PopupMenu1 so the link combo can offer it by that name.
    menu = TPopupMenu::Create(form);
    menu->SetName("PopupMenu1");
    images = TCustomImageList::Create(form);
    images->SetName("Images1");
    Owned<TBitmap> bitmap(TBitmap::Create());
    bitmap->SetSize(16, 16);
    // Three 16×16 images on the grid's title images give image indices 0 to 2 for the title image
    // combo.
    for (Integer i = 0; i < 3; ++i) images->Add(bitmap.get(), nullptr);
    grid->SetTitleImages(images);
    BuildPage();
    ShowWindow();
    // The grid page, the column page on its sheet, and the totals page are loaded by separate
    // calls; Reload repeats the same three.
    root->LoadPropList();
    root->LoadList(columnSheet);
    totals->LoadPropList();
    Pump();
  }

  void BuildPage() {
    // The grid's items bind to controls on GridSheet by property name.
    root = MakeList<TVnDBGridPropList>(grid);
    auto* gridSheet = Place<TPanel>("GridSheet", 0, 0, 270);
    gridSheet->SetHeight(400);
    readOnly = Check("ReadOnly", 10, 10, gridSheet);
    root->AddBoolProp("ReadOnly", readOnly);
    noEditing = Check("NoEditing", 10, 36, gridSheet);
    root->AddElemProp("Options", noEditing, dgEditing, true);
    borderStyle = Place<TComboBox>("BorderStyle", 10, 80, 120, gridSheet, "BorderStyle");
    root->AddEnumProp("BorderStyle", borderStyle);
    cursor = Place<TComboBox>("Cursor", 10, 120, 120, gridSheet, "Cursor");
    root->AddCursProp("Cursor", cursor);
    popup = Place<TComboBox>("PopupMenu", 10, 160, 120, gridSheet, "PopupMenu");
    root->AddLinkProp("PopupMenu", popup);
    keyFields = Place<TComboBox>("KeyFields", 10, 200, 120, gridSheet, "KeyFields");
    root->AddFieldNameProp("KeyFields", keyFields);
    fixedColor = Place<TColorBox>("FixedColor", 10, 240, 150, gridSheet, "FixedColor");
    root->AddColorProp("FixedColor", fixedColor, clDefault, clNone);
    widthMax = SpinEdit("DefaultWidthMax", 10, 280, gridSheet, "DefaultWidthMax");
    root->AddValueProp("DefaultWidthMax", widthMax, -1, MaxInt);
    constraints = Place<TGroupBox>("Constraints", 10, 320, 200, gridSheet);
    constraints->SetHeight(60);
    // The Constraints group is bound as a whole, and its MinWidth child is bound by the dotted
    // path.
    root->AddNoneProp("Constraints", constraints);
    minWidth = SpinEdit("MinWidth", 10, 20, constraints, "MinWidth");
    root->AddValueProp("Constraints.MinWidth", minWidth, 0, MaxInt);

    // The column page is bound to the grid's first column and attached to the root with
    // ColumnSheet.
    columnPage = TVnColumnPropList::Create(window, column);
    columnSheet = Place<TPanel>("ColumnSheet", 280, 0, 270);
    columnSheet->SetHeight(400);
    root->AddPropList(columnPage, columnSheet);
    caption = Place<TEdit>("TitleCaption", 10, 20, 120, columnSheet, "Caption");
    columnPage->AddTextProp("Title.Caption", caption);
    delimiter = Place<TEdit>("DelimiterChar", 140, 20, 40, columnSheet, "Delimiter");
    columnPage->AddCharProp("DelimiterChar", delimiter);
    pickList = Place<TMemo>("PickList", 10, 60, 170, columnSheet, "PickList");
    pickList->SetHeight(50);
    columnPage->AddMemoProp("PickList", pickList);
    width = SpinEdit("Width", 10, 140, columnSheet, "Width");
    columnPage->AddValueProp("Width", width, 0, MaxInt);
    fontName = Place<TComboBox>("FontName", 10, 180, 150, columnSheet, "Font");
    columnPage->AddFontNameProp("Font.Name", fontName);
    fontSize = SpinEdit("FontSize", 170, 180, columnSheet);
    columnPage->AddFontSizeProp("Font.Size", fontSize);
    fontColor = Place<TColorBox>("FontColor", 10, 220, 150, columnSheet, "Font color");
    columnPage->AddFontColorProp("Font.Color", fontColor);
    backColor = Place<TColorBox>("Color", 10, 260, 150, columnSheet, "Color");
    columnPage->AddBackColorProp("Color", backColor);
    titleImage = Place<TComboBox>("TitleImage", 10, 300, 80, columnSheet, "ImageIndex");
    // The choices come from the grid's three title images.
    columnPage->AddVnColumnTitleImageIndexProp("Title.ImageIndex", titleImage);
    totalBox = Check("TotalBox", 10, 330, columnSheet);
    showAll = Check("ShowAll", 10, 360, columnSheet);
    // The totals page is bound to the same column; its TotalBox is bound as a gray item although
    // the check sits on the column sheet.
    totals = TVnColumnTotalPropList::Create(window, column);
    root->AddPropList(totals, Place<TPanel>("TotalsSheet", 0, 0, 10));
    totals->AddGrayProp("TotalBox", totalBox);
    // ShowAll belongs to the page itself: a later test finds that clicking it leaves the
    // modification count unchanged.
    columnPage->AddSelectProp("ShowAll", showAll, false, "Shows every setting");
  }

  void Key(Word key, TShiftState shift = {}) {
    Input.Key(key, shift);
    Pump();
  }
  void Focus(TWinControl* control) {
    Input.Click(control, TPoint(4, 8));
    Pump();
    // A click can drop a combo's list open; Escape closes it so the next key goes to the edit.
    if (auto* combo = dynamic_cast<TCustomComboBox*>(control); combo && combo->DroppedDown()) Key(VK_ESCAPE);
  }
  void ClickOn(TControl* control, TMouseButton button = mbLeft) {
    Input.Click(control, TPoint(6, 10), button);
    Pump();
  }
  // Opens the list with the mouse on its button, walks to the row with the arrows, takes it with Enter.
  void ChooseRow(TCustomComboBox* combo, Integer index) {
    // The click lands in the middle of the drop button, so the list opens by mouse rather than by
    // key.
    const TRect button = combo->ButtonRect();
    Input.Click(combo, TPoint((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
    Pump();
    ASSERT_TRUE(combo->DroppedDown()) << combo->Name();
    // Four Page Up presses start the walk from the top of the list, then index Down presses reach
    // the row. For example, index 2 takes two Downs before Enter.
    for (Integer i = 0; i < 4; ++i) Key(VK_PRIOR);
    for (Integer i = 0; i < index; ++i) Key(VK_DOWN);
    Key(VK_RETURN);
  }
  void Choose(TComboBox* combo, const String& row) {
    const Integer index = combo->Items()->IndexOf(row);
    // A row missing from the items ends only this helper, with the row's text in the message.
    ASSERT_GE(index, 0) << row;
    ChooseRow(combo, index);
  }
  void ChooseColor(TColorBox* box, TColor color) {
    // Colour rows carry their colour as the item's object, so the row is found by ColorToObject
    // rather than by text.
    const Integer index = box->Items()->IndexOfObject(ColorToObject(color));
    ASSERT_GE(index, 0);
    ChooseRow(box, index);
  }
  void TypeInto(TWinControl* edit, const String& text) {
    Focus(edit);
    // Everything is selected so the typed text replaces the old value; Enter then commits it.
    if (auto* e = dynamic_cast<TCustomEdit*>(edit)) e->SelectAll();
    Input.Type(text);
    Key(VK_RETURN);
  }
  // The designer window reloads its pages when the form was modified.
  void Reload() {
    root->LoadPropList();
    root->LoadList(columnSheet);
    totals->LoadPropList();
    Pump();
  }

  TVnColumn* column = nullptr;
  TPopupMenu* menu = nullptr;
  TCustomImageList* images = nullptr;
  TVnDBGridPropList* root = nullptr;
  TVnColumnPropList* columnPage = nullptr;
  TVnColumnTotalPropList* totals = nullptr;
  TPanel* columnSheet = nullptr;
  TCheckBox *readOnly, *noEditing, *totalBox, *showAll;
  TComboBox *borderStyle, *cursor, *popup, *keyFields, *fontName, *titleImage;
  TColorBox *fixedColor, *fontColor, *backColor;
  TEdit *widthMax, *minWidth, *caption, *delimiter, *width, *fontSize;
  TGroupBox* constraints;
  TMemo* pickList;
};

TEST_F(DesignPageSessionTest, EveryKindOfControlChangesTheGridAndItsFormFile) {
  const std::string before = FormFile();
  // Before any change, no bound control shows a bold font.
  for (TControl* control : std::initializer_list<TControl*>{readOnly, borderStyle, caption, width, fontColor})
    EXPECT_TRUE(control->Font()->Style().Empty()) << control->Name();

  ClickOn(readOnly);
  EXPECT_TRUE(grid->ReadOnly());
  ClickOn(noEditing);
  EXPECT_FALSE(grid->Options().Contains(dgEditing));
  Choose(borderStyle, "bsNone");
  EXPECT_EQ(grid->BorderStyle(), bsNone);
  Choose(cursor, "crHandPoint");
  EXPECT_EQ(grid->Cursor(), crHandPoint);
  Choose(popup, "PopupMenu1");
  EXPECT_EQ(grid->PopupMenu(), menu);
  Choose(keyFields, "Name");
  EXPECT_EQ(grid->KeyFields(), "Name");
  ChooseColor(fixedColor, clRed);
  EXPECT_EQ(grid->FixedColor(), clRed);
  Focus(widthMax);
  Key(VK_PRIOR);
  Key(VK_RETURN);
  EXPECT_EQ(grid->DefaultWidthMax(), 9);
  TypeInto(minWidth, "150");
  EXPECT_EQ(grid->Constraints()->MinWidth(), 150);

  TypeInto(caption, "Number");
  EXPECT_EQ(column->Title()->Caption(), "Number");
  TypeInto(delimiter, ";");
  EXPECT_EQ(column->DelimiterChar(), U';');
  // In the memo, plain Enter starts a new line; Alt+Enter after the second line commits both
  // lines.
  Focus(pickList);
  Input.Type("one");
  Key(VK_RETURN);
  Input.Type("two");
  Key(VK_RETURN, {ssAlt});
  ASSERT_EQ(column->PickList()->Count(), 2);
  TypeInto(width, "77");
  EXPECT_EQ(column->Width(), 77);
  // Picks a font other than the column's current one: the screen's first font, or its second when
  // the first is already in use.
  const String otherFont = Screen->Fonts()->Strings(0) == column->Font()->Name() ? Screen->Fonts()->Strings(1)
                                                                                 : Screen->Fonts()->Strings(0);
  Choose(fontName, otherFont);
  EXPECT_EQ(column->Font()->Name(), otherFont);
  TUpDown* sizeSpin = SpinOf(fontSize);
  const Integer size = column->Font()->Size();
  const TRect next = sizeSpin->ButtonRect(btNext);
  // A click in the middle of the spin's next button raises the font size by one.
  Input.Click(sizeSpin, TPoint((next.Left + next.Right) / 2, (next.Top + next.Bottom) / 2));
  Pump();
  EXPECT_EQ(column->Font()->Size(), size + 1);
  ChooseColor(fontColor, clBlue);
  EXPECT_EQ(column->Font()->Color(), clBlue);
  ChooseColor(backColor, clYellow);
  EXPECT_EQ(column->Color(), clYellow);
  Choose(titleImage, "2");
  EXPECT_EQ(column->Title()->ImageIndex(), 2);
  ClickOn(totalBox);
  EXPECT_EQ(totalBox->State(), cbChecked);  // from grayed (auto)
  EXPECT_EQ(column->TotalHeader()->TotalBox(), tbTrue);
  const Integer modified = designer->ModifiedCount();
  ClickOn(showAll);
  EXPECT_EQ(designer->ModifiedCount(), modified);

  const std::string file = FormFile();
  // Each change must appear in the form file; "'two')" is the last item of the pick list.
  for (const char* line :
       {"ReadOnly = True", "BorderStyle = bsNone", "Cursor = crHandPoint", "PopupMenu = PopupMenu1", "KeyFields = 'Name'",
        "FixedColor = clRed", "DefaultWidthMax = 9", "Constraints.MinWidth = 150", "Title.Caption = 'Number'",
        "DelimiterChar = ';'", "'one'", "'two')", "Width = 77", "Font.Color = clBlue", "Color = clYellow",
        "Title.ImageIndex = 2", "TotalHeader.TotalBox = tbTrue"})
    EXPECT_TRUE(Holds(file, line)) << line;
  EXPECT_TRUE(Holds(file, "Font.Name = '" + otherFont + "'"));
  EXPECT_FALSE(Holds(before, "ReadOnly = True"));
  // dgEditing must be absent from Options, whether it would appear inside the set or as its last
  // element.
  EXPECT_FALSE(Holds(file, "dgEditing,") || Holds(file, "dgEditing]"));
  EXPECT_GE(designer->ModifiedCount(), 18);

  // Loaded again, every changed setting shows in bold.
  Reload();
  for (TControl* control : std::initializer_list<TControl*>{readOnly, borderStyle, cursor, popup, keyFields, fixedColor,
                                                            widthMax, caption, width, fontName, fontColor, backColor,
                                                            totalBox, titleImage, pickList})
    EXPECT_TRUE(control->Font()->Style().Contains(fsBold)) << control->Name();
  EXPECT_EQ(caption->Text(), "Number");
  EXPECT_EQ(pickList->Lines()->Count(), 2);
}

TEST_F(DesignPageSessionTest, TheConstraintsGroupEnablesItsControlsTogether) {
  TPropItem* group = root->FindItem(constraints);
  ASSERT_NE(group, nullptr);
  // Disabling the group disables its MinWidth edit and that edit's spin button too.
  group->SetEnabled(false);
  EXPECT_FALSE(minWidth->Enabled());
  EXPECT_FALSE(SpinOf(minWidth)->Enabled());
  // Once SetAllEnabled(true) has run, the group's own SetEnabled(false) leaves the group and its
  // edit enabled.
  root->SetAllEnabled(true);
  group->SetEnabled(false);
  EXPECT_TRUE(minWidth->Enabled());
  EXPECT_TRUE(constraints->Enabled());
}

// The grid designer's page on a default column (the grid's columns follow its open dataset): a
// width typed there first makes the columns customized, each keeping what it shows, so that the
// form file keeps the width.
TEST_F(DesignPageSessionTest, AWidthTypedForADefaultColumnIsKeptByTheFormFile) {
  const int owner = 0;
  {
    // The hooks are registered under owner's address, and the Finally removes that owner's
    // registrations when the test ends.
    TRegistrationScope scope(&owner);
    VnDBGridsReg::RegisterGridDesignHooks();
  }
  auto unregister = Finally([&owner] { RemoveRegistrationsOf(&owner); });
  grid->Columns()->SetState(csDefault);
  Pump();
  ASSERT_EQ(grid->Columns()->State(), csDefault);
  ASSERT_GE(grid->Columns()->Count(), 2);
  const Integer count = grid->Columns()->Count();
  std::vector<Integer> widths;
  // Every width is recorded while the columns still follow the dataset.
  for (Integer i = 0; i < count; ++i) widths.push_back(grid->Columns()->GetColumn(i)->Width());
  TVnColumn* chosen = grid->Columns()->GetColumn(0);
  // The column page is moved onto a default column, and then reloaded so its width box shows that
  // column's width.
  columnPage->SetInstance(chosen);
  columnPage->LoadPropList();
  Pump();
  ASSERT_EQ(width->Text(), IntToStr(widths[0]));
  // For example, a width of 64 is typed as 94. The columns become stored ones, the same column
  // object stays at index 0, the others keep their widths, and the form file holds "Width = 94".
  TypeInto(width, IntToStr(widths[0] + 30));
  EXPECT_EQ(grid->Columns()->State(), csCustomized);
  ASSERT_EQ(grid->Columns()->Count(), count);
  EXPECT_EQ(grid->Columns()->GetColumn(0), chosen);
  EXPECT_EQ(chosen->Width(), widths[0] + 30);
  for (Integer i = 1; i < count; ++i) EXPECT_EQ(grid->Columns()->GetColumn(i)->Width(), widths[i]) << i;
  EXPECT_TRUE(Holds(FormFile(), "Width = " + std::to_string(widths[0] + 30))) << FormFile();
}

}  // namespace
}  // namespace designtest
