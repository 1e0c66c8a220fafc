// The style hooks of list boxes and combo boxes: they paint the controls in the custom style
// from what the controls answer (the LB_ and CB_ queries and the window style), and let the
// controls draw their owner-drawn items (CN_DRAWITEM) on the hook's canvas.
#pragma once
#include "platform/styles/StyleHooks.h"

namespace vcl {

// A list box: the list's background, the items in the style's colours, the focused item's
// frame; owner-drawn lists draw their own items.
class TListBoxStyleHook : public TStyleHook {
  VCL_CLASS(TListBoxStyleHook, TStyleHook)
 public:
  explicit TListBoxStyleHook(TWinControl* control);
  void Paint(TCanvas* canvas) override;
};

// A combo box: the edit-like field or (drop-down list style) the button-like face, the drop-down
// button pressed while the list is open, and the chosen item in the face.
class TComboBoxStyleHook : public TMouseTrackControlStyleHook {
  VCL_CLASS(TComboBoxStyleHook, TMouseTrackControlStyleHook)
 public:
  explicit TComboBoxStyleHook(TWinControl* control);
  void Paint(TCanvas* canvas) override;
};

}  // namespace vcl
