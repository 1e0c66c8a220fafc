// The showcase as an application: the main form in the application's loop, in a real window
// when the backend offers one.
#pragma once
#include <string>

#include "ShowcaseForm.h"

namespace showcase {

// Runs the loop with form as the main form until it is closed. With screenshot set, the first
// frame shown is saved there and the form closed at once. headless keeps the window system out.
// Returns the exit code: 0, or 1 when the screenshot could not be written. Frees form.
int RunShowcase(TShowcaseForm* form, const std::string& screenshot, bool headless);

}  // namespace showcase
