#include "platform/db/CellAllocator.h"

#include <mutex>
#include <vector>

#include "platform/rtl/LargeBlocks.h"

namespace vcl {

namespace {
// Mapped blocks freed inside a TKeptCellsScope are kept, up to this many bytes in all, until the
// scope ends: the arrays of a table read again in the same work (a requery's close and open)
// take the same sizes back, still backed by memory, instead of the system clearing and mapping
// them afresh.
constexpr size_t kKeptBytes = size_t{256} << 20;

struct TKeptBlock {
  void* Block;
  size_t Size;  // mapped bytes
};

class TKeptBlocks {
 public:
  // A kept block of exactly that mapped size, else nil.
  void* Take(size_t size) {
    std::lock_guard<std::mutex> lock(FLock);
    for (auto it = FBlocks.rbegin(); it != FBlocks.rend(); ++it)
      if (it->Size == size) {
        void* block = it->Block;
        FBytes -= size;
        FBlocks.erase(std::next(it).base());
        return block;
      }
    return nullptr;
  }
  // Keeps the block, the oldest ones given back to the system to make room; false outside every
  // scope or when the block alone is too large to keep.
  bool Keep(void* block, size_t size) {
    if (size > kKeptBytes) return false;
    std::vector<TKeptBlock> released;
    {
      std::lock_guard<std::mutex> lock(FLock);
      if (FScopes == 0) return false;
      while (FBytes + size > kKeptBytes) {
        released.push_back(FBlocks.front());
        FBytes -= FBlocks.front().Size;
        FBlocks.erase(FBlocks.begin());
      }
      FBlocks.push_back(TKeptBlock{block, size});
      FBytes += size;
    }
    for (const TKeptBlock& old : released) FreeLargeBlock(old.Block, old.Size);
    return true;
  }
  void BeginScope() noexcept {
    std::lock_guard<std::mutex> lock(FLock);
    ++FScopes;
  }
  // The last scope's end gives every kept block back.
  void EndScope() noexcept {
    std::vector<TKeptBlock> released;
    {
      std::lock_guard<std::mutex> lock(FLock);
      if (--FScopes > 0) return;
      released.swap(FBlocks);
      FBytes = 0;
    }
    for (const TKeptBlock& old : released) FreeLargeBlock(old.Block, old.Size);
  }

 private:
  std::mutex FLock;
  std::vector<TKeptBlock> FBlocks;  // the oldest first
  size_t FBytes = 0;
  int FScopes = 0;
};

TKeptBlocks& KeptBlocks() {
  static TKeptBlocks* const blocks = new TKeptBlocks;  // lives to the end of the process
  return *blocks;
}

}  // namespace

void* AllocateCells(size_t bytes) {
  if (bytes >= kLargeBlockBytes)
    if (void* kept = KeptBlocks().Take(MappedLargeBlockBytes(bytes))) return kept;
  // Room an array grows into is left unwritten until rows take it: large pages back it all.
  void* block = AllocateLargeBlock(bytes, lpAlways);
  if (!block) throw std::bad_alloc();
  return block;
}

void FreeCells(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes < kLargeBlockBytes || !KeptBlocks().Keep(block, MappedLargeBlockBytes(bytes))) FreeLargeBlock(block, bytes);
}

TKeptCellsScope::TKeptCellsScope() noexcept { KeptBlocks().BeginScope(); }
TKeptCellsScope::~TKeptCellsScope() { KeptBlocks().EndScope(); }

}  // namespace vcl
