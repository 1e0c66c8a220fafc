/*
 * Implements the speed button, a windowless graphic control that keeps its own look in FState and
 * draws it in Paint. The mouse handlers drive that state. MouseDown shows the button down and may
 * start a timer that keeps clicking while it is held. MouseMove shows it down only while the
 * pointer is inside, and MouseUp decides whether a click happened. A button with a non-zero
 * GroupIndex stays down after a click, and UpdateExclusive broadcasts CM_BUTTONPRESSED through the
 * parent so other members of the group raise themselves. Glyph placement and frame drawing come
 * from the ButtonsGlyph helpers.
 */
#include "platform/stdctrls/ButtonsSpeed.h"

#include "platform/gfx/ImageList.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Timers.h"

namespace vcl {

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 23, 22);
  // With csCaptureMouse, MouseMove and MouseUp keep arriving while the pointer is dragged outside
  // the button.
  FControlStyle = {csCaptureMouse, csDoubleClicks};
  SetParentColor(false);
  SetColor(clBtnFace);
  FGlyph = TBitmap::Create();
  FGlyph->OnChange = [this](TObject* sender) { GlyphChanged(sender); };
}

TSpeedButton::~TSpeedButton() {
  FreeAndNil(FRepeatTimer);
  FreeAndNil(FGlyph);
}

// Swaps the free notification from the old list to the new one, so Notification can clear FImages
// when the list is destroyed.
void TSpeedButton::SetImages(TCustomImageList* value) {
  if (FImages == value) return;
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = value;
  if (FImages) FImages->FreeNotification(this);
  Invalidate();
}

void TSpeedButton::SetImageValue(Integer& field, Integer value) {
  if (field == value) return;
  field = value;
  Invalidate();
}

void TSpeedButton::SetImageIndex(Integer value) { SetImageValue(FImageIndex, value); }
void TSpeedButton::SetHotImageIndex(Integer value) { SetImageValue(FHotImageIndex, value); }
void TSpeedButton::SetPressedImageIndex(Integer value) { SetImageValue(FPressedImageIndex, value); }
void TSpeedButton::SetDisabledImageIndex(Integer value) { SetImageValue(FDisabledImageIndex, value); }
void TSpeedButton::SetSelectedImageIndex(Integer value) { SetImageValue(FSelectedImageIndex, value); }

bool TSpeedButton::HasHotImage() const { return FImages && FHotImageIndex >= 0; }

// Priority is disabled, pressed, held down (bsExclusive), hot. Example: a down group button under
// the mouse uses FSelectedImageIndex, or FImageIndex when that is -1.
Integer TSpeedButton::StateImageIndex() const {
  Integer index = -1;
  if (!Enabled()) index = FDisabledImageIndex;
  else if (FState == bsDown) index = FPressedImageIndex;
  else if (FState == bsExclusive) index = FSelectedImageIndex;
  else if (FMouseInControl) index = FHotImageIndex;
  return index >= 0 ? index : FImageIndex;
}

bool TSpeedButton::HasImage() const {
  const Integer index = StateImageIndex();
  // An index at or beyond the list's count makes Paint draw the glyph instead.
  return FImages && index >= 0 && index < FImages->Count();
}

void TSpeedButton::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FImages) {
    FImages = nullptr;
    Invalidate();
  }
}

void TSpeedButton::SetAutoRepeat(bool value) {
  if (FAutoRepeat == value) return;
  FAutoRepeat = value;
  // Turning auto-repeat off also stops a timer that is already running.
  if (!value) StopRepeat();
}

void TSpeedButton::StopRepeat() {
  if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

void TSpeedButton::RepeatTimerExpired(TObject*) {
  // The first tick comes after AutoRepeatDelay, set in MouseDown, and each later tick after
  // AutoRepeatInterval.
  FRepeatTimer->SetInterval(AutoRepeatInterval);
  // Only while the button is still held down with the mouse on it.
  if (FDragging && FState == bsDown) {
    // Click may destroy the button. The alive token lets the handler touch the timer only if the
    // button still exists, and the exception is passed on either way.
    auto alive = AliveToken();
    try {
      Click();
    } catch (...) {
      if (*alive) StopRepeat();
      throw;
    }
  }
}

void TSpeedButton::GlyphChanged(TObject*) {
  // A glyph as wide as a whole number of square frames tells how many frames it holds.
  if (FGlyph->Height() > 0 && FGlyph->Width() % FGlyph->Height() == 0) {
    const Integer frames = FGlyph->Width() / FGlyph->Height();
    if (frames >= 1 && frames <= 4) FNumGlyphs = frames;
  }
  Invalidate();
}

void TSpeedButton::SetDown(bool value) {
  // Only grouped buttons can be down. Without AllowAllUp a down button refuses to go up, so one
  // member of the group stays down. Going down tells the rest of the group.
  if (FGroupIndex == 0) value = false;
  if (value == FDown) return;
  if (FDown && !FAllowAllUp) return;
  FDown = value;
  FState = value ? bsExclusive : bsUp;
  Invalidate();
  if (value) UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(Integer value) {
  if (FGroupIndex == value) return;
  FGroupIndex = value;
  // Rebroadcasts on every change. Receivers raise themselves only if this button is down, but each
  // copies its AllowAllUp.
  UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool value) {
  if (FAllowAllUp == value) return;
  FAllowAllUp = value;
  UpdateExclusive();
}

void TSpeedButton::SetFlat(bool value) {
  if (FFlat == value) return;
  FFlat = value;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool value) {
  if (FTransparent == value) return;
  FTransparent = value;
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(Integer value) {
  if (value < 1) value = 1;
  if (value > 4) value = 4;
  if (FNumGlyphs == value) return;
  FNumGlyphs = value;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  Invalidate();
}

void TSpeedButton::SetMargin(Integer value) {
  if (value < -1 || FMargin == value) return;
  FMargin = value;
  Invalidate();
}

void TSpeedButton::SetSpacing(Integer value) {
  if (FSpacing == value) return;
  FSpacing = value;
  Invalidate();
}

// The other buttons of the group learn that this one went down (and its AllowAllUp).
void TSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !FParent) return;
  TMessage message = MakeMessage(CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this));
  FParent->Broadcast(message);
}

void TSpeedButton::CMButtonPressed(TMessage& message) {
  auto* sender = reinterpret_cast<TSpeedButton*>(message.LParam);
  // Ignores other groups, itself and a null sender; every member of the group ends up with the
  // sender's AllowAllUp.
  if (static_cast<Integer>(message.WParam) != FGroupIndex || sender == this || !sender) return;
  if (sender->Down() && FDown) {
    FDown = false;
    FState = bsUp;
    Invalidate();
  }
  FAllowAllUp = sender->AllowAllUp();
}

void TSpeedButton::Click() { inherited::Click(); }

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  inherited::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  // A button already down keeps its bsExclusive look while pressed; only an up button shows
  // bsDown.
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
  FDragging = true;
  if (FAutoRepeat) {
    // The timer is created on first use with no owner and freed in the destructor.
    if (!FRepeatTimer) {
      FRepeatTimer = TTimer::Create(nullptr);
      FRepeatTimer->SetEnabled(false);
      FRepeatTimer->SetOnTimer(TNotifyEvent(this, &TSpeedButton::RepeatTimerExpired));
    }
    FRepeatTimer->SetInterval(AutoRepeatDelay);
    FRepeatTimer->SetEnabled(true);
  }
}

void TSpeedButton::MouseMove(TShiftState shift, Integer x, Integer y) {
  inherited::MouseMove(shift, x, y);
  if (!FDragging) return;
  // While dragging, leaving the client area restores the resting look and coming back shows it
  // pressed; a down group button stays bsExclusive either way.
  TButtonState next = FDown ? bsExclusive : bsUp;
  if (ClientRect().Contains(TPoint(x, y))) next = FDown ? bsExclusive : bsDown;
  if (next != FState) {
    FState = next;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  // Taken before the inherited handler, which may run user code that frees the button.
  auto alive = AliveToken();
  if (button == mbLeft) StopRepeat();
  inherited::MouseUp(button, shift, x, y);
  if (!*alive || !FDragging || button != mbLeft) return;
  FDragging = false;
  // A release counts as a click only inside the client area.
  const bool doClick = ClientRect().Contains(TPoint(x, y));
  // An ungrouped button pops back up. A grouped one toggles on a click, though SetDown will not
  // raise it while AllowAllUp is false, and the look is then reset from the resulting Down.
  if (FGroupIndex == 0) {
    FState = bsUp;
    Invalidate();
  } else if (doClick) {
    SetDown(!FDown);
    FState = FDown ? bsExclusive : bsUp;
    Invalidate();
  } else {
    FState = FDown ? bsExclusive : bsUp;
    Invalidate();
  }
  // Click runs last, after the state is settled, so handlers see the new Down value.
  if (doClick) Click();
}

void TSpeedButton::CMMouseEnter(TCMMouseEnter& message) {
  inherited::CMMouseEnter(message);
  // Ignores notices that name another control; a disabled button never becomes hot.
  if (message.Control() == nullptr && !FMouseInControl && Enabled()) {
    FMouseInControl = true;
    // Repaints only when the hot look differs: flat, themed, or with a hot image.
    if (FFlat || ThemeControl(this) || HasHotImage()) Invalidate();
  }
}

void TSpeedButton::CMMouseLeave(TCMMouseLeave& message) {
  inherited::CMMouseLeave(message);
  if (message.Control() == nullptr && FMouseInControl) {
    FMouseInControl = false;
    if (FFlat || ThemeControl(this) || HasHotImage()) Invalidate();
  }
}

void TSpeedButton::CMEnabledChanged(TMessage& message) {
  inherited::CMEnabledChanged(message);
  // A button that becomes disabled drops its hot state, so enabling it again does not show it hot
  // until the mouse re-enters.
  if (!Enabled()) FMouseInControl = false;
  Invalidate();
}

void TSpeedButton::CMTextChanged(TMessage& message) {
  inherited::CMTextChanged(message);
  Invalidate();
}

void TSpeedButton::CMDialogChar(TCMDialogChar& message) {
  // Clicks when the caption's accelerator matches and the button and its parent are showing;
  // Result 1 marks the key as used.
  if (IsAccel(message.CharCode(), Caption()) && Enabled() && Visible() && FParent && FParent->Showing()) {
    Click();
    message.Result = 1;
  }
}

void TSpeedButton::Paint() {
  HDC dc = Canvas()->Handle();
  const Integer saved = SaveDC(dc);
  const TRect client = ClientRect();
  const bool enabled = Enabled();
  const bool pressed = FState == bsDown || FState == bsExclusive;
  // A flat transparent button leaves the parent showing where it draws nothing.
  if (!(FFlat && FTransparent)) {
    // A brush in the button's colour is created and deleted on each paint.
    HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
    FillRect(dc, client, brush);
    DeleteObject(brush);
  }
  TRect content = client;
  if (ThemeControl(this)) {
    TThemedToolBar detail = ttbButtonNormal;
    if (!enabled) detail = ttbButtonDisabled;
    else if (pressed) detail = ttbButtonPressed;
    else if (FDown) detail = ttbButtonChecked;
    else if (FMouseInControl) detail = ttbButtonHot;
    // A flat themed button draws no element in its normal state, so only the background shows.
    if (!FFlat || detail != ttbButtonNormal)
      StyleServices(this)->DrawElement(dc, TCustomStyleServices::GetElementDetails(detail), client, nullptr,
                                       static_cast<Cardinal>(FCurrentPPI));
  } else if (pressed) {
    TRect edge = client;
    DrawEdge(dc, edge, FFlat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
  } else if (!FFlat || FMouseInControl) {
    TRect edge = client;
    DrawEdge(dc, edge, FFlat ? BDR_RAISEDINNER : EDGE_RAISED, BF_RECT);
  }
  if (pressed) OffsetRect(content, 1, 1);
  SelectObject(dc, FFont->Handle());
  SetBkMode(dc, TRANSPARENT);
  const String caption = Caption();
  const bool image = HasImage();
  const TSize glyphSize = image ? TSize(FImages->Width(), FImages->Height()) : GlyphFrameSize(FGlyph, FNumGlyphs);
  const TButtonContentRects rects = LayoutButtonContent(dc, content, glyphSize, caption, FLayout, FMargin, FSpacing);
  if (image) {
    FImages->Draw(Canvas(), rects.Glyph.Left, rects.Glyph.Top, StateImageIndex(), enabled || FDisabledImageIndex >= 0);
  } else {
    // A disabled button uses the bsDisabled frame, otherwise the current state, so a down group
    // button shows its fourth (exclusive) frame when the glyph has four.
    const TButtonState frame = enabled ? FState : bsDisabled;
    DrawGlyphFrame(dc, FGlyph, FNumGlyphs, frame, rects.Glyph.Left, rects.Glyph.Top);
  }
  if (!caption.empty()) {
    TRect textRect = rects.Text;
    SetTextColor(dc, ColorToRGB(enabled ? FFont->Color() : clGrayText));
    // Speed button captions are always single-line and centred in the rectangle the layout gave
    // them.
    DrawText(dc, caption, textRect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
  RestoreDC(dc, saved);
}

}  // namespace vcl
