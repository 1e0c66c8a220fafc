// TVnDBGridSearchPanel: construction, the controls, the search itself, the user's clicks and
// keys, and the panel's close and release.
#include "tools/VnDBSearch.h"

#include "grid/control/SearchFilterYield.h"
#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageQueue.h"

namespace VnDBSearch {

// "&" marks each caption's hot key letter; the layout strips it before measuring a caption.
String SCloseSearch = "Close search (Esc)";
String SFindFirst = "Find first (Ctrl+F3)";
String SFindLast = "Find last (Alt+F3)";
String SFindNext = "Search down (F3)";
String SFindPrev = "Search up (Shift+F3)";
String SMoreOptions = "More options";
String SCaseSensitive = "&Case sensitive";
String SWholeWords = "&Whole words";
String SWrapAround = "W&rap around";
String SCurrentCol = "C&urrent column";
String SFilterRows = "&Filter rows";

namespace {

// Menu items: the four finds, a line, then the five options in the order of their boxes.
constexpr Integer kFindNextItem = 0;
// Items 0 to 3 are the finds, 4 is the line and 5 to 9 are the options, the order of the captions
// array in CreateControls.
constexpr Integer kLastFindItem = 3;
constexpr Integer kFirstOptionItem = 5;
constexpr Integer kLastOptionItem = 9;

// Fits the panel's virtual constructor to the grid hook, which expects a TCustomPanel.
TCustomPanel* CreateGridSearchPanel(TClass cls, TVnCustomDBGrid* grid, TEvent<void()> onClose) {
  return TVnDBGridSearchPanel::CreatePanel(cls, grid, onClose);
}

// Installing sets both hooks and removing clears both, so the grid never sees one hook without the
// other.
void InstallSearchPanel() {
  GridClassHooks().SearchPanelClass = TVnDBGridSearchPanel::StaticClass();
  GridClassHooks().CreateSearchPanel = &CreateGridSearchPanel;
}

void RemoveSearchPanel() {
  GridClassHooks().SearchPanelClass = nullptr;
  GridClassHooks().CreateSearchPanel = nullptr;
}

// Runs InstallSearchPanel and RemoveSearchPanel for this unit, after the unit it names as a
// dependency.
const TUnitRegistration searchUnit("VnDBSearch", {"VnDBGrids"}, &InstallSearchPanel, &RemoveSearchPanel);

}  // namespace

// ---- Construction ----

TVnDBGridSearchPanel::TVnDBGridSearchPanel(TComponent* owner) : TVkPanel(owner) {
  // Hidden until the grid shows it; showing it takes over the grid's search state
  // (CMVisibleChanged).
  SetVisible(false);
  // The reading direction is copied from the grid by UpdateBiDiMode, which also mirrors the
  // children.
  SetParentBiDiMode(false);
  SetBevelEdges({beTop});
  SetBevelOuter(bvNone);
  SetBevelKind(bkTile);
  SetCaption("");
  // Null when the owner is not a TVnDBGrid; every method that uses the grid checks for that.
  FDBGrid = dynamic_cast<TVnDBGrid*>(owner);
}

TVnDBGridSearchPanel::~TVnDBGridSearchPanel() { FDBGrid = nullptr; }

TVnDBGridSearchPanel* TVnDBGridSearchPanel::CreatePanel(TClass cls, TVnCustomDBGrid* grid, TCloseDownEvent onClose) {
  VCL_ASSERT(cls && cls->InheritsFrom(StaticClass()));
  auto* panel = cls->Create<TVnDBGridSearchPanel>(static_cast<TComponent*>(grid));
  try {
    // A panel whose controls fail to build is freed and the error passed on, so the grid is never
    // handed half a panel.
    panel->CreateControls(grid->Parent());
  } catch (...) {
    panel->Free();
    throw;
  }
  panel->OnClose = onClose;
  return panel;
}

TListButton* TVnDBGridSearchPanel::MakeButton(const String& hint, Integer left) {
  auto* button = TListButton::Create(this);
  button->SetParent(this);
  // A fixed 23 by 22 button, 4 pixels from the top.
  button->SetBounds(left, 4, 23, 22);
  button->SetHint(hint);
  button->SetShowHint(true);
  button->SetFlat(FFlatButtons);
  button->SetFine(FFineButtons);
  button->OnClick = TNotifyEvent(this, &TVnDBGridSearchPanel::ButtonClick);
  return button;
}

TVkCheckBox* TVnDBGridSearchPanel::MakeCheckBox(const String& caption, TVnSearchOption option, Integer left) {
  auto* box = TVkCheckBox::Create(this);
  box->SetParent(this);
  // A starting width only; UpdateControls sizes each box to its caption.
  box->SetBounds(left, 7, 97, 17);
  box->SetCaption(caption);
  // Starts from the grid's options, unchecked without a grid.
  box->SetChecked(FDBGrid && FDBGrid->Search()->Options().Contains(option));
  box->SetTabStop(false);
  box->OnClick = TNotifyEvent(this, &TVnDBGridSearchPanel::CheckBoxClick);
  return box;
}

void TVnDBGridSearchPanel::CreateControls(TWinControl* parent) {
  // Set before MakeButton reads it for each button.
  FFlatButtons = true;
  // The design size: every left below is placed for a 600-pixel strip.
  SetBounds(0, 0, 600, 31);
  FSearchMenu = TPopupMenu::Create(this);
  FSearchMenu->OnPopup = TNotifyEvent(this, &TVnDBGridSearchPanel::PopupMenuPopup);
  // The order of this array fixes the menu indices that MenuItemClick and PopupMenuPopup rely on.
  const String* captions[] = {&SFindNext,      &SFindPrev,   &SFindFirst,  &SFindLast,   &cLineCaption,
                              &SCaseSensitive, &SWholeWords, &SWrapAround, &SCurrentCol, &SFilterRows};
  for (const String* caption : captions) {
    TMenuItem* item = FSearchMenu->CreateMenuItem();
    item->SetCaption(*caption);
    item->OnClick = TNotifyEvent(this, &TVnDBGridSearchPanel::MenuItemClick);
    FSearchMenu->Items()->Add(item);
  }
  TVnDBGridSearch* search = FDBGrid ? FDBGrid->Search() : nullptr;
  // The bevel lies on the edge that faces the grid: the bottom edge when the strip is on top.
  SetBevelEdges(search && search->PanelOnTop() ? TBevelEdges{beBottom} : TBevelEdges{beTop});
  if (search && search->PanelColor() != clDefault) SetColor(search->PanelColor());
  if (FDBGrid) SetStyleName(FDBGrid->StyleName());

  // With l = 104 the finds sit at 120, 144, 168 and 192, 24 apart; the boxes sit at 224 to 624,
  // 100 apart; More options sits at 724. ResizeControls takes its pitch from the first two finds.
  const Integer l = search ? search->ListWidth() : 104;
  FSearchList = TVnDBEditor::Create(this);
  FSearchList->SetParent(this);
  FSearchList->SetBounds(4, 5, l + 5, 20);
  FSearchList->SetDropDownRows(10);
  FSearchList->SetListOptions({});
  if (search) FSearchList->SetText(search->Text());
  // With More options hidden, the menu stays reachable from the box.
  FSearchList->SetPopupMenu(FSearchMenu);
  FSearchList->OnChange = TNotifyEvent(this, &TVnDBGridSearchPanel::ComboBoxChange);
  FSearchList->OnKeyDown = TKeyEvent(this, &TVnDBGridSearchPanel::SearchKeyDown);

  FFindNext = MakeButton(SFindNext, l + 16);
  FFindPrev = MakeButton(SFindPrev, l + 40);
  FFindFirst = MakeButton(SFindFirst, l + 64);
  FFindLast = MakeButton(SFindLast, l + 88);
  FCaseSensitive = MakeCheckBox(SCaseSensitive, soCaseSensitive, l + 120);
  FWholeWords = MakeCheckBox(SWholeWords, soWholeWords, l + 220);
  FWrapAround = MakeCheckBox(SWrapAround, soWrapAround, l + 320);
  FCurrentCol = MakeCheckBox(SCurrentCol, soCurrentCol, l + 420);
  FFilterRows = MakeCheckBox(SFilterRows, soFilterRows, l + 520);
  FMoreOptions = MakeButton(SMoreOptions, l + 620);
  // Kept at the right edge as the strip is resized.
  FCloseSearch = MakeButton(SCloseSearch, Width() - 27);
  FCloseSearch->SetAnchors({akTop, akRight});
  // A permanent search can't be closed, so it has no close button.
  FCloseSearch->SetVisible(!search || !search->Permanent());
  UpdateBiDiMode();
  UpdateGlyphs();
  // Parented last, once the controls and their mirroring are in place.
  SetParent(parent);
}

TVkCheckBox* TVnDBGridSearchPanel::OptionBox(TVnSearchOption option) const {
  switch (option) {
    case soCaseSensitive: return FCaseSensitive;
    case soWholeWords: return FWholeWords;
    case soWrapAround: return FWrapAround;
    case soCurrentCol: return FCurrentCol;
    case soFilterRows: return FFilterRows;
    default: return nullptr;
  }
}

// ---- Options and buttons ----

TVnSearchOptions TVnDBGridSearchPanel::GetSearchOptions() {
  // The flags are read from the boxes, with soSkipMessage kept in FSkipMessage because it has no
  // box.
  TVnSearchOptions options;
  for (TVnSearchOption option : {soCaseSensitive, soWholeWords, soWrapAround, soCurrentCol, soFilterRows})
    if (TVkCheckBox* box = OptionBox(option); box && box->Checked()) options += option;
  if (FSkipMessage) options += soSkipMessage;
  return options;
}

// The boxes change quietly: the grid's options are not written back box by box.
void TVnDBGridSearchPanel::SetSearchOptions(TVnSearchOptions value) {
  // Each handler is put back by its Finally even when SetChecked throws.
  for (TVnSearchOption option : {soCaseSensitive, soWholeWords, soWrapAround, soCurrentCol, soFilterRows}) {
    TVkCheckBox* box = OptionBox(option);
    if (!box) continue;
    const TNotifyEvent click = box->OnClick;
    box->OnClick = nullptr;
    auto restore = Finally([box, click] { box->OnClick = click; });
    box->SetChecked(value.Contains(option));
  }
  FSkipMessage = value.Contains(soSkipMessage);
}

void TVnDBGridSearchPanel::SetFlatButtons(bool value) {
  // Setting the same value does nothing.
  if (value == FFlatButtons) return;
  FFlatButtons = value;
  UpdateButtons();
}

void TVnDBGridSearchPanel::SetFineButtons(bool value) {
  if (value == FFineButtons) return;
  FFineButtons = value;
  UpdateButtons();
}

void TVnDBGridSearchPanel::UpdateButtons() {
  // Every TListButton child gets the new look, whatever its role.
  for (Integer i = 0; i < ControlCount(); ++i)
    if (auto* button = dynamic_cast<TListButton*>(Controls(i))) {
      button->SetFlat(FFlatButtons);
      button->SetFine(FFineButtons);
    }
}

// ---- The search ----

void TVnDBGridSearchPanel::Search(TVnSearchMode searchMode, bool incremental) {
  if (!FDBGrid || !FSearchList) return;
  // A pending typed filter is cancelled.
  if (FTypedFilter) FTypedFilter->SetEnabled(false);  // this search sets the text now
  // A history entry that differs only in case must not stand in for what was typed.
  auto* history = dynamic_cast<TStringList*>(FSearchList->PickList());
  String text;
  if (history) {
    history->SetCaseSensitive(true);
    auto back = Finally([history] { history->SetCaseSensitive(false); });
    text = FSearchList->Text();
  } else {
    text = FSearchList->Text();
  }
  // The history is case sensitive only while the text is read, so IndexOf ignores case: typing "A"
  // over a history of [b, a, c] leaves [A, b, c].
  if (!text.empty() && !incremental && history) {
    const Integer index = history->IndexOf(text);
    if (index >= 0) history->Delete(index);
    history->Insert(0, text);
    // The pick index is set quietly, so it starts no second search through ComboBoxChange.
    ChangeListQuietly([this] { FSearchList->SetPickIndex(0); });
    // Typing replaces the searched text.
    FSearchList->SelectAll();
  }
  // Setting the grid's options or text can free the panel; every step after one checks the token.
  auto alive = AliveToken();
  // The options come first, so the text is searched and filtered with the boxes as they stand.
  FDBGrid->Search()->SetOptions(GetSearchOptions());
  if (!*alive) return;
  try {
    // While the guard lives, a row filter can give way to waiting keys by throwing
    // ESearchFilterDropped.
    const TSearchFilterYield yield;
    if (FTypedFilterDropped)
      RefilterDropped(text);
    else
      FDBGrid->Search()->SetText(text);
    if (!*alive) return;
    // After the text is set, the grid searches in the given direction.
    FDBGrid->SearchGrid(searchMode);
  } catch (const ESearchFilterDropped&) {
    if (*alive) FilterGaveWay();
  }
}

// A filter of the rows by the text gives way to the keys pressed while it runs: they are
// handled at once, and the text they leave in the box is filtered after them. Meanwhile the
// grid shows the rows of no search text.
void TVnDBGridSearchPanel::FilterGaveWay() {
  FTypedFilterDropped = true;
  ArmTypedFilter();
}

// The filter after one that gave way: of the box's text, even where it is the grid's text still
// (setting the same text again filters nothing).
void TVnDBGridSearchPanel::RefilterDropped(const String& text) {
  // Cleared first, so a filter that gives way again sets it anew through FilterGaveWay.
  FTypedFilterDropped = false;
  if (FDBGrid->Search()->Text() != text) {
    FDBGrid->Search()->SetText(text);
    return;
  }
  auto alive = AliveToken();
  // The filter is rerun without a change of text.
  FDBGrid->FilterChanged();
  if (*alive) FDBGrid->LayoutChanged();
}

// The box's own changes are no user's typing: they start no search.
void TVnDBGridSearchPanel::ChangeListQuietly(const std::function<void()>& change) {
  // The handler is put back even when the change throws.
  const TNotifyEvent onChange = FSearchList->OnChange;
  FSearchList->OnChange = nullptr;
  auto restore = Finally([this, onChange] { FSearchList->OnChange = onChange; });
  change();
}

void TVnDBGridSearchPanel::FocusSearchList() {
  if (FSearchList && FSearchList->CanFocus()) FSearchList->SetFocus();
}

void TVnDBGridSearchPanel::SetFocus() {
  if (FSearchList && FSearchList->CanFocus())
    FSearchList->SetFocus();
  else
    inherited::SetFocus();
}

// ---- The user's clicks and keys ----

void TVnDBGridSearchPanel::ButtonClick(TObject* sender) {
  // A find or a close can free the panel, so focus returns to the box only while it is alive.
  auto alive = AliveToken();
  if (sender == FCloseSearch) {
    // Posted, so the panel is not hidden and freed inside its own button's click.
    PostClose();
  } else if (sender == FFindFirst) {
    Search(smFirst, false);
  } else if (sender == FFindLast) {
    Search(smLast, false);
  } else if (sender == FFindNext) {
    Search(smNext, false);
  } else if (sender == FFindPrev) {
    Search(smPrev, false);
  } else if (sender == FMoreOptions) {
    // The menu opens below the button's left edge, in screen coordinates.
    const TPoint at = FMoreOptions->ClientToScreen(TPoint(0, FMoreOptions->Height()));
    FSearchMenu->SetPopupComponent(this);
    FSearchMenu->Popup(at.X, at.Y);
  }
  if (*alive) FocusSearchList();
}

void TVnDBGridSearchPanel::CheckBoxClick(TObject*) {
  auto alive = AliveToken();
  // Any box's click writes all the options together.
  if (FDBGrid) FDBGrid->Search()->SetOptions(GetSearchOptions());
  if (*alive) FocusSearchList();
}

void TVnDBGridSearchPanel::ComboBoxChange(TObject*) {
  if (!FDBGrid || !FSearchList) return;
  // While the rows are filtered by the text, each text filters every record: a text typed on
  // is filtered for once the keys typed meanwhile are in the box, so that typing never waits
  // for the filter of a text already typed past.
  if (FDBGrid->Search()->Options().Contains(soFilterRows)) {
    // Each key typed restarts the timer, so only the text last typed is filtered.
    ArmTypedFilter();
    return;
  }
  auto alive = AliveToken();
  // The text is set here only when it picks a history entry.
  if (FSearchList->PickIndex() >= 0) FDBGrid->Search()->SetText(FSearchList->Text());
  if (*alive && FDBGrid->Search()->Incremental()) Search(smFirst, true);
}

void TVnDBGridSearchPanel::ArmTypedFilter() {
  // Made on first use and owned by the panel. The 1 ms interval lets the timer fire as soon as the
  // keys already queued are handled, since Windows posts WM_TIMER only when no other messages
  // wait.
  if (!FTypedFilter) {
    FTypedFilter = TTimer::Create(this);
    FTypedFilter->SetInterval(1);
    FTypedFilter->SetOnTimer(TNotifyEvent(this, &TVnDBGridSearchPanel::TypedFilterDue));
  }
  // Turning it off and on again restarts the interval.
  FTypedFilter->SetEnabled(false);
  FTypedFilter->SetEnabled(true);
}

void TVnDBGridSearchPanel::TypedFilterDue(TObject*) {
  // One shot: the timer fires once for each arming.
  FTypedFilter->SetEnabled(false);
  if (!FDBGrid || !FSearchList) return;
  auto alive = AliveToken();
  try {
    const TSearchFilterYield yield;
    if (FTypedFilterDropped)
      RefilterDropped(FSearchList->Text());
    else if (FSearchList->PickIndex() >= 0)
      FDBGrid->Search()->SetText(FSearchList->Text());
  } catch (const ESearchFilterDropped&) {
    if (*alive) FilterGaveWay();
    return;
  }
  // The incremental search starts only after the filter ran without giving way.
  if (*alive && FDBGrid->Search()->Incremental()) Search(smFirst, true);
}

void TVnDBGridSearchPanel::MenuItemClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item) return;
  const Integer index = item->MenuIndex();
  static constexpr TVnSearchMode modes[] = {smNext, smPrev, smFirst, smLast};
  static constexpr TVnSearchOption options[] = {soCaseSensitive, soWholeWords, soWrapAround, soCurrentCol,
                                                soFilterRows};
  // The line at index 4 does nothing.
  if (index >= kFindNextItem && index <= kLastFindItem) {
    Search(modes[index - kFindNextItem], false);
  } else if (index >= kFirstOptionItem && index <= kLastOptionItem) {
    // The box's click writes the options.
    TVkCheckBox* box = OptionBox(options[index - kFirstOptionItem]);
    // The item's check was set from its box when the menu opened, so the inverse toggles the box.
    box->SetChecked(!item->Checked());
  }
}

// The item checks are copied from the boxes each time the menu opens, because the boxes can change
// in between.
void TVnDBGridSearchPanel::PopupMenuPopup(TObject*) {
  static constexpr TVnSearchOption options[] = {soCaseSensitive, soWholeWords, soWrapAround, soCurrentCol,
                                                soFilterRows};
  for (Integer i = kFirstOptionItem; i <= kLastOptionItem; ++i)
    FSearchMenu->Items()->Items(i)->SetChecked(OptionBox(options[i - kFirstOptionItem])->Checked());
}

void TVnDBGridSearchPanel::SearchKeyDown(TObject*, Word& key, TShiftState shift) {
  // Enter and F3 search, and the shift keys held choose the direction.
  if (key == VK_RETURN || key == VK_F3) {
    key = 0;
    Search(ShiftStateToSearchMode(shift), false);
  } else if (key == VK_ESCAPE && FDBGrid && !FDBGrid->Search()->Permanent()) {
    key = 0;
    if (!shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) PostClose();
  }
}

// ---- Closing and release ----

void TVnDBGridSearchPanel::PostClose() {
  // When there is no handle or the post fails, the panel closes at once.
  if (HandleAllocated() && PostMessage(Handle(), WM_CLOSE, 0, 0)) return;
  Close();
}

void TVnDBGridSearchPanel::WMClose(TMessage&) { Close(); }

void TVnDBGridSearchPanel::Close() {
  auto alive = AliveToken();
  // Hiding hands the search state back to the grid, which can free the panel.
  Hide();
  if (!*alive) return;
  if (FDBGrid && FDBGrid->CanFocus()) FDBGrid->SetFocus();
  // The grid's handler releases the panel: nothing of it is touched afterwards.
  if (*alive && OnClose) OnClose();
}

void TVnDBGridSearchPanel::Release() {
  // When the post fails, the panel is still freed through DeferredFree.
  if (HandleAllocated() && PostMessage(Handle(), CM_RELEASE, 0, 0)) return;
  DeferredFree(this);
}

void TVnDBGridSearchPanel::CMRelease(TMessage&) {
  // Freed once the current message is done, so nobody up the stack reads a dead panel.
  DeferredFree(this);
}

}  // namespace VnDBSearch
