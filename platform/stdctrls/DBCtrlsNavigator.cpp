// TDBNavigator: twelve buttons in a table keyed by kind, laid out to fill the navigator,
// enabled by the dataset's state through the navigator's data link.
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/ui/Dialogs.h"

namespace vcl {

// ---- TNavButton ---------------------------------------------------------------------------------

// The navigator makes its buttons; form files hold the navigator's settings, not them. A button
// left out of VisibleButtons stays hidden on a design surface too: it has no place of its own.
TNavButton::TNavButton(TComponent* owner) : TSpeedButton(owner) {
  SetSubComponent(true);
  FControlStyle.Include(csNoDesignVisible);
}

void TNavButton::SetNavStyle(TNavButtonStyle value) {
  FNavStyle = value;
  // Auto-repeat follows nsAllowTimer exactly, so a style set without it also turns repeating off.
  SetAutoRepeat(value.Contains(nsAllowTimer));
}

// ---- TNavDataLink -------------------------------------------------------------------------------

TNavDataLink::~TNavDataLink() { FNavigator = nullptr; }

void TNavDataLink::EditingChanged() {
  // Each notice is dropped once FNavigator is null, which both destructors arrange.
  if (FNavigator) FNavigator->EditingChanged();
}

void TNavDataLink::DataSetChanged() {
  if (FNavigator) FNavigator->DataChanged();
}

void TNavDataLink::ActiveChanged() {
  if (FNavigator) FNavigator->ActiveChanged();
}

// ---- TDBNavigator -------------------------------------------------------------------------------

TDBNavigator::TDBNavigator(TComponent* owner) : TCustomPanel(owner) {
  SetBevelOuter(bvNone);
  SetShowCaption(false);
  SetFullRepaint(false);
  // The link, hints and images are made before InitButtons, which reads FHints and gives each
  // button FImages.
  FDataLink = TNavDataLink::Create(this);
  FHints = TStringList::Create();
  FHints->OnChange = [this](TObject*) { UpdateHints(); };
  // Each strip holds the enabled frame and then the disabled one. Only the left, enabled frame is
  // copied in, with clOlive (the strip's background) as the mask. Images are added in kind order,
  // so image i belongs to kind i.
  FImages = TCustomImageList::CreateSize(NavGlyphWidth, NavGlyphHeight);
  TBitmap* strip = TBitmap::Create();
  TBitmap* frame = TBitmap::Create();
  for (Integer i = 0; i < NavButtonCount; ++i) {
    LoadNavGlyph(strip, static_cast<TNavigateBtn>(i));
    frame->SetSize(NavGlyphWidth, NavGlyphHeight);
    BitBlt(frame->Canvas()->Handle(), 0, 0, NavGlyphWidth, NavGlyphHeight, strip->Canvas()->Handle(), 0, 0, SRCCOPY);
    FImages->AddMasked(frame, clOlive);
  }
  strip->Free();
  frame->Free();
  InitButtons();
  SetBounds(0, 0, 241, 25);
  // With no data source yet, this leaves every button disabled.
  ActiveChanged();
}

TDBNavigator::~TDBNavigator() {
  // The back-pointer is cleared first, so a notice the link raises while it is freed never reaches
  // the navigator being torn down.
  if (FDataLink) FDataLink->FNavigator = nullptr;
  FreeAndNil(FDataLink);
  FreeAndNil(FHints);
  FreeAndNil(FImages);
}

void TDBNavigator::InitButtons() {
  for (Integer i = 0; i < NavButtonCount; ++i) {
    const auto kind = static_cast<TNavigateBtn>(i);
    TNavButton* button = TNavButton::Create(this);
    button->SetFlat(FFlat);
    SetButton(kind, button);
    SetButtonGlyph(kind);
    button->SetImages(FImages);
    button->SetImageIndex(i);
    button->SetParent(this);
  }
  // Only Prior and Next repeat while held.
  Buttons(nbPrior)->SetNavStyle(TNavButtonStyle{nsAllowTimer});
  Buttons(nbNext)->SetNavStyle(TNavButtonStyle{nsAllowTimer});
  LayoutButtons();
}

void TDBNavigator::SetButton(TNavigateBtn kind, TNavButton* button) {
  FButtons[static_cast<size_t>(kind)] = button;
  button->SetIndex(kind);
  button->OnClick = TNotifyEvent(this, &TDBNavigator::ClickHandler);
  button->SetVisible(FVisibleButtons.Contains(kind));
  const Integer i = static_cast<Integer>(kind);
  // A hint line that is missing or empty falls back to the kind's default hint.
  button->SetHint(i < FHints->Count() && !FHints->Strings(i).empty() ? FHints->Strings(i) : DefaultNavHint(kind));
}

void TDBNavigator::SetButtonGlyph(TNavigateBtn kind) {
  TNavButton* button = Buttons(kind);
  LoadNavGlyph(button->Glyph(), kind);
  button->SetNumGlyphs(2);
}

// Only navigator buttons get this handler, through SetButton; their Index gives the kind.
void TDBNavigator::ClickHandler(TObject* sender) { BtnClick(static_cast<TNavButton*>(sender)->Index()); }

void TDBNavigator::BtnClick(TNavigateBtn index) {
  TDataSource* source = DataSource();
  // BeforeAction and the dataset call need an active source with a dataset. OnClick at the end
  // runs in every case.
  if (source && source->State() != dsInactive && source->DataSet()) {
    if (BeforeAction) BeforeAction(this, index);
    TDataSet* ds = source->DataSet();
    switch (index) {
      case nbFirst: ds->First(); break;
      case nbPrior: ds->Prior(); break;
      case nbNext: ds->Next(); break;
      case nbLast: ds->Last(); break;
      case nbInsert: ds->Insert(); break;
      case nbDelete:
        // The record is deleted when confirmation is off or the user picks OK; Cancel leaves it.
        if (!FConfirmDelete ||
            MessageDlg(SDeleteRecordQuestion, mtConfirmation, TMsgDlgButtons{mbOK, mbCancel}, 0) == mrOk)
          ds->Delete();
        break;
      case nbEdit: ds->Edit(); break;
      case nbPost: ds->Post(); break;
      case nbCancel: ds->Cancel(); break;
      case nbRefresh: ds->Refresh(); break;
      // GAP: the platform's datasets keep no cached updates; a descendant that knows a dataset
      // with them answers UpdatesPending and does the work in BeforeAction or OnClick.
      case nbApplyUpdates:
      case nbCancelUpdates: break;
    }
  }
  if (OnClick) OnClick(this, index);
}

// ---- Enabled states -----------------------------------------------------------------------------

void TDBNavigator::DataChanged() {
  // ds is only dereferenced when active is true, because each use is guarded by the short-circuit.
  const bool active = Enabled() && FDataLink->Active() && FDataLink->DataSet();
  TDataSet* ds = FDataLink->DataSet();
  const bool up = active && !ds->Bof();
  const bool down = active && !ds->Eof();
  Buttons(nbFirst)->SetEnabled(up);
  Buttons(nbPrior)->SetEnabled(up);
  Buttons(nbNext)->SetEnabled(down);
  Buttons(nbLast)->SetEnabled(down);
  // Delete needs a modifiable, non-empty dataset not sitting at both Bof and Eof.
  Buttons(nbDelete)->SetEnabled(active && ds->CanModify() && !ds->IsEmpty() && !(ds->Bof() && ds->Eof()));
  Buttons(nbRefresh)->SetEnabled(active && !FDataLink->Editing());
  Buttons(nbApplyUpdates)->SetEnabled(active && UpdatesPending());
  Buttons(nbCancelUpdates)->SetEnabled(active && UpdatesPending());
}

void TDBNavigator::EditingChanged() {
  const bool canModify = Enabled() && FDataLink->Active() && FDataLink->DataSet() &&
                         FDataLink->DataSet()->CanModify();
  const bool editing = FDataLink->Editing();
  Buttons(nbInsert)->SetEnabled(canModify);
  // Insert needs only a modifiable dataset. Edit is for when the dataset is not editing; Post and
  // Cancel are only for while it is.
  Buttons(nbEdit)->SetEnabled(canModify && !editing);
  Buttons(nbPost)->SetEnabled(canModify && editing);
  Buttons(nbCancel)->SetEnabled(canModify && editing);
  // Refresh is set here as well as in DataChanged, so a change of edit state alone updates it.
  Buttons(nbRefresh)->SetEnabled(Enabled() && FDataLink->Active() && !editing);
}

void TDBNavigator::ActiveChanged() {
  // A disabled navigator or an inactive link disables all twelve buttons. Otherwise both passes
  // run, covering every button.
  if (!Enabled() || !FDataLink->Active()) {
    for (TNavButton* button : FButtons) button->SetEnabled(false);
    return;
  }
  DataChanged();
  EditingChanged();
}

void TDBNavigator::SetEnabled(bool value) {
  inherited::SetEnabled(value);
  ActiveChanged();
}

// ---- Properties ---------------------------------------------------------------------------------

void TDBNavigator::SetDataSource(TDataSource* value) {
  // Setting the current source again does nothing.
  if (value == DataSource()) return;
  FDataLink->SetDataSource(value);
  if (value) value->FreeNotification(this);
  // While loading, the update waits for Loaded, which calls ActiveChanged.
  if (!ComponentState().Contains(csLoading)) ActiveChanged();
}

void TDBNavigator::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // A freed data source is detached, so the link never keeps a dangling source.
  if (operation == opRemove && FDataLink && component == DataSource()) SetDataSource(nullptr);
}

void TDBNavigator::SetVisibleButtons(TNavButtonSet value) {
  if (FVisibleButtons == value) return;
  FVisibleButtons = value;
  // Visibility is matched by each button's Index, so the table order does not matter.
  for (TNavButton* button : FButtons) button->SetVisible(value.Contains(button->Index()));
  LayoutButtons();
  Invalidate();
}

// The lines are copied into FHints. The OnChange handler set in the constructor is what passes
// them on to the buttons.
void TDBNavigator::SetHints(TStrings* value) { FHints->Assign(value); }

void TDBNavigator::UpdateHints() {
  for (Integer i = 0; i < NavButtonCount; ++i) {
    const String line = i < FHints->Count() ? FHints->Strings(i) : String();
    FButtons[static_cast<size_t>(i)]->SetHint(line.empty() ? DefaultNavHint(static_cast<TNavigateBtn>(i)) : line);
  }
}

void TDBNavigator::SetKind(TDBNavigatorKind value) {
  if (FKind == value) return;
  FKind = value;
  // Width and height swap places, so the default 241 x 25 strip becomes 25 x 241. This is skipped
  // while loading, when the stored bounds already fit the kind.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  LayoutButtons();
}

void TDBNavigator::SetFlat(bool value) {
  if (FFlat == value) return;
  FFlat = value;
  for (TNavButton* button : FButtons) button->SetFlat(value);
}

// ---- Layout -------------------------------------------------------------------------------------

void TDBNavigator::LayoutButtons() {
  std::vector<TNavButton*> shown;
  for (TNavButton* button : FButtons)
    if (button && button->Visible()) shown.push_back(button);
  // With every button hidden, nothing is placed.
  if (shown.empty()) return;
  const auto count = static_cast<Integer>(shown.size());
  const TRect client = ClientRect();
  const Integer length = FKind == dbnHorizontal ? client.Width() : client.Height();
  // Integer edges: the buttons differ in size by one pixel at most and fill the navigator.
  for (Integer i = 0; i < count; ++i) {
    // Example with length 241 and 10 buttons: the edges are 0, 24, 48, …, 216, 241. Nine buttons
    // are 24 wide and the last is 25.
    const Integer from = length * i / count, to = length * (i + 1) / count;
    if (FKind == dbnHorizontal)
      shown[static_cast<size_t>(i)]->SetBounds(from, 0, to - from, client.Height());
    else
      shown[static_cast<size_t>(i)]->SetBounds(0, from, client.Width(), to - from);
  }
}

void TDBNavigator::Resize() {
  inherited::Resize();
  // The buttons are laid out again after every resize, so they always fill the client area.
  LayoutButtons();
}

void TDBNavigator::Loaded() {
  inherited::Loaded();
  // Hints, layout and enabled states are refreshed once the stored settings are in place.
  UpdateHints();
  LayoutButtons();
  ActiveChanged();
}

}  // namespace vcl
