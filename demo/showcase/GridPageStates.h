// What the grid page shows one click away, brought on screen for the headless pages: the search
// bar over a sorted grid with picked rows, a filter list, the filter form, the tool menu and each
// drop-down of the cells. Each state is worked as a user would (keys and clicks), pictured, and
// taken back, so that the page, its data and its kept layout are as before.
#pragma once
#include <functional>

#include "ShowcaseForm.h"

namespace showcase {

struct TGridPageState {
  const char* Name;  // the file name part after "grid-"
  // Brings the state on the shown grid page, calls picture while it is on screen and takes it
  // back.
  void (*Show)(TShowcaseForm* form, const std::function<void()>& picture);
};

extern const TGridPageState GridPageStates[];
extern const size_t GridPageStateCount;

}  // namespace showcase
