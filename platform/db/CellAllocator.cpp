#include "platform/db/CellAllocator.h"

#include <sys/mman.h>

#include <cstdint>

namespace vcl {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;

size_t MappedSize(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }
}  // namespace

void* AllocateCells(size_t bytes) {
  if (bytes < kHugePage) return ::operator new(bytes);
  // Mapped a huge page larger and cut to a huge page's boundary, where huge pages can back it.
  const size_t size = MappedSize(bytes);
  void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kHugePage - 1) & ~uintptr_t{kHugePage - 1};
  if (aligned > start) munmap(mapped, aligned - start);
  if (const uintptr_t end = start + size + kHugePage; end > aligned + size)
    munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // a hint: without it, small pages
  return reinterpret_cast<void*>(aligned);
}

void FreeCells(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes < kHugePage)
    ::operator delete(block);
  else
    munmap(block, MappedSize(bytes));
}

}  // namespace vcl
