// TVnDBPopupDataList: construction, the buttons, the column layout and its text properties.
#include <algorithm>

#include "editors/DataListHosts.h"
#include "editors/VnDBDataList.h"
#include "grid/control/OrderText.h"
#include "grid/model/GridTreeView.h"
#include "platform/ui/Keys.h"

namespace VnDBDataList {

namespace {
// The select column's width is fixed, since AddSelectColumn sets its minimum, base and maximum to
// the same value.
constexpr Integer SelectColumnWidth = 22;
constexpr Integer FirstColumnWidth = 157;
// In VCL a negative font height gives the character height in pixels, not counting internal
// leading.
constexpr Integer FooterFontHeight = -21;
constexpr Integer DefaultTreeMargin = 20;
// This separator splits and joins the list's text properties: fields, titles, widths and the tree
// field.
const String ItemSeparator = ";";
}  // namespace

String CheckListItems(const String& text) {
  // A text ending in the separator gets a second one, so "Name;" becomes "Name;;". Any other text,
  // empty text included, is returned unchanged.
  return !text.empty() && text.back() == ';' ? text + ";" : text;
}

// ---- Construction ----

TVnColumn* TVnDBPopupDataList::AddSelectColumn(Integer width) {
  // The column stays hidden until SetMultiSelectList shows it; MultiSelectList reads that
  // visibility back.
  TVnColumn* column = Columns()->Add();
  column->SetCheckBox(true);
  column->SetCheckBoxThemed(true);
  column->Title()->SetCaption("");
  column->Title()->SetImageIndex(12);  // the check mark of the indicator images
  column->SetWidthBase(width);
  column->SetWidthMin(width);
  column->SetWidthMax(width);
  column->SetVisible(false);
  return column;
}

void TVnDBPopupDataList::CreateControls(TWinControl* parent) {
  ListAnimation = true;
  ListAlignment = true;
  SetBounds(0, 0, 183, 286);
  BeginLayout();
  {
    // Layout is ended even if a step inside throws.
    auto done = Finally([this] { EndLayout(); });
    SetDataColLineColor(clNone);
    SetDataRowLineColor(clDefault);
    SetHintOptions({hoShowToolTips});
    SetOptions((Options() - TVnDBGridOptions{dgEditing, dgTitles, dgIndicator, dgRowResize, dgRowSelect,
                                             dgAlwaysShowSelection}) +
               TVnDBGridOptions{dgColumnResize, dgForceSequence, dgThumbTracking});
    SetOptionsEx((OptionsEx() + TVnDBGridOptionsEx{dgTotalFooter}) -
                 TVnDBGridOptionsEx{dgTotalFooterBox, dgAutoUpdateTotals, dgDelayUpdateTotals, dgCalcSelectedRows,
                                    dgDelaySelectedRows, dgAutoUpdateSequence, dgDelayUpdateSequence});
    SetOptionsExt((OptionsExt() - TVnDBGridOptionsExt{dgAutoUpdateListItems, dgDelayUpdateListItems}) +
                  TVnDBGridOptionsExt{dgMouseTracking, dgScrollGridMode});
    ScrollProp()->SetAutoHidden(ssVertical);
    SetScrollBars(ssVertical);
    SetShowHint(true);
    SetStretchMode(false);

    // The column order is fixed here: column 0 is the select column, and data columns start at 1,
    // which is why every loop below starts at 1.
    AddSelectColumn(SelectColumnWidth);
    TVnColumn* data = Columns()->Add();
    data->SetWidthBase(FirstColumnWidth);
    // The footer row is the strip the buttons stand on.
    data->TotalFooter()->Font()->SetHeight(FooterFontHeight);

    auto makeButton = [this](Integer left, const String& caption) {
      TListButton* button = TListButton::Create(this);
      // All buttons sit at y 254 and are 75x25. OK at 21 and Cancel at 101 leaves a 5-pixel gap
      // (21+75+5).
      button->SetBounds(left, 254, 75, 25);
      button->SetCaption(caption);
      button->SetAnchors({akRight, akBottom});
      button->SetFlat(FlatButtons() || FineButtons());
      button->SetFine(FineButtons());
      button->OnClick = TNotifyEvent(this, &TVnDBPopupDataList::ButtonClick);
      button->SetParent(this);
      return button;
    };
    FOKButton = makeButton(21, SOKButtonCaption);
    FCancelButton = makeButton(101, SCancelButtonCaption);
    if (UseRightToLeftAlignment()) ChangeOKCancelButtons();
    // Auto-apply mode hides both buttons and turns off the blank row and total footer they stand
    // on.
    SetAutoApplyList(true);
    inherited::CreateControls(parent);
  }
  SetTitleImages(GetIndicators());
}

void TVnDBPopupDataList::ChangeOKCancelButtons() {
  if (!FOKButton || !FCancelButton) return;
  // Example with ClientWidth 183 and Cancel at 101, width 75: OK moves to 183-101-75=7 and Cancel
  // to 7+75+5=87. A second call gives 21 and 101 again and flips the anchors back, so the swap
  // undoes itself.
  FOKButton->SetLeft(ClientWidth() - FCancelButton->Left() - FCancelButton->Width());
  FCancelButton->SetLeft(FOKButton->Left() + FOKButton->Width() + 5);
  const TAnchors rightBottom{akRight, akBottom};
  FOKButton->SetAnchors(FOKButton->Anchors() == rightBottom ? TAnchors{akLeft, akBottom} : rightBottom);
  FCancelButton->SetAnchors(FOKButton->Anchors());
}

void TVnDBPopupDataList::CMBiDiModeChanged(TMessage& message) {
  Inherited(message);
  ChangeOKCancelButtons();
}

// Only the OK button closes with acceptance; Cancel closes without it.
void TVnDBPopupDataList::ButtonClick(TObject* sender) { CloseUp(sender == FOKButton); }

VnDBEditor::TVnDBCustomEditor* TVnDBPopupDataList::ParentEditor() const {
  // The result is null when the popup is hosted by something other than an editor's data list,
  // such as the grid's.
  auto* host = dynamic_cast<TVnDBEditorDataList*>(Parent());
  return host ? host->Editor() : nullptr;
}

// ---- Modes ----

void TVnDBPopupDataList::SetAutoApplyList(bool value) {
  if (AutoApplyList == value) return;
  AutoApplyList = value;
  if (FOKButton) FOKButton->SetVisible(!value);
  if (FCancelButton) FCancelButton->SetVisible(!value);
  // The blank row and total footer are shown only together with the buttons.
  SwitchOptionsEx({dgBlankRow, dgTotalFooter}, !value);
}

bool TVnDBPopupDataList::MultiSelectList() { return Columns()->Count() > 0 && DataColumn(0)->Visible(); }

void TVnDBPopupDataList::SetMultiSelectList(bool value) {
  SetCheckListBox(value);
  if (Columns()->Count() > 0) DataColumn(0)->SetVisible(value);
  // Each of these settings turns on with the check list and off without it: multi-select, the
  // select column and the grid lines.
  SwitchOptions({dgMultiSelect, dgAutoUnselectOff}, value);
  SetDataColLineColor(value ? clDefault : clNone);
  SetDataRowLineColor(value ? clWindow : clDefault);
}

// This matches TVnDBPickListData's default list field name. It is true only when there is exactly
// one data column and its field is named "Item", compared case-sensitively.
bool TVnDBPopupDataList::IsPickList() { return ListFields() == "Item"; }

// ---- The key value ----

Variant TVnDBPopupDataList::KeyValue() {
  TDataSet* dataSet = DataLink()->Active() ? DataLink()->DataSet() : nullptr;
  // While no row is chosen, the key is Null even though the cursor stands on the first record.
  if (!dataSet || KeyFields().empty() || dataSet->IsEmpty() || FNoRowChosen) return Null();
  return dataSet->FieldValues(KeyFields());
}

// Left where it stood, the list would offer the row of the record edited before as this one's.
void TVnDBPopupDataList::SetKeyValue(const Variant& value) {
  TDataSet* dataSet = DataLink()->Active() ? DataLink()->DataSet() : nullptr;
  if (!dataSet || KeyFields().empty()) return;
  // Forcing the chosen state first means a later SetRowChosen(false) never returns early, so the
  // highlight is cleared and the grid repainted. The first record's bookmark is what Scroll later
  // compares against.
  SetRowChosen(true);
  if (!VarIsNull(value) && !VarIsEmpty(value) && dataSet->Locate(KeyFields(), value, {})) return;
  dataSet->First();
  FUnchosenRecord = dataSet->GetBookmark();
  SetRowChosen(false);
}

void TVnDBPopupDataList::SetRowChosen(bool chosen) {
  // The call is a no-op when the state is unchanged; choosing a row forgets the remembered
  // unchosen record.
  if (FNoRowChosen == !chosen) return;
  FNoRowChosen = !chosen;
  if (chosen) FUnchosenRecord.clear();
  // A check list highlights the row under the mouse on its own.
  if (!CheckListBox()) SetSelectedRow(chosen);
  Invalidate();
}

void TVnDBPopupDataList::Scroll(Integer distance) {
  inherited::Scroll(distance);
  if (!FNoRowChosen || !DataLink()->Active()) return;
  TDataSet* dataSet = DataLink()->DataSet();
  // Scrolling away from the remembered first record, or finding the dataset empty, makes the
  // current row chosen.
  if (dataSet->IsEmpty() || dataSet->CompareBookmarks(dataSet->GetBookmark(), FUnchosenRecord) != 0) SetRowChosen(true);
}

void TVnDBPopupDataList::KeyDown(Word& key, TShiftState shift) {
  if (ToggleTreeRow(key, shift)) {
    key = 0;
    return;
  }
  // While no row is chosen, the first plain Up or Down only chooses the current row; it is
  // swallowed without moving.
  if (FNoRowChosen && (key == VK_UP || key == VK_DOWN) && !shift.Contains(ssAlt) && !shift.Contains(ssShift) &&
      DataLink()->Active()) {
    SetRowChosen(true);
    key = 0;
    return;
  }
  inherited::KeyDown(key, shift);
}

bool TVnDBPopupDataList::ToggleTreeRow(Word key, TShiftState shift) {
  // Right or plus opens a row and left or minus closes it; with Alt or Ctrl the key passes on. The
  // key is consumed whenever the tree is active and the data not empty, even if the row cannot
  // expand.
  const bool open = key == VK_RIGHT || key == VK_ADD || key == VK_OEM_PLUS;
  const bool close = key == VK_LEFT || key == VK_SUBTRACT || key == VK_OEM_MINUS;
  if ((!open && !close) || shift.Contains(ssAlt) || shift.Contains(ssCtrl)) return false;
  if (!TreeView() || !TreeView()->Active() || !DataLink()->Active() || DataLink()->DataSet()->IsEmpty()) return false;
  SetRowChosen(true);
  if (TreeView()->IsRowExpandable() && TreeView()->IsRowExpanded() != open) {
    if (open) TreeView()->ExpandRow(false);
    else TreeView()->CollapseRow(false);
  }
  return true;
}

void TVnDBPopupDataList::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (FNoRowChosen && button == mbLeft && DataLink()->Active()) {
    const TGridCoord cell = MouseCoord(x, y);
    const Integer row = cell.Y - TitleOffset();
    // Only a click on a data row, below the titles and within the record count, chooses the row,
    // before the inherited handler moves to it.
    if (cell.X >= 0 && row >= 0 && row < DataLink()->RecordCount()) SetRowChosen(true);
  }
  inherited::MouseDown(button, shift, x, y);
}

// ---- Columns as text ----

String TVnDBPopupDataList::ListFields() {
  String text;
  // Example: data columns Name and Code give "Name;Code"; the select column is skipped.
  for (Integer i = 1; i < Columns()->Count(); ++i) text += (i > 1 ? ItemSeparator : String()) + DataColumn(i)->FieldName();
  return text;
}

void TVnDBPopupDataList::SetListFields(const String& value) {
  const Integer footerHeight =
      Columns()->Count() > 1 ? DataColumn(1)->TotalFooter()->Font()->Height() : FooterFontHeight;
  BeginLayout();
  auto done = Finally([this] { EndLayout(); });
  Columns()->Clear();
  // The select column is recreated, scaled to the current DPI.
  AddSelectColumn(ScaleValue(SelectColumnWidth));
  String text = CheckListItems(value);
  while (!text.empty()) {
    TVnColumn* column = Columns()->Add();
    column->SetFieldName(ScanStr(text, ItemSeparator));
    column->Title()->SetAlignment(taCenter);
    column->SetWidthBase(0);
    // Each name becomes a data column after the select column, with a centred title and a width
    // base of 0.
    column->TotalFooter()->Font()->SetHeight(footerHeight);
  }
}

String TVnDBPopupDataList::ListTitles() {
  String text;
  for (Integer i = 1; i < Columns()->Count(); ++i)
    text += (i > 1 ? ItemSeparator : String()) + DataColumn(i)->Title()->Caption();
  return text;
}

void TVnDBPopupDataList::SetListTitles(const String& value) {
  String text = CheckListItems(value);
  // Titles are given to data columns in order; extra titles are ignored, and columns left without
  // one keep their captions.
  for (Integer i = 1; i < Columns()->Count() && !text.empty(); ++i)
    DataColumn(i)->Title()->SetCaption(ScanStr(text, ItemSeparator));
}

String TVnDBPopupDataList::ListWidths() {
  String text;
  for (Integer i = 1; i < Columns()->Count(); ++i)
    text += (i > 1 ? ItemSeparator : String()) + IntToStr(DataColumn(i)->WidthBase());
  return text;
}

void TVnDBPopupDataList::SetListWidths(const String& value) {
  String text = CheckListItems(value);
  for (Integer i = 1; i < Columns()->Count() && !text.empty(); ++i) {
    TVnColumn* column = DataColumn(i);
    // The column's current width is passed as ScanInt's fallback value.
    column->SetWidthBase(ScanInt(text, column->WidthBase(), ItemSeparator));
  }
}

String TVnDBPopupDataList::TreeViewField() {
  for (Integer i = 1; i < Columns()->Count(); ++i) {
    TVnColumn* column = DataColumn(i);
    if (!column->ExpandBoxTree()) continue;
    // Only the first tree column is reported, as "field;margin;size;themed", for example
    // "Name;20;2;1".
    return column->FieldName() + ItemSeparator + IntToStr(column->ImageMargin()) + ItemSeparator +
           IntToStr(static_cast<Integer>(column->ExpandBoxSize())) + ItemSeparator +
           (column->ExpandBoxThemed() ? "1" : "0");
  }
  return String();
}

void TVnDBPopupDataList::SetTreeViewField(const String& value) {
  String text = CheckListItems(value);
  if (text.empty()) return;
  const String field = ScanStr(text, ItemSeparator);
  Integer margin = ScanInt(text, DefaultTreeMargin, ItemSeparator);
  const Integer size = std::clamp<Integer>(ScanInt(text, 2, ItemSeparator), 0, 2);
  const Integer themed = std::clamp<Integer>(ScanInt(text, 0, ItemSeparator), 0, 1);
  // The size is kept within 0..2 and the themed flag within 0..1; a margin of zero or less becomes
  // the scaled default margin.
  if (margin <= 0) margin = ScaleValue(DefaultTreeMargin);
  for (Integer i = 1; i < Columns()->Count(); ++i) {
    TVnColumn* column = DataColumn(i);
    // Every column whose field name matches gets the tree settings, not just the first one.
    if (!SameFieldName(column->FieldName(), field)) continue;
    column->SetImageMargin(margin);
    column->SetExpandBoxSize(static_cast<TExpandBoxSize>(size));
    column->SetExpandBoxThemed(themed == 1);
    column->SetExpandBoxTree(true);
  }
}

}  // namespace VnDBDataList
