// The allocator of the memory table's column arrays: room an array grows by is left unwritten (a
// row's cells are written as the row is added), and big blocks are large blocks (LargeBlocks.h):
// mapped on their own, on huge pages where the system gives them, so that the arrays of a
// million rows are touched in a few dozen page faults instead of tens of thousands.
#pragma once
#include <cstddef>
#include <new>
#include <utility>

#include "platform/db/UnwrittenConstruct.h"

namespace vcl {

// Blocks for the arrays (any size; big ones mapped apart, see above); throws std::bad_alloc.
void* AllocateCells(size_t bytes);
void FreeCells(void* block, size_t bytes) noexcept;
// While one lives, mapped blocks freed are kept for blocks of the same size asked afterwards
// (a requery closes and reads the same arrays again at once); the last one to end gives the kept
// blocks back to the system, so that no freed array outlives the work that freed it.
class TKeptCellsScope {
 public:
  TKeptCellsScope() noexcept;
  ~TKeptCellsScope();
  TKeptCellsScope(const TKeptCellsScope&) = delete;
  TKeptCellsScope& operator=(const TKeptCellsScope&) = delete;
};

template <class T>
struct TCellAllocator : TUnwrittenConstruct {
  using value_type = T;
  TCellAllocator() = default;
  template <class U>
  TCellAllocator(const TCellAllocator<U>&) noexcept {}
  T* allocate(size_t count) { return static_cast<T*>(AllocateCells(count * sizeof(T))); }
  void deallocate(T* block, size_t count) noexcept { FreeCells(block, count * sizeof(T)); }
  template <class U>
  bool operator==(const TCellAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace vcl
