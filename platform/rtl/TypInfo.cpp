// Type information and the per-class registry of published entries.
//
// Each class's own entries hang off its metaclass (the FPublished slot). They, the type
// information objects and the name tables are built once and never freed: metaclasses and
// property infos are looked at until the very end of the process.
#include "platform/rtl/TypInfo.h"

#include <map>
#include <tuple>

#include "platform/rtl/Published.h"

namespace vcl {

namespace {

// Filled by RegisterPublished; Props, Methods and Fields hold only the entries registered on this
// class, each name once ignoring ASCII case, so lookups walk ClassParent for inherited ones.
struct TClassPublished {
  std::vector<std::shared_ptr<TPropInfo>> Props;  // own, in registration order
  std::vector<std::shared_ptr<TMethodInfo>> Methods;
  std::vector<std::shared_ptr<TFieldInfo>> Fields;
  // Kept from the last registration that supplied one; FindDefineProperties takes the nearest
  // class's step and does not chain them.
  std::function<void(TObject*, TFiler*)> DefineProperties;
  // Inherited and own properties; rebuilt when anything was registered since.
  std::vector<PPropInfo> FullList;
  // Starts below the first generation value (1), so the first GetPropList call for a class always
  // builds its list.
  unsigned FullListGeneration = 0;
};

// Bumped by every registration, so that cached full lists are rebuilt.
unsigned& Generation() {
  static unsigned generation = 1;
  return generation;
}

// Null for a class that neither registered nor had its list asked for; the cast restores the type
// EnsureEntries stored in the void* slot.
TClassPublished* OwnEntries(TClass cls) {
  return static_cast<TClassPublished*>(const_cast<void*>(cls->FPublished));
}

TClassPublished& EnsureEntries(TClass cls) {
  // GetPropList also calls this for each class up the chain, so asking for a list gives every
  // ancestor an empty record.
  if (!cls->FPublished) cls->FPublished = new TClassPublished();
  return *OwnEntries(cls);
}

const String& NameOf(const TPropInfo& p) { return p.Name(); }
const String& NameOf(const TMethodInfo& m) { return m.Name; }
const String& NameOf(const TFieldInfo& f) { return f.Name; }

// The first of the entries in `list` of the class and then of its ancestors that `match` accepts.
template <class T, class Match>
const T* FindUp(TClass cls, std::vector<std::shared_ptr<T>> TClassPublished::*list, Match match) {
  // Stops at the nearest class with a match, so a name registered again in a descendant hides the
  // ancestor's entry.
  for (TClass c = cls; c; c = c->ClassParent())
    if (TClassPublished* own = OwnEntries(c))
      for (const auto& entry : own->*list)
        if (match(*entry)) return entry.get();
  return nullptr;
}

// Matches an entry by name, ignoring ASCII case.
auto Named(const String& name) {
  // The lambda keeps a reference to name, so it is used only inside the call that received name,
  // as every lookup here does.
  return [&name](const auto& entry) { return SameText(NameOf(entry), name); };
}

template <class T>
void AddOrReplace(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> item) {
  // Replacing in place keeps the slot of a name's first registration; only new names go to the
  // end, and that order is what NameIndex and GetPropList report.
  for (auto& existing : list)
    if (SameText(NameOf(*existing), NameOf(*item))) {
      existing = std::move(item);
      return;
    }
  list.push_back(std::move(item));
}

// Splits on commas and trims each piece: "a, b" gives {"a", "b"}, "a,,b" keeps an empty middle
// name that StringToSet then refuses, and "" gives one empty name that the last step drops.
std::vector<String> SplitNames(const String& list) {
  std::vector<String> names;
  size_t start = 0;
  for (;;) {
    size_t comma = list.find(',', start);
    names.push_back(Trim(list.substr(start, comma == String::npos ? String::npos : comma - start)));
    if (comma == String::npos) break;
    start = comma + 1;
  }
  if (names.size() == 1 && names[0].empty()) names.clear();
  return names;
}

struct TIntegerConsts {
  TIdentToInt IdentToInt;
  TIntToIdent IntToIdent;
};
std::map<String, TIntegerConsts>& IntegerConsts() {
  static auto* table = new std::map<String, TIntegerConsts>();
  return *table;
}

}  // namespace

// ---- Registration ------------------------------------------------------------------------------

namespace detail {

void RegisterPublished(TClass cls, TPublishedEntries entries) {
  TClassPublished& own = EnsureEntries(cls);
  auto addProperty = [&](const std::shared_ptr<TPropInfo>& prop) {
    // A null access class passes; otherwise cls must descend from the class that owns the reader
    // and writer.
    TClass accessClass = TPropInfoAccess::AccessClass(prop.get());
    if (accessClass && !cls->InheritsFrom(accessClass))
      throw EPropertyError(cls->ClassName() + " cannot publish " + prop->Name() + ": it belongs to " +
                           accessClass->ClassName());
    AddOrReplace(own.Props, prop);
  };
  for (auto& entry : entries) {
    if (entry.Property) addProperty(entry.Property);
    for (const auto& prop : entry.Run) addProperty(prop);
    if (entry.Method) AddOrReplace(own.Methods, entry.Method);
    if (entry.Field) AddOrReplace(own.Fields, entry.Field);
    if (entry.DefineProperties) own.DefineProperties = entry.DefineProperties;
  }
  // Positions are renumbered over the whole own list after each registration, since replacements
  // keep slots and new names append; SetOwner records cls and the position.
  for (size_t i = 0; i < own.Props.size(); ++i) TPropInfoAccess::SetOwner(*own.Props[i], cls, static_cast<Integer>(i));
  // Invalidates every cached full list, descendants' too, since theirs include this class's
  // entries.
  ++Generation();
}

void RaiseNotAnInstance(TObject* instance, TClass expected) {
  const String actual = instance ? instance->ClassName() : String("nil");
  throw EPropertyConvertError("Invalid property value: a " + actual + " is not a " + expected->ClassName());
}

PTypeInfo MakeEnumTypeInfo(const char* name, const char* nameList, size_t count) {
  auto* info = new TTypeInfo(tkEnumeration, name);
  info->EnumNames = SplitNames(nameList);
  // The count comes from the values array and the names from splitting the text, so "a, b," (three
  // names for two values) raises.
  if (info->EnumNames.size() != count)
    throw EPropertyError(String("The names of ") + name + " do not match its members");
  info->MinValue = 0;
  // Members run from 0 (IsDenseEnum checks this at compile time), so three names give MinValue 0
  // and MaxValue 2.
  info->MaxValue = static_cast<Int64>(count) - 1;
  return info;
}

PTypeInfo MakeSetTypeInfo(const char* name, PTypeInfo compType) {
  auto* info = new TTypeInfo(tkSet, name);
  info->CompType = compType;
  return info;
}

PTypeInfo GenericSetTypeInfo(PTypeInfo compType) {
  // One set type per element type, named "set of " plus the element's name, shared by every
  // TypeInfoOf call for an unnamed set of that element.
  static auto* cache = new std::map<PTypeInfo, PTypeInfo>();
  auto it = cache->find(compType);
  if (it != cache->end()) return it->second;
  PTypeInfo info = MakeSetTypeInfo(("set of " + compType->Name).c_str(), compType);
  cache->emplace(compType, info);
  return info;
}

}  // namespace detail

// Only the thunks of the property's category are set, so any one Set thunk present makes the
// property writable.
bool TPropInfo::IsWritable() const {
  return FAccess.Ord.Set || FAccess.Float.Set || FAccess.Str.Set || FAccess.Var.Set || FAccess.Obj.Set ||
         FAccess.Method.Set;
}

Integer TPropInfo::OrdDefault() const {
  // The default is narrowed from Int64 to Integer here.
  if (!FHasDefault) return NoDefault;
  return static_cast<Integer>(FDefault.AsInt64());
}

// ---- Type information ------------------------------------------------------------------------

PTypeInfo BooleanTypeInfo() {
  static const TTypeInfo* info = [] {
    auto* t = new TTypeInfo(tkEnumeration, "Boolean");
    t->MaxValue = 1;
    t->EnumNames = {"False", "True"};
    return t;
  }();
  return info;
}

PTypeInfo StringTypeInfo() {
  static const TTypeInfo* info = new TTypeInfo(tkUString, "string");
  return info;
}

PTypeInfo VariantTypeInfo() {
  static const TTypeInfo* info = new TTypeInfo(tkVariant, "Variant");
  return info;
}

PTypeInfo CharTypeInfo() {
  static const TTypeInfo* info = [] {
    auto* t = new TTypeInfo(tkWChar, "Char");
    t->MaxValue = 0x10FFFF;
    return t;
  }();
  return info;
}

PTypeInfo Int64TypeInfo() {
  static const TTypeInfo* info = [] {
    auto* t = new TTypeInfo(tkInt64, "Int64");
    t->MinValue = std::numeric_limits<Int64>::min();
    t->MaxValue = std::numeric_limits<Int64>::max();
    return t;
  }();
  return info;
}

PTypeInfo IntegerTypeInfo(const char* name, Int64 minValue, Int64 maxValue) {
  // Cached by name alone: a known name returns the first object with its range, whatever range
  // this call passes.
  static auto* cache = new std::map<String, PTypeInfo>();
  auto it = cache->find(name);
  if (it != cache->end()) return it->second;
  auto* t = new TTypeInfo(tkInteger, name);
  t->MinValue = minValue;
  t->MaxValue = maxValue;
  cache->emplace(name, t);
  return t;
}

PTypeInfo FloatTypeInfo(const char* name) {
  static auto* cache = new std::map<String, PTypeInfo>();
  auto it = cache->find(name);
  if (it != cache->end()) return it->second;
  auto* t = new TTypeInfo(tkFloat, name);
  cache->emplace(name, t);
  return t;
}

PTypeInfo ClassTypeInfo(TClass cls) {
  static auto* cache = new std::map<TClass, PTypeInfo>();
  auto it = cache->find(cls);
  if (it != cache->end()) return it->second;
  auto* t = new TTypeInfo(tkClass, cls->ClassName());
  t->ClassType = cls;
  cache->emplace(cls, t);
  return t;
}

PTypeInfo NamedTypeInfo(PTypeInfo base, const String& name) {
  // The copy keeps kind, range, enumeration names and element type and changes only the name,
  // which IntToIdentOf and IdentToIntOf look up by.
  if (base->Name == name) return base;
  static auto* cache = new std::map<std::tuple<PTypeInfo, String>, PTypeInfo>();
  auto key = std::make_tuple(base, name);
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  auto* t = new TTypeInfo(*base);
  t->Name = name;
  cache->emplace(key, t);
  return t;
}

String GetEnumName(PTypeInfo typeInfo, Int64 value) {
  if (!typeInfo || typeInfo->Kind != tkEnumeration || value < typeInfo->MinValue || value > typeInfo->MaxValue)
    return String();
  // Names are stored from MinValue up, so the index is the offset from MinValue.
  return typeInfo->EnumNames[static_cast<size_t>(value - typeInfo->MinValue)];
}

Integer GetEnumValue(PTypeInfo typeInfo, const String& name) {
  if (!typeInfo || typeInfo->Kind != tkEnumeration) return -1;
  for (size_t i = 0; i < typeInfo->EnumNames.size(); ++i)
    if (SameText(typeInfo->EnumNames[i], name)) return static_cast<Integer>(typeInfo->MinValue + static_cast<Int64>(i));
  return -1;
}

String SetToString(PTypeInfo setType, Int64 mask, bool brackets) {
  String result;
  PTypeInfo comp = setType ? setType->CompType : nullptr;
  if (comp)
    for (Int64 i = comp->MinValue; i <= comp->MaxValue && i < 64; ++i)
      if (static_cast<UInt64>(mask) & (UInt64{1} << i)) {
        if (!result.empty()) result += ',';
        result += GetEnumName(comp, i);
      }
  return brackets ? "[" + result + "]" : result;
}

Int64 StringToSet(PTypeInfo setType, const String& text) {
  if (!setType || setType->Kind != tkSet || !setType->CompType)
    throw EPropertyConvertError("Not a set type");
  String body = Trim(text);
  // Brackets are optional but must pair: "[a, c]" and "a, c" both give mask 5 when a and c are
  // values 0 and 2, while "[a" raises.
  if (!body.empty() && body.front() == '[') {
    if (body.size() < 2 || body.back() != ']') throw EPropertyConvertError("Invalid set text '" + text + "'");
    body = body.substr(1, body.size() - 2);
  }
  UInt64 mask = 0;
  for (const String& name : SplitNames(body)) {
    Integer value = GetEnumValue(setType->CompType, name);
    if (value < 0) throw EPropertyConvertError("Invalid property element '" + name + "' of " + setType->Name);
    mask |= UInt64{1} << value;
  }
  return static_cast<Int64>(mask);
}

void RegisterIntegerConsts(const String& typeName, TIdentToInt identToInt, TIntToIdent intToIdent) {
  IntegerConsts()[typeName] = TIntegerConsts{std::move(identToInt), std::move(intToIdent)};
}

bool IntToIdentOf(PTypeInfo typeInfo, Integer value, String& ident) {
  if (!typeInfo) return false;
  auto it = IntegerConsts().find(typeInfo->Name);
  // False when the type's name has no registered constants or that direction's function is empty;
  // otherwise the registered function decides.
  return it != IntegerConsts().end() && it->second.IntToIdent && it->second.IntToIdent(value, ident);
}

bool IdentToIntOf(PTypeInfo typeInfo, const String& ident, Integer& value) {
  if (!typeInfo) return false;
  auto it = IntegerConsts().find(typeInfo->Name);
  return it != IntegerConsts().end() && it->second.IdentToInt && it->second.IdentToInt(ident, value);
}

// ---- Lists and lookups -------------------------------------------------------------------------

std::vector<PPropInfo> GetPropList(TClass cls) {
  if (!cls) return {};
  TClassPublished& own = EnsureEntries(cls);
  // The parent's list is asked for first, so ancestors refresh their own caches in the same pass.
  // Example: a parent with Caption and Color and a child registering Color and Width give Caption,
  // the child's Color, Width.
  if (own.FullListGeneration != Generation()) {
    std::vector<PPropInfo> list = GetPropList(cls->ClassParent());
    for (const auto& p : own.Props) {
      bool replaced = false;
      for (auto& inherited : list)
        if (SameText(inherited->Name(), p->Name())) {
          inherited = p.get();
          replaced = true;
          break;
        }
      if (!replaced) list.push_back(p.get());
    }
    own.FullList = std::move(list);
    own.FullListGeneration = Generation();
  }
  // Returns a copy, so a later rebuild of FullList leaves lists already handed out unchanged.
  return own.FullList;
}

std::vector<PPropInfo> GetPropList(TObject* instance) {
  return instance ? GetPropList(instance->ClassType()) : std::vector<PPropInfo>();
}

// Searches own entries nearest class first, which finds the same property GetPropList shows under
// that name.
PPropInfo GetPropInfo(TClass cls, const String& name) { return FindUp(cls, &TClassPublished::Props, Named(name)); }

bool IsPublishedProp(TClass cls, const String& name) { return GetPropInfo(cls, name) != nullptr; }

const TMethodInfo* FindPublishedMethod(TClass cls, const String& name) {
  return FindUp(cls, &TClassPublished::Methods, Named(name));
}

String GetPublishedMethodName(TObject* instance, PTypeInfo eventType, const std::any& event) {
  if (!instance || !eventType || eventType->Kind != tkMethod) return String();
  // Binds each published method of the event's type to the instance and compares the result with
  // the event; the first equal one, from the instance's class upward, gives the name.
  const TMethodInfo* bound = FindUp(instance->ClassType(), &TClassPublished::Methods, [&](const TMethodInfo& m) {
    return m.EventType == eventType->MethodType && eventType->MethodEquals(m.Bind(instance), event);
  });
  return bound ? bound->Name : String();
}

const TFieldInfo* FindPublishedField(TClass cls, const String& name) {
  return FindUp(cls, &TClassPublished::Fields, Named(name));
}

TClass FindPublishedFieldClass(TClass cls, const String& className) {
  const TFieldInfo* field = FindUp(cls, &TClassPublished::Fields, [&](const TFieldInfo& f) {
    // Compares the field's class name, not the field name, ignoring ASCII case.
    return SameText(f.FieldClass->ClassName(), className);
  });
  return field ? field->FieldClass : nullptr;
}

std::function<void(TObject*, TFiler*)> FindDefineProperties(TClass cls) {
  // A class uses its nearest ancestor's step until it registers its own.
  for (TClass c = cls; c; c = c->ClassParent())
    if (TClassPublished* own = OwnEntries(c))
      if (own->DefineProperties) return own->DefineProperties;
  return nullptr;
}

}  // namespace vcl
