// The construct of the memory table's allocators: an element made without a value is
// default-initialised, so a number is left unwritten until the caller writes it (room made for a
// million rows is not cleared first).
#pragma once
#include <new>
#include <utility>

namespace vcl {

struct TUnwrittenConstruct {
  template <class U>
  void construct(U* at) {
    ::new (static_cast<void*>(at)) U;
  }
  template <class U, class... TArgs>
  void construct(U* at, TArgs&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<TArgs>(args)...);
  }
};

}  // namespace vcl
