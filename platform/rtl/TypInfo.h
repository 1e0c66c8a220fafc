// Published-property reflection: type information, the published properties of every class,
// and access to them by name or by dotted path.
//
// Classes register their published properties with VCL_PUBLISHED (Published.h). A class's
// list is its parent's list followed by its own properties; a property registered again under
// an inherited name replaces the inherited one in place. Names compare ignoring ASCII case.
//
// The name-taking accessors accept dotted paths ("Title.Font.Name"): every name before the
// last is an object property, followed in turn. Unknown names raise EPropertyError, on get and
// on set; the existence tests (GetPropInfo, IsPublishedProp) never raise. An unassigned object
// on the way counts as a missing property: getters give the empty value (0, "", nil,
// Unassigned), existence tests give false and setters raise. Setters run the property's writer
// with all its side effects. A value of the wrong kind raises EPropertyConvertError.
#pragma once
#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Sets.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace vcl {

class TFiler;

enum TTypeKind {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod,
  tkWChar, tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray,
  tkUString, tkClassRef, tkPointer, tkProcedure
};
using TTypeKinds = Set<TTypeKind>;

inline constexpr TTypeKinds tkOrdinals{tkInteger, tkChar, tkEnumeration, tkSet, tkWChar, tkInt64};
inline constexpr TTypeKinds tkStrings{tkString, tkLString, tkWString, tkUString};

// An unknown or read-only property.
VCL_EXCEPTION(EPropertyError, Exception)
// A property value of the wrong kind or outside the property's range.
VCL_EXCEPTION(EPropertyConvertError, EConvertError)

// What a property's value is. Built once per type and never freed.
class TTypeInfo {
 public:
  TTypeInfo(TTypeKind kind, String name) : Kind(kind), Name(std::move(name)) {}
  TTypeInfo(const TTypeInfo&) = default;

  TTypeKind Kind;
  String Name;  // "Integer", "TColor", "TVnDBGridOptions", "Boolean", ...
  // Ordinal types (integers, characters, enumerations): the range.
  Int64 MinValue = 0;
  Int64 MaxValue = 0;
  // Enumerations: the names of MinValue..MaxValue in order.
  std::vector<String> EnumNames;
  // Sets: the element type (an enumeration).
  const TTypeInfo* CompType = nullptr;
  // Classes: the class of the property (values may be of descendants).
  TClass ClassType = nullptr;
  // Methods: the event type, and how to test and compare events held in std::any.
  std::type_index MethodType{typeid(void)};
  bool (*MethodAssigned)(const std::any& event) = nullptr;
  bool (*MethodEquals)(const std::any& a, const std::any& b) = nullptr;
};
using PTypeInfo = const TTypeInfo*;

class TPropInfo;
using PPropInfo = const TPropInfo*;

namespace detail {
struct TPropInfoAccess;

// A member pointer (a member function or a data member), kept as bytes for the thunk that
// knows its type.
struct TMemberBytes {
  alignas(void*) unsigned char Bytes[2 * sizeof(void*)] = {};
};

// How a property reads and writes its value as the value's category (Int64, double, String,
// Variant, TObject*, std::any): plain functions shared by every property of one class and
// member type, given the member they call. A null Set makes the property read-only.
template <class T>
struct TPropThunks {
  T (*Get)(const TMemberBytes& reader, TObject* instance) = nullptr;
  void (*Set)(const TMemberBytes& writer, TObject* instance, const T& value) = nullptr;
};

struct TPropAccessors {
  TMemberBytes Reader;
  TMemberBytes Writer;
  TPropThunks<Int64> Ord;
  TPropThunks<double> Float;
  TPropThunks<String> Str;
  TPropThunks<Variant> Var;
  TPropThunks<TObject*> Obj;
  TPropThunks<std::any> Method;
  // A string property whose reader hands out the text its object holds: that text, not a copy.
  const String* (*HeldStr)(const TMemberBytes& reader, TObject* instance) = nullptr;
};
}  // namespace detail

// One published property of a class.
class TPropInfo {
 public:
  // Marks "no declared default" where a default has to fit an Integer.
  static constexpr Integer NoDefault = MinInt;

  const String& Name() const { return FName; }
  PTypeInfo PropType() const { return FType; }
  TTypeKind Kind() const { return FType->Kind; }
  // The class that registered the property.
  TClass DeclaringClass() const { return FDeclaringClass; }
  // Position in the declaring class's registration.
  Integer NameIndex() const { return FNameIndex; }
  // False for properties without a writer (shown, never written).
  bool IsWritable() const;

  // The declared default, apart from whether there is one: an Int64 for ordinals (sets as
  // their mask), a Double for floats, a String or a Variant.
  bool HasDefault() const { return FHasDefault; }
  const Variant& Default() const { return FDefault; }
  // The default of an ordinal property, NoDefault when none is declared.
  Integer OrdDefault() const;

  // The stored rule: a constant, or a predicate evaluated on the instance.
  bool HasStoredPredicate() const { return static_cast<bool>(FStored); }
  bool StoredConstant() const { return FStoredConstant; }

 private:
  friend struct detail::TPropInfoAccess;
  TPropInfo() = default;
  TPropInfo(const TPropInfo&) = default;

  String FName;
  PTypeInfo FType = nullptr;
  TClass FDeclaringClass = nullptr;
  // The class the reader and writer belong to: only its descendants may publish the property.
  TClass FAccessClass = nullptr;
  Integer FNameIndex = 0;
  bool FHasDefault = false;
  Variant FDefault;
  bool FStoredConstant = true;
  std::function<bool(TObject*)> FStored;
  // Only the thunks of the property's category are set.
  detail::TPropAccessors FAccess;
};

// A published method: a handler that form files bind event properties to by name.
class TMethodInfo {
 public:
  String Name;
  std::type_index EventType{typeid(void)};
  // An event (in std::any, of EventType) bound to this method of the instance.
  std::function<std::any(TObject* instance)> Bind;
};

// A published field: set by the form reader to the component of the same name.
class TFieldInfo {
 public:
  String Name;
  TClass FieldClass = nullptr;
  std::function<TObject*(TObject* instance)> Get;
  std::function<void(TObject* instance, TObject* value)> Set;
};

// ---- Type information -------------------------------------------------------------------------

PTypeInfo BooleanTypeInfo();
PTypeInfo StringTypeInfo();
PTypeInfo VariantTypeInfo();
PTypeInfo CharTypeInfo();
PTypeInfo Int64TypeInfo();
PTypeInfo IntegerTypeInfo(const char* name, Int64 minValue, Int64 maxValue);
PTypeInfo FloatTypeInfo(const char* name);
PTypeInfo ClassTypeInfo(TClass cls);
// The same type under another name ("TColor" for an Integer); one object per name and kind.
PTypeInfo NamedTypeInfo(PTypeInfo base, const String& name);

// The name of an enumeration value; "" outside the range.
String GetEnumName(PTypeInfo typeInfo, Int64 value);
// The value of an enumeration name (ignoring case); -1 when there is none.
Integer GetEnumValue(PTypeInfo typeInfo, const String& name);
// "a,b" (or "[a,b]") for a set mask.
String SetToString(PTypeInfo setType, Int64 mask, bool brackets = false);
// The mask of "a, b", "[a,b]" or "[]"; raises EPropertyConvertError for unknown names.
Int64 StringToSet(PTypeInfo setType, const String& text);

// Names for integer constants of a type ("clRed" for a TColor), keyed by type name.
using TIntToIdent = std::function<bool(Integer value, String& ident)>;
using TIdentToInt = std::function<bool(const String& ident, Integer& value)>;
void RegisterIntegerConsts(const String& typeName, TIdentToInt identToInt, TIntToIdent intToIdent);
bool IntToIdentOf(PTypeInfo typeInfo, Integer value, String& ident);
bool IdentToIntOf(PTypeInfo typeInfo, const String& ident, Integer& value);

// ---- Published properties, methods and fields -------------------------------------------------

// In declaration order, inherited ones first.
std::vector<PPropInfo> GetPropList(TClass cls);
std::vector<PPropInfo> GetPropList(TObject* instance);
// nil when the class publishes no property of that name (no paths: a class has no objects).
PPropInfo GetPropInfo(TClass cls, const String& name);
// Follows a dotted path; nil when any name is unknown or an object on the way is nil.
PPropInfo GetPropInfo(TObject* instance, const String& path);
PPropInfo GetPropInfo(TObject* instance, const String& path, TTypeKinds kinds);
bool IsPublishedProp(TClass cls, const String& name);
bool IsPublishedProp(TObject* instance, const String& path);

const TMethodInfo* FindPublishedMethod(TClass cls, const String& name);
// The name of instance's published method that the event (of eventType) is bound to; "" if none.
String GetPublishedMethodName(TObject* instance, PTypeInfo eventType, const std::any& event);
const TFieldInfo* FindPublishedField(TClass cls, const String& name);
// The class of a published field of cls whose class is named className; nil when none.
TClass FindPublishedFieldClass(TClass cls, const String& className);
// The DefineProperties step of the nearest class up the chain that registered one.
std::function<void(TObject*, TFiler*)> FindDefineProperties(TClass cls);

// Resolves every name of the path before the last: the object that holds the last name, and
// that name. nil when an object on the way is nil; raises EPropertyError for an unknown name
// or a name on the way that is not an object property.
TObject* ResolvePropPath(TObject* instance, const String& path, String& propName);

// ---- Access -----------------------------------------------------------------------------------

TTypeKind PropType(TObject* instance, const String& path);
bool PropIsType(TObject* instance, const String& path, TTypeKind kind);
TClass GetObjectPropClass(PPropInfo prop);
TClass GetObjectPropClass(TObject* instance, const String& path);

// Ordinals: integers, characters, enumerations, Booleans, Int64 and sets (as their mask).
Int64 GetOrdProp(TObject* instance, PPropInfo prop);
Int64 GetOrdProp(TObject* instance, const String& path);
void SetOrdProp(TObject* instance, PPropInfo prop, Int64 value);
void SetOrdProp(TObject* instance, const String& path, Int64 value);

String GetEnumProp(TObject* instance, PPropInfo prop);
String GetEnumProp(TObject* instance, const String& path);
void SetEnumProp(TObject* instance, PPropInfo prop, const String& value);
void SetEnumProp(TObject* instance, const String& path, const String& value);

String GetSetProp(TObject* instance, PPropInfo prop, bool brackets = false);
String GetSetProp(TObject* instance, const String& path, bool brackets = false);
void SetSetProp(TObject* instance, PPropInfo prop, const String& value);
void SetSetProp(TObject* instance, const String& path, const String& value);

String GetStrProp(TObject* instance, PPropInfo prop);
String GetStrProp(TObject* instance, const String& path);
// The value of a string property without a copy where its reader hands out the text its object
// holds (a long caption is then compared or written where it is); otherwise the value is read
// into `made` and that is returned. The reference lasts while the property is left alone.
const String& GetStrPropRef(TObject* instance, PPropInfo prop, String& made);
void SetStrProp(TObject* instance, PPropInfo prop, const String& value);
void SetStrProp(TObject* instance, const String& path, const String& value);

Extended GetFloatProp(TObject* instance, PPropInfo prop);
Extended GetFloatProp(TObject* instance, const String& path);
void SetFloatProp(TObject* instance, PPropInfo prop, Extended value);
void SetFloatProp(TObject* instance, const String& path, Extended value);

Int64 GetInt64Prop(TObject* instance, PPropInfo prop);
Int64 GetInt64Prop(TObject* instance, const String& path);
void SetInt64Prop(TObject* instance, PPropInfo prop, Int64 value);
void SetInt64Prop(TObject* instance, const String& path, Int64 value);

Variant GetVariantProp(TObject* instance, PPropInfo prop);
Variant GetVariantProp(TObject* instance, const String& path);
void SetVariantProp(TObject* instance, PPropInfo prop, const Variant& value);
void SetVariantProp(TObject* instance, const String& path, const Variant& value);

// minClass: nil, or the class the object must be of (else nil is returned).
TObject* GetObjectProp(TObject* instance, PPropInfo prop, TClass minClass = nullptr);
TObject* GetObjectProp(TObject* instance, const String& path, TClass minClass = nullptr);
void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value);
void SetObjectProp(TObject* instance, const String& path, TObject* value);

// Events, held in std::any as their TEvent type.
std::any GetMethodProp(TObject* instance, PPropInfo prop);
void SetMethodProp(TObject* instance, PPropInfo prop, const std::any& event);
bool IsMethodPropAssigned(TObject* instance, PPropInfo prop);

// Any non-object value as a Variant: enumerations by name (Booleans as Boolean) and sets as
// "a,b" when preferStrings; numbers and strings as themselves.
Variant GetPropValue(TObject* instance, PPropInfo prop, bool preferStrings = true);
Variant GetPropValue(TObject* instance, const String& path, bool preferStrings = true);
// The inverse: enumerations by name or number, sets by "a,b", "[a,b]" or mask.
void SetPropValue(TObject* instance, PPropInfo prop, const Variant& value);
void SetPropValue(TObject* instance, const String& path, const Variant& value);

// The stored rule alone (defaults are not looked at).
bool IsStoredProp(TObject* instance, PPropInfo prop);
bool IsStoredProp(TObject* instance, const String& path);
// True when the value equals the declared default, or, without one, the kind's empty value
// (0.0, "", Unassigned, an unassigned event, a nil object). Ordinals without a declared default
// are never default.
bool IsDefaultPropValue(TObject* instance, PPropInfo prop);

// ---- Type information of C++ types ------------------------------------------------------------

namespace detail {
PTypeInfo MakeEnumTypeInfo(const char* name, const char* nameList, size_t count);
PTypeInfo MakeSetTypeInfo(const char* name, PTypeInfo compType);
PTypeInfo GenericSetTypeInfo(PTypeInfo compType);

template <class T>
constexpr bool IsDenseEnum(const T* values, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (static_cast<size_t>(values[i]) != i) return false;
  return true;
}

template <class T>
struct IsSetType : std::false_type {};
template <class E>
struct IsSetType<Set<E>> : std::true_type {};

template <class T>
struct IsEventType : std::false_type {};
template <class S>
struct IsEventType<TEvent<S>> : std::true_type {};

template <class T>
concept HasVclTypeInfo = requires(T* p) { VclTypeInfo(p); };

template <class V>
PTypeInfo EventTypeInfo() {
  static const TTypeInfo* info = [] {
    auto* t = new TTypeInfo(tkMethod, std::is_same_v<V, TNotifyEvent> ? "TNotifyEvent" : "TEvent");
    t->MethodType = typeid(V);
    t->MethodAssigned = [](const std::any& a) {
      const V* e = std::any_cast<V>(&a);
      return e && e->Assigned();
    };
    t->MethodEquals = [](const std::any& a, const std::any& b) {
      const V* x = std::any_cast<V>(&a);
      const V* y = std::any_cast<V>(&b);
      return x && y && *x == *y;
    };
    return t;
  }();
  return info;
}
}  // namespace detail

// The type information of a property value type. Enumerations need VCL_ENUM; sets get the
// name given by VCL_SET, else "set of <element>".
template <class V>
PTypeInfo TypeInfoOf() {
  if constexpr (std::is_same_v<V, bool>) {
    return BooleanTypeInfo();
  } else if constexpr (std::is_same_v<V, char32_t>) {
    return CharTypeInfo();
  } else if constexpr (std::is_enum_v<V>) {
    static_assert(detail::HasVclTypeInfo<V>, "register the enumeration's names with VCL_ENUM");
    return VclTypeInfo(static_cast<V*>(nullptr));
  } else if constexpr (detail::IsSetType<V>::value) {
    if constexpr (detail::HasVclTypeInfo<V>)
      return VclTypeInfo(static_cast<V*>(nullptr));
    else
      return detail::GenericSetTypeInfo(TypeInfoOf<typename V::Element>());
  } else if constexpr (std::is_integral_v<V> && sizeof(V) == 8) {
    return Int64TypeInfo();
  } else if constexpr (std::is_integral_v<V>) {
    constexpr bool s = std::is_signed_v<V>;
    constexpr const char* name = sizeof(V) == 1 ? (s ? "ShortInt" : "Byte")
                                 : sizeof(V) == 2 ? (s ? "SmallInt" : "Word")
                                                  : (s ? "Integer" : "Cardinal");
    return IntegerTypeInfo(name, static_cast<Int64>(std::numeric_limits<V>::min()),
                           static_cast<Int64>(std::numeric_limits<V>::max()));
  } else if constexpr (std::is_same_v<V, float>) {
    return FloatTypeInfo("Single");
  } else if constexpr (std::is_same_v<V, double>) {
    return FloatTypeInfo("Double");
  } else if constexpr (std::is_same_v<V, Currency>) {
    return FloatTypeInfo("Currency");
  } else if constexpr (std::is_same_v<V, String>) {
    return StringTypeInfo();
  } else if constexpr (std::is_same_v<V, Variant>) {
    return VariantTypeInfo();
  } else if constexpr (std::is_pointer_v<V>) {
    using C = std::remove_cv_t<std::remove_pointer_t<V>>;
    static_assert(std::is_base_of_v<TObject, C>, "object properties hold TObject descendants");
    return ClassTypeInfo(C::StaticClass());
  } else if constexpr (detail::IsEventType<V>::value) {
    return detail::EventTypeInfo<V>();
  } else {
    static_assert(detail::IsEventType<V>::value, "this type cannot be a published property");
    return nullptr;
  }
}

}  // namespace vcl

// Registers the names of an enumeration whose members run from 0 in steps of 1, listed in
// order. Put it right after the enumeration, in the same namespace:
//   enum TSampleOption { soAutoSize, soShowMarks, soWrapText };
//   VCL_ENUM(TSampleOption, soAutoSize, soShowMarks, soWrapText)
#define VCL_ENUM(E, ...)                                                                      \
  inline const ::vcl::TTypeInfo* VclTypeInfo(E*) {                                            \
    static constexpr E values[] = {__VA_ARGS__};                                              \
    static_assert(::vcl::detail::IsDenseEnum(values, sizeof(values) / sizeof(values[0])),   \
                  "list the members of " #E " in order from 0");                              \
    static const ::vcl::TTypeInfo* info =                                                     \
        ::vcl::detail::MakeEnumTypeInfo(#E, #__VA_ARGS__, sizeof(values) / sizeof(values[0])); \
    return info;                                                                              \
  }

// Names a set type for reflection ("TVnDBGridOptions"); put it in the element's namespace:
//   using TSampleOptions = Set<TSampleOption>;
//   VCL_SET(TSampleOptions)
#define VCL_SET(S)                                                                             \
  inline const ::vcl::TTypeInfo* VclTypeInfo(S*) {                                             \
    static const ::vcl::TTypeInfo* info =                                                      \
        ::vcl::detail::MakeSetTypeInfo(#S, ::vcl::TypeInfoOf<typename S::Element>());          \
    return info;                                                                               \
  }

namespace vcl {
VCL_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)
VCL_ENUM(TBiDiMode, bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly)
}  // namespace vcl
