#include "platform/rtl/Clock.h"
