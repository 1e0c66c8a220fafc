// Answers modal forms in tests: the hook runs whenever a modal loop would wait, and clicks or
// types as a user would; the previous hook comes back at the end of the scope.
#pragma once
#include "platform/ui/Forms.h"

namespace uitest {

struct TFormModalScript {
  explicit TFormModalScript(vcl::TModalIdleHook hook) : FOld(vcl::SetModalIdleHook(std::move(hook))) {}
  ~TFormModalScript() { vcl::SetModalIdleHook(std::move(FOld)); }
  TFormModalScript(const TFormModalScript&) = delete;
  TFormModalScript& operator=(const TFormModalScript&) = delete;
  vcl::TModalIdleHook FOld;
};

}  // namespace uitest
