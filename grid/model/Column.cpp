// The column's life, its values with a default, restoring defaults and copying.
#include "grid/model/Column.h"

#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/model/ColumnLists.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "grid/model/FollowedFont.h"
#include "platform/db/DataSet.h"
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/Menus.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/ui/Screen.h"

namespace VnDBGrids {

TVnColumn::TVnColumn(TCollection* collection) : TCollectionItem(collection) {}

void TVnColumn::AfterConstruction() {
  TVnCustomDBGrid* grid = Grid();
  // The layout is held for the whole build, and Finally ends it even if creating a part throws.
  // The grid then redoes its layout once, after every part exists.
  if (grid) grid->BeginLayout();
  auto end = Finally([grid] {
    if (grid) grid->EndLayout();
  });
  FFont = TFont::Create();
  // The default font is copied before OnChange is hooked. Otherwise this first copy would reach
  // FontChanged and mark the font as the column's own.
  FFont->Assign(DefaultFont());
  FFont->OnChange = TNotifyEvent(this, &TVnColumn::FontChanged);
  FImeMode = imDontCare;
  // No Screen means no default IME name.
  FImeName = Screen ? Screen->DefaultIme() : String();
  FTitle = CreateTitle();
  FCheckBoxValues = DefaultCheckBoxValues();
  FTotalHeader = CreateTotalHeader();
  FTotalValues = CreateTotalValues();
  FTotalFields = CreateTotalFields();
  FTotalFooter = CreateTotalFooter();
  FReport = CreateReport();
  inherited::AfterConstruction();
}

void TVnColumn::BeforeDestruction() {
  TVnCustomDBGrid* grid = Grid();
  // Grid() reaches the grid through the collection. The filter grid and the order list therefore
  // drop the column here, before destruction proper.
  if (grid && grid->FilterGrid()) grid->FilterGrid()->RemoveColumn(this);
  if (TVnDBGridColumns* columns = GridColumns()) columns->OrderRemove(this);
  // The field's notification is released only while the field is not being destroyed itself.
  if (grid && FField && !FField->ComponentState().Contains(csDestroying)) ReleaseFieldNotification(FField);
  FField = nullptr;
  inherited::BeforeDestruction();
}

TVnColumn::~TVnColumn() {
  vcl::FreeAndNil(FReport);
  vcl::FreeAndNil(FTotalFooter);
  vcl::FreeAndNil(FTotalFields);
  vcl::FreeAndNil(FTotalValues);
  vcl::FreeAndNil(FTotalHeader);
  vcl::FreeAndNil(FTitle);
  vcl::FreeAndNil(FFont);
  vcl::FreeAndNil(FPickList);
  vcl::FreeAndNil(FPickText);
  vcl::FreeAndNil(FPickData);
  vcl::FreeAndNil(FFilterData);
  vcl::FreeAndNil(FFilterList);
  delete FLookupTexts;
}

TVnDBGridColumns* TVnColumn::GridColumns() const { return dynamic_cast<TVnDBGridColumns*>(Collection()); }

TVnCustomDBGrid* TVnColumn::Grid() const {
  TVnDBGridColumns* columns = GridColumns();
  return columns ? columns->Grid() : nullptr;
}

String TVnColumn::DefaultCheckBoxValues() { return STextTrue + ";" + STextFalse; }

// ---- Factories ----

TVnColumnReport* TVnColumn::CreateReport() { return TVnColumnReport::Create(this); }
TVnColumnTitle* TVnColumn::CreateTitle() { return TVnColumnTitle::Create(this); }
TVnColumnTotalFields* TVnColumn::CreateTotalFields() { return TVnColumnTotalFields::Create(this); }
TVnColumnTotalFooter* TVnColumn::CreateTotalFooter() { return TVnColumnTotalFooter::Create(this); }
TVnColumnTotalHeader* TVnColumn::CreateTotalHeader() { return TVnColumnTotalHeader::Create(this); }
TVnColumnTotalValues* TVnColumn::CreateTotalValues() {
  return TVnColumnTotalValues::Create(this, TVnColumnTotalValue::StaticClass());
}

// ---- Values with a default ----

TColor TVnColumn::DefaultColor() {
  TVnCustomDBGrid* grid = Grid();
  return grid ? grid->Color() : clWindow;
}

TFont* TVnColumn::DefaultFont() {
  TVnCustomDBGrid* grid = Grid();
  // With no grid, the column's own font is its default. Font() and RefreshDefaultFont then compare
  // the font with itself.
  return grid ? grid->Font() : FFont;
}

TImeMode TVnColumn::DefaultImeMode() {
  TVnCustomDBGrid* grid = Grid();
  return grid ? grid->ImeMode() : FImeMode;
}

TImeName TVnColumn::DefaultImeName() {
  TVnCustomDBGrid* grid = Grid();
  return grid ? grid->ImeName() : FImeName;
}

bool TVnColumn::DefaultReadOnly() {
  TVnCustomDBGrid* grid = Grid();
  // A read-only grid makes every column read-only by default, whatever the field says.
  if (grid && grid->ReadOnly()) return true;
  TField* field = Field();
  return field ? field->ReadOnly() : false;
}

TAlignment TVnColumn::DefaultAlignment() {
  TField* field = MeasuredField();
  return field ? field->Alignment() : taLeftJustify;
}

TAlignment TVnColumn::Alignment() {
  // Each getter in this group works the same way: a value set on the column wins, and without one
  // the current default is read again on every call.
  return FAssignedValues.Contains(cvAlignment) ? FAlignment : DefaultAlignment();
}

TColor TVnColumn::Color() { return FAssignedValues.Contains(cvColor) ? FColor : DefaultColor(); }

TImeMode TVnColumn::ImeMode() { return FAssignedValues.Contains(cvImeMode) ? FImeMode : DefaultImeMode(); }

TImeName TVnColumn::ImeName() { return FAssignedValues.Contains(cvImeName) ? FImeName : DefaultImeName(); }

bool TVnColumn::ReadOnly() { return FAssignedValues.Contains(cvReadOnly) ? FReadonly : DefaultReadOnly(); }

void TVnColumn::SetColor(TColor value) {
  // The first set always marks the colour as assigned, even when it equals the default.
  // IsColorStored still leaves such a value out.
  if (FAssignedValues.Contains(cvColor) && value == FColor) return;
  FColor = value;
  FAssignedValues.Include(cvColor);
  Changed(false);
}

namespace {
// The grid's active link and the column's field: a default column writes through to the field.
TField* WriteThroughField(TVnColumn* column) {
  TVnCustomDBGrid* grid = column->Grid();
  // Only a column that is not stored writes through to its field, and only while the grid's link
  // is active.
  if (column->Stored() || !grid || !grid->DataLink()->Active()) return nullptr;
  return column->Field();
}
}  // namespace

void TVnColumn::SetAlignment(TAlignment value) {
  // A column that is not stored never keeps an alignment of its own. The value goes to the field,
  // or is dropped when the link is inactive. SetReadOnly instead keeps the value on the column
  // whenever there is no write-through field.
  if (!FStored) {
    if (TField* field = WriteThroughField(this)) field->SetAlignment(value);
    return;
  }
  if (FAssignedValues.Contains(cvAlignment) && value == FAlignment) return;
  FAlignment = value;
  FAssignedValues.Include(cvAlignment);
  Changed(false);
}

void TVnColumn::SetReadOnly(bool value) {
  if (TField* field = WriteThroughField(this)) {
    field->SetReadOnly(value);
    return;
  }
  if (FAssignedValues.Contains(cvReadOnly) && value == FReadonly) return;
  FReadonly = value;
  FAssignedValues.Include(cvReadOnly);
  Changed(false);
}

void TVnColumn::SetImeMode(TImeMode value) {
  // A value equal to the default does not mark the IME mode as assigned, so the mode keeps
  // following the grid. Changed is called either way.
  if (FAssignedValues.Contains(cvImeMode) || value != DefaultImeMode()) {
    FImeMode = value;
    FAssignedValues.Include(cvImeMode);
  }
  Changed(false);
}

void TVnColumn::SetImeName(const TImeName& value) {
  if (FAssignedValues.Contains(cvImeName) || value != DefaultImeName()) {
    FImeName = value;
    FAssignedValues.Include(cvImeName);
  }
  Changed(false);
}

void TVnColumn::CopyDefaultFont() { CopyFollowedFont(FFont, DefaultFont()); }

TFont* TVnColumn::Font() {
  // The font is refreshed lazily: when the column has no font of its own, a read copies the
  // default in whenever FollowedFontBehind reports it.
  if (!FAssignedValues.Contains(cvFont) && FollowedFontBehind(FFont, DefaultFont())) CopyDefaultFont();
  return FFont;
}

void TVnColumn::SetFont(TFont* value) {
  FFont->Assign(value);
  FAssignedValues.Include(cvFont);
  Changed(false);
  if (TVnCustomDBGrid* grid = Grid()) grid->InvalidateEditor();
}

void TVnColumn::RefreshDefaultFont() {
  // An own font is never overwritten by the default.
  if (!FAssignedValues.Contains(cvFont)) CopyDefaultFont();
}

// Someone changed the font object itself: from now on it is the column's own.
void TVnColumn::FontChanged(TObject*) {
  // The column's parts are told to refresh their default fonts after the font changes, then the
  // column reports one change.
  FAssignedValues.Include(cvFont);
  if (FTitle) FTitle->RefreshDefaultFont();
  if (FTotalHeader) FTotalHeader->RefreshDefaultFont();
  if (FTotalValues)
    for (Integer i = 0; i < FTotalValues->Count(); ++i) FTotalValues->Items(i)->RefreshDefaultFont();
  if (FTotalFields) FTotalFields->RefreshDefaultFont();
  if (FTotalFooter) FTotalFooter->RefreshDefaultFont();
  Changed(false);
}

bool TVnColumn::IsAlignmentStored() {
  // A value is stored only when it was set and still differs from the current default. A value
  // that was set but equals the default is left out.
  return FAssignedValues.Contains(cvAlignment) && FAlignment != DefaultAlignment();
}
bool TVnColumn::IsColorStored() { return FAssignedValues.Contains(cvColor) && FColor != DefaultColor(); }
bool TVnColumn::IsImeModeStored() { return FAssignedValues.Contains(cvImeMode) && FImeMode != DefaultImeMode(); }
bool TVnColumn::IsImeNameStored() { return FAssignedValues.Contains(cvImeName) && FImeName != DefaultImeName(); }
bool TVnColumn::IsReadOnlyStored() { return FAssignedValues.Contains(cvReadOnly) && FReadonly != DefaultReadOnly(); }
// Check box values carry no assigned flag. They are stored whenever the text differs from the
// STextTrue;STextFalse default.
bool TVnColumn::IsCheckBoxValuesStored() const { return FCheckBoxValues != DefaultCheckBoxValues(); }
bool TVnColumn::IsTotalValuesStored() const { return FTotalValues && FTotalValues->Count() > 0; }

// ---- Restoring defaults ----

// The plain settings that construction gives and RestoreDefaults gives back.
void TVnColumn::ResetPlainSettings() {
  FEllipsis = FShowBlob = FShowEdit = FWordWrap = true;
  FVAlignment = tvCenter;
  FImageDraw = idCenter;
  FQuickDraw = true;
  FTransparent = FWallpaper = false;
  FWidthMax = FWidthMin = -1;
  FImageMargin = FImageOffsetX = FImageOffsetY = 0;
  FCheckBox = FCheckBoxThemed = false;
  FCheckBoxValues = DefaultCheckBoxValues();
  FCheckBoxToggle = ctOnCellClick;
  FDesignedWidth = -1;
  FBaseWidth = 64;
  FToolTips = true;
  FToolTipsWidth = ttAutoWidth;
  FTransparentColor = clNone;
  FPickOptions = TVnPickOptions{poSelectPickText, poAcceptPickList};
  FListOptions = TVnListOptions{loAutoComplete,  loAutoCloseEditor,  loSelectNextValue, loAllowClearValue,
                                loShowToday,     loAllowChangeOrder, loAllowColumnResize};
  FSuppressRTL = FAutoNumber = false;
  FDropDownWidth = FExpandCols = 0;
  FExpandStyle = cesAuto;
  FDialogOptions = TDialogOptions{doShowColumn, doItemEnabled};
  FCheckBoxStyle = cbAuto;
  FCheckBoxKind = ckCheck;
  FEditMemo = true;
  FCharCase = ecNormal;
  FCalendarDepth = cdDecade;
  FExpandBox = FExpandBoxTree = false;
  FExpandBoxSize = ebLarge;
  FExpandBoxThemed = false;
  FExpandBoxToggle = etOnCellClick;
  FDelimiterChar = ',';
  FDelimiterLine = false;
  FDelimiterText.clear();
  FMultiSelectText = mstEllipsis;
}

void TVnColumn::RestoreDefaults() {
  FTitle->RestoreDefaults();
  FTotalHeader->RestoreDefaults();
  FTotalValues->RestoreDefaults();
  FTotalFields->RestoreDefaults();
  FTotalFooter->RestoreDefaults();
  // Whether the column had its own font is read before the flags are cleared, and passed to
  // Changed at the end.
  const bool hadFont = FAssignedValues.Contains(cvFont);
  FAssignedValues = TVnColumnValues();
  // With the flags cleared, the font follows the default again and copies it now.
  RefreshDefaultFont();
  vcl::FreeAndNil(FPickList);
  SetButtonStyle(cbsAuto);
  FDropDownRows = 0;
  FPopupMenu = nullptr;
  ResetPlainSettings();
  vcl::FreeAndNil(FPickText);
  vcl::FreeAndNil(FPickData);
  FPickTextFormat.clear();
  FDropDownMenu = nullptr;
  FHint.clear();
  FEditorHint.clear();
  FLookupDataSet = nullptr;
  FKeyField.clear();
  FLookupKeyField.clear();
  FLookupListFields.clear();
  FLookupListTitles.clear();
  FLookupListWidths.clear();
  FLookupResultField.clear();
  vcl::FreeAndNil(FFilterData);
  vcl::FreeAndNil(FFilterList);
  FFilterText.clear();
  FReport->RestoreDefaults();
  Changed(hadFont);
}

// ---- Copying ----

void TVnColumn::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnColumn*>(source);
  // Sources that are not columns go to the inherited Assign.
  if (!other) {
    inherited::Assign(source);
    return;
  }
  // The collection's updates are held across the many setters, and Finally releases them even if a
  // setter throws.
  if (Collection()) Collection()->BeginUpdate();
  auto end = Finally([this] {
    if (Collection()) Collection()->EndUpdate();
  });
  // Restoring defaults first means a value the source never set ends up at its default rather than
  // keeping this column's old value.
  RestoreDefaults();
  SetFieldName(other->FieldName());
  // Only values the source set are copied through the setters, so the others keep following this
  // column's own defaults. SetAlignment writes through to the field when this column is not
  // stored.
  const TVnColumnValues values = other->AssignedValues();
  if (values.Contains(cvColor)) SetColor(other->Color());
  if (values.Contains(cvWidth)) SetWidth(other->WidthBase());
  if (values.Contains(cvFont)) SetFont(other->Font());
  if (values.Contains(cvImeMode)) SetImeMode(other->ImeMode());
  if (values.Contains(cvImeName)) SetImeName(other->ImeName());
  if (values.Contains(cvAlignment)) SetAlignment(other->Alignment());
  if (values.Contains(cvReadOnly)) SetReadOnly(other->ReadOnly());
  FTitle->Assign(other->Title());
  SetButtonStyle(other->ButtonStyle());
  // PickList() is called only when the source has a list, so a column without one does not gain
  // one.
  if (other->FPickList) PickList()->Assign(other->FPickList);
  SetPopupMenu(other->PopupMenu());
  // Some fields are copied directly, bypassing their setters and the Changed calls those setters
  // would make.
  FVisible = other->FVisible;
  FExpanded = other->FExpanded;
  SetEllipsis(other->FEllipsis);
  SetShowBlob(other->FShowBlob);
  SetShowEdit(other->FShowEdit);
  SetWordWrap(other->FWordWrap);
  SetVAlignment(other->FVAlignment);
  SetImageDraw(other->FImageDraw);
  SetQuickDraw(other->FQuickDraw);
  SetTransparent(other->FTransparent);
  SetWallpaper(other->FWallpaper);
  SetWidthMax(other->FWidthMax);
  SetWidthMin(other->FWidthMin);
  SetImageMargin(other->FImageMargin);
  SetImageOffsetX(other->FImageOffsetX);
  SetImageOffsetY(other->FImageOffsetY);
  SetCheckBox(other->FCheckBox);
  SetCheckBoxThemed(other->FCheckBoxThemed);
  SetCheckBoxKind(other->FCheckBoxKind);
  SetCheckBoxStyle(other->FCheckBoxStyle);
  SetCheckBoxToggle(other->FCheckBoxToggle);
  SetCheckBoxValues(other->FCheckBoxValues);
  FHint = other->FHint;
  FEditorHint = other->FEditorHint;
  FToolTips = other->FToolTips;
  FToolTipsWidth = other->FToolTipsWidth;
  SetImages(other->FImages);
  SetTransparentColor(other->FTransparentColor);
  if (other->FPickText) PickText()->Assign(other->FPickText);
  SetPickTextFormat(other->FPickTextFormat);
  SetPickOptions(other->FPickOptions);
  SetListOptions(other->FListOptions);
  SetSuppressRTL(other->FSuppressRTL);
  SetAutoNumber(other->FAutoNumber);
  SetDropDownMenu(other->FDropDownMenu);
  SetDropDownRows(other->FDropDownRows);
  SetDropDownWidth(other->FDropDownWidth);
  SetExpandCols(other->FExpandCols);
  SetExpandStyle(other->FExpandStyle);
  FDialogOptions = other->FDialogOptions;
  SetLookupDataSet(other->LookupDataSet());
  FKeyField = other->FKeyField;
  FLookupKeyField = other->FLookupKeyField;
  FLookupListFields = other->FLookupListFields;
  FLookupListTitles = other->FLookupListTitles;
  FLookupListWidths = other->FLookupListWidths;
  FLookupResultField = other->FLookupResultField;
  FTotalHeader->Assign(other->FTotalHeader);
  FTotalValues->Assign(other->FTotalValues);
  FTotalFields->Assign(other->FTotalFields);
  FTotalFooter->Assign(other->FTotalFooter);
  FEditMemo = other->FEditMemo;
  SetCharCase(other->FCharCase);
  SetFilterData(other->FFilterData);
  SetFilterList(other->FFilterList);
  SetFilterText(other->FFilterText);
  FCalendarDepth = other->FCalendarDepth;
  FExpandBox = other->FExpandBox;
  FExpandBoxTree = other->FExpandBoxTree;
  FExpandBoxSize = other->FExpandBoxSize;
  FExpandBoxThemed = other->FExpandBoxThemed;
  FExpandBoxToggle = other->FExpandBoxToggle;
  FDelimiterChar = other->FDelimiterChar;
  FDelimiterLine = other->FDelimiterLine;
  FDelimiterText = other->FDelimiterText;
  FMultiSelectText = other->FMultiSelectText;
  FReport->Assign(other->FReport);
}

void TVnColumn::SetTitle(TVnColumnTitle* value) { FTitle->Assign(value); }
void TVnColumn::SetReport(TVnColumnReport* value) { FReport->Assign(value); }
void TVnColumn::SetTotalHeader(TVnColumnTotalHeader* value) { FTotalHeader->Assign(value); }
void TVnColumn::SetTotalValues(TVnColumnTotalValues* value) { FTotalValues->Assign(value); }
void TVnColumn::SetTotalFields(TVnColumnTotalFields* value) { FTotalFields->Assign(value); }
void TVnColumn::SetTotalFooter(TVnColumnTotalFooter* value) { FTotalFooter->Assign(value); }

// ---- Notices ----

void TVnColumn::FilterChanged() {
  TVnCustomDBGrid* grid = Grid();
  // While the grid loads, a filter change is not passed on.
  if (!grid || grid->IsLoading()) return;
  grid->FilterGrid()->FilterChanged();
}

void TVnColumn::TotalChanged(TVnColumnTotal* total) {
  TVnCustomDBGrid* grid = Grid();
  if (!grid || grid->IsLoading()) return;
  // A null total stands for a change to the totals as a whole, which needs a new layout rather
  // than single rows redrawn.
  if (!total) {
    grid->LayoutChanged();
    grid->InvalidateEditor();
    return;
  }
  const Integer rows = grid->RowCount();
  // Example: with 20 rows, TotalOffset 6, one header row, two value rows and one footer row, first
  // is 15. The header is row 15, the values rows 16 and 17, the fields row 18 and the footer row
  // 19.
  const Integer first = rows - grid->TotalOffset() + grid->TotalHeaderRowCount();
  const TVnDBGridOptionsEx options = grid->OptionsEx();
  if (total == FTotalHeader) {
    if (options.Contains(dgTotalHeader)) grid->InvalidateBox(Index(), first, first);
  } else if (total == FTotalFooter) {
    if (options.Contains(dgTotalFooter)) grid->InvalidateBox(Index(), rows - 1, rows - 1);
  } else if (total == FTotalFields) {
    if (options.Contains(dgTotalFields))
      grid->InvalidateBox(Index(), first + grid->TotalValuesRowCount() + 1, rows - grid->TotalFooterRowCount() - 1);
  } else if (total->Collection() == FTotalValues) {
    if (options.Contains(dgTotalValues)) {
      const Integer row = first + total->Index() + 1;
      grid->InvalidateBox(Index(), row, row);
    }
  }
}

// ---- Optimal width and total rows ----

namespace {

// The width of the widest line of the text.
Integer WidestLineWidth(TCanvas* canvas, const String& text) {
  Integer widest = 0;
  size_t start = 0;
  // The loop runs while start <= size. Text ending in '\n' therefore measures one last empty line,
  // and empty text measures once. "ab\r\ncd" is measured as "ab" and "cd".
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == String::npos) end = text.size();
    String line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    widest = std::max(widest, canvas->TextWidth(line));
    start = end + 1;
  }
  return widest;
}

// The grid's canvas; a grid without a window measures on the screen's device context.
class TOptimalWidthCanvas {
 public:
  explicit TOptimalWidthCanvas(TVnCustomDBGrid* grid) {
    if (grid->HandleAllocated()) {
      FCanvas = grid->Canvas();
      return;
    }
    // The screen device context is taken only for a grid without a window, and FScreenDC stays
    // nonzero only in that case.
    FScreenDC = GetDC(0);
    FScreen.SetHandle(FScreenDC);
    FCanvas = &FScreen;
  }
  ~TOptimalWidthCanvas() {
    if (!FScreenDC) return;
    // The canvas lets go of the handle before the device context is released.
    FScreen.SetHandle(0);
    ReleaseDC(0, FScreenDC);
  }
  TOptimalWidthCanvas(const TOptimalWidthCanvas&) = delete;
  TOptimalWidthCanvas& operator=(const TOptimalWidthCanvas&) = delete;
  TCanvas* operator->() const { return FCanvas; }
  TCanvas* Get() const { return FCanvas; }

 private:
  TCanvas FScreen;
  HDC FScreenDC = 0;
  TCanvas* FCanvas = nullptr;
};

}  // namespace

Integer TVnColumn::OptimalWidth() {
  TVnCustomDBGrid* grid = Grid();
  TVnGridDataLink* link = grid ? grid->DataLink() : nullptr;
  // Without an active link there are no records to measure, so the current width is returned.
  if (!link || !link->Active()) return WidthBase();
  TOptimalWidthCanvas canvas(grid);
  canvas->Font()->Assign(Font());
  Integer width = 0;
  {
    // Each buffered record is made active in turn, with the matching row offset, so DisplayText
    // reads that row. Finally restores the active record and a zero offset even if DisplayText
    // throws.
    const Integer active = link->ActiveRecord();
    auto restore = Finally([grid, link, active] {
      link->SetActiveRecord(active);
      grid->SetRowOffset(0);
    });
    for (Integer r = 0; r < link->RecordCount(); ++r) {
      link->SetActiveRecord(r);
      grid->SetRowOffset(r - active);
      const String text = DisplayText();
      Integer w = WidestLineWidth(canvas.Get(), text) + 4;
      // With an image margin, every image level adds one margin. For example, level 1 with margin
      // 16 and text width 50 gives 2*16+50+1 = 83.
      if (FImageMargin >= 1)
        w = (GetImageLevel() + 1) * FImageMargin + w + 1;
      else if ((FCheckBox || FExpandBox) && text.empty() && grid->CheckBoxes())
        w += grid->CheckBoxes()->Width();
      width = std::max(width, w);
    }
  }
  const TGridClassHooks& hooks = GridClassHooks();
  TInplaceEdit* editor = grid->InplaceEditor();
  // The editor's button width counts only while the editor is shown and is of the hooked editor
  // class.
  if (editor && grid->EditorMode() && editor->Visible() && hooks.EditorClass && hooks.EditorButtonWidth &&
      editor->InheritsFrom(hooks.EditorClass))
    width += hooks.EditorButtonWidth(editor);
  // Each record measures at least 4. A width of 4 means every text was empty, and 0 means there
  // were no records. In both cases the title is not measured.
  if (width > 4 && grid->Options().Contains(dgTitles) && !grid->Options().Contains(dgTitleWidthOff)) {
    canvas->Font()->Assign(FTitle->Font());
    // For example, a 60-pixel caption with a title margin of 3 needs 60 + 4 + 6 = 70.
    const Integer title = WidestLineWidth(canvas.Get(), FTitle->Caption()) + 4 + 2 * grid->GridStyle()->TitleColMargin();
    width = std::max(width, title);
  }
  return width;
}

TVnColumnTotal* TVnColumn::GetTotalRows(Integer index) {
  TVnCustomDBGrid* grid = Grid();
  if (!grid || index < 0) return nullptr;
  const Integer header = grid->TotalHeaderRowCount();
  const Integer values = grid->TotalValuesRowCount();
  // Example: with one header row, two value rows, one footer row and TotalOffset 6, footerStart is
  // 4. Index 0 is the header, 1 and 2 the values, 3 the fields, 4 the footer, and 5 or more
  // returns null.
  const Integer footerStart = grid->TotalOffset() - grid->TotalFooterRowCount() - 1;
  if (index < header) return FTotalHeader;
  // A value row beyond the column's own value totals returns null.
  if (index < header + values) return index - header < FTotalValues->Count() ? FTotalValues->Items(index - header) : nullptr;
  if (index < footerStart) return FTotalFields;
  if (index < grid->TotalOffset() - 1) return FTotalFooter;
  return nullptr;
}

TVnColumnTotalValue* TVnColumn::GetTotalValueRows(Integer index) {
  return dynamic_cast<TVnColumnTotalValue*>(GetTotalRows(index));
}

bool TVnColumn::CanEditShow() {
  // The editor is not shown for check box columns, auto-number columns, or expand boxes without an
  // image margin.
  return FShowEdit && !FCheckBox && !(FExpandBox && FImageMargin <= 0) && !FAutoNumber;
}

bool TVnColumn::CanCellTrack() { return FCheckBox; }

}  // namespace VnDBGrids
