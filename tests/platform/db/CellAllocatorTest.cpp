// The column arrays' allocator: a big block freed while a scope lives is kept for the same size
// asked again and goes back to the system when the scope ends; outside a scope it goes back at
// once.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include "platform/db/CellAllocator.h"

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

}  // namespace
