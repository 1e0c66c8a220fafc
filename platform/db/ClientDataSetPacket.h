// The content of a client dataset file, read and checked before the dataset changes.
#pragma once
#include <string>
#include <vector>

#include "platform/db/MemoryTable.h"

namespace vcl {

struct TClientDataPacket {
  struct TFieldItem {
    String Name;
    TFieldType Type = ftUnknown;
    Integer Size = 0;
    Integer Precision = 0;
    bool Required = false;
    bool ReadOnly = false;
    TMemoryTable::TStorage Storage = TMemoryTable::stText;
  };
  struct TIndexItem {
    String Name, Fields, DescFields, CaseInsFields;
    TIndexOptions Options;
    Integer GroupingLevel = 0;
  };
  std::vector<TFieldItem> Fields;
  std::vector<TIndexItem> Indexes;
  String IndexName;
  String IndexFieldNames;
  uint32_t RecordCount = 0;
  std::string Bytes;       // the whole file
  size_t RecordsAt = 0;    // where the first record starts
  size_t RecordsEnd = 0;   // where the checksum starts
};

}  // namespace vcl
