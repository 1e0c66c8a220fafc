// The containers, shapes and pictures in one include: group boxes, radio groups, panels,
// bevels, shapes, images, scroll boxes, splitters and the colour box.
#pragma once
#include "platform/stdctrls/Bevel.h"
#include "platform/stdctrls/ColorBox.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/ScrollBox.h"
#include "platform/stdctrls/Shape.h"
#include "platform/stdctrls/Splitter.h"
