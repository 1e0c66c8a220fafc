// Files written by name, whole or not at all: the new content goes to a temporary file in the
// same folder, is flushed to the disk and renamed over the old file. On any failure (a full
// disk, the file size limit, an exception while the content is made) the old file stays as it
// was, byte for byte, the temporary file is removed and the error names the file.
#pragma once
#include <signal.h>
#include <sys/stat.h>

#include <functional>
#include <string_view>

#include "platform/rtl/Streams.h"

namespace vcl {

// Holds SIGXFSZ for this thread while a file is written: a write past the file size limit then
// fails with EFBIG instead of ending the program, and the signal it raised is taken back.
class TFileSizeSignalHeld {
 public:
  TFileSizeSignalHeld();
  ~TFileSizeSignalHeld();
  TFileSizeSignalHeld(const TFileSizeSignalHeld&) = delete;
  TFileSizeSignalHeld& operator=(const TFileSizeSignalHeld&) = delete;

 private:
  static bool Pending();
  sigset_t FSignal{}, FOld{};
  bool FHeld = false;
  bool FWasPending = false;
};

// Writes all of bytes at the descriptor's position, again after an interrupted or short write;
// the error number on failure, else 0.
int WriteAll(int fd, std::string_view bytes);

// A file a save in place left cut short (the process killed while it rewrote the file) gets its
// content before that save back from the copy the save kept, and the notice hook says so; a copy
// whose file is whole is removed. Every reader and writer of a file by name in the pack calls
// this first. Raises EReadError naming the file and the copy when the content cannot be put back.
void RestoreTornSave(const String& fileName);
// What the pack tells the user of a file it repaired; the standard error by default. Returns the
// hook it replaces.
using TFileNoticeHook = std::function<void(const String& message)>;
TFileNoticeHook SetFileNoticeHook(TFileNoticeHook hook);

// Flushes the folder's entries to the disk (a file renamed or removed in it).
void FlushFolder(const String& folder);

// The file fileName stands for, its symbolic links followed as a save follows them: a link to
// nothing stands for the file it names. A loop, and a link another user planted in a sticky folder
// anyone may write in (as the system refuses to follow it), are refused with EFCreateError
// beginning with what and naming the file. st is lstat of the result, exists whether it is there.
String FollowLinks(const String& fileName, struct stat& st, bool& exists, const String& what);

// Replaces fileName by bytes. A symbolic link is followed and the file it names replaced (a link
// to nothing creates that file; a loop is an error; a link another user planted in a sticky
// folder anyone may write in, such as /tmp, is refused as the system refuses to follow it).
// Refused with EFCreateError naming the file and why: anything there that is not a regular file
// or a file the user may not write. A new file gets newFileMode less the umask; a replaced one
// keeps its owner, group, mode (set-user-ID and set-group-ID bits included), extended attributes
// and access control lists, as far as the user may read and set them. Another user's file the
// user may write (through its group, or as anyone) but may not give back to its owner, or a file
// in a folder the user may not write, is rewritten in place, its old content kept in a copy (in
// a folder of the saver's own in /var/tmp, InPlaceSaves.cpp) until the new content is whole on the
// disk and written back on failure. Temporaries that saves of the file cut short (a killed
// process) left beside it are removed by the next save. Every failure raises EFCreateError naming
// the file and the system's reason. The file size limit's signal is held while the file is
// written, so that passing the limit is this error too and does not end the program.
// beforeReplace, when given, is told the new file's status once it is whole and flushed, just
// before it takes the name (not for a file rewritten in place).
void SaveFileWhole(const String& fileName, std::string_view bytes, unsigned newFileMode = 0666,
                   const std::function<void(const struct stat& made)>& beforeReplace = {});

// The same for content a saver writes to a stream: the stream is in memory, and the file is
// written only when the saver is done.
void SaveFileWhole(const String& fileName, const std::function<void(TStream* stream)>& write,
                   unsigned newFileMode = 0666);

// Creates fileName holding bytes, whole or not at all, for a file that belongs with the file like
// (a journal beside its store): it gets like's owner, group, read and write permissions and
// access control lists, or newFileMode less the umask when like is empty or missing. The bytes
// go to a temporary file beside, which is linked under the name only once complete. Returns the
// new file's descriptor (read and write, close-on-exec), or -1 with errno: EEXIST when the name
// is taken (the file there is left alone), EPERM when the user may not give the file to like's
// owner or group, or the system's reason.
int CreateFileLike(const String& fileName, std::string_view bytes, const String& like, unsigned newFileMode = 0600);

}  // namespace vcl
