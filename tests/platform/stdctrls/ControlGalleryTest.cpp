// One picture of every standard control in its states on a form, with an open popup menu, under
// the system style and under a dark style (controls-gallery/<style>.png next to the test
// program), for people to look at; a few telling pixels are checked on each.
#include <filesystem>

#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"
#include "platform/stdctrls/CheckLst.h"
#include "platform/stdctrls/ColorBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Forms.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

namespace {

// Resolves the folder of the running test program through the /proc/self/exe link and appends
// controls-gallery, so the pictures land next to the executable whatever the working directory is.
std::filesystem::path GalleryDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "controls-gallery";
}

// Sums the three low bytes and calls the colour dark when the mean is under 0x60: a grey with
// every channel at 0x50 sums to 0xF0, below 3 * 0x60 = 0x120, so it is dark, while 0x70 each sums
// to 0x150 and is not. Bits above the third byte are masked off.
bool IsDark(TColorRef c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 0x60; }

// The form is placed at the origin with this size and the desktop gets the same size, so the saved
// desktop picture holds exactly the form.
constexpr Integer kFormWidth = 800, kFormHeight = 800;

}  // namespace

// MakeSheet builds the whole form and returns a Sheet of pointers the checks read; FreeSheet tears
// it down, and the test builds a fresh sheet for each look.
class ControlGallery : public ControlsTest {
 protected:
  // The controls the checks read.
  struct Sheet {
    // Every pointer stays null until MakeSheet fills it; all of them point into this form's
    // controls or its popup menu and are not to be used after FreeSheet.
    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TMemo* memo = nullptr;
    TStaticText* framed = nullptr;
    TTrackBar* track = nullptr;
    TPanel* panel = nullptr;
    TPopupMenu* menu = nullptr;
    TMenuItem* firstItem = nullptr;
    TListBox* list = nullptr;
    TComboBox* dropDownList = nullptr;
    TColorBox* colorBox = nullptr;
  };

  // Creates a child of the given parent at the given bounds and sets the caption only when one is
  // passed, so controls made without one, such as edits and memos, keep their own text.
  template <class T>
  T* Put(TWinControl* parent, Integer left, Integer top, Integer width, Integer height, const String& caption = "") {
    T* c = MakeChild<T>(parent, left, top, width, height);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
  }
  // A label naming the control below it.
  void Name(TWinControl* parent, Integer left, Integer top, const String& caption) {
    // A fixed 160 by 15 label; each caller places it 18 pixels above the control it names.
    Put<TLabel>(parent, left, top, 160, 15, caption);
  }

  // The text controls form the left column at x 8, from the label at y 8 down to the up-down pair
  // at y 176.
  void Texts(TForm* f, Sheet& sheet) {
    Put<TLabel>(f, 8, 8, 180, 15, "TLabel");
    sheet.framed = Put<TStaticText>(f, 8, 28, 180, 17, "TStaticText");
    sheet.framed->SetBorderStyle(sbsSunken);
    sheet.edit = Put<TEdit>(f, 8, 52, 180, 21);
    sheet.edit->SetText("Selected text: TEdit");
    // The selection of the first 14 characters, "Selected text:", has to stay visible without the
    // focus, because the check in the test samples the blank at character 8 inside it.
    sheet.edit->SetHideSelection(false);
    sheet.edit->SetSelStart(0);
    sheet.edit->SetSelLength(14);
    auto* mask = Put<TMaskEdit>(f, 8, 80, 180, 21);
    mask->SetEditMask("!(999) 000-0000;1;_");
    mask->SetText("(555) 123-4567");
    sheet.memo = Put<TMemo>(f, 8, 108, 180, 60);
    for (const char* line : {"TMemo", "with several lines", "of text"}) sheet.memo->Lines()->Add(line);
    auto* buddy = Put<TEdit>(f, 8, 176, 80, 21);
    auto* upDown = Put<TUpDown>(f, 0, 0, 17, 21);
    upDown->SetAssociate(buddy);
    upDown->SetPosition(42);
    Name(f, 110, 179, "TUpDown with its edit");
  }

  // The buttons form the second column at x 200; the speed buttons sit three abreast, 58 pixels
  // apart.
  void Buttons(TForm* f) {
    Put<TButton>(f, 200, 8, 170, 25, "TButton");
    Put<TButton>(f, 200, 38, 170, 25, "TButton (default)")->SetDefault(true);
    Put<TButton>(f, 200, 68, 170, 25, "TButton (disabled)")->SetEnabled(false);
    auto* bit = Put<TBitBtn>(f, 200, 98, 170, 27);
    bit->SetKind(bkOK);
    bit->SetCaption("TBitBtn (OK)");
    Name(f, 200, 132, "TSpeedButton");
    Put<TSpeedButton>(f, 200, 150, 54, 25, "Up");
    auto* down = Put<TSpeedButton>(f, 258, 150, 54, 25, "Down");
    // A non-zero group index is what lets a speed button stay down.
    down->SetGroupIndex(1);
    down->SetDown(true);
    Put<TSpeedButton>(f, 316, 150, 54, 25, "Flat")->SetFlat(true);
  }

  // The check and radio boxes form the third column at x 390, 22 pixels apart.
  void Checks(TForm* f) {
    Put<TCheckBox>(f, 390, 8, 180, 20, "TCheckBox (unchecked)");
    Put<TCheckBox>(f, 390, 30, 180, 20, "TCheckBox (checked)")->SetState(cbChecked);
    auto* grayed = Put<TCheckBox>(f, 390, 52, 180, 20, "TCheckBox (grayed)");
    grayed->SetAllowGrayed(true);
    grayed->SetState(cbGrayed);
    auto* disabled = Put<TCheckBox>(f, 390, 74, 180, 20, "TCheckBox (disabled)");
    disabled->SetState(cbChecked);
    disabled->SetEnabled(false);
    Put<TRadioButton>(f, 390, 100, 180, 20, "TRadioButton (checked)")->SetChecked(true);
    Put<TRadioButton>(f, 390, 122, 180, 20, "TRadioButton");
    auto* off = Put<TRadioButton>(f, 390, 144, 180, 20, "TRadioButton (disabled)");
    off->SetEnabled(false);
  }

  void Containers(TForm* f, Sheet& sheet) {
    auto* group = Put<TGroupBox>(f, 590, 8, 200, 70, "TGroupBox");
    Put<TCheckBox>(group, 12, 24, 170, 20, "Inside the group");
    auto* radios = Put<TRadioGroup>(f, 590, 86, 200, 110, "TRadioGroup");
    for (const char* item : {"First", "Second", "Third"}) radios->Items()->Add(item);
    radios->SetItemIndex(1);

    sheet.panel = Put<TPanel>(f, 8, 212, 180, 40, "TPanel");
    // The panel paints its own face instead of the form's background; the test reads that face at
    // (4, 4) to see whether it follows the style.
    sheet.panel->SetParentBackground(false);
    auto* lowered = Put<TPanel>(f, 8, 260, 180, 40, "TPanel (lowered)");
    lowered->SetBevelOuter(bvLowered);
    lowered->SetParentBackground(false);

    Name(f, 200, 212, "TBevel (box, frame, line)");
    Put<TBevel>(f, 200, 230, 50, 40);
    Put<TBevel>(f, 258, 230, 50, 40)->SetShape(bsFrame);
    Put<TBevel>(f, 316, 230, 54, 40)->SetShape(bsTopLine);

    Name(f, 390, 212, "TShape");
    auto* circle = Put<TShape>(f, 390, 230, 50, 50);
    circle->SetShape(stCircle);
    circle->Brush()->SetColor(clSkyBlue);
    auto* rounded = Put<TShape>(f, 448, 230, 70, 50);
    rounded->SetShape(stRoundRect);
    rounded->Pen()->SetWidth(3);

    Name(f, 590, 212, "TImage");
    auto* image = Put<TImage>(f, 590, 230, 80, 50);
    image->Canvas()->Brush()->SetColor(clMaroon);
    image->Canvas()->Ellipse(TRect(10, 5, 70, 45));

    Name(f, 8, 312, "TScrollBox");
    // The wide button ends at x 268 and the last one at y 155, past the box's 180 by 90 client, so
    // the content overflows both ways.
    auto* scroll = Put<TScrollBox>(f, 8, 330, 180, 90);
    Put<TLabel>(scroll, 8, 8, 160, 15, "Scrolled content");
    Put<TButton>(scroll, 8, 30, 260, 25, "A wide button");
    Put<TButton>(scroll, 8, 130, 100, 25, "Far below");

    Name(f, 200, 312, "TSplitter between panels");
    auto* host = Put<TPanel>(f, 200, 330, 170, 90);
    host->SetParentBackground(false);
    host->SetBevelOuter(bvNone);
    // Inside the host, the left panel takes 70 pixels, the splitter sits at x 70, and the right
    // panel fills whatever is left.
    auto* left = Put<TPanel>(host, 0, 0, 70, 90, "Left");
    left->SetAlign(alLeft);
    Put<TSplitter>(host, 70, 0, 5, 90)->SetBeveled(true);
    Put<TPanel>(host, 80, 0, 50, 90, "Right")->SetAlign(alClient);
  }

  void Bars(TForm* f, Sheet& sheet) {
    Name(f, 390, 312, "TTrackBar with a selection");
    sheet.track = Put<TTrackBar>(f, 390, 330, 180, 45);
    sheet.track->SetPosition(6);
    sheet.track->SetSelStart(2);
    sheet.track->SetSelEnd(5);

    struct Bar {
      const char* caption;
      TProgressBarState state;
    } bars[] = {{"TProgressBar", pbsNormal}, {"TProgressBar (error)", pbsError}, {"TProgressBar (paused)", pbsPaused}};
    // Three captioned bars, each 42 pixels below the last: the labels at y 312, 354 and 396, each
    // bar 18 pixels under its label.
    Integer top = 312;
    for (const Bar& b : bars) {
      Name(f, 590, top, b.caption);
      auto* p = Put<TProgressBar>(f, 590, top + 18, 200, 17);
      p->SetPosition(60);
      p->SetState(b.state);
      top += 42;
    }

    auto* status = Put<TStatusBar>(f, 0, 0, 100, 19);
    for (const char* text : {"TStatusBar", "panels", "and a size grip"}) status->Panels()->Add()->SetText(text);
    // Only the first two panels get a fixed width of 120; the third keeps its default.
    for (Integer i = 0; i < 2; ++i) status->Panels()->Items(i)->SetWidth(120);
  }

  // List and combo boxes in their states, one of them with its list open.
  void Lists(TForm* f, Sheet& sheet) {
    // The list row of the sheet starts at y 616; Banana and Cherry are selected so the test can
    // compare a selected row with the plain row Fig.
    Name(f, 8, 616, "TListBox (multi-selection)");
    sheet.list = Put<TListBox>(f, 8, 634, 180, 110);
    sheet.list->SetMultiSelect(true);
    for (const char* item : {"Apple", "Banana", "Cherry", "Date", "Elderberry", "Fig", "Grape", "Kiwi", "Lemon"})
      sheet.list->Items()->Add(item);
    sheet.list->SetSelected(1, true);
    sheet.list->SetSelected(2, true);

    Name(f, 200, 616, "TCheckListBox");
    auto* checks = Put<TCheckListBox>(f, 200, 634, 170, 110);
    checks->SetAllowGrayed(true);
    for (const char* item : {"Columns", "Name", "Price", "Stock (grayed)", "Notes (disabled)", "Supplier"})
      checks->Items()->Add(item);
    // Item 0 is the header, items 1 and 2 are checked, 3 is grayed, 4 is disabled, and the
    // highlight sits on item 2.
    checks->SetHeader(0, true);
    checks->SetChecked(1, true);
    checks->SetChecked(2, true);
    checks->SetState(3, cbGrayed);
    checks->SetItemEnabled(4, false);
    checks->SetItemIndex(2);

    Name(f, 390, 616, "TComboBox (drop-down, list, disabled)");
    auto* edit = Put<TComboBox>(f, 390, 634, 180, 21);
    for (const char* item : {"Alpha", "Beta", "Gamma"}) edit->Items()->Add(item);
    // The drop-down style shows text that is not one of its items.
    edit->SetText("Typed text");
    sheet.dropDownList = Put<TComboBox>(f, 390, 662, 180, 21);
    sheet.dropDownList->SetStyle(csDropDownList);
    for (const char* item : {"Small", "Medium", "Large"}) sheet.dropDownList->Items()->Add(item);
    sheet.dropDownList->SetItemIndex(1);
    auto* off = Put<TComboBox>(f, 390, 690, 180, 21);
    off->SetStyle(csDropDownList);
    off->Items()->Add("Disabled");
    off->SetItemIndex(0);
    off->SetEnabled(false);

    Name(f, 590, 616, "TColorBox, open");
    sheet.colorBox = Put<TColorBox>(f, 590, 634, 200, 22);
    sheet.colorBox->SetStyle({cbStandardColors, cbExtendedColors, cbCustomColor, cbPrettyNames});
    sheet.colorBox->SetSelected(clTeal);
    // Six rows keep the open list short; the test samples row 3, which lies inside it.
    sheet.colorBox->SetDropDownCount(6);
  }

  // An open popup menu with a checked item, a separator, a disabled item and an open sub-menu.
  TPopupMenu* OpenMenu(TForm* f, Sheet& sheet) {
    auto* menu = TPopupMenu::Create(f);
    // Creates an item, captions it, appends it to the given parent and returns it so callers can
    // chain a setter.
    auto add = [menu](const String& caption, TMenuItem* parent) {
      TMenuItem* item = menu->CreateMenuItem();
      item->SetCaption(caption);
      parent->Add(item);
      return item;
    };
    sheet.firstItem = add("TPopupMenu item", menu->Items());
    add("Checked item", menu->Items())->SetChecked(true);
    // The line caption is what makes this item the separator.
    add(cLineCaption, menu->Items());
    add("Disabled item", menu->Items())->SetEnabled(false);
    TMenuItem* sub = add("Sub-menu", menu->Items());
    add("First", sub);
    add("Second", sub);
    Name(f, 200, 440, "TPopupMenu, open");
    Pump();
    // Opens the menu at form point (200, 458), 18 pixels under its label at y 440.
    const TPoint at = f->ClientToScreen(TPoint(200, 458));
    menu->Popup(at.X, at.Y);
    // End moves to the last item, the sub-menu, and Right opens it, so the menu then shows two
    // windows.
    Input.Key(VK_END);  // the sub-menu is the last item
    Input.Key(VK_RIGHT);
    return menu;
  }

  // The form is shown before the controls are added; the first Pump comes before the colour box
  // drops and the menu opens, and the last lets everything paint before the test takes its
  // picture.
  Sheet MakeSheet() {
    Sheet sheet;
    sheet.form = TForm::Create(nullptr);
    // FreeSheet calls Forget on the form before freeing it, so the adoption and that call must
    // stay paired.
    FOwned.Adopt(sheet.form);
    sheet.form->SetCaption("Standard controls");
    sheet.form->SetBounds(0, 0, kFormWidth, kFormHeight);
    sheet.form->Show();
    Texts(sheet.form, sheet);
    Buttons(sheet.form);
    Checks(sheet.form);
    Containers(sheet.form, sheet);
    Bars(sheet.form, sheet);
    Lists(sheet.form, sheet);
    Pump();
    sheet.colorBox->SetDroppedDown(true);
    sheet.menu = OpenMenu(sheet.form, sheet);
    Pump();
    return sheet;
  }

  void FreeSheet(Sheet& sheet) {
    // The menu is closed before the form that owns it is freed, and the final Pump handles what
    // that freeing posts.
    sheet.menu->CloseMenu();
    Forget(sheet.form);
    vcl::Free(sheet.form);
    Pump();
  }
};

// For each look: enable themes, set the style, build the sheet, save the picture, check the
// pixels, free the sheet. A failing ASSERT ends the whole test, skipping the later looks.
TEST_F(ControlGallery, EveryControlUnderTheSystemAndADarkStyle) {
  struct Look {
    const char* style;
    const char* file;
    bool dark;
  } looks[] = {{"Windows", "windows.png", false}, {"Obsidian", "obsidian.png", true}};
  std::filesystem::create_directories(GalleryDir());
  Desktop().SetSize(kFormWidth, kFormHeight);
  for (const Look& look : looks) {
    SCOPED_TRACE(look.style);
    SetThemesEnabled(true);
    TStyleManager::SetStyle(look.style);
    Sheet sheet = MakeSheet();
    ASSERT_TRUE(sheet.menu->IsShowing());
    EXPECT_EQ(sheet.menu->Windows().size(), 2u);  // the sub-menu is open

    const auto file = GalleryDir() / look.file;
    EXPECT_TRUE(Desktop().SaveToPng(file.string())) << file;

    // Backgrounds follow the style: the panel's face and the menu's, right of the first caption.
    EXPECT_EQ(IsDark(At(sheet.panel, 4, 4)), look.dark);
    const TRect item = sheet.menu->ItemScreenRect(sheet.firstItem);
    // Samples 4 pixels in from the first item's right edge and 2 below its top, clear of the
    // caption text.
    EXPECT_EQ(IsDark(Desktop().PixelAt(TPoint(item.Right - 4, item.Top + 2))), look.dark);
    if (!look.dark) {
      // x 380 falls in the blank between the button column, which ends at x 370, and the check
      // column at x 390, so only the form's own face shows there.
      EXPECT_EQ(At(sheet.form, 380, 200), ColorToRGB(clBtnFace));
    }

    // The blank between "Selected" and "text:" shows the selection: clHighlight under the system
    // style, and set apart from the unselected text under any style.
    TEdit* edit = sheet.edit;
    // In "Selected text: TEdit" character 8 is the blank and 9 the "t"; halfway between their
    // positions and 4 pixels down lies inside the 14-character selection, while 3 pixels from the
    // right edge lies past the text and is unselected.
    const TPoint space = edit->PosFromChar(8), next = edit->PosFromChar(9);
    const TColorRef selection = At(edit, (space.X + next.X) / 2, space.Y + 4);
    EXPECT_NE(selection, At(edit, edit->ClientWidth() - 3, space.Y + 4));
    if (!look.dark) {
      EXPECT_EQ(selection, ColorToRGB(clHighlight));
    }

    // Edits and memos: a field of the style, dark under the dark one; the static text keeps its
    // sunken frame (shadow left, highlight right).
    for (TCustomEdit* field : std::initializer_list<TCustomEdit*>{edit, sheet.memo}) {
      // The bottom-right corner, 3 pixels in, is clear of any text, so it shows the field's
      // background.
      const TColorRef back = At(field, field->ClientWidth() - 3, field->ClientHeight() - 3);
      EXPECT_EQ(IsDark(back), look.dark) << field->ClassName();
    }
    TStaticText* framed = sheet.framed;
    // The left and right edge columns at mid-height must differ, which a sunken frame gives and a
    // flat or missing frame would not.
    EXPECT_NE(At(framed, 0, framed->Height() / 2), At(framed, framed->Width() - 1, framed->Height() / 2));

    TTrackBar* track = sheet.track;
    // Value 3 lies inside the selection from 2 to 5; one pixel below the channel's top edge should
    // show the selection fill.
    EXPECT_EQ(At(track, track->ValueToPixel(3), track->ChannelRect().Top + 1), ColorToRGB(clHighlight));

    // Lists: their background follows the style, the selected items stand apart (exactly
    // clHighlight under the system style), and the open list shows over the form.
    TListBox* list = sheet.list;
    const Integer right = list->ClientWidth() - 3;
    // Row 5 (Fig) is unselected and row 1 (Banana) selected; both are sampled 3 pixels from the
    // right edge, away from the text.
    const TRect plainRow = list->ItemRect(5), selectedRow = list->ItemRect(1);
    const TColorRef plain = At(list, right, plainRow.Top + plainRow.Height() / 2);
    const TColorRef selected = At(list, right, selectedRow.Top + selectedRow.Height() / 2);
    EXPECT_EQ(IsDark(plain), look.dark);
    EXPECT_NE(selected, plain);
    if (!look.dark) {
      EXPECT_EQ(selected, ColorToRGB(clHighlight));
    }
    ASSERT_TRUE(sheet.colorBox->DroppedDown());
    TCustomListBox* open = sheet.colorBox->ListControl();
    EXPECT_TRUE(IsWindowVisible(open->Handle()));
    // Row 3 of the open colour list, 2 pixels below its top and 3 from the right, read from the
    // desktop because the list is a window of its own.
    const TRect openRow = open->ItemRect(3);
    EXPECT_EQ(IsDark(Desktop().PixelAt(open->ClientToScreen(TPoint(open->ClientWidth() - 3, openRow.Top + 2)))),
              look.dark);
    TComboBox* combo = sheet.dropDownList;
    // Four pixels left of the drop-down button and 3 down is the face of the drop-down list box,
    // which should follow the style.
    EXPECT_EQ(IsDark(At(combo, combo->ButtonRect().Left - 4, 3)), look.dark);
    FreeSheet(sheet);
  }
}

}  // namespace stdctrlstest
