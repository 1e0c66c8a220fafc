// AllocateLargeBlock: mmap on a large page's boundary for large blocks, malloc for the others;
// AdviseLargePages: madvise(MADV_HUGEPAGE) over the aligned pages of a buffer.
#include "platform/rtl/LargeBlocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace vcl {

namespace {

constexpr uintptr_t kPage = kLargeBlockBytes;

bool Aligned(const void* block) { return (reinterpret_cast<uintptr_t>(block) & (kPage - 1)) == 0; }

void* MapAnonymous(size_t bytes) {
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return block == MAP_FAILED ? nullptr : block;
}

// Whole large pages starting on a large page's boundary, where large pages can back them. Recent
// systems place a mapping of such a length there themselves; elsewhere a page more is mapped and
// the ends cut off.
void* MapAligned(size_t mapped) {
  void* block = MapAnonymous(mapped);
  if (!block || Aligned(block)) return block;
  munmap(block, mapped);
  void* wider = MapAnonymous(mapped + kPage);
  if (!wider) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(wider);
  const uintptr_t aligned = (start + kPage - 1) & ~(kPage - 1);
  if (aligned > start) munmap(wider, aligned - start);
  const uintptr_t end = start + mapped + kPage;
  if (end > aligned + mapped) munmap(reinterpret_cast<void*>(aligned + mapped), end - (aligned + mapped));
  return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* AllocateLargeBlock(size_t bytes, TLastLargePage lastPage) noexcept {
  if (bytes < kLargeBlockBytes) return std::malloc(bytes == 0 ? 1 : bytes);
  const size_t mapped = MappedLargeBlockBytes(bytes);
  void* block = MapAligned(mapped);
  if (!block) return nullptr;
  AdviseLargePages(block, lastPage == lpAlways || mapped - bytes <= bytes / 8 ? mapped : bytes);
  return block;
}

void FreeLargeBlock(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes < kLargeBlockBytes)
    std::free(block);
  else
    munmap(block, MappedLargeBlockBytes(bytes));
}

void AdviseLargePages(const void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
  const auto start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (start + kPage - 1) & ~(kPage - 1);
  const uintptr_t end = (start + bytes) & ~(kPage - 1);
  // A refusal (no such support) only leaves the pages as they were.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace vcl
