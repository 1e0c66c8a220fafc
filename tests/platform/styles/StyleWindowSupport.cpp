/*
 * Answers once per process whether hooks registered with the style engine reach the window layer.
 * It registers a hook class for a probe control and makes a probe test style the active services.
 * It then sends the probe a private message and reports whether the hook saw it. Everything set up
 * is undone in reverse order before the answer is kept.
 */
#include "StyleWindowSupport.h"

namespace styletest {

namespace {

class TWiringProbe : public TWinControl {
  VCL_CLASS(TWiringProbe, TWinControl)
 public:
  explicit TWiringProbe(TComponent* owner) : TWinControl(owner) {}
};

class TWiringHook : public TStyleHook {
  VCL_CLASS(TWiringHook, TStyleHook)
 public:
  explicit TWiringHook(TWinControl* control) : TStyleHook(control) {}
  inline static bool Seen = false;

 protected:
  VCL_MESSAGE(WM_USER + 61, WMProbe, TMessage)
};
void TWiringHook::WMProbe(TMessage&) { Seen = true; }

}  // namespace

bool EngineWiredIntoWindowLayer() {
  // The lambda runs only on the first call; later calls return the stored result.
  static const bool wired = [] {
    TCustomStyleEngine* engine = TStyleManager::Engine();
    engine->RegisterStyleHook(TWiringProbe::StaticClass(), TWiringHook::StaticClass());
    TTestStyleServices* probeStyle = TTestStyleServices::Create("probe");
    probeStyle->SetCustomStyleActive(true);
    TCustomStyleServices* previous = style_detail::SetServicesOverride(probeStyle);
    TWiringProbe* probe = TWiringProbe::Create(nullptr);
    probe->Perform(WM_USER + 61);
    probe->Free();
    style_detail::SetServicesOverride(previous);
    probeStyle->Free();
    engine->UnRegisterStyleHook(TWiringProbe::StaticClass(), TWiringHook::StaticClass());
    return TWiringHook::Seen;
  }();
  return wired;
}

}  // namespace styletest
