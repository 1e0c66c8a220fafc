// File-name routines. '/' is the separator; '\' is accepted too when names are split, so that
// names written on the other platform still come apart.
#include <filesystem>
#include <system_error>

#include "platform/rtl/SysUtils.h"

namespace vcl {
namespace {

namespace fs = std::filesystem;

bool IsDelimiter(char c) { return c == '/' || c == '\\'; }

// Byte offset just after the last path delimiter (0 when there is none).
size_t NameStart(const String& fileName) {
  const size_t last = fileName.find_last_of("/\\");
  return last == String::npos ? 0 : last + 1;
}

// Byte offset of the extension's dot in the name part, or npos.
size_t ExtensionStart(const String& fileName) {
  const size_t dot = fileName.rfind('.');
  return (dot == String::npos || dot < NameStart(fileName)) ? String::npos : dot;
}

}  // namespace

String ChangeFileExt(const String& fileName, const String& extension) {
  const size_t dot = ExtensionStart(fileName);
  return (dot == String::npos ? fileName : fileName.substr(0, dot)) + extension;
}

String ExtractFileName(const String& fileName) { return fileName.substr(NameStart(fileName)); }

String ExtractFileExt(const String& fileName) {
  const size_t dot = ExtensionStart(fileName);
  return dot == String::npos ? String() : fileName.substr(dot);
}

String ExtractFilePath(const String& fileName) { return fileName.substr(0, NameStart(fileName)); }

String ExtractFileDir(const String& fileName) {
  const size_t start = NameStart(fileName);
  // The root keeps its delimiter: the directory of "/a" is "/".
  if (start <= 1) return fileName.substr(0, start);
  return fileName.substr(0, start - 1);
}

// An empty path stays empty (the current directory) rather than becoming the root.
String IncludeTrailingPathDelimiter(const String& s) {
  if (s.empty() || IsDelimiter(s.back())) return s;
  return s + "/";
}

bool FileExists(const String& fileName) {
  std::error_code error;
  return !fileName.empty() && fs::is_regular_file(fs::path(fileName), error);
}

bool DirectoryExists(const String& dir) {
  std::error_code error;
  return !dir.empty() && fs::is_directory(fs::path(dir), error);
}

bool ForceDirectories(const String& dir) {
  if (dir.empty()) throw EInOutError("Unable to create directory");
  std::error_code error;
  fs::create_directories(fs::path(dir), error);
  return DirectoryExists(dir);
}

bool DeleteFile(const String& fileName) {
  if (!FileExists(fileName)) return false;  // never a directory
  std::error_code error;
  return fs::remove(fs::path(fileName), error);
}

}  // namespace vcl
