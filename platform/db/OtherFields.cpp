// Boolean, binary, blob and object fields, and the class table of field types.
#include <cstring>
#include <typeinfo>
#include <utility>

#include "platform/db/BlobPictures.h"
#include "platform/db/BlobStreams.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"

namespace vcl {

// ---- TBooleanField -----------------------------------------------------------------------

TBooleanField::TBooleanField(TComponent* owner) : TField(owner) {
  // The localized true and false texts are the defaults until SetDisplayValues changes them.
  SetDataType(ftBoolean);
  FTrueText = STextTrue;
  FFalseText = STextFalse;
}

void TBooleanField::SetDisplayValues(const String& value) {
  if (value == FDisplayValues) return;
  // "Yes;No", "Yes" (false shows empty) or ";No" (true shows empty); not both empty.
  String trueText = STextTrue, falseText = STextFalse;
  if (!value.empty()) {
    // Only the first ';' splits the value, so any later semicolons become part of the false text.
    // For example, "Y;N" gives "Y" and "N", "Yes" gives "Yes" and an empty false text, and an
    // empty value restores the defaults.
    const size_t separator = value.find(';');
    trueText = value.substr(0, separator);
    falseText = separator == String::npos ? String() : value.substr(separator + 1);
    // The error is raised before any field changes, so the previous texts stay in force.
    if (trueText.empty() && falseText.empty()) DatabaseErrorFmt(SInvalidBoolDisplayValues, {value});
  }
  FDisplayValues = value;
  FTrueText = trueText;
  FFalseText = falseText;
  PropertyChanged(false);
}

void TBooleanField::SetAsBoolean(bool value) {
  // Stored as a 2-byte Word holding 0 or 1; reads treat any nonzero value as true.
  const Word v = value ? 1 : 0;
  SetData(&v);
}

void TBooleanField::SetAsString(const String& value) {
  if (value.empty()) {
    Clear();
    return;
  }
  // Input matches when it equals, ignoring case, the start of a text that is as long as the input.
  // For example, "t" or "TR" selects "True". Input longer than the text cannot match.
  const Integer length = Length(value);
  // The false text is tried first, so a prefix shared by both texts selects false.
  if (!FFalseText.empty() && AnsiSameText(value, Copy(FFalseText, 1, length))) {
    SetAsBoolean(false);
    return;
  }
  if (!FTrueText.empty() && AnsiSameText(value, Copy(FTrueText, 1, length))) {
    SetAsBoolean(true);
    return;
  }
  ConversionError(SInvalidBoolValue, value);
}

bool TBooleanField::GetAsBoolean() const {
  Word v = 0;
  return GetData(&v) && v != 0;
}

String TBooleanField::GetAsString() const {
  Word v = 0;
  if (!GetData(&v)) return String();
  // A non-null value can still give empty text when its display value was set empty.
  return v != 0 ? FTrueText : FFalseText;
}

Variant TBooleanField::GetAsVariant() const {
  Word v = 0;
  if (!GetData(&v)) return Null();
  return Variant(v != 0);
}

// The default width is wide enough for the longer of the two texts.
Integer TBooleanField::GetDefaultWidth() const { return std::max(Length(FTrueText), Length(FFalseText)); }

// ---- TBytesField and TVarBytesField ------------------------------------------------------

TBytesField::TBytesField(TComponent* owner) : TField(owner) {
  SetDataType(ftBytes);
  FSize = 16;
}

void TBytesField::CheckTypeSize(Integer value) const {
  // The length of variable data is stored in a Word prefix, so variable fields are limited to
  // 65535 bytes. Every field needs at least 1 byte.
  if (value < 1 || (VariableLength() && value > 65535)) DatabaseError(SInvalidFieldSize);
}

void TBytesField::SetAsBytes(const TBytes& value) {
  const size_t size = static_cast<size_t>(Size());
  // The buffer is zero-filled to DataSize. Input longer than Size is cut to Size bytes, and fixed
  // fields are padded with zeros.
  std::vector<Byte> buffer(static_cast<size_t>(DataSize()), 0);
  const size_t count = std::min(value.size(), size);
  if (VariableLength()) {
    const Word length = static_cast<Word>(count);
    // Variable fields store the byte count in a Word prefix ahead of the bytes.
    std::memcpy(buffer.data(), &length, sizeof(Word));
    if (count) std::memcpy(buffer.data() + sizeof(Word), value.data(), count);
  } else if (count) {
    std::memcpy(buffer.data(), value.data(), count);
  }
  SetData(buffer.data());
}

void TBytesField::SetAsString(const String& value) { SetAsBytes(TBytes(value.begin(), value.end())); }

TBytes TBytesField::GetAsBytes() const {
  std::vector<Byte> buffer(static_cast<size_t>(DataSize()), 0);
  if (buffer.empty() || !GetData(buffer.data())) return TBytes();
  // Fixed fields return the whole buffer, padding included.
  if (!VariableLength()) return buffer;
  Word length;
  std::memcpy(&length, buffer.data(), sizeof(Word));
  // The stored length is clamped to the space after the prefix, so a corrupt prefix cannot read
  // past the buffer.
  length = static_cast<Word>(std::min<size_t>(length, buffer.size() - sizeof(Word)));
  return TBytes(buffer.begin() + sizeof(Word), buffer.begin() + sizeof(Word) + length);
}

String TBytesField::GetAsString() const {
  const TBytes bytes = GetAsBytes();
  return String(bytes.begin(), bytes.end());
}

Variant TBytesField::GetAsVariant() const {
  if (IsNull()) return Null();
  const TBytes bytes = GetAsBytes();
  // Empty non-null data gives an empty string variant, not a zero-length array.
  if (bytes.empty()) return Variant(String());
  Variant result = VarArrayCreate(0, static_cast<Integer>(bytes.size()) - 1, varByte);
  for (size_t i = 0; i < bytes.size(); ++i) result.PutElement(static_cast<Integer>(i), bytes[i]);
  return result;
}

void TBytesField::SetVarValue(const Variant& value) {
  // Non-array variants are converted through their string form, one byte per character.
  if (!value.IsArray()) {
    SetAsString(value.AsString());
    return;
  }
  TBytes bytes;
  for (Integer i = VarArrayLowBound(value, 1); i <= VarArrayHighBound(value, 1); ++i)
    bytes.push_back(static_cast<Byte>(value.GetElement(i).AsInteger()));
  SetAsBytes(bytes);
}

TVarBytesField::TVarBytesField(TComponent* owner) : TBytesField(owner) { SetDataType(ftVarBytes); }

// ---- TBlobField and its text and picture forms -------------------------------------------

namespace {
// The blob stream of a field; raises when the dataset has none to give.
TStream* OpenBlob(const TField* field, TBlobStreamMode mode) {
  TDataSet* dataSet = field->DataSet();
  if (!dataSet) DatabaseErrorFmt(SDataSetMissing, {field->DisplayName()});
  TStream* stream = dataSet->CreateBlobStream(const_cast<TField*>(field), mode);
  // A null stream from the dataset means it cannot serve blobs for this field, and this raises
  // instead of returning it.
  if (!stream) DatabaseErrorFmt(SBlobNotSupported, {field->DisplayName()}, dataSet);
  return stream;
}

// Frees a write stream after storing its content, so that storage errors reach the caller.
void CommitAndFree(TStream* stream) {
  // Finally frees the stream even when Commit throws. Only TFieldBlobStream has a Commit; other
  // streams are just freed.
  auto release = Finally([&] { stream->Free(); });
  if (auto* blob = dynamic_cast<TFieldBlobStream*>(stream)) blob->Commit();
}

String ReadAll(TStream* stream) {
  // Reads from the current position to the end, not from the start.
  String content(static_cast<size_t>(stream->Size() - stream->Position()), '\0');
  if (!content.empty()) stream->ReadBuffer(content.data(), static_cast<Int64>(content.size()));
  return content;
}
}  // namespace

TBlobField::TBlobField(TComponent* owner) : TField(owner) { SetDataType(ftBlob); }

void TBlobField::Assign(TPersistent* source) {
  if (auto* blob = dynamic_cast<TBlobField*>(source)) {
    // A null source sets this field to null instead of storing an empty string.
    if (blob->IsNull())
      Clear();
    else
      SetAsString(blob->AsString());
    return;
  }
  if (auto* strings = dynamic_cast<TStringsBase*>(source)) {
    SetAsString(strings->Text());
    return;
  }
  // Graphic sources are stored by StoreGraphic; anything it declines falls back to the inherited
  // Assign.
  if (blobpictures::StoreGraphic(this, source)) return;
  inherited::Assign(source);
}

void TBlobField::AssignTo(TPersistent* dest) {
  if (auto* strings = dynamic_cast<TStringsBase*>(dest)) {
    strings->SetText(GetAsString());
    return;
  }
  if (blobpictures::LoadGraphic(this, dest)) return;
  inherited::AssignTo(dest);
}

// A write stream committed with nothing written stores empty content.
void TBlobField::Clear() { CommitAndFree(OpenBlob(this, bmWrite)); }

Integer TBlobField::BlobSize() const {
  TStream* stream = OpenBlob(this, bmRead);
  auto release = Finally([&] { stream->Free(); });
  // The stream size is narrowed to Integer.
  return static_cast<Integer>(stream->Size());
}

void TBlobField::LoadFromStream(TStream* stream) { SetAsString(ReadAll(stream)); }

void TBlobField::LoadFromFile(const String& fileName) {
  TFileStream* stream = TFileStream::Create(fileName, TCheckedRead{MaxBlobFileSize});
  // Finally frees the file stream whether loading succeeds or throws.
  auto release = Finally([&] { stream->Free(); });
  ReadingFile(fileName, [&] { LoadFromStream(stream); });
}

void TBlobField::SaveToStream(TStream* stream) const {
  const String content = GetAsString();
  // Empty content writes nothing to the stream.
  if (!content.empty()) stream->WriteBuffer(content.data(), static_cast<Int64>(content.size()));
}

void TBlobField::SaveToFile(const String& fileName) const {
  SaveFileWhole(fileName, GetAsString());
}

void TBlobField::SetAsString(const String& value) {
  TStream* stream = OpenBlob(this, bmWrite);
  // The field's own stream stores what is written as it is: the content goes to the dataset
  // at once (a lookup or calculated picture is set for every record a scan reads).
  if (typeid(*stream) == typeid(TFieldBlobStream)) {
    auto release = Finally([&] { stream->Free(); });
    static_cast<TFieldBlobStream*>(stream)->CommitContent(value);
    return;
  }
  try {
    if (!value.empty()) stream->WriteBuffer(value.data(), static_cast<Int64>(value.size()));
  } catch (...) {
    stream->Free();
    throw;
  }
  CommitAndFree(stream);
}

void TBlobField::SetAsBytes(const TBytes& value) { SetAsString(String(value.begin(), value.end())); }

String TBlobField::GetAsString() const {
  TStream* stream = OpenBlob(this, bmRead);
  auto release = Finally([&] { stream->Free(); });
  return ReadAll(stream);
}

TBytes TBlobField::GetAsBytes() const {
  const String content = GetAsString();
  return TBytes(content.begin(), content.end());
}

Variant TBlobField::GetAsVariant() const {
  if (IsNull()) return Null();
  return Variant(GetAsString());
}

// Display text shows only a placeholder; edit text is the full content.
void TBlobField::GetText(String& text, bool displayText) const {
  if (displayText)
    text = Placeholder(IsNull());
  else
    text = GetAsString();
}

// Subclasses override only the placeholder texts; storage is the same for all blob kinds.
String TBlobField::Placeholder(bool empty) const { return empty ? SBlobPlaceholderEmpty : SBlobPlaceholder; }

TMemoField::TMemoField(TComponent* owner) : TBlobField(owner) { SetDataType(ftMemo); }

String TMemoField::Placeholder(bool empty) const { return empty ? SMemoPlaceholderEmpty : SMemoPlaceholder; }

TWideMemoField::TWideMemoField(TComponent* owner) : TMemoField(owner) { SetDataType(ftWideMemo); }

String TWideMemoField::Placeholder(bool empty) const {
  return empty ? SWideMemoPlaceholderEmpty : SWideMemoPlaceholder;
}

TGraphicField::TGraphicField(TComponent* owner) : TBlobField(owner) { SetDataType(ftGraphic); }

String TGraphicField::Placeholder(bool empty) const {
  return empty ? SGraphicPlaceholderEmpty : SGraphicPlaceholder;
}

// ---- Object fields -----------------------------------------------------------------------

TObjectField::TObjectField(TComponent* owner) : TField(owner), FFields(TFields::Create(nullptr)) {
  // The child fields get this field as parent; the TFields list itself has no owner component.
  FFields->SetParentField(this);
}

TObjectField::~TObjectField() {
  // Children are released before the list is freed.
  FFields->Release();
  FFields->Free();
}

void TObjectField::BeforeDestruction() {
  FFields->Release();
  inherited::BeforeDestruction();
}

String TObjectField::GetAsString() const {
  // Shows only the type name in parentheses, never the child values.
  String text(1, '(');
  text += FieldTypeName(DataType());
  text += ')';
  return text;
}

Variant TObjectField::GetAsVariant() const {
  const Integer count = FFields->Count();
  // An object with no child fields reads as Null; otherwise each child's value becomes one element
  // of a 0-based array.
  if (count == 0) return Null();
  Variant result = VarArrayCreate(0, count - 1, varVariant);
  for (Integer i = 0; i < count; ++i) result.PutElement(i, FFields->Fields(i)->Value());
  return result;
}

void TObjectField::SetVarValue(const Variant& value) {
  if (!value.IsArray()) AccessError("Variant");
  const Integer low = VarArrayLowBound(value, 1);
  // Extra array elements are ignored; when the array is shorter, the remaining children keep their
  // values.
  const Integer count = std::min(FFields->Count(), VarArrayHighBound(value, 1) - low + 1);
  for (Integer i = 0; i < count; ++i) FFields->Fields(i)->SetValue(value.GetElement(low + i));
}

bool TObjectField::GetIsNull() const {
  // The object is null only when every child is null, and also when it has no children.
  for (TField* field : *FFields)
    if (!field->IsNull()) return false;
  return true;
}

void TObjectField::Clear() {
  // Read-only children keep their values.
  for (TField* field : *FFields)
    if (!field->ReadOnly()) field->Clear();
}

TADTField::TADTField(TComponent* owner) : TObjectField(owner) { SetDataType(ftADT); }

TArrayField::TArrayField(TComponent* owner) : TObjectField(owner) { SetDataType(ftArray); }

TDataSetField::TDataSetField(TComponent* owner) : TObjectField(owner) { SetDataType(ftDataSet); }

TDataSetField::~TDataSetField() { ReleaseNested(); }

void TDataSetField::BeforeDestruction() {
  ReleaseNested();
  inherited::BeforeDestruction();
}

void TDataSetField::ReleaseNested() {
  // The pointer and back link are cleared before freeing or closing, so notifications during that
  // step find nothing to release again.
  TDataSet* nested = FNestedDataSet;
  if (!nested) return;
  FNestedDataSet = nullptr;
  nested->RemoveFreeNotification(this);
  nested->FDataSetField = nullptr;
  // A dataset this field created is freed. A dataset only linked here is closed instead, and a
  // failure to close goes to DataSetExceptionHandler when one is set.
  if (FOwnsNested) {
    FOwnsNested = false;
    nested->Free();
  } else if (nested->Active()) {
    try {
      nested->Close();
    } catch (...) {
      if (DataSetExceptionHandler) DataSetExceptionHandler(nested);
    }
  }
}

TDataSet* TDataSetField::NestedDataSet() const {
  TDataSet* parent = DataSet();
  // The nested dataset is made on first request, and only when there is a parent dataset to create
  // it.
  if (FNestedDataSet || !parent) return FNestedDataSet;
  auto* self = const_cast<TDataSetField*>(this);
  TDataSet* nested = parent->CreateNestedDataSet(self);
  if (!nested) return nullptr;
  // If linking fails, the new dataset is freed and the error passes on. Ownership is set only
  // after a successful link.
  try {
    self->SetNestedDataSet(nested);
  } catch (...) {
    nested->Free();
    throw;
  }
  self->FOwnsNested = true;
  if (parent->Active()) nested->Open();  // on failure it stays, closed, for the next attempt
  return nested;
}

void TDataSetField::SetNestedDataSet(TDataSet* value) {
  if (value == FNestedDataSet) return;
  bool owned = false;
  if (value) {
    // Linking the field's own dataset as its nested one raises, and the nested dataset must be
    // inactive.
    if (value == DataSet()) DatabaseError(SCircularDataLink, this);
    value->CheckInactive();
    // Another field gives the dataset up, and with it the duty to free it.
    if (TDataSetField* other = value->FDataSetField) {
      // std::exchange takes the other field's ownership flag and clears it, so exactly one field
      // frees the dataset.
      owned = std::exchange(other->FOwnsNested, false);
      other->FNestedDataSet = nullptr;
      value->RemoveFreeNotification(other);
    }
  }
  // Releases the current nested dataset before linking the new one, which may free it if this
  // field owned it.
  ReleaseNested();
  FNestedDataSet = value;
  FOwnsNested = owned;
  if (value) {
    value->FDataSetField = this;
    value->FreeNotification(this);
  }
}

void TDataSetField::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // A nested dataset freed elsewhere is forgotten without freeing it again.
  if (operation == opRemove && component == FNestedDataSet) {
    FNestedDataSet = nullptr;
    FOwnsNested = false;
  }
}

Variant TDataSetField::GetAsVariant() const {
  String records;
  // The nested records are stored as one String.
  if (!GetData(&records)) return Null();
  return Variant(records);
}

void TDataSetField::SetVarValue(const Variant& value) {
  const String records = value.AsString();
  SetData(&records);
}

// ---- The class of each field type --------------------------------------------------------

TFieldClass DefaultFieldClass(TFieldType type) {
  // Several field types share one class, such as the blob and memo variants. Types with no class
  // return nullptr.
  switch (type) {
    case ftString: case ftFixedChar: return TStringField::StaticClass();
    case ftWideString: case ftFixedWideChar: return TWideStringField::StaticClass();
    case ftGuid: return TGuidField::StaticClass();
    case ftSmallint: return TSmallintField::StaticClass();
    case ftInteger: return TIntegerField::StaticClass();
    case ftWord: return TWordField::StaticClass();
    case ftShortint: return TShortintField::StaticClass();
    case ftByte: return TByteField::StaticClass();
    case ftAutoInc: return TAutoIncField::StaticClass();
    case ftLargeint: return TLargeintField::StaticClass();
    case ftLongWord: return TLongWordField::StaticClass();
    case ftFloat: return TFloatField::StaticClass();
    case ftCurrency: return TCurrencyField::StaticClass();
    case ftExtended: return TExtendedField::StaticClass();
    case ftSingle: return TSingleField::StaticClass();
    case ftBCD: return TBCDField::StaticClass();
    case ftFMTBcd: return TFMTBCDField::StaticClass();
    case ftBoolean: return TBooleanField::StaticClass();
    case ftDate: return TDateField::StaticClass();
    case ftTime: return TTimeField::StaticClass();
    case ftDateTime: return TDateTimeField::StaticClass();
    case ftTimeStamp: return TSQLTimeStampField::StaticClass();
    case ftTimeStampOffset: return TSQLTimeStampOffsetField::StaticClass();
    case ftBytes: return TBytesField::StaticClass();
    case ftVarBytes: return TVarBytesField::StaticClass();
    case ftBlob: case ftTypedBinary: case ftParadoxOle: case ftDBaseOle: case ftOraBlob:
      return TBlobField::StaticClass();
    case ftMemo: case ftFmtMemo: case ftOraClob: return TMemoField::StaticClass();
    case ftWideMemo: return TWideMemoField::StaticClass();
    case ftGraphic: return TGraphicField::StaticClass();
    case ftADT: return TADTField::StaticClass();
    case ftArray: return TArrayField::StaticClass();
    case ftDataSet: return TDataSetField::StaticClass();
    default: return nullptr;
  }
}

}  // namespace vcl
