// TVnDBGridToolMenu: the unit's texts, building the item tree, the grid's menu events, and the
// installation of the menu class in the grid's class hooks.
#include "tools/VnDBToolMenu.h"

#include "grid/control/DBGrid.h"
#include "platform/rtl/UnitInit.h"

namespace VnDBToolMenu {

// CreateMenuItems reads these captions when it builds a menu, so a caption changed before a grid's
// menu is created is the one that menu's items show.
String SOpenMenuItemCaption = "Open";
String SRefreshMenuItemCaption = "Refresh";
String SShowColumnsMenuItemCaption = "Show Columns...";
String SColumnsMenuItemCaption = "Columns";
String SColumnsShowMenuItemCaption = "Show...";
String SColumnsStretchMenuItemCaption = "Stretch";
String SColumnsDefaultWidthMenuItemCaption = "Default Width";
String SColumnsOptimalWidthMenuItemCaption = "Optimal Width";
String SColumnsIncludeTitlesMenuItemCaption = "Space on Titles";
String SColumnsIncludeButtonsMenuItemCaption = "Space on Buttons";
String SColumnsLoadMenuItemCaption = "Load";
String SColumnsSaveMenuItemCaption = "Save";
String SColumnsLoadFromFileMenuItemCaption = "Load from File...";
String SColumnsSaveToFileMenuItemCaption = "Save to File...";
String SShowAutoFilterMenuItemCaption = "Show Auto Filter";
String SAutoFilterMenuItemCaption = "Auto Filter";
String SAutoFilterActiveMenuItemCaption = "Active";
String SAutoFilterFilteredMenuItemCaption = "Filtered";
String SAutoFilterClearMenuItemCaption = "Clear";
String SAutoFilterLoadMenuItemCaption = "Load";
String SAutoFilterSaveMenuItemCaption = "Save";
String SAutoFilterLoadFromFileMenuItemCaption = "Load from File...";
String SAutoFilterSaveToFileMenuItemCaption = "Save to File...";
String SShowMultiSelectMenuItemCaption = "Show Multi Select";
String SMultiSelectMenuItemCaption = "Multi Select";
String SMultiSelectActiveMenuItemCaption = "Active";
String SMultiSelectRowsMenuItemCaption = "Rows";
String SMultiSelectColsMenuItemCaption = "Columns";
String SMultiSelectCellsMenuItemCaption = "Cells";
String SMultiSelectFixedMenuItemCaption = "Fixed";
String SSelectedRowMenuItemCaption = "Selected Row";
String SStripedRowsMenuItemCaption = "Striped Rows";
String STreeViewMenuItemCaption = "Tree View";
String SSettingsMenuItemCaption = "Settings";
String SSettingsLoadLayoutMenuItemCaption = "Load at Start";
String SSettingsSaveLayoutMenuItemCaption = "Save at Finish";
String SSettingsLoadMenuItemCaption = "Load";
String SSettingsSaveMenuItemCaption = "Save";
String SSettingsEraseFromFileMenuItemCaption = "Erase from File...";
String SSettingsLoadFromFileMenuItemCaption = "Load from File...";
String SSettingsSaveToFileMenuItemCaption = "Save to File...";
String SSettingsEraseFromRegistryMenuItemCaption = "Erase from Registry";
String SSettingsLoadFromRegistryMenuItemCaption = "Load from Registry";
String SSettingsSaveToRegistryMenuItemCaption = "Save to Registry";
String SCloseMenuItemCaption = "Close";

String SShowColumnsDialogTitle = "Show Columns";
// Four button titles separated by semicolons, in the order OK, Cancel, Apply, Help. An ampersand
// marks the letter that serves as the keyboard accelerator.
String SShowColumnsDialogButtonsTitles = "OK;Cancel;&Apply;&Help";
String SShowColumnsDialogColumnsTitle = " &Visible Columns ";
String SShowColumnsDialogSortedTitle = "&Sorted Columns";
String SColumnsDialogDefaultExt = "clm";
// These are VCL dialog filter pairs of the form description|pattern. The first pair is the filter
// selected when the dialog opens.
String SColumnsDialogFilterText = "Column files (*.clm)|*.clm|Text files (*.txt)|*.txt|All files (*.*)|*.*";
String SFiltersDialogDefaultExt = "flt";
String SFiltersDialogFilterText = "Filter files (*.flt)|*.flt|Text files (*.txt)|*.txt|All files (*.*)|*.*";
String SSettingsDialogDefaultExt = "ini";
String SSettingsDialogFilterText = "Settings files (*.ini)|*.ini|Text files (*.txt)|*.txt|All files (*.*)|*.*";
String SEraseSettingsDialogTitle = "Erasing from";
String SEraseSettingsDialogDefaultExt = "ini";
String SEraseSettingsDialogFilterText = "Settings files (*.ini)|*.ini";
String SSettingsErasedText = "The layout %s was erased from %s.";
String SSettingsNotFoundText = "No layout %s was found in %s; nothing was erased.";
String SSettingsNotIniFileText = "Layouts are erased only from INI files (*.ini); %s was left as it was.";
String SIniFileNotPlainText = "%s holds INI sections; a layout is saved into it only under a name ending in .ini.";

// This is a single global set, so every tool menu opens its column chooser with these seven
// options. Changing it affects all menus from then on.
TVnDBColumnsOptions ShowColumnsDialogOptions{VnDBLists::coAllowMoving,     VnDBLists::coCancelButton,
                                             VnDBLists::coApplyButton,     VnDBLists::coMarkVisibleCols,
                                             VnDBLists::coShowEmptyCols,   VnDBLists::coShowFixedCols,
                                             VnDBLists::coShowHeaders};
String DialogInitialDir;

// The owner is expected to be the grid. With any other owner FDBGrid stays null, and every Do...
// event forwarder below then does nothing.
TVnDBGridToolMenu::TVnDBGridToolMenu(TComponent* owner) : TPopupMenu(owner) {
  FDBGrid = dynamic_cast<TVnDBGrid*>(owner);
  // "Space on Buttons" starts checked when the grid's filter row is visible, so the first optimal
  // widths leave room for its buttons.
  if (FDBGrid && FDBGrid->FilterGrid()) FIncludeButtons = FDBGrid->FilterGrid()->Visible();
  // Every popup runs ToolMenuPopup, which sets Enabled, Checked and Visible for the items before
  // they are shown.
  OnPopup = TNotifyEvent(this, &TVnDBGridToolMenu::ToolMenuPopup);
}

// The items are built once the object is whole, so that a descendant's CreateMenuItems and
// item factory are the ones used.
void TVnDBGridToolMenu::AfterConstruction() {
  // The inherited step runs first, so the object is fully set up before CreateMenuItems calls
  // virtual members such as the item factory.
  inherited::AfterConstruction();
  CreateMenuItems();
}

// Frees the three settings lists that the accessors may have made; the menu owns them. The menu
// items themselves belong to the menu's item tree.
TVnDBGridToolMenu::~TVnDBGridToolMenu() {
  vcl::FreeAndNil(FColumnSettings);
  vcl::FreeAndNil(FFilterSettings);
  vcl::FreeAndNil(FLayoutSettings);
}

namespace {
// The pointer is taken by reference, so the list made on the first call is stored in the field.
// Every later call returns that same list.
TStrings* MadeOnFirstUse(TStringList*& list) {
  if (!list) list = TStringList::Create();
  return list;
}
}  // namespace

// Nothing is allocated until a Save or Load item first asks for its list.
TStrings* TVnDBGridToolMenu::ColumnSettings() { return MadeOnFirstUse(FColumnSettings); }
TStrings* TVnDBGridToolMenu::FilterSettings() { return MadeOnFirstUse(FFilterSettings); }
TStrings* TVnDBGridToolMenu::LayoutSettings() { return MadeOnFirstUse(FLayoutSettings); }

// Every item, including separators and submenu headers, gets ToolMenuClick as its handler.
// DoToolMenuClick then passes on to the grid only the items that have no children.
TMenuItem* TVnDBGridToolMenu::AddMenuItem(TMenuItem* items, const String& caption) {
  // CreateMenuItem is the item factory, so a descendant can supply its own item class.
  TMenuItem* item = CreateMenuItem();
  item->SetCaption(caption);
  item->OnClick = TNotifyEvent(this, &TVnDBGridToolMenu::ToolMenuClick);
  items->Add(item);
  return item;
}

// The order of the AddMenuItem calls is the order shown in the menu. Each field keeps its item so
// that ToolMenuPopup, UpdateMenuItems and ToolMenuClick can find it by identity rather than by
// caption.
void TVnDBGridToolMenu::CreateMenuItems() {
  TMenuItem* root = Items();
  FOpenMenuItem = AddMenuItem(root, SOpenMenuItemCaption);
  FRefreshMenuItem = AddMenuItem(root, SRefreshMenuItemCaption);
  // cLineCaption items are separators. UpdateMenuBreak later shows only those that stand between
  // visible items.
  FBreak1MenuItem = AddMenuItem(root, cLineCaption);
  FShowColumnsMenuItem = AddMenuItem(root, SShowColumnsMenuItemCaption);
  FColumnsMenuItem = AddMenuItem(root, SColumnsMenuItemCaption);
  // The four local aliases (columns, filter, multi, settings) name the submenu headers. Items
  // added under them become that submenu's children, which is why the headers must exist before
  // their children.
  TMenuItem* columns = FColumnsMenuItem;
  FColumnsShowMenuItem = AddMenuItem(columns, SColumnsShowMenuItemCaption);
  FColumnsStretchMenuItem = AddMenuItem(columns, SColumnsStretchMenuItemCaption);
  FColumnsBreak1MenuItem = AddMenuItem(columns, cLineCaption);
  FColumnsDefaultWidthMenuItem = AddMenuItem(columns, SColumnsDefaultWidthMenuItemCaption);
  FColumnsOptimalWidthMenuItem = AddMenuItem(columns, SColumnsOptimalWidthMenuItemCaption);
  FColumnsIncludeTitlesMenuItem = AddMenuItem(columns, SColumnsIncludeTitlesMenuItemCaption);
  FColumnsIncludeButtonsMenuItem = AddMenuItem(columns, SColumnsIncludeButtonsMenuItemCaption);
  FColumnsBreak2MenuItem = AddMenuItem(columns, cLineCaption);
  FColumnsLoadMenuItem = AddMenuItem(columns, SColumnsLoadMenuItemCaption);
  FColumnsSaveMenuItem = AddMenuItem(columns, SColumnsSaveMenuItemCaption);
  FColumnsBreak3MenuItem = AddMenuItem(columns, cLineCaption);
  FColumnsLoadFromFileMenuItem = AddMenuItem(columns, SColumnsLoadFromFileMenuItemCaption);
  FColumnsSaveToFileMenuItem = AddMenuItem(columns, SColumnsSaveToFileMenuItemCaption);
  FShowAutoFilterMenuItem = AddMenuItem(root, SShowAutoFilterMenuItemCaption);
  FAutoFilterMenuItem = AddMenuItem(root, SAutoFilterMenuItemCaption);
  TMenuItem* filter = FAutoFilterMenuItem;
  FAutoFilterActiveMenuItem = AddMenuItem(filter, SAutoFilterActiveMenuItemCaption);
  FAutoFilterFilteredMenuItem = AddMenuItem(filter, SAutoFilterFilteredMenuItemCaption);
  FAutoFilterBreak1MenuItem = AddMenuItem(filter, cLineCaption);
  FAutoFilterClearMenuItem = AddMenuItem(filter, SAutoFilterClearMenuItemCaption);
  FAutoFilterLoadMenuItem = AddMenuItem(filter, SAutoFilterLoadMenuItemCaption);
  FAutoFilterSaveMenuItem = AddMenuItem(filter, SAutoFilterSaveMenuItemCaption);
  FAutoFilterBreak2MenuItem = AddMenuItem(filter, cLineCaption);
  FAutoFilterLoadFromFileMenuItem = AddMenuItem(filter, SAutoFilterLoadFromFileMenuItemCaption);
  FAutoFilterSaveToFileMenuItem = AddMenuItem(filter, SAutoFilterSaveToFileMenuItemCaption);
  FShowMultiSelectMenuItem = AddMenuItem(root, SShowMultiSelectMenuItemCaption);
  FMultiSelectMenuItem = AddMenuItem(root, SMultiSelectMenuItemCaption);
  TMenuItem* multi = FMultiSelectMenuItem;
  FMultiSelectActiveMenuItem = AddMenuItem(multi, SMultiSelectActiveMenuItemCaption);
  FMultiSelectBreak1MenuItem = AddMenuItem(multi, cLineCaption);
  FMultiSelectRowsMenuItem = AddMenuItem(multi, SMultiSelectRowsMenuItemCaption);
  FMultiSelectColsMenuItem = AddMenuItem(multi, SMultiSelectColsMenuItemCaption);
  FMultiSelectCellsMenuItem = AddMenuItem(multi, SMultiSelectCellsMenuItemCaption);
  FMultiSelectBreak2MenuItem = AddMenuItem(multi, cLineCaption);
  FMultiSelectFixedMenuItem = AddMenuItem(multi, SMultiSelectFixedMenuItemCaption);
  FSelectedRowMenuItem = AddMenuItem(root, SSelectedRowMenuItemCaption);
  FStripedRowsMenuItem = AddMenuItem(root, SStripedRowsMenuItemCaption);
  FTreeViewMenuItem = AddMenuItem(root, STreeViewMenuItemCaption);
  FBreak2MenuItem = AddMenuItem(root, cLineCaption);
  FSettingsMenuItem = AddMenuItem(root, SSettingsMenuItemCaption);
  TMenuItem* settings = FSettingsMenuItem;
  FSettingsLoadLayoutMenuItem = AddMenuItem(settings, SSettingsLoadLayoutMenuItemCaption);
  FSettingsSaveLayoutMenuItem = AddMenuItem(settings, SSettingsSaveLayoutMenuItemCaption);
  FSettingsBreak1MenuItem = AddMenuItem(settings, cLineCaption);
  FSettingsLoadMenuItem = AddMenuItem(settings, SSettingsLoadMenuItemCaption);
  FSettingsSaveMenuItem = AddMenuItem(settings, SSettingsSaveMenuItemCaption);
  FSettingsBreak2MenuItem = AddMenuItem(settings, cLineCaption);
  FSettingsEraseFromFileMenuItem = AddMenuItem(settings, SSettingsEraseFromFileMenuItemCaption);
  FSettingsLoadFromFileMenuItem = AddMenuItem(settings, SSettingsLoadFromFileMenuItemCaption);
  FSettingsSaveToFileMenuItem = AddMenuItem(settings, SSettingsSaveToFileMenuItemCaption);
  FSettingsBreak3MenuItem = AddMenuItem(settings, cLineCaption);
  FSettingsEraseFromRegistryMenuItem = AddMenuItem(settings, SSettingsEraseFromRegistryMenuItemCaption);
  FSettingsLoadFromRegistryMenuItem = AddMenuItem(settings, SSettingsLoadFromRegistryMenuItemCaption);
  FSettingsSaveToRegistryMenuItem = AddMenuItem(settings, SSettingsSaveToRegistryMenuItemCaption);
  FCloseMenuItem = AddMenuItem(root, SCloseMenuItemCaption);
  // This runs last, so the grid's OnToolMenuCreate handler sees the complete tree and can add,
  // remove or recaption items.
  DoToolMenuCreate(this);
}

// ---- The grid's menu events ----

void TVnDBGridToolMenu::DoToolMenuCreate(TObject* sender) {
  // Each forwarder needs both the grid and its handler to be set. The menu passes itself as
  // sender, so a handler reaches the items through the menu's accessors.
  if (FDBGrid && FDBGrid->OnToolMenuCreate) FDBGrid->OnToolMenuCreate(sender);
}

void TVnDBGridToolMenu::DoToolMenuUpdate(TObject* sender) {
  // This forwards to the grid's update event only under the same two conditions as the forwarder
  // above.
  if (FDBGrid && FDBGrid->OnToolMenuUpdate) FDBGrid->OnToolMenuUpdate(sender);
}

// This forwards to the grid's popup event only under the same two conditions.
void TVnDBGridToolMenu::DoToolMenuPopup(TObject* sender) {
  if (FDBGrid && FDBGrid->OnToolMenuPopup) FDBGrid->OnToolMenuPopup(sender);
}

// Only the commands, not the submenu items that open a level.
void TVnDBGridToolMenu::DoToolMenuClick(TObject* sender) {
  // The sender is null when it is not a menu item, and the test below then drops the click.
  auto* item = dynamic_cast<TMenuItem*>(sender);
  // A header with children is skipped. For example, the Columns header has 13 children, so Count()
  // is 13 and the grid hears nothing; Stretch has a Count() of 0, so the grid's OnToolMenuClick
  // receives it.
  if (FDBGrid && FDBGrid->OnToolMenuClick && item && item->Count() == 0) FDBGrid->OnToolMenuClick(item);
}

// ---- Unit ----

namespace {
// Setting this class in the grid's hooks is how grids get this menu class. It happens when the
// unit initializes.
void InstallToolMenuClass() { VnDBGrids::GridClassHooks().ToolMenuClass = TVnDBGridToolMenu::StaticClass(); }
void RemoveToolMenuClass() {
  // The hook is cleared only while it still holds this class, so a class that another unit
  // installed later stays in place.
  if (VnDBGrids::GridClassHooks().ToolMenuClass == TVnDBGridToolMenu::StaticClass())
    VnDBGrids::GridClassHooks().ToolMenuClass = nullptr;
}
// The registration ties this unit's name to the install and remove routines above, with VnDBGrids
// named in its unit list.
const TUnitRegistration toolMenuUnit("VnDBToolMenu", {"VnDBGrids"}, &InstallToolMenuClass, &RemoveToolMenuClass);
}  // namespace

}  // namespace VnDBToolMenu
