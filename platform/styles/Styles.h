// Themes and styles: element details, style services, the style manager and style hooks.
#pragma once
#include "platform/styles/DataStyleServices.h"
#include "platform/styles/ElementCatalog.h"
#include "platform/styles/StyleHooks.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/StyleServices.h"
#include "platform/styles/Themes.h"
