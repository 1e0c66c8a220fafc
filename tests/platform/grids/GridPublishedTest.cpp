// The grids in form files: a new grid writes its bounds only; its settings, the control
// properties it shares with every control included, read back into a new grid.
#include "GridTestSupport.h"
#include "platform/grids/GridLimits.h"
#include "platform/grids/StringGrid.h"
#include "tests/platform/rtl/FormFileRoundTrip.h"

namespace gridtest {

class GridPublished : public uitest::DesktopTest, public ::testing::WithParamInterface<vcltest::TRoundTripCase> {};

// Each case goes to RunRoundTrip unchanged, so what is written and read back is checked there for
// every class the suite lists.
TEST_P(GridPublished, ANewGridWritesItsBoundsOnlyAndSettingsReadBack) { vcltest::RunRoundTrip(GetParam()); }

template <class T>
vcltest::TRoundTripCase GridCase(const char* name) {
  // One case builder serves both grid classes, so TDrawGrid and TStringGrid are held to the same
  // expected entries. The captureless lambda creates the grid with no owner and casts it to
  // TComponent*, so a single case type carries either class. Color is wrapped as Integer, while
  // sets and enums are given as their form-file text.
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

// The name generator uses each case's Class, so the two runs are reported as .../TDrawGrid and
// .../TStringGrid instead of by index.
INSTANTIATE_TEST_SUITE_P(Classes, GridPublished,
                         ::testing::Values(GridCase<TDrawGrid>("TDrawGrid"), GridCase<TStringGrid>("TStringGrid")),
                         [](const auto& p) { return std::string(p.param.Class); });

}  // namespace gridtest

namespace gridtest {

// Counts and sizes beyond what a grid takes are refused with the line that gave them; the
// largest ones it takes are kept and written back.
TEST(GridFormFile, CountsAndSizesBeyondTheGridsLimitsAreRefusedWithTheirLine) {
  // The text names TStringGrid in its object line, so the class is registered before any text is
  // read.
  RegisterClass(TStringGrid::StaticClass());
  // read creates an unowned grid and fills it from text. If reading throws, the grid is freed
  // before the exception goes on, so refused cases leave nothing behind. On success the caller
  // must free the grid.
  const auto read = [](const String& text) {
    auto* grid = TStringGrid::Create(nullptr);
    try {
      ReadComponentFromText(text, grid);
    } catch (...) {
      grid->Free();
      throw;
    }
    return grid;
  };
  const String most = IntToStr(grid_limits::MaxCellCount), widest = IntToStr(grid_limits::MaxCellExtent);
  struct TCase {
    String Lines;
    Integer Line;
  };
  // tooMany is one past the largest accepted count.
  const String tooMany = IntToStr(grid_limits::MaxCellCount + 1);
  for (const TCase& c : {TCase{"  ColCount = 2147483647\n", 3}, TCase{"  RowCount = " + tooMany + "\n", 3},
                         TCase{"  DefaultColWidth = 2147483647\n", 3},
                         TCase{"  DefaultRowHeight = " + widest + "1\n", 3},
                         TCase{"  GridLineWidth = -1\n", 3}, TCase{"  GridLineWidth = 2147483647\n", 3},
                         TCase{"  ColCount = 3\n  ColWidths = (\n    64\n    2147483647)\n", 4},
                         TCase{"  RowCount = 3\n  RowHeights = (\n    1048577)\n", 4}}) {
    SCOPED_TRACE(c.Lines);
    try {
      // Free runs only if reading succeeds, and the failure then reports that the text was
      // accepted.
      read("object Grid: TStringGrid\n  Left = 0\n" + c.Lines + "end\n")->Free();
      ADD_FAILURE() << "taken";
    } catch (const EReadError& e) {
      // rfind with position 0 is a starts-with test: the message must begin with "Line N: ".
      EXPECT_EQ(e.Message().rfind("Line " + IntToStr(c.Line) + ": ", 0), 0u) << e.Message();
    }
  }
  // Every value set exactly at its limit is accepted, GridLineWidth included.
  TStringGrid* grid = read("object Grid: TStringGrid\n  ColCount = " + most + "\n  RowCount = " + most +
                           "\n  DefaultColWidth = " + widest + "\n  DefaultRowHeight = " + widest +
                           "\n  GridLineWidth = " + widest + "\nend\n");
  auto release = Finally([grid] { grid->Free(); });
  EXPECT_EQ(grid->ColCount(), grid_limits::MaxCellCount);
  EXPECT_EQ(grid->RowCount(), grid_limits::MaxCellCount);
  EXPECT_EQ(grid->DefaultColWidth(), grid_limits::MaxCellExtent);
  const String written = ComponentToText(grid);
  TStringGrid* again = read(written);
  // Writing, reading and writing again must give identical text, so the limit values survive a
  // round trip unchanged.
  EXPECT_EQ(ComponentToText(again), written);
  again->Free();
}

}  // namespace gridtest
