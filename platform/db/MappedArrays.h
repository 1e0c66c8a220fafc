// Arrays of an entry per record that are made afresh again and again (the scan order, a sort's
// keys, a mark per row): from half a MiB on they are mapped apart from the heap, so that freeing
// them hands their memory back to the system. Taken from the heap, such a block would stay in the
// process once freed, split among the small blocks that come after it.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "platform/rtl/LargeBlocks.h"

#include "platform/db/UnwrittenConstruct.h"

namespace vcl {

// From this size on an array is mapped (smaller ones come from the heap).
constexpr size_t kMappedArrayBytes = size_t{512} << 10;

// The bytes asked of AllocateLargeBlock for a block of that size: a mapped block is at least a
// large block, which AllocateLargeBlock maps and FreeLargeBlock unmaps.
constexpr size_t MappedBlockBytes(size_t bytes) {
  return bytes >= kMappedArrayBytes ? std::max(bytes, kLargeBlockBytes) : bytes;
}

template <class T>
struct TMappedAllocator : TUnwrittenConstruct {
  using value_type = T;
  TMappedAllocator() = default;
  template <class U>
  TMappedAllocator(const TMappedAllocator<U>&) noexcept {}
  T* allocate(size_t count) {
    if (count > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
    void* block = AllocateLargeBlock(MappedBlockBytes(count * sizeof(T)));
    if (!block) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t count) noexcept { FreeLargeBlock(block, MappedBlockBytes(count * sizeof(T))); }
  template <class U>
  bool operator==(const TMappedAllocator<U>&) const noexcept {
    return true;
  }
};

// TMappedArray<int>(n) leaves its numbers unwritten.
template <class T>
using TMappedArray = std::vector<T, TMappedAllocator<T>>;

}  // namespace vcl
