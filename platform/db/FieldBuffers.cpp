#include "platform/db/FieldBuffers.h"

#include <algorithm>
#include <cstring>

namespace vcl {

namespace {

template <class T>
T Load(const void* buffer) {
  T value;
  std::memcpy(&value, buffer, sizeof(T));
  return value;
}

template <class T>
void Store(void* buffer, T value) {
  std::memcpy(buffer, &value, sizeof(T));
}

void StoreText(const TField* field, const String& text, void* buffer) {
  const String kept = field->DataType() == ftWideString || field->DataType() == ftFixedWideChar
                          ? WideFieldText(text, field->Size())
                          : AnsiFieldText(text, field->Size());
  const size_t capacity = static_cast<size_t>(std::max(field->DataSize(), 1)) - 1;
  const size_t length = std::min(kept.size(), capacity);
  if (length) std::memcpy(buffer, kept.data(), length);
  static_cast<char*>(buffer)[length] = '\0';
}

TBytes BytesOf(const Variant& value) {
  if (!value.IsArray()) {
    const String text = value.AsString();
    return TBytes(text.begin(), text.end());
  }
  TBytes bytes;
  for (Integer i = VarArrayLowBound(value, 1); i <= VarArrayHighBound(value, 1); ++i)
    bytes.push_back(static_cast<Byte>(value.GetElement(i).AsInteger()));
  return bytes;
}

}  // namespace

Variant FieldBufferToVariant(const TField* field, const void* buffer) {
  switch (field->DataType()) {
    case ftString: case ftFixedChar: case ftGuid: case ftWideString: case ftFixedWideChar: {
      const char* text = static_cast<const char*>(buffer);
      return Variant(String(text, strnlen(text, static_cast<size_t>(std::max(field->DataSize(), 1)))));
    }
    case ftSmallint: return Variant(Integer{Load<SmallInt>(buffer)});
    case ftInteger: case ftAutoInc: return Variant(Load<Integer>(buffer));
    case ftWord: return Variant(Integer{Load<Word>(buffer)});
    case ftShortint: return Variant(Integer{Load<ShortInt>(buffer)});
    case ftByte: return Variant(Integer{Load<Byte>(buffer)});
    case ftLongWord: return Variant(Int64{Load<LongWord>(buffer)});
    case ftLargeint: return Variant(Load<Int64>(buffer));
    case ftBoolean: return Variant(Load<Word>(buffer) != 0);
    case ftFloat: case ftCurrency: case ftExtended: return Variant(Load<double>(buffer));
    case ftSingle: return Variant(static_cast<double>(Load<Single>(buffer)));
    case ftBCD: return Variant(Load<Currency>(buffer));
    case ftFMTBcd: return Variant(Load<TBcd>(buffer));
    case ftDate: case ftTime: case ftDateTime: return Variant::FromDate(Load<double>(buffer));
    case ftTimeStamp: return Variant(Load<TSQLTimeStamp>(buffer));
    case ftTimeStampOffset: return Variant(Load<TSQLTimeStampOffset>(buffer));
    case ftBytes: {
      const Byte* bytes = static_cast<const Byte*>(buffer);
      return Variant(String(bytes, bytes + std::max(field->Size(), 0)));
    }
    case ftVarBytes: {
      const Word length = std::min<Word>(Load<Word>(buffer), static_cast<Word>(std::max(field->Size(), 0)));
      const Byte* bytes = static_cast<const Byte*>(buffer) + sizeof(Word);
      return Variant(String(bytes, bytes + length));
    }
    default:
      if (field->IsBlob()) return Variant(*static_cast<const String*>(buffer));
      DatabaseErrorFmt(SUnsupportedFieldType, {FieldTypeName(field->DataType()), field->DisplayName()});
  }
}

void VariantToFieldBuffer(const TField* field, const Variant& value, void* buffer) {
  switch (field->DataType()) {
    case ftString: case ftFixedChar: case ftGuid: case ftWideString: case ftFixedWideChar:
      StoreText(field, value.AsString(), buffer);
      return;
    case ftSmallint: Store(buffer, static_cast<SmallInt>(value.AsInteger())); return;
    case ftInteger: case ftAutoInc: Store(buffer, value.AsInteger()); return;
    case ftWord: Store(buffer, static_cast<Word>(value.AsInteger())); return;
    case ftShortint: Store(buffer, static_cast<ShortInt>(value.AsInteger())); return;
    case ftByte: Store(buffer, static_cast<Byte>(value.AsInteger())); return;
    case ftLongWord: Store(buffer, static_cast<LongWord>(value.AsInt64())); return;
    case ftLargeint: Store(buffer, value.AsInt64()); return;
    case ftBoolean: Store(buffer, static_cast<Word>(value.AsBoolean() ? 1 : 0)); return;
    case ftFloat: case ftCurrency: case ftExtended: Store(buffer, value.AsDouble()); return;
    case ftSingle: Store(buffer, static_cast<Single>(value.AsDouble())); return;
    case ftBCD: Store(buffer, value.AsCurrency()); return;
    case ftFMTBcd: Store(buffer, value.AsBcd()); return;
    case ftDate: case ftTime: case ftDateTime: Store(buffer, value.AsDateTime()); return;
    case ftTimeStamp: Store(buffer, value.AsSQLTimeStamp()); return;
    case ftTimeStampOffset: Store(buffer, value.AsSQLTimeStampOffset()); return;
    case ftBytes: {
      const TBytes bytes = BytesOf(value);
      const size_t size = static_cast<size_t>(std::max(field->Size(), 0));
      std::memset(buffer, 0, size);
      if (!bytes.empty()) std::memcpy(buffer, bytes.data(), std::min(size, bytes.size()));
      return;
    }
    case ftVarBytes: {
      const TBytes bytes = BytesOf(value);
      const Word length = static_cast<Word>(std::min<size_t>(bytes.size(), static_cast<size_t>(std::max(field->Size(), 0))));
      Store(buffer, length);
      if (length) std::memcpy(static_cast<Byte*>(buffer) + sizeof(Word), bytes.data(), length);
      return;
    }
    default:
      if (field->IsBlob()) {
        *static_cast<String*>(buffer) = value.AsString();
        return;
      }
      DatabaseErrorFmt(SUnsupportedFieldType, {FieldTypeName(field->DataType()), field->DisplayName()});
  }
}

}  // namespace vcl
