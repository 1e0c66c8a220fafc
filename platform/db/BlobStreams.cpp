/*
 * Gives a TStream over a copy of one blob field's value held in FData. The constructor fills the
 * copy from the field, or leaves it empty for bmWrite, and checks the dataset's state once for
 * writing modes. Read, Write, Seek and SetSize work on that copy at FPosition, and FModified marks
 * that it differs from the field. Commit or CommitContent store the value back through
 * SetFieldData, with Null for an empty value. BeforeDestruction commits anything still pending.
 */
#include "platform/db/BlobStreams.h"

#include <algorithm>
#include <cstring>

#include "platform/db/DataSet.h"

namespace vcl {

TFieldBlobStream::TFieldBlobStream(TField* field, TBlobStreamMode mode) : FField(field), FMode(mode) {
  TDataSet* dataSet = field->DataSet();
  if (mode != bmRead && !dsWriteModes.Contains(dataSet->State())) DatabaseError(SNotEditing, dataSet);
  if (mode == bmWrite) {
    // Already marked modified, so a bmWrite stream closed without any write still stores Null into
    // the field.
    FModified = true;  // writing starts from an empty blob
    return;
  }
  // When GetFieldData returns false, the stream reads as empty.
  if (!dataSet->GetFieldData(field, &FData)) FData.clear();
}

void TFieldBlobStream::BeforeDestruction() {
  if (FModified) {
    try {
      Commit();
    } catch (...) {
      // An exception cannot leave destruction; without a handler it is dropped.
      if (DataSetExceptionHandler) DataSetExceptionHandler(FField->DataSet());
    }
  }
  inherited::BeforeDestruction();
}

void TFieldBlobStream::CheckWritable() const {
  if (FMode == bmRead) throw EStreamError("The blob stream of field '" + FField->DisplayName() + "' is read-only");
}

Int64 TFieldBlobStream::Read(void* buffer, Int64 count) {
  // Seek may leave FPosition past the end, so a read there returns 0 bytes.
  if (count <= 0 || FPosition >= Size()) return 0;
  const Int64 n = std::min(count, Size() - FPosition);
  std::memcpy(buffer, FData.data() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

Int64 TFieldBlobStream::Write(const void* buffer, Int64 count) {
  CheckWritable();
  if (count <= 0) return 0;
  const size_t end = static_cast<size_t>(FPosition + count);
  // Writing past the end zero-fills the gap: at size 4, after Seek to 10, writing 2 bytes makes
  // the size 12 with bytes 4 to 9 zero.
  if (end > FData.size()) FData.resize(end, '\0');
  std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
  FPosition += count;
  FModified = true;
  return count;
}

Int64 TFieldBlobStream::Seek(Int64 offset, TSeekOrigin origin) {
  Int64 base = origin == soBeginning ? 0 : origin == soCurrent ? FPosition : Size();
  const Int64 target = base + offset;
  if (target < 0) throw EStreamError("Seek before the start of the blob stream");
  FPosition = target;
  return FPosition;
}

void TFieldBlobStream::SetSize(Int64 newSize) {
  CheckWritable();
  if (newSize < 0) throw EStreamError("Negative stream size");
  FData.resize(static_cast<size_t>(newSize), '\0');
  FPosition = std::min(FPosition, newSize);
  FModified = true;
}

void TFieldBlobStream::CommitContent(const String& content) {
  CheckWritable();
  FData.clear();
  FPosition = 0;
  // Cleared before storing, so destruction does not then overwrite the stored content with the
  // discarded buffer.
  FModified = false;
  FField->DataSet()->SetFieldData(FField, content.empty() ? nullptr : &content);
}

void TFieldBlobStream::Commit() {
  if (!FModified) return;
  // Cleared before SetFieldData, so if storing raises, the destructor does not try again.
  FModified = false;
  TDataSet* dataSet = FField->DataSet();
  dataSet->SetFieldData(FField, FData.empty() ? nullptr : &FData);
}

}  // namespace vcl
