// What the showcase shows, written to a file for programs that drive its real window from
// outside (tests/support's X client): with VARNIX_DEMO_STATE=FILE in the environment, the
// window's run keeps FILE up to date with the grid page's state, one "name=value" a line (see
// ShowcaseStateText), rewritten whole a moment after it changed. With VARNIX_DEMO_STATE_ASKED=1
// as well, the state is read and written only when a file FILE.ask appears (which is then
// removed), so that the reading disturbs nothing between two looks. Without the variable
// nothing is written.
#pragma once
#include <string>

#include "ShowcaseForm.h"
#include "platform/ui/Timers.h"

namespace showcase {

// The grid page's state now: the current order and its place, the dataset's state, the
// navigator's enabled ends, the footer, the cell editor and its list, the filter form and its
// period list, the active form (an error box while one is open), the errors shown so far, the
// screen's cursor, the count of clicks and key releases handled, and the state of the trees
// page's categories.
std::string ShowcaseStateText(TShowcaseForm* form, vcl::Integer handledInput = 0);

class TShowcaseStateDump : public vcl::TComponent {
  VCL_CLASS(TShowcaseStateDump, vcl::TComponent)
 public:
  // Nil when the environment asks for no dump; else a dump of form's state into the file it
  // names, owned by form.
  static TShowcaseStateDump* FromEnvironment(TShowcaseForm* form);
  explicit TShowcaseStateDump(vcl::TComponent* owner) : vcl::TComponent(owner) {}
  ~TShowcaseStateDump() override;
  // Starts writing form's state into the file at path.
  void Start(TShowcaseForm* form, const std::string& path);

 private:
  void Tick(vcl::TObject* sender);

  TShowcaseForm* FForm = nullptr;
  std::string FPath;
  std::string FWritten;
  bool FOnRequest = false;
  vcl::TTimer* FTimer = nullptr;
  vcl::Integer FInput = 0;
};

}  // namespace showcase
