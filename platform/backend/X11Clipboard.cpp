#include "platform/backend/X11Clipboard.h"

#if VARNIX_BACKEND_X11

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend/Latin1Text.h"
#include "platform/backend/X11Errors.h"
#include "platform/backend/X11SelectionReader.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/WaitForWork.h"

namespace vcl {

namespace {

using TSteady = std::chrono::steady_clock;
using TText = std::shared_ptr<const String>;

// A step is at most this large, whatever the server takes: the reader holds no more at a time.
constexpr Int64 LargestStep = 1 << 20;
// How long the program waits for the clipboard's thread to take or give up the clipboard.
constexpr auto AnswerWithin = std::chrono::seconds(5);
// How long the thread waits for the server's time: twice fit in the program's wait, the second
// time on a new window.
constexpr auto ServerTimeWithin = std::chrono::seconds(2);

// A text going over in steps to one reader's property.
struct TTransfer {
  Window Requestor = 0;
  Atom Property = 0;
  Atom Type = 0;
  TText Text;
  std::size_t Sent = 0;
  TSteady::time_point Due;  // the reader is dropped when it has taken no step by then
  // The first request of the transfer: what the server reports of a window with the same id from
  // before (a reader gone, its id given to a new one) is older.
  unsigned long Since = 0;
};

// A reader's window the server reported gone, and the request that learnt it.
struct TGoneWindow {
  Window Id = 0;
  unsigned long Serial = 0;
};

struct TTimeProbe {
  Window Owner;
  Atom Property;
};

Display* OpenDisplay(const String& name) { return XOpenDisplay(name.empty() ? nullptr : name.c_str()); }

}  // namespace

struct TX11Clipboard::TState {
  TX11ClipboardSettings Settings;
  String DisplayName;
  // The thread's alone once it runs; nil while the server cannot be reached.
  Display* Serving = nullptr;
  // The clipboard's window, read by the program's thread to know its own copy.
  std::atomic<Window> Owner{0};
  bool OwnerGone = false;  // another program destroyed it
  Display* Asking = nullptr;  // the program's, for another program's text; opened on first use
  // The server's, the same on every connection to it.
  Atom Clipboard = 0, Targets = 0, Timestamp = 0, Incr = 0, Utf8 = 0, Text = 0, PlainText = 0, PlainUtf8 = 0,
       TimeProbe = 0;
  std::size_t OneRequest = 0;
  int Wake = -1;
  std::thread Thread;

  // Shared with the program's thread, under Lock.
  mutable std::mutex Lock;
  std::condition_variable Answered;
  TText Offered;  // the clipboard's text while it is ours
  bool Owned = false;
  bool Stopping = false;
  bool Requested = false;
  TText RequestedText;  // nil gives the clipboard up
  Int64 RequestCount = 0, AnswerCount = 0;
  String AnswerError;
  std::atomic<Integer> UnderWay{0}, Begun{0};

  // The thread's own.
  Time OwnedSince = CurrentTime;
  TText Latin1Of, Latin1;  // the offered text as STRING, made on the first request for it
  std::vector<TTransfer> Transfers;
  std::vector<TGoneWindow> GoneWindows;  // readers whose window went, learnt from errors

  // ---- The connection that serves the clipboard ----

  // Opens it with a window of its own; false where the server cannot be reached.
  bool Connect() {
    Display* serving = OpenDisplay(DisplayName);
    if (!serving) return false;
    Serving = serving;
    // A reader whose window went makes our next step to it fail: the reader is dropped. Our own
    // window gone (another program destroyed it) is made anew.
    HearX11Errors(serving, [this](unsigned long resource, int errorCode, unsigned long serial) {
      if (errorCode != BadWindow) return;
      if (resource == Owner.load())
        OwnerGone = true;
      else
        GoneWindows.push_back({resource, serial});
    });
    MakeOwnerWindow();
    return true;
  }

  void MakeOwnerWindow() {
    const Window owner = XCreateSimpleWindow(Serving, DefaultRootWindow(Serving), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(Serving, owner, PropertyChangeMask | StructureNotifyMask);
    Owner = owner;
    OwnerGone = false;
  }

  void Disconnect() {
    Transfers.clear();
    GoneWindows.clear();
    if (!X11ConnectionLost(Serving)) {
      XDestroyWindow(Serving, Owner);
      XSync(Serving, False);
    }
    StopHearingX11Errors(Serving);
    XCloseDisplay(Serving);
    Serving = nullptr;
    Owner = 0;
  }

  bool Broken() const { return !Serving || OwnerGone || X11ConnectionLost(Serving); }

  // Another program destroyed our window or killed our connection: the server gave the clipboard
  // up with the window, and a new window (on a new connection) serves the next copy.
  void Recover() {
    if (!Broken()) return;
    if (Serving && X11ConnectionLost(Serving)) Disconnect();
    if (Serving && OwnerGone) MakeOwnerWindow();
    if (!Serving) Connect();
    std::lock_guard<std::mutex> lock(Lock);
    Owned = false;
    Offered.reset();
  }

  // ---- On the thread ----

  // The server's time now: a property change of our own window carries it. False when it did
  // not come in time, or the window or the connection went meanwhile.
  bool ServerTime(Time& time) {
    TTimeProbe probe{Owner, TimeProbe};
    XChangeProperty(Serving, probe.Owner, TimeProbe, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XFlush(Serving);
    const TSteady::time_point deadline = TSteady::now() + ServerTimeWithin;
    for (;;) {
      XEvent event;
      // Reads what came meanwhile; other events stay queued for the loop.
      if (XCheckIfEvent(Serving, &event, [](Display*, XEvent* e, XPointer p) -> Bool {
            const auto* wanted = reinterpret_cast<const TTimeProbe*>(p);
            // A window destroyed reports its properties deleted: that time is none of ours.
            return e->type == PropertyNotify && !e->xproperty.send_event && e->xproperty.window == wanted->Owner &&
                   e->xproperty.atom == wanted->Property && e->xproperty.state == PropertyNewValue;
          }, reinterpret_cast<XPointer>(&probe))) {
        time = event.xproperty.time;
        return true;
      }
      if (Broken()) return false;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TSteady::now()).count();
      if (left <= 0) return false;
      pollfd wait{ConnectionNumber(Serving), POLLIN, 0};
      if (poll(&wait, 1, static_cast<int>(left)) < 0 && errno != EINTR) return false;
    }
  }

  // Takes the clipboard for text, or gives it up for nil; the answer goes to the program.
  void TakeOrGiveUp(TText text) {
    String error;
    Time now = CurrentTime;
    bool timed = !Broken() && ServerTime(now);
    if (!timed) {
      Recover();
      timed = !Broken() && ServerTime(now);
    }
    if (!timed) {
      if (text) error = Serving ? "the X server did not answer" : "the X server cannot be reached";
    } else if (text) {
      XSetSelectionOwner(Serving, Clipboard, Owner, now);
      if (XGetSelectionOwner(Serving, Clipboard) != Owner) error = "the X server gave the clipboard to no one";
    } else if (XGetSelectionOwner(Serving, Clipboard) == Owner) {
      XSetSelectionOwner(Serving, Clipboard, None, now);
    }
    if (Serving) XFlush(Serving);
    std::lock_guard<std::mutex> lock(Lock);
    if (error.empty()) {
      Owned = text != nullptr;
      Offered = std::move(text);
      OwnedSince = now;
      Latin1Of.reset();
      Latin1.reset();
    }
    AnswerError = error;
    ++AnswerCount;
    Answered.notify_all();
  }

  bool IsText(Atom target) const {
    return target == Utf8 || target == XA_STRING || target == Text || target == PlainText || target == PlainUtf8;
  }

  // STRING is ISO Latin-1: what lies beyond it is a '?' there.
  TText AsLatin1(const TText& text) {
    if (Latin1Of != text) {
      Latin1 = std::make_shared<const String>(Utf8ToLatin1(*text));
      Latin1Of = text;
    }
    return Latin1;
  }

  void Answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = Serving;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = None;
    reply.xselection.time = request.time;
    // A reader of the oldest kind names no property: the target stands for it.
    const Atom property = request.property == None ? request.target : request.property;
    TText text;
    {
      std::lock_guard<std::mutex> lock(Lock);
      if (Owned) text = Offered;
    }
    const bool inTime = request.time == CurrentTime || request.time >= OwnedSince;
    // Our own window is no reader's: a text in steps there would never be taken, and its events
    // are the clipboard's own.
    const bool reader = request.requestor != Owner;
    if (text && request.selection == Clipboard && request.owner == Owner && inTime && reader) {
      if (request.target == Targets) {
        const Atom offered[] = {Targets, Timestamp, Utf8, XA_STRING, Text, PlainUtf8, PlainText};
        XChangeProperty(Serving, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), static_cast<int>(std::size(offered)));
        reply.xselection.property = property;
      } else if (request.target == Timestamp) {
        const long since = static_cast<long>(OwnedSince);
        XChangeProperty(Serving, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&since), 1);
        reply.xselection.property = property;
      } else if (IsText(request.target)) {
        const Atom type = request.target == Text ? Utf8 : request.target;
        if (request.target == XA_STRING) text = AsLatin1(text);
        if (text->size() <= OneRequest)
          XChangeProperty(Serving, request.requestor, property, type, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(text->data()), static_cast<int>(text->size()));
        else
          BeginSteps(request.requestor, property, type, std::move(text));
        reply.xselection.property = property;
      }
    }
    XSendEvent(Serving, request.requestor, False, NoEventMask, &reply);
    XFlush(Serving);
  }

  // The text is larger than one request: the reader is told its size (INCR) and takes it in steps.
  void BeginSteps(Window requestor, Atom property, Atom type, TText text) {
    Drop([&](const TTransfer& t) { return t.Requestor == requestor && t.Property == property; });
    const unsigned long since = NextRequest(Serving);
    XSelectInput(Serving, requestor, PropertyChangeMask | StructureNotifyMask);
    const long size = static_cast<long>(std::min<std::size_t>(text->size(), 0x7FFFFFFF));
    XChangeProperty(Serving, requestor, property, Incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    Transfers.push_back({requestor, property, type, std::move(text), 0, TSteady::now() + IdleLimit(), since});
    ++Begun;
  }

  // The reader took the last step (deleted the property): the next one, or the empty one that
  // ends the text.
  void Step(TTransfer& transfer) {
    const std::size_t size = transfer.Text->size();
    const std::size_t length = std::min<std::size_t>(size - transfer.Sent, StepBytes());
    XChangeProperty(Serving, transfer.Requestor, transfer.Property, transfer.Type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(transfer.Text->data() + transfer.Sent),
                    static_cast<int>(length));
    XFlush(Serving);
    if (length == 0) {
      const Window requestor = transfer.Requestor;
      const Atom property = transfer.Property;
      Drop([&](const TTransfer& t) { return t.Requestor == requestor && t.Property == property; });
      return;
    }
    transfer.Sent += length;
    transfer.Due = TSteady::now() + IdleLimit();
  }

  // Drops the transfers that match; a reader's window with none left no longer reports to us.
  // Our own window keeps what it hears whatever a transfer named.
  template <class TMatch>
  void Drop(TMatch match, bool windowsGone = false) {
    std::vector<Window> left;
    for (auto it = Transfers.begin(); it != Transfers.end();) {
      if (!match(*it)) {
        ++it;
        continue;
      }
      left.push_back(it->Requestor);
      it = Transfers.erase(it);
    }
    if (!windowsGone)
      for (const Window window : left)
        if (window != Owner &&
            std::none_of(Transfers.begin(), Transfers.end(), [&](const TTransfer& t) { return t.Requestor == window; }))
          XSelectInput(Serving, window, NoEventMask);
  }

  // Only the server's own notices count: another program can send any event to a window, and a
  // forged property deletion would skip a step of another reader's text.
  void Handle(const XEvent& event) {
    switch (event.type) {
      case SelectionRequest: Answer(event.xselectionrequest); break;
      case SelectionClear:
        // Another program took the clipboard (unless a copy since took it back); transfers under
        // way finish with their text.
        if (event.xselectionclear.selection == Clipboard && XGetSelectionOwner(Serving, Clipboard) != Owner) {
          std::lock_guard<std::mutex> lock(Lock);
          Owned = false;
          Offered.reset();
        }
        break;
      case PropertyNotify:
        if (event.xany.send_event || event.xproperty.state != PropertyDelete || event.xproperty.window == Owner) break;
        for (TTransfer& transfer : Transfers)
          if (transfer.Requestor == event.xproperty.window && transfer.Property == event.xproperty.atom &&
              event.xany.serial >= transfer.Since) {
            Step(transfer);
            break;
          }
        break;
      case DestroyNotify: {
        if (event.xany.send_event) break;
        if (event.xdestroywindow.window == Owner) {
          OwnerGone = true;
          break;
        }
        const TGoneWindow gone{event.xdestroywindow.window, event.xany.serial};
        Drop([gone](const TTransfer& t) { return t.Requestor == gone.Id && gone.Serial >= t.Since; }, true);
        break;
      }
      default: break;
    }
  }

  void DropGoneReaders() {
    if (GoneWindows.empty()) return;
    const std::vector<TGoneWindow> gone = std::exchange(GoneWindows, {});
    Drop([&](const TTransfer& t) {
      return std::any_of(gone.begin(), gone.end(), [&](const TGoneWindow& g) { return g.Id == t.Requestor && g.Serial >= t.Since; });
    }, true);
  }

  std::chrono::milliseconds IdleLimit() const { return std::chrono::milliseconds(Settings.ReaderIdleMs); }
  std::size_t StepBytes() const { return std::min<std::size_t>(OneRequest, LargestStep); }

  void Run() {
    for (;;) {
      TText requested;
      bool take = false;
      {
        std::lock_guard<std::mutex> lock(Lock);
        if (Stopping) break;
        if (Requested) {
          take = true;
          Requested = false;
          requested = std::move(RequestedText);
        }
      }
      if (take) TakeOrGiveUp(std::move(requested));
      if (Serving && Broken()) Recover();
      int timeout = -1;
      if (Serving) {
        while (XPending(Serving) > 0) {
          XEvent event;
          XNextEvent(Serving, &event);
          Handle(event);
          DropGoneReaders();
        }
        DropGoneReaders();
        const TSteady::time_point now = TSteady::now();
        Drop([now](const TTransfer& t) { return t.Due <= now; });
        XFlush(Serving);
        for (const TTransfer& t : Transfers) {
          const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t.Due - now).count() + 1;
          timeout = timeout < 0 ? static_cast<int>(left) : std::min(timeout, static_cast<int>(left));
        }
        if (Broken()) continue;
      }
      UnderWay = static_cast<Integer>(Transfers.size());
      // Flushing reads what the server sent meanwhile into the queue, where poll cannot see it.
      if (Serving && XPending(Serving) > 0) continue;
      pollfd waits[2] = {{Serving ? ConnectionNumber(Serving) : -1, POLLIN, 0}, {Wake, POLLIN, 0}};
      if (poll(waits, 2, timeout) < 0 && errno != EINTR) break;
      if (waits[1].revents & POLLIN) {
        eventfd_t count;
        (void)!eventfd_read(Wake, &count);
      }
    }
    UnderWay = 0;
  }

  // ---- On the program's thread ----

  // Hands the thread a text to offer (nil to give the clipboard up); the error it met, if any.
  String Ask(TText text) {
    std::unique_lock<std::mutex> lock(Lock);
    Requested = true;
    RequestedText = std::move(text);
    const Int64 request = ++RequestCount;
    (void)!eventfd_write(Wake, 1);
    if (!Answered.wait_for(lock, AnswerWithin, [&] { return AnswerCount >= request; }))
      return "the X server did not answer";
    return AnswerError;
  }

  // A connection lost (another program killed it) is opened anew.
  bool EnsureAsking() {
    if (Asking && X11ConnectionLost(Asking)) CloseAsking();
    if (Asking) return true;
    Asking = OpenDisplay(DisplayName);
    if (!Asking) return false;
    HearX11Errors(Asking, [](unsigned long, int, unsigned long) {});
    return true;
  }

  void CloseAsking() {
    StopHearingX11Errors(Asking);
    XCloseDisplay(Asking);
    Asking = nullptr;
  }

  // Another program's text, read on the pastes' own connection by the thread of one paste at a
  // time. The connection lives on between pastes: a window of a closed connection may be given
  // to the next one under the same number, where an owner given up on would still write.
  std::mutex PasteLock;
  Display* Pasting = nullptr;  // under PasteLock

  TSelectionRead Paste(const std::atomic<bool>& cancel) {
    std::lock_guard<std::mutex> lock(PasteLock);
    if (Pasting && X11ConnectionLost(Pasting)) ClosePasting();
    if (!Pasting) {
      Pasting = OpenDisplay(DisplayName);
      if (!Pasting) {
        TSelectionRead read;
        read.Error = "cannot connect to the X display";
        return read;
      }
      HearX11Errors(Pasting, [](unsigned long, int, unsigned long) {});
    }
    // A window for this reading alone: an owner given up on may still write to the one it had.
    const Window window = XCreateSimpleWindow(Pasting, DefaultRootWindow(Pasting), 0, 0, 1, 1, 0, 0, 0);
    TSelectionRead read = ReadClipboardSelection(Pasting, window, Settings.Paste, &cancel);
    XDestroyWindow(Pasting, window);
    XFlush(Pasting);
    return read;
  }

  void ClosePasting() {
    StopHearingX11Errors(Pasting);
    XCloseDisplay(Pasting);
    Pasting = nullptr;
  }
};

TX11Clipboard::TX11Clipboard() = default;

TX11Clipboard* TX11Clipboard::Start(const String& displayName, const TX11ClipboardSettings& settings) {
  InstallX11ErrorHandler();
  auto state = std::make_unique<TState>();
  TState& s = *state;
  s.Settings = settings;
  s.DisplayName = displayName;
  if (!s.Connect()) return nullptr;
  s.Wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (s.Wake < 0) {
    s.Disconnect();
    return nullptr;
  }
  Display* serving = s.Serving;
  const char* names[] = {"CLIPBOARD", "TARGETS", "TIMESTAMP", "INCR", "UTF8_STRING",
                         "TEXT", "text/plain", "text/plain;charset=utf-8", "VARNIX_TIME"};
  Atom atoms[std::size(names)];
  XInternAtoms(serving, const_cast<char**>(names), static_cast<int>(std::size(names)), False, atoms);
  s.Clipboard = atoms[0];
  s.Targets = atoms[1];
  s.Timestamp = atoms[2];
  s.Incr = atoms[3];
  s.Utf8 = atoms[4];
  s.Text = atoms[5];
  s.PlainText = atoms[6];
  s.PlainUtf8 = atoms[7];
  s.TimeProbe = atoms[8];
  // A request carries its header (and the long length of a big one) beside the data.
  long units = XExtendedMaxRequestSize(serving);
  if (units <= 0) units = XMaxRequestSize(serving);
  s.OneRequest = static_cast<std::size_t>(std::max<long>(units - 8, 1) * 4);
  if (settings.OneRequestBytes > 0)
    s.OneRequest = std::min(s.OneRequest, static_cast<std::size_t>(settings.OneRequestBytes));
  XSync(serving, False);
  TState* running = state.get();
  s.Thread = std::thread([running] { running->Run(); });
  pthread_setname_np(s.Thread.native_handle(), "clipboard");
  TX11Clipboard* clipboard = TX11Clipboard::Create();
  clipboard->F = std::move(state);
  return clipboard;
}

TX11Clipboard* TX11Clipboard::StartFor(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return Start(DisplayString(info.info.x11.display));
}

TX11Clipboard::~TX11Clipboard() {
  if (!F) return;
  {
    std::lock_guard<std::mutex> lock(F->Lock);
    F->Stopping = true;
  }
  (void)!eventfd_write(F->Wake, 1);
  F->Thread.join();
  close(F->Wake);
  if (F->Serving) F->Disconnect();
  if (F->Asking) F->CloseAsking();
  if (F->Pasting) F->ClosePasting();
}

// The server says who holds the clipboard: another program may have taken it a moment ago,
// before the thread heard of it.
bool TX11Clipboard::HasText() const {
  if (!F->EnsureAsking()) {
    std::lock_guard<std::mutex> lock(F->Lock);
    return F->Owned;
  }
  return XGetSelectionOwner(F->Asking, F->Clipboard) != None;
}

String TX11Clipboard::GetText() const {
  const Window owner = F->EnsureAsking() ? XGetSelectionOwner(F->Asking, F->Clipboard) : F->Owner.load();
  if (owner == None) return String();
  if (owner == F->Owner.load()) {
    std::lock_guard<std::mutex> lock(F->Lock);
    return F->Offered ? *F->Offered : String();
  }
  // Another program's text is read by a thread on a connection of its own (an owner given up on
  // may still write to the window it had) while the loop goes on: the window paints and takes
  // Escape, which calls the reading off, however slow the owner is.
  struct TReading {
    std::atomic<bool> Cancel{false}, Done{false};
    TSelectionRead Read;
  };
  auto reading = std::make_shared<TReading>();
  TState* state = F.get();  // outlives the thread, which is joined before GetText returns
  std::thread reader([reading, state] {
    reading->Read = state->Paste(reading->Cancel);
    reading->Done = true;
  });
  {
    auto joined = Finally([&] {
      reading->Cancel = true;  // an exception out of the loop ends the reading too
      reader.join();
    });
    WaitForWork([&] { return reading->Done.load(); }, [&] { reading->Cancel = true; });
  }
  TSelectionRead& read = reading->Read;
  if (read.Cancelled) throw EAbort("The paste was cancelled.");
  if (!read.Ok) throw EInvalidOperation(Format("The clipboard could not be read: %s.", {read.Error}));
  return std::move(read.Text);
}

void TX11Clipboard::SetText(String text) {
  const String error = F->Ask(std::make_shared<const String>(std::move(text)));
  if (!error.empty()) throw EInvalidOperation(Format("The copy could not be put on the clipboard: %s.", {error}));
}

void TX11Clipboard::Clear() { F->Ask(nullptr); }

Int64 TX11Clipboard::OneRequestBytes() const { return static_cast<Int64>(F->OneRequest); }
Integer TX11Clipboard::TransfersUnderWay() const { return F->UnderWay.load(); }
Integer TX11Clipboard::StepTransfersBegun() const { return F->Begun.load(); }

}  // namespace vcl

#else

namespace vcl {
// Without the X libraries there is no clipboard of the X server's to reach.
struct TX11Clipboard::TState {};
TX11Clipboard::TX11Clipboard() = default;
TX11Clipboard::~TX11Clipboard() = default;
TX11Clipboard* TX11Clipboard::Start(const String&, const TX11ClipboardSettings&) { return nullptr; }
TX11Clipboard* TX11Clipboard::StartFor(SDL_Window*) { return nullptr; }
bool TX11Clipboard::HasText() const { return false; }
String TX11Clipboard::GetText() const { return String(); }
void TX11Clipboard::SetText(String) {}
void TX11Clipboard::Clear() {}
Int64 TX11Clipboard::OneRequestBytes() const { return 0; }
Integer TX11Clipboard::TransfersUnderWay() const { return 0; }
Integer TX11Clipboard::StepTransfersBegun() const { return 0; }
}  // namespace vcl

#endif  // VARNIX_BACKEND_X11
