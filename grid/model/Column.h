// Unit VnDBGrids: TVnColumn, one column of the data-aware grid. It binds a dataset field by
// name and carries every per-column setting. Values such as colour, font, alignment,
// read-only state, input method and width come from the bound field or the grid until the
// column gets its own (recorded in AssignedValues); only own values that differ from the
// default go to form files.
//
// Two kinds of column: a stored column (made by Columns.Add, by code or the designer) keeps its
// own settings; a default column (made while the columns follow the dataset's fields) writes
// some settings through to its field and goes back to its defaults when it is bound to another
// field.
#pragma once
#include "grid/model/ColumnTypes.h"
#include "platform/db/DBTypes.h"
#include "platform/gfx/Graphics.h"
#include "platform/rtl/Collections.h"
#include "platform/rtl/StringList.h"
#include "platform/stdctrls/Edit.h"
#include "platform/ui/ControlTypes.h"

namespace vcl {
class TCustomImageList;
class TDataSet;
class TField;
class TPopupMenu;
}  // namespace vcl

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;
class TVnDBGridColumns;
class TVnColumnTitle;
class TVnColumnReport;
class TVnColumnTotal;
class TVnColumnTotalValue;
class TVnColumnTotalHeader;
class TVnColumnTotalValues;
class TVnColumnTotalFields;
class TVnColumnTotalFooter;
class TVnLookupTexts;

class TVnColumn : public TCollectionItem {
  VCL_CLASS(TVnColumn, TCollectionItem)
 public:
  explicit TVnColumn(TCollection* collection);
  ~TVnColumn() override;
  // Builds the owned objects through the factories (a descendant's are honoured) and the
  // defaults, inside the grid's layout bracket.
  void AfterConstruction() override;
  void BeforeDestruction() override;

  // From another column: its own values, title, lists, lookup and totals, inside one update of
  // this column's collection. Anything else goes to the inherited copy.
  void Assign(TPersistent* source) override;
  // Clears the own values back to the defaults of the field and the grid.
  virtual void RestoreDefaults();

  // ---- Owners ----
  // The grid of the collection, nil outside a grid's columns.
  TVnCustomDBGrid* Grid() const;
  TVnDBGridColumns* GridColumns() const;

  // ---- Field binding ----
  // Binds the field named FieldName on first use once the dataset is open or has persistent
  // fields; nil while there is none.
  TField* Field();
  virtual void SetField(TField* value);
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& value);
  bool Stored() const { return FStored; }
  // The column is one of its grid's columns, not a scratch copy read from a stream: only such
  // columns bind fields, have the grid hear of them and pass their changes to a managed grid.
  bool BelongsToGrid() const;
  TVnColumnValues AssignedValues() const { return FAssignedValues; }

  // ---- Texts ----
  String DisplayText();
  String EditText();
  void SetEditText(const String& value);

  // ---- Values with a default ----
  TAlignment Alignment();
  virtual void SetAlignment(TAlignment value);
  TColor Color();
  void SetColor(TColor value);
  TFont* Font();
  void SetFont(TFont* value);
  TImeMode ImeMode();
  virtual void SetImeMode(TImeMode value);
  TImeName ImeName();
  virtual void SetImeName(const TImeName& value);
  bool ReadOnly();
  virtual void SetReadOnly(bool value);
  // Copies the default font into the own one unless the column has its own font.
  void RefreshDefaultFont();

  TAlignment DefaultAlignment();
  TColor DefaultColor();
  TFont* DefaultFont();
  TImeMode DefaultImeMode();
  TImeName DefaultImeName();
  bool DefaultReadOnly();
  Integer DefaultWidth();

  // ---- Widths ----
  // The width of a showing column (or while written): own or default; minus the column line
  // width for a column that does not show.
  Integer Width();
  virtual void SetWidth(Integer value);
  // The width stretching starts from while the grid stretches, else the true width.
  Integer WidthBase();
  void SetWidthBase(Integer value);
  Integer WidthMin() const { return FWidthMin; }
  void SetWidthMin(Integer value);
  Integer WidthMax() const { return FWidthMax; }
  void SetWidthMax(Integer value);
  Integer TrueWidth();
  Integer DesignedWidth();
  Integer BaseWidth() const { return FBaseWidth; }
  void SetBaseWidth(Integer value) { FBaseWidth = value; }
  Byte LockWidth() const { return FLockWidth; }
  void SetLockWidth(Byte value) { FLockWidth = value; }

  // ---- Column trees ----
  bool Visible();
  void SetVisible(bool value);
  bool Visibility() const { return FVisible; }
  bool Expanded();
  void SetExpanded(bool value);
  bool Expandable();
  bool Showing();
  Integer ExpandIndex();
  Integer ExpandWidth();
  Integer Depth();
  TVnColumn* ParentColumn() const { return FParentColumn; }
  void SetParentColumn(TVnColumn* value) { FParentColumn = value; }
  TVnColumn* GetParentColumn(Integer index);
  Integer ExpandCols() const { return FExpandCols; }
  void SetExpandCols(Integer value);

  // ---- Title buttons ----
  // An expandable column whose expand style is automatic shows an expand button.
  bool HasExpandableButton();
  bool HasDropDownButton();
  // The grid's and the title's automatic filters show a filter button over a filterable field.
  bool HasAutoFilterButton();
  bool HasFilterButton();
  // Any of the three buttons.
  bool HasExpandButton();
  // Moves the column (and the managed grid's column at the same index) to toIndex.
  void MoveTo(Integer toIndex);
  // Copies expansion, visibility and width to the managed grid's column at the same index.
  void Synchronize();
  void SetIndex(Integer value) override;

  // ---- Lookup ----
  TVnLookupColumn LookupColumn();
  bool LookupActive() { return LookupColumn() != lcNotDefined; }
  TDataSet* LookupDataSet();
  void SetLookupDataSet(TDataSet* value);
  String KeyField();
  void SetKeyField(const String& value);
  String LookupKeyField();
  void SetLookupKeyField(const String& value);
  const String& LookupParentField() const { return FLookupParentField; }
  void SetLookupParentField(const String& value);
  String LookupResultField();
  void SetLookupResultField(const String& value);
  const String& LookupTreeViewField() const { return FLookupTreeViewField; }
  void SetLookupTreeViewField(const String& value);
  String LookupListFields();
  void SetLookupListFields(const String& value);
  const String& LookupListTitles() const { return FLookupListTitles; }
  void SetLookupListTitles(const String& value) { FLookupListTitles = value; }
  const String& LookupListWidths() const { return FLookupListWidths; }
  void SetLookupListWidths(const String& value) { FLookupListWidths = value; }
  // The field the default alignment and width measure: the lookup dataset's result field of a
  // lookup-value column, else the bound field.
  TField* MeasuredField();
  bool CalendarActive();
  bool MultiSelectList() { return GetMultiSelectList(); }

  // ---- Lists ----
  TStrings* PickList();
  void SetPickList(TStrings* value);
  TStrings* PickText();
  void SetPickText(TStrings* value);
  const String& PickTextFormat() const { return FPickTextFormat; }
  void SetPickTextFormat(const String& value);
  TVnPickOptions PickOptions() const { return FPickOptions; }
  void SetPickOptions(TVnPickOptions value);
  TVnListOptions ListOptions() const { return FListOptions; }
  void SetListOptions(TVnListOptions value);
  void SwitchListOptions(TVnListOptions options, bool state);
  TStrings* FilterList();
  void SetFilterList(TStrings* value);
  TStrings* FilterData();
  void SetFilterData(TStrings* value);
  const String& FilterText() const { return FFilterText; }
  void SetFilterText(const String& value);
  // The column carries a filter (a filter list or a filter text).
  bool Filtered();

  // ---- Pick lists, multi-value cells and lookup texts ----
  bool PickListActive() const { return FPickList && FPickList->Count() > 0; }
  bool PickTextActive() const {
    return FPickOptions.Contains(poSelectPickText) && FPickText && FPickText->Count() > 0;
  }
  // The texts the cells show for the pick list, and the list the drop-down offers.
  TStrings* PickData();
  TStrings* PickDataList();
  bool PickDataActive();
  // The position of the current cell's value in the offered list; -1 when it has none.
  Integer PickIndex();
  // Pick text and value at listIndex through PickTextFormat (or DefPickTextFormat).
  String FormatPickText(Integer listIndex);
  void UpdatePickData();
  // Fill the pick list (and the pick texts) from a dataset's distinct values; nil for
  // pickListField means the column's field.
  void LoadPickList(TField* pickListField, bool sorted);
  void LoadPickText(TField* pickListField, TField* pickTextField, bool sorted);
  void SwitchPickOptions(TVnPickOptions options, bool state);
  String Delimiter() { return GetDelimiter(); }
  virtual String GetDelimiter();
  // The shown text of a cell: a multi-value cell may show its first item only.
  virtual String FormatText(const String& text);
  // The lookup dataset's result text for a key (lookup-value columns); false when no record
  // has that key. Never moves or posts the lookup dataset.
  bool FindLookupText(const String& key, TTextKind kind, String& text);
  // The same for a whole-number key (the text of its digits), without a key text made: text
  // points into the column's cache of texts, or to buffer.
  bool FindLookupNumberText(Int64 key, TTextKind kind, const String*& text, String& buffer);

  // ---- Measures and total rows ----
  // The width that fits the texts of the buffered rows (and the title), unclamped.
  Integer OptimalWidth();
  // The total object shown in total row `index` (counted from the first total row); nil for none.
  TVnColumnTotal* GetTotalRows(Integer index);
  TVnColumnTotal* TotalRows(Integer index) { return GetTotalRows(index); }
  // The same when it is a header, value or footer total; nil for the fields total.
  TVnColumnTotalValue* GetTotalValueRows(Integer index);
  TVnColumnTotalValue* TotalValueRows(Integer index) { return GetTotalValueRows(index); }

  // ---- Plain settings ----
  bool AutoNumber() const { return FAutoNumber; }
  void SetAutoNumber(bool value);
  TVnColumnButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TVnColumnButtonStyle value);
  TCalendarDepth CalendarDepth() const { return FCalendarDepth; }
  void SetCalendarDepth(TCalendarDepth value) { FCalendarDepth = value; }
  TEditCharCase CharCase() const { return FCharCase; }
  // Read when the editor is set up: a change needs no repaint.
  void SetCharCase(TEditCharCase value) { FCharCase = value; }
  bool CheckBox() const { return FCheckBox; }
  void SetCheckBox(bool value);
  TCheckBoxKind CheckBoxKind() const { return FCheckBoxKind; }
  void SetCheckBoxKind(TCheckBoxKind value);
  TCheckBoxStyle CheckBoxStyle() const { return FCheckBoxStyle; }
  void SetCheckBoxStyle(TCheckBoxStyle value);
  bool CheckBoxThemed() const { return FCheckBoxThemed; }
  void SetCheckBoxThemed(bool value);
  TCheckBoxToggle CheckBoxToggle() const { return FCheckBoxToggle; }
  void SetCheckBoxToggle(TCheckBoxToggle value) { FCheckBoxToggle = value; }
  const String& CheckBoxValues() const { return FCheckBoxValues; }
  void SetCheckBoxValues(const String& value);
  static String DefaultCheckBoxValues();
  Char DelimiterChar() const { return FDelimiterChar; }
  void SetDelimiterChar(Char value);
  bool DelimiterLine() const { return FDelimiterLine; }
  void SetDelimiterLine(bool value);
  const String& DelimiterText() const { return FDelimiterText; }
  void SetDelimiterText(const String& value);
  TDialogOptions DialogOptions() const { return FDialogOptions; }
  void SetDialogOptions(TDialogOptions value) { FDialogOptions = value; }
  TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TPopupMenu* value);
  Integer DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(Integer value);
  Integer DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(Integer value);
  bool EditMemo() const { return FEditMemo; }
  void SetEditMemo(bool value) { FEditMemo = value; }
  const String& EditorHint() const { return FEditorHint; }
  void SetEditorHint(const String& value) { FEditorHint = value; }
  bool Ellipsis() const { return FEllipsis; }
  void SetEllipsis(bool value);
  bool ExpandBox() const { return FExpandBox; }
  void SetExpandBox(bool value);
  TExpandBoxSize ExpandBoxSize() const { return FExpandBoxSize; }
  void SetExpandBoxSize(TExpandBoxSize value);
  bool ExpandBoxThemed() const { return FExpandBoxThemed; }
  void SetExpandBoxThemed(bool value);
  TExpandBoxToggle ExpandBoxToggle() const { return FExpandBoxToggle; }
  void SetExpandBoxToggle(TExpandBoxToggle value) { FExpandBoxToggle = value; }
  bool ExpandBoxTree() const { return FExpandBoxTree; }
  void SetExpandBoxTree(bool value);
  TVnColumnExpandStyle ExpandStyle() const { return FExpandStyle; }
  void SetExpandStyle(TVnColumnExpandStyle value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& value) { FHint = value; }
  TImageDraw ImageDraw() const { return FImageDraw; }
  void SetImageDraw(TImageDraw value);
  Integer ImageMargin() const { return FImageMargin; }
  void SetImageMargin(Integer value);
  Integer ImageOffsetX() const { return FImageOffsetX; }
  void SetImageOffsetX(Integer value);
  Integer ImageOffsetY() const { return FImageOffsetY; }
  void SetImageOffsetY(Integer value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  TMultiSelectText MultiSelectText() const { return FMultiSelectText; }
  void SetMultiSelectText(TMultiSelectText value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* value);
  bool QuickDraw() const { return FQuickDraw; }
  void SetQuickDraw(bool value);
  bool ShowBlob() const { return FShowBlob; }
  void SetShowBlob(bool value);
  bool ShowEdit() const { return FShowEdit; }
  void SetShowEdit(bool value);
  bool SuppressRTL() const { return FSuppressRTL; }
  void SetSuppressRTL(bool value);
  bool ToolTips() const { return FToolTips; }
  void SetToolTips(bool value);
  TToolTipsWidth ToolTipsWidth() const { return FToolTipsWidth; }
  void SetToolTipsWidth(TToolTipsWidth value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  TColor TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(TColor value);
  TVAlignment VAlignment() const { return FVAlignment; }
  void SetVAlignment(TVAlignment value);
  bool Wallpaper() const { return FWallpaper; }
  void SetWallpaper(bool value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);

  // ---- Owned objects ----
  TVnColumnTitle* Title() const { return FTitle; }
  void SetTitle(TVnColumnTitle* value);
  TVnColumnReport* Report() const { return FReport; }
  void SetReport(TVnColumnReport* value);
  TVnColumnTotalHeader* TotalHeader() const { return FTotalHeader; }
  void SetTotalHeader(TVnColumnTotalHeader* value);
  TVnColumnTotalValues* TotalValues() const { return FTotalValues; }
  void SetTotalValues(TVnColumnTotalValues* value);
  TVnColumnTotalFields* TotalFields() const { return FTotalFields; }
  void SetTotalFields(TVnColumnTotalFields* value);
  TVnColumnTotalFooter* TotalFooter() const { return FTotalFooter; }
  void SetTotalFooter(TVnColumnTotalFooter* value);

  // ---- Boxes and pictures of the current cell (the grid's current or painted record) ----
  // The cell holds the true text of CheckBoxValues (checked) or its false text; for the select
  // column without a field, whether the row's selection equals checked.
  bool IsCheckBoxValue(bool checked);
  // The frame of the cell's box in the grid's strip: state (0 off, 1 on, 2 neither) + 3 x kind.
  Integer GetCheckBoxImageIndex();
  // A new picture of the cell's check box for the caller to free; nil without a grid or while
  // the grid's dataset is empty.
  TBitmap* GetCheckBoxImage();
  // The themed drawing state of the painted cell's box: 0 normal, 1 hot, 2 pressed, 3 disabled.
  Integer CheckBoxDrawState(TVnCustomDBGrid* grid) const;
  // Writes the other value of CheckBoxValues to the field, as far as the grid lets it change.
  void ToggleCheckBoxValue();
  virtual bool IsExpandableBox();
  virtual bool IsExpandedBox();
  Integer GetExpandBoxImageIndex();
  TBitmap* GetExpandBoxImage();
  // Fires the grid's cell expansion; the box shows open while it runs.
  virtual void ToggleExpandBox();
  // The tree level of the row, for a tree expand box of an active tree view; else 0.
  Integer GetImageLevel();
  Integer ImageLevel() { return GetImageLevel(); }
  // The box frame of a box column, else the image index the field's value names (-1: none).
  Integer GetImageIndex();
  Integer ImageIndex() { return GetImageIndex(); }
  // A new picture of image index of Images (a TImagesBitmap), nil when there is none.
  TBitmap* GetImage(Integer index);
  // The picture of a graphic field: a new graphic decoded from its blob, also given in graphic
  // (the caller frees it); or the field itself where the field gives its picture (Assign): the
  // pack's graphic field, a plain bitmap, bytes of no known kind. Nil without a graphic field.
  TPersistent* GetGraphicImage(TGraphic*& graphic);
  // The grid mirrors this column's alignment for right-to-left reading (false without a grid).
  bool UseRightToLeftAlignment();

  // ---- Questions of the grid ----
  // The in-place editor may open on this column.
  virtual bool CanEditShow();
  // Mouse presses on the cell are tracked (check boxes).
  virtual bool CanCellTrack();
  // The cells of this total are repainted; nil lays the grid out again.
  virtual void TotalChanged(TVnColumnTotal* total);
  // The column's filter changed (also the change event of FilterList).
  virtual void FilterChanged();
  // A change of this column (allColumns false) or of all columns, unless an update is open.
  void ColumnChanged(bool allColumns) { Changed(allColumns); }

 protected:
  String GetDisplayName() override;

  virtual TVnColumnReport* CreateReport();
  virtual TVnColumnTitle* CreateTitle();
  virtual TVnColumnTotalFields* CreateTotalFields();
  virtual TVnColumnTotalFooter* CreateTotalFooter();
  virtual TVnColumnTotalHeader* CreateTotalHeader();
  virtual TVnColumnTotalValues* CreateTotalValues();
  virtual bool GetMultiSelectList();

  bool IsAlignmentStored();
  bool IsColorStored();
  bool IsFontStored() const { return FAssignedValues.Contains(cvFont); }
  bool IsImeModeStored();
  bool IsImeNameStored();
  bool IsReadOnlyStored();
  bool IsWidthStored();
  bool IsCheckBoxValuesStored() const;
  bool IsLookupDataSetStored() const { return FLookupDataSet != nullptr; }
  bool IsKeyFieldStored() const { return !FKeyField.empty(); }
  bool IsLookupKeyFieldStored() const { return !FLookupKeyField.empty(); }
  bool IsLookupListFieldsStored() const { return !FLookupListFields.empty(); }
  bool IsLookupResultFieldStored() const { return !FLookupResultField.empty(); }
  bool IsTotalValuesStored() const;

 private:
  friend class TVnDBGridColumns;
  friend class TVnCustomDBGrid;
  friend class TVnColumnTitle;

  void FontChanged(TObject* sender);
  // The cache of the lookup texts, the lookup dataset opened; nil without a lookup dataset.
  TVnLookupTexts* LookupTexts();
  void FilterListChanged(TObject* sender) { FilterChanged(); }
  // Copies the default font into the own font without marking it as the column's own.
  void CopyDefaultFont();
  // The grid is reading (writing) its form file or the columns their stream.
  bool GridReading() const;
  bool GridWriting() const;
  // Ends a notification of the grid about a field the column lets go.
  void ReleaseFieldNotification(TField* field);
  // Reapplies the settings of construction steps that RestoreDefaults shares with it.
  void ResetPlainSettings();
  void ExpandedChanged(bool value);
  // Moves a stored column with its subtree.
  void MoveStoredColumn(Integer value);

  TField* FField = nullptr;
  String FFieldName;
  TColor FColor = clWindow;
  Integer FWidth = 0;
  TVnColumnTitle* FTitle = nullptr;
  TFont* FFont = nullptr;
  TImeMode FImeMode = imDontCare;
  TImeName FImeName;
  TStrings* FPickList = nullptr;
  TPopupMenu* FPopupMenu = nullptr;
  Integer FDropDownRows = 0;
  TVnColumnButtonStyle FButtonStyle = cbsAuto;
  TAlignment FAlignment = taLeftJustify;
  bool FReadonly = false;
  TVnColumnValues FAssignedValues;
  bool FVisible = true;
  bool FExpanded = true;
  bool FStored = true;
  bool FEllipsis = true;
  bool FShowBlob = true;
  bool FShowEdit = true;
  bool FWordWrap = true;
  TVAlignment FVAlignment = tvCenter;
  TImageDraw FImageDraw = idCenter;
  bool FQuickDraw = true;
  bool FTransparent = false;
  bool FWallpaper = false;
  Integer FWidthMax = -1;
  Integer FWidthMin = -1;
  Integer FImageMargin = 0;
  Integer FImageOffsetX = 0;
  Integer FImageOffsetY = 0;
  bool FCheckBox = false;
  bool FCheckBoxThemed = false;
  String FCheckBoxValues;
  TCheckBoxToggle FCheckBoxToggle = ctOnCellClick;
  Integer FDesignedWidth = -1;
  Integer FBaseWidth = 64;
  Byte FLockWidth = 0;
  String FHint;
  String FEditorHint;
  bool FToolTips = true;
  TToolTipsWidth FToolTipsWidth = ttAutoWidth;
  TCustomImageList* FImages = nullptr;
  TColor FTransparentColor = clNone;
  TStrings* FPickText = nullptr;
  String FPickTextFormat;
  TStrings* FPickData = nullptr;
  TVnPickOptions FPickOptions{poSelectPickText, poAcceptPickList};
  TVnListOptions FListOptions{loAutoComplete,  loAutoCloseEditor,  loSelectNextValue,  loAllowClearValue,
                              loShowToday,     loAllowChangeOrder, loAllowColumnResize};
  bool FSuppressRTL = false;
  bool FAutoNumber = false;
  bool FEditMemo = true;
  TPopupMenu* FDropDownMenu = nullptr;
  Integer FDropDownWidth = 0;
  Integer FExpandCols = 0;
  TVnColumnExpandStyle FExpandStyle = cesAuto;
  TVnColumn* FParentColumn = nullptr;
  TDialogOptions FDialogOptions{doShowColumn, doItemEnabled};
  TCheckBoxStyle FCheckBoxStyle = cbAuto;
  TCheckBoxKind FCheckBoxKind = ckCheck;
  TDataSet* FLookupDataSet = nullptr;
  String FKeyField;
  String FLookupKeyField;
  String FLookupParentField;
  String FLookupResultField;
  String FLookupTreeViewField;
  String FLookupListFields;
  String FLookupListTitles;
  String FLookupListWidths;
  TVnColumnTotalHeader* FTotalHeader = nullptr;
  TVnColumnTotalValues* FTotalValues = nullptr;
  TVnColumnTotalFields* FTotalFields = nullptr;
  TVnColumnTotalFooter* FTotalFooter = nullptr;
  TEditCharCase FCharCase = ecNormal;
  TStrings* FFilterData = nullptr;
  TStrings* FFilterList = nullptr;
  String FFilterText;
  TCalendarDepth FCalendarDepth = cdDecade;
  bool FExpandBox = false;
  bool FExpandBoxTree = false;
  TExpandBoxSize FExpandBoxSize = ebLarge;
  bool FExpandBoxThemed = false;
  TExpandBoxToggle FExpandBoxToggle = etOnCellClick;
  TBookmark FExpandedRow;
  Char FDelimiterChar = ',';
  bool FDelimiterLine = false;
  String FDelimiterText;
  TMultiSelectText FMultiSelectText = mstEllipsis;
  TVnColumnReport* FReport = nullptr;

  // ---- Column lists ----
  void PickDataChanged(TObject* sender);
  void ReapplyLookupFields();
  // Announces a change of the column when the lists decide what is stored.
  void PickListsChanged();
  void ReapplyImageDraw();
  TVnLookupTexts* FLookupTexts = nullptr;
};

using TVnColumnClass = TClass;

}  // namespace VnDBGrids
