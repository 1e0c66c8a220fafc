// TVnHintWindow: measuring and painting a cell's whole text for its tool tip.
#include "grid/control/CellText.h"
#include "grid/control/GridHintWindow.h"
#include "base/VktGraphGradient.h"
#include "platform/gfx/Images.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Screen.h"

namespace VnDBGrids {

// The text font is owned by the window: it is created here and freed by the destructor, and the
// caller's font is only ever copied into it.
TVnHintWindow::TVnHintWindow(TComponent* owner) : THintWindow(owner), FTextFont(TFont::Create()) {}

TVnHintWindow::~TVnHintWindow() { FTextFont->Free(); }

// CalcHintRect and Paint both use these flags, so the measured size matches the drawn text. Words
// break at the width, '&' is drawn as itself, and the reading-order flag follows the window's BiDi
// mode.
UINT TVnHintWindow::TextFlags() {
  const UINT align = FAlignment == taRightJustify ? DT_RIGHT : FAlignment == taCenter ? DT_CENTER : DT_LEFT;
  return DT_NOPREFIX | DT_WORDBREAK | align | DrawTextBiDiModeFlagsReadingOnly();
}

// Alignment and fixed width go back to left-aligned and free on each call, so nothing carries over
// from the last hint. A null data pointer keeps those defaults and the window's own font.
TRect TVnHintWindow::CalcHintRect(Integer maxWidth, const String& hint, void* data) {
  FTextFont->Assign(Font());
  FAlignment = taLeftJustify;
  FFixedWidth = false;
  if (const auto* d = static_cast<const TVnHintData*>(data)) {
    if (d->RightToLeft) SetBiDiMode(bdRightToLeftReadingOnly);
    if (d->Font) FTextFont->Assign(d->Font);
    FAlignment = d->Alignment;
    FFixedWidth = d->FixedWidth;
    SetStyleName(d->StyleName);
  }
  TBitmap* sheet = TBitmap::Create();
  auto free = Finally([sheet] { sheet->Free(); });
  TCanvas* canvas = sheet->Canvas();
  canvas->Font()->Assign(FTextFont);
  TRect r;
  if (FFixedWidth) {
    // Centered fixed-width text gets an odd width: a maxWidth of 100 becomes 101.
    if (FAlignment == taCenter && maxWidth % 2 == 0) ++maxWidth;
    r = TRect(0, 0, maxWidth + 2, 0);
    String text = hint;
    // The text is wrapped explicitly at two pixels past the width before it is measured. Paint
    // wraps the caption the same way at its own client width.
    WrapTextToWidth(text, canvas, maxWidth + 2, -1);
    DrawText(canvas->Handle(), text, r, DT_CALCRECT | TextFlags());
    // A measured width that stays within maxWidth, or within the two extra pixels when wrapping
    // gave several lines, is cut back to maxWidth. For example, maxWidth 100 and two lines
    // measured at 101 give Right = 100.
    if (maxWidth >= r.Right || (maxWidth + 2 >= r.Right && TextLineCount(text) > 1)) r.Right = maxWidth;
  } else {
    r = TRect(0, 0, maxWidth, 0);
    DrawText(canvas->Handle(), hint, r, DT_CALCRECT | TextFlags());
    if (FAlignment == taCenter && r.Right % 2 == 0) ++r.Right;
  }
  // These six pixels across and two down are the room Paint takes off the client rectangle before
  // drawing the text.
  r.Right += 6;
  r.Bottom += 2;
  return r;
}

// Under a custom style the style's hint gradient and text colour; on a themed system the
// tool tip's own background; else the plain hint colour.
void TVnHintWindow::Paint() {
  TRect r = ClientRect();
  TCanvas* canvas = Canvas();
  TColor textColor = Screen ? Screen->HintFont()->Color() : clInfoText;
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(r);
  // The element's own border lies outside the window: only its inside shows.
  TRect background = r;
  InflateRect(background, 4, 4);
  if (IsCustomStyleActive()) {
    TCustomStyleServices* services = StyleServices(this);
    const TThemedElementDetails details = TCustomStyleServices::GetElementDetails(thHintNormal);
    TColor top = clInfoBk;
    TColor bottom = clInfoBk;
    TColor text = clNone;
    // A colour the style lacks, or one it gives as clNone, falls back to the plain hint
    // background.
    if (!services->GetElementColor(details, ecGradientColor1, top) || top == clNone) top = clInfoBk;
    if (!services->GetElementColor(details, ecGradientColor2, bottom) || bottom == clNone) bottom = clInfoBk;
    // The text colour is replaced only when the style gives a real colour; otherwise the screen's
    // hint font colour stays.
    if (services->GetElementColor(details, ecTextColor, text) && text != clNone) textColor = text;
    VktGraph::TVkGradient::FillCanvas(canvas, top, bottom, background, VktGraph::gdVertical);
  } else if (IsWindowsVistaOrLater() && ThemesEnabled()) {
    const TThemedElementDetails details = TCustomStyleServices::GetElementDetails(tttStandardNormal);
    StyleServices(this)->DrawElement(canvas->Handle(), details, background, &r, static_cast<Cardinal>(CurrentPPI()));
  }
  switch (FAlignment) {
    case taLeftJustify:
      r.Left += 2;
      break;
    case taRightJustify:
      r.Right -= 2;
      break;
    default:
      r.Left += 1;
      r.Right -= 1;
      break;
  }
  r.Top += 2;
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->Font()->Assign(FTextFont);
  Canvas()->Font()->SetColor(textColor);
  String text = Caption();
  // The window's width came from CalcHintRect, so fixed-width text is wrapped again at the inset
  // width to break where it was measured.
  if (FFixedWidth) WrapTextToWidth(text, Canvas(), r.Width(), -1);
  DrawText(Canvas()->Handle(), text, r, TextFlags());
}

}  // namespace VnDBGrids
