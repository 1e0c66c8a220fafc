// The splash window shown while the design-time packages load: the host's title and a line per
// entry the packages added (their bitmap and caption), the newest at the bottom.
#pragma once
#include "platform/ui/Forms.h"

namespace vnide {

class TSplashForm : public vcl::TForm {
  VCL_CLASS(TSplashForm, vcl::TForm)
 public:
  explicit TSplashForm(vcl::TComponent* owner);
  // Shows the entries the packages added so far.
  void Refresh();
  // How many entry lines it shows.
  vcl::Integer LineCount() const { return FLines; }

 protected:
  void Paint() override;

 private:
  vcl::Integer FLines = 0;
};

}  // namespace vnide
