// Labels, bound labels and static text: sizing to the text, accelerators, clicks and the
// background colours.
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/ui/Forms.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace stdctrlstest {

namespace {

// Answers the colour request itself, as a styled static text does.
class TColoredStaticText : public TStaticText {
  VCL_CLASS(TColoredStaticText, TStaticText)
 public:
  // The fuchsia brush is created once and deleted in the destructor, so it lives as long as the
  // control.
  explicit TColoredStaticText(TComponent* owner)
      : TStaticText(owner), FBrush(CreateSolidBrush(ColorToRGB(clFuchsia))) {}
  ~TColoredStaticText() override { DeleteObject(FBrush); }

 protected:
  VCL_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic, TWMCtlColorStatic)

 private:
  HBRUSH FBrush;
};
// Returns the fuchsia brush as the message result, and the test below expects the background
// painted with it.
void TColoredStaticText::CNCtlColorStatic(TWMCtlColorStatic& message) { message.Result = static_cast<LRESULT>(FBrush); }

}  // namespace

// Fixture with no additions; labels sit on the test window from ControlsTest.
class Labels : public ControlsTest {};

// Each label first gets a 200 x 40 box, and AutoSize then shrinks it to one line of the empty
// caption. Setting a caption must keep that height and hold the left edge, the right edge or the
// centre, according to the alignment. The centre is allowed 1 pixel because halving an odd width
// rounds.
TEST_F(Labels, AutoSizeFitsTheTextAndKeepsTheAlignedEdge) {
  struct Case {
    TAlignment alignment;
    const char* kept;  // "left", "right", "center"
  } cases[] = {{taLeftJustify, "left"}, {taRightJustify, "right"}, {taCenter, "center"}};
  for (const Case& c : cases) {
    auto* label = Make<TLabel>(100, 50, 200, 40, "");
    label->SetAlignment(c.alignment);
    // AutoSize is turned off first so that SetBounds really sets the 200 x 40 box that the fitting
    // later starts from.
    label->SetAutoSize(false);
    label->SetBounds(100, 50, 200, 40);
    label->SetAutoSize(true);  // fits the empty caption: one line high
    const Integer lineHeight = label->Height();
    EXPECT_GT(lineHeight, 5);
    const TRect before = label->BoundsRect();
    label->SetCaption("Some text");
    const TRect after = label->BoundsRect();
    EXPECT_EQ(after.Height(), lineHeight);
    EXPECT_GT(after.Width(), 20);
    if (String(c.kept) == "left") {
      EXPECT_EQ(after.Left, before.Left);
    } else if (String(c.kept) == "right") {
      EXPECT_EQ(after.Right, before.Right);
    } else {
      EXPECT_NEAR((after.Left + after.Right) / 2, (before.Left + before.Right) / 2, 1);
    }
    // Two lines are taller when the text wraps at its width.
    label->SetCaption("one\ntwo");
    EXPECT_GT(label->Height(), lineHeight);
  }
}

// Each step sends CM_DIALOGCHAR to the window. Lower and upper case both match an accelerator. A
// match focuses the linked control and returns 1, while the unmatched 'x' returns 0 and leaves the
// focus as it was.
TEST_F(Labels, TheAcceleratorFocusesTheFocusControl) {
  auto* edit = MakeChild<TTestBox>(window, 100, 10, 100, 20);
  auto* other = MakeChild<TTestBox>(window, 100, 40, 100, 20);
  auto* label = Make<TLabel>(10, 10, 80, 20, "&Name");
  auto* text = Make<TStaticText>(10, 40, 80, 20, "&Other");
  label->SetFocusControl(edit);
  text->SetFocusControl(other);
  struct Step {
    Char ch;
    TWinControl* focused;
    LRESULT result;
  } steps[] = {{'n', edit, 1}, {'O', other, 1}, {'N', edit, 1}, {'x', edit, 0}};
  for (const Step& s : steps) {
    EXPECT_EQ(window->Perform(CM_DIALOGCHAR, s.ch, 0), s.result);
    EXPECT_TRUE(s.focused->Focused());
  }
  // With ShowAccelChar off the '&' is no accelerator, so 'n' must not move the focus.
  label->SetShowAccelChar(false);
  other->SetFocus();
  window->Perform(CM_DIALOGCHAR, 'n', 0);
  EXPECT_TRUE(other->Focused());
  // The reference clears when the control goes.
  Forget(edit);
  vcl::Free(edit);
  // Freeing the linked control resets FocusControl to null. After that 'n' finds nothing, even
  // with ShowAccelChar on again.
  EXPECT_EQ(label->FocusControl(), nullptr);
  label->SetShowAccelChar(true);
  EXPECT_EQ(window->Perform(CM_DIALOGCHAR, 'n', 0), 0);
}

// A label read from a form finds its control by name, also one the form holds after it.
TEST_F(Labels, AFormFileLabelFindsItsFocusControlByName) {
  // The classes are registered only for this read, and Finally unregisters them on exit, also when
  // an assertion fails.
  RegisterClasses({TForm::StaticClass(), TLabel::StaticClass(), TListBox::StaticClass()});
  auto unregister = Finally([] {
    for (TClass c : {TForm::StaticClass(), TLabel::StaticClass(), TListBox::StaticClass()}) UnRegisterClass(c);
  });
  // ColumnsLabel names ColumnsList before that object is read, so the reference can only be
  // resolved once the whole form is in.
  auto* form = static_cast<TForm*>(ReadComponentFromText(
      "object Chooser: TForm\n"
      "  object ColumnsLabel: TLabel\n"
      "    Caption = '&Columns'\n"
      "    FocusControl = ColumnsList\n"
      "  end\n"
      "  object ColumnsList: TListBox\n"
      "    Left = 10\n"
      "    Top = 30\n"
      "  end\n"
      "end\n",
      nullptr));
  auto release = Finally([&] { form->Free(); });
  auto* label = static_cast<TLabel*>(form->FindComponent("ColumnsLabel"));
  auto* list = static_cast<TListBox*>(form->FindComponent("ColumnsList"));
  ASSERT_TRUE(label && list);
  EXPECT_EQ(label->FocusControl(), list);
  // Writing the label back must name the same control.
  const String written = ComponentToText(label);
  EXPECT_NE(written.find("FocusControl = ColumnsList"), String::npos) << written;
  // The form is shown so the list can take the focus when 'c' is sent.
  form->Show();
  EXPECT_EQ(form->Perform(CM_DIALOGCHAR, 'c', 0), 1);
  EXPECT_TRUE(list->Focused());
}

// A click on the label must reach OnClick exactly once, with the label as sender.
TEST_F(Labels, ALabelIsClickedThroughItsParent) {
  auto* label = Make<TLabel>(10, 10, 80, 20, "Click");
  Integer clicks = 0;
  label->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, label);
    ++clicks;
  };
  Input.Click(label);
  EXPECT_EQ(clicks, 1);
}

// The cases cover label and static text, opaque and transparent, plus clBtnFace for an opaque
// static text. The point (110, 25) lies past the two-letter caption, so it shows only background.
TEST_F(Labels, OpaqueBackgroundsAreExactlyTheColourAndTransparentOnesShowTheParent) {
  struct Case {
    bool staticText;
    bool transparent;
    TColor color;
  } cases[] = {{false, false, clYellow}, {false, true, clYellow}, {true, false, clAqua}, {true, true, clAqua},
               {true, false, clBtnFace}};
  for (const Case& c : cases) {
    TControl* control = c.staticText ? static_cast<TControl*>(Make<TStaticText>(10, 10, 0, 0, "ab"))
                                     : static_cast<TControl*>(Make<TLabel>(10, 10, 0, 0, "ab"));
    control->SetColor(c.color);
    // TLabel and TStaticText each have their own AutoSize and Transparent setters, so the control
    // is cast to whichever it is. AutoSize goes off before the 120 x 30 bounds so the box is not
    // fitted back to the text.
    if (auto* label = dynamic_cast<TLabel*>(control)) {
      label->SetAutoSize(false);
      label->SetTransparent(c.transparent);
    } else {
      auto* text = static_cast<TStaticText*>(control);
      text->SetAutoSize(false);
      text->SetTransparent(c.transparent);
    }
    control->SetBounds(10, 10, 120, 30);
    Pump();
    // A transparent control must show the window's colour where no text is drawn.
    const TColorRef expected = c.transparent ? ColorToRGB(window->Color()) : ColorToRGB(c.color);
    EXPECT_EQ(At(control, 110, 25), expected) << c.staticText << c.transparent;
    Forget(control);
    vcl::Free(control);
  }
}

// Under a custom style a label writes in the style's window text colour (light on a dark style),
// not in its font's colour; under the system style it keeps its font's colour.
TEST_F(Labels, UnderACustomStyleTheTextTakesTheStylesTextColour) {
  // A large caption of wide letters gives pixels in the exact font colour for the scan to find.
  auto* label = Make<TLabel>(10, 10, 0, 0, "WWWW");
  label->Font()->SetSize(14);
  // Scans every pixel of the label for an exact match of the colour.
  auto hasPixel = [&](TColor color) {
    for (Integer y = 0; y < label->Height(); ++y)
      for (Integer x = 0; x < label->Width(); ++x)
        if (At(label, x, y) == ColorToRGB(color)) return true;
    return false;
  };
  label->Font()->SetColor(clBlue);
  Pump();
  EXPECT_TRUE(hasPixel(clBlue));
  {
    // The style scope ends at the closing brace. After it, a repaint must bring back the blue font
    // colour.
    TTestStyleScope style;
    style->SetCustomStyleActive(true);
    style->SetStyleFontColor(sfWindowTextNormal, clLime);
    label->Invalidate();
    Pump();
    EXPECT_TRUE(hasPixel(clLime));
    EXPECT_FALSE(hasPixel(clBlue));
  }
  label->Invalidate();
  Pump();
  EXPECT_TRUE(hasPixel(clBlue));
}

TEST_F(Labels, TheStaticTextAsksItsColoursThroughTheReflectedRequest) {
  // Fuchsia can only come from the brush the subclass answers, not from Color. Seeing it at (90,
  // 20) shows that painting uses the reflected request.
  auto* text = Make<TColoredStaticText>(10, 10, 0, 0, "ab");
  text->SetAutoSize(false);
  text->SetBounds(10, 10, 100, 30);
  Pump();
  EXPECT_EQ(At(text, 90, 20), ColorToRGB(clFuchsia));
}

// The sunken border adds one pixel on each side, so width and height each grow by 2. Its top-left
// pixel is shadow and its bottom edge highlight.
TEST_F(Labels, AStaticTextBorderAddsToTheFittedSize) {
  auto* text = Make<TStaticText>(10, 10, 0, 0, "Border");
  const TSize plain(text->Width(), text->Height());
  text->SetBorderStyle(sbsSunken);
  EXPECT_EQ(text->Width(), plain.cx + 2);
  EXPECT_EQ(text->Height(), plain.cy + 2);
  text->SetColor(clWhite);
  Pump();
  EXPECT_EQ(At(text, 0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(text, text->Width() / 2, text->Height() - 1), ColorToRGB(clBtnHighlight));
}

// PlaceBeside with spacing 3 places the label relative to the 80 x 20 control at (100, 100).
// Above, the label sits at y = 100 - height - 3; below, at 100 + 20 + 3 = 123. To the right it
// sits at 100 + 80 + 3 = 183, and beside the control it is centred on the control's 20-pixel
// height.
TEST_F(Labels, ABoundLabelSitsBesideItsControl) {
  auto* edit = MakeChild<TTestBox>(window, 100, 100, 80, 20);
  auto* label = Make<TBoundLabel>(0, 0, 0, 0, "Name");
  EXPECT_TRUE(label->ComponentStyle().Contains(csSubComponent));
  struct Case {
    TLabelPosition position;
    TPoint topLeft;
  } cases[] = {{lpAbove, {100, 100 - label->Height() - 3}},
               {lpBelow, {100, 123}},
               {lpLeft, {100 - label->Width() - 3, 100 + (20 - label->Height()) / 2}},
               {lpRight, {183, 100 + (20 - label->Height()) / 2}}};
  for (const Case& c : cases) {
    label->PlaceBeside(edit, c.position, 3);
    EXPECT_EQ(label->BoundsRect().TopLeft(), c.topLeft) << c.position;
  }
}

}  // namespace stdctrlstest
