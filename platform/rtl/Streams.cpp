/*
 * Implements the stream classes. TStream builds ReadBuffer, WriteBuffer, Size and CopyFrom on the
 * Read, Write and Seek each descendant provides. TCustomMemoryStream reads from a pointer and size
 * given by SetPointer; TMemoryStream owns a TBytes and calls SetPointer after every change of it,
 * so that pointer never outlives a reallocation. TFileStream wraps a POSIX descriptor, repeats
 * interrupted calls, splits large transfers and turns errno into exceptions naming the file.
 */
#include "platform/rtl/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string_view>

#include "platform/rtl/FileSaves.h"

namespace vcl {

namespace {

// Far beyond any real use, and below what the allocator refuses outright.
constexpr Int64 MaxMemoryStreamSize = Int64(1) << 40;
// Bytes moved per call when copying between streams or talking to the file system.
constexpr Int64 CopyChunk = 64 * 1024;
// The most bytes handed to one read or write call: 1 GiB, with larger counts split by InChunks.
constexpr Int64 MaxIoChunk = Int64(1) << 30;

[[noreturn]] void RaisePosition() { throw EStreamError("Invalid stream position"); }

[[noreturn]] void RaiseOutOfMemory() {
  throw EStreamError("Out of memory while expanding memory stream");
}

// The target of a seek, or an error when it lies before the start or overflows.
Int64 SeekTarget(Int64 base, Int64 offset) {
  Int64 target = 0;
  // A target past the end is allowed; base 10 with offset -11 gives -1 and raises, as does an
  // overflowing sum.
  if (__builtin_add_overflow(base, offset, &target) || target < 0) RaisePosition();
  return target;
}

String SystemMessage(int error) { return std::strerror(error); }

}  // namespace

// ---- TStream -------------------------------------------------------------------------------

void TStream::ReadBuffer(void* buffer, Int64 count) {
  if (count < 0) throw EReadError("Stream read error");
  auto* p = static_cast<Byte*>(buffer);
  Int64 done = 0;
  while (done < count) {
    Int64 n = Read(p + done, count - done);
    // A read of 0 bytes, the end of the data, counts as failure; short reads are continued from
    // done.
    if (n <= 0) throw EReadError("Stream read error");
    done += n;
  }
}

void TStream::WriteBuffer(const void* buffer, Int64 count) {
  if (count < 0) throw EWriteError("Stream write error");
  const auto* p = static_cast<const Byte*>(buffer);
  Int64 done = 0;
  while (done < count) {
    Int64 n = Write(p + done, count - done);
    if (n <= 0) throw EWriteError("Stream write error");
    done += n;
  }
}

Int64 TStream::Size() {
  // Works by seeking, putting the position back after; descendants that know their size override
  // this.
  Int64 pos = Seek(0, soCurrent);
  Int64 size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::SetSize(Int64) { throw EStreamError(ClassName() + " cannot change its size"); }

Int64 TStream::CopyFrom(TStream* source, Int64 count) {
  if (!source) throw EStreamError("No stream to copy from");
  // Rewinds the source and takes its whole size.
  if (count <= 0) {
    source->SetPosition(0);
    count = source->Size();
  }
  // For 100 KiB the buffer is 64 KiB and the loop moves 64 KiB and then 36 KiB.
  TBytes buffer(static_cast<size_t>(std::min(count, CopyChunk)));
  for (Int64 left = count; left > 0;) {
    Int64 n = std::min(left, CopyChunk);
    source->ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return count;
}

// ---- TCustomMemoryStream -------------------------------------------------------------------

void TCustomMemoryStream::SetPointer(void* memory, Int64 size) {
  FMemory = memory;
  FSize = size;
}

Int64 TCustomMemoryStream::Read(void* buffer, Int64 count) {
  // Seek allows positions past the end, where nothing is read.
  if (count <= 0 || FPosition >= FSize) return 0;
  Int64 n = std::min(count, FSize - FPosition);
  std::memcpy(buffer, static_cast<const Byte*>(FMemory) + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

Int64 TCustomMemoryStream::Write(const void*, Int64) {
  throw EStreamError("Cannot write to a read-only memory stream");
}

Int64 TCustomMemoryStream::Seek(Int64 offset, TSeekOrigin origin) {
  switch (origin) {
    // Targets are not clamped to FSize; only negative or overflowing ones raise.
    case soBeginning: FPosition = SeekTarget(0, offset); break;
    case soCurrent: FPosition = SeekTarget(FPosition, offset); break;
    case soEnd: FPosition = SeekTarget(FSize, offset); break;
    default: RaisePosition();
  }
  return FPosition;
}

void TCustomMemoryStream::SaveToStream(TStream* stream) {
  if (!stream) throw EStreamError("No stream to save to");
  // Writes the whole content, whatever the position.
  if (FSize > 0) stream->WriteBuffer(FMemory, FSize);
}

void TCustomMemoryStream::SaveToFile(const String& fileName) {
  SaveFileWhole(fileName, std::string_view(static_cast<const char*>(FMemory), static_cast<size_t>(FSize)));
}

// ---- TMemoryStream -------------------------------------------------------------------------

void TMemoryStream::Resize(Int64 newSize) {
  // The cap is checked before allocating, and both allocation failures become EStreamError.
  if (newSize < 0 || newSize > MaxMemoryStreamSize) RaiseOutOfMemory();
  try {
    FData.resize(static_cast<size_t>(newSize));
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory();
  } catch (const std::length_error&) {
    RaiseOutOfMemory();
  }
  // resize may move the bytes, so the pointer and size given to the base class are refreshed at
  // once.
  SetPointer(FData.data(), newSize);
}

void TMemoryStream::SetData(TBytes data) {
  FData = std::move(data);
  SetPointer(FData.data(), static_cast<Int64>(FData.size()));
  FPosition = 0;
}

Int64 TMemoryStream::Write(const void* buffer, Int64 count) {
  if (count <= 0) return 0;
  Int64 end = 0;
  // A position plus count that overflows is refused as out of memory.
  if (__builtin_add_overflow(FPosition, count, &end)) RaiseOutOfMemory();
  const auto* source = static_cast<const Byte*>(buffer);
  if (end > Size()) {
    // The source may be this stream's own memory, which growing moves.
    const Byte* first = FData.data();
    const Byte* last = first + FData.size();
    // std::less and std::greater_equal order any pointers, so this test is defined even when
    // source lies outside FData.
    bool own = !FData.empty() && std::greater_equal<const Byte*>()(source, first) &&
               std::less<const Byte*>()(source, last);
    size_t offset = own ? static_cast<size_t>(source - first) : 0;
    Resize(end);
    // Growing may have moved the bytes; the source is pointed into the new block at the same
    // offset.
    if (own) source = FData.data() + offset;
  }
  // memmove, since a source inside this stream may overlap the destination.
  std::memmove(FData.data() + FPosition, source, static_cast<size_t>(count));
  // Writing after a seek past the end leaves the gap as the zero bytes resize added.
  FPosition = end;
  return count;
}

void TMemoryStream::SetSize(Int64 newSize) {
  if (newSize < 0) throw EStreamError("Invalid stream size");
  Resize(newSize);
  // A position beyond the new end is pulled back to it.
  if (FPosition > newSize) FPosition = newSize;
}

void TMemoryStream::Clear() { SetData(TBytes()); }

void TMemoryStream::LoadFromStream(TStream* stream) {
  if (!stream) throw EStreamError("No stream to load from");
  stream->SetPosition(0);
  Int64 size = stream->Size();
  if (size > MaxMemoryStreamSize) RaiseOutOfMemory();
  TBytes data;
  try {
    data.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory();
  }
  // ReadBuffer raises if the source yields fewer than Size() bytes.
  if (size > 0) stream->ReadBuffer(data.data(), size);
  SetData(std::move(data));
}

void TMemoryStream::LoadFromFile(const String& fileName) {
  TFileStream* file = TFileStream::Create(fileName, TCheckedRead{MaxDataFileSize});
  // Frees the file stream on every way out, exceptions included.
  auto close = Finally([&] { file->Free(); });
  ReadingFile(fileName, [&] { LoadFromStream(file); });
}

// ---- TBytesStream, TStringStream -----------------------------------------------------------

TBytesStream::TBytesStream(TBytes bytes) { SetData(std::move(bytes)); }

TStringStream::TStringStream(const String& data) { SetData(TBytes(data.begin(), data.end())); }

String TStringStream::DataString() const { return String(Bytes().begin(), Bytes().end()); }

void TStringStream::WriteString(const String& s) { WriteBuffer(s.data(), static_cast<Int64>(s.size())); }

String TStringStream::ReadString(Int64 count) {
  // A negative count or a position at or past the end gives an empty string.
  Int64 n = std::min(count, Size() - FPosition);
  if (n <= 0) return String();
  String result(static_cast<size_t>(n), '\0');
  Read(result.data(), n);
  return result;
}

// ---- TFileStream ---------------------------------------------------------------------------

TFileStream::TFileStream(const String& fileName, Word mode) : TFileStream(fileName, mode, 0666) {}

TFileStream::TFileStream(const String& fileName, Word mode, Cardinal rights) : FFileName(fileName) {
  // fmCreate is 0xFF00, so all of its bits must be set for the mode to create.
  const bool create = (mode & fmCreate) == fmCreate;
  auto fail = [&](const String& why) {
    String text = String(create ? "Cannot create file \"" : "Cannot open file \"") + fileName + "\". " + why;
    if (create) throw EFCreateError(text);
    throw EFOpenError(text);
  };
  // A NUL would silently cut the path short and open another file.
  if (fileName.find('\0') != String::npos) fail("Invalid file name");
  int flags = O_CLOEXEC;
  if (create) {
    flags |= O_RDWR | O_CREAT | O_TRUNC;
  } else {
    // The low two bits choose access; 3 has no meaning and is refused.
    switch (mode & 3) {
      case fmOpenRead: flags |= O_RDONLY; break;
      case fmOpenWrite: flags |= O_WRONLY; break;
      case fmOpenReadWrite: flags |= O_RDWR; break;
      default: fail("Invalid file mode");
    }
  }
  int fd;
  do {
    // rights matter only when the file is created, and are then reduced by the process umask.
    fd = ::open(fileName.c_str(), flags, static_cast<mode_t>(rights));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail(SystemMessage(errno));
  struct stat st {};
  // A directory can be opened read-only, so it is refused here; if fstat fails the descriptor is
  // kept.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fail(SystemMessage(EISDIR));
  }
  FHandle = fd;
}

TFileStream::TFileStream(const String& fileName, TCheckedRead read)
    : FFileName(fileName), FHandle(OpenFileToRead(fileName, read.MaxSize)) {}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

namespace {

// Calls io(offset, size) on chunks of at most MaxIoChunk bytes until count bytes moved or io
// moved none; interrupted calls are repeated. The bytes moved, or minus the error number.
template <class Io>
Int64 InChunks(Int64 count, Io io) {
  Int64 done = 0;
  while (done < count) {
    // Each call moves at most MaxIoChunk bytes starting at offset done.
    const ssize_t n = io(done, static_cast<size_t>(std::min(count - done, MaxIoChunk)));
    if (n < 0) {
      if (errno == EINTR) continue;
      // Errors come back negated so they cannot be taken for a count.
      return -errno;
    }
    // A call moving nothing ends the loop (end of file on reading), and the short count is
    // returned.
    if (n == 0) break;
    done += n;
  }
  return done;
}

}  // namespace

Int64 TFileStream::Read(void* buffer, Int64 count) {
  auto* p = static_cast<Byte*>(buffer);
  const Int64 done = InChunks(count, [&](Int64 at, size_t size) { return ::read(FHandle, p + at, size); });
  if (done < 0)
    throw EReadError("Cannot read file \"" + FFileName + "\". " + SystemMessage(static_cast<int>(-done)));
  return done;
}

Int64 TFileStream::Write(const void* buffer, Int64 count) {
  const auto* p = static_cast<const Byte*>(buffer);
  const Int64 done = InChunks(count, [&](Int64 at, size_t size) { return ::write(FHandle, p + at, size); });
  if (done < 0)
    throw EWriteError("Cannot write file \"" + FFileName + "\". " + SystemMessage(static_cast<int>(-done)));
  return done;
}

Int64 TFileStream::Seek(Int64 offset, TSeekOrigin origin) {
  int whence;
  switch (origin) {
    case soBeginning: whence = SEEK_SET; break;
    case soCurrent: whence = SEEK_CUR; break;
    case soEnd: whence = SEEK_END; break;
    default: RaisePosition();
  }
  off_t result = ::lseek(FHandle, static_cast<off_t>(offset), whence);
  // A negative result, such as a target before the start, raises.
  if (result < 0) RaisePosition();
  return static_cast<Int64>(result);
}

Int64 TFileStream::Size() {
  struct stat st {};
  // The size comes from fstat, so unlike TStream::Size the position is never moved.
  if (::fstat(FHandle, &st) != 0)
    throw EStreamError("Cannot read the size of file \"" + FFileName + "\". " + SystemMessage(errno));
  return static_cast<Int64>(st.st_size);
}

void TFileStream::SetSize(Int64 newSize) {
  if (newSize < 0) throw EStreamError("Invalid stream size");
  Int64 position = Position();
  if (::ftruncate(FHandle, static_cast<off_t>(newSize)) != 0)
    throw EStreamError("Cannot change the size of file \"" + FFileName + "\". " + SystemMessage(errno));
  // After cutting below the position the position moves to the new end; growing fills with zero
  // bytes.
  if (position > newSize) Seek(newSize, soBeginning);
}

}  // namespace vcl
