// The content of a client dataset file, read and checked before the dataset changes.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/db/FieldDefs.h"
#include "platform/db/StoredRecords.h"

namespace vcl {

struct TClientDataPacket {
  struct TIndexItem {
    String Name, Fields, DescFields, CaseInsFields;
    TIndexOptions Options;
    Integer GroupingLevel = 0;
  };
  struct TFreeDefs {
    void operator()(TFieldDefs* defs) const { vcl::Free(defs); }
  };
  // The file's field definitions (children included) and the columns they are stored in.
  std::unique_ptr<TFieldDefs, TFreeDefs> Defs{TFieldDefs::Create(nullptr)};
  std::vector<records::TColumnLayout> Columns;
  std::vector<TIndexItem> Indexes;
  String IndexName;
  String IndexFieldNames;
  std::string Bytes;       // the whole file
  size_t RecordsAt = 0;    // where the records start
  size_t RecordsEnd = 0;   // where the checksum starts
};

}  // namespace vcl
