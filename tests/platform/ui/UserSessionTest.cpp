// A user's session on the headless desktop: clicking, typing and scrolling through small
// controls, then reading what the screen shows.
#include <cstdio>

#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

namespace {

// Background of unselected rows with an odd index; rows with an even index are white, so
// neighbouring rows alternate and the test can tell them apart by pixel.
constexpr TColor OddRow = 0xE0E0E0;

// A one-line text field.
class TTinyEdit : public TCustomControl {
  VCL_CLASS(TTinyEdit, TCustomControl)
 public:
  // A tab stop lets the field take the focus; the colour is its own, not the parent's.
  explicit TTinyEdit(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
  }

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override {
    SetFocus();
    inherited::MouseDown(button, shift, x, y);
  }
  // The base handler runs first, then the field edits its own text: key 8 (backspace) drops the
  // last character and does nothing on empty text, keys from 32 up are appended, and other control
  // keys are ignored. For example, "Apple", then backspace, then "e!" gives "Appl" and then
  // "Apple!".
  void KeyPress(vcl::Char& key) override {
    inherited::KeyPress(key);
    String text = Text();
    if (key == 8) {
      if (!text.empty()) text = Copy(text, 1, Length(text) - 1);
    } else if (key >= 32) {
      utf8::Append(text, key);
    }
    SetText(text);
  }
  // The text is drawn 2 pixels in from the top left over a fill of the field's colour.
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
    Canvas()->TextOut(2, 2, Text());
  }
};

// The button has no click handling of its own; the test sets OnClick and relies on the base
// control's mouse handling to run it.
class TTinyButton : public TCustomControl {
  VCL_CLASS(TTinyButton, TCustomControl)
 public:
  explicit TTinyButton(TComponent* owner) : TCustomControl(owner) {
    SetParentColor(false);
    SetColor(clBtnFace);
  }

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
    TRect r = ClientRect();
    // The raised edge is drawn only along the border over the fill, so the inside keeps the button
    // face colour the test samples at (40, 12).
    DrawEdge(Canvas()->Handle(), r, EDGE_RAISED, BF_RECT);
  }
};

// A list of rows with a vertical scroll bar, the wheel and the arrow keys.
class TTinyList : public TCustomControl {
  VCL_CLASS(TTinyList, TCustomControl)
 public:
  explicit TTinyList(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
  // Pixel height of every row; row indexes, scroll positions and hit tests all go through it.
  static constexpr Integer RowHeight = 20;
  std::vector<String> Items;
  // TopRow is the index of the first visible row; Selected is -1 until a row is picked.
  Integer TopRow = 0;
  Integer Selected = -1;

  // Counts only whole rows: a 200-pixel-high client gives 200 / 20 = 10.
  Integer VisibleRows() { return ClientHeight() / RowHeight; }
  // Sets the bar's range to 0..Items.size()-1 with a page of VisibleRows, so the thumb runs from 0
  // to size minus page (31 items and 10 rows give 0..21), then repaints. It must run again
  // whenever Items changes.
  void ItemsChanged() {
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = static_cast<Integer>(Items.size()) - 1;
    info.nPage = static_cast<Cardinal>(VisibleRows());
    info.nPos = TopRow;
    SetScrollInfo(Handle(), SB_VERT, info, true);
    Invalidate();
  }
  // The row is clamped to 0..max(0, size - visible): 31 items and 10 rows allow 0..21. An
  // unchanged row returns before anything scrolls. Otherwise the client moves by dy pixels,
  // positive when going back: from 6 to 7, dy = (6 - 7) * 20 = -20, one row up. SW_INVALIDATE
  // leaves the band that comes into view for Paint, and the thumb is moved to match.
  void ScrollTo(Integer row) {
    row = std::clamp(row, 0, std::max(0, static_cast<Integer>(Items.size()) - VisibleRows()));
    if (row == TopRow) return;
    const Integer dy = (TopRow - row) * RowHeight;
    TopRow = row;
    ScrollWindowEx(Handle(), 0, dy, nullptr, nullptr, 0, nullptr, SW_INVALIDATE);
    SetScrollPos(Handle(), SB_VERT, TopRow, true);
  }
  // The selection is clamped to the items, then the list scrolls just enough to show it: above the
  // top it becomes the top row, below the last visible row it becomes the last one. With TopRow 7
  // and 10 rows, selecting 17 calls ScrollTo(8).
  void Select(Integer row) {
    Selected = std::clamp(row, 0, static_cast<Integer>(Items.size()) - 1);
    if (Selected < TopRow) ScrollTo(Selected);
    if (Selected >= TopRow + VisibleRows()) ScrollTo(Selected - VisibleRows() + 1);
    Invalidate();
  }

 protected:
  // WS_VSCROLL gives the window a vertical bar, which takes its width from the client area.
  void CreateParams(TCreateParams& params) override {
    inherited::CreateParams(params);
    params.Style |= WS_VSCROLL;
  }
  // The loop runs to VisibleRows inclusive, so a partly visible row at the bottom is painted too.
  // A selected row gets the highlight; otherwise odd rows get OddRow and even rows white. Rows
  // past the last item get the background but no text.
  void Paint() override {
    for (Integer i = 0; i <= VisibleRows(); ++i) {
      const Integer row = TopRow + i;
      const TRect r(0, i * RowHeight, ClientWidth(), (i + 1) * RowHeight);
      const TColor back = row == Selected ? clHighlight : (row % 2 ? OddRow : clWhite);
      Canvas()->Brush()->SetColor(back);
      Canvas()->FillRect(r);
      if (row < static_cast<Integer>(Items.size())) Canvas()->TextOut(4, r.Top + 2, Items[static_cast<size_t>(row)]);
    }
  }
  // The clicked row is TopRow plus whole rows down: with TopRow 7, y = 45 gives 45 / 20 = 2, which
  // is row 9.
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override {
    SetFocus();
    Select(TopRow + y / RowHeight);
    inherited::MouseDown(button, shift, x, y);
  }
  // The wheel moves the top row by the mouse's lines per notch, clamped by ScrollTo; returning
  // true marks the wheel as handled.
  bool DoMouseWheelDown(TShiftState, TPoint) override {
    ScrollTo(TopRow + Mouse->WheelScrollLines());
    return true;
  }
  bool DoMouseWheelUp(TShiftState, TPoint) override {
    ScrollTo(TopRow - Mouse->WheelScrollLines());
    return true;
  }
  // Up and down move the selection one row, and Select scrolls it into view; other keys only go to
  // the base handler.
  void KeyDown(Word& key, TShiftState shift) override {
    if (key == VK_DOWN) Select(Selected + 1);
    if (key == VK_UP) Select(Selected - 1);
    inherited::KeyDown(key, shift);
  }
  VCL_MESSAGE(WM_VSCROLL, WMVScroll, TWMVScroll)
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
};
// Lines move one row and pages move VisibleRows rows; the thumb codes jump to the position the bar
// reports. ScrollTo clamps every case, and any other code is ignored.
void TTinyList::WMVScroll(TWMVScroll& m) {
  switch (m.ScrollCode()) {
    case SB_LINEDOWN: ScrollTo(TopRow + 1); break;
    case SB_LINEUP: ScrollTo(TopRow - 1); break;
    case SB_PAGEDOWN: ScrollTo(TopRow + VisibleRows()); break;
    case SB_PAGEUP: ScrollTo(TopRow - VisibleRows()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(m.Pos()); break;
    default: break;
  }
}
// Asking for the arrow keys keeps them from being taken for focus moves, so they reach KeyDown.
void TTinyList::WMGetDlgCode(TWMGetDlgCode& m) { m.Result = DLGC_WANTARROWS; }

}  // namespace

// One session drives the edit, the button and the list with simulated input and then checks the
// state, the live desktop pixels and a saved PNG.
TEST_F(DesktopTest, AUserTypesAddsScrollsAndSelectsAndTheScreenShowsIt) {
  auto* window = MakeWindow(50, 50, 500, 400);
  auto* edit = MakeChild<TTinyEdit>(window, 10, 10, 200, 24);
  auto* add = MakeChild<TTinyButton>(window, 220, 10, 80, 24);
  auto* list = MakeChild<TTinyList>(window, 10, 50, 300, 200);
  // Index i - 1 holds "Item i", so "Item 10" sits at index 9.
  for (Integer i = 1; i <= 30; ++i) list->Items.push_back("Item " + std::to_string(i));
  list->ItemsChanged();
  // The handler captures by reference; list and edit stay alive as children of the window until
  // the fixture frees it.
  add->OnClick = [&](TObject*) {
    list->Items.push_back(edit->Text());
    list->ItemsChanged();
    edit->SetText("");
  };
  // Pumping delivers pending messages before the row count is checked: the 200-pixel client height
  // gives 10 rows.
  Pump();
  ASSERT_EQ(list->VisibleRows(), 10);

  // Type a new entry and add it with the button.
  Input.Click(edit);
  Input.Type("Apple");
  Input.Key(VK_BACK);
  Input.Type("e!");
  EXPECT_EQ(edit->Text(), "Apple!");
  // The click runs OnClick, which appends the text, updates the bar and empties the field.
  Input.Click(add);
  EXPECT_EQ(list->Items.back(), "Apple!");
  EXPECT_EQ(edit->Text(), "");

  // Scroll: two notches of the wheel, then the scroll bar's down arrow.
  Input.Wheel(list->ClientToScreen(TPoint(50, 50)), -2);
  EXPECT_EQ(list->TopRow, 6);
  TRect listWindow;
  GetWindowRect(list->Handle(), listWindow);
  const TScrollBarParts bar = GetScrollBarParts(list->Handle(), SB_VERT);
  // The bar's parts are in window coordinates, so the list's screen top-left is added; the down
  // arrow sends SB_LINEDOWN, moving TopRow from 6 to 7.
  Input.Click(CenterPoint(bar.Arrow2) + listWindow.TopLeft());
  EXPECT_EQ(list->TopRow, 7);
  EXPECT_EQ(GetScrollPos(list->Handle(), SB_VERT), 7);

  // Pick the third visible row, then one down with the keyboard.
  Input.Wait(1000);
  // Waiting first keeps this press from counting as a double click. y = 45 is visible row 2, so
  // with TopRow 7 it selects row 9, "Item 10".
  Input.Click(list, TPoint(40, 2 * TTinyList::RowHeight + 5));
  EXPECT_EQ(list->Items[static_cast<size_t>(list->Selected)], "Item 10");
  // Row 10 is still within 7..16, so the list selects it without scrolling.
  Input.Key(VK_DOWN);
  EXPECT_EQ(list->Selected, 10);
  EXPECT_TRUE(list->Focused());

  // The screen: the selected row is highlighted, the rows around it alternate.
  auto rowPixel = [&](Integer visibleRow) {
    // Samples at x = 250, which lies inside the client and clear of the bar, halfway down the
    // given visible row.
    return Desktop().PixelAt(list->ClientToScreen(TPoint(250, visibleRow * TTinyList::RowHeight + 10)));
  };
  // Visible row 3 is row 7 + 3 = 10, the selected one.
  EXPECT_EQ(rowPixel(3), ColorToRGB(clHighlight));
  EXPECT_EQ(rowPixel(0), ColorToRGB(OddRow));   // row 7
  EXPECT_EQ(rowPixel(1), ColorToRGB(clWhite));  // row 8
  EXPECT_EQ(rowPixel(9), ColorToRGB(clWhite));  // row 16, scrolled in from below
  EXPECT_EQ(Desktop().PixelAt(add->ClientToScreen(TPoint(40, 12))), ColorToRGB(clBtnFace));

  // The image saved as a file shows the same.
  const String file = ::testing::TempDir() + "user_session.png";
  // The desktop image is written to disk and read back with cairo to check that the file holds the
  // same pixels.
  ASSERT_TRUE(Desktop().SaveToPng(file));
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  const TPoint probe = list->ClientToScreen(TPoint(250, 3 * TTinyList::RowHeight + 10));
  // Byte offset of the probe's row: y times the surface's stride.
  const auto* row = cairo_image_surface_get_data(png) + probe.Y * cairo_image_surface_get_stride(png);
  uint32_t pixel;
  // Each pixel takes 4 bytes; memcpy reads them as one native 32-bit value, which in cairo's
  // 32-bit formats holds red in bits 16-23, green in 8-15 and blue in 0-7.
  std::memcpy(&pixel, row + probe.X * 4, 4);
  EXPECT_EQ(RGB(static_cast<Byte>(pixel >> 16), static_cast<Byte>(pixel >> 8), static_cast<Byte>(pixel)),
            ColorToRGB(clHighlight));
  // The surface is released and the temporary file removed.
  cairo_surface_destroy(png);
  std::remove(file.c_str());
}

}  // namespace uitest
