// Streams: the byte-stream base class and the memory, file, bytes and string streams.
#pragma once
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileChecks.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"

namespace vcl {

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

// TFileStream modes: one access mode, optionally or-ed with one share mode. fmCreate creates
// the file (or empties an existing one) and opens it for reading and writing.
constexpr Word fmOpenRead = 0x0000;
constexpr Word fmOpenWrite = 0x0001;
constexpr Word fmOpenReadWrite = 0x0002;
constexpr Word fmShareCompat = 0x0000;
constexpr Word fmShareExclusive = 0x0010;
constexpr Word fmShareDenyWrite = 0x0020;
constexpr Word fmShareDenyRead = 0x0030;
constexpr Word fmShareDenyNone = 0x0040;
constexpr Word fmCreate = 0xFF00;

// A sequence of bytes with a current position. Read and Write transfer what they can and
// return the count; ReadBuffer and WriteBuffer insist on the whole count.
class TStream : public TObject {
  VCL_CLASS(TStream, TObject)
 public:
  TStream() = default;

  virtual Int64 Read(void* buffer, Int64 count) = 0;
  virtual Int64 Write(const void* buffer, Int64 count) = 0;
  // Moves the position and returns the new one; a position before the start raises.
  virtual Int64 Seek(Int64 offset, TSeekOrigin origin) = 0;

  // Raise EReadError / EWriteError when fewer than count bytes move.
  void ReadBuffer(void* buffer, Int64 count);
  void WriteBuffer(const void* buffer, Int64 count);

  Int64 Position() { return Seek(0, soCurrent); }
  void SetPosition(Int64 value) { Seek(value, soBeginning); }
  virtual Int64 Size();
  // The base class cannot change its size and raises EStreamError.
  virtual void SetSize(Int64 newSize);

  // Copies count bytes from the source's position; count <= 0 copies the whole source from
  // its start. Returns the number of bytes copied.
  Int64 CopyFrom(TStream* source, Int64 count);
};

// A stream over a block of memory it does not own (descendants decide where the memory comes
// from). It reads and seeks; writing is left to descendants that can grow.
class TCustomMemoryStream : public TStream {
  VCL_CLASS(TCustomMemoryStream, TStream)
 public:
  TCustomMemoryStream() = default;

  Int64 Read(void* buffer, Int64 count) override;
  // Raises EStreamError: this memory is read-only.
  Int64 Write(const void* buffer, Int64 count) override;
  // Positions beyond the end are allowed (writing there grows the stream).
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;
  Int64 Size() override { return FSize; }

  void* Memory() const { return FMemory; }
  void SaveToStream(TStream* stream);
  void SaveToFile(const String& fileName);

 protected:
  void SetPointer(void* memory, Int64 size);
  Int64 FPosition = 0;

 private:
  void* FMemory = nullptr;
  Int64 FSize = 0;
};

// A growable in-memory stream that owns its bytes.
class TMemoryStream : public TCustomMemoryStream {
  VCL_CLASS(TMemoryStream, TCustomMemoryStream)
 public:
  TMemoryStream() = default;

  Int64 Write(const void* buffer, Int64 count) override;
  // Grows with zero bytes or cuts; the position stays unless it is now beyond the end.
  void SetSize(Int64 newSize) override;
  void Clear();
  // Replace the content by the whole of the stream or file and move to the start.
  void LoadFromStream(TStream* stream);
  void LoadFromFile(const String& fileName);

 protected:
  const TBytes& Data() const { return FData; }
  void SetData(TBytes data);

 private:
  void Resize(Int64 newSize);
  TBytes FData;
};

// A memory stream whose content is a byte array.
class TBytesStream : public TMemoryStream {
  VCL_CLASS(TBytesStream, TMemoryStream)
 public:
  TBytesStream() = default;
  explicit TBytesStream(TBytes bytes);
  // Exactly Size() bytes.
  const TBytes& Bytes() const { return Data(); }
};

// A memory stream whose content is read and written as text (UTF-8 bytes).
class TStringStream : public TBytesStream {
  VCL_CLASS(TStringStream, TBytesStream)
 public:
  TStringStream() = default;
  explicit TStringStream(const String& data);

  // The whole content, whatever the position.
  String DataString() const;
  // Writes the text's bytes at the position.
  void WriteString(const String& s);
  // Reads up to count bytes from the position.
  String ReadString(Int64 count);
};

// TFileStream's checked opening for reading (see OpenFileToRead in FileChecks.h): a regular
// file of at most MaxSize bytes (AnyFileSize: any), else EFOpenError at once.
struct TCheckedRead {
  Int64 MaxSize;
};

// A stream on a file of the file system.
class TFileStream : public TStream {
  VCL_CLASS(TFileStream, TStream)
 public:
  // Raises EFCreateError (fmCreate) or EFOpenError naming the file when it cannot be opened.
  // Share modes are accepted; the file system does not enforce them.
  TFileStream(const String& fileName, Word mode);
  TFileStream(const String& fileName, Word mode, Cardinal rights);
  // Opens the file to read it, never blocking on a special file.
  TFileStream(const String& fileName, TCheckedRead read);
  ~TFileStream() override;

  Int64 Read(void* buffer, Int64 count) override;
  Int64 Write(const void* buffer, Int64 count) override;
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;
  Int64 Size() override;
  void SetSize(Int64 newSize) override;

  const String& FileName() const { return FFileName; }
  int Handle() const { return FHandle; }

 private:
  String FFileName;
  int FHandle = -1;
};

}  // namespace vcl
