/*
 * Implements TStyleManager's static calls over one process-wide registry that is built on first
 * use. The registry owns every style services object, keeps the built-in styles at the front with
 * the system style at index 0, puts styles added at run time after them, and records which one is
 * active. ActiveStyle gives way to the services override while one is installed. SetStyle and
 * UnregisterStyle broadcast a style change only when they actually replace the registry's active
 * style.
 */
#include "platform/styles/StyleManager.h"

#include <memory>

#include "platform/gfx/Resources.h"
#include "platform/rtl/SysUtils.h"
#include "platform/styles/DataStyleServices.h"

namespace vcl {

namespace {

// Our own styles, embedded from resources/styles; the system style comes first.
constexpr const char* BuiltInStyleResources[] = {"STYLE_WINDOWS", "STYLE_CARBON", "STYLE_OBSIDIAN", "STYLE_LUNA",
                                                 "STYLE_GLOSSY"};

// Deleter for the registry's unique_ptrs, so that styles are released with Free rather than
// delete.
struct TFreeObject {
  void operator()(TObject* object) const { object->Free(); }
};
using TStylePtr = std::unique_ptr<TCustomStyleServices, TFreeObject>;

// Reads an embedded RCDATA resource as style text and parses it, with the resource name standing
// as the source name in parse errors; a missing resource raises ECustomStyleException.
TStyleDefinition ResourceStyle(const char* resourceName) {
  HRSRC res = FindResource(resourceName, RT_RCDATA);
  if (!res) throw ECustomStyleException(String("The style resource ") + resourceName + " is missing");
  // The length comes from SizeofResource, so the resource data need not end in a terminator.
  const String text(reinterpret_cast<const char*>(LockResource(res)), SizeofResource(AllModules, res));
  return ParseStyleDefinition(text, resourceName);
}

class TStyleRegistry {
 public:
  TStyleRegistry() {
    // The system style falls back to an empty definition when STYLE_WINDOWS is absent; its name is
    // set again after loading, so the entry is always SystemStyleName whatever name the resource
    // carries.
    TStyleDefinition system;
    system.Name = TStyleManager::SystemStyleName;
    if (FindResource(BuiltInStyleResources[0], RT_RCDATA)) system = ResourceStyle(BuiltInStyleResources[0]);
    system.Name = TStyleManager::SystemStyleName;
    FStyles.emplace_back(TDataStyleServices::Create(std::move(system), true));
    // Every other built-in resource is required: a missing one throws out of the constructor.
    for (size_t i = 1; i < std::size(BuiltInStyleResources); ++i)
      FStyles.emplace_back(TDataStyleServices::Create(ResourceStyle(BuiltInStyleResources[i]), false));
    // Boundary for Remove: entries below this index are never removed; with the five resources
    // above it is 5.
    FBuiltInCount = FStyles.size();
    FActive = FStyles.front().get();
  }

  TCustomStyleServices* System() const { return FStyles.front().get(); }
  TCustomStyleServices* Active() const { return FActive; }
  void SetActive(TCustomStyleServices* style) { FActive = style; }

  // Linear, case-insensitive search; because Add rejects duplicates, at most one entry can match.
  TCustomStyleServices* Find(const String& name) const {
    for (const TStylePtr& s : FStyles)
      if (SameText(s->Name(), name)) return s.get();
    return nullptr;
  }
  bool Contains(const TCustomStyleServices* style) const {
    for (const TStylePtr& s : FStyles)
      if (s.get() == style) return true;
    return false;
  }
  std::vector<String> Names() const {
    std::vector<String> names;
    for (const TStylePtr& s : FStyles) names.push_back(s->Name());
    return names;
  }
  String Add(TStyleDefinition definition) {
    // The duplicate check runs before anything is created, so a rejected definition leaves the
    // registry unchanged.
    if (Find(definition.Name))
      throw EDuplicateStyleException("Style \"" + definition.Name + "\" is already registered");
    // The name is copied before the definition is moved into the new style.
    String name = definition.Name;
    FStyles.emplace_back(TDataStyleServices::Create(std::move(definition), false));
    return name;
  }
  // Removes a style loaded at run time; false for our own and unknown ones.
  bool Remove(const String& name) {
    // The search starts past the built-ins, so a built-in name answers false here.
    for (size_t i = FBuiltInCount; i < FStyles.size(); ++i)
      if (SameText(FStyles[i]->Name(), name)) {
        // Erasing destroys the unique_ptr and frees the style, so any pointer to it obtained
        // earlier through Style or Find is no longer valid.
        FStyles.erase(FStyles.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    return false;
  }

 private:
  std::vector<TStylePtr> FStyles;
  size_t FBuiltInCount = 0;
  TCustomStyleServices* FActive = nullptr;
};

TStyleRegistry& Registry() {
  // Function-local static: it is built on the first call, and resource errors raised then reach
  // that first caller.
  static TStyleRegistry registry;
  return registry;
}

}  // namespace

TCustomStyleServices* TStyleManager::ActiveStyle() {
  // An installed override takes precedence over the registry's choice.
  if (TCustomStyleServices* o = style_detail::ServicesOverride()) return o;
  return Registry().Active();
}

TCustomStyleServices* TStyleManager::SystemStyle() { return Registry().System(); }

bool TStyleManager::IsCustomStyleActive() { return !ActiveStyle()->IsSystemStyle(); }

void TStyleManager::SetStyle(const String& name) {
  TCustomStyleServices* style = Registry().Find(name);
  if (!style) throw ECustomStyleException("Style \"" + name + "\" not found");
  SetStyle(style);
}

void TStyleManager::SetStyle(TCustomStyleServices* style) {
  // Only pointers owned by the registry are accepted; anything else, including nil, raises.
  if (!style || !Registry().Contains(style)) throw ECustomStyleException("The style is not registered");
  // Selecting the style that is already active does nothing and broadcasts nothing.
  if (style == Registry().Active()) return;
  Registry().SetActive(style);
  style_detail::BroadcastStyleChanged();
}

bool TStyleManager::TrySetStyle(const String& name) {
  try {
    SetStyle(name);
    return true;
  } catch (const ECustomStyleException&) {
    return false;
  }
}

TCustomStyleServices* TStyleManager::Style(const String& name) { return Registry().Find(name); }

std::vector<String> TStyleManager::StyleNames() { return Registry().Names(); }

String TStyleManager::LoadFromFile(const String& fileName) { return Registry().Add(LoadStyleDefinition(fileName)); }

String TStyleManager::LoadFromString(const String& text, const String& sourceName) {
  return Registry().Add(ParseStyleDefinition(text, sourceName));
}

bool TStyleManager::IsValidStyle(const String& fileName, String* styleName) {
  try {
    // Parses the file without registering it, so a name that is already registered still counts as
    // valid.
    TStyleDefinition definition = LoadStyleDefinition(fileName);
    if (styleName) *styleName = definition.Name;
    return true;
  } catch (const ECustomStyleException&) {
    return false;
  }
}

bool TStyleManager::UnregisterStyle(const String& name) {
  TCustomStyleServices* style = Registry().Find(name);
  if (!style) return false;
  // An active style is replaced by the system style, with a broadcast, before it is removed, so
  // controls stop painting with it first; the system style itself answers false here.
  if (style == Registry().Active()) {
    TCustomStyleServices* system = Registry().System();
    if (system == style) return false;
    Registry().SetActive(system);
    style_detail::BroadcastStyleChanged();
  }
  return Registry().Remove(name);
}

}  // namespace vcl
