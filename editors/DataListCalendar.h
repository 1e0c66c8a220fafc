#pragma once
#include "editors/VnDBDropDown.h"
