// Blocks of a frame's or of the records' size that go back to the system whole when freed.
// glibc serves such sizes from its heap once a freed block of its own mapping has raised the size
// from which it maps (up to 32 MB); room freed there stays in the process, split among the small
// blocks that come after it. Blocks mapped here pass the heap by, so they never raise that size.
#pragma once
#include <cstddef>

namespace vcl {

// From this size on a block is mapped on its own; smaller ones come from the heap.
constexpr size_t kLargeBlockBytes = size_t{2} << 20;

// A block of bytes (not cleared when it comes from the heap); nil when none can be had. Mapped
// blocks are backed by large pages: fresh small pages cost a page fault each on the first write,
// which for a frame's pixels costs more than painting them.
void* AllocateLargeBlock(size_t bytes) noexcept;
// Frees a block from AllocateLargeBlock of the same bytes.
void FreeLargeBlock(void* block, size_t bytes) noexcept;

}  // namespace vcl
