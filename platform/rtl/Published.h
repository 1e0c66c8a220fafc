// Registration of published properties, methods, fields and the DefineProperties step.
//
// In the class's .cpp, in the class's namespace, one registration per class:
//
//   VCL_PUBLISHED(TSampleTitle,
//     property("Caption", &TSampleTitle::Caption, &TSampleTitle::SetCaption)
//         .stored(&TSampleTitle::IsCaptionStored),
//     property("Options", &TSampleTitle::Options, &TSampleTitle::SetOptions)
//         .defaultValue(TSampleOptions{soShowMarks}),
//     property("Font", &TSampleTitle::Font, &TSampleTitle::SetFont),
//     property("OnChange", &TSampleTitle::OnChange));
//
// property(name, reader, writer): the reader is a member function without arguments or a data
// member; the writer a member function taking the value, or nullptr for a read-only property.
// property(name, &T::FField) reads and writes a data member (events are usually published so).
// Modifiers: .stored(bool or predicate), .defaultValue(v), .typeName("TColor").
// Other entries: method("ButtonClick", &TForm::ButtonClick) publishes an event handler that
// form files bind by name; field("Button1", &TForm::Button1) a field the form reader sets to
// the component of that name; defineProperties(&T::DefineProperties) the class's extra
// form-file entries.
//
// Readers, writers and predicates that are not public need the class to grant access with
// VCL_PUBLISHED_ACCESS(TName) in its body (VCL_CLASS already declares it).
#pragma once
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/rtl/TypInfo.h"

namespace vcl {
namespace detail {

struct TPublishedEntry {
  std::shared_ptr<TPropInfo> Property;
  std::shared_ptr<TMethodInfo> Method;
  std::shared_ptr<TFieldInfo> Field;
  std::function<void(TObject*, TFiler*)> DefineProperties;
};
using TPublishedEntries = std::vector<TPublishedEntry>;

// Adds the entries to the class's own published list (TypInfo.cpp).
void RegisterPublished(TClass cls, TPublishedEntries entries);

struct TPublishedRegistrar {
  TPublishedRegistrar(TClass cls, TPublishedEntries entries) { RegisterPublished(cls, std::move(entries)); }
};

[[noreturn]] void RaiseNotAnInstance(TObject* instance, TClass expected);

template <class C>
C* CastInstance(TObject* instance) {
  if (C* c = dynamic_cast<C*>(instance)) return c;
  RaiseNotAnInstance(instance, C::StaticClass());
}

template <class>
inline constexpr bool AlwaysFalse = false;

// ---- Readers and writers ----

// A member function without arguments (const or not, noexcept or not) as a reader.
template <class R, class C, class G>
struct TMemberFunctionReader {
  using Value = std::remove_cvref_t<R>;
  static std::function<Value(TObject*)> Make(G g) {
    return [g](TObject* o) -> Value { return (CastInstance<C>(o)->*g)(); };
  }
};

template <class G>
struct TReaderOf;
template <class R, class C>
struct TReaderOf<R (C::*)() const> : TMemberFunctionReader<R, C, R (C::*)() const> {};
template <class R, class C>
struct TReaderOf<R (C::*)() const noexcept> : TMemberFunctionReader<R, C, R (C::*)() const noexcept> {};
template <class R, class C>
struct TReaderOf<R (C::*)()> : TMemberFunctionReader<R, C, R (C::*)()> {};
template <class R, class C>
struct TReaderOf<R (C::*)() noexcept> : TMemberFunctionReader<R, C, R (C::*)() noexcept> {};
// A data member.
template <class R, class C>
  requires(!std::is_function_v<R>)
struct TReaderOf<R C::*> {
  using Value = std::remove_cv_t<R>;
  static std::function<Value(TObject*)> Make(R C::*m) {
    return [m](TObject* o) -> Value { return CastInstance<C>(o)->*m; };
  }
  static std::function<void(TObject*, Value)> MakeWriter(R C::*m) {
    return [m](TObject* o, Value v) { CastInstance<C>(o)->*m = std::move(v); };
  }
};

// A member function taking the value (noexcept or not) as a writer.
template <class A, class C, class S>
struct TMemberFunctionWriter {
  using Value = std::remove_cvref_t<A>;
  static std::function<void(TObject*, Value)> Make(S s) {
    return [s](TObject* o, Value v) { (CastInstance<C>(o)->*s)(std::move(v)); };
  }
};

template <class S>
struct TWriterOf;
template <class A, class C>
struct TWriterOf<void (C::*)(A)> : TMemberFunctionWriter<A, C, void (C::*)(A)> {};
template <class A, class C>
struct TWriterOf<void (C::*)(A) noexcept> : TMemberFunctionWriter<A, C, void (C::*)(A) noexcept> {};

// ---- Values by category ----

template <class V>
constexpr bool IsOrdinalValue = std::is_integral_v<V> || std::is_enum_v<V> || IsSetType<V>::value;
template <class V>
constexpr bool IsFloatValue = std::is_floating_point_v<V> || std::is_same_v<V, Currency>;

template <class V>
Int64 ToOrdinal(const V& v) {
  if constexpr (IsSetType<V>::value)
    return static_cast<Int64>(v.ToMask());
  else
    return static_cast<Int64>(v);
}
template <class V>
V FromOrdinal(Int64 x) {
  if constexpr (IsSetType<V>::value)
    return V::FromMask(static_cast<typename V::Mask>(x));
  else if constexpr (std::is_same_v<V, bool>)
    return x != 0;
  else
    return static_cast<V>(x);
}
template <class V>
double ToFloat(const V& v) {
  if constexpr (std::is_same_v<V, Currency>)
    return CurrToDouble(v);
  else
    return static_cast<double>(v);
}
template <class V>
V FromFloat(double x) {
  if constexpr (std::is_same_v<V, Currency>)
    return DoubleToCurr(x);
  else
    return static_cast<V>(x);
}

struct TPropInfoAccess {
  static std::shared_ptr<TPropInfo> New(const char* name, PTypeInfo type) {
    std::shared_ptr<TPropInfo> p(new TPropInfo());
    p->FName = name;
    p->FType = type;
    return p;
  }
  static void SetType(TPropInfo& p, PTypeInfo type) { p.FType = type; }
  static void SetDefault(TPropInfo& p, bool has, Variant value) {
    p.FHasDefault = has;
    p.FDefault = std::move(value);
  }
  static void SetStored(TPropInfo& p, bool constant, std::function<bool(TObject*)> predicate) {
    p.FStoredConstant = constant;
    p.FStored = std::move(predicate);
  }
  static void SetOwner(TPropInfo& p, TClass cls, Integer index) {
    p.FDeclaringClass = cls;
    p.FNameIndex = index;
  }

  // The accessors, for the reflection routines (TypInfoAccess.cpp).
  static const auto& GetOrd(PPropInfo p) { return p->FGetOrd; }
  static const auto& SetOrd(PPropInfo p) { return p->FSetOrd; }
  static const auto& GetFloat(PPropInfo p) { return p->FGetFloat; }
  static const auto& SetFloat(PPropInfo p) { return p->FSetFloat; }
  static const auto& GetStr(PPropInfo p) { return p->FGetStr; }
  static const auto& SetStr(PPropInfo p) { return p->FSetStr; }
  static const auto& GetVar(PPropInfo p) { return p->FGetVar; }
  static const auto& SetVar(PPropInfo p) { return p->FSetVar; }
  static const auto& GetObj(PPropInfo p) { return p->FGetObj; }
  static const auto& SetObj(PPropInfo p) { return p->FSetObj; }
  static const auto& GetMethod(PPropInfo p) { return p->FGetMethod; }
  static const auto& SetMethod(PPropInfo p) { return p->FSetMethod; }
  static const auto& Stored(PPropInfo p) { return p->FStored; }

  template <class V>
  static void Bind(TPropInfo& p, std::function<V(TObject*)> get, std::function<void(TObject*, V)> set) {
    p.FWritable = static_cast<bool>(set);
    if constexpr (IsOrdinalValue<V>) {
      p.FGetOrd = [get](TObject* o) { return ToOrdinal<V>(get(o)); };
      if (set) p.FSetOrd = [set](TObject* o, Int64 x) { set(o, FromOrdinal<V>(x)); };
    } else if constexpr (IsFloatValue<V>) {
      p.FGetFloat = [get](TObject* o) { return ToFloat<V>(get(o)); };
      if (set) p.FSetFloat = [set](TObject* o, double x) { set(o, FromFloat<V>(x)); };
    } else if constexpr (std::is_same_v<V, String>) {
      p.FGetStr = std::move(get);
      if (set) p.FSetStr = [set](TObject* o, const String& x) { set(o, x); };
    } else if constexpr (std::is_same_v<V, Variant>) {
      p.FGetVar = std::move(get);
      if (set) p.FSetVar = [set](TObject* o, const Variant& x) { set(o, x); };
    } else if constexpr (std::is_pointer_v<V>) {
      using T = std::remove_cv_t<std::remove_pointer_t<V>>;
      p.FGetObj = [get](TObject* o) -> TObject* { return const_cast<T*>(get(o)); };
      if (set)
        p.FSetObj = [set](TObject* o, TObject* x) {
          T* value = x ? dynamic_cast<T*>(x) : nullptr;
          if (x && !value) RaiseNotAnInstance(x, T::StaticClass());
          set(o, value);
        };
    } else if constexpr (IsEventType<V>::value) {
      p.FGetMethod = [get](TObject* o) { return std::any(get(o)); };
      if (set)
        p.FSetMethod = [set](TObject* o, const std::any& x) {
          if (!x.has_value()) return set(o, V());
          const V* event = std::any_cast<V>(&x);
          if (!event) throw EPropertyConvertError("The handler does not fit the event's type");
          set(o, *event);
        };
    } else {
      static_assert(AlwaysFalse<V>, "this type cannot be a published property");
    }
  }

  template <class V>
  static Variant DefaultOf(const V& v) {
    if constexpr (IsOrdinalValue<V>)
      return Variant(ToOrdinal<V>(v));
    else if constexpr (IsFloatValue<V>)
      return Variant(ToFloat<V>(v));
    else if constexpr (std::is_same_v<V, String> || std::is_same_v<V, Variant>)
      return Variant(v);
    else
      static_assert(AlwaysFalse<V>, "objects and events have no declared default");
  }
};

}  // namespace detail

namespace published {

template <class V>
class TPropertyBuilder {
 public:
  explicit TPropertyBuilder(std::shared_ptr<TPropInfo> info) : FInfo(std::move(info)) {}

  TPropertyBuilder& stored(bool value) {
    detail::TPropInfoAccess::SetStored(*FInfo, value, nullptr);
    return *this;
  }
  template <class C>
  TPropertyBuilder& stored(bool (C::*predicate)() const) { return storedBy(predicate); }
  template <class C>
  TPropertyBuilder& stored(bool (C::*predicate)()) { return storedBy(predicate); }
  TPropertyBuilder& defaultValue(const V& value) {
    detail::TPropInfoAccess::SetDefault(*FInfo, true, detail::TPropInfoAccess::DefaultOf<V>(value));
    return *this;
  }
  TPropertyBuilder& typeName(const char* name) {
    detail::TPropInfoAccess::SetType(*FInfo, NamedTypeInfo(FInfo->PropType(), name));
    return *this;
  }

  operator detail::TPublishedEntry() const { return detail::TPublishedEntry{FInfo, nullptr, nullptr, nullptr}; }

 private:
  template <class P>
  TPropertyBuilder& storedBy(P predicate) {
    detail::TPropInfoAccess::SetStored(*FInfo, true, detail::TReaderOf<P>::Make(predicate));
    return *this;
  }

  std::shared_ptr<TPropInfo> FInfo;
};

// A property with a reader and a writer (nullptr: read-only).
template <class G, class S>
auto property(const char* name, G reader, S writer) {
  using RT = detail::TReaderOf<G>;
  using V = typename RT::Value;
  auto info = detail::TPropInfoAccess::New(name, TypeInfoOf<V>());
  std::function<void(TObject*, V)> set;
  if constexpr (!std::is_null_pointer_v<S>) {
    using WT = detail::TWriterOf<S>;
    static_assert(std::is_same_v<typename WT::Value, V>, "the reader and the writer take different types");
    set = WT::Make(writer);
  }
  detail::TPropInfoAccess::Bind<V>(*info, RT::Make(reader), std::move(set));
  return TPropertyBuilder<V>(info);
}

// A data member (read and written directly), or a read-only property with a reader function.
template <class G>
auto property(const char* name, G reader) {
  using RT = detail::TReaderOf<G>;
  using V = typename RT::Value;
  auto info = detail::TPropInfoAccess::New(name, TypeInfoOf<V>());
  std::function<void(TObject*, V)> set;
  if constexpr (requires { RT::MakeWriter(reader); }) set = RT::MakeWriter(reader);
  detail::TPropInfoAccess::Bind<V>(*info, RT::Make(reader), std::move(set));
  return TPropertyBuilder<V>(info);
}

// A published event handler.
template <class R, class C, class... A>
detail::TPublishedEntry method(const char* name, R (C::*handler)(A...)) {
  using E = TEvent<R(A...)>;
  auto info = std::make_shared<TMethodInfo>();
  info->Name = name;
  info->EventType = typeid(E);
  info->Bind = [handler](TObject* instance) { return std::any(E(detail::CastInstance<C>(instance), handler)); };
  return detail::TPublishedEntry{nullptr, info, nullptr, nullptr};
}

// A published field holding a component of the form.
template <class T, class C>
detail::TPublishedEntry field(const char* name, T* C::*member) {
  static_assert(std::is_base_of_v<TObject, T>, "published fields hold objects");
  auto info = std::make_shared<TFieldInfo>();
  info->Name = name;
  info->FieldClass = T::StaticClass();
  info->Get = [member](TObject* instance) -> TObject* { return detail::CastInstance<C>(instance)->*member; };
  info->Set = [member](TObject* instance, TObject* value) {
    T* typed = value ? dynamic_cast<T*>(value) : nullptr;
    if (value && !typed) detail::RaiseNotAnInstance(value, T::StaticClass());
    detail::CastInstance<C>(instance)->*member = typed;
  };
  return detail::TPublishedEntry{nullptr, nullptr, info, nullptr};
}

// The class's DefineProperties step: a member function taking the filer.
template <class C>
detail::TPublishedEntry defineProperties(void (C::*step)(TFiler*)) {
  return detail::TPublishedEntry{
      nullptr, nullptr, nullptr, [step](TObject* o, TFiler* filer) { (detail::CastInstance<C>(o)->*step)(filer); }};
}

}  // namespace published
}  // namespace vcl

// Gives the class's published registration access to its protected and private members.
#define VCL_PUBLISHED_ACCESS(T) friend struct VclPublished_##T;

// Registers T's published entries; use once per class, in T's namespace.
#define VCL_PUBLISHED(T, ...)                                                                 \
  struct VclPublished_##T {                                                                   \
    static ::vcl::detail::TPublishedEntries Entries() {                                       \
      using namespace ::vcl::published;                                                       \
      return ::vcl::detail::TPublishedEntries{__VA_ARGS__};                                   \
    }                                                                                         \
  };                                                                                          \
  static const ::vcl::detail::TPublishedRegistrar vclPublishedRegistrar_##T(T::StaticClass(), \
                                                                            VclPublished_##T::Entries())
