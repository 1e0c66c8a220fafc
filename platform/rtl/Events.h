// Events: method pointers that may hold an object-and-method pair or any callable.
// Two events compare equal when they are bound to the same method of the same object
// (or are copies of the same callable binding), and an unassigned event tests false.
#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace vcl {

class TObject;

template <class Sig>
class TEvent;

template <class R, class... A>
class TEvent<R(A...)> {
 public:
  TEvent() = default;
  TEvent(std::nullptr_t) {}

  // Binds a method of an object: `TNotifyEvent e(form, &TMyForm::ButtonClick)`.
  template <class C, class M>
  TEvent(C* object, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    FCall = [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
    FObject = object;
    static_assert(sizeof(M) <= sizeof(FCode));
    std::memcpy(FCode.data(), &method, sizeof(M));
    FKind = Kind::Method;
  }
  // Binds any callable; copies of this event compare equal to each other only.
  template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, A...> &&
                                               !std::is_same_v<std::decay_t<F>, TEvent>>>
  TEvent(F callable) {
    FCall = std::move(callable);
    FIdentity = std::make_shared<int>();  // copies share it; other bindings have their own
    FKind = Kind::Callable;
  }

  explicit operator bool() const { return FKind != Kind::None; }
  bool Assigned() const { return FKind != Kind::None; }
  void Clear() { *this = TEvent(); }

  R operator()(A... args) const { return FCall(std::forward<A>(args)...); }

  // The object the method is bound to (nil for callables).
  const void* Object() const { return FObject; }

  bool operator==(const TEvent& o) const {
    if (FKind != o.FKind) return false;
    switch (FKind) {
      case Kind::None:
        return true;
      case Kind::Method:
        return FObject == o.FObject && FCode == o.FCode;
      case Kind::Callable:
        return FIdentity == o.FIdentity;
    }
    return false;
  }
  bool operator!=(const TEvent& o) const { return !(*this == o); }
  bool operator==(std::nullptr_t) const { return !Assigned(); }
  bool operator!=(std::nullptr_t) const { return Assigned(); }

 private:
  enum class Kind { None, Method, Callable };
  std::function<R(A...)> FCall;
  const void* FObject = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> FCode{};
  std::shared_ptr<int> FIdentity;
  Kind FKind = Kind::None;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;

}  // namespace vcl
