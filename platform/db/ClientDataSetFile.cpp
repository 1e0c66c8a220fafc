// The client dataset's file: structure, indexes and records in one binary packet.
//
// Layout (all numbers little-endian; str = u32 byte count + UTF-8 bytes):
//   magic      8 bytes "VNXCDS\x1A\0"
//   version    u32 = 1
//   fields     u32 count, then per field: name str, type str (the layer's type name, such as
//              "Integer" or "WideString"), size i32, precision i32, flags u8 (1 required,
//              2 read-only)
//   indexes    u32 count, then per index: name str, fields str, descending fields str,
//              case-insensitive fields str, options str (names such as "ixUnique,ixDescending"),
//              grouping level i32
//   order      index name str, index field names str
//   records    u32 count, then per record one value per field: a tag u8 and its data
//                0 Null; 1 integer i64; 2 float f64; 3 text or bytes str;
//                4 currency i64 (ten-thousandths); 5 decimal str (FMTBcd text);
//                6 time stamp: year i16, month, day, hour, minute, second u16, fractions u32;
//                7 time stamp with offset: as 6, then offset hours i16 and minutes i16
//   checksum   u64 FNV-1a of every byte before it
// Records are written in the order of arrival (an inserted record where it was inserted). A file is read whole and checked
// (checksum, then every value against its field's type) before the dataset changes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/db/ClientDataSet.h"
#include "platform/db/ClientDataSetPacket.h"
#include "platform/db/IntegerFieldRanges.h"
#include "platform/rtl/Streams.h"

namespace vcl {

static_assert(std::endian::native == std::endian::little, "the file layout is written as the host stores it");


namespace {

constexpr char kMagic[8] = {'V', 'N', 'X', 'C', 'D', 'S', '\x1A', '\0'};
constexpr uint32_t kVersion = 1;

enum TValueTag : uint8_t { tagNull, tagInteger, tagFloat, tagText, tagCurrency, tagDecimal, tagStamp, tagStampOffset };

const char* const kIndexOptionNames[] = {"ixPrimary", "ixUnique", "ixDescending", "ixCaseInsensitive",
                                         "ixExpression", "ixNonMaintained"};

uint64_t Fnv1a(const char* data, size_t size) {
  uint64_t hash = 14695981039346656037ULL;
  for (size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(data[i]);
    hash *= 1099511628211ULL;
  }
  return hash;
}

[[noreturn]] void Damaged(const char* what) { DatabaseErrorFmt("The data file is damaged: %s", {String(what)}); }

class TPacketWriter {
 public:
  std::string Bytes;
  template <class T>
  void Put(T value) {
    Bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
  }
  void PutString(std::string_view text) {
    Put(static_cast<uint32_t>(text.size()));
    Bytes.append(text);
  }
};

class TPacketReader {
 public:
  TPacketReader(const std::string& bytes, size_t at, size_t end) : FBytes(bytes), FAt(at), FEnd(end) {}
  template <class T>
  T Get() {
    Need(sizeof(T));
    T value;
    std::memcpy(&value, FBytes.data() + FAt, sizeof(T));
    FAt += sizeof(T);
    return value;
  }
  std::string_view GetString() {
    const uint32_t size = Get<uint32_t>();
    Need(size);
    std::string_view text(FBytes.data() + FAt, size);
    FAt += size;
    return text;
  }
  void Need(size_t count) const {
    if (count > FEnd - FAt) Damaged("it ends too early");
  }
  size_t Position() const { return FAt; }
  size_t Remaining() const { return FEnd - FAt; }

 private:
  const std::string& FBytes;
  size_t FAt;
  size_t FEnd;
};

TFieldType FieldTypeOfName(std::string_view name) {
  for (int i = 0; i < FieldTypeCount; ++i)
    if (name == FieldTypeNames[i]) return static_cast<TFieldType>(i);
  return ftUnknown;
}

String IndexOptionsText(TIndexOptions options) {
  String text;
  for (int i = 0; i <= ixNonMaintained; ++i)
    if (options.Contains(static_cast<TIndexOption>(i))) {
      if (!text.empty()) text += ',';
      text += kIndexOptionNames[i];
    }
  return text;
}

TIndexOptions IndexOptionsOf(const String& text) {
  TIndexOptions options;
  for (const String& item : SplitFieldNames(StringReplace(text, ",", ";", {rfReplaceAll}))) {
    int found = -1;
    for (int i = 0; i <= ixNonMaintained; ++i)
      if (item == kIndexOptionNames[i]) found = i;
    if (found < 0) Damaged("unknown index option");
    options.Include(static_cast<TIndexOption>(found));
  }
  return options;
}

void WriteStamp(TPacketWriter& out, const TSQLTimeStamp& s) {
  out.Put<int16_t>(s.Year);
  for (Word part : {s.Month, s.Day, s.Hour, s.Minute, s.Second}) out.Put<uint16_t>(part);
  out.Put<uint32_t>(s.Fractions);
}

template <class S>
void ReadStamp(TPacketReader& in, S& s) {
  s.Year = in.Get<int16_t>();
  s.Month = in.Get<uint16_t>();
  s.Day = in.Get<uint16_t>();
  s.Hour = in.Get<uint16_t>();
  s.Minute = in.Get<uint16_t>();
  s.Second = in.Get<uint16_t>();
  s.Fractions = in.Get<uint32_t>();
}

// The tag a field of this storage writes.
TValueTag TagOf(TMemoryTable::TStorage storage) {
  switch (storage) {
    case TMemoryTable::stInt32: case TMemoryTable::stInt64: case TMemoryTable::stBoolean: return tagInteger;
    case TMemoryTable::stDouble: return tagFloat;
    case TMemoryTable::stCurrency: return tagCurrency;
    case TMemoryTable::stBcd: return tagDecimal;
    case TMemoryTable::stStamp: return tagStamp;
    case TMemoryTable::stStampOffset: return tagStampOffset;
    default: return tagText;
  }
}

// Reads one value; with table set it is stored, otherwise only checked.
void ReadValue(TPacketReader& in, const TClientDataPacket::TFieldItem& field, TMemoryTable* table,
               TMemoryTable::TRowId row, Integer column) {
  const auto tag = static_cast<TValueTag>(in.Get<uint8_t>());
  if (tag == tagNull) return;  // new rows start Null
  if (tag != TagOf(field.Storage)) Damaged("a value does not fit its field");
  switch (tag) {
    case tagInteger: {
      const Int64 value = in.Get<int64_t>();
      if (!IntegerFitsFieldType(field.Type, value)) Damaged("a number is out of its field's range");
      if (table) table->SetInteger(row, column, value);
      break;
    }
    case tagFloat: {
      const double value = in.Get<double>();
      if (table) table->SetFloat(row, column, value);
      break;
    }
    case tagText: {
      const std::string_view text = in.GetString();
      if (table) table->SetText(row, column, text);
      break;
    }
    case tagCurrency: {
      const Currency value = Currency::FromScaled(in.Get<int64_t>());
      if (table) table->SetValue(row, column, Variant(value));
      break;
    }
    case tagDecimal: {
      TBcd value;
      if (!TryStrToBcd(String(in.GetString()), value)) Damaged("a decimal number cannot be read");
      if (table) table->SetValue(row, column, Variant(value));
      break;
    }
    case tagStamp: {
      TSQLTimeStamp value;
      ReadStamp(in, value);
      if (table) table->SetValue(row, column, Variant(value));
      break;
    }
    case tagStampOffset: {
      TSQLTimeStampOffset value;
      ReadStamp(in, value);
      value.TimeZoneHour = in.Get<int16_t>();
      value.TimeZoneMinute = in.Get<int16_t>();
      if (table) table->SetValue(row, column, Variant(value));
      break;
    }
    default:
      Damaged("unknown value tag");
  }
}

// Writes a file through a temporary file in the same folder, renamed over the target.
void WriteFileAtomically(const String& fileName, const std::string& bytes) {
  String temp = fileName + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) DatabaseErrorFmt("Cannot write '%s': %s", {fileName, String(std::strerror(errno))});
  bool done = false;
  auto cleanUp = Finally([&] {
    if (!done) ::unlink(temp.c_str());
  });
  struct stat existing{};
  mode_t mode;
  if (::stat(fileName.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int error = 0;
  size_t written = 0;
  while (written < bytes.size() && error == 0) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = n < 0 ? errno : EIO;
    else written += static_cast<size_t>(n);
  }
  if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), fileName.c_str()) != 0) error = errno;
  if (error != 0) DatabaseErrorFmt("Cannot write '%s': %s", {fileName, String(std::strerror(error))});
  done = true;
}

}  // namespace

// ---- Reading -------------------------------------------------------------------------------

std::unique_ptr<TClientDataPacket> TCustomClientDataSet::ReadPacket(TStream* stream) const {
  auto packet = std::make_unique<TClientDataPacket>();
  const Int64 size = stream->Size() - stream->Position();
  if (size < static_cast<Int64>(sizeof kMagic + sizeof(uint32_t) + sizeof(uint64_t))) Damaged("it is too short");
  packet->Bytes.resize(static_cast<size_t>(size));
  stream->ReadBuffer(packet->Bytes.data(), size);
  const std::string& bytes = packet->Bytes;
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    DatabaseError("The file is not a client dataset file", this);
  const size_t end = bytes.size() - sizeof(uint64_t);
  uint64_t checksum;
  std::memcpy(&checksum, bytes.data() + end, sizeof checksum);
  if (checksum != Fnv1a(bytes.data(), end)) Damaged("its checksum does not match");

  TPacketReader in(bytes, sizeof kMagic, end);
  if (in.Get<uint32_t>() != kVersion) DatabaseError("The client dataset file has an unknown version", this);
  const uint32_t fieldCount = in.Get<uint32_t>();
  if (fieldCount == 0 || fieldCount > in.Remaining()) Damaged("bad field count");
  for (uint32_t i = 0; i < fieldCount; ++i) {
    TClientDataPacket::TFieldItem field;
    field.Name = String(in.GetString());
    field.Type = FieldTypeOfName(in.GetString());
    field.Size = in.Get<int32_t>();
    field.Precision = in.Get<int32_t>();
    const uint8_t flags = in.Get<uint8_t>();
    field.Required = (flags & 1) != 0;
    field.ReadOnly = (flags & 2) != 0;
    if (field.Name.empty() || !TMemoryTable::StorageOf(field.Type, field.Storage)) Damaged("bad field definition");
    if (field.Size < 0 || field.Size > (1 << 20)) Damaged("bad field size");
    packet->Fields.push_back(std::move(field));
  }
  const uint32_t indexCount = in.Get<uint32_t>();
  if (indexCount > in.Remaining()) Damaged("bad index count");
  for (uint32_t i = 0; i < indexCount; ++i) {
    TClientDataPacket::TIndexItem index;
    index.Name = String(in.GetString());
    index.Fields = String(in.GetString());
    index.DescFields = String(in.GetString());
    index.CaseInsFields = String(in.GetString());
    index.Options = IndexOptionsOf(String(in.GetString()));
    index.GroupingLevel = in.Get<int32_t>();
    packet->Indexes.push_back(std::move(index));
  }
  packet->IndexName = String(in.GetString());
  packet->IndexFieldNames = String(in.GetString());
  packet->RecordCount = in.Get<uint32_t>();
  // Every value takes at least its tag byte.
  if (static_cast<uint64_t>(packet->RecordCount) * fieldCount > in.Remaining()) Damaged("bad record count");
  packet->RecordsAt = in.Position();
  for (uint32_t r = 0; r < packet->RecordCount; ++r)
    for (const auto& field : packet->Fields) ReadValue(in, field, nullptr, 0, 0);
  if (in.Remaining() != 0) Damaged("unexpected bytes after the records");
  packet->RecordsEnd = in.Position();
  return packet;
}

void TCustomClientDataSet::LoadPacket(TClientDataPacket& packet) {
  FieldDefs()->BeginUpdate();
  {
    auto end = Finally([&] { FieldDefs()->EndUpdate(); });
    FieldDefs()->Clear();
    for (const auto& field : packet.Fields) {
      TFieldDef* def = FieldDefs()->AddFieldDef();
      def->SetName(field.Name);
      def->SetDataType(field.Type);
      def->SetSize(field.Size);
      def->SetPrecision(field.Precision);
      TFieldAttributes attributes;
      if (field.Required) attributes.Include(faRequired);
      if (field.ReadOnly) attributes.Include(faReadonly);
      def->SetAttributes(attributes);
    }
  }
  FIndexDefs->Clear();
  for (const auto& index : packet.Indexes) {
    TIndexDef* def = FIndexDefs->AddIndexDef();
    def->SetName(index.Name);
    def->SetFields(index.Fields);
    def->SetDescFields(index.DescFields);
    def->SetCaseInsFields(index.CaseInsFields);
    def->SetOptions(index.Options);
    def->SetGroupingLevel(index.GroupingLevel);
  }
  FIndexName = packet.IndexName;
  FIndexFieldNames = packet.IndexFieldNames;

  TMemoryDataSet::EmptyDataSet();
  TMemoryDataSet::InternalOpen();
  try {
    SetSortKeys(CurrentKeys());
    BeginBulkLoad();
    auto endLoad = Finally([&] { EndBulkLoad(); });
    TPacketReader in(packet.Bytes, packet.RecordsAt, packet.RecordsEnd);
    for (uint32_t r = 0; r < packet.RecordCount; ++r) {
      const TRowId row = AppendRow();
      for (size_t c = 0; c < packet.Fields.size(); ++c)
        ReadValue(in, packet.Fields[c], &Table(), row, static_cast<Integer>(c));
    }
  } catch (...) {
    TMemoryDataSet::InternalClose();
    SetSortKeys({});
    throw;
  }
  RebuildView();
}

void TCustomClientDataSet::OpenWithPacket(std::unique_ptr<TClientDataPacket> packet) {
  // The loaded data replaces the present one: nothing is saved on the way.
  FChangeCount = 0;
  Close();
  FPendingPacket = std::move(packet);
  auto forget = Finally([&] { FPendingPacket.reset(); });
  Open();
}

void TCustomClientDataSet::LoadFromStream(TStream* stream) {
  if (!stream) DatabaseError("No stream to load from", this);
  OpenWithPacket(ReadPacket(stream));
}

void TCustomClientDataSet::LoadFromFile(const String& fileName) {
  const String path = fileName.empty() ? FFileName : fileName;
  if (path.empty()) DatabaseError("No file name is given", this);
  TFileStream* file = TFileStream::Create(path, fmOpenRead | fmShareDenyWrite);
  std::unique_ptr<TClientDataPacket> packet;
  {
    auto close = Finally([&] { file->Free(); });
    packet = ReadPacket(file);
  }
  OpenWithPacket(std::move(packet));
}

// ---- Writing -------------------------------------------------------------------------------

std::string TCustomClientDataSet::EncodePacket() {
  if (Active()) CheckBrowseMode();
  const TMemoryTable& table = Table();
  if (table.ColumnCount() == 0) DatabaseError("The dataset has no data to save", this);
  TPacketWriter out;
  out.Bytes.append(kMagic, sizeof kMagic);
  out.Put<uint32_t>(kVersion);
  out.Put<uint32_t>(static_cast<uint32_t>(table.ColumnCount()));
  for (Integer c = 0; c < table.ColumnCount(); ++c) {
    const TMemoryTable::TColumnDef& column = table.ColumnDef(c);
    const Integer defIndex = FieldDefs()->IndexOf(column.Name);
    const TFieldDef* def = defIndex >= 0 ? FieldDefs()->Items(defIndex) : nullptr;
    out.PutString(column.Name);
    out.PutString(FieldTypeName(column.DataType));
    out.Put<int32_t>(column.Size);
    out.Put<int32_t>(def ? def->Precision() : 0);
    uint8_t flags = 0;
    if (def && def->Required()) flags |= 1;
    if (def && def->Attributes().Contains(faReadonly)) flags |= 2;
    out.Put<uint8_t>(flags);
  }
  out.Put<uint32_t>(static_cast<uint32_t>(FIndexDefs->Count()));
  for (Integer i = 0; i < FIndexDefs->Count(); ++i) {
    const TIndexDef* def = FIndexDefs->Items(i);
    out.PutString(def->Name());
    out.PutString(def->Fields());
    out.PutString(def->DescFields());
    out.PutString(def->CaseInsFields());
    out.PutString(IndexOptionsText(def->Options()));
    out.Put<int32_t>(def->GroupingLevel());
  }
  out.PutString(FIndexName);
  out.PutString(FIndexFieldNames);
  const std::vector<TRowId>& rows = ArrivalOrder();  // records inserted mid-table stay in place
  if (rows.size() > std::numeric_limits<uint32_t>::max()) DatabaseError("Too many records for the file format", this);
  out.Put<uint32_t>(static_cast<uint32_t>(rows.size()));
  for (const TRowId row : rows) {
    for (Integer c = 0; c < table.ColumnCount(); ++c) {
      if (table.IsNull(row, c)) {
        out.Put<uint8_t>(tagNull);
        continue;
      }
      const TMemoryTable::TStorage storage = table.Storage(c);
      out.Put<uint8_t>(TagOf(storage));
      switch (storage) {
        case TMemoryTable::stInt32: case TMemoryTable::stInt64: case TMemoryTable::stBoolean:
          out.Put<int64_t>(table.IntegerAt(row, c));
          break;
        case TMemoryTable::stDouble: out.Put<double>(table.FloatAt(row, c)); break;
        case TMemoryTable::stCurrency: out.Put<int64_t>(table.GetValue(row, c).AsCurrency().Scaled); break;
        case TMemoryTable::stBcd: out.PutString(BcdToStr(table.GetValue(row, c).AsBcd())); break;
        case TMemoryTable::stStamp: WriteStamp(out, table.GetValue(row, c).AsSQLTimeStamp()); break;
        case TMemoryTable::stStampOffset: {
          const TSQLTimeStampOffset stamp = table.GetValue(row, c).AsSQLTimeStampOffset();
          WriteStamp(out, TSQLTimeStamp{stamp.Year, stamp.Month, stamp.Day, stamp.Hour, stamp.Minute, stamp.Second,
                                        stamp.Fractions});
          out.Put<int16_t>(stamp.TimeZoneHour);
          out.Put<int16_t>(stamp.TimeZoneMinute);
          break;
        }
        case TMemoryTable::stText: out.PutString(table.Text(row, c)); break;
      }
    }
  }
  out.Put<uint64_t>(Fnv1a(out.Bytes.data(), out.Bytes.size()));
  return std::move(out.Bytes);
}

void TCustomClientDataSet::SaveToStream(TStream* stream) {
  if (!stream) DatabaseError("No stream to save to", this);
  const std::string bytes = EncodePacket();
  stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

void TCustomClientDataSet::SaveToFile(const String& fileName) {
  const String path = fileName.empty() ? FFileName : fileName;
  if (path.empty()) DatabaseError("No file name is given", this);
  WriteFileAtomically(path, EncodePacket());
  if (path == FFileName) FChangeCount = 0;
}

}  // namespace vcl
