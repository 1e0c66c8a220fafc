// The design-time package's entry: when the IDE loads the library it runs the units' Register
// procedures in this order; when it unloads it, the finalization here (the IDE itself takes out
// everything the package registered).
#include "design/IDEAboutDlg.h"
#include "design/IDEColorDlg.h"
#include "design/VktCtrlsReg.h"
#include "design/VnDBCtrlsReg.h"
#include "design/VnDBEditsReg.h"
#include "design/VnDBGridsReg.h"
#include "design/VnDBListsReg.h"
#include "platform/ide/PackageEntry.h"
#include "platform/rtl/UnitInit.h"

namespace {

using namespace vcl;

// Whether the package holds a count of the process's units (see Load).
bool holdsUnits = false;

// The package's own units (the designer forms' classes, ...) registered themselves when the
// library was opened; the process initialized its units before that, so they are initialized
// here, and held until the package goes. The library is never unmapped (DCLVarnix links with
// -z nodelete), so their finalization can run with the process's.
void Load() {
  InitializeUnits();
  holdsUnits = true;
  VnDBGridsReg::Register();
  VnDBEditsReg::Register();
  VnDBListsReg::Register();
  VnDBCtrlsReg::Register();
  VktCtrlsReg::Register();
  IDEColorDlg::Register();
}

void Unload() {
  IDEAboutDlg::FinalizeProduct();
  if (holdsUnits) {
    holdsUnits = false;
    FinalizeUnits();
  }
}

}  // namespace

VCL_DESIGN_PACKAGE({&Load}, &Unload)
