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
// Modifiers: .stored(bool, or a predicate: a member function or a function taking const T*),
// .defaultValue(v), .noDefault(), .typeName("TColor").
// Other entries: method("ButtonClick", &TForm::ButtonClick) publishes an event handler that
// form files bind by name; field("Button1", &TForm::Button1) a field the form reader sets to
// the component of that name; defineProperties(&T::DefineProperties) the class's extra
// form-file entries; entries({...}) several properties as one entry. A catalogue of entries
// that many classes share (TPublishedCatalogue) hands out fresh copies by name, which take the
// same modifiers.
//
// Readers, writers and predicates that are not public need the class to grant access with
// VCL_PUBLISHED_ACCESS(TName) in its body (VCL_CLASS already declares it).
//
// Compile cost: every reader and writer goes through a plain function (a thunk) shared by all
// members of one class and type, and everything else is done out of line (Published.cpp), so
// a registration of a hundred properties costs about as much as a hundred function calls.
#pragma once
#include <any>
#include <cstring>
#include <initializer_list>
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
  // A run of properties (from a catalogue, or entries({...})) standing in this place of the list.
  std::vector<std::shared_ptr<TPropInfo>> Run;

  // Out of line: a registration builds dozens of entries in one expression.
  TPublishedEntry();
  TPublishedEntry(std::shared_ptr<TPropInfo> property, std::shared_ptr<TMethodInfo> method,
                  std::shared_ptr<TFieldInfo> field, std::function<void(TObject*, TFiler*)> defineProperties);
  TPublishedEntry(const TPublishedEntry&);
  TPublishedEntry(TPublishedEntry&&) noexcept;
  TPublishedEntry& operator=(const TPublishedEntry&);
  TPublishedEntry& operator=(TPublishedEntry&&) noexcept;
  ~TPublishedEntry();
};
using TPublishedEntries = std::vector<TPublishedEntry>;

// Adds the entries to the class's own published list (TypInfo.cpp). Raises EPropertyError for
// a property whose reader belongs to a class that cls does not descend from.
void RegisterPublished(TClass cls, TPublishedEntries entries);

struct TPublishedRegistrar {
  TPublishedRegistrar(TClass cls, std::initializer_list<TPublishedEntry> entries);
};

[[noreturn]] void RaiseNotAnInstance(TObject* instance, TClass expected);

template <class C>
C* CastInstance(TObject* instance) {
  if (C* c = dynamic_cast<C*>(instance)) return c;
  RaiseNotAnInstance(instance, C::StaticClass());
}

template <class>
inline constexpr bool AlwaysFalse = false;

template <class M>
TMemberBytes StoreMember(M member) {
  static_assert(sizeof(M) <= sizeof(TMemberBytes::Bytes) && std::is_trivially_copyable_v<M>);
  TMemberBytes bytes;
  std::memcpy(bytes.Bytes, &member, sizeof member);
  return bytes;
}

template <class M>
M LoadMember(const TMemberBytes& bytes) {
  M member;
  std::memcpy(&member, bytes.Bytes, sizeof member);
  return member;
}

// ---- Readers and writers: the class they belong to and the value they take ----

// The class of a member pointer (a member function's or a data member's).
template <class M>
struct TMemberClass;
template <class T, class C>
struct TMemberClass<T C::*> {
  using Type = C;
};
template <class M>
using MemberClassOf = typename TMemberClass<M>::Type;

// A member function without arguments (const or not, noexcept or not), or a data member.
template <class G>
struct TReaderOf;
template <class R, class C>
struct TReaderOf<R (C::*)() const> {
  using Value = std::remove_cvref_t<R>;
};
template <class R, class C>
struct TReaderOf<R (C::*)() const noexcept> : TReaderOf<R (C::*)() const> {};
template <class R, class C>
struct TReaderOf<R (C::*)()> : TReaderOf<R (C::*)() const> {};
template <class R, class C>
struct TReaderOf<R (C::*)() noexcept> : TReaderOf<R (C::*)() const> {};
template <class R, class C>
  requires(!std::is_function_v<R>)
struct TReaderOf<R C::*> {
  using Value = std::remove_cv_t<R>;
};

// A member function taking the value (noexcept or not), or a data member.
template <class S>
struct TWriterOf : TReaderOf<S> {};
template <class A, class C>
struct TWriterOf<void (C::*)(A)> {
  using Value = std::remove_cvref_t<A>;
};
template <class A, class C>
struct TWriterOf<void (C::*)(A) noexcept> : TWriterOf<void (C::*)(A)> {};

template <class C, class G>
decltype(auto) CallReader(const TMemberBytes& reader, TObject* instance) {
  const G g = LoadMember<G>(reader);
  if constexpr (std::is_member_function_pointer_v<G>)
    return (CastInstance<C>(instance)->*g)();
  else
    return static_cast<const typename TReaderOf<G>::Value&>(CastInstance<C>(instance)->*g);
}

template <class C, class S, class V>
void CallWriter(const TMemberBytes& writer, TObject* instance, const V& value) {
  const S s = LoadMember<S>(writer);
  if constexpr (std::is_member_function_pointer_v<S>)
    (CastInstance<C>(instance)->*s)(value);
  else
    CastInstance<C>(instance)->*s = value;
}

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

// The category a value type is read and written as.
template <class V>
auto CategoryOf() {
  if constexpr (IsOrdinalValue<V>)
    return Int64{};
  else if constexpr (IsFloatValue<V>)
    return double{};
  else if constexpr (std::is_same_v<V, String> || std::is_same_v<V, Variant>)
    return V{};
  else if constexpr (std::is_pointer_v<V>)
    return static_cast<TObject*>(nullptr);
  else if constexpr (IsEventType<V>::value)
    return std::any{};
  else
    static_assert(AlwaysFalse<V>, "this type cannot be a published property");
}
template <class V>
using CategoryOfT = decltype(CategoryOf<V>());

// A property value as its category and back.
template <class V>
CategoryOfT<V> ToCategory(const V& v) {
  if constexpr (IsOrdinalValue<V>)
    return ToOrdinal<V>(v);
  else if constexpr (IsFloatValue<V>)
    return ToFloat<V>(v);
  else if constexpr (std::is_pointer_v<V>)
    return const_cast<std::remove_cv_t<std::remove_pointer_t<V>>*>(v);
  else if constexpr (IsEventType<V>::value)
    return std::any(v);
  else
    return v;
}

// Raised when an event value does not fit the event's type.
[[noreturn]] void RaiseWrongEvent();

template <class V>
V FromCategory(const CategoryOfT<V>& x) {
  if constexpr (IsOrdinalValue<V>) {
    return FromOrdinal<V>(x);
  } else if constexpr (IsFloatValue<V>) {
    return FromFloat<V>(x);
  } else if constexpr (std::is_pointer_v<V>) {
    using T = std::remove_cv_t<std::remove_pointer_t<V>>;
    T* value = x ? dynamic_cast<T*>(x) : nullptr;
    if (x && !value) RaiseNotAnInstance(x, T::StaticClass());
    return value;
  } else {
    return x;
  }
}

// The event an std::any holds; an empty std::any is the unassigned event.
template <class V>
const V& EventFrom(const std::any& x) {
  static const V unassigned;
  if (!x.has_value()) return unassigned;
  const V* event = std::any_cast<V>(&x);
  if (!event) RaiseWrongEvent();
  return *event;
}

// The thunks: one instantiation per class and member type, shared by all such properties.
template <class C, class G, class V>
CategoryOfT<V> ReadThunk(const TMemberBytes& reader, TObject* instance) {
  // A String or Variant the getter made is handed on as it is, not copied again.
  if constexpr (std::is_same_v<V, CategoryOfT<V>>)
    return CallReader<C, G>(reader, instance);
  else
    return ToCategory<V>(CallReader<C, G>(reader, instance));
}
template <class C, class S, class V>
void WriteThunk(const TMemberBytes& writer, TObject* instance, const CategoryOfT<V>& value) {
  if constexpr (IsEventType<V>::value)
    CallWriter<C, S, V>(writer, instance, EventFrom<V>(value));
  else if constexpr (std::is_same_v<V, CategoryOfT<V>>)
    CallWriter<C, S, V>(writer, instance, value);
  else
    CallWriter<C, S, V>(writer, instance, FromCategory<V>(value));
}
// The text a string property's reader hands out by reference (a String data member, or a member
// function returning const String&), read where it is held.
template <class C, class G>
const String* HeldStrThunk(const TMemberBytes& reader, TObject* instance) {
  return &CallReader<C, G>(reader, instance);
}
template <class V, class G>
auto HeldStrFor() {
  using Read = decltype(CallReader<MemberClassOf<G>, G>(std::declval<const TMemberBytes&>(), nullptr));
  const String* (*held)(const TMemberBytes&, TObject*) = nullptr;
  if constexpr (std::is_same_v<V, String> && std::is_same_v<Read, const String&>) held = &HeldStrThunk<MemberClassOf<G>, G>;
  return held;
}
template <class C, class P>
bool PredicateThunk(const TMemberBytes& predicate, TObject* instance) {
  return (CastInstance<C>(instance)->*LoadMember<P>(predicate))();
}
template <class C>
bool FunctionPredicateThunk(const TMemberBytes& predicate, TObject* instance) {
  return LoadMember<bool (*)(const C*)>(predicate)(CastInstance<C>(instance));
}

// The thunks of a property of type V read by G and written by S (nullptr: read-only).
template <class V, class G, class S>
TPropThunks<CategoryOfT<V>> ThunksFor() {
  TPropThunks<CategoryOfT<V>> thunks;
  thunks.Get = &ReadThunk<MemberClassOf<G>, G, V>;
  if constexpr (!std::is_null_pointer_v<S>) thunks.Set = &WriteThunk<MemberClassOf<S>, S, V>;
  return thunks;
}

template <class V>
Variant DefaultOf(const V& v) {
  if constexpr (IsOrdinalValue<V>)
    return Variant(ToOrdinal<V>(v));
  else if constexpr (IsFloatValue<V>)
    return Variant(ToFloat<V>(v));
  else if constexpr (std::is_same_v<V, String> || std::is_same_v<V, Variant>)
    return Variant(v);
  else
    static_assert(AlwaysFalse<V>, "objects and events have no declared default");
}

// Building property infos (Published.cpp).
struct TPropInfoAccess {
  // A new property info, owned by the caller. The type and the class come as functions, called
  // out of line: inlined, they would weigh on every property of a registration.
  static TPropInfo* New(const char* name, PTypeInfo (*type)(), TClass (*accessClass)());
  // The reader and writer of the property's value category.
  template <class T>
  static TPropInfo* Bind(TPropInfo* p, TPropThunks<T> thunks, TMemberBytes reader, TMemberBytes writer,
                         const String* (*heldStr)(const TMemberBytes&, TObject*) = nullptr) {
    p->FAccess.Reader = reader;
    p->FAccess.Writer = writer;
    p->FAccess.HeldStr = heldStr;
    if constexpr (std::is_same_v<T, Int64>)
      p->FAccess.Ord = thunks;
    else if constexpr (std::is_same_v<T, double>)
      p->FAccess.Float = thunks;
    else if constexpr (std::is_same_v<T, String>)
      p->FAccess.Str = thunks;
    else if constexpr (std::is_same_v<T, Variant>)
      p->FAccess.Var = thunks;
    else if constexpr (std::is_same_v<T, TObject*>)
      p->FAccess.Obj = thunks;
    else
      p->FAccess.Method = thunks;
    return p;
  }
  static std::shared_ptr<TPropInfo> Copy(const TPropInfo& p);
  static void SetType(TPropInfo& p, PTypeInfo type);
  static void SetDefault(TPropInfo& p, bool has, Variant value);
  static void SetStored(TPropInfo& p, bool constant, std::function<bool(TObject*)> predicate);
  static void SetStoredBy(TPropInfo& p, bool (*thunk)(const TMemberBytes&, TObject*), TMemberBytes predicate);
  static void SetOwner(TPropInfo& p, TClass cls, Integer index);
  static TClass AccessClass(PPropInfo p) { return p->FAccessClass; }

  // The accessors, for the reflection routines (TypInfoAccess.cpp).
  static const TPropAccessors& Access(PPropInfo p) { return p->FAccess; }
  static const auto& Stored(PPropInfo p) { return p->FStored; }
};

// Raised when a modifier of catalogue entries is given a run or a value of another type.
[[noreturn]] void RaiseCatalogueMisuse(const TPropInfo* prop, const char* what);

}  // namespace detail

namespace published {

// The modifiers shared by properties built here and properties taken from a catalogue.
template <class Self>
class TPropertyModifiers {
 public:
  Self& stored(bool value) {
    detail::TPropInfoAccess::SetStored(Info(), value, nullptr);
    return self();
  }
  template <class C>
  Self& stored(bool (C::*predicate)() const) {
    return storedBy(&detail::PredicateThunk<C, bool (C::*)() const>, predicate);
  }
  template <class C>
  Self& stored(bool (C::*predicate)()) {
    return storedBy(&detail::PredicateThunk<C, bool (C::*)()>, predicate);
  }
  // A predicate outside the class, for rules made of public members.
  template <class C>
  Self& stored(bool (*predicate)(const C*)) {
    return storedBy(&detail::FunctionPredicateThunk<C>, predicate);
  }
  // Drops a declared default: the value is then written whenever it is stored.
  Self& noDefault() {
    detail::TPropInfoAccess::SetDefault(Info(), false, Variant());
    return self();
  }
  Self& typeName(const char* name) {
    detail::TPropInfoAccess::SetType(Info(), NamedTypeInfo(Info().PropType(), name));
    return self();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  TPropInfo& Info() { return self().Single(); }
  template <class P>
  Self& storedBy(bool (*thunk)(const detail::TMemberBytes&, TObject*), P predicate) {
    detail::TPropInfoAccess::SetStoredBy(Info(), thunk, detail::StoreMember(predicate));
    return self();
  }
};

// Holds the property being built. Its special members are out of line: a registration makes
// and drops dozens of builders in one expression.
class TPropertyHolder {
 public:
  explicit TPropertyHolder(TPropInfo* adopted);
  TPropertyHolder(const TPropertyHolder&);
  TPropertyHolder& operator=(const TPropertyHolder&) = delete;
  ~TPropertyHolder();

  operator detail::TPublishedEntry() const;
  TPropInfo& Single() const { return *FInfo; }

 private:
  std::shared_ptr<TPropInfo> FInfo;
};

template <class V>
class TPropertyBuilder : public TPropertyHolder, public TPropertyModifiers<TPropertyBuilder<V>> {
 public:
  explicit TPropertyBuilder(TPropInfo* adopted) : TPropertyHolder(adopted) {}

  TPropertyBuilder& defaultValue(const V& value) {
    detail::TPropInfoAccess::SetDefault(Single(), true, detail::DefaultOf<V>(value));
    return *this;
  }
};

// Properties copied from a catalogue: one, or a run in the order asked for. The modifiers
// apply to a single property; defaultValue checks that the value fits the property's type.
class TCatalogueProperties : public TPropertyModifiers<TCatalogueProperties> {
 public:
  explicit TCatalogueProperties(std::vector<std::shared_ptr<TPropInfo>> run);
  TCatalogueProperties(const TCatalogueProperties&);
  TCatalogueProperties& operator=(const TCatalogueProperties&) = delete;
  ~TCatalogueProperties();

  template <class V>
  TCatalogueProperties& defaultValue(const V& value) {
    CheckDefaultType(TypeInfoOf<V>());
    detail::TPropInfoAccess::SetDefault(Single(), true, detail::DefaultOf<V>(value));
    return *this;
  }

  operator detail::TPublishedEntry() const;
  TPropInfo& Single();

 private:
  void CheckDefaultType(PTypeInfo type);
  std::vector<std::shared_ptr<TPropInfo>> FRun;
};

// A property with a reader and a writer (nullptr: read-only).
template <class G, class S>
TPropertyBuilder<typename detail::TReaderOf<G>::Value> property(const char* name, G reader, S writer) {
  using V = typename detail::TReaderOf<G>::Value;
  if constexpr (!std::is_null_pointer_v<S>)
    static_assert(std::is_same_v<typename detail::TWriterOf<S>::Value, V>,
                  "the reader and the writer take different types");
  using A = detail::TPropInfoAccess;
  return TPropertyBuilder<V>(A::Bind(A::New(name, &TypeInfoOf<V>, &detail::MemberClassOf<G>::StaticClass),
                                     detail::ThunksFor<V, G, S>(), detail::StoreMember(reader),
                                     detail::StoreMember(writer), detail::HeldStrFor<V, G>()));
}

// A data member (read and written directly), or a read-only property with a reader function.
template <class G>
TPropertyBuilder<typename detail::TReaderOf<G>::Value> property(const char* name, G reader) {
  if constexpr (std::is_member_function_pointer_v<G>)
    return property(name, reader, nullptr);
  else
    return property(name, reader, reader);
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
    detail::CastInstance<C>(instance)->*member = detail::FromCategory<T*>(value);
  };
  return detail::TPublishedEntry{nullptr, nullptr, info, nullptr};
}

// Several properties standing as one entry, for a run that two classes publish alike.
detail::TPublishedEntry entries(std::initializer_list<detail::TPublishedEntry> list);

// The class's DefineProperties step: a member function taking the filer.
template <class C>
detail::TPublishedEntry defineProperties(void (C::*step)(TFiler*)) {
  return detail::TPublishedEntry{
      nullptr, nullptr, nullptr, [step](TObject* o, TFiler* filer) { (detail::CastInstance<C>(o)->*step)(filer); }};
}

}  // namespace published

namespace detail {

// Entries that many classes publish alike, looked up by name. Each lookup hands out fresh
// copies, so that a class may change a default or a stored rule of its own.
class TPublishedCatalogue {
 public:
  TPublishedCatalogue(std::initializer_list<TPublishedEntry> entries);
  // Raises EPropertyError for a name the catalogue does not hold.
  published::TCatalogueProperties Take(std::initializer_list<const char*> names) const;

 private:
  std::vector<std::shared_ptr<TPropInfo>> FEntries;
};

}  // namespace detail
}  // namespace vcl

// Gives the class's published registration access to its protected and private members.
#define VCL_PUBLISHED_ACCESS(T) friend struct VclPublished_##T;

// Registers T's published entries; use once per class, in T's namespace.
#define VCL_PUBLISHED(T, ...)                                                    \
  struct VclPublished_##T {                                                      \
    static void Register() {                                                     \
      using namespace ::vcl::published;                                          \
      ::vcl::detail::TPublishedRegistrar(T::StaticClass(), {__VA_ARGS__});        \
    }                                                                            \
  };                                                                             \
  static const int vclPublishedRegistrar_##T = (VclPublished_##T::Register(), 0)
