// Property categories of the inspector: which properties of which classes stand in each.
#include <algorithm>

#include "platform/ide/RegistrationImpl.h"

namespace vcl {

const char* const sActionCategoryName = "Action";
const char* const sDatabaseCategoryName = "Database";
const char* const sDragNDropCategoryName = "Drag, Drop and Docking";
const char* const sHelpCategoryName = "Help and Hints";
const char* const sInputCategoryName = "Input";
const char* const sLayoutCategoryName = "Layout";
const char* const sLegacyCategoryName = "Legacy";
const char* const sLinkageCategoryName = "Linkage";
const char* const sLocalizableCategoryName = "Localizable";
const char* const sMiscellaneousCategoryName = "Miscellaneous";
const char* const sVisualCategoryName = "Visual";

namespace {

// Registrations in the order made; the same category, class and names may be registered more than
// once.
std::vector<TPropertyCategoryRegistration>& Categories() {
  static std::vector<TPropertyCategoryRegistration> list;
  return list;
}

// Matches the registered class and any subclass; a nil class never matches, and property names
// compare ignoring case.
bool Holds(const TPropertyCategoryRegistration& r, TClass componentClass, const String& propertyName) {
  if (!componentClass || !componentClass->InheritsFrom(r.ComponentClass)) return false;
  return std::any_of(r.PropertyNames.begin(), r.PropertyNames.end(),
                     [&](const String& name) { return SameText(name, propertyName); });
}

}  // namespace

// Converts the literals to Strings and forwards them to the vector overload, which does the
// checks.
void RegisterPropertiesInCategory(const String& category, TClass componentClass,
                                  std::initializer_list<const char*> propertyNames) {
  std::vector<String> names;
  for (const char* name : propertyNames) names.emplace_back(name);
  RegisterPropertiesInCategory(category, componentClass, names);
}

void RegisterPropertiesInCategory(const String& category, TClass componentClass,
                                  const std::vector<String>& propertyNames) {
  // Both checks run before anything is stored. An empty property list is accepted and then holds
  // no property.
  if (category.empty()) throw EDesignRegistrationError("A property category needs a name");
  if (!componentClass) throw EDesignRegistrationError("A property category needs a class");
  // The owner is recorded so that RemoveCategoryRegistrationsOf can take out exactly what one
  // package added.
  Categories().push_back({category, componentClass, propertyNames, CurrentRegistrationOwner()});
}

std::vector<TPropertyCategoryRegistration> RegisteredPropertyCategories() { return Categories(); }

// Names come in order of first registration, each once. The spelling seen first wins, so "Visual"
// then "visual" give only "Visual".
std::vector<String> GetPropertyCategoryNames() {
  std::vector<String> names;
  for (const auto& r : Categories())
    if (std::none_of(names.begin(), names.end(), [&](const String& n) { return SameText(n, r.Category); }))
      names.push_back(r.Category);
  return names;
}

bool IsPropertyInCategory(const String& category, TClass componentClass, const String& propertyName) {
  return std::any_of(Categories().begin(), Categories().end(), [&](const TPropertyCategoryRegistration& r) {
    return SameText(r.Category, category) && Holds(r, componentClass, propertyName);
  });
}

// The result follows GetPropertyCategoryNames' order. Each category appears at most once, even
// when several of its registrations hold the property.
std::vector<String> GetPropertyCategories(TClass componentClass, const String& propertyName) {
  std::vector<String> result;
  for (const String& category : GetPropertyCategoryNames())
    if (IsPropertyInCategory(category, componentClass, propertyName)) result.push_back(category);
  return result;
}

// Removes every category registration carrying this owner; other packages' registrations stay.
void RemoveCategoryRegistrationsOf(TRegistrationOwner owner) { EraseOwnedBy(Categories(), owner); }

}  // namespace vcl
