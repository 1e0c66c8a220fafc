// Unit VnDBEditsReg: the stand-alone data editors' registration with the IDE.
#pragma once

namespace VnDBEditsReg {

void Register();

}  // namespace VnDBEditsReg
