// Files written by name, whole or not at all: the new content goes to a temporary file in the
// same folder, is flushed to the disk and renamed over the old file. On any failure (a full
// disk, the file size limit, an exception while the content is made) the old file stays as it
// was, byte for byte, the temporary file is removed and the error names the file.
#pragma once
#include <functional>
#include <string_view>

#include "platform/rtl/Streams.h"

namespace vcl {

// Replaces fileName by bytes. A symbolic link is followed and the file it names replaced (a link
// to nothing creates that file; a loop is an error). Refused with EFCreateError naming the file
// and why: anything there that is not a regular file, a file the user may not write, a file whose
// owner and group the new version cannot keep (another user's file saved by an ordinary user).
// A new file gets newFileMode less the umask; a replaced one keeps its owner, group and mode.
// Every failure raises EFCreateError naming the file and the system's reason. The file size
// limit's signal is held while the file is written, so that passing the limit is this error too
// and does not end the program.
void SaveFileWhole(const String& fileName, std::string_view bytes, unsigned newFileMode = 0666);

// The same for content a saver writes to a stream: the stream is in memory, and the file is
// written only when the saver is done.
void SaveFileWhole(const String& fileName, const std::function<void(TStream* stream)>& write,
                   unsigned newFileMode = 0666);

}  // namespace vcl
