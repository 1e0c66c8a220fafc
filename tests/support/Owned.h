// Ownership of platform objects in tests: Owned<T> frees one object at the end of its scope;
// TOwnedList frees many, the last adopted first (a form goes after the controls made on it
// later, the way the tests build them).
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/rtl/Object.h"

namespace vcltest {

template <class T>
class Owned {
 public:
  explicit Owned(T* object = nullptr) : FObject(object) {}
  ~Owned() { vcl::Free(FObject); }
  Owned(Owned&& other) noexcept : FObject(std::exchange(other.FObject, nullptr)) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      vcl::Free(FObject);
      FObject = std::exchange(other.FObject, nullptr);
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  T* operator->() const { return FObject; }
  T& operator*() const { return *FObject; }
  T* get() const { return FObject; }
  // Hands the object over: it is no longer freed here.
  T* release() { return std::exchange(FObject, nullptr); }

 private:
  T* FObject;
};

class TOwnedList {
 public:
  TOwnedList() = default;
  ~TOwnedList() { FreeAll(); }
  TOwnedList(const TOwnedList&) = delete;
  TOwnedList& operator=(const TOwnedList&) = delete;

  template <class T>
  T* Adopt(T* object) {
    FObjects.push_back(object);
    return object;
  }
  // Lets go of an object the test freed itself.
  void Forget(vcl::TObject* object) { FObjects.erase(std::remove(FObjects.begin(), FObjects.end(), object), FObjects.end()); }
  void FreeAll() {
    while (!FObjects.empty()) {
      vcl::TObject* last = FObjects.back();
      FObjects.pop_back();
      vcl::Free(last);
    }
  }

 private:
  std::vector<vcl::TObject*> FObjects;
};

}  // namespace vcltest
