// Every reader of the run-time library that reads a file by name refuses what is no file, or a
// file beyond its limit, at once and with the file's name and the reason; none blocks on a FIFO
// or reads a device without end.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/rtl/FileChecks.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/Owned.h"
#include "tests/support/SpecialFiles.h"

using namespace vcl;
using vcltest::Owned;
using vcltest::TSpecialFile;

namespace {

struct TNamedReader {
  const char* Name;
  bool HasSizeLimit;
  std::function<void(const String&)> Read;
  // The INI and registry stores take a link to nothing for an empty file, whose first save
  // creates the file the link names (below).
  bool IsStore = false;
};

}  // namespace

TEST(SpecialFiles, EveryReaderRefusesAtOnceNamingTheFileAndWhy) {
  vcltest::TSpecialFiles files;
  const TNamedReader readers[] = {
      {"ReadFileBytes", true, [](const String& f) { ReadFileBytes(f, MaxTextFileSize); }},
      {"TMemIniFile", true, [](const String& f) { Owned<TMemIniFile> ini(TMemIniFile::Create(f)); }, true},
      {"TIniFile", true,
       [](const String& f) {
         Owned<TIniFile> ini(TIniFile::Create(f));
         ini->ReadString("Section", "Ident", "");
       },
       true},
      {"registry file", true,
       [](const String& f) {
         UseRegistryFile(f);
         Owned<TRegistryIniFile> store(TRegistryIniFile::Create("\\Layouts"));
         store->SectionExists("Form1.Grid1");
       },
       true},
      {"string list", true,
       [](const String& f) {
         Owned<TStringList> lines(TStringList::Create());
         lines->LoadFromFile(f);
       }},
      {"memory stream", false,
       [](const String& f) {
         Owned<TMemoryStream> stream(TMemoryStream::Create());
         stream->LoadFromFile(f);
       }},
      {"checked file stream", true,
       [](const String& f) { Owned<TFileStream> stream(TFileStream::Create(f, TCheckedRead{MaxTextFileSize})); }},
  };
  std::vector<TSpecialFile> all = files.All();
  all.push_back(files.Sparse());
  for (const TNamedReader& reader : readers)
    for (const TSpecialFile& file : all) {
      if (file.OverLimit && !reader.HasSizeLimit) continue;
      if (reader.IsStore && file.Kind == "dangling link") continue;
      const std::string message = vcltest::RefusalWithinASecond(file, reader.Read);
      EXPECT_TRUE(vcltest::NamesFileAndWhy(message, file)) << reader.Name << ", " << file.Kind << ": " << message;
    }
  UseMemoryRegistry();
}

// A name with nothing under it stays what it was to the INI and registry stores: an empty file,
// made by the first write. A link to nothing is the same, the file made where it points, as
// every other writer makes it.
TEST(SpecialFiles, AMissingFileIsStillAnEmptyStore) {
  vcltest::TSpecialFiles files;
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link to nothing" : "a missing file");
    auto name = [&](const char* made) {
      if (!link) return files.Path(made);
      const std::string linkName = files.Path((std::string("link-to-") + made).c_str());
      std::filesystem::create_symlink(files.Path(made), linkName);
      return linkName;
    };
    const String ini = name("missing.ini"), plainIni = name("missing-plain.ini"), reg = name("missing.reg");
    {
      Owned<TMemIniFile> store(TMemIniFile::Create(ini));
      EXPECT_FALSE(store->SectionExists("Section"));
      store->WriteString("Section", "Ident", "1");
      store->UpdateFile();
    }
    {
      Owned<TIniFile> store(TIniFile::Create(plainIni));
      EXPECT_FALSE(store->SectionExists("Section"));
      store->WriteString("Section", "Ident", "1");
    }
    UseRegistryFile(reg);
    {
      Owned<TRegistryIniFile> store(TRegistryIniFile::Create("\\Layouts"));
      EXPECT_FALSE(store->SectionExists("Form1.Grid1"));
      store->WriteString("Form1.Grid1", "Columns", "1");
    }
    UseMemoryRegistry();
    for (const char* made : {"missing.ini", "missing-plain.ini", "missing.reg"})
      EXPECT_TRUE(FileExists(files.Path(made))) << made;
    UseRegistryFile(reg);
    {
      Owned<TRegistryIniFile> store(TRegistryIniFile::Create("\\Layouts"));
      EXPECT_EQ(store->ReadString("Form1.Grid1", "Columns", ""), "1");
    }
    UseMemoryRegistry();
    for (const char* made : {"missing.ini", "missing-plain.ini", "missing.reg", "missing.reg.journal"})
      std::filesystem::remove(files.Path(made));
  }
}

// A regular file reads whole, bytes as they are; the limit is the one the reader gives.
TEST(SpecialFiles, ARegularFileIsReadWhole) {
  vcltest::TSpecialFiles files;
  const String name = files.Path("plain.txt");
  String text(3 << 20, 'x');
  text += "end";
  {
    Owned<TFileStream> out(TFileStream::Create(name, fmCreate));
    out->WriteBuffer(text.data(), static_cast<Int64>(text.size()));
  }
  EXPECT_EQ(ReadFileBytes(name, MaxTextFileSize), text);
  try {
    ReadFileBytes(name, 1 << 20);
    ADD_FAILURE() << "a file over the limit was read";
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message().find("it is larger than 1 MB"), std::string::npos) << e.Message();
  }
}
