// The clipboard of an X server (a private Xvfb) as other programs see it: a copy of any size
// reaches a reader whole, in steps beyond one request, and readers that misbehave cost nothing
// but a pause.
#ifdef VARNIX_TEST_X11
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/X11Clipboard.h"
#include "platform/backend/X11SelectionReader.h"
#include "platform/stdctrls/Memo.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageNumbers.h"
#include "platform/ui/MessageQueue.h"
#include "tests/platform/backend/X11ClipboardPeer.h"
#include "tests/platform/backend/XvfbDesktopTest.h"
#include "tests/platform/backend/XvfbServer.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
using namespace vcl;
using backendtest::TX11ClipboardPeer;
using backendtest::TX11OwnerPeer;
using backendtest::TXvfbServer;

// Lines of orders, as a grid's copy brings them, of at least the given size.
String OrderLines(std::size_t atLeast) {
  String text;
  text.reserve(atLeast + 64);
  for (Integer i = 1; text.size() < atLeast; ++i)
    text += "Order " + std::to_string(i) + "\tHarbor Market\t2022-03-" + std::to_string(1 + i % 28) + "\t" +
            std::to_string(i * 7 % 1000) + ".50\r\n";
  return text;
}

// An owner that offers text, in steps of stepBytes where more than 0, with tweak's ways.
TX11OwnerPeer::TScript Offering(std::string text, std::size_t stepBytes = 0,
                                const std::function<void(TX11OwnerPeer::TScript&)>& tweak = {}) {
  TX11OwnerPeer::TScript script;
  script.Text = std::move(text);
  script.StepBytes = stepBytes;
  if (tweak) tweak(script);
  return script;
}

class X11ClipboardTest : public backendtest::TXvfbDesktopTest {
 protected:
  void TearDown() override {
    Clipboard()->SetBackend(nullptr);
    for (TX11Clipboard* clipboard : FStarted) vcl::Free(clipboard);
    DesktopTest::TearDown();
  }

  TX11Clipboard* Start(Int64 oneRequestBytes = 0, Cardinal readerIdleMs = 10000) {
    TX11ClipboardSettings settings;
    settings.OneRequestBytes = oneRequestBytes;
    settings.ReaderIdleMs = readerIdleMs;
    return Start(settings);
  }
  TX11Clipboard* Start(const TX11ClipboardSettings& settings) {
    TX11Clipboard* clipboard = TX11Clipboard::Start("", settings);
    if (clipboard) FStarted.push_back(clipboard);
    return clipboard;
  }
  // Waits (a few seconds at most) until the clipboard has no transfer under way.
  static bool TransfersEnd(TX11Clipboard* clipboard, std::chrono::milliseconds within = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (clipboard->TransfersUnderWay() > 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  static TSelectionRead ReadAsAnotherProgram() { return ReadClipboardFromDisplay("", TSelectionLimits{5000}); }
  // The message of the failure GetText raised; empty where it gave a text.
  static std::string PasteFailure(TX11Clipboard* clipboard) {
    try {
      clipboard->GetText();
    } catch (const EInvalidOperation& e) {
      return e.Message();
    }
    return {};
  }

  std::vector<TX11Clipboard*> FStarted;
};

// Around the limit of one request, the server's own and a small one: a text that fits goes over
// in one property, one byte more in steps; every size arrives whole, the empty text too.
TEST_F(X11ClipboardTest, EverySizeArrivesWholeInOnePropertyOrInSteps) {
  for (const Int64 limit : {Int64(4096), Int64(0)}) {
    TX11Clipboard* clipboard = Start(limit);
    ASSERT_NE(clipboard, nullptr);
    const std::size_t one = static_cast<std::size_t>(clipboard->OneRequestBytes());
    std::vector<std::size_t> sizes{one, one + 1};
    if (limit == 0) {
      EXPECT_GT(one, 1000000u) << "the server's requests carry at least a megabyte";
    } else {
      sizes.insert(sizes.end(), {0, 1, one - 1, 3 * one + 17});
    }
    for (const std::size_t size : sizes) {
      SCOPED_TRACE("limit " + std::to_string(one) + ", " + std::to_string(size) + " bytes");
      String text = OrderLines(size);
      text.resize(size);
      clipboard->SetText(text);
      const TSelectionRead read = ReadAsAnotherProgram();
      ASSERT_TRUE(read.Ok) << read.Error;
      EXPECT_TRUE(read.HasOwner);
      EXPECT_EQ(read.Text.size(), size);
      EXPECT_TRUE(read.Text == text);
      EXPECT_EQ(read.Incremental, size > one);
      EXPECT_TRUE(TransfersEnd(clipboard));
    }
    vcl::Free(clipboard);
    FStarted.clear();
  }
}

// What the user selects and copies in the program goes to the X server's clipboard, however
// large, and another program reads it whole while the program's loop does nothing for it.
TEST_F(X11ClipboardTest, ASelectionCopiedInTheProgramReachesAnotherProgramWhole) {
  TX11Clipboard* clipboard = Start(16 * 1024);
  ASSERT_NE(clipboard, nullptr);
  Clipboard()->SetBackend(clipboard);
  FStarted.clear();  // the clipboard frees it
  TTestWindow* window = MakeWindow();
  auto* memo = MakeChild<TMemo>(window, 10, 10, 300, 200);
  const String text = OrderLines(300000);
  memo->SetText(text);
  memo->SetFocus();
  Input.Key('A', {ssCtrl});
  Input.Key('C', {ssCtrl});
  const TSelectionRead read = ReadAsAnotherProgram();
  ASSERT_TRUE(read.Ok) << read.Error;
  EXPECT_TRUE(read.Incremental);
  EXPECT_GT(read.Steps, 10);
  EXPECT_EQ(read.Text.size(), text.size());
  EXPECT_TRUE(read.Text == text);
  EXPECT_TRUE(Clipboard()->AsText() == text);
}

// A reader that stops taking steps is dropped after the pause, one that goes away at once; the
// clipboard serves the next reader whole either way.
TEST_F(X11ClipboardTest, AReaderThatStopsOrGoesAwayIsDroppedAndTheNextIsServed) {
  TX11Clipboard* clipboard = Start(1024, 300);
  ASSERT_NE(clipboard, nullptr);
  const String text = OrderLines(20000);
  clipboard->SetText(text);
  {
    TX11ClipboardPeer stops;
    ASSERT_TRUE(stops.Connected());
    ASSERT_TRUE(stops.Ask());
    ASSERT_TRUE(stops.Incremental);
    EXPECT_GE(stops.Announced, static_cast<long>(text.size()));
    ASSERT_TRUE(stops.TakeStep());
    EXPECT_EQ(clipboard->TransfersUnderWay(), 1);
    EXPECT_TRUE(TransfersEnd(clipboard, std::chrono::seconds(3))) << "the silent reader is dropped after the pause";
    EXPECT_FALSE(stops.TakeStep(600)) << "a dropped reader gets no more steps";
  }
  TX11Clipboard* patient = Start(1024, 60000);
  ASSERT_NE(patient, nullptr);
  patient->SetText(text);
  {
    TX11ClipboardPeer leaves;
    ASSERT_TRUE(leaves.Ask());
    ASSERT_TRUE(leaves.TakeStep());
    ASSERT_TRUE(leaves.TakeStep());
    leaves.Disappear();
    EXPECT_TRUE(TransfersEnd(patient, std::chrono::seconds(3))) << "a reader gone is dropped long before the pause";
  }
  const TSelectionRead read = ReadAsAnotherProgram();
  ASSERT_TRUE(read.Ok) << read.Error;
  EXPECT_TRUE(read.Text == text);
}

// A second copy while a reader takes the first, and another program taking the clipboard in the
// middle: the reader gets the text it began with, whole; later readers get what the clipboard
// holds then.
TEST_F(X11ClipboardTest, ATransferUnderWayFinishesWithTheTextItBeganWith) {
  TX11Clipboard* clipboard = Start(1024);
  ASSERT_NE(clipboard, nullptr);
  const String first = OrderLines(30000), second = OrderLines(9000) + "second copy";
  clipboard->SetText(first);
  TX11ClipboardPeer reader;
  ASSERT_TRUE(reader.Ask());
  ASSERT_TRUE(reader.Incremental);
  ASSERT_TRUE(reader.TakeStep());
  clipboard->SetText(second);
  TX11ClipboardPeer other;
  ASSERT_TRUE(other.Ask());
  while (!other.Ended && other.TakeStep()) {}
  EXPECT_TRUE(other.Received == second);

  TX11ClipboardPeer copier;
  copier.TakeClipboard();
  while (!reader.Ended && reader.TakeStep()) {}
  ASSERT_TRUE(reader.Ended);
  EXPECT_EQ(reader.Received.size(), first.size());
  EXPECT_TRUE(reader.Received == first);
  EXPECT_TRUE(TransfersEnd(clipboard));
  // The clipboard is the other program's now, and it answers nobody: reading it fails with a
  // message after the pause instead of waiting for ever.
  EXPECT_TRUE(clipboard->HasText());
  try {
    clipboard->GetText();
    ADD_FAILURE() << "a clipboard whose owner never answers gave a text";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(String(e.Message()).find("could not be read"), String::npos) << e.Message();
  }
  // A new copy takes the clipboard back.
  clipboard->SetText("third");
  EXPECT_EQ(ReadAsAnotherProgram().Text, "third");
  clipboard->Clear();
  EXPECT_FALSE(ReadAsAnotherProgram().HasOwner);
}

// Once the clipboard runs, an X error (here the one a copy too large for one request brought)
// is reported and the program goes on.
TEST_F(X11ClipboardTest, AnXErrorNoLongerEndsTheProgram) {
  TX11Clipboard* clipboard = Start();
  ASSERT_NE(clipboard, nullptr);
  TX11ClipboardPeer peer;
  ASSERT_TRUE(peer.Connected());
  peer.SendRefusedRequest();
  clipboard->SetText("after the error");
  EXPECT_EQ(ReadAsAnotherProgram().Text, "after the error");
}

// Another program destroying the clipboard's window, or killing its connection, costs the copy
// on offer and nothing else: no wait without end, the next copy reaches other programs, and the
// clipboard ends when the program does.
TEST_F(X11ClipboardTest, AClipboardWhoseWindowOrConnectionIsTakenAwayServesTheNextCopy) {
  const struct {
    const char* Name;
    std::function<void(TX11ClipboardPeer&, unsigned long)> TakeAway;
  } cases[] = {
      {"its window destroyed", [](TX11ClipboardPeer& p, unsigned long owner) { p.DestroyWindowOf(owner); }},
      {"its connection killed", [](TX11ClipboardPeer& p, unsigned long owner) { p.KillClientOf(owner); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TX11Clipboard* clipboard = Start(1024);
    ASSERT_NE(clipboard, nullptr);
    clipboard->SetText("before");
    TX11ClipboardPeer peer;
    const unsigned long owner = peer.ClipboardOwner();
    ASSERT_NE(owner, 0u);
    c.TakeAway(peer, owner);
    // At once, the clipboard's thread may not have heard of it yet.
    const String after = OrderLines(20000);
    EXPECT_NO_THROW(clipboard->SetText(after));
    const TSelectionRead read = ReadAsAnotherProgram();
    ASSERT_TRUE(read.Ok) << read.Error;
    EXPECT_TRUE(read.Incremental);
    EXPECT_TRUE(read.Text == after);
    EXPECT_TRUE(clipboard->GetText() == after);
  }
}

// Pasting from an owner that stalls, trickles, sends without end, sends what is no text or ends
// the paste's connection: the paste fails with the reason after a pause and gives no part of the
// text; the next paste, from an owner that behaves, gets its text whole.
TEST_F(X11ClipboardTest, APasteFromAnOwnerThatMisbehavesFailsWholeAndTheNextPasteWorks) {
  TX11ClipboardSettings settings;
  settings.Paste.IdleMs = 1000;
  settings.Paste.WholeMs = 2000;
  settings.Paste.MaxBytes = 1 << 20;
  TX11Clipboard* clipboard = Start(settings);
  ASSERT_NE(clipboard, nullptr);
  const std::string lines = OrderLines(20000);
  const std::string large = OrderLines(3 << 20);
  const struct {
    const char* Name;
    TX11OwnerPeer::TScript Script;
    const char* Failure;
  } cases[] = {
      {"stalls", Offering(lines, 1024, [](auto& s) { s.StallAfter = 2; }), "stopped in the middle"},
      {"trickles", Offering(lines.substr(0, 100), 1, [](auto& s) { s.PauseMs = 40; }), "took longer than 2 seconds"},
      {"never ends, in steps", Offering(large, 64 * 1024), "larger than 1 MB"},
      {"too much in one property", Offering(large.substr(0, 2 << 20)), "larger than 1 MB"},
      {"a step of numbers", Offering(lines, 1024, [](auto& s) { s.BadStepAt = 3; }), "a step that is no text"},
      {"kills the paste's connection", Offering(lines, 0, [](auto& s) { s.KillsReader = true; }), "connection to the X server was lost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    {
      TX11OwnerPeer owner(c.Script);
      ASSERT_TRUE(owner.Owns());
      EXPECT_TRUE(clipboard->HasText());
      const std::string failure = PasteFailure(clipboard);
      EXPECT_NE(failure.find(c.Failure), std::string::npos) << "failure: \"" << failure << "\"";
    }
    TX11OwnerPeer good(Offering(lines, 4096));
    ASSERT_TRUE(good.Owns());
    EXPECT_TRUE(clipboard->GetText() == lines);
  }
}

// A paste given up on leaves its owner writing to a window of its own: what that owner sends late
// does not mix into the next paste.
TEST_F(X11ClipboardTest, APasteGivenUpOnTakesNothingLateFromItsOwner) {
  TX11ClipboardSettings settings;
  settings.Paste.IdleMs = 500;
  TX11Clipboard* clipboard = Start(settings);
  ASSERT_NE(clipboard, nullptr);
  const std::string lines = OrderLines(20000);
  TX11OwnerPeer owner(Offering(lines, 1024, [](auto& s) {
    s.StallFirstAfter = 1;
    s.LateStep = "LATE STEP";
  }));
  ASSERT_TRUE(owner.Owns());
  EXPECT_NE(PasteFailure(clipboard).find("stopped in the middle"), std::string::npos);
  const String pasted = clipboard->GetText();
  EXPECT_EQ(pasted.size(), lines.size());
  EXPECT_TRUE(pasted == lines);
  EXPECT_EQ(owner.Requests(), 2);
}

// A paste from an owner that sends a step only every 400 ms: while it waits the loop goes on
// (a message that posts itself again keeps being handled, as painting and timers would be), the
// busy cursor shows, and keys other than Escape are held off. The paste ends with the text whole;
// Escape during another such paste ends it at once with a silent abort, and the next paste works.
TEST_F(X11ClipboardTest, APasteFromASlowOwnerKeepsTheLoopGoingAndEscapeCallsItOff) {
  TX11Clipboard* clipboard = Start();
  ASSERT_NE(clipboard, nullptr);
  const std::string lines = OrderLines(4000);
  int handled = 0, keysSeen = 0;
  int escapeAt = -1;  // the turn at which Escape is pressed; -1: never
  const HWND focused = AllocateHWnd([&](TMessage& m) { keysSeen += m.Msg == WM_KEYDOWN; });
  HWND ticker = 0;
  ticker = AllocateHWnd([&](TMessage& m) {
    if (m.Msg != WM_APP + 1) return;
    ++handled;
    if (handled == 3) PostMessage(focused, WM_KEYDOWN, 'A');
    if (handled == escapeAt) PostMessage(focused, WM_KEYDOWN, VK_ESCAPE);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    PostMessage(ticker, WM_APP + 1);
  });
  struct TCase {
    const char* Name;
    int EscapeAt;
  };
  for (const TCase& c : {TCase{"left to finish", -1}, TCase{"called off by Escape", 10}}) {
    SCOPED_TRACE(c.Name);
    handled = keysSeen = 0;
    escapeAt = c.EscapeAt;
    TX11OwnerPeer owner(Offering(lines, 1024, [](auto& s) { s.PauseMs = 400; }));
    ASSERT_TRUE(owner.Owns());
    PostMessage(ticker, WM_APP + 1);
    const auto start = std::chrono::steady_clock::now();
    std::string outcome;
    try {
      outcome = clipboard->GetText() == lines ? "whole" : "not whole";
    } catch (const EAbort&) {
      outcome = "cancelled";
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(outcome, c.EscapeAt < 0 ? "whole" : "cancelled");
    EXPECT_GT(handled, 10) << "the loop stood still while the paste waited";
    EXPECT_EQ(keysSeen, 0) << "a key reached the window in the middle of the paste";
    if (c.EscapeAt >= 0) {
      EXPECT_LT(took, std::chrono::milliseconds(1500)) << "Escape did not end the paste at once";
    }
    DiscardPostedMessages();
  }
  DeallocateHWnd(ticker);
  DeallocateHWnd(focused);
  TX11OwnerPeer good(Offering(lines, 1024));
  ASSERT_TRUE(good.Owns());
  EXPECT_TRUE(clipboard->GetText() == lines);
}

// STRING is ISO Latin-1: the clipboard offers its text so ('?' for each character beyond
// Latin-1), in one property or in steps, and reads an owner that offers STRING alone into UTF-8.
TEST_F(X11ClipboardTest, StringIsIsoLatin1BothWays) {
  TX11Clipboard* clipboard = Start(1024);
  ASSERT_NE(clipboard, nullptr);
  const String lines = OrderLines(5000);
  const struct {
    String Copied;
    std::string AsString;
  } offered[] = {
      {"caf\u00e9 \u00f1 \u20ac \u65e5\u672c x", "caf\xe9 \xf1 ? ?? x"},
      {lines + "Zo\u00eb \u20ac", lines + "Zo\xeb ?"},
  };
  for (const auto& c : offered) {
    clipboard->SetText(c.Copied);
    TX11ClipboardPeer reader;
    ASSERT_TRUE(reader.Ask(2000, "STRING"));
    while (reader.Incremental && !reader.Ended && reader.TakeStep()) {}
    EXPECT_EQ(reader.Received, c.AsString);
    EXPECT_TRUE(ReadAsAnotherProgram().Text == c.Copied) << "UTF8_STRING stays as copied";
  }
  for (const std::size_t step : {std::size_t(0), std::size_t(4)}) {
    TX11OwnerPeer latin1(Offering("caf\xe9 \xa3 5", step, [](auto& s) { s.StringOnly = true; }));
    ASSERT_TRUE(latin1.Owns());
    EXPECT_EQ(clipboard->GetText(), "caf\u00e9 \u00a3 5") << "in steps of " << step;
  }
}

// A reader that stops, asks again, or whose deletions another program forges gets its text whole,
// and so does any other reader meanwhile; the stopped transfer is dropped after the pause.
TEST_F(X11ClipboardTest, ForgedOrAbandonedRequestsMixNothingIntoAReadersText) {
  const String text = OrderLines(20000);
  const struct {
    const char* Name;
    std::function<void(TX11ClipboardPeer& reader)> Meanwhile;
  } cases[] = {
      {"another program forges the reader's deletions",
       [](TX11ClipboardPeer& reader) {
         TX11ClipboardPeer forger;
         for (int i = 0; i < 3; ++i) forger.ForgePropertyDeleted(reader.WindowId(), reader.PropertyAtom());
       }},
      {"the reader stops and asks again", [](TX11ClipboardPeer& reader) { ASSERT_TRUE(reader.Ask()); }},
      {"another reader while this one has stopped",
       [&text](TX11ClipboardPeer&) {
         const TSelectionRead read = ReadAsAnotherProgram();
         EXPECT_TRUE(read.Ok) << read.Error;
         EXPECT_TRUE(read.Text == text);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TX11Clipboard* clipboard = Start(1024, 1000);
    ASSERT_NE(clipboard, nullptr);
    clipboard->SetText(text);
    TX11ClipboardPeer reader;
    ASSERT_TRUE(reader.Ask());
    ASSERT_TRUE(reader.TakeStep());
    ASSERT_TRUE(reader.TakeStep());
    c.Meanwhile(reader);
    while (!reader.Ended && reader.TakeStep()) {}
    EXPECT_TRUE(reader.Ended);
    EXPECT_EQ(reader.Received.size(), text.size());
    EXPECT_TRUE(reader.Received == text);
    EXPECT_TRUE(TransfersEnd(clipboard, std::chrono::seconds(4)));
  }
}

// SDL puts Xlib's own handlers back when its video ends, and Xlib's end the program on any
// error. The clipboard's connection hears its own: its window destroyed and its connection killed
// after that cost the copy, not the program.
TEST_F(X11ClipboardTest, AfterSdlVideoEndsTheClipboardsXErrorsEndNothing) {
  // A child of its own: SDL's video is started and ended there alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv(ParentsServer, "1", 1);
  auto shared = Finally([] { unsetenv(ParentsServer); });
  EXPECT_EXIT(
      try {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) std::exit(2);
        TX11Clipboard* clipboard = TX11Clipboard::Start("");
        if (!clipboard) std::exit(3);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        clipboard->SetText("copied");
        TX11ClipboardPeer peer;
        peer.DestroyWindowOf(peer.ClipboardOwner());
        clipboard->SetText("after the window went");
        peer.KillClientOf(peer.ClipboardOwner());
        clipboard->SetText("after the connection went");
        const bool read = ReadAsAnotherProgram().Text == "after the connection went";
        vcl::Free(clipboard);
        std::exit(read ? 0 : 4);
      } catch (...) { std::exit(5); },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
#endif  // VARNIX_TEST_X11
