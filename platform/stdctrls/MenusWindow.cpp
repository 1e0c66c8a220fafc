// The popup menu window: measuring the rows of one menu level and drawing them classic,
// themed or in the custom style of the control the menu is shown for.
#include "platform/stdctrls/MenusWindow.h"

#include <algorithm>

#include "platform/gfx/ImageList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Screen.h"

namespace vcl {

// Colours for one paint pass. The defaults are the classic system colours, and MakeLook overrides
// them for styled or themed menus.
struct TPopupMenuWindow::TLook {
  enum TKind { Classic, Themed, Styled } Kind = Classic;
  TColor Back = clMenu;
  TColor Text = clMenuText;
  TColor SelBack = clHighlight;
  // clNone means the selected row gets no frame.
  TColor SelFrame = clNone;
  TColor SelText = clHighlightText;
  TColor Disabled = clGrayText;
  TColor Border = clBtnShadow;
};

namespace {

TColor Mix(TColor a, TColor b, Integer percentOfA) {
  const TColorRef x = ColorToRGB(a);
  const TColorRef y = ColorToRGB(b);
  // A per-channel weighted average. Example: percentOfA 30 with channels 200 and 100 gives (6000 +
  // 7000) / 100 = 130.
  auto mix = [&](Byte p, Byte q) { return static_cast<Byte>((p * percentOfA + q * (100 - percentOfA)) / 100); };
  return static_cast<TColor>(
      RGB(mix(GetRValue(x), GetRValue(y)), mix(GetGValue(x), GetGValue(y)), mix(GetBValue(x), GetBValue(y))));
}

// A canvas on a screen DC for measuring outside painting.
class TMeasureCanvas {
 public:
  // The destructor detaches the DC before freeing the canvas, then releases it. Copying is deleted
  // so the DC is released exactly once.
  TMeasureCanvas() : FDC(GetDC(0)), FCanvas(TCanvas::Create()) { FCanvas->SetHandle(FDC); }
  ~TMeasureCanvas() {
    FCanvas->SetHandle(0);
    FCanvas->Free();
    ReleaseDC(0, FDC);
  }
  TMeasureCanvas(const TMeasureCanvas&) = delete;
  TMeasureCanvas& operator=(const TMeasureCanvas&) = delete;
  TCanvas* operator->() const { return FCanvas; }
  TCanvas* Get() const { return FCanvas; }

 private:
  HDC FDC;
  TCanvas* FCanvas;
};

TFontStyles RowFontStyle(const TMenuItem* item, TFontStyles base) {
  // Default items are bold both when measured and when painted, so the widths match the drawn
  // text.
  return item->Default() ? base + TFontStyles{fsBold} : base;
}

}  // namespace

TPopupMenuWindow::TPopupMenuWindow(TComponent* owner) : TCustomControl(owner) {
  // Windows start hidden until ShowOnTop.
  FVisible = false;
  // The tracker holds the capture for the whole menu; the window must not take or drop it.
  SetControlStyle(TControlStyle{csOpaque});
  SetParentColor(false);
  SetParentFont(false);
  SetColor(clMenu);
  if (Screen) SetFont(Screen->MenuFont());
  // Shown on the desktop: its margins follow the desktop's pixel density.
  FCurrentPPI = Desktop().PixelsPerInch();
}

void TPopupMenuWindow::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // A top-level popup with no parent window. WS_EX_NOACTIVATE and WS_EX_TOOLWINDOW keep activation
  // elsewhere and keep the window off the taskbar.
  params.Style = (params.Style & ~WS_CHILD) | WS_POPUP;
  params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  params.WndParent = 0;
}

// Clicks on the menu never activate it, so the application window keeps its focus.
void TPopupMenuWindow::WMMouseActivate(TWMMouseActivate& message) { message.Result = MA_NOACTIVATE; }

void TPopupMenuWindow::Setup(TPopupMenu* menu, TMenuItem* parentItem) {
  FMenu = menu;
  FParentItem = parentItem;
  // A new level starts with no selection.
  FSelected = -1;
  Measure();
}

void TPopupMenuWindow::Relayout() {
  TMenuItem* selected = SelectedItem();
  Measure();
  // Rows may have shifted, so the old selection is found again by item. If the item is gone, the
  // selection becomes -1.
  FSelected = selected ? RowOf(selected) : -1;
  Invalidate();
}

TControl* TPopupMenuWindow::StyleSource() const {
  return FMenu ? dynamic_cast<TControl*>(FMenu->PopupComponent()) : nullptr;
}

bool TPopupMenuWindow::OwnerDrawn(const TMenuItem* item) const { return FMenu && FMenu->OwnerDraw() && item; }

// ---- Measuring ---------------------------------------------------------------------------------------

void TPopupMenuWindow::Measure() {
  FRows.clear();
  // Without a parent item the level has zero rows, which the tracker treats as nothing to show.
  if (!FParentItem) return;
  TMeasureCanvas canvas;
  canvas->Font()->Assign(Font());
  const TFontStyles baseStyle = Font()->Style();
  const Integer border = ScaleValue(3);
  const Integer textHeight = canvas->TextHeight("Wg");

  std::vector<TMenuItem*> items;
  for (Integer i = 0; i < FParentItem->Count(); ++i)
    if (FParentItem->Items(i)->Visible()) items.push_back(FParentItem->Items(i));
  // The first visible item's image list sets the image size for the whole level.
  TCustomImageList* images = items.empty() ? nullptr : items.front()->GetImageList();
  const Integer imageWidth = images ? images->Width() : 0;
  const Integer imageHeight = images ? images->Height() : 0;
  // Example: 16 px text and 16 px images with margins of 6 and 4 give max(22, 20) = 22.
  const Integer itemHeight = std::max(textHeight + ScaleValue(6), imageHeight + ScaleValue(4));
  const Integer lineHeight = ScaleValue(9);
  FGutter = std::max(imageWidth, ScaleValue(16)) + ScaleValue(8);
  const Integer arrowWidth = ScaleValue(16);
  const Integer shortCutGap = ScaleValue(24);

  // Rows into columns: a break starts a new one.
  struct TColumn {
    std::vector<size_t> Rows;
    Integer TextWidth = 0;
    Integer ShortCutWidth = 0;
    Integer OwnerWidth = 0;
    Integer Width = 0;
    bool Bar = false;
  };
  std::vector<TColumn> columns(1);
  std::vector<Integer> heights;
  for (TMenuItem* item : items) {
    // A break starts a new column only when the current one already has rows, so a break on the
    // first item is ignored.
    if (item->Break() != mbNone && !columns.back().Rows.empty()) {
      columns.emplace_back();
      columns.back().Bar = item->Break() == mbBarBreak;
    }
    TColumn& column = columns.back();
    TRow row;
    row.Item = item;
    Integer height = item->IsLine() ? lineHeight : itemHeight;
    canvas->Font()->SetStyle(RowFontStyle(item, baseStyle));
    const Integer textWidth = item->IsLine() ? 0 : canvas->TextWidth(StripHotkey(item->Caption()));
    const String shortCut = ShortCutToText(item->ShortCut());
    const Integer shortCutWidth = shortCut.empty() ? 0 : canvas->TextWidth(shortCut);
    if (OwnerDrawn(item) && item->OnMeasureItem) {
      Integer width = FGutter + textWidth + arrowWidth;
      // The handler starts from the default width (without the shortcut) and height, and may
      // change both.
      item->OnMeasureItem(item, canvas.Get(), width, height);
      column.OwnerWidth = std::max(column.OwnerWidth, width);
    }
    column.TextWidth = std::max(column.TextWidth, textWidth);
    column.ShortCutWidth = std::max(column.ShortCutWidth, shortCutWidth);
    // Every row is at least one pixel high.
    heights.push_back(std::max<Integer>(height, 1));
    column.Rows.push_back(FRows.size());
    FRows.push_back(row);
  }

  Integer x = border;
  Integer bottom = border;
  const Integer barWidth = ScaleValue(6);
  for (TColumn& column : columns) {
    // Example: gutter 24, caption 100, gap 24, shortcut 40 and arrow 16 give 204. No column is
    // narrower than 60 scaled pixels.
    column.Width = FGutter + column.TextWidth + (column.ShortCutWidth ? shortCutGap + column.ShortCutWidth : 0) + arrowWidth;
    column.Width = std::max({column.Width, column.OwnerWidth, ScaleValue(60)});
    // A bar-break column adds a 6 px gap, and its first row is marked so that Paint draws the
    // divider.
    if (column.Bar) {
      x += barWidth;
      if (!column.Rows.empty()) FRows[column.Rows.front()].BarBefore = true;
    }
    Integer y = border;
    for (size_t index : column.Rows) {
      FRows[index].Rect = TRect(x, y, x + column.Width, y + heights[index]);
      y += heights[index];
    }
    bottom = std::max(bottom, y);
    x += column.Width;
  }
  // Shortcut texts line up per column, after the widest caption.
  for (const TColumn& column : columns)
    for (size_t index : column.Rows) FRows[index].ShortCutLeft = FGutter + column.TextWidth + shortCutGap;
  // The window keeps its position; its size is the last column's right edge and the tallest
  // column, each plus the border.
  SetBounds(Left(), Top(), x + border, bottom + border);
}

TMenuItem* TPopupMenuWindow::RowItem(Integer row) const {
  return row >= 0 && row < RowCount() ? FRows[static_cast<size_t>(row)].Item : nullptr;
}

TRect TPopupMenuWindow::RowRect(Integer row) const {
  return row >= 0 && row < RowCount() ? FRows[static_cast<size_t>(row)].Rect : TRect();
}

Integer TPopupMenuWindow::RowOf(const TMenuItem* item) const {
  for (Integer i = 0; i < RowCount(); ++i)
    if (FRows[static_cast<size_t>(i)].Item == item) return i;
  return -1;
}

Integer TPopupMenuWindow::RowAt(TPoint clientPoint) const {
  for (Integer i = 0; i < RowCount(); ++i) {
    const TRow& row = FRows[static_cast<size_t>(i)];
    // Separators report -1, so they can never be hovered or chosen.
    if (row.Rect.Contains(clientPoint)) return row.Item->IsLine() ? -1 : i;
  }
  return -1;
}

void TPopupMenuWindow::SetSelected(Integer row) {
  // Out-of-range values become -1. Only the two rows involved are repainted.
  if (row < -1 || row >= RowCount()) row = -1;
  if (row == FSelected) return;
  if (HandleAllocated()) {
    const TRect old = RowRect(FSelected);
    const TRect now = RowRect(row);
    if (FSelected >= 0) InvalidateRect(Handle(), &old, false);
    if (row >= 0) InvalidateRect(Handle(), &now, false);
  }
  FSelected = row;
}

Integer TPopupMenuWindow::NextSelectable(Integer from, Integer step) const {
  const Integer n = RowCount();
  if (n == 0) return -1;
  Integer row = from;
  for (Integer tries = 0; tries < n; ++tries) {
    // Wraps around. Example: with four rows, row 1 a separator, from 0 with step 1 gives 2.
    // Returns -1 if every row is a separator.
    row = row < 0 ? (step > 0 ? 0 : n - 1) : (row + step + n) % n;
    if (!FRows[static_cast<size_t>(row)].Item->IsLine()) return row;
  }
  return -1;
}

std::vector<Integer> TPopupMenuWindow::AccelRows(Char ch) const {
  std::vector<Integer> rows;
  for (Integer i = 0; i < RowCount(); ++i) {
    const TMenuItem* item = FRows[static_cast<size_t>(i)].Item;
    // Rows are collected in ascending order, which CharTyped's upper_bound relies on.
    if (!item->IsLine() && IsAccel(ch, item->Caption())) rows.push_back(i);
  }
  return rows;
}

// ---- Painting ------------------------------------------------------------------------------------------

TPopupMenuWindow::TLook TPopupMenuWindow::MakeLook() {
  TLook look;
  TControl* source = StyleSource();
  TCustomStyleServices* services = StyleServices(source);
  // The menu is styled when the services give the source control a custom style, or, with no
  // source control, when the style is not the system one. Otherwise it is themed if themes are on,
  // else classic.
  const bool styled = services && (source ? services->IsCustomStyleFor(source) : !services->IsSystemStyle());
  if (styled) {
    look.Kind = TLook::Styled;
    look.Back = services->GetSystemColor(clMenu);
    look.Text = services->GetStyleFontColor(sfPopupMenuItemTextNormal);
    look.SelBack = services->GetSystemColor(clHighlight);
    look.SelText = services->GetStyleFontColor(sfPopupMenuItemTextSelected);
    look.Disabled = services->GetStyleFontColor(sfPopupMenuItemTextDisabled);
    look.Border = services->GetStyleColor(scBorder);
  } else if (ThemesEnabled()) {
    look.Kind = TLook::Themed;
    // A themed selection is 30% highlight over the menu colour, framed in highlight, with normal
    // text.
    look.SelBack = Mix(clHighlight, clMenu, 30);
    look.SelFrame = clHighlight;
    look.SelText = clMenuText;
  }
  return look;
}

void TPopupMenuWindow::Paint() {
  const TLook look = MakeLook();
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(look.Back);
  canvas->FillRect(r);
  if (look.Kind == TLook::Classic) {
    DrawEdge(canvas->Handle(), r, EDGE_RAISED, BF_RECT);
  } else {
    canvas->Brush()->SetColor(look.Border);
    canvas->FrameRect(r);
  }
  for (Integer i = 0; i < RowCount(); ++i) {
    const TRow& row = FRows[static_cast<size_t>(i)];
    if (row.BarBefore) {
      // The divider sits 2–4 px left of the column and runs the full height, inside a 3 px margin.
      TRect bar(row.Rect.Left - ScaleValue(4), ScaleValue(3), row.Rect.Left - ScaleValue(2), Height() - ScaleValue(3));
      DrawEdge(canvas->Handle(), bar, EDGE_ETCHED, BF_LEFT);
    }
    PaintRow(row, i == FSelected, look);
  }
}

void TPopupMenuWindow::PaintRow(const TRow& row, bool selected, const TLook& look) {
  TCanvas* canvas = Canvas();
  const TMenuItem* item = row.Item;
  const TRect rect = row.Rect;
  if (item->IsLine()) {
    // Classic separators are an etched line; the others are one pixel of border colour starting
    // after the gutter.
    const Integer y = rect.Top + rect.Height() / 2 - 1;
    if (look.Kind == TLook::Classic) {
      TRect line(rect.Left + ScaleValue(1), y, rect.Right - ScaleValue(1), y + 2);
      DrawEdge(canvas->Handle(), line, EDGE_ETCHED, BF_TOP);
    } else {
      canvas->Brush()->SetColor(look.Border);
      canvas->FillRect(TRect(rect.Left + FGutter, y, rect.Right - ScaleValue(2), y + 1));
    }
    return;
  }
  canvas->Font()->Assign(Font());
  canvas->Font()->SetStyle(RowFontStyle(item, Font()->Style()));
  canvas->Brush()->SetStyle(bsSolid);
  // Font and colours are set before OnDrawItem, so an owner-drawn row starts from them. The
  // handler then paints the whole row, selection included.
  canvas->Brush()->SetColor(selected ? look.SelBack : look.Back);
  canvas->Font()->SetColor(selected ? look.SelText : look.Text);
  if (OwnerDrawn(item) && item->OnDrawItem) {
    item->OnDrawItem(const_cast<TMenuItem*>(item), canvas, rect, selected);
    return;
  }
  if (selected) {
    canvas->FillRect(rect);
    if (look.SelFrame != clNone) {
      canvas->Brush()->SetColor(look.SelFrame);
      canvas->FrameRect(rect);
    }
  }
  const bool enabled = item->Enabled();
  TColor textColor = selected ? look.SelText : look.Text;
  if (!enabled) textColor = look.Disabled;

  // The picture, or the check mark in its place.
  TCustomImageList* images = item->GetImageList();
  // A valid image index shows the picture; otherwise a checked item gets a drawn mark in the
  // gutter.
  const bool hasImage = images && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count();
  const TRect box(rect.Left, rect.Top, rect.Left + FGutter, rect.Bottom);
  if (hasImage) {
    const Integer x = box.Left + (box.Width() - images->Width()) / 2;
    const Integer y = box.Top + (box.Height() - images->Height()) / 2;
    if (item->Checked()) {
      // A checked item with a picture gets a sunken frame 2 px around the picture.
      TRect frame(x - 2, y - 2, x + images->Width() + 2, y + images->Height() + 2);
      DrawEdge(canvas->Handle(), frame, BDR_SUNKENOUTER, BF_RECT);
    }
    images->Draw(canvas, x, y, item->ImageIndex(), enabled);
  } else if (item->Checked()) {
    PaintCheck(box, item, textColor);
  }

  // Caption, shortcut and the sub-menu arrow.
  canvas->Brush()->SetStyle(bsClear);
  const TRect textRect(rect.Left + FGutter, rect.Top, rect.Right - ScaleValue(16), rect.Bottom);
  const String shortCut = ShortCutToText(item->ShortCut());
  const TRect shortCutRect(rect.Left + row.ShortCutLeft, rect.Top, rect.Right - ScaleValue(16), rect.Bottom);
  // Caption text is drawn with '&' prefix handling, which underlines the hotkey; the shortcut adds
  // DT_NOPREFIX so it is drawn literally.
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOCLIP;
  auto texts = [&](TColor color, Integer offset) {
    canvas->Font()->SetColor(color);
    TRect r = textRect;
    OffsetRect(r, offset, offset);
    DrawText(canvas->Handle(), item->Caption(), r, flags);
    if (shortCut.empty()) return;
    r = shortCutRect;
    OffsetRect(r, offset, offset);
    DrawText(canvas->Handle(), shortCut, r, flags | DT_NOPREFIX);
  };
  // The engraved look of classic menus: a light copy one pixel down and right.
  if (!enabled && !selected && look.Kind == TLook::Classic) texts(clBtnHighlight, 1);
  texts(textColor, 0);
  if (HasSubMenu(item)) {
    // A right-pointing triangle 7 scaled pixels high, centred 10 px from the row's right edge.
    const Integer h = ScaleValue(7);
    const Integer cx = rect.Right - ScaleValue(10);
    const Integer cy = rect.Top + rect.Height() / 2;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(textColor);
    canvas->Pen()->SetColor(textColor);
    canvas->Polygon({TPoint(cx - h / 2 + 1, cy - h / 2), TPoint(cx + 1, cy), TPoint(cx - h / 2 + 1, cy + h / 2)});
  }
}

void TPopupMenuWindow::PaintCheck(const TRect& box, const TMenuItem* item, TColor color) {
  TCanvas* canvas = Canvas();
  const Integer cx = box.Left + box.Width() / 2;
  const Integer cy = box.Top + box.Height() / 2;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->Pen()->SetColor(color);
  if (item->RadioItem()) {
    const Integer r = ScaleValue(3);
    // A filled circle of diameter 2r + 1 for radio items.
    canvas->Ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
    return;
  }
  // A tick of three-pixel strokes.
  const Integer s = ScaleValue(3);
  // Three strokes, each one pixel below the last.
  for (Integer dy = 0; dy < 3; ++dy) {
    canvas->MoveTo(cx - s, cy - 1 + dy);
    canvas->LineTo(cx - s + 2, cy + 1 + dy);
    canvas->LineTo(cx + s + 1, cy - s + dy - 1);
  }
}

// ---- Input -----------------------------------------------------------------------------------------------

void TPopupMenuWindow::MouseDown(TMouseButton button, TShiftState, Integer x, Integer y) {
  // Coordinates are converted to the screen because the tracker hit-tests every level by screen
  // position.
  TMenuTracker::MouseDown(ClientToScreen(TPoint(x, y)), button);
}

void TPopupMenuWindow::MouseMove(TShiftState, Integer x, Integer y) {
  TMenuTracker::MouseMove(ClientToScreen(TPoint(x, y)));
}

void TPopupMenuWindow::MouseUp(TMouseButton button, TShiftState, Integer x, Integer y) {
  TMenuTracker::MouseUp(ClientToScreen(TPoint(x, y)), button);
}

void TPopupMenuWindow::CNKeyDown(TWMKeyDown& message) {
  // Result 1 when the tracker consumed the key, 0 when it left it.
  message.Result = TMenuTracker::KeyDown(message.CharCode(), KeyDataToShiftState(message.KeyData())) ? 1 : 0;
}

void TPopupMenuWindow::CNSysKeyDown(TWMKeyDown& message) { CNKeyDown(message); }

void TPopupMenuWindow::CNChar(TWMChar& message) {
  TMenuTracker::CharTyped(message.CharCode());
  // Characters are always marked as handled, matched or not.
  message.Result = 1;
}

void TPopupMenuWindow::CNSysChar(TWMChar& message) { CNChar(message); }

void TPopupMenuWindow::WMCancelMode(TWMCancelMode& message) {
  Inherited(message);
  // A cancel-mode message closes the menu with nothing chosen.
  if (TMenuTracker::IsTracking(FMenu)) TMenuTracker::Close(nullptr);
}

void TPopupMenuWindow::WMCaptureChanged(TMessage& message) {
  Inherited(message);
  // Someone else took the mouse: the menu gives up.
  if (TMenuTracker::IsTracking(FMenu) && static_cast<HWND>(message.LParam) != Handle()) TMenuTracker::Close(nullptr);
}

}  // namespace vcl
