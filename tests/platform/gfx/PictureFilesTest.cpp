// Pictures read by name (the graphic classes, TPicture by the name's extension, and so the
// images of image lists) refuse what is no picture file at once, naming the file and why: a
// FIFO named x.png does not block, /dev/zero named zero.bmp is no empty picture, a sparse file
// of 8 GB asks for no memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/gfx/Images.h"
#include "tests/support/Owned.h"
#include "tests/platform/rtl/SaveTargets.h"
#include "tests/support/SpecialFiles.h"

using namespace vcl;
using vcltest::Owned;
using vcltest::TSpecialFile;

TEST(PictureFiles, EveryPictureReaderRefusesWhatIsNoPictureFile) {
  vcltest::TSpecialFiles files;
  // Each special file again under a picture's name, so that TPicture takes it for one.
  std::vector<TSpecialFile> named;
  auto add = [&](const TSpecialFile& file, const char* name) {
    TSpecialFile alias = file;
    alias.Path = files.Path(name);
    std::filesystem::create_symlink(file.Path, alias.Path);
    named.push_back(alias);
  };
  for (const TSpecialFile& file : files.NotFiles())
    if (file.Why != "does not exist") add(file, (file.Kind == "/dev/zero" ? "zero.bmp" : (file.Kind + ".png").c_str()));
  add(files.Sparse(), "sparse.png");
  named.push_back(files.All().back());  // over the text limit, and over the pictures' too
  struct TReader {
    const char* Name;
    std::function<void(const String&)> Read;
  };
  const TReader readers[] = {
      {"TBitmap", [](const String& f) { Owned<TBitmap> b(TBitmap::Create()); b->LoadFromFile(f); }},
      {"TPngImage", [](const String& f) { Owned<TPngImage> p(TPngImage::Create()); p->LoadFromFile(f); }},
      {"TPicture", [](const String& f) { Owned<TPicture> p(TPicture::Create()); p->LoadFromFile(f); }},
  };
  for (const TReader& reader : readers)
    for (const TSpecialFile& file : named) {
      if (std::string(reader.Name) == "TPicture" && file.Kind == "file over the limit") continue;  // no extension
      const std::string message = vcltest::RefusalWithinASecond(file, reader.Read);
      EXPECT_NE(message.find(file.Path), std::string::npos) << reader.Name << ", " << file.Kind << ": " << message;
      EXPECT_NE(message.find(file.Why), std::string::npos) << reader.Name << ", " << file.Kind << ": " << message;
    }
}

// A file that is no picture of its kind says so with its name.
TEST(PictureFiles, ABrokenPictureNamesItsFile) {
  vcltest::TSpecialFiles files;
  const std::string path = files.Path("broken.png");
  std::ofstream(path, std::ios::binary) << "not a picture at all";
  Owned<TPngImage> png(TPngImage::Create());
  try {
    png->LoadFromFile(path);
    ADD_FAILURE() << "a broken picture was read";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find(path), std::string::npos) << e.Message();
  }
}

// Whatever is under the name: a link is followed, what is no regular file or may not be
// written is refused, the owner, group and mode stay, any name the folder allows is saved.
TEST(PictureFiles, EveryPictureWriterHandlesWhatIsUnderTheName) {
  Owned<TBitmap> bitmap(TBitmap::Create());
  bitmap->SetSize(3, 2);
  Owned<TPicture> picture(TPicture::Create());
  picture->Assign(bitmap.get());
  auto isBitmap = [](const std::string& bytes) { return bytes.rfind("BM", 0) == 0; };
  std::vector<std::string> skipped;
  for (const vcltest::TSaveWriter& writer :
       {vcltest::TSaveWriter{"TBitmap", [&](const std::string& f) { bitmap->SaveToFile(f); }, "the old file", isBitmap},
        vcltest::TSaveWriter{"TPicture", [&](const std::string& f) { picture->SaveToFile(f); }, "the old file", isBitmap}})
    skipped = vcltest::ExpectSavesHandleEveryTarget(writer);
  VARNIX_SKIP_TARGETS_NOT_MADE(skipped);
}
