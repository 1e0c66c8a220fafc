// Unit VktGraph: the gradient painter and the theme, style and Windows-version tests that the
// pack's painting code shares.
#pragma once
#include "base/VktGraphThemes.h"
#include "base/VktGraphGradient.h"
