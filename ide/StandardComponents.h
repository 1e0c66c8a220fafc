// The platform's own components on the palette (Standard, Additional, Win32, Data Access, Data
// Controls), as the host offers them before any package adds its own, and the standard property
// categories of the common properties.
#pragma once

namespace vnide {

// Registers them once, as the host's own (no package owns them); later calls do nothing.
void RegisterStandardComponents();

}  // namespace vnide
