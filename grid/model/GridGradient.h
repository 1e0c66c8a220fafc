// Unit VnDBGrids: the grid's gradient settings (Gradient), the button gradient of the pack.
#pragma once
#include "base/VktGraphGradient.h"

namespace VnDBGrids {

class TVnDBGridGradient : public VktGraph::TVkGradientButton {
  VCL_CLASS(TVnDBGridGradient, VktGraph::TVkGradientButton)
 public:
  using VktGraph::TVkGradientButton::TVkGradientButton;
};

}  // namespace VnDBGrids
