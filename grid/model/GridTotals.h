// Unit VnDBGrids: TVnDBGridTotals, the options of the grid's total rows (Totals): font,
// colours, lines per row, box style, images, the calculation switch, and the totals data source
// with the number of its records the grid shows.
#pragma once
#include "grid/model/ColumnTypes.h"
#include "grid/model/LoopIterator.h"
#include "platform/db/DBTypes.h"
#include "platform/gfx/Graphics.h"
#include "platform/rtl/Component.h"

namespace vcl {
class TCustomImageList;
class TDataSource;
}  // namespace vcl

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;
class TVnTotalDataLink;

class TVnDBGridTotals;

// Over the records of the totals dataset from its first one; each step makes the record
// current (the walk moves the totals dataset).
class TVnDBGridTotalsEnumerator : public TObject {
  VCL_CLASS(TVnDBGridTotalsEnumerator, TObject)
 public:
  explicit TVnDBGridTotalsEnumerator(TVnDBGridTotals* totals) : FTotals(totals) {}
  TBookmark GetCurrent();
  bool MoveNext();
  TBookmark Current() { return GetCurrent(); }

 private:
  TVnDBGridTotals* FTotals;
  bool FFirst = true;
};

class TVnDBGridTotals : public TPersistent {
  VCL_CLASS(TVnDBGridTotals, TPersistent)
 public:
  using TCtorArgs = std::tuple<TVnCustomDBGrid*>;

  explicit TVnDBGridTotals(TVnCustomDBGrid* grid);
  ~TVnDBGridTotals() override;
  // Asks the grid's factory for the data link (a descendant's factory is honoured).
  void AfterConstruction() override;

  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;

  TVnCustomDBGrid* Grid() const { return FGrid; }
  TVnTotalDataLink* DataLink() const { return FDataLink; }
  // The records of the totals dataset: a new enumerator the caller frees, or range-for.
  TVnDBGridTotalsEnumerator* GetEnumerator() { return TVnDBGridTotalsEnumerator::Create(this); }
  TVnLoopIterator<TVnDBGridTotalsEnumerator> begin() { return TVnLoopIterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }
  // A total row is shown.
  bool Visible() const;
  bool Active() const;
  bool Selected() const { return FSelectedRows || FSelectedCols; }
  bool SelectedRows() const { return FSelectedRows; }
  bool SelectedCols() const { return FSelectedCols; }
  // The grid sets them when a change of the selection settles and while a calculation over
  // selected columns runs.
  void SetSelectedRows(bool value) { FSelectedRows = value; }
  void SetSelectedCols(bool value) { FSelectedCols = value; }
  TCheckBoxStyle BoxStyle() const { return FBoxStyle; }
  void SetBoxStyle(TCheckBoxStyle value);
  bool CalcValues() const { return FCalcValues; }
  void SetCalcValues(bool value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  bool CustomColor() const { return FCustomColor; }
  // The grid's FixedColor changed: the colour follows unless it was set apart.
  void FixedColorChanged(TColor value);
  Integer DataMaxRow() const { return FDataMaxRow; }
  void SetDataMaxRow(Integer value);
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* value);
  TFont* Font() const { return FFont; }
  void SetFont(TFont* value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  Integer LinesCount() const { return FLinesCount; }
  void SetLinesCount(Integer value);
  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor value);
  // The colour SelectedColor clDefault stands for: the grid's selected-row colour, or its
  // selected-cell colour on an opaque theme.
  TColor DefaultSelectedColor() const;

 protected:
  bool IsColorStored() const { return FCustomColor; }
  bool IsFontStored();

 private:
  void FontChanged(TObject* sender);

  TVnCustomDBGrid* FGrid;
  TFont* FFont;
  Integer FLinesCount = 1;
  TCustomImageList* FImages = nullptr;
  TVnTotalDataLink* FDataLink = nullptr;
  Integer FDataMaxRow = 5;
  TCheckBoxStyle FBoxStyle = cbAuto;
  TColor FColor = clBtnFace;
  TColor FSelectedColor = clDefault;
  bool FCustomColor = false;
  bool FSelectedRows = false;
  bool FSelectedCols = false;
  bool FCalcValues = true;
};

}  // namespace VnDBGrids
