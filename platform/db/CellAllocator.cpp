#include "platform/db/CellAllocator.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace vcl {

namespace {
constexpr size_t kHugePage = size_t{2} << 20;
// Mapped blocks freed inside a TKeptCellsScope are kept, up to this many bytes in all, until the
// scope ends: the arrays of a table read again in the same work (a requery's close and open)
// take the same sizes back, still backed by memory, instead of the system clearing and mapping
// them afresh.
constexpr size_t kKeptBytes = size_t{256} << 20;

size_t MappedSize(size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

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
    for (const TKeptBlock& old : released) munmap(old.Block, old.Size);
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
    for (const TKeptBlock& old : released) munmap(old.Block, old.Size);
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

void* MapBlock(size_t size) {
  // Mapped a huge page larger and cut to a huge page's boundary, where huge pages can back it.
  void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t aligned = (start + kHugePage - 1) & ~uintptr_t{kHugePage - 1};
  if (aligned > start) munmap(mapped, aligned - start);
  if (const uintptr_t end = start + size + kHugePage; end > aligned + size)
    munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // a hint: without it, small pages
  return reinterpret_cast<void*>(aligned);
}
}  // namespace

void* AllocateCells(size_t bytes) {
  if (bytes < kHugePage) return ::operator new(bytes);
  const size_t size = MappedSize(bytes);
  if (void* kept = KeptBlocks().Take(size)) return kept;
  return MapBlock(size);
}

void FreeCells(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (bytes < kHugePage) {
    ::operator delete(block);
    return;
  }
  const size_t size = MappedSize(bytes);
  if (!KeptBlocks().Keep(block, size)) munmap(block, size);
}

TKeptCellsScope::TKeptCellsScope() noexcept { KeptBlocks().BeginScope(); }
TKeptCellsScope::~TKeptCellsScope() { KeptBlocks().EndScope(); }

}  // namespace vcl
