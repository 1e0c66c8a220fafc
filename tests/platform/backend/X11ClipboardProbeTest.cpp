// The clipboard of an X server against hostile and careless programs on the same display (a
// private Xvfb): readers that ask for odd things, name windows not their own or vanish, owners that
// answer in the wrong form or never end, connections killed and the program ending in the middle
// of a transfer. Each case must end (a watchdog ends the program otherwise), give legitimate
// readers their text whole and report no part of a text as the whole of it.
#ifdef VARNIX_TEST_X11
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/X11Clipboard.h"
#include "platform/backend/X11SelectionReader.h"
#include "platform/ui/Clipboard.h"
#include "tests/platform/backend/X11ClipboardPeer.h"
#include "tests/platform/backend/XvfbDesktopTest.h"
#include "tests/platform/backend/XvfbServer.h"
#include "tests/platform/ui/UiTestSupport.h"
// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// For XESetWireToError, Xlib's hook for a connection's errors; it defines min and max.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace x11probe {
using namespace vcl;
using backendtest::TX11ClipboardPeer;
using backendtest::TXvfbServer;
using TSteady = std::chrono::steady_clock;

// Ends the program when a case has not finished in time: a hang is a failure, not a wait.
class TWatchdog {
 public:
  explicit TWatchdog(int seconds) : FThread([this, seconds] {
      std::unique_lock<std::mutex> lock(FLock);
      if (!FDone.wait_for(lock, std::chrono::seconds(seconds), [this] { return FFinished; })) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::fprintf(stderr, "%s.%s hangs: still running after %d seconds\n", test ? test->test_suite_name() : "?",
                     test ? test->name() : "?", seconds);
        std::fflush(stderr);
        std::abort();
      }
    }) {}
  ~TWatchdog() {
    {
      std::lock_guard<std::mutex> lock(FLock);
      FFinished = true;
    }
    FDone.notify_all();
    FThread.join();
  }

 private:
  std::mutex FLock;
  std::condition_variable FDone;
  bool FFinished = false;
  std::thread FThread;
};

Bool IgnoreXError(Display*, XErrorEvent*, xError*) { return False; }

// A connection of the test's own whose failing requests (a window gone by design) end nothing.
Display* OpenQuietDisplay() {
  Display* d = XOpenDisplay(nullptr);
  if (d)
    for (int code = 1; code < 256; ++code) XESetWireToError(d, code, &IgnoreXError);
  return d;
}

template <class TMatch>
bool WaitForEvent(Display* d, int waitMs, TMatch match, XEvent* found = nullptr) {
  const auto deadline = TSteady::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    while (XPending(d) > 0) {
      XEvent event;
      XNextEvent(d, &event);
      if (match(event)) {
        if (found) *found = event;
        return true;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TSteady::now()).count();
    if (left <= 0) return false;
    pollfd wait{ConnectionNumber(d), POLLIN, 0};
    poll(&wait, 1, static_cast<int>(left));
  }
}

struct TProp {
  Atom Type = None;
  int Format = 0;
  std::string Bytes;  // 8-bit data
  long First = 0;     // the first number of 32-bit data
};

TProp ReadProp(Display* d, Window w, Atom property, bool remove) {
  TProp p;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(d, w, property, 0, LONG_MAX / 4, remove ? True : False, AnyPropertyType, &p.Type, &p.Format,
                     &items, &after, &data);
  if (data) {
    if (p.Format == 8) p.Bytes.assign(reinterpret_cast<const char*>(data), items);
    if (p.Format == 32 && items > 0) p.First = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return p;
}

// A program that reads the clipboard by hand, free to do what no well-behaved reader does.
struct TRawReader {
  Display* D = nullptr;
  Window Own = 0;
  Atom Clipboard = 0, Incr = 0;

  TRawReader() {
    D = OpenQuietDisplay();
    if (!D) return;
    Own = XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(D, Own, PropertyChangeMask);
    Clipboard = XInternAtom(D, "CLIPBOARD", False);
    Incr = XInternAtom(D, "INCR", False);
    XSync(D, False);
  }
  ~TRawReader() { Close(); }
  void Close() {
    if (D) XCloseDisplay(D);
    D = nullptr;
  }
  Atom A(const char* name) const { return XInternAtom(D, name, False); }

  void Convert(Atom target, Atom property, Window requestor = 0) {
    XConvertSelection(D, Clipboard, target, property, requestor ? requestor : Own, CurrentTime);
    XFlush(D);
  }
  // The owner's answer to the request into window; false when none came in time.
  bool Answer(XSelectionEvent& answer, Window window = 0, int waitMs = 3000) {
    XEvent event;
    if (!WaitForEvent(D, waitMs, [&](const XEvent& e) {
          return e.type == SelectionNotify && e.xselection.requestor == (window ? window : Own);
        }, &event))
      return false;
    answer = event.xselection;
    return true;
  }
  // Reads a text in steps to its end into property of the reader's window; false when the owner
  // stopped.
  bool TakeSteps(Atom property, std::string& text, int waitMs = 3000) {
    for (;;) {
      XDeleteProperty(D, Own, property);
      XFlush(D);
      if (!WaitForEvent(D, waitMs, [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == Own && e.xproperty.atom == property &&
                   e.xproperty.state == PropertyNewValue;
          }))
        return false;
      const TProp step = ReadProp(D, Own, property, false);
      if (step.Bytes.empty()) {
        XDeleteProperty(D, Own, property);
        XFlush(D);
        return true;
      }
      text += step.Bytes;
    }
  }
  // Asks for target into property and reads the text whole, in one property or in steps.
  bool ReadWhole(Atom target, Atom property, std::string& text) {
    Convert(target, property);
    XSelectionEvent answer;
    if (!Answer(answer) || answer.property == None) return false;
    const TProp first = ReadProp(D, Own, answer.property, false);
    if (first.Type != Incr) {
      text = first.Bytes;
      return true;
    }
    text.clear();
    return TakeSteps(answer.property, text);
  }
};

// An owner of the clipboard that answers text requests as its script says, right or wrong.
struct TOwnerScript {
  bool InSteps = false;          // announces INCR with Announced and sends Steps
  long Announced = 0;
  Atom (*TypeOf)(Display*) = nullptr;  // the type of what it sends; the target asked for where nil
  int Format = 8;                // of the text in one property, or of every step
  std::string Text{};            // in one property
  std::vector<std::string> Steps{};
  int ReplacedStep = -1;         // this step is overwritten by the next before the reader takes it
  bool Endless = false;          // after Steps, more steps for ever
};

class TScriptedOwner {
 public:
  explicit TScriptedOwner(TOwnerScript script) : FScript(std::move(script)) {
    FD = OpenQuietDisplay();
    if (!FD) return;
    FOwn = XCreateSimpleWindow(FD, DefaultRootWindow(FD), 0, 0, 1, 1, 0, 0, 0);
    FClipboard = XInternAtom(FD, "CLIPBOARD", False);
    FIncr = XInternAtom(FD, "INCR", False);
    XSetSelectionOwner(FD, FClipboard, FOwn, CurrentTime);
    FOwns = XGetSelectionOwner(FD, FClipboard) == FOwn;
    FThread = std::thread([this] { Run(); });
  }
  ~TScriptedOwner() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
    if (FD) XCloseDisplay(FD);
  }
  bool Owns() const { return FOwns; }

 private:
  struct TReader {
    Window W;
    Atom Property, Type;
    std::size_t Next = 0;
  };

  // The bytes as data of the script's format: 16- and 32-bit data go as numbers, two or four
  // bytes each.
  void Put(Window w, Atom property, Atom type, const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const int items = static_cast<int>(bytes.size()) / (FScript.Format / 8);
    std::vector<short> shorts;
    std::vector<long> longs;
    if (FScript.Format == 16) {
      shorts.resize(items);
      std::memcpy(shorts.data(), bytes.data(), shorts.size() * 2);
      data = reinterpret_cast<const unsigned char*>(shorts.data());
    } else if (FScript.Format == 32) {
      for (int i = 0; i < items; ++i) longs.push_back(static_cast<unsigned char>(bytes[i * 4]));
      data = reinterpret_cast<const unsigned char*>(longs.data());
    }
    XChangeProperty(FD, w, property, type, FScript.Format, PropModeReplace, data, items);
  }

  void Answer(const XSelectionRequestEvent& r) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.time = r.time;
    reply.xselection.property = r.property;
    const Atom type = FScript.TypeOf ? FScript.TypeOf(FD) : r.target;
    if (!FScript.InSteps) {
      Put(r.requestor, r.property, type, FScript.Text);
    } else {
      XSelectInput(FD, r.requestor, PropertyChangeMask);
      XChangeProperty(FD, r.requestor, r.property, FIncr, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&FScript.Announced), 1);
      FReaders.push_back({r.requestor, r.property, type});
    }
    XSendEvent(FD, r.requestor, False, NoEventMask, &reply);
    XFlush(FD);
  }

  void Step(TReader& reader) {
    const std::size_t i = reader.Next++;
    if (i < FScript.Steps.size()) {
      Put(reader.W, reader.Property, reader.Type, FScript.Steps[i]);
      if (static_cast<int>(i) == FScript.ReplacedStep && i + 1 < FScript.Steps.size())
        Put(reader.W, reader.Property, reader.Type, FScript.Steps[reader.Next++]);
    } else {
      Put(reader.W, reader.Property, reader.Type, FScript.Endless ? std::string(4096, 'e') : std::string());
    }
    XFlush(FD);
  }

  void Run() {
    while (!FStop) {
      while (XPending(FD) > 0) {
        XEvent e;
        XNextEvent(FD, &e);
        if (e.type == SelectionRequest) Answer(e.xselectionrequest);
        if (e.type == PropertyNotify && e.xproperty.state == PropertyDelete)
          for (TReader& reader : FReaders)
            if (reader.W == e.xproperty.window && reader.Property == e.xproperty.atom) Step(reader);
      }
      pollfd wait{ConnectionNumber(FD), POLLIN, 0};
      poll(&wait, 1, 20);
    }
  }

  TOwnerScript FScript;
  Display* FD = nullptr;
  Window FOwn = 0;
  Atom FClipboard = 0, FIncr = 0;
  bool FOwns = false;
  std::atomic<bool> FStop{false};
  std::vector<TReader> FReaders;
  std::thread FThread;
};

Atom PngType(Display* d) { return XInternAtom(d, "image/png", False); }
Atom IntegerType(Display*) { return XA_INTEGER; }
Atom StringType(Display*) { return XA_STRING; }
Atom TextType(Display* d) { return XInternAtom(d, "TEXT", False); }

std::string Lines(std::size_t atLeast) {
  std::string text;
  for (int i = 1; text.size() < atLeast; ++i) text += "Line " + std::to_string(i) + "\tof the probe's text\n";
  return text;
}

class X11ClipboardProbeTest : public backendtest::TXvfbDesktopTest {
 protected:
  void SetUp() override {
    TXvfbDesktopTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    FWatchdog = std::make_unique<TWatchdog>(90);
  }
  void TearDown() override {
    Clipboard()->SetBackend(nullptr);
    for (TX11Clipboard* clipboard : FStarted) vcl::Free(clipboard);
    FStarted.clear();
    FWatchdog.reset();
    DesktopTest::TearDown();
  }

  TX11Clipboard* Start(Int64 oneRequestBytes = 0, Cardinal readerIdleMs = 10000, TSelectionLimits paste = {}) {
    TX11ClipboardSettings settings;
    settings.OneRequestBytes = oneRequestBytes;
    settings.ReaderIdleMs = readerIdleMs;
    settings.Paste = paste;
    TX11Clipboard* clipboard = TX11Clipboard::Start("", settings);
    if (clipboard) FStarted.push_back(clipboard);
    return clipboard;
  }
  static bool TransfersEnd(TX11Clipboard* clipboard, std::chrono::milliseconds within = std::chrono::seconds(5)) {
    const auto deadline = TSteady::now() + within;
    while (clipboard->TransfersUnderWay() > 0) {
      if (TSteady::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  static TSelectionRead ReadAsAnotherProgram() { return ReadClipboardFromDisplay("", TSelectionLimits{5000}); }
  // The text GetText gave, or "failed: " and its message.
  static std::string Paste(TX11Clipboard* clipboard) {
    try {
      return clipboard->GetText();
    } catch (const EInvalidOperation& e) {
      return "failed: " + std::string(e.Message());
    }
  }
  static bool Failed(const std::string& pasted) { return pasted.rfind("failed: ", 0) == 0; }

  // A reader names a window not its own for a text in steps, and lets the clipboard drop the
  // transfer (the root window) or is refused (the clipboard's own window); then the program copies
  // anew.
  void ReaderNamesAWindowNotItsOwn(bool rootWindow) {
    TX11Clipboard* clipboard = Start(1024, 300);
    ASSERT_NE(clipboard, nullptr);
    const std::string text = Lines(20000);
    clipboard->SetText(text);
    TRawReader hostile;
    ASSERT_NE(hostile.D, nullptr);
    const Window owner = XGetSelectionOwner(hostile.D, hostile.Clipboard);
    ASSERT_NE(owner, 0u);
    const Window target = rootWindow ? DefaultRootWindow(hostile.D) : owner;
    const Integer begun = clipboard->StepTransfersBegun();
    hostile.Convert(hostile.A("UTF8_STRING"), hostile.A("PROBE_ELSEWHERE"), target);
    XSync(hostile.D, False);
    if (rootWindow) {
      const auto deadline = TSteady::now() + std::chrono::seconds(3);
      while (clipboard->StepTransfersBegun() == begun && TSteady::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ASSERT_GT(clipboard->StepTransfersBegun(), begun) << "the request was answered in steps";
    } else {
      // The clipboard answers requests in turn: a reader asking after the odd request is served
      // once that request was refused, and nothing was written to the clipboard's window.
      const TSelectionRead during = ReadAsAnotherProgram();
      ASSERT_TRUE(during.Ok) << during.Error;
      EXPECT_TRUE(during.Text == text);
      EXPECT_EQ(clipboard->StepTransfersBegun(), begun + 1) << "the reader's transfer alone";
      EXPECT_EQ(ReadProp(hostile.D, target, hostile.A("PROBE_ELSEWHERE"), false).Type, static_cast<Atom>(None))
          << "the request was refused";
    }
    EXPECT_TRUE(TransfersEnd(clipboard, std::chrono::seconds(3)));
    XDeleteProperty(hostile.D, target, hostile.A("PROBE_ELSEWHERE"));
    XSync(hostile.D, False);
    const std::string after = "copied after the odd reader";
    try {
      clipboard->SetText(after);
    } catch (const EInvalidOperation& e) {
      ADD_FAILURE() << e.Message();
    }
    const TSelectionRead read = ReadAsAnotherProgram();
    ASSERT_TRUE(read.Ok) << read.Error;
    EXPECT_TRUE(read.Text == after) << "other programs read " << read.Text.size() << " bytes";
  }

  std::vector<TX11Clipboard*> FStarted;
  std::unique_ptr<TWatchdog> FWatchdog;
};

// Targets no text stands for (MULTIPLE among them), a request naming no property, a property of
// another type already in place: each is answered (refused or in the form asked), and a reader
// asking properly afterwards gets the text whole.
TEST_F(X11ClipboardProbeTest, OddTargetsAndPropertiesAreAnsweredAndHarmNoOneElse) {
  TX11Clipboard* clipboard = Start(1024);
  ASSERT_NE(clipboard, nullptr);
  const std::string text = "caf\u00e9 probe text";
  clipboard->SetText(text);
  TRawReader reader;
  ASSERT_NE(reader.D, nullptr);
  for (const char* target : {"MULTIPLE", "image/png", "PIXMAP", "DELETE", "INCR", "ATOM_PAIR"}) {
    SCOPED_TRACE(target);
    reader.Convert(reader.A(target), reader.A("PROBE_ODD"));
    XSelectionEvent answer;
    ASSERT_TRUE(reader.Answer(answer)) << "every request is answered";
    EXPECT_EQ(answer.property, static_cast<Atom>(None)) << "what the clipboard does not offer is refused";
  }
  // A reader of the oldest kind names no property: the target is the property.
  reader.Convert(reader.A("UTF8_STRING"), None);
  XSelectionEvent answer;
  ASSERT_TRUE(reader.Answer(answer));
  EXPECT_EQ(answer.property, reader.A("UTF8_STRING"));
  EXPECT_EQ(ReadProp(reader.D, reader.Own, reader.A("UTF8_STRING"), true).Bytes, text);
  // A property holding 32-bit numbers beforehand is replaced by the text.
  const long numbers[] = {7, 8, 9};
  XChangeProperty(reader.D, reader.Own, reader.A("PROBE_TYPED"), XA_INTEGER, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(numbers), 3);
  reader.Convert(reader.A("UTF8_STRING"), reader.A("PROBE_TYPED"));
  ASSERT_TRUE(reader.Answer(answer));
  const TProp typed = ReadProp(reader.D, reader.Own, reader.A("PROBE_TYPED"), true);
  EXPECT_EQ(typed.Format, 8);
  EXPECT_EQ(typed.Bytes, text);
  const TSelectionRead read = ReadAsAnotherProgram();
  ASSERT_TRUE(read.Ok) << read.Error;
  EXPECT_EQ(read.Text, text);
}

// A reader that asks a thousand times at once, each time into a property of its own, for a text
// that goes in steps, and never takes one: the clipboard holds the text once for all of them,
// drops them all after the pause and serves a reader meanwhile whole.
TEST_F(X11ClipboardProbeTest, AThousandRequestsAtOnceAreAnsweredAndDroppedAfterThePause) {
  TX11Clipboard* clipboard = Start(1024, 1500);
  ASSERT_NE(clipboard, nullptr);
  const std::string text = Lines(20000);
  clipboard->SetText(text);
  TRawReader flood;
  ASSERT_NE(flood.D, nullptr);
  constexpr int Count = 1000;
  for (int i = 0; i < Count; ++i) flood.Convert(flood.A(("PROBE_FLOOD_" + std::to_string(i)).c_str()), None);
  for (int i = 0; i < Count; ++i)
    XConvertSelection(flood.D, flood.Clipboard, flood.A(i % 2 ? "UTF8_STRING" : "STRING"),
                      flood.A(("PROBE_FLOOD_" + std::to_string(i)).c_str()), flood.Own, CurrentTime);
  XFlush(flood.D);
  int answered = 0;
  while (answered < 2 * Count) {
    XSelectionEvent answer;
    if (!flood.Answer(answer, 0, 10000)) break;
    ++answered;
  }
  EXPECT_EQ(answered, 2 * Count) << "every request is answered";
  EXPECT_LE(clipboard->TransfersUnderWay(), Count);
  const TSelectionRead read = ReadAsAnotherProgram();
  ASSERT_TRUE(read.Ok) << read.Error;
  EXPECT_TRUE(read.Text == text);
  EXPECT_TRUE(TransfersEnd(clipboard, std::chrono::seconds(10))) << "the silent transfers are dropped";
}

// A reader that names the root window for a text in steps: the clipboard drops the transfer it
// cannot finish and goes on serving and copying.
TEST_F(X11ClipboardProbeTest, AReaderNamingTheRootWindowLeavesTheClipboardWorking) {
  ReaderNamesAWindowNotItsOwn(true);
}

// The same with the clipboard's own window named: the request is refused, and the clipboard
// still hears its own window.
TEST_F(X11ClipboardProbeTest, AReaderNamingTheClipboardsOwnWindowLeavesTheClipboardWorking) {
  ReaderNamesAWindowNotItsOwn(false);
}

// A reader whose window is gone by the time the clipboard answers, in one property or in steps:
// nothing stays under way, and the next reader is served.
TEST_F(X11ClipboardProbeTest, AReaderWhoseWindowIsGoneBeforeTheAnswerCostsNothing) {
  TX11Clipboard* clipboard = Start(1024, 60000);
  ASSERT_NE(clipboard, nullptr);
  for (const std::size_t size : {std::size_t(100), std::size_t(20000)}) {
    SCOPED_TRACE(size);
    const std::string text = Lines(size);
    clipboard->SetText(text);
    for (int i = 0; i < 20; ++i) {
      TRawReader gone;
      ASSERT_NE(gone.D, nullptr);
      const Window window = XCreateSimpleWindow(gone.D, DefaultRootWindow(gone.D), 0, 0, 1, 1, 0, 0, 0);
      XConvertSelection(gone.D, gone.Clipboard, gone.A("UTF8_STRING"), gone.A("PROBE_GONE"), window, CurrentTime);
      XDestroyWindow(gone.D, window);
      XSync(gone.D, False);
    }
    EXPECT_TRUE(TransfersEnd(clipboard, std::chrono::seconds(3))) << "a transfer to a window gone is dropped";
    const TSelectionRead read = ReadAsAnotherProgram();
    ASSERT_TRUE(read.Ok) << read.Error;
    EXPECT_TRUE(read.Text == text);
  }
}

// Readers in steps side by side: one reads and deletes each step in one request, one vanishes in the middle, one reads step by step: the
// two that stay get the text whole.
TEST_F(X11ClipboardProbeTest, ReadersInStepsSideBySideOneVanishingGetTheirTextWhole) {
  TX11Clipboard* clipboard = Start(1024, 60000);
  ASSERT_NE(clipboard, nullptr);
  const std::string text = Lines(40000);
  clipboard->SetText(text);
  TRawReader hasty, vanishing, careful;
  const Atom property = hasty.A("PROBE_STEPS");
  for (TRawReader* r : {&hasty, &vanishing, &careful}) {
    ASSERT_NE(r->D, nullptr);
    r->Convert(r->A("UTF8_STRING"), property);
    XSelectionEvent answer;
    ASSERT_TRUE(r->Answer(answer));
    ASSERT_EQ(ReadProp(r->D, r->Own, property, false).Type, r->Incr);
  }
  struct TReading {
    TRawReader* Reader;
    bool Hasty;
    std::string Text;
    bool Ended = false;
  } readings[] = {{&hasty, true, {}}, {&careful, false, {}}, {&vanishing, false, {}}};
  // Taking the announcement (or the last step) away asks for the next step.
  const auto takeAway = [&](TReading& r) {
    if (r.Hasty)
      ReadProp(r.Reader->D, r.Reader->Own, property, true);
    else
      XDeleteProperty(r.Reader->D, r.Reader->Own, property);
    XFlush(r.Reader->D);
  };
  const auto nextStep = [&](TReading& r) {
    TRawReader& reader = *r.Reader;
    if (!WaitForEvent(reader.D, 3000, [&](const XEvent& e) {
          return e.type == PropertyNotify && e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
        }))
      return false;
    const TProp step = ReadProp(reader.D, reader.Own, property, r.Hasty);
    r.Text += step.Bytes;
    r.Ended = step.Bytes.empty();
    if (!r.Hasty && !r.Ended) takeAway(r);
    return true;
  };
  for (TReading& r : readings) takeAway(r);
  for (int turn = 0; !readings[0].Ended || !readings[1].Ended; ++turn) {
    ASSERT_LT(turn, 200) << "the steps never end";
    for (TReading& r : readings) {
      if (r.Ended || !r.Reader->D) continue;
      if (r.Reader == &vanishing && turn == 3) {
        vanishing.Close();
        continue;
      }
      ASSERT_TRUE(nextStep(r)) << (r.Hasty ? "the hasty reader" : "a reader") << " got no step at turn " << turn;
    }
  }
  EXPECT_EQ(readings[0].Text.size(), text.size());
  EXPECT_TRUE(readings[0].Text == text);
  EXPECT_EQ(readings[1].Text.size(), text.size());
  EXPECT_TRUE(readings[1].Text == text);
  EXPECT_TRUE(TransfersEnd(clipboard, std::chrono::seconds(3)));
}

// Copies at the edges: nothing, exactly what one request carries at the server's own limit and a
// byte either side, bytes that are no UTF-8, NUL bytes. UTF8_STRING gives the bytes as copied,
// STRING their Latin-1 form; the program pasting its own copy gets it back as it was.
TEST_F(X11ClipboardProbeTest, CopiesAtTheEdgesReachReadersAsCopied) {
  TX11Clipboard* clipboard = Start();
  ASSERT_NE(clipboard, nullptr);
  const std::size_t one = static_cast<std::size_t>(clipboard->OneRequestBytes());
  const struct {
    const char* Name;
    std::string Copied;
    std::string AsString;  // empty: as copied
  } cases[] = {
      {"nothing", "", ""},
      {"one byte short of one request", std::string(one - 1, 'a'), ""},
      {"one request", std::string(one, 'b'), ""},
      {"one byte past one request", std::string(one + 1, 'c'), ""},
      {"no UTF-8", "\xff\xfe a \xc0\x80 \xed\xa0\x80 \xc3", "?? a ?? ? ?"},
      {"NUL bytes", std::string("a\0b\0\0c", 6), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    clipboard->SetText(c.Copied);
    EXPECT_TRUE(clipboard->HasText());
    EXPECT_TRUE(clipboard->GetText() == c.Copied) << "pasting its own copy";
    const TSelectionRead read = ReadAsAnotherProgram();
    ASSERT_TRUE(read.Ok) << read.Error;
    EXPECT_EQ(read.Text.size(), c.Copied.size());
    EXPECT_TRUE(read.Text == c.Copied);
    EXPECT_EQ(read.Incremental, c.Copied.size() > one);
    TRawReader reader;
    std::string latin1;
    ASSERT_TRUE(reader.ReadWhole(XA_STRING, reader.A("PROBE_LATIN1"), latin1));
    EXPECT_TRUE(latin1 == (c.AsString.empty() ? c.Copied : c.AsString));
    EXPECT_TRUE(TransfersEnd(clipboard));
  }
}

// Owners that answer in a form no text has (16- or 32-bit data, as a single property or as a
// step) or that never end: the paste fails, with nothing of the text. Owners within the rules
// that look odd (an empty text in steps, more than they announced) are pasted whole.
TEST_F(X11ClipboardProbeTest, AnOwnersOddAnswersFailWholeOrArePastedWhole) {
  TSelectionLimits limits;
  limits.IdleMs = 1000;
  limits.WholeMs = 3000;
  limits.MaxBytes = 1 << 20;
  TX11Clipboard* clipboard = Start(0, 10000, limits);
  ASSERT_NE(clipboard, nullptr);
  const std::string lines = Lines(6000);
  const auto steps = [](const std::string& text, std::size_t size) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < text.size(); i += size) parts.push_back(text.substr(i, size));
    return parts;
  };
  const struct {
    const char* Name;
    TOwnerScript Script;
    const char* Pasted;  // nil: fails
  } cases[] = {
      {"16-bit data", {.Format = 16, .Text = "abcdefgh"}, nullptr},
      {"32-bit data", {.Format = 32, .Text = "abcdefgh"}, nullptr},
      {"32-bit steps", {.InSteps = true, .Announced = 8, .Format = 32, .Steps = {"abcdefgh"}}, nullptr},
      {"steps without end", {.InSteps = true, .Announced = 10, .Steps = {"abc"}, .Endless = true}, nullptr},
      {"an empty text in steps", {.InSteps = true, .Announced = 0, .Steps = {}}, ""},
      {"more than announced", {.InSteps = true, .Announced = 10, .Steps = steps(lines, 1000)}, lines.c_str()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    {
      TScriptedOwner owner(c.Script);
      ASSERT_TRUE(owner.Owns());
      const std::string pasted = Paste(clipboard);
      if (c.Pasted)
        EXPECT_EQ(pasted, c.Pasted);
      else
        EXPECT_TRUE(Failed(pasted)) << pasted.substr(0, 200);
    }
  }
}

// An owner whose text in steps comes to less than it announced (it ended early, or a step was
// replaced before the reader took it, as another program deleting the reader's property brings
// about): the size announced is the least the text holds, so the paste fails instead of giving
// the part as the whole.
TEST_F(X11ClipboardProbeTest, ATextShortOfWhatItsOwnerAnnouncedIsNoWholePaste) {
  TSelectionLimits limits;
  limits.IdleMs = 1000;
  TX11Clipboard* clipboard = Start(0, 10000, limits);
  ASSERT_NE(clipboard, nullptr);
  const struct {
    const char* Name;
    TOwnerScript Script;
  } cases[] = {
      {"ends early", {.InSteps = true, .Announced = 5000, .Steps = {std::string(1000, 'a')}}},
      {"ends at once", {.InSteps = true, .Announced = 5000, .Steps = {}}},
      {"a step replaced before it was taken",
       {.InSteps = true, .Announced = 4000,
        .Steps = {std::string(1000, 'a'), std::string(1000, 'b'), std::string(1000, 'c'), std::string(1000, 'd')},
        .ReplacedStep = 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptedOwner owner(c.Script);
    ASSERT_TRUE(owner.Owns());
    const std::string pasted = Paste(clipboard);
    EXPECT_TRUE(Failed(pasted)) << "pasted " << pasted.size() << " bytes of the " << c.Script.Announced << " announced";
  }
}

// An owner asked for text that answers with data of another type (a picture, numbers) in 8-bit
// form, in one property or in steps: that is no text, and the paste fails saying so. The types
// text comes in are pasted, STRING as ISO Latin-1.
TEST_F(X11ClipboardProbeTest, AnAnswerOfAnotherTypeIsNoText) {
  TSelectionLimits limits;
  limits.IdleMs = 1000;
  TX11Clipboard* clipboard = Start(0, 10000, limits);
  ASSERT_NE(clipboard, nullptr);
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  const struct {
    const char* Name;
    TOwnerScript Script;
    const char* Pasted;  // nil: fails
  } cases[] = {
      {"a picture", {.TypeOf = &PngType, .Text = png}, nullptr},
      {"numbers", {.TypeOf = &IntegerType, .Text = png}, nullptr},
      {"a picture in steps", {.InSteps = true, .Announced = 16, .TypeOf = &PngType, .Steps = {png}}, nullptr},
      {"STRING", {.TypeOf = &StringType, .Text = "caf\xe9"}, "caf\u00e9"},
      {"TEXT", {.TypeOf = &TextType, .Text = "caf\u00e9"}, "caf\u00e9"},
      {"STRING in steps", {.InSteps = true, .Announced = 4, .TypeOf = &StringType, .Steps = {"caf", "\xe9"}},
       "caf\u00e9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptedOwner owner(c.Script);
    ASSERT_TRUE(owner.Owns());
    const std::string pasted = Paste(clipboard);
    if (c.Pasted) {
      EXPECT_EQ(pasted, c.Pasted);
    } else {
      EXPECT_TRUE(Failed(pasted)) << "pasted " << pasted.size() << " bytes of another type as text";
      EXPECT_NE(pasted.find("type"), std::string::npos) << pasted;
    }
  }
}

// Another program kills the clipboard's connection while a reader takes a text in steps: that
// reader gets no more steps (and so never an end that would make the part look whole), and the
// next copy reaches the next reader whole.
TEST_F(X11ClipboardProbeTest, AConnectionKilledInTheMiddleOfATransferCostsThatTransferAlone) {
  TX11Clipboard* clipboard = Start(1024, 60000);
  ASSERT_NE(clipboard, nullptr);
  const std::string text = Lines(30000);
  clipboard->SetText(text);
  TX11ClipboardPeer reader;
  ASSERT_TRUE(reader.Ask());
  ASSERT_TRUE(reader.Incremental);
  ASSERT_TRUE(reader.TakeStep());
  ASSERT_TRUE(reader.TakeStep());
  TX11ClipboardPeer killer;
  killer.KillClientOf(killer.ClipboardOwner());
  EXPECT_FALSE(reader.TakeStep(1000));
  EXPECT_FALSE(reader.Ended);
  EXPECT_LT(reader.Received.size(), text.size());
  const std::string after = Lines(20000) + "after";
  EXPECT_NO_THROW(clipboard->SetText(after));
  const TSelectionRead read = ReadAsAnotherProgram();
  ASSERT_TRUE(read.Ok) << read.Error;
  EXPECT_TRUE(read.Text == after);
  EXPECT_TRUE(TransfersEnd(clipboard));
}

// One clipboard of the program pasting what another of the same program offers in steps: the
// owner's thread serves while the paste waits.
TEST_F(X11ClipboardProbeTest, APasteFromAClipboardOfTheSameProgramIsWhole) {
  TX11Clipboard* owner = Start(1024);
  TX11Clipboard* paster = Start(1024);
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(paster, nullptr);
  const std::string text = Lines(50000);
  owner->SetText(text);
  EXPECT_TRUE(paster->HasText());
  const std::string pasted = Paste(paster);
  EXPECT_EQ(pasted.size(), text.size());
  EXPECT_TRUE(pasted == text);
  EXPECT_TRUE(owner->GetText() == text);
}

// The clipboard freed (the program ending) while readers are in the middle of texts in steps and
// another waits on an answer: it ends at once, and the readers get no more steps.
TEST_F(X11ClipboardProbeTest, FreeingTheClipboardInTheMiddleOfTransfersEndsAtOnce) {
  TX11Clipboard* clipboard = Start(1024, 60000);
  ASSERT_NE(clipboard, nullptr);
  FStarted.clear();
  clipboard->SetText(Lines(200000));
  std::vector<std::unique_ptr<TX11ClipboardPeer>> readers;
  for (int i = 0; i < 5; ++i) {
    readers.push_back(std::make_unique<TX11ClipboardPeer>());
    ASSERT_TRUE(readers.back()->Ask());
    ASSERT_TRUE(readers.back()->TakeStep());
  }
  EXPECT_EQ(clipboard->TransfersUnderWay(), 5);
  vcl::Free(clipboard);
  for (auto& reader : readers) EXPECT_FALSE(reader->TakeStep(500));
}

// The program ends (exit, the clipboard still installed and never freed) while a reader is in
// the middle of a text in steps: it ends, with no hang and no report.
TEST_F(X11ClipboardProbeTest, TheProgramEndingInTheMiddleOfATransferEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv(ParentsServer, "1", 1);
  auto shared = Finally([] { unsetenv(ParentsServer); });
  EXPECT_EXIT(
      {
        alarm(30);  // a hang ends by SIGALRM, not the exit code looked for
        TX11ClipboardSettings settings;
        settings.OneRequestBytes = 1024;
        TX11Clipboard* clipboard = TX11Clipboard::Start("", settings);
        if (!clipboard) std::exit(3);
        Clipboard()->SetBackend(clipboard);
        clipboard->SetText(Lines(100000));
        static auto* reader = new TX11ClipboardPeer;  // left open, as a reader in another program is
        if (!reader->Ask() || !reader->TakeStep()) std::exit(4);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace x11probe
#endif  // VARNIX_TEST_X11
