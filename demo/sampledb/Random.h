// A small seeded generator whose sequence is the same on every machine and library (the
// standard distributions are not).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sampledb {

class Random {
 public:
  explicit Random(uint64_t seed) : FState(seed) {}
  // splitmix64
  uint64_t Next() {
    uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // In [low, high].
  int64_t Between(int64_t low, int64_t high) {
    return low + static_cast<int64_t>(Next() % static_cast<uint64_t>(high - low + 1));
  }
  // True with the chance percent / 100.
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Between(0, static_cast<int64_t>(items.size()) - 1))];
  }

 private:
  uint64_t FState;
};

}  // namespace sampledb
