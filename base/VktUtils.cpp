#include "base/VktUtils.h"
