// Inside the window layer: what the queue (MessageQueue.cpp) offers the other ui sources. Only
// the ui sources include this.
#pragma once
#include <functional>

#include "platform/ui/MessageQueue.h"

namespace vcl::queue_detail {

// WaitMessage for a message matching a filter (GetMessage's wait).
void WaitForMessage(HWND wnd, Cardinal filterMin, Cardinal filterMax);
// Releases every handle naming target (a TMessageObject being destroyed with handles left).
void ReleaseHandlesOf(TMessageObject* target);
// Whether a posted message that waits passes the test (looked at in queue order, none taken).
bool AnyPosted(const std::function<bool(const TMsg&)>& test);

}  // namespace vcl::queue_detail
