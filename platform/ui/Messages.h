// Messages: numbers, TMessage and its typed views, and per-class dispatch (VCL_MESSAGE,
// Dispatch, Inherited, DefaultHandler) on TMessageObject. The queue is in MessageQueue.h.
#pragma once
#include "platform/ui/Keys.h"
#include "platform/ui/MessageDispatch.h"
#include "platform/ui/MessageNumbers.h"
#include "platform/ui/MessageRecords.h"
