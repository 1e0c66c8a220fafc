// Blocks of a frame's, a column array's or of the records' size that go back to the system whole
// when freed, and the large-page advice for big buffers.
// glibc serves such sizes from its heap once a freed block of its own mapping has raised the size
// from which it maps (up to 32 MB); room freed there stays in the process, split among the small
// blocks that come after it. Blocks mapped here pass the heap by, so they never raise that size.
#pragma once
#include <cstddef>

namespace vcl {

// From this size on a block is mapped on its own; smaller ones come from the heap. Also the size
// of a large page.
constexpr size_t kLargeBlockBytes = size_t{2} << 20;

// How much of a mapped block large pages back: its last large page only when the block fills most
// of it (touched, it is resident whole), or always (room left to grow into, where a large page
// costs less than the small ones' faults).
enum TLastLargePage { lpWhenMostlyFilled, lpAlways };

// A block of bytes (not cleared when it comes from the heap); nil when none can be had. Mapped
// blocks start on a large page's boundary and are backed by large pages: fresh small pages cost
// a page fault each on the first write, which for a frame's pixels or a column of a million
// numbers costs more than writing them.
void* AllocateLargeBlock(size_t bytes, TLastLargePage lastPage = lpWhenMostlyFilled) noexcept;
// Frees a block from AllocateLargeBlock of the same bytes (a mapped one: of any bytes from
// kLargeBlockBytes on with the same MappedLargeBlockBytes).
void FreeLargeBlock(void* block, size_t bytes) noexcept;
// The bytes mapped for a block of that size from kLargeBlockBytes on: whole large pages.
constexpr size_t MappedLargeBlockBytes(size_t bytes) { return (bytes + kLargeBlockBytes - 1) & ~(kLargeBlockBytes - 1); }

// A hint for large buffers written once in full (the lines of a list of a million values):
// advises large pages for the whole large pages inside [data, data + bytes), so that their first
// writes take a page fault per 2 MiB rather than one per 4 KiB. Smaller buffers and systems
// without the advice are left as they are.
void AdviseLargePages(const void* data, size_t bytes);

}  // namespace vcl
