// Shared fixtures of the grid tests: a headless desktop with fixed text metrics, a form that
// owns the grid and its data source, and small datasets.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/VnDBGrids.h"
#include "tests/platform/db/DbTestSupport.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Forms.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace gridtest {
using namespace vcl;
using namespace VnDBGrids;
using dbtest::Owned;

// A form (owner of everything the test puts on it) on a headless desktop.
class GridFormTest : public uitest::DesktopTest {
 protected:
  void SetUp() override {
    uitest::DesktopTest::SetUp();
    form = TForm::Create(nullptr);
    form->SetName("Form1");
    form->SetBounds(50, 50, 640, 400);
  }
  void TearDown() override {
    vcl::Free(form);
    form = nullptr;
    uitest::DesktopTest::TearDown();
  }

 public:
  // A grid on the form, bound to a data source of the form that shows the dataset.
  template <class T = TVnDBGrid>
  T* PlaceGrid(TDataSet* dataSet = nullptr, const char* name = "Grid1") {
    auto* grid = T::Create(form);
    grid->SetName(name);
    grid->SetBounds(8, 8, 600, 300);
    grid->SetParent(form);
    if (dataSet) {
      source = TDataSource::Create(form);
      source->SetName(String("Source") + name);
      source->SetDataSet(dataSet);
      grid->SetDataSource(source);
    }
    return grid;
  }
  void ShowForm() {
    form->Show();
    Pump();
  }

  // The field names of the grid's columns, in column order.
  static std::vector<std::string> ColumnNames(TVnCustomDBGrid* grid) {
    std::vector<std::string> names;
    for (Integer i = 0; i < grid->Columns()->Count(); ++i) names.push_back(grid->Columns()->GetColumn(i)->FieldName());
    return names;
  }

  vcl::TTextMetricsScope metrics{vcl::CreateFixedTextMetrics(6, 13)};
  TForm* form = nullptr;
  TDataSource* source = nullptr;
};

// Whether any point of the rectangle shows a dark pixel (text or a mark on a light cell) by
// pixelAt(x, y).
template <class PixelAt>
bool HasDarkPixelIn(const TRect& r, PixelAt pixelAt) {
  for (Integer y = r.Top; y < r.Bottom; ++y)
    for (Integer x = r.Left; x < r.Right; ++x) {
      const TColorRef c = pixelAt(x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 200) return true;
    }
  return false;
}

// ID integer, Name string(20), Amount float, with three rows; owned by the owner given.
inline TMemoryDataSet* MakePeople(TComponent* owner) {
  TMemoryDataSet* ds = dbtest::MakePeople({{1, "Ann", 10}, {2, "Bob", 20}, {3, "Cid", 30}}, owner);
  ds->SetName("People");
  return ds;
}

}  // namespace gridtest
