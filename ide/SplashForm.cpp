/*
 * Shows a borderless window listing the entries the splash-screen services hold, one line each.
 * Refresh sizes the window to fit them and centres it on the desktop.
 */
#include "SplashForm.h"

#include "platform/gfx/Images.h"
#include "platform/ide/IdeServices.h"
#include "platform/ui/Desktop.h"

using namespace vcl;

namespace vnide {

namespace {
inline constexpr Integer cLineHeight = 28;
}

TSplashForm::TSplashForm(TComponent* owner) : TForm(owner) {
  SetBorderStyle(bsNone);
  SetColor(clWindow);
  SetBounds(0, 0, 360, 120);
}

void TSplashForm::Refresh() {
  FLines = static_cast<Integer>(SplashScreenServices()->Entries().size());
  // 72 pixels of header and margin plus 28 per entry: with 3 entries the window is 156 high.
  const Integer height = 72 + FLines * cLineHeight;
  SetBounds((Desktop().Width() - Width()) / 2, (Desktop().Height() - height) / 2, Width(), height);
  Invalidate();
  // Paints at once instead of waiting for the next paint message.
  Update();
}

void TSplashForm::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(clWindow);
  c->FillRect(ClientRect());
  c->Brush()->SetColor(clHighlight);
  c->FrameRect(ClientRect());
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetSize(14);
  c->TextOut(16, 12, "Varnix IDE");
  c->Font()->SetSize(9);
  c->TextOut(16, 40, "Loading design-time packages...");
  // Entries start below the two header lines. The 28-pixel step must match the height that Refresh
  // reserves.
  Integer y = 64;
  for (const auto& entry : SplashScreenServices()->Entries()) {
    if (entry.Bitmap) c->Draw(16, y, entry.Bitmap);
    c->TextOut(48, y + 4, entry.Caption);
    y += cLineHeight;
  }
}

}  // namespace vnide
