// The editors of object properties: sub-objects, component references, collections and fonts.
#include "platform/gfx/GraphicsObjects.h"
#include "platform/ide/PropertyEditors.h"
#include "platform/rtl/Collections.h"
#include "platform/ui/Dialogs.h"

namespace vcl {

namespace {

// Function-local static that holds the collection-editor callback. It stays empty until
// SetShowCollectionEditorProc stores one, and Edit checks for it before calling.
TShowCollectionEditorProc& ShowCollectionEditor() {
  static TShowCollectionEditorProc proc;
  return proc;
}

// The editor class that TCollectionProperty::Edit passes on. It is nullptr until
// SetDefaultCollectionEditorClass sets it, and Edit raises while it is unset.
TClass& DefaultCollectionEditorClass() {
  static TClass cls = nullptr;
  return cls;
}

// The component that holds a persistent: itself, or the first component up its owner chain.
TComponent* HoldingComponent(TPersistent* instance) {
  // steps stops the walk after 256 owners, so a cyclic owner chain ends with nullptr rather than
  // looping forever.
  int steps = 0;
  for (TPersistent* p = instance; p && steps < 256; p = p->GetOwner(), ++steps)
    if (auto* component = dynamic_cast<TComponent*>(p)) return component;
  return nullptr;
}

}  // namespace

// ---- Sub-objects -----------------------------------------------------------------------------

String TClassProperty::GetValue() {
  // ClassType may be nullptr, and then the type's own name is shown in parentheses instead of a
  // class name.
  TClass cls = GetPropType()->ClassType;
  return "(" + (cls ? cls->ClassName() : GetPropType()->Name) + ")";
}

void TClassProperty::GetProperties(const TGetPropProc& proc) {
  TDesignerSelections objects;
  for (Integer i = 0; i < PropCount(); ++i) {
    auto* object = dynamic_cast<TPersistent*>(GetObjValueAt(i));
    // Returns without calling proc at all. A selection that mixes objects with and without a
    // sub-object therefore shows no sub-properties.
    if (!object) return;  // one object without it: no common sub-properties
    objects.Add(object);
  }
  GetComponentProperties(objects, tkProperties, Designer(), proc);
}

// ---- Component references --------------------------------------------------------------------

bool TComponentProperty::AllEqual() {
  return AllSame([this](Integer i) { return GetObjValueAt(i); });
}

String TComponentProperty::GetValue() {
  auto* component = dynamic_cast<TComponent*>(GetObjValue());
  if (!component) return String();
  return Designer() ? Designer()->GetComponentName(component) : component->Name();
}

void TComponentProperty::GetValues(const TGetStrProc& proc) {
  if (!Designer() || !proc) return;
  // The form is no value of its own references (it is not its own ActiveControl).
  TComponent* root = Designer()->GetRoot();
  bool ofRoot = false;
  // ofRoot is true when any edited object is the root. With no root it stays false, so the lambda
  // never reads root->Name() through a null root.
  for (Integer i = 0; i < PropCount(); ++i) ofRoot = ofRoot || (root && GetComponent(i) == root);
  Designer()->GetComponentNames(GetPropType()->ClassType, [&](const String& name) {
    if (!ofRoot || !SameText(name, root->Name())) proc(name);
  });
}

void TComponentProperty::SetValue(const String& value) {
  const String name = Trim(value);
  // An empty or all-blank text clears the reference.
  if (name.empty()) {
    SetObjValue(nullptr);
    return;
  }
  TComponent* component = Designer() ? Designer()->GetComponent(name) : nullptr;
  TClass cls = GetPropType()->ClassType;
  // Without a designer no name resolves. A name the designer does not know, or a component outside
  // the property's class, goes to InvalidValue. A nullptr ClassType accepts any component.
  if (!component || (cls && !component->InheritsFrom(cls))) InvalidValue(value);
  SetObjValue(component);
}

// ---- Collections -----------------------------------------------------------------------------

void SetShowCollectionEditorProc(TShowCollectionEditorProc proc) { ShowCollectionEditor() = std::move(proc); }
void SetDefaultCollectionEditorClass(TClass editorClass) { DefaultCollectionEditorClass() = editorClass; }

TClass TCollectionProperty::GetEditorClass() { return DefaultCollectionEditorClass(); }

void TCollectionProperty::Edit() {
  auto* collection = As<TCollection>(GetObjValue());
  TClass editorClass = GetEditorClass();
  // Raises when the value is no TCollection, no editor class is set or no callback is stored.
  if (!collection || !editorClass || !ShowCollectionEditor())
    throw EPropertyError("No collection editor is available for " + GetName());
  // Passes the component holding the first edited object, which may be an owner further up when
  // the edited object is not a component itself.
  ShowCollectionEditor()(Designer(), editorClass, HoldingComponent(GetComponent(0)), collection, GetName(),
                         GetColOptions());
}

// ---- Fonts -----------------------------------------------------------------------------------

void TFontProperty::Edit() {
  auto* dialog = TFontDialog::Create(nullptr);
  // Finally frees the dialog on every exit, including when Execute or SetObjValue throws.
  auto freeDialog = Finally([&] { dialog->Free(); });
  // The dialog starts from the current font only when the value really is a TFont.
  if (auto* font = dynamic_cast<TFont*>(GetObjValue())) dialog->SetFont(font);
  // A cancelled dialog leaves the property unchanged.
  if (dialog->Execute()) SetObjValue(dialog->Font());
}

}  // namespace vcl
