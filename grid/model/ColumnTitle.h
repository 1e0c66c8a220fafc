// Unit VnDBGrids: the title of a column (caption, multi-level header, sort marker, title
// button and menus) and the column's print settings.
//
// Sort markers: the grid's sort order is its column collection's order list. A title's Marker
// gives the direction and its MarkerIndex the marker image: even ascending, odd descending,
// negative out of the order. The marker setters run inside the grid's order-update bracket, so
// a changed order is applied once, when the outermost bracket ends.
#pragma once
#include "grid/model/ColumnTypes.h"
#include "platform/gfx/Graphics.h"
#include "platform/rtl/Component.h"

namespace vcl {
class TPopupMenu;
}

namespace VnDBGrids {
using namespace vcl;

class TVnColumn;

class TVnColumnTitle : public TPersistent {
  VCL_CLASS(TVnColumnTitle, TPersistent)
 public:
  using TCtorArgs = std::tuple<TVnColumn*>;

  explicit TVnColumnTitle(TVnColumn* column);
  ~TVnColumnTitle() override;

  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;
  virtual void RestoreDefaults();

  TVnColumn* Column() const { return FColumn; }

  // ---- Values with a default (recorded in the column's AssignedValues) ----
  TAlignment Alignment();
  void SetAlignment(TAlignment value);
  TColor Color();
  void SetColor(TColor value);
  String Caption();
  virtual void SetCaption(const String& value);
  TFont* Font();
  void SetFont(TFont* value);
  void RefreshDefaultFont();

  TAlignment DefaultAlignment() const { return taLeftJustify; }
  TColor DefaultColor();
  TFont* DefaultFont();
  String DefaultCaption();

  // ---- Header levels ----
  // The own header, or with the grid's header expansion the ancestors' captions above it.
  String Header();
  // The header text set on this title, without the levels ExpandHeader adds: what is stored.
  const String& OwnHeader() const { return FHeader; }
  void SetHeader(const String& value);
  const String& HeaderHint() const { return FHeaderHint; }
  void SetHeaderHint(const String& value) { FHeaderHint = value; }
  Integer HeaderRowCount();
  String GetHeaderRows(Integer index);
  String HeaderRows(Integer index) { return GetHeaderRows(index); }
  String GetHeaderHintRows(Integer index);
  String HeaderHintRows(Integer index) { return GetHeaderHintRows(index); }
  // The neighbouring column that shares this title's header cells down to level index.
  TVnColumn* HeaderLeft(Integer index);
  TVnColumn* HeaderRight(Integer index);

  // ---- Sort marker ----
  TMarker Marker() const { return FMarker; }
  void SetMarker(TMarker value);
  Integer MarkerIndex() const { return FMarkerIndex; }
  void SetMarkerIndex(Integer value);
  Integer OrderIndex() const;
  void SetOrderIndex(Integer value);
  // One click on the title's marker; newOrder starts a new order (no Ctrl).
  void ToggleMarker(bool newOrder);

  // ---- Plain settings ----
  bool AutoFilter() const { return FAutoFilter; }
  void SetAutoFilter(bool value);
  TFilterStyles AutoFilters() const { return FAutoFilters; }
  void SetAutoFilters(TFilterStyles value);
  void SwitchAutoFilters(TFilterStyles part, bool state);
  bool AutoToggle() const { return FAutoToggle; }
  void SetAutoToggle(bool value) { FAutoToggle = value; }
  bool Button() const { return FButton; }
  void SetButton(bool value);
  TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TPopupMenu* value);
  bool Ellipsis() const { return FEllipsis; }
  void SetEllipsis(bool value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& value) { FHint = value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* value);
  TVAlignment VAlignment() const { return FVAlignment; }
  void SetVAlignment(TVAlignment value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);

 protected:
  bool IsAlignmentStored();
  bool IsColorStored();
  bool IsCaptionStored();
  bool IsFontStored() const;

 private:
  void FontChanged(TObject* sender);
  void CopyDefaultFont();
  // A change of the column, or of all columns while the column is expanded.
  void Changed();
  TVnColumn* HeaderNeighbour(Integer index, Integer step);

  TVnColumn* FColumn;
  String FCaption;
  TFont* FFont = nullptr;
  TColor FColor = clBtnFace;
  TAlignment FAlignment = taLeftJustify;
  bool FButton = true;
  bool FEllipsis = true;
  TMarker FMarker = tmNone;
  String FHeader;
  bool FWordWrap = true;
  TVAlignment FVAlignment = tvCenter;
  String FHint;
  String FHeaderHint;
  Integer FImageIndex = -1;
  Integer FMarkerIndex = -1;
  bool FAutoToggle = true;
  bool FAutoFilter = true;
  TFilterStyles FAutoFilters{fsFilterList, fsFilterForm};
  TPopupMenu* FPopupMenu = nullptr;
  TPopupMenu* FDropDownMenu = nullptr;
};

// The column's print settings; the column chooser and the setting lines read Visible.
class TVnColumnReport : public TPersistent {
  VCL_CLASS(TVnColumnReport, TPersistent)
 public:
  using TCtorArgs = std::tuple<TVnColumn*>;

  explicit TVnColumnReport(TVnColumn* column) : FColumn(column) {}

  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;
  virtual void RestoreDefaults();
  // The column shows and is printed.
  bool IsPrinted();

  TVnColumn* Column() const { return FColumn; }
  bool AutoHeight() const { return FAutoHeight; }
  void SetAutoHeight(bool value) { FAutoHeight = value; }
  TDialogOptions DialogOptions() const { return FDialogOptions; }
  void SetDialogOptions(TDialogOptions value) { FDialogOptions = value; }
  const String& TotalMask() const { return FTotalMask; }
  void SetTotalMask(const String& value) { FTotalMask = value; }
  const String& TotalText() const { return FTotalText; }
  void SetTotalText(const String& value) { FTotalText = value; }
  TTotalType TotalType() const { return FTotalType; }
  void SetTotalType(TTotalType value) { FTotalType = value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool value) { FVisible = value; }

 private:
  TVnColumn* FColumn;
  bool FVisible = true;
  TTotalType FTotalType = ttNone;
  String FTotalText;
  String FTotalMask;
  bool FAutoHeight = false;
  TDialogOptions FDialogOptions{doShowColumn, doItemEnabled};
};

}  // namespace VnDBGrids
