// File-name splitting and the file-system checks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/rtl/SysUtils.h"

using namespace vcl;

namespace {

// Each case gives a path and the four parts the extractors should return; path keeps the trailing
// delimiter, while dir drops it unless only the root remains, as "/f" gives "/" for both.
struct NameCase {
  const char* fileName;
  const char* name;
  const char* ext;
  const char* path;
  const char* dir;
};

class NameParts : public ::testing::TestWithParam<NameCase> {};

// Both '/' and '\\' count as delimiters, and the extension starts at the last dot after the last
// delimiter, so "grid.layout.ini" gives ".ini".
TEST_P(NameParts, SplitAtTheLastDelimiter) {
  const NameCase& c = GetParam();
  EXPECT_EQ(ExtractFileName(c.fileName), c.name);
  EXPECT_EQ(ExtractFileExt(c.fileName), c.ext);
  EXPECT_EQ(ExtractFilePath(c.fileName), c.path);
  EXPECT_EQ(ExtractFileDir(c.fileName), c.dir);
}

// A trailing dot alone is an extension: "name." yields ".".
INSTANTIATE_TEST_SUITE_P(
    Names, NameParts,
    ::testing::Values(NameCase{"/home/u/grid.ini", "grid.ini", ".ini", "/home/u/", "/home/u"},
                      NameCase{"grid.layout.ini", "grid.layout.ini", ".ini", "", ""},
                      NameCase{"/a.b/c", "c", "", "/a.b/", "/a.b"},  // a dot in a folder is no extension
                      NameCase{"C:\\Data\\grid.INI", "grid.INI", ".INI", "C:\\Data\\", "C:\\Data"},
                      NameCase{"dir/sub\\f.txt", "f.txt", ".txt", "dir/sub\\", "dir/sub"},
                      NameCase{"/f", "f", "", "/", "/"}, NameCase{"dir/", "", "", "dir/", "dir"},
                      NameCase{"", "", "", "", ""}, NameCase{"name.", "name.", ".", "", ""}));

TEST(FileNameEdits, ChangeExtensionAndTrailingDelimiter) {
  EXPECT_EQ(ChangeFileExt("/x/grid.exe", ".ini"), "/x/grid.ini");
  // With no dot in the file name the extension is appended, even though a folder has a dot; an
  // empty extension strips only the last one.
  EXPECT_EQ(ChangeFileExt("/x.d/grid", ".ini"), "/x.d/grid.ini");
  EXPECT_EQ(ChangeFileExt("a.tar.gz", ""), "a.tar");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/"), "/tmp/");
  // The current directory must not turn into the root.
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
}

TEST(FileSystem, ExistsCreateDelete) {
  // The process ID in the folder name keeps parallel runs from sharing one tree.
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("vcl-filenames-" + std::to_string(::getpid()));
  const String dir = (root / "a" / "b").string();
  const String file = (root / "a" / "f.txt").string();
  EXPECT_FALSE(DirectoryExists(dir));
  // Both a and b are missing here, so ForceDirectories must create each level.
  EXPECT_TRUE(ForceDirectories(dir));
  EXPECT_TRUE(ForceDirectories(dir));  // already there
  EXPECT_TRUE(DirectoryExists(dir));
  EXPECT_FALSE(FileExists(dir));  // a directory is not a file
  // The temporary stream writes and closes before FileExists runs.
  std::ofstream(file) << "x";
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(DirectoryExists(file));
  EXPECT_FALSE(DeleteFile(dir));  // never removes directories
  EXPECT_TRUE(DeleteFile(file));
  // A missing file makes DeleteFile report failure rather than throw.
  EXPECT_FALSE(DeleteFile(file));
  EXPECT_FALSE(FileExists(""));
  EXPECT_THROW(ForceDirectories(""), EInOutError);
  // Removes the whole tree, including the folder b.
  std::filesystem::remove_all(root);
}

}  // namespace
