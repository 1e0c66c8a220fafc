// Fixtures of the tests of a grid that follows its dataset: forty people on a shown form, and
// what the grid holds (current row against the dataset's record).
#pragma once
#include <string>
#include <vector>

#include "GridTestSupport.h"

namespace gridtest {

// Forty people: IDs 1..40, names "N1".."N40", amounts 1.5, 3, ...
inline TMemoryDataSet* MakeForty(TComponent* owner) {
  static std::vector<std::string> names;
  if (names.empty())
    for (int i = 1; i <= 40; ++i) names.push_back("N" + std::to_string(i));
  std::vector<dbtest::PersonRow> rows;
  for (int i = 1; i <= 40; ++i) rows.push_back({i, names[static_cast<size_t>(i - 1)].c_str(), 1.5 * i});
  TMemoryDataSet* ds = dbtest::MakePeople(rows, owner);
  ds->SetName("Forty");
  return ds;
}

class GridFollowTest : public GridFormTest {
 protected:
  void SetUp() override {
    GridFormTest::SetUp();
    people = MakeForty(form);
    grid = PlaceGrid(people);
    ShowForm();
  }

 public:
  // The grid's current row is the dataset's current record.
  ::testing::AssertionResult RowOnRecord() {
    const Integer expected = grid->DataLink()->ActiveRecord() + grid->TitleOffset();
    if (grid->Row() == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "grid row " << grid->Row() << ", record row " << expected;
  }
  Integer CurrentId() { return people->FieldByName("ID")->AsInteger(); }
  bool EditorShown() { return grid->EditorMode() && grid->InplaceEditor() && grid->InplaceEditor()->Visible(); }

  TMemoryDataSet* people = nullptr;
  TVnDBGrid* grid = nullptr;
};

}  // namespace gridtest
