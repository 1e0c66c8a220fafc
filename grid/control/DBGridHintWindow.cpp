// TVnHintWindow: measuring and painting a cell's whole text for its tool tip.
#include "grid/control/CellText.h"
#include "grid/control/GridHintWindow.h"
#include "platform/gfx/Images.h"
#include "platform/ui/Screen.h"

namespace VnDBGrids {

TVnHintWindow::TVnHintWindow(TComponent* owner) : THintWindow(owner), FTextFont(TFont::Create()) {}

TVnHintWindow::~TVnHintWindow() { FTextFont->Free(); }

UINT TVnHintWindow::TextFlags() {
  const UINT align = FAlignment == taRightJustify ? DT_RIGHT : FAlignment == taCenter ? DT_CENTER : DT_LEFT;
  return DT_NOPREFIX | DT_WORDBREAK | align | DrawTextBiDiModeFlagsReadingOnly();
}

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
    if (FAlignment == taCenter && maxWidth % 2 == 0) ++maxWidth;
    r = TRect(0, 0, maxWidth + 2, 0);
    String text = hint;
    WrapTextToWidth(text, canvas, maxWidth + 2, -1);
    DrawText(canvas->Handle(), text, r, DT_CALCRECT | TextFlags());
    if (maxWidth >= r.Right || (maxWidth + 2 >= r.Right && TextLineCount(text) > 1)) r.Right = maxWidth;
  } else {
    r = TRect(0, 0, maxWidth, 0);
    DrawText(canvas->Handle(), hint, r, DT_CALCRECT | TextFlags());
    if (FAlignment == taCenter && r.Right % 2 == 0) ++r.Right;
  }
  r.Right += 6;
  r.Bottom += 2;
  return r;
}

// GAP: the styled and themed tool tip backgrounds come with the grid's style painting; the
// window paints the plain hint colour.
void TVnHintWindow::Paint() {
  TRect r = ClientRect();
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(r);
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
  Canvas()->Font()->SetColor(Screen ? Screen->HintFont()->Color() : clInfoText);
  String text = Caption();
  if (FFixedWidth) WrapTextToWidth(text, Canvas(), r.Width(), -1);
  DrawText(Canvas()->Handle(), text, r, TextFlags());
}

}  // namespace VnDBGrids
