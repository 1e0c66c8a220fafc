// The host as a developer comes back to it: a saved form reopens shown on the surface whatever
// its stored Visible, which is written back as it was; placed controls carry their names as
// captions and the file holds only what differs from the defaults, the form's place included;
// the windows move by their captions, the design windows stay above the host and open beside
// the component they edit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ide/FormClassName.h"
#include "platform/ide/CollectionEditor.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/IniFiles.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {
namespace fs = std::filesystem;

String FileText(const std::string& path) {
  bool hadBom = false;
  return detail::ReadTextFile(path, hadBom);
}

bool Shown(TWinControl* control) { return control->HandleAllocated() && IsWindowVisible(control->Handle()); }

class HostFiles : public HostTest {
 protected:
  void TearDown() override {
    std::error_code ignored;
    fs::remove(File, ignored);
    HostTest::TearDown();
  }
  std::string File = (fs::temp_directory_path() / ("varnix-ide-reopen-" + std::to_string(::getpid()) + ".dfm")).string();
};

TEST_F(HostFiles, AFormReopensShownWhateverItsStoredVisibleWhichIsWrittenBack) {
  // As the user met it: a button placed, saved, opened again.
  ASSERT_NE(Place(TButton::StaticClass(), TPoint(40, 40)), nullptr);
  ASSERT_TRUE(Host->SaveFormAs(File));
  ASSERT_TRUE(Host->OpenForm(File));
  ASSERT_TRUE(Shown(Form()));
  EXPECT_TRUE(Shown(static_cast<TButton*>(Form()->FindComponent("Button1"))));
  const String body = "  Caption = 'Orders'\r\n  object Panel1: TPanel\r\n    Left = 8\r\n    Top = 8\r\n"
                      "    Width = 120\r\n    Height = 40\r\n    TabOrder = 0\r\n    Visible = False\r\n  end\r\nend\r\n";
  for (const String visible : {"  Visible = True\r\n", "  Visible = False\r\n", ""}) {
    SCOPED_TRACE(visible);
    const String text = "object Form1: TForm1\r\n  Left = 12\r\n  Top = 34\r\n" + visible + body;
    std::ofstream(File, std::ios::binary | std::ios::trunc) << text;
    ASSERT_TRUE(Host->OpenForm(File));
    Input.Pump();
    EXPECT_TRUE(Shown(Form()));
    EXPECT_EQ(Form()->Visible(), visible.find("True") != String::npos);
    auto* panel = static_cast<TPanel*>(Form()->FindComponent("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Visible());
    // Shown and clicked, the form writes what its file said (False is the default, left out),
    // and reads back the same.
    Input.Click(Form(), TPoint(300, 200));
    Input.Wait(600);
    EXPECT_TRUE(Shown(Form()));
    ASSERT_TRUE(Host->SaveForm());
    const String saved = FileText(File);
    EXPECT_EQ(saved.find("\n  Visible = True\n") != String::npos, visible.find("True") != String::npos) << saved;
    EXPECT_NE(saved.find("\n    Visible = False\n"), String::npos) << saved;
    EXPECT_NE(saved.find("\n  Left = 12\n  Top = 34\n"), String::npos) << saved;
    ASSERT_TRUE(Host->OpenForm(File));
    EXPECT_TRUE(Shown(Form()));
    ASSERT_TRUE(Host->SaveForm());
    EXPECT_EQ(FileText(File), saved);
    // The inspector turns the stored value over; the form stays on the surface.
    Input.Click(Form(), TPoint(300, 200));
    Input.Wait(600);
    ChooseFromList("Visible", Form()->Visible() ? "False" : "True");
    EXPECT_TRUE(Shown(Form()));
    Place(TLabel::StaticClass(), TPoint(200, 100));
    EXPECT_TRUE(Shown(Form()));
    ASSERT_TRUE(Host->SaveForm());
  }
}

TEST_F(HostFiles, PlacedControlsTakeTheirNamesAndTheFileHoldsWhatWasSetOnly) {
  struct TPlaced {
    TClass Class;
    TPoint At;
    const char* Caption;
  };
  for (const TPlaced& p : {TPlaced{TButton::StaticClass(), {16, 16}, "Button1"},
                           TPlaced{TPanel::StaticClass(), {16, 64}, "Panel1"},
                           TPlaced{TCheckBox::StaticClass(), {200, 16}, "CheckBox1"},
                           TPlaced{TLabel::StaticClass(), {280, 64}, "Label1"},
                           TPlaced{TGroupBox::StaticClass(), {16, 160}, "GroupBox1"},
                           TPlaced{TEdit::StaticClass(), {200, 120}, "Edit1"}}) {
    auto* control = dynamic_cast<TControl*>(Place(p.Class, p.At));
    ASSERT_NE(control, nullptr) << p.Class->ClassName();
    EXPECT_EQ(control->Text(), p.Caption);
  }
  // The user types into the edit and clicks the controls: none of that sets ActiveControl.
  ClickComponent(Form()->FindComponent("Edit1"));
  ClickComponent(Form()->FindComponent("Button1"));
  Input.Click(Host->Inspector(), TPoint(10, 10));
  Input.Wait(600);
  ASSERT_TRUE(Host->SaveFormAs(File));
  String text = FileText(File);
  EXPECT_EQ(text.find("ActiveControl"), String::npos) << text;
  EXPECT_EQ(text.find("Visible"), String::npos) << text;
  EXPECT_NE(text.find("    Caption = 'GroupBox1'"), String::npos) << text;
  EXPECT_NE(text.find("    Text = 'Edit1'"), String::npos) << text;
  // Set by the user, it is written.
  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  ChooseFromList("ActiveControl", "Edit1");
  ASSERT_TRUE(Host->SaveForm());
  EXPECT_NE(FileText(File).find("  ActiveControl = Edit1\n"), String::npos);
}

TEST_F(HostFiles, TheFormsPlaceIsWrittenAsTheUserLeftIt) {
  std::ofstream(File, std::ios::binary) << "object Form1: TForm1\r\n  Left = 380\r\n  Top = 205\r\n  Width = 320\r\n"
                                           "  Height = 240\r\n  Caption = 'Orders'\r\nend\r\n";
  ASSERT_TRUE(Host->OpenForm(File));
  Host->Show();
  Input.Pump();
  // Shown beside the host's tools, saved where its file had it.
  ASSERT_TRUE(Host->SaveForm());
  const String saved = FileText(File);
  EXPECT_NE(saved.find("  Left = 380\n  Top = 205\n  Width = 320\n  Height = 240\n"), String::npos) << saved;
  EXPECT_FALSE(Surface()->IsModified());
  // Moved by its caption, it is written where its file had it plus the move, wherever the
  // surface shows it.
  const TPoint grip(Form()->Left() + 40, Form()->Top() + GetSystemMetrics(SM_CYFRAME) + 8);
  const TPoint shown = Form()->BoundsRect().TopLeft();
  Input.Drag(grip, grip + TPoint(60, 30), 3);
  ASSERT_EQ(Form()->BoundsRect().TopLeft(), shown + TPoint(60, 30));
  const TPoint left(380 + 60, 205 + 30);
  EXPECT_TRUE(Surface()->IsModified());
  EXPECT_NE(Host->Caption().find(" *"), String::npos) << Host->Caption();
  {
    TDialogScript script;
    script.ExpectMessage("Save changes to " + ExtractFileName(File) + "?", mrCancel);
    EXPECT_FALSE(Host->NewForm());
  }
  ASSERT_TRUE(Host->SaveForm());
  const String moved = FileText(File);
  EXPECT_NE(moved.find("  Left = " + IntToStr(left.X) + "\n  Top = " + IntToStr(left.Y) + "\n"), String::npos) << moved;
  EXPECT_NE(moved.find("  Width = 320\n  Height = 240\n"), String::npos) << moved;
  ASSERT_TRUE(Host->OpenForm(File));
  ASSERT_TRUE(Host->SaveForm());
  EXPECT_EQ(FileText(File), moved);
}

// Left and Top each as the user left it: one typed into the inspector changes that one alone in
// the file; the other keeps the file's value, not the place the host shows the form at.
TEST_F(HostFiles, ACoordinateTypedIntoTheInspectorChangesThatOneAlone) {
  struct TCase {
    const char* Typed;
    const char* Value;
    const char* Written;
  };
  const TCase cases[] = {
      {"Top", "100", "  Left = 380\n  Top = 100\n"},
      {"Left", "64", "  Left = 64\n  Top = 34\n"},
  };
  for (const TCase& c : cases) {
    std::ofstream(File, std::ios::binary) << "object Form1: TForm1\r\n  Left = 380\r\n  Top = 34\r\n  Width = 320\r\n"
                                             "  Height = 240\r\n  Caption = 'Orders'\r\nend\r\n";
    ASSERT_TRUE(Host->OpenForm(File));
    Host->Show();
    Input.Pump();
    ASSERT_NE(Form()->Left(), 380) << "the host shows the form beside its tools";
    Surface()->Designer()->SelectComponent(Form());
    Input.Pump();
    TypeValue(c.Typed, c.Value);
    Input.Pump();
    ASSERT_TRUE(Host->SaveForm());
    const String saved = FileText(File);
    EXPECT_NE(saved.find(c.Written), String::npos) << c.Typed << "\n" << saved;
    // Saved again untouched, the file stays as it is.
    ASSERT_TRUE(Host->SaveForm());
    EXPECT_EQ(FileText(File), saved) << c.Typed;
  }
}

// The form's place is one value: the inspector shows the place its file keeps, Save writes it and
// the program opens the form there; the surface shows the form beside the host's tools wherever
// that place is.
TEST_F(HostFiles, TheFormsPlaceIsOneInTheInspectorTheFileAndTheProgram) {
  const auto screenRect = [](TControl* control) {
    const TPoint at = control->ClientToScreen(TPoint(0, 0));
    return Bounds(at.X, at.Y, control->Width(), control->Height());
  };
  const auto clearOfTheTools = [&] {
    TRect overlap;
    for (TControl* tool : std::initializer_list<TControl*>{Host->Palette(), Inspector(), Host->CommandButton("New"),
                                                           Host->CommandButton("About...")})
      EXPECT_FALSE(IntersectRect(overlap, Form()->BoundsRect(), screenRect(tool))) << tool->ClassName();
  };
  const auto inspected = [&](const char* name) { return Inspector()->RowValue(Inspector()->FindRow(name)); };
  // What a program reads of the file.
  const auto programPlace = [&] {
    RegisterClass(TForm::StaticClass());
    auto* form = CreateNew<TForm>(nullptr);
    auto release = Finally([form] { form->Free(); });
    ReadComponentFromText(WithRootClass(FileText(File), "TForm"), form);
    return form->BoundsRect().TopLeft();
  };
  Host->Show();
  Surface()->Designer()->SelectComponent(Form());
  Input.Pump();
  // A new form, never moved.
  EXPECT_EQ(inspected("Left"), "0");
  EXPECT_EQ(inspected("Top"), "0");
  clearOfTheTools();
  ASSERT_TRUE(Host->SaveFormAs(File));
  EXPECT_NE(FileText(File).find("  Left = 0\n  Top = 0\n"), String::npos) << FileText(File);
  EXPECT_EQ(programPlace(), TPoint(0, 0));
  // Typed places, one over the host's tools, one beyond the host.
  const TPoint shown = Form()->BoundsRect().TopLeft();
  for (const TPoint typed : {TPoint(20, 50), TPoint(1400, 700), TPoint(-30, 0)}) {
    SCOPED_TRACE(IntToStr(typed.X) + ", " + IntToStr(typed.Y));
    TypeValue("Left", IntToStr(typed.X));
    TypeValue("Top", IntToStr(typed.Y));
    Input.Pump();
    EXPECT_EQ(inspected("Left"), IntToStr(typed.X));
    EXPECT_EQ(inspected("Top"), IntToStr(typed.Y));
    EXPECT_EQ(Form()->BoundsRect().TopLeft(), shown);
    clearOfTheTools();
    EXPECT_NE(Host->Caption().find(" *"), String::npos) << Host->Caption();
    ASSERT_TRUE(Host->SaveForm());
    EXPECT_EQ(Host->Caption().find(" *"), String::npos) << Host->Caption();
    EXPECT_EQ(programPlace(), typed);
    // Opened again: the same place in the inspector, the form beside the tools.
    ASSERT_TRUE(Host->OpenForm(File));
    Surface()->Designer()->SelectComponent(Form());
    Input.Pump();
    EXPECT_EQ(inspected("Left"), IntToStr(typed.X));
    EXPECT_EQ(inspected("Top"), IntToStr(typed.Y));
    clearOfTheTools();
  }
}

// The host as the program runs it: its main form, on a desktop of its own size.
class HostWindows : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Desktop().SetSize(Host->Width(), Host->Height());
    Application->SetMainForm(Host);
  }
  void TearDown() override {
    Application->SetMainForm(nullptr);
    HostTest::TearDown();
  }
  static size_t Depth(TWinControl* window) {
    const auto windows = Desktop().TopLevelWindows();
    return std::find(windows.begin(), windows.end(), window->Handle()) - windows.begin();
  }
  static TRect ScreenRect(TControl* control) {
    const TPoint at = control->ClientToScreen(TPoint(0, 0));
    return Bounds(at.X, at.Y, control->ClientWidth(), control->ClientHeight());
  }
  // Opens the collection editor of a status bar's panels with the inspector's ellipsis.
  TCollectionEditor* OpenPanelsEditor(TStatusBar* bar) {
    ClickComponent(bar);
    const TRect ellipsis = Inspector()->EllipsisButtonRect(ClickRow("Panels"));
    Input.Click(Inspector(), TPoint((ellipsis.Left + ellipsis.Right) / 2, (ellipsis.Top + ellipsis.Bottom) / 2));
    Input.Wait(600);
    return OpenCollectionEditors().empty() ? nullptr : OpenCollectionEditors()[0];
  }
};

TEST_F(HostWindows, DesignWindowsOpenBesideWhatTheyEditAndStayAboveTheHost) {
  auto* bar = static_cast<TStatusBar*>(Place(TStatusBar::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(bar, nullptr);
  TCollectionEditor* editor = OpenPanelsEditor(bar);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(Shown(editor));
  TRect covered;
  EXPECT_FALSE(IntersectRect(covered, editor->BoundsRect(), ScreenRect(bar)));
  EXPECT_TRUE(Desktop().BoundsRect().Contains(editor->BoundsRect().TopLeft()));
  EXPECT_TRUE(Desktop().BoundsRect().Contains(editor->BoundsRect().BottomRight() - TPoint(1, 1)));
  // Clicks in the host: the palette, the inspector, the command bar, where the editor leaves
  // them in sight.
  const TPoint centre((editor->BoundsRect().Left + editor->BoundsRect().Right) / 2,
                      (editor->BoundsRect().Top + editor->BoundsRect().Bottom) / 2);
  Integer clicks = 0;
  for (TWinControl* part : std::vector<TWinControl*>{Host->Palette(), Inspector(), Host->CommandButton("About...")->Parent()})
    for (const TPoint local : {TPoint(3, 3), TPoint(part->ClientWidth() - 3, 3)}) {
      const TPoint at = part->ClientToScreen(local);
      const HWND hit = WindowFromPoint(at);
      if (hit != part->Handle() && !IsChild(part->Handle(), hit)) continue;
      ++clicks;
      Input.Click(at);
      Input.Wait(600);
      EXPECT_LT(Depth(editor), Depth(Host)) << part->ClassName();
      EXPECT_LT(Depth(Form()), Depth(Host)) << part->ClassName();
      const HWND under = WindowFromPoint(centre);
      EXPECT_TRUE(under == editor->Handle() || IsChild(editor->Handle(), under)) << part->ClassName();
    }
  EXPECT_GE(clicks, 3);
  // The editor moves by its caption and stays on the desktop.
  const TPoint grip(editor->Left() + 30, editor->Top() + GetSystemMetrics(SM_CYFRAME) + 6);
  const TPoint before = editor->BoundsRect().TopLeft();
  const TPoint by(editor->Left() > 100 ? -16 : 16, editor->Top() > 100 ? -24 : 24);
  Input.Drag(grip, grip + by, 2);
  EXPECT_EQ(editor->BoundsRect().TopLeft(), before + by);
  Input.Drag(grip + by, TPoint(-500, 2000), 2);
  EXPECT_EQ(editor->Left(), 0);
  EXPECT_EQ(editor->Top() + editor->Height(), Desktop().Height());
}

}  // namespace
}  // namespace hosttest
