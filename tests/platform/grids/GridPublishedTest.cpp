// The grids in form files: a new grid writes its bounds only; its settings, the control
// properties it shares with every control included, read back into a new grid.
#include "GridTestSupport.h"
#include "platform/grids/StringGrid.h"
#include "tests/platform/rtl/FormFileRoundTrip.h"

namespace gridtest {

class GridPublished : public uitest::DesktopTest, public ::testing::WithParamInterface<vcltest::TRoundTripCase> {};

TEST_P(GridPublished, ANewGridWritesItsBoundsOnlyAndSettingsReadBack) { vcltest::RunRoundTrip(GetParam()); }

template <class T>
vcltest::TRoundTripCase GridCase(const char* name) {
  return {name,
          [] { return static_cast<TComponent*>(T::Create(nullptr)); },
          {"Left", "Top", "Width", "Height"},
          {{"ColCount", 7},
           {"RowCount", 9},
           {"FixedCols", 0},
           {"DefaultRowHeight", 20},
           {"Options", "[goFixedVertLine,goHorzLine,goEditing]"},
           {"Color", Integer{clCream}},
           {"Font.Style", "[fsItalic]"},
           {"Align", "alClient"},
           {"TabStop", false}}};
}

INSTANTIATE_TEST_SUITE_P(Classes, GridPublished,
                         ::testing::Values(GridCase<TDrawGrid>("TDrawGrid"), GridCase<TStringGrid>("TStringGrid")),
                         [](const auto& p) { return std::string(p.param.Class); });

}  // namespace gridtest
