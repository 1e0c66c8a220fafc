// Every writer of the run-time library that saves a file by name saves it whole or not at all:
// a full disk or the file size limit during the save leave the old file byte for byte, no
// temporary file beside it, and an error that names the file; a save that goes through
// replaces the file and keeps its permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "platform/rtl/FileSaves.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "tests/platform/rtl/RtlTestSupport.h"
#include "tests/platform/rtl/SaveTargets.h"
#include "tests/support/Owned.h"
#include "tests/support/SaveFaults.h"

using namespace vcl;
using vcltest::Owned;

namespace {

// Far past the size limit, and more than a full disk takes.
const String BigSavedText = String(200000, 'x');

struct TNamedSaver {
  const char* Name;
  std::function<void(const String& fileName)> Save;
};

const TNamedSaver FileSavers[] = {
    {"SaveFileWhole", [](const String& f) { SaveFileWhole(f, BigSavedText); }},
    {"SaveFileWhole through a stream",
     [](const String& f) {
       SaveFileWhole(f, [](TStream* s) { s->WriteBuffer(BigSavedText.data(), static_cast<Int64>(BigSavedText.size())); });
     }},
    {"string list",
     [](const String& f) {
       Owned<TStringList> lines(TStringList::Create());
       lines->Add(BigSavedText);
       lines->SaveToFile(f);
     }},
    {"memory stream",
     [](const String& f) {
       Owned<TMemoryStream> stream(TMemoryStream::Create());
       stream->WriteBuffer(BigSavedText.data(), static_cast<Int64>(BigSavedText.size()));
       stream->SaveToFile(f);
     }},
    {"TMemIniFile",
     [](const String& f) {
       Owned<TMemIniFile> ini(TMemIniFile::Create(f));
       ini->WriteString("Section", "Big", BigSavedText);
       ini->UpdateFile();
     }},
    {"TIniFile",
     [](const String& f) {
       Owned<TIniFile> ini(TIniFile::Create(f));
       ini->WriteString("Section", "Big", BigSavedText);
     }},
};

const String OldIniText = "[Section]\nOld=old\n";

}  // namespace

TEST(FileSaves, AFailedSaveLeavesTheOldFileWholeAndNamesIt) {
  for (const auto& fault : vcltest::SaveFaults())
    for (const TNamedSaver& saver : FileSavers) {
      const String file = fault->Path("saved.txt");
      const String old = OldIniText;
      vcltest::WriteBytes(file, old);
      ::chmod(file.c_str(), 0640);
      const std::string message = vcltest::FailedSaveMessage(*fault, [&] { saver.Save(file); });
      SCOPED_TRACE(std::string(saver.Name) + " under " + fault->Kind());
      EXPECT_NE(message.find(file), std::string::npos) << message;
      EXPECT_EQ(vcltest::FileBytes(file), old);
      EXPECT_EQ(vcltest::FolderNames(fault->Folder()), std::vector<std::string>{"saved.txt"});
      struct stat st {};
      ::stat(file.c_str(), &st);
      EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
}

TEST(FileSaves, ASaveReplacesTheFileKeepingItsPermissionsAndLeavesNothingBeside) {
  vcltest::TempDir dir;
  for (const TNamedSaver& saver : FileSavers) {
    const String file = dir.File("saved.txt");
    vcltest::WriteBytes(file, OldIniText);
    ::chmod(file.c_str(), 0640);
    saver.Save(file);
    SCOPED_TRACE(saver.Name);
    EXPECT_NE(vcltest::FileBytes(file).find(BigSavedText), std::string::npos);
    EXPECT_EQ(vcltest::FolderNames(dir.path.string()), std::vector<std::string>{"saved.txt"});
    struct stat st {};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
  }
}

// A saver that fails while it makes the content never touches the file; a folder cannot be
// replaced by a file.
TEST(FileSaves, NothingIsWrittenUnlessTheContentIsWholeAndTheNameIsAFile) {
  vcltest::TempDir dir;
  const String file = dir.File("kept.txt");
  vcltest::WriteBytes(file, OldIniText);
  EXPECT_THROW(SaveFileWhole(file,
                             [](TStream* s) {
                               s->WriteBuffer("half", 4);
                               throw EWriteError("the saver failed");
                             }),
               EWriteError);
  EXPECT_EQ(vcltest::FileBytes(file), OldIniText);
  EXPECT_EQ(vcltest::FolderNames(dir.path.string()), std::vector<std::string>{"kept.txt"});
  try {
    SaveFileWhole(dir.path.string(), String("x"));
    ADD_FAILURE() << "a folder was replaced";
  } catch (const EFCreateError& e) {
    EXPECT_NE(e.Message().find("it is a folder"), std::string::npos) << e.Message();
  }
}

// Whatever is under the name: a link is followed, what is no regular file or may not be
// written is refused, the owner, group and mode stay, any name the folder allows is saved.
TEST(FileSaves, EveryWriterHandlesWhatIsUnderTheName) {
  std::vector<std::string> skipped;
  for (const TNamedSaver& saver : FileSavers) {
    const vcltest::TSaveWriter writer{
        saver.Name,
        [&](const std::string& f) { saver.Save(f); },
        OldIniText,
        [](const std::string& bytes) { return bytes.find(BigSavedText) != std::string::npos; }};
    skipped = vcltest::ExpectSavesHandleEveryTarget(writer);
  }
  VARNIX_SKIP_TARGETS_NOT_MADE(skipped);
}
