// TVnDBPopupFilterList: building the popup, its entries and buttons, its size, the ticks by
// keys and title clicks.
#include <algorithm>
#include <utility>
#include <vector>

#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "grid/model/Columns.h"
#include "grid/model/GridStyleOptions.h"
#include "grid/model/GridTotals.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Math.h"
#include "platform/ui/SystemMetrics.h"
#include "tools/VnDBFilterList.h"

namespace VnDBFilter {

// These caption variables are read each time they are used. CaptionsWidth measures the Clear All
// and Select All captions so that the value title fits either one, and FilterEntries points at the
// three entry captions.
String SClearAllCaption = "Clear All";
String SSelectAllCaption = "Select All";
String SRemoveFilterCaption = "Remove filter";
String SSelectFilterCaption = "Select filter...";
String SAddSelectedCaption = "Add selected";
String SCancelButtonCaption = "Cancel";
String SOKButtonCaption = "OK";

namespace {

// The entries in the title area: their caption variables, title images and the columns each
// stands over while shown.
struct TFilterEntry {
  // This is a pointer to the caption variable, so CreateControls and CalcSize read whatever text
  // the variable holds at that moment.
  const String* Caption;
  Integer Image;
  // The number of columns the entry's title spans while the entry is shown. SetEntryShown sets it
  // back to 0 when the entry is hidden.
  Integer ExpandCols;
};
// Indexed by entry column index. CreateControls, SetEntryShown and CalcSize all read
// FilterEntries[i] with i running from RemoveFilterCol to AddSelectedCol.
const TFilterEntry FilterEntries[] = {
    {&SRemoveFilterCaption, 13, 4}, {&SSelectFilterCaption, 15, 3}, {&SAddSelectedCaption, 17, 2}};

// CreateControls uses this width as the check column's base, minimum and maximum, so that column
// keeps one fixed width.
constexpr Integer CheckColWidth = 22;
constexpr Integer ValueColWidth = 157;
// The buttons sit from 254 to 279, inside the initial height of 286. Anchoring them to the bottom
// keeps that spacing when the popup grows.
constexpr Integer ButtonWidth = 75, ButtonHeight = 25, ButtonTop = 254;

}  // namespace

// ---- Building ----

void TVnDBPopupFilterList::CreateControls(TWinControl* parent) {
  // This is only a default. UpdateListView replaces it from the grid's foListAnimation on every
  // opening.
  ListAnimation = true;
  // The initial size. CalcSize later sets the minimum width and the value column's width from the
  // content.
  SetBounds(0, 0, 183, 286);
  BeginLayout();
  {
    // Finally makes EndLayout run even when a step below throws, so the layout is never left open.
    auto done = Finally([this] { EndLayout(); });
    SetDataColLineColor(clDefault);
    SetDataRowLineColor(clWindow);
    // These options make a read-only tick list: no editing, indicator, resizing or row select.
    // Multi-select is on, so ticks are the grid's selected rows.
    SetOptions(Options() - TVnDBGridOptions{dgEditing, dgIndicator, dgMarkerAutoToggle, dgColumnResize, dgRowResize,
                                           dgRowSelect, dgAlwaysShowSelection} +
               TVnDBGridOptions{dgForceSequence, dgThumbTracking, dgMultiSelect, dgAutoUnselectOff});
    // The total footer is shown, but every automatic or delayed update of totals and sequence is
    // switched off.
    SetOptionsEx(OptionsEx() + TVnDBGridOptionsEx{dgTotalFooter, dgDelaySelectedRows} -
                 TVnDBGridOptionsEx{dgTotalFooterBox, dgAutoUpdateTotals, dgDelayUpdateTotals, dgCalcSelectedRows,
                                    dgAutoUpdateSequence, dgDelayUpdateSequence});
    // CopyGridLook switches mouse tracking and scroll-grid mode again, from the grid, on each
    // opening.
    SetOptionsExt(OptionsExt() - TVnDBGridOptionsExt{dgAutoUpdateListItems, dgDelayUpdateListItems} +
                  TVnDBGridOptionsExt{dgMouseTracking, dgScrollGridMode});
    ScrollProp()->SetAutoHidden(ssVertical);
    SetScrollBars(ssVertical);
    SetShowHint(false);
    SetStretchMode(false);
    Totals()->SetSelectedColor(clNone);

    // The check column comes first and is pinned to CheckColWidth. Clicking its title toggles
    // LoadAllItems in TitleClick.
    TVnColumn* check = Columns()->AddAutoSelect();
    check->Title()->SetCaption("");
    check->Title()->SetImageIndex(12);
    check->SetCheckBoxThemed(true);
    check->SetWidthBase(CheckColWidth);
    check->SetWidthMin(CheckColWidth);
    check->SetWidthMax(CheckColWidth);
    // SelectedRowsChanged switches this title between Select All and Clear All, and clicking it
    // ticks all or clears all in TitleClick.
    TVnColumn* values = Columns()->Add();
    values->Title()->SetCaption(SSelectAllCaption);
    values->TotalFooter()->Font()->SetHeight(-21);
    values->SetWidthBase(ValueColWidth);
    // Each entry is inserted at index 0. Going from AddSelectedCol down to RemoveFilterCol
    // therefore leaves the three entries in table order at the front, ahead of the check and value
    // columns.
    for (Integer i = AddSelectedCol; i >= RemoveFilterCol; --i) {
      TVnColumn* entry = Columns()->Add();
      entry->SetIndex(0);
      entry->SetExpandStyle(cesNone);
      entry->Title()->SetCaption(" " + *FilterEntries[i].Caption);
      entry->Title()->SetImageIndex(FilterEntries[i].Image);
      // The entry stays hidden, spanning no columns, until SetEntryShown shows it.
      entry->SetVisible(false);
    }

    // Every button sends its click to ButtonClick, which tells OK from Cancel by the sender.
    auto makeButton = [this](Integer left, const String& caption) {
      TListButton* button = TListButton::Create(this);
      button->SetBounds(left, ButtonTop, ButtonWidth, ButtonHeight);
      button->SetAnchors(TAnchors{akRight, akBottom});
      button->SetCaption(caption);
      button->SetFlat(FlatButtons() || FineButtons());
      button->SetFine(FineButtons());
      button->OnClick = TNotifyEvent(this, &TVnDBPopupFilterList::ButtonClick);
      button->SetParent(this);
      return button;
    };
    // OK at 21 plus width 75 plus a gap of 5 gives Cancel's left of 101. ChangeOKCancelButtons
    // keeps that same 5-pixel gap.
    FOKButton = makeButton(21, SOKButtonCaption);
    FCancelButton = makeButton(101, SCancelButtonCaption);
    // In right-to-left layout the pair is mirrored as soon as both buttons exist.
    if (UseRightToLeftAlignment()) ChangeOKCancelButtons();
    inherited::CreateControls(parent);
  }
  // The grid makes its indicator strip again at its first layout (and for a new style).
  SetTitleImages(Indicators());
  // This minimum holds only until CalcSize replaces it with the measured width.
  Constraints()->SetMinWidth(Width());
}

// Mirrors the pair inside the client area and flips both anchors between left and right, so
// calling it twice restores the layout. For example, with ClientWidth 183 and Cancel at 101 (width
// 75), OK moves to 183 − 101 − 75 = 7 and Cancel to 87.
void TVnDBPopupFilterList::ChangeOKCancelButtons() {
  // CMBiDiModeChanged can reach this before CreateControls has made the buttons.
  if (!FOKButton || !FCancelButton) return;
  FOKButton->SetLeft(ClientWidth() - FCancelButton->Left() - FCancelButton->Width());
  FCancelButton->SetLeft(FOKButton->Left() + FOKButton->Width() + 5);
  const bool wasRight = FOKButton->Anchors() == TAnchors{akRight, akBottom};
  FOKButton->SetAnchors(wasRight ? TAnchors{akLeft, akBottom} : TAnchors{akRight, akBottom});
  // Cancel copies OK's new anchors so the two move together.
  FCancelButton->SetAnchors(FOKButton->Anchors());
}

void TVnDBPopupFilterList::CMBiDiModeChanged(TMessage& message) {
  // The pair is mirrored on every BiDi mode change, whatever the new mode is.
  Inherited(message);
  ChangeOKCancelButtons();
}

// ---- Entries and switches ----

bool TVnDBPopupFilterList::RemoveFilter() const { return Columns()->GetColumn(RemoveFilterCol)->Visible(); }
// Each switch reads the visibility of its entry column; that visibility is the only state the
// switch keeps.
bool TVnDBPopupFilterList::SelectFilter() const { return Columns()->GetColumn(SelectFilterCol)->Visible(); }
bool TVnDBPopupFilterList::AddSelected() const { return Columns()->GetColumn(AddSelectedCol)->Visible(); }
void TVnDBPopupFilterList::SetRemoveFilter(bool value) { SetEntryShown(RemoveFilterCol, value); }
void TVnDBPopupFilterList::SetSelectFilter(bool value) { SetEntryShown(SelectFilterCol, value); }
void TVnDBPopupFilterList::SetAddSelected(bool value) { SetEntryShown(AddSelectedCol, value); }

// Does nothing when the visibility is unchanged. Otherwise it shows or hides the column and sets
// its span: 4, 3 or 2 columns from FilterEntries when shown, 0 when hidden.
void TVnDBPopupFilterList::SetEntryShown(Integer index, bool value) {
  TVnColumn* entry = Columns()->GetColumn(index);
  if (entry->Visible() == value) return;
  entry->SetVisible(value);
  entry->SetExpandCols(value ? FilterEntries[index].ExpandCols : 0);
}

// With auto-apply on, SelectedRowsChanged applies every tick at once. OK, Cancel, the blank row
// and the total footer are then hidden, and CalcSize stops reserving width for the buttons.
void TVnDBPopupFilterList::SetAutoApplyList(bool value) {
  if (TVnDBPopupList::AutoApplyList == value) return;
  TVnDBPopupList::AutoApplyList = value;
  if (FOKButton) FOKButton->SetVisible(!value);
  if (FCancelButton) FCancelButton->SetVisible(!value);
  SwitchOptionsEx(TVnDBGridOptionsEx{dgBlankRow, dgTotalFooter}, !value);
}

// OK closes the list accepting the ticks. Cancel, as any other sender, closes it without
// accepting.
void TVnDBPopupFilterList::ButtonClick(TObject* sender) { CloseUp(sender == FOKButton); }

void TVnDBPopupFilterList::DoAddSelected() {
  // The events may be unassigned; clicking the entry then does nothing.
  if (OnAddSelected) OnAddSelected();
}

void TVnDBPopupFilterList::DoRemoveFilter() {
  if (OnRemoveFilter) OnRemoveFilter();
}

void TVnDBPopupFilterList::DoSelectFilter() {
  if (OnSelectFilter) OnSelectFilter();
}

void TVnDBPopupFilterList::TitleClick(TVnColumn* column) {
  // A null column maps to −1, which falls to the default case and is ignored.
  switch (column ? column->Index() : -1) {
    case RemoveFilterCol: DoRemoveFilter(); break;
    case SelectFilterCol: DoSelectFilter(); break;
    case AddSelectedCol: DoAddSelected(); break;
    case CheckCol:
      LoadAllItems = !LoadAllItems;
      // The list is reloaded under the flipped LoadAllItems. UpdateListView keeps this choice
      // across reopenings while ListRefresh is set.
      Refresh(!AutoApplyList());
      break;
    case ValueCol:
      // The action matches the caption SelectedRowsChanged last set: Clear All when anything is
      // ticked, Select All otherwise.
      if (AnyTicked()) ClearSelection();
      else SelectAll();
      break;
    default: break;
  }
}

void TVnDBPopupFilterList::SelectedRowsChanged() {
  // Runs on every change of ticks. In auto-apply mode each change is applied before the inherited
  // handling.
  ValueColumn()->Title()->SetCaption(AnyTicked() ? SClearAllCaption : SSelectAllCaption);
  if (AutoApplyList()) Apply();
  inherited::SelectedRowsChanged();
}

// ---- Keys ----

void TVnDBPopupFilterList::KeyPress(Char& key) {
  // The host passes its characters on as they come: Enter and Escape close the list here.
  if (key == 13 || key == 27) {
    // Enter accepts and Escape cancels. Setting key to 0 keeps the inherited handler from seeing
    // the key as well.
    const bool accept = key == 13;
    key = 0;
    CloseUp(accept);
    return;
  }
  if (key == U' ') {
    // A space after a pause ticks or unticks the current row; within a search it searches (the
    // grid's own handling would tick the check column's row as well).
    if (GetSearchInProgress()) ProcessSearchKey(key);
    else if (DataLink()->Active() && !DataLink()->DataSet()->IsEmpty())
      SelectedRows()->SetCurrentRowSelected(!SelectedRows()->CurrentRowSelected());
    // The space is consumed in both branches, including an empty or inactive dataset, so the
    // inherited KeyPress never gets it.
    key = 0;
    return;
  }
  inherited::KeyPress(key);
}

void TVnDBPopupFilterList::KeyDown(Word& key, TShiftState shift) {
  // Only Ctrl without other modifiers pastes; Ctrl+Shift+V goes to the inherited handler.
  if (key == 'V' && shift == TShiftState{ssCtrl}) {
    PasteFromClipboard();
    key = 0;
    return;
  }
  inherited::KeyDown(key, shift);
}

// ---- Size ----

Integer TVnDBPopupFilterList::CaptionsWidth(Integer margin) {
  // This leaves the title font on the canvas. CalcSize relies on it when it measures the entry
  // captions right after the first call.
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(ValueColumn()->Title()->Font());
  // For example, Clear All measuring 50, Select All 55 and a margin of 5 gives 60.
  return std::max(canvas->TextWidth(SClearAllCaption), canvas->TextWidth(SSelectAllCaption)) + margin;
}

Integer TVnDBPopupFilterList::ButtonsWidth(Integer margin) const {
  // Both buttons must exist. For example, 75 + 75 + 3 × 5 − 2 gives 163 at 96 PPI.
  return FOKButton->Width() + FCancelButton->Width() + 3 * margin - 2;
}

// The texts whose widths can make the value column's: every one of a short list; of a long
// filter data list only its longest items by characters, read from the lines, so that a list of
// a million values opens without measuring (or even reading as records) every one.
namespace {
// The characters of a text read in place; only a text beyond ASCII is copied to count them.
Integer CharacterCount(std::string_view text) {
  // If every byte is below 0x80, each byte is one character and the view's size is the count. Only
  // other texts are converted to a String for Length.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? static_cast<Integer>(text.size()) : Length(String(text));
}
}  // namespace

std::vector<String> TVnDBPopupFilterList::WidestCandidates(TField* field) {
  // Serves both as the record count above which the fast path is taken and as the number of items
  // kept for measuring.
  constexpr size_t Measured = 256;
  std::vector<String> texts;
  TDataSet* dataSet = DataLink()->DataSet();
  auto* data = dynamic_cast<TVnDBFilterData*>(dataSet);
  TStrings* lines = data ? data->ListInstance() : nullptr;
  // The fast path needs all of these: the dataset is a TVnDBFilterData with a line list, it has
  // more than 256 records, and the field is its list field. Anything else walks every record
  // below.
  if (lines && data->RecordCount() > static_cast<Integer>(Measured) && field->FieldName() == data->ListFieldName()) {
    // Each item's characters counted once, read in place: (characters, line).
    std::vector<std::pair<Integer, Integer>> lengths;
    lengths.reserve(static_cast<size_t>(lines->Count()));
    lines->VisitLines([&](std::string_view line) {
      // The arguments are evaluated before the element is added, so lengths.size() is the index of
      // the line being visited.
      lengths.emplace_back(CharacterCount(FilterDataItemOf(line)), static_cast<Integer>(lengths.size()));
    });
    // Comparing with greater-than puts the 256 longest items in front, in no particular order
    // among themselves, before resize drops the rest.
    std::nth_element(lengths.begin(), lengths.begin() + Measured, lengths.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    lengths.resize(Measured);
    texts.reserve(Measured);
    // Only the kept lines are fetched and turned into item texts.
    for (const auto& [length, line] : lengths) texts.push_back(FilterDataItem(lines->Strings(line)));
    return texts;
  }
  DisablePosition();
  // Finally re-enables positioning even if the walk throws.
  auto done = Finally([this] { EnablePosition(false); });
  // field->Text() gives the displayed text, so widths are measured as the values are shown.
  for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) texts.push_back(field->Text());
  return texts;
}

void TVnDBPopupFilterList::CalcSize() {
  // Restores the title images if they are found empty.
  if (!TitleImages()) SetTitleImages(Indicators());  // the strip was made again meanwhile
  // Scales the 5-pixel margin to the DPI; at 192 PPI it becomes 10.
  const Integer margin = MulDiv(5, CurrentPPI(), 96);
  const Integer checkWidth = CheckColumn()->Width() + 1;
  // The popup's minimum width is the widest of the two value captions and the visible entry
  // captions, plus the check column. It is at least the buttons' width when they are shown, plus
  // the scroll bar and 3 pixels.
  Integer width = CaptionsWidth(margin);
  TCanvas* canvas = Canvas();
  for (Integer i = RemoveFilterCol; i <= AddSelectedCol; ++i)
    if (Columns()->GetColumn(i)->Visible())
      width = std::max(width, canvas->TextWidth(*FilterEntries[i].Caption) + margin);
  width += checkWidth;
  if (!AutoApplyList()) width = std::max(width, ButtonsWidth(margin));
  // Reserves room for the vertical scroll bar at the current DPI, even though that bar hides
  // itself when it is not needed.
  width += GetSystemMetricsForDpi(SM_CXVSCROLL, CurrentPPI()) + 3;
  Constraints()->SetMinWidth(width);

  // The value column's width starts from the captions again, which reassigns the title font. Each
  // candidate value then grows it, measured in the value column's own font.
  Integer valueWidth = CaptionsWidth(margin);
  TVnColumn* values = ValueColumn();
  if (DataLink()->Active() && values->Field()) {
    canvas->Font()->Assign(values->Font());
    // The image margin plus one pixel counts only when the column draws images.
    const Integer imageMargin = values->ImageMargin() > 0 ? values->ImageMargin() + 1 : 0;
    for (const String& text : WidestCandidates(values->Field()))
      valueWidth = std::max(valueWidth, imageMargin + canvas->TextWidth(text) + margin);
  }
  // With buttons shown, the check and value columns together cover at least the buttons. For
  // example, 163 − 23 gives 140.
  if (!AutoApplyList()) valueWidth = std::max(valueWidth, ButtonsWidth(margin) - checkWidth);
  values->SetWidthBase(valueWidth);
  // The inherited CalcSize runs only after the value column's base width is settled.
  inherited::CalcSize();
}

}  // namespace VnDBFilter
