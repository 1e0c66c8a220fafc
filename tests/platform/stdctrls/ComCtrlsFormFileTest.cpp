// Form files read and write the common controls' properties: bounds before positions, the status
// bar's panels as a collection.
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"
#include "tests/platform/stdctrls/FormFileTestSupport.h"

namespace stdctrlstest {

using ComCtrlsFormFiles = ControlsTest;

// Both ends of the range are negative, and Max is read before Min. Position -25 and the selection
// must still survive loading.
TEST_F(ComCtrlsFormFiles, TrackBarRangeOnTheOtherSideKeepsItsPosition) {
  auto* bar = Read<TTrackBar>(
      "object Volume: TTrackBar\n"
      "  Max = -10\n"
      "  Min = -40\n"
      "  Orientation = trVertical\n"
      "  Position = -25\n"
      "  SelEnd = -15\n"
      "  SelStart = -30\n"
      "  TickStyle = tsManual\n"
      "end\n");
  auto release = Finally([&] { bar->Free(); });
  EXPECT_EQ(bar->Min(), -40);
  EXPECT_EQ(bar->Max(), -10);
  EXPECT_EQ(bar->Position(), -25);
  EXPECT_EQ(bar->Orientation(), trVertical);
  EXPECT_EQ(bar->Width(), 150);  // loading does not swap the size
  // The written text must contain these property lines after the round trip.
  ExpectLines(ComponentToText(bar), {"Max = -10", "Min = -40", "Position = -25", "SelStart = -30", "TickStyle = tsManual"});
}

// Min 200 is read before Max 400; Position 300 lies inside that range, and the paused state and
// bar colour are checked too.
TEST_F(ComCtrlsFormFiles, ProgressBarColoursAndStyleRoundTrip) {
  auto* bar = Read<TProgressBar>(
      "object Work: TProgressBar\n"
      "  Min = 200\n"
      "  Max = 400\n"
      "  Position = 300\n"
      "  Smooth = True\n"
      "  BarColor = clRed\n"
      "  State = pbsPaused\n"
      "end\n");
  auto release = Finally([&] { bar->Free(); });
  EXPECT_EQ(bar->Position(), 300);
  EXPECT_EQ(bar->BarColor(), clRed);
  EXPECT_EQ(bar->State(), pbsPaused);
  const String written = ComponentToText(bar);
  ExpectLines(written, {"Min = 200", "Position = 300", "BarColor = clRed", "State = pbsPaused"});
  // BackgroundColor was never given in the text, so writing must not emit it.
  EXPECT_EQ(written.find("BackgroundColor"), String::npos) << written;
}

// Panels are read as a collection of item blocks; the second item gives no Text or Width and keeps
// whatever the panel starts with.
TEST_F(ComCtrlsFormFiles, StatusBarPanelsAreACollection) {
  auto* bar = Read<TStatusBar>(
      "object Status: TStatusBar\n"
      "  Panels = <\n"
      "    item\n"
      "      Text = 'Ready'\n"
      "      Width = 120\n"
      "    end\n"
      "    item\n"
      "      Alignment = taRightJustify\n"
      "      Bevel = pbRaised\n"
      "      Style = psOwnerDraw\n"
      "    end>\n"
      "  SimpleText = 'Loading'\n"
      "  SizeGrip = False\n"
      "end\n");
  auto release = Finally([&] { bar->Free(); });
  // Asserting the count stops the test before Items(1) is reached when fewer panels were read.
  ASSERT_EQ(bar->Panels()->Count(), 2);
  EXPECT_EQ(bar->Panels()->Items(0)->Text(), "Ready");
  EXPECT_EQ(bar->Panels()->Items(0)->Width(), 120);
  EXPECT_EQ(bar->Panels()->Items(1)->Alignment(), taRightJustify);
  EXPECT_EQ(bar->Panels()->Items(1)->Bevel(), pbRaised);
  EXPECT_EQ(bar->Panels()->Items(1)->Style(), psOwnerDraw);
  EXPECT_EQ(bar->SimpleText(), "Loading");
  EXPECT_FALSE(bar->SizeGrip());
  ExpectLines(ComponentToText(bar), {"Text = 'Ready'", "Width = 120", "Bevel = pbRaised", "SizeGrip = False"});
}

// Min 10 is larger than Max 1 and must come back as written, not swapped; Position 5 lies between
// them.
TEST_F(ComCtrlsFormFiles, UpDownSettingsRoundTrip) {
  auto* upDown = Read<TUpDown>(
      "object Count: TUpDown\n"
      "  AlignButton = udLeft\n"
      "  Min = 10\n"
      "  Max = 1\n"
      "  Increment = 3\n"
      "  Orientation = udHorizontal\n"
      "  Position = 5\n"
      "  Thousands = False\n"
      "  Wrap = True\n"
      "end\n");
  auto release = Finally([&] { upDown->Free(); });
  EXPECT_EQ(upDown->Min(), 10);
  EXPECT_EQ(upDown->Max(), 1);
  EXPECT_EQ(upDown->Position(), 5);
  EXPECT_EQ(upDown->Orientation(), udHorizontal);
  EXPECT_EQ(upDown->Width(), 17);  // loading does not swap the size
  ExpectLines(ComponentToText(upDown), {"AlignButton = udLeft", "Increment = 3", "Thousands = False", "Wrap = True"});
}

}  // namespace stdctrlstest
