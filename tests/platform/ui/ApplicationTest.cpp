/*
 * Exercises the global Application object: its exception handler of last resort, its settings, its
 * message loop, and the beep hook. The MessageLoopTest fixture supplies Shown(), the record of
 * exceptions the handler displayed, and FLog with Entry for the messages that a probe window
 * receives. HandleException works on the exception currently being handled, so the tests raise and
 * call it inside a catch block, and a call outside one does nothing. The cases show how
 * OnException, the show hook and the dialog service decide who displays an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/ui/Dialogs.h"
#include "tests/platform/ui/MessageTestSupport.h"

using namespace vcl;
using namespace message_test;

namespace {

class ApplicationObject : public MessageLoopTest {};

// ---- HandleException ----------------------------------------------------------------------------

struct TRaiseCase {
  // Name becomes the generated test name, Raise throws the kind of exception under test, and Shown
  // is the expected record, with each entry written as "ClassName: message".
  const char* Name;
  void (*Raise)();
  std::vector<String> Shown;
};

class HandleException : public ApplicationObject, public ::testing::WithParamInterface<TRaiseCase> {};

TEST_P(HandleException, ShowsWhatWasRaised) {
  try {
    GetParam().Raise();
  } catch (...) {
    Application->HandleException(nullptr);
  }
  EXPECT_EQ(Shown(), GetParam().Shown);
}

// Expected mapping: Abort shows nothing; platform exceptions keep their own class name; std
// exceptions show as Exception with their what() text; std::bad_alloc shows as EOutOfMemory;
// anything that is not an exception shows as "Unknown exception".
INSTANTIATE_TEST_SUITE_P(
    Kinds, HandleException,
    ::testing::Values(
        TRaiseCase{"AbortIsSilent", [] { Abort(); }, {}},
        TRaiseCase{"PlatformException",
                   [] { throw Exception("Field 'Name' not found"); },
                   {"Exception: Field 'Name' not found"}},
        TRaiseCase{"Descendant",
                   [] { throw EConvertError("'a' is not a valid date"); },
                   {"EConvertError: 'a' is not a valid date"}},
        TRaiseCase{
            "StandardException", [] { throw std::runtime_error("disk full"); }, {"Exception: disk full"}},
        TRaiseCase{"OutOfMemory", [] { throw std::bad_alloc(); }, {"EOutOfMemory: Out of memory"}},
        TRaiseCase{"AnythingElse", [] { throw 42; }, {"Exception: Unknown exception"}}),
    [](const ::testing::TestParamInfo<TRaiseCase>& p) { return String(p.param.Name); });

TEST_F(ApplicationObject, OnExceptionReplacesShowingAndSkipsAbort) {
  std::vector<String> seen;
  TObject* sender = TObject::Create();
  // When OnException is set, the handler passes the sender and the exception to it instead of
  // showing anything. Abort never reaches it, so seen ends with exactly one entry and Shown()
  // stays empty.
  Application->OnException = [&](TObject* s, Exception* e) {
    EXPECT_EQ(s, sender);
    seen.push_back(e->Message());
  };
  try {
    throw EInvalidOperation("Cannot focus a disabled window");
  } catch (...) {
    Application->HandleException(sender);
  }
  try {
    Abort();
  } catch (...) {
    Application->HandleException(sender);
  }
  Application->HandleException(sender);  // outside a catch block: nothing to handle
  EXPECT_EQ(seen, (std::vector<String>{"Cannot focus a disabled window"}));
  EXPECT_TRUE(Shown().empty());
  sender->Free();
}

TEST_F(ApplicationObject, TheShowHookReplacesRecording) {
  std::vector<String> shown;
  // Setting the hook returns the previous one, which is put back afterwards so that later tests
  // show exceptions as before.
  TShowExceptionHook old =
      Application->SetShowExceptionHook([&shown](const Exception& e) { shown.push_back(e.Message()); });
  try {
    throw Exception("shown by the hook");
  } catch (...) {
    Application->HandleException(nullptr);
  }
  Application->SetShowExceptionHook(old);
  EXPECT_EQ(shown, (std::vector<String>{"shown by the hook"}));
  EXPECT_TRUE(Shown().empty());
}

// Without a hook the exception is shown in the error box, which the dialog service carries: a
// test's script reads it like any other message box.
TEST_F(ApplicationObject, WithoutAHookTheErrorBoxShowsTheMessage) {
  // The script expects one message box with this text and answers it with OK.
  TDialogScript script;
  script.ExpectMessage("'13/45/2020' is not a valid date", mrOk);
  try {
    throw EConvertError("'13/45/2020' is not a valid date");
  } catch (...) {
    Application->HandleException(nullptr);
  }
  EXPECT_TRUE(script.Done());
  ASSERT_EQ(script.Calls().size(), 1u);
  EXPECT_EQ(script.Calls()[0].DlgType, mtError);
  EXPECT_EQ(script.Calls()[0].Buttons, TMsgDlgButtons{mbOK});
  // The box is an error box with only an OK button and the application title as its caption, and
  // the exception is still added to Shown().
  EXPECT_EQ(script.Calls()[0].Caption, Application->Title());
  EXPECT_EQ(Shown(), (std::vector<String>{"EConvertError: '13/45/2020' is not a valid date"}));
}

// A box the script did not expect fails plainly on record, but never escapes the handler of
// last resort; with no dialog hook at all, headless, nobody could answer a box and the record is
// all there is.
TEST_F(ApplicationObject, AnErrorBoxNobodyCanAnswerStaysOnRecord) {
  {
    // This script has no expectations, so the box counts as an unexpected call. The handler
    // swallows the EInvalidOperation that this causes and records it after the original exception.
    TDialogScript unexpecting;
    try {
      throw Exception("first");
    } catch (...) {
      EXPECT_NO_THROW(Application->HandleException(nullptr));
    }
    EXPECT_EQ(unexpecting.Calls().size(), 1u);
  }
  // The script has gone out of scope, so no dialog hook is left and nothing can answer a box; the
  // record is the only trace of this exception.
  try {
    throw Exception("second");
  } catch (...) {
    Application->HandleException(nullptr);
  }
  EXPECT_EQ(Shown(), (std::vector<String>{"Exception: first", "EInvalidOperation: Unexpected dialog: \"first\"",
                                          "Exception: second"}));
}

// ---- Settings -----------------------------------------------------------------------------------

TEST_F(ApplicationObject, ExeNameIsTheRunningProgramUntilOverridden) {
  // By default ExeName is the path of the test binary, and the original is restored at the end so
  // other tests see the real name.
  const String original = Application->ExeName();
  EXPECT_NE(original.find("test_platform_ui"), String::npos);
  EXPECT_EQ(Application->Title().find('/'), String::npos);
  Application->SetExeName("/tmp/varnix/demo");
  EXPECT_EQ(Application->ExeName(), "/tmp/varnix/demo");
  Application->SetExeName(original);
}

TEST_F(ApplicationObject, HintTimesHaveThePlatformsDefaults) {
  // A fresh TApplication is used rather than the global one, so changes made by other tests cannot
  // alter the defaults read here.
  auto* app = TApplication::Create(nullptr);
  EXPECT_EQ(app->HintPause(), 500);
  EXPECT_EQ(app->HintShortPause(), 50);
  EXPECT_EQ(app->HintHidePause(), 2500);
  EXPECT_TRUE(app->ShowHint());
  app->Free();
}

TEST_F(ApplicationObject, MainFormIsForgottenWhenFreed) {
  auto* form = TComponent::Create(nullptr);
  // The application has to notice when the form is freed and clear its reference to it.
  Application->SetMainForm(form);
  EXPECT_EQ(Application->MainForm(), form);
  form->Free();
  EXPECT_EQ(Application->MainForm(), nullptr);
}

// ---- The loop -----------------------------------------------------------------------------------

TEST_F(ApplicationObject, RunHandlesMessagesUntilTerminated) {
  auto* probe = TProbe::Create(&FLog);
  int ticks = 0;
  TTimer* timer = TTimer::Create(nullptr);
  // The timer fires every 100 virtual ticks, and its third tick calls Terminate, which makes Run
  // return.
  timer->SetInterval(100);
  timer->SetOnTimer([&ticks](TObject*) {
    if (++ticks == 3) Application->Terminate();
  });
  PostMessage(probe->Handle(), WM_USER);
  Application->Run();  // waiting on the virtual clock moves it to the next timer
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(FLog, (std::vector<String>{Entry("probe", WM_USER)}));
  // An idle wait moves the virtual clock straight to the next timer deadline, so the clock stops
  // on a multiple of the interval.
  EXPECT_EQ(GetTickCount() % 100, 0u);
  timer->Free();
  probe->Free();
}

TEST_F(ApplicationObject, OnMessageAndPreprocessorsCanTakeAMessage) {
  auto* probe = TProbe::Create(&FLog);
  // OnMessage takes WM_USER+1 and the preprocessor takes WM_USER+2, so only WM_USER+3 reaches the
  // probe. The preprocessor is removed by its id so it cannot affect later tests.
  Application->OnMessage = [](TMsg& msg, bool& handled) { handled = msg.message == WM_USER + 1; };
  const Integer id =
      Application->AddMessagePreprocessor([](TMsg& msg) { return msg.message == WM_USER + 2; });
  for (Cardinal m = WM_USER + 1; m <= WM_USER + 3; ++m) PostMessage(probe->Handle(), m);
  Application->ProcessMessages();
  Application->RemoveMessagePreprocessor(id);
  EXPECT_EQ(FLog, (std::vector<String>{Entry("probe", WM_USER + 3)}));
  probe->Free();
}

TEST_F(ApplicationObject, HandleMessageIdlesWhenThereIsNothingToDo) {
  int idles = 0;
  // Setting done to false asks for more idle work without blocking, so HandleMessage on an empty
  // queue calls OnIdle once and returns instead of waiting.
  Application->OnIdle = [&idles](TObject*, bool& done) {
    ++idles;
    done = false;  // more idle work: do not wait
  };
  Application->HandleMessage();
  EXPECT_EQ(idles, 1);
}

// ---- Beep ---------------------------------------------------------------------------------------

TEST(Beep, GoesThroughTheHook) {
  std::vector<Cardinal> beeps;
  // Beep reaches the hook as type 0 and MessageBeep passes its own type through. After the old
  // hook is restored, the final Beep is not recorded.
  TBeepHook old = SetBeepHook([&beeps](Cardinal type) { beeps.push_back(type); });
  Beep();
  MessageBeep(0x30);
  SetBeepHook(old);
  Beep();
  EXPECT_EQ(beeps, (std::vector<Cardinal>{0, 0x30}));
}

}  // namespace
