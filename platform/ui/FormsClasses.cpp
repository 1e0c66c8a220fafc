// The form registers its class for form files when the library loads: a program reads a designed
// form saved under the program's own class name into its own TForm descendant, and a form file
// that names TForm itself into a new TForm.
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"
#include "platform/ui/Forms.h"

namespace vcl {

namespace {

void RegisterFormClass() { RegisterClass(TForm::StaticClass()); }

void UnRegisterFormClass() { UnRegisterClass(TForm::StaticClass()); }

const TUnitRegistration formsUnit("VclForms", {}, &RegisterFormClass, &UnRegisterFormClass);

}  // namespace

}  // namespace vcl
