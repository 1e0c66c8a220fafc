// Accelerator keys pressed as a user presses them: Alt+letter goes to the control whose caption
// carries the letter before the focused control sees a character (a label's FocusControl, a
// button, a check box, a radio button, a group box's first control, a tab sheet, a tool button
// and its menu), and a letter nobody claims types nothing. A plain letter does the same where the
// focused control takes no characters.
#include <map>

#include "platform/stdctrls/Menus.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {
namespace {

class Accelerators : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    edit = Box("Edit", window, 250, 10);
    edit->DialogCode = DLGC_WANTCHARS;  // types what it gets
    Label<TLabel>("&Name", 10, 10, Box("NameBox", window, 250, 40));
    Label<TStaticText>("S&tatic", 10, 40, Box("StaticBox", window, 250, 70));
    Named(Make<TButton>(10, 70, 80, 25, "&Save"), "Save")->OnClick = Logged("click Save");
    auto* off = Named(Make<TButton>(100, 70, 80, 25, "E&xit"), "Exit");
    off->OnClick = Logged("click Exit");
    off->SetEnabled(false);
    auto* check = Named(Make<TCheckBox>(10, 100, 80, 20, "&Check"), "Check");
    check->OnClick = [this, check](TObject*) { log.push_back(check->Checked() ? "checked" : "unchecked"); };
    Named(Make<TRadioButton>(10, 125, 80, 20, "&One"), "One")->SetChecked(true);
    Named(Make<TRadioButton>(100, 125, 80, 20, "T&wo"), "Two")->OnClick = Logged("radio Two");
    auto* group = Named(Make<TGroupBox>(10, 150, 150, 60, "&Group"), "Group");
    Box("GroupFirst", group, 10, 20);
    Box("GroupSecond", group, 10, 40);
    pages = Named(MakeChild<TPageControl>(window, 170, 100, 220, 110), "Pages");
    for (const char* caption : {"&First", "Secon&d"}) {
      auto* sheet = TTabSheet::Create(pages);
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages);
    }
    pages->OnChange = [this](TObject*) { log.push_back("page " + pages->ActivePage()->Caption()); };
    // A label on the sheet that does not show finds nothing to focus.
    Label<TLabel>("&Under", 5, 5, Box("UnderBox", pages->Pages(1), 60, 5));
    auto* bar = Named(MakeChild<TToolBar>(window, 0, 220, 400, 40), "Bar");
    bar->SetShowCaptions(true);
    menu = TPopupMenu::Create(window);
    menu->Items()->Add(TMenuItem::Create(menu));
    menu->OnPopup = Logged("menu");
    for (const char* caption : {"&Menu", "&Print"}) {
      auto* button = TToolButton::Create(bar);
      button->SetCaption(caption);
      button->SetToolBar(bar);
    }
    bar->Buttons(0)->SetDropdownMenu(menu);
    bar->Buttons(1)->OnClick = Logged("click Print");
    Pump();
  }

  TTestBox* Box(const char* name, TWinControl* parent, Integer left, Integer top) {
    return Named(MakeChild<TTestBox>(parent, left, top, 100, 18), name);
  }
  template <class T>
  T* Named(T* control, const char* name) {
    control->SetName(name);
    named[name] = control;
    return control;
  }
  template <class T>
  T* FindComponentOf(const char* name) {
    return dynamic_cast<T*>(named.at(name));
  }
  template <class T>
  void Label(const char* caption, Integer left, Integer top, TWinControl* focus) {
    auto* label = MakeChild<T>(focus->Parent(), left, top, 80, 16);
    label->SetCaption(caption);
    label->SetFocusControl(focus);
  }
  TNotifyEvent Logged(const char* entry) {
    return [this, entry](TObject*) { log.push_back(entry); };
  }
  // The name of the control with the focus.
  static String FocusedName() {
    TWinControl* focused = FindControl(GetFocus());
    return focused ? focused->Name() : String("<none>");
  }
  // Back to the start: the edit focused, the check box clear, the first sheet showing, the menu
  // closed.
  void Restart() {
    menu->CloseMenu();
    FindComponentOf<TCheckBox>("Check")->SetChecked(false);
    pages->SetActivePage(pages->Pages(0));
    edit->SetFocus();
    Pump();
    log.clear();
    edit->Log.clear();
  }
  std::vector<String> Typed() const {
    std::vector<String> chars;
    for (const String& entry : edit->Log)
      if (entry.rfind("char ", 0) == 0) chars.push_back(entry);
    return chars;
  }

  TTestBox* edit = nullptr;
  TPageControl* pages = nullptr;
  TPopupMenu* menu = nullptr;
  std::vector<String> log;
  std::map<String, TControl*> named;
};

struct TAcceleratorCase {
  const char* What;
  Word Key;
  std::vector<String> Log;  // what the controls reported
  const char* Focused;      // the control with the focus afterwards
};

TEST_F(Accelerators, AltLetterGoesToItsControlAndIsNeverTyped) {
  const TAcceleratorCase cases[] = {
      {"a label focuses its FocusControl", 'N', {}, "NameBox"},
      {"a static text focuses its FocusControl", 'T', {}, "StaticBox"},
      {"a button clicks", 'S', {"click Save"}, "Edit"},
      {"a disabled button does nothing", 'X', {}, "Edit"},
      {"a check box takes the focus and toggles", 'C', {"checked"}, "Check"},
      {"a radio button takes the focus and is checked", 'W', {"radio Two"}, "Two"},
      {"a group box focuses its first control", 'G', {}, "GroupFirst"},
      {"a tab shows its sheet", 'D', {"page Secon&d"}, "Edit"},
      {"a label on a hidden sheet does nothing", 'U', {}, "Edit"},
      {"a tool button opens its menu", 'M', {"menu"}, "Edit"},
      {"a tool button clicks", 'P', {"click Print"}, "Edit"},
      {"a letter nobody claims does nothing", 'Q', {}, "Edit"},
  };
  for (const TAcceleratorCase& c : cases) {
    SCOPED_TRACE(c.What);
    Restart();
    Input.Key(c.Key, {ssAlt});
    EXPECT_EQ(log, c.Log);
    EXPECT_EQ(FocusedName(), c.Focused);
    EXPECT_EQ(Typed(), std::vector<String>{});
  }
  // With Shift too, and the check box's second press unchecks it.
  Restart();
  Input.Key('C', {ssAlt, ssShift});
  Input.Key('C', {ssAlt});
  EXPECT_EQ(log, (std::vector<String>{"checked", "unchecked"}));
}

// Two controls with one letter: the one in the container nearest the focus takes it.
TEST_F(Accelerators, OfTwoControlsWithOneLetterTheOneNearerTheFocusTakesIt) {
  Label<TLabel>("&Name", 60, 40, FindComponentOf<TTestBox>("GroupSecond"));
  const struct {
    const char* From;
    const char* To;
  } cases[] = {{"Edit", "NameBox"}, {"GroupFirst", "GroupSecond"}, {"GroupSecond", "GroupSecond"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.From);
    Restart();
    FindComponentOf<TTestBox>(c.From)->SetFocus();
    Input.Key('N', {ssAlt});
    EXPECT_EQ(FocusedName(), c.To);
  }
}

TEST_F(Accelerators, APlainLetterIsAnAcceleratorOnlyWhereTheFocusedControlTakesNoCharacters) {
  // A button takes no characters: the letters are the dialog's accelerators.
  Restart();
  FindComponentOf<TButton>("Save")->SetFocus();
  Input.Type("c");
  EXPECT_EQ(log, std::vector<String>{"checked"});
  EXPECT_EQ(FocusedName(), "Check");
  Input.Type("n");
  EXPECT_EQ(FocusedName(), "NameBox");
  // The box that now has the focus takes no characters either: a letter nobody claims reaches it
  // as a key press of its own.
  Input.Type("q");
  EXPECT_EQ(FindComponentOf<TTestBox>("NameBox")->Log.back(), "char q");
  // A control that takes characters types them.
  Restart();
  Input.Type("sn");
  EXPECT_EQ(log, std::vector<String>{});
  EXPECT_EQ(FocusedName(), "Edit");
  EXPECT_EQ(Typed(), (std::vector<String>{"char s", "char n"}));
}

}  // namespace
}  // namespace stdctrlstest
