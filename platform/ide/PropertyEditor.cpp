// The property editor base: entries, typed access over every selected object, and making the
// editors of a selection.
#include <string>

#include "platform/db/DataSet.h"
#include "platform/ide/PropertyEditors.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/Lists.h"

namespace vcl {

// Reserves one entry per selected object. Entries stay empty until SetPropEntry fills them, and
// Entry asserts that they are filled.
TPropertyEditor::TPropertyEditor(IDesigner* designer, Integer propCount) : FDesigner(designer) {
  VCL_ASSERT(propCount > 0);
  FEntries.resize(static_cast<size_t>(propCount));
}

// Out-of-range indexes throw EListError instead of growing the vector.
void TPropertyEditor::SetPropEntry(Integer index, TPersistent* instance, PPropInfo prop) {
  if (index < 0 || index >= PropCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  FEntries[static_cast<size_t>(index)] = {instance, prop};
}

const TPropertyEditor::TEntry& TPropertyEditor::Entry(Integer index) const {
  if (index < 0 || index >= PropCount())
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  const TEntry& entry = FEntries[static_cast<size_t>(index)];
  VCL_ASSERT(entry.Instance && entry.Prop);
  return entry;
}

TPropertyAttributes TPropertyEditor::Attributes() {
  TPropertyAttributes attributes = GetAttributes();
  // Read-only is added when any selected object's property cannot be written, whatever
  // GetAttributes says.
  if (!IsWritable()) attributes.Include(paReadOnly);
  return attributes;
}

void TPropertyEditor::Edit() {
  // A double click on a listed value steps to the next one, round to the first.
  if (!GetAttributes().Contains(paValueList) || !IsWritable()) return;
  std::vector<String> values;
  GetValues([&](const String& value) { values.push_back(value); });
  if (values.empty()) return;
  const String current = GetValue();
  // For example, with values A, B, C and current C, i = 2 gives next = 0, so A is set. A current
  // value missing from the list also gives the first value.
  size_t next = 0;
  for (size_t i = 0; i < values.size(); ++i)
    if (SameText(values[i], current)) {
      next = (i + 1) % values.size();
      break;
    }
  SetValue(values[next]);
}

String TPropertyEditor::GetName() { return GetPropInfo()->Name(); }

// Shows nothing when the selected objects hold different values.
String TPropertyEditor::GetVisualValue() { return AllEqual() ? GetValue() : String(); }

String TPropertyEditor::GetVisualValuePart(size_t room) {
  String value = GetVisualValue();
  return value.size() <= room ? value : TextStart(value, room);
}

// Cuts at room bytes and steps back over UTF-8 continuation bytes (10xxxxxx) so that no character
// is split. For "aé" (61 C3 A9) with room 2, text[2] is a continuation byte, end becomes 1, and
// the result is "a".
String TextStart(std::string_view text, size_t room) {
  if (text.size() <= room) return String(text);
  size_t end = room;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return String(text.substr(0, end));
}

TPersistent* TPropertyEditor::GetComponent(Integer index) const { return Entry(index).Instance; }
// The name and type of a multi-object editor are taken from the first entry.
PPropInfo TPropertyEditor::GetPropInfo() const { return Entry(0).Prop; }
PPropInfo TPropertyEditor::GetPropInfoAt(Integer index) const { return Entry(index).Prop; }
PTypeInfo TPropertyEditor::GetPropType() const { return GetPropInfo()->PropType(); }

bool TPropertyEditor::IsWritable() const {
  for (Integer i = 0; i < PropCount(); ++i)
    if (!Entry(i).Prop->IsWritable()) return false;
  return true;
}

void TPropertyEditor::Modified() {
  if (FDesigner) FDesigner->Modified();
}

// A nil kind gives the generic message without a type name.
void RaiseInvalidPropertyValue(const String& text, const char* kind) {
  if (kind) throw EPropertyError("'" + text + "' is not a valid " + kind + " value");
  throw EPropertyError("Invalid property value: '" + text + "'");
}

void TPropertyEditor::InvalidValue(const String& text) { RaiseInvalidPropertyValue(text); }

namespace {

// A dataset that was to open (its Active set, or a value it opens again with) and stayed closed:
// the database's own message ("near "SELEC": syntax error") names neither the dataset nor the step.
bool FailedToOpen(TPersistent* instance, PPropInfo prop, bool wasActive) {
  auto* dataSet = dynamic_cast<TDataSet*>(instance);
  // A write counts as a failed open only on a dataset left closed, and only when the property was
  // Active or the dataset had been open before the write.
  return dataSet && !dataSet->Active() && (wasActive || SameText(prop->Name(), "Active"));
}

}  // namespace

template <class F>
void TPropertyEditor::WriteAll(F&& write) {
  // Objects are written in selection order, and the earlier ones keep their value when a later one
  // throws.
  for (Integer i = 0; i < PropCount(); ++i) {
    TPersistent* instance = Entry(i).Instance;
    auto* dataSet = dynamic_cast<TDataSet*>(instance);
    // Read before the write, so FailedToOpen can tell a dataset the write closed.
    const bool wasActive = dataSet && dataSet->Active();
    try {
      write(instance, Entry(i).Prop);
    } catch (const Exception& e) {
      // The components before this one took the value: the designer hears of it, and the
      // message says which component refused when several were written.
      if (i > 0) Modified();
      const bool opening = FailedToOpen(instance, Entry(i).Prop, wasActive);
      // A single object that failed on something other than opening rethrows the original
      // exception unchanged.
      if (PropCount() == 1 && !opening) throw;
      auto* component = dynamic_cast<TComponent*>(instance);
      // An unnamed component, or any other persistent, is named by its class.
      const String name = component && !component->Name().empty() ? component->Name() : instance->ClassName();
      if (!opening) throw EPropertyError(name + ": " + e.Message());
      // A failed open names the dataset already; an event that refused the open does not.
      const String prefix = "Opening " + name + ": ";
      if (e.Message().starts_with(prefix)) throw EPropertyError(e.Message());
      String message = e.Message();
      // For example, dataset Orders failing with "Orders: bad SQL" becomes "Opening Orders: bad
      // SQL", and a message already starting "Opening Orders: " passes through as is.
      if (message.starts_with(name + ": ")) message.erase(0, name.size() + 2);
      throw EPropertyError(prefix + message);
    }
  }
  // The designer is told once, after every object has taken the value.
  Modified();
}

Int64 TPropertyEditor::GetOrdValueAt(Integer index) const { return GetOrdProp(Entry(index).Instance, Entry(index).Prop); }
void TPropertyEditor::SetOrdValue(Int64 value) {
  WriteAll([&](TPersistent* o, PPropInfo p) { SetOrdProp(o, p, value); });
}

String TPropertyEditor::GetStrValueAt(Integer index) const { return GetStrProp(Entry(index).Instance, Entry(index).Prop); }
void TPropertyEditor::SetStrValue(const String& value) {
  WriteAll([&](TPersistent* o, PPropInfo p) { SetStrProp(o, p, value); });
}

Extended TPropertyEditor::GetFloatValueAt(Integer index) const {
  return GetFloatProp(Entry(index).Instance, Entry(index).Prop);
}
void TPropertyEditor::SetFloatValue(Extended value) {
  WriteAll([&](TPersistent* o, PPropInfo p) { SetFloatProp(o, p, value); });
}

Int64 TPropertyEditor::GetInt64ValueAt(Integer index) const {
  return GetInt64Prop(Entry(index).Instance, Entry(index).Prop);
}
void TPropertyEditor::SetInt64Value(Int64 value) {
  WriteAll([&](TPersistent* o, PPropInfo p) { SetInt64Prop(o, p, value); });
}

Variant TPropertyEditor::GetVarValueAt(Integer index) const {
  return GetVariantProp(Entry(index).Instance, Entry(index).Prop);
}
void TPropertyEditor::SetVarValue(const Variant& value) {
  WriteAll([&](TPersistent* o, PPropInfo p) { SetVariantProp(o, p, value); });
}

TObject* TPropertyEditor::GetObjValueAt(Integer index) const {
  return GetObjectProp(Entry(index).Instance, Entry(index).Prop);
}
void TPropertyEditor::SetObjValue(TObject* value) {
  WriteAll([&](TPersistent* o, PPropInfo p) { SetObjectProp(o, p, value); });
}

// ---- Editors of a selection ------------------------------------------------------------------

namespace {

// The property of instance with prop's name, when it has the same type.
PPropInfo SameProperty(TPersistent* instance, PPropInfo prop) {
  // Looked up by name on the other object's class. It counts as the same property when the type
  // info is identical, or the kind and type name agree.
  PPropInfo other = vcl::GetPropInfo(instance->ClassType(), prop->Name());
  if (!other) return nullptr;
  const bool sameType = other->PropType() == prop->PropType() ||
                        (other->Kind() == prop->Kind() && other->PropType()->Name == prop->PropType()->Name);
  return sameType ? other : nullptr;
}

TPropertyEditor* MakeEditor(const TDesignerSelections& selection, PPropInfo prop, IDesigner* designer) {
  // props[i] pairs with selection[i]; if any selected object lacks the property, no editor is
  // made.
  std::vector<PPropInfo> props{prop};
  for (Integer i = 1; i < selection.Count(); ++i) {
    PPropInfo other = SameProperty(selection[i], prop);
    if (!other) return nullptr;
    props.push_back(other);
  }
  // The editor class is chosen by the first selected object's class.
  TClass editorClass = GetEditorClass(prop, selection[0]->ClassType());
  if (!editorClass) return nullptr;
  auto* editor = editorClass->Create<TPropertyEditor>(designer, selection.Count());
  try {
    for (Integer i = 0; i < selection.Count(); ++i) editor->SetPropEntry(i, selection[i], props[static_cast<size_t>(i)]);
    editor->Initialize();
    // Initialize runs before the attribute check. Several objects keep the editor only if it
    // reports paMultiSelect.
    if (selection.Count() > 1 && !editor->GetAttributes().Contains(paMultiSelect)) {
      editor->Free();
      return nullptr;
    }
  } catch (...) {
    editor->Free();
    throw;
  }
  return editor;
}

}  // namespace

void GetComponentProperties(const TDesignerSelections& selection, TTypeKinds kinds, IDesigner* designer,
                            const TGetPropProc& proc) {
  // An empty selection or an empty proc yields no editors.
  if (selection.Count() == 0 || !proc) return;
  // Properties come from the first object's list in its order; those of other kinds, or with no
  // common editor, are skipped.
  for (PPropInfo prop : GetPropList(selection[0]->ClassType())) {
    if (!kinds.Contains(prop->Kind())) continue;
    if (TPropertyEditor* editor = MakeEditor(selection, prop, designer)) proc(editor);
  }
}

TPropertyEditor* CreatePropertyEditor(const TDesignerSelections& selection, const String& propertyName,
                                      IDesigner* designer) {
  if (selection.Count() == 0) return nullptr;
  // nil when the first selected object has no property of that name.
  PPropInfo prop = vcl::GetPropInfo(selection[0]->ClassType(), propertyName);
  return prop ? MakeEditor(selection, prop, designer) : nullptr;
}

}  // namespace vcl
