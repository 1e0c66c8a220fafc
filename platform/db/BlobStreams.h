// A stream on a blob field of a dataset that keeps blobs as values (its GetFieldData and
// SetFieldData take a String for blob fields).
#pragma once
#include "platform/db/DBTypes.h"
#include "platform/rtl/Streams.h"

namespace vcl {

class TField;

class TFieldBlobStream : public TStream {
  VCL_CLASS(TFieldBlobStream, TStream)
 public:
  // bmRead and bmReadWrite start with the field's content, bmWrite empties the field. Writing
  // needs the dataset in edit or insert state.
  TFieldBlobStream(TField* field, TBlobStreamMode mode);
  // Commits what was written (errors go to DataSetExceptionHandler; call Commit to see them).
  void BeforeDestruction() override;

  Int64 Read(void* buffer, Int64 count) override;
  Int64 Write(const void* buffer, Int64 count) override;
  Int64 Seek(Int64 offset, TSeekOrigin origin) override;
  Int64 Size() override { return static_cast<Int64>(FData.size()); }
  void SetSize(Int64 newSize) override;

  // Stores the content into the field now; an empty content stores Null.
  void Commit();
  // Stores `content` into the field in place of what was written, as writing it from the start
  // and committing would, without copying it into the stream first.
  void CommitContent(const String& content);

 private:
  void CheckWritable() const;
  TField* FField;
  TBlobStreamMode FMode;
  String FData;
  Int64 FPosition = 0;
  bool FModified = false;
};

}  // namespace vcl
