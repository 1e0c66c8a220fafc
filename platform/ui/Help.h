// The help hook: Application->HelpContext and HelpKeyword ask the active form's OnHelp, then
// the application's OnHelp, and unless one of them answers for it, the installed help viewer.
// Without a viewer, or when the viewer has no topic, the user is told plainly through a message
// box that no help is available.
#pragma once
#include <functional>

#include "platform/rtl/Types.h"

namespace vcl {

// The commands OnHelp receives: a context number (Data: the number) or a keyword (Data: the
// address of the keyword's String).
inline constexpr Word HELP_CONTEXT = 0x0001, HELP_KEY = 0x0101;

// What the user asked help for: a context number, or a keyword when Keyword is not empty.
struct THelpRequest {
  Integer Context = 0;
  String Keyword;
};

// Shows the topic of a request; true when it had one and showed it.
using THelpViewer = std::function<bool(const THelpRequest& request)>;
// Installs the help viewer (an empty one removes it) and returns the one before.
THelpViewer SetHelpViewer(THelpViewer viewer);
bool HelpViewerInstalled();

// What the user reads when no help can be shown (translatable at run time).
extern String SNoHelpViewer;
extern String SHelpTopicNotFound;

}  // namespace vcl
