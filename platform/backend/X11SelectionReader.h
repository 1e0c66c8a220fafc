// Reading the clipboard of an X server as another program does, whatever its size: the text in
// one property, or in steps (INCR) when the owner hands over more than one request may carry.
// Only platform/backend and its tests include this.
#pragma once
#include <atomic>

#include "platform/rtl/Types.h"

struct _XDisplay;

namespace vcl {

// How long and how much a reading takes at most: an owner that stalls, trickles or never ends
// costs a pause and fails the reading, never the program.
struct TSelectionLimits {
  Cardinal IdleMs = 3000;    // the owner lets this pass without a step
  Cardinal WholeMs = 30000;  // the whole reading; a million grid rows (~90 MB) take a second or two
  // Room for the largest copy the pack makes (a million grid rows, ~90 MB) nearly three times.
  Int64 MaxBytes = Int64(256) << 20;
};

struct TSelectionRead {
  bool Ok = false;           // the owner answered to the end (or nobody owns the clipboard)
  bool HasOwner = false;     // some program offered text
  String Text;               // empty unless Ok: a reading cut short gives nothing
  bool Incremental = false;  // it came in steps
  Integer Steps = 0;         // the steps that carried data
  String Error;              // why not Ok
  bool Cancelled = false;    // the reader called it off
};

// Reads the CLIPBOARD selection as UTF-8 text (plain STRING, ISO Latin-1, where the owner has
// no UTF-8) into a property of window, a window of the caller's on connection made for this
// reading alone: an owner that was given up on may still write to the window it was given.
// The reading ends, Cancelled, within moments of *cancel turning true.
TSelectionRead ReadClipboardSelection(_XDisplay* connection, unsigned long window, const TSelectionLimits& limits,
                                      const std::atomic<bool>* cancel = nullptr);

// The same on a connection of its own to the display named (the environment's for empty).
TSelectionRead ReadClipboardFromDisplay(const String& displayName, const TSelectionLimits& limits,
                                        const std::atomic<bool>* cancel = nullptr);

}  // namespace vcl
