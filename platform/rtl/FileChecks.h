// Files read by name: opened so that the open never blocks and checked on the open descriptor
// before a byte is read, so that a FIFO, a device, a socket, a folder or a file too large for
// its reader is refused at once with a message that names the file and says why.
#pragma once
#include "platform/rtl/Types.h"

namespace vcl {

// The most the text readers take in: INI and registry files, layouts, filter, column and form
// files. Far beyond any real one; a file of more comes from a mistake or an attack.
inline constexpr Int64 MaxTextFileSize = Int64{256} << 20;
// No size limit: the reader keeps the file in memory and checks only that it is a regular file.
inline constexpr Int64 AnyFileSize = -1;

// Opens fileName to read it: a regular file of at most maxSize bytes. Anything else raises
// EFOpenError at once, naming the file: "it is a folder", "it is not a regular file (a FIFO)",
// "(a device)", "(a socket)", "it is larger than N MB", "it does not exist" (also for a link to
// nothing). Returns the descriptor (close-on-exec), which the caller closes.
int OpenFileToRead(const String& fileName, Int64 maxSize);

// The whole file's bytes, opened and checked as above; a file that grows past maxSize while it
// is read raises too.
String ReadFileBytes(const String& fileName, Int64 maxSize);

// Whether anything is there under the name, a link to nothing included: what a reader that
// takes a missing file for an empty one asks before it reads (and refuses what is not a file).
bool NameIsThere(const String& fileName);

// For a file another library opens by name (a database): raises as OpenFileToRead when the name
// is there but is no regular file. A missing file passes (the library may create it).
void CheckRegularFileIfThere(const String& fileName);

}  // namespace vcl
