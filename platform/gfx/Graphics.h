// The graphics module in one include: geometry, colours, fonts, pens and brushes, device
// contexts, text metrics and the canvas, the images, image lists and resources, and the
// OS-facts profile.
#pragma once
#include "platform/gfx/BufferDC.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Colors.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/GraphicsObjects.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/gfx/Regions.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/gfx/Images.h"
#include "platform/gfx/ImageList.h"
#include "platform/gfx/Resources.h"
