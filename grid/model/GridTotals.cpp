/*
 * Implements the total rows' options and a walk over the records of the totals dataset.
 * TVnDBGridTotals gets its data link from the grid after construction and frees the link and its
 * font when destroyed. Most setters ask the grid to redo its layout only while a total row is
 * shown. The enumerator moves the totals dataset itself, so a walk changes its current record.
 */
#include "grid/model/GridTotals.h"

#include "grid/control/DBGrid.h"
#include "grid/control/GridSizeLimits.h"
#include "platform/db/DataSet.h"
#include "platform/gfx/ImageList.h"

namespace VnDBGrids {

TBookmark TVnDBGridTotalsEnumerator::GetCurrent() { return FTotals->DataLink()->DataSet()->Bookmark(); }

bool TVnDBGridTotalsEnumerator::MoveNext() {
  TVnTotalDataLink* link = FTotals->DataLink();
  if (!link || !link->Active()) return false;
  TDataSet* dataSet = link->DataSet();
  // The first step goes to the first record. On an empty dataset FFirst stays set, so a later call
  // starts from First again. With three records the calls return true, true, true, then false.
  if (FFirst) {
    dataSet->First();
    if (!dataSet->Eof()) FFirst = false;
  } else {
    dataSet->Next();
  }
  return !dataSet->Eof();
}

TVnDBGridTotals::TVnDBGridTotals(TVnCustomDBGrid* grid) : FGrid(grid), FFont(TFont::Create()) {
  FFont->OnChange = TNotifyEvent(this, &TVnDBGridTotals::FontChanged);
}

void TVnDBGridTotals::AfterConstruction() {
  inherited::AfterConstruction();
  if (FGrid) FDataLink = FGrid->CreateTotalDataLink();
}

TVnDBGridTotals::~TVnDBGridTotals() {
  FImages = nullptr;
  vcl::FreeAndNil(FDataLink);
  vcl::FreeAndNil(FFont);
}

TPersistent* TVnDBGridTotals::GetOwner() { return FGrid; }

void TVnDBGridTotals::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnDBGridTotals*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  SetBoxStyle(other->FBoxStyle);
  SetCalcValues(other->FCalcValues);
  // The colour is copied only when the source set it apart; otherwise this object keeps following
  // the grid's FixedColor.
  if (other->FCustomColor) SetColor(other->FColor);
  SetDataMaxRow(other->FDataMaxRow);
  SetDataSource(other->DataSource());
  SetFont(other->FFont);
  SetImages(other->FImages);
  SetLinesCount(other->FLinesCount);
  SetSelectedColor(other->FSelectedColor);
}

bool TVnDBGridTotals::Visible() const {
  return FGrid && !(FGrid->OptionsEx() * TVnDBGridOptionsEx{dgTotalHeader, dgTotalValues, dgTotalFields, dgTotalFooter}).Empty();
}

bool TVnDBGridTotals::Active() const {
  if (Visible()) return true;
  if (!FGrid) return false;
  const TVnDBGridOptionsEx options = FGrid->OptionsEx();
  // Totals are also active with no total row shown, when dgSelectedAutoHidden is on together with
  // a selected header, values or footer option.
  return options.Contains(dgSelectedAutoHidden) &&
         !(options * TVnDBGridOptionsEx{dgTotalHeaderSelected, dgTotalValuesSelected, dgTotalFooterSelected}).Empty();
}

void TVnDBGridTotals::SetBoxStyle(TCheckBoxStyle value) {
  if (value == FBoxStyle) return;
  FBoxStyle = value;
  if (!FGrid) return;
  const TVnDBGridOptionsEx o = FGrid->OptionsEx();
  // The layout is redone only when a shown total row draws boxes.
  if ((o.Contains(dgTotalHeader) && o.Contains(dgTotalHeaderBox)) || (o.Contains(dgTotalValues) && o.Contains(dgTotalValuesBox)) ||
      (o.Contains(dgTotalFields) && o.Contains(dgTotalFieldsBox)) || (o.Contains(dgTotalFooter) && o.Contains(dgTotalFooterBox)))
    FGrid->LayoutChanged();
}

void TVnDBGridTotals::SetCalcValues(bool value) {
  if (value == FCalcValues) return;
  FCalcValues = value;
  if (value && FGrid) FGrid->UpdateTotals(false);
}

void TVnDBGridTotals::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  // A colour equal to FixedColor does not count as set apart, so it follows later FixedColor
  // changes; without a grid it is never custom.
  FCustomColor = FGrid && value != FGrid->FixedColor();
  if (Visible()) FGrid->LayoutChanged();
}

void TVnDBGridTotals::FixedColorChanged(TColor value) {
  if (!FCustomColor) FColor = value;
}

void TVnDBGridTotals::SetDataMaxRow(Integer value) {
  // Negative values become 0, so -3 is stored as 0. An active link is reactivated so that the new
  // count applies.
  if (value < 0) value = 0;
  if (value == FDataMaxRow) return;
  FDataMaxRow = value;
  if (FDataLink && FDataLink->Active()) FDataLink->Reactivate();
}

TDataSource* TVnDBGridTotals::DataSource() const { return FDataLink ? FDataLink->DataSource() : nullptr; }

void TVnDBGridTotals::SetDataSource(TDataSource* value) {
  if (value == DataSource() || !FDataLink) return;
  // The grid's own data source is refused as the totals source; while the grid loads, it is
  // skipped instead of raising.
  if (value && FGrid && value == FGrid->DataSource()) {
    if (FGrid->IsLoading()) return;
    RaiseGridError(SCircularDataLink);
  }
  if (value && value->DataSet() && value->DataSet()->IsUniDirectional()) DatabaseError(SDataSetUnidirectional);
  FDataLink->SetDataSource(value);
  if (value && FGrid) value->FreeNotification(FGrid);
  if (Visible()) FGrid->LayoutChanged();
}

void TVnDBGridTotals::SetFont(TFont* value) {
  FFont->Assign(value);
  if (Visible()) FGrid->InvalidateEditor();
}

void TVnDBGridTotals::FontChanged(TObject*) {
  if (!FGrid) return;
  // A font change made outside the grid's own font handling, after loading, stops the grid from
  // following its parent's font.
  if (!FGrid->SelfChangingFonts() && !FGrid->IsLoading()) FGrid->SetParentFont(false);
  if (Visible()) FGrid->LayoutChanged();
}

bool TVnDBGridTotals::IsFontStored() { return FGrid && !FGrid->ParentFont() && !FGrid->IsDefaultFont(FFont); }

void TVnDBGridTotals::SetImages(TCustomImageList* value) {
  if (value == FImages) return;
  FImages = value;
  if (value && FGrid) value->FreeNotification(FGrid);
  if (Visible()) FGrid->LayoutChanged();
}

void TVnDBGridTotals::SetLinesCount(Integer value) {
  CheckAtMost("LinesCount", value, 1, MaxTextLines);
  // After the check, values below 1 are stored as 1.
  if (value < 1) value = 1;
  if (value == FLinesCount) return;
  FLinesCount = value;
  if (Visible()) {
    FGrid->LayoutChanged();
    FGrid->InvalidateEditor();
  }
}

TColor TVnDBGridTotals::DefaultSelectedColor() const {
  if (!FGrid) return clHighlight;
  // Unthemed grids and grids with a transparent theme use the selected-row colour; without a grid
  // the colour is clHighlight.
  if (!FGrid->IsGridThemed(false) || FGrid->IsThemeTransparent()) return FGrid->DefaultSelectRowColor();
  return FGrid->DefaultSelectCellColor();
}

void TVnDBGridTotals::SetSelectedColor(TColor value) {
  if (value == FSelectedColor) return;
  FSelectedColor = value;
  // clNone turns off the drawing of selected totals and any other colour turns it on; the layout
  // is redone only while SelectedRows is set.
  if (FGrid) FGrid->SetDrawingOption(gdoTotalSelected, value != clNone);
  if (Visible() && FSelectedRows) FGrid->LayoutChanged();
}

}  // namespace VnDBGrids
