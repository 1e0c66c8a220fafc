// The clipboard of an X server (a private Xvfb) as other programs see it: a copy of any size
// reaches a reader whole, in steps beyond one request, and readers that misbehave cost nothing
// but a pause.
#ifdef VARNIX_TEST_X11
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/X11Clipboard.h"
#include "platform/backend/X11SelectionReader.h"
#include "platform/stdctrls/Memo.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Keys.h"
#include "tests/platform/backend/X11ClipboardPeer.h"
#include "tests/platform/backend/XvfbServer.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {
using namespace vcl;
using backendtest::TX11ClipboardPeer;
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

class X11ClipboardTest : public uitest::DesktopTest {
 protected:
  static std::unique_ptr<TXvfbServer>& Server() {
    static std::unique_ptr<TXvfbServer> server;
    return server;
  }
  static void SetUpTestSuite() {
    Server() = std::make_unique<TXvfbServer>();
    Server()->Start();
  }
  static void TearDownTestSuite() { Server().reset(); }

  void SetUp() override {
    DesktopTest::SetUp();
    if (TXvfbServer::FindProgram().empty()) GTEST_SKIP() << "Xvfb is not installed: no X server to test with";
    ASSERT_TRUE(Server()->Error.empty()) << "Xvfb did not start: " << Server()->Error;
  }
  void TearDown() override {
    Clipboard()->SetBackend(nullptr);
    for (TX11Clipboard* clipboard : FStarted) vcl::Free(clipboard);
    DesktopTest::TearDown();
  }

  TX11Clipboard* Start(Int64 oneRequestBytes = 0, Cardinal readerIdleMs = 10000) {
    TX11ClipboardSettings settings;
    settings.OneRequestBytes = oneRequestBytes;
    settings.ReaderIdleMs = readerIdleMs;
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
  static TSelectionRead ReadAsAnotherProgram() { return ReadClipboardFromDisplay("", 5000); }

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

}  // namespace
#endif  // VARNIX_TEST_X11
