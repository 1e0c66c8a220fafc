// One picture of every standard control in its states on a form, with an open popup menu, under
// the system style and under a dark style (controls-gallery/<style>.png next to the test
// program), for people to look at; a few telling pixels are checked on each.
#include <filesystem>

#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Forms.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

namespace {

std::filesystem::path GalleryDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "controls-gallery";
}

bool IsDark(TColorRef c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 0x60; }

constexpr Integer kFormWidth = 800, kFormHeight = 620;

}  // namespace

class ControlGallery : public ControlsTest {
 protected:
  // The controls the checks read.
  struct Sheet {
    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TTrackBar* track = nullptr;
    TPanel* panel = nullptr;
    TPopupMenu* menu = nullptr;
    TMenuItem* firstItem = nullptr;
  };

  template <class T>
  T* Put(TWinControl* parent, Integer left, Integer top, Integer width, Integer height, const String& caption = "") {
    T* c = MakeChild<T>(parent, left, top, width, height);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
  }
  // A label naming the control below it.
  void Name(TWinControl* parent, Integer left, Integer top, const String& caption) {
    Put<TLabel>(parent, left, top, 160, 15, caption);
  }

  void Texts(TForm* f, Sheet& sheet) {
    Put<TLabel>(f, 8, 8, 180, 15, "TLabel");
    Put<TStaticText>(f, 8, 28, 180, 17, "TStaticText")->SetBorderStyle(sbsSunken);
    sheet.edit = Put<TEdit>(f, 8, 52, 180, 21);
    sheet.edit->SetText("Selected text: TEdit");
    sheet.edit->SetHideSelection(false);
    sheet.edit->SetSelStart(0);
    sheet.edit->SetSelLength(14);
    auto* mask = Put<TMaskEdit>(f, 8, 80, 180, 21);
    mask->SetEditMask("!(999) 000-0000;1;_");
    mask->SetText("(555) 123-4567");
    auto* memo = Put<TMemo>(f, 8, 108, 180, 60);
    for (const char* line : {"TMemo", "with several lines", "of text"}) memo->Lines()->Add(line);
    auto* buddy = Put<TEdit>(f, 8, 176, 80, 21);
    auto* upDown = Put<TUpDown>(f, 0, 0, 17, 21);
    upDown->SetAssociate(buddy);
    upDown->SetPosition(42);
    Name(f, 110, 179, "TUpDown with its edit");
  }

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
    down->SetGroupIndex(1);
    down->SetDown(true);
    Put<TSpeedButton>(f, 316, 150, 54, 25, "Flat")->SetFlat(true);
  }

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
    auto* scroll = Put<TScrollBox>(f, 8, 330, 180, 90);
    Put<TLabel>(scroll, 8, 8, 160, 15, "Scrolled content");
    Put<TButton>(scroll, 8, 30, 260, 25, "A wide button");
    Put<TButton>(scroll, 8, 130, 100, 25, "Far below");

    Name(f, 200, 312, "TSplitter between panels");
    auto* host = Put<TPanel>(f, 200, 330, 170, 90);
    host->SetParentBackground(false);
    host->SetBevelOuter(bvNone);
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
    for (Integer i = 0; i < 2; ++i) status->Panels()->Items(i)->SetWidth(120);
  }

  // An open popup menu with a checked item, a separator, a disabled item and an open sub-menu.
  TPopupMenu* OpenMenu(TForm* f, Sheet& sheet) {
    auto* menu = TPopupMenu::Create(f);
    auto add = [menu](const String& caption, TMenuItem* parent) {
      TMenuItem* item = menu->CreateMenuItem();
      item->SetCaption(caption);
      parent->Add(item);
      return item;
    };
    sheet.firstItem = add("TPopupMenu item", menu->Items());
    add("Checked item", menu->Items())->SetChecked(true);
    add(cLineCaption, menu->Items());
    add("Disabled item", menu->Items())->SetEnabled(false);
    TMenuItem* sub = add("Sub-menu", menu->Items());
    add("First", sub);
    add("Second", sub);
    Name(f, 200, 440, "TPopupMenu, open");
    Pump();
    const TPoint at = f->ClientToScreen(TPoint(200, 458));
    menu->Popup(at.X, at.Y);
    Input.Key(VK_END);  // the sub-menu is the last item
    Input.Key(VK_RIGHT);
    return menu;
  }

  Sheet MakeSheet() {
    Sheet sheet;
    sheet.form = TForm::Create(nullptr);
    FOwned.Adopt(sheet.form);
    sheet.form->SetCaption("Standard controls");
    sheet.form->SetBounds(0, 0, kFormWidth, kFormHeight);
    sheet.form->Show();
    Texts(sheet.form, sheet);
    Buttons(sheet.form);
    Checks(sheet.form);
    Containers(sheet.form, sheet);
    Bars(sheet.form, sheet);
    Pump();
    sheet.menu = OpenMenu(sheet.form, sheet);
    Pump();
    return sheet;
  }

  void FreeSheet(Sheet& sheet) {
    sheet.menu->CloseMenu();
    Forget(sheet.form);
    vcl::Free(sheet.form);
    Pump();
  }
};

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
    EXPECT_EQ(IsDark(Desktop().PixelAt(TPoint(item.Right - 4, item.Top + 2))), look.dark);
    if (!look.dark) {
      EXPECT_EQ(At(sheet.form, 380, 200), ColorToRGB(clBtnFace));
    }

    // The blank between "Selected" and "text:" shows the selection: clHighlight under the system
    // style, and set apart from the unselected text under any style.
    TEdit* edit = sheet.edit;
    const TPoint space = edit->PosFromChar(8), next = edit->PosFromChar(9);
    const TColorRef selection = At(edit, (space.X + next.X) / 2, space.Y + 4);
    EXPECT_NE(selection, At(edit, edit->ClientWidth() - 3, space.Y + 4));
    if (!look.dark) {
      EXPECT_EQ(selection, ColorToRGB(clHighlight));
    }

    TTrackBar* track = sheet.track;
    EXPECT_EQ(At(track, track->ValueToPixel(3), track->ChannelRect().Top + 1), ColorToRGB(clHighlight));
    FreeSheet(sheet);
  }
}

}  // namespace stdctrlstest
