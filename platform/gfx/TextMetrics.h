// The text-metrics service: widths, heights and glyph positions of text in a font.
//
// Two implementations: Cairo (the real fonts, resolved through fontconfig) and fixed metrics for
// tests (every character the same advance, one line height per font height). Measuring and
// drawing both take their numbers from the active service, and runs are cached per font and
// text, so painting the same cells again measures nothing.
#pragma once
#include <cairo.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/DeviceContext.h"

namespace vcl {

// A logical font of the shared font cache: its attributes and the face it resolves to.
class TFontResource {
 public:
  explicit TFontResource(const TLogFont& font, Integer id);
  ~TFontResource();
  TFontResource(const TFontResource&) = delete;
  TFontResource& operator=(const TFontResource&) = delete;

  const TLogFont& LogFont() const { return FLogFont; }
  // Small sequential number, unique per cached font.
  Integer Id() const { return FId; }
  // The installed family the face name resolves to ("Tahoma" -> a metric-compatible face).
  const String& ResolvedFamily();
  // The character (em) height in pixels.
  double EmPixels();
  // The Cairo font at the font's pixel size (owned here; resolved on first use).
  cairo_scaled_font_t* ScaledFont();

 private:
  void Resolve();
  TLogFont FLogFont;
  Integer FId;
  String FFamily;
  double FEm = 0;
  cairo_font_face_t* FFace = nullptr;
  cairo_scaled_font_t* FScaled = nullptr;
};

// Maps a face name to the family to ask fontconfig for: the usual Windows names go to
// installed metric-compatible faces (DejaVu, Liberation); other names pass unchanged.
String MapFaceName(const String& faceName);

struct TFontMetrics {
  Integer Height = 0;  // ascent + descent: the line height
  Integer Ascent = 0;
  Integer Descent = 0;
  Integer InternalLeading = 0;
  Integer ExternalLeading = 0;
  Integer AveCharWidth = 0;
  Integer MaxCharWidth = 0;
  Integer Overhang = 0;
};

// One line of text laid out in a font: glyphs relative to the run's left edge and baseline.
struct TTextRun {
  std::vector<cairo_glyph_t> Glyphs;
  // CharX[i]: the left edge of character i (code point); CharX[count] is the width.
  std::vector<Integer> CharX;
  Integer Width = 0;
  // Glyphs may be wider than their cells (fixed metrics): drawing clips them to the run.
  bool ClipToBox = false;
  Integer CharCount() const { return static_cast<Integer>(CharX.size()) - 1; }
};

class TTextMetricsService {
 public:
  virtual ~TTextMetricsService() = default;
  virtual TFontMetrics Metrics(TFontResource& font) = 0;
  // The run of one line (no line breaks inside); the reference stays valid until the next
  // call of Run or ClearCache.
  virtual const TTextRun& Run(TFontResource& font, std::string_view text) = 0;
  virtual void ClearCache() = 0;
  // Number of runs laid out (cache misses) since the service was made.
  virtual Int64 LayoutCount() const = 0;

  Integer TextWidth(TFontResource& font, std::string_view text) { return Run(font, text).Width; }
};

// Real fonts through Cairo.
std::unique_ptr<TTextMetricsService> CreateCairoTextMetrics();
// Fixed metrics: for a character height c (|lfHeight|, 11 when 0), every character advances
// (c + 1) / 2 pixels, the ascent is c, the descent c / 4, and the line height their sum.
// advance and lineHeight, when positive, replace those numbers for every font.
std::unique_ptr<TTextMetricsService> CreateFixedTextMetrics(Integer advance = 0, Integer lineHeight = 0);

// The service in use (Cairo by default).
TTextMetricsService& TextMetrics();
// Installs a service for the whole process; nil puts the Cairo service back.
void SetTextMetrics(std::unique_ptr<TTextMetricsService> service);

// Installs fixed metrics (or a given service) for the scope and puts the previous one back.
class TTextMetricsScope {
 public:
  explicit TTextMetricsScope(std::unique_ptr<TTextMetricsService> service);
  TTextMetricsScope() : TTextMetricsScope(CreateFixedTextMetrics()) {}
  ~TTextMetricsScope();
  TTextMetricsScope(const TTextMetricsScope&) = delete;
  TTextMetricsScope& operator=(const TTextMetricsScope&) = delete;
  TTextMetricsService& Service() { return *FService; }

 private:
  std::unique_ptr<TTextMetricsService> FService;
  TTextMetricsService* FPrevious;
};

// ---- Lines of DrawText ------------------------------------------------------------------------

// One line of a DrawText layout: the text as shown (after prefixes, tabs, ellipsis and
// right-to-left reordering) and its place relative to the layout rectangle.
struct TTextLine {
  String Text;        // visual order
  Integer X = 0;      // left edge, relative to the rectangle's left
  Integer Y = 0;      // top edge, relative to the rectangle's top
  Integer Width = 0;
  Integer UnderlineChar = -1;  // the visual character index under a '&' prefix, -1 for none
};
struct TDrawTextLayout {
  std::vector<TTextLine> Lines;
  Integer LineHeight = 0;
  Integer Width = 0;   // widest line
  Integer Height = 0;  // lines x line height
  // The text in reading order after the ellipsis, lines joined by CR LF (for DT_MODIFYSTRING).
  String ShownText;
};
// The one line breaker and placer of DrawText: measuring (DT_CALCRECT) and drawing both use it.
// rect is the layout rectangle in logical coordinates.
TDrawTextLayout LayoutText(TFontResource& font, const String& text, const TRect& rect, UINT format);

// Visual order (left to right) of the code points of a line: runs of right-to-left letters
// (Hebrew, Arabic, ...) are reversed, and with rtlBase the whole line reads right to left. With
// rightToLeft given, it tells for each code point whether it reads right to left.
std::vector<Integer> VisualOrder(const std::u32string& line, bool rtlBase, std::vector<bool>* rightToLeft = nullptr);
// The line as it shows, left to right (order: VisualOrder's): a bracket that reads right to left
// shows mirrored, so that "(text)" in a right-to-left line still reads "(text)".
std::u32string VisualLine(const std::u32string& line, bool rtlBase, std::vector<Integer>& order);

}  // namespace vcl
