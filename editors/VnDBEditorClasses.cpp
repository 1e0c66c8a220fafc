// The data editors register their classes for form files when the unit loads, so that a program
// reading a designed form finds them by name without a registration call of its own.
#include "editors/VnDBDataEditors.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"

namespace VnDBEditor {

namespace {

void RegisterEditorClasses() { RegisterClasses({TVnDBEditor::StaticClass(), TVnDBColumn::StaticClass()}); }

void UnRegisterEditorClasses() { UnRegisterClasses({TVnDBEditor::StaticClass(), TVnDBColumn::StaticClass()}); }

const TUnitRegistration editorUnit("VnDBEditor", {"VnDBGrids"}, &RegisterEditorClasses, &UnRegisterEditorClasses);

}  // namespace

}  // namespace VnDBEditor
