// What design-time packages register with the IDE: components on palette pages, component
// editors, property editors and property categories.
//
// Every registration remembers its owner: the package whose Register units are running (see
// Packages.h), or none when the IDE itself or a program registers. Unloading a package removes
// what it registered. Each registry answers what it holds in the order of registration.
#pragma once
#include <initializer_list>
#include <vector>

#include "platform/ide/DesignIntf.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {

class TComponentEditor;
class TPropertyEditor;

// Class references of the editor hierarchies.
using TComponentEditorClass = TClass;
using TPropertyEditorClass = TClass;
// Who registered: a package, or nullptr for the IDE and programs.
using TRegistrationOwner = const void*;

VCL_EXCEPTION(EDesignRegistrationError, Exception)

// While it lives, registrations are made in the name of owner (scopes nest).
class TRegistrationScope {
 public:
  explicit TRegistrationScope(TRegistrationOwner owner);
  ~TRegistrationScope();
  TRegistrationScope(const TRegistrationScope&) = delete;
  TRegistrationScope& operator=(const TRegistrationScope&) = delete;

 private:
  TRegistrationOwner FPrevious;
};
TRegistrationOwner CurrentRegistrationOwner();
// Takes out everything owner registered, in every registry.
void RemoveRegistrationsOf(TRegistrationOwner owner);

// ---- Components ------------------------------------------------------------------------------

struct TComponentRegistration {
  String Page;
  TClass ComponentClass;
  TRegistrationOwner Owner;
};

// Puts the classes on the palette page (made on first use) and registers them for form files.
// Every class must descend from TComponent; a class already on the palette moves nowhere and
// raises.
void RegisterComponents(const String& page, std::initializer_list<TClass> classes);
void RegisterComponents(const String& page, const std::vector<TClass>& classes);
std::vector<TComponentRegistration> RegisteredComponents();
// The pages in the order they were first used; the classes of one page in order.
std::vector<String> GetPalettePages();
std::vector<TClass> GetPaletteComponents(const String& page);
// The page of a registered class ("" when it is not on the palette).
String GetPalettePage(TClass componentClass);

// ---- Component editors -----------------------------------------------------------------------

struct TComponentEditorRegistration {
  TClass ComponentClass;
  TComponentEditorClass EditorClass;
  TRegistrationOwner Owner;
};

// The editor serves componentClass and its descendants. For a component, the registration for
// the nearest class up its chain wins; for one class, the later registration wins.
void RegisterComponentEditor(TClass componentClass, TComponentEditorClass editorClass);
std::vector<TComponentEditorRegistration> RegisteredComponentEditors();
// The editor class for the component's class: the registered one, else TDefaultEditor.
TComponentEditorClass GetComponentEditorClass(TClass componentClass);
// A new editor of that class for the component (the caller frees it).
TComponentEditor* GetComponentEditor(TComponent* component, IDesigner* designer);

// ---- Property editors ------------------------------------------------------------------------

struct TPropertyEditorRegistration {
  PTypeInfo PropertyType;
  TClass ComponentClass;  // nil: any class
  String PropertyName;    // "": every property of the type
  TPropertyEditorClass EditorClass;
  TRegistrationOwner Owner;
};

// A registration matches a property when
//   - the property's type is propertyType (the same kind and name), or, for class types, a
//     descendant class of it;
//   - the edited object is componentClass or a descendant (nil matches any object);
//   - propertyName is empty or names the property (ignoring case).
// Among the matches the most specific wins; the ranks are, in this order: a property name
// given; the nearer componentClass (a given one beats none); the nearer type (the type itself
// beats an ancestor class); and last the later registration.
void RegisterPropertyEditor(PTypeInfo propertyType, TClass componentClass, const String& propertyName,
                            TPropertyEditorClass editorClass);
std::vector<TPropertyEditorRegistration> RegisteredPropertyEditors();
// The registered editor class for the property of an object of componentClass; nil when no
// registration matches.
TPropertyEditorClass FindRegisteredEditorClass(PPropInfo prop, TClass componentClass);
// The editor class to use: the registered one, else the standard editor of the property's type
// and kind (colour, cursor, font name, font, collection, component, class, set, ...); nil for a
// property no editor shows (events, arrays, records).
TPropertyEditorClass GetEditorClass(PPropInfo prop, TClass componentClass);

// ---- Property categories ---------------------------------------------------------------------

extern const char* const sActionCategoryName;
extern const char* const sDatabaseCategoryName;
extern const char* const sDragNDropCategoryName;
extern const char* const sHelpCategoryName;
extern const char* const sInputCategoryName;
extern const char* const sLayoutCategoryName;
extern const char* const sLegacyCategoryName;
extern const char* const sLinkageCategoryName;
extern const char* const sLocalizableCategoryName;
extern const char* const sMiscellaneousCategoryName;
extern const char* const sVisualCategoryName;

struct TPropertyCategoryRegistration {
  String Category;
  TClass ComponentClass;
  std::vector<String> PropertyNames;
  TRegistrationOwner Owner;
};

// Puts the named properties of componentClass (and its descendants) into the category. A
// property may stand in several categories; names compare ignoring case.
void RegisterPropertiesInCategory(const String& category, TClass componentClass,
                                  std::initializer_list<const char*> propertyNames);
void RegisterPropertiesInCategory(const String& category, TClass componentClass,
                                  const std::vector<String>& propertyNames);
std::vector<TPropertyCategoryRegistration> RegisteredPropertyCategories();
// The categories in the order they were first used.
std::vector<String> GetPropertyCategoryNames();
bool IsPropertyInCategory(const String& category, TClass componentClass, const String& propertyName);
// The categories of one property of componentClass, in the order of GetPropertyCategoryNames.
std::vector<String> GetPropertyCategories(TClass componentClass, const String& propertyName);

}  // namespace vcl
