// The published properties of the control classes, as the platform publishes them (most
// control properties are published by the concrete controls that want them).
#include "platform/rtl/Published.h"
#include "platform/ui/Control.h"
#include "platform/ui/WinControl.h"

namespace vcl {

using namespace published;

VCL_PUBLISHED(TMargins,
  property("Left", &TMargins::Left, &TMargins::SetLeft),
  property("Top", &TMargins::Top, &TMargins::SetTop),
  property("Right", &TMargins::Right, &TMargins::SetRight),
  property("Bottom", &TMargins::Bottom, &TMargins::SetBottom));

VCL_PUBLISHED(TSizeConstraints,
  property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).defaultValue(0),
  property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).defaultValue(0),
  property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).defaultValue(0),
  property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).defaultValue(0));

VCL_PUBLISHED(TControl,
  property("AlignWithMargins", &TControl::AlignWithMargins, &TControl::SetAlignWithMargins).defaultValue(false),
  property("Left", &TControl::Left, &TControl::SetLeft),
  property("Top", &TControl::Top, &TControl::SetTop),
  property("Width", &TControl::Width, &TControl::SetWidth),
  property("Height", &TControl::Height, &TControl::SetHeight),
  property("Cursor", &TControl::Cursor, &TControl::SetCursor).typeName("TCursor").defaultValue(crDefault),
  property("Hint", &TControl::Hint, &TControl::SetHint),
  property("HelpType", &TControl::HelpType, &TControl::SetHelpType).defaultValue(htContext),
  property("HelpKeyword", &TControl::HelpKeyword, &TControl::SetHelpKeyword),
  property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).defaultValue(0),
  property("Margins", &TControl::Margins, &TControl::SetMargins),
  property("ParentCustomHint", &TControl::ParentCustomHint, &TControl::SetParentCustomHint).defaultValue(true));

}  // namespace vcl
