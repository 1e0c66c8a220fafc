// The class a designed form is saved under. A program loads its stored form by its own form
// class ("object OrdersForm: TOrdersForm"), a class the host does not have: the host designs
// every form as a TForm and writes the form's class name back on saving - the class the file
// had, or "T" and the form's name for a new or renamed form, as the program declares it.
#pragma once
#include "platform/rtl/Types.h"

namespace vnide {

struct TFormFileRoot {
  vcl::String Name;       // "" when the text starts with no root line
  vcl::String ClassName;
};

// The root of a form file's text (the first "object Name: TClass" line).
TFormFileRoot ReadFormFileRoot(const vcl::String& text);
// The text with the root's class replaced, for reading into a host-made form (a text without
// an "object" root line comes back as it was: the reader then says what is wrong).
vcl::String WithRootClass(vcl::String text, const vcl::String& className);
// The class to save a form of this name under: the file's when the name is the file's, else
// "T" and the name.
vcl::String FormClassFor(const vcl::String& formName, const TFormFileRoot& fileRoot);

}  // namespace vnide
