// The edit with a button standing alone on a form: the button's clicks, keys and states, the
// drop-down menu, the image margin, and the button's pixels in the classic and themed looks.
#include "editors/VnDBEditor.h"
#include "platform/gfx/Images.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Menus.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/SystemMetrics.h"
#include "tests/editors/DropDownTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace inplaceeditortest {
using namespace vcl;
using namespace VnDBEditor;

class InplaceEditorTest : public dropdowntest::DropDownTest {
 protected:
  void SetUp() override {
    DropDownTest::SetUp();
    editor = TVnDBInplaceEditor::Create(form);
    editor->SetBounds(40, 80, 120, 21);
    editor->SetParent(form);
    editor->SetVisible(true);
    editor->SetEditorStyle(edsEllipsis);
    editor->OnEditButtonClick = [this](TObject*) { ++clicks; };
    editor->SetFocus();
    Pump();
  }
  void TearDown() override {
    SetThemesEnabled(true);
    DropDownTest::TearDown();
  }
  TPoint ButtonPoint() {
    const TRect r = editor->ButtonRect();
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // The colour of a client pixel of the editor as the desktop shows it.
  TColorRef Pixel(Integer x, Integer y) { return Desktop().PixelAt(editor->ClientToScreen(TPoint(x, y))); }

  TVnDBInplaceEditor* editor = nullptr;
  Integer clicks = 0;
};

TEST_F(InplaceEditorTest, TheButtonClicksOnlyWhenReleasedOverIt) {
  ASSERT_EQ(editor->ButtonRect(), TRect(120 - 17, 0, 120, 21));
  Input.Click(editor, ButtonPoint());
  EXPECT_EQ(clicks, 1);
  // Pressed over the button, released outside it: no click, and the button is up again.
  Input.Wait(1000);  // not a double click
  Input.MoveTo(editor, ButtonPoint());
  Input.Press();
  Pump();
  EXPECT_TRUE(editor->ButtonPressed());
  EXPECT_EQ(editor->GetButtonState(), ebsPressed);
  Input.MoveTo(editor, TPoint(10, 10));
  Pump();
  EXPECT_FALSE(editor->ButtonPressed());
  Input.Release();
  Pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(editor->MouseInButton());
  Input.MoveTo(editor, ButtonPoint());
  Pump();
  EXPECT_EQ(editor->GetButtonState(), ebsHot);
  editor->SetEnabled(false);
  EXPECT_EQ(editor->GetButtonState(), ebsDisabled);
}

TEST_F(InplaceEditorTest, F2AndCtrlEnterClickTheButtonAndNoCharacterReachesTheText) {
  editor->SetText("abc");
  Input.Key(VK_F2);
  EXPECT_EQ(clicks, 1);
  Input.Key(VK_RETURN, {ssCtrl});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(editor->Text(), "abc");
  // Typing still edits the text.
  editor->SelectAll();
  Input.Type("xy");
  EXPECT_EQ(editor->Text(), "xy");
}

TEST_F(InplaceEditorTest, ADropDownMenuOpensUnderTheEditorInsteadOfTheClick) {
  auto* menu = TPopupMenu::Create(form);
  TMenuItem* item = menu->CreateMenuItem();
  item->SetCaption("One");
  menu->Items()->Add(item);
  editor->SetEditorStyle(edsDropDownMenu);
  editor->SetDropDownMenu(menu);
  Input.Key(VK_F2);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(menu->PopupComponent(), editor);
  EXPECT_EQ(menu->PopupPoint(), editor->ClientToScreen(TPoint(0, 21)));
  SendCancelMode(nullptr);
  Pump();
  vcl::Free(menu);  // the editor forgets a freed menu: the button clicks again
  EXPECT_EQ(editor->DropDownMenu(), nullptr);
  Input.Key(VK_F2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InplaceEditorTest, TheImageShowsOnlyWhereTextStillFits) {
  const Integer textLeft = editor->FormattingRect().Left;
  editor->SetImageMargin(-5);
  EXPECT_EQ(editor->ImageMargin(), 0);
  editor->SetImageMargin(16);
  EXPECT_TRUE(editor->ShowImage());
  EXPECT_EQ(editor->ImageRect(), TRect(0, 0, 16, 21));
  EXPECT_GT(editor->FormattingRect().Left, 16);
  // 17 for the button, 16 for the image: no room is left for a "0".
  editor->SetWidth(40);
  EXPECT_FALSE(editor->ShowImage());
  EXPECT_TRUE(editor->ImageRect().IsEmpty());
  EXPECT_EQ(editor->FormattingRect().Left, textLeft);
}

// A borderless AutoSize editor is its font's line high plus 8 border widths (6 without Ctl3D),
// and stays so when its font or Ctl3D changes; the platform's borderless edit would be 4 higher
// than its line.
TEST_F(InplaceEditorTest, ABorderlessAutoSizeEditorTakesItsLineAndABorderMargin) {
  vcl::TTextMetricsScope sized{vcl::CreateFixedTextMetrics(0, 0)};
  auto* plain = TEdit::Create(form);  // the platform's measure of the line: its height less 4
  plain->SetParent(form);
  plain->SetBorderStyle(bsNone);
  plain->SetAutoSize(true);
  auto line = [&] {
    plain->Font()->Assign(editor->Font());
    return plain->Height() - 4;
  };
  editor->SetBorderStyle(bsNone);
  editor->SetCtl3D(true);
  editor->SetAutoSize(false);
  editor->SetHeight(50);
  editor->SetAutoSize(true);
  const Integer border = GetSystemMetrics(SM_CYBORDER);
  EXPECT_EQ(editor->Height(), line() + 8 * border);
  editor->Font()->SetSize(editor->Font()->Size() * 2);
  EXPECT_EQ(editor->Height(), line() + 8 * border);
  editor->SetCtl3D(false);
  EXPECT_EQ(editor->Height(), line() + 6 * border);
}

// The text area is worked out again when the font changes while the button shows, and when the
// editor is shown: a larger font leaves no room for the image beside the text.
TEST_F(InplaceEditorTest, TheTextAreaFollowsTheFontAndTheShowing) {
  vcl::TTextMetricsScope sized{vcl::CreateFixedTextMetrics(0, 0)};
  editor->SetImageMargin(16);
  auto narrowest = [&] {
    for (Integer width = 17; width < 200 && !editor->ShowImage(); ++width) editor->SetWidth(width);
    return editor->ShowImage();
  };
  const Integer size = editor->Font()->Size();
  for (bool button : {true, false}) {
    SCOPED_TRACE(button ? "with a button" : "without a button");
    editor->SetEditorStyle(button ? edsEllipsis : edsSimple);
    editor->Font()->SetSize(size);
    editor->SetWidth(17);
    ASSERT_TRUE(narrowest());
    if (!button) editor->SetVisible(false);
    editor->Font()->SetSize(size * 3);
    if (!button) {
      editor->SetVisible(true);
      Pump();
    }
    EXPECT_FALSE(editor->ShowImage());
  }
}

TEST_F(InplaceEditorTest, ADpiChangeReadsTheButtonWidthAgain) {
  ASSERT_EQ(editor->ButtonWidth(), GetSystemMetricsForDpi(SM_CXVSCROLL, 96));
  editor->ScaleForPPI(192);
  EXPECT_EQ(editor->ButtonWidth(), GetSystemMetricsForDpi(SM_CXVSCROLL, 192));
  EXPECT_GT(editor->ButtonWidth(), 17);
}

TEST_F(InplaceEditorTest, AReadOnlyListShowsItsTextLikeAComboBox) {
  SetThemesEnabled(false);
  editor->SetText("Ada");
  editor->SetDropDownOnly(true);
  editor->SetEditorStyle(edsDropDownList);
  ASSERT_TRUE(editor->GetWindowListButton());
  editor->SelectAll();
  EXPECT_EQ(editor->SelLength(), 0);
  Input.Key(VK_RIGHT);  // list boxes ignore the caret keys
  EXPECT_EQ(editor->SelStart(), 0);
  editor->Invalidate();
  Pump();
  EXPECT_EQ(Pixel(2, 2), ColorToRGB(clHighlight));  // focused: the highlight behind the text
  edit->SetFocus();  // the fixture's other edit
  Pump();
  editor->Invalidate();
  Pump();
  EXPECT_EQ(Pixel(2, 2), ColorToRGB(editor->Color()));
}

// The read-only list keeps its image only while a "0" still fits beside it: a thin flat border
// leaves the text one pixel more, and under older themes a 3-D border lets the text box reach
// one pixel into the button before the image takes its part.
TEST_F(InplaceEditorTest, AReadOnlyListShowsItsImageOnlyWhereTextStillFits) {
  struct TCase {
    const char* Title;
    TBorderStyle Border;
    bool Ctl3D;
    const char* Release;
    bool Themes;
    Integer Width;  // the narrowest editor that shows the image
  };
  const TCase cases[] = {
      {"no border", bsNone, false, "11", false, 43},
      {"thin flat border", bsSingle, false, "11", false, 46},
      {"3-D border, older themes", bsSingle, true, "XP", true, 47},
  };
  editor->SetText("Ada");
  editor->SetImageMargin(16);
  editor->SetDropDownOnly(true);
  editor->SetEditorStyle(edsDropDownList);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Title);
    TPlatformFactsScope facts(TPlatformFacts::Of(c.Release));
    SetThemesEnabled(c.Themes);
    editor->SetBorderStyle(c.Border);
    editor->SetCtl3D(c.Ctl3D);
    ASSERT_TRUE(editor->GetWindowListButton());
    ASSERT_EQ(editor->GetThemedButton(), c.Themes);
    for (const Integer width : {c.Width - 1, c.Width}) {
      editor->SetWidth(width);
      editor->Invalidate();
      Pump();
      EXPECT_EQ(editor->ShowImage(), width == c.Width) << "width " << width;
    }
  }
}

// Without a border the read-only list keeps its text off the control's top and bottom edges, by
// two pixels with the 3-D look and by one without: a text taller than the control is cut there.
TEST_F(InplaceEditorTest, ABorderlessReadOnlyListKeepsItsTextOffTheEdges) {
  SetThemesEnabled(false);
  editor->SetAutoSize(false);
  editor->SetText("WWWWgjy");
  editor->SetDropDownOnly(true);
  editor->SetEditorStyle(edsDropDownList);
  editor->Font()->SetSize(28);
  editor->Font()->SetColor(clNavy);
  edit->SetFocus();  // unfocused, the text is drawn in the font's colour
  ASSERT_EQ(editor->BorderStyle(), bsNone);
  const TColorRef navy = ColorToRGB(clNavy);
  for (const bool ctl3d : {false, true}) {
    SCOPED_TRACE(ctl3d ? "3-D" : "flat");
    editor->SetCtl3D(ctl3d);
    editor->SetHeight(21);
    editor->Invalidate();
    Pump();
    ASSERT_EQ(editor->Height(), 21);
    const Integer right = editor->ButtonDrawRect().Left - 3;
    auto textPixels = [&](Integer top, Integer bottom) {
      Integer n = 0;
      for (Integer y = top; y < bottom; ++y)
        for (Integer x = 3; x < right; ++x) n += Pixel(x, y) == navy;
      return n;
    };
    // The text box is the control less one pixel around; the text keeps the inset inside it.
    const Integer inset = ctl3d ? 2 : 1;
    EXPECT_EQ(textPixels(1, 1 + inset), 0);
    EXPECT_EQ(textPixels(20 - inset, 20), 0);
    EXPECT_GT(textPixels(1 + inset, 20 - inset), 20);
  }
}

// Under the system's themes a read-only list is a themed combo box: the read-only face across
// the control with the text on it, also while the editor has the focus (no highlight fill).
TEST_F(InplaceEditorTest, AReadOnlyListUnderThemesShowsTheThemedReadOnlyFace) {
  editor->SetText("Ada");
  editor->SetDropDownOnly(true);
  editor->SetEditorStyle(edsDropDownList);
  ASSERT_TRUE(editor->GetWindowListButton());
  ASSERT_TRUE(editor->GetSystemButton());
  // The face as the theme draws it on its own, over the rectangle the editor paints it in.
  const TRect whole = editor->ButtonRect();
  TBitmap* face = TBitmap::Create();
  auto freeFace = Finally([face] { face->Free(); });
  face->SetSize(whole.Width(), whole.Height());
  StyleServices(editor)->DrawElement(face->Canvas()->Handle(), TCustomStyleServices::GetElementDetails(tcReadOnlyNormal),
                                     TRect(0, 0, whole.Width(), whole.Height()));
  const TPoint blank(whole.Right - editor->ButtonWidth() - 10, editor->ClientHeight() / 2);  // right of the text
  const TColorRef expected = ColorToRGB(face->Canvas()->Pixels(blank.X - whole.Left, blank.Y - whole.Top));
  for (const bool focused : {true, false}) {
    SCOPED_TRACE(focused ? "focused" : "not focused");
    if (focused) editor->SetFocus();
    else edit->SetFocus();
    editor->Invalidate();
    Pump();
    EXPECT_NE(Pixel(blank.X, blank.Y), ColorToRGB(clHighlight));
    EXPECT_EQ(Pixel(blank.X, blank.Y), expected);
  }
}

// Under a custom style the read-only list is drawn like the style's combo box: its ground in
// the combo-box colour, its text in the combo-box item colour, each only where the style paints
// that element (a style that leaves the font alone keeps the editor's font colour).
TEST_F(InplaceEditorTest, AReadOnlyListUnderACustomStyleTakesTheStylesComboBoxColours) {
  editor->SetText("WWWWWW");
  editor->SetDropDownOnly(true);
  editor->SetEditorStyle(edsDropDownList);
  editor->Font()->SetColor(clNavy);
  editor->Font()->SetSize(12);
  edit->SetFocus();
  TTestStyleScope style;
  style->SetCustomStyleActive(true);
  style->SetStyleColor(scEdit, clGreen);  // the edit's colours are not the list's
  style->SetStyleColor(scComboBox, clMaroon);
  style->SetStyleColor(scComboBoxDisabled, clOlive);
  style->SetStyleFontColor(sfEditBoxTextNormal, clLime);
  style->SetStyleFontColor(sfComboBoxItemNormal, clYellow);
  style->SetStyleFontColor(sfComboBoxItemDisabled, clSilver);
  ASSERT_TRUE(editor->GetWindowListButton());
  struct Case {
    const char* name;
    TStyleElements elements;
    bool enabled;
    TColor ground, text;
  } cases[] = {
      {"client and font", TStyleElements{seClient, seFont, seBorder}, true, clMaroon, clYellow},
      {"client only", TStyleElements{seClient, seBorder}, true, clMaroon, clNavy},
      {"font only", TStyleElements{seFont, seBorder}, true, clWindow, clYellow},
      {"disabled", TStyleElements{seClient, seFont, seBorder}, false, clOlive, clSilver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor->SetStyleElements(c.elements);
    editor->SetEnabled(c.enabled);
    editor->Invalidate();
    Pump();
    const TRect button = editor->ButtonDrawRect();
    Integer textPixels = 0;
    for (Integer y = 2; y < editor->ClientHeight() - 2; ++y)
      for (Integer x = 2; x < button.Left - 2; ++x) textPixels += Pixel(x, y) == ColorToRGB(c.text);
    EXPECT_EQ(Pixel(button.Left - 3, 3), ColorToRGB(c.ground));
    EXPECT_GT(textPixels, 20);
  }
}

// The drop-down button inside a themed single 3-D frame: the newest system draws it one pixel
// shorter at the bottom than the one before.
TEST_F(InplaceEditorTest, TheEdgeButtonIsOnePixelShorterOnTheNewestSystem) {
  editor->SetEditorStyle(edsDropDown);
  editor->SetBorderStyle(bsSingle);
  editor->SetCtl3D(true);
  auto edgeRect = [&](const char* release) {
    TPlatformFactsScope facts(TPlatformFacts::Of(release));
    TTestStyleScope style;  // the system's look, every element drawn logged
    editor->Invalidate();
    Pump();
    EXPECT_TRUE(editor->GetSystemEdgeButton());
    TRect edge;
    for (const TStyleCall& call : style->CallsOf("DrawElement"))
      if (call.Details.Element == teComboBox && call.Ordinal == tcDropDownButtonRightNormal) edge = call.Rect;
    return edge;
  };
  const TRect before = edgeRect("10"), newest = edgeRect("11");
  ASSERT_FALSE(before.IsEmpty());
  EXPECT_EQ(newest.Top, before.Top);
  EXPECT_EQ(newest.Bottom, before.Bottom - 1);
  EXPECT_EQ(newest.Left, before.Left);
  EXPECT_EQ(newest.Right, before.Right);
}

// The ellipsis button's three dots: 2 x 2 pixels (a 17-pixel button), 4 pixels apart, around
// the button's centre; the classic button moves them by one pixel down and right when pressed.
TEST_F(InplaceEditorTest, TheEllipsisDotsInEachLookAndState) {
  const Integer left = 120 - 17;
  struct Case {
    const char* name;
    bool themed;
    bool enabled;
    bool pressed;
    Integer cx, cy;  // the centre dot's top-left corner
    TColor color;
  };
  const Case cases[] = {
      {"classic", false, true, false, left + 7, 9, clBlack},
      {"classic pressed", false, true, true, left + 9, 11, clBlack},
      {"themed", true, true, false, left + 7, 9, clGrayText},
      {"themed disabled", true, false, false, left + 7, 9, TColor(0xA4A0A0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetThemesEnabled(c.themed);
    editor->SetEnabled(c.enabled);
    if (c.pressed) {
      Input.MoveTo(editor, ButtonPoint());
      Input.Press();
    }
    editor->Invalidate();
    Pump();
    const TColorRef dot = ColorToRGB(c.color);
    for (Integer dx : {-4, 0, 4}) {
      EXPECT_EQ(Pixel(c.cx + dx, c.cy), dot) << "dot at " << dx;
      EXPECT_EQ(Pixel(c.cx + dx + 1, c.cy + 1), dot) << "dot at " << dx;
    }
    EXPECT_NE(Pixel(c.cx + 2, c.cy), dot);  // the gap between two dots
    if (c.pressed) Input.Release();
  }
}

TEST_F(InplaceEditorTest, AClassicDropDownButtonDrawsItsArrowAndThePressedOneSinks) {
  SetThemesEnabled(false);
  editor->SetEditorStyle(edsDropDown);
  editor->Invalidate();
  Pump();
  const TRect r = editor->ButtonRect();
  auto arrowPixels = [&] {
    std::vector<TPoint> dark;
    for (Integer y = r.Top + 2; y < r.Bottom - 2; ++y)
      for (Integer x = r.Left + 2; x < r.Right - 2; ++x)
        if (Pixel(x, y) == ColorToRGB(clBlack)) dark.push_back(TPoint(x, y));
    return dark;
  };
  const std::vector<TPoint> up = arrowPixels();
  ASSERT_GT(up.size(), 3u);
  Input.MoveTo(editor, ButtonPoint());
  Input.Press();
  Pump();
  const std::vector<TPoint> down = arrowPixels();
  ASSERT_EQ(down.size(), up.size());  // the arrow moves whole
  EXPECT_EQ(down.front(), up.front() + TPoint(1, 1));
  Input.Release();
}

}  // namespace inplaceeditortest
