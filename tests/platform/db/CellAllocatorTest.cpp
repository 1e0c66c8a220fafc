// The column arrays' allocator: a big block freed while a scope lives is kept for the same size
// asked again and goes back to the system when the scope ends; outside a scope it goes back at
// once.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>

#include "platform/db/CellAllocator.h"
#include "platform/rtl/LargeBlocks.h"

using namespace vcl;

namespace {

constexpr size_t kBig = size_t{8} << 20;

// Whether the pages at the address are mapped in the process.
bool Mapped(void* block) { return msync(block, 4096, MS_ASYNC) == 0; }

TEST(CellAllocator, AFreedBigBlockIsKeptOnlyWhileAScopeLives) {
  void* block = AllocateCells(kBig);
  static_cast<char*>(block)[kBig - 1] = 1;  // written as the table writes its cells
  FreeCells(block, kBig);
  EXPECT_FALSE(Mapped(block)) << "outside a scope a freed block goes back at once";

  void* first = nullptr;
  {
    const TKeptCellsScope reuse;
    first = AllocateCells(kBig);
    static_cast<char*>(first)[kBig - 1] = 1;
    FreeCells(first, kBig);
    EXPECT_TRUE(Mapped(first)) << "kept for a table read again";
    {
      const TKeptCellsScope inner;
      void* again = AllocateCells(kBig);
      EXPECT_EQ(again, first);
      FreeCells(again, kBig);
    }
    EXPECT_TRUE(Mapped(first)) << "an inner scope's end keeps the outer one's blocks";
  }
  EXPECT_FALSE(Mapped(first)) << "given back once the work is over";
}

// A kept block serves any size of the same large pages, and whole: every byte of the larger
// size is writable, and it starts on a large page as a block mapped afresh does.
TEST(CellAllocator, AKeptBlockServesAnySizeOfTheSameLargePages) {
  const TKeptCellsScope reuse;
  auto* first = static_cast<char*>(AllocateCells(kBig - 100));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % kLargeBlockBytes, 0u);
  FreeCells(first, kBig - 100);
  auto* again = static_cast<char*>(AllocateCells(kBig));
  EXPECT_EQ(again, first);
  again[0] = 1;
  again[kBig - 1] = 2;
  EXPECT_EQ(again[0] + again[kBig - 1], 3);
  FreeCells(again, kBig);
  auto* small = static_cast<char*>(AllocateCells(100));  // from the heap, never kept
  small[99] = 1;
  FreeCells(small, 100);
}

}  // namespace
