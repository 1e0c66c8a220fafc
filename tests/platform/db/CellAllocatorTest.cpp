// The column arrays' allocator: a big freed block is kept for the work under way (the same size
// asked again gets it back) and goes back to the system once the work is over.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include "platform/db/CellAllocator.h"

using namespace vcl;

namespace {

constexpr size_t kBig = size_t{8} << 20;

// Whether the pages at the address are mapped in the process.
bool Mapped(void* block) { return msync(block, 4096, MS_ASYNC) == 0; }

TEST(CellAllocator, AFreedBigBlockServesTheSameSizeUntilReleased) {
  ReleaseKeptCells();
  void* first = AllocateCells(kBig);
  static_cast<char*>(first)[kBig - 1] = 1;  // written as the table writes its cells
  FreeCells(first, kBig);
  EXPECT_TRUE(Mapped(first)) << "kept for a table read again";
  void* again = AllocateCells(kBig);
  EXPECT_EQ(again, first);
  FreeCells(again, kBig);

  ReleaseKeptCells();
  EXPECT_FALSE(Mapped(first)) << "given back once the work is over";
}

}  // namespace
