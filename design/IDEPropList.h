// Unit IDEPropList: the property-list framework of the designer windows, in one include.
#pragma once
// GridPropLists
#include "design/PropItemsCheck.h"
#include "design/PropItemsColor.h"
#include "design/PropItemsEdit.h"
#include "design/PropItemsList.h"
#include "design/PropList.h"
#include "design/PropListHost.h"
