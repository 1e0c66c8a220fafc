// AdviseLargePages: madvise(MADV_HUGEPAGE) over the aligned blocks of a buffer.
#include "platform/rtl/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace vcl {

void AdviseLargePages(const void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t Block = uintptr_t(2) << 20;
  const auto start = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (start + Block - 1) & ~(Block - 1);
  const uintptr_t end = (start + bytes) & ~(Block - 1);
  // A refusal (no such support) only leaves the pages as they were.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace vcl
