// The help hook: requests reach the installed viewer, the active form's or the application's
// OnHelp may answer first, and without a viewer or a topic the user reads that no help is
// available; the message box's Help button asks for the message's topic and leaves it open.
#include <gtest/gtest.h>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Help.h"
#include "tests/platform/ui/ModalScript.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

class HelpTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    FOldViewer = SetHelpViewer(nullptr);
  }
  void TearDown() override {
    SetHelpViewer(std::move(FOldViewer));
    Application->OnHelp = nullptr;
    DesktopTest::TearDown();
  }
  // Installs a viewer that knows the topics of context 10 and keyword "Columns".
  void InstallViewer() {
    SetHelpViewer([this](const THelpRequest& request) {
      shown.push_back(request.Keyword.empty() ? std::to_string(request.Context) : request.Keyword);
      return request.Context == 10 || request.Keyword == "Columns";
    });
  }
  std::vector<String> shown;
  THelpViewer FOldViewer;
};

TEST_F(HelpTest, WithoutAViewerTheUserIsToldThereIsNoHelp) {
  EXPECT_FALSE(HelpViewerInstalled());
  TDialogScript script;
  script.ExpectMessage(SNoHelpViewer, mrOk).ExpectMessage(SNoHelpViewer, mrOk);
  EXPECT_FALSE(Application->HelpContext(10));
  EXPECT_FALSE(Application->HelpKeyword("Columns"));
  EXPECT_TRUE(script.Done());
}

TEST_F(HelpTest, TheViewerShowsTopicsAndAMissingTopicIsToldPlainly) {
  InstallViewer();
  EXPECT_TRUE(HelpViewerInstalled());
  TDialogScript script;
  EXPECT_TRUE(Application->HelpContext(10));
  EXPECT_TRUE(Application->HelpKeyword("Columns"));
  script.ExpectMessage(SHelpTopicNotFound, mrOk);
  EXPECT_FALSE(Application->HelpContext(99));
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(shown, (std::vector<String>{"10", "Columns", "99"}));
}

TEST_F(HelpTest, TheActiveFormsOrTheApplicationsOnHelpAnswersFirst) {
  InstallViewer();
  std::vector<String> asked;
  Application->OnHelp = [&](Word command, NativeInt data, bool& callHelp) {
    asked.push_back(command == HELP_KEY ? "app key " + *reinterpret_cast<const String*>(data)
                                        : "app context " + std::to_string(data));
    callHelp = data != 5;  // context 5 is answered here
    return data == 5;
  };
  EXPECT_TRUE(Application->HelpContext(5));
  EXPECT_TRUE(Application->HelpKeyword("Columns"));
  EXPECT_EQ(asked, (std::vector<String>{"app context 5", "app key Columns"}));
  EXPECT_EQ(shown, std::vector<String>{"Columns"});

  // While a form is active its own handler is asked instead.
  auto* form = FOwned.Adopt(TForm::Create(nullptr));
  form->OnHelp = [&](Word, NativeInt data, bool& callHelp) {
    asked.push_back("form " + std::to_string(data));
    callHelp = false;
    return false;
  };
  form->Show();
  Pump();
  EXPECT_FALSE(Application->HelpContext(10));
  EXPECT_EQ(asked.back(), "form 10");
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(HelpTest, TheMessageBoxHelpButtonShowsTheTopicAndKeepsTheQuestion) {
  InstallViewer();
  bool openAfterHelp = false;
  TFormModalScript script([&](TCustomForm* f) {
    auto button = [&](const String& caption) -> TControl* {
      for (Integer i = 0; i < f->ControlCount(); ++i)
        if (f->Controls(i)->Caption() == caption) return f->Controls(i);
      return nullptr;
    };
    Input.Click(button("&Help"));
    openAfterHelp = f->Visible() && f->ModalResult() == mrNone;
    Input.Click(button("OK"));
  });
  EXPECT_EQ(MessageDlg("Delete existing columns?", mtConfirmation, TMsgDlgButtons{mbOK, mbHelp}, 10), mrOk);
  EXPECT_EQ(shown, std::vector<String>{"10"});
  EXPECT_TRUE(openAfterHelp);
}

}  // namespace uitest
