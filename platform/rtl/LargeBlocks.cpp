// AllocateLargeBlock: mmap for large blocks, malloc for the others.
#include "platform/rtl/LargeBlocks.h"

#include <sys/mman.h>

#include <cstdlib>

#include "platform/rtl/LargePages.h"

namespace vcl {

namespace {

// Whole large pages: the system places a mapping of such a length on a large page's boundary.
size_t MappedBytes(size_t bytes) { return (bytes + kLargeBlockBytes - 1) & ~(kLargeBlockBytes - 1); }

}  // namespace

void* AllocateLargeBlock(size_t bytes) noexcept {
  if (bytes < kLargeBlockBytes) return std::malloc(bytes == 0 ? 1 : bytes);
  const size_t mapped = MappedBytes(bytes);
  void* block = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  // The last large page only when the block fills most of it: touched, it is resident whole.
  AdviseLargePages(block, mapped - bytes <= bytes / 8 ? mapped : bytes);
  return block;
}

void FreeLargeBlock(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes < kLargeBlockBytes)
    std::free(block);
  else
    munmap(block, MappedBytes(bytes));
}

}  // namespace vcl
