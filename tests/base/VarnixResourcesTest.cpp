// The pack's embedded resources: the grid's bitmap strips at every pixel density, in the
// pack's own module.
#include <gtest/gtest.h>

#include <set>

#include "platform/gfx/Images.h"
#include "platform/gfx/Resources.h"

namespace {

using namespace vcl;

// One strip resource to check: its resource name, its frame count, and the frame side for each
// density, in the same order as Suffixes.
struct TStripCase {
  const char* Name;
  Integer Frames;
  Integer Sides[5];  // plain, _125, _150, _175, _200
};

// Each strip is one frame high and Frames frames wide. For example, VNDBCHECKBOXES at _175 must be
// 23 high and 9 × 23 = 207 wide.
constexpr TStripCase Strips[] = {{"VNDBINDICATORS", 27, {16, 20, 24, 28, 32}},
                                 {"VNDBMARKERS", 20, {16, 20, 24, 28, 32}},
                                 {"VNDBCHECKBOXES", 9, {13, 16, 20, 23, 26}},
                                 {"VNDBEXPANDBOXES", 9, {13, 16, 20, 23, 26}}};
constexpr const char* Suffixes[] = {"", "_125", "_150", "_175", "_200"};

TEST(VarnixResourceStrips, EveryStripIsThePacksAtEveryDensityWithItsFrames) {
  const HMODULE pack = FindResourceModule("VCLVarnix");
  ASSERT_NE(pack, 0u);
  // The names are also looked up in the platform module, and none of them may be found there. A
  // strip with the same name in the platform would otherwise be loaded in place of the pack's.
  const HMODULE platform = FindResourceModule("vclplatform");
  for (const TStripCase& strip : Strips)
    for (int v = 0; v < 5; ++v) {
      const String name = String(strip.Name) + Suffixes[v];
      ASSERT_NE(FindResource(pack, name, RT_BITMAP), nullptr) << name;
      EXPECT_EQ(FindResource(platform, name), nullptr) << name << " belongs to the pack";
      TBitmap* bitmap = TBitmap::Create();
      bitmap->LoadFromResourceName(pack, name);
      EXPECT_EQ(bitmap->Height(), strip.Sides[v]) << name;
      EXPECT_EQ(bitmap->Width(), strip.Frames * strip.Sides[v]) << name;
      // Every variant must load as a 4-bit bitmap, not only the plain one.
      EXPECT_EQ(bitmap->PixelFormat(), pf4bit) << name;
      bitmap->Free();
    }
}

TEST(VarnixResourceStrips, GlyphsSitOnOliveAndMarkersUseTheTemplateColours) {
  TBitmap* indicators = TBitmap::Create();
  // AllModules resolves the name from any module; the first test ties these names to the pack.
  indicators->LoadFromResourceName(AllModules, "VNDBINDICATORS");
  // 27 frames of 16 pixels, the plain variant's side, so frame f covers columns 16f to 16f + 15.
  for (Integer frame = 0; frame < 27; ++frame) {
    std::set<TColor> colours;
    for (Integer y = 0; y < 16; ++y)
      for (Integer x = 0; x < 16; ++x) colours.insert(indicators->Canvas()->Pixels(frame * 16 + x, y));
    // Set equality means each frame must use olive and black and nothing else. A frame that is all
    // olive fails too.
    EXPECT_EQ(colours, (std::set<TColor>{clOlive, clBlack})) << "indicator frame " << frame;
  }
  indicators->Free();

  // The marker recolouring replaces exactly these: aqua, teal, blue, navy, lime, black.
  const std::set<TColor> allowed = {clOlive, clAqua, clTeal, clBlue, clNavy, clLime, clBlack};
  TBitmap* markers = TBitmap::Create();
  markers->LoadFromResourceName(AllModules, "VNDBMARKERS_150");
  std::set<TColor> used;
  for (Integer y = 0; y < markers->Height(); ++y)
    for (Integer x = 0; x < markers->Width(); ++x) used.insert(markers->Canvas()->Pixels(x, y));
  // Equality, not a subset check: every allowed colour must appear somewhere in the 150 % strip,
  // and no other colour may.
  EXPECT_EQ(used, allowed);
  markers->Free();
}

}  // namespace
