// Fixtures of the keyboard and scrolling tests: a focused grid over a dataset of numbered
// people that counts the records it fetches, and an unsequenced variant.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "tests/grid/GridTestSupport.h"

namespace gridtest {

// A memory dataset that counts the records it reads (a walk reads every record it passes).
class TCountingPeople : public TMemoryDataSet {
  VCL_CLASS(TCountingPeople, TMemoryDataSet)
 public:
  explicit TCountingPeople(TComponent* owner) : TMemoryDataSet(owner) {}
  Integer Fetched = 0;
  bool Sequenced = true;
  bool IsSequenced() const override { return Sequenced; }

 protected:
  TGetResult GetRecord(TRecordBuffer buffer, TGetMode getMode, bool doCheck) override {
    ++Fetched;
    return TMemoryDataSet::GetRecord(buffer, getMode, doCheck);
  }
};

class GridKeysTest : public GridFormTest {
 public:
  // count people with IDs 1..count, names "P1"..., amounts 10, 20, ...
  TCountingPeople* MakeCounted(Integer count) {
    auto* ds = TCountingPeople::Create(form);
    ds->FieldDefs()->Add("ID", ftInteger);
    ds->FieldDefs()->Add("Name", ftString, 20);
    ds->FieldDefs()->Add("Amount", ftFloat);
    ds->CreateDataSet();
    for (Integer i = 1; i <= count; ++i)
      ds->AppendRecord({Variant(i), Variant(String("P") + std::to_string(i)), Variant(i * 10.0)});
    ds->First();
    return ds;
  }
  // A shown, focused grid over the dataset.
  TVnDBGrid* FocusedGrid(TDataSet* ds) {
    TVnDBGrid* grid = PlaceGrid(ds);
    ShowForm();
    grid->SetFocus();
    Pump();
    return grid;
  }
  void Key(Word key, TShiftState shift = {}) {
    Input.Key(key, shift);
    Pump();
  }
  static Integer CurrentId(TDataSet* ds) { return ds->FieldByName("ID")->AsInteger(); }
  void Pump() { Input.Pump(); }
};

}  // namespace gridtest
