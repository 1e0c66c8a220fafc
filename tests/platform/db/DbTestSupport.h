// Shared fixtures of the data-access tests: a small in-memory dataset and a spy data link.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/db/DB.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/Owned.h"

namespace dbtest {
using namespace vcl;

using vcltest::Owned;

using vcltest::TOrdinaryUser;

// ID integer, Name string(20), Amount float; opened, with the given rows in this order.
struct PersonRow {
  int Id;
  const char* Name;
  double Amount;
};

inline TMemoryDataSet* MakePeople(const std::vector<PersonRow>& rows, TComponent* owner = nullptr) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(owner);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 20);
  ds->FieldDefs()->Add("Amount", ftFloat);
  ds->CreateDataSet();
  for (const PersonRow& row : rows) {
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(row.Id);
    if (row.Name) ds->FieldByName("Name")->SetAsString(row.Name);
    ds->FieldByName("Amount")->SetAsFloat(row.Amount);
    ds->Post();
  }
  ds->First();
  return ds;
}

// Ten people with IDs 1..10, names "P1".."P10" and amounts 10, 20, ... 100.
inline TMemoryDataSet* MakeTen(TComponent* owner = nullptr) {
  std::vector<PersonRow> rows;
  static std::vector<std::string> names;
  names.clear();
  for (int i = 1; i <= 10; ++i) names.push_back("P" + std::to_string(i));
  for (int i = 1; i <= 10; ++i) rows.push_back({i, names[static_cast<size_t>(i - 1)].c_str(), i * 10.0});
  return MakePeople(rows, owner);
}

// The IDs in scan order from the first record (the cursor ends at Eof).
inline std::vector<int> ScanIds(TDataSet* ds, const char* field = "ID") {
  std::vector<int> ids;
  ds->First();
  while (!ds->Eof()) {
    ids.push_back(ds->FieldByName(field)->AsInteger());
    ds->Next();
  }
  return ids;
}

// A data link that writes down every notice it gets.
class SpyLink : public TDataLink {
  VCL_CLASS(SpyLink, TDataLink)
 public:
  SpyLink() = default;
  std::vector<std::string> Log;
  bool BaseLayout = false;  // run TDataLink::LayoutChanged (which calls DataSetChanged)
  bool LogChecks = false;   // write down CheckBrowseMode notices too

  void MakeVisual(bool value) { SetVisualControl(value); }
  Integer First() const { return FirstRecord(); }
  void Clear() { Log.clear(); }

 protected:
  void ActiveChanged() override { Log.push_back(Active() ? "active" : "inactive"); }
  void DataSetChanged() override { Log.push_back("changed"); }
  void DataSetScrolled(Integer distance) override { Log.push_back("scrolled " + std::to_string(distance)); }
  void EditingChanged() override { Log.push_back(Editing() ? "editing" : "browsing"); }
  void LayoutChanged() override {
    Log.push_back("layout");
    if (BaseLayout) TDataLink::LayoutChanged();
  }
  void RecordChanged(TField* field) override {
    Log.push_back("record " + (field ? field->FieldName() : std::string("*")));
  }
  void UpdateData() override { Log.push_back("update"); }
  void CheckBrowseMode() override {
    if (LogChecks) Log.push_back("check");
  }
};

}  // namespace dbtest
