// Where a user clicks to close a form: its close box, at the right end of the caption bar.
#pragma once
#include "platform/ui/Forms.h"
#include "platform/ui/Windows.h"

namespace testsupport {

inline vcl::TPoint CloseBoxPoint(vcl::TCustomForm* form) {
  vcl::TRect window, client;
  vcl::GetWindowRect(form->Handle(), window);
  vcl::GetClientRectInWindow(form->Handle(), client);
  return vcl::TPoint(window.Left + client.Left + form->ClientWidth() - 4, window.Top + client.Top - 4);
}

}  // namespace testsupport
