// Unit VnDBGrids: TVnCustomDBGrid, the data-aware grid: a platform grid that shows the records
// of the dataset behind its DataSource in rows and its column objects in columns, with title
// rows, an indicator column, total rows and the option objects of the column model; and
// TVnDBGrid, which publishes its properties.
//
// Column index spaces: a grid (raw) column is the collection (data) index plus the indicator
// offset (0 or 1); RawToDataColumn and DataToRawColumn convert.
//
// Construction builds the owned objects through overridable factories (in AfterConstruction,
// so that a descendant's factories are honoured); a grid whose construction fails frees what
// it built. Destruction gives the dataset its filter back, frees the timers, saves the layout
// when asked to, and frees the owned objects in a fixed order; nothing it does lets an
// exception escape (failures go to the application's exception handler).
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "grid/control/CellPictures.h"
#include "grid/control/FixedCellLook.h"
#include "grid/control/GridIteration.h"
#include "grid/control/GridLoopObjects.h"
#include "grid/control/GridOptions.h"
#include "grid/model/ColumnTypes.h"
#include "grid/model/Columns.h"
#include "grid/model/GridDataLinks.h"
#include "grid/model/GridFilter.h"
#include "grid/model/GridSearch.h"
#include "grid/model/GridSettings.h"
#include "grid/model/GridStyleOptions.h"
#include "grid/model/GridTotals.h"
#include "grid/model/GridTreeView.h"
#include "grid/model/SelectionLists.h"
#include "platform/db/DB.h"
#include "platform/grids/CustomGrid.h"
#include "platform/grids/InplaceEdit.h"
#include "platform/styles/Themes.h"

namespace vcl {
class TCustomStyleServices;
class TStringList;
class TCustomImageList;
class TCustomHint;
class TCustomPanel;
class TPopupMenu;
class TTimer;
class TFiler;
class TReader;
class TWriter;
struct TOrderItem;
}  // namespace vcl

namespace VktGraph {
class TVkGradient;
}

namespace VnDBGrids {
class TVnSearchMatcher;
using namespace vcl;

class TVnDBGridGradient;
class TVnCustomDBGrid;
struct TVnTotalsPass;
class TVnDBGrid;

// ---- Events ----
using TDBGridClickEvent = TEvent<void(TVnColumn* Column)>;
using TCalcBoldDaysEvent = TEvent<void(TObject* Sender, TDateTime Date, bool& BoldDay)>;
using TCalcImageIndexEvent = TEvent<void(TObject* Sender, TVnColumn* Column, Integer& Index)>;
// The part of the grid a hint is asked for.
enum THintCell { hcTitle, hcHeader, hcFiller, hcEditor, hcData, hcIndicator, hcTotal };
VCL_ENUM(THintCell, hcTitle, hcHeader, hcFiller, hcEditor, hcData, hcIndicator, hcTotal)
using TCellHintEvent = TEvent<void(TObject* Sender, TVnColumn* Column, Integer Index, THintCell HintCell, String& HintStr)>;
using TColGetTextEvent = TEvent<void(TVnColumn* Column, String& Text, TTextKind TextKind)>;
using TColSetTextEvent = TEvent<void(TVnColumn* Column, String& Text)>;
using TColumnMovingEvent = TEvent<void(TObject* Sender, Integer FromIndex, Integer ToIndex, bool& Accept)>;
using TColumnScrollEvent = TEvent<void(TObject* Sender, Integer LeftIndex)>;
using TDrawDataCellEvent = TEvent<void(TObject* Sender, const TRect& Rect, TField* Field, TGridDrawState State)>;
using TDrawColumnCellEvent =
    TEvent<void(TObject* Sender, const TRect& Rect, Integer DataCol, TVnColumn* Column, TGridDrawState State)>;
using THeaderClickEvent = TEvent<void(TVnColumn* Column, Integer Index)>;
using TListCloseUpEvent = TEvent<void(TVnColumn* Column, TObject* List, Variant& Value, bool& Accept)>;
using TListDropDownEvent = TEvent<void(TVnColumn* Column, TObject* List)>;
enum TSelection { slCellSelected, slRowSelected, slMultiSelected, slCellFixed, slRowStriped };
using TSelections = Set<TSelection>;
VCL_ENUM(TSelection, slCellSelected, slRowSelected, slMultiSelected, slCellFixed, slRowStriped)
VCL_SET(TSelections)
// The looks that paint a cell, worked out by DrawCell for each cell: the system style's data
// part, a custom style (Styled), which of them colour the text (StyleFont) and the background
// (StyleClient); for fixed cells with both line options the fixed-cell look (Themed, Gradient,
// SystemFixed, SystemText). Margin is the text margin.
struct TCellLook {
  bool SystemData = false;
  bool CustomStyle = false;
  bool Styled = false;
  bool StyleFont = false;
  bool StyleClient = false;
  bool SystemFixed = false;
  bool SystemText = false;
  bool Themed = false;
  bool Gradient = false;
  Integer Margin = 2;
};
using TPaintColumnCellEvent = TEvent<void(TObject* Sender, const TRect& Rect, Integer DataCol, TVnColumn* Column,
                                          bool Highlight, TSelections Selections, TColor& Color, TFont* Font,
                                          TPersistent*& Image)>;
using TRowExpandEvent = TEvent<void(TObject* Sender, bool Expand)>;
using TRowExpandingEvent = TEvent<void(TObject* Sender, bool Expand, bool& Allow)>;
enum TSelectAction { saUnselect, saSelect, saClear, saDelete, saRefresh };
VCL_ENUM(TSelectAction, saUnselect, saSelect, saClear, saDelete, saRefresh)
using TRowSelectEvent = TEvent<void(TObject* Sender, TSelectAction Action)>;
using TTotalClickEvent = TEvent<void(TVnColumn* Column, Integer Index)>;
using TTotalCalcQueryEvent = TEvent<void(TObject* Sender, TDataSet* DataSet, bool& Accept)>;
using TTotalCalcValueEvent = TEvent<void(TVnColumnTotalValue* Total, TCalcPass Pass, Variant& Value)>;
using TTotalGetTextEvent = TEvent<void(TVnColumn* Column, Integer Index, String& Text, TTextKind TextKind)>;

// Whether a dataset's current record stands at its start (Bof) or its end (Eof).
struct TDataSetEdges {
  bool Bof = false;
  bool Eof = false;
};

// The window message a grid posts to itself for a layout it could not run at once.
inline constexpr Cardinal CM_DEFERLAYOUT = 1124;  // WM_USER + 100

// ---- Class references of the layers above the grid ----
// The editors and grid tools install their classes here at unit initialization; until they do
// the grid's class-returning functions answer nil and the base in-place editor is used.
// Class references of what the grid makes on demand, whose units stand above the grid's: a
// TVnDBGridDropDownList, a TVnDBGridFilterList and a TVnDBGridFilterForm class.
using TVnDBGridDropDownListClass = TClass;
using TVnDBGridFilterListClass = TClass;
using TVnDBGridFilterFormClass = TClass;

struct TGridClassHooks {
  TClass EditorClass = nullptr;        // TVnDBGridEditor (virtual constructor with the owner)
  TClass ToolMenuClass = nullptr;      // TVnDBGridToolMenu (virtual constructor with the owner)
  TVnDBGridFilterFormClass FilterFormClass = nullptr;
  TVnDBGridFilterListClass FilterListClass = nullptr;
  TClass SearchPanelClass = nullptr;   // TVnDBGridSearchPanel
  // Builds a hidden search panel of panelClass (a SearchPanelClass) for the grid; the panel
  // calls onClose when the user closes it.
  TCustomPanel* (*CreateSearchPanel)(TClass panelClass, TVnCustomDBGrid* grid, TEvent<void()> onClose) = nullptr;
  // The drop-down lists of the in-place editor (GetEditorListClass answers them).
  TVnDBGridDropDownListClass DataListClass = nullptr;  // TVnDBGridDataList
  TVnDBGridDropDownListClass PickListClass = nullptr;  // TVnDBGridPickList
  TVnDBGridDropDownListClass CalendarClass = nullptr;  // TVnDBGridCalendar
  TClass CalculatorClass = nullptr;    // TVnDBGridCalculator
  // The column a drop-down host edits (nil when the sender is no such host).
  TVnColumn* (*DropDownColumn)(TObject* sender) = nullptr;
  // The width of the button that a shown grid editor (EditorClass) has beside its text; 0 for
  // an editor of the simple style.
  Integer (*EditorButtonWidth)(TInplaceEdit* editor) = nullptr;
  // Lets a grid editor (EditorClass) take the colours and font of the cell it was loaded for,
  // once per load.
  void (*UpdateEditorColor)(TInplaceEdit* editor) = nullptr;
};
TGridClassHooks& GridClassHooks();

class TVnCustomDBGrid : public TCustomGrid {
  VCL_CLASS(TVnCustomDBGrid, TCustomGrid)
  // The column's box pictures ask CalcImageIndex.
  friend class TVnColumn;

 public:
  explicit TVnCustomDBGrid(TComponent* owner);
  ~TVnCustomDBGrid() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

  // The class set-up's switch of the system style (the unit's loading turns it on).
  static bool FSystemStyleEnabled;

  // ---- Style tuning per style name (process-wide, filled when the unit loads) ----
  // Lines "style name=value", names compared without regard to case; a missing name or a value
  // that is no integer reads 0 (false for the flat list).
  static TStringList* FCellFrameStyles;
  static TStringList* FFixedTextStyles;
  static TStringList* FSelectRowStyles;
  static TStringList* FFlatStyles;
  // Makes the lists with the built-in values (once); frees them.
  static void CreateStyleTuning();
  static void DestroyStyleTuning();
  static Integer GetCellFrameStyle(const String& styleName);
  static void SetCellFrameStyle(const String& styleName, Integer value);
  static Integer GetFixedTextStyle(const String& styleName);
  static void SetFixedTextStyle(const String& styleName, Integer value);
  static Integer GetSelectRowStyle(const String& styleName);
  static void SetSelectRowStyle(const String& styleName, Integer value);
  static bool GetFlatStyle(const String& styleName);
  static void SetFlatStyle(const String& styleName, bool value);
  // The same for the application's active style.
  static Integer GetCellFrameActiveStyle();
  static Integer GetFixedTextActiveStyle();
  static Integer GetSelectRowActiveStyle();
  static bool GetFlatActiveStyle();
  static void SetCellFrameActiveStyle(Integer value);
  static void SetFixedTextActiveStyle(Integer value);
  static void SetSelectRowActiveStyle(Integer value);
  static void SetFlatActiveStyle(bool value);
  // The grid's own style name, else the application style's.
  String GetActiveStyleName() const;
  // Grows the rectangle on every side by the cell-frame value of the grid's style.
  void GetCellFrameRect(TRect& cellRect) const;
  // The colours of selected fixed-cell text and of a selected row under the grid's style.
  TColor GetFixedTextSelected();
  TColor GetSelectRowSelected();
  bool IsFlatStyle() const;

  // ---- Owned objects ----
  TVnDBGridColumns* Columns() const { return FColumns; }
  void SetColumns(TVnDBGridColumns* value);
  TVnGridDataLink* DataLink() const { return FDataLink; }
  TVnDBGridFilter* FilterGrid() const { return FFilterGrid; }
  void SetFilterGrid(TVnDBGridFilter* value);
  TVnDBGridSearch* Search() const { return FSearch; }
  void SetSearch(TVnDBGridSearch* value);
  TVnDBGridTreeView* TreeView() const { return FTreeView; }
  void SetTreeView(TVnDBGridTreeView* value);
  // ---- Tree view ----
  friend class TVnDBGridTreeView;
  // Re-applies the dataset order, which rebuilds the active tree view (checkAutoUpdate: only
  // while its AutoUpdate is on).
  void UpdateTreeView(bool checkAutoUpdate);
  // A tree row is about to open or close (the handler may forbid it), or did.
  virtual void RowExpanding(bool expand, bool& allow);
  virtual void RowExpand(bool expand);
  // The end-of-selection notices: rows (recalculating the totals that follow the selection),
  // columns (repainting or recalculating them), either.
  virtual void SelectedRowsChanged();
  virtual void SelectedColsChanged(bool rowsChanged);
  virtual void SelectedChanged();
  TVnGridStyle* GridStyle() const { return FGridStyle; }
  void SetGridStyle(TVnGridStyle* value);
  TVnScrollProp* ScrollProp() const { return FScrollProp; }
  void SetScrollProp(TVnScrollProp* value);
  TVnDBGridSettings* Settings() const { return FSettings; }
  void SetSettings(TVnDBGridSettings* value);
  TVnDBGridGradient* Gradient() const { return FGradient; }
  void SetGradient(TVnDBGridGradient* value);
  TVnDBGridTotals* Totals() const { return FTotals; }
  void SetTotals(TVnDBGridTotals* value);
  TVnBookmarkList* SelectedRows() const { return FBookmarks; }
  TVnColumnList* SelectedCols() const {
    if (FSelectedCols) FSelectedCols->RefreshList();
    return FSelectedCols;
  }
  const std::vector<TVnColumn*>& VisibleColumns() const { return FVisibleColumns; }
  TFont* TitleFont() const { return FTitleFont; }
  void SetTitleFont(TFont* value);
  TFont* HeaderFont() const { return FHeaderFont; }
  void SetHeaderFont(TFont* value);
  TCustomImageList* Indicators() const { return FIndicators; }
  // ---- Bitmap strips ----
  // The application's indicator list when assigned, else the built-in one.
  TCustomImageList* GetIndicators() const { return FIndicatorImages ? FIndicatorImages : FIndicators; }
  // The application's marker list when assigned, else the built-in one.
  TCustomImageList* GetMarkers() const { return FTitleMarkers ? FTitleMarkers : FMarkers; }
  TCustomImageList* CheckBoxes() const { return FCheckBoxes; }
  TCustomImageList* ExpandBoxes() const { return FExpandBoxes; }
  // Rebuilds the marker, indicator, check-box and expand-box lists when the marker look, the
  // VCL style or the pixel density changed since they were built.
  void RecreateMarkers();
  // The look of a check-box style: the automatic styles follow FixedStyle.
  virtual TCheckBoxStyle CheckBoxStyle(TCheckBoxStyle style);
  // Draws the frame edges of a check box in the look of style.
  void DrawCheckBox(TCanvas* canvas, const TRect& rect, TCheckBoxStyle style);
  // The tool menu, made on first use (nil until the tools install its class).
  TPopupMenu* GetToolMenu();
  TPopupMenu* ToolMenu() { return GetToolMenu(); }

  // ---- Data source ----
  TDataSource* DataSource() const;
  // Refuses the totals' data source (EInvalidGridOperation, SCircularDataLink; ignored while
  // loading) and uni-directional datasets (SDataSetUnidirectional).
  void SetDataSource(TDataSource* value);

  // Whether the grid must keep its free notification of the field: it is used more than once
  // by the columns and their total cells.
  virtual bool NeedsNotification(TComponent* component);
  // The fields the columns and their totals are bound to (repeats included).
  std::vector<TField*> BoundFields() const;
  // Drops the grid's notification from the released fields no column or total uses any more.
  void ReleaseUnusedFields();

  // ---- Column index spaces ----
  Integer RawToDataColumn(Integer aCol) const { return aCol - FIndicatorOffset; }
  Integer DataToRawColumn(Integer aCol) const { return aCol + FIndicatorOffset; }
  Integer IndicatorOffset() const { return FIndicatorOffset; }
  Integer TitleOffset() const { return FTitleOffset; }
  Integer TotalOffset() const { return FTotalOffset; }
  Integer TotalHeaderRowCount() const { return FTotalHeader; }
  Integer TotalValuesRowCount() const { return FTotalValues; }
  Integer TotalFooterRowCount() const { return FTotalFooter; }
  // The first column from `start` bound to that field name (letter case ignored); nil when none.
  TVnColumn* FindColumn(const String& fieldName, Integer start = 0) const;
  // The column at index, or its ancestor at the given depth.
  TVnColumn* ColumnAtDepth(TVnColumn* column, Integer depth) const;
  // The visible rectangle (client coordinates, like CellRect) of the title cell that the column
  // shows in title row `depth`; owner gets the column that owns the cell (its ancestor at that
  // depth). When owner is nil the rectangle means nothing.
  TRect CalcTitleRect(TVnColumn* column, Integer depth, TVnColumn*& owner);
  // The same cell whole, the parts scrolled or cut out of view included.
  TRect FullTitleRect(TVnColumn* column, Integer depth, TVnColumn*& owner);

  // ---- Layout batches ----
  void BeginUpdate() { ++FUpdateLock; }
  // The last level posts a deferred layout that arrived while the grid was locked.
  void EndUpdate();
  bool UpdateLocked() const { return FUpdateLock > 0; }
  void BeginLayout();
  void EndLayout();
  void CancelLayout();
  bool AcquireLayoutLock();
  virtual void LayoutChanged();
  // Posts one deferred-layout message to the window (at most one waits) and closes a level.
  void DeferLayout();
  // The column list changed outside a batch (TVnDBGridColumns): laid out at once, or, on the
  // pack's own grid classes, before anything reads the layout (EnsureLayout).
  void ColumnListChanged();
  Byte LayoutLock() const { return FLayoutLock; }
  // A deferred layout arrived while a batch or update was open; the batch's end lays out.
  bool LayoutPending() const { return FLayoutPending; }
  // What a program reads of the grid's structure: a layout a column change left owed runs first.
  Integer ColCount() const {
    EnsureLayout();
    return inherited::ColCount();
  }
  Integer RowCount() const {
    EnsureLayout();
    return inherited::RowCount();
  }
  Integer ColWidths(Integer index) const {
    EnsureLayout();
    return inherited::ColWidths(index);
  }
  bool TabStops(Integer index) const {
    EnsureLayout();
    return inherited::TabStops(index);
  }
  TRect CellRect(Integer aCol, Integer aRow) {
    EnsureLayout();
    return inherited::CellRect(aCol, aRow);
  }

  // ---- Stretching ----
  bool StretchMode() const { return FStretchMode; }
  void SetStretchMode(bool value);
  bool StretchActive() const { return FStretchActive; }
  bool Stretching() const { return FStretching; }
  void SetStretching(bool value) { FStretching = value; }
  void SetStretchActive();
  void StretchGrid();
  Integer StretchBaseGridWidth() const { return FGridWidth; }
  Integer StretchBaseColsWidth() const { return FColsWidth; }

  // ---- Geometry ----
  Integer GetGridLineWidth() const;
  // Hidden columns and rows without room take minus the scaled line width.
  Integer MinCellExtent() const override { return -std::max(GetGridLineWidth(), inherited::GridLineWidth()); }
  Integer GetColLineWidth() const { return FOptions.Contains(dgColLines) ? GetGridLineWidth() : 0; }
  Integer GetRowLineWidth() const { return FOptions.Contains(dgRowLines) ? GetGridLineWidth() : 0; }
  Integer GetColsWidth(Integer count);
  Integer GetColumnsWidth() { return GetColsWidth(FColumns ? FColumns->Count() : 0); }
  Integer GetFixedColsWidth() { return GetColsWidth(FFixedCols); }
  Integer GetRowHeight() const { return DefaultRowHeight() + GetRowLineWidth(); }
  Integer GetTitleHeight() const;
  Integer GetTitleRowCount() const { return FTitleOffset; }
  Integer GetDataRowCount() const;
  Integer GetDataRowsHeight() const { return std::max(GetDataRowCount(), 1) * GetRowHeight(); }
  Integer GetDataHeight() { return ClientHeight() - GetTitleHeight() - GetTotalHeight(); }
  // The height of the total rows below the blank row, row lines included (TotalHeight).
  Integer GetTotalHeight();
  Integer TotalHeight() { return GetTotalHeight(); }
  Integer GetBlankHeight();
  Integer GetVisibleRowCount();
  Integer GetScrollBarWidth();
  Integer GetScrollBarHeight();
  bool GetAlignStretchToBorder();
  bool GetAlignTotalsToBorder();
  Integer DataLeftCol() const { return RawToDataColumn(LeftCol()); }
  void SetDataLeftCol(Integer value);
  // The first scrollable column at the least.
  void SetLeftCol(Integer value);
  // The header row of a column's title under a y coordinate (-1: none).
  Integer HeaderRow(Integer y, TVnColumn* column);
  // The rectangle of header row `index` over every neighbour sharing it; textRect gets the part
  // on the column's side of the scroll boundary.
  TRect HeaderRect(TVnColumn* column, Integer index, const TRect& cellRect, TRect& textRect);
  Integer LineHeight() const { return FLineHeight; }
  Integer HeaderRowHeight() const { return FHeaderRowHeight; }
  Integer TotalRowHeight() const { return FTotalRowHeight; }
  bool RowCalculated() const { return FRowCalculated; }
  void ChangeScale(Integer m, Integer d, bool isDpiChange) override;
  void ScaleColumnsBy(Integer m, Integer d, bool scaleFont);
  // Every column gets its optimal or designed width, plus room for a button when asked.
  void AdjustColumnsWidth(bool optimalWidth, bool buttonPlace);
  // The data column of the current cell (-1 on the indicator).
  Integer SelectedIndex() const { return RawToDataColumn(Col()); }
  void SetSelectedIndex(Integer value);
  TVnColumn* SelectedColumn() const;
  TField* SelectedField() const;
  void SetSelectedField(TField* value);
  void SetSelectedColumn(TVnColumn* value);
  // Moves the current cell to a grid column (direction: the way to look for a showing one).
  void MoveCol(Integer rawCol, Integer direction);
  TVnColumn* GetResizedColumn() const;
  Integer LastResizedCol() const { return FLastResizedCol; }
  // A different width of a cell column records the column as the last resized one.
  void SetColWidths(Integer index, Integer value) override;
  void SetLastResizedCol(Integer value) { FLastResizedCol = value; }

  // ---- Sort order ----
  void BeginOrderUpdate();
  void EndOrderUpdate();
  String GetOrderFields();
  String OrderFields() { return GetOrderFields(); }
  void SetOrderFields(const String& value);
  // Sets the markers from the text without reporting an order change.
  void SetupOrderFields(const String& value);
  void SetupCurrentOrder();
  virtual bool ChangeDataSetOrder(const String& orderFields);
  virtual String CurrentDataSetOrder();
  virtual void OrderUpdated();
  void UpdateOrder(bool checkAutoUpdate);
  // The order text with every item checked: "name [ASC|DESC]" items whose names are fields of
  // the open dataset (columns while it is closed), written back as "Name" or "Name DESC" with
  // the names as the fields write them. A text that is no order text, or that names what could
  // not go into SQL safely, gives false with `order` untouched. An item naming no field gives
  // false too, or with TUnknownOrderName::Skip is left out, as the markers leave it out.
  enum class TUnknownOrderName { Refuse, Skip };
  bool AcceptOrderText(const String& text, String& order, TUnknownOrderName unknown = TUnknownOrderName::Refuse);
  // A click on a column title: toggles its marker (with dgMarkerAutoToggle and the title's
  // AutoToggle; Ctrl adds the column to the order instead of starting a new one, Shift does
  // not), then fires OnTitleClick.
  void TitleButtonClick(TVnColumn* column, TShiftState shift);
  virtual void TitleClick(TVnColumn* column);

  // ---- Writing and reading the dataset order ----
  // An empty order text stands for OrderFields, an empty property name for the kind's own
  // ("IndexFieldNames", "CommandText", "SQL"). A writer does nothing when the dataset has the
  // order already; otherwise it writes it keeping the current record, its screen row and the
  // selection, and calls OrderUpdated. A failed write puts the old order back, beeps, calls
  // OrderUpdated all the same and answers false; a refused order text answers false.
  static bool CompareOrderFields(const String& f1, const String& f2);
  bool ChangeIndexFields(const String& orderFields, const String& propName = String(),
                         const String& suffix = String());
  bool ChangeOrderFields(const String& orderFields, const String& propName = String());
  bool ChangeSQLOrderFields(const String& orderFields, const String& propName = String());
  String CurrentIndexFields(const String& propName = String(), const String& suffix = String());
  String CurrentOrderFields(const String& propName = String());
  String CurrentSQLOrderFields(const String& propName = String());
  bool KeepSelection() const;
  // Runs an order write on the open or closed dataset: keeps the record, screen row and
  // selection, catches a failure of `write`, then runs `recover` and beeps (a failure of
  // `recover` propagates).
  // clearClosed: the selection is cleared also when the dataset is closed. True when written.
  bool RunOrderWrite(bool clearClosed, const std::function<void()>& write, const std::function<void()>& recover);
  // After a failed write: the markers show the dataset's old order (none for an order they
  // cannot show), without reporting an order change.
  void RestoreMarkers(const String& oldOrder);

  // ---- Master and managed grids ----
  TVnCustomDBGrid* MasterGrid() const { return FMasterGrid; }
  void SetMasterGrid(TVnCustomDBGrid* value);
  TVnCustomDBGrid* ManageGrid() const { return FManageGrid; }
  void SetManageGrid(TVnCustomDBGrid* grid);
  bool Management() const { return FManagement; }
  void SetManagement(bool value) { FManagement = value; }
  // The managed grid takes this grid's column widths, visibility and expansion, indicator
  // width, fixed columns, reading order and left column, and passes them on along the ring.
  void Synchronize();

  // ---- Options ----
  TVnDBGridOptions Options() const { return FOptions; }
  void SetOptions(TVnDBGridOptions value);
  void SwitchOptions(TVnDBGridOptions part, bool state);
  TVnDBGridOptionsEx OptionsEx() const { return FOptionsEx; }
  void SetOptionsEx(TVnDBGridOptionsEx value);
  void SwitchOptionsEx(TVnDBGridOptionsEx part, bool state);
  TVnDBGridOptionsExt OptionsExt() const { return FOptionsExt; }
  void SetOptionsExt(TVnDBGridOptionsExt value);
  void SwitchOptionsExt(TVnDBGridOptionsExt part, bool state);
  TGridDrawingOptions DrawingOptions() const { return FDrawingOptions; }
  void SetDrawingOptions(TGridDrawingOptions value);
  void SwitchDrawingOptions(TGridDrawingOptions part, bool state);
  void SetDrawingOption(TGridDrawingOption option, bool on);
  TVnHintOptions HintOptions() const { return FHintOptions; }
  void SetHintOptions(TVnHintOptions value) { FHintOptions = value; }
  void SwitchHintOptions(TVnHintOptions part, bool state);
  TVnResizeOptions ResizeOptions() const { return FResizeOptions; }
  void SetResizeOptions(TVnResizeOptions value);
  void SwitchResizeOptions(TVnResizeOptions part, bool state);
  TMultiSelect MultiSelect() const { return FMultiSelect; }
  TMultiSelectOptions MultiSelectOptions() const { return FMultiSelectOptions; }
  void SetMultiSelectOptions(TMultiSelectOptions value);
  void SwitchMultiSelectOptions(TMultiSelectOptions part, bool state);
  TSystemStyleElements SystemStyleElements() const { return FSystemStyleElements; }
  void SetSystemStyleElements(TSystemStyleElements value);
  void SwitchSystemStyleElements(TSystemStyleElements part, bool state);
  // The control's StyleElements with the part added (state true) or taken out.
  void SwitchStyleElements(TStyleElements part, bool state) {
    SetStyleElements(state ? StyleElements() + part : StyleElements() - part);
  }
  TVnDBGridToolMenuItems ToolMenuItems() const { return FToolMenuItems; }
  void SetToolMenuItems(TVnDBGridToolMenuItems value) { FToolMenuItems = value; }
  TVnDBGridToolMenuSubItems ToolMenuSubItems() const { return FToolMenuSubItems; }
  void SetToolMenuSubItems(TVnDBGridToolMenuSubItems value) { FToolMenuSubItems = value; }
  TVnDBGridToolMenuSubItemsEx ToolMenuSubItemsEx() const { return FToolMenuSubItemsEx; }
  void SetToolMenuSubItemsEx(TVnDBGridToolMenuSubItemsEx value) { FToolMenuSubItemsEx = value; }

  // ---- Appearance ----
  TGridDrawingStyle GetDrawingStyle() const;
  TGridDrawingStyle DrawingStyle() const { return GetDrawingStyle(); }
  void SetDrawingStyle(TGridDrawingStyle value);
  TColor EditorColor() const { return FEditorColor; }
  void SetEditorColor(TColor value);
  TColor StripeColor() const { return FStripeColor; }
  void SetStripeColor(TColor value);
  TColor SelectionColor() const { return FSelectionColor; }
  void SetSelectionColor(TColor value);
  TColor SelectRowColor() const { return FSelectRowColor; }
  void SetSelectRowColor(TColor value);
  TColor SelectCellColor() const { return FSelectCellColor; }
  void SetSelectCellColor(TColor value);
  TColor DataColLineColor() const { return FDataColLineColor; }
  void SetDataColLineColor(TColor value);
  TColor DataRowLineColor() const { return FDataRowLineColor; }
  void SetDataRowLineColor(TColor value);
  TColor HighlightText() const { return FHighlightText; }
  void SetHighlightText(TColor value);
  TColor HeaderColor() const { return FHeaderColor; }
  void SetHeaderColor(TColor value);
  TColor FillerColor() const { return FFillerColor; }
  void SetFillerColor(TColor value);
  void SetFixedColor(TColor value);
  bool FillerButton() const { return FFillerButton; }
  void SetFillerButton(bool value) { FFillerButton = value; }
  const String& FillerHint() const { return FFillerHint; }
  void SetFillerHint(const String& value) { FFillerHint = value; }
  Integer FillerIndex() const { return FFillerIndex; }
  void SetFillerIndex(Integer value);
  bool FillerToolMenu() const { return FFillerToolMenu; }
  void SetFillerToolMenu(bool value) { FFillerToolMenu = value; }
  bool PopupToolMenu() const { return FPopupToolMenu; }
  void SetPopupToolMenu(bool value) { FPopupToolMenu = value; }
  bool DragRows() const { return FDragRows; }
  void SetDragRows(bool value) { FDragRows = value; }
  TFixedStyle FixedStyle() const { return FFixedStyle; }
  void SetFixedStyle(TFixedStyle value);
  TFixedTheme FixedTheme() const { return FFixedTheme; }
  void SetFixedTheme(TFixedTheme value);
  TFocusRect FocusRect() const { return FFocusRect; }
  void SetFocusRect(TFocusRect value) { ChangeLook(FFocusRect, value); }
  THotButtons HotButtons() const { return FHotButtons; }
  void SetHotButtons(THotButtons value) { ChangeLook(FHotButtons, value); }
  TListBorder ListBorder() const { return FListBorder; }
  void SetListBorder(TListBorder value) { ChangeLook(FListBorder, value); }
  TMarkerStyle MarkerStyle() const { return FMarkerStyle; }
  void SetMarkerStyle(TMarkerStyle value) { ChangeLook(FMarkerStyle, value); }
  TMarkerTransparent MarkerTransparent() const { return FMarkerTransparent; }
  void SetMarkerTransparent(TMarkerTransparent value) { ChangeLook(FMarkerTransparent, value); }
  bool Ctl3DAuto() const { return FCtl3DAuto; }
  void SetCtl3DAuto(bool value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  bool DefaultDrawing() const { return FDefaultDrawing; }
  void SetDefaultDrawing(bool value) { FDefaultDrawing = value; }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle value);
  Integer WheelScrollRows() const { return FWheelScrollRows; }
  void SetWheelScrollRows(Integer value) { FWheelScrollRows = value < 0 ? -1 : value; }
  Integer IndicatorWidth() const { return FIndicatorWidth; }
  void SetIndicatorWidth(Integer value);
  const String& IndicatorHint() const { return FIndicatorHint; }
  void SetIndicatorHint(const String& value) { FIndicatorHint = value; }
  Integer FixedCols() const { return FFixedCols; }
  void SetFixedCols(Integer value);
  Integer TitleLinesCount() const { return FTitleLinesCount; }
  void SetTitleLinesCount(Integer value);
  Integer HeaderLinesCount() const { return FHeaderLinesCount; }
  void SetHeaderLinesCount(Integer value);
  Integer LinesCount() const { return FLinesCount; }
  void SetLinesCount(Integer value);
  Integer LinesCountMin() const { return FLinesCountMin; }
  void SetLinesCountMin(Integer value);
  Integer LinesCountMax() const { return FLinesCountMax; }
  void SetLinesCountMax(Integer value);
  Integer DefaultWidthMin() const { return FDefaultWidthMin; }
  void SetDefaultWidthMin(Integer value);
  Integer DefaultWidthMax() const { return FDefaultWidthMax; }
  void SetDefaultWidthMax(Integer value);
  Integer StretchWidthMin() const { return FStretchWidthMin; }
  void SetStretchWidthMin(Integer value);
  Integer StretchWidthMax() const { return FStretchWidthMax; }
  void SetStretchWidthMax(Integer value);
  Integer GridLineWidth() const { return GetGridLineWidth(); }
  void SetGridLineWidth(Integer value);
  bool ExpandHeader() const { return FExpandHeader; }
  void SetExpandHeader(bool value) { FExpandHeader = value; }

  // ---- Non-owned references ----
  TCustomImageList* IndicatorImages() const { return FIndicatorImages; }
  void SetIndicatorImages(TCustomImageList* value);
  TCustomImageList* TitleImages() const { return FTitleImages; }
  void SetTitleImages(TCustomImageList* value);
  TCustomImageList* TitleMarkers() const { return FTitleMarkers; }
  void SetTitleMarkers(TCustomImageList* value);
  TPopupMenu* FillerPopupMenu() const { return FFillerPopupMenu; }
  void SetFillerPopupMenu(TPopupMenu* value);
  TPopupMenu* IndicatorPopupMenu() const { return FIndicatorPopupMenu; }
  void SetIndicatorPopupMenu(TPopupMenu* value);
  TCustomHint* CustomHint() const;
  void SetCustomHint(TCustomHint* value);
  bool ParentCustomHint() const { return FParentCustomHint; }
  void SetParentCustomHint(bool value) { FParentCustomHint = value; }

  // ---- Keys and filter ----
  const String& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const String& value);
  const String& DetailFields() const { return FDetailFields; }
  void SetDetailFields(const String& value);
  String Filter() const;
  void SetFilter(const String& value);
  bool Filtered() const;
  void SetFiltered(bool value);
  TFilterRecordEvent GetOnFilterRecord() const;
  void SetOnFilterRecord(const TFilterRecordEvent& value);
  virtual void ChangeDataSetFilter(bool filtered, const String& filter, const TFilterRecordEvent& onFilterRecord,
                                   const String& keyFields);
  // Takes over or gives back the dataset's filter as the column filters, the search filter and
  // the tree view need, and applies the joined filter.
  void UpdateFilter();
  virtual void FilterChanged();
  // The record test the grid puts on the dataset while it holds its filter.
  virtual void FilterRecord(TDataSet* dataSet, bool& accept);
  // Its companion for a pass over every record: the column filter lists tested on the columns'
  // stored texts at once, FilterRecord left to what else the filter needs.
  void FilterRecords(TDataSet* dataSet, TFilterCandidates& candidates);
  // An OnFilterRecord the application set on the dataset while the grid held its filter
  // becomes the grid's OnFilterRecord, as if it had been there when the grid took the filter.
  void AdoptLateRecordTest();
  // Puts FilterRecords on the dataset with the grid's record test, and takes it off with it.
  void SetFilterPass(TDataSet* dataSet, const TFilterRecordEvent& onFilterRecord);
  virtual void FilterUpdated();
  virtual void FilterListCloseUp(TObject* sender, bool& accept);

  // ---- Cell search ----
  // Finds the first, next, previous or last cell whose shown text holds searchText and makes it
  // current; a failed search leaves the user where they were.
  bool SearchCell(TVnSearchMode searchMode, const String& searchText, TVnSearchOptions searchOptions);
  // SearchCell with the Search settings, wrapping around or asking, and telling the user.
  bool SearchGrid(TVnSearchMode searchMode);

  // ---- Search panel ----
  // Creates the panel on demand (through GetSearchPanelClass), shows it over the grid's top or
  // bottom edge and gives it the focus when the grid's form is active.
  virtual void ShowSearchPanel();
  // Places the panel over the grid's edge (after size, border, style and option changes).
  virtual void UpdateSearchPanel();
  // Hides the panel and releases it once the message being handled is done (the panel calls
  // this from its own close handling).
  void CloseSearchPanel();
  TCustomPanel* SearchPanel() const { return FSearchPanel; }
  bool SearchPanelVisible() const;
  // The panel's search box has the keyboard focus.
  bool SearchPanelFocused() const;

  // ---- Colour defaults ----
  TColor DefaultSelectCellColor();
  TColor DefaultSelectionColor();
  TColor DefaultSelectRowColor();
  TColor DefaultDataLineColor();
  TColor DefaultEditorColor() const { return clInfoBk; }
  TColor DefaultHighlightText() const { return clHighlightText; }
  TColor DefaultStripeColor() const { return cl3DLight; }
  // Themes in use for the grid (a custom style, or themes with a fixed theme).
  bool IsGridThemed(bool forceThemed);
  // The system (not a custom) style draws the given grid parts: the unit is loaded, themes
  // are on, Vista or later, a fixed theme is chosen, and the parts are system style elements.
  bool IsSystemStyle(TSystemStyleElements elements);
  bool IsThemeTransparent();
  bool ThemesEnabled();
  // A custom style is active and draws all the given control parts.
  bool IsCustomStyle(TStyleElements elements);
  bool IsSystemTheme();
  TColor GetFixedLineColor();
  // The style services that paint the grid (its own style name, else the application's); the
  // overload keeps the platform's routine at hand inside the grid.
  TCustomStyleServices* StyleServices();
  static TCustomStyleServices* StyleServices(TControl* control);
  // The text colour of the style's grid element, else the style's font colour (clWindowText
  // when the style has neither).
  TColor GetStyleFontColor(TStyleFont font, TThemedGrid gridPart);
  // The look flags of a cell in the given draw state.
  TCellLook CellLookFor(TGridDrawState state);

  // ---- Invalidation (raw grid columns and rows; nothing happens without a window) ----
  // The whole window, unless the grid is not double-buffered and its invalidate lock is held.
  void Invalidate() override;
  // The cell; a total cell right of the first data column also gets its one-pixel column line
  // on the leading side while the total rows draw no column lines of their own.
  void InvalidateBox(Integer aCol, Integer aRow);
  void InvalidateCol(Integer aCol);
  // From the indicator (without it, from the first showing column) to the last column.
  void InvalidateRow(Integer aRow);
  // The record rows, and the blank row with dgBlankRow.
  void InvalidateData();
  // The title cells of the column from its level down (an expanded column: its own level over
  // its children); nil: the filler's title cells.
  void InvalidateTitle(TVnColumn* column);
  // The band of the title rows, the whole width.
  void InvalidateTitles();
  // The blank and total rows.
  void InvalidateTotals();
  // Repaints everything when a visible column draws its image with that mode or tiled across
  // the grid; true then.
  bool InvalidateTile(TImageDraw imageDraw);
  // Draws the frame of a single flat border now, in the form the fixed style asks for (none for
  // the default, nice and flat styles).
  virtual void InvalidateBorder();
  // Paints the non-client corner between the scroll bars and the search panel's unused room now
  // (only with a left-hand scroll bar, a shown search panel or a custom style).
  void InvalidateCorner();
  // Fires OnPaintColumnCell.
  virtual void PaintColumnCell(const TRect& rect, Integer dataCol, TVnColumn* column, bool highlight,
                               TSelections selections, TColor& color, TFont* font, TPersistent*& image);
  Integer InvalidateLock() const { return FInvalidateLock; }

  // ---- Record position and scroll modes ----
  bool ForcedSequence() const;
  bool ScrollGridMode() const { return FOptionsExt.Contains(dgScrollGridMode) && ForcedSequence(); }
  bool ScrollPageMode() const { return FOptionsExt.Contains(dgScrollPageMode) && ScrollGridMode(); }
  bool ScrollRowsMode() const { return FOptionsExt.Contains(dgScrollRowsMode); }
  Integer Position() const;
  void SetPosition(Integer value);
  Integer RecCount() const;
  Integer RecNumber() const;
  void SetRecNumber(Integer value);
  void SetupRecCount(Integer value);
  void SetupRecNumber(Integer value);
  // The offset of the row being measured from the current record's row (RecNumber reads it for
  // row-dependent texts such as auto numbers); 0 outside such a walk.
  void SetRowOffset(Integer value) { FRowNumber = value; }
  // The panel's height, cut while it shows to what the grid's height leaves inside its border.
  Integer SearchPanelHeight() const;
  void SetSearchPanelHeight(Integer value);

  // ---- Delayed work, sequence numbers, list items and copying ----
  // Work that walks the whole dataset (the end of a selection change, list items, sequence
  // numbers, totals) runs at once or, with its delay option, from a one-shot timer that fires
  // DelayInterval ms after the last request; each handler frees its timer first.
  // Makes the timer when it does not exist yet; false when it cannot be made.
  bool CreateTimer(TTimer*& timer);
  // The delayed start of a work: with its delay option on, outside design mode and on a showing
  // grid, (re)arms the work's timer with handler and answers true; false tells the caller to run
  // the work at once (also when no timer is left). UpdateTotals arms FTotalsTimer through it.
  bool StartDelayed(TTimer*& timer, bool delayOption, const TNotifyEvent& handler);
  // Brings the dataset to browse mode and runs every pending delayed work at once: selection
  // end, list items, sequence numbers, totals.
  virtual void PerformDelayed();
  // Recounts the records and the current record's number under a forced sequence
  // (checkAutoUpdate: only with dgAutoUpdateSequence).
  void UpdateSequence(bool checkAutoUpdate);
  // The walk itself; false when it did not run (already running, editing, no forced sequence).
  virtual bool UpdateSequenceValues();
  virtual void SequenceUpdated();
  bool InUpdateSequence() const { return FInUpdateSequence; }
  // Reloads the pick lists of the columns with poAutoLoadList from the dataset
  // (checkAutoUpdate: only with dgAutoUpdateListItems).
  void UpdateListItems(bool checkAutoUpdate);
  virtual void LoadListItems();
  virtual void ListItemsUpdated();
  bool InUpdateListItems() const { return FInUpdateListItems; }
  // Whether a column loads its pick list from the dataset; with a list, every such column is
  // added to it.
  bool AutoLoadListPresent(std::vector<TVnColumn*>* list) const;
  // Puts the selected cells on the clipboard as tab-separated lines, with a line of column
  // captions first when asked; without a selection, the current cell.
  void CopyToClipboard(bool addCaptions);
  // Forgets the text of a copy that was interrupted (the unit's unloading calls it).
  static void ReleaseCopyTexts();

 protected:
  // One visited cell of a copy; the cell's record is the current one.
  virtual void DoCopyToClipboard(TVnColumn* column, TForEachCellFlags flags);
  // The timers' handlers.
  void DelayEndSelect(TObject* sender);
  void DelayUpdateSequence(TObject* sender);
  void DelayUpdateListItems(TObject* sender);
  bool FAddCaptions = false;

 public:
  // ---- Inherited properties the grid handles itself ----
  void SetCtl3D(bool value);
  void SetParentCtl3D(bool value);
  void SetBorderStyle(TBorderStyle value);
  void SetBiDiMode(TBiDiMode value);
  void SetEnabled(bool value) override;
  void SetHint(const String& value);
  const String& MainHint() const { return FMainHint; }
  void SetStyleName(const String& value);

  // ---- Services of the column model ----
  TComponentState ColumnsState() const { return FColumnsState; }
  void SetColumnsState(TComponentState value) { FColumnsState = value; }
  bool LayoutFromDataSet() const { return FLayoutFromDataSet; }
  void SetLayoutFromDataSet(bool value) { FLayoutFromDataSet = value; }
  bool UpdateFields() const { return FUpdateFields; }
  // Repaints the total cells of a data column in the given rows.
  void InvalidateBox(Integer dataCol, Integer firstRow, Integer lastRow);
  // Repaints a data column and gives its grid column the column's width.
  void ColumnChanged(TVnColumn* column);
  void ClearSelection();
  // ---- Selection bracket: changes of the selection gather into one notice at the outermost end ----
  void BeginSelect();
  void EndSelect();
  void CancelSelect() { EndSelect(); }
  // Every change of the selected rows passes here (the row list announces its own changes).
  virtual void SelectionChanged(TSelectAction action);
  // ---- Multi-selection: the kind in force, the column range, the anchor, row operations ----
  friend class TVnBookmarkList;
  friend class TVnColumnList;
  // Switches the kind (msRows, msCols, msCells) when allowed; the selection starts afresh.
  void SetMultiSelect(TMultiSelect value);
  bool ExtendedSelect() const { return FOptions.Contains(dgMultiSelect) && FOptions.Contains(dgExtendedSelect); }
  bool RowsSelection() const { return FMultiSelect == msRows || FMultiSelect == msCells; }
  bool ColsSelection() const { return FMultiSelect == msCols || FMultiSelect == msCells; }
  bool RowsSelected() const;
  bool ColsSelected() const;
  bool MultiSelected() const { return RowsSelected() || ColsSelected(); }
  bool RowsChanged() const { return FRowsChanged; }
  bool ColsChanged() const { return FColsChanged; }
  const TBookmark& SelectionAnchor() const { return FSelectionAnchor; }
  void SetSelectionAnchor(const TBookmark& value);
  Integer SelectionBegCol() const { return FSelectionBegCol; }
  Integer SelectionEndCol() const { return FSelectionEndCol; }
  Integer SelectionOffset() const { return FSelectionOffset; }
  void SelectAll();
  void UnselectAll() { ClearSelection(); }
  void InvertAll();
  // From the current record to the anchor, both included.
  void SelectRows();
  void UnselectRows();
  void InvertRows();
  // Keeps the selection by key values (empty: KeyFields) and column IDs, and brings it back.
  void SaveSelection(const String& keyFields = String());
  void RestoreSelection(const String& keyFields = String());
  // The current record.
  void SelectRow();
  void UnselectRow();
  void InvertRow();
  // The two above: select, unselect, or (invert) the opposite of what the record is.
  void MarkCurrentRow(bool select, bool invert);
  void MarkRowsToAnchor(bool select, bool invert);
  void CheckIsAnchorSelected();
  void CheckIsAnyColSelected();
  void CheckIsAnyRowSelected();
  // The current record against the anchor: above 0 after it, below 0 before it.
  Integer CompareRows();
  // What the painting asks of a cell of the current (painted) record.
  bool IsCellMultiSelected(Integer dataCol);
  bool IsColMultiSelected(Integer index);
  void SetColsChanged(bool rebuild);
  void SetSelectionBegCol(Integer value);
  void SetSelectionEndCol(Integer value);
  void SetSelectionColumn(bool value);
  void UpdateMultiSelect();
  void UpdateSelectionMinMax();
  void UpdateSelectionOffset();
  // A left press on a cell or title selects by the click table (the cell is the raw cell).
  void ClickSelect(TGridCoord cell, TShiftState shift, const TBookmark& before);
  // Dragging: the current cell follows the point, extending or shrinking the selection.
  void ScrollToCellAt(Integer x, Integer y, bool onlyChanged, bool columns = true);
  void FollowMouse(Integer x, Integer y);
  void ScrollToColAt(Integer x, Integer y);
  void ScrollToRowAt(Integer x, Integer y);
  void ColumnDeleting(TVnColumn* column);
  // A column joined the list (TVnDBGridColumns): the layout closing its addition may take it
  // alone (LayOutAddedColumn).
  void ColumnAdded(TVnColumn* column);
  void UpdateRowCount();
  void UpdateActive();
  void UpdateDesigner() override;

  // ---- Cell values of columns ----
  // One stored value to its text (auto number, lookup result, pick text) and one entered text
  // to the value to store.
  virtual String ColGetItem(TVnColumn* column, const String& text, TTextKind kind);
  virtual String ColSetItem(TVnColumn* column, const String& text);
  // A whole field text to the cell text and back, item by item for multi-value columns; they
  // fire OnColGetText (last) and OnColSetText (first).
  virtual String ColGetText(TVnColumn* column, const String& text, TTextKind kind);
  virtual String ColSetText(TVnColumn* column, const String& text);
  // FindColumn that raises EInvalidGridOperation when no column shows the field.
  TVnColumn* ColumnByName(const String& fieldName, Integer fromIndex = 0) const;
  void SetPendingEditText(const String& text) { FEditText = text; }
  const String& PendingEditText() const { return FEditText; }
  // The number of the dataset's edit going on (TVnTypedTextLink): a text typed into the editor
  // belongs to the edit it was typed in.
  Integer TypedTextEdit() const;
  // A relayout reads the editor's cell afresh; the text typed into it and not yet written is
  // kept from the outermost begin to the outermost end, then given back to the editor on its
  // cell, or written into its field when the relayout took the cell from under the editor
  // (DBGridTypedText.cpp). It goes nowhere once its edit ended.
  void BeginKeepTypedText();
  void EndKeepTypedText();
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  // The grid is copying its font into the title, header and totals fonts.
  bool SelfChangingFonts() const { return FSelfChangingTitleFont; }
  // The font equals the parent's published Font (charset, colour, height, name, pitch, size, style).
  bool IsDefaultFont(TFont* font);
  bool IsDesigning() const { return ComponentState().Contains(csDesigning); }

  // ---- Events ----
  TCalcBoldDaysEvent OnCalcBoldDays;
  TCalcImageIndexEvent OnCalcImageIndex;
  TDBGridClickEvent OnCellClick, OnCellDblClick, OnCellExpand, OnColExpand, OnExpandClick, OnTitleClick;
  TCellHintEvent OnCellHint;
  TNotifyEvent OnColEnter, OnColExit, OnColTextChanged, OnEditButtonClick, OnFillerClick, OnIndicatorClick,
      OnFilterChanged, OnFilterUpdated, OnListItemsUpdated, OnOrderChanged, OnOrderUpdated, OnSelectedColsChanged,
      OnSelectedRowsChanged, OnSelectionChanged, OnSequenceUpdated, OnTotalsUpdated, OnColumnResize, OnRowResize;
  TColGetTextEvent OnColGetText;
  TColSetTextEvent OnColSetText;
  TMovedEvent OnColumnMoved;
  TColumnMovingEvent OnColumnMoving;
  TColumnScrollEvent OnColumnScroll;
  TDrawDataCellEvent OnDrawDataCell;
  TDrawColumnCellEvent OnDrawColumnCell;
  THeaderClickEvent OnHeaderClick;
  TVnDBGridLayoutEvent OnLayout;
  TListCloseUpEvent OnListCloseUp;
  TListDropDownEvent OnListDropDown;
  TPaintColumnCellEvent OnPaintColumnCell;
  TRowExpandEvent OnRowExpand;
  TRowExpandingEvent OnRowExpanding;
  TRowSelectEvent OnRowSelect;
  TNotifyEvent OnToolMenuCreate, OnToolMenuUpdate, OnToolMenuPopup, OnToolMenuClick;
  TTotalClickEvent OnTotalClick;
  TTotalCalcQueryEvent OnTotalCalcQuery;
  TTotalCalcValueEvent OnTotalCalcValue;
  TTotalGetTextEvent OnTotalGetText;

  // ---- Class-returning functions (nil until the grid tools install their classes) ----
  virtual TVnDBGridFilterFormClass GetFilterFormClass();
  virtual TVnDBGridFilterListClass GetFilterListClass();
  virtual TClass GetSearchPanelClass();

  // ---- Factories (a descendant overrides one to substitute a subclass) ----
  virtual TVnDBGridColumns* CreateColumns();
  virtual TVnGridDataLink* CreateDataLink();
  virtual TVnDBGridFilter* CreateFilter();
  virtual TVnDBGridGradient* CreateGradient();
  virtual TVnGridStyle* CreateGridStyle();
  virtual TVnScrollProp* CreateScrollProp();
  virtual TVnDBGridSearch* CreateSearch();
  virtual TVnDBGridSettings* CreateSettings();
  virtual TPopupMenu* CreateToolMenu();
  virtual TVnTotalDataLink* CreateTotalDataLink();
  virtual TVnDBGridTotals* CreateTotals();
  virtual TVnDBGridTreeView* CreateTreeView();

  // ---- Field access ----
  // The field of a data column while the link is active, else nil.
  TField* GetColField(Integer index);
  // The display text of a data column while the link is active, else empty.
  String GetFieldValue(Integer index);
  // The first column bound to that field name; raises EInvalidGridOperation when there is none.
  TVnColumn* ColumnNames(const String& fieldName) const;
  Integer FieldCount() const {
    EnsureLayout();
    return FDataLink ? FDataLink->FieldCount() : 0;
  }
  TField* Fields(Integer index) const {
    EnsureLayout();
    return FDataLink ? FDataLink->Fields(index) : nullptr;
  }
  bool ValidFieldIndex(Integer fieldIndex) const { return FDataLink && FDataLink->GetMappedIndex(fieldIndex) >= 0; }
  bool UseRightToLeftAlignmentForField(TField* field, TAlignment alignment);
  bool UseRightToLeftAlignmentForColumn(TVnColumn* column);

  // ---- Editing hooks (the base grid and the in-place editor ask them) ----
  bool CanEditShow() override;
  // Puts the dataset into edit state when the selected cell may be changed.
  bool CanEditModify() override;
  // Whether the column's field may be changed through the grid (asks only).
  virtual bool CanColumnModify(TVnColumn* column);
  bool CanEditAcceptKey(Char key) override;
  String GetEditText(Integer aCol, Integer aRow) override;
  void SetEditText(Integer aCol, Integer aRow, const String& value) override;
  String GetEditMask(Integer aCol, Integer aRow) override;
  Integer GetEditLimit() override;
  // nil: the selected column.
  virtual TEditorStyle GetEditorStyle(TVnColumn* column);
  virtual TVnDBGridDropDownListClass GetEditorListClass(TVnColumn* column);
  // Whether the editor may drop its list by itself on the current cell (it may once per cell).
  bool AllowAutoDropDown();
  // -1, -2: suppress the automatic drop-down (-2 until re-armed by -3).
  void AutoDropDownState(Integer state);
  virtual bool HighlightCell(Integer aCol, Integer aRow, const String& value, TGridDrawState state);
  virtual TFocusRect FocusRectStyle();
  virtual TListBorder ListBorderStyle();
  // Shows the editor again after it was hidden for a while, when dgAlwaysShowEditor is on.
  void AlwaysShowEditor();

  // ---- Cell, column and list events ----
  virtual void CellClick(TVnColumn* column);
  virtual void CellDblClick(TVnColumn* column);
  virtual void CellExpand(TVnColumn* column);
  virtual void ColEnter();
  virtual void ColExit();
  virtual void DrawDataCell(const TRect& rect, TField* field, TGridDrawState state);
  virtual void DrawColumnCell(const TRect& rect, Integer dataCol, TVnColumn* column, TGridDrawState state);
  // Draws the column's cell of the current record the way the grid itself does, starting from
  // the canvas's brush and font (for OnDrawColumnCell handlers while DefaultDrawing is off).
  void DefaultDrawColumnCell(const TRect& rect, Integer dataCol, TVnColumn* column, TGridDrawState state);
  // Draws the field's display text only (nil: the background alone).
  void DefaultDrawDataCell(const TRect& rect, TField* field, TGridDrawState state);
  virtual void EditButtonClick();
  virtual void ListCloseUp(TObject* sender, Variant& value, bool& accept);
  virtual void ListDropDown(TObject* sender);

  // ---- Keeping the cursor position ----
  // Saves the current record and its screen row and disables the dataset's controls (outermost
  // pair only); EnablePosition goes back to the saved record, or with useCurrentRec keeps the
  // record reached and shows it on the saved row.
  void DisablePosition();
  void EnablePosition(bool useCurrentRec);
  bool PositionDisabled() const { return FPositionDisabled > 0; }
  // Like DisablePosition, and the grid stops taking input while it keeps its picture.
  void DisableGrid();
  void EnableGrid();
  bool GridDisabled() const { return FGridDisabled > 0; }
  // Puts the bookmarked record (empty: the current one) on that row of the record window. The
  // dataset's edge flags, which rebuilding the window clears, come back as given where the
  // record still stands at that edge, so that controls reading them (the navigator) see it.
  bool GotoPosition(Integer position, const TBookmark& bookmark, TDataSetEdges edges = {});
  bool KeepPosition() const { return !FKeyFields.empty(); }
  // The current record's row within the visible rows (0 while the link is inactive).
  Integer GetPosition() const;
  // Posts a pending edit, reopens the dataset and returns to the record by its key fields
  // (empty: KeyFields).
  void RefreshDataSet(const String& aKeyFields);
  bool DrawEnabled() const { return Enabled() || (GridDisabled() && FDrawEnabled); }

  // ---- Data-link reactions (called by TVnGridDataLink) ----
  virtual void LinkActive(bool value);
  // The records changed: the lists, the sequence and the totals follow them. Without a window
  // the reaction waits until the grid shows (a filter set before the form shows still counts).
  void DataChanged();
  void RecordChanged(TField* field);
  virtual void Scroll(Integer distance);
  void EditingChanged();
  void UpdateData();
  // The totals data source changed (kind trCaption: lay out the total rows; trTotalField: the
  // cells of that field).
  virtual void TotalsChanged(TTotalResult kind, TField* field);
  // List items, sequence numbers, totals or the tree view are being recalculated.
  bool GetUpdateInProgress() const;
  Integer ChangeLock() const { return FChangeLock; }
  void RaiseChangeLock() { ++FChangeLock; }
  void LowerChangeLock() {
    if (FChangeLock > 0) --FChangeLock;
  }
  bool AcquireFocus();

  // ---- Totals: the calculation and the texts of total cells ----
  // Total rows below the blank row; the rows of the totals data source among them.
  Integer TotalRowCount() const;
  Integer TotalFieldsRowCount() const { return TotalRowCount() - FTotalHeader - FTotalValues - FTotalFooter; }
  bool InUpdateTotals() const { return FInUpdateTotals; }
  // Sorts and totals take the stored values a field cannot show (TDataSet::UnreadableValue) as
  // empty: the user hears of it once per field while the dataset stays open, through the
  // application's exception handler.
  void NoteUnreadableValues(TField* field);
  // Recalculates the totals at once, or with dgDelayUpdateTotals on a showing grid before the
  // next frame (TotalsBeforeFrame), DelayInterval after the last request at the
  // latest; checkAutoUpdate (an automatic reaction) needs dgAutoUpdateTotals.
  void UpdateTotals(bool checkAutoUpdate);
  // The calculation itself: reset, one step per record of the data or the selection, final.
  // selectedOnly: only the totals that count selected rows.
  virtual void UpdateCalcValues(bool selectedOnly);
  // The delayed calculation's timer handler.
  void DelayUpdateTotals(TObject* sender);
  // Runs a pending delayed calculation now.
  void RunPendingTotals();
  // One pass over every column's header, value and footer totals; true when one took part.
  virtual bool DoCalcValues(TCalcPass pass, bool selectedOnly);
  // Whether a total cell over this field may step natively in the calculation under way: its
  // grid, cell and field hook nothing (DBGridTotalsUnhooked.cpp).
  bool TotalStepsNatively(const TVnColumnTotalValue* total, const TField* field) const;
  // Fire OnTotalCalcQuery, OnTotalCalcValue, OnTotalGetText and OnTotalsUpdated.
  virtual bool TotalCalcQuery(TDataSet* dataSet);
  virtual void TotalCalcValue(TVnColumnTotalValue* total, TCalcPass pass, Variant& value);
  virtual String TotalGetText(TVnColumn* column, Integer index, const String& text, TTextKind kind);
  virtual void TotalsUpdated();
  // The text of a total cell; index counts the total rows from 0, header first.
  virtual String GetTotalText(TVnColumn* column, Integer index, TTextKind kind);

 protected:
  // What the fixed-cell steps need to know of the total cell being painted.
  struct TTotalCellPaint {
    bool Box = false;    // the cell is drawn as a box
    bool Spans = false;  // the cell covers its column lines (a band of totals)
    bool First = false;  // first and last showing column of the band
    bool Last = false;
  };
  // The frame steps of a total cell: the band's edges of a spanning cell (false: not one) and
  // the box.
  bool DrawTotalBandEdges(const TRect& rect);
  void DrawTotalBoxFrame(const TRect& rect);
  void DrawThemedTotalBox(const TRect& rect);
  TTotalCellPaint FTotalPaint;
  // The hint of a total cell (the indicator's hint in the indicator column).
  void TotalHint(THintInfo& info, TGridCoord cell, LRESULT& result);

 public:

  // ---- Dynamic notices and events ----
  virtual void ColExpand(TVnColumn* column);
  virtual void ColTextChanged();
  virtual void OrderChanged();
  virtual void TitleFontChanged(TObject* sender);
  virtual void GradientChanged(TObject* sender);

  // ---- Keyboard, scrolling and iteration ----
  // Moves the current record by distance and answers how far it went. keepRowPlace keeps the
  // current record on its screen row (the window of records scrolls around it); in scroll-grid
  // mode the window never scrolls past the first or last record and the row is always kept.
  Integer MoveBy(Integer distance, bool keepRowPlace);
  // dgRowSelect with dgRowScroll: the left and right keys scroll the grid sideways.
  bool RowScroll() const { return FOptions.Contains(dgRowSelect) && FOptions.Contains(dgRowScroll); }
  Integer RTLPosX(Integer x);
  TShiftState LastShiftState() const { return FLastShiftState; }
  // Whether the window runs the flat scroll bars (an older system without themes).
  bool FlatSBMode() const { return FFlatSBMode; }
  void UpdateFlatSBMode();
  void UpdateHorzFlatSB();
  // The vertical bar follows the record position: the grid's own numbering under a forced
  // sequence, RecNo and RecordCount on a sequenced dataset, else beginning, middle and end.
  virtual void UpdateScrollBar();
  // Walks records (every one, the selected ones, or the current one) and columns; the dataset
  // is on each record while proc runs and goes back to the record that was current afterwards,
  // also when proc raises.
  void ForEachDataRow(TDataRowEnum rowEnum, const TDataRowProc& proc);
  void ForEachDataCol(TDataColEnum colEnum, const TDataColProc& proc);
  void ForEachDataCell(TDataRowEnum rowEnum, TDataColEnum colEnum, const TDataColProc& proc);
  // Every cell of the data set or of the selection, with flags that mark the first and last
  // column and row of the walk.
  void ForEachDataCell(const TForEachCellProc& proc, TForEachCellScope scope = fsAutoSelect);
  // Loop objects of the grid, made on first use and kept: every record, the current record,
  // the current column. Range-for works on them.
  TVnDBGridDataRows* DataRows();
  TVnDBGridDataRows* CurrentRow();
  TVnDBGridCurrentCol* CurrentCol();
  // A new enumerator of the kind asked (the caller frees it); nil for an unknown kind.
  TVnBookmarkEnumerator* GetDataRowEnum(TDataRowEnum rowEnum);
  TVnColumnEnumerator* GetDataColEnum(TDataColEnum colEnum);
  // Where a pop-up of the given width opens beside the column's cell in the current row, in
  // screen coordinates.
  TPoint CellExpandPoint(TVnColumn* column, Integer width);
  // Lets the application change the image index of a column's picture or, with column nil, the
  // indicator frame of the painted row (its record is active); fires OnCalcImageIndex. The
  // in-place editor asks it for the edited cell's image too. A failing handler gives -1.
  virtual void CalcImageIndex(TVnColumn* column, Integer& index);

 protected:
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  void KeyUp(Word& key, TShiftState shift) override;
  VCL_MESSAGE(WM_HSCROLL, WMHScroll, TWMHScroll)
  VCL_MESSAGE(WM_VSCROLL, WMVScroll, TWMVScroll)
  // Typed characters reach KeyPress before the base grid opens its editor with them.
  VCL_MESSAGE(WM_CHAR, WMChar, TWMChar)
  // The grid takes characters while typing edits a cell or searches its rows; else a dialog's
  // controls may take plain letters as their accelerators.
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  TShiftState FLastShiftState;

 private:
  // The steps of the key table; each answers the rows it moved where the table needs it.
  void KeyResetSelection(bool force);
  Integer KeyRowStep(bool select, Integer direction);
  Integer KeyNextRow(bool select, bool allowAppend);
  Integer KeyPriorRow(bool select);
  void KeyColumnStep(Integer rawCol, Integer direction);
  void KeyTab(bool forward);
  bool KeyConfirmDelete();
  void KeyHorzScroll(Integer code);
  bool KeyCtrl(Word key, TShiftState shift);
  bool KeyPlain(Word key, TShiftState shift);
  void KeyShiftExtension(Word key, TShiftState shift);
  void KeyFilterDropDown(TShiftState shift);
  void KeySearch(TVnSearchMode searchMode);
  // The ends of the record range in scroll-grid mode, with First/Last instead of a record walk;
  // keepRow: the current record stays on its screen row (else the end record becomes current).
  void ScrollGridToFirst(bool keepRow) { ScrollGridToEnd(false, keepRow); }
  void ScrollGridToLast(bool keepRow) { ScrollGridToEnd(true, keepRow); }
  void ScrollGridToEnd(bool last, bool keepRow);
  void ScrollByThumb(Integer pos);

 public:
  // ---- Form-file rules ----
  // Declares "Columns" (customized columns, or against an ancestor what differs) and
  // "OrderFields" (the marker order, read and dropped).
  void DefineProperties(TFiler* filer) override;
  bool StoreColumns() const;
  bool IsFontStored();
  bool IsTitleFontStored();
  bool IsHeaderFontStored();
  bool IsFilterStored() const;
  bool IsCtl3DStored() { return !ParentCtl3D() && !FCtl3DAuto; }
  bool IsParentCtl3DStored() const { return !FCtl3DAuto; }
  bool IsBiDiModeStored() const { return !ParentBiDiMode(); }
  bool IsHeaderColorStored() const { return FCustomHeaderColor; }
  bool IsFillerColorStored() const { return FCustomFillerColor; }
  void SetOrderFieldsProperty(const String& value);

  // ---- Mouse: presses and clicks, tracking and hot states, wheel, hit tests, column sizing
  // and dragging ----
  // The base grid's cell, except that a title row below a parent heading answers the column of
  // that heading (multi-level titles).
  TGridCoord MouseCoord(Integer x, Integer y);
  // The point lies in a data cell's image margin (or anywhere in an expandable tree cell).
  bool MouseInMargin(Integer x, Integer y);
  // The tree view's CellExpand is on and the column's cell of the data row shows an expandable
  // tree row.
  bool TreeCellExpands(TVnColumn* column, Integer dataRow);
  // Rows one wheel notch moves: 1 with Ctrl; a page with Shift, in page mode or when the system
  // scrolls a page per notch; else WheelScrollRows, the system's line count (0) or the record
  // window (negative).
  Integer MouseWheelScrollRows(TShiftState shift);
  // What the painting reads about the tracked title (nil: the filler) and cell.
  TVnColumn* TrackedColumn() const { return FTrackCol; }
  bool ButtonPressed() const { return FPressed; }
  bool ButtonHot() const { return FHotButton; }
  bool ExpandButtonTracked() const { return FExpandButton; }
  TGridCoord TrackedCell() const { return FTrackCell; }
  bool CellPressed() const { return FCellPressed; }
  bool HotCell() const { return FHotCell; }
  // The cell being painted, in raw coordinates.
  TGridCoord PaintCell() const { return FPaintCell; }
  bool ScrollTracking() const { return FScrollTracking; }
  TTimer* ScrollTimer() const { return FScrollTimer; }
  // The sizing state a press at the point would start (gsNormal: not on a draggable border).
  TGridState CheckSizingState(Integer x, Integer y);
  TVnColumn* SizingColumn() const { return FSizingCol; }

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
  bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;
  void TimedScroll(TGridScrollDirection direction) override;
  void CalcSizingState(Integer x, Integer y, TGridState& state, Integer& index, Integer& sizingPos,
                       Integer& sizingOfs, TGridDrawInfo& fixedInfo) override;
  bool BeginColumnDrag(Integer& origin, Integer& destination, const TPoint& mousePt) override;
  bool CheckColumnDrag(Integer& origin, Integer& destination, const TPoint& mousePt) override;
  bool EndColumnDrag(Integer& origin, Integer& destination, const TPoint& mousePt) override;
  // Fires OnColumnMoving with data-column indexes; a handler that raises refuses the move.
  virtual void ColumnMoving(Integer fromIndex, Integer toIndex, bool& accept);
  virtual void ExpandClick(TVnColumn* column);
  virtual void FillerClick();
  virtual void HeaderClick(TVnColumn* column, Integer index);
  virtual void IndicatorClick();
  virtual void TotalClick(TVnColumn* column, Integer index);
  // The title's expand button (Column gets the column whose title spans the point).
  bool PtInExpandButton(Integer x, Integer y, TVnColumn*& column);
  void TrackButton(Integer x, Integer y);
  void StopTracking();
  void TrackCell(Integer x, Integer y);
  void StopCellTracking();
  void UpdateHotButtons(Integer x, Integer y);
  void UpdateHotCells(Integer x, Integer y);
  void StartScrollTracking();
  void StopScrollTracking();
  // Called on every move of a drag and as the auto-scroll timer's handler.
  void StartScrollTimer(TObject* sender);
  void StopScrollTimer();
  // Moves the current record by count rows while dragging.
  void ScrollToRowBy(Integer count);
  void RepaintTrackedCell(TGridCoord cell, bool force);

  Integer FTracked = -1;          // grid column of the pressed title
  TPoint FPressXY;                // where the title button was pressed
  TGridCoord FTrackCell{-1, -1};  // pressed check-box cell, or the hot cell
  bool FCellTracking = false;
  bool FCellPressed = false;
  bool FHotCell = false;
  bool FScrollTracking = false;
  bool FScrollUnselect = false;
  TPoint FScrollMousePos;
  TPoint FScrollStartPos;  // left and top edge of the scrolling cell area for this drag



 protected:
  void Loaded() override;
  void CreateWnd() override;
  void Notification(TComponent* component, TOperation operation) override;
  TInplaceEdit* CreateEditor() override;
  void ColumnMoved(Integer fromIndex, Integer toIndex) override;
  // Cell widths changed (by the user or by scaling): the columns take them over.
  void ColWidthsChanged() override;
  // A dragged data row height becomes a number of text lines.
  void RowHeightsChanged() override;
  void TopLeftChanged() override;
  virtual void InternalLayout();
  // One stored column appended to plain stored columns since the last layout is laid out alone,
  // with the result the whole layout would give: its field entry, width, tab stop and grid
  // column. False, with nothing changed, where only the whole layout knows the result.
  bool LayOutAddedColumn();
  virtual void DefineFieldMap();
  virtual void SetColumnAttributes();
  void SetColumnAttributesOf(Integer index);

  // Paints through the base grid. Painting never moves the dataset: rows are read from the
  // record window by switching the data link's active record, which comes back afterwards even
  // when drawing code raises; while the grid holds its position and the record window no longer
  // shows the held rows, those rows keep what the screen shows.
  void Paint() override;
  // Before a frame (WM_PAINT, and Paint for a paint into a given DC): totals that are due (a
  // delayed calculation, the end of a selection change the totals follow) are worked out first,
  // so that the frame that ends a change shows its totals; the delay only merges changes that
  // come faster than a frame.
  void TotalsBeforeFrame();
  // The end of a selection change recalculates the totals (DelayEndSelect).
  bool SelectionEndMovesTotals() const;
  bool PaintsEditorCell() const override;
  // The held picture while the grid holds its position: the row of the held record in the
  // record window and its bookmark. False when the grid holds nothing.
  virtual bool HeldPaintPosition(Integer& position, TBookmark& bookmark);
  // Whether the record window still shows the held record on its held row.
  bool HeldRowsInWindow(Integer position, const TBookmark& bookmark);

  // ---- Cell painting (raw column and row from the base grid's paint loop) ----
  void DrawCell(Integer aCol, Integer aRow, const TRect& rect, TGridDrawState state) override;
  // The kinds of cells; rect is the cell without its lines.
  void PaintIndicatorCell(Integer aRow, const TRect& rect, TGridDrawState state);
  void PaintFillerGlyph(TRect rect);
  // Draws frame index of images centred in rect (nothing for an index outside the list).
  void DrawCenteredGlyph(TCustomImageList* images, const TRect& rect, Integer index, bool drawDirect);
  // Draws the whole title cell with its own frame and takes gdFixed out of the state.
  void PaintTitleCell(TVnColumn* column, const TRect& rect, TGridDrawState& state);
  void PaintTitleHeaderLevels(TVnColumn* owner, TRect& fullRect, Integer shift);
  void PaintTitleButton(TVnColumn* owner, const TRect& buttonRect);
  // Paints the sort marker beside the caption and takes its room from textRect; true instead when
  // the title is too narrow for both (TitleMarkerAbove): the caller paints the sort above the
  // caption after it (PaintSortArrowAbove).
  bool PaintTitleMarker(TVnColumn* owner, TRect& textRect, const TRect& cellRect);
  void PaintSortArrowAbove(bool ascending, const TRect& textRect, const TRect& cellRect);

  // ---- Fixed cells: look, backgrounds and frames ----
  // Works out the look of the cell being painted and shrinks a fixed cell inside its lines.
  void SetupFixedCellLook(Integer dataCol, TRect& rect, TGridDrawState state);
  const TFixedCellLook& FixedCellLook() const { return FFixedLook; }
  // A title cell (the filler counts as the title of no column) is pressed or hot while it is
  // tracked; every fixed cell of a grid not drawn enabled is disabled.
  TFixedCellState FixedCellState(TVnColumn* column, bool title);
  // The themed or gradient background of a Themed or Gradient fixed cell, else nothing.
  void PaintFixedBackground(const TRect& rect, TVnColumn* column, bool title);
  void PaintGradientBackground(TRect rect, TVnColumn* column, bool title);
  void PaintThemedBackground(TRect rect, TVnColumn* column, bool title);
  void PaintStyledBackground(const TRect& rect, TFixedCellState state);
  // Whether a pressed title or filler shows its content moved by a pixel.
  bool PressedOffset();
  // The lines and edges of a fixed cell (with the title button edges of a tracked title).
  void DrawFixedCellFrame(TRect rect, TVnColumn* column, bool title);
  void DrawTitleButtonEdges(TRect rect);
  // Frames the cell itself and takes gdFixed out of the state (DrawCell frames no more).
  void PaintTotalCell(TVnColumn* column, const TRect& rect, TGridDrawState& state);
  void PaintRecordCell(Integer dataCol, Integer dataRow, TVnColumn* column, const TRect& rect, TGridDrawState state);
  void PaintBlankCell(Integer dataCol, Integer dataRow, TVnColumn* column, const TRect& rect, bool marked);
  // The brush of a data row before selection: the column's colour, the style's or the stripes;
  // marked: a blank-row cell that gets a fill.
  TColor DataRowBrushColor(Integer dataRow, TVnColumn* column, bool fixedColumn, bool& marked);
  // The row and column lines a data cell draws itself over the base grid's lines; mirrored: the
  // cell's rectangle is mirrored on a canvas that is not.
  void DrawDataCellLines(Integer dataCol, Integer dataRow, const TRect& rect, bool marked, bool mirrored = false);
  // The right and bottom lines of the system theme's fixed look, in color.
  void DrawFixedLookLines(const TRect& rect, TColor color);
  // Whether a record cell gets a gradient or style fill before the styles had their say.
  bool RecordCellMarked(TSelections selections);
  // The picture, the text and the search match of a record cell (the record is active);
  // marked: the cell is filled by the gradient or the style.
  void DrawRecordCellContent(const TRect& rect, Integer dataCol, TVnColumn* column, const String& text, bool marked,
                             bool mirrored);
  // The picture of a record cell for the caller to free: the column's image, box or graphic.
  TPersistent* RecordCellPicture(TVnColumn* column);
  // The picture of a graphic field's cell, decoded once per value (CellPictures.h); nil when
  // the value gives none. For the caller to free.
  TGraphic* CellGraphic(TVnColumn* column);
  void PaintMultiSelectedFixedCell(const TRect& rect, TVnColumn* column);
  // The text colour and the brush that a style gives a record cell; marked and elementFill are
  // updated for the cell's fill.
  void ApplyStyleFontColor(bool fixed);
  void ApplyStyleBrush(bool& marked, bool& elementFill);
  // The gradient or style-element fill of a marked cell.
  void FillMarkedCell(TRect rect, Integer dataCol, bool elementFill, bool mirrored);
  void HighlightSearchMatch();
  void DrawRecordFocusRect(TRect rect, TGridDrawState state, bool mirrored);
  // Whether the search text is shown in the cells.
  bool SearchTextShown() const;
  // The base grid draws its lines after the cells: the lines the cells chose are kept here and
  // drawn over them once the base grid is done.
  void DrawCellLine(TColor color, const TRect& line);

  VCL_MESSAGE(CM_DEFERLAYOUT, CMDeferLayout, TMessage)
  VCL_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged, TMessage)
  // A new style: the marker and indicator lists take its colours.
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)

  // ---- Fields (the column model reads several of them) ----
  TVnDBGridColumns* FColumns = nullptr;
  std::vector<TVnColumn*> FVisibleColumns;
  TVnGridDataLink* FDataLink = nullptr;
  TVnTypedTextLink* FTypedTextLink = nullptr;
  TVnBookmarkList* FBookmarks = nullptr;
  TVnColumnList* FSelectedCols = nullptr;
  TVnDBGridFilter* FFilterGrid = nullptr;
  TVnDBGridSearch* FSearch = nullptr;
  TVnDBGridTreeView* FTreeView = nullptr;
  TVnGridStyle* FGridStyle = nullptr;
  TVnScrollProp* FScrollProp = nullptr;
  TVnDBGridSettings* FSettings = nullptr;
  TVnDBGridGradient* FGradient = nullptr;
  TVnDBGridTotals* FTotals = nullptr;
  TFont* FTitleFont = nullptr;
  TFont* FHeaderFont = nullptr;
  TCustomImageList* FIndicators = nullptr;
  TCustomImageList* FCheckBoxes = nullptr;
  TCustomImageList* FExpandBoxes = nullptr;
  TCustomImageList* FMarkers = nullptr;
  TPopupMenu* FToolMenu = nullptr;
  TCustomPanel* FSearchPanel = nullptr;
  Integer FSearchPanelHeight = 0;
  TObject* FDataRows = nullptr;
  TObject* FCurrentRow = nullptr;
  TObject* FCurrentCol = nullptr;
  TTimer* FLoaderTimer = nullptr;
  TTimer* FSelectTimer = nullptr;
  TTimer* FTotalsTimer = nullptr;
  TTimer* FUpdateTimer = nullptr;
  TTimer* FScrollTimer = nullptr;

  TCustomImageList* FIndicatorImages = nullptr;
  TCustomImageList* FTitleImages = nullptr;
  TCustomImageList* FTitleMarkers = nullptr;
  TPopupMenu* FFillerPopupMenu = nullptr;
  TPopupMenu* FIndicatorPopupMenu = nullptr;
  TCustomHint* FCustomHint = nullptr;
  TVnCustomDBGrid* FMasterGrid = nullptr;
  TVnCustomDBGrid* FManageGrid = nullptr;

  TVnDBGridOptions FOptions = DefaultDBGridOptions;
  TVnDBGridOptionsEx FOptionsEx = DefaultDBGridOptionsEx;
  TVnDBGridOptionsExt FOptionsExt = DefaultDBGridOptionsExt;
  TGridDrawingOptions FDrawingOptions = TGridDrawingOptions::FromMask(DefaultDrawingOptionsMask);
  TVnHintOptions FHintOptions = TVnHintOptions::FromMask(DefaultHintOptionsMask);
  TVnResizeOptions FResizeOptions{roColumnResize, roOptimalWidth, roDefaultWidth, roColumnMoving};
  TMultiSelect FMultiSelect = msRows;
  TMultiSelect FSavedSelect = msNone;
  TMultiSelectOptions FMultiSelectOptions{msRows};
  TSystemStyleElements FSystemStyleElements = TSystemStyleElements::FromMask(DefaultSystemStyleElementsMask);
  TVnDBGridToolMenuItems FToolMenuItems = TVnDBGridToolMenuItems::FromMask(DefaultToolMenuItemsMask);
  TVnDBGridToolMenuSubItems FToolMenuSubItems = TVnDBGridToolMenuSubItems::FromMask(DefaultToolMenuSubItemsMask);
  TVnDBGridToolMenuSubItemsEx FToolMenuSubItemsEx =
      TVnDBGridToolMenuSubItemsEx::FromMask(DefaultToolMenuSubItemsExMask);
  bool FFillerToolMenu = false;
  bool FPopupToolMenu = false;
  bool FReadOnly = false;
  bool FDefaultDrawing = true;
  TColor FHeaderColor = clBtnFace;
  bool FCustomHeaderColor = false;
  TColor FFillerColor = clBtnFace;
  bool FCustomFillerColor = false;
  bool FFillerButton = true;
  Integer FFillerIndex = -7;
  String FFillerHint;
  String FIndicatorHint;
  String FMainHint;
  Integer FIndicatorWidth = 20;
  Integer FHeaderLinesCount = 1;
  Integer FTitleLinesCount = 1;
  Integer FLinesCount = 1;
  Integer FLinesCountMin = 1;
  Integer FLinesCountMax = -1;
  Integer FLineHeight = 0;
  Integer FHeaderRowHeight = 0;
  Integer FHeaderRowCount = 0;
  Integer FDefaultWidthMin = -1;
  Integer FDefaultWidthMax = -1;
  Integer FStretchWidthMin = -1;
  Integer FStretchWidthMax = -1;
  bool FStretchMode = false;
  bool FStretchActive = false;
  bool FStretching = false;
  Integer FGridWidth = 0;
  Integer FColsWidth = 0;
  Integer FFixedCols = 0;
  TFixedStyle FFixedStyle = fsDefault;
  TFixedTheme FFixedTheme = ftDefault;
  THotButtons FHotButtons = hbAuto;
  TListBorder FListBorder = lbAuto;
  TFocusRect FFocusRect = frAuto;
  TMarkerStyle FMarkerStyle = msAuto;
  TMarkerTransparent FMarkerTransparent = mtAuto;
  TColor FEditorColor = clNone;
  TColor FStripeColor = clNone;
  TColor FSelectionColor = clDefault;
  TColor FSelectRowColor = clDefault;
  TColor FSelectCellColor = clDefault;
  TColor FDataColLineColor = clDefault;
  TColor FDataRowLineColor = clDefault;
  TColor FHighlightText = clDefault;
  bool FCtl3DAuto = true;
  bool FParentCustomHint = true;
  TScrollStyle FScrollBars = ssBoth;
  Integer FWheelScrollRows = 0;
  String FDetailFields;
  String FKeyFields;
  String FFilter;
  bool FFiltered = false;
  TFilterRecordEvent FOnFilterRecord;

  Byte FTitleOffset = 1;
  Byte FIndicatorOffset = 1;
  Integer FTotalOffset = 0;
  Integer FTotalHeader = 0;
  Integer FTotalValues = 0;
  Integer FTotalFooter = 0;
  Integer FTotalRowHeight = 0;
  Byte FUpdateLock = 0;
  Byte FLayoutLock = 0;
  Integer FInvalidateLock = 0;
  bool FLockChangeScale = false;
  bool FSelfChangingTitleFont = false;
  TComponentState FColumnsState;
  bool FLayoutFromDataSet = false;
  bool FUpdateFields = true;
  String FEditText;
  // The ID of the column whose cell FEditText was read from (-1: none read; the selected one).
  Integer FEditColumnId = -1;
  // The typed text a relayout keeps (BeginKeepTypedText) and how deep the relayouts nest.
  struct TKeptTypedText {
    bool Pending = false;
    String Text;
    Integer ColumnId = -1;
    String FieldName;
    Integer Edit = 0;
    Integer SelStart = 0;
    Integer SelLength = 0;
  };
  TKeptTypedText TakeTypedText();
  void RestoreTypedText(const TKeptTypedText& typed);
  TKeptTypedText FKeptTypedText;
  Integer FKeepTypedTextDepth = 0;
  TImeName FOriginalImeName;
  TImeMode FOriginalImeMode = imDontCare;
  // The records changed while the grid had no window; it catches up when it shows.
  bool FDataChangedWithoutWindow = false;
  // Set for the catch-up of those changes when the grid shows: the totals followed them then.
  bool FTotalsFollowedWithoutWindow = false;
  bool FNeedRestoreImeName = false;
  bool FIsESCKey = false;
  bool FInColExit = false;
  bool FAcquireFocus = true;
  Integer FLastCol = 0;
  Integer FLastRow = 0;
  String FLastOrderFields;
  String FLockOrderFields;
  Integer FOrderChangeLock = 0;
  Integer FOrderWriteLock = 0;  // an order write runs (its reopen must not write again)
  // AcceptOrderText's check, item by item; a left-out item keeps its place with an empty name.
  bool CheckOrderItems(const String& text, std::vector<TOrderItem>& items, TUnknownOrderName unknown);
  enum class TOrderWrite { Done, NoEntry, Refused, Failed };
  TOrderWrite WriteDataSetOrder(const String& orderFields);
  void OrderTextRefused();
  bool IsDetailDataSet();
  String WithoutDetailFields(const String& orderFields);
  bool FSelecting = false;
  Integer FSelRow = 0;
  TBookmark FSelectionAnchor;
  Integer FSelectionOffset = 0;
  Integer FSelectionBegCol = -1;
  Integer FSelectionEndCol = -1;
  Integer FSelectionMinCol = -1;
  Integer FSelectionMaxCol = -1;
  bool FSelectionColumn = false;
  bool FRowsChanged = false;
  bool FColsChanged = false;
  Byte FSelectLock = 0;
  Byte FChangeLock = 0;
  bool FDragRows = false;
  bool FSelectUnselect = false;
  TVnColumn* FDragCol = nullptr;
  TVnColumn* FTrackCol = nullptr;
  // The mouse tracking of a title (FTrackCol; the filler while it is nil): pressed, hot, and
  // whether its title button rather than the title is tracked.
  bool FPressed = false;
  bool FHotButton = false;
  bool FExpandButton = false;
  TFixedCellLook FFixedLook;  // of the fixed cell being painted
  TVnColumn* FSizingCol = nullptr;
  bool FTracking = false;
  Integer FLastResizedCol = -1;
  Integer FLastLeftCol = 0;
  Integer FLastRowHeight = 0;
  bool FRowCalculated = false;
  bool FFlatSBInit = false;
  bool FFlatSBMode = false;
  Integer FPositionDisabled = 0;
  TBookmark FLastBookmark;
  Integer FLastPosition = 0;
  TDataSetEdges FLastEdges;
  bool FPositionControlsOff = false;  // the outermost DisablePosition disabled the controls
  Integer FGridDisabled = 0;
  TBookmark FGridBookmark;
  Integer FGridPosition = 0;
  TDataSetEdges FGridEdges;
  bool FGridControlsOff = false;
  bool FDrawEnabled = false;
  TGridCoord FSelectedCell{-1, -1};  // the cell that was current before the last click
  bool FClickInMargin = false;       // the last click fell into a cell's image margin
  Integer FRecCount = 0;
  Integer FRecNumber = 0;
  Integer FRowNumber = 0;
  // The cell being painted (raw coordinates) and what the painting hooks may read about it.
  TGridCoord FPaintCell{-1, -1};
  bool FHighlight = false;
  TSelections FSelections;
  bool FNoColLine = false;  // the fill covers the place of the cell's column line
  bool FNoRowLine = false;  // ... of its row line
  bool FStyleFontColor = false;
  TCellLook FCellLook;
  bool FInUpdateListItems = false;
  bool FInUpdateSequence = false;
  bool FInUpdateTotals = false;
  // Decided once per calculation: no class or handler of the application takes part in its steps.
  bool FTotalsUnhooked = false;
  bool TotalsNothingHooked() const;
  std::vector<const TField*> FUnreadableNoted;  // fields NoteUnreadableValues told of
  std::unique_ptr<TCellPictures> FCellPictures;  // made by the first picture cell
  TVnTotalsPass* FTotalsPass = nullptr;  // the pass over the records under way (DBGridTotals.cpp)
  Integer FLoadedStyle = -1;
  String FLoadedStyleName;
  Integer FLoadedMarkerPPI = 0;
  bool FManagement = false;
  bool FExpandHeader = false;
  bool FConstructed = false;  // AfterConstruction finished
  bool FLayoutPending = false;
  // A column freed or moved outside a batch on the pack's own grid class: its layout waits for
  // the first read of the layout, the message loop or the window's creation, whichever is first.
  bool FLayoutOwed = false;
  // Runs the owed layout unless a batch or update is open (its end lays out).
  void EnsureLayout() const;
  // Reads through the base grid lay out what is owed as well.
  void SettleLayout() const override { EnsureLayout(); }
  // An event the application assigned that a layout may raise: each change must raise it.
  bool LayoutEventsAssigned() const;
  // At the last layout every column was stored and none stood under another: a column added
  // may be laid out alone (LayOutAddedColumn).
  bool FPlainColumns = false;
  // The columns the last layout laid out, and the columns added since (the last one of them).
  Integer FLaidOutColumns = 0;
  Integer FColumnsAdded = 0;
  TVnColumn* FAddedColumn = nullptr;
  // Fields a column or total let go of inside a layout batch or a batch of the columns: they keep
  // the grid's notification until the batch is over, and then lose it unless a column or total
  // uses them again, so that unbinding many columns costs one pass, not one per column.
  std::unordered_set<TComponent*> FReleasedFields;

 private:
  template <class T>
  void ChangeLook(T& field, T value) {
    if (field == value) return;
    field = value;
    LayoutChanged();
  }
  void ChangeColor(TColor& field, TColor value, TGridDrawingOption option, bool layout);
  void ReadColumns(TReader* reader);
  void WriteColumns(TWriter* writer);
  void ReadOrderFields(TReader* reader);
  void WriteOrderFields(TWriter* writer);
  void DestroyOwnedObjects() noexcept;
  void NormalizeExpansions();
  void NormalizeFixedCols();
  void BuildDefaultColumns();
  void FieldRemoved(TField* field);
  void CopyLookupResult(TVnColumn* column, TField* keyField);
  void ReloadEditorOf(TVnColumn* selected);
  void ApplyBaseOptions(TVnDBGridOptions& value);
  void DeriveFixedLines(TGridOptions& base, TVnDBGridOptions value);
  void ApplyFixedLines();
  void PostDeferredLayout();
  void CalcRowHeights();
  // The title row's height a column asks for.
  Integer TitleHeightNeed(TVnColumn* column);
  // The title row is as high as a layout would make it with this column's title beside it.
  bool TitleRowFits(TVnColumn* column);
  bool StretchColumns();
  void PlaceBottomRows();
  Integer TextHeightIn(TFont* font);
  // A client rectangle in left-to-right coordinates and back (the same for a left-to-right grid).
  TRect MirroredTitleRect(const TRect& rect);
  // Record filtering and cell search.
  bool NeedsOwnFilter() const;
  bool FilterSearchRecord(TDataSet* dataSet);
  bool SearchCellMatches(Integer index, const TVnSearchMatcher& matcher);
  Integer SearchForward(bool fromStart, bool currentColOnly, const TVnSearchMatcher& matcher);
  Integer SearchBackward(bool fromEnd, bool currentColOnly, const TVnSearchMatcher& matcher);
  // SearchCell; with wrapAround a forward search from the current cell that finds nothing goes
  // on from the first record on the same reading of the columns, and wrapped says it did.
  bool SearchCellFrom(TVnSearchMode searchMode, const String& searchText, TVnSearchOptions searchOptions,
                      bool wrapAround, bool& wrapped);

  // ---- Hints and tool tips ----
 public:
  // Fires OnCellHint; a handler that raises leaves an empty hint and no error.
  virtual void CellHint(TVnColumn* column, Integer index, THintCell hintCell, String& hintStr);
  // Shows a hint that is to show through the grid's CustomHint (title|description|image), once
  // per cell, and keeps the standard window hidden; always true.
  bool ShowCustomHint(TCMHintShow& message);
  // The pause of the hint being prepared: 0 standard, 1 short (tool tips), 2 normal.
  Integer HintPauseKind() const { return FHintPause; }

 protected:
  VCL_MESSAGE(CM_HINTSHOW, CMHintShow, TCMHintShow)
  VCL_MESSAGE(CM_HINTSHOWPAUSE, CMHintShowPause, TCMHintShowPause)

 private:
  TRect HintCursorRect(Integer aCol, Integer aRow);
  TVnColumn* HintColumn(Integer aCol) const;
  String HintCellText(TVnColumn* column, Integer dataRow, Integer& imageLevel);
  void TitleHint(THintInfo& info, TGridCoord cell, LRESULT& result);
  void DataHint(THintInfo& info, TGridCoord cell, LRESULT& result);
  void DataToolTip(THintInfo& info, TGridCoord cell, LRESULT& result, bool& passOn);
  void TotalToolTip(THintInfo& info, TGridCoord cell, LRESULT& result, bool& passOn);
  // How a tool tip's text is laid over the text rectangle of its cell.
  struct TToolTipPlace {
    TRect TextRect;      // where the cell shows its text, client coordinates
    TAlignment Alignment;  // as shown (mirrored for a right-to-left column)
    TAlignment OwnAlignment;  // as set: the fit test's margins go by it
    TVAlignment VAlignment;
    Integer Margin;      // room between the cell's edge and its text
    Integer LeftShift;   // a fixed-width tip reaches this far left (over a total's image)
  };
  // Measures the tip, puts it over the text and answers in result whether the text was cut (0:
  // show) unless hoAlwaysShowToolTips shows it anyway.
  void PlaceToolTip(THintInfo& info, const String& text, Integer maxWidth, const TToolTipPlace& place,
                    LRESULT& result);
  // Hands a title, data or total hint text to the hint window; shown: its hint option is on.
  void SetCellHintText(THintInfo& info, const String& text, bool shown, LRESULT& result);
  Integer FHintPause = 0;
  TRect FCustomRect;

  // ---- Window messages, focus and input method; border; drop-downs and the popup editor ----
 public:
  // The input method of the selected column (its own where it stores one, else the grid's
  // original) on the grid and on a grid editor; UpdateIme also switches the window's.
  void SetIme();
  void UpdateIme();
  // With Ctl3DAuto, Ctl3D follows the theme; otherwise a flat single border is recreated when
  // asked.
  void UpdateBorder(bool recreate);
  // The popup menu a right click at the client point chooses (nil: none); endsHere: the click
  // goes no further than the grid (a menu was chosen, or it fell on a title row).
  TPopupMenu* RightClickMenu(Integer x, Integer y, bool& endsHere);
  // Actions go to the data link (the control's own handling is not asked).
  bool ExecuteAction(TBasicAction* action);
  bool UpdateAction(TBasicAction* action);

  // Drop-downs below a title (title true) or the current row's cell; column nil stands for the
  // filler (title) or the indicator cell. Each answers whether something opened.
  virtual bool DropDownForm(TVnColumn* column, bool title);
  virtual bool DropDownList(TVnColumn* column, bool title);
  // popupMenu nil: the title's or cell's own drop-down menu (the filler's or indicator's).
  virtual bool DropDownMenu(TVnColumn* column, bool title, TPopupMenu* popupMenu = nullptr);
  // Where a drop-down opens: the bottom-left (right-to-left: bottom-right) corner of the place,
  // below its line, in screen coordinates; and the place itself in client coordinates.
  TPoint DropDownPoint(TVnColumn* column, bool title);
  TRect DropDownRect(TVnColumn* column, bool title);
  // HotButtons, with hbAuto resolved by the fixed style.
  virtual THotButtons HotButtonsStyle();
  // Shows the nested dataset of a dataset-field column in a floating grid owned by this grid
  // (the one showing it already, when there is one). left, top: screen coordinates; NoCoordinate
  // takes the current cell's.
  static constexpr Integer NoCoordinate = -2147483647 - 1;
  virtual void ShowPopupEditor(TVnColumn* column, Integer left = NoCoordinate, Integer top = NoCoordinate);
  // The popup-editor grid showing that nested dataset (nil: none).
  TVnCustomDBGrid* FindPopupEditor(TDataSet* nestedDataSet);

 protected:
  // A right button release chooses the grid's own menus (RightClickMenu) before the context menu.
  void DefaultHandler(TMessage& message) override;
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged, TMessage)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
  VCL_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged, TMessage)
  VCL_MESSAGE(CM_EXIT, CMExit, TCMExit)
  VCL_MESSAGE(CM_DESIGNHITTEST, CMDesignHitTest, TCMDesignHitTest)
  VCL_MESSAGE(CM_BIDIMODECHANGED, CMBiDiModeChanged, TMessage)
  VCL_MESSAGE(CM_MOUSEWHEEL, CMMouseWheel, TCMMouseWheel)
  VCL_MESSAGE(WM_MOVE, WMMove, TWMMove)
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_PAINT, WMPaint, TWMPaint)
  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus, TWMSetFocus)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus, TWMKillFocus)
  VCL_MESSAGE(WM_CANCELMODE, WMCancelMode, TWMCancelMode)
  VCL_MESSAGE(WM_SETCURSOR, WMSetCursor, TWMSetCursor)
  VCL_MESSAGE(WM_NCCALCSIZE, WMNCCalcSize, TWMNCCalcSize)
  VCL_MESSAGE(WM_NCPAINT, WMNCPaint, TWMNCPaint)
  VCL_MESSAGE(WM_IME_STARTCOMPOSITION, WMIMEStartComp, TMessage)
  VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMLButtonDown)
  VCL_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown, TWMRButtonDown)

 private:
  // The border width the search panel keeps inside: 0 without a border, else 1, or 2 in 3-D.
  Integer SearchPanelBorder() const;
  // The common frame of the drop-downs: cancel mode, the editor hidden for a title, the editor
  // back afterwards (also after an error).
  bool RunDropDown(bool title, const std::function<bool()>& open);
  void CopyLookToPopupEditor(TVnCustomDBGrid* editor);
};

class TVnDBGrid : public TVnCustomDBGrid {
  VCL_CLASS(TVnDBGrid, TVnCustomDBGrid)
 public:
  explicit TVnDBGrid(TComponent* owner) : TVnCustomDBGrid(owner) {}
  TVnCustomDBGrid* GetManageGrid() const { return FManageGrid; }
};

}  // namespace VnDBGrids
