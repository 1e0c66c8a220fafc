// Published entries shared by the containers and shapes, so that each class's registration
// lists only what is its own.
#pragma once
#include "platform/rtl/Published.h"
#include "platform/ui/Controls.h"

namespace vcl::extctrls_published {

// Placement, state, colour and the mouse events of every control.
detail::TPublishedEntries ControlEntries();
// The above with the focus, tab and keyboard entries of windowed controls.
detail::TPublishedEntries WinControlEntries();
// base followed by own.
detail::TPublishedEntries Join(detail::TPublishedEntries base, detail::TPublishedEntries own);

}  // namespace vcl::extctrls_published
