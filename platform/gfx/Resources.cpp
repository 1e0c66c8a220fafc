/*
 * Keeps a process-wide list of registered resource tables and looks resources up by module handle,
 * name and optional type. A module handle is its 1-based slot in the list, and 0 searches every
 * active module in registration order. Registration appends a slot; unregistering only marks it
 * inactive. TResourceStream finds a resource this way and exposes its bytes as a memory stream.
 */
#include "platform/gfx/Resources.h"

#include <vector>

#include "platform/rtl/SysUtils.h"

namespace vcl {
namespace {

struct TResourceModule {
  String Name;
  const TResourceEntry* Entries;
  size_t Count;
  bool Active;
};

// Modules keep their slot after unregistering, so a stale handle finds nothing instead of
// another module. The table is created on first use: libraries register while loading.
std::vector<TResourceModule>& Modules() {
  static std::vector<TResourceModule> modules;
  return modules;
}

bool SameName(const char* a, const String& b) { return CompareText(a, b) == 0; }

HRSRC FindIn(const TResourceModule& m, const String& name, const char* type) {
  if (!m.Active) return nullptr;
  for (size_t i = 0; i < m.Count; ++i) {
    const TResourceEntry& e = m.Entries[i];
    // Names and types are compared ignoring case, a null type matches any type, and the first
    // matching entry wins.
    if (SameName(e.Name, name) && (!type || SameName(e.Type, type))) return &e;
  }
  return nullptr;
}

}  // namespace

HMODULE FindResourceModule(const String& moduleName) {
  const auto& modules = Modules();
  for (size_t i = 0; i < modules.size(); ++i)
    if (modules[i].Active && SameText(modules[i].Name, moduleName)) return i + 1;
  return 0;
}

HRSRC FindResource(HMODULE module, const String& name, const char* type) {
  const auto& modules = Modules();
  // A handle past the end of the table finds nothing, and an inactive slot finds nothing through
  // FindIn.
  if (module != AllModules) return module <= modules.size() ? FindIn(modules[module - 1], name, type) : nullptr;
  for (const TResourceModule& m : modules)
    if (HRSRC r = FindIn(m, name, type)) return r;
  return nullptr;
}

Cardinal SizeofResource(HMODULE, HRSRC resource) {
  // The module argument is ignored, because the entry itself carries the size.
  return resource ? static_cast<Cardinal>(resource->Size) : 0;
}

const Byte* LockResource(HRSRC resource) { return resource ? resource->Data : nullptr; }

TResourceRegistration::TResourceRegistration(const char* moduleName, const TResourceEntry* entries,
                                             size_t count) {
  auto& modules = Modules();
  modules.push_back({moduleName, entries, count, true});
  // The handle is the 1-based number of the slot just appended.
  FModule = modules.size();
}

TResourceRegistration::~TResourceRegistration() { Modules()[FModule - 1].Active = false; }

TResourceStream::TResourceStream(HINSTANCE instance, const String& resName, const char* resType) {
  HRSRC res = FindResource(instance, resName, resType);
  // Passing instance 0 searches every registered module.
  if (!res) throw EResNotFound("Resource " + resName + " not found");
  // The bytes are read-only: TCustomMemoryStream refuses writes.
  SetPointer(const_cast<Byte*>(res->Data), static_cast<Int64>(res->Size));
}

}  // namespace vcl
