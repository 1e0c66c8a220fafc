// The busy cursor for a piece of work that may take a while.
#pragma once
#include "platform/ui/Cursors.h"

namespace vcl {

class TScreen;

// For its scope, Screen's cursor becomes the hourglass (or the given cursor) on every window,
// and gets back the cursor it had however the scope is left, an exception included. Scopes
// nest; without a Screen nothing happens.
class TBusyCursor {
 public:
  explicit TBusyCursor(TCursor cursor = crHourGlass);
  ~TBusyCursor();
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

 private:
  TScreen* FScreen;
  TCursor FSaved = crDefault;
};

}  // namespace vcl
