// What a form file held when the host read or wrote it, to notice that another program (another
// host, an editor) changed it since.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/rtl/Types.h"

namespace vnide {

struct TFileStamp {
  // False for no file (or one that is no regular file).
  bool Exists = false;
  std::uintmax_t Size = 0;
  // Of the bytes, so that a change within the clock's step is seen too.
  std::size_t Hash = 0;

  static TFileStamp Of(const vcl::String& fileName);
  bool operator==(const TFileStamp&) const = default;
};

}  // namespace vnide
