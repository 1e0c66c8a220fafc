// The page control's tabs: where they sit (one row that scrolls, or several rows), and how the
// tabs, the frame of the page and the scroll arrows are painted in each look.
#include <algorithm>

#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/CaptionExtentImpl.h"
#include "platform/stdctrls/ComCtrlsDrawing.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

namespace {

// TabsLeft is also the right margin: rows wrap at ClientWidth() - TabsLeft, tabs count as
// overflowing once they pass it, and the right scroll arrow ends there.
constexpr Integer TabsLeft = 2;        // the first tab starts here; the active one bulges out by it
constexpr Integer TabPadding = 6;      // on each side of a tab's caption
constexpr Integer ActiveBulge = 2;     // the active tab is this much larger on the left, right and top
constexpr Integer PageInset = 4;       // between the page control's frame and the sheets
constexpr Integer ArrowWidth = 16;     // each scroll arrow
constexpr Integer ImageGap = 3;        // between a tab's image and its caption

}  // namespace

// ---- Layout --------------------------------------------------------------------------------------

Integer TPageControl::TabCount() const {
  // Counts only sheets whose tab is visible, so tab indices skip hidden sheets and can differ from
  // page indices.
  return static_cast<Integer>(std::count_if(FPages.begin(), FPages.end(), [](TTabSheet* s) { return s->TabVisible(); }));
}

// Counts down only on visible tabs, because the && skips the decrement for hidden ones. With pages
// A, hidden B and C, tab 1 is C. A negative or too large index gives nullptr.
TTabSheet* TPageControl::TabSheet(Integer tabIndex) const {
  if (tabIndex < 0) return nullptr;
  for (TTabSheet* sheet : FPages)
    if (sheet->TabVisible() && tabIndex-- == 0) return sheet;
  return nullptr;
}

// A positive FTabHeight fixes the height. Otherwise the height is the caption extent of FFont for
// an empty caption plus 6, so no sheet's caption affects it, raised to the image height plus 4
// when an image list is set.
Integer TPageControl::RowHeight() {
  if (FTabHeight > 0) return FTabHeight;
  Integer height = CaptionExtent(FFont, "").cy + 6;
  if (FImages) height = std::max(height, FImages->Height() + 4);
  return height;
}

// A positive FTabWidth gives every tab that width, image included. Otherwise the width is the
// caption plus TabPadding on both sides, plus the image width and ImageGap when the index is 0 or
// more. Example: a caption of 40 and 16-wide images give 40 + 12 + 16 + 3 = 71.
Integer TPageControl::TabTextWidth(TTabSheet* sheet) {
  if (FTabWidth > 0) return FTabWidth;
  Integer width = CaptionExtent(FFont, sheet->Caption()).cx + 2 * TabPadding;
  if (FImages && sheet->ImageIndex() >= 0) width += FImages->Width() + ImageGap;
  return width;
}

// Returns the number of rows. When places is not null, it also appends each visible tab's rect
// (top 0, one row high) and row, in tab order; Layout moves the rows afterwards. A null places
// only counts the rows.
Integer TPageControl::WrapTabs(std::vector<TTabPlace>* places) {
  // Each tab goes on the current row while it has room (always, without MultiLine).
  const Integer right = ClientWidth() - TabsLeft;
  const Integer rowHeight = RowHeight();
  Integer x = TabsLeft, row = 0;
  for (TTabSheet* sheet : FPages) {
    if (!sheet->TabVisible()) continue;
    const Integer w = TabTextWidth(sheet);
    // The x > TabsLeft test keeps a tab wider than the row on the row where it starts, so no empty
    // row is made. Example: with right at 200 and widths 80, 80, 80, the third tab comes at x 162;
    // 162 + 80 > 200, so it starts row 1 at x 2.
    if (FMultiLine && x > TabsLeft && x + w > right) {
      ++row;
      x = TabsLeft;
    }
    if (places) places->push_back({sheet, TRect(x, 0, x + w, rowHeight), row});
    x += w;
  }
  // Rows are counted from 0, so the result is 1 even with no tabs.
  return row + 1;
}

// The cache is kept until the client width changes; other changes (captions, fonts, pages) show
// only once FLayoutValid is cleared. Entries are in tab order, so layout[i] is tab i.
const std::vector<TPageControl::TTabPlace>& TPageControl::Layout() {
  const Integer width = ClientWidth();
  if (FLayoutValid && FLayoutWidth == width) return FLayout;
  FLayout.clear();
  FLayoutValid = true;
  FLayoutWidth = width;
  const Integer rows = WrapTabs(&FLayout);
  // The row of the active tab goes next to the page and the others follow it upwards, in turn.
  Integer activeRow = 0;
  // If no tab belongs to the active sheet, activeRow stays 0 and the rows keep their order.
  for (const TTabPlace& place : FLayout)
    if (place.Sheet == FActivePage) activeRow = place.Row;
  const Integer rowHeight = RowHeight();
  const Integer bottom = ActiveBulge + rows * rowHeight;
  for (TTabPlace& place : FLayout) {
    // Rotates the rows so the active one becomes row 0 and the rest keep their cyclic order.
    // Example: with 3 rows and the active tab on row 1, rows 1, 2 and 0 become 0, 1 and 2.
    place.Row = (place.Row - activeRow + rows) % rows;
    // Row 0 sits lowest, just above bottom, and the highest row starts at ActiveBulge, leaving
    // room for the active tab to grow upwards. Example: with 3 rows of 20, bottom is 62, row 0
    // spans 42 to 62 and row 2 spans 2 to 22.
    place.Rect.Top = bottom - (place.Row + 1) * rowHeight;
    place.Rect.Bottom = place.Rect.Top + rowHeight;
  }
  return FLayout;
}

Integer TPageControl::RowCount() {
  Integer rows = 0;
  // At least 1, so the tab area keeps one row's height even with no visible tabs.
  for (const TTabPlace& place : Layout()) rows = std::max(rows, place.Row + 1);
  return std::max<Integer>(rows, 1);
}

// Same value as bottom in Layout, e.g. 2 + 2 * 20 = 42 for two rows of 20. The page frame starts
// here.
Integer TPageControl::TabAreaHeight() { return ActiveBulge + RowCount() * RowHeight(); }

TRect TPageControl::DisplayRect() {
  const TRect client = ClientRect();
  // Sheets sit PageInset inside the frame on every side. When the control is too small, the clamps
  // give an empty rect rather than an inverted one.
  TRect r(client.Left + PageInset, TabAreaHeight() + PageInset, client.Right - PageInset, client.Bottom - PageInset);
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

bool TPageControl::TabsScroll() {
  if (FMultiLine) return false;
  const auto& layout = Layout();
  // Only a single row scrolls, and only when the last tab's unscrolled right edge passes the right
  // margin.
  return !layout.empty() && layout.back().Rect.Right > ClientWidth() - TabsLeft;
}

TRect TPageControl::ScrollRightRect() {
  if (!TabsScroll()) return TRect();
  const Integer w = ClientWidth(), bottom = TabAreaHeight();
  // Each arrow is square: the scaled ArrowWidth, but no taller than the row less 2. Example: with
  // width 300, a row of 20, a tab area of 22 and a scaled width of 16, the right arrow is (282, 4,
  // 298, 20) and the left one is (266, 4, 282, 20).
  const Integer size = std::min<Integer>(ScaleValue(ArrowWidth), RowHeight() - 2);
  return TRect(w - TabsLeft - size, bottom - size - 2, w - TabsLeft, bottom - 2);
}

TRect TPageControl::ScrollLeftRect() {
  TRect r = ScrollRightRect();
  if (r.IsEmpty()) return r;
  return TRect(r.Left - r.Width(), r.Top, r.Left, r.Bottom);
}

// FFirstTab is ignored while the tabs fit, so a value kept from when they scrolled has no effect.
Integer TPageControl::FirstVisibleTab() { return TabsScroll() ? FFirstTab : 0; }

Integer TPageControl::ScrollOffset() {
  const auto& layout = Layout();
  const Integer first = FirstVisibleTab();
  if (first <= 0 || first >= static_cast<Integer>(layout.size())) return 0;
  // Shifts the tabs so the first visible one starts at TabsLeft. Example: with tabs 100 wide from
  // x 2 and tab 2 first, the offset is 202 - 2 = 200.
  return layout[first].Rect.Left - TabsLeft;
}

void TPageControl::ScrollTabs(Integer delta) {
  const auto& layout = Layout();
  if (!TabsScroll()) return;
  // Scrolling right stops once the last tab shows whole.
  const Integer visibleRight = ScrollLeftRect().Left;
  Integer last = static_cast<Integer>(layout.size()) - 1, maxFirst = last;
  // Lowers maxFirst while the tabs from maxFirst - 1 to the last, moved to start at TabsLeft,
  // still end left of the arrows. Example: with lefts 2, 102, 202 and 302, a last right edge of
  // 402 and the arrows at 266, 402 - 202 + 2 = 202 fits but 402 - 102 + 2 = 302 does not, so
  // maxFirst is 2.
  while (maxFirst > 0 && layout[last].Rect.Right - layout[maxFirst - 1].Rect.Left + TabsLeft <= visibleRight)
    --maxFirst;
  const Integer first = std::clamp<Integer>(FFirstTab + delta, 0, maxFirst);
  // Repaints only when the first visible tab actually changes.
  if (first == FFirstTab) return;
  FFirstTab = first;
  Invalidate();
}

void TPageControl::MakeTabVisible(Integer tabIndex) {
  if (tabIndex < 0 || !TabsScroll()) return;
  const auto& layout = Layout();
  if (tabIndex >= static_cast<Integer>(layout.size())) return;
  // A tab left of the first visible one becomes the first.
  if (tabIndex < FFirstTab) {
    FFirstTab = tabIndex;
    Invalidate();
    return;
  }
  const Integer visibleRight = ScrollLeftRect().Left;
  // Otherwise the first tab advances one step at a time, with ScrollOffset recomputed each step,
  // until the tab's right edge lies left of the arrows or the tab is itself the first.
  while (FFirstTab < tabIndex && layout[tabIndex].Rect.Right - ScrollOffset() > visibleRight) {
    ++FFirstTab;
    Invalidate();
  }
}

TRect TPageControl::TabRect(Integer tabIndex) {
  const auto& layout = Layout();
  // Tabs scrolled off to the left give an empty rect. Tabs past the right edge keep their rect and
  // are cut by Paint's clip.
  if (tabIndex < 0 || tabIndex >= static_cast<Integer>(layout.size()) || tabIndex < FirstVisibleTab()) return TRect();
  TRect r = layout[tabIndex].Rect;
  OffsetRect(r, -ScrollOffset(), 0);
  return r;
}

Integer TPageControl::IndexOfTabAt(Integer x, Integer y) {
  const TPoint p(x, y);
  // While the tabs scroll, any point from the left arrow's left edge rightwards, at any height,
  // hits no tab.
  if (TabsScroll() && x >= ScrollLeftRect().Left) return -1;
  const Integer count = static_cast<Integer>(Layout().size());
  // The active tab is larger than its place: it is asked first.
  if (FActivePage) {
    const Integer active = FActivePage->TabIndex();
    TRect r = TabRect(active);
    if (!r.IsEmpty()) {
      // Grown the same way PaintTab draws it: by ActiveBulge to the left, to the right and
      // upwards.
      InflateRect(r, ActiveBulge, 0);
      r.Top -= ActiveBulge;
      if (PtInRect(r, p)) return active;
    }
  }
  for (Integer i = 0; i < count; ++i)
    if (PtInRect(TabRect(i), p)) return i;
  return -1;
}

void TPageControl::AlignControls(TControl* control, TRect& rect) {
  // Every sheet fills the page area, whatever its own alignment says.
  const TRect page = DisplayRect();
  for (TTabSheet* sheet : FPages) sheet->SetBoundsRect(page);
  // The page area is passed on as rect, so the inherited alignment places any other aligned
  // children within it.
  rect = page;
  inherited::AlignControls(control, rect);
}

// ---- Painting ------------------------------------------------------------------------------------

void TTabSheet::Paint() {
  Canvas()->Brush()->SetColor(StyleServices(this)->GetSystemColor(Color()));
  Canvas()->FillRect(ClientRect());
}

void TPageControl::Paint() {
  TCustomStyleServices* services = StyleServices(this);
  const bool themed = ThemeControl(this);
  const HDC dc = Canvas()->Handle();
  comctrls_drawing::TDcStateGuard guard(dc);
  const TRect client = ClientRect();
  const TColor back = services->GetSystemColor(Color());
  comctrls_drawing::FillColor(dc, client, back);

  // The frame of the page.
  TRect frame(client.Left, TabAreaHeight(), client.Right, client.Bottom);
  // In the themed look, the frame is a one-unit outline in the style's border colour for a
  // selected tab item, starting from clBtnShadow. The brush is deleted as soon as the frame is
  // drawn.
  if (themed) {
    TColor border = clBtnShadow;
    services->GetElementColor(TCustomStyleServices::GetElementDetails(ttTabItemSelected), ecBorderColor, border);
    HBRUSH brush = CreateSolidBrush(services->ColorToRGB(border));
    FrameRect(dc, frame, brush);
    DeleteObject(brush);
  } else {
    DrawEdge(dc, frame, EDGE_RAISED, BF_RECT | BF_SOFT);
  }

  // The tabs: the others first, then the active one over the frame. Tabs under the arrows are cut.
  const Integer count = static_cast<Integer>(Layout().size());
  const Integer active = FActivePage ? FActivePage->TabIndex() : -1;
  // Tabs are clipped at the left arrow while scrolling. They are also clipped two pixels below the
  // frame's top, so the active tab can cover the frame's top line.
  TRect tabsClip(client.Left, 0, TabsScroll() ? ScrollLeftRect().Left : client.Right, frame.Top + 2);
  {
    // The clip is set inside this scope's guard, and the arrows are drawn only after the scope
    // ends.
    comctrls_drawing::TDcStateGuard clip(dc);
    IntersectClipRect(dc, tabsClip.Left, tabsClip.Top, tabsClip.Right, tabsClip.Bottom);
    for (Integer i = 0; i < count; ++i)
      if (i != active && !TabRect(i).IsEmpty()) PaintTab(i, TabRect(i));
    // The active tab goes last, so its bulge overlaps its neighbours.
    if (active >= 0 && !TabRect(active).IsEmpty()) PaintTab(active, TabRect(active));
  }
  PaintScrollArrows();
}

void TPageControl::PaintTab(Integer tabIndex, const TRect& place) {
  TTabSheet* sheet = TabSheet(tabIndex);
  TCustomStyleServices* services = StyleServices(this);
  const bool themed = ThemeControl(this);
  const HDC dc = Canvas()->Handle();
  const bool active = sheet == FActivePage;
  const bool hot = FHotTrack && tabIndex == FHotTab && !active;
  const bool enabled = Enabled() && sheet->Enabled();
  TRect r = place;
  // The active tab grows by ActiveBulge on the left, right and top, matching IndexOfTabAt's hit
  // area, and by one pixel downwards.
  if (active) {
    InflateRect(r, ActiveBulge, 0);
    r.Top -= ActiveBulge;
    r.Bottom += 1;  // over the frame's top line
  }

  // Disabled wins over selected, and selected wins over hot. Hot needs FHotTrack and never applies
  // to the active tab.
  TThemedTab state = !enabled ? ttTabItemDisabled : active ? ttTabItemSelected : hot ? ttTabItemHot : ttTabItemNormal;
  const auto details = TCustomStyleServices::GetElementDetails(state);
  if (themed) {
    services->DrawElement(dc, details, r, nullptr, FCurrentPPI);
  } else {
    TRect face = r;
    if (sheet->Highlighted()) comctrls_drawing::FillColor(dc, face, clBtnHighlight);
    DrawEdge(dc, face, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
    if (active) {
      // The active tab opens into the page: the frame's top line goes under it.
      comctrls_drawing::FillColor(dc, TRect(r.Left + 2, place.Bottom, r.Right - 2, place.Bottom + 2),
                                  services->GetSystemColor(Color()));
    }
  }

  // Image and caption, centred in the tab.
  TRect content = place;
  // The content uses the tab's place, not the grown rect, lifted one pixel on the active tab.
  if (active) OffsetRect(content, 0, -1);
  Integer imageWidth = 0;
  const bool hasImage = FImages && sheet->ImageIndex() >= 0 && sheet->ImageIndex() < FImages->Count();
  if (hasImage) imageWidth = FImages->Width() + ImageGap;
  const String caption = sheet->Caption();
  // The font is selected before measuring so that DT_CALCRECT uses it; measure then holds the
  // caption's width.
  SelectObject(dc, FFont->Handle());
  SetBkMode(dc, TRANSPARENT);
  TRect measure(0, 0, 0, 0);
  DrawText(dc, caption, measure, DT_CALCRECT | DT_SINGLELINE);
  const Integer total = imageWidth + measure.Width();
  // Image and caption are centred as one block, or start at the left edge when the block is wider
  // than the tab. Example: a tab 71 wide with an image of 16 + 3 and a caption of 40 puts left 6
  // past the tab's left edge.
  Integer left = content.Left + std::max<Integer>(0, (content.Width() - total) / 2);
  if (hasImage) {
    FImages->Draw(Canvas(), left, content.Top + (content.Height() - FImages->Height()) / 2, sheet->ImageIndex(), enabled);
    left += imageWidth;
  }
  TRect text(left, content.Top, content.Right, content.Bottom);
  const Cardinal flags = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  // Only without a custom style does the code choose a colour: grey when disabled, clHotLight when
  // hot, otherwise the font's. Under a custom style clNone is passed.
  if (themed) {
    TColor color = clNone;
    if (!services->IsCustomStyleFor(this)) color = enabled ? (hot ? clHotLight : FFont->Color()) : clGrayText;
    services->DrawText(dc, details, caption, text, flags, color, FCurrentPPI);
  } else {
    SetTextColor(dc, ColorToRGB(!enabled ? clGrayText : hot ? clHotLight : FFont->Color()));
    DrawText(dc, caption, text, flags);
  }
  if (active && Focused()) {
    // The focus rect surrounds the caption by 2 pixels and, when there is an image, extends left
    // over it.
    TRect focus(left - 2, content.Top + 2, left + measure.Width() + 2, content.Bottom - 2);
    if (hasImage) focus.Left -= imageWidth;
    SetTextColor(dc, ColorToRGB(clBlack));
    DrawFocusRect(dc, focus);
  }
}

void TPageControl::PaintScrollArrows() {
  if (!TabsScroll()) return;
  TCustomStyleServices* services = StyleServices(this);
  const HDC dc = Canvas()->Handle();
  const auto& layout = Layout();
  // Scrolling left is possible once any tab is scrolled off. Scrolling right is possible while the
  // last tab's scrolled right edge still passes the left arrow.
  const bool canLeft = FFirstTab > 0;
  const bool canRight = !layout.empty() && layout.back().Rect.Right - ScrollOffset() > ScrollLeftRect().Left;
  struct Arrow {
    TRect Rect;
    bool Enabled;
    bool Left;
  } arrows[] = {{ScrollLeftRect(), canLeft, true}, {ScrollRightRect(), canRight, false}};
  for (Arrow& a : arrows) {
    if (ThemeControl(this)) {
      const TThemedScrollBar element = a.Left ? (a.Enabled ? tsArrowBtnLeftNormal : tsArrowBtnLeftDisabled)
                                              : (a.Enabled ? tsArrowBtnRightNormal : tsArrowBtnRightDisabled);
      services->DrawElement(dc, TCustomStyleServices::GetElementDetails(element), a.Rect, nullptr, FCurrentPPI);
    } else {
      // In the classic look, an arrow that cannot scroll gets DFCS_INACTIVE.
      DrawFrameControl(dc, a.Rect, DFC_SCROLL,
                       (a.Left ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT) | (a.Enabled ? 0u : DFCS_INACTIVE));
    }
  }
}

}  // namespace vcl
