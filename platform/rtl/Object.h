// The object model: TObject, metaclasses (class references) and two-phase construction.
//
// Objects are created with T::Create(args...): the C++ constructor runs, then the virtual
// AfterConstruction(), so overridable factories called there reach the most derived class.
// If AfterConstruction raises, the object is destroyed and the exception goes on.
// Objects are destroyed with Free(): the virtual BeforeDestruction() runs while the object is
// still whole (free notifications go out there), then the C++ destructor chain.
#pragma once
#include <cstring>
#include <exception>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/rtl/Types.h"

namespace vcl {

class TObject;
class TMetaClass;
using TClass = const TMetaClass*;

// Raised by As<T>() when the object is not a T (defined in SysUtils.h).
[[noreturn]] void RaiseInvalidCast(const char* from, const char* to);
// Raised when a class reference is asked to create with a signature it does not offer.
[[noreturn]] void RaiseNoConstructor(const String& className);

// The class of a class: name, parent, and (when the class is concrete) a virtual constructor
// with the signature its hierarchy declares as TCtorArgs.
class TMetaClass {
 public:
  TMetaClass(const char* name, TClass parent) : FName(name), FParent(parent) {}
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;
  virtual ~TMetaClass() = default;

  const String& ClassName() const { return FName; }
  TClass ClassParent() const { return FParent; }
  bool InheritsFrom(TClass other) const {
    for (TClass c = this; c; c = c->FParent)
      if (c == other) return true;
    return false;
  }
  // True when the class is concrete and offers R's hierarchy's virtual constructor.
  template <class R>
  bool CanCreate() const {
    return FFactory && FSignature == std::type_index(typeid(typename R::TCtorArgs));
  }
  // The virtual constructor: creates an instance of this class (not of R) with the arguments of
  // R's hierarchy (R::TCtorArgs) and returns it as R.
  template <class R, class... A>
  R* Create(A&&... args) const;

  // Extension slot for the published-property registry.
  mutable const void* FPublished = nullptr;

 protected:
  using RawFactory = void (*)();
  String FName;
  TClass FParent;
  std::type_index FSignature{typeid(void)};
  RawFactory FFactory = nullptr;
};

namespace detail {
template <class T, class Tuple>
struct FactoryFor;
template <class T, class... A>
struct FactoryFor<T, std::tuple<A...>> {
  static TObject* Make(A... args) { return T::Create(std::forward<A>(args)...); }
  static constexpr bool Possible = !std::is_abstract_v<T> && std::is_constructible_v<T, A...>;
};
}  // namespace detail

// The metaclass of one C++ class T; it holds the virtual constructor when T is concrete.
template <class T>
class TMetaClassOf final : public TMetaClass {
 public:
  TMetaClassOf(const char* name, TClass parent) : TMetaClass(name, parent) {
    using Args = typename T::TCtorArgs;
    using F = detail::FactoryFor<T, Args>;
    if constexpr (F::Possible) {
      FSignature = std::type_index(typeid(Args));
      FFactory = reinterpret_cast<RawFactory>(&F::Make);
    }
  }
};

// The root of every class hierarchy of the platform and the pack.
class TObject {
 public:
  // The arguments of the hierarchy's virtual constructor; a hierarchy root redeclares it.
  using TCtorArgs = std::tuple<>;

  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static TClass StaticClass() {
    static const TMetaClassOf<TObject> meta("TObject", nullptr);
    return &meta;
  }
  virtual TClass ClassType() const { return StaticClass(); }
  const String& ClassName() const { return ClassType()->ClassName(); }
  TClass ClassParent() const { return ClassType()->ClassParent(); }
  bool InheritsFrom(TClass cls) const { return ClassType()->InheritsFrom(cls); }

  static TObject* Create() { return CreateObject<TObject>(); }
  // Runs BeforeDestruction, then the destructor chain. vcl::Free(obj) accepts nil.
  void Free() {
    BeforeDestruction();
    delete this;
  }

  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() {}

  // C++ new, then AfterConstruction; destroys the object when AfterConstruction raises.
  template <class T, class... A>
  static T* CreateObject(A&&... args) {
    T* obj = new T(std::forward<A>(args)...);
    try {
      obj->AfterConstruction();
    } catch (...) {
      obj->Free();
      throw;
    }
    return obj;
  }
};

// Frees the object; does nothing on nil.
inline void Free(TObject* obj) {
  if (obj) obj->Free();
}

// Frees the object and sets the reference to nil first, as the platform's FreeAndNil does.
template <class T>
void FreeAndNil(T*& obj) {
  T* tmp = obj;
  obj = nullptr;
  if (tmp) static_cast<TObject*>(tmp)->Free();
}

// `obj is T`: true for T and its descendants, false for nil.
template <class T>
bool Is(const TObject* obj) {
  return dynamic_cast<const T*>(obj) != nullptr;
}
// `obj as T`: nil stays nil; anything but a T raises EInvalidCast.
template <class T>
T* As(TObject* obj) {
  if (!obj) return nullptr;
  if (auto* t = dynamic_cast<T*>(obj)) return t;
  RaiseInvalidCast(obj->ClassName().c_str(), T::StaticClass()->ClassName().c_str());
}

namespace detail {
template <class Tuple>
struct Invoke;
template <class... P>
struct Invoke<std::tuple<P...>> {
  template <class... A>
  static TObject* Call(void (*raw)(), A&&... args) {
    auto make = reinterpret_cast<TObject* (*)(P...)>(raw);
    return make(static_cast<P>(std::forward<A>(args))...);
  }
};
}  // namespace detail

template <class R, class... A>
R* TMetaClass::Create(A&&... args) const {
  using Args = typename R::TCtorArgs;
  if (!FFactory || FSignature != std::type_index(typeid(Args))) RaiseNoConstructor(FName);
  TObject* obj = detail::Invoke<Args>::Call(FFactory, std::forward<A>(args)...);
  return dynamic_cast<R*>(obj);
}

// Runs a callable when the scope ends, also when it ends by an exception. An error the callable
// raises then is dropped: the first error goes on to the caller (a second one leaving a
// destructor while the first unwinds would end the program).
template <class F>
class TFinally {
 public:
  explicit TFinally(F f) : FAction(std::move(f)) {}
  TFinally(const TFinally&) = delete;
  TFinally& operator=(const TFinally&) = delete;
  ~TFinally() noexcept(false) {
    if (!FActive) return;
    if (std::uncaught_exceptions() <= FUnwinding) {
      FAction();
      return;
    }
    try {
      FAction();
    } catch (...) {
    }
  }
  void Dismiss() { FActive = false; }

 private:
  F FAction;
  bool FActive = true;
  int FUnwinding = std::uncaught_exceptions();
};
template <class F>
TFinally<F> Finally(F f) {
  return TFinally<F>(std::move(f));
}

}  // namespace vcl

// Declares the class's metaclass, ClassType, `inherited` and the Create(...) entry point.
// Put it first in the class body; it leaves the access at private.
#define VCL_CLASS(T, Parent)                                                      \
  friend struct VclPublished_##T;                                                 \
                                                                                  \
 public:                                                                          \
  using inherited = Parent;                                                       \
  static ::vcl::TClass StaticClass() {                                            \
    static const ::vcl::TMetaClassOf<T> meta(#T, Parent::StaticClass());          \
    return &meta;                                                                 \
  }                                                                               \
  ::vcl::TClass ClassType() const override { return StaticClass(); }             \
  template <class... A>                                                           \
  static T* Create(A&&... args) {                                                 \
    return ::vcl::TObject::CreateObject<T>(std::forward<A>(args)...);             \
  }                                                                               \
                                                                                  \
 private:
