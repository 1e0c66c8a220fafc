// TVnDBNavigator: the platform's navigator with the pack's buttons, captions, gradient and
// own background. Navigation, hints and delete confirmation stay the platform's; so does
// enabling, with the ends also told by the record number and count.
#include "platform/db/DataSet.h"
#include "platform/styles/StyleServices.h"
#include "tools/VnDBCtrls.h"

namespace VnDBCtrls {

// The link counts as a visual control link, so it falls silent while the dataset's controls are
// disabled.
TVnNavEndsLink::TVnNavEndsLink(TVnDBNavigator* navigator) : FNavigator(navigator) { SetVisualControl(true); }
// Each of the three notifications only runs UpdateEnds; the platform's link has already set the
// buttons by then.
void TVnNavEndsLink::ActiveChanged() { FNavigator->UpdateEnds(); }
void TVnNavEndsLink::DataSetChanged() { FNavigator->UpdateEnds(); }
void TVnNavEndsLink::EditingChanged() { FNavigator->UpdateEnds(); }

TVnDBNavigator::TVnDBNavigator(TComponent* owner) : TDBNavigator(owner) {
  FEndsLink = TVnNavEndsLink::Create(this);
  FApplyTheme = true;
  // The buttons are replaced before the captions are set, because InitCaptions reaches them
  // through NavButton's static_cast to TVnDBNavButton.
  InitButtons();
  SetDoubleBuffered(true);
  // Double buffering and the navigator's own background match the published defaults
  // (DoubleBuffered true, ParentBackground false).
  SetParentBackground(false);
  FCaptions = TStringList::Create();
  // Every change to the caption list re-applies the captions; with ShowCaptions still false, the
  // call below leaves each caption empty.
  FCaptions->OnChange = [this](TObject*) { InitCaptions(); };
  InitCaptions();
}

// The gradient is made here and not in the constructor, so that a derived class's CreateGradient
// override is the one called. Until then FGradient is null, which is why the looks code checks it.
void TVnDBNavigator::AfterConstruction() {
  FGradient = CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVnDBNavigator::GradientChanged);
  inherited::AfterConstruction();
}

// Frees the four objects the navigator owns; FDefCaptions is still null if DefaultCaptions was
// never called.
TVnDBNavigator::~TVnDBNavigator() {
  FreeAndNil(FEndsLink);
  FreeAndNil(FCaptions);
  FreeAndNil(FDefCaptions);
  FreeAndNil(FGradient);
}

// ---- Enabling ----

void TVnDBNavigator::SetDataSource(TDataSource* value) {
  inherited::SetDataSource(value);
  // The ends link follows DataSource(), the value the base kept, and must be set before
  // UpdateEnds, which returns unless both sources agree.
  FEndsLink->SetDataSource(DataSource());
  UpdateEnds();
}

void TVnDBNavigator::SetEnabled(bool value) {
  // The base re-enables the buttons, so the ends are greyed again afterwards.
  inherited::SetEnabled(value);
  UpdateEnds();
}

// Only ever disables buttons; enabling is left to the platform. Example: 5 records at RecNo 1
// greys First and Prior; RecNo 5 greys Next and Last; RecNo 3 changes nothing; 0 or 1 records
// greys all four. A negative RecordCount, a missing dataset or the insert state leaves the buttons
// alone.
void TVnDBNavigator::UpdateEnds() {
  if (!FEndsLink || !FEndsLink->Active() || FEndsLink->DataSource() != DataSource()) return;
  TDataSet* dataSet = FEndsLink->DataSet();
  const Integer count = dataSet ? dataSet->RecordCount() : -1;
  if (!dataSet || count < 0 || dataSet->State() == dsInsert) return;
  // A record found by a search or kept across a reopening stands at an end without the flag.
  const Integer recNo = dataSet->RecNo();
  if (count <= 1 || recNo == 1)
    for (TNavigateBtn kind : {nbFirst, nbPrior}) Buttons(kind)->SetEnabled(false);
  if (count <= 1 || recNo == count)
    for (TNavigateBtn kind : {nbNext, nbLast}) Buttons(kind)->SetEnabled(false);
}

// By default the gradient is a button gradient owned by the navigator; overriding CreateGradient
// supplies another kind.
TVkGradient* TVnDBNavigator::CreateGradient() { return VktGraph::TVkGradientButton::Create(this); }

// Each platform button is replaced by a TVnDBNavButton that takes over its images, glyph, handlers
// and visibility. The new buttons get no layout, margin or spacing, because the navigator's
// defaults (blGlyphLeft, -1, 4) equal the button's.
void TVnDBNavigator::InitButtons() {
  Integer x = 0, y = 0;
  for (Integer i = 0; i < NavButtonCount; ++i) {
    const auto kind = static_cast<TNavigateBtn>(i);
    TNavButton* old = Buttons(kind);
    auto* button = TVnDBNavButton::Create(this);
    button->SetApplyTheme(FApplyTheme);
    // Same rule as in SetFlat and SetParentBackground: transparent only when flat over the
    // parent's background.
    button->SetTransparent(ParentBackground() && Flat());
    button->SetFlat(Flat());
    button->SetFine(FFine);
    button->SetFineTheme(FFineTheme);
    button->SetImages(old->Images());
    button->SetImageIndex(i);
    // PaintStyleImage picks the style element from this index: element = first + kind * 4 + state
    // part.
    button->SetIndex(kind);
    button->Glyph()->Assign(old->Glyph());
    // Two frames, matching the two empty frames UpdateButtonGlyphs builds under a style.
    button->SetNumGlyphs(2);
    // The copied handlers carry the platform's navigation and timer behaviour over to the new
    // button.
    button->OnClick = old->OnClick;
    button->OnMouseDown = old->OnMouseDown;
    button->SetVisible(VisibleButtons().Contains(kind));
    button->SetBounds(x, y, InitialButtonWidth, InitialButtonHeight);
    // Switching the button off and then on makes sure a CM_ENABLEDCHANGED reaches it, so its
    // EnabledChanged runs; setting true alone would change nothing.
    button->SetEnabled(false);
    button->SetEnabled(true);
    button->SetParent(this);
    // The old button is freed before its slot is taken, so the array then holds only
    // TVnDBNavButton objects.
    old->Free();
    SetButton(kind, button);
    // Example: in a vertical navigator the third button starts at y = 36; in a horizontal one at x
    // = 40.
    if (Kind() == dbnVertical)
      y += InitialButtonHeight;
    else
      x += InitialButtonWidth;
  }
  // Prior and Next repeat while held down.
  NavButton(nbPrior)->SetNavStyle(TNavButtonStyle{nsAllowTimer});
  NavButton(nbNext)->SetNavStyle(TNavButtonStyle{nsAllowTimer});
  // LayoutButtons spreads the buttons over the navigator, and ActiveChanged runs the platform's
  // enabling on the new buttons.
  LayoutButtons();
  ActiveChanged();
}

// ---- Captions -----------------------------------------------------------------------------------

TStrings* TVnDBNavigator::DefaultCaptions() const {
  // Built once, on first use (the field is mutable so that const getters can build it); the order
  // follows TNavigateBtn, so entry i belongs to button i.
  if (!FDefCaptions) {
    FDefCaptions = TStringList::Create();
    for (const char* text : {"First", "Prior", "Next", "Last", "Insert", "Delete", "Edit", "Post", "Cancel",
                             "Refresh", "Apply Updates", "Cancel Updates"})
      FDefCaptions->Add(text);
  }
  return FDefCaptions;
}

TStrings* TVnDBNavigator::Captions() const {
  const TComponentState state = ComponentState();
  // Outside reading and writing, so that streaming sees the real list: an empty list writes
  // nothing.
  if (state.Contains(csDesigning) && !state.Contains(csReading) && !state.Contains(csWriting) &&
      FCaptions->Count() == 0)
    return DefaultCaptions();
  return FCaptions;
}

void TVnDBNavigator::SetCaptions(TStrings* value) {
  if (value == FCaptions) return;
  // A list whose text equals the defaults is stored as empty, so IsCaptionsStored stays false;
  // null clears the list too.
  if (value && value->Text() == DefaultCaptions()->Text())
    FCaptions->Clear();
  else if (value)
    FCaptions->Assign(value);
  else
    FCaptions->Clear();
}

// Hidden captions are set empty. When shown, entry i is used, or the default where that entry is
// missing or empty. Example: {"", "Back"} gives "First", "Back", "Next", …
void TVnDBNavigator::InitCaptions() {
  if (!FCaptions) return;
  TStrings* defaults = DefaultCaptions();
  for (Integer i = 0; i < NavButtonCount; ++i) {
    String caption;
    if (FShowCaptions) {
      caption = i < FCaptions->Count() ? FCaptions->Strings(i) : String();
      if (caption.empty()) caption = defaults->Strings(i);
    }
    TVnDBNavButton* button = NavButton(static_cast<TNavigateBtn>(i));
    if (button->Caption() == caption) continue;
    button->SetCaption(caption);
  }
}

void TVnDBNavigator::SetShowCaptions(bool value) {
  if (FShowCaptions == value) return;
  FShowCaptions = value;
  InitCaptions();
}

// Runs once every property has been read, whatever order ShowCaptions and Captions arrived in.
void TVnDBNavigator::Loaded() {
  inherited::Loaded();
  InitCaptions();
}

// ---- Looks --------------------------------------------------------------------------------------

TButtonDrawingStyle TVnDBNavigator::GetDrawingStyle() const {
  // ApplyTheme wins: the gradient decides between gradient and classic only when no theme is
  // applied.
  if (FApplyTheme) return VktGraph::bdsThemed;
  return FGradient && FGradient->Active() ? VktGraph::bdsGradient : VktGraph::bdsClassic;
}

// Example: bdsGradient clears ApplyTheme and activates the gradient; bdsClassic switches both off;
// bdsThemed sets ApplyTheme and also leaves the gradient active.
void TVnDBNavigator::SetDrawingStyle(TButtonDrawingStyle value) {
  if (value == GetDrawingStyle()) return;
  SetApplyTheme(value == VktGraph::bdsThemed);
  if (FGradient) FGradient->SetActive(value != VktGraph::bdsClassic);
}

void TVnDBNavigator::SetApplyTheme(bool value) {
  if (FApplyTheme == value) return;
  FApplyTheme = value;
  ForEachButton([&](TVnDBNavButton* b) { b->SetApplyTheme(value); });
  Invalidate();
}

void TVnDBNavigator::SetFine(bool value) {
  if (FFine == value) return;
  FFine = value;
  ForEachButton([&](TVnDBNavButton* b) { b->SetFine(value); });
}

void TVnDBNavigator::SetFineTheme(TFineTheme value) {
  if (FFineTheme == value) return;
  FFineTheme = value;
  ForEachButton([&](TVnDBNavButton* b) { b->SetFineTheme(value); });
}

void TVnDBNavigator::SetFlat(bool value) {
  if (Flat() == value) return;
  TDBNavigator::SetFlat(value);
  // Transparency depends on both flags, so flatness matters only over the parent's background.
  if (ParentBackground()) ForEachButton([&](TVnDBNavButton* b) { b->SetTransparent(ParentBackground() && Flat()); });
}

void TVnDBNavigator::SetParentBackground(bool value) {
  inherited::SetParentBackground(value);
  if (Flat()) ForEachButton([&](TVnDBNavButton* b) { b->SetTransparent(ParentBackground() && Flat()); });
}

void TVnDBNavigator::SetGradient(TVkGradient* value) {
  // The settings are copied into the navigator's own gradient and the pointer is never kept;
  // Changed runs GradientChanged even when value is null.
  if (FGradient && value) FGradient->Assign(value);
  if (FGradient) FGradient->Changed();
}

void TVnDBNavigator::GradientChanged(TObject*) {
  Invalidate();
  // Each button's gradient takes the navigator's settings through Change.
  ForEachButton([&](TVnDBNavButton* b) { b->Gradient()->Change(FGradient); });
}

void TVnDBNavigator::SetLayout(TButtonLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  ForEachButton([&](TVnDBNavButton* b) { b->SetLayout(value); });
}

void TVnDBNavigator::SetMargin(Integer value) {
  if (FMargin == value) return;
  FMargin = value;
  ForEachButton([&](TVnDBNavButton* b) { b->SetMargin(value); });
}

void TVnDBNavigator::SetSpacing(Integer value) {
  if (FSpacing == value) return;
  FSpacing = value;
  ForEachButton([&](TVnDBNavButton* b) { b->SetSpacing(value); });
}

// ---- Window and background ----------------------------------------------------------------------

void TVnDBNavigator::CreateWnd() {
  inherited::CreateWnd();
  // The glyphs are chosen once the window exists and again on each style change.
  UpdateButtonGlyphs();
}

// A style chosen while the window exists: the bitmaps follow, so that none shows around the
// style's images (or the other way round).
void TVnDBNavigator::CMStyleChanged(TMessage& message) {
  Inherited(message);
  if (HandleAllocated()) UpdateButtonGlyphs();
}

void TVnDBNavigator::UpdateButtonGlyphs() {
  const bool styled = VktGraph::StylesEnabled(this);
  for (Integer i = 0; i < NavButtonCount; ++i) {
    const auto kind = static_cast<TNavigateBtn>(i);
    if (styled) {
      // Two empty frames of the standard glyph's size, all in the transparent colour: the layout
      // keeps the glyph's place, and the style paints its own navigator image instead.
      TBitmap* glyph = NavButton(kind)->Glyph();
      glyph->SetSize(NavGlyphWidth * 2, NavGlyphHeight);
      glyph->Canvas()->Brush()->SetColor(clOlive);
      glyph->Canvas()->FillRect(TRect(0, 0, NavGlyphWidth * 2, NavGlyphHeight));
    } else {
      // Without a style, the button gets the platform's bitmap for its kind back.
      SetButtonGlyph(kind);
    }
  }
}

void TVnDBNavigator::CMInvalidate(TCMInvalidate& message) {
  Inherited(message);
  // Only an invalidation of the navigator itself passes on to the children that NeedsInvalidate
  // selects.
  if (!HandleAllocated() || message.FromChild()) return;
  for (Integer i = 0; i < ControlCount(); ++i)
    if (VktGraph::NeedsInvalidate(Controls(i))) Controls(i)->Invalidate();
}

// Four cases. With its own painting (an active gradient or a style) and its own background, it
// fills the client area, unless double-buffered with differing DCs in WParam and LParam. Over the
// parent's background in that double-buffered case, it only reports erased. With themes on or its
// own background, the platform handles it. Otherwise ClearBackground's result is returned.
void TVnDBNavigator::WMEraseBkgnd(TWMEraseBkgnd& message) {
  const HDC dc = message.DC();
  const bool styled = VktGraph::StylesEnabled(this);
  const bool ownPainting = (FGradient && FGradient->IsActive(true)) || styled;
  const bool otherDC = static_cast<LPARAM>(message.WParam) != message.LParam;
  if (ownPainting && !ParentBackground() && !(DoubleBuffered() && otherDC)) {
    TCanvas* canvas = Canvas();
    const VktGraph::TCanvasOnDC onDC(canvas, Font(), dc);
    if (styled)
      FGradient->FillStyleRect(canvas, ClientRect(), StyleServices(this)->GetStyleColor(scPanel));
    else
      FGradient->FillRect(canvas, ClientRect(), Color(), false, false);
    message.Result = 1;
  } else if (ParentBackground() && DoubleBuffered() && otherDC) {
    message.Result = 1;
  } else if (VktGraph::ThemesEnabled(this) || !ParentBackground()) {
    Inherited(message);
  } else {
    message.Result = static_cast<LRESULT>(VktGraph::ClearBackground(this, dc));
  }
}

}  // namespace VnDBCtrls
