// Reading the clipboard of an X server as another program does, whatever its size: the text in
// one property, or in steps (INCR) when the owner hands over more than one request may carry.
// Only platform/backend and its tests include this.
#pragma once
#include "platform/rtl/Types.h"

struct _XDisplay;

namespace vcl {

struct TSelectionRead {
  bool Ok = false;           // the owner answered to the end (or nobody owns the clipboard)
  bool HasOwner = false;     // some program offered text
  String Text;
  bool Incremental = false;  // it came in steps
  Integer Steps = 0;         // the steps that carried data
  String Error;              // why not Ok
};

// Reads the CLIPBOARD selection as UTF-8 text (plain STRING where the owner has no UTF-8) into a
// property of window, a window of the caller's on connection. Gives up when the owner lets
// idleMs pass without a step.
TSelectionRead ReadClipboardSelection(_XDisplay* connection, unsigned long window, Cardinal idleMs);

// The same on a connection of its own to the display named (the environment's for empty).
TSelectionRead ReadClipboardFromDisplay(const String& displayName, Cardinal idleMs);

}  // namespace vcl
