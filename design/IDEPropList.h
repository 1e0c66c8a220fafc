// Unit IDEPropList: the property-list framework of the designer windows, in one include.
#pragma once
#include "design/GridPropLists.h"
#include "design/PropItemsCheck.h"
#include "design/PropItemsColor.h"
#include "design/PropItemsEdit.h"
#include "design/PropItemsList.h"
#include "design/PropList.h"
#include "design/PropListHost.h"
