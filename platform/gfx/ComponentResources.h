// Stored forms: form files embedded as resources and read into components.
//
// A class's stored form is the RCDATA resource named after the class (TFILTERFORM for
// TFilterForm; lookups ignore case), embedded from a form file (cmake/Resources.cmake). A form
// class that inherits another stored form keeps only its differences in its own file
// ("inherited Name: TClass" blocks for the ancestor's components, "object" blocks for new ones);
// InitInheritedComponent reads the farthest ancestor's file first and each descendant's over it.
#pragma once
#include "platform/gfx/Resources.h"
#include "platform/rtl/Component.h"

namespace vcl {

// Reads the resource resName of the module (AllModules: the first module that has it) into
// component; false when there is no such resource. A damaged form file raises EReadError.
bool InternalReadComponentRes(const String& resName, HINSTANCE instance, TComponent* component);

// Reads the resource into instance (nil: a new component of the class the resource names, made
// through the class registry) and returns it; raises EResNotFound when there is none.
TComponent* ReadComponentRes(const String& resName, TComponent* instance);

// Reads the stored forms of instance's class and its ancestors below rootAncestor (and below
// TComponent), the farthest ancestor first, into instance. Components get csLoading before the
// first file and Loaded once, after the last (unless instance is being loaded already, when the
// enclosing read calls it). False when none of those classes has a stored form.
bool InitInheritedComponent(TComponent* instance, TClass rootAncestor);

}  // namespace vcl
