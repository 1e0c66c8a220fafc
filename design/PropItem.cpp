// TPropItem: reflection over the path, hints, defaults, enabling and the handlers it binds.
#include "design/PropItem.h"

#include <algorithm>

#include "design/PropList.h"
#include "platform/gfx/GraphicsObjects.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ColorBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/UpDown.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/Windows.h"

using namespace vcl;

namespace IDEPropList {

// Hears of the freeing of the controls an item has bound handlers to.
class TPropItemWatch : public TComponent {
  VCL_CLASS(TPropItemWatch, TComponent)
 public:
  // The watch has no owner; the item's destructor frees it.
  TPropItemWatch(TPropItem* item) : TComponent(nullptr), FItem(item) {}

 protected:
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    // FreeNotification registers the watch, so opRemove arrives as a bound control is freed, and
    // the item drops its pointer to it.
    if (operation == opRemove && FItem) FItem->ControlFreed(component);
  }

 private:
  TPropItem* FItem;
};

namespace {
template <class E>
void Unbind(E& event, const void* object) {
  // Only handlers bound to this object are cleared; handlers bound by anything else stay in place.
  if (event.Assigned() && event.Object() == object) event = nullptr;
}
}  // namespace

// Each group of events is tested on its own, so a control can match several: a combo box is
// unbound as a TWinControl and again as a TCustomComboBox.
void UnbindHandlers(TControl* control, const void* object) {
  Unbind(control->OnClick, object);
  Unbind(control->OnDblClick, object);
  Unbind(control->OnContextPopup, object);
  if (auto* w = dynamic_cast<TWinControl*>(control)) {
    Unbind(w->OnExit, object);
    Unbind(w->OnKeyDown, object);
    Unbind(w->OnKeyPress, object);
  }
  if (auto* e = dynamic_cast<TCustomEdit*>(control)) Unbind(e->OnChange, object);
  if (auto* c = dynamic_cast<TCustomComboBox*>(control)) {
    Unbind(c->OnChange, object);
    Unbind(c->OnSelect, object);
    Unbind(c->OnDropDown, object);
    Unbind(c->OnCloseUp, object);
    Unbind(c->OnDrawItem, object);
  }
  if (auto* c = dynamic_cast<TCustomColorBox*>(control)) Unbind(c->OnGetColors, object);
  if (auto* u = dynamic_cast<TCustomUpDown*>(control)) {
    Unbind(u->OnClick, object);
    Unbind(u->OnChanging, object);
  }
}

// With before set, "Width (pixels)" and " *" give "Width * (pixels)"; a hint without " (", or
// before false, gets the mark at its end.
String InsertHintMark(const String& hint, const String& mark, bool before) {
  if (before) {
    const size_t at = hint.find(" (");
    if (at != String::npos) return hint.substr(0, at) + mark + hint.substr(at);
  }
  return hint + mark;
}

TPropItem::TPropItem(const String& propName, TWinControl* editControl)
    : FPropName(propName), FEditControl(editControl) {
  VCL_ASSERT(editControl != nullptr);
  // The watch must exist before BindControl, which registers it with the control.
  FWatch = TPropItemWatch::Create(this);
  BindControl(editControl);
}

void TPropItem::BeforeDestruction() {
  // Runs while the item still exists and before the destructor frees the watch, so controls that
  // outlive the item neither call its handlers nor notify a freed watch.
  for (TControl* control : FBound) {
    UnbindHandlers(control, this);
    control->RemoveFreeNotification(FWatch);
  }
  FBound.clear();
  inherited::BeforeDestruction();
}

TPropItem::~TPropItem() { vcl::Free(FWatch); }

void TPropItem::BindControl(TControl* control) {
  // Null and repeated controls are skipped, so each control is listed once and registered once.
  if (!control || std::find(FBound.begin(), FBound.end(), control) != FBound.end()) return;
  FBound.push_back(control);
  control->FreeNotification(FWatch);
}

void TPropItem::ControlFreed(TComponent* control) {
  // Dropping the freed control keeps BeforeDestruction from touching it; clearing FEditControl
  // makes each method that tests it skip the control.
  std::erase(FBound, control);
  if (control == FEditControl) FEditControl = nullptr;
}

String TPropItem::ItemName() const { return FEditControl ? FEditControl->Name() : String(); }

// Without a property list this answers false.
bool TPropItem::AllEnabled() const { return FPropList && FPropList->AllEnabled(); }

bool TPropItem::Enabled() const { return FEditControl && FEditControl->Enabled(); }

bool TPropItem::Visible() const { return FEditControl && FEditControl->Visible(); }

TLabel* TPropItem::CaptionLabel() const {
  if (!FEditControl || !FEditControl->Parent()) return nullptr;
  TWinControl* parent = FEditControl->Parent();
  // Answers the first sibling label whose FocusControl is the edit control.
  for (Integer i = 0; i < parent->ControlCount(); ++i)
    if (auto* label = dynamic_cast<TLabel*>(parent->Controls(i)); label && label->FocusControl() == FEditControl)
      return label;
  return nullptr;
}

// ---- Reflection over the path ------------------------------------------------------------------

TObject* TPropItem::ResolveProp(String& name) {
  VCL_ASSERT(FPropList != nullptr);
  // The name starts as FPropName and goes through PropInstance; the reflection calls then use the
  // instance it answers with that name.
  name = FPropName;
  return FPropList->PropInstance(name);
}

// Every write goes through here: a read-only property is shown and never written.
template <class Write>
void TPropItem::WriteProp(const Write& write) {
  // FPropReadOnly is only set by InitEditControl, so writes before that call are not skipped.
  if (FPropReadOnly) return;
  String name;
  TObject* instance = ResolveProp(name);
  // The list hears of the change after the target is resolved and before the value is written.
  FPropList->BeforeChange();
  write(instance, name);
}

PPropInfo TPropItem::GetPropInfo() {
  String name;
  TObject* instance = ResolveProp(name);
  PPropInfo prop = instance ? vcl::GetPropInfo(instance, name) : nullptr;
  // Both a nil instance and a missing property end here, so GetPropType, GetPropTypeName and the
  // other callers of GetPropInfo throw instead of answering.
  if (!prop) throw EPropertyError("Property " + FPropName + " does not exist");
  return prop;
}

TTypeKind TPropItem::GetPropType() { return GetPropInfo()->Kind(); }

bool TPropItem::IsStoredProp() {
  String name;
  TObject* instance = ResolveProp(name);
  return vcl::IsStoredProp(instance, name);
}

String TPropItem::GetEnumProp() {
  String name;
  TObject* instance = ResolveProp(name);
  return vcl::GetEnumProp(instance, name);
}

void TPropItem::SetEnumProp(const String& value) {
  WriteProp([&](TObject* instance, const String& name) { vcl::SetEnumProp(instance, name, value); });
}

Int64 TPropItem::GetOrdProp() {
  String name;
  TObject* instance = ResolveProp(name);
  return vcl::GetOrdProp(instance, name);
}

void TPropItem::SetOrdProp(Int64 value) {
  WriteProp([&](TObject* instance, const String& name) { vcl::SetOrdProp(instance, name, value); });
}

String TPropItem::GetStrProp() {
  String name;
  TObject* instance = ResolveProp(name);
  return vcl::GetStrProp(instance, name);
}

void TPropItem::SetStrProp(const String& value) {
  WriteProp([&](TObject* instance, const String& name) { vcl::SetStrProp(instance, name, value); });
}

TObject* TPropItem::GetObjectProp(TClass minClass) {
  String name;
  TObject* instance = ResolveProp(name);
  return vcl::GetObjectProp(instance, name, minClass);
}

void TPropItem::SetObjectProp(TObject* value) {
  WriteProp([&](TObject* instance, const String& name) { vcl::SetObjectProp(instance, name, value); });
}

TClass TPropItem::GetObjectPropClass() { return vcl::GetObjectPropClass(GetPropInfo()); }

String TPropItem::GetPropTypeName() { return GetPropInfo()->PropType()->Name; }

// ---- Values --------------------------------------------------------------------------------------

String TPropItem::GetPropText() {
  // An object property shows its component's Name, or its class name when the object is not a
  // component, and empty text for nil.
  if (GetPropType() == tkClass) {
    TObject* object = GetObjectProp();
    if (!object) return String();
    if (auto* component = dynamic_cast<TComponent*>(object)) return component->Name();
    return object->ClassName();
  }
  return GetStrProp();
}

void TPropItem::SetPropText(const String& value) {
  SetStrProp(value);
}

// Keeps the low 32 bits as a signed value: an ordinal of 4294967295 reads as -1.
Integer TPropItem::GetPropValue() { return static_cast<Integer>(static_cast<uint32_t>(GetOrdProp())); }

void TPropItem::SetPropValue(Integer value) {
  // Sets and unsigned types take the value's bits, not its sign.
  PPropInfo prop = GetPropInfo();
  // A set, or an ordinal type whose lowest value is not negative, takes -1 as 4294967295 rather
  // than as a negative Int64.
  const bool bits = prop->Kind() == tkSet || prop->PropType()->MinValue >= 0;
  SetOrdProp(bits ? static_cast<Int64>(static_cast<uint32_t>(value)) : static_cast<Int64>(value));
}

String TPropItem::GetEditHint() { return String(); }

String TPropItem::GetMainHint() {
  // Gives text of the form " property Width: Integer", with " (ReadOnly)" added for a read-only
  // property.
  String hint = " property " + FPropList->GetHintPropName(FPropName) + ": " + GetPropTypeName();
  if (FPropReadOnly) hint += " (ReadOnly)";
  return hint;
}

std::optional<Integer> TPropItem::PropDefault() {
  PPropInfo prop = GetPropInfo();
  // Only ordinal properties with a declared default have one; any other property answers nullopt.
  if (!prop->HasDefault() || !(tkOrdinals.Contains(prop->Kind()))) return std::nullopt;
  return static_cast<Integer>(static_cast<uint32_t>(prop->Default().AsInt64()));
}

Integer TPropItem::GetPropDefault() { return PropDefault().value_or(NoDefault); }

bool TPropItem::GetPropReadOnly() { return !GetPropInfo()->IsWritable(); }

bool TPropItem::IsDefault() {
  switch (GetPropType()) {
    case tkInteger:
    case tkEnumeration: {
      const std::optional<Integer> declared = PropDefault();
      if (declared) return GetPropValue() == *declared;
      // Without a declared default, an ordinal counts as default when it is read-only or not
      // stored.
      return FPropReadOnly || !IsStoredProp();
    }
    case tkClass:
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      // Strings and objects count as default when their text is empty, even if they are stored.
      return GetPropText().empty() || FPropReadOnly || !IsStoredProp();
    default:
      // Other kinds always count as default.
      return true;
  }
}

// ---- Control -------------------------------------------------------------------------------------

void TPropItem::SetDefault(bool isDefault) {
  if (!FEditControl) return;
  // Every control of this platform has its font, published or not.
  TFont* font = FEditControl->Font();
  if (!font) return;
  // A value that differs from its default shows in bold.
  font->SetStyle(isDefault ? TFontStyles{} : TFontStyles{fsBold});
  if (!isDefault)
    if (auto* combo = dynamic_cast<TCustomComboBox*>(FEditControl);
        combo && combo->Style() == csDropDown && !combo->Focused())
      combo->SetSelLength(0);
}

void TPropItem::SetEnabled(bool value) {
  if (!FEditControl) return;
  // While the whole list is enabled, the control stays enabled whatever value asks for; the
  // caption label and child controls follow the same state.
  const bool state = AllEnabled() || value;
  FEditControl->SetEnabled(state);
  if (TLabel* label = CaptionLabel()) label->SetEnabled(state);
  for (Integer i = 0; i < FEditControl->ControlCount(); ++i) FEditControl->Controls(i)->SetEnabled(state);
}

void TPropItem::SetVisible(bool value) {
  if (!FEditControl) return;
  FEditControl->SetVisible(value);
  if (TLabel* label = CaptionLabel()) label->SetVisible(value);
  for (Integer i = 0; i < FEditControl->ControlCount(); ++i) {
    TControl* child = FEditControl->Controls(i);
    // A combo box's drop-down list is its child but a window of its own: it shows only while
    // the list is open.
    if (auto* popup = dynamic_cast<TWinControl*>(child);
        popup && popup->HandleAllocated() && !(GetWindowLong(popup->Handle(), GWL_STYLE) & WS_CHILD))
      continue;
    child->SetVisible(value);
  }
}

void TPropItem::InitEditControl() {
  // Read-only state is fixed before the hints because GetMainHint adds " (ReadOnly)" from it, and
  // WriteProp checks it on every write.
  FPropReadOnly = GetPropReadOnly();
  FEditControl->SetHint(GetMainHint() + GetEditHint());
  // The label gets only the main hint; the edit control also gets GetEditHint, which adds nothing
  // here.
  if (TLabel* label = CaptionLabel()) label->SetHint(GetMainHint());
}

void TPropItem::LoadEditControl() {}

bool TPropItem::TrySave(const std::function<void()>& save) {
  // EAbort passes through unchanged; any other Exception reloads the control, shows its message
  // and answers false, so callers can tell a failed save from a good one.
  try {
    save();
    return true;
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    // The control shows the value the property kept before the box takes the focus.
    if (FEditControl && FPropList && FPropList->Instance()) LoadEditControl();
    ShowPropertyError(e.Message());
    return false;
  }
}

void ShowPropertyError(const String& message) { MessageDlg(message, mtError, {mbOK}, 0); }

void TPropItem::SaveEditControl() {}

}  // namespace IDEPropList
