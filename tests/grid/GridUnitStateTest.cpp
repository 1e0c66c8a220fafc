// Loading and unloading the grid unit.
#include <gtest/gtest.h>

#include "grid/VnDBGrids.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/UnitInit.h"

using namespace vcl;
using namespace VnDBGrids;

namespace {

// Keeps the unit variables of the process around a load-and-unload cycle.
struct TUnitVariablesGuard {
  String NullValue = NullValueString, NumberFormat = DefAutoNumberFormat, NumberTitle = DefAutoNumberTitle,
         SelectTitle = DefAutoSelectTitle, ExpandTitle = DefAutoExpandTitle, PickFormat = DefPickTextFormat,
         Delimiter = DefaultDelimiter, IniFile = DefaultIniFileName, Registry = DefaultRegistryKey;
  bool SystemStyle = TVnCustomDBGrid::FSystemStyleEnabled;
  ~TUnitVariablesGuard() {
    NullValueString = NullValue;
    DefAutoNumberFormat = NumberFormat;
    DefAutoNumberTitle = NumberTitle;
    DefAutoSelectTitle = SelectTitle;
    DefAutoExpandTitle = ExpandTitle;
    DefPickTextFormat = PickFormat;
    DefaultDelimiter = Delimiter;
    DefaultIniFileName = IniFile;
    DefaultRegistryKey = Registry;
    TVnCustomDBGrid::FSystemStyleEnabled = SystemStyle;
  }
};

TEST(GridUnitState, LoadingSetsTheVariablesAndUnloadingEmptiesThem) {
  TUnitVariablesGuard guard;
  // The test program runs with its units loaded: start from an unloaded unit, load it again after.
  FinalizeUnits();
  auto reload = vcl::Finally([] { InitializeUnits(); });
  InitializeUnits();
  EXPECT_TRUE(Units().IsInitialized("VnDBGrids"));
  EXPECT_EQ(GridUnitInitCount(), 1);
  EXPECT_TRUE(TVnCustomDBGrid::FSystemStyleEnabled);
  EXPECT_EQ(GetClass("TVnDBGrid"), TVnDBGrid::StaticClass());
  DefAutoNumberTitle = "#";
  DelayInterval = 5;
  FinalizeUnits();
  EXPECT_EQ(GridUnitInitCount(), 0);
  EXPECT_FALSE(TVnCustomDBGrid::FSystemStyleEnabled);
  EXPECT_EQ(GetClass("TVnDBGrid"), nullptr);
  for (const String* text : {&NullValueString, &DefAutoNumberFormat, &DefAutoNumberTitle, &DefAutoSelectTitle,
                             &DefAutoExpandTitle, &DefPickTextFormat, &DefaultDelimiter, &DefaultIniFileName,
                             &DefaultRegistryKey})
    EXPECT_TRUE(text->empty());

  // Loaded again, the unit starts from its initial values.
  InitializeUnits();
  EXPECT_EQ(DefAutoNumberTitle, "No.");
  EXPECT_EQ(DefaultDelimiter, ",");
  EXPECT_EQ(DefaultRegistryKey, "\\Software\\Varnix Software\\VnDBGrid");
  EXPECT_EQ(DelayInterval, 200);
  EXPECT_EQ(DefAutoNumberWidth, 48);
  FinalizeUnits();
}

}  // namespace
