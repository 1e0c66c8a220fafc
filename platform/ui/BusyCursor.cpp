#include "platform/ui/BusyCursor.h"

#include "platform/ui/Screen.h"

namespace vcl {

TBusyCursor::TBusyCursor(TCursor cursor) : FScreen(Screen) {
  if (!FScreen) return;
  FSaved = FScreen->Cursor();
  FScreen->SetCursor(cursor);
}

TBusyCursor::~TBusyCursor() {
  if (!FScreen || FScreen != Screen) return;
  // Putting the cursor back asks the window under the mouse for its own: a failure there must
  // not end the program while an exception is on its way out of the scope.
  try {
    FScreen->SetCursor(FSaved);
  } catch (...) {
  }
}

}  // namespace vcl
