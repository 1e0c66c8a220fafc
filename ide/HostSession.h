// A session of the host: the design-time packages loaded (their splash entries shown), the
// host's window with a form, and either the window's message loop or the headless pictures.
#pragma once
#include <string>
#include <vector>

#include "HostForm.h"

namespace vnide {

// Loads each package in order; a package that fails is reported on stderr and the others go
// on. The splash entries of what loaded come back, one line each. With showSplash, the splash
// window shows the entries as they come and goes when all are loaded.
std::vector<std::string> LoadPackages(const std::vector<std::string>& libraries, bool showSplash = false);

// The host with the form file open (an empty name: a new form); raises with the reason when
// the file cannot be read. Given openError, such a host gets a new form instead and the reason
// goes there, for the host to show as its menu's Open does.
THostForm* CreateHost(const std::string& formFile, vcl::String* openError = nullptr);

// Writes the pictures of the host into folder (made on the way): the form with its first
// component selected, the inspector by name and by category. Answers the paths written.
std::vector<std::string> WriteHostPictures(THostForm* host, const std::string& folder);

}  // namespace vnide
