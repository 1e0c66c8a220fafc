// The page control as a user meets it: tabs clicked, keys pressed and tabs dragged on the virtual
// clock; pages reordered by PageIndex; hidden tabs and hidden sheets; OnChanging refusing; tabs
// that wrap or scroll; nested page controls; the classic look in pixels.
#include <functional>

#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Edit.h"
#include "platform/ui/Screen.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

class PageControls : public ControlsTest {
 protected:
  TPageControl* MakePages(std::initializer_list<const char*> captions, TWinControl* parent = nullptr,
                          TRect bounds = TRect(10, 10, 370, 250)) {
    auto* pages = MakeChild<TPageControl>(parent ? parent : window, bounds.Left, bounds.Top, bounds.Width(),
                                          bounds.Height());
    for (const char* caption : captions) {
      auto* sheet = TTabSheet::Create(pages);
      sheet->SetName(StripHotkey(caption));
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages);
    }
    Pump();
    return pages;
  }
  // The names of the sheets in page order.
  static std::vector<String> Order(TPageControl* pages) {
    std::vector<String> names;
    for (Integer i = 0; i < pages->PageCount(); ++i) names.push_back(pages->Pages(i)->Name());
    return names;
  }
  static TPoint TabCentre(TPageControl* pages, Integer tab) {
    const TRect r = pages->TabRect(tab);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void ClickTab(TPageControl* pages, Integer tab) {
    Input.Click(pages, TabCentre(pages, tab));
    Input.Wait(1000);  // no double clicks between separate clicks
  }
  // Records OnChanging (with the page then active) and OnChange; `allow` answers OnChanging.
  void Watch(TPageControl* pages, std::vector<String>& log, std::function<bool()> allow = nullptr) {
    pages->OnChanging = [pages, &log, allow](TObject*, bool& allowChange) {
      log.push_back("changing " + pages->ActivePage()->Name());
      if (allow) allowChange = allow();
    };
    pages->OnChange = [pages, &log](TObject*) { log.push_back("change " + pages->ActivePage()->Name()); };
  }
  TFixedMetricsScope metrics;
};

TEST_F(PageControls, TheFirstSheetShowsAndPageIndexReordersTheTabs) {
  auto* pages = MakePages({"One", "Two", "Three", "Four"});
  ASSERT_EQ(pages->PageCount(), 4);
  EXPECT_EQ(pages->ActivePage(), pages->Pages(0));
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  EXPECT_TRUE(pages->Pages(0)->Showing());
  EXPECT_FALSE(pages->Pages(1)->Showing());
  EXPECT_THROW(pages->Pages(4), EListError);
  EXPECT_EQ(pages->Pages(0)->BoundsRect(), pages->DisplayRect());

  // Tabs sit side by side in page order.
  for (Integer i = 1; i < 4; ++i) EXPECT_EQ(pages->TabRect(i).Left, pages->TabRect(i - 1).Right) << i;
  const Integer widthOfThree = pages->TabRect(2).Width();

  TTabSheet* three = pages->Pages(2);
  three->SetPageIndex(0);
  EXPECT_EQ(Order(pages), (std::vector<String>{"Three", "One", "Two", "Four"}));
  EXPECT_EQ(three->TabIndex(), 0);
  EXPECT_EQ(pages->TabRect(0).Width(), widthOfThree);  // the tab moved with its sheet
  EXPECT_EQ(pages->IndexOfTabAt(TabCentre(pages, 0).X, TabCentre(pages, 0).Y), 0);
  EXPECT_EQ(pages->ActivePage()->Name(), "One");  // moving is no change of page
  EXPECT_EQ(pages->ActivePageIndex(), 1);

  // Out of range indexes land at the ends.
  three->SetPageIndex(99);
  EXPECT_EQ(Order(pages), (std::vector<String>{"One", "Two", "Four", "Three"}));
  three->SetPageIndex(-5);
  EXPECT_EQ(Order(pages), (std::vector<String>{"Three", "One", "Two", "Four"}));
}

TEST_F(PageControls, AClickOnATabAsksOnChangingWhichMayRefuse) {
  auto* pages = MakePages({"One", "Two", "Three"});
  std::vector<String> log;
  bool allow = true;
  Watch(pages, log, [&] { return allow; });

  ClickTab(pages, 2);
  EXPECT_EQ(pages->ActivePage()->Name(), "Three");
  EXPECT_TRUE(pages->Pages(2)->Showing());
  EXPECT_FALSE(pages->Pages(0)->Showing());
  EXPECT_EQ(log, (std::vector<String>{"changing One", "change Three"}));

  log.clear();
  allow = false;
  ClickTab(pages, 1);
  EXPECT_EQ(pages->ActivePage()->Name(), "Three");
  EXPECT_EQ(log, (std::vector<String>{"changing Three"}));

  // The active tab and changes in code ask nothing.
  log.clear();
  allow = true;
  ClickTab(pages, 2);
  pages->SetActivePageIndex(0);
  EXPECT_EQ(pages->ActivePage()->Name(), "One");
  EXPECT_TRUE(log.empty());
  EXPECT_THROW(pages->SetActivePage(TTabSheet::Create(window)), EInvalidOperation);
}

TEST_F(PageControls, AHiddenTabIsSkippedAndAHiddenSheetKeepsItsTab) {
  auto* pages = MakePages({"One", "Two", "Three"});
  TTabSheet* two = pages->Pages(1);
  auto* content = MakeChild<TTestBox>(two, 10, 10, 50, 50);
  content->SetColor(clRed);

  // Without its tab the sheet is still a page, but no tab leads to it.
  two->SetTabVisible(false);
  Pump();
  EXPECT_EQ(pages->PageCount(), 3);
  EXPECT_EQ(pages->TabCount(), 2);
  EXPECT_EQ(two->TabIndex(), -1);
  EXPECT_EQ(pages->Pages(2)->TabIndex(), 1);
  EXPECT_EQ(pages->TabSheet(1)->Name(), "Three");
  ClickTab(pages, 1);
  EXPECT_EQ(pages->ActivePage()->Name(), "Three");
  EXPECT_EQ(pages->IndexOfTabAt(pages->TabRect(1).Right + 5, TabCentre(pages, 1).Y), -1);

  // Hiding the tab of the active page moves on to the next tab.
  two->SetTabVisible(true);
  pages->SetActivePage(two);
  Pump();
  EXPECT_EQ(At(content, 5, 5), ColorToRGB(clRed));
  two->SetTabVisible(false);
  EXPECT_EQ(pages->ActivePage()->Name(), "Three");
  two->SetTabVisible(true);

  // A hidden sheet keeps its tab; its page shows empty until it is activated again.
  pages->SetActivePage(two);
  Pump();
  const TPoint inside = content->ClientToScreen(TPoint(5, 5));
  two->SetVisible(false);
  Pump();
  EXPECT_EQ(pages->TabCount(), 3);
  EXPECT_FALSE(pages->TabRect(1).IsEmpty());
  EXPECT_EQ(pages->ActivePage(), two);
  EXPECT_EQ(Desktop().PixelAt(inside), ColorToRGB(clBtnFace));
  ClickTab(pages, 0);
  ClickTab(pages, 1);
  EXPECT_EQ(Desktop().PixelAt(inside), ColorToRGB(clRed));
}

TEST_F(PageControls, CtrlTabGoesRoundTheTabsFromInsideThePage) {
  auto* pages = MakePages({"One", "Two", "Three"});
  pages->Pages(1)->SetTabVisible(false);
  auto* edit = MakeChild<TEdit>(pages->Pages(0), 10, 10, 100, 21);
  Pump();
  edit->SetFocus();
  std::vector<String> log;
  bool allow = true;
  Watch(pages, log, [&] { return allow; });

  Input.Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(pages->ActivePage()->Name(), "Three");  // the tab-less sheet is passed over
  EXPECT_TRUE(pages->Focused());                     // the focus left the hidden page
  Input.Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(pages->ActivePage()->Name(), "One");  // round to the first
  Input.Key(VK_TAB, {ssCtrl, ssShift});
  EXPECT_EQ(pages->ActivePage()->Name(), "Three");
  EXPECT_EQ(log, (std::vector<String>{"changing One", "change Three", "changing Three", "change One",
                                      "changing One", "change Three"}));
  allow = false;
  Input.Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(pages->ActivePage()->Name(), "Three");

  // The arrows on the focused page control stop at the ends.
  allow = true;
  Input.Key(VK_LEFT);
  EXPECT_EQ(pages->ActivePage()->Name(), "One");
  Input.Key(VK_LEFT);
  EXPECT_EQ(pages->ActivePage()->Name(), "One");
  Input.Key(VK_RIGHT);
  EXPECT_EQ(pages->ActivePage()->Name(), "Three");
}

TEST_F(PageControls, InNestedPageControlsTheInnermostAroundTheFocusTakesCtrlTab) {
  auto* outer = MakePages({"Grid", "Columns"});
  auto* inner = MakePages({"Column", "Title", "Total"}, outer->Pages(1), TRect(5, 5, 300, 180));
  auto* edit = MakeChild<TEdit>(inner->Pages(0), 10, 10, 100, 21);
  outer->SetActivePageIndex(1);
  Pump();
  EXPECT_TRUE(inner->Showing());
  edit->SetFocus();
  Input.Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(inner->ActivePage()->Name(), "Title");
  EXPECT_EQ(outer->ActivePage()->Name(), "Columns");
  // With the focus on the outer control itself, the outer one turns.
  outer->SetFocus();
  Input.Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(outer->ActivePage()->Name(), "Grid");
  EXPECT_FALSE(inner->Showing());
  EXPECT_EQ(inner->ActivePage()->Name(), "Title");
}

// The designer's way: a press starts a drag past the threshold, the page control accepts itself,
// and the drop moves the active page to the tab under the mouse.
TEST_F(PageControls, TabsDraggedOntoAnotherTabMoveThere) {
  auto* pages = MakePages({"Layout", "Spaces", "Settings", "Design"});
  pages->OnMouseDown = [pages](TObject*, TMouseButton button, TShiftState, Integer, Integer) {
    if (button == mbLeft) pages->BeginDrag(false);
  };
  pages->OnDragOver = [](TObject* sender, TObject* source, Integer, Integer, TDragState, bool& accept) {
    accept = dynamic_cast<TPageControl*>(sender) && source == sender;
  };
  std::vector<Integer> drops;
  pages->OnDragDrop = [pages, &drops](TObject*, TObject*, Integer x, Integer y) {
    const Integer tab = pages->IndexOfTabAt(x, y);
    drops.push_back(tab);
    if (tab >= 0 && pages->TabSheet(tab)->PageIndex() != pages->ActivePage()->PageIndex())
      pages->ActivePage()->SetPageIndex(pages->TabSheet(tab)->PageIndex());
  };

  // Within the threshold a press and a small move is a click on the tab.
  const TPoint from = pages->ClientToScreen(TabCentre(pages, 1));
  Input.Drag(from, TPoint(from.X + Mouse->DragThreshold(), from.Y), 2);
  Input.Wait(1000);
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(pages->ActivePage()->Name(), "Spaces");
  EXPECT_EQ(Order(pages), (std::vector<String>{"Layout", "Spaces", "Settings", "Design"}));

  // Dragged onto "Design": it lands there, the tabs between move up.
  Input.Drag(pages->ClientToScreen(TabCentre(pages, 1)), pages->ClientToScreen(TabCentre(pages, 3)), 6);
  Input.Wait(1000);
  EXPECT_EQ(drops, std::vector<Integer>{3});
  EXPECT_EQ(Order(pages), (std::vector<String>{"Layout", "Settings", "Design", "Spaces"}));
  EXPECT_EQ(pages->ActivePage()->Name(), "Spaces");

  // Dropped on the page, away from the tabs: nothing moves.
  Input.Drag(pages->ClientToScreen(TabCentre(pages, 3)), pages->ClientToScreen(TPoint(100, 120)), 6);
  Input.Wait(1000);
  EXPECT_EQ(drops.size(), 1u);  // the sheet under the mouse is no drop target
  EXPECT_EQ(Order(pages), (std::vector<String>{"Layout", "Settings", "Design", "Spaces"}));
  EXPECT_FALSE(DragPending());
}

TEST_F(PageControls, TabsThatDoNotFitWrapOrScroll) {
  auto* pages = MakePages({"Layout", "Spaces", "Settings", "ToolMenu", "Design", "Colors", "Fonts"},
                          nullptr, TRect(10, 10, 170, 200));
  // One row that scrolls: arrows at the right end, the active tab kept in view.
  EXPECT_EQ(pages->RowCount(), 1);
  ASSERT_FALSE(pages->ScrollRightRect().IsEmpty());
  EXPECT_EQ(pages->ScrollLeftRect().Right, pages->ScrollRightRect().Left);
  EXPECT_EQ(pages->FirstVisibleTab(), 0);
  const TRect right = pages->ScrollRightRect();
  Input.Click(pages, TPoint((right.Left + right.Right) / 2, (right.Top + right.Bottom) / 2));
  Input.Wait(1000);
  EXPECT_EQ(pages->FirstVisibleTab(), 1);
  EXPECT_TRUE(pages->TabRect(0).IsEmpty());
  EXPECT_EQ(pages->TabRect(1).Left, 2);
  EXPECT_EQ(pages->ActivePage()->Name(), "Layout");  // scrolling changes no page
  pages->SetFocus();
  for (Integer i = 0; i < 6; ++i) Input.Key(VK_RIGHT);
  EXPECT_EQ(pages->ActivePage()->Name(), "Fonts");
  EXPECT_LE(pages->TabRect(6).Right, pages->ScrollLeftRect().Left);
  EXPECT_GT(pages->FirstVisibleTab(), 1);

  // MultiLine: rows instead, the active tab's row next to the page, the page below them all.
  pages->SetMultiLine(true);
  Pump();
  EXPECT_TRUE(pages->ScrollRightRect().IsEmpty());
  const Integer rows = pages->RowCount();
  EXPECT_GE(rows, 3);
  EXPECT_EQ(pages->FirstVisibleTab(), 0);
  const Integer pageTop = pages->DisplayRect().Top;
  EXPECT_EQ(pages->TabRect(6).Bottom + 2 + 4, pageTop + 2);  // bulge and inset above the sheets
  for (Integer i = 0; i < 7; ++i) {
    EXPECT_LE(pages->TabRect(i).Right, pages->Width()) << i;
    EXPECT_LT(pages->TabRect(i).Bottom, pageTop) << i;
  }
  EXPECT_EQ(pages->ActivePage()->BoundsRect(), pages->DisplayRect());
  ClickTab(pages, 0);
  EXPECT_EQ(pages->ActivePage()->Name(), "Layout");
  EXPECT_GT(pages->TabRect(0).Bottom, pages->TabRect(6).Bottom);  // the clicked row came down
}

TEST_F(PageControls, HotTrackFollowsTheMouseAndColoursTheTab) {
  auto* pages = MakePages({"Cold", "Hot"});
  Input.MoveTo(pages, TabCentre(pages, 1));
  Pump();
  EXPECT_EQ(pages->HotTab(), -1);  // off by default
  pages->SetHotTrack(true);
  Input.MoveTo(pages, TPoint(TabCentre(pages, 1).X + 1, TabCentre(pages, 1).Y));
  Pump();
  EXPECT_EQ(pages->HotTab(), 1);
  // Text is smoothed: a pixel within a few steps of the colour counts.
  auto hasColor = [&](const TRect& r, TColor color) {
    const TColorRef want = ColorToRGB(color);
    auto near = [](TColorRef a, TColorRef b) {
      for (Integer shift : {0, 8, 16})
        if (std::abs(Integer((a >> shift) & 0xFF) - Integer((b >> shift) & 0xFF)) > 4) return false;
      return true;
    };
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x)
        if (near(At(pages, x, y, false), want)) return true;
    return false;
  };
  EXPECT_TRUE(hasColor(pages->TabRect(1), clHotLight));
  EXPECT_FALSE(hasColor(pages->TabRect(0), clHotLight));
  Input.MoveTo(pages, TPoint(100, 150));
  Pump();
  EXPECT_EQ(pages->HotTab(), -1);
  EXPECT_FALSE(hasColor(pages->TabRect(1), clHotLight));
}

TEST_F(PageControls, ClassicTabsAreRaisedAndTheActiveOneOpensIntoThePage) {
  auto* pages = MakePages({"One", "Two"});
  const TRect active = pages->TabRect(0), other = pages->TabRect(1);
  // The active tab stands 2 pixels higher and wider; the other's top edge is lit.
  EXPECT_EQ(At(pages, active.Left + 5, active.Top - 2), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(pages, other.Left + 5, other.Top), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(pages, other.Left + 5, other.Top - 2), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(pages, other.Right - 1, other.Top + 5), ColorToRGB(cl3DDkShadow));
  // Under the active tab the frame is open; under the other it is lit.
  const Integer frameTop = active.Bottom;
  EXPECT_EQ(At(pages, active.Left + 5, frameTop), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(pages, other.Left + 5, frameTop), ColorToRGB(clBtnHighlight));
}

TEST_F(PageControls, SheetsThatGoLeaveTheNextTabShowingAndSayWhenTheyShow) {
  auto* pages = MakePages({"One", "Two", "Three"});
  std::vector<String> log;
  for (Integer i = 0; i < 3; ++i) {
    TTabSheet* sheet = pages->Pages(i);
    sheet->OnShow = [sheet, &log](TObject*) { log.push_back("show " + sheet->Name()); };
    sheet->OnHide = [sheet, &log](TObject*) { log.push_back("hide " + sheet->Name()); };
  }
  pages->SetActivePageIndex(1);
  EXPECT_EQ(log, (std::vector<String>{"show Two", "hide One"}));

  // The active sheet freed: the next tab shows; the last one freed: the one before it.
  vcl::Free(pages->Pages(1));
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->ActivePage()->Name(), "Three");
  EXPECT_TRUE(pages->ActivePage()->Showing());
  vcl::Free(pages->Pages(1));
  EXPECT_EQ(pages->ActivePage()->Name(), "One");
  // A sheet moved to another page control leaves this one.
  auto* other = MakePages({});
  pages->Pages(0)->SetPageControl(other);
  EXPECT_EQ(pages->PageCount(), 0);
  EXPECT_EQ(pages->ActivePage(), nullptr);
  EXPECT_EQ(other->ActivePage()->Name(), "One");
  Pump();  // an empty page control paints its frame alone

  // Images: a freed list is let go.
  auto* images = TImageList::Create(nullptr);
  other->SetImages(images);
  other->Pages(0)->SetImageIndex(0);
  vcl::Free(images);
  EXPECT_EQ(other->Images(), nullptr);
  Pump();
}

TEST_F(PageControls, ScalingKeepsFixedTabSizesInProportion) {
  auto* pages = MakePages({"One", "Two"});
  pages->SetTabWidth(50);
  pages->SetTabHeight(20);
  pages->ScaleBy(3, 2);
  EXPECT_EQ(pages->TabWidth(), 75);
  EXPECT_EQ(pages->TabHeight(), 30);
  EXPECT_EQ(pages->TabRect(1), TRect(2 + 75, 2, 2 + 150, 32));
  EXPECT_EQ(pages->ActivePage()->BoundsRect(), pages->DisplayRect());
}

}  // namespace stdctrlstest
