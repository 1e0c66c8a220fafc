// The form registers its class for form files when the library loads: a program reads a designed
// form saved under the program's own class name into its own TForm descendant, and a form file
// that names TForm itself into a new TForm.
#include "platform/rtl/FormClassesUnit.h"
#include "platform/ui/Forms.h"

namespace vcl {

namespace {

const TFormClassesUnit formsUnit("VclForms", {}, [] { return TClassList{TForm::StaticClass()}; });

}  // namespace

}  // namespace vcl
