// The grid's construction and destruction, its factories and class-returning functions.
#include "grid/control/DBGrid.h"
#include "grid/control/GridStrips.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/GridGradient.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timers.h"

namespace VnDBGrids {

// Static, so one value is shared by every grid; it starts off.
bool TVnCustomDBGrid::FSystemStyleEnabled = false;

// Created on first use and shared by the whole program: the tool menu, in-place editor, filter
// form, filter list and search panel classes are read from here, and each stays empty until
// something installs it.
TGridClassHooks& GridClassHooks() {
  static TGridClassHooks hooks;
  return hooks;
}

// Plain defaults only: everything that may fail or that calls a factory is in AfterConstruction.
TVnCustomDBGrid::TVnCustomDBGrid(TComponent* owner) : TCustomGrid(owner) {
  inherited::SetDefaultDrawing(false);
  SetDoubleBuffered(true);
  TControl::SetParentCustomHint(false);
  // Under a Korean primary system language the grid options start from their own mask rather than
  // the class default.
  if (SysLocale.PriLangID == LangKorean) FOptions = TVnDBGridOptions::FromMask(DefaultOptionsKoreanMask);
  SetDesignOptionsBoost(TGridOptions{goRowSizing, goColSizing});
  SetVirtualView(true);
  inherited::SetScrollBars(ssHorizontal);
  // These are the base grid's options; the data grid's own options live apart in FOptions.
  inherited::SetOptions(TGridOptions{goVertLine, goHorzLine, goRowSizing, goColSizing, goColMoving, goEditing, goTabs});
}

// Runs once the whole object exists, so the virtual Create* factories called here reach a
// descendant's overrides, which they would not do from the constructor.
void TVnCustomDBGrid::AfterConstruction() {
  inherited::AfterConstruction();
  FColumns = CreateColumns();
  FFilterGrid = CreateFilter();
  FSearch = CreateSearch();
  FTreeView = CreateTreeView();
  inherited::SetRowCount(2);
  inherited::SetColCount(2);
  FDataLink = CreateDataLink();
  FTypedTextLink = TVnTypedTextLink::Create(this);
  SetColor(clWindow);
  SetParentColor(false);
  FTitleFont = TFont::Create();
  // The title font and the header font report their changes to the same handler.
  FTitleFont->OnChange = TNotifyEvent(this, &TVnCustomDBGrid::TitleFontChanged);
  SetSaveCellExtents(false);
  FBookmarks = TVnBookmarkList::Create(this);
  FHeaderFont = TFont::Create();
  FHeaderFont->OnChange = TNotifyEvent(this, &TVnCustomDBGrid::TitleFontChanged);
  FGridStyle = CreateGridStyle();
  FScrollProp = CreateScrollProp();
  FSettings = CreateSettings();
  FGradient = CreateGradient();
  FGradient->OnChange = TNotifyEvent(this, &TVnCustomDBGrid::GradientChanged);
  FTotals = CreateTotals();
  FSelectedCols = TVnColumnList::Create(this);
  // The first layout builds the marker list and the recoloured indicators (FLoadedStyle is -1).
  CreateImageStripList(FIndicators, "VNDBINDICATORS", CurrentPPI());
  CreateImageStripList(FCheckBoxes, "VNDBCHECKBOXES", CurrentPPI());
  CreateImageStripList(FExpandBoxes, "VNDBEXPANDBOXES", CurrentPPI());
  FLoadedStyle = -1;
  HideEditor();
  // Set last, so it is true only when every step above has finished without throwing.
  FConstructed = true;
}

namespace {
template <class T>
void FreeTimer(T*& timer) {
  // Frees the timer and leaves the pointer nil, so a later request makes a new one and a run of
  // pending timers finds nothing to do.
  vcl::FreeAndNil(timer);
}
}  // namespace

// Runs while the grid is whole. Every step is protected: a failure goes to the application's
// exception handler and destruction goes on.
void TVnCustomDBGrid::BeforeDestruction() {
  // Puts the component into its destroying state first; the selection handlers check that state
  // and stop reporting changes.
  Destroying();
  if (FDataLink && FFilterGrid) {
    try {
      ChangeDataSetFilter(Filtered(), Filter(), GetOnFilterRecord(), String());
    } catch (...) {
      if (Application) Application->HandleException(this);
    }
  }
  // The timers go before the layout is saved and the owned objects are freed, so no delayed
  // handler can fire on a grid being taken apart.
  FreeTimer(FScrollTimer);
  FreeTimer(FUpdateTimer);
  FreeTimer(FTotalsTimer);
  FreeTimer(FSelectTimer);
  FreeTimer(FLoaderTimer);
  // The layout is saved only by active settings, and only when the columns were customized or a
  // dataset is open.
  if (FSettings && FSettings->Active() && FColumns && FDataLink &&
      (FColumns->State() == csCustomized || FDataLink->Active())) {
    try {
      FSettings->AutoSaveLayout();
    } catch (...) {
      if (Application) Application->HandleException(this);
    }
  }
  vcl::FreeAndNil(FCurrentCol);
  vcl::FreeAndNil(FCurrentRow);
  vcl::FreeAndNil(FDataRows);
  // These are only cleared, not freed: the grid does not free the objects they point to here.
  FCustomHint = nullptr;
  FIndicatorImages = nullptr;
  FTitleMarkers = nullptr;
  FTitleImages = nullptr;
  try {
    SetMasterGrid(nullptr);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
  DestroyOwnedObjects();
  inherited::BeforeDestruction();
}

// Each object is freed inside its own handler, so one failing destructor is reported and the rest
// are still freed; the tool menu may still be nil, since it is made only on demand.
void TVnCustomDBGrid::DestroyOwnedObjects() noexcept {
  auto release = [this](auto*& object) {
    try {
      vcl::FreeAndNil(object);
    } catch (...) {
      if (Application) Application->HandleException(this);
    }
  };
  release(FToolMenu);
  release(FSelectedCols);
  release(FTotals);
  release(FGradient);
  release(FSettings);
  release(FScrollProp);
  release(FGridStyle);
  release(FCheckBoxes);
  release(FExpandBoxes);
  release(FHeaderFont);
  release(FMarkers);
  release(FTreeView);
  release(FSearch);
  release(FFilterGrid);
  release(FColumns);
  FVisibleColumns.clear();
  release(FTypedTextLink);
  release(FDataLink);
  release(FIndicators);
  release(FTitleFont);
  release(FBookmarks);
}

TVnCustomDBGrid::~TVnCustomDBGrid() = default;

// ---- Factories ----

TVnDBGridColumns* TVnCustomDBGrid::CreateColumns() {
  // The column class passed here decides which column objects the collection makes.
  return TVnDBGridColumns::Create(this, TVnColumn::StaticClass());
}
TVnGridDataLink* TVnCustomDBGrid::CreateDataLink() { return TVnGridDataLink::Create(this); }
TVnDBGridFilter* TVnCustomDBGrid::CreateFilter() { return TVnDBGridFilter::Create(this); }
TVnDBGridGradient* TVnCustomDBGrid::CreateGradient() { return TVnDBGridGradient::Create(this); }
TVnGridStyle* TVnCustomDBGrid::CreateGridStyle() { return TVnGridStyle::Create(this); }
TVnScrollProp* TVnCustomDBGrid::CreateScrollProp() { return TVnScrollProp::Create(this); }
TVnDBGridSearch* TVnCustomDBGrid::CreateSearch() { return TVnDBGridSearch::Create(this); }
TVnDBGridSettings* TVnCustomDBGrid::CreateSettings() { return TVnDBGridSettings::Create(this); }
TVnTotalDataLink* TVnCustomDBGrid::CreateTotalDataLink() { return TVnTotalDataLink::Create(this); }
TVnDBGridTotals* TVnCustomDBGrid::CreateTotals() { return TVnDBGridTotals::Create(this); }
TVnDBGridTreeView* TVnCustomDBGrid::CreateTreeView() { return TVnDBGridTreeView::Create(this); }

// The tool menu belongs to the grid tools; nil until they install its class.
TPopupMenu* TVnCustomDBGrid::CreateToolMenu() {
  TClass cls = GridClassHooks().ToolMenuClass;
  // A class that is missing or is not a popup menu gives nil; the menu that is made is owned by
  // the grid.
  if (!cls || !cls->InheritsFrom(TPopupMenu::StaticClass())) return nullptr;
  return cls->Create<TPopupMenu>(static_cast<TComponent*>(this));
}

TPopupMenu* TVnCustomDBGrid::GetToolMenu() {
  // Made on first request; while no class is installed, each request tries again and returns nil.
  if (!FToolMenu) FToolMenu = CreateToolMenu();
  return FToolMenu;
}

// The grid's in-place editor belongs to the editors; until they install its class the
// platform's editor serves.
TInplaceEdit* TVnCustomDBGrid::CreateEditor() {
  TClass cls = GridClassHooks().EditorClass;
  // Falls back to the base grid's editor when no class is installed or the installed one is not an
  // in-place editor.
  if (!cls || !cls->InheritsFrom(TInplaceEdit::StaticClass())) return inherited::CreateEditor();
  return cls->Create<TInplaceEdit>(static_cast<TComponent*>(this));
}

TVnDBGridFilterFormClass TVnCustomDBGrid::GetFilterFormClass() { return GridClassHooks().FilterFormClass; }
TVnDBGridFilterListClass TVnCustomDBGrid::GetFilterListClass() { return GridClassHooks().FilterListClass; }
TClass TVnCustomDBGrid::GetSearchPanelClass() { return GridClassHooks().SearchPanelClass; }

}  // namespace VnDBGrids
