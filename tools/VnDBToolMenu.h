// Unit VnDBToolMenu: TVnDBGridToolMenu, the grid's ready-made popup menu through which the end
// user reaches the grid's features: the dataset (open, refresh, close), the columns (choose,
// stretch, widths, keep and restore them in memory or a file), the automatic filter, multi-
// selection, the selected-row and striped-row looks, the tree view, and the layout (in memory,
// in a file, in the registry). The grid's sets ToolMenuItems, ToolMenuSubItems and
// ToolMenuSubItemsEx choose the items; each popup works out which are visible, enabled and
// checked. The unit installs the menu class in the grid's class hooks when it initializes.
//
// Files: column and filter files hold the setting lines as plain text; a settings file whose
// name ends in ".ini" (in any letter case) is an INI file in which the layout is the grid's own
// section, the other sections kept; any other settings file holds the layout lines as plain
// text. Plain lines are never written over a file that holds INI sections.
#pragma once
#include <functional>

#include "grid/VnDBGrids.h"
#include "platform/stdctrls/Menus.h"
#include "tools/VnDBLists.h"

namespace VnDBToolMenu {
using namespace vcl;
using VnDBGrids::TVnCustomDBGrid;
using VnDBGrids::TVnDBGrid;
using VnDBLists::TVnDBColumnsOptions;

// ---- Captions and dialog texts (read when used) ----
extern String SOpenMenuItemCaption, SRefreshMenuItemCaption, SShowColumnsMenuItemCaption, SColumnsMenuItemCaption,
    SColumnsShowMenuItemCaption, SColumnsStretchMenuItemCaption, SColumnsDefaultWidthMenuItemCaption,
    SColumnsOptimalWidthMenuItemCaption, SColumnsIncludeTitlesMenuItemCaption, SColumnsIncludeButtonsMenuItemCaption,
    SColumnsLoadMenuItemCaption, SColumnsSaveMenuItemCaption, SColumnsLoadFromFileMenuItemCaption,
    SColumnsSaveToFileMenuItemCaption, SShowAutoFilterMenuItemCaption, SAutoFilterMenuItemCaption,
    SAutoFilterActiveMenuItemCaption, SAutoFilterFilteredMenuItemCaption, SAutoFilterClearMenuItemCaption,
    SAutoFilterLoadMenuItemCaption, SAutoFilterSaveMenuItemCaption, SAutoFilterLoadFromFileMenuItemCaption,
    SAutoFilterSaveToFileMenuItemCaption, SShowMultiSelectMenuItemCaption, SMultiSelectMenuItemCaption,
    SMultiSelectActiveMenuItemCaption, SMultiSelectRowsMenuItemCaption, SMultiSelectColsMenuItemCaption,
    SMultiSelectCellsMenuItemCaption, SMultiSelectFixedMenuItemCaption, SSelectedRowMenuItemCaption,
    SStripedRowsMenuItemCaption, STreeViewMenuItemCaption, SSettingsMenuItemCaption,
    SSettingsLoadLayoutMenuItemCaption, SSettingsSaveLayoutMenuItemCaption, SSettingsLoadMenuItemCaption,
    SSettingsSaveMenuItemCaption, SSettingsEraseFromFileMenuItemCaption, SSettingsLoadFromFileMenuItemCaption,
    SSettingsSaveToFileMenuItemCaption, SSettingsEraseFromRegistryMenuItemCaption,
    SSettingsLoadFromRegistryMenuItemCaption, SSettingsSaveToRegistryMenuItemCaption, SCloseMenuItemCaption;
extern String SShowColumnsDialogTitle, SShowColumnsDialogButtonsTitles, SShowColumnsDialogColumnsTitle,
    SShowColumnsDialogSortedTitle, SColumnsDialogDefaultExt, SColumnsDialogFilterText, SFiltersDialogDefaultExt,
    SFiltersDialogFilterText, SSettingsDialogDefaultExt, SSettingsDialogFilterText, SEraseSettingsDialogTitle,
    SEraseSettingsDialogDefaultExt, SEraseSettingsDialogFilterText;
// What "Erase from File..." reports; %s: the section, then the file.
extern String SSettingsErasedText, SSettingsNotFoundText, SSettingsNotIniFileText;
// Raised instead of writing plain lines over an INI file; %s: the file.
extern String SIniFileNotPlainText;
// The options of the column chooser the menu opens.
extern TVnDBColumnsOptions ShowColumnsDialogOptions;
// The folder all file dialogs of all tool menus start in; the last confirmed file's folder.
extern String DialogInitialDir;

// True for a name whose extension is ".ini" in any letter case.
bool IsIniFileName(const String& fileName);

// The question before a record with changes not yet posted is left by closing.
extern String SSaveRecordChangesQuestion;
// Before closing what shows the dataset (the menu's Close, a form's close box): while its record
// holds changes not yet posted (an editor's text included), asks whether to keep them. Yes posts
// them, No cancels them; Cancel, or a post that fails (the user is shown why), answers false and
// leaves the record and its editors as they were. True at once without changes.
bool QueryRecordChanges(TDataSet* dataSet);

class TVnDBGridToolMenu : public TPopupMenu {
  VCL_CLASS(TVnDBGridToolMenu, TPopupMenu)
 public:
  explicit TVnDBGridToolMenu(TComponent* owner);
  ~TVnDBGridToolMenu() override;
  void AfterConstruction() override;

  TVnDBGrid* DBGrid() const { return FDBGrid; }
  // In-memory copies kept by the Save items (made on first use).
  TStrings* ColumnSettings();
  TStrings* FilterSettings();
  TStrings* LayoutSettings();
  // The last widths step computed optimal widths.
  bool OptimalColumns() const { return FOptimalColumns; }
  void SetOptimalColumns(bool value) { FOptimalColumns = value; }
  // Optimal widths leave room for a button.
  bool IncludeButtons() const { return FIncludeButtons; }
  void SetIncludeButtons(bool value) { FIncludeButtons = value; }

  // ---- The items ----
  TMenuItem* OpenMenuItem() const { return FOpenMenuItem; }
  TMenuItem* RefreshMenuItem() const { return FRefreshMenuItem; }
  TMenuItem* Break1MenuItem() const { return FBreak1MenuItem; }
  TMenuItem* ShowColumnsMenuItem() const { return FShowColumnsMenuItem; }
  TMenuItem* ColumnsMenuItem() const { return FColumnsMenuItem; }
  TMenuItem* ColumnsShowMenuItem() const { return FColumnsShowMenuItem; }
  TMenuItem* ColumnsStretchMenuItem() const { return FColumnsStretchMenuItem; }
  TMenuItem* ColumnsBreak1MenuItem() const { return FColumnsBreak1MenuItem; }
  TMenuItem* ColumnsDefaultWidthMenuItem() const { return FColumnsDefaultWidthMenuItem; }
  TMenuItem* ColumnsOptimalWidthMenuItem() const { return FColumnsOptimalWidthMenuItem; }
  TMenuItem* ColumnsIncludeTitlesMenuItem() const { return FColumnsIncludeTitlesMenuItem; }
  TMenuItem* ColumnsIncludeButtonsMenuItem() const { return FColumnsIncludeButtonsMenuItem; }
  TMenuItem* ColumnsBreak2MenuItem() const { return FColumnsBreak2MenuItem; }
  TMenuItem* ColumnsLoadMenuItem() const { return FColumnsLoadMenuItem; }
  TMenuItem* ColumnsSaveMenuItem() const { return FColumnsSaveMenuItem; }
  TMenuItem* ColumnsBreak3MenuItem() const { return FColumnsBreak3MenuItem; }
  TMenuItem* ColumnsLoadFromFileMenuItem() const { return FColumnsLoadFromFileMenuItem; }
  TMenuItem* ColumnsSaveToFileMenuItem() const { return FColumnsSaveToFileMenuItem; }
  TMenuItem* ShowAutoFilterMenuItem() const { return FShowAutoFilterMenuItem; }
  TMenuItem* AutoFilterMenuItem() const { return FAutoFilterMenuItem; }
  TMenuItem* AutoFilterActiveMenuItem() const { return FAutoFilterActiveMenuItem; }
  TMenuItem* AutoFilterFilteredMenuItem() const { return FAutoFilterFilteredMenuItem; }
  TMenuItem* AutoFilterBreak1MenuItem() const { return FAutoFilterBreak1MenuItem; }
  TMenuItem* AutoFilterClearMenuItem() const { return FAutoFilterClearMenuItem; }
  TMenuItem* AutoFilterLoadMenuItem() const { return FAutoFilterLoadMenuItem; }
  TMenuItem* AutoFilterSaveMenuItem() const { return FAutoFilterSaveMenuItem; }
  TMenuItem* AutoFilterBreak2MenuItem() const { return FAutoFilterBreak2MenuItem; }
  TMenuItem* AutoFilterLoadFromFileMenuItem() const { return FAutoFilterLoadFromFileMenuItem; }
  TMenuItem* AutoFilterSaveToFileMenuItem() const { return FAutoFilterSaveToFileMenuItem; }
  TMenuItem* ShowMultiSelectMenuItem() const { return FShowMultiSelectMenuItem; }
  TMenuItem* MultiSelectMenuItem() const { return FMultiSelectMenuItem; }
  TMenuItem* MultiSelectActiveMenuItem() const { return FMultiSelectActiveMenuItem; }
  TMenuItem* MultiSelectBreak1MenuItem() const { return FMultiSelectBreak1MenuItem; }
  TMenuItem* MultiSelectRowsMenuItem() const { return FMultiSelectRowsMenuItem; }
  TMenuItem* MultiSelectColsMenuItem() const { return FMultiSelectColsMenuItem; }
  TMenuItem* MultiSelectCellsMenuItem() const { return FMultiSelectCellsMenuItem; }
  TMenuItem* MultiSelectBreak2MenuItem() const { return FMultiSelectBreak2MenuItem; }
  TMenuItem* MultiSelectFixedMenuItem() const { return FMultiSelectFixedMenuItem; }
  TMenuItem* SelectedRowMenuItem() const { return FSelectedRowMenuItem; }
  TMenuItem* StripedRowsMenuItem() const { return FStripedRowsMenuItem; }
  TMenuItem* TreeViewMenuItem() const { return FTreeViewMenuItem; }
  TMenuItem* Break2MenuItem() const { return FBreak2MenuItem; }
  TMenuItem* SettingsMenuItem() const { return FSettingsMenuItem; }
  TMenuItem* SettingsLoadLayoutMenuItem() const { return FSettingsLoadLayoutMenuItem; }
  TMenuItem* SettingsSaveLayoutMenuItem() const { return FSettingsSaveLayoutMenuItem; }
  TMenuItem* SettingsBreak1MenuItem() const { return FSettingsBreak1MenuItem; }
  TMenuItem* SettingsLoadMenuItem() const { return FSettingsLoadMenuItem; }
  TMenuItem* SettingsSaveMenuItem() const { return FSettingsSaveMenuItem; }
  TMenuItem* SettingsBreak2MenuItem() const { return FSettingsBreak2MenuItem; }
  TMenuItem* SettingsEraseFromFileMenuItem() const { return FSettingsEraseFromFileMenuItem; }
  TMenuItem* SettingsLoadFromFileMenuItem() const { return FSettingsLoadFromFileMenuItem; }
  TMenuItem* SettingsSaveToFileMenuItem() const { return FSettingsSaveToFileMenuItem; }
  TMenuItem* SettingsBreak3MenuItem() const { return FSettingsBreak3MenuItem; }
  TMenuItem* SettingsEraseFromRegistryMenuItem() const { return FSettingsEraseFromRegistryMenuItem; }
  TMenuItem* SettingsLoadFromRegistryMenuItem() const { return FSettingsLoadFromRegistryMenuItem; }
  TMenuItem* SettingsSaveToRegistryMenuItem() const { return FSettingsSaveToRegistryMenuItem; }
  TMenuItem* CloseMenuItem() const { return FCloseMenuItem; }
  virtual void CreateMenuItems();
  // Visible of every item by the grid's sets and state, then the separators.
  virtual void UpdateMenuItems();
  // The menu's OnPopup: Enabled and Checked of every item, then UpdateMenuItems.
  virtual void ToolMenuPopup(TObject* sender);
  // Every item's OnClick: the item's action.
  virtual void ToolMenuClick(TObject* sender);
  virtual void DoToolMenuCreate(TObject* sender);
  virtual void DoToolMenuUpdate(TObject* sender);
  virtual void DoToolMenuPopup(TObject* sender);
  virtual void DoToolMenuClick(TObject* sender);
  virtual String DefaultColumnsFileName();
  virtual String DefaultFiltersFileName();
  virtual String DefaultSettingsFileName();
  virtual String DefaultSettingsRegistryKey();
  // The Show... functions answer whether the dialog was confirmed; the erase dialog whether a
  // layout was erased.
  virtual bool ShowColumnsDialog();
  virtual bool ShowColumnsOpenDialog();
  virtual bool ShowColumnsSaveDialog();
  virtual bool ShowFiltersOpenDialog();
  virtual bool ShowFiltersSaveDialog();
  virtual bool ShowSettingsOpenDialog();
  virtual bool ShowSettingsSaveDialog();
  virtual bool ShowSettingsEraseDialog();
  virtual bool ExistsSettingsInRegistry();
  virtual void EraseSettingsFromRegistry();
  virtual void LoadSettingsFromRegistry();
  virtual void SaveSettingsToRegistry();
  // A new item with the caption and the menu's click handler, added to items.
  virtual TMenuItem* AddMenuItem(TMenuItem* items, const String& caption);
  // Shows exactly the separators that stand between visible items, on every level below item.
  void UpdateMenuBreak(TMenuItem* item);
  // The settings' default INI file name (iniFile) or registry key.
  String DefaultSettingsIniFileName(bool iniFile);

 private:
  // The state terms of the item table.
  bool HasData() const;
  bool IsOpen() const;
  bool IsReady() const;
  bool NoStretch() const;
  bool HasFilters() const;
  // Default Width, Optimal Width and the two Space items.
  void AdjustWidths(bool optimal);
  // The settings default file name with the extension ".<section>.<ext>".
  String DefaultSectionFileName(const String& extension);
  // Runs an open (or save) dialog; true with the chosen name when confirmed.
  bool RunFileDialog(bool save, const String& defaultExt, const String& filter, const String& fileName,
                     String& chosen, const String& title = String());
  // A file dialog for a file of plain setting lines, then the lines applied or written.
  bool LoadLinesFile(const String& defaultExt, const String& filter, const String& defaultName,
                     const std::function<void(TStrings*)>& apply);
  bool SaveLinesFile(const String& defaultExt, const String& filter, const String& defaultName,
                     const std::function<TStrings*()>& lines);
  // Runs work on the settings with the store given (an INI file or a registry key), and gives
  // the settings their own IniFile and FileName back afterwards, also on failure.
  template <class Work>
  void InStore(bool iniFile, const String& fileName, Work&& work);

  TVnDBGrid* FDBGrid = nullptr;
  TStringList* FColumnSettings = nullptr;
  TStringList* FFilterSettings = nullptr;
  TStringList* FLayoutSettings = nullptr;
  bool FOptimalColumns = false;
  bool FIncludeButtons = false;
  TMenuItem* FOpenMenuItem = nullptr;
  TMenuItem* FRefreshMenuItem = nullptr;
  TMenuItem* FBreak1MenuItem = nullptr;
  TMenuItem* FShowColumnsMenuItem = nullptr;
  TMenuItem* FColumnsMenuItem = nullptr;
  TMenuItem* FColumnsShowMenuItem = nullptr;
  TMenuItem* FColumnsStretchMenuItem = nullptr;
  TMenuItem* FColumnsBreak1MenuItem = nullptr;
  TMenuItem* FColumnsDefaultWidthMenuItem = nullptr;
  TMenuItem* FColumnsOptimalWidthMenuItem = nullptr;
  TMenuItem* FColumnsIncludeTitlesMenuItem = nullptr;
  TMenuItem* FColumnsIncludeButtonsMenuItem = nullptr;
  TMenuItem* FColumnsBreak2MenuItem = nullptr;
  TMenuItem* FColumnsLoadMenuItem = nullptr;
  TMenuItem* FColumnsSaveMenuItem = nullptr;
  TMenuItem* FColumnsBreak3MenuItem = nullptr;
  TMenuItem* FColumnsLoadFromFileMenuItem = nullptr;
  TMenuItem* FColumnsSaveToFileMenuItem = nullptr;
  TMenuItem* FShowAutoFilterMenuItem = nullptr;
  TMenuItem* FAutoFilterMenuItem = nullptr;
  TMenuItem* FAutoFilterActiveMenuItem = nullptr;
  TMenuItem* FAutoFilterFilteredMenuItem = nullptr;
  TMenuItem* FAutoFilterBreak1MenuItem = nullptr;
  TMenuItem* FAutoFilterClearMenuItem = nullptr;
  TMenuItem* FAutoFilterLoadMenuItem = nullptr;
  TMenuItem* FAutoFilterSaveMenuItem = nullptr;
  TMenuItem* FAutoFilterBreak2MenuItem = nullptr;
  TMenuItem* FAutoFilterLoadFromFileMenuItem = nullptr;
  TMenuItem* FAutoFilterSaveToFileMenuItem = nullptr;
  TMenuItem* FShowMultiSelectMenuItem = nullptr;
  TMenuItem* FMultiSelectMenuItem = nullptr;
  TMenuItem* FMultiSelectActiveMenuItem = nullptr;
  TMenuItem* FMultiSelectBreak1MenuItem = nullptr;
  TMenuItem* FMultiSelectRowsMenuItem = nullptr;
  TMenuItem* FMultiSelectColsMenuItem = nullptr;
  TMenuItem* FMultiSelectCellsMenuItem = nullptr;
  TMenuItem* FMultiSelectBreak2MenuItem = nullptr;
  TMenuItem* FMultiSelectFixedMenuItem = nullptr;
  TMenuItem* FSelectedRowMenuItem = nullptr;
  TMenuItem* FStripedRowsMenuItem = nullptr;
  TMenuItem* FTreeViewMenuItem = nullptr;
  TMenuItem* FBreak2MenuItem = nullptr;
  TMenuItem* FSettingsMenuItem = nullptr;
  TMenuItem* FSettingsLoadLayoutMenuItem = nullptr;
  TMenuItem* FSettingsSaveLayoutMenuItem = nullptr;
  TMenuItem* FSettingsBreak1MenuItem = nullptr;
  TMenuItem* FSettingsLoadMenuItem = nullptr;
  TMenuItem* FSettingsSaveMenuItem = nullptr;
  TMenuItem* FSettingsBreak2MenuItem = nullptr;
  TMenuItem* FSettingsEraseFromFileMenuItem = nullptr;
  TMenuItem* FSettingsLoadFromFileMenuItem = nullptr;
  TMenuItem* FSettingsSaveToFileMenuItem = nullptr;
  TMenuItem* FSettingsBreak3MenuItem = nullptr;
  TMenuItem* FSettingsEraseFromRegistryMenuItem = nullptr;
  TMenuItem* FSettingsLoadFromRegistryMenuItem = nullptr;
  TMenuItem* FSettingsSaveToRegistryMenuItem = nullptr;
  TMenuItem* FCloseMenuItem = nullptr;};

}  // namespace VnDBToolMenu
