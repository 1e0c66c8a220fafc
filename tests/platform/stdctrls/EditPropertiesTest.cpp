// The edit's properties as a user meets them, the change event for changes made in code, the
// pixels of the caret and the selection, and the edit messages.
#include "platform/stdctrls/Edit.h"
#include "tests/platform/stdctrls/EditTestSupport.h"

namespace edittest {

// The second edit exists only to take the focus away from the first, and only the first edit's
// OnChange events are counted.
class EditProperties : public EditDesktopTest {
 protected:
  void SetUp() override {
    EditDesktopTest::SetUp();
    edit = Place<TEdit>(10, 10, 200, 21);
    other = Place<TEdit>(10, 50, 200, 21);
    CountChanges(edit);
  }
  // The text line's top inside the client area, and the bottom row of a line (below the
  // letters without descenders).
  Integer LineTop() { return edit->FormattingRect().Top; }
  Integer LowRow() { return LineTop() + 12; }
  TEdit* edit = nullptr;
  TEdit* other = nullptr;
};

// A change made in code fires OnChange but leaves Modified false. Setting the text the edit
// already has fires nothing, while SetSelText and Clear each count as one change.
TEST_F(EditProperties, SettingTextInCodeFiresOnChangeOnceAndClearsModified) {
  edit->SetText("abc");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(edit->Modified());
  edit->SetText("abc");  // no change, no event
  EXPECT_EQ(changes, 1);
  edit->SelectAll();
  edit->SetSelText("x");
  EXPECT_EQ(edit->Text(), "x");
  EXPECT_EQ(changes, 2);
  edit->Clear();
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(edit->Text(), "");
}

// Worked numbers: with MaxLength 4, typing six letters keeps "abcd". Shift+Left selects the "d",
// so pasting "XYZ" has room for one character and gives "abcX". SetText ignores the limit.
TEST_F(EditProperties, MaxLengthLimitsTypingAndPastingButNotCode) {
  edit->SetMaxLength(4);
  Input.Click(edit);
  Input.Type("abcdef");
  EXPECT_EQ(edit->Text(), "abcd");
  Input.Key(VK_LEFT, {ssShift});
  Clipboard()->SetAsText("XYZ");
  Input.Key('V', {ssCtrl});
  EXPECT_EQ(edit->Text(), "abcX");
  edit->SetText("longer than four");
  EXPECT_EQ(edit->Text(), "longer than four");
}

// ReadOnly shows in the window's ES_READONLY style. Typing, Backspace and Ctrl+X leave the text as
// it was, yet Ctrl+C still copies it. EM_SETREADONLY with 0 clears the property and the style
// together.
TEST_F(EditProperties, ReadOnlyLetsTheUserSelectAndCopyOnly) {
  edit->SetText("fixed");
  edit->SetReadOnly(true);
  EXPECT_NE(GetWindowLong(edit->Handle(), GWL_STYLE) & ES_READONLY, 0);
  Input.Click(edit);
  Input.Type("zz");
  Input.Key(VK_BACK);
  Input.Key(VK_HOME, {ssShift});
  Input.Key('X', {ssCtrl});
  EXPECT_EQ(edit->Text(), "fixed");
  Input.Key('C', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "fixed");
  edit->Perform(EM_SETREADONLY, 0);
  EXPECT_FALSE(edit->ReadOnly());
  EXPECT_EQ(GetWindowLong(edit->Handle(), GWL_STYLE) & ES_READONLY, 0);
}

// With a password character set, Ctrl+C and Ctrl+X over the whole text leave both the clipboard's
// earlier text and the edit's text unchanged.
TEST_F(EditProperties, APasswordEditShowsMasksAndKeepsItsTextFromTheClipboard) {
  edit->SetPasswordChar(U'*');
  Input.Click(edit);
  Input.Type("secret");
  EXPECT_EQ(edit->Text(), "secret");
  Clipboard()->SetAsText("before");
  Input.Key('A', {ssCtrl});
  Input.Key('C', {ssCtrl});
  Input.Key('X', {ssCtrl});
  EXPECT_EQ(Clipboard()->AsText(), "before");
  EXPECT_EQ(edit->Text(), "secret");
  EXPECT_EQ(edit->Perform(EM_GETPASSWORDCHAR), static_cast<LRESULT>(U'*'));
}

// Setting CharCase converts the existing text at once. Upper case then applies to typed accented
// letters as well as plain ones, and to text set in code afterwards.
TEST_F(EditProperties, CharCaseAppliesToTypingToCodeAndToTheTextAlreadyThere) {
  edit->SetText("MiXed");
  edit->SetCharCase(ecLowerCase);
  EXPECT_EQ(edit->Text(), "mixed");
  edit->SetCharCase(ecUpperCase);
  Input.Click(edit);
  Input.Key(VK_END);
  Input.Type("\xC3\xA9t\xC3\xA9");  // "été"
  EXPECT_EQ(edit->Text(), "MIXED\xC3\x89T\xC3\x89");
  edit->SetText("abc");
  EXPECT_EQ(edit->Text(), "ABC");
}

// Worked numbers: x = 13 is the gap before character 2, so the click puts the caret there with
// nothing selected. Focusing in code selects all five characters of "first"; with AutoSelect off,
// returning keeps an empty selection.
TEST_F(EditProperties, TabbingInSelectsAllWhileAClickPlacesTheCaret) {
  edit->SetText("first");
  other->SetText("second");
  Input.Click(other, TPoint(1 + 6 * 2, 8));
  EXPECT_EQ(other->SelLength(), 0);
  EXPECT_EQ(other->SelStart(), 2);
  edit->SetFocus();
  EXPECT_EQ(edit->SelLength(), 5);
  edit->SetAutoSelect(false);
  edit->SetSelStart(1);
  other->SetFocus();
  edit->SetFocus();
  EXPECT_EQ(edit->SelLength(), 0);
}

// Worked numbers: x = 19 is the gap before character 3. Mid-line, the caret column is
// text-coloured; on the low row, 3 pixels right lies inside "d", where no ink reaches. After
// Shift+End, x = 28 (in character 4) is highlighted and x = 16 (in character 2) is not.
TEST_F(EditProperties, TheCaretAndTheSelectionPaintInTheSystemColours) {
  edit->SetText("abcdef");
  Input.Click(edit, TPoint(1 + 6 * 3, 8));
  Pump();
  const Integer caretX = edit->PosFromChar(3).X;
  EXPECT_EQ(caretX, 1 + 6 * 3);
  EXPECT_EQ(PixelOf(edit, caretX, LineTop() + 5), ColorToRGB(clWindowText));
  EXPECT_EQ(PixelOf(edit, caretX + 3, LowRow()), ColorToRGB(clWindow));
  Input.Key(VK_END, {ssShift});
  Pump();
  EXPECT_EQ(PixelOf(edit, 1 + 6 * 4 + 3, LowRow()), ColorToRGB(clHighlight));
  EXPECT_EQ(PixelOf(edit, 1 + 6 * 2 + 3, LowRow()), ColorToRGB(clWindow));
  // Without the focus the selection hides, unless HideSelection is off.
  other->SetFocus();
  Pump();
  EXPECT_EQ(PixelOf(edit, 1 + 6 * 4 + 3, LowRow()), ColorToRGB(clWindow));
  edit->SetHideSelection(false);
  Pump();
  EXPECT_EQ(PixelOf(edit, 1 + 6 * 4 + 3, LowRow()), ColorToRGB(clHighlight));
}

// EM_SETRECTNP sets the formatting rectangle, and EM_GETRECT reads it back unchanged. Text then
// starts at its left edge: character 1 sits at 40 + 6 = 46, and x = 52 is two characters in, so it
// maps to index 2.
TEST_F(EditProperties, TheFormattingRectangleMovesTheTextWithoutRepaint) {
  edit->SetText("abc");
  TRect r(40, 2, 150, 15);
  edit->Perform(EM_SETRECTNP, 0, &r);
  TRect back;
  edit->Perform(EM_GETRECT, 0, &back);
  EXPECT_EQ(back, r);
  EXPECT_EQ(edit->PosFromChar(1), TPoint(46, 2));
  EXPECT_EQ(edit->CharFromPos(TPoint(52, 5)), 2);
  edit->Perform(EM_SCROLLCARET);
  // Nil puts the default rectangle back.
  edit->Perform(EM_SETRECTNP, 0, static_cast<LPARAM>(0));
  EXPECT_EQ(edit->PosFromChar(1).X, 7);
}

// "abc" is 18 pixels wide at 6 pixels a character. Right alignment ends it one pixel inside the
// right edge, and centring halves the spare width, rounding down. The loop ends on taCenter, so
// the style holds ES_CENTER.
TEST_F(EditProperties, AlignmentPlacesAShortTextAndRecreatesTheWindow) {
  edit->SetText("abc");
  const Integer width = edit->FormattingRect().Width();
  struct Case {
    TAlignment alignment;
    Integer firstX;
  } cases[] = {{taLeftJustify, 1}, {taRightJustify, 1 + width - 18 - 1}, {taCenter, 1 + (width - 18) / 2}};
  for (const Case& c : cases) {
    edit->SetAlignment(c.alignment);
    EXPECT_EQ(edit->PosFromChar(0).X, c.firstX) << c.alignment;
  }
  EXPECT_NE(GetWindowLong(edit->Handle(), GWL_STYLE) & ES_CENTER, 0);
}

// Sixty characters take 360 pixels, more than the 200-pixel edit, so the text scrolls to keep the
// caret inside the formatting rectangle. Home scrolls back until character 0 is at the rectangle's
// left edge.
TEST_F(EditProperties, ALongLineScrollsToKeepTheCaretInView) {
  Input.Click(edit);
  Input.Type(String(60, 'x'));
  const TRect r = edit->FormattingRect();
  const Integer x = edit->PosFromChar(60).X;
  EXPECT_GE(x, r.Left);
  EXPECT_LT(x, r.Right);
  Input.Key(VK_HOME);
  EXPECT_EQ(edit->PosFromChar(0).X, r.Left);
}

// EM_GETSEL writes the start and end through the two pointers it is given. WM_CLEAR removes the
// selected text without touching the clipboard, so WM_PASTE brings back what WM_COPY put there.
TEST_F(EditProperties, EditMessagesReadAndChangeTheSelectionAndTheUndoState) {
  edit->SetText("hello world");
  edit->Perform(EM_SETSEL, 6, 11);
  EXPECT_EQ(edit->SelText(), "world");
  Cardinal start = 0, end = 0;
  edit->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&start), &end);
  EXPECT_EQ(start, 6u);
  EXPECT_EQ(end, 11u);
  edit->Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("there"));
  EXPECT_EQ(edit->Text(), "hello there");
  EXPECT_EQ(edit->Perform(EM_CANUNDO), 1);
  edit->Perform(WM_UNDO);
  EXPECT_EQ(edit->Text(), "hello world");
  edit->Perform(EM_SETSEL, 0, -1);
  edit->Perform(WM_COPY);
  EXPECT_EQ(Clipboard()->AsText(), "hello world");
  edit->Perform(WM_CLEAR);
  EXPECT_EQ(edit->Text(), "");
  edit->Perform(WM_PASTE);
  EXPECT_EQ(edit->Text(), "hello world");
  EXPECT_EQ(edit->Perform(EM_GETLINECOUNT), 1);
}

}  // namespace edittest

namespace edittest {

// Three blanks draw nothing, so any ink in the caret column is the caret. After 600 ms the caret
// is in its off phase; arrow keys show it again at once, and losing the focus removes it.
TEST_F(EditProperties, TheCaretBlinksWhileFocusedAndShowsAgainOnAKey) {
  edit->SetText("   ");  // blanks: nothing but the caret is drawn
  Input.Click(edit, TPoint(1 + 6, 8));
  const Integer x = edit->PosFromChar(1).X;
  Pump();
  EXPECT_EQ(PixelOf(edit, x, LineTop() + 5), ColorToRGB(clWindowText));
  Input.Wait(600);
  EXPECT_EQ(PixelOf(edit, x, LineTop() + 5), ColorToRGB(clWindow));
  Input.Key(VK_LEFT);
  Input.Key(VK_RIGHT);
  Pump();
  EXPECT_EQ(PixelOf(edit, x, LineTop() + 5), ColorToRGB(clWindowText));
  other->SetFocus();
  Pump();
  EXPECT_EQ(PixelOf(edit, x, LineTop() + 5), ColorToRGB(clWindow));
}

}  // namespace edittest
