// The platform's own components on the palette (Standard, Additional, Win32, Data Access), as
// the host offers them before any package adds its own.
#pragma once

namespace vnide {

// Registers them once; later calls do nothing.
void RegisterStandardComponents();

}  // namespace vnide
