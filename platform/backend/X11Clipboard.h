// The system clipboard of an X server, text of any size.
//
// A copy is offered by a thread of the clipboard's own on a connection of its own: other
// programs read it while the program's loop works or waits. Text larger than the server takes
// in one request goes over in steps (the INCR transfer of X's conventions), one step each time
// the reader has taken the last; a reader that stops taking steps, or goes away, is dropped after
// a pause, and what it was sent is freed. A second copy, or another program taking the clipboard,
// leaves transfers under way to finish with the text they began with.
//
// Another program destroying the clipboard's window, or killing its connection, costs the copy
// on offer: the clipboard makes itself a new window (a new connection) and the next copy works.
// Every wait on the server has a deadline.
//
// Starting one also makes X errors non-fatal for the whole program (X11Errors.h).
//
// Only platform/backend and its tests include this.
#pragma once
#include <memory>

#include "platform/backend/X11SelectionReader.h"
#include "platform/ui/Clipboard.h"

struct SDL_Window;

namespace vcl {

struct TX11ClipboardSettings {
  // The largest text handed over in one property; 0 takes what the server's requests can carry.
  Int64 OneRequestBytes = 0;
  // A reader that lets this pass without taking a step is dropped.
  Cardinal ReaderIdleMs = 10000;
  // How long and how much a paste of another program's text may take.
  TSelectionLimits Paste;
};

class TX11Clipboard : public TClipboardBackend {
  VCL_CLASS(TX11Clipboard, TClipboardBackend)
 public:
  // Nil where the display cannot be reached (the environment's display for an empty name).
  static TX11Clipboard* Start(const String& displayName, const TX11ClipboardSettings& settings = {});
  // The clipboard of the X server that shows the window; nil where the window is no X11 one.
  static TX11Clipboard* StartFor(SDL_Window* window);
  ~TX11Clipboard() override;

  bool HasText() const override;
  // Raises EInvalidOperation when another program's text cannot be read whole.
  String GetText() const override;
  // Raises EInvalidOperation, the program going on, when the clipboard cannot be taken.
  void SetText(String text) override;
  void Clear() override;

  // For what watches the transfers: the largest text sent in one property, the transfers under
  // way, and the ones begun in steps so far.
  Int64 OneRequestBytes() const;
  Integer TransfersUnderWay() const;
  Integer StepTransfersBegun() const;

  struct TState;
  TX11Clipboard();

 private:
  std::unique_ptr<TState> F;
};

}  // namespace vcl
