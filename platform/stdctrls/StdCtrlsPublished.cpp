// What form files read and write of the check box, the edit, the combo boxes and the memo: the
// common control properties a stored dialog sets on them, and the check box's state.
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ColorBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/ui/ControlsPublished.h"

namespace vcl {

using namespace published;

VCL_PUBLISHED(TCheckBox,
  common({"Anchors", "Caption", "Enabled", "Hint", "ParentShowHint", "ShowHint"}),
  property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState).defaultValue(cbUnchecked),
  common({"TabOrder", "TabStop", "Visible"}));

VCL_PUBLISHED(TEdit,
  common({"Anchors", "Enabled", "Hint", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible"}));

VCL_PUBLISHED(TComboBox,
  common({"Anchors", "Enabled", "Hint", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible"}));

VCL_PUBLISHED(TColorBox,
  common({"Anchors", "Enabled", "Hint", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible"}));

VCL_PUBLISHED(TMemo,
  common({"Anchors", "Enabled", "Hint", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible"}));

}  // namespace vcl
