// Reading and writing published properties by property info, name or dotted path.
#include <cmath>

#include "platform/rtl/Published.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Collections.h"

namespace vcl {

using detail::TPropAccessors;
using detail::TPropInfoAccess;

namespace {

// Runs the property's reader or writer of one value category.
template <class T>
T ReadValue(PPropInfo prop, detail::TPropThunks<T> TPropAccessors::*category, TObject* instance) {
  // The category member pointer picks which typed thunk pair handles the property, and the shared
  // Reader is handed to its Get, so one template serves ordinals, strings, floats, Variants,
  // objects and events alike.
  const TPropAccessors& access = TPropInfoAccess::Access(prop);
  return (access.*category).Get(access.Reader, instance);
}
template <class T>
void WriteValue(PPropInfo prop, detail::TPropThunks<T> TPropAccessors::*category, TObject* instance,
                const std::type_identity_t<T>& value) {
  // Because the value parameter uses std::type_identity_t, T is deduced only from the category
  // pointer; a caller passing, say, an int literal for an Int64 category is converted rather than
  // failing deduction.
  const TPropAccessors& access = TPropInfoAccess::Access(prop);
  (access.*category).Set(access.Writer, instance, value);
}

// The instance is optional here; when it is given, its class name is appended so the message says
// where the name was looked up.
[[noreturn]] void RaiseUnknown(TObject* instance, const String& name) {
  throw EPropertyError("Property " + name + " does not exist" +
                       (instance ? " in " + instance->ClassName() : String()));
}

// The wanted text completes the sentence, as in "is not an ordinal", and the property's type name
// is included so the mismatch is visible.
[[noreturn]] void RaiseWrongKind(PPropInfo prop, const char* wanted) {
  throw EPropertyConvertError("Property " + prop->Name() + " of type " + prop->PropType()->Name + " is not " +
                              wanted);
}

[[noreturn]] void RaiseReadOnly(PPropInfo prop) {
  throw EPropertyError("Property " + prop->Name() + " is read-only");
}

// Used by SetOrdProp for both set bit overflow and range violations, quoting the rejected value
// and the type name.
[[noreturn]] void RaiseOutOfRange(PPropInfo prop, Int64 value) {
  throw EPropertyConvertError("Invalid property value " + IntToStr(value) + " for " + prop->Name() + " (" +
                              prop->PropType()->Name + ")");
}

// The instance is checked first, so a nil instance with a nil property reports the nil instance,
// with an empty name in the message.
void CheckInstance(TObject* instance, PPropInfo prop) {
  if (!instance) throw EPropertyError("Cannot access property " + (prop ? prop->Name() : String()) + " of nil");
  if (!prop) throw EPropertyError("No property given");
}

// The parts of a dotted path; raises on empty parts.
std::vector<String> SplitPropertyPath(const String& path) {
  // For "Font.Name" this yields {"Font", "Name"}; "", "a..b", ".a" and "a." each produce an empty
  // part and raise before anything is returned.
  std::vector<String> parts;
  size_t start = 0;
  for (;;) {
    size_t dot = path.find('.', start);
    // When no dot remains, the rest of the string is taken; otherwise the text between start and
    // the dot.
    String part = path.substr(start, dot == String::npos ? String::npos : dot - start);
    if (part.empty()) throw EPropertyError("Invalid property path '" + path + "'");
    parts.push_back(std::move(part));
    if (dot == String::npos) break;
    start = dot + 1;
  }
  return parts;
}

// The object an object property holds; collections learn their property name for name paths.
TObject* FollowObject(TObject* instance, PPropInfo prop) {
  // Reading an object property through this helper has a side effect: a collection found there is
  // told the property name it was reached by.
  TObject* value = ReadValue(prop, &TPropAccessors::Obj, instance);
  if (auto* collection = dynamic_cast<TCollection*>(value)) collection->SetPropName(prop->Name());
  return value;
}

// The property at the end of the path, with the object holding it; nil target when an
// object on the way is nil. Unknown names raise.
PPropInfo ResolveProp(TObject* instance, const String& path, TObject*& target) {
  String name;
  // ResolvePropPath leaves the last path part in name and returns the object that should hold it,
  // or nil if the walk hit a nil object.
  target = ResolvePropPath(instance, path, name);
  // A nil target returns nil without looking the name up, so callers must test target, not just
  // the returned property.
  if (!target) return nullptr;
  PPropInfo prop = GetPropInfo(target->ClassType(), name);
  if (!prop) RaiseUnknown(target, name);
  return prop;
}

// Runs a getter at the end of a path; an object missing on the way gives `empty`.
template <class R, class F>
R GetByPath(TObject* instance, const String& path, R empty, F get) {
  // The getter itself runs only when the whole path resolved; unknown names or wrong kinds on the
  // way still raise from ResolveProp.
  TObject* target;
  PPropInfo prop = ResolveProp(instance, path, target);
  if (!target) return empty;
  return get(target, prop);
}

template <class F>
void SetByPath(TObject* instance, const String& path, F set) {
  // Unlike GetByPath, a nil object on the path cannot be silently skipped when writing, so it
  // raises instead.
  TObject* target;
  PPropInfo prop = ResolveProp(instance, path, target);
  if (!target) throw EPropertyError("Cannot set " + path + ": an object on the path is nil");
  set(target, prop);
}

// Ordinal kinds are whatever tkOrdinals contains; both GetOrdProp and SetOrdProp gate on this.
bool IsOrdinalKind(TTypeKind kind) { return tkOrdinals.Contains(kind); }

// Rethrows conversion failures of Variants as property conversion errors.
template <class F>
auto Converting(PPropInfo prop, F f) {
  // The return type is whatever f returns, so the wrapper can surround AsInt64, AsDouble or
  // AsString conversions unchanged.
  try {
    return f();
  } catch (const EVariantError& e) {
    throw EPropertyConvertError("Invalid value for property " + prop->Name() + ": " + e.Message());
  }
}

}  // namespace

// ---- Paths -------------------------------------------------------------------------------------

TObject* ResolvePropPath(TObject* instance, const String& path, String& propName) {
  // Splitting happens before any lookup, so a malformed path raises even when instance is nil.
  std::vector<String> parts = SplitPropertyPath(path);
  // Only the parts before the last are followed; the last is handed back as a name for the caller
  // to look up on the returned object.
  propName = parts.back();
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    // The nil check comes before each step, so a nil start object, or a nil object met mid-path,
    // ends the walk with nil; after the last step the returned object itself may be nil.
    if (!instance) return nullptr;
    PPropInfo prop = GetPropInfo(instance->ClassType(), parts[i]);
    if (!prop) RaiseUnknown(instance, parts[i]);
    // Every intermediate part must be an object property, since only objects can be stepped into.
    if (prop->Kind() != tkClass) RaiseWrongKind(prop, "an object");
    instance = FollowObject(instance, prop);
  }
  return instance;
}

PPropInfo GetPropInfo(TObject* instance, const String& path) {
  // Every exception from path resolution, such as a malformed path, an unknown name or a
  // non-object step, is swallowed here and turns into nil, so this overload never raises.
  try {
    String name;
    TObject* target = ResolvePropPath(instance, path, name);
    return target ? GetPropInfo(target->ClassType(), name) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

PPropInfo GetPropInfo(TObject* instance, const String& path, TTypeKinds kinds) {
  PPropInfo prop = GetPropInfo(instance, path);
  // Nil results pass through; a found property whose kind is not in kinds is also reported as nil.
  return prop && kinds.Contains(prop->Kind()) ? prop : nullptr;
}

// Inherits the non-raising behaviour of GetPropInfo, so bad paths just give false.
bool IsPublishedProp(TObject* instance, const String& path) { return GetPropInfo(instance, path) != nullptr; }

TTypeKind PropType(TObject* instance, const String& path) {
  TObject* target;
  PPropInfo prop = ResolveProp(instance, path, target);
  // There is no kind to report when the path stops at a nil object, so this raises rather than
  // returning a default.
  if (!target) throw EPropertyError("Property " + path + " does not exist: an object on the path is nil");
  return prop->Kind();
}

bool PropIsType(TObject* instance, const String& path, TTypeKind kind) { return PropType(instance, path) == kind; }

TClass GetObjectPropClass(PPropInfo prop) {
  // A nil property and a non-object property give the same conversion error.
  if (!prop || prop->Kind() != tkClass) throw EPropertyConvertError("Not an object property");
  return prop->PropType()->ClassType;
}

TClass GetObjectPropClass(TObject* instance, const String& path) {
  TObject* target;
  PPropInfo prop = ResolveProp(instance, path, target);
  if (!target) throw EPropertyError("Property " + path + " does not exist: an object on the path is nil");
  return GetObjectPropClass(prop);
}

// ---- Ordinals ----------------------------------------------------------------------------------

Int64 GetOrdProp(TObject* instance, PPropInfo prop) {
  // Used directly for enumerations, sets and characters too; the helpers below for those kinds
  // read their raw value through here.
  CheckInstance(instance, prop);
  if (!IsOrdinalKind(prop->Kind())) RaiseWrongKind(prop, "an ordinal");
  return ReadValue(prop, &TPropAccessors::Ord, instance);
}

void SetOrdProp(TObject* instance, PPropInfo prop, Int64 value) {
  CheckInstance(instance, prop);
  if (!IsOrdinalKind(prop->Kind())) RaiseWrongKind(prop, "an ordinal");
  // Writability is checked before any range check, so a read-only property raises read-only even
  // for an out-of-range value.
  if (!prop->IsWritable()) RaiseReadOnly(prop);
  PTypeInfo type = prop->PropType();
  if (type->Kind == tkSet) {
    // A set's bit count is its element type's MaxValue plus one: elements 0..7 give 8 bits.
    // Without an element type the count is 0, which admits only the value 0.
    const Int64 bits = type->CompType ? type->CompType->MaxValue + 1 : 0;
    if (value < 0 && bits < 64) RaiseOutOfRange(prop, value);
    // With 8 bits, 255 passes but 256 >> 8 is 1 and raises; negative values were already refused
    // above, and at 64 bits or more neither test applies.
    if (bits < 64 && (static_cast<UInt64>(value) >> bits) != 0) RaiseOutOfRange(prop, value);
  } else if (type->Kind != tkInt64 && (value < type->MinValue || value > type->MaxValue)) {
    RaiseOutOfRange(prop, value);
  }
  WriteValue(prop, &TPropAccessors::Ord, instance, value);
}

Int64 GetOrdProp(TObject* instance, const String& path) {
  // A nil object on the path reads as 0.
  return GetByPath(instance, path, Int64{0}, [](TObject* t, PPropInfo p) { return GetOrdProp(t, p); });
}

void SetOrdProp(TObject* instance, const String& path, Int64 value) {
  SetByPath(instance, path, [value](TObject* t, PPropInfo p) { SetOrdProp(t, p, value); });
}

String GetEnumProp(TObject* instance, PPropInfo prop) {
  CheckInstance(instance, prop);
  if (prop->Kind() != tkEnumeration) RaiseWrongKind(prop, "an enumeration");
  // GetOrdProp repeats the instance and ordinal checks; the ordinal read is then mapped to its
  // name by the type info.
  return GetEnumName(prop->PropType(), GetOrdProp(instance, prop));
}

void SetEnumProp(TObject* instance, PPropInfo prop, const String& value) {
  CheckInstance(instance, prop);
  if (prop->Kind() != tkEnumeration) RaiseWrongKind(prop, "an enumeration");
  const Integer ordinal = GetEnumValue(prop->PropType(), value);
  // A negative result from GetEnumValue means the name is not one of the type's names.
  if (ordinal < 0)
    throw EPropertyConvertError("Invalid enumeration name '" + value + "' for " + prop->Name() + " (" +
                                prop->PropType()->Name + ")");
  // Going through SetOrdProp adds the writability and range checks for the enumeration.
  SetOrdProp(instance, prop, ordinal);
}

String GetEnumProp(TObject* instance, const String& path) {
  return GetByPath(instance, path, String(), [](TObject* t, PPropInfo p) { return GetEnumProp(t, p); });
}

void SetEnumProp(TObject* instance, const String& path, const String& value) {
  SetByPath(instance, path, [&value](TObject* t, PPropInfo p) { SetEnumProp(t, p, value); });
}

String GetSetProp(TObject* instance, PPropInfo prop, bool brackets) {
  CheckInstance(instance, prop);
  if (prop->Kind() != tkSet) RaiseWrongKind(prop, "a set");
  // The set's bit mask is read as an ordinal and rendered as element names, with or without
  // surrounding brackets as requested.
  return SetToString(prop->PropType(), GetOrdProp(instance, prop), brackets);
}

void SetSetProp(TObject* instance, PPropInfo prop, const String& value) {
  CheckInstance(instance, prop);
  if (prop->Kind() != tkSet) RaiseWrongKind(prop, "a set");
  // The parsed mask then passes SetOrdProp's bit-count check, so it must fit the element type.
  SetOrdProp(instance, prop, StringToSet(prop->PropType(), value));
}

String GetSetProp(TObject* instance, const String& path, bool brackets) {
  return GetByPath(instance, path, String(),
                   [brackets](TObject* t, PPropInfo p) { return GetSetProp(t, p, brackets); });
}

void SetSetProp(TObject* instance, const String& path, const String& value) {
  SetByPath(instance, path, [&value](TObject* t, PPropInfo p) { SetSetProp(t, p, value); });
}

// Int64 access is the ordinal path; only SetOrdProp's range skip for tkInt64 distinguishes it.
Int64 GetInt64Prop(TObject* instance, PPropInfo prop) { return GetOrdProp(instance, prop); }
void SetInt64Prop(TObject* instance, PPropInfo prop, Int64 value) { SetOrdProp(instance, prop, value); }
Int64 GetInt64Prop(TObject* instance, const String& path) { return GetOrdProp(instance, path); }
void SetInt64Prop(TObject* instance, const String& path, Int64 value) { SetOrdProp(instance, path, value); }

// ---- Strings, floats, Variants -----------------------------------------------------------------

String GetStrProp(TObject* instance, PPropInfo prop) {
  CheckInstance(instance, prop);
  // Kind is judged by whether a string reader thunk exists rather than by the type kind.
  if (!TPropInfoAccess::Access(prop).Str.Get) RaiseWrongKind(prop, "a string");
  return ReadValue(prop, &TPropAccessors::Str, instance);
}

// The returned reference points either into the object, when it exposes its stored string, or into
// made; the caller must keep made alive while using the result.
const String& GetStrPropRef(TObject* instance, PPropInfo prop, String& made) {
  CheckInstance(instance, prop);
  const TPropAccessors& access = TPropInfoAccess::Access(prop);
  if (!access.Str.Get) RaiseWrongKind(prop, "a string");
  // HeldStr gives direct access to the stored string so no copy is made; otherwise the reader's
  // copy is parked in made.
  if (access.HeldStr) return *access.HeldStr(access.Reader, instance);
  made = access.Str.Get(access.Reader, instance);
  return made;
}

void SetStrProp(TObject* instance, PPropInfo prop, const String& value) {
  CheckInstance(instance, prop);
  // As with reading, presence of the string reader thunk stands in for the kind check before
  // writability is tested.
  if (!TPropInfoAccess::Access(prop).Str.Get) RaiseWrongKind(prop, "a string");
  if (!prop->IsWritable()) RaiseReadOnly(prop);
  WriteValue(prop, &TPropAccessors::Str, instance, value);
}

String GetStrProp(TObject* instance, const String& path) {
  return GetByPath(instance, path, String(), [](TObject* t, PPropInfo p) { return GetStrProp(t, p); });
}

void SetStrProp(TObject* instance, const String& path, const String& value) {
  SetByPath(instance, path, [&value](TObject* t, PPropInfo p) { SetStrProp(t, p, value); });
}

Extended GetFloatProp(TObject* instance, PPropInfo prop) {
  CheckInstance(instance, prop);
  // A float reader thunk must exist; otherwise the property is reported as not a number.
  if (!TPropInfoAccess::Access(prop).Float.Get) RaiseWrongKind(prop, "a number");
  return ReadValue(prop, &TPropAccessors::Float, instance);
}

void SetFloatProp(TObject* instance, PPropInfo prop, Extended value) {
  CheckInstance(instance, prop);
  if (!TPropInfoAccess::Access(prop).Float.Get) RaiseWrongKind(prop, "a number");
  if (!prop->IsWritable()) RaiseReadOnly(prop);
  WriteValue(prop, &TPropAccessors::Float, instance, value);
}

Extended GetFloatProp(TObject* instance, const String& path) {
  // A nil object on the path reads as 0.
  return GetByPath(instance, path, Extended{0}, [](TObject* t, PPropInfo p) { return GetFloatProp(t, p); });
}

void SetFloatProp(TObject* instance, const String& path, Extended value) {
  SetByPath(instance, path, [value](TObject* t, PPropInfo p) { SetFloatProp(t, p, value); });
}

Variant GetVariantProp(TObject* instance, PPropInfo prop) {
  CheckInstance(instance, prop);
  // A Variant reader thunk must exist; otherwise the property is reported as not a Variant.
  if (!TPropInfoAccess::Access(prop).Var.Get) RaiseWrongKind(prop, "a Variant");
  return ReadValue(prop, &TPropAccessors::Var, instance);
}

void SetVariantProp(TObject* instance, PPropInfo prop, const Variant& value) {
  CheckInstance(instance, prop);
  if (!TPropInfoAccess::Access(prop).Var.Get) RaiseWrongKind(prop, "a Variant");
  if (!prop->IsWritable()) RaiseReadOnly(prop);
  WriteValue(prop, &TPropAccessors::Var, instance, value);
}

Variant GetVariantProp(TObject* instance, const String& path) {
  // A nil object on the path gives a default-constructed Variant.
  return GetByPath(instance, path, Variant(), [](TObject* t, PPropInfo p) { return GetVariantProp(t, p); });
}

void SetVariantProp(TObject* instance, const String& path, const Variant& value) {
  SetByPath(instance, path, [&value](TObject* t, PPropInfo p) { SetVariantProp(t, p, value); });
}

// ---- Objects and events ------------------------------------------------------------------------

TObject* GetObjectProp(TObject* instance, PPropInfo prop, TClass minClass) {
  CheckInstance(instance, prop);
  if (prop->Kind() != tkClass) RaiseWrongKind(prop, "an object");
  // Going through FollowObject means a collection read here also learns its property name.
  TObject* value = FollowObject(instance, prop);
  // A nil minClass accepts any object; an object not inheriting from minClass is reported as nil
  // rather than raising.
  if (value && minClass && !value->InheritsFrom(minClass)) return nullptr;
  return value;
}

void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value) {
  CheckInstance(instance, prop);
  if (prop->Kind() != tkClass) RaiseWrongKind(prop, "an object");
  if (!prop->IsWritable()) RaiseReadOnly(prop);
  WriteValue(prop, &TPropAccessors::Obj, instance, value);
}

TObject* GetObjectProp(TObject* instance, const String& path, TClass minClass) {
  // The explicit nil cast fixes R as TObject* for GetByPath.
  return GetByPath(instance, path, static_cast<TObject*>(nullptr),
                   [minClass](TObject* t, PPropInfo p) { return GetObjectProp(t, p, minClass); });
}

void SetObjectProp(TObject* instance, const String& path, TObject* value) {
  SetByPath(instance, path, [value](TObject* t, PPropInfo p) { SetObjectProp(t, p, value); });
}

std::any GetMethodProp(TObject* instance, PPropInfo prop) {
  CheckInstance(instance, prop);
  if (prop->Kind() != tkMethod) RaiseWrongKind(prop, "an event");
  return ReadValue(prop, &TPropAccessors::Method, instance);
}

void SetMethodProp(TObject* instance, PPropInfo prop, const std::any& event) {
  CheckInstance(instance, prop);
  if (prop->Kind() != tkMethod) RaiseWrongKind(prop, "an event");
  if (!prop->IsWritable()) RaiseReadOnly(prop);
  WriteValue(prop, &TPropAccessors::Method, instance, event);
}

bool IsMethodPropAssigned(TObject* instance, PPropInfo prop) {
  // Whether an event value counts as assigned is decided by the property type, not by inspecting
  // the std::any here.
  return prop->PropType()->MethodAssigned(GetMethodProp(instance, prop));
}

// ---- Any value as a Variant --------------------------------------------------------------------

Variant GetPropValue(TObject* instance, PPropInfo prop, bool preferStrings) {
  CheckInstance(instance, prop);
  PTypeInfo type = prop->PropType();
  switch (prop->Kind()) {
    case tkInteger: {
      const Int64 value = GetOrdProp(instance, prop);
      // Values fitting in Integer become Integer Variants; e.g. 2^31 exceeds MaxInt and stays
      // Int64.
      if (value >= MinInt && value <= MaxInt) return Variant(static_cast<Integer>(value));
      return Variant(value);
    }
    case tkInt64:
      return Variant(GetOrdProp(instance, prop));
    case tkChar:
    case tkWChar:
      // Character ordinals are returned as one-character strings rather than numbers.
      return Variant(CharToString(static_cast<Char>(GetOrdProp(instance, prop))));
    case tkEnumeration:
      // Booleans are recognised by identity with the Boolean type info or by the type name, and
      // come back as bool regardless of preferStrings.
      if (type == BooleanTypeInfo() || type->Name == "Boolean") return Variant(GetOrdProp(instance, prop) != 0);
      if (preferStrings) return Variant(GetEnumProp(instance, prop));
      return Variant(static_cast<Integer>(GetOrdProp(instance, prop)));
    case tkSet:
      if (preferStrings) return Variant(GetSetProp(instance, prop));
      // Without preferStrings a set comes back as its raw bit mask.
      return Variant(GetOrdProp(instance, prop));
    case tkFloat: {
      const double value = GetFloatProp(instance, prop);
      // Float subtypes are told apart only by type name: Currency and the three date/time names
      // get their own Variant kinds, everything else stays double.
      if (type->Name == "Currency") return Variant(DoubleToCurr(value));
      if (type->Name == "TDateTime" || type->Name == "TDate" || type->Name == "TTime")
        return Variant::FromDate(value);
      return Variant(value);
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      return Variant(GetStrProp(instance, prop));
    case tkVariant:
      return GetVariantProp(instance, prop);
    default:
      // Kinds such as objects and events have no simple value; RaiseWrongKind does not return, so
      // no value is needed after it.
      RaiseWrongKind(prop, "a simple value");
  }
}

void SetPropValue(TObject* instance, PPropInfo prop, const Variant& value) {
  CheckInstance(instance, prop);
  PTypeInfo type = prop->PropType();
  switch (prop->Kind()) {
    case tkInteger:
    case tkInt64:
      // Variant conversion failures become property conversion errors; the converted value still
      // passes SetOrdProp's range checks.
      return SetOrdProp(instance, prop, Converting(prop, [&] { return value.AsInt64(); }));
    case tkChar:
    case tkWChar: {
      if (VarIsStr(value)) {
        const String text = value.AsString();
        // A string for a character property must be exactly one character long, e.g. "ab" and ""
        // both raise.
        if (Length(text) != 1)
          throw EPropertyConvertError("Property " + prop->Name() + " takes one character, not '" + text + "'");
        // The single character's ordinal is stored, taken from position 1.
        return SetOrdProp(instance, prop, CharAt(text, 1));
      }
      return SetOrdProp(instance, prop, Converting(prop, [&] { return value.AsInt64(); }));
    }
    case tkEnumeration:
      if (VarIsStr(value)) {
        const String text = value.AsString();
        Integer ordinal = GetEnumValue(type, text);
        // A string that is not a name may still be a number: "2" sets ordinal 2 if no element is
        // named "2", and SetOrdProp then checks its range.
        if (ordinal < 0 && !TryStrToInt(text, ordinal))
          throw EPropertyConvertError("Invalid enumeration name '" + text + "' for " + prop->Name());
        return SetOrdProp(instance, prop, ordinal);
      }
      return SetOrdProp(instance, prop, Converting(prop, [&] { return value.AsInt64(); }));
    case tkSet:
      // Strings are parsed as element names; anything else is taken as the raw bit mask.
      if (VarIsStr(value)) return SetSetProp(instance, prop, value.AsString());
      return SetOrdProp(instance, prop, Converting(prop, [&] { return value.AsInt64(); }));
    case tkFloat:
      return SetFloatProp(instance, prop, Converting(prop, [&] { return value.AsDouble(); }));
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      return SetStrProp(instance, prop, Converting(prop, [&] { return value.AsString(); }));
    case tkVariant:
      // Variant properties take the value as is, with no conversion.
      return SetVariantProp(instance, prop, value);
    default:
      // Any other kind raises, mirroring GetPropValue.
      RaiseWrongKind(prop, "a simple value");
  }
}

Variant GetPropValue(TObject* instance, const String& path, bool preferStrings) {
  // A nil object on the path reads as an empty Variant.
  return GetByPath(instance, path, Variant(),
                   [preferStrings](TObject* t, PPropInfo p) { return GetPropValue(t, p, preferStrings); });
}

void SetPropValue(TObject* instance, const String& path, const Variant& value) {
  SetByPath(instance, path, [&value](TObject* t, PPropInfo p) { SetPropValue(t, p, value); });
}

// ---- Stored and default ------------------------------------------------------------------------

bool IsStoredProp(TObject* instance, PPropInfo prop) {
  CheckInstance(instance, prop);
  // A stored predicate, when the property has one, decides per instance; otherwise the property's
  // constant answer applies.
  if (const auto& predicate = TPropInfoAccess::Stored(prop)) return predicate(instance);
  return prop->StoredConstant();
}

bool IsStoredProp(TObject* instance, const String& path) {
  // A nil object on the path counts as not stored.
  return GetByPath(instance, path, false, [](TObject* t, PPropInfo p) { return IsStoredProp(t, p); });
}

bool IsDefaultPropValue(TObject* instance, PPropInfo prop) {
  CheckInstance(instance, prop);
  switch (prop->Kind()) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
    case tkInt64:
      // Ordinal kinds without a declared default are never treated as default, so they count as
      // differing, e.g. a set with no default is non-default even when empty.
      return prop->HasDefault() && GetOrdProp(instance, prop) == prop->Default().AsInt64();
    case tkFloat: {
      const double value = GetFloatProp(instance, prop);
      // Floats without a declared default count as default only at exactly 0.0.
      return prop->HasDefault() ? value == prop->Default().AsDouble() : value == 0.0;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString: {
      String made;
      // Reading through GetStrPropRef avoids copying the string when the object exposes it;
      // without a default, the empty string counts as default.
      const String& value = GetStrPropRef(instance, prop, made);
      return prop->HasDefault() ? value == prop->Default().AsString() : value.empty();
    }
    case tkVariant: {
      const Variant value = GetVariantProp(instance, prop);
      if (!prop->HasDefault()) return VarIsEmpty(value);
      try {
        // Both the Variant type and the value must match, so a default of integer 1 does not match
        // a string "1"; comparison errors count as not default.
        return value.VType() == prop->Default().VType() && VarSameValue(value, prop->Default());
      } catch (const EVariantError&) {
        return false;
      }
    }
    case tkMethod:
      // An event is at its default when nothing is assigned to it.
      return !IsMethodPropAssigned(instance, prop);
    case tkClass:
      return GetObjectProp(instance, prop) == nullptr;
    default:
      // Kinds not listed are always reported as being at their default.
      return true;
  }
}

}  // namespace vcl
