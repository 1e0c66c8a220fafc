// Other programs on the X display, for the clipboard's tests. TX11ClipboardPeer reads the
// clipboard one step at a time as the test drives it (and so as a careless or hostile reader
// may: stopping, going away, forging what the server alone should say), or takes the clipboard
// itself. TX11OwnerPeer owns the clipboard and answers readers from a thread of its own, well or
// badly as told. Only where the tests are built with the X libraries (VARNIX_TEST_X11).
#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace backendtest {

class TX11ClipboardPeer {
 public:
  // Connects to the environment's display.
  TX11ClipboardPeer();
  ~TX11ClipboardPeer();
  TX11ClipboardPeer(const TX11ClipboardPeer&) = delete;
  TX11ClipboardPeer& operator=(const TX11ClipboardPeer&) = delete;

  bool Connected() const;
  // Asks the clipboard's owner for its text in the target's form; true when it answered within
  // waitMs. A text that fits one request is in Received; a larger one is announced (Incremental,
  // Announced).
  bool Ask(int waitMs = 2000, const char* target = "UTF8_STRING");
  // Takes the step waiting in the property (deleting it is the owner's cue for the next) and
  // waits for the next one; true when it came within waitMs. The empty step sets Ended.
  bool TakeStep(int waitMs = 2000);
  // Takes the clipboard, as a program that copies something does (and answers no reader).
  void TakeClipboard();
  // Goes away in the middle of whatever it does: its connection and window are gone.
  void Disappear();
  // Sends a request the server refuses (BadLength: a property larger than a request may carry)
  // and waits for the server's answer; Xlib's own error handler would end the program here.
  void SendRefusedRequest();

  // The window and property this one reads into.
  unsigned long WindowId() const;
  unsigned long PropertyAtom() const;
  // The clipboard's owner's window, as the server tells it.
  unsigned long ClipboardOwner();
  // What any program may do to a window not its own: destroy it, or end the connection that made
  // it.
  void DestroyWindowOf(unsigned long window);
  void KillClientOf(unsigned long window);
  // Sends the owner of a transfer the notice that the reader deleted the property, as the
  // server would were it true.
  void ForgePropertyDeleted(unsigned long window, unsigned long property);

  bool Incremental = false;
  long Announced = 0;
  bool Ended = false;
  std::string Received;

  struct TState;

 private:
  TState* F;
};

class TX11OwnerPeer {
 public:
  struct TScript {
    std::string Text;            // the bytes offered (ISO Latin-1 ones where StringOnly)
    bool StringOnly = false;     // offers STRING alone, refusing UTF8_STRING
    std::size_t StepBytes = 0;   // more than 0: the text goes in steps (INCR) of this size
    int StallAfter = -1;         // sends no step after this many
    int PauseMs = 0;             // waits before each step
    int BadStepAt = -1;          // this step (from 0) goes as 32-bit numbers, which no text is
    // The first reader alone gets no step after this many, and LateStep comes to its property
    // in the middle of the next reader's text, as from an owner that went on without it.
    int StallFirstAfter = -1;
    std::string LateStep;
    bool KillsReader = false;    // ends the reader's connection instead of answering
  };

  // Connects to the environment's display and takes the clipboard.
  explicit TX11OwnerPeer(TScript script);
  ~TX11OwnerPeer();
  TX11OwnerPeer(const TX11OwnerPeer&) = delete;
  TX11OwnerPeer& operator=(const TX11OwnerPeer&) = delete;

  bool Owns() const;  // it took the clipboard
  int Requests() const { return FRequests.load(); }  // the readers that asked for text

  struct TState;

 private:
  std::unique_ptr<TState> F;
  std::atomic<bool> FStop{false};
  std::atomic<int> FRequests{0};
  std::thread FThread;
};

}  // namespace backendtest
