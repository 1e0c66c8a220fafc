#include "ComponentsText.h"

#include <algorithm>

#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Forms.h"

using namespace vcl;

namespace vnide {

namespace {

// What the text's components are read into. It lets them go without telling the others: the base
// would pass the notice of each one leaving on to the rest, which clear their references to it.
class TReadHolder : public TComponent {
  VCL_CLASS(TReadHolder, TComponent)
 public:
  using TComponent::TComponent;

  std::vector<TComponent*> HandOver() {
    std::vector<TComponent*> components;
    FHandingOver = true;
    auto done = Finally([this] { FHandingOver = false; });
    while (ComponentCount() > 0) {
      components.push_back(Components(0));
      RemoveComponent(components.back());
    }
    return components;
  }

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    if (FHandingOver && operation == opRemove) return;
    inherited::Notification(component, operation);
  }

 private:
  bool FHandingOver = false;
};

bool InsideOneOf(TComponent* component, const std::vector<TComponent*>& components) {
  auto* control = dynamic_cast<TControl*>(component);
  for (TControl* parent = control ? control->Parent() : nullptr; parent; parent = parent->Parent())
    if (std::find(components.begin(), components.end(), parent) != components.end()) return true;
  return false;
}

}  // namespace

String ComponentsToText(TComponent* root, const std::vector<TComponent*>& components) {
  TStringStream stream;
  TWriter writer(&stream);
  // Named and nested as in the root's file: the root decides which components a block holds.
  writer.SetLookupRoot(root);
  for (TComponent* c : components)
    if (c != root && !InsideOneOf(c, components)) writer.WriteComponent(c);
  writer.FlushBuffer();
  String text = stream.DataString();
  // Each block starts on a line of its own; the list starts with the first block's.
  if (text.starts_with(sLineBreak)) text.erase(0, String(sLineBreak).size());
  return text.empty() ? text : text + sLineBreak;
}

std::vector<TComponent*> ReadComponentsText(TComponent* root, const String& text,
                                           std::vector<TReader::TUnresolvedReference>* unresolved) {
  // Owned by root while the text is read: a reference looks among the holder's components first,
  // then among its owner's. The holder's line is the text's first, so that a fault names the
  // text's own line.
  TComponent* holder = TReadHolder::Create(root);
  auto freeHolder = Finally([&holder] { vcl::Free(holder); });
  TStringStream stream;
  TReader reader(&stream, "object TComponent " + text + sLineBreak + "end" + sLineBreak);
  reader.ReadRootComponent(holder);
  if (unresolved) *unresolved = reader.UnresolvedProperties();
  // A form goes on no form: such text is refused whole (the holder takes what was read along).
  for (Integer i = 0; i < holder->ComponentCount(); ++i)
    if (Is<TCustomForm>(holder->Components(i)))
      throw EInvalidOperation("A form cannot be pasted onto a form: " + holder->Components(i)->Name());
  return static_cast<TReadHolder*>(holder)->HandOver();
}

}  // namespace vnide
