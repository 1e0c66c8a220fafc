// The real backend under a private Xvfb: real SDL events in, the window's pixels out.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend/SdlBackend.h"
#include "platform/backend/X11Clipboard.h"
#include "platform/backend/X11SelectionReader.h"
#include "platform/backend/SdlEventQueue.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/Edit.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Timers.h"
#include "tests/platform/backend/X11ClipboardPeer.h"
#include "tests/platform/backend/XvfbServer.h"
#include "tests/platform/ui/UiTestSupport.h"

#include "tests/platform/backend/XSizeHints.h"

namespace {
using namespace vcl;
using namespace uitest;
using backendtest::TXvfbServer;

// Records the components freed while it watches them.
class TFreeWatch : public TComponent {
  VCL_CLASS(TFreeWatch, TComponent)
 public:
  explicit TFreeWatch(TComponent* owner) : TComponent(owner) {}
  void Watch(TComponent* c) { c->FreeNotification(this); }
  std::vector<TComponent*> Freed;

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    if (operation == opRemove) Freed.push_back(component);
  }
};

// Answers modal forms in their loop's idle time; the old hook comes back at the end.
struct ModalScript {
  explicit ModalScript(TModalIdleHook hook) : FOld(SetModalIdleHook(std::move(hook))) {}
  ~ModalScript() { SetModalIdleHook(std::move(FOld)); }
  TModalIdleHook FOld;
};

class SdlBackendTest : public DesktopTest {
 protected:
  static std::unique_ptr<TXvfbServer>& Server() {
    static std::unique_ptr<TXvfbServer> server;
    return server;
  }
  static void SetUpTestSuite() {
    // Our own X server, whatever else the machine offers.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Server() = std::make_unique<TXvfbServer>();
    Server()->Start();
  }
  static void TearDownTestSuite() {
    Server().reset();
    unsetenv("SDL_VIDEODRIVER");
  }

  void SetUp() override {
    DesktopTest::SetUp();
    if (TXvfbServer::FindProgram().empty()) GTEST_SKIP() << "Xvfb is not installed: the real window cannot be tested";
    ASSERT_TRUE(Server()->Error.empty()) << "Xvfb did not start: " << Server()->Error;
    FBackend = TSdlBackend::TryCreate();
    ASSERT_NE(FBackend, nullptr) << "SDL cannot use the Xvfb display";
    Application->SetBackend(FBackend);
  }
  void TearDown() override {
    Application->SetBackend(nullptr);
    Application->SetMainForm(nullptr);
    Clipboard()->Clear();
    DesktopTest::TearDown();
  }

  TForm* MakeMainForm(Integer width = 400, Integer height = 300) {
    auto* form = TForm::Create(nullptr);
    FOwned.Adopt(form);
    form->SetBounds(0, 0, width, height);
    form->SetColor(clWhite);
    Application->SetMainForm(form);
    return form;
  }
  TPoint Center(TControl* c) { return c->ClientToScreen(TPoint(c->Width() / 2, c->Height() / 2)); }
  void Click(TPoint p, TMouseButton button = mbLeft) {
    PushSdlMouseMove(*FBackend, p);
    PushSdlMouseButton(*FBackend, p, button, true);
    PushSdlMouseButton(*FBackend, p, button, false);
  }
  void Key(Word key) {
    PushSdlKey(*FBackend, key, true);
    PushSdlKey(*FBackend, key, false);
  }
  // Handles what the window system delivers until done() holds (a few seconds at most).
  template <class F>
  bool ProcessUntil(F done) {
    for (int i = 0; i < 300; ++i) {
      FBackend->ProcessEvents();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  TSdlBackend* FBackend = nullptr;
};

TEST_F(SdlBackendTest, WindowShowsTheDesktopAndRepaintsOnlyWhatWasInvalidated) {
  TForm* form = MakeMainForm(400, 300);
  const String caption = "A caption longer than the short-string buffer";
  form->SetCaption(caption);
  TTestBox* box = MakeChild(form, 20, 20, 100, 50);
  box->SetColor(clRed);
  FBackend->Open();
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(GetWindowText(form->Handle()), caption);
  EXPECT_EQ(FBackend->WindowSize(), TSize(400, 300));
  EXPECT_EQ(Desktop().BoundsRect(), TRect(0, 0, 400, 300));
  FBackend->ProcessEvents();
  const TPoint inBox = Center(box);
  EXPECT_EQ(FBackend->WindowPixel(inBox), RGB(255, 0, 0));
  const TPoint inForm = form->ClientToScreen(TPoint(300, 200));
  EXPECT_EQ(FBackend->WindowPixel(inForm), RGB(255, 255, 255));
  // The window shows what the desktop composes, frame and caption included.
  for (TPoint p : {TPoint(1, 1), TPoint(200, 10), inBox, inForm, TPoint(399, 299)})
    EXPECT_EQ(FBackend->WindowPixel(p), Desktop().PixelAt(p)) << p.X << "," << p.Y;

  const Int64 before = FBackend->PresentedPixels();
  box->SetColor(clBlue);
  FBackend->ProcessEvents();
  EXPECT_EQ(FBackend->WindowPixel(inBox), RGB(0, 0, 255));
  const Int64 repainted = FBackend->PresentedPixels() - before;
  EXPECT_GT(repainted, 0);
  EXPECT_LE(repainted, 100 * 50) << "only the box was invalidated";

  const Int64 idle = FBackend->PresentedPixels();
  FBackend->ProcessEvents();
  EXPECT_EQ(FBackend->PresentedPixels(), idle) << "nothing changed, nothing is copied";
}

TEST_F(SdlBackendTest, PopupsOverTheMainFormAppearAndLeaveNoTrace) {
  TForm* form = MakeMainForm(400, 300);
  FBackend->Open();
  FBackend->ProcessEvents();
  TTestWindow* popup = MakeWindow(150, 120, 80, 40);
  popup->SetColor(clLime);
  FBackend->ProcessEvents();
  const TPoint p(190, 140);
  EXPECT_EQ(FBackend->WindowPixel(p), RGB(0, 255, 0));
  popup->Hide();
  FBackend->ProcessEvents();
  EXPECT_EQ(FBackend->WindowPixel(p), ColorToRGB(form->Color()));
}

TEST_F(SdlBackendTest, MouseEventsBecomeClicksDoubleClicksAndWheelTurns) {
  TForm* form = MakeMainForm();
  TTestBox* box = MakeChild(form, 20, 20, 100, 50);
  Integer wheel = 0;
  box->OnMouseWheel = [&wheel](TObject*, TShiftState, Integer delta, TPoint, bool& handled) {
    wheel += delta;
    handled = true;
  };
  FBackend->Open();
  FBackend->ProcessEvents();
  Click(box->ClientToScreen(TPoint(10, 5)));
  FBackend->ProcessEvents();
  EXPECT_EQ(box->Log, (std::vector<String>{"enter", "down 10,5", "click", "up 10,5"}));

  box->Log.clear();
  TClock::Advance(1000);  // a separate click, then a double one
  const TPoint p = box->ClientToScreen(TPoint(30, 20));
  Click(p);
  Click(p);
  PushSdlMouseWheel(*FBackend, 2);
  PushSdlMouseWheel(*FBackend, -1);
  FBackend->ProcessEvents();
  EXPECT_EQ(box->Log, (std::vector<String>{"down 30,20", "click", "up 30,20", "dblclick", "down 30,20 double",
                                           "up 30,20"}));
  EXPECT_EQ(wheel, 120);

  box->Log.clear();
  TClock::Advance(1000);
  Click(p, mbRight);
  FBackend->ProcessEvents();
  EXPECT_EQ(box->Log, (std::vector<String>{"down 30,20", "up 30,20"}));

  // The window shows the cursor of the control under the mouse.
  box->SetCursor(crIBeam);
  PushSdlMouseMove(*FBackend, box->ClientToScreen(TPoint(5, 5)));
  FBackend->ProcessEvents();
  EXPECT_EQ(FBackend->ShownCursor(), crIBeam);
  PushSdlMouseMove(*FBackend, form->ClientToScreen(TPoint(300, 200)));
  FBackend->ProcessEvents();
  EXPECT_NE(FBackend->ShownCursor(), crIBeam);
}

// Work started by the user's input holds the loop. Short work shows no busy cursor, also under a
// TBusyCursor (no flash); work that lasts shows it from a moment after the input, also without
// one, and the control's own cursor comes back only once the loop has presented the frame that
// follows the work.
TEST_F(SdlBackendTest, WorkThatHoldsTheLoopShowsTheBusyCursorUntilTheFrameThatFollowsIt) {
  TForm* form = MakeMainForm();
  TTestBox* box = MakeChild(form, 10, 10, 100, 60);
  box->SetCursor(crIBeam);
  FBackend->Open();
  PushSdlMouseMove(*FBackend, Center(box));
  FBackend->ProcessEvents();
  ASSERT_EQ(FBackend->ShownCursor(), crIBeam);
  ASSERT_FALSE(FBackend->BusyShown());
  form->SetKeyPreview(true);
  struct TCase {
    int WorkMs;
    bool BusyCursorScope, BusyExpected;
  };
  const TCase cases[] = {{20, true, false}, {400, false, true}, {400, true, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.WorkMs) + " ms" + (c.BusyCursorScope ? " under a busy cursor" : ""));
    bool busyDuring = false, handled = false;
    SmallInt cursorDuring = 0;
    form->OnKeyDown = [&](TObject*, Word&, TShiftState) {
      handled = true;
      std::unique_ptr<TBusyCursor> busy(c.BusyCursorScope ? new TBusyCursor : nullptr);
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(c.WorkMs);
      while (std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      busyDuring = FBackend->BusyShown();
      cursorDuring = FBackend->ShownCursor();
    };
    // The loop as Application->Run runs it: it waits, the key wakes it, the key's work runs.
    PushSdlKey(*FBackend, VK_SPACE, true);
    for (int i = 0; i < 20 && !handled; ++i) Application->HandleMessage();
    ASSERT_TRUE(handled);
    EXPECT_EQ(busyDuring, c.BusyExpected);
    EXPECT_EQ(cursorDuring, crIBeam) << "a busy cursor of the platform does not reach the window at once";
    EXPECT_EQ(FBackend->BusyShown(), c.BusyExpected) << "until the loop presents the frame after the work";
    // The next wait of the loop presents first and then gives the control's cursor back.
    PushSdlKey(*FBackend, VK_SPACE, false);
    Application->HandleMessage();
    EXPECT_FALSE(FBackend->BusyShown());
    EXPECT_EQ(FBackend->ShownCursor(), crIBeam);
  }
  FBackend->Close();
  EXPECT_EQ(FBackend->ShownCursor(), crDefault) << "the closed window gives the system's arrow back";
  EXPECT_FALSE(FBackend->BusyShown());
}

namespace {

// How often the backend's busy watch thread has gone to sleep so far (its voluntary context
// switches); -1 when no such thread runs.
long BusyWatchSleeps() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (!std::getline(comm, name) || name != "busy watch") continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(line.find(':') + 1));
  }
  return -1;
}

}  // namespace

// While the loop waits for events the busy watch sleeps: a long wait costs it no wake-ups, and the
// input that ends the wait still finds it ready to time the work that follows.
TEST_F(SdlBackendTest, TheBusyWatchSleepsWhileTheLoopWaits) {
  TForm* form = MakeMainForm();
  FBackend->Open();
  FBackend->ProcessEvents();
  const long before = BusyWatchSleeps();
  if (before < 0) GTEST_SKIP() << "no busy watch on this window system";
  bool handled = false;
  form->SetKeyPreview(true);
  form->OnKeyDown = [&](TObject*, Word&, TShiftState) { handled = true; };
  // The loop waits on the real clock, about 400 ms, for a key another thread sends.
  TClock::SetVirtual(false);
  auto virtualAgain = Finally([] { TClock::SetVirtual(true); });
  std::thread typist([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    PushSdlKey(*FBackend, VK_SPACE, true);
  });
  auto joined = Finally([&] { typist.join(); });
  for (int i = 0; i < 20 && !handled; ++i) Application->HandleMessage();
  ASSERT_TRUE(handled);
  EXPECT_LE(BusyWatchSleeps() - before, 3) << "a watch that looks every few milliseconds sleeps some 80 times";
  // Work after the wait is still timed: 200 ms of it shows the busy cursor.
  bool busyDuring = false;
  handled = false;
  form->OnKeyDown = [&](TObject*, Word&, TShiftState) {
    handled = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    busyDuring = FBackend->BusyShown();
  };
  PushSdlKey(*FBackend, VK_SPACE, false);
  PushSdlKey(*FBackend, VK_SPACE, true);
  for (int i = 0; i < 20 && !handled; ++i) Application->HandleMessage();
  ASSERT_TRUE(handled);
  EXPECT_TRUE(busyDuring);
  PushSdlKey(*FBackend, VK_SPACE, false);
  Application->HandleMessage();
  EXPECT_FALSE(FBackend->BusyShown());
  FBackend->Close();
}

TEST_F(SdlBackendTest, KeysAndTypedTextReachTheFocusedControl) {
  TForm* form = MakeMainForm();
  auto* edit = MakeChild<TEdit>(form, 20, 20, 200, 24);
  std::vector<Word> keys;
  form->SetKeyPreview(true);
  form->OnKeyDown = [&keys](TObject*, Word& key, TShiftState) { keys.push_back(key); };
  FBackend->Open();
  FBackend->ProcessEvents();
  edit->SetFocus();

  // A key that types: the press comes with its text, which is typed once.
  PushSdlKey(*FBackend, 'A', true);
  PushSdlText(*FBackend, "a");
  PushSdlKey(*FBackend, 'A', false);
  // Text alone (an input method), then a key that types nothing.
  PushSdlText(*FBackend, "\xC3\xA9\xE2\x82\xAC!");
  Key(VK_BACK);
  FBackend->ProcessEvents();
  EXPECT_EQ(edit->Text(), "a\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(keys.front(), 'A');
  EXPECT_EQ(keys.back(), VK_BACK);

  // Shift held while typing a capital stays held afterwards, as the left key.
  keys.clear();
  PushSdlKey(*FBackend, VK_SHIFT, true);
  PushSdlKey(*FBackend, 'B', true);
  PushSdlText(*FBackend, "B");
  PushSdlKey(*FBackend, 'B', false);
  FBackend->ProcessEvents();
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
  PushSdlKey(*FBackend, VK_SHIFT, false);
  Key(VK_F5);
  FBackend->ProcessEvents();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_LSHIFT), 0);
  EXPECT_EQ(edit->Text(), "a\xC3\xA9\xE2\x82\xAC" "B");
  EXPECT_EQ(keys.front(), VK_SHIFT);
  EXPECT_EQ(keys.back(), VK_F5);
}

// A key whose character has no key of its own on the layout (+ is a shifted =, the keypad's + and
// - are keys apart) comes as its press and as its character: a list reads the key, an edit the
// character.
TEST_F(SdlBackendTest, AKeyTypingASignComesAsItsKeyAndItsCharacter) {
  TForm* form = MakeMainForm();
  auto* edit = MakeChild<TEdit>(form, 20, 20, 200, 24);
  std::vector<std::pair<Word, bool>> keys;
  form->SetKeyPreview(true);
  form->OnKeyDown = [&keys](TObject*, Word& key, TShiftState shift) {
    if (key != VK_SHIFT) keys.emplace_back(key, shift.Contains(ssShift));
  };
  FBackend->Open();
  FBackend->ProcessEvents();
  edit->SetFocus();
  struct TCase {
    const char* Name;
    Word Key;
    bool Shift;
    const char* Text;
  };
  const TCase cases[] = {
      {"+ (Shift and =)", VK_OEM_PLUS, true, "+"},
      {"-", VK_OEM_MINUS, false, "-"},
      {"keypad +", VK_ADD, false, "+"},
      {"keypad -", VK_SUBTRACT, false, "-"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    edit->SetText("");
    keys.clear();
    if (c.Shift) PushSdlKey(*FBackend, VK_SHIFT, true);
    PushSdlKey(*FBackend, c.Key, true);
    PushSdlText(*FBackend, c.Text);
    PushSdlKey(*FBackend, c.Key, false);
    if (c.Shift) PushSdlKey(*FBackend, VK_SHIFT, false);
    FBackend->ProcessEvents();
    EXPECT_EQ(edit->Text(), c.Text);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].first, c.Key);
    EXPECT_FALSE(keys[0].second) << "the shift that typed the sign is in the character";
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  }
}

// The window system sends a letter pressed with left Alt as text too: it is an accelerator, not
// typed. Right Alt may be AltGr, whose characters are typed.
TEST_F(SdlBackendTest, ALetterPressedWithLeftAltIsAnAcceleratorNotText) {
  TForm* form = MakeMainForm();
  auto* edit = MakeChild<TEdit>(form, 20, 20, 200, 24);
  auto* button = MakeChild<TButton>(form, 20, 60, 80, 24);
  button->SetCaption("&Go");
  Integer clicks = 0;
  button->OnClick = [&clicks](TObject*) { ++clicks; };
  FBackend->Open();
  FBackend->ProcessEvents();
  edit->SetFocus();
  const struct {
    Word Alt;
    Word Key;
    const char* Text;
    const char* Typed;
    Integer Clicks;
  } cases[] = {{VK_MENU, 'G', "g", "", 1}, {VK_MENU, 'X', "x", "", 0}, {VK_RMENU, 'Q', "@", "@", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    edit->SetText("");
    clicks = 0;
    PushSdlKey(*FBackend, c.Alt, true);
    PushSdlKey(*FBackend, c.Key, true);
    PushSdlText(*FBackend, c.Text);
    PushSdlKey(*FBackend, c.Key, false);
    PushSdlKey(*FBackend, c.Alt, false);
    FBackend->ProcessEvents();
    EXPECT_EQ(edit->Text(), c.Typed);
    EXPECT_EQ(clicks, c.Clicks);
    EXPECT_TRUE(edit->Focused());
    EXPECT_GE(GetKeyState(VK_MENU), 0);
  }
}

#ifdef VARNIX_TEST_X11
// While the window is open the clipboard is the X server's: another program reads what the
// program copies, and the program pastes what another program copied, also after the window
// closed.
TEST_F(SdlBackendTest, ClipboardIsTheSystemClipboardWhileTheWindowIsOpen) {
  MakeMainForm();
  FBackend->Open();
  Clipboard()->SetAsText("copied");
  EXPECT_EQ(ReadClipboardFromDisplay("", TSelectionLimits{3000}).Text, "copied");
  TX11Clipboard* otherProgram = TX11Clipboard::Start("");
  ASSERT_NE(otherProgram, nullptr);
  auto done = Finally([otherProgram] { otherProgram->Free(); });
  otherProgram->SetText("line one\nline two");
  EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
  EXPECT_EQ(Clipboard()->AsText(), "line one\r\nline two");
  FBackend->Close();
  EXPECT_EQ(Clipboard()->AsText(), "line one\r\nline two") << "what was copied stays pasteable";
}

// Closing reads another program's text to keep it: an owner that stalls in the middle costs a
// pause, the window closes all the same, and no part of that text is kept.
TEST_F(SdlBackendTest, ClosingWhileAnotherProgramsClipboardStallsClosesAndKeepsNothing) {
  MakeMainForm();
  FBackend->Open();
  backendtest::TX11OwnerPeer::TScript script;
  script.Text = std::string(20000, 'x');
  script.StepBytes = 1024;
  script.StallAfter = 2;
  backendtest::TX11OwnerPeer stalls(script);
  ASSERT_TRUE(stalls.Owns());
  EXPECT_NO_THROW(FBackend->Close());
  EXPECT_FALSE(FBackend->IsOpen());
  EXPECT_FALSE(Clipboard()->HasFormat(CF_TEXT));
}
#endif  // VARNIX_TEST_X11

TEST_F(SdlBackendTest, ResizingTheWindowResizesTheDesktopAndTheMainForm) {
  TForm* form = MakeMainForm(400, 300);
  FBackend->Open();
  FBackend->ProcessEvents();
  FBackend->SetWindowSize(520, 360);
  ASSERT_TRUE(ProcessUntil([] { return Desktop().Width() == 520 && Desktop().Height() == 360; }))
      << "the window never reported its new size";
  EXPECT_EQ(form->BoundsRect(), TRect(0, 0, 520, 360));
  const TPoint corner = form->ClientToScreen(TPoint(form->ClientWidth() - 3, form->ClientHeight() - 3));
  EXPECT_GT(corner.X, 400);
  EXPECT_EQ(FBackend->WindowPixel(corner), RGB(255, 255, 255));
  EXPECT_THROW(FBackend->SetWindowSize(0, 100), EInvalidOperation);
}

TEST_F(SdlBackendTest, ModalFormsPumpTheWindowsEvents) {
  MakeMainForm();
  FBackend->Open();
  FBackend->ProcessEvents();
  auto* dialog = TForm::Create(nullptr);
  FOwned.Adopt(dialog);
  dialog->SetBounds(100, 80, 220, 120);
  auto* ok = MakeChild<TButton>(dialog, 10, 10, 80, 25);
  ok->SetModalResult(mrOk);
  ok->SetDefault(true);
  auto* cancel = MakeChild<TButton>(dialog, 100, 10, 80, 25);
  cancel->SetModalResult(mrCancel);
  cancel->SetCancel(true);

  Key(VK_RETURN);
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  Key(VK_ESCAPE);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  // Clicked where the dialog was shown.
  TClock::Advance(1000);
  Click(ok->ClientToScreen(TPoint(40, 12)));
  EXPECT_EQ(dialog->ShowModal(), mrOk);

  // While it is up, the window shows it over the main form.
  dialog->SetColor(clYellow);
  TColorRef shown = CLR_INVALID;
  ModalScript script([&](TCustomForm* f) {
    FBackend->ProcessEvents();
    shown = FBackend->WindowPixel(f->ClientToScreen(TPoint(110, 70)));
    f->SetModalResult(mrIgnore);
  });
  EXPECT_EQ(dialog->ShowModal(), mrIgnore);
  EXPECT_EQ(shown, RGB(255, 255, 0));
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsRunWithEveryFormFreedAfterAFailingHandler) {
  auto* main = TForm::Create(Application);
  main->SetBounds(0, 0, 400, 300);
  Application->SetMainForm(main);
  auto* other = TForm::Create(Application);
  other->SetBounds(250, 150, 140, 100);
  auto* box = MakeChild(main, 20, 20, 100, 50);
  box->OnClick = [](TObject*) { throw EInvalidOperation("the handler failed"); };
  TFreeWatch* watch = TFreeWatch::Create(nullptr);
  auto done = Finally([watch] { watch->Free(); });
  watch->Watch(main);
  watch->Watch(other);
  FBackend->Open();
  other->Show();
  FBackend->ProcessEvents();

  Click(Center(box));
  PushSdlQuit();
  Application->Run();
  ASSERT_EQ(Application->ShownExceptions().size(), 1u);
  EXPECT_EQ(Application->ShownExceptions()[0].Message, "the handler failed");
  EXPECT_EQ(watch->Freed.size(), 2u);
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_FALSE(FBackend->IsOpen());
  EXPECT_TRUE(Application->Terminated());
}

// However the window closes, Run ends with the forms the application owns freed and the forms
// the program owns left to it (freed once, by it: the test's fixture frees the main form).
TEST_F(SdlBackendTest, EveryWayOfClosingEndsRunAndLeavesTheProgramsFormsToIt) {
  struct TCase {
    const char* Way;
    std::function<void()> Close;
  };
  const TCase cases[] = {
      {"the close box", [] { PushSdlQuit(); }},
      {"Alt+F4",
       [this] {
         PushSdlKey(*FBackend, VK_MENU, true);
         PushSdlKey(*FBackend, VK_F4, true);
         PushSdlKey(*FBackend, VK_F4, false);
         PushSdlKey(*FBackend, VK_MENU, false);
       }},
      {"Terminate", [] { Application->Terminate(); }},
      {"SIGTERM", [] { raise(SIGTERM); }},
      {"SIGINT", [] { raise(SIGINT); }},
  };
  // On the real clock Run waits for the quit a signal sends from the signal's own thread.
  TClock::SetVirtual(false);  // the fixture's scope puts the virtual clock back
  for (const TCase& c : cases) {
    TForm* main = MakeMainForm();
    auto* tool = TForm::Create(Application);
    tool->SetBounds(250, 150, 140, 100);
    TFreeWatch* watch = TFreeWatch::Create(nullptr);
    auto done = Finally([watch] { watch->Free(); });
    watch->Watch(main);
    watch->Watch(tool);
    tool->Show();
    FBackend->Open();  // shows the main form, the active one
    FBackend->ProcessEvents();
    c.Close();
    Application->Run();
    EXPECT_FALSE(FBackend->IsOpen()) << c.Way;
    ASSERT_EQ(watch->Freed.size(), 1u) << c.Way;
    EXPECT_EQ(watch->Freed[0], tool) << c.Way;
    EXPECT_EQ(Application->MainForm(), main) << c.Way << ": the program's form is still there";
    Application->SetMainForm(nullptr);
  }
  // With the window closed, the signals have their former effect back.
  struct sigaction now = {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(SdlBackendTest, TheWindowOpensWhereTheMainFormsPositionPutsIt) {
  struct TCase {
    TPosition Position;
    TPoint Place;
    TPoint Expected;
  };
  // The display is Xvfb's 1024 x 768, without a window manager to move the window.
  const TCase cases[] = {
      {poDesigned, {120, 90}, {120, 90}},
      {poDefaultSizeOnly, {40, 30}, {40, 30}},
      {poDesigned, {5000, -300}, {1024 - 400, 0}},
      {poScreenCenter, {120, 90}, {(1024 - 400) / 2, (768 - 300) / 2}},
  };
  for (const TCase& c : cases) {
    TForm* form = MakeMainForm(400, 300);
    form->SetPosition(c.Position);
    form->SetBounds(c.Place.X, c.Place.Y, 400, 300);
    FBackend->Open();
    FBackend->ProcessEvents();
    EXPECT_EQ(FBackend->WindowPosition(), c.Expected) << c.Place.X << ", " << c.Place.Y;
    FBackend->Close();
    Application->SetMainForm(nullptr);
  }
}

#ifdef VARNIX_TEST_X11
// The window's size hints: min and max (0 x 0 when not given).
struct TWindowSizeHints {
  TSize Min, Max;
};
TWindowSizeHints SizeHintsOf(Cardinal windowId) {
  TWindowSizeHints hints;
  EXPECT_TRUE(backendtest::ReadWindowSizeHints(windowId, hints.Min, hints.Max));
  return hints;
}

// A main form of fixed size makes a window of fixed size: no window manager may enlarge it, also
// after the program sized the form; a sizeable form leaves the window sizeable.
TEST_F(SdlBackendTest, AFixedSizeMainFormGivesTheWindowFixedSizeHints) {
  struct TCase {
    TBorderStyle Style;
    bool Fixed;
  };
  const TCase cases[] = {{bsSingle, true}, {bsDialog, true}, {bsNone, true}, {bsSizeable, false}, {bsSizeToolWin, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Style));
    TForm* form = MakeMainForm(400, 300);
    form->SetBorderStyle(c.Style);
    form->SetBounds(0, 0, 400, 300);
    FBackend->Open();
    FBackend->ProcessEvents();
    TWindowSizeHints hints = SizeHintsOf(FBackend->WindowId());
    if (c.Fixed) {
      EXPECT_EQ(hints.Min, TSize(400, 300));
      EXPECT_EQ(hints.Max, TSize(400, 300));
      form->SetBounds(0, 0, 420, 330);
      ASSERT_TRUE(ProcessUntil([&] { return FBackend->WindowSize() == TSize(420, 330); }));
      hints = SizeHintsOf(FBackend->WindowId());
      EXPECT_EQ(hints.Min, TSize(420, 330));
      EXPECT_EQ(hints.Max, TSize(420, 330));
      // Made sizeable, the form makes the window sizeable again.
      form->SetBorderStyle(bsSizeable);
      FBackend->ProcessEvents();
      hints = SizeHintsOf(FBackend->WindowId());
    }
    EXPECT_NE(hints.Max, TSize(FBackend->WindowSize().cx, FBackend->WindowSize().cy)) << "the window is sizeable";
    FBackend->Close();
    Application->SetMainForm(nullptr);
  }
}
#endif

// A sizeable form in the window: its frame shows the sizing cursors and a drag of its edge sizes it.
TEST_F(SdlBackendTest, AFrameDragSizesAFormInTheWindow) {
  MakeMainForm(600, 400);
  FBackend->Open();
  auto* form = TForm::Create(nullptr);
  FOwned.Adopt(form);
  form->SetBounds(100, 80, 240, 160);
  form->Show();
  FBackend->ProcessEvents();
  const TPoint edge(form->Left() + form->Width() - 2, form->Top() + 80);
  PushSdlMouseMove(*FBackend, edge);
  ASSERT_TRUE(ProcessUntil([&] { return FBackend->ShownCursor() == crSizeWE; }));
  PushSdlMouseButton(*FBackend, edge, mbLeft, true);
  PushSdlMouseMove(*FBackend, edge + TPoint(40, 0));
  PushSdlMouseMove(*FBackend, edge + TPoint(70, 0));
  PushSdlMouseButton(*FBackend, edge + TPoint(70, 0), mbLeft, false);
  ASSERT_TRUE(ProcessUntil([&] { return form->Width() == 310; })) << form->Width();
  EXPECT_EQ(form->BoundsRect(), Bounds(100, 80, 310, 160));
}

// The main form fills the window: sized by its own frame (no window manager frames the window
// here), it takes the window with it.
TEST_F(SdlBackendTest, TheWindowFollowsTheMainFormSizedByItsFrame) {
  TForm* main = MakeMainForm(400, 300);
  FBackend->Open();
  FBackend->ProcessEvents();
  const TPoint edge(398, 150);
  PushSdlMouseMove(*FBackend, edge);
  ASSERT_TRUE(ProcessUntil([&] { return FBackend->ShownCursor() == crSizeWE; }));
  PushSdlMouseButton(*FBackend, edge, mbLeft, true);
  PushSdlMouseMove(*FBackend, edge - TPoint(30, 0));
  PushSdlMouseMove(*FBackend, edge - TPoint(58, 0));
  PushSdlMouseButton(*FBackend, edge - TPoint(58, 0), mbLeft, false);
  ASSERT_TRUE(ProcessUntil([&] { return FBackend->WindowSize() == TSize(342, 300); }))
      << FBackend->WindowSize().cx << " x " << FBackend->WindowSize().cy;
  EXPECT_EQ(main->BoundsRect(), TRect(0, 0, 342, 300));
  EXPECT_EQ(Desktop().BoundsRect(), TRect(0, 0, 342, 300));
}

// Its frame grows the window too: the window system reports the mouse past the window's edge
// while the button holds it, and the window is asked for the size the frame was dragged to.
TEST_F(SdlBackendTest, TheMainFormsFrameGrowsTheWindow) {
  TForm* main = MakeMainForm(400, 300);
  FBackend->Open();
  FBackend->ProcessEvents();
  const TPoint corner(398, 298);
  PushSdlMouseMove(*FBackend, corner);
  ASSERT_TRUE(ProcessUntil([&] { return FBackend->ShownCursor() == crSizeNWSE; }));
  PushSdlMouseButton(*FBackend, corner, mbLeft, true);
  PushSdlMouseMove(*FBackend, corner + TPoint(60, 30));
  PushSdlMouseMove(*FBackend, corner + TPoint(124, 66));
  PushSdlMouseButton(*FBackend, corner + TPoint(124, 66), mbLeft, false);
  ASSERT_TRUE(ProcessUntil([&] { return FBackend->WindowSize() == TSize(524, 366); }))
      << FBackend->WindowSize().cx << " x " << FBackend->WindowSize().cy;
  EXPECT_EQ(main->BoundsRect(), TRect(0, 0, 524, 366));
  EXPECT_EQ(Desktop().BoundsRect(), TRect(0, 0, 524, 366));
}

TEST_F(SdlBackendTest, OnTheRealClockRunSleepsUntilAnEventOrATimer) {
  TClock::SetVirtual(false);  // the fixture's scope puts the virtual clock back
  MakeMainForm();  // still the test's after Run: only the application's own forms go with the window
  Integer ticks = 0;
  TTimer* timer = TTimer::Create(nullptr);
  auto freeTimer = Finally([timer] { timer->Free(); });
  timer->SetInterval(30);
  timer->SetOnTimer([&ticks](TObject*) {
    if (++ticks == 3) PushSdlQuit();
    if (ticks > 200) Application->Terminate();  // never reached unless the quit was lost
  });
  Application->Run();
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(FBackend->IsOpen());
}

TEST_F(SdlBackendTest, MainFormThatRefusesToCloseKeepsTheProgramRunning) {
  TForm* form = MakeMainForm();
  Integer asked = 0;
  form->OnCloseQuery = [&asked](TObject*, bool& canClose) { canClose = ++asked > 1; };
  FBackend->Open();
  FBackend->ProcessEvents();
  PushSdlQuit();
  FBackend->ProcessEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(FBackend->IsOpen());
  EXPECT_TRUE(form->Visible());
  PushSdlQuit();
  Application->Run();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(FBackend->IsOpen());
}

TEST_F(SdlBackendTest, ScreenshotSavesWhatTheWindowShows) {
  TForm* form = MakeMainForm(300, 200);
  TTestBox* box = MakeChild(form, 10, 10, 40, 30);
  box->SetColor(clRed);
  FBackend->Open();
  FBackend->ProcessEvents();
  const String file = "sdl-screenshot-" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(SaveScreenshot(file));
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  std::remove(file.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 300);
  EXPECT_EQ(cairo_image_surface_get_height(image), 200);
  const TPoint p = Center(box);
  const auto* row = cairo_image_surface_get_data(image) + p.Y * cairo_image_surface_get_stride(image);
  uint32_t pixel;
  std::memcpy(&pixel, row + p.X * 4, 4);
  EXPECT_EQ(pixel & 0xFFFFFF, 0xFF0000u);
  cairo_surface_destroy(image);
  EXPECT_FALSE(SaveScreenshot(""));
  EXPECT_FALSE(SaveScreenshot("/nonexistent-directory/shot.png"));
}

}  // namespace
