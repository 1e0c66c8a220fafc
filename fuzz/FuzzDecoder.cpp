// One decoder under libFuzzer (the format is chosen at compile time). A damaged picture must
// end in EInvalidGraphic; anything else (a crash, a sanitizer report, another exception, a
// hang, a huge allocation) is a finding.
#include <cstddef>
#include <cstdint>

#include "platform/gfx/ImageCodecs.h"

using namespace vcl::imaging;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
#if defined(FUZZ_FORMAT_bmp)
    DecodeBmp(data, size);
    DecodeDib(data, size, true, "Icon");  // the same bytes as an icon's picture
#elif defined(FUZZ_FORMAT_png)
    DecodePng(data, size);
#elif defined(FUZZ_FORMAT_jpeg)
    DecodeJpeg(data, size);
#elif defined(FUZZ_FORMAT_gif)
    vcl::Integer frames = 0;
    DecodeGif(data, size, &frames);
#elif defined(FUZZ_FORMAT_ico)
    for (const TIconEntry& entry : ReadIconDirectory(data, size)) {
      try {
        DecodeIconEntry(data, size, entry);
      } catch (const vcl::EInvalidGraphic&) {
      }
    }
#elif defined(FUZZ_FORMAT_wmf)
    ReadMetafileInfo(data, size);
#else
#error "define FUZZ_FORMAT_<format>"
#endif
  } catch (const vcl::EInvalidGraphic&) {
  }
  return 0;
}
