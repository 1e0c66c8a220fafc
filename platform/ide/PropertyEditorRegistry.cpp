// The property editor registry and the choice of an editor class for a property.
#include <climits>
#include <tuple>

#include "platform/gfx/GraphicsObjects.h"
#include "platform/ide/PropertyEditors.h"
#include "platform/ide/RegistrationImpl.h"
#include "platform/rtl/Collections.h"

namespace vcl {

namespace {

// The owner of the IDE's own registrations, which no package unload takes out.
const char ideOwnerTag = 0;
// The address of a file-local char serves as an owner no other registration can share.
// RegisteredPropertyEditors hides the entries it owns, and RemovePropertyEditorRegistrationsOf
// never erases them.
const TRegistrationOwner ideOwner = &ideOwnerTag;

std::vector<TPropertyEditorRegistration>& Editors() {
  // The list is built once, on the first call. The built-in entries come first, so any later
  // registration gets a higher index and wins a tie in FindRegisteredEditorClass.
  static std::vector<TPropertyEditorRegistration> list = [] {
    std::vector<TPropertyEditorRegistration> builtIn;
    auto add = [&](PTypeInfo type, TClass cls, const char* name, TClass editor) {
      builtIn.push_back({type, cls, name, editor, ideOwner});
    };
    // TColor and TCursor are named variants of the Integer type info. TypeDistance matches them by
    // kind and name, so a plain Integer property (whose name differs) still falls through to
    // TIntegerProperty.
    PTypeInfo integer = TypeInfoOf<Integer>();
    add(NamedTypeInfo(integer, "TColor"), nullptr, "", TColorProperty::StaticClass());
    add(NamedTypeInfo(integer, "TCursor"), nullptr, "", TCursorProperty::StaticClass());
    add(NamedTypeInfo(StringTypeInfo(), "TFontName"), nullptr, "", TFontNameProperty::StaticClass());
    add(ClassTypeInfo(TFont::StaticClass()), nullptr, "", TFontProperty::StaticClass());
    add(ClassTypeInfo(TCollection::StaticClass()), nullptr, "", TCollectionProperty::StaticClass());
    add(ClassTypeInfo(TComponent::StaticClass()), nullptr, "", TComponentProperty::StaticClass());
    return builtIn;
  }();
  return list;
}

// Steps from cls up to ancestor; -1 when cls does not descend from it.
Integer Distance(TClass cls, TClass ancestor) {
  // The count includes cls itself, so Distance(X, X) is 0 and Distance(child, parent) is 1.
  Integer steps = 0;
  for (TClass c = cls; c; c = c->ClassParent(), ++steps)
    if (c == ancestor) return steps;
  return -1;
}

// How far the property's type is from the registered one: 0 for the same type, the class
// distance for an ancestor class, -1 when the registration does not serve the type.
Integer TypeDistance(PTypeInfo registered, PTypeInfo actual) {
  if (registered == actual) return 0;
  // For two class types, an ancestor class serves every descendant. A registration for TComponent
  // seen from a class two steps below it gives 2. If either class is missing, the registration
  // does not serve the type.
  if (registered->Kind == tkClass && actual->Kind == tkClass)
    return registered->ClassType && actual->ClassType ? Distance(actual->ClassType, registered->ClassType) : -1;
  // A non-class type info that is a different object but has the same kind and name counts as the
  // same type.
  return registered->Kind == actual->Kind && registered->Name == actual->Name ? 0 : -1;
}

// The fallback when no registration matches, chosen by the type's kind alone; a kind not listed
// gets no editor (nullptr).
TClass StandardEditorClass(PTypeInfo type) {
  switch (type->Kind) {
    case tkInteger:
      return TIntegerProperty::StaticClass();
    case tkChar:
    case tkWChar:
      return TCharProperty::StaticClass();
    case tkEnumeration:
      // The name check catches a Boolean type info that is not the BooleanTypeInfo object itself.
      return type == BooleanTypeInfo() || type->Name == "Boolean" ? TBoolProperty::StaticClass()
                                                                 : TEnumProperty::StaticClass();
    case tkSet:
      return TSetProperty::StaticClass();
    case tkFloat:
      return TFloatProperty::StaticClass();
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      return TStringProperty::StaticClass();
    case tkInt64:
      return TInt64Property::StaticClass();
    case tkVariant:
      return TVariantProperty::StaticClass();
    case tkClass:
      return TClassProperty::StaticClass();
    default:
      return nullptr;
  }
}

}  // namespace

void RegisterPropertyEditor(PTypeInfo propertyType, TClass componentClass, const String& propertyName,
                            TPropertyEditorClass editorClass) {
  if (!propertyType) throw EDesignRegistrationError("A property editor needs the property's type");
  // The class must descend from TPropertyEditor and be creatable as one; either failure, or nil,
  // is refused before anything is stored.
  if (!editorClass || !editorClass->InheritsFrom(TPropertyEditor::StaticClass()) ||
      !editorClass->CanCreate<TPropertyEditor>())
    throw EDesignRegistrationError("Not a property editor class: " +
                                   (editorClass ? editorClass->ClassName() : String("nil")));
  // New entries are appended, so among otherwise equal matches the latest registration wins.
  Editors().push_back({propertyType, componentClass, propertyName, editorClass, CurrentRegistrationOwner()});
}

std::vector<TPropertyEditorRegistration> RegisteredPropertyEditors() {
  std::vector<TPropertyEditorRegistration> result;
  // Only the IDE's built-ins are filtered out; every other owner's entries are returned in
  // registration order.
  for (const auto& r : Editors())
    if (r.Owner != ideOwner) result.push_back(r);
  return result;
}

TPropertyEditorClass FindRegisteredEditorClass(PPropInfo prop, TClass componentClass) {
  if (!prop) return nullptr;
  // (name given, nearness of the class, nearness of the type, order): the greatest wins.
  using TRank = std::tuple<bool, Integer, Integer, Integer>;
  TClass best = nullptr;
  TRank bestRank{};
  const auto& list = Editors();
  for (Integer i = 0; i < static_cast<Integer>(list.size()); ++i) {
    const auto& r = list[static_cast<size_t>(i)];
    const Integer typeDistance = TypeDistance(r.PropertyType, prop->PropType());
    if (typeDistance < 0) continue;
    // INT_MIN ranks an entry with no component class below any class match, since -d is always
    // greater.
    Integer classNearness = INT_MIN;
    if (r.ComponentClass) {
      // A class-restricted entry never serves a property whose component class is nil.
      const Integer d = componentClass ? Distance(componentClass, r.ComponentClass) : -1;
      if (d < 0) continue;
      classNearness = -d;
    }
    if (!r.PropertyName.empty() && !SameText(r.PropertyName, prop->Name())) continue;
    TRank rank{!r.PropertyName.empty(), classNearness, -typeDistance, i};
    // The !best test lets the first match win even though bestRank starts zeroed. Because i grows,
    // a later entry with otherwise equal rank replaces an earlier one.
    if (!best || rank > bestRank) {
      best = r.EditorClass;
      bestRank = rank;
    }
  }
  return best;
}

TPropertyEditorClass GetEditorClass(PPropInfo prop, TClass componentClass) {
  if (!prop) return nullptr;
  // A registration always takes precedence over the kind's standard editor.
  if (TClass registered = FindRegisteredEditorClass(prop, componentClass)) return registered;
  return StandardEditorClass(prop->PropType());
}

void RemovePropertyEditorRegistrationsOf(TRegistrationOwner owner) {
  // Erasing with ideOwner is a no-op, so the built-in editors stay for the whole session.
  if (owner != ideOwner) EraseOwnedBy(Editors(), owner);
}

}  // namespace vcl
