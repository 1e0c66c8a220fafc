// The form surface worked by mouse and keys: placing from the palette, selecting, moving and
// resizing on the grid, deleting with its notices, copying and pasting, walking with Tab.
#include <gtest/gtest.h>

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/ide/DesignIntf.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/Shape.h"
#include "platform/ui/Keys.h"
#include "ide/SurfaceMarks.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

// Writes down the notices the host's designer sends.
class TNoticeLog : public IDesignNotification {
 public:
  TNoticeLog() { RegisterDesignNotification(this); }
  ~TNoticeLog() override { UnregisterDesignNotification(this); }
  void ItemDeleted(IDesigner*, TPersistent* item) override {
    if (auto* c = dynamic_cast<TComponent*>(item)) Log.push_back("deleted " + c->Name());
  }
  void ItemInserted(IDesigner*, TPersistent* item) override {
    if (auto* c = dynamic_cast<TComponent*>(item)) Log.push_back("inserted " + c->Name());
  }
  std::vector<String> Log;
};

TEST_F(HostTest, PlacesComponentsWithUniqueNamesOnTheGrid) {
  TNoticeLog notices;
  TComponent* b1 = Place(TPanel::StaticClass(), TPoint(43, 37));
  TComponent* b2 = Place(TPanel::StaticClass(), TPoint(100, 120));
  TComponent* ds = Place(TDataSource::StaticClass(), TPoint(300, 200));
  ASSERT_NE(b1, nullptr);
  ASSERT_NE(b2, nullptr);
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(b1->Name(), "Panel1");
  EXPECT_EQ(b2->Name(), "Panel2");
  EXPECT_EQ(ds->Name(), "DataSource1");
  // The click point snaps to the 8-pixel grid; the control lands on the form.
  auto* button = static_cast<TPanel*>(b1);
  EXPECT_EQ(button->Parent(), Form());
  EXPECT_EQ(button->BoundsRect().TopLeft(), TPoint(40, 40));
  EXPECT_TRUE(button->ComponentState().Contains(csDesigning));
  // A non-visual component stands as an icon where it was placed.
  EXPECT_EQ(Surface()->IconPosition(ds), TPoint(304, 200));
  EXPECT_EQ(Surface()->ComponentAt(TPoint(310, 210)), ds);
  EXPECT_EQ(notices.Log, (std::vector<String>{"inserted Panel1", "inserted Panel2", "inserted DataSource1"}));
  EXPECT_TRUE(Surface()->IsModified());
  // The palette lets go of the class once placed: the next click selects.
  EXPECT_EQ(Surface()->PlacingClass(), nullptr);
  ClickComponent(b1);
  EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{b1}));
  EXPECT_EQ(Form()->ComponentCount() - 1, 3);  // less the designer's own watcher
}

TEST_F(HostTest, ClicksShiftClicksAndTheRubberBandSelect) {
  TComponent* b1 = Place(TPanel::StaticClass(), TPoint(40, 40));
  TComponent* b2 = Place(TPanel::StaticClass(), TPoint(40, 120));
  TComponent* b3 = Place(TPanel::StaticClass(), TPoint(240, 240));
  ClickComponent(b1);
  ClickComponent(b2, {ssShift});
  EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{b1, b2}));
  // Several selected: the inspector shows what they share, with no handles.
  EXPECT_GE(Inspector()->FindRow("Left"), 0);
  EXPECT_TRUE(Surface()->HandleRects().empty());
  // A click on the empty form selects the form; a band over two buttons selects both.
  Input.Click(Form(), TPoint(400, 20));
  Input.Wait(600);
  EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{Form()}));
  Input.Drag(Form()->ClientToScreen(TPoint(20, 20)), Form()->ClientToScreen(TPoint(60, 130)));
  EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{b1, b2}));
  // Tab walks the components in order, Shift+Tab back.
  Input.Click(Form(), TPoint(400, 20));
  Input.Wait(600);
  ClickComponent(b2);
  Input.Key(VK_TAB);
  EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{b3}));
  Input.Key(VK_TAB, {ssShift});
  EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{b2}));
}

TEST_F(HostTest, EverySelectedControlShowsMarksGreyButTheFirst) {
  TComponent* first = Place(TPanel::StaticClass(), TPoint(40, 40));
  TComponent* second = Place(TPanel::StaticClass(), TPoint(240, 160));
  auto colourAt = [this](TPoint formPoint) {
    Input.Pump();
    return Desktop().PixelAt(Form()->ClientToScreen(formPoint));
  };
  auto centre = [](const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); };
  // Selected by Shift+click, and by the rubber band: a mark on each corner of both.
  for (const bool band : {false, true}) {
    SCOPED_TRACE(band ? "band" : "shift+click");
    if (band) {
      Input.Click(Form(), TPoint(400, 300));
      Input.Wait(600);
      Input.Drag(Form()->ClientToScreen(TPoint(20, 20)), Form()->ClientToScreen(TPoint(260, 180)));
    } else {
      ClickComponent(first);
      ClickComponent(second, {ssShift});
    }
    ASSERT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{first, second}));
    const auto marks = Surface()->SelectionMarks();
    ASSERT_EQ(marks.size(), 8u);
    for (size_t i = 0; i < marks.size(); ++i) {
      TControl* control = static_cast<TControl*>(i < 4 ? first : second);
      const TRect r = control->BoundsRect();
      const TRect mark = marks[i].Rect;
      const TPoint at = centre(mark);
      // Just outside the control's corners, the first control's black, the second's grey.
      EXPECT_TRUE((mark.Right == r.Left || mark.Left == r.Right) && (mark.Bottom == r.Top || mark.Top == r.Bottom))
          << i;
      EXPECT_EQ(marks[i].Grey, i >= 4) << i;
      EXPECT_EQ(colourAt(at), ColorToRGB(i < 4 ? clBlack : clGray)) << i;
    }
  }
  // One selected again: its eight black handles, and the other's marks are gone.
  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  ClickComponent(second);
  ASSERT_EQ(Surface()->SelectedComponents(), std::vector<TComponent*>{second});
  const auto handles = Surface()->SelectionMarks();
  ASSERT_EQ(handles.size(), 8u);
  for (const auto& mark : handles) EXPECT_EQ(colourAt(centre(mark.Rect)), ColorToRGB(clBlack));
  const TPoint outside(static_cast<TControl*>(first)->Left() - 2, static_cast<TControl*>(first)->Top() - 2);
  EXPECT_EQ(colourAt(outside), ColorToRGB(clBtnFace));
}

TEST_F(HostTest, DraggingMovesOnTheGridAndTheHandlesResize) {
  auto* button = static_cast<TControl*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  const Integer width = button->Width(), height = button->Height();
  // The drag does not operate the button: it moves it, snapped to the grid.
  const TPoint centre = CentreOf(button);
  Input.Drag(Form()->ClientToScreen(centre), Form()->ClientToScreen(TPoint(centre.X + 21, centre.Y + 13)));
  EXPECT_EQ(button->BoundsRect(), TRect(64, 56, 64 + width, 56 + height));
  // The bottom-right handle (the fifth, clockwise from the top-left) sizes it.
  const auto handles = Surface()->HandleRects();
  ASSERT_EQ(handles.size(), 8u);
  const TPoint grip((handles[4].Left + handles[4].Right) / 2, (handles[4].Top + handles[4].Bottom) / 2);
  Input.Drag(Form()->ClientToScreen(grip), Form()->ClientToScreen(TPoint(grip.X + 30, grip.Y + 20)));
  EXPECT_EQ(button->Left(), 64);
  EXPECT_EQ(button->Top(), 56);
  EXPECT_EQ(button->BoundsRect().Right % cDesignGrid, 0);
  EXPECT_EQ(button->BoundsRect().Bottom % cDesignGrid, 0);
  EXPECT_GT(button->Width(), width);
  // The arrows move by one pixel.
  Input.Key(VK_RIGHT);
  Input.Key(VK_DOWN);
  EXPECT_EQ(button->BoundsRect().TopLeft(), TPoint(65, 57));
  // Handles follow the control.
  EXPECT_EQ(Surface()->HandleRects()[0].Right, 65);
  // Shift and the arrows size it from its bottom-right corner, by one pixel.
  const TRect before = button->BoundsRect();
  Input.Key(VK_RIGHT, {ssShift});
  Input.Key(VK_UP, {ssShift});
  EXPECT_EQ(button->BoundsRect(), TRect(before.Left, before.Top, before.Right + 1, before.Bottom - 1));
  EXPECT_EQ(Surface()->HandleRects()[4].Left, before.Right + 1);
}

// The marks of a selected control stand outside it, hiding nothing of it: a small label keeps
// its first and last letters in sight, alone or selected with another.
TEST_F(HostTest, SelectionMarksHideNothingOfTheControl) {
  auto* label = static_cast<TLabel*>(Place(TLabel::StaticClass(), TPoint(40, 40)));
  auto* panel = static_cast<TControl*>(Place(TPanel::StaticClass(), TPoint(40, 120)));
  ASSERT_TRUE(label && panel);
  ClickComponent(label);
  TypeValue("Caption", "Id");
  Input.Pump();
  for (const bool both : {false, true}) {
    SCOPED_TRACE(both ? "with the panel" : "alone");
    if (both) ClickComponent(panel, {ssShift});
    const auto marks = Surface()->SelectionMarks();
    ASSERT_EQ(marks.size(), 8u);
    for (const auto& mark : marks) {
      TRect overlap;
      for (TControl* control : {static_cast<TControl*>(label), panel})
        EXPECT_FALSE(IntersectRect(overlap, mark.Rect, control->BoundsRect())) << control->Name();
    }
  }
}

// A data navigator on the surface shows the buttons the program shows, pixel for pixel: the two
// cached-update buttons it leaves out are drawn nowhere, not over its last buttons either.
TEST_F(HostTest, ADataNavigatorShowsTheButtonsTheProgramShows) {
  auto* navigator = dynamic_cast<TDBNavigator*>(Place(TDBNavigator::StaticClass(), TPoint(16, 16)));
  ASSERT_NE(navigator, nullptr);
  // Nothing selected: no marks beside it.
  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  ASSERT_TRUE(Surface()->SelectedComponents().empty() ||
              Surface()->SelectedComponents() == std::vector<TComponent*>{Form()});
  auto* program = CreateNew<TForm>(nullptr);
  auto freeProgram = Finally([program] { program->Free(); });
  const TPoint at = navigator->ClientToScreen(TPoint(0, 0));
  program->SetBounds(at.X, at.Y + 100, navigator->Width() + 40, navigator->Height() + 60);
  auto* shown = TDBNavigator::Create(program);
  shown->SetParent(program);
  shown->SetBounds(8, 8, navigator->Width(), navigator->Height());
  program->Show();
  Input.Pump();
  Integer differing = 0;
  for (Integer y = 0; y < navigator->Height(); ++y)
    for (Integer x = 0; x < navigator->Width(); ++x)
      if (Desktop().PixelAt(navigator->ClientToScreen(TPoint(x, y))) != Desktop().PixelAt(shown->ClientToScreen(TPoint(x, y))))
        ++differing;
  EXPECT_EQ(differing, 0);
}

// A handle sizes on the grid that moves use, the grid of the control's parent: in a panel whose
// inside does not start on the form's grid, the edge the handle moves lands on the panel's.
TEST_F(HostTest, HandlesSizeOnTheGridMovesUse) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(panel, nullptr);
  panel->SetBounds(43, 37, 300, 200);
  Input.Pump();
  auto* inner = static_cast<TControl*>(Place(TPanel::StaticClass(), TPoint(80, 80)));
  ASSERT_NE(inner, nullptr);
  ASSERT_EQ(inner->Parent(), panel);
  // Moved by the mouse: on the panel's grid.
  const TPoint centre = CentreOf(inner);
  Input.Drag(Form()->ClientToScreen(centre), Form()->ClientToScreen(TPoint(centre.X + 13, centre.Y + 11)));
  EXPECT_EQ(inner->Left() % cDesignGrid, 0);
  EXPECT_EQ(inner->Top() % cDesignGrid, 0);
  const TRect moved = inner->BoundsRect();
  // Sized by the bottom-right handle: its right and bottom edges on the same grid.
  const TRect handle = Surface()->HandleRects().at(4);
  const TPoint grip((handle.Left + handle.Right) / 2, (handle.Top + handle.Bottom) / 2);
  Input.Drag(Form()->ClientToScreen(grip), Form()->ClientToScreen(TPoint(grip.X + 29, grip.Y + 19)));
  EXPECT_EQ(inner->BoundsRect().TopLeft(), moved.TopLeft());
  EXPECT_EQ(inner->BoundsRect().Right % cDesignGrid, 0);
  EXPECT_EQ(inner->BoundsRect().Bottom % cDesignGrid, 0);
  EXPECT_GT(inner->Width(), moved.Width());
  // Sized by the top-left handle: its left and top edges too.
  const TRect sized = inner->BoundsRect();
  const TRect first = Surface()->HandleRects().at(0);
  const TPoint corner((first.Left + first.Right) / 2, (first.Top + first.Bottom) / 2);
  Input.Drag(Form()->ClientToScreen(corner), Form()->ClientToScreen(TPoint(corner.X - 21, corner.Y - 11)));
  EXPECT_EQ(inner->Left() % cDesignGrid, 0);
  EXPECT_EQ(inner->Top() % cDesignGrid, 0);
  EXPECT_EQ(inner->BoundsRect().BottomRight(), sized.BottomRight());
  // A press on a handle that does not move sizes nothing.
  const TRect still = inner->BoundsRect();
  const TRect side = Surface()->HandleRects().at(3);
  Input.Click(Form(), TPoint((side.Left + side.Right) / 2, (side.Top + side.Bottom) / 2));
  Input.Wait(600);
  EXPECT_EQ(inner->BoundsRect(), still);
}

TEST_F(HostTest, ALabelDraggedUnderAPanelIsDraggedOutAgain) {
  auto* panel = static_cast<TControl*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  auto* label = static_cast<TControl*>(Place(TLabel::StaticClass(), TPoint(40, 200)));
  ASSERT_TRUE(panel && label);
  // Dragged onto the panel, the label lies under it: a click there is the panel's.
  const TPoint at = CentreOf(label);
  Input.Drag(Form()->ClientToScreen(at), Form()->ClientToScreen(TPoint(at.X + 16, at.Y - 152)));
  ASSERT_EQ(label->Parent(), Form());
  ASSERT_TRUE(panel->BoundsRect().Contains(CentreOf(label)));
  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  ClickComponent(label);
  EXPECT_EQ(Surface()->SelectedComponents(), std::vector<TComponent*>{panel});
  // Chosen by name, it is dragged from where it lies; the panel stays.
  ASSERT_TRUE(Host->Chooser()->ChooseName("Label1"));
  const TRect panelBefore = panel->BoundsRect();
  const TPoint hidden = CentreOf(label);
  Input.Drag(Form()->ClientToScreen(hidden), Form()->ClientToScreen(TPoint(hidden.X, hidden.Y + 160)));
  EXPECT_EQ(panel->BoundsRect(), panelBefore);
  EXPECT_FALSE(panel->BoundsRect().Contains(CentreOf(label)));
  EXPECT_EQ(Surface()->SelectedComponents(), std::vector<TComponent*>{label});
  // A click on the panel still selects the panel.
  ClickComponent(panel);
  EXPECT_EQ(Surface()->SelectedComponents(), std::vector<TComponent*>{panel});
}

TEST_F(HostTest, DeleteRemovesTheSelectionWithItsNotices) {
  TComponent* panel = Place(TPanel::StaticClass(), TPoint(40, 40));
  TComponent* inner = Place(TShape::StaticClass(), TPoint(56, 56));
  TComponent* ds = Place(TDataSource::StaticClass(), TPoint(300, 200));
  ASSERT_EQ(static_cast<TControl*>(inner)->Parent(), panel);  // placed inside the container
  TNoticeLog notices;
  ClickComponent(ds);
  ClickComponent(panel, {ssShift});
  Input.Key(VK_DELETE);
  // The panel takes what is inside it along; each one is announced while still whole.
  EXPECT_EQ(Surface()->DesignedComponents(), std::vector<TComponent*>{});
  ASSERT_EQ(notices.Log.size(), 3u);
  EXPECT_NE(std::find(notices.Log.begin(), notices.Log.end(), "deleted DataSource1"), notices.Log.end());
  EXPECT_NE(std::find(notices.Log.begin(), notices.Log.end(), "deleted Shape1"), notices.Log.end());
  EXPECT_NE(std::find(notices.Log.begin(), notices.Log.end(), "deleted Panel1"), notices.Log.end());
  EXPECT_EQ(Surface()->ComponentAt(TPoint(310, 210)), Form());
}

TEST_F(HostTest, CopyAndPasteMakeRenamedCopiesKeepingReferences) {
  TComponent* cds = Place(TClientDataSet::StaticClass(), TPoint(300, 200));
  auto* ds = static_cast<TDataSource*>(Place(TDataSource::StaticClass(), TPoint(380, 200)));
  ds->SetDataSet(static_cast<TDataSet*>(cds));
  auto* button = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  button->SetCaption("Press");
  ClickComponent(ds);
  ClickComponent(button, {ssShift});
  Input.Key('C', {ssCtrl});
  Input.Key('V', {ssCtrl});
  auto* button2 = dynamic_cast<TPanel*>(Form()->FindComponent("Panel2"));
  auto* ds2 = dynamic_cast<TDataSource*>(Form()->FindComponent("DataSource2"));
  ASSERT_NE(button2, nullptr);
  ASSERT_NE(ds2, nullptr);
  EXPECT_EQ(button2->Caption(), "Press");
  EXPECT_EQ(button2->Parent(), Form());
  EXPECT_EQ(button2->Left(), button->Left() + cDesignGrid);
  // The copy's reference finds the form's dataset.
  EXPECT_EQ(ds2->DataSet(), cds);
  EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{ds2, button2}));
  // With a container selected, the copy goes into it.
  auto* box = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(200, 200)));
  box->SetBounds(200, 200, 240, 120);
  ClickComponent(button);
  Input.Key('C', {ssCtrl});
  ClickComponent(box);
  Input.Key('V', {ssCtrl});
  auto* inside = dynamic_cast<TPanel*>(Surface()->SelectedComponents().at(0));
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->Parent(), box);
  EXPECT_EQ(inside->Caption(), "Press");
  // Text that is no form file adds nothing.
  const size_t before = Surface()->DesignedComponents().size();
  for (const char* text : {"object : \n", "object Other: TForm\nend\n", "object X: TNoSuchClass\nend\n"}) {
    EXPECT_THROW(Surface()->Paste(text), Exception) << text;
    EXPECT_EQ(Surface()->DesignedComponents().size(), before) << text;
  }
}

// The designed form's frame sizes it as the user drags it; the inspector shows the new size and
// the file will hold it.
TEST_F(HostTest, AFrameDragSizesTheFormAndTheInspectorFollows) {
  Surface()->Designer()->SelectComponent(Form());
  Input.Pump();
  ASSERT_FALSE(Surface()->IsModified());
  const Integer width = Form()->Width(), height = Form()->Height();
  const TPoint corner(Form()->Left() + width - 2, Form()->Top() + height - 2);
  Input.Drag(corner, corner + TPoint(48, 24), 3);
  EXPECT_EQ(Form()->Width(), width + 48);
  EXPECT_EQ(Form()->Height(), height + 24);
  EXPECT_TRUE(Surface()->IsModified());
  EXPECT_EQ(Inspector()->RowValue(Inspector()->FindRow("Width")), IntToStr(width + 48));
  EXPECT_EQ(Inspector()->RowValue(Inspector()->FindRow("Height")), IntToStr(height + 24));
  EXPECT_NE(ComponentToText(Form()).find("Width = " + IntToStr(width + 48)), String::npos);
}

TEST_F(HostTest, TheDesignedFormStaysOpenWhenClosed) {
  Form()->Close();
  Input.Pump();
  EXPECT_TRUE(IsWindowVisible(Form()->Handle()));
  EXPECT_EQ(ComponentToText(Form()).find("OnCloseQuery"), String::npos);
}

TEST_F(HostTest, AFormFreedByItsWindowLeavesNothingBehindInTheHost) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ClickComponent(panel);
  ASSERT_GT(Inspector()->RowCount(), 0);
  // Freed by someone else than the host (a program's own code).
  Form()->Free();
  EXPECT_TRUE(Surface()->RootGone());
  EXPECT_EQ(Host->DesignedForm(), nullptr);
  EXPECT_EQ(Inspector()->RowCount(), 0);
  Input.Click(Inspector(), TPoint(10, 10));
  Input.Pump();
}

}  // namespace
}  // namespace hosttest
