// What the tests of the showcase form start and end with: a clean desktop, the form shown on it,
// and the desktop left clean again for the next test.
#pragma once
#include "demo/showcase/ShowcaseForm.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageQueue.h"

namespace showcasetest {

// No windows, posted messages or input state left from before.
inline void CleanDesktop() {
  vcl::Desktop().Reset();
  vcl::DiscardPostedMessages();
  vcl::Input.Reset();
}

// A new form, shown at its own size; its messages not yet pumped.
inline showcase::TShowcaseForm* ShowNewForm() {
  auto* form = vcl::CreateNew<showcase::TShowcaseForm>(nullptr);
  form->SetBounds(0, 0, form->Width(), form->Height());
  form->Show();
  return form;
}

// Frees the form (nil allowed) and leaves the system style and a clean desktop behind it.
inline void FreeShownForm(showcase::TShowcaseForm* form) {
  vcl::Free(form);
  vcl::TStyleManager::SetStyle(vcl::TStyleManager::SystemStyleName);
  vcl::Input.Reset();
  vcl::DiscardPostedMessages();
  vcl::Desktop().Reset();
}

}  // namespace showcasetest
