// The showcase without a window: each page under each style, saved as PNG files.
#pragma once
#include <string>
#include <vector>

#include "ShowcaseForm.h"

namespace showcase {

// The file name part for a style: lower case, letters and digits kept, anything else (a path
// separator or a dot in a loaded style's name) a dash.
std::string StyleFileName(const std::string& styleName);

// Shows form alone on the offscreen desktop and saves each page under every registered style
// into folder (created when missing), as grid-<style>.png, controls-<style>.png and
// tree-<style>.png, then the grid page's states (see GridPageStates.h) as grid-<state>-<style>.png,
// style by style. Returns the paths written; raises EInOutError when a file cannot be written.
// The active style is the system style after, and the page shown before is shown again.
std::vector<std::string> WriteHeadlessPages(TShowcaseForm* form, const std::string& folder);

}  // namespace showcase
