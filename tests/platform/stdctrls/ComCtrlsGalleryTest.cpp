// Paints the progress bars, track bars, status bars and up-downs in their states, classic and
// under every style, into PNG sheets in the build tree (comctrls-gallery/<look>.png next to the
// test program) for people to look at, and checks the backgrounds follow each style.
#include <filesystem>

#include "platform/gfx/BufferDC.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

namespace {

// Resolves the running test program through the /proc/self/exe link, a Linux procfs feature, and
// returns comctrls-gallery beside it.
std::filesystem::path ComCtrlsGalleryDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "comctrls-gallery";
}

}  // namespace

class ComCtrlsGallery : public ControlsTest {
 protected:
  // Every control in its states, on the window.
  std::vector<TWinControl*> MakeSheet() {
    // Creation order fixes the indices: progress bars 0 to 5, track bars 6 to 8, the status bar 9,
    // then the edit and three up-downs. The test reads entries 6 and 9, so inserting controls
    // earlier shifts them.
    std::vector<TWinControl*> all;
    // Each progress bar sits at position 40, with tops 22 pixels apart, and varies smoothness,
    // state and style.
    auto progress = [&](Integer top, TProgressBarState state, bool smooth, TProgressBarStyle style) {
      auto* p = Make<TProgressBar>(10, top, 160, 17);
      p->SetSmooth(smooth);
      p->SetPosition(40);
      p->SetState(state);
      p->SetStyle(style);
      all.push_back(p);
    };
    progress(10, pbsNormal, false, pbstNormal);
    progress(32, pbsNormal, true, pbstNormal);
    progress(54, pbsError, true, pbstNormal);
    progress(76, pbsPaused, true, pbstNormal);
    progress(98, pbsNormal, false, pbstMarquee);
    auto* vertical = Make<TProgressBar>(180, 10, 17, 105);
    vertical->SetOrientation(pbVertical);
    vertical->SetPosition(60);
    all.push_back(vertical);

    // Every track bar shows position 6 with a selection from 2 to 5, so the selection and thumb
    // appear in each look.
    auto track = [&](Integer left, Integer top, TTrackBarOrientation orientation, bool enabled, TTickMark marks) {
      auto* t = Make<TTrackBar>(left, top, 150, 45);
      t->SetOrientation(orientation);
      t->SetTickMarks(marks);
      t->SetPosition(6);
      t->SetSelStart(2);
      t->SetSelEnd(5);
      t->SetEnabled(enabled);
      all.push_back(t);
    };
    track(210, 10, trHorizontal, true, tmBottomRight);
    track(210, 60, trHorizontal, false, tmBoth);
    track(370, 10, trVertical, true, tmTopLeft);

    auto* status = Make<TStatusBar>(0, 0, 100, 19);
    for (const char* text : {"Ready", "Line 12", "UTF-8"}) status->Panels()->Add()->SetText(text);
    status->Panels()->Items(1)->SetAlignment(taCenter);
    status->Panels()->Items(2)->SetBevel(pbRaised);
    all.push_back(status);

    auto* edit = Make<TEdit>(10, 130, 80, 21);
    auto* upDown = Make<TUpDown>(0, 0, 17, 21);
    // The up-down attaches to the edit, and both are kept in the list so both are freed.
    upDown->SetAssociate(edit);
    upDown->SetMax(5000);
    upDown->SetPosition(1500);
    all.push_back(edit);
    all.push_back(upDown);
    auto* horizontal = Make<TUpDown>(110, 130, 17, 34);  // swapped by the orientation
    horizontal->SetOrientation(udHorizontal);
    all.push_back(horizontal);
    auto* disabled = Make<TUpDown>(160, 130, 17, 21);
    disabled->SetEnabled(false);
    all.push_back(disabled);
    // Pumps so every control has painted before the sheet is copied.
    Pump();
    return all;
  }

  // The window's pixels into a PNG.
  void SaveSheet(const String& look) {
    // create_directories does nothing when the folder already exists, so each look can call it.
    std::filesystem::create_directories(ComCtrlsGalleryDir());
    const Integer w = window->ClientWidth(), h = window->ClientHeight();
    TBufferDC sheet(w, h);
    // Copies the window pixel by pixel into an off-screen DC of the client size.
    for (Integer y = 0; y < h; ++y)
      for (Integer x = 0; x < w; ++x) SetPixel(sheet.DC(), x, y, At(window, x, y, false));
    const auto file = ComCtrlsGalleryDir() / (look + ".png");
    // SaveDCToPng reports failure by returning false; the failure message names the file.
    EXPECT_TRUE(SaveDCToPng(sheet.DC(), file.string())) << file;
  }
};

TEST_F(ComCtrlsGallery, EveryLookPaintsAndBackgroundsFollowTheStyle) {
  // Classic comes first with themes off, then every registered style with themes on.
  std::vector<std::pair<String, bool>> looks{{"classic", false}};
  for (const String& name : TStyleManager::StyleNames()) looks.emplace_back(name, true);
  for (const auto& [look, themed] : looks) {
    SetThemesEnabled(themed);
    // The classic pass selects the system style, so no custom style carries over from the previous
    // look.
    TStyleManager::SetStyle(themed ? look : String(TStyleManager::SystemStyleName));
    const auto controls = MakeSheet();
    SaveSheet(look);
    // dynamic_cast with ASSERT stops the case if the sheet order no longer puts the status bar
    // here.
    auto* status = dynamic_cast<TStatusBar*>(controls[9]);
    ASSERT_NE(status, nullptr);
    TCustomStyleServices* services = StyleServices(status);
    // The pixel just right of the first panel must be the bar's Color as the active style maps it.
    EXPECT_EQ(At(status, status->PanelRect(0).Right + 1, 10), services->ColorToRGB(status->Color())) << look;
    auto* track = dynamic_cast<TTrackBar*>(controls[6]);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(At(track, 2, 2), StyleServices(track)->ColorToRGB(track->Color())) << look;
    // Value 3 lies inside the 2 to 5 selection, so just below the channel's top it must be the
    // highlight colour.
    EXPECT_EQ(At(track, track->ValueToPixel(3), track->ChannelRect().Top + 1), ColorToRGB(clHighlight)) << look;
    // Frees in reverse creation order, so each up-down goes before the edit it is attached to.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      Forget(*it);
      vcl::Free(*it);
    }
  }
}

}  // namespace stdctrlstest
