// The client dataset's file: structure, indexes and records in one binary packet.
//
// Layout (all numbers little-endian; str = u32 byte count + UTF-8 bytes):
//   magic      8 bytes "VNXCDS\x1A\0"
//   version    u32 = 2 (version 1 files are read too)
//   fields     u32 count, then per field definition: name str, type str (the layer's type name,
//              such as "Integer" or "WideString"), size i32, precision i32, flags u8
//              (1 required, 2 read-only), then (version 2) u32 count of child definitions and
//              the children in the same form (ADT children, array elements, nested records)
//   indexes    u32 count, then per index: name str, fields str, descending fields str,
//              case-insensitive fields str, options str (names such as "ixUnique,ixDescending"),
//              grouping level i32
//   order      index name str, index field names str
//   records    the rows of the stored columns as StoredRecords.h writes them (a nested
//              dataset field's value is its own records in that form)
//   checksum   u64 FNV-1a of every byte before it
// Records are written in the order of arrival (an inserted record where it was inserted). A file
// is read whole and checked (checksum, then every value against its field's type, nested records
// included) before the dataset changes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include "platform/db/ClientDataSet.h"
#include "platform/db/ClientDataSetPacket.h"
#include "platform/rtl/FileSaves.h"
#include "platform/rtl/Streams.h"

namespace vcl {

static_assert(std::endian::native == std::endian::little, "the file layout is written as the host stores it");


namespace {

constexpr char kMagic[8] = {'V', 'N', 'X', 'C', 'D', 'S', '\x1A', '\0'};
constexpr uint32_t kVersion = 2;
// Deeper definition trees are refused rather than risking the stack.
constexpr int kMaxDefDepth = 32;

const char* const kIndexOptionNames[] = {"ixPrimary", "ixUnique", "ixDescending", "ixCaseInsensitive",
                                         "ixExpression", "ixNonMaintained"};

using records::TByteReader;
using records::TByteWriter;

uint64_t Fnv1a(const char* data, size_t size) {
  uint64_t hash = 14695981039346656037ULL;
  for (size_t i = 0; i < size; ++i) {
    hash ^= static_cast<unsigned char>(data[i]);
    hash *= 1099511628211ULL;
  }
  return hash;
}

[[noreturn]] void Damaged(const char* what) { DatabaseErrorFmt("The data file is damaged: %s", {String(what)}); }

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

void WriteFieldDefs(TByteWriter& out, TFieldDefs* defs) {
  out.Put<uint32_t>(static_cast<uint32_t>(defs->Count()));
  for (Integer i = 0; i < defs->Count(); ++i) {
    TFieldDef* def = defs->Items(i);
    out.PutString(def->Name());
    out.PutString(FieldTypeName(def->DataType()));
    out.Put<int32_t>(def->Size());
    out.Put<int32_t>(def->Precision());
    uint8_t flags = 0;
    if (def->Required()) flags |= 1;
    if (def->Attributes().Contains(faReadonly)) flags |= 2;
    out.Put<uint8_t>(flags);
    if (def->HasChildDefs())
      WriteFieldDefs(out, def->ChildDefs());
    else
      out.Put<uint32_t>(0);
  }
}

// Reads definitions into defs; version 1 definitions have no children.
void ReadFieldDefs(TByteReader& in, TFieldDefs* defs, uint32_t version, int depth) {
  if (depth > kMaxDefDepth) Damaged("field definitions nested too deeply");
  const uint32_t count = in.Get<uint32_t>();
  if ((depth == 0 && count == 0) || count > in.Remaining()) Damaged("bad field count");
  for (uint32_t i = 0; i < count; ++i) {
    const String name(in.GetString());
    const TFieldType type = FieldTypeOfName(in.GetString());
    const Integer size = in.Get<int32_t>();
    const Integer precision = in.Get<int32_t>();
    const uint8_t flags = in.Get<uint8_t>();
    if (name.empty() || type == ftUnknown || defs->IndexOf(name) >= 0) Damaged("bad field definition");
    if (size < 0 || size > (1 << 20)) Damaged("bad field size");
    TFieldDef* def = defs->AddFieldDef();
    def->SetName(name);
    def->SetDataType(type);
    def->SetSize(size);
    def->SetPrecision(precision);
    TFieldAttributes attributes;
    if (flags & 1) attributes.Include(faRequired);
    if (flags & 2) attributes.Include(faReadonly);
    def->SetAttributes(attributes);
    if (version >= 2) ReadFieldDefs(in, def->ChildDefs(), version, depth + 1);
  }
}

// The file written whole or not at all; a failure is the dataset's error, naming the file.
void WriteFileAtomically(const String& fileName, const std::string& bytes) {
  try {
    SaveFileWhole(fileName, bytes);
  } catch (const EStreamError& e) {
    DatabaseError(e.Message());
  }
}

}  // namespace

// ---- Reading -------------------------------------------------------------------------------

std::unique_ptr<TClientDataPacket> TCustomClientDataSet::ReadPacket(TStream* stream) const {
  auto packet = std::make_unique<TClientDataPacket>();
  const Int64 size = stream->Size() - stream->Position();
  if (size < static_cast<Int64>(sizeof kMagic + sizeof(uint32_t) + sizeof(uint64_t))) Damaged("it is too short");
  try {
    packet->Bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    DatabaseError("There is not enough memory for the client dataset's data", this);
  }
  stream->ReadBuffer(packet->Bytes.data(), size);
  const std::string& bytes = packet->Bytes;
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    DatabaseError("The file is not a client dataset file", this);
  const size_t end = bytes.size() - sizeof(uint64_t);
  uint64_t checksum;
  std::memcpy(&checksum, bytes.data() + end, sizeof checksum);
  if (checksum != Fnv1a(bytes.data(), end)) Damaged("its checksum does not match");

  TByteReader in(bytes, sizeof kMagic, end);
  const uint32_t version = in.Get<uint32_t>();
  if (version < 1 || version > kVersion) DatabaseError("The client dataset file has an unknown version", this);
  ReadFieldDefs(in, packet->Defs.get(), version, 0);
  try {
    packet->Columns = records::FlattenFieldDefs(packet->Defs.get());
  } catch (const EDatabaseError&) {
    Damaged("bad field definition");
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
  packet->RecordsAt = in.Position();
  records::ReadRows(in, packet->Columns, nullptr, {});
  if (in.Remaining() != 0) Damaged("unexpected bytes after the records");
  packet->RecordsEnd = in.Position();
  return packet;
}

void TCustomClientDataSet::LoadPacket(TClientDataPacket& packet) {
  FieldDefs()->Assign(packet.Defs.get());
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
    BeginBulkLoad();
    auto endLoad = Finally([&] { EndBulkLoad(); });
    TByteReader in(packet.Bytes, packet.RecordsAt, packet.RecordsEnd);
    records::ReadRows(in, packet.Columns, &Table(), [this] { return AppendRow(); });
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
  TFileStream* file = TFileStream::Create(path, TCheckedRead{MaxDataFileSize});
  std::unique_ptr<TClientDataPacket> packet;
  {
    auto close = Finally([&] { file->Free(); });
    ReadingFile(path, [&] { packet = ReadPacket(file); });
  }
  OpenWithPacket(std::move(packet));
}

// ---- Writing -------------------------------------------------------------------------------

std::string TCustomClientDataSet::EncodePacket() {
  if (Active()) CheckBrowseMode();
  const TMemoryTable& table = Table();
  if (table.ColumnCount() == 0) DatabaseError("The dataset has no data to save", this);
  if (records::FlattenFieldDefs(FieldDefs()).size() != static_cast<size_t>(table.ColumnCount()))
    DatabaseError("The dataset's field definitions do not match its data", this);
  TByteWriter out;
  out.Bytes.append(kMagic, sizeof kMagic);
  out.Put<uint32_t>(kVersion);
  WriteFieldDefs(out, FieldDefs());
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
  records::WriteRows(out, table, ArrivalOrder());  // records inserted mid-table stay in place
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
