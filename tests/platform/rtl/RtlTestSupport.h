// Helpers shared by the tests of the run-time library and of the units built on it.
#pragma once
#include <stdlib.h>

#include <filesystem>

#include "platform/rtl/SysUtils.h"

namespace vcltest {

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnix-test-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const char* name) const { return (path / name).string(); }
};

// Saves the process locale and puts it back, for tests that change it.
struct TFormatSettingsGuard {
  vcl::TFormatSettings Saved = vcl::FormatSettings;
  ~TFormatSettingsGuard() { vcl::FormatSettings = Saved; }
};

}  // namespace vcltest
