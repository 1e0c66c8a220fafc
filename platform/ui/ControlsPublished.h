// The catalogue of the published properties that controls have in common: the properties of
// TControl and TWinControl with the platform's defaults and stored rules (Color, Font,
// ShowHint, BiDiMode, Ctl3D and DoubleBuffered are stored only while their Parent* twin is
// off; Anchors only where they differ from what the alignment gives). A control class names
// the ones it publishes, in its own order, and changes a default where its own differs:
//
//   VCL_PUBLISHED(TSampleBox,
//     common({"Align", "Anchors", "Caption", "Color"}),
//     property("Frame", &TSampleBox::Frame, &TSampleBox::SetFrame).defaultValue(true),
//     common("ParentColor").defaultValue(false),
//     common({"TabOrder", "OnClick"}));
//
// Every lookup hands out fresh entries: a changed default stays with the class that made it.
// An unknown name raises EPropertyError when the class registers, and so does a TWinControl
// property named by a class that is not windowed.
#pragma once
#include <initializer_list>

#include "platform/rtl/Published.h"

namespace vcl::published {

TCatalogueProperties common(const char* name);
TCatalogueProperties common(std::initializer_list<const char*> names);

}  // namespace vcl::published
