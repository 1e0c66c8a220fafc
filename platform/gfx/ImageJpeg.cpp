// JPEG through libjpeg(-turbo). libjpeg reports errors by calling error_exit, which must not
// return; we longjmp out of the library. The frames that call setjmp hold no C++ objects of
// their own: all state lives in the caller's frame, and exceptions are raised only there.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "platform/gfx/ImageCodecs.h"

namespace vcl::imaging {
namespace {

// A progressive file may announce any number of scans; each one re-reads the whole
// coefficient buffer, so a few kilobytes could keep the decoder busy for minutes.
constexpr int MaxJpegScans = 1000;
// Working memory the decoder may claim (coefficient buffers of progressive files).
constexpr long MaxJpegWorkingMemory = 768L * 1024 * 1024;

struct TJpegError {
  jpeg_error_mgr Manager;
  jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOut(j_common_ptr cinfo, const char* message) {
  auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
  std::snprintf(err->Message, sizeof err->Message, "%s", message);
  std::longjmp(err->Jump, 1);
}

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<TJpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->Message);
  std::longjmp(err->Jump, 1);
}

void Silent(j_common_ptr) {}

// Reading from memory; running out of bytes is an error (libjpeg's own memory source would
// invent an end marker and hand back a grey picture).
void InitSource(j_decompress_ptr) {}
boolean FillInputBuffer(j_decompress_ptr cinfo) {
  JumpOut(reinterpret_cast<j_common_ptr>(cinfo), "truncated data");
}
void SkipInputData(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* src = cinfo->src;
  if (static_cast<size_t>(count) > src->bytes_in_buffer)
    JumpOut(reinterpret_cast<j_common_ptr>(cinfo), "truncated data");
  src->next_input_byte += count;
  src->bytes_in_buffer -= static_cast<size_t>(count);
}
void TermSource(j_decompress_ptr) {}

void LimitScans(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > MaxJpegScans) JumpOut(cinfo, "too many scans");
}

struct TDecodeState {
  const Byte* Data;
  size_t Size;
  TPixelBuffer* Out;
  std::vector<Byte>* Row;
  char Message[JMSG_LENGTH_MAX];
  bool TooLarge;
};

// Returns false with a message on failure. No exception leaves this frame.
bool DecodeInto(TDecodeState& st) {
  jpeg_decompress_struct cinfo;
  TJpegError err;
  jpeg_source_mgr src;
  jpeg_progress_mgr progress;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.Manager);
  err.Manager.error_exit = ErrorExit;
  err.Manager.output_message = Silent;
  err.Message[0] = 0;
  if (setjmp(err.Jump)) {
    std::snprintf(st.Message, sizeof st.Message, "%s", err.Message);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = MaxJpegWorkingMemory;
  src.next_input_byte = st.Data;
  src.bytes_in_buffer = st.Size;
  src.init_source = InitSource;
  src.fill_input_buffer = FillInputBuffer;
  src.skip_input_data = SkipInputData;
  src.resync_to_restart = jpeg_resync_to_restart;
  src.term_source = TermSource;
  cinfo.src = &src;
  progress.progress_monitor = LimitScans;
  cinfo.progress = &progress;

  jpeg_read_header(&cinfo, TRUE);
  if (static_cast<Int64>(cinfo.image_width) > MaxImageSide ||
      static_cast<Int64>(cinfo.image_height) > MaxImageSide ||
      Int64{cinfo.image_width} * cinfo.image_height * 4 > MaxImageBytes) {
    st.TooLarge = true;
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(&cinfo);

  TPixelBuffer& out = *st.Out;
  out.Width = static_cast<Integer>(cinfo.output_width);
  out.Height = static_cast<Integer>(cinfo.output_height);
  out.BitsPerPixel = gray ? 8 : 24;
  out.Pixels.assign(static_cast<size_t>(out.Width) * out.Height, 0);
  st.Row->assign(static_cast<size_t>(out.Width) * 4, 0);
  const bool inverted = cmyk && cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height) {
    const Integer y = static_cast<Integer>(cinfo.output_scanline);
    JSAMPROW row = cmyk ? st.Row->data() : reinterpret_cast<JSAMPROW>(&out.At(0, y));
    jpeg_read_scanlines(&cinfo, &row, 1);
    if (cmyk) {
      const Byte* p = st.Row->data();
      for (Integer x = 0; x < out.Width; ++x, p += 4) {
        unsigned c = p[0], m = p[1], ye = p[2], k = p[3];
        if (!inverted) {
          c = 255 - c; m = 255 - m; ye = 255 - ye; k = 255 - k;
        }
        const uint32_t r = c * k / 255, g = m * k / 255, b = ye * k / 255;
        out.At(x, y) = 0xFF000000u | (r << 16) | (g << 8) | b;
      }
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

struct TEncodeState {
  const TPixelBuffer* In;
  std::vector<Byte>* Row;
  Integer Quality;
  unsigned char* Buffer;
  unsigned long Length;
  char Message[JMSG_LENGTH_MAX];
};

bool EncodeInto(TEncodeState& st) {
  jpeg_compress_struct cinfo;
  TJpegError err;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.Manager);
  err.Manager.error_exit = ErrorExit;
  err.Manager.output_message = Silent;
  if (setjmp(err.Jump)) {
    std::snprintf(st.Message, sizeof st.Message, "%s", err.Message);
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &st.Buffer, &st.Length);
  const TPixelBuffer& in = *st.In;
  cinfo.image_width = static_cast<JDIMENSION>(in.Width);
  cinfo.image_height = static_cast<JDIMENSION>(in.Height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, st.Quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  st.Row->assign(static_cast<size_t>(in.Width) * 3, 0);
  while (cinfo.next_scanline < cinfo.image_height) {
    const Integer y = static_cast<Integer>(cinfo.next_scanline);
    Byte* p = st.Row->data();
    for (Integer x = 0; x < in.Width; ++x) {
      // JPEG has no transparency: translucent pixels are laid on white.
      const uint32_t px = in.At(x, y), a = px >> 24;
      for (int shift : {16, 8, 0}) *p++ = static_cast<Byte>((((px >> shift) & 255) * a + 255 * (255 - a)) / 255);
    }
    JSAMPROW row = st.Row->data();
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

TPixelBuffer DecodeJpeg(const Byte* data, size_t size) {
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
    RaiseInvalid("JPEG", "not a JPEG file");
  TPixelBuffer out;
  std::vector<Byte> row;
  TDecodeState st{data, size, &out, &row, {}, false};
  if (!DecodeInto(st)) {
    if (st.TooLarge) RaiseInvalid("JPEG", "dimensions exceed 16384 pixels or 256 MB");
    RaiseInvalid("JPEG", st.Message);
  }
  return out;
}

TBytes EncodeJpeg(const TPixelBuffer& image, Integer quality) {
  if (image.Width == 0 || image.Height == 0)
    throw EInvalidGraphicOperation("JPEG image: cannot save an empty picture");
  std::vector<Byte> row;
  TEncodeState st{&image, &row, quality < 1 ? 1 : (quality > 100 ? 100 : quality), nullptr, 0, {}};
  const bool ok = EncodeInto(st);
  TBytes out;
  if (ok) out.assign(st.Buffer, st.Buffer + st.Length);
  std::free(st.Buffer);
  if (!ok) throw EInvalidGraphicOperation(std::string("JPEG image: ") + st.Message);
  return out;
}

}  // namespace vcl::imaging
