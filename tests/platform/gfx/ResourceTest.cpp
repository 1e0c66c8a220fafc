// Embedded resources: the pack's bitmap strips at every pixel density, lookup and streams.
#include <gtest/gtest.h>

#include <set>

#include "platform/gfx/Images.h"
#include "platform/gfx/Resources.h"

namespace {

using namespace vcl;

struct TStripCase {
  const char* Name;
  Integer Frames;
  Integer Sides[5];  // plain, _125, _150, _175, _200
};

constexpr TStripCase Strips[] = {{"VNDBINDICATORS", 27, {16, 20, 24, 28, 32}},
                                 {"VNDBMARKERS", 20, {16, 20, 24, 28, 32}},
                                 {"VNDBCHECKBOXES", 9, {13, 16, 20, 23, 26}},
                                 {"VNDBEXPANDBOXES", 9, {13, 16, 20, 23, 26}}};
constexpr const char* Suffixes[] = {"", "_125", "_150", "_175", "_200"};

TEST(ResourceStrips, EveryStripExistsAtEveryDensityWithItsFrames) {
  for (const TStripCase& strip : Strips)
    for (int v = 0; v < 5; ++v) {
      const String name = String(strip.Name) + Suffixes[v];
      ASSERT_NE(FindResource(name, RT_BITMAP), nullptr) << name;
      TBitmap* bitmap = TBitmap::Create();
      bitmap->LoadFromResourceName(AllModules, name);
      EXPECT_EQ(bitmap->Height(), strip.Sides[v]) << name;
      EXPECT_EQ(bitmap->Width(), strip.Frames * strip.Sides[v]) << name;
      EXPECT_EQ(bitmap->PixelFormat(), pf4bit) << name;
      bitmap->Free();
    }
}

TEST(ResourceStrips, GlyphsSitOnOliveAndMarkersUseTheTemplateColours) {
  TBitmap* indicators = TBitmap::Create();
  indicators->LoadFromResourceName(AllModules, "VNDBINDICATORS");
  for (Integer frame = 0; frame < 27; ++frame) {
    std::set<TColor> colours;
    for (Integer y = 0; y < 16; ++y)
      for (Integer x = 0; x < 16; ++x) colours.insert(indicators->Canvas()->Pixels(frame * 16 + x, y));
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
  EXPECT_EQ(used, allowed);
  markers->Free();
}

TEST(ResourceLookup, NamesIgnoreCaseAndMissingOnesAreReported) {
  HRSRC r = FindResource("vndbMarkers_200");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(FindResource("VNDBMARKERS_200", RT_RCDATA), nullptr);
  EXPECT_EQ(FindResource("NO_SUCH_RESOURCE"), nullptr);
  EXPECT_NE(FindResourceModule("vclplatform"), 0u);
  EXPECT_NE(FindResource(FindResourceModule("vclplatform"), "VNDBMARKERS", RT_BITMAP), nullptr);

  TResourceStream* stream = TResourceStream::Create(AllModules, "VNDBMARKERS_200", RT_BITMAP);
  EXPECT_EQ(stream->Size(), static_cast<Int64>(SizeofResource(AllModules, r)));
  char magic[2];
  stream->ReadBuffer(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");
  EXPECT_THROW(stream->WriteBuffer(magic, 2), EStreamError);
  stream->Free();

  try {
    TResourceStream::Create(AllModules, "NO_SUCH_RESOURCE", RT_BITMAP);
    ADD_FAILURE() << "a missing resource was opened";
  } catch (const EResNotFound& e) {
    EXPECT_NE(std::string(e.Message()).find("NO_SUCH_RESOURCE"), std::string::npos);
  }
  TBitmap* bitmap = TBitmap::Create();
  EXPECT_THROW(bitmap->LoadFromResourceName(AllModules, "NO_SUCH_RESOURCE"), EResNotFound);
  bitmap->Free();
}

TEST(ResourceLookup, RegisteredTablesAreFoundWhileTheyLive) {
  static const Byte bytes[] = {1, 2, 3};
  static const TResourceEntry entries[] = {{"TEST_BLOB", RT_RCDATA, bytes, sizeof bytes}};
  HMODULE module = 0;
  {
    TResourceRegistration registration("test-module", entries, 1);
    module = registration.Module();
    EXPECT_EQ(FindResource("test_blob"), &entries[0]);
    EXPECT_EQ(FindResourceModule("TEST-MODULE"), module);
    EXPECT_EQ(FindResource(module, "VNDBMARKERS"), nullptr);  // only that module's own
  }
  EXPECT_EQ(FindResource("TEST_BLOB"), nullptr);
  EXPECT_EQ(FindResource(module, "TEST_BLOB"), nullptr);
}

}  // namespace
