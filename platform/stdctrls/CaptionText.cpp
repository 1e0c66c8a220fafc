/*
 * Stateless helpers for caption controls; only FocusByAccelerator acts, focusing the target and
 * setting Result to 1 so that the dialog-char message counts as handled.
 */
#include "platform/stdctrls/CaptionText.h"

#include "platform/stdctrls/Buttons.h"

namespace vcl {

Cardinal CaptionTextFlags(TAlignment alignment, bool showAccelChar) {
  // Indexed by the TAlignment value itself, so the entries must stay in the enum's order.
  static constexpr Cardinal alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  const Cardinal flags = DT_EXPANDTABS | alignments[alignment];
  return showAccelChar ? flags : flags | DT_NOPREFIX;
}

String MeasuredCaption(const String& caption) { return caption.empty() ? String(" ") : caption; }

void SetTransparentStyle(TControlStyle& style, bool transparent) {
  if (transparent)
    style.Exclude(csOpaque);
  else
    style.Include(csOpaque);
}

bool ShouldAutoSize(const TControl* control) {
  const TComponentState state = control->ComponentState();
  return control->AutoSize() && !state.Contains(csLoading) && !state.Contains(csReading);
}

void FocusByAccelerator(TWinControl* target, const String& caption, TCMDialogChar& message) {
  // A null target, or one that cannot take focus, leaves Result at its value, so the message is
  // not marked handled here.
  if (target && IsAccel(message.CharCode(), caption) && target->CanFocus()) {
    target->SetFocus();
    message.Result = 1;
  }
}

}  // namespace vcl
