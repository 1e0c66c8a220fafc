// Fonts resolved through fontconfig, the two text-metrics services and their run caches.
#include "platform/gfx/TextMetrics.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/gfx/DeviceContextImpl.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace vcl {

// ---- UTF-8 ------------------------------------------------------------------------------------------

namespace gdi {

// The loop advances by the byte length that utf8::Decode reports in len. Reserving s.size() is
// enough, since each code point takes at least one byte.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t len;
  for (size_t i = 0; i < s.size(); i += len) out.push_back(utf8::Decode(s.data(), s.size(), i, len));
  return out;
}

// Reserving s.size() bytes is a lower bound, since every code point encodes to at least one byte.
String EncodeUtf8(std::u32string_view s) {
  String out;
  out.reserve(s.size());
  for (char32_t c : s) utf8::Append(out, c);
  return out;
}

}  // namespace gdi

// ---- Fonts ------------------------------------------------------------------------------------------

String MapFaceName(const String& faceName) {
  struct TAlias {
    const char* Windows;
    const char* Installed;
  };
  // Metric-compatible (or closest) faces installed by the setup script.
  static constexpr TAlias aliases[] = {
      {"tahoma", "DejaVu Sans Condensed"},  {"segoe ui", "Liberation Sans"},
      {"verdana", "DejaVu Sans"},           {"arial", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"}, {"microsoft sans serif", "Liberation Sans"},
      {"ms shell dlg", "Liberation Sans"},  {"ms shell dlg 2", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},     {"arial narrow", "Liberation Sans Narrow"},
      {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
      {"courier new", "Liberation Mono"},   {"courier", "Liberation Mono"},
      {"consolas", "DejaVu Sans Mono"},     {"lucida console", "DejaVu Sans Mono"},
      {"system", "Liberation Sans"},
  };
  // Face names are matched against the table ignoring case. A name not in the table passes through
  // unchanged, and an empty name gets a default family.
  for (const auto& a : aliases)
    if (SameText(faceName, a.Windows)) return a.Installed;
  return faceName.empty() ? String("DejaVu Sans") : faceName;
}

TFontResource::TFontResource(const TLogFont& font, Integer id) : FLogFont(font), FId(id) {}

// Both Cairo objects belong to this resource and exist only once Resolve has run.
TFontResource::~TFontResource() {
  if (FScaled) cairo_scaled_font_destroy(FScaled);
  if (FFace) cairo_font_face_destroy(FFace);
}

const String& TFontResource::ResolvedFamily() {
  // Each accessor resolves lazily, so a font does no fontconfig or Cairo work until it is first
  // measured or drawn.
  Resolve();
  return FFamily;
}

double TFontResource::EmPixels() {
  Resolve();
  return FEm;
}

cairo_scaled_font_t* TFontResource::ScaledFont() {
  Resolve();
  return FScaled;
}

namespace {

// Builds a scaled font at em pixels with an identity device transform, hinted metrics and slight
// hinting; with antialias off, glyphs come out two-level.
cairo_scaled_font_t* MakeScaled(cairo_font_face_t* face, double em, bool antialias) {
  cairo_matrix_t matrix, ctm;
  cairo_matrix_init_scale(&matrix, em, em);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &matrix, &ctm, options);
  cairo_font_options_destroy(options);
  return scaled;
}

}  // namespace

namespace {
// fontconfig leaves parts of its parsed configuration unreachable for the life of the process;
// they are not ours to free, so the leak checker is told to look away while it loads.
void InitFontconfig() {
  // The lambda runs once per process, on the first call, as a function-local static initialiser.
  static const bool loaded = [] {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    const bool ok = FcInit();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return ok;
  }();
  (void)loaded;
}
}  // namespace

void TFontResource::Resolve() {
  // FScaled being set means the font is already resolved, so later calls return at once.
  if (FScaled) return;
  InitFontconfig();
  const String wanted = MapFaceName(FLogFont.lfFaceName);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
  // Only two weights are requested: FW_SEMIBOLD and heavier become bold, and everything lighter
  // becomes regular.
  FcPatternAddInteger(pattern, FC_WEIGHT, FLogFont.lfWeight >= FW_SEMIBOLD ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FLogFont.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // The low two bits of lfPitchAndFamily hold the pitch; only fixed pitch adds a spacing request.
  if ((FLogFont.lfPitchAndFamily & 3) == FIXED_PITCH) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  // Configuration and default substitution fill in what the pattern lacks before matching.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
      FFamily = reinterpret_cast<const char*>(family);
    FFace = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
  }
  // When nothing matched or the face reports an error, a toy sans-serif face takes its place, so a
  // scaled font always results.
  if (!FFace || cairo_font_face_status(FFace) != CAIRO_STATUS_SUCCESS) {
    if (FFace) cairo_font_face_destroy(FFace);
    FFace = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    FFamily = "sans-serif";
  }
  const bool antialias = FLogFont.lfQuality != NONANTIALIASED_QUALITY;
  const Integer h = FLogFont.lfHeight;
  if (h < 0) {
    // A negative lfHeight is the em size in pixels, capped at 2000; widening to Int64 lets even
    // the most negative value be negated.
    FEm = std::min<double>(-Int64{h}, 2000);
  } else if (h > 0) {
    // A cell height: scale the em so that ascent + descent come to h.
    const double cell = std::min<double>(h, 2000);
    cairo_scaled_font_t* probe = MakeScaled(FFace, cell, antialias);
    cairo_font_extents_t e;
    cairo_scaled_font_extents(probe, &e);
    cairo_scaled_font_destroy(probe);
    // Example: h = 20 and ascent + descent measure 25 at em 20, so em = 20 * 20 / 25 = 16, which
    // brings the cell to about 20.
    FEm = e.ascent + e.descent > 0 ? cell * cell / (e.ascent + e.descent) : cell;
  } else {
    // A zero height takes an 11-pixel em.
    FEm = 11;
  }
  // The em is rounded to whole pixels and kept at least 1, so the scaled font is never built at
  // zero size.
  FEm = std::max(1.0, std::round(FEm));
  FScaled = MakeScaled(FFace, FEm, antialias);
}

// ---- Run caches ----------------------------------------------------------------------------------------

namespace {

struct TStringHash {
  using is_transparent = void;
  // is_transparent together with std::equal_to<> lets find take a string_view without building a
  // String.
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
using TRunMap = std::unordered_map<String, TTextRun, TStringHash, std::equal_to<>>;

// Runs per font; a font's map is dropped whole when it grows past the bound, so scrolling
// through endless different texts cannot eat the memory.
class TRunCache {
 public:
  static constexpr size_t MaxRunsPerFont = 50000;
  template <class Make>
  const TTextRun& Get(TFontResource& font, std::string_view text, Make&& make) {
    // Font ids index the vector of maps directly, and the vector grows to the largest id seen.
    const auto id = static_cast<size_t>(font.Id());
    if (id >= FMaps.size()) FMaps.resize(id + 1);
    TRunMap& map = FMaps[id];
    auto it = map.find(text);
    if (it != map.end()) return it->second;
    // At the bound, the font's whole map is dropped before the new run is added, so no map ever
    // holds more than MaxRunsPerFont runs.
    if (map.size() >= MaxRunsPerFont) map.clear();
    // FLayouts counts cache misses, that is, layouts actually made; Clear does not reset it.
    ++FLayouts;
    return map.emplace(String(text), make()).first->second;
  }
  void Clear() { FMaps.clear(); }
  Int64 Layouts() const { return FLayouts; }

 private:
  std::vector<TRunMap> FMaps;
  Int64 FLayouts = 0;
};

// Glyphs of a text, sanitised so that Cairo always accepts it.
bool ToGlyphs(cairo_scaled_font_t* scaled, const String& utf8, cairo_glyph_t*& glyphs, int& count,
              cairo_text_cluster_t*& clusters, int& clusterCount) {
  cairo_text_cluster_flags_t flags;
  // The outputs start as null and zero, so the caller can release them in the same way whether or
  // not the conversion succeeded.
  glyphs = nullptr;
  clusters = nullptr;
  count = clusterCount = 0;
  return cairo_scaled_font_text_to_glyphs(scaled, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                          &count, &clusters, &clusterCount, &flags) == CAIRO_STATUS_SUCCESS;
}

// Characters in `bytes` bytes of well-formed UTF-8 from `from` on: the bytes that start one.
size_t CharsIn(const String& utf8, size_t from, int bytes) {
  // end is clamped to the string, and a negative byte count counts nothing.
  const size_t end = std::min(utf8.size(), from + static_cast<size_t>(std::max(bytes, 0)));
  size_t chars = 0;
  // Only bytes that are not continuation bytes (10xxxxxx) are counted, so "é" encoded as C3 A9
  // counts as one character.
  for (size_t i = from; i < end; ++i) chars += (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
  return chars;
}

// Lays a line out with Cairo; fixedAdvance > 0 places every character at that advance instead.
TTextRun LayoutRun(TFontResource& font, std::string_view text, Integer fixedAdvance) {
  TTextRun run;
  // Decoding and re-encoding produce the UTF-8 that Cairo receives, and n is its number of
  // characters.
  const std::u32string chars = gdi::DecodeUtf8(text);
  const String clean = gdi::EncodeUtf8(chars);
  const size_t n = chars.size();
  // CharX has n + 1 entries: the start of each character, with the run's width last.
  run.CharX.assign(n + 1, 0);
  if (n == 0) return run;
  cairo_scaled_font_t* scaled = font.ScaledFont();
  cairo_glyph_t* glyphs;
  cairo_text_cluster_t* clusters;
  int count, clusterCount;
  // On failure the layout continues with no glyphs: fixed layouts still get their cells, and
  // proportional ones get width 0.
  if (!ToGlyphs(scaled, clean, glyphs, count, clusters, clusterCount)) {
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
    count = clusterCount = 0;
    glyphs = nullptr;
    clusters = nullptr;
  }
  if (fixedAdvance > 0) {
    for (size_t i = 0; i <= n; ++i) run.CharX[i] = static_cast<Integer>(i) * fixedAdvance;
    // Every glyph centred in the cell of its cluster's first character.
    size_t byte = 0, charIndex = 0, g = 0;
    for (int c = 0; c < clusterCount; ++c) {
      for (int k = 0; k < clusters[c].num_glyphs && g < static_cast<size_t>(count); ++k, ++g) {
        cairo_glyph_t glyph = glyphs[g];
        cairo_text_extents_t e;
        cairo_scaled_font_glyph_extents(scaled, &glyph, 1, &e);
        // The glyph is centred in its cell: an advance of 8 and a glyph advance of 6 put the glyph
        // 1 pixel into the cell.
        glyph.x = run.CharX[std::min(charIndex, n)] + std::round((fixedAdvance - e.x_advance) / 2);
        glyph.y = 0;
        run.Glyphs.push_back(glyph);
      }
      // The character index moves by the characters in each cluster's bytes, so every glyph of a
      // multi-character cluster sits in its first character's cell.
      charIndex += CharsIn(clean, byte, clusters[c].num_bytes);
      byte += static_cast<size_t>(clusters[c].num_bytes);
    }
    run.Width = static_cast<Integer>(n) * fixedAdvance;
    run.ClipToBox = true;
  } else {
    run.Glyphs.assign(glyphs, glyphs + count);
    double width = 0;
    if (count > 0) {
      cairo_text_extents_t e;
      cairo_scaled_font_glyph_extents(scaled, &glyphs[count - 1], 1, &e);
      // The width is where the last glyph ends, its x plus its advance.
      width = glyphs[count - 1].x + e.x_advance;
    }
    // Every character of a cluster starts where the cluster's first glyph starts.
    size_t byte = 0, charIndex = 0;
    int g = 0;
    for (int c = 0; c < clusterCount; ++c) {
      // A cluster past the last glyph takes the run's width as its position.
      const double x = g < count ? glyphs[g].x : width;
      const size_t inCluster = CharsIn(clean, byte, clusters[c].num_bytes);
      for (size_t k = 0; k < inCluster && charIndex < n; ++k) run.CharX[charIndex++] = static_cast<Integer>(std::lround(x));
      byte += static_cast<size_t>(clusters[c].num_bytes);
      g += clusters[c].num_glyphs;
    }
    while (charIndex < n) run.CharX[charIndex++] = static_cast<Integer>(std::lround(width));
    run.Width = static_cast<Integer>(std::lround(width));
    run.CharX[n] = run.Width;
  }
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
  return run;
}

class TCairoTextMetrics final : public TTextMetricsService {
 public:
  TFontMetrics Metrics(TFontResource& font) override {
    const auto id = static_cast<size_t>(font.Id());
    // Metrics are cached per font id, and an entry counts as filled once its Height is positive.
    if (id < FMetrics.size() && FMetrics[id].Height > 0) return FMetrics[id];
    cairo_font_extents_t e;
    cairo_scaled_font_extents(font.ScaledFont(), &e);
    TFontMetrics m;
    // Subtracting 0.01 before ceil stops values just above a whole number from rounding up: 12.005
    // gives 12, while 12.3 gives 13.
    m.Ascent = static_cast<Integer>(std::ceil(e.ascent - 0.01));
    m.Descent = static_cast<Integer>(std::ceil(e.descent - 0.01));
    m.Height = m.Ascent + m.Descent;
    // Internal leading is how far the cell exceeds the em: a cell of 19 at em 16 gives 3, and the
    // value never goes negative.
    m.InternalLeading = std::max(0, m.Height - static_cast<Integer>(std::lround(font.EmPixels())));
    // External leading is the font's line spacing minus the cell, clamped at 0.
    m.ExternalLeading = std::max(0, static_cast<Integer>(std::lround(e.height)) - m.Height);
    m.AveCharWidth = std::max(1, LayoutRun(font, "x", 0).Width);  // not from the run cache: callers hold runs
    m.MaxCharWidth = static_cast<Integer>(std::ceil(e.max_x_advance));
    m.Overhang = 0;
    if (id >= FMetrics.size()) FMetrics.resize(id + 1);
    FMetrics[id] = m;
    return m;
  }
  const TTextRun& Run(TFontResource& font, std::string_view text) override {
    return FRuns.Get(font, text, [&] { return LayoutRun(font, text, 0); });
  }
  void ClearCache() override {
    FRuns.Clear();
    // Both caches are keyed by the same font ids, so they are dropped together.
    FMetrics.clear();
  }
  Int64 LayoutCount() const override { return FRuns.Layouts(); }

 private:
  TRunCache FRuns;
  std::vector<TFontMetrics> FMetrics;
};

class TFixedTextMetrics final : public TTextMetricsService {
 public:
  TFixedTextMetrics(Integer advance, Integer lineHeight) : FAdvance(advance), FLineHeight(lineHeight) {}
  TFontMetrics Metrics(TFontResource& font) override {
    const Integer c = CharHeight(font);
    TFontMetrics m;
    m.Ascent = c;
    // Without a line height, c = 16 gives ascent 16, descent 4 and height 20.
    m.Descent = c / 4;
    m.Height = m.Ascent + m.Descent;
    // A fixed line height overrides the cell. With c = 16, a line of 18 gives descent 2 and ascent
    // 16, while a line of 12 gives descent 0 and ascent 12.
    if (FLineHeight > 0) {
      m.Height = FLineHeight;
      m.Descent = std::max(0, FLineHeight - m.Ascent);
      m.Ascent = m.Height - m.Descent;
    }
    // Internal leading is the part of the line above the character height, clamped at 0.
    m.InternalLeading = std::max(0, m.Height - c);
    m.AveCharWidth = Advance(font);
    m.MaxCharWidth = Advance(font);
    return m;
  }
  const TTextRun& Run(TFontResource& font, std::string_view text) override {
    return FRuns.Get(font, text, [&] { return LayoutRun(font, text, Advance(font)); });
  }
  void ClearCache() override { FRuns.Clear(); }
  Int64 LayoutCount() const override { return FRuns.Layouts(); }

 private:
  static Integer CharHeight(TFontResource& font) {
    const Int64 h = font.LogFont().lfHeight;
    // This is the absolute lfHeight, capped at 2000, with 11 for 0; the 64-bit value lets even the
    // most negative height be negated.
    return h == 0 ? 11 : static_cast<Integer>(std::min<Int64>(h < 0 ? -h : h, 2000));
  }
  Integer Advance(TFontResource& font) const {
    // Without a fixed advance, the cell is half the character height rounded up, so 11 gives 6.
    return FAdvance > 0 ? FAdvance : (CharHeight(font) + 1) / 2;
  }
  TRunCache FRuns;
  Integer FAdvance;
  Integer FLineHeight;
};

std::unique_ptr<TTextMetricsService>& ActiveService() {
  // The service is created lazily by TextMetrics and can be replaced through SetTextMetrics.
  static std::unique_ptr<TTextMetricsService> service;
  return service;
}

}  // namespace

std::unique_ptr<TTextMetricsService> CreateCairoTextMetrics() { return std::make_unique<TCairoTextMetrics>(); }

std::unique_ptr<TTextMetricsService> CreateFixedTextMetrics(Integer advance, Integer lineHeight) {
  return std::make_unique<TFixedTextMetrics>(advance, lineHeight);
}

namespace {
TTextMetricsService* ScopedService = nullptr;
}

TTextMetricsService& TextMetrics() {
  // While a scope is alive, its service takes precedence over the installed one.
  if (ScopedService) return *ScopedService;
  auto& s = ActiveService();
  if (!s) s = CreateCairoTextMetrics();
  return *s;
}

void SetTextMetrics(std::unique_ptr<TTextMetricsService> service) {
  // Passing null installs a fresh Cairo-backed service.
  ActiveService() = service ? std::move(service) : CreateCairoTextMetrics();
}

TTextMetricsScope::TTextMetricsScope(std::unique_ptr<TTextMetricsService> service)
    : FService(service ? std::move(service) : CreateFixedTextMetrics()), FPrevious(ScopedService) {
  ScopedService = FService.get();
}

// Only the pointer is restored; the scope's own service is destroyed along with the scope.
TTextMetricsScope::~TTextMetricsScope() { ScopedService = FPrevious; }

}  // namespace vcl
