// Unit VktCtrlsReg: the general controls' registration with the IDE (the "Varnix" palette page).
#pragma once

namespace VktCtrlsReg {

void Register();

}  // namespace VktCtrlsReg
