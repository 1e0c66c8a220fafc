/*
 * Converts between a field's bytes in a record buffer and Variant values, choosing the encoding
 * from the layout that FieldTypeInfo gives for the field's data type. FieldBufferToVariant reads
 * and VariantToFieldBuffer writes; both copy through memcpy, so buffers need no particular
 * alignment, and both raise SUnsupportedFieldType for flNone. Text is null-terminated within
 * DataSize, fixed bytes fill exactly Size bytes, variable bytes are a Word length followed by the
 * data, and flString buffers hold a String object.
 */
#include "platform/db/FieldBuffers.h"
#include "platform/db/FieldTypeFacts.h"

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

template <class T>
T Load(const void* buffer) {
  T value;
  // Copying through memcpy reads a value from an address that may not be aligned for T.
  std::memcpy(&value, buffer, sizeof(T));
  return value;
}

template <class T>
void Store(void* buffer, T value) {
  std::memcpy(buffer, &value, sizeof(T));
}

void StoreText(const TField* field, const String& text, void* buffer) {
  const String kept =
      IsWideTextField(field->DataType()) ? WideFieldText(text, field->Size()) : AnsiFieldText(text, field->Size());
  // One element is kept for the terminator. Example: with DataSize 5, "abcdefg" is stored as
  // "abcd" plus '\0'; with DataSize 0 or less, only the terminator is written.
  const size_t capacity = static_cast<size_t>(std::max(field->DataSize(), 1)) - 1;
  const size_t length = std::min(kept.size(), capacity);
  if (length) std::memcpy(buffer, kept.data(), length);
  static_cast<char*>(buffer)[length] = '\0';
}

TBytes BytesOf(const Variant& value) {
  if (!value.IsArray()) {
    const String text = value.AsString();
    // A non-array value contributes one element per element of its text; an array contributes one
    // byte per element, taken from low bound to high and truncated to Byte.
    return TBytes(text.begin(), text.end());
  }
  TBytes bytes;
  for (Integer i = VarArrayLowBound(value, 1); i <= VarArrayHighBound(value, 1); ++i)
    bytes.push_back(static_cast<Byte>(value.GetElement(i).AsInteger()));
  return bytes;
}

}  // namespace

Variant FieldBufferToVariant(const TField* field, const void* buffer) {
  const TFieldType type = field->DataType();
  switch (FieldTypeInfo(type).Layout) {
    case flText: {
      const char* text = static_cast<const char*>(buffer);
      // strnlen is bounded by DataSize, so a buffer with no terminator is not read past the field.
      return Variant(String(text, strnlen(text, static_cast<size_t>(std::max(field->DataSize(), 1)))));
    }
    case flInt16: return Variant(Integer{Load<SmallInt>(buffer)});
    case flInt32: return Variant(Load<Integer>(buffer));
    case flUInt16: return Variant(Integer{Load<Word>(buffer)});
    case flInt8: return Variant(Integer{Load<ShortInt>(buffer)});
    case flUInt8: return Variant(Integer{Load<Byte>(buffer)});
    // Unsigned 32-bit values go to Int64 because they can exceed Integer: for example, 4000000000.
    case flUInt32: return Variant(Int64{Load<LongWord>(buffer)});
    case flInt64: return Variant(Load<Int64>(buffer));
    // A Boolean is stored as a Word, and any non-zero value reads as true.
    case flBoolean: return Variant(Load<Word>(buffer) != 0);
    case flDouble:
      // Date-time types kept as doubles come back as date variants rather than numbers.
      return IsDateTimeField(type) ? Variant::FromDate(Load<double>(buffer)) : Variant(Load<double>(buffer));
    case flSingle: return Variant(static_cast<double>(Load<Single>(buffer)));
    case flCurrency: return Variant(Load<Currency>(buffer));
    case flBcd: return Variant(Load<TBcd>(buffer));
    case flStamp: return Variant(Load<TSQLTimeStamp>(buffer));
    case flStampOffset: return Variant(Load<TSQLTimeStampOffset>(buffer));
    case flBytes: {
      const Byte* bytes = static_cast<const Byte*>(buffer);
      // Fixed bytes always give Size elements, including any trailing zeros.
      return Variant(String(bytes, bytes + std::max(field->Size(), 0)));
    }
    case flVarBytes: {
      // The stored length is clamped to Size, so a larger prefix cannot read past the field.
      const Word length = std::min<Word>(Load<Word>(buffer), static_cast<Word>(std::max(field->Size(), 0)));
      const Byte* bytes = static_cast<const Byte*>(buffer) + sizeof(Word);
      return Variant(String(bytes, bytes + length));
    }
    case flString: return Variant(*static_cast<const String*>(buffer));
    case flNone: break;
  }
  DatabaseErrorFmt(SUnsupportedFieldType, {FieldTypeName(type), field->DisplayName()});
}

void VariantToFieldBuffer(const TField* field, const Variant& value, void* buffer) {
  switch (FieldTypeInfo(field->DataType()).Layout) {
    case flText: StoreText(field, value.AsString(), buffer); return;
    case flInt16: Store(buffer, static_cast<SmallInt>(value.AsInteger())); return;
    case flInt32: Store(buffer, value.AsInteger()); return;
    case flUInt16: Store(buffer, static_cast<Word>(value.AsInteger())); return;
    case flInt8: Store(buffer, static_cast<ShortInt>(value.AsInteger())); return;
    case flUInt8: Store(buffer, static_cast<Byte>(value.AsInteger())); return;
    case flUInt32: Store(buffer, static_cast<LongWord>(value.AsInt64())); return;
    case flInt64: Store(buffer, value.AsInt64()); return;
    // true is stored as 1 and false as 0.
    case flBoolean: Store(buffer, static_cast<Word>(value.AsBoolean() ? 1 : 0)); return;
    case flDouble:
      Store(buffer, IsDateTimeField(field->DataType()) ? double{value.AsDateTime()} : value.AsDouble());
      return;
    case flSingle: Store(buffer, static_cast<Single>(value.AsDouble())); return;
    case flCurrency: Store(buffer, value.AsCurrency()); return;
    case flBcd: Store(buffer, value.AsBcd()); return;
    case flStamp: Store(buffer, value.AsSQLTimeStamp()); return;
    case flStampOffset: Store(buffer, value.AsSQLTimeStampOffset()); return;
    case flBytes: {
      const TBytes bytes = BytesOf(value);
      const size_t size = static_cast<size_t>(std::max(field->Size(), 0));
      // The field is zero-filled first, so a shorter value leaves zeros after it. Example: Size 4
      // with bytes {7,8} gives 07 08 00 00.
      std::memset(buffer, 0, size);
      if (!bytes.empty()) std::memcpy(buffer, bytes.data(), std::min(size, bytes.size()));
      return;
    }
    case flVarBytes: {
      const TBytes bytes = BytesOf(value);
      // The length is clamped to Size before it is written as the Word prefix.
      const Word length = static_cast<Word>(std::min<size_t>(bytes.size(), static_cast<size_t>(std::max(field->Size(), 0))));
      Store(buffer, length);
      if (length) std::memcpy(static_cast<Byte*>(buffer) + sizeof(Word), bytes.data(), length);
      return;
    }
    case flString: *static_cast<String*>(buffer) = value.AsString(); return;
    case flNone: break;
  }
  DatabaseErrorFmt(SUnsupportedFieldType, {FieldTypeName(field->DataType()), field->DisplayName()});
}

}  // namespace vcl
