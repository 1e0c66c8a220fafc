// Files read by name: opened so that the open never blocks and checked on the open descriptor
// before a byte is read, so that a FIFO, a device, a socket, a folder or a file too large for
// its reader is refused at once with a message that names the file and says why.
#pragma once
#include <functional>

#include "platform/rtl/Types.h"

namespace vcl {

// The most the text readers take in: INI and registry files, layouts, filter, column and form
// files. Far beyond any real one; a file of more comes from a mistake or an attack.
inline constexpr Int64 MaxTextFileSize = Int64{256} << 20;
// Picture files (the graphic classes and image lists): beyond any real image.
inline constexpr Int64 MaxPictureFileSize = Int64{256} << 20;
// A file loaded into a blob field: the most a database keeps in one value.
inline constexpr Int64 MaxBlobFileSize = 1000000000;
// Files a reader keeps whole in memory: memory streams, client dataset files.
inline constexpr Int64 MaxDataFileSize = Int64{2} << 30;
// No size limit: the reader checks only that it is a regular file.
inline constexpr Int64 AnyFileSize = -1;

// Opens fileName to read it: a regular file of at most maxSize bytes. Anything else raises
// EFOpenError at once, naming the file: "it is a folder", "it is not a regular file (a FIFO)",
// "(a device)", "(a socket)", "it is larger than N MB", "it does not exist" (also for a link to
// nothing). Returns the descriptor (close-on-exec), which the caller closes.
int OpenFileToRead(const String& fileName, Int64 maxSize);

// The whole file's bytes, opened and checked as above; a file that grows past maxSize while it
// is read raises too. The bytes are those of one version of the file: a file changed a moment
// ago is read once it was left alone for a moment (a writer may be rewriting it in place), one
// that changes while it is read is read again, and one that keeps changing raises.
String ReadFileBytes(const String& fileName, Int64 maxSize);

// Every byte of the regular file open on fd, read from its start whatever the descriptor's
// offset; false on a failed read (errno says why).
bool ReadAllOf(int fd, String& bytes);

// Runs read, a reader of fileName: running out of memory in it (std::bad_alloc, std::length_error)
// becomes EReadError naming the file, so that no reader lets the allocator's error escape.
void ReadingFile(const String& fileName, const std::function<void()>& read);

// Whether a file is there under the name: what a reader that takes a missing file for an empty
// one asks before it reads (and refuses what is not a file). A link to nothing is nothing there:
// the reader starts empty and its save creates the file the link names, as every writer does.
// Only a name that does not exist is nothing there otherwise: a name that cannot be looked up (a
// folder on the way the user may not enter) raises EFOpenError naming it and why.
bool NameIsThere(const String& fileName);

// For a file another library opens by name (a database): raises as OpenFileToRead when the name
// is there but is no regular file. A missing file passes (the library may create it).
void CheckRegularFileIfThere(const String& fileName);

}  // namespace vcl
