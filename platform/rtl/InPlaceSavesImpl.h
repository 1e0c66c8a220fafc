// Saves that rewrite a file in place (FileSaves.cpp uses them where a new file cannot keep the
// old one's owner and group, or cannot be made beside it). Only the file savers include this.
#pragma once
#include <sys/stat.h>

#include <string_view>
#include <vector>

#include "platform/rtl/Types.h"

namespace vcl::detail {

// The folders of copies of every user (InPlaceCopyFolders.cpp), those that are what they say.
std::vector<String> InPlaceCopyFolders();
// The folder of copies of the user uid: the one there, else the name a first one gets.
String InPlaceCopyFolder(uid_t uid);
// The folder of copies of this user, made when there is none; raises EFCreateError naming
// fileName and the folder when it cannot be.
String MakeInPlaceCopyFolder(const String& fileName);

// The name of the copy a save in place of the file at path keeps in folder.
String InPlaceCopyNameIn(const String& folder, const String& path);
// The name of the copy a save in place of the file at path by the user saver keeps (the tests
// look there too).
String InPlaceCopyName(const String& path, uid_t saver);

// Rewrites the file at path (the file old was taken of, fileName's target) with bytes in place,
// its old content kept in a copy until the new content is whole on the disk. Raises
// EFCreateError naming fileName when it cannot; the file is then as it was.
void SaveInPlace(const String& fileName, const String& path, const struct stat& old, std::string_view bytes);

}  // namespace vcl::detail
