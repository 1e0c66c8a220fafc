// Invalidation and mouse enter/leave notices between a control and its parents.
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

namespace {

// One recorded notice: the control's name, the message, and the parameter the message carried.
struct TNotice {
  String Who;
  Cardinal Msg;
  LPARAM Param;  // wParam for CM_INVALIDATE, lParam for the mouse notices
  bool operator==(const TNotice&) const = default;
};
// The fixture points this at its own list for the duration of each test. The spies record only
// while it is non-null, so notices sent outside a test are ignored.
std::vector<TNotice>* Notices = nullptr;

// A container that records CM_INVALIDATE, CM_MOUSEENTER and CM_MOUSELEAVE.
class TSpyPanel : public TCustomControl {
  VCL_CLASS(TSpyPanel, TCustomControl)
 public:
  explicit TSpyPanel(TComponent* owner) : TCustomControl(owner) {
    SetControlStyle(ControlStyle() + csAcceptsControls);
  }

 protected:
  VCL_MESSAGE(CM_INVALIDATE, CMInvalidate, TCMInvalidate)
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
};
// The spy records first and then calls Inherited, so it adds logging without changing the
// control's own handling.
void TSpyPanel::CMInvalidate(TCMInvalidate& m) {
  if (Notices) Notices->push_back({Name(), m.Msg, static_cast<LPARAM>(m.WParam)});
  Inherited(m);
}
void TSpyPanel::CMMouseEnter(TCMMouseEnter& m) {
  if (Notices) Notices->push_back({Name(), m.Msg, m.LParam});
  Inherited(m);
}
void TSpyPanel::CMMouseLeave(TCMMouseLeave& m) {
  if (Notices) Notices->push_back({Name(), m.Msg, m.LParam});
  Inherited(m);
}

// The windowless counterpart of the spy panel, with the same three recorders.
class TSpyGraphic : public TTestGraphic {
  VCL_CLASS(TSpyGraphic, TTestGraphic)
 public:
  using TTestGraphic::TTestGraphic;

 protected:
  VCL_MESSAGE(CM_INVALIDATE, CMInvalidate, TCMInvalidate)
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
};
void TSpyGraphic::CMInvalidate(TCMInvalidate& m) {
  if (Notices) Notices->push_back({Name(), m.Msg, static_cast<LPARAM>(m.WParam)});
  Inherited(m);
}
void TSpyGraphic::CMMouseEnter(TCMMouseEnter& m) {
  if (Notices) Notices->push_back({Name(), m.Msg, m.LParam});
  Inherited(m);
}
void TSpyGraphic::CMMouseLeave(TCMMouseLeave& m) {
  if (Notices) Notices->push_back({Name(), m.Msg, m.LParam});
  Inherited(m);
}

}  // namespace

// outer (window client) > panel (10,10 200x150) > inner (20,20 80x60) and dot (120,20 40x40)
class ControlNotices : public DesktopTest {
 protected:
  // Notices is set before the controls are made, and the list is emptied after the pump, so every
  // test starts with no recorded notices.
  void SetUp() override {
    DesktopTest::SetUp();
    Notices = &FNotices;
    window = MakeWindow(100, 100, 300, 250);
    panel = MakeChild<TSpyPanel>(window, 10, 10, 200, 150);
    panel->SetName("panel");
    inner = MakeChild<TSpyPanel>(panel, 20, 20, 80, 60);
    inner->SetName("inner");
    dot = MakeChild<TSpyGraphic>(panel, 120, 20, 40, 40);
    dot->SetName("dot");
    Pump();
    FNotices.clear();
  }
  void TearDown() override {
    Notices = nullptr;
    DesktopTest::TearDown();
  }
  // Mouse notices carry a control as their lParam, and P turns a control into that value; nullptr
  // gives 0.
  LPARAM P(TControl* c) { return reinterpret_cast<LPARAM>(c); }
  // Returns the point 5,5 inside the control's client area, in screen coordinates.
  TPoint At(TControl* c) { return c->ClientToScreen(TPoint(5, 5)); }

  std::vector<TNotice> FNotices;
  TTestWindow* window = nullptr;
  TSpyPanel* panel = nullptr;
  TSpyPanel* inner = nullptr;
  TSpyGraphic* dot = nullptr;
};

TEST_F(ControlNotices, InvalidateTellsTheControlWithZeroAndItsParentsWithNonZero) {
  Desktop().ClearInvalidationLog();
  inner->Invalidate();
  // The control itself gets CM_INVALIDATE with wParam 0, and its parent panel gets it with wParam
  // 1.
  EXPECT_EQ(FNotices, (std::vector<TNotice>{{"inner", CM_INVALIDATE, 0}, {"panel", CM_INVALIDATE, 1}}));
  // Only the control itself repaints; the parent was told, not invalidated.
  const auto log = Desktop().InvalidationLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Window, inner->Handle());
  EXPECT_EQ(log[0].Kind, ikInvalidate);
  // The only invalidation is inner's own client rect of 80x60, in inner's own coordinates.
  EXPECT_EQ(log[0].Rect, TRect(0, 0, 80, 60));
}

TEST_F(ControlNotices, InvalidateOfAGraphicControlRepaintsItsAreaInTheParent) {
  Desktop().ClearInvalidationLog();
  dot->Invalidate();
  EXPECT_EQ(FNotices, (std::vector<TNotice>{{"dot", CM_INVALIDATE, 0}, {"panel", CM_INVALIDATE, 1}}));
  const auto log = Desktop().InvalidationLog();
  ASSERT_EQ(log.size(), 1u);
  // A graphic control has no window, so the panel's window is invalidated over dot's bounds,
  // 120,20 to 160,60.
  EXPECT_EQ(log[0].Window, panel->Handle());
  EXPECT_EQ(log[0].Rect, dot->BoundsRect());
}

TEST_F(ControlNotices, ChildNoticeDoesNotRepaintTheParent) {
  Desktop().ClearInvalidationLog();
  // Sending the parent's form of the notice directly shows that wParam 1 only informs the panel
  // and never invalidates it.
  panel->Perform(CM_INVALIDATE, 1, 0);
  EXPECT_TRUE(Desktop().InvalidationLog().empty());
}

struct TMouseStep {
  const char* Target;  // where the mouse goes
  std::vector<std::tuple<const char*, Cardinal, const char*>> Expected;  // who, msg, lParam names
};

TEST_F(ControlNotices, MouseEnterAndLeaveNameTheControlAndReachTheParent) {
  // Each step moves the mouse and lists the notices expected, in order. The control the mouse
  // leaves gets a leave, and its parent gets a leave naming it; then the control the mouse enters
  // gets an enter, and its parent gets an enter naming it. A control's own notices carry 0.
  const TMouseStep steps[] = {
      {"panel", {{"panel", CM_MOUSEENTER, nullptr}}},
      {"inner",
       {{"panel", CM_MOUSELEAVE, nullptr}, {"inner", CM_MOUSEENTER, nullptr}, {"panel", CM_MOUSEENTER, "inner"}}},
      {"dot",
       {{"inner", CM_MOUSELEAVE, nullptr}, {"panel", CM_MOUSELEAVE, "inner"}, {"dot", CM_MOUSEENTER, nullptr},
        {"panel", CM_MOUSEENTER, "dot"}}},
      {"panel", {{"dot", CM_MOUSELEAVE, nullptr}, {"panel", CM_MOUSELEAVE, "dot"}, {"panel", CM_MOUSEENTER, nullptr}}},
  };
  auto byName = [&](const char* n) -> TControl* {
    if (!n) return nullptr;
    const String s = n;
    return s == "panel" ? static_cast<TControl*>(panel) : s == "inner" ? static_cast<TControl*>(inner) : dot;
  };
  for (const auto& step : steps) {
    FNotices.clear();
    TControl* target = byName(step.Target);
    // The point 180,120 in the panel lies outside inner (20..100, 20..80) and dot (120..160,
    // 20..60), so the mouse rests on the panel itself.
    Input.MoveTo(target == panel ? panel->ClientToScreen(TPoint(180, 120)) : At(target));
    std::vector<TNotice> expected;
    for (const auto& [who, msg, param] : step.Expected) expected.push_back({who, msg, P(byName(param))});
    EXPECT_EQ(FNotices, expected) << "moving to " << step.Target;
  }
}

TEST_F(ControlNotices, OnlyTheControlItselfFiresItsEnterAndLeaveEvents) {
  std::vector<String> events;
  panel->OnMouseEnter = [&](TObject*) { events.push_back("panel enter"); };
  panel->OnMouseLeave = [&](TObject*) { events.push_back("panel leave"); };
  inner->OnMouseEnter = [&](TObject*) { events.push_back("inner enter"); };
  inner->OnMouseLeave = [&](TObject*) { events.push_back("inner leave"); };
  Input.MoveTo(At(inner));
  Input.MoveTo(panel->ClientToScreen(TPoint(180, 120)));
  // A notice naming a child does not fire the parent's events: entering inner fires only inner's,
  // and panel enter fires only when the mouse comes back onto the panel itself.
  EXPECT_EQ(events, (std::vector<String>{"inner enter", "inner leave", "panel enter"}));
}

TEST_F(ControlNotices, FreeingTheControlUnderTheMouseSendsNothingToIt) {
  Input.MoveTo(At(dot));
  FNotices.clear();
  // After dot is freed, moving the mouse off its former area sends no leave to dot and no leave
  // naming it to the panel; only the panel's own enter arrives.
  dot->Free();
  dot = nullptr;
  Input.MoveTo(panel->ClientToScreen(TPoint(180, 120)));
  EXPECT_EQ(FNotices, (std::vector<TNotice>{{"panel", CM_MOUSEENTER, 0}}));
}

}  // namespace uitest
