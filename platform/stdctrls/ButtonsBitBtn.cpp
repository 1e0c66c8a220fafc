/*
 * Implements the bitmap button. Each property setter stores its value and invalidates. All
 * painting happens in DrawItem. CreateParams makes the button window owner-drawn, so it sends
 * WM_DRAWITEM to its parent, and that message comes back as CN_DRAWITEM. DrawItem draws the face
 * (a themed element or classic edges) and asks LayoutButtonContent where the glyph and caption go.
 * It then draws either an image-list image chosen by ImageIndexFor or one frame of the multi-frame
 * glyph. SetKind fills caption, modal result and the default and cancel flags from KindDefaults,
 * indexed by the kind's enum value.
 */
#include "platform/stdctrls/ButtonsBitBtn.h"
#include "platform/rtl/ComponentReference.h"

#include "platform/styles/StyleServices.h"

namespace vcl {

namespace {

struct TKindDefaults {
  const char* Caption;
  TModalResult Result;
};
// Indexed directly by TBitBtnKind, so the entries must stay in enum order, one per kind from
// bkCustom to bkAll (eleven in all). bkHelp and bkCustom give no modal result.
constexpr TKindDefaults KindDefaults[] = {
  {"", mrNone},         {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
  {"&Yes", mrYes},      {"&No", mrNo},         {"&Close", mrClose},  {"Abort", mrAbort},
  {"&Retry", mrRetry},  {"&Ignore", mrIgnore}, {"&All", mrAll}};

}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
  FGlyph = TBitmap::Create();
  // A glyph whose width is a whole multiple of its height is read as square frames side by side.
  // 64 x 16 gives 4 frames. 80 x 16 would give 5 and leaves FNumGlyphs unchanged, as does 20 x 16,
  // whose width is no multiple.
  FGlyph->OnChange = [this](TObject*) {
    if (FGlyph->Height() > 0 && FGlyph->Width() % FGlyph->Height() == 0) {
      const Integer frames = FGlyph->Width() / FGlyph->Height();
      if (frames >= 1 && frames <= 4) FNumGlyphs = frames;
    }
    Invalidate();
  };
}

TBitBtn::~TBitBtn() { FreeAndNil(FGlyph); }

void TBitBtn::SetKind(TBitBtnKind value) {
  // Values outside the enum are rejected before they can index KindDefaults.
  if (value < bkCustom || value > bkAll) throw EInvalidOperation("Invalid button kind");
  if (FKind == value) return;
  FKind = value;
  // bkCustom only records the kind; the caption, modal result and flags set earlier stay as they
  // were.
  if (value == bkCustom) return;
  const TKindDefaults& d = KindDefaults[value];
  SetCaption(d.Caption);
  SetModalResult(d.Result);
  // Every standard kind sets both flags, so switching from bkOK to bkClose clears Default and
  // leaves Cancel off.
  SetDefault(value == bkOK || value == bkYes);
  SetCancel(value == bkCancel || value == bkNo);
  Invalidate();
}

// Clamped to the 1..4 frames a glyph may hold: 0 becomes 1, 7 becomes 4.
void TBitBtn::SetNumGlyphs(Integer value) {
  if (value < 1) value = 1;
  if (value > 4) value = 4;
  if (FNumGlyphs == value) return;
  FNumGlyphs = value;
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  Invalidate();
}

void TBitBtn::SetMargin(Integer value) {
  // Values below -1 are ignored rather than clamped; -1 centres the content block (see
  // LayoutButtonContent).
  if (value < -1 || FMargin == value) return;
  FMargin = value;
  Invalidate();
}

void TBitBtn::SetSpacing(Integer value) {
  if (FSpacing == value) return;
  FSpacing = value;
  Invalidate();
}

void TBitBtn::SetImages(TCustomImageList* value) {
  // Repaints only when ReplaceComponentReference reports that the reference changed.
  if (ReplaceComponentReference(this, FImages, value)) Invalidate();
}

void TBitBtn::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // Clears the pointer when the image list goes away, so the next paint falls back to the glyph.
  if (operation == opRemove && component == FImages) FImages = nullptr;
}

// Shared by the five image index setters: the field is stored and the button repainted only on a
// real change.
void TBitBtn::SetImageValue(Integer& field, Integer value) {
  if (field == value) return;
  field = value;
  Invalidate();
}

void TBitBtn::SetImageIndex(Integer value) { SetImageValue(FImageIndex, value); }
void TBitBtn::SetHotImageIndex(Integer value) { SetImageValue(FHotImageIndex, value); }
void TBitBtn::SetPressedImageIndex(Integer value) { SetImageValue(FPressedImageIndex, value); }
void TBitBtn::SetDisabledImageIndex(Integer value) { SetImageValue(FDisabledImageIndex, value); }
void TBitBtn::SetSelectedImageIndex(Integer value) { SetImageValue(FSelectedImageIndex, value); }

void TBitBtn::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  // Replaces the kind bits inherited from TButton with BS_OWNERDRAW and keeps every other style
  // bit, so the button window hands all painting to DrawItem.
  params.Style = (params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

// Does not call the inherited version; it records the flag DrawItem reads and repaints.
void TBitBtn::SetButtonStyle(bool isDefault) {
  // Owner-drawn: the default look is ours to draw.
  if (FIsDefaultLook == isDefault) return;
  FIsDefaultLook = isDefault;
  Invalidate();
}

// Priority is disabled, pressed, hot, focused, and a chosen index below 0 falls back to
// ImageIndex. Example: enabled, not pressed, hot and focused, with FHotImageIndex -1,
// FSelectedImageIndex 5 and FImageIndex 2, gives 2, because hot wins before focus is looked at.
Integer TBitBtn::ImageIndexFor(bool enabled, bool pressed, bool focused) const {
  Integer index = -1;
  if (!enabled) index = FDisabledImageIndex;
  else if (pressed) index = FPressedImageIndex;
  else if (Hot()) index = FHotImageIndex;
  else if (focused) index = FSelectedImageIndex;
  return index >= 0 ? index : FImageIndex;
}

// Reports the control's current size as the item size and marks the message handled.
void TBitBtn::CNMeasureItem(TWMMeasureItem& message) {
  if (TMeasureItemStruct* item = message.MeasureItemStruct()) {
    item->itemWidth = static_cast<Cardinal>(Width());
    item->itemHeight = static_cast<Cardinal>(Height());
  }
  message.Result = 1;
}

void TBitBtn::CNDrawItem(TWMDrawItem& message) {
  if (const TDrawItemStruct* item = message.DrawItemStruct()) DrawItem(*item);
  message.Result = 1;
}

void TBitBtn::DrawItem(const TDrawItemStruct& item) {
  HDC dc = item.hDC;
  // SaveDC and RestoreDC undo the font, background mode and text colour this method selects into
  // the item's DC.
  const Integer saved = SaveDC(dc);
  const TRect client = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const bool enabled = (item.itemState & ODS_DISABLED) == 0;
  // Drawn as default either when SetButtonStyle asked for it or while Enter would click this
  // button.
  const bool isDefault = FIsDefaultLook || Active();
  // The whole item is filled first, so any part the face does not cover shows the control's brush.
  FillRect(dc, client, FBrush->Handle());
  TRect content = client;
  if (ThemeControl(this)) {
    // Same priority as the image choice, except that focus has no themed detail of its own.
    TThemedButton detail = tbPushButtonNormal;
    if (!enabled) detail = tbPushButtonDisabled;
    else if (pressed) detail = tbPushButtonPressed;
    else if (Hot()) detail = tbPushButtonHot;
    else if (isDefault) detail = tbPushButtonDefaulted;
    StyleServices(this)->DrawElement(dc, TCustomStyleServices::GetElementDetails(detail), client, nullptr,
                                     static_cast<Cardinal>(FCurrentPPI));
  } else {
    TRect face = client;
    // Classic look: a dark one-pixel frame for the default or focused button, then a shadow frame
    // while pressed or a raised edge otherwise.
    if (isDefault || focused) {
      FrameRect(dc, face, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(face, -1, -1);
    }
    if (pressed)
      FrameRect(dc, face, GetSysColorBrush(COLOR_BTNSHADOW));
    else
      DrawEdge(dc, face, EDGE_RAISED, BF_RECT);
  }
  // Glyph and caption shift one pixel right and down while pressed.
  if (pressed) OffsetRect(content, 1, 1);
  SelectObject(dc, FFont->Handle());
  SetBkMode(dc, TRANSPARENT);

  const Integer imageIndex = FImages ? ImageIndexFor(enabled, pressed, focused) : -1;
  // Having no list, or an index at or beyond the list's count, makes the button draw the glyph
  // instead.
  const bool useImages = FImages && imageIndex >= 0 && imageIndex < FImages->Count();
  const TSize glyphSize = useImages ? TSize(FImages->Width(), FImages->Height()) : GlyphFrameSize(FGlyph, FNumGlyphs);
  const String caption = Caption();
  const TButtonContentRects rects = LayoutButtonContent(dc, content, glyphSize, caption, FLayout, FMargin, FSpacing);
  if (useImages) {
    // The image list draws onto a TCanvas, so a temporary one wraps the item DC, and its handle is
    // detached before the canvas is freed.
    TCanvas* canvas = TCanvas::Create();
    canvas->SetHandle(dc);
    // Only the image's own "disabled" look when no disabled image is named.
    FImages->Draw(canvas, rects.Glyph.Left, rects.Glyph.Top, imageIndex, enabled || FDisabledImageIndex >= 0);
    canvas->SetHandle(0);
    canvas->Free();
  } else {
    // Disabled uses the glyph's bsDisabled frame and pressed its bsDown frame; DrawGlyphFrame uses
    // the up frame when the glyph has fewer frames.
    DrawGlyphFrame(dc, FGlyph, FNumGlyphs, !enabled ? bsDisabled : pressed ? bsDown : bsUp, rects.Glyph.Left,
                   rects.Glyph.Top);
  }
  if (!caption.empty()) {
    TRect textRect = rects.Text;
    // The style's text drawing is used only under a custom style. Otherwise plain DrawText in the
    // font colour is used, grey when disabled.
    if (ThemeControl(this) && StyleServices(this)->IsCustomStyleFor(this)) {
      StyleServices(this)->DrawText(dc, TCustomStyleServices::GetElementDetails(enabled ? tbPushButtonNormal : tbPushButtonDisabled),
                                    caption, textRect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    } else {
      SetTextColor(dc, ColorToRGB(enabled ? FFont->Color() : clGrayText));
      DrawText(dc, caption, textRect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
  }
  // The focus rectangle sits four pixels inside the item rectangle, not around the text.
  if (focused) {
    TRect focus = client;
    InflateRect(focus, -4, -4);
    DrawFocusRect(dc, focus);
  }
  RestoreDC(dc, saved);
}

}  // namespace vcl
