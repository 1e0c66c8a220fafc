// The built-in dialog forms: a message form, a file-name form, a colour form and a font form,
// made of three small controls (button, text, one-line edit) that live only here.
#include <algorithm>
#include <vector>

#include "platform/rtl/Utf8.h"
#include "platform/ui/DialogForms.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Screen.h"

namespace vcl {
namespace dialog_detail {
namespace {

constexpr Integer ButtonWidth = 75;
constexpr Integer ButtonHeight = 25;
constexpr Integer Gap = 8;

String WithoutAccelerator(const String& caption) {
  String out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

// A push button: Space or a click presses it; Enter presses the focused button or, when no
// button has the focus, the default one; Esc presses the cancel button.
class TDialogButton : public TCustomControl {
  VCL_CLASS(TDialogButton, TCustomControl)
 public:
  explicit TDialogButton(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, ButtonWidth, ButtonHeight);
  }
  TModalResult ModalResult = mrNone;
  bool Default = false;
  bool Cancel = false;

  void Click() override {
    auto alive = AliveToken();
    inherited::Click();
    if (!*alive) return;
    if (TCustomForm* form = ParentFormOf(this); form && ModalResult != mrNone) form->SetModalResult(ModalResult);
  }

 protected:
  void Paint() override {
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(clBtnFace);
    Canvas()->FillRect(r);
    if (Default || Focused()) {
      Canvas()->Brush()->SetColor(clWindowFrame);
      Canvas()->FrameRect(r);
      InflateRect(r, -1, -1);
    }
    DrawEdge(Canvas()->Handle(), r, FPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    Canvas()->Brush()->SetStyle(bsClear);
    TRect text = r;
    DrawText(Canvas()->Handle(), WithoutAccelerator(Caption()), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (Focused()) {
      InflateRect(r, -2, -2);
      DrawFocusRect(Canvas()->Handle(), r);
    }
  }
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override {
    auto alive = AliveToken();
    if (button == mbLeft && CanFocus()) SetFocus();
    if (!*alive) return;
    FPressed = button == mbLeft;
    Invalidate();
    inherited::MouseDown(button, shift, x, y);
  }
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override {
    FPressed = false;
    Invalidate();
    inherited::MouseUp(button, shift, x, y);
  }
  void KeyUp(Word& key, TShiftState shift) override {
    inherited::KeyUp(key, shift);
    if (key == VK_SPACE) Click();
  }
  void DoEnter() override {
    inherited::DoEnter();
    Invalidate();
  }
  void DoExit() override {
    inherited::DoExit();
    Invalidate();
  }
  VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey, TCMDialogKey)
  VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar, TCMDialogChar)

 private:
  bool IsActive() {
    if (Focused()) return true;
    return Default && !dynamic_cast<TDialogButton*>(FindControl(GetFocus()));
  }
  bool FPressed = false;
};

void TDialogButton::CMDialogKey(TCMDialogKey& message) {
  const Word key = message.CharCode();
  if (((key == VK_RETURN && IsActive()) || (key == VK_ESCAPE && Cancel)) && Enabled() && Visible()) {
    message.Result = 1;
    Click();
    return;
  }
  Inherited(message);
}

// The picture of a message's kind beside its text: a red disc with a white cross for an error,
// a yellow triangle with "!" for a warning, a blue disc with "i" or "?" for information and a
// question. A custom message has none.
class TDialogIcon : public TGraphicControl {
  VCL_CLASS(TDialogIcon, TGraphicControl)
 public:
  static constexpr Integer Size = 32;
  explicit TDialogIcon(TComponent* owner) : TGraphicControl(owner) {
    SetParentColor(true);
    SetBounds(0, 0, Size, Size);
  }
  TMsgDlgType Kind = mtError;

 protected:
  void Paint() override {
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(clBlack);
    if (Kind == mtWarning) {
      canvas->Brush()->SetColor(TColor(0x00D7FF));  // BGR: amber
      canvas->Polygon({TPoint(Size / 2, 1), TPoint(Size - 2, Size - 3), TPoint(1, Size - 3)});
      DrawSign("!", clBlack);
      return;
    }
    canvas->Brush()->SetColor(Kind == mtError ? TColor(0x1C1CC8) : TColor(0xC86414));  // BGR: red, blue
    canvas->Ellipse(1, 1, Size - 1, Size - 1);
    if (Kind != mtError) {
      DrawSign(Kind == mtConfirmation ? "?" : "i", clWhite);
      return;
    }
    canvas->Pen()->SetColor(clWhite);
    canvas->Pen()->SetWidth(3);
    canvas->MoveTo(10, 10);
    canvas->LineTo(Size - 10, Size - 10);
    canvas->MoveTo(Size - 10, 10);
    canvas->LineTo(10, Size - 10);
    canvas->Pen()->SetWidth(1);
  }

 private:
  void DrawSign(const String& sign, TColor color) {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(color);
    canvas->Font()->SetStyle({fsBold});
    canvas->Font()->SetSize(14);
    TRect r(0, 2, Size, Size);
    DrawText(canvas->Handle(), sign, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
};

// "&Yes": Y (Alt+Y, or Y alone, as the buttons take no characters) presses the button.
void TDialogButton::CMDialogChar(TCMDialogChar& message) {
  if (IsAccel(message.CharCode(), Caption()) && Enabled() && Visible()) {
    message.Result = 1;
    Click();
    return;
  }
  Inherited(message);
}

// Text drawn with word wrap.
class TDialogText : public TGraphicControl {
  VCL_CLASS(TDialogText, TGraphicControl)
 public:
  explicit TDialogText(TComponent* owner) : TGraphicControl(owner) { SetParentColor(true); }

 protected:
  void Paint() override {
    TRect r = ClientRect();
    Canvas()->Brush()->SetStyle(bsClear);
    // A word wider than the line (a long pasted figure) breaks where the line ends rather than
    // running out of sight at the right.
    DrawText(Canvas()->Handle(), Caption(), r, DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  }
};

// A one-line text entry: typing appends, Backspace takes the last character away.
class TDialogEdit : public TCustomControl {
  VCL_CLASS(TDialogEdit, TCustomControl)
 public:
  explicit TDialogEdit(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetBounds(0, 0, 200, 22);
  }

 protected:
  void Paint() override {
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(r);
    DrawEdge(Canvas()->Handle(), r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    r.Left += 2;
    Canvas()->Brush()->SetStyle(bsClear);
    DrawText(Canvas()->Handle(), Text(), r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override {
    auto alive = AliveToken();
    if (CanFocus()) SetFocus();
    if (*alive) inherited::MouseDown(button, shift, x, y);
  }
  void KeyPress(vcl::Char& key) override {
    inherited::KeyPress(key);
    String text = Text();
    if (key == 8) {
      const Integer n = Length(text);
      if (n > 0) text = Copy(text, 1, n - 1);
    } else if (key >= 32 && key != 127) {
      utf8::Append(text, key);
    } else {
      return;
    }
    SetText(text);
    Invalidate();
  }
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
};

void TDialogEdit::WMGetDlgCode(TWMGetDlgCode& message) { message.Result = DLGC_WANTCHARS; }

// A colour well the user picks with a click or Space.
class TDialogSwatch : public TCustomControl {
  VCL_CLASS(TDialogSwatch, TCustomControl)
 public:
  explicit TDialogSwatch(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetParentColor(false);
    SetBounds(0, 0, 24, 24);
  }
  TColor* Selected = nullptr;

  void Click() override {
    inherited::Click();
    if (Selected) *Selected = Color();
    if (Parent()) Parent()->Invalidate();
  }

 protected:
  void Paint() override {
    TRect r = ClientRect();
    const bool chosen = Selected && *Selected == Color();
    Canvas()->Brush()->SetColor(chosen ? clHighlight : clBtnFace);
    Canvas()->FillRect(r);
    InflateRect(r, -3, -3);
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(r);
    if (Focused()) DrawFocusRect(Canvas()->Handle(), ClientRect());
  }
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override {
    auto alive = AliveToken();
    if (CanFocus()) SetFocus();
    if (*alive) inherited::MouseDown(button, shift, x, y);
  }
  void KeyUp(Word& key, TShiftState shift) override {
    inherited::KeyUp(key, shift);
    if (key == VK_SPACE) Click();
  }
};

// A dialog form freed when the scope ends.
struct TFormScope {
  TForm* Form;
  explicit TFormScope(const String& caption) : Form(TForm::Create(nullptr)) {
    Form->SetBorderStyle(bsDialog);
    Form->SetPosition(poScreenCenter);
    Form->SetCaption(caption);
    Form->HandleNeeded();  // the frame exists, so client sizes set now hold
  }
  ~TFormScope() { vcl::Free(Form); }
  TFormScope(const TFormScope&) = delete;
  TFormScope& operator=(const TFormScope&) = delete;
};

template <class T>
T* Place(TWinControl* parent, Integer left, Integer top, Integer width, Integer height) {
  auto* c = T::Create(parent);
  c->SetBounds(left, top, width, height);
  c->SetParent(parent);
  return c;
}

// OK and Cancel at the bottom right of a client area of the given size.
void AddOkCancel(TForm* form, Integer clientWidth, Integer top) {
  auto* ok = Place<TDialogButton>(form, clientWidth - 2 * (ButtonWidth + Gap), top, ButtonWidth, ButtonHeight);
  ok->SetCaption("OK");
  ok->ModalResult = mrOk;
  ok->Default = true;
  auto* cancel = Place<TDialogButton>(form, clientWidth - ButtonWidth - Gap, top, ButtonWidth, ButtonHeight);
  cancel->SetCaption("Cancel");
  cancel->ModalResult = mrCancel;
  cancel->Cancel = true;
}

// The height of the screen's work area, where a dialog must fit with its buttons.
Integer WorkAreaHeight() { return Screen ? Screen->WorkAreaHeight() : Desktop().WorkArea().Height(); }

// The lines of a message cut to at most maxLines lines of at most lineChars characters as they
// wrap: the last line kept ends with an ellipsis when anything is left out.
std::vector<String> CutToLines(const std::vector<String>& lines, Integer maxLines, Integer lineChars) {
  std::vector<String> kept;
  Integer used = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Integer wrapped = std::max<Integer>(1, (Length(lines[i]) + lineChars - 1) / lineChars);
    if (used + wrapped <= maxLines && (i + 1 == lines.size() || used + wrapped < maxLines)) {
      kept.push_back(lines[i]);
      used += wrapped;
      continue;
    }
    const Integer room = std::max<Integer>(1, (maxLines - used) * lineChars - 1);
    kept.push_back(Copy(lines[i], 1, room) + "\u2026");
    return kept;
  }
  return kept;
}

}  // namespace

TModalResult ShowMessageForm(TDialogCall& call) {
  TFormScope scope(call.Caption);
  TForm* form = scope.Form;
  // The text's size, from an average character width and line height.
  constexpr Integer charWidth = 7;
  constexpr Integer lineHeight = 16;
  std::vector<TMsgDlgBtn> buttons;
  for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll,
                       mbHelp, mbClose})
    if (call.Buttons.Contains(b)) buttons.push_back(b);
  const Integer buttonsWidth = static_cast<Integer>(buttons.size()) * (ButtonWidth + Gap) - Gap;
  Integer longest = 0;
  Integer lines = 0;
  const Integer textWidthLimit = 520;
  std::vector<String> textLines(1);
  for (char ch : call.Text) {
    if (ch == '\n') textLines.emplace_back();
    else if (ch != '\r') textLines.back() += ch;
  }
  // A message taller than the screen is cut (its end gives way to an ellipsis), so that the box
  // and its buttons stay on the screen. The lines are estimated a little short, as the real
  // characters may be wider than the average.
  const Integer frameHeight = form->Height() - form->ClientHeight();
  const Integer chromeHeight = frameHeight + 16 + 16 + ButtonHeight + 12;
  const Integer maxLines = std::max<Integer>(1, (WorkAreaHeight() - chromeHeight) / lineHeight);
  const Integer lineChars = textWidthLimit * 4 / 5 / charWidth;
  Integer needed = 0;
  for (const String& line : textLines) needed += std::max<Integer>(1, (Length(line) * charWidth + textWidthLimit - 1) / textWidthLimit);
  String shownText = call.Text;
  if (needed > maxLines) {
    textLines = CutToLines(textLines, maxLines, lineChars);
    shownText.clear();
    for (size_t i = 0; i < textLines.size(); ++i) shownText += (i ? "\n" : "") + textLines[i];
  }
  for (const String& line : textLines) {
    const Integer w = Length(line) * charWidth;
    longest = std::max(longest, std::min(w, textWidthLimit));
    lines += std::max<Integer>(1, (w + textWidthLimit - 1) / textWidthLimit);
  }
  const bool withIcon = call.DlgType != mtCustom;
  const Integer textLeft = withIcon ? 16 + TDialogIcon::Size + 12 : 16;
  const Integer clientWidth = std::max(textLeft + longest + 16, buttonsWidth + 2 * 16);
  const Integer textHeight = std::max(lines, 1) * lineHeight;
  const Integer bodyHeight = withIcon ? std::max(textHeight, TDialogIcon::Size) : textHeight;
  form->SetClientWidth(clientWidth);
  form->SetClientHeight(16 + bodyHeight + 16 + ButtonHeight + 12);
  if (withIcon) Place<TDialogIcon>(form, 16, 16, TDialogIcon::Size, TDialogIcon::Size)->Kind = call.DlgType;
  auto* text = Place<TDialogText>(form, textLeft, 16 + (bodyHeight - textHeight) / 2, clientWidth - textLeft - 16,
                                  textHeight);
  text->SetCaption(shownText);
  const TMsgDlgBtn cancelButton = call.Buttons.Contains(mbCancel) ? mbCancel
                                  : call.Buttons.Contains(mbNo)   ? mbNo
                                                                  : mbOK;
  Integer left = (clientWidth - buttonsWidth) / 2;
  for (TMsgDlgBtn b : buttons) {
    auto* button = Place<TDialogButton>(form, left, 16 + bodyHeight + 16, ButtonWidth, ButtonHeight);
    button->SetCaption(ButtonCaption(b));
    button->ModalResult = ModalResultOf(b);
    if (b == mbHelp) {
      // Help shows the message's help topic and leaves the question open.
      button->ModalResult = mrNone;
      const Integer context = call.HelpContext;
      button->OnClick = [context](TObject*) { Application->HelpContext(context); };
    }
    button->Default = b == call.DefaultButton;
    button->Cancel = b == cancelButton;
    if (button->Default) form->SetActiveControl(button);
    left += ButtonWidth + Gap;
  }
  return form->ShowModal();
}

TModalResult ShowFileForm(TDialogCall& call) {
  TFormScope scope(call.Caption);
  TForm* form = scope.Form;
  constexpr Integer width = 420;
  form->SetClientWidth(width);
  form->SetClientHeight(110);
  auto* label = Place<TDialogText>(form, 12, 12, width - 24, 16);
  label->SetCaption("File name:");
  auto* edit = Place<TDialogEdit>(form, 12, 32, width - 24, 22);
  edit->SetText(call.FileName);
  form->SetActiveControl(edit);
  AddOkCancel(form, width, 70);
  const TModalResult result = form->ShowModal();
  if (result == mrOk) call.FileName = edit->Text();
  return result;
}

TModalResult ShowColorForm(TDialogCall& call) {
  static const TColor basic[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                                 clSilver, clRed,   clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
  TFormScope scope(call.Caption);
  TForm* form = scope.Form;
  constexpr Integer width = 8 * 28 + 24;
  form->SetClientWidth(width);
  form->SetClientHeight(2 * 28 + 24 + ButtonHeight + 16);
  TColor chosen = call.Color;
  for (Integer i = 0; i < 16; ++i) {
    auto* swatch = Place<TDialogSwatch>(form, 12 + (i % 8) * 28, 12 + (i / 8) * 28, 24, 24);
    swatch->SetColor(basic[i]);
    swatch->Selected = &chosen;
    if (basic[i] == chosen) form->SetActiveControl(swatch);
  }
  AddOkCancel(form, width, 2 * 28 + 24);
  const TModalResult result = form->ShowModal();
  if (result == mrOk) call.Color = chosen;
  return result;
}

TModalResult ShowFontForm(TDialogCall& call) {
  TFormScope scope(call.Caption);
  TForm* form = scope.Form;
  constexpr Integer width = 320;
  form->SetClientWidth(width);
  form->SetClientHeight(150);
  auto* nameLabel = Place<TDialogText>(form, 12, 12, 200, 16);
  nameLabel->SetCaption("Font:");
  auto* name = Place<TDialogEdit>(form, 12, 30, 200, 22);
  auto* sizeLabel = Place<TDialogText>(form, 224, 12, 80, 16);
  sizeLabel->SetCaption("Size:");
  auto* size = Place<TDialogEdit>(form, 224, 30, 84, 22);
  if (call.Font) {
    name->SetText(call.Font->Name());
    size->SetText(IntToStr(call.Font->Size()));
  }
  form->SetActiveControl(name);
  AddOkCancel(form, width, 110);
  for (;;) {
    const TModalResult result = form->ShowModal();
    if (result != mrOk || !call.Font) return result;
    const Integer points = StrToIntDef(size->Text(), 0);
    if (!name->Text().empty() && points > 0 && points <= 1638) {
      call.Font->SetName(name->Text());
      call.Font->SetSize(points);
      return result;
    }
    // Not a font: say so and let the user correct it.
    MessageDlg("Enter a font name and a size from 1 to 1638.", mtError, TMsgDlgButtons{mbOK}, 0);
  }
}

}  // namespace dialog_detail
}  // namespace vcl
