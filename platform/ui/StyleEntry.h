// What the window layer asks the style engine. The engine (platform/styles) sits above this
// layer and installs these entry points when its unit initializes; until then, and in a program
// without it, no hook sees a message, no custom style applies and colours stay as they are.
#pragma once
#include "platform/gfx/Colors.h"

namespace vcl {

class TControl;
class TWinControl;
struct TMessage;

struct TStyleEntry {
  // Lets the style hook of a windowed control see a message before the control; true when the
  // hook handled it (the control must then not process it).
  bool (*HandleMessage)(TWinControl* control, TMessage& message) = nullptr;
  // True when a custom (non-system) style applies to the control.
  bool (*CustomStyleActive)(TControl* control) = nullptr;
  // The style's version of a (system) colour for the control.
  TColor (*SystemColor)(TControl* control, TColor color) = nullptr;
};

// Installs the engine's entry points (a default TStyleEntry removes them); returns the previous.
TStyleEntry SetStyleEntry(const TStyleEntry& entry);

namespace style_entry {
bool HandleMessage(TWinControl* control, TMessage& message);
bool CustomStyleActive(TControl* control);
TColor SystemColor(TControl* control, TColor color);
}  // namespace style_entry

}  // namespace vcl
