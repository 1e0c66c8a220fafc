// A scoped switch of a data link's active record: field reads refer to another row of the
// link's record window without moving the dataset's cursor, and the former row comes back when
// the scope ends, also when drawing code in between raises.
#pragma once
#include "platform/db/DataLinks.h"

namespace VnDBGrids {

class TActiveRecordSwitch {
 public:
  // Keeps the link's active record for the scope (nothing for nil or an inactive link).
  explicit TActiveRecordSwitch(vcl::TDataLink* link)
      : FLink(link && link->Active() ? link : nullptr), FSaved(FLink ? FLink->ActiveRecord() : 0) {}
  // Keeps it and switches to `row` of the record window.
  TActiveRecordSwitch(vcl::TDataLink* link, vcl::Integer row) : TActiveRecordSwitch(link) { Switch(row); }
  ~TActiveRecordSwitch() {
    if (FLink) FLink->SetActiveRecord(FSaved);
  }
  TActiveRecordSwitch(const TActiveRecordSwitch&) = delete;
  TActiveRecordSwitch& operator=(const TActiveRecordSwitch&) = delete;

  void Switch(vcl::Integer row) {
    if (FLink) FLink->SetActiveRecord(row);
  }

 private:
  vcl::TDataLink* FLink;
  vcl::Integer FSaved;
};

}  // namespace VnDBGrids
