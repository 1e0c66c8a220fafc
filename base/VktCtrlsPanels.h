// Unit VktCtrls, panel part: the pack's panel. A gradient or the active style's panel colour
// is painted while the background is erased; it is always double-buffered, draws its bevels and
// caption itself, and repaints the children that show its background when it is invalidated.
#pragma once
#include "base/VktGraph.h"
#include "platform/stdctrls/Panel.h"

namespace VktCtrls {
using namespace vcl;
using VktGraph::TVkGradient;

// The owned gradient is made during construction, so that descendants' constructors may set it
// up; the factory of the finished object (a descendant may override it) then has its say: a
// gradient of another class takes the place and the settings of the first.
inline void TakeFactoryGradient(TVkGradient*& gradient, TVkGradient* made) {
  if (made->ClassType() == gradient->ClassType()) {
    made->Free();
    return;
  }
  made->Assign(gradient);
  made->OnChange = gradient->OnChange;
  gradient->Free();
  gradient = made;
}

class TVkCustomPanel : public TCustomPanel {
  VCL_CLASS(TVkCustomPanel, TCustomPanel)
 public:
  explicit TVkCustomPanel(TComponent* owner);
  ~TVkCustomPanel() override;
  void AfterConstruction() override;

  TVkGradient* Gradient() const { return FGradient; }
  // Takes over the settings of value (and repaints when they differ).
  void SetGradient(TVkGradient* value);

 protected:
  virtual TVkGradient* CreateGradient();
  // Bevels, border and caption; the background is the erase's.
  void Paint() override;
  bool Styled();

  VCL_MESSAGE(CM_INVALIDATE, CMInvalidate, TCMInvalidate)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_WINDOWPOSCHANGED, WMWindowPosChanged, TWMWindowPosChanged)

 private:
  void GradientChanged(TObject* sender);
  void PaintBackground(HDC dc);
  // Whether a child keeps its place relative to the top-left corner in the resize under way
  // (so the background behind it changes).
  bool KeepsItsPlace(TControl* child) const;

  TVkGradient* FGradient = nullptr;
  // While a window position change is handled: 1 the width changes, 2 the height, 3 both.
  Byte FPosChanged = 0;
};

class TVkPanel : public TVkCustomPanel {
  VCL_CLASS(TVkPanel, TVkCustomPanel)
 public:
  using TVkCustomPanel::TVkCustomPanel;
};

}  // namespace VktCtrls
