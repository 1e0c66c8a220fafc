// The palette icons of the platform's own components that the design host puts on its palette
// (embedded by vclplatform from resources/hostpalette, found by the host by name).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace artwork {

const std::vector<std::string>& HostIconClasses();
// The icon of a class of HostIconClasses as a PNG, side pixels square.
std::vector<uint8_t> DrawHostIcon(const std::string& className, int side);

}  // namespace artwork
