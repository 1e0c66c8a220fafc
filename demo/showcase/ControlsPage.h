// The page of general controls: every button, check, group, panel and bar of the pack, in the
// states a user meets (checked, grayed, disabled, pressed, with gradients), plus the platform's
// edit, memo, combo boxes, colour box and check list box, tool bars and page controls.
#pragma once
#include "base/VktCtrlsGroups.h"
#include "platform/ui/Controls.h"

namespace showcase {

// The size the page needs.
inline constexpr vcl::Integer ControlsPageWidth = 800;
inline constexpr vcl::Integer ControlsPageHeight = 476;

// Fills parent with the page's controls, from its top-left corner.
void BuildControlsPage(vcl::TWinControl* parent);

// Group boxes start with a soft gradient; the showcase keeps most of them flat, so that the
// gradients it does show stand out.
void UseFlatBackground(VktCtrls::TVkCustomGroupBox* group);

}  // namespace showcase
