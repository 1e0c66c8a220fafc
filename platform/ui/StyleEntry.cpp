/*
 * Holds the one installed TStyleEntry and forwards each style_entry query to its function pointer.
 * A null pointer gives the neutral answer: false for HandleMessage and CustomStyleActive, and the
 * colour unchanged for SystemColor. SetStyleEntry swaps in the whole set at once and returns the
 * set it replaced.
 */
#include "platform/ui/StyleEntry.h"

#include <utility>

namespace vcl {

namespace {
TStyleEntry InstalledStyleEntry;
}  // namespace

TStyleEntry SetStyleEntry(const TStyleEntry& entry) { return std::exchange(InstalledStyleEntry, entry); }

namespace style_entry {

bool HandleMessage(TWinControl* control, TMessage& message) {
  return InstalledStyleEntry.HandleMessage && InstalledStyleEntry.HandleMessage(control, message);
}

bool CustomStyleActive(TControl* control) {
  return InstalledStyleEntry.CustomStyleActive && InstalledStyleEntry.CustomStyleActive(control);
}

TColor SystemColor(TControl* control, TColor color) {
  return InstalledStyleEntry.SystemColor ? InstalledStyleEntry.SystemColor(control, color) : color;
}

}  // namespace style_entry

}  // namespace vcl
