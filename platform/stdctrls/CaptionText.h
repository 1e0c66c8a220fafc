// What labels and static texts do alike with their captions: drawing flags, measuring, the
// transparent style, auto-sizing and the accelerator that focuses another control.
#pragma once
#include "platform/ui/Controls.h"

namespace vcl {

// DT_EXPANDTABS, the alignment's flag and, when '&' is shown as typed, DT_NOPREFIX.
Cardinal CaptionTextFlags(TAlignment alignment, bool showAccelChar);
// One blank for an empty caption, so that it still measures a line's height.
String MeasuredCaption(const String& caption);
// Transparent controls drop csOpaque so that their parent paints behind them.
void SetTransparentStyle(TControlStyle& style, bool transparent);
// Auto-size is on and the control is not being loaded (its size then comes from the form).
bool ShouldAutoSize(const TControl* control);
// Focuses `target` when the message's key is the accelerator of the caption.
void FocusByAccelerator(TWinControl* target, const String& caption, TCMDialogChar& message);

}  // namespace vcl
