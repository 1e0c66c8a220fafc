// Inside the window layer: what the queue (MessageQueue.cpp) offers the other ui sources. Only
// the ui sources include this.
#pragma once
#include "platform/ui/MessageQueue.h"

namespace vcl::queue_detail {

// WaitMessage for a message matching a filter (GetMessage's wait).
void WaitForMessage(HWND wnd, Cardinal filterMin, Cardinal filterMax);
// Releases every handle naming target (a TMessageObject being destroyed with handles left).
void ReleaseHandlesOf(TMessageObject* target);

}  // namespace vcl::queue_detail
