// The few entry points the window layer calls into the style engine. Kept free of other
// headers so that platform/ui can include it without a cycle.
#pragma once

namespace vcl {

class TControl;
class TWinControl;
struct TMessage;

// Lets the style hook of a windowed control (when a custom style applies to it and a hook
// class is registered for its class) see a message before the control. True when the hook
// handled it: the control must then not process it.
bool StyleEngineHandleMessage(TWinControl* control, TMessage& message);

// True when a custom (non-system) style applies to the control: its own StyleName, the
// nearest parent's, or the application's active style.
bool CustomStyleActiveFor(TControl* control);

}  // namespace vcl
