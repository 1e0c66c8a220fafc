// TVnDBNavigator as a user meets it: its own buttons doing the platform's work (moves, edits,
// confirmed deletes, enabling, hints, repeat), captions, drawing styles, and the buttons' looks
// in the classic, gradient and custom-style paths.
#include "platform/rtl/FormFiles.h"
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

// Under a custom style the buttons look as in the system's look: as large, with the same
// glyphs, drawn in the style's button text colour (enabled and disabled) so that they show on
// its faces.
TEST_F(Navigator, UnderACustomStyleTheButtonsKeepTheirSizeAndGlyphs) {
  SetThemesEnabled(true);
  TVnDBNavigator* nav = MakeNav(false);
  const Integer width = nav->NavButton(nbNext)->Width(), height = nav->NavButton(nbNext)->Height();
  const Integer nextInk = Count(nav->NavButton(nbNext), clBlack);
  ASSERT_GT(nextInk, 20);
  TTestStyleScope style("Carbon");
  style->SetCustomStyleActive(true);
  style->SetElementColor(teButton, tbPushButtonNormal, ecTextColor, clRed);
  style->SetElementColor(teButton, tbPushButtonDisabled, ecTextColor, clMaroon);
  nav->RecreateWnd();
  Pump();
  EXPECT_EQ(nav->NavButton(nbNext)->Width(), width);
  EXPECT_EQ(nav->NavButton(nbNext)->Height(), height);
  EXPECT_EQ(Count(nav->NavButton(nbNext), clRed), nextInk);
  EXPECT_GT(Count(nav->NavButton(nbFirst), clMaroon), 20);  // disabled at the first record
  EXPECT_EQ(Count(nav->NavButton(nbNext), clBlack), 0);
}

// A style chosen while the navigator is shown: the glyphs take its colour, and come back with
// the system style, without the window being made again.
TEST_F(Navigator, AStyleChosenLaterRecoloursTheGlyphsAndTheSystemStyleBringsThemBack) {
  SetThemesEnabled(true);
  TVnDBNavigator* nav = MakeNav(false);
  Pump();
  const Integer ink = Count(nav->NavButton(nbRefresh), clBlack);
  ASSERT_GT(ink, 0);
  {
    TTestStyleScope style("Carbon");
    style->SetCustomStyleActive(true);
    style->SetElementColor(teButton, tbPushButtonNormal, ecTextColor, clRed);
    nav->Perform(CM_STYLECHANGED, 0, 0);
    Pump();
    EXPECT_EQ(Count(nav->NavButton(nbRefresh), clRed), ink);
    EXPECT_EQ(Count(nav->NavButton(nbRefresh), clBlack), 0);
  }
  nav->Perform(CM_STYLECHANGED, 0, 0);
  Pump();
  EXPECT_EQ(Count(nav->NavButton(nbRefresh), clBlack), ink);
}

}  // namespace
}  // namespace vndbctrlstest
