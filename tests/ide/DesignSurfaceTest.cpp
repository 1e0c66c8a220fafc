// The designed form on the host's surface: a drag of its caption keeps it beside the tools and
// within reach, a form larger than the surface scrolls to every control, and a host smaller than
// the form keeps its frame and a usable size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/grids/StringGrid.h"
#include "platform/rtl/Math.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/StdCtrls.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowMoving.h"
#include "platform/ui/MessageNumbers.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

TRect OnScreen(TControl* control) {
  const TPoint at = control->ClientToScreen(TPoint(0, 0));
  return Bounds(at.X, at.Y, control->Width(), control->Height());
}

TPoint MiddleOf(const TRect& r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

class DesignSurface : public HostTest {
 protected:
  // The host filling a desktop of the size, as the program runs it, with a form of the size.
  void HostAndForm(TSize desktop, TSize form) {
    Desktop().SetSize(desktop.cx, desktop.cy);
    Host->SetBounds(0, 0, desktop.cx, desktop.cy);
    Host->PlaceDesignedForm();
    Input.Pump();
    // The size typed into the inspector.
    Surface()->Designer()->SelectComponent(Form());
    Input.Pump();
    TypeValue("Width", IntToStr(form.cx));
    TypeValue("Height", IntToStr(form.cy));
    ASSERT_EQ(Form()->Width(), form.cx);
    ASSERT_EQ(Form()->Height(), form.cy);
  }
  // Where a press moves the form: its caption's text.
  TPoint CaptionGrip() const {
    return TPoint(Form()->Left() + 40, Form()->Top() + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2);
  }
  // Nothing of the form shows over the command bar, the palette or the inspector, and its
  // caption is where a press takes it.
  void ExpectBesideTheTools() {
    const TRect area = Host->SurfaceArea()->ScreenArea();
    EXPECT_GE(Form()->Left(), area.Left);
    EXPECT_GE(Form()->Top(), area.Top);
    for (TControl* tool : std::initializer_list<TControl*>{Host->Palette(), Inspector(), Host->CommandButton("New"),
                                                           Host->CommandButton("About...")}) {
      const TPoint inside = MiddleOf(OnScreen(tool));
      EXPECT_NE(FindControl(WindowFromPoint(inside)), Form()) << tool->ClassName();
    }
    EXPECT_EQ(WindowFromPoint(CaptionGrip()), Form()->Handle());
  }
};

// Dragged toward the tools the form stops at the surface's edge; dragged back it follows the
// mouse again; dragged past the surface's far edges its caption stays in reach.
TEST_F(DesignSurface, ACaptionDragKeepsTheFormBesideTheToolsAndBack) {
  struct TCase {
    const char* Name;
    TSize Desktop;
    TSize Form;
  } cases[] = {
      {"a form that fits", TSize(1600, 1000), TSize(640, 480)},
      {"a form larger than the host", TSize(1000, 640), TSize(1000, 840)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HostAndForm(c.Desktop, c.Form);
    const TRect area = Host->SurfaceArea()->ScreenArea();
    // Up and left over the tools, in small steps as a hand does.
    Input.Drag(CaptionGrip(), TPoint(150, 40), 12);
    EXPECT_EQ(Form()->BoundsRect().TopLeft(), area.TopLeft());
    ExpectBesideTheTools();
    // And back.
    const TPoint from = CaptionGrip();
    Input.Drag(from, from + TPoint(120, 80), 6);
    EXPECT_EQ(Form()->BoundsRect().TopLeft(), area.TopLeft() + TPoint(120, 80));
    ExpectBesideTheTools();
    // Far right and down: the caption stays on the surface.
    Input.Drag(CaptionGrip(), TPoint(c.Desktop.cx - 1, c.Desktop.cy - 1), 8);
    EXPECT_LT(CaptionGrip().X, area.Right);
    EXPECT_LT(CaptionGrip().Y, area.Bottom);
    ExpectBesideTheTools();
    // One step to undo each.
    ASSERT_TRUE(Surface()->CanUndo());
    Input.Key('Z', {ssCtrl});
    EXPECT_EQ(Form()->BoundsRect().TopLeft(), area.TopLeft() + TPoint(120, 80));
  }
}

// A form larger than the surface: the bars and the wheel bring every control into sight, where
// a click selects it.
TEST_F(DesignSurface, AFormLargerThanTheSurfaceScrollsToEveryControl) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("varnix-surface-test-" + std::to_string(::getpid()) + ".dfm")).string();
  auto remove = Finally([&path] { std::filesystem::remove(path); });
  std::ofstream(path) << "object Form1: TForm\n  Left = 380\n  Top = 205\n  Width = 1000\n  Height = 840\n"
                         "  object TopLeft: TButton\n    Left = 16\n    Top = 16\n  end\n"
                         "  object TopRight: TButton\n    Left = 880\n    Top = 24\n  end\n"
                         "  object Grid: TStringGrid\n    Left = 24\n    Top = 560\n    Width = 320\n    Height = 120\n  end\n"
                         "  object BottomRight: TButton\n    Left = 860\n    Top = 740\n  end\n"
                         "end\n";
  ASSERT_TRUE(Host->OpenForm(path));
  HostAndForm(TSize(1000, 640), TSize(1000, 840));
  std::vector<TControl*> controls;
  for (const char* name : {"TopLeft", "TopRight", "Grid", "BottomRight"})
    controls.push_back(dynamic_cast<TControl*>(Form()->FindComponent(name)));
  for (TControl* control : controls) ASSERT_NE(control, nullptr);
  TDesignSurface* surface = Host->SurfaceArea();
  ASSERT_TRUE(surface->VertScrollBar()->IsScrollBarVisible());
  ASSERT_TRUE(surface->HorzScrollBar()->IsScrollBarVisible());
  const TRect area = surface->ScreenArea();
  for (TControl* control : controls) {
    SCOPED_TRACE(control->Name());
    // The wheel over the form scrolls down or up, Shift+wheel across.
    for (Integer turns = 0; turns < 40; ++turns) {
      const TRect r = OnScreen(control);
      if (r.Top < area.Top) Input.Wheel(MiddleOf(area), 1);
      else if (r.Bottom > area.Bottom) Input.Wheel(MiddleOf(area), -1);
      else break;
    }
    // The horizontal bar: a click beside its thumb pages that way.
    for (Integer clicks = 0; clicks < 20; ++clicks) {
      const TRect r = OnScreen(control);
      const Integer barY = area.Bottom + GetSystemMetrics(SM_CYHSCROLL) / 2;
      if (r.Left < area.Left) Input.Click(TPoint(area.Left + GetSystemMetrics(SM_CXHSCROLL) + 4, barY));
      else if (r.Right > area.Right) Input.Click(TPoint(area.Right - GetSystemMetrics(SM_CXHSCROLL) - 4, barY));
      else break;
      Input.Wait(600);
    }
    const TRect shown = OnScreen(control);
    EXPECT_TRUE(area.Contains(shown.TopLeft()) && shown.Right <= area.Right && shown.Bottom <= area.Bottom)
        << shown.Left << "," << shown.Top << " in " << area.Left << "," << area.Top << "-" << area.Right << ","
        << area.Bottom;
    // The form's frame never comes over the tools on the way.
    EXPECT_NE(FindControl(WindowFromPoint(MiddleOf(OnScreen(Inspector())))), Form());
    Input.Click(MiddleOf(shown));
    Input.Wait(600);
    EXPECT_EQ(Surface()->SelectedComponents(), std::vector<TComponent*>{control});
  }
  // Scrolling is no move of the form: the file keeps its place.
  EXPECT_FALSE(Surface()->IsModified());
  EXPECT_EQ(Host->Caption().find('*'), String::npos) << Host->Caption();
  ASSERT_TRUE(Host->SaveForm());
  ASSERT_TRUE(Host->OpenForm(path));
  EXPECT_EQ(Inspector()->RowValue(Inspector()->FindRow("Left")), "380");
}

// A host smaller than the form keeps its frame over the form: its corner sizes it, down to a
// size where its tools still work.
TEST_F(DesignSurface, AHostSmallerThanTheFormKeepsItsFrameAndAUsableSize) {
  Desktop().SetSize(1600, 1000);
  Host->SetBounds(100, 100, 800, 500);
  Form()->SetBounds(Form()->Left(), Form()->Top(), 640, 480);
  Host->PlaceDesignedForm();
  Input.Pump();
  const TPoint corner(Host->Left() + Host->Width() - 2, Host->Top() + Host->Height() - 2);
  EXPECT_EQ(WindowFromPoint(corner), Host->Handle());
  EXPECT_EQ(SendMessage(Host->Handle(), WM_NCHITTEST, 0, PointToLParam(corner)), HTBOTTOMRIGHT);
  Input.Drag(corner, TPoint(200, 150), 10);
  EXPECT_GE(Host->Width(), 560);
  EXPECT_GE(Host->Height(), 400);
  EXPECT_LT(Host->Width(), 800);
  // The smaller host still shows every command and a part of the form beside the tools.
  const TRect about = OnScreen(Host->CommandButton("About..."));
  EXPECT_LE(about.Right, Host->Left() + Host->ClientWidth());
  const TPoint newCorner(Host->Left() + Host->Width() - 2, Host->Top() + Host->Height() - 2);
  EXPECT_EQ(WindowFromPoint(newCorner), Host->Handle());
  ExpectBesideTheTools();
  // And it grows again by the same corner.
  Input.Drag(newCorner, TPoint(1200, 800), 6);
  EXPECT_EQ(Host->BoundsRect().BottomRight(), TPoint(1202, 802));
}

// A caption move undone and redone after the surface scrolled: the form goes back to its place
// on the surface, and the file's place follows.
TEST_F(DesignSurface, AnUndoneMoveReturnsToItsPlaceOnAScrolledSurface) {
  HostAndForm(TSize(1000, 640), TSize(1000, 840));
  TDesignSurface* surface = Host->SurfaceArea();
  const TPoint start = surface->FormPlace();
  const auto inspected = [this](const char* name) {
    Surface()->Designer()->SelectComponent(Form());
    Input.Pump();
    return Inspector()->RowValue(Inspector()->FindRow(name));
  };
  Input.Drag(CaptionGrip(), CaptionGrip() + TPoint(40, 24), 4);
  ASSERT_EQ(surface->FormPlace(), start + TPoint(40, 24));
  EXPECT_EQ(inspected("Left"), "40");
  const TRect area = surface->ScreenArea();
  Input.Wheel(MiddleOf(area), -3);
  const Integer scrolled = surface->VertScrollBar()->Position();
  ASSERT_GT(scrolled, 0);
  Input.Key('Z', {ssCtrl});
  EXPECT_EQ(surface->FormPlace(), start);
  EXPECT_EQ(inspected("Left"), "0");
  EXPECT_EQ(inspected("Top"), "0");
  Input.Key('Y', {ssCtrl});
  EXPECT_EQ(surface->FormPlace(), start + TPoint(40, 24));
  EXPECT_EQ(inspected("Top"), "24");
  // Scrolled as it was: the move's place, not the screen's.
  EXPECT_EQ(surface->VertScrollBar()->Position(), scrolled);
  EXPECT_EQ(Form()->Top(), area.Top + start.Y + 24 - scrolled);
}

// On a surface scrolled down and across, every drag of the form's frame or caption counts from
// where the form stands: its corner dragged inwards sizes it by the drag alone, its caption moves
// it by the drag alone, and an undo brings the size back.
TEST_F(DesignSurface, OnAScrolledSurfaceTheFramesDragsCountFromWhereTheFormStands) {
  struct TCase {
    const char* Name;
    TSize Desktop;
    TSize Form;
  } cases[] = {
      {"the host's own size", TSize(1000, 640), TSize(1000, 640)},
      {"a larger screen", TSize(1600, 1000), TSize(1500, 1100)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HostAndForm(c.Desktop, c.Form);
    TDesignSurface* surface = Host->SurfaceArea();
    const TRect area = surface->ScreenArea();
    Input.Wheel(MiddleOf(area), -10);
    Input.Wheel(MiddleOf(area), -10, {ssShift});
    ASSERT_GT(surface->VertScrollBar()->Position(), 0);
    ASSERT_GT(surface->HorzScrollBar()->Position(), 0);
    const TPoint place = surface->FormPlace();
    // The corner, in sight on the scrolled surface.
    const TPoint corner(Form()->Left() + Form()->Width() - 2, Form()->Top() + Form()->Height() - 2);
    ASSERT_TRUE(area.Contains(corner));
    ASSERT_EQ(SendMessage(Form()->Handle(), WM_NCHITTEST, 0, PointToLParam(corner)), HTBOTTOMRIGHT);
    Input.Drag(corner, corner - TPoint(62, 40), 6);
    EXPECT_EQ(Form()->Width(), c.Form.cx - 62);
    EXPECT_EQ(Form()->Height(), c.Form.cy - 40);
    EXPECT_EQ(surface->FormPlace(), place);
    Input.Key('Z', {ssCtrl});
    EXPECT_EQ(Form()->Width(), c.Form.cx);
    EXPECT_EQ(Form()->Height(), c.Form.cy);
    // The caption, scrolled partly out of sight on the left, moves the form by the drag.
    Input.Wheel(MiddleOf(area), 30);
    ASSERT_EQ(surface->VertScrollBar()->Position(), 0);
    const TPoint grip(std::max(Form()->Left(), area.Left) + 40, CaptionGrip().Y);
    ASSERT_EQ(WindowFromPoint(grip), Form()->Handle());
    const TPoint before = surface->FormPlace();
    Input.Drag(grip, grip + TPoint(24, 16), 4);
    EXPECT_EQ(surface->FormPlace(), before + TPoint(24, 16));
    Input.Key('Z', {ssCtrl});
    EXPECT_EQ(surface->FormPlace(), before);
  }
}

// An undo or a redo of a corner drag made on a scrolled surface: the surface shows the form where
// its bars say (its corner's pixels are the form's), and the bars still reach both of its edges.
TEST_F(DesignSurface, AfterAnUndoOnAScrolledSurfaceTheFormShowsWhereTheBarsSay) {
  struct TCase {
    const char* Name;
    TSize Desktop;
    TSize Form;
  } cases[] = {
      {"a larger screen", TSize(1600, 1000), TSize(1500, 1100)},
      {"the host's own size", TSize(1000, 640), TSize(1000, 640)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HostAndForm(c.Desktop, c.Form);
    TypeValue("Color", "clRed");
    TDesignSurface* surface = Host->SurfaceArea();
    const TRect area = surface->ScreenArea();
    Input.Wheel(MiddleOf(area), -12);
    // The horizontal bar's thumb dragged to its right end.
    TScrollInfo info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(surface->Handle(), SB_HORZ, info));
    const Integer arrow = GetSystemMetrics(SM_CXHSCROLL);
    const Integer track = area.Width() - 2 * arrow;
    const Integer thumbMiddle = info.nPos + static_cast<Integer>(info.nPage) / 2;
    const Integer thumb = area.Left + arrow + MulDiv(track, thumbMiddle, info.nMax + 1);
    const Integer barY = area.Bottom + GetSystemMetrics(SM_CYHSCROLL) / 2;
    Input.Drag(TPoint(thumb, barY), TPoint(area.Right - arrow + 40, barY), 8);
    Input.Wait(600);
    ASSERT_EQ(surface->HorzScrollBar()->Position(), surface->HorzScrollBar()->Range() - info.nPage);
    const TPoint place = surface->FormPlace();
    const TPoint corner(Form()->Left() + Form()->Width() - 2, Form()->Top() + Form()->Height() - 2);
    ASSERT_TRUE(area.Contains(corner));
    Input.Drag(corner, corner - TPoint(62, 40), 6);
    ASSERT_EQ(Form()->Width(), c.Form.cx - 62);
    const auto expectShownWhereTheBarsSay = [&](const char* when) {
      SCOPED_TRACE(when);
      const TPoint origin(area.Left - surface->HorzScrollBar()->Position(),
                          area.Top - surface->VertScrollBar()->Position());
      EXPECT_EQ(surface->FormPlace(), place);
      EXPECT_EQ(Form()->BoundsRect().TopLeft(), origin + place);
      EXPECT_TRUE(surface->HorzScrollBar()->IsScrollBarVisible());
      // The form's client corner, or as near to it as the surface shows, is the form's red.
      const TPoint client = Form()->ClientToScreen(TPoint(Form()->ClientWidth() - 4, Form()->ClientHeight() - 4));
      const TPoint seen(std::min(client.X, area.Right - 4), std::min(client.Y, area.Bottom - 4));
      EXPECT_EQ(Desktop().PixelAt(seen), ColorToRGB(clRed));
      // The bars run the right way: at their start the form's left edge shows, at their end its
      // right edge.
      surface->HorzScrollBar()->SetPosition(0);
      Input.Pump();
      EXPECT_EQ(Form()->Left(), area.Left + place.X);
      surface->HorzScrollBar()->SetPosition(surface->HorzScrollBar()->Range());
      Input.Pump();
      EXPECT_LE(Form()->BoundsRect().Right, area.Right);
      const TPoint right = Form()->ClientToScreen(TPoint(Form()->ClientWidth() - 4, 0));
      EXPECT_EQ(Desktop().PixelAt(TPoint(right.X, MiddleOf(area).Y)), ColorToRGB(clRed));
    };
    Input.Key('Z', {ssCtrl});
    Input.Pump();
    EXPECT_EQ(Form()->Width(), c.Form.cx);
    expectShownWhereTheBarsSay("undone");
    Input.Key('Y', {ssCtrl});
    Input.Pump();
    EXPECT_EQ(Form()->Width(), c.Form.cx - 62);
    expectShownWhereTheBarsSay("redone");
  }
}

// A form whose window is made anew (its border style chosen) stays within the surface.
TEST_F(DesignSurface, AFormMadeAnewStaysWithinTheSurface) {
  HostAndForm(TSize(1000, 640), TSize(1000, 840));
  const HWND before = Form()->Handle();
  Input.Click(Form(), TPoint(400, 300));
  Input.Wait(600);
  ChooseFromList("BorderStyle", "bsDialog");
  ASSERT_NE(Form()->Handle(), before) << "the window was not made anew";
  EXPECT_EQ(GetWindowClipRect(Form()->Handle()), Host->SurfaceArea()->ScreenArea());
  ExpectBesideTheTools();
}

}  // namespace
}  // namespace hosttest
