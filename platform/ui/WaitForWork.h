// Waiting for work another thread does (a paste from another program) without stopping the
// window: the loop goes on painting, running timers and taking the window's events while the
// busy cursor shows; the user's keys and clicks are held off (nothing re-enters what waits),
// except Escape, which cancels the work. A close asked for meanwhile is handled once the wait ends.
#pragma once
#include <functional>

namespace vcl {

// Runs the loop until done() is true. Escape calls cancel() once (the work should then end soon;
// the wait still lasts until done()). Returns false when the user cancelled.
bool WaitForWork(const std::function<bool()>& done, const std::function<void()>& cancel);

}  // namespace vcl
