// How controls and forms stream their children in form files: a control's block sits inside
// its parent's, and a form lists its controls and then the components it owns that have no
// parent (data sources, timers, menus).
#include "platform/rtl/FormFiles.h"
#include "platform/ui/Forms.h"

namespace vcl {
namespace {

using TChildProc = std::function<void(TComponent*)>;

bool IsStreamedChild(TComponent* component, TComponent* root) {
  return component->Owner() == root && !component->ComponentStyle().Contains(csSubComponent);
}

// The child controls the root owns, in z-order.
void GetChildControls(TComponent* component, TComponent* root, const TChildProc& proc) {
  auto* control = static_cast<TWinControl*>(component);
  for (Integer i = 0; i < control->ControlCount(); ++i)
    if (TControl* child = control->Controls(i); IsStreamedChild(child, root)) proc(child);
}

void GetFormChildren(TComponent* component, TComponent* root, const TChildProc& proc) {
  GetChildControls(component, root, proc);
  if (component != root) return;
  for (Integer i = 0; i < root->ComponentCount(); ++i) {
    TComponent* owned = root->Components(i);
    if (!dynamic_cast<TControl*>(owned) && IsStreamedChild(owned, root)) proc(owned);
  }
}

// A control read inside a windowed control takes it as its parent.
void SetControlParent(TComponent* child, TComponent* parent) {
  auto* control = static_cast<TControl*>(child);
  if (auto* windowed = dynamic_cast<TWinControl*>(parent)) {
    control->SetParent(windowed);
    return;
  }
  if (dynamic_cast<TControl*>(parent))
    throw EFilerError("Control " + child->Name() + " cannot sit inside " + parent->ClassName() + ", which holds no controls");
}

// Over the Loaded calls of a batch of read components, each windowed control holds the
// alignment of its children, so that it aligns them once and not once per child.
void HoldAlignment(const std::vector<TComponent*>& components, bool begin) {
  if (begin) {
    for (TComponent* c : components)
      if (auto* w = dynamic_cast<TWinControl*>(c)) w->DisableAlign();
    return;
  }
  std::exception_ptr failure;
  for (auto it = components.rbegin(); it != components.rend(); ++it)
    if (auto* w = dynamic_cast<TWinControl*>(*it)) {
      try {
        w->EnableAlign();
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
  if (failure) std::rethrow_exception(failure);
}

const bool controlStreamingRegistered = [] {
  SetLoadedBatchHook(HoldAlignment);
  TStreamingHooks controlHooks;
  controlHooks.SetParentComponent = SetControlParent;
  RegisterStreamingHooks(TControl::StaticClass(), controlHooks);
  TStreamingHooks windowedHooks;
  windowedHooks.GetChildren = GetChildControls;
  RegisterStreamingHooks(TWinControl::StaticClass(), windowedHooks);
  TStreamingHooks formHooks;
  formHooks.GetChildren = GetFormChildren;
  RegisterStreamingHooks(TCustomForm::StaticClass(), formHooks);
  return true;
}();

}  // namespace
}  // namespace vcl
