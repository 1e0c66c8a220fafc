// Unit VnDBCtrlsReg: the data-aware navigator, text, check box and radio group's registration
// with the IDE.
#pragma once

namespace VnDBCtrlsReg {

void Register();

}  // namespace VnDBCtrlsReg
