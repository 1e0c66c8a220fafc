// Range-for over the pack's enumerators (an object whose GetEnumerator makes a new enumerator
// with MoveNext and GetCurrent).
#pragma once
#include <iterator>
#include <memory>

#include "platform/rtl/Object.h"

namespace VnDBGrids {

// Range-for over an enumerator made by GetEnumerator: begin() takes the first step, end() is
// a sentinel. The iterator owns the enumerator.
template <class TEnumerator>
class TVnLoopIterator {
  struct FreeEnumerator {
    void operator()(TEnumerator* e) const { vcl::Free(e); }
  };

 public:
  using value_type = decltype(std::declval<TEnumerator&>().GetCurrent());
  using difference_type = std::ptrdiff_t;

  explicit TVnLoopIterator(TEnumerator* e) : FEnum(e) { FMore = FEnum->MoveNext(); }
  value_type operator*() const { return FEnum->GetCurrent(); }
  TVnLoopIterator& operator++() {
    FMore = FEnum->MoveNext();
    return *this;
  }
  bool operator==(std::default_sentinel_t) const { return !FMore; }

 private:
  std::unique_ptr<TEnumerator, FreeEnumerator> FEnum;
  bool FMore = false;
};

}  // namespace VnDBGrids
