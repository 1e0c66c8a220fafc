// Themes and styles: the OS-facts profile, element details, style services, the style manager,
// style hooks and the test style service.
#pragma once
#include "platform/styles/DataStyleServices.h"
#include "platform/styles/ElementCatalog.h"
#include "platform/styles/PlatformFacts.h"
#include "platform/styles/StyleHooks.h"
#include "platform/styles/StyleManager.h"
#include "platform/styles/StyleServices.h"
#include "platform/styles/TestStyleService.h"
#include "platform/styles/Themes.h"
