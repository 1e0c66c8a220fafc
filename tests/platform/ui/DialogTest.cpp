/*
 * Exercises the message, file, colour and font dialogs in two ways. A TDialogScript stands in for
 * the user: it records each dialog request in Calls() and returns a prepared answer. A
 * TFormModalScript instead hands its callback the real modal form, which is driven with simulated
 * keys and clicks. Script cases check what the dialog functions derived, such as the caption,
 * buttons, default button, kind, filter and extension. Form cases check what the form shows on the
 * desktop. Each script is created on the stack before the dialog calls it serves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/ui/Dialogs.h"
#include "tests/platform/ui/ModalScript.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
using namespace vcl;
using namespace uitest;

// The child of a form whose caption reads caption (accelerators removed).
TControl* FindByCaption(TCustomForm* form, const String& caption) {
  // Only direct children are searched, and the first match wins. Stripping '&' lets a button
  // captioned "&Yes" match "Yes". Returns nullptr when no child matches.
  for (Integer i = 0; i < form->ControlCount(); ++i) {
    String text;
    for (char ch : form->Controls(i)->Caption())
      if (ch != '&') text += ch;
    if (text == caption) return form->Controls(i);
  }
  return nullptr;
}

// Plays the keys; a form they leave open is cancelled, so that the case fails instead of waiting.
void PressThenCancel(TCustomForm* form, const std::function<void()>& keys) {
  keys();
  // The check comes after the keys because a form they already closed has a result other than
  // mrNone, and Escape is then not sent.
  if (form->ModalResult() == mrNone) Input.Key(VK_ESCAPE);
}

class DialogTest : public DesktopTest {};

TEST_F(DialogTest, ScriptChecksTheQuestionAndGivesTheAnswer) {
  TDialogScript script;
  // The calls chain, and the answers are used in order: the first MessageDlg must carry the first
  // text and gets mrCancel, and the second must carry the second text and gets mrYes.
  script.ExpectMessage("Delete the record?", mrCancel).ExpectMessage("Restart the search?", mrYes);
  EXPECT_EQ(MessageDlg("Delete the record?", mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}, 0), mrCancel);
  EXPECT_EQ(MessageDlg("Restart the search?", mtInformation, TMsgDlgButtons{mbYes, mbNo}, 0), mrYes);
  ASSERT_EQ(script.Calls().size(), 2u);
  // No default button is passed, so the default falls to the first button of the set in both
  // calls: mbOK of {mbOK, mbCancel} and mbYes of {mbYes, mbNo}. The caption comes from the kind:
  // mtConfirmation gives "Confirm".
  EXPECT_EQ(script.Calls()[0].Caption, "Confirm");
  EXPECT_EQ(script.Calls()[0].DefaultButton, mbOK);
  EXPECT_EQ(script.Calls()[1].Buttons, (TMsgDlgButtons{mbYes, mbNo}));
  EXPECT_EQ(script.Calls()[1].DefaultButton, mbYes);
  EXPECT_TRUE(script.Done());
}

TEST_F(DialogTest, ScriptRefusesOtherTextAndUnscriptedDialogs) {
  TDialogScript script;
  script.ExpectMessage("Save changes?", mrYes);
  // A text other than the expected one raises instead of answering, and so does a ShowMessage the
  // script was not prepared for.
  EXPECT_THROW(MessageDlg("Discard changes?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0), EInvalidOperation);
  EXPECT_THROW(ShowMessage("Done"), EInvalidOperation);
}

TEST_F(DialogTest, EmptyButtonSetRaises) {
  TDialogScript script;
  EXPECT_THROW(MessageDlg("?", mtConfirmation, TMsgDlgButtons{}, 0), EInvalidOperation);
  // The empty set is rejected before the dialog reaches the script, so nothing is recorded.
  EXPECT_TRUE(script.Calls().empty());
}

TEST_F(DialogTest, MessageBoxFlagsPickButtonsDefaultAndType) {
  struct Case {
    Cardinal flags;
    TMsgDlgButtons buttons;
    TMsgDlgBtn defaultButton;
    TMsgDlgType type;
  };
  // The button group picks the set. MB_DEFBUTTONn picks the nth button of that set: MB_DEFBUTTON2
  // on YES/NO gives mbNo, and MB_DEFBUTTON3 on YES/NO/CANCEL gives mbCancel. Without it the first
  // button is the default. The icon flag picks the kind, and no icon gives mtCustom.
  const Case cases[] = {
      {MB_OK | MB_ICONERROR, TMsgDlgButtons{mbOK}, mbOK, mtError},
      {MB_OKCANCEL | MB_ICONWARNING, TMsgDlgButtons{mbOK, mbCancel}, mbOK, mtWarning},
      {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, TMsgDlgButtons{mbYes, mbNo}, mbNo, mtConfirmation},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, TMsgDlgButtons{mbYes, mbNo, mbCancel}, mbCancel, mtCustom},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, TMsgDlgButtons{mbAbort, mbRetry, mbIgnore}, mbRetry, mtCustom},
      {MB_RETRYCANCEL | MB_ICONINFORMATION, TMsgDlgButtons{mbRetry, mbCancel}, mbRetry, mtInformation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    TDialogScript script;
    // The script answers with the default button's result, so the return check shows that
    // MessageBox passes the answer back unchanged.
    script.Answer(ModalResultOf(c.defaultButton));
    EXPECT_EQ(MessageBox("Text", "Caption", c.flags), ModalResultOf(c.defaultButton));
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].Buttons, c.buttons);
    EXPECT_EQ(script.Calls()[0].DefaultButton, c.defaultButton);
    EXPECT_EQ(script.Calls()[0].DlgType, c.type);
    EXPECT_EQ(script.Calls()[0].Caption, "Caption");
  }
  // An unhandled flags value raises instead of showing a box.
  EXPECT_THROW(MessageBox("Text", "Caption", 0x7), EInvalidOperation);
}

// The built-in message form, answered as a user would.
TEST_F(DialogTest, MessageFormAnswersKeysAndClicks) {
  struct Case {
    const char* name;
    std::function<void(TCustomForm*)> act;
    TModalResult expected;
  };
  // MessageDlg is called with mbNo as the default, so Enter yields mrNo. Tab moves focus from No
  // to the next button, Cancel, and Space presses it.
  const Case cases[] = {
      {"Enter presses the default button", [](TCustomForm*) { Input.Key(VK_RETURN); }, mrNo},
      {"Esc presses Cancel", [](TCustomForm*) { Input.Key(VK_ESCAPE); }, mrCancel},
      {"a click on Yes", [](TCustomForm* f) { Input.Click(FindByCaption(f, "Yes")); }, mrYes},
      // The buttons take no characters: a letter alone is their accelerator, as with Alt.
      {"Y presses Yes", [](TCustomForm* f) { PressThenCancel(f, [] { Input.Type("y"); }); }, mrYes},
      {"Alt+N presses No", [](TCustomForm* f) { PressThenCancel(f, [] { Input.Key('N', {ssAlt}); }); }, mrNo},
      {"Tab then Space presses the next button",
       [](TCustomForm*) {
         Input.Key(VK_TAB);
         Input.Key(VK_SPACE);
       },
       mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    String caption;
    TFormModalScript script([&](TCustomForm* f) {
      // Read while the form is still open, because the caption cannot be checked after MessageDlg
      // returns.
      caption = f->Caption();
      ASSERT_NE(FindByCaption(f, "Save changes to the layout?"), nullptr);
      c.act(f);
    });
    EXPECT_EQ(MessageDlg("Save changes to the layout?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0,
                         mbNo),
              c.expected);
    EXPECT_EQ(caption, "Confirm");
    Input.Wait(1000);
  }
}

TEST_F(DialogTest, MessageFormPaintsCaptionBarAndButtonsOnTheDesktop) {
  TFormModalScript script([](TCustomForm* f) {
    Input.Pump();
    TRect r;
    GetWindowRect(f->Handle(), r);
    // The sample point is 8 pixels below the window's top edge, halfway across, which must lie in
    // the caption bar of the active form.
    EXPECT_EQ(Desktop().PixelAt(TPoint(r.Left + r.Width() / 2, r.Top + 8)), ColorToRGB(clActiveCaption));
    // OK is the only button and hence the default, so Enter makes MessageDlg return mrOk.
    Input.Key(VK_RETURN);
  });
  EXPECT_EQ(MessageDlg("Text", mtInformation, TMsgDlgButtons{mbOK}, 0), mrOk);
}

// The error box the application shows: the kind's picture left of the text (a red disc for an
// error, none for a custom message), the text beside it, and Enter closing it.
TEST_F(DialogTest, MessageFormShowsThePictureOfItsKind) {
  struct Case {
    TMsgDlgType type;
    bool picture;
  };
  for (const Case c : {Case{mtError, true}, Case{mtCustom, false}}) {
    SCOPED_TRACE(c.type);
    bool redDisc = false, textFound = false;
    TFormModalScript script([&](TCustomForm* f) {
      Input.Pump();
      // The middle of the disc's left half: left of the white cross.
      const TPoint disc = f->ClientToScreen(TPoint(16 + 6, 16 + 16));
      const TColorRef pixel = Desktop().PixelAt(disc);
      // A loose test for red, so the exact shade of the disc does not matter.
      redDisc = GetRValue(pixel) > 150 && GetGValue(pixel) < 80 && GetBValue(pixel) < 80;
      TControl* text = FindByCaption(f, "'13/45/2020' is not a valid date");
      // With a picture, the text must start right of its edge at 16 + 32 = 48. Without one, it
      // need only start right of 0.
      textFound = text && text->Left() > (c.picture ? 16 + 32 : 0);
      Input.Key(VK_RETURN);
    });
    EXPECT_EQ(MessageDlg("'13/45/2020' is not a valid date", c.type, TMsgDlgButtons{mbOK}, 0), mrOk);
    // The custom kind must show no red at the same point.
    EXPECT_EQ(redDisc, c.picture);
    EXPECT_TRUE(textFound);
    Input.Wait(1000);
  }
}

// A message longer than the screen holds (a pasted text quoted in it, a long list of lines):
// the box stays on the screen with its buttons, shows the message's start with an ellipsis
// where it is cut, and answers as any other.
TEST_F(DialogTest, MessageFormOfALongTextStaysOnTheScreen) {
  String manyLines;
  // 400 lines of about 20 characters each, far taller than any screen.
  for (Integer i = 1; i <= 400; ++i) manyLines += "Line " + IntToStr(i) + " of the report\n";
  struct Case {
    const char* name;
    String text;
  };
  // One unbroken 40000-character word cannot be wrapped. 400 lines need no wrapping. A single
  // 20000-character run after spaces has to wrap into many lines.
  const Case cases[] = {
      {"one word longer than many lines", "'" + String(40000, '7') + "x' is not a valid floating point value"},
      {"many short lines", manyLines},
      {"many lines that wrap", String(300, ' ') + String(20000, 'w')},
  };
  const TRect screen(0, 0, Desktop().Width(), Desktop().Height());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool seen = false;
    TFormModalScript script([&](TCustomForm* f) {
      seen = true;
      Input.Pump();
      TRect box;
      GetWindowRect(f->Handle(), box);
      EXPECT_GE(box.Top, screen.Top);
      EXPECT_LE(box.Bottom, screen.Bottom);
      // The box's width must fit the screen.
      EXPECT_LE(box.Right - box.Left, screen.Width());
      TControl* ok = FindByCaption(f, "OK");
      ASSERT_NE(ok, nullptr);
      // OK's bottom-right corner is mapped to screen coordinates, so the whole button must be
      // visible.
      const TPoint okBottom = f->ClientToScreen(TPoint(ok->Left() + ok->Width(), ok->Top() + ok->Height()));
      EXPECT_TRUE(okBottom.Y <= screen.Bottom && okBottom.X <= screen.Right) << "OK is off the screen";
      // The text control shows the message's start and says where it is cut.
      String shown;
      // The last non-empty caption other than OK's is taken as the message text control.
      for (Integer i = 0; i < f->ControlCount(); ++i)
        if (f->Controls(i) != ok && !f->Controls(i)->Caption().empty()) shown = f->Controls(i)->Caption();
      EXPECT_EQ(shown.substr(0, 20), c.text.substr(0, 20));
      EXPECT_LT(shown.size(), c.text.size());
      // The ellipsis U+2026 takes three bytes in UTF-8, which is why exactly the last three
      // characters of shown are compared.
      EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
      Input.Click(ok);
    });
    EXPECT_EQ(MessageDlg(c.text, mtError, TMsgDlgButtons{mbOK}, 0), mrOk);
    EXPECT_TRUE(seen);
    Input.Wait(1000);
  }
}

// Writes a one-byte file in the temp directory and removes it on destruction. The error_code
// overload keeps the destructor from throwing if removal fails.
struct TempFile {
  std::filesystem::path path;
  explicit TempFile(const char* name) : path(std::filesystem::temp_directory_path() / name) {
    std::ofstream(path) << "x";
  }
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

TEST_F(DialogTest, OpenDialogCompletesTheNameAndChecksItExists) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  TempFile file("varnix-dialog-test.csv");
  auto* dialog = TOpenDialog::Create(nullptr);
  auto freeDialog = Finally([&] { dialog->Free(); });
  dialog->SetDefaultExt(".csv");
  dialog->SetInitialDir(dir.string());
  dialog->SetOptions(TOpenOptions{ofFileMustExist, ofPathMustExist});
  dialog->SetFilter("Text|*.csv|All|*.*");
  TDialogScript script;
  // One answer for each of the three Execute calls. First, a bare name completed with DefaultExt
  // and InitialDir into the existing file's path. Second, a missing file, rejected under
  // ofFileMustExist, so Execute is false and FileName keeps the earlier path. Third, a cancel.
  script.AnswerFile("varnix-dialog-test").AnswerFile("varnix-missing-file").Answer(mrCancel);
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), file.path.string());
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), file.path.string());
  EXPECT_FALSE(dialog->Execute());
  EXPECT_EQ(script.Calls()[0].Filter, "Text|*.csv|All|*.*");
  // Set as ".csv" but recorded as "csv": the leading dot is dropped.
  EXPECT_EQ(script.Calls()[0].DefaultExt, "csv");
  EXPECT_EQ(script.Calls()[0].Kind, dkOpen);
}

TEST_F(DialogTest, SaveDialogAsksBeforeReplacingAFile) {
  TempFile file("varnix-dialog-save.txt");
  auto* dialog = TSaveDialog::Create(nullptr);
  auto freeDialog = Finally([&] { dialog->Free(); });
  dialog->SetOptions(TOpenOptions{ofOverwritePrompt});
  const String name = file.path.string();
  TDialogScript script;
  // The replace question is built from the chosen name. Answering mrNo makes the first Execute
  // return false; the second round answers mrYes and keeps the name.
  script.AnswerFile(name)
      .ExpectMessage(name + " already exists.\nDo you want to replace it?", mrNo)
      .AnswerFile(name)
      .ExpectMessage(name + " already exists.\nDo you want to replace it?", mrYes);
  EXPECT_FALSE(dialog->Execute());
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->FileName(), name);
  EXPECT_EQ(script.Calls()[0].Kind, dkSave);
}

TEST_F(DialogTest, ColorAndFontDialogsTakeTheAnswerOnlyWhenConfirmed) {
  auto* colors = TColorDialog::Create(nullptr);
  auto* fonts = TFontDialog::Create(nullptr);
  auto freeAll = Finally([&] {
    colors->Free();
    fonts->Free();
  });
  colors->SetColor(clRed);
  fonts->Font()->SetName("Arial");
  fonts->Font()->SetSize(9);
  TDialogScript script;
  // The answers go in order: a colour for the first colour Execute, a cancel for the second, and a
  // font for the font Execute.
  script.AnswerColor(clBlue).Answer(mrCancel).AnswerFont("Courier New", 12);
  EXPECT_TRUE(colors->Execute());
  EXPECT_EQ(colors->Color(), clBlue);
  EXPECT_FALSE(colors->Execute());
  // The cancelled run keeps the clBlue of the confirmed one and does not revert to clRed.
  EXPECT_EQ(colors->Color(), clBlue);
  EXPECT_TRUE(fonts->Execute());
  EXPECT_EQ(fonts->Font()->Name(), "Courier New");
  EXPECT_EQ(fonts->Font()->Size(), 12);
}

TEST_F(DialogTest, FileFormTakesATypedName) {
  auto* dialog = TSaveDialog::Create(nullptr);
  auto freeDialog = Finally([&] { dialog->Free(); });
  dialog->SetDefaultExt("ini");
  TFormModalScript script([](TCustomForm*) {
    Input.Type("layout");
    Input.Key(VK_BACK);
    Input.Key(VK_RETURN);
  });
  EXPECT_TRUE(dialog->Execute());
  // Backspace removes the typed "t", leaving "layou". The extension "ini" is given without a dot
  // and one is inserted. The result stays a bare relative name.
  EXPECT_EQ(dialog->FileName(), "layou.ini");
}

TEST_F(DialogTest, ColorFormPicksTheClickedSwatch) {
  auto* dialog = TColorDialog::Create(nullptr);
  auto freeDialog = Finally([&] { dialog->Free(); });
  TFormModalScript script([](TCustomForm* f) {
    for (Integer i = 0; i < f->ControlCount(); ++i)
      if (f->Controls(i)->Color() == clNavy) Input.Click(f->Controls(i));
    Input.Wait(1000);
    Input.Click(FindByCaption(f, "OK"));
  });
  EXPECT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->Color(), clNavy);
}

}  // namespace
