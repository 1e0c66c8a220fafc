// Control properties: fonts and colours with parent inheritance and their notices, enabling,
// visibility, alignment, anchors, constraints, margins, pixel density and reading direction.
#include <functional>

#include "platform/rtl/TypInfo.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

namespace {

// Counts the component notices it gets.
class TNoticeBox : public TTestBox {
  // A test box that keeps every component notice it receives.
  VCL_CLASS(TNoticeBox, TTestBox)
 public:
  using TTestBox::TTestBox;
  std::vector<Cardinal> Notices;

 protected:
  // Any message from CM_BASE up to CM_BASE+0xFF is noted before the normal handling runs.
  void WndProc(TMessage& m) override {
    if (m.Msg >= CM_BASE && m.Msg < CM_BASE + 0x100) Notices.push_back(m.Msg);
    inherited::WndProc(m);
  }
};

Integer CountOf(const std::vector<Cardinal>& v, Cardinal msg) {
  return static_cast<Integer>(std::count(v.begin(), v.end(), msg));
}

}  // namespace

class ControlProperties : public DesktopTest {
 protected:
  // The panel must accept controls so the child can be placed in it. Both notice lists are cleared
  // after the pump, so tests count only what they cause themselves.
  void SetUp() override {
    DesktopTest::SetUp();
    window = MakeWindow(0, 0, 400, 300);
    panel = MakeChild<TNoticeBox>(window, 0, 0, 300, 200);
    panel->SetControlStyle(panel->ControlStyle() + csAcceptsControls);
    child = MakeChild<TNoticeBox>(panel, 10, 10, 50, 50);
    Pump();
    panel->Notices.clear();
    child->Notices.clear();
  }
  TTestWindow* window = nullptr;
  TNoticeBox* panel = nullptr;
  TNoticeBox* child = nullptr;
};

TEST_F(ControlProperties, ParentFontFlowsDownUntilTheChildSetsItsOwn) {
  panel->Font()->SetName("Verdana");
  panel->Font()->SetSize(12);
  // Two font changes give the panel two CM_FONTCHANGED notices. The child gets at least one
  // parent-font notice and copies the new font.
  EXPECT_EQ(CountOf(panel->Notices, CM_FONTCHANGED), 2);
  EXPECT_GE(CountOf(child->Notices, CM_PARENTFONTCHANGED), 1);
  EXPECT_EQ(child->Font()->Name(), "Verdana");
  EXPECT_EQ(child->Font()->Size(), 12);
  EXPECT_TRUE(child->ParentFont());

  // Changing any part of the child's font drops ParentFont, so the panel's next size change is not
  // copied. Setting ParentFont back copies the whole parent font, including its empty style.
  child->Font()->SetStyle({fsBold});
  EXPECT_FALSE(child->ParentFont());
  panel->Font()->SetSize(14);
  EXPECT_EQ(child->Font()->Size(), 12);
  child->SetParentFont(true);
  EXPECT_EQ(child->Font()->Size(), 14);
  EXPECT_EQ(child->Font()->Style(), TFontStyles{});
}

TEST_F(ControlProperties, ParentColorFlowsDownUntilTheChildSetsItsOwn) {
  child->SetParentColor(true);
  EXPECT_EQ(child->Color(), panel->Color());
  child->Notices.clear();
  // Worked: the panel gets one CM_COLORCHANGED. The child, which has ParentColor, gets one
  // CM_PARENTCOLORCHANGED and then one CM_COLORCHANGED when it takes the new colour. The panel's
  // brush follows its colour.
  panel->SetColor(clTeal);
  EXPECT_EQ(CountOf(panel->Notices, CM_COLORCHANGED), 1);
  EXPECT_EQ(CountOf(child->Notices, CM_PARENTCOLORCHANGED), 1);
  EXPECT_EQ(CountOf(child->Notices, CM_COLORCHANGED), 1);
  EXPECT_EQ(child->Color(), clTeal);
  EXPECT_EQ(panel->Brush()->Color(), clTeal);
  child->SetColor(clMaroon);
  EXPECT_FALSE(child->ParentColor());
  panel->SetColor(clOlive);
  EXPECT_EQ(child->Color(), clMaroon);
  // The window and the panel both sit at 0,0, so screen point 30,30 lies inside the child (10..60)
  // and shows the child's own colour.
  EXPECT_EQ(Desktop().PixelAt(TPoint(30, 30)), ColorToRGB(clMaroon));
}

struct TNoticeCase {
  const char* Name;
  std::function<void(TControl*)> Change;
  Cardinal Notice;
};
class PropertyNotices : public ControlProperties, public ::testing::WithParamInterface<TNoticeCase> {};

TEST_P(PropertyNotices, ChangeSendsItsNoticeOnceAndNotForTheSameValue) {
  // The change is applied twice: the first time sends exactly one notice, and the repeat with the
  // same value sends none.
  GetParam().Change(child);
  EXPECT_EQ(CountOf(child->Notices, GetParam().Notice), 1);
  child->Notices.clear();
  GetParam().Change(child);
  EXPECT_EQ(CountOf(child->Notices, GetParam().Notice), 0);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyNotices,
    ::testing::Values(TNoticeCase{"Text", [](TControl* c) { c->SetText("Hello"); }, CM_TEXTCHANGED},
                      TNoticeCase{"Enabled", [](TControl* c) { c->SetEnabled(false); }, CM_ENABLEDCHANGED},
                      TNoticeCase{"Visible", [](TControl* c) { c->SetVisible(false); }, CM_VISIBLECHANGED},
                      TNoticeCase{"Color", [](TControl* c) { c->SetColor(clLime); }, CM_COLORCHANGED},
                      TNoticeCase{"BiDiMode", [](TControl* c) { c->SetBiDiMode(bdRightToLeft); }, CM_BIDIMODECHANGED},
                      TNoticeCase{"StyleName", [](TControl* c) { c->SetStyleName("Carbon"); }, CM_STYLECHANGED},
                      TNoticeCase{"Cursor", [](TControl* c) { c->SetCursor(crHandPoint); }, CM_CURSORCHANGED}),
    [](const ::testing::TestParamInfo<TNoticeCase>& tc) { return String(tc.param.Name); });

TEST_F(ControlProperties, HidingAWindowedControlHidesItsWindowAndShowingFlips) {
  const HWND h = child->Handle();
  // Hiding the child hides its window and sends CM_SHOWINGCHANGED. Showing needs the whole parent
  // chain to be visible, so while the panel is hidden the child is Visible but not Showing.
  child->Hide();
  EXPECT_FALSE(child->Showing());
  EXPECT_FALSE(IsWindowVisible(h));
  EXPECT_EQ(CountOf(child->Notices, CM_SHOWINGCHANGED), 1);
  panel->Hide();
  child->Show();
  EXPECT_TRUE(child->Visible());
  EXPECT_FALSE(child->Showing());
  panel->Show();
  EXPECT_TRUE(child->Showing());
  EXPECT_TRUE(IsWindowVisible(h));
}

TEST_F(ControlProperties, DisablingDisablesTheWindowAndMovesTheFocusAway) {
  // Disabling the focused control moves the focus away, and calling SetFocus on a disabled control
  // throws EInvalidOperation.
  child->SetFocus();
  ASSERT_TRUE(child->Focused());
  child->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(child->Handle()));
  EXPECT_FALSE(child->Focused());
  EXPECT_FALSE(child->CanFocus());
  EXPECT_THROW(child->SetFocus(), EInvalidOperation);
}

TEST_F(ControlProperties, AlignedControlsShareTheClientAreaInOrder) {
  auto* top = MakeChild(window, 0, 0, 10, 30);
  auto* bottom = MakeChild(window, 0, 0, 10, 20);
  auto* left = MakeChild(window, 0, 0, 40, 10);
  auto* client = MakeChild(window, 0, 0, 10, 10);
  panel->Hide();
  window->Padding()->SetBounds(5, 5, 5, 5);
  top->SetAlign(alTop);
  bottom->SetAlign(alBottom);
  left->SetAlign(alLeft);
  client->SetAlign(alClient);
  // Worked: a padding of 5 leaves 5..395 by 5..295. Top takes 30 (5..35) and bottom takes 20 from
  // below (275..295). Left takes a width of 40 from what remains (5..45, 35..275), and client gets
  // the rest.
  EXPECT_EQ(top->BoundsRect(), TRect(5, 5, 395, 35));
  EXPECT_EQ(bottom->BoundsRect(), TRect(5, 275, 395, 295));
  EXPECT_EQ(left->BoundsRect(), TRect(5, 35, 45, 275));
  EXPECT_EQ(client->BoundsRect(), TRect(45, 35, 395, 275));
  // With margins the control keeps its distance.
  top->SetAlignWithMargins(true);
  top->Margins()->SetBounds(2, 3, 4, 5);
  // With margins 2,3,4,5, top's bounds become 5+2=7, 5+3=8, 395-4=391 and 8+30=38. The space below
  // top then starts at 38+5=43, which is where left now begins.
  EXPECT_EQ(top->BoundsRect(), TRect(7, 8, 391, 38));
  EXPECT_EQ(left->Top(), 43);
  // Resizing the parent realigns.
  window->SetBounds(0, 0, 300, 200);
  // The window is now 300x200, so client spans 45..295 across, and 43 down to 195-20=175 above the
  // bottom control.
  EXPECT_EQ(client->BoundsRect(), TRect(45, 43, 295, 175));
}

struct TAnchorCase {
  const char* Name;
  TAnchors Anchors;
  TRect After;  // the control (20, 20, 60, 40) after the parent grows from 300 x 200 to 400 x 260
};
class AnchorCases : public ControlProperties, public ::testing::WithParamInterface<TAnchorCase> {};

TEST_P(AnchorCases, AnchoredControlsFollowTheParentsEdges) {
  // The child becomes 40x20 at 20,20, which is the rect 20,20,60,40.
  child->SetBounds(20, 20, 40, 20);
  child->SetAnchors(GetParam().Anchors);
  panel->SetBounds(0, 0, 400, 260);
  EXPECT_EQ(child->BoundsRect(), GetParam().After);
}
// Worked: a right anchor moves the control by the 100 of extra width, and a bottom anchor by the
// 60 of extra height. With no anchors, the centre 40,30 of the 300x200 panel becomes 53,39 in
// 400x260, which gives a left and top of 33,29.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorCases,
    ::testing::Values(TAnchorCase{"TopLeft", {akLeft, akTop}, TRect(20, 20, 60, 40)},
                      TAnchorCase{"Right", {akTop, akRight}, TRect(120, 20, 160, 40)},
                      TAnchorCase{"LeftRight", {akLeft, akTop, akRight}, TRect(20, 20, 160, 40)},
                      TAnchorCase{"All", {akLeft, akTop, akRight, akBottom}, TRect(20, 20, 160, 100)},
                      TAnchorCase{"BottomRight", {akRight, akBottom}, TRect(120, 80, 160, 100)},
                      TAnchorCase{"None", {}, TRect(33, 29, 73, 49)}),
    [](const ::testing::TestParamInfo<TAnchorCase>& tc) { return String(tc.param.Name); });

TEST_F(ControlProperties, ConstraintsAndCanResizeBoundTheSize) {
  // A minimum width of 30 lifts 10 to 30, and a maximum height of 40 caps 100 at 40.
  child->Constraints()->SetMinWidth(30);
  child->Constraints()->SetMaxHeight(40);
  child->SetBounds(0, 0, 10, 100);
  EXPECT_EQ(child->Width(), 30);
  EXPECT_EQ(child->Height(), 40);
  child->Constraints()->SetMaxWidth(20);  // below the minimum: the minimum follows
  EXPECT_EQ(child->Constraints()->MinWidth(), 20);
  EXPECT_EQ(child->Width(), 20);
  // The handler allows a resize only below 15, so the request for 25 is refused and the width
  // stays 20.
  child->OnCanResize = [](TObject*, Integer& w, Integer&, bool& resize) { resize = w < 15; };
  child->SetWidth(25);
  EXPECT_EQ(child->Width(), 20);
  child->SetBounds(0, 0, -50, -50);  // nonsense is clamped, never negative
  EXPECT_GE(child->Width(), 0);
  EXPECT_GE(child->Height(), 0);
}

TEST_F(ControlProperties, ScalingToAnotherDensityScalesBoundsFontAndChildren) {
  auto* label = MakeChild<TTestGraphic>(child, 2, 4, 20, 10);
  child->Font()->SetHeight(-12);
  child->Margins()->SetBounds(4, 4, 4, 4);
  // Going from 96 to 144 is a factor of 1.5. The child's 10,10 and 50x50 become 15,15 and 75x75;
  // the label's 2,4 and 20x10 become 3,6 and 30x15; font height -12 becomes -18, which is size 9
  // at 144; and margins of 4 become 6.
  panel->ScaleForPPI(144);
  EXPECT_EQ(panel->CurrentPPI(), 144);
  EXPECT_EQ(child->CurrentPPI(), 144);
  EXPECT_EQ(child->BoundsRect(), TRect(15, 15, 90, 90));
  EXPECT_EQ(label->BoundsRect(), TRect(3, 6, 33, 21));
  EXPECT_EQ(child->Font()->Height(), -18);
  EXPECT_EQ(child->Font()->PixelsPerInch(), 144);
  EXPECT_EQ(child->Font()->Size(), 9);
  EXPECT_EQ(child->Margins()->Left(), 6);
  EXPECT_EQ(child->ScaleValue(10), 15);
  EXPECT_DOUBLE_EQ(child->ScaleFactor(), 1.5);
  // A control made at 96 dpi comes to its new parent's density.
  auto* late = MakeChild(panel, 10, 10, 20, 20);
  EXPECT_EQ(late->CurrentPPI(), 144);
  // The late control was made 20 wide at 96 and is 30 wide at 144.
  EXPECT_EQ(late->Width(), 30);
}

struct TBiDiCase {
  TBiDiMode Mode;
  Cardinal In;
  Cardinal Out;
};
class BiDiFlags : public ControlProperties, public ::testing::WithParamInterface<TBiDiCase> {};

TEST_P(BiDiFlags, DrawTextFlagsFollowTheReadingDirection) {
  // In right-to-left mode, left and right alignment swap and RTL reading is added while centre is
  // unchanged. ReadingOnly and NoAlign add only the reading flag.
  child->SetBiDiMode(GetParam().Mode);
  EXPECT_EQ(child->DrawTextBiDiModeFlags(GetParam().In), GetParam().Out);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, BiDiFlags,
    ::testing::Values(TBiDiCase{bdLeftToRight, DT_LEFT, DT_LEFT}, TBiDiCase{bdLeftToRight, DT_RIGHT, DT_RIGHT},
                      TBiDiCase{bdRightToLeft, DT_LEFT, DT_RIGHT | DT_RTLREADING},
                      TBiDiCase{bdRightToLeft, DT_RIGHT, DT_LEFT | DT_RTLREADING},
                      TBiDiCase{bdRightToLeft, DT_CENTER, DT_CENTER | DT_RTLREADING},
                      TBiDiCase{bdRightToLeftReadingOnly, DT_LEFT, DT_LEFT | DT_RTLREADING},
                      TBiDiCase{bdRightToLeftNoAlign, DT_RIGHT, DT_RIGHT | DT_RTLREADING}));

TEST_F(ControlProperties, ReadingDirectionFlowsDownAndMovesTheScrollBar) {
  // The child, which has ParentBiDiMode, takes the panel's mode, and its window gets the
  // left-scroll-bar extended style.
  panel->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(child->BiDiMode(), bdRightToLeft);
  EXPECT_TRUE(child->ParentBiDiMode());
  EXPECT_NE(GetWindowLong(child->Handle(), GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR, 0);
  EXPECT_TRUE(child->UseRightToLeftAlignment());
  EXPECT_TRUE(child->IsRightToLeft());
}

TEST_F(ControlProperties, ReferencedComponentsClearWhenTheyGo) {
  // The child must drop its references to components when they are freed.
  auto* menu = TComponent::Create(nullptr);
  auto* hint = TComponent::Create(nullptr);
  child->SetPopupMenu(menu);
  child->SetCustomHint(hint);
  EXPECT_EQ(child->PopupMenu(), menu);
  menu->Free();
  hint->Free();
  EXPECT_EQ(child->PopupMenu(), nullptr);
  EXPECT_EQ(child->CustomHint(), nullptr);
}

TEST_F(ControlProperties, StyleSettingsAreKept) {
  child->SetStyleName("Obsidian");
  child->SetStyleElements({seFont});
  EXPECT_EQ(child->StyleName(), "Obsidian");
  EXPECT_EQ(child->StyleElements(), TStyleElements{seFont});
  child->SetStyleName("Windows");  // the system style is no custom style
  EXPECT_FALSE(child->IsCustomStyleActive());
}

TEST_F(ControlProperties, ParentChainAndClientGeometry) {
  // The window and the panel sit at the screen origin, so the child's client point 1,2 is 11,12
  // both on screen and in the window. A bad index throws EListError, and parenting the panel to
  // itself or to its own child throws EInvalidOperation.
  EXPECT_EQ(GetParentForm(child), window);
  EXPECT_EQ(FindControl(child->Handle()), child);
  EXPECT_EQ(child->ClientToScreen(TPoint(1, 2)), TPoint(11, 12));
  EXPECT_EQ(child->ClientToParent(TPoint(1, 2), window), TPoint(11, 12));
  EXPECT_EQ(panel->ControlCount(), 1);
  EXPECT_EQ(panel->Controls(0), child);
  EXPECT_THROW(panel->Controls(1), EListError);
  EXPECT_THROW(panel->SetParent(child), EInvalidOperation);
  EXPECT_THROW(panel->SetParent(panel), EInvalidOperation);
  // The child has no border here, so its client width equals its width.
  child->SetClientWidth(70);
  EXPECT_EQ(child->Width(), 70);
}

TEST_F(ControlProperties, RecreatingTheWindowKeepsTheControlsState) {
  child->SetText("kept");
  child->SetFocus();
  const HWND old = child->Handle();
  // Changing the border style recreates the window under a new handle, and the text and focus
  // carry over. The client edge takes 2 on each side, so a width of 50 becomes a client width of
  // 46.
  child->SetBorderStyle(bsSingle);
  EXPECT_NE(child->Handle(), old);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_NE(GetWindowLong(child->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(child->Text(), "kept");
  EXPECT_EQ(GetWindowText(child->Handle()), "kept");
  EXPECT_TRUE(child->Focused());
  EXPECT_EQ(child->ClientWidth(), 46);
  // A text the window took on its own, past the control, is what the control keeps.
  DefWindowProc(child->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed"));
  child->SetBorderStyle(bsNone);
  EXPECT_EQ(child->Text(), "typed");
  EXPECT_EQ(GetWindowText(child->Handle()), "typed");
}

TEST_F(ControlProperties, PublishedPropertiesReadAndWriteByName) {
  // A dotted name reaches a property of a nested object, and the Cursor value maps back to its
  // identifier.
  SetOrdProp(child, "Left", 33);
  EXPECT_EQ(child->Left(), 33);
  SetOrdProp(child, "Margins.Left", 9);
  EXPECT_EQ(child->Margins()->Left(), 9);
  SetOrdProp(child, "Cursor", crHandPoint);
  EXPECT_EQ(child->Cursor(), crHandPoint);
  String ident;
  EXPECT_TRUE(IntToIdentOf(GetPropInfo(child, "Cursor")->PropType(), crHandPoint, ident));
  EXPECT_EQ(ident, "crHandPoint");
  EXPECT_EQ(GetEnumProp(child, "HelpType"), "htContext");
  EXPECT_TRUE(IsPublishedProp(child, "Constraints") == false);
}

// A size no control can have is refused with the property named, and the control keeps what it
// had: its bounds, client size, constraints and margins alike. The largest size is taken.
TEST_F(ControlProperties, SizesNoControlCanHaveAreRefusedWithTheirName) {
  struct Case {
    const char* property;
    std::function<void(TControl*, Integer)> write;
    std::function<Integer(TControl*)> read;
  };
  const Case cases[] = {
      {"Width", [](TControl* c, Integer v) { c->SetWidth(v); }, [](TControl* c) { return c->Width(); }},
      {"Height", [](TControl* c, Integer v) { c->SetHeight(v); }, [](TControl* c) { return c->Height(); }},
      {"ClientWidth", [](TControl* c, Integer v) { c->SetClientWidth(v); },
       [](TControl* c) { return c->ClientWidth(); }},
      {"ClientHeight", [](TControl* c, Integer v) { c->SetClientHeight(v); },
       [](TControl* c) { return c->ClientHeight(); }},
      {"MaxWidth", [](TControl* c, Integer v) { c->Constraints()->SetMaxWidth(v); },
       [](TControl* c) { return c->Constraints()->MaxWidth(); }},
      {"MinHeight", [](TControl* c, Integer v) { c->Constraints()->SetMinHeight(v); },
       [](TControl* c) { return c->Constraints()->MinHeight(); }},
      {"Margins.Left", [](TControl* c, Integer v) { c->Margins()->SetLeft(v); },
       [](TControl* c) { return c->Margins()->Left(); }},
      {"Margins.Bottom", [](TControl* c, Integer v) { c->Margins()->SetBounds(3, 3, 3, v); },
       [](TControl* c) { return c->Margins()->Bottom(); }},
  };
  for (const Case& c : cases) {
    // Each setter is tried with -1, MinInt, one above MaxControlExtent, and MaxInt. The message
    // must start with the property's name and the allowed range, and the value read back must be
    // unchanged.
    for (Integer value : {-1, MinInt, MaxControlExtent + 1, MaxInt}) {
      SCOPED_TRACE(String(c.property) + " = " + IntToStr(value));
      const Integer before = c.read(child);
      try {
        c.write(child, value);
        ADD_FAILURE() << "taken as " << c.read(child);
      } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message().rfind(String(c.property) + " must be from 0 to 32767", 0), 0u) << e.Message();
      }
      EXPECT_EQ(c.read(child), before);
    }
  }
  // MaxControlExtent itself is accepted.
  child->SetWidth(MaxControlExtent);
  EXPECT_EQ(child->Width(), MaxControlExtent);
}

// Touch settings are kept and copied; the tablet options come from the parent until the control
// gets its own.
TEST_F(ControlProperties, TouchSettingsAreKeptAndTheTabletOptionsFollowTheParent) {
  EXPECT_EQ(child->Touch()->InteractiveGestures(), TTouchManager::DefaultInteractiveGestures);
  // The panel's tablet options reach the child while the child has ParentTabletOptions. Once the
  // child sets its own, clearing the panel's options no longer reaches it.
  panel->Touch()->SetTabletOptions({toFlicks});
  EXPECT_TRUE(child->Touch()->ParentTabletOptions());
  EXPECT_EQ(child->Touch()->TabletOptions(), TTabletOptions{toFlicks});
  child->Touch()->SetTabletOptions({toPenTapFeedback});
  EXPECT_FALSE(child->Touch()->ParentTabletOptions());
  panel->Touch()->SetTabletOptions({});
  EXPECT_EQ(child->Touch()->TabletOptions(), TTabletOptions{toPenTapFeedback});
  child->Touch()->SetInteractiveGestures({igZoom});
  // SetTouch copies the child's settings into the panel's touch manager, including its gestures
  // and tablet options.
  panel->SetTouch(child->Touch());
  EXPECT_EQ(panel->Touch()->InteractiveGestures(), TInteractiveGestures{igZoom});
  EXPECT_EQ(panel->Touch()->TabletOptions(), TTabletOptions{toPenTapFeedback});
}

}  // namespace uitest
