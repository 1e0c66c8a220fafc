#include "grid/control/SearchFilterYield.h"

#include "platform/ui/PendingInput.h"

namespace VnDBGrids {

namespace {

bool Yielding = false;
// Calls between two looks at the keys: a look costs more than testing a record.
constexpr unsigned LookEvery = 16;
unsigned Calls = 0;

}  // namespace

TSearchFilterYield::TSearchFilterYield() : FOuter(Yielding) { Yielding = true; }

TSearchFilterYield::~TSearchFilterYield() { Yielding = FOuter; }

void YieldSearchFilterToKeys() {
  if (!Yielding || ++Calls % LookEvery != 0) return;
  if (vcl::KeyPressPending()) throw ESearchFilterDropped("The filter gave way to the keys pressed");
}

}  // namespace VnDBGrids
