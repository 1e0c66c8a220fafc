/*
 * Provides the base style hook, which handles a control's messages ahead of it, and the engine
 * that attaches hooks to windowed controls. TCustomStyleEngine::HandleMessage receives each
 * message, finds the hook class registered for the nearest class in the control's ancestry, and
 * keeps one hook per control in FHooks, created on first use. The hook dispatches the message to
 * its handlers. Its WM_PAINT and WM_ERASEBKGND handlers paint through a temporary canvas and mark
 * the message handled so the control skips it. A busy count and TKeeper's free notifications let a
 * hook removed during its own handler live until that handler returns.
 */
#include "platform/styles/StyleHooks.h"

#include <memory>

#include "platform/styles/StyleManager.h"

namespace vcl {

// ---- TStyleHook --------------------------------------------------------------------------------

TStyleHook::TStyleHook(TWinControl* control) : TMessageObject(nullptr), FControl(control) {}

bool TStyleHook::HandleMessage(TMessage& message) {
  // Cleared before each dispatch, so a message with no handler that sets FHandled is reported as
  // unhandled and reaches the control.
  FHandled = false;
  Dispatch(message);
  return FHandled;
}

void TStyleHook::CallDefaultProc(TMessage& message) {
  // FDefaultMessage tells the engine that this exact message comes from the hook, so the engine
  // lets the control process it. The previous value is restored afterwards so nested default calls
  // keep working.
  TMessage* saved = FDefaultMessage;
  FDefaultMessage = &message;
  auto restore = Finally([&] { FDefaultMessage = saved; });
  FControl->Perform(message);
}

bool TStyleHook::MouseInControl() const { return MouseControl() == FControl; }

TRect TStyleHook::ClientRect() const { return FControl->ClientRect(); }

void TStyleHook::WithCanvas(HDC dc, const std::function<void(TCanvas*)>& paint) {
  TCanvas* canvas = TCanvas::Create();
  // The DC is detached before the canvas is freed, because the DC belongs to the caller or to
  // BeginPaint.
  auto release = Finally([&] {
    canvas->SetHandle(0);
    canvas->Free();
  });
  canvas->SetHandle(dc);
  // The control's font is set first, so text and measurements in Paint use it.
  canvas->SetFont(FControl->Font());
  paint(canvas);
}

void TStyleHook::PaintBackground(TCanvas* canvas) {
  // A control with ParentBackground lets the style draw the parent's background behind it. A solid
  // fill happens only when that is not asked for or the style reports failure.
  if (FControl->ParentBackground() && FControl->HandleAllocated() &&
      StyleServices()->DrawParentBackground(FControl->Handle(), canvas->Handle(), nullptr, false))
    return;
  TCustomStyleServices* style = StyleServices();
  const TColor color = FControl->StyleElements().Contains(seClient) ? style->GetStyleColor(scWindow)
                                                                   : style->GetSystemColor(FControl->Color());
  canvas->Brush()->SetColor(color);
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(ClientRect());
}

void TStyleHook::Paint(TCanvas*) {}

void TStyleHook::DrawControlText(TCanvas* canvas, const TThemedElementDetails& details, const String& text, TRect& r,
                                 Cardinal flags) {
  // With seFont in StyleElements clNone is passed; otherwise the control's font colour is passed.
  // The control's bidi flags are added to the caller's flags.
  const TColor color = FControl->StyleElements().Contains(seFont) ? clNone : FControl->Font()->Color();
  StyleServices()->DrawText(canvas->Handle(), details, text, r, FControl->DrawTextBiDiModeFlags(flags), color,
                            static_cast<Cardinal>(FControl->CurrentPPI()));
}

void TStyleHook::PaintMessage(TMessage& message) {
  if (!FControl->HandleAllocated()) return;
  const HWND window = FControl->Handle();
  // A DC may arrive in WParam. Only when it is zero does the hook open its own with BeginPaint,
  // and only then is EndPaint called, even if painting throws.
  HDC dc = static_cast<HDC>(message.WParam);
  TPaintStruct paint;
  const bool own = dc == 0;
  if (own) dc = BeginPaint(window, paint);
  if (!dc) return;
  auto end = Finally([&] {
    if (own) EndPaint(window, paint);
  });
  WithCanvas(dc, [&](TCanvas* canvas) {
    // The background must come first, because Paint draws over it.
    PaintBackground(canvas);
    Paint(canvas);
  });
  // Controls without windows of their own live in this window: paint them over the hook's work.
  FControl->PaintControls(dc, nullptr);
  // Result 0 is the WM_PAINT answer, and FHandled keeps the control from painting again.
  message.Result = 0;
  FHandled = true;
}

void TStyleHook::WMPaint(TMessage& message) {
  if (FOverridePaint) PaintMessage(message);
}

void TStyleHook::WMEraseBkgnd(TMessage& message) {
  // The background is painted with the control in WM_PAINT.
  if (!FOverrideEraseBkgnd) return;
  // Returning 1 reports the background as erased. With the message marked handled, the control
  // draws nothing between paints.
  message.Result = 1;
  FHandled = true;
}

TMouseTrackControlStyleHook::TMouseTrackControlStyleHook(TWinControl* control) : TStyleHook(control) {}

// A repaint is needed so that MouseInControl and Enabled, which hooks like the button hook read in
// Paint, show the new hot or disabled state.
void TMouseTrackControlStyleHook::CMMouseEnter(TMessage&) { Control()->Invalidate(); }
void TMouseTrackControlStyleHook::CMMouseLeave(TMessage&) { Control()->Invalidate(); }
void TMouseTrackControlStyleHook::CMEnabledChanged(TMessage&) { Control()->Invalidate(); }

// ---- The engine --------------------------------------------------------------------------------

// Watches the hooked controls for their destruction.
class TCustomStyleEngine::TKeeper : public TComponent {
  VCL_CLASS(TKeeper, TComponent)
 public:
  explicit TKeeper(TCustomStyleEngine* engine) : TComponent(nullptr), FEngine(engine) {}

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    TComponent::Notification(component, operation);
    // Only removals matter: a control being destroyed sends opRemove, and the engine drops its
    // hook.
    if (operation == opRemove) FEngine->ControlGoing(component);
  }

 private:
  TCustomStyleEngine* FEngine;
};

TCustomStyleEngine::TCustomStyleEngine() : FKeeper(TKeeper::Create(this)) {}

TCustomStyleEngine::~TCustomStyleEngine() {
  while (!FHooks.empty()) FreeHook(FHooks.begin()->first, false);
  FKeeper->Free();
}

void TCustomStyleEngine::RegisterStyleHook(TClass controlClass, TStyleHookClass hookClass) {
  // Registrations are only accepted for windowed control classes, and for hook classes that
  // descend from TStyleHook and can be created as one.
  if (!controlClass || !controlClass->InheritsFrom(TWinControl::StaticClass()))
    throw EStyleEngineException("Style hooks are registered for windowed control classes");
  if (!hookClass || !hookClass->InheritsFrom(TStyleHook::StaticClass()) || !hookClass->CanCreate<TStyleHook>())
    throw EStyleEngineException("\"" + (hookClass ? hookClass->ClassName() : String("nil")) +
                                "\" is not a style hook class");
  // Only an identical pair is refused, so one control class may carry several hook classes.
  for (const auto& [control, hook] : FRegistrations)
    if (control == controlClass && hook == hookClass)
      throw EStyleEngineException("Style hook class \"" + hookClass->ClassName() + "\" is already registered for \"" +
                                  controlClass->ClassName() + "\"");
  // Order matters: HookClassFor scans from the end, so the latest registration for a class wins.
  FRegistrations.emplace_back(controlClass, hookClass);
}

void TCustomStyleEngine::UnRegisterStyleHook(TClass controlClass, TStyleHookClass hookClass) {
  // Only the first matching pair is removed, and unregistering an unknown pair changes nothing in
  // FRegistrations.
  for (auto it = FRegistrations.begin(); it != FRegistrations.end(); ++it)
    if (it->first == controlClass && it->second == hookClass) {
      FRegistrations.erase(it);
      break;
    }
  // Hooks whose class no longer applies to their control go; the next message makes the right one.
  std::vector<TWinControl*> stale;
  for (const auto& [control, hook] : FHooks)
    if (hook->ClassType() != HookClassFor(control->ClassType())) stale.push_back(control);
  for (TWinControl* control : stale) FreeHook(control, false);
}

std::vector<TStyleHookClass> TCustomStyleEngine::RegisteredHooks(TClass controlClass) const {
  std::vector<TStyleHookClass> out;
  for (const auto& [control, hook] : FRegistrations)
    if (control == controlClass) out.push_back(hook);
  return out;
}

TStyleHookClass TCustomStyleEngine::HookClassFor(TClass controlClass) const {
  // The nearest class in the ancestry wins, and within it the latest registration. Example: hooks
  // A then B registered for a base class and none for a subclass gives B for the subclass.
  for (TClass c = controlClass; c; c = c->ClassParent())
    for (auto it = FRegistrations.rbegin(); it != FRegistrations.rend(); ++it)
      if (it->first == c) return it->second;
  return nullptr;
}

TStyleHook* TCustomStyleEngine::Hook(TWinControl* control) const {
  auto found = FHooks.find(control);
  return found != FHooks.end() ? found->second : nullptr;
}

void TCustomStyleEngine::FreeHook(TWinControl* control, bool controlGoing) {
  auto found = FHooks.find(control);
  if (found == FHooks.end()) return;
  TStyleHook* hook = found->second;
  // The entry is erased before any freeing, so Hook and HandleMessage no longer find this hook
  // even if its freeing is deferred.
  FHooks.erase(found);
  // When the control is going, it is itself delivering the notification, so removing it is
  // skipped.
  if (!controlGoing) control->RemoveFreeNotification(FKeeper);
  // A hook inside its own HandleMessage is only marked. The engine frees it when the busy count
  // drops to zero, and FControlGone records whether the control went too.
  if (hook->FBusy > 0) {
    // Freed when its handler returns.
    hook->FOrphaned = true;
    hook->FControlGone = controlGoing;
  } else {
    hook->Free();
  }
}

void TCustomStyleEngine::ControlGoing(TComponent* component) {
  // The component arrives as a TComponent, so pointers are compared over the map. The return is
  // required, because FreeHook erases the entry and the loop's iterator would be invalid.
  for (const auto& [control, hook] : FHooks)
    if (control == component) {
      FreeHook(control, true);
      return;
    }
}

bool TCustomStyleEngine::HandleMessage(TWinControl* control, TMessage& message) {
  // Without any registrations, or without a control, the engine stays out of the way.
  if (FRegistrations.empty() || !control) return false;
  TStyleHook* hook = Hook(control);
  // The hook passing the message on to the control itself.
  if (hook && hook->FDefaultMessage == &message) return false;
  // A control being destroyed never gets a new hook and its messages go straight to it.
  if (control->ComponentState().Contains(csDestroying)) return false;
  TStyleHookClass hookClass = HookClassFor(control->ClassType());
  // A registered hook class is dropped when no custom style applies. An existing hook is then
  // freed, and the system look returns.
  if (hookClass && !CustomStyleActiveFor(control)) hookClass = nullptr;
  if (hook && hook->ClassType() != hookClass) {
    FreeHook(control, false);
    hook = nullptr;
  }
  if (!hookClass) return false;
  if (!hook) {
    hook = hookClass->Create<TStyleHook>(control);
    FHooks[control] = hook;
    // The free notification lets TKeeper free the hook when the control is destroyed.
    control->FreeNotification(FKeeper);
  }
  // FBusy counts nested dispatches. FreeHook defers freeing while it is above zero.
  ++hook->FBusy;
  bool handled = false;
  try {
    handled = hook->HandleMessage(message);
  } catch (...) {
    // If a handler throws, a hook orphaned meanwhile is still freed before the exception goes on.
    if (--hook->FBusy == 0 && hook->FOrphaned) hook->Free();
    throw;
  }
  if (--hook->FBusy == 0 && hook->FOrphaned) {
    const bool gone = hook->FControlGone;
    hook->Free();
    if (gone) return true;  // the control went while its hook ran: nothing more may touch it
  }
  return handled;
}

TCustomStyleEngine* TStyleManager::Engine() {
  struct TFreeEngine {
    void operator()(TCustomStyleEngine* e) const { e->Free(); }
  };
  // Created on first call as a function-local static, and freed with Free at program exit.
  static std::unique_ptr<TCustomStyleEngine, TFreeEngine> engine(TCustomStyleEngine::Create());
  return engine.get();
}

bool StyleEngineHandleMessage(TWinControl* control, TMessage& message) {
  // Every control's messages pass through the single engine from TStyleManager::Engine.
  return TStyleManager::Engine()->HandleMessage(control, message);
}

}  // namespace vcl
