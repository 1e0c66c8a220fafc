// Metafiles are recognised and kept. GAP: they are not rendered; we read only their bounds and
// draw a frame of them.
#include <cstdlib>

#include "platform/gfx/ImageCodecs.h"

namespace vcl::imaging {

TMetafileInfo ReadMetafileInfo(const Byte* data, size_t size) {
  TMetafileInfo info;
  if (size >= 4 && ReadLE32(data) == 0x9AC6CDD7u) {
    // Placeable WMF: 22-byte header with the bounds in logical units and units per inch,
    // then the 18-byte standard metafile header.
    if (size < 22 + 18) RaiseInvalid("Metafile", "truncated header");
    const auto left = static_cast<int16_t>(ReadLE16(data + 6));
    const auto top = static_cast<int16_t>(ReadLE16(data + 8));
    const auto right = static_cast<int16_t>(ReadLE16(data + 10));
    const auto bottom = static_cast<int16_t>(ReadLE16(data + 12));
    const uint16_t inch = ReadLE16(data + 14);
    const uint16_t kind = ReadLE16(data + 22), headerWords = ReadLE16(data + 24);
    if (inch == 0) RaiseInvalid("Metafile", "no units per inch");
    if ((kind != 1 && kind != 2) || headerWords != 9) RaiseInvalid("Metafile", "bad metafile header");
    info.Width = static_cast<Integer>(std::abs(right - left) * 96 / inch);
    info.Height = static_cast<Integer>(std::abs(bottom - top) * 96 / inch);
    return info;
  }
  if (size >= 88 && ReadLE32(data) == 1 && ReadLE32(data + 40) == 0x464D4520u) {
    // Enhanced metafile: the frame rectangle is in hundredths of a millimetre.
    const Int64 left = static_cast<int32_t>(ReadLE32(data + 24));
    const Int64 top = static_cast<int32_t>(ReadLE32(data + 28));
    const Int64 right = static_cast<int32_t>(ReadLE32(data + 32));
    const Int64 bottom = static_cast<int32_t>(ReadLE32(data + 36));
    const uint32_t headerSize = ReadLE32(data + 4), total = ReadLE32(data + 48);
    if (headerSize < 88 || headerSize > size || total > size) RaiseInvalid("Metafile", "truncated data");
    const Int64 w = std::llabs(right - left) * 96 / 2540, h = std::llabs(bottom - top) * 96 / 2540;
    if (w > MaxInt || h > MaxInt) RaiseInvalid("Metafile", "bounds out of range");
    info.Width = static_cast<Integer>(w);
    info.Height = static_cast<Integer>(h);
    info.Enhanced = true;
    return info;
  }
  RaiseInvalid("Metafile", "not a placeable or enhanced metafile");
}

}  // namespace vcl::imaging
