// What a save in place killed inside its rewrite leaves, made on purpose: a kill lands inside the
// write itself only in the few milliseconds it takes.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/support/SaveFaults.h"

namespace vcltest {

// Rewrites file as the save whose whole copy is at copyName leaves it when killed halfway through
// its write: the new content's first half over the old content, the same file, the old size.
// False when there is no whole copy there.
inline bool TearAsAKilledSave(const std::string& file, const std::string& copyName) {
  const std::string copy = FileBytes(copyName);
  const size_t end = copy.find('\n');
  long long oldSize = -1, newSize = -1;
  if (end == std::string::npos ||
      std::sscanf(copy.c_str(), "Varnix in-place copy %*d %lld %*u %lld", &oldSize, &newSize) != 2 ||
      copy.size() != end + 1 + static_cast<size_t>(oldSize + newSize))
    return false;
  const std::string old = copy.substr(end + 1, oldSize), made = copy.substr(end + 1 + oldSize);
  const size_t half = std::min(old.size(), made.size()) / 2;
  const std::string torn = made.substr(0, half) + old.substr(half);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::pwrite(fd, torn.data(), torn.size(), 0) == static_cast<ssize_t>(torn.size()) &&
                       ::ftruncate(fd, static_cast<off_t>(torn.size())) == 0;
  ::close(fd);
  return written;
}

}  // namespace vcltest
