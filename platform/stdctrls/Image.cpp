/*
 * Shows a picture in a windowless control. The picture's OnChange and every display setter lead to
 * PictureChanged, which applies AutoSize and transparency, decides from DestRect whether the
 * control counts as opaque, and repaints. Paint draws the graphic into the rectangle DestRect
 * computes from Stretch, Proportional and Center. Canvas hands out the picture's bitmap, so
 * drawing on it changes the picture itself.
 */
#include "platform/stdctrls/Image.h"


namespace vcl {

// Made replicatable and given a 105 by 105 size; the picture exists for the control's whole life,
// and its changes are routed to PictureChanged.
TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  FControlStyle.Include(csReplicatable);
  FPicture = TPicture::Create();
  FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() {
  // Unhooked first, so freeing the picture cannot call back into this half-destroyed control.
  FPicture->OnChange = nullptr;
  FreeAndNil(FPicture);
}

TCanvas* TImage::Canvas() {
  // An empty picture first gets a bitmap of the control's size; the bitmap made here is freed when
  // this block ends.
  if (!FPicture->Graphic()) {
    auto* bitmap = TBitmap::Create(Width(), Height());
    auto release = Finally([&] { bitmap->Free(); });
    FPicture->SetGraphic(bitmap);
  }
  auto* bitmap = dynamic_cast<TBitmap*>(FPicture->Graphic());
  if (!bitmap) throw EInvalidOperation("Can only modify an image if it contains a bitmap");
  return bitmap->Canvas();
}

void TImage::SetStretch(bool value) {
  if (FStretch == value) return;
  FStretch = value;
  PictureChanged(this);
}

void TImage::SetCenter(bool value) {
  if (FCenter == value) return;
  FCenter = value;
  PictureChanged(this);
}

void TImage::SetProportional(bool value) {
  if (FProportional == value) return;
  FProportional = value;
  PictureChanged(this);
}

void TImage::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  PictureChanged(this);
}

// Worked example: a 200x100 picture in a 100x100 client with Proportional on and Stretch off is
// larger, so it scales. Aspect 2, wider than high, gives w 100, h 50; with Center the rectangle
// moves down by 25.
TRect TImage::DestRect() {
  Integer w = FPicture->Width(), h = FPicture->Height();
  const Integer cw = ClientWidth(), ch = ClientHeight();
  if (FStretch || (FProportional && (w > cw || h > ch))) {
    // A zero width or height has no aspect, so it falls through to filling the client.
    if (FProportional && w > 0 && h > 0) {
      const double aspect = static_cast<double>(w) / h;
      if (w > h) {
        w = cw;
        h = static_cast<Integer>(cw / aspect);
        if (h > ch) {
          h = ch;
          w = static_cast<Integer>(ch * aspect);
        }
      } else {
        h = ch;
        w = static_cast<Integer>(ch * aspect);
        if (w > cw) {
          w = cw;
          h = static_cast<Integer>(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  TRect r(0, 0, w, h);
  if (FCenter) OffsetRect(r, (cw - w) / 2, (ch - h) / 2);
  return r;
}

void TImage::Paint() {
  TCanvas* canvas = inherited::Canvas();
  if (ComponentState().Contains(csDesigning)) {
    canvas->Pen()->SetStyle(psDash);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(0, 0, Width(), Height());
  }
  TGraphic* graphic = FPicture->Graphic();
  if (!graphic || graphic->Empty()) return;
  // Marks the draw, so a change the graphic raises while drawing does not invalidate and queue yet
  // another paint.
  FDrawing = true;
  auto done = Finally([&] { FDrawing = false; });
  canvas->StretchDraw(DestRect(), graphic);
}

bool TImage::CanAutoSize(Integer& newWidth, Integer& newHeight) {
  if (FPicture->Width() <= 0 || FPicture->Height() <= 0) return false;
  newWidth = FPicture->Width();
  newHeight = FPicture->Height();
  return true;
}

void TImage::PictureChanged(TObject*) {
  if (AutoSize() && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
  if (TGraphic* graphic = FPicture->Graphic()) {
    // Metafiles and icons are left out of the transparency setting.
    if (!Is<TMetafile>(graphic) && !Is<TIcon>(graphic)) graphic->SetTransparent(FTransparent);
    const TRect d = DestRect();
    // An opaque picture covering the control spares the parent from painting behind it.
    if (!graphic->Transparent() && d.Left <= 0 && d.Top <= 0 && d.Right >= Width() && d.Bottom >= Height())
      FControlStyle.Include(csOpaque);
    else
      FControlStyle.Exclude(csOpaque);
  } else {
    FControlStyle.Exclude(csOpaque);
  }
  if (!FDrawing) Invalidate();
}

}  // namespace vcl
