// Embedded resources: lookup by module and name, streams, bitmaps from resources.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/Images.h"
#include "platform/gfx/Resources.h"

namespace {

using namespace vcl;

// A 6 x 2 bitmap saved as a BMP file, registered as a resource of a module of the test's own.
class ResourceLookup : public ::testing::Test {
 protected:
  // Builds the bytes of a real BMP file by saving a 6 x 2 olive bitmap whose pixel (5,1) is navy,
  // then describes two resources: that file as a bitmap and three raw bytes as data.
  void SetUp() override {
    TBitmap* bitmap = TBitmap::Create();
    bitmap->SetSize(6, 2);
    bitmap->Canvas()->Brush()->SetColor(clOlive);
    bitmap->Canvas()->FillRect(TRect(0, 0, 6, 2));
    bitmap->Canvas()->SetPixels(5, 1, clNavy);
    TMemoryStream* stream = TMemoryStream::Create();
    bitmap->SaveToStream(stream);
    const auto* bytes = static_cast<const Byte*>(stream->Memory());
    // The bytes are copied into FBmp because the stream that holds them is freed on the next line.
    FBmp.assign(bytes, bytes + stream->Size());
    stream->Free();
    bitmap->Free();
    // The entries point into FBmp and FBlob, so FBmp must not change size after this line, and the
    // fixture must outlive every registration made from these entries.
    FEntries = {{"TEST_STRIP", RT_BITMAP, FBmp.data(), FBmp.size()},
                {"TEST_BLOB", RT_RCDATA, FBlob, sizeof FBlob}};
  }

  std::vector<Byte> FBmp;
  const Byte FBlob[3] = {1, 2, 3};
  std::vector<TResourceEntry> FEntries;
};

TEST_F(ResourceLookup, NamesIgnoreCaseTypesMustMatchAndModulesKeepTheirOwn) {
  TResourceRegistration registration("test-module", FEntries.data(), FEntries.size());
  const HMODULE module = registration.Module();
  // Without a module the lookup searches every registered table, and the name matches regardless
  // of case; a given type must also match.
  EXPECT_EQ(FindResource("test_strip"), &FEntries[0]);
  EXPECT_EQ(FindResource("TEST_STRIP", RT_BITMAP), &FEntries[0]);
  EXPECT_EQ(FindResource("TEST_STRIP", RT_RCDATA), nullptr);
  EXPECT_EQ(FindResource("NO_SUCH_RESOURCE"), nullptr);
  EXPECT_EQ(FindResourceModule("TEST-MODULE"), module);
  EXPECT_EQ(FindResource(module, "TEST_BLOB", RT_RCDATA), &FEntries[1]);
  // The size is that of FBlob, 3 bytes.
  EXPECT_EQ(SizeofResource(module, &FEntries[1]), 3u);
  // The platform's own resources are the platform module's, not this one's.
  const HMODULE platform = FindResourceModule("vclplatform");
  ASSERT_NE(platform, 0u);
  EXPECT_NE(FindResource(platform, "STYLE_WINDOWS", RT_RCDATA), nullptr);
  // The platform's resources and the test module's are kept apart: neither module finds the
  // other's names.
  EXPECT_EQ(FindResource(module, "STYLE_WINDOWS"), nullptr);
  EXPECT_EQ(FindResource(platform, "TEST_STRIP"), nullptr);
}

TEST_F(ResourceLookup, StreamsAndBitmapsReadTheBytesAndMissingOnesAreReported) {
  TResourceRegistration registration("test-module", FEntries.data(), FEntries.size());
  TResourceStream* stream = TResourceStream::Create(AllModules, "TEST_STRIP", RT_BITMAP);
  EXPECT_EQ(stream->Size(), static_cast<Int64>(FBmp.size()));
  char magic[2];
  stream->ReadBuffer(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");
  // A resource stream can be read but not written.
  EXPECT_THROW(stream->WriteBuffer(magic, 2), EStreamError);
  stream->Free();

  TBitmap* bitmap = TBitmap::Create();
  // Loading a bitmap resource takes the name in any case, and the pixels come back as saved in
  // SetUp.
  bitmap->LoadFromResourceName(registration.Module(), "test_strip");
  EXPECT_EQ(bitmap->Width(), 6);
  EXPECT_EQ(bitmap->Height(), 2);
  EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0), clOlive);
  EXPECT_EQ(bitmap->Canvas()->Pixels(5, 1), clNavy);
  EXPECT_THROW(bitmap->LoadFromResourceName(AllModules, "NO_SUCH_RESOURCE"), EResNotFound);
  bitmap->Free();

  try {
    TResourceStream::Create(AllModules, "NO_SUCH_RESOURCE", RT_BITMAP);
    ADD_FAILURE() << "a missing resource was opened";
  } catch (const EResNotFound& e) {
    // The error message names the resource that was not found.
    EXPECT_NE(std::string(e.Message()).find("NO_SUCH_RESOURCE"), std::string::npos);
  }
}

TEST_F(ResourceLookup, RegisteredTablesAreFoundOnlyWhileTheyLive) {
  HMODULE module = 0;
  {
    TResourceRegistration registration("test-module", FEntries.data(), FEntries.size());
    module = registration.Module();
    EXPECT_EQ(FindResource("TEST_BLOB"), &FEntries[1]);
  }
  // When the registration is destroyed, its table is no longer found by name, by module or as a
  // module, and FindResourceModule returns 0.
  EXPECT_EQ(FindResource("TEST_BLOB"), nullptr);
  EXPECT_EQ(FindResource(module, "TEST_BLOB"), nullptr);
  EXPECT_EQ(FindResourceModule("test-module"), 0u);
}

}  // namespace
