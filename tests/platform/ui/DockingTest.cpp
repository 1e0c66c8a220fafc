// Floating: a control docks into a window of its own (ManualFloat), is dragged with it, and
// the window goes when its last client does.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"

namespace {
using namespace vcl;
using namespace uitest;

// Each test starts with a 100 x 60 box docked at (10, 10) in a 600 x 400 main window. The box
// drags to dock and floats into a TCustomDockForm.
class Docking : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    main = MakeWindow(0, 0, 600, 400);
    box = MakeChild(main, 10, 10, 100, 60);
    box->SetDragKind(dkDock);
    box->SetFloatingDockSiteClass(TCustomDockForm::StaticClass());
  }
  // Floats the box with its window's client area at (left, top), 120 x 80.
  TWinControl* Float(Integer left = 200, Integer top = 150) {
    // The rectangle is the host's client area. The host's Left and Top equal left and top, and the
    // box fills the whole client area.
    EXPECT_TRUE(box->ManualFloat(TRect(left, top, left + 120, top + 80)));
    return box->HostDockSite();
  }
  // A press on the box that starts a dock drag, as the grid's filler corner does.
  void DragStartsOnPress() {
    // BeginDrag(false) starts the drag on the press but moves nothing until the mouse passes the
    // drag threshold.
    box->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, Integer, Integer) { box->BeginDrag(false); };
  }

  TTestWindow* main = nullptr;
  TTestBox* box = nullptr;
};

TEST_F(Docking, ManualFloatPutsTheControlInANewFloatingWindowOfItsClass) {
  TWinControl* host = Float();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->ClassType(), TCustomDockForm::StaticClass());
  EXPECT_TRUE(box->Floating());
  EXPECT_EQ(box->Parent(), host);
  EXPECT_FALSE(main->ContainsControl(box));
  // The floating window belongs to Application, not to main or to the box.
  EXPECT_EQ(host->Owner(), Application);
  EXPECT_EQ(TPoint(host->Left(), host->Top()), TPoint(200, 150));
  EXPECT_EQ(host->ClientWidth(), 120);
  EXPECT_EQ(host->ClientHeight(), 80);
  EXPECT_EQ(box->BoundsRect(), TRect(0, 0, 120, 80));
  EXPECT_TRUE(host->Visible()) << "the window of a visible control is shown";
  EXPECT_EQ(host->DockClientCount(), 1);
  EXPECT_EQ(host->DockClients(0), box);
  EXPECT_THROW(host->DockClients(1), EListError);

  // Floating again moves and sizes the same window.
  EXPECT_TRUE(box->ManualFloat(TRect(50, 60, 250, 160)));
  EXPECT_EQ(box->HostDockSite(), host);
  EXPECT_EQ(TPoint(host->Left(), host->Top()), TPoint(50, 60));
  EXPECT_EQ(host->ClientWidth(), 200);
  EXPECT_EQ(host->ClientHeight(), 100);
}

TEST_F(Docking, AControlWithoutAFloatingDockSiteClassStaysWhereItIs) {
  box->SetFloatingDockSiteClass(nullptr);
  EXPECT_FALSE(box->ManualFloat(TRect(200, 150, 320, 230)));
  box->SetFloatingDockSiteClass(TTestBox::StaticClass());  // its own class floats nowhere
  EXPECT_FALSE(box->ManualFloat(TRect(200, 150, 320, 230)));
  EXPECT_EQ(box->Parent(), main);
  EXPECT_EQ(box->HostDockSite(), nullptr);
  EXPECT_FALSE(box->Floating());
}

TEST_F(Docking, AHiddenControlFloatsInAHiddenWindowThatIsShownLater) {
  box->Hide();
  TWinControl* host = Float();
  EXPECT_FALSE(host->Visible());
  box->Show();
  // Showing the box does not show its hidden host; the host has to be shown itself.
  static_cast<TCustomForm*>(host)->Show();
  Pump();
  EXPECT_TRUE(host->Showing());
  EXPECT_TRUE(box->Showing());
}

TEST_F(Docking, ClosingTheWindowHidesItAndTheClientStaysDockedToBeShownAgain) {
  auto* host = static_cast<TCustomForm*>(Float());
  Pump();
  // Close only hides the host, so the box stays docked in it and appears again with it.
  host->Close();
  Pump();
  EXPECT_FALSE(host->Visible());
  EXPECT_EQ(box->HostDockSite(), host);
  host->Show();
  Pump();
  EXPECT_TRUE(box->Showing());
}

TEST_F(Docking, TheWindowGoesWhenItsLastClientIsFreedOrLeaves) {
  // One pass frees the box and one moves it back into main. Either way the host is left empty.
  for (bool freeIt : {true, false}) {
    TWinControl* host = Float();
    auto hostAlive = host->AliveToken();
    if (freeIt) {
      Forget(box);
      box->Free();
      box = nullptr;
    } else {
      box->SetParent(main);
      EXPECT_EQ(box->HostDockSite(), nullptr) << "moved out of its window";
      EXPECT_FALSE(box->Floating());
    }
    EXPECT_FALSE(host->Visible()) << "an empty window is hidden at once";
    // The host is freed only after the pending messages run, so the token is still set until Pump.
    EXPECT_TRUE(*hostAlive) << "and freed after the current message";
    Pump();
    EXPECT_FALSE(*hostAlive) << (freeIt ? "client freed" : "client left");
    // The first pass freed the box, so it is rebuilt as in SetUp and the second pass has a client
    // to float.
    if (!box) {
      box = MakeChild(main, 10, 10, 100, 60);
      box->SetDragKind(dkDock);
      box->SetFloatingDockSiteClass(TCustomDockForm::StaticClass());
    }
  }
}

TEST_F(Docking, FreeingTheFloatingWindowFreesItsClient) {
  TWinControl* host = Float();
  auto boxAlive = box->AliveToken();
  Forget(box);
  // Freeing the host frees the box too, which is why the fixture stops tracking it and drops its
  // pointer.
  host->Free();
  EXPECT_FALSE(*boxAlive);
  box = nullptr;
}

TEST_F(Docking, DraggingAFloatingControlPastTheThresholdTakesItsWindowAlong) {
  TWinControl* host = Float();
  Pump();
  DragStartsOnPress();
  Integer starts = 0;
  std::vector<TObject*> ends;
  box->OnStartDock = [&](TObject*, TDragDockObject*&) { ++starts; };
  box->OnEndDock = [&](TObject*, TObject* target, Integer, Integer) { ends.push_back(target); };
  const TPoint grip = box->ClientToScreen(TPoint(5, 5));
  Input.MoveTo(grip);
  Input.Press();
  EXPECT_EQ(starts, 1);
  Input.MoveTo(grip + TPoint(3, 2));  // within the drag threshold: nothing moves yet
  EXPECT_EQ(TPoint(host->Left(), host->Top()), TPoint(200, 150));
  Input.MoveTo(grip + TPoint(40, 30));
  // The host moves by the mouse's offset from the press point, not from where the threshold was
  // crossed: (40, 30) takes it from (200, 150) to (240, 180), and (-100, 60) then takes it to
  // (100, 210).
  EXPECT_EQ(TPoint(host->Left(), host->Top()), TPoint(240, 180));
  Input.MoveTo(grip + TPoint(-100, 60));
  EXPECT_EQ(TPoint(host->Left(), host->Top()), TPoint(100, 210));
  Input.Release();
  EXPECT_EQ(TPoint(host->Left(), host->Top()), TPoint(100, 210)) << "dropped: the window stays";
  EXPECT_EQ(box->HostDockSite(), host);
  EXPECT_EQ(box->ClientToScreen(TPoint(5, 5)), grip + TPoint(-100, 60)) << "the grip stays under the mouse";
  // OnEndDock fires once with a null target: the box was dropped on no dock site and stays
  // floating.
  EXPECT_EQ(ends, std::vector<TObject*>{nullptr});
  EXPECT_FALSE(DragPending());
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(Docking, ACancelledDragPutsTheWindowBack) {
  TWinControl* host = Float();
  Pump();
  DragStartsOnPress();
  const TPoint grip = box->ClientToScreen(TPoint(5, 5));
  Input.MoveTo(grip);
  Input.Press();
  Input.MoveTo(grip + TPoint(50, 50));
  EXPECT_EQ(TPoint(host->Left(), host->Top()), TPoint(250, 200));
  CancelDrag();
  // Cancelling returns the host from (250, 200) to where the drag began.
  EXPECT_EQ(TPoint(host->Left(), host->Top()), TPoint(200, 150));
  Input.Release();
}

TEST_F(Docking, APressWithoutMovingMovesNothing) {
  TWinControl* host = Float();
  Pump();
  DragStartsOnPress();
  // A press and release without motion never passes the threshold, so no drag is left pending.
  Input.Click(box, TPoint(5, 5));
  EXPECT_EQ(TPoint(host->Left(), host->Top()), TPoint(200, 150));
  EXPECT_FALSE(DragPending());
}

TEST_F(Docking, ADockedControlDraggedAndDroppedFloatsWhereItWasDropped) {
  DragStartsOnPress();
  Pump();
  const TPoint corner = box->ClientToScreen(TPoint(0, 0));
  Input.MoveTo(corner + TPoint(5, 5));
  Input.Press();
  Input.MoveTo(corner + TPoint(305, 205));
  // While a docked control is being dragged, only the drop changes its parent.
  EXPECT_EQ(box->Parent(), main) << "a docked control floats only when dropped";
  Input.Release();
  ASSERT_TRUE(box->Floating());
  TWinControl* host = box->HostDockSite();
  // The new host is placed so the box's corner moves by the mouse's (300, 200), and its client
  // area takes the box's own 100 x 60.
  EXPECT_EQ(TPoint(host->Left(), host->Top()), corner + TPoint(300, 200));
  EXPECT_EQ(host->ClientWidth(), 100);
  EXPECT_EQ(host->ClientHeight(), 60);
}

}  // namespace
