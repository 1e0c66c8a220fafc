// The tool bar: its buttons in order, their size and rows, the images they draw and the bar's
// background. The buttons themselves are in ToolButton.cpp.
#include "platform/stdctrls/ToolBar.h"

#include <algorithm>

#include "platform/gfx/ImageList.h"
#include "platform/rtl/ComponentReference.h"
#include "platform/rtl/Math.h"
#include "platform/stdctrls/CaptionExtentImpl.h"
#include "platform/stdctrls/ComCtrlsDrawing.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

namespace {

constexpr Integer BarMargin = 2;         // above the first row and below the last
constexpr Integer DropArrowWidth = 14;   // the arrow part of a drop-down button
constexpr Integer CaptionPadding = 8;    // around a caption, across
constexpr Integer CaptionGap = 9;        // image, caption and edges, down a button with captions

// Separators and dividers keep their own Width in the layout and are left out when the widest
// caption is measured.
bool IsSpacer(const TToolButton* button) {
  return button->Style() == tbsSeparator || button->Style() == tbsDivider;
}

}  // namespace

// A new bar is 150 x 29, docked at the top, and painted in the button-face colour rather than
// taking its parent's colour.
TToolBar::TToolBar(TComponent* owner) : TCustomControl(owner) {
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque, csGestures};
  SetParentColor(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 150, 29);
  SetAlign(alTop);
}

// Buttons are only unlinked here, not freed. Clearing each FToolBar means that a button destroyed
// later finds no bar to remove itself from. The two doubled lists were created by LargeList and
// belong to the bar, so they are freed here; Images and DisabledImages are only referenced.
TToolBar::~TToolBar() {
  for (TToolButton* button : FButtons) button->FToolBar = nullptr;
  FButtons.clear();
  FreeAndNil(FLargeImages);
  FreeAndNil(FLargeDisabledImages);
}

TToolButton* TToolBar::Buttons(Integer index) const {
  if (index < 0 || index >= ButtonCount()) throw EListError("Tool button index out of bounds (" + IntToStr(index) + ")");
  return FButtons[index];
}

// The button goes to the end of the order. Its back link is set before ArrangeButtons, so it is
// placed as one of this bar's buttons.
void TToolBar::InsertButton(TToolButton* button) {
  VCL_ASSERT(std::find(FButtons.begin(), FButtons.end(), button) == FButtons.end());
  FButtons.push_back(button);
  button->FToolBar = this;
  ArrangeButtons();
}

// A button that is not on the bar is ignored. No layout is done while the bar itself is being
// destroyed.
void TToolBar::RemoveButton(TToolButton* button) {
  auto it = std::find(FButtons.begin(), FButtons.end(), button);
  if (it == FButtons.end()) return;
  FButtons.erase(it);
  button->FToolBar = nullptr;
  if (!ComponentState().Contains(csDestroying)) ArrangeButtons();
}

void TToolBar::MoveButton(TToolButton* button, Integer index) {
  auto it = std::find(FButtons.begin(), FButtons.end(), button);
  if (it == FButtons.end()) return;
  // The clamp uses the count that still includes the button, so it also fits the shorter list
  // after the erase. With 3 buttons, index 7 becomes 2, and the insert at position 2 lands at the
  // end of the 2 that remain.
  index = std::clamp<Integer>(index, 0, ButtonCount() - 1);
  FButtons.erase(it);
  FButtons.insert(FButtons.begin() + index, button);
  ArrangeButtons();
}

void TToolBar::GroupDown(TToolButton* button) {
  // The group is the run of grouped check buttons around the button.
  auto it = std::find(FButtons.begin(), FButtons.end(), button);
  if (it == FButtons.end()) return;
  // Only check buttons with Grouped on extend the run. For A, C and D (grouped check buttons) and
  // B (a push button) in the order A B C D, D going down stops the scan at B: only C goes up and A
  // is untouched.
  auto inGroup = [](TToolButton* b) { return b->Grouped() && b->Style() == tbsCheck; };
  auto first = it, last = it;
  while (first != FButtons.begin() && inGroup(*(first - 1))) --first;
  while (last + 1 != FButtons.end() && inGroup(*(last + 1))) ++last;
  // FDown is cleared directly, so only a repaint follows for the buttons that go up.
  for (auto i = first; i <= last; ++i)
    if (*i != button && (*i)->FDown) {
      (*i)->FDown = false;
      (*i)->Invalidate();
    }
}

// ---- Settings ------------------------------------------------------------------------------------

void TToolBar::SetButtonWidth(Integer value) {
  // Values outside 1..MaxControlExtent are rejected before anything changes.
  CheckPropertyRange("ButtonWidth", value, 1, MaxControlExtent);
  if (value == FButtonWidth) return;
  FButtonWidth = value;
  ArrangeButtons();
}

void TToolBar::SetButtonHeight(Integer value) {
  CheckPropertyRange("ButtonHeight", value, 1, MaxControlExtent);
  if (value == FButtonHeight) return;
  FButtonHeight = value;
  ArrangeButtons();
}

// Images change the button size through ImageSize, so the buttons are laid out again.
// DisabledImages only change what is drawn, so a repaint is enough.
void TToolBar::SetImages(TCustomImageList* value) {
  if (ReplaceComponentReference(this, FImages, value)) ArrangeButtons();
}

void TToolBar::SetDisabledImages(TCustomImageList* value) {
  if (ReplaceComponentReference(this, FDisabledImages, value)) Invalidate();
}

void TToolBar::SetShowCaptions(bool value) {
  if (value == FShowCaptions) return;
  FShowCaptions = value;
  ArrangeButtons();
}

// Flat only changes how buttons paint, not where they go.
void TToolBar::SetFlat(bool value) {
  if (value == FFlat) return;
  FFlat = value;
  Invalidate();
}

void TToolBar::SetWrapable(bool value) {
  if (value == FWrapable) return;
  FWrapable = value;
  ArrangeButtons();
}

void TToolBar::SetIndent(Integer value) {
  // A negative indent is taken as 0.
  value = std::max<Integer>(value, 0);
  if (value == FIndent) return;
  FIndent = value;
  ArrangeButtons();
}

void TToolBar::SetLargeButtons(bool value) {
  if (value == FLargeButtons) return;
  FLargeButtons = value;
  ArrangeButtons();
}

void TToolBar::SetAutoSize(bool value) {
  // The layout runs even if the value did not change, so that switching AutoSize on sets the
  // height at once.
  inherited::SetAutoSize(value);
  ArrangeButtons();
}

void TToolBar::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  // The fields are scaled directly, not through their setters, so a single ArrangeButtons runs
  // after the inherited scaling. At m=144, d=96 a 23 x 22 button becomes 35 x 33. A zero d leaves
  // them as they are.
  if (d != 0) {
    FButtonWidth = std::max<Integer>(1, MulDiv(FButtonWidth, m, d));
    FButtonHeight = std::max<Integer>(1, MulDiv(FButtonHeight, m, d));
    FIndent = MulDiv(FIndent, m, d);
  }
  inherited::ChangeScale(m, d, isDpiChange);
  ArrangeButtons();
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  // A freed image list is dropped. Losing Images changes the button size; losing DisabledImages
  // only needs a repaint.
  if (component == FImages) {
    FImages = nullptr;
    ArrangeButtons();
  }
  if (component == FDisabledImages) {
    FDisabledImages = nullptr;
    Invalidate();
  }
}

void TToolBar::Loaded() {
  inherited::Loaded();
  // ArrangeButtons does nothing while csLoading is set, so the first layout happens here.
  ArrangeButtons();
}

void TToolBar::CMFontChanged(TMessage& message) {
  Inherited(message);
  // Captions are measured with the bar's font, so a new font can change the shared button size.
  ArrangeButtons();
}

void TToolBar::WMSize(TWMSize& message) {
  Inherited(message);
  // Only wrapping depends on the client width.
  if (FWrapable) ArrangeButtons();
}

// ---- Layout --------------------------------------------------------------------------------------

TSize TToolBar::ImageSize() {
  if (!FImages) return TSize();
  // Large buttons draw images doubled: a 16 x 16 list gives 32 x 32.
  const Integer scale = FLargeButtons ? 2 : 1;
  return TSize(FImages->Width() * scale, FImages->Height() * scale);
}

TSize TToolBar::ButtonSize() {
  TSize size(FButtonWidth, FButtonHeight);
  const TSize image = ImageSize();
  if (FLargeButtons && FImages) {
    // The buttons grow by what the images grew.
    size.cx += image.cx - FImages->Width();
    // With 16 x 16 images and the default 23 x 22, large buttons become 39 x 38.
    size.cy += image.cy - FImages->Height();
  }
  if (FShowCaptions) {
    // The extent of an empty caption serves as the line height. Separators and dividers are
    // skipped when looking for the widest caption.
    Integer widest = 0, textHeight = CaptionExtent(FFont, "").cy;
    for (TToolButton* button : FButtons)
      if (!IsSpacer(button)) widest = std::max(widest, CaptionExtent(FFont, button->Caption()).cx);
    size.cx = std::max(size.cx, widest + CaptionPadding);
    // If the widest caption is 40 pixels, the width becomes max(23, 48) = 48. The height must hold
    // the image, one text line and CaptionGap.
    size.cy = std::max(size.cy, image.cy + textHeight + CaptionGap);
  }
  return size;
}

Integer TToolBar::ButtonWidthOf(TToolButton* button, const TSize& size) {
  if (IsSpacer(button)) return button->Width();
  // A drop-down button is the shared width plus the scaled arrow part, which matches the ArrowPart
  // that the button takes from its right edge.
  return button->Style() == tbsDropDown ? size.cx + ScaleValue(DropArrowWidth) : size.cx;
}

Integer TToolBar::PlaceButtons(Integer width, std::vector<TRect>* places) {
  const TSize size = ButtonSize();
  // Every row starts at FIndent, and the first row at BarMargin from the top.
  Integer x = FIndent, y = BarMargin, rows = 1;
  bool rowEmpty = true, breakAfter = false;
  for (TToolButton* button : FButtons) {
    const bool shown = button->Visible() || ComponentState().Contains(csDesigning);
    const Integer w = shown ? ButtonWidthOf(button, size) : 0;
    // A pending Wrap forces a break even when the bar is not Wrapable. An overflow breaks only a
    // row that already has a button, so a button wider than the bar still gets a row of its own.
    // With width 100 and 23-pixel buttons, the fifth button (92 + 23 > 100) starts row two at y =
    // 24.
    const bool wrapHere = breakAfter || (FWrapable && shown && !rowEmpty && x + w > width);
    // A hidden button neither breaks a row nor uses up a pending Wrap.
    if (wrapHere && shown) {
      x = FIndent;
      y += size.cy;
      ++rows;
      rowEmpty = true;
      breakAfter = false;
    }
    // Each button gets a rectangle, hidden or not, so that places[i] matches FButtons[i].
    if (places) places->push_back(TRect(x, y, x + w, y + size.cy));
    if (!shown) continue;
    x += w;
    rowEmpty = false;
    if (button->Wrap()) breakAfter = true;
  }
  return rows;
}

Integer TToolBar::RowCount() { return PlaceButtons(ClientWidth(), nullptr); }

// Two rows of 22-pixel buttons need 2 * 2 + 2 * 22 = 48.
Integer TToolBar::NeededHeight() { return 2 * BarMargin + RowCount() * ButtonSize().cy; }

bool TToolBar::CanAutoSize(Integer& newWidth, Integer& newHeight) {
  // The width is never changed, and a bar aligned left or right keeps its height.
  if (Align() != alLeft && Align() != alRight) newHeight = NeededHeight();
  return true;
}

void TToolBar::ArrangeButtons() {
  // FArranging stops re-entry from the SetBounds calls below, which can come back here through
  // AlignControls or WMSize. Finally clears the flag even if an exception is raised.
  if (FArranging || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  FArranging = true;
  auto done = Finally([this] { FArranging = false; });
  std::vector<TRect> places;
  PlaceButtons(ClientWidth(), &places);
  for (size_t i = 0; i < FButtons.size() && i < places.size(); ++i) {
    TToolButton* button = FButtons[i];
    const TRect& r = places[i];
    // A hidden button keeps its width (a separator's is its own) and goes where it would show.
    button->SetBounds(r.Left, r.Top, r.Width() > 0 ? r.Width() : button->Width(), r.Height());
  }
  if (AutoSize()) SetBounds(Left(), Top(), Width(), Height());  // CanAutoSize gives the height
  Invalidate();
}

void TToolBar::AlignControls(TControl* control, TRect& rect) {
  // Buttons are placed after the inherited alignment; a nested call stops at FArranging.
  inherited::AlignControls(control, rect);
  ArrangeButtons();
}

// ---- Images and background -----------------------------------------------------------------------

TCustomImageList* TToolBar::LargeList(TCustomImageList* source, TCustomImageList*& cache) {
  if (!source) return nullptr;
  // Made again for every painting: it follows whatever the program did to the source list.
  if (!cache) cache = TCustomImageList::CreateSize(source->Width() * 2, source->Height() * 2);
  // Clearing and reloading are bracketed by BeginUpdate and EndUpdate, and Finally makes sure
  // EndUpdate runs. The size is set each time because the source list's size may have changed.
  cache->BeginUpdate();
  auto end = Finally([&] { cache->EndUpdate(); });
  cache->Clear();
  cache->SetSize(source->Width() * 2, source->Height() * 2);
  cache->AddImages(source);
  return cache;
}

void TToolBar::DrawImage(TCanvas* canvas, Integer x, Integer y, Integer index, bool enabled) {
  TCustomImageList* list = FImages;
  bool greyed = !enabled;
  // A disabled-images list is drawn as it is; without one, the normal image is drawn greyed.
  if (!enabled && FDisabledImages) {
    list = FDisabledImages;
    greyed = false;
  }
  // The index is checked against the list actually chosen, so a shorter disabled list simply draws
  // nothing for the missing images.
  if (!list || index < 0 || index >= list->Count()) return;
  if (FLargeButtons) list = LargeList(list, list == FImages ? FLargeImages : FLargeDisabledImages);
  list->Draw(canvas, x, y, index, !greyed);
}

void TToolBar::Paint() {
  TCustomStyleServices* services = StyleServices(this);
  // The colour goes through the style services, so a system colour such as clBtnFace takes the
  // active style's value. Buttons paint their own areas.
  comctrls_drawing::FillColor(Canvas()->Handle(), ClientRect(), services->GetSystemColor(Color()));
}

}  // namespace vcl
