#include "FileStamp.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace vnide {

namespace {

// A form file larger than this is told by its size alone.
constexpr std::uintmax_t cHashedSize = 64u << 20;

}  // namespace

TFileStamp TFileStamp::Of(const vcl::String& fileName) {
  namespace fs = std::filesystem;
  std::error_code error;
  TFileStamp stamp;
  // A device or a folder is never read: it may not end.
  if (!fs::is_regular_file(fileName, error) || error) return stamp;
  stamp.Size = fs::file_size(fileName, error);
  if (error) return stamp;
  stamp.Exists = true;
  if (stamp.Size > cHashedSize) return stamp;
  std::ifstream in(fileName, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stamp.Hash = std::hash<std::string>{}(bytes);
  return stamp;
}

}  // namespace vnide
