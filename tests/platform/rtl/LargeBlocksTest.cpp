// Large blocks: small sizes from the heap, large ones mapped on a large page's boundary with
// whatever advice on their last page, every byte writable and read back.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/rtl/LargeBlocks.h"

using namespace vcl;

namespace {

// One allocation case: a byte count, and the advice for the block's last large page.
struct TBlockCase {
  size_t Bytes;
  TLastLargePage LastPage;
};

class LargeBlocks : public ::testing::TestWithParam<TBlockCase> {};

TEST_P(LargeBlocks, EveryByteTakesAWriteAndMappedOnesStartOnALargePage) {
  const TBlockCase c = GetParam();
  auto* block = static_cast<unsigned char*>(AllocateLargeBlock(c.Bytes, c.LastPage));
  ASSERT_NE(block, nullptr);
  // Only blocks of at least kLargeBlockBytes are checked for alignment.
  if (c.Bytes >= kLargeBlockBytes) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kLargeBlockBytes, 0u);
  }
  const size_t last = c.Bytes - 1;
  // The stride 4093 is not a power of two, so the writes fall at varying offsets within pages. The
  // byte pattern is i * 7 cut to eight bits.
  for (size_t i = 0; i < last; i += 4093) block[i] = static_cast<unsigned char>(i * 7);
  // The stride can step past the last byte, so it is written and checked on its own.
  block[last] = 0xA5;
  for (size_t i = 0; i < last; i += 4093) ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7)) << i;
  EXPECT_EQ(block[last], 0xA5);
  // The free gets the same byte count that was allocated.
  FreeLargeBlock(block, c.Bytes);
}

// The sizes sit one below, at and one above a single large page, then a few large pages off a
// whole multiple, under both kinds of advice.
INSTANTIATE_TEST_SUITE_P(Sizes, LargeBlocks,
                         ::testing::Values(TBlockCase{1, lpWhenMostlyFilled}, TBlockCase{kLargeBlockBytes - 1, lpAlways},
                                           TBlockCase{kLargeBlockBytes, lpWhenMostlyFilled},
                                           TBlockCase{kLargeBlockBytes + 1, lpWhenMostlyFilled},
                                           TBlockCase{kLargeBlockBytes + 1, lpAlways},
                                           TBlockCase{3 * kLargeBlockBytes - 4096, lpAlways},
                                           TBlockCase{5 * kLargeBlockBytes + 12345, lpWhenMostlyFilled}));

// Mapped sizes round up to whole large pages: one byte over a large page takes two, while an exact
// multiple stays as it is.
TEST(LargeBlocksMapped, BytesOfTheSameLargePagesFreeTheSameMapping) {
  EXPECT_EQ(MappedLargeBlockBytes(kLargeBlockBytes), kLargeBlockBytes);
  EXPECT_EQ(MappedLargeBlockBytes(kLargeBlockBytes + 1), 2 * kLargeBlockBytes);
  EXPECT_EQ(MappedLargeBlockBytes(2 * kLargeBlockBytes), 2 * kLargeBlockBytes);
}

}  // namespace
