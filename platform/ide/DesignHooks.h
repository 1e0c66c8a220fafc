// What a design-time package adds to the form designer's own handling of a designed object:
// how a control of its classes meets the mouse on the form, and what an object of its classes
// needs before a design tool (the inspector, the form surface) changes it.
//
// Like the other registrations, each remembers its owner and goes when its package unloads; the
// hook of the nearest class up the object's chain answers.
#pragma once
#include <functional>

#include "platform/ide/DesignIntf.h"
#include "platform/ide/Registration.h"
#include "platform/ui/Controls.h"

namespace vcl {

// The mouse at a point of a designed control (client coordinates) that the control itself does
// not take at design time: true when the control is to take it, with the cursor it shows there.
// When press is true, the mouse went down: the hook makes the control ready for it first.
using TDesignHitTestHook =
    std::function<bool(IDesigner* designer, TControl* control, TPoint point, bool press, TCursor& cursor)>;
void RegisterDesignHitTest(TClass controlClass, TDesignHitTestHook hook);
bool HasDesignHitTest(TControl* control);
// False (cursor untouched) when no hook of the control's classes takes the point.
bool DesignHitTest(IDesigner* designer, TControl* control, TPoint point, bool press, TCursor& cursor);

// Runs before a design tool changes instance: true when it changed something itself (the tool
// tells the designer, as one step with its own change).
using TBeforeDesignChangeHook = std::function<bool(IDesigner* designer, TPersistent* instance)>;
void RegisterBeforeDesignChange(TClass instanceClass, TBeforeDesignChangeHook hook);
bool BeforeDesignChange(IDesigner* designer, TPersistent* instance);

// Whether the form file holds the object at all (a grid's columns that follow its dataset are not
// written): the inspector shows none of its values bold when not. True without a hook.
using TDesignWrittenHook = std::function<bool(TPersistent* instance)>;
void RegisterDesignWritten(TClass instanceClass, TDesignWrittenHook hook);
bool IsDesignWritten(TPersistent* instance);

// Inside the ide module: the hooks owner registered go.
void RemoveDesignHooksOf(TRegistrationOwner owner);

}  // namespace vcl
