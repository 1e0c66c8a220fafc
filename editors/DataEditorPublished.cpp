// The published properties of the stand-alone editors and their label, for form files and the
// designer.
#include "editors/VnDBEditor.h"
#include "platform/ui/ControlsPublished.h"

namespace VnDBEditor {

using namespace published;

// A label that shows its editor's name is made again from that name: nothing of it is stored.
VCL_PUBLISHED(TVnDBEditorLabel,
  common("Caption").stored(&TVnDBEditorLabel::IsCaptionStored),
  common("Height").stored(&TVnDBEditorLabel::IsCaptionStored),
  common("Width").stored(&TVnDBEditorLabel::IsCaptionStored));

}  // namespace VnDBEditor
