// The data editors register their classes for form files when the unit loads.
#include "editors/VnDBDataEditors.h"
#include "platform/rtl/FormClassesUnit.h"

namespace VnDBEditor {

namespace {

const TFormClassesUnit editorUnit("VnDBEditor", {"VnDBGrids"},
                                  [] { return TClassList{TVnDBEditor::StaticClass(), TVnDBColumn::StaticClass()}; });

}  // namespace

}  // namespace VnDBEditor
