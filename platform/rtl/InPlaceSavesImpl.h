// Saves that rewrite a file in place (FileSaves.cpp uses them where a new file cannot keep the
// old one's owner and group, or cannot be made beside it). Only the file savers include this.
#pragma once
#include <sys/stat.h>

#include <string_view>

#include "platform/rtl/Types.h"

namespace vcl::detail {

// The name of the copy a save in place of the file at path keeps: the same for every user and
// every environment (the tests look there too).
String InPlaceCopyName(const String& path);

// Rewrites the file at path (the file old was taken of, fileName's target) with bytes in place,
// its old content kept in a copy until the new content is whole on the disk. Raises
// EFCreateError naming fileName when it cannot; the file is then as it was.
void SaveInPlace(const String& fileName, const String& path, const struct stat& old, std::string_view bytes);

}  // namespace vcl::detail
