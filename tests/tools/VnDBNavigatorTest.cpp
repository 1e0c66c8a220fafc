// TVnDBNavigator as a user meets it: its own buttons doing the platform's work (moves, edits,
// confirmed deletes, enabling, hints, repeat), captions, drawing styles, and the buttons' looks
// in the classic, gradient and custom-style paths.
#include <filesystem>

#include "platform/gfx/Graphics.h"
#include "platform/rtl/FormFiles.h"
#include "tests/platform/ui/ModalScript.h"
#include "tests/tools/VnDBCtrlsTestSupport.h"

namespace vndbctrlstest {
namespace {

class Navigator : public DataControlsDesk {
 protected:
  TVnDBNavigator* MakeNav(bool classic = true) {
    auto* nav = Make<TVnDBNavigator>(10, 10, 240, 25);
    if (classic) nav->SetDrawingStyle(VktGraph::bdsClassic);
    nav->SetDataSource(source);
    Pump();
    return nav;
  }
  static std::string EnabledMask(TVnDBNavigator* nav) {
    std::string out;
    for (Integer i = 0; i < NavButtonCount; ++i)
      out += nav->NavButton(static_cast<TNavigateBtn>(i))->Enabled() ? '1' : '0';
    return out;
  }
  static std::string Captions(TVnDBNavigator* nav) {
    std::string out;
    for (Integer i = 0; i < NavButtonCount; ++i) out += nav->NavButton(static_cast<TNavigateBtn>(i))->Caption() + "|";
    return out;
  }
};

TEST_F(Navigator, ItsOwnButtonsMoveEditAndDeleteWithConfirmation) {
  TVnDBNavigator* nav = MakeNav();
  for (Integer i = 0; i < NavButtonCount; ++i) {
    TNavButton* b = nav->Buttons(static_cast<TNavigateBtn>(i));
    ASSERT_NE(dynamic_cast<TVnDBNavButton*>(b), nullptr) << i;
    EXPECT_EQ(b->Index(), static_cast<TNavigateBtn>(i));
    EXPECT_EQ(b->ImageIndex(), i);
  }
  EXPECT_EQ(nav->ComponentCount(), NavButtonCount);  // the platform's buttons are gone
  std::vector<TNavigateBtn> before;
  nav->BeforeAction = [&](TObject*, TNavigateBtn b) { before.push_back(b); };
  TDialogScript dialogs;
  dialogs.ExpectMessage(SDeleteRecordQuestion, mrCancel).ExpectMessage(SDeleteRecordQuestion, mrOk);
  struct Step {
    TNavigateBtn button;
    Integer id;
    TDataSetState state;
    Integer records;
  } steps[] = {
      {nbLast, 5, dsBrowse, 5},  {nbPrior, 4, dsBrowse, 5}, {nbFirst, 1, dsBrowse, 5}, {nbNext, 2, dsBrowse, 5},
      {nbEdit, 2, dsEdit, 5},    {nbCancel, 2, dsBrowse, 5}, {nbDelete, 2, dsBrowse, 5},  // refused
      {nbDelete, 3, dsBrowse, 4},                                                      // confirmed
      {nbInsert, 0, dsInsert, 4}, {nbPost, 7, dsBrowse, 5},  {nbRefresh, 7, dsBrowse, 5},
  };
  for (const Step& s : steps) {
    if (s.button == nbPost) data->FieldByName("ID")->SetAsInteger(7);
    Input.Click(nav->NavButton(s.button));
    SCOPED_TRACE(std::to_string(s.button));
    EXPECT_EQ(Id(), s.id);
    EXPECT_EQ(data->State(), s.state);
    EXPECT_EQ(data->RecordCount(), s.records);
  }
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(before.size(), std::size(steps));
}

// The delete's question answered by a key, as a user does (Enter deletes, Esc keeps the record):
// the box leaves no capture or held button behind, and one click on + inserts.
TEST_F(Navigator, AfterTheDeleteQuestionAnsweredByAKeyOneClickOnPlusInserts) {
  TVnDBNavigator* nav = MakeNav();
  for (Word answer : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(answer);
    const Integer records = data->RecordCount();
    {
      uitest::TFormModalScript script([&](TCustomForm*) { Input.Key(answer); });
      Input.Wait(1000);
      Input.Click(nav->NavButton(nbDelete));
      Pump();
    }
    EXPECT_EQ(data->RecordCount(), answer == VK_RETURN ? records - 1 : records);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(nav->NavButton(nbDelete)->State(), bsUp);
    Input.Wait(2000);
    Input.Click(nav->NavButton(nbInsert));
    Pump();
    EXPECT_EQ(data->State(), dsInsert) << "the click on + was lost";
    Input.Wait(1000);
    Input.Click(nav->NavButton(nbCancel));
    Pump();
    ASSERT_EQ(data->State(), dsBrowse);
  }
}

TEST_F(Navigator, EnablingHintsAndRepeatStayThePlatforms) {
  TVnDBNavigator* nav = MakeNav();
  //                              F P N L I D E P C R A C
  EXPECT_EQ(EnabledMask(nav), "001111100100");
  data->Edit();
  EXPECT_EQ(EnabledMask(nav), "001111011000");
  data->Cancel();
  data->Close();
  EXPECT_EQ(EnabledMask(nav), "000000000000");
  data->Open();
  EXPECT_EQ(nav->NavButton(nbLast)->Hint(), "Last record");
  nav->Hints()->SetText("\nBack");
  EXPECT_EQ(nav->NavButton(nbFirst)->Hint(), "First record");
  EXPECT_EQ(nav->NavButton(nbPrior)->Hint(), "Back");
  // Holding Next repeats the move.
  Input.MoveTo(nav->NavButton(nbNext), TPoint(5, 5));
  Input.Press();
  AdvanceTime(510);
  Input.Release();
  EXPECT_EQ(Id(), 4);
}

// One record or none leaves nothing to move to: First, Prior, Next and Last grey whatever Bof
// and Eof say; with more records the ends follow Bof and Eof, and the record's number where a
// search left the flags off.
TEST_F(Navigator, OneRecordOrNoneLeavesNothingToMoveTo) {
  TVnDBNavigator* nav = MakeNav();
  struct TCase {
    const char* Filter;
    bool Last;  // on the last record, else on the first
    const char* Mask;
  } cases[] = {
      //                  F P N L I D E P C R A C
      {"ID = 3", false, "000011100100"},
      {"ID = 99", false, "000010100100"},
      {"ID > 3", false, "001111100100"},
      {"ID > 3", true, "110011100100"},
      {"ID > 1", false, "001111100100"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Filter) + (c.Last ? ", last" : ", first"));
    data->SetFilter(c.Filter);
    data->SetFiltered(true);
    if (c.Last) data->Last();
    else data->First();
    EXPECT_EQ(EnabledMask(nav), c.Mask);
    data->SetFiltered(false);
  }
  // A record found by Locate stands at an end without Bof or Eof: its number tells.
  ASSERT_TRUE(data->Locate("ID", 5, {}));
  ASSERT_FALSE(data->Eof());
  EXPECT_EQ(EnabledMask(nav), "110011100100");
  ASSERT_TRUE(data->Locate("ID", 1, {}));
  EXPECT_EQ(EnabledMask(nav), "001111100100");
  ASSERT_TRUE(data->Locate("ID", 3, {}));
  EXPECT_EQ(EnabledMask(nav), "111111100100");
  // Switched off and on, the navigator keeps the rule.
  data->SetFilter("ID = 3");
  data->SetFiltered(true);
  nav->SetEnabled(false);
  EXPECT_EQ(EnabledMask(nav), "000000000000");
  nav->SetEnabled(true);
  EXPECT_EQ(EnabledMask(nav), "000011100100");
  data->SetFiltered(false);
}

TEST_F(Navigator, CaptionsFallBackToTheDefaultsAndDefaultsAreNotStored) {
  TVnDBNavigator* nav = MakeNav();
  EXPECT_EQ(Captions(nav), "||||||||||||");
  TStringList* two = TStringList::Create();
  two->SetText("Start\n\nOn");
  nav->SetCaptions(two);
  EXPECT_EQ(Captions(nav), "||||||||||||");  // not shown yet
  nav->SetShowCaptions(true);
  EXPECT_EQ(Captions(nav), "Start|Prior|On|Last|Insert|Delete|Edit|Post|Cancel|Refresh|Apply Updates|Cancel Updates|");
  EXPECT_TRUE(nav->IsCaptionsStored());
  two->Assign(nav->DefaultCaptions());
  nav->SetCaptions(two);
  two->Free();
  EXPECT_FALSE(nav->IsCaptionsStored());
  EXPECT_EQ(nav->Captions()->Count(), 0);
  nav->SetName("Nav1");
  const String text = ComponentToText(nav);
  EXPECT_EQ(text.find("\n  Captions"), String::npos) << text;
  EXPECT_EQ(text.find("DrawingStyle"), String::npos) << text;
  EXPECT_NE(text.find("ShowCaptions = True"), String::npos) << text;
}

TEST_F(Navigator, DrawingStyleSwitchesThemeAndGradient) {
  TVnDBNavigator* nav = MakeNav(false);
  EXPECT_EQ(nav->DrawingStyle(), VktGraph::bdsThemed);
  struct Case {
    TButtonDrawingStyle set;
    bool applyTheme, gradient;
  } cases[] = {{VktGraph::bdsClassic, false, false},
               {VktGraph::bdsGradient, false, true},
               {VktGraph::bdsThemed, true, true}};
  for (const Case& c : cases) {
    nav->SetDrawingStyle(c.set);
    EXPECT_EQ(nav->ApplyTheme(), c.applyTheme);
    EXPECT_EQ(nav->Gradient()->Active(), c.gradient);
    EXPECT_EQ(nav->DrawingStyle(), c.set);
    // The buttons follow: the theme switch directly, the gradient through the change handler.
    EXPECT_EQ(nav->NavButton(nbNext)->ApplyTheme(), c.applyTheme);
    EXPECT_EQ(nav->NavButton(nbNext)->Gradient()->Active(), c.gradient);
  }
  nav->SetFine(true);
  nav->SetSpacing(2);
  EXPECT_TRUE(nav->NavButton(nbCancel)->Fine());
  EXPECT_EQ(nav->NavButton(nbCancel)->Spacing(), 2);
}

TEST_F(Navigator, ClassicButtonsShowFrameAndGlyph) {
  TVnDBNavigator* nav = MakeNav();
  TVnDBNavButton* next = nav->NavButton(nbNext);
  TVnDBNavButton* first = nav->NavButton(nbFirst);
  // 24 x 25 buttons: a raised frame, the glyph centred. Next's triangle is black, First's
  // (disabled at the first record) is not.
  EXPECT_EQ(At(next, 0, 0), Rgb(clBtnHighlight));
  EXPECT_EQ(At(next, 23, 24), Rgb(cl3DDkShadow));
  const Integer gx = (24 - NavGlyphWidth) / 2, gy = (25 - NavGlyphHeight) / 2;
  EXPECT_EQ(At(next, gx + 9, gy + 7), Rgb(clBlack));
  EXPECT_NE(At(first, gx + 10, gy + 7), Rgb(clBlack));
}

TEST_F(Navigator, GradientFaceBehindTheButtons) {
  TVnDBNavigator* nav = MakeNav();
  nav->SetDrawingStyle(VktGraph::bdsGradient);
  Pump();
  TVnDBNavButton* next = nav->NavButton(nbNext);
  // The button gradient runs from the window colour at the top towards a shade of the face.
  EXPECT_TRUE(Near(At(next, 12, 3), clWindow)) << std::hex << At(next, 12, 3);
  EXPECT_FALSE(Near(At(next, 12, 22), clWindow)) << std::hex << At(next, 12, 22);
  // Hovered, the hot gradient turns the other way; the button tracks the mouse itself.
  Input.MoveTo(next, TPoint(12, 12));
  Pump();
  EXPECT_TRUE(next->GetMouseInControl());
  EXPECT_FALSE(Near(At(next, 12, 3), clWindow)) << std::hex << At(next, 12, 3);
  EXPECT_TRUE(Near(At(next, 12, 22), clWindow)) << std::hex << At(next, 12, 22);
  Input.MoveTo(window, TPoint(390, 290));
  Pump();
  EXPECT_FALSE(next->GetMouseInControl());
  EXPECT_TRUE(Near(At(next, 12, 3), clWindow));
}

// Under a custom style each button is the style's tool-bar button with the style's navigator
// image of its kind, in its state, in the glyph's place of 14 x 13 pixels (not the bitmaps), as
// large as in the system's look; with the system style back the bitmaps come back.
TEST_F(Navigator, UnderACustomStyleTheButtonsShowTheStylesNavigatorImages) {
  SetThemesEnabled(true);
  TVnDBNavigator* nav = MakeNav(false);
  TVnDBNavButton* next = nav->NavButton(nbNext);
  const Integer width = next->Width(), height = next->Height();
  const Integer ink = Count(next, clBlack);
  ASSERT_GT(ink, 20);
  {
    TTestStyleScope style("Carbon");
    style->SetCustomStyleActive(true);
    style->SetElementColor(teDataNavButtons, tdnbNextNormal, ecFillColor, clRed);
    style->SetElementColor(teDataNavButtons, tdnbNextPressed, ecFillColor, clLime);
    style->SetElementColor(teDataNavButtons, tdnbFirstDisabled, ecFillColor, clMaroon);
    nav->Perform(CM_STYLECHANGED, 0, 0);
    Pump();
    style->ClearCalls();
    next->Invalidate();
    Pump();
    EXPECT_EQ(next->Width(), width);
    EXPECT_EQ(next->Height(), height);
    // The tool-bar button's face over the whole button, then the image of its kind; no push button.
    bool face = false, image = false, push = false;
    for (const TStyleCall& call : style->CallsOf("DrawElement")) {
      face = face || (call.Details.Element == teToolBar && call.Ordinal == ttbButtonNormal &&
                      call.Rect == TRect(0, 0, width, height));
      image = image || (call.Details.Element == teDataNavButtons && call.Ordinal == tdnbNextNormal);
      push = push || call.Details.Element == teButton;
    }
    EXPECT_TRUE(face);
    EXPECT_TRUE(image);
    EXPECT_FALSE(push);
    // The image takes the glyph's place; no bitmap shows.
    EXPECT_EQ(Count(next, clRed), 14 * 13);
    EXPECT_EQ(Count(next, clBlack), 0);
    EXPECT_EQ(Count(nav->NavButton(nbFirst), clMaroon), 14 * 13);  // disabled at the first record
    Input.MoveTo(next, TPoint(5, 5));
    Input.Press();
    Pump();
    EXPECT_EQ(Count(next, clLime), 14 * 13);
    Input.Release();
    Pump();
  }
  nav->Perform(CM_STYLECHANGED, 0, 0);
  Pump();
  EXPECT_EQ(Count(next, clBlack), ink);
}

// A caption shares the button: the style's image keeps to the glyph's place, 14 x 13 pixels.
TEST_F(Navigator, BesideACaptionTheStylesImageTakesTheGlyphsPlace) {
  SetThemesEnabled(true);
  TVnDBNavigator* nav = MakeNav(false);
  nav->SetBounds(10, 10, 380, 40);
  nav->SetVisibleButtons(TNavButtonSet{nbPrior, nbNext});
  nav->SetShowCaptions(true);
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetElementColor(teDataNavButtons, tdnbNextNormal, ecFillColor, clRed);
  nav->Perform(CM_STYLECHANGED, 0, 0);
  Pump();
  EXPECT_EQ(Count(nav->NavButton(nbNext), clRed), 14 * 13);
}

// The navigator under every style the platform brings, drawn into the build tree
// (navigator-gallery/<style>.png next to the test program) for people to look at: the buttons
// keep their size, and under a custom style each shows the style's own navigator image as a
// mark in the glyph's place of 14 x 13 pixels, where the layout puts the glyph: centred
// without a caption, left of the caption with one.
TEST_F(Navigator, EveryStyleDrawsItsNavigatorImagesInTheGlyphsPlace) {
  const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "navigator-gallery";
  std::filesystem::create_directories(dir);
  SetThemesEnabled(true);
  TVnDBNavigator* nav = MakeNav(false);
  nav->SetBounds(10, 10, 300, 28);
  data->Next();  // First and Prior enabled too
  Desktop().SetSize(320, 48);  // the pictures show the navigator, not the empty desktop
  Pump();
  const TRect systemBounds = nav->NavButton(nbNext)->BoundsRect();
  Integer customStyles = 0;
  for (const String& name : TStyleManager::StyleNames()) {
    SCOPED_TRACE(name);
    TStyleManager::SetStyle(name);
    nav->SetVisibleButtons(DefaultNavButtons);
    nav->SetShowCaptions(false);
    nav->Perform(CM_STYLECHANGED, 0, 0);
    Pump();
    const auto file = dir / (name + ".png");
    EXPECT_TRUE(Desktop().SaveToPng(file.string())) << file;
    TVnDBNavButton* next = nav->NavButton(nbNext);
    EXPECT_EQ(next->BoundsRect(), systemBounds);
    if (!TStyleManager::IsCustomStyleActive()) continue;
    ++customStyles;
    // Two wide buttons, so that a caption fits beside the glyph.
    nav->SetVisibleButtons(TNavButtonSet{nbPrior, nbNext});
    for (const bool caption : {false, true}) {
      SCOPED_TRACE(caption ? "with a caption" : "without a caption");
      nav->SetShowCaptions(caption);
      Pump();
      EXPECT_EQ(next->Caption(), caption ? "Next" : "");
      // The tool-bar face alone, and the glyph's place as the button lays it out: a glyph of
      // the standard size beside the caption (spacing 4), the two centred in the content.
      TCustomStyleServices* services = TStyleManager::ActiveStyle();
      TBitmap* alone = TBitmap::Create();
      auto release = Finally([alone] { alone->Free(); });
      alone->SetSize(next->Width(), next->Height());
      const TRect client(0, 0, next->Width(), next->Height());
      TRect content;
      services->GetElementContentRect(alone->Canvas()->Handle(),
                                      TCustomStyleServices::GetElementDetails(ttbButtonNormal), client, content);
      // What shows through a tool-bar face that leaves its middle clear: the navigator's
      // background beneath, row by row (it may run from one colour to another downwards).
      for (Integer y = 0; y < client.Bottom; ++y) {
        alone->Canvas()->Brush()->SetColor(static_cast<TColor>(At(next, content.Left + 1, y)));
        alone->Canvas()->FillRect(TRect(0, y, client.Right, y + 1));
      }
      services->DrawElement(alone->Canvas()->Handle(), TCustomStyleServices::GetElementDetails(ttbButtonNormal),
                            client);
      next->Canvas()->SetFont(next->Font());
      const Integer text = caption ? next->Canvas()->TextWidth(next->Caption()) + 4 : 0;
      const TRect place = Bounds(content.Left + (content.Width() - (NavGlyphWidth + text) + 1) / 2,
                                 content.Top + (content.Height() - NavGlyphHeight + 1) / 2, 14, 13);
      ASSERT_GE(place.Left, content.Left);
      // Left of the place and above or below it (the caption is right of it), the face alone.
      Integer outside = 0, outsideSame = 0, mark = 0;
      for (Integer y = content.Top; y < content.Bottom; ++y)
        for (Integer x = content.Left; x < (caption ? place.Right : content.Right); ++x) {
          const bool same = At(next, x, y) == static_cast<TColor>(ColorToRGB(alone->Canvas()->Pixels(x, y)));
          if (place.Contains(TPoint(x, y))) {
            mark += !same;
          } else {
            ++outside;
            outsideSame += same;
          }
        }
      EXPECT_GT(mark, 8) << "the style's mark shows in its place";
      EXPECT_EQ(outsideSame, outside) << "nothing of the image outside its place";
      // In the place: the style's image for the Next button, drawn there alone.
      services->DrawElement(alone->Canvas()->Handle(), TCustomStyleServices::GetElementDetails(tdnbNextNormal),
                            place);
      Integer same = 0;
      for (Integer y = place.Top; y < place.Bottom; ++y)
        for (Integer x = place.Left; x < place.Right; ++x)
          same += At(next, x, y) == static_cast<TColor>(ColorToRGB(alone->Canvas()->Pixels(x, y)));
      EXPECT_EQ(same, 14 * 13);
    }
  }
  EXPECT_GT(customStyles, 0);
  TStyleManager::SetStyle(TStyleManager::SystemStyleName);
}

}  // namespace
}  // namespace vndbctrlstest
