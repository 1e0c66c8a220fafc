// Unit VnDBFilter: the column filters end users set from a grid title. Each topic has a header
// of its own; this one brings them all.
#pragma once
#include "tools/VnDBFilterData.h"
#include "tools/VnDBFilterList.h"
#include "tools/VnDBFilterForm.h"
