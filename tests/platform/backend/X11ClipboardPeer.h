// Another program on the X display, for the clipboard's tests: it reads the clipboard one step
// at a time as the test drives it (and so as a careless or hostile reader may: stopping, going
// away), or takes the clipboard itself. Only where the tests are built with the X libraries
// (VARNIX_TEST_X11).
#pragma once
#include <string>

namespace backendtest {

class TX11ClipboardPeer {
 public:
  // Connects to the environment's display.
  TX11ClipboardPeer();
  ~TX11ClipboardPeer();
  TX11ClipboardPeer(const TX11ClipboardPeer&) = delete;
  TX11ClipboardPeer& operator=(const TX11ClipboardPeer&) = delete;

  bool Connected() const;
  // Asks the clipboard's owner for its text as UTF-8; true when it answered within waitMs. A text
  // that fits one request is in Received; a larger one is announced (Incremental, Announced).
  bool Ask(int waitMs = 2000);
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

  bool Incremental = false;
  long Announced = 0;
  bool Ended = false;
  std::string Received;

  struct TState;

 private:
  TState* F;
};

}  // namespace backendtest
