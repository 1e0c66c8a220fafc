// TVnDBGridToolMenu: the default file names, the column chooser, the file dialogs of column,
// filter and settings files, and the layout commands on the registry.
//
// Every file is read into a list of its own first and applied from there, so that lines the
// grid refuses leave both the grid and the menu's lists as they were. Plain setting lines are
// never written over a file that holds INI sections: that file keeps the layouts of other
// grids or programs.
#include <functional>

#include "grid/control/DBGrid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextFaults.h"
#include "platform/ui/Dialogs.h"
#include "tools/VnDBToolMenu.h"

namespace VnDBToolMenu {

using namespace VnDBGrids;

// The extension alone decides, compared without regard to case, so "Grid.INI" counts and the
// file's content is never looked at; the open, save and erase commands choose between an INI
// section and plain lines by this test.
bool IsIniFileName(const String& fileName) { return SameText(ExtractFileExt(fileName), ".ini"); }

namespace {
// Loading needs the path and the file to exist, so the dialog never returns a name that cannot be
// read. Saving asks before it writes over an existing file.
const TOpenOptions OpenOptions{ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing};
const TOpenOptions SaveOptions{ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofEnableSizing};

// A missing file gives false, so a new file can always be written. A line counts as a section
// when, once trimmed, it has at least two characters, starts with '[' and ends with ']': "
// [Form1.Grid1] " counts, "[" alone does not.
bool HoldsIniSections(const String& fileName) {
  if (!FileExists(fileName)) return false;
  TStringList* lines = TStringList::Create();
  // The list is freed even when LoadFromFile throws.
  auto free = Finally([lines] { lines->Free(); });
  lines->LoadFromFile(fileName);
  for (Integer i = 0; i < lines->Count(); ++i) {
    const String line = Trim(lines->Strings(i));
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') return true;
  }
  return false;
}

void SavePlainLines(TStrings* lines, const String& fileName) {
  // The check does not depend on the extension: a .txt file that holds sections is refused as
  // well. The file is never opened for writing, so its other sections stay as they were.
  if (HoldsIniSections(fileName)) throw EVnDBGridLayoutError(Format(SIniFileNotPlainText, {fileName}));
  lines->SaveToFile(fileName);
}

// Reads the file's lines and hands them to apply (which checks them before it changes anything).
void ApplyPlainLines(const String& fileName, const std::function<void(TStrings*)>& apply) {
  TStringList* lines = TStringList::Create();
  auto free = Finally([lines] { lines->Free(); });
  lines->LoadFromFile(fileName);
  // A NUL or bytes that are not UTF-8: not the text an editor of the file showed.
  String fault;
  const Integer bad = FirstFaultyLine(lines, fault);
  if (bad >= 0)
    throw EVnDBGridLayoutError(
        Format("Line %d of %s ('%s') holds %s", {bad + 1, fileName, TextForMessage(lines->Strings(bad)), fault}));
  // apply runs only after every line has passed the check. Anything apply throws reaches the
  // caller, and the list is still freed.
  apply(lines);
}
}  // namespace

// ---- Default names ----

String TVnDBGridToolMenu::DefaultSettingsIniFileName(bool iniFile) {
  // The IniFile flag is switched for a moment so that DefaultFileName answers for the other store.
  // Finally puts the flag back even when DefaultFileName throws.
  TVnDBGridSettings* settings = FDBGrid->Settings();
  const bool kept = settings->IniFile();
  settings->SetIniFile(iniFile);
  auto restore = Finally([&] { settings->SetIniFile(kept); });
  return settings->DefaultFileName();
}

String TVnDBGridToolMenu::DefaultSettingsFileName() {
  TVnDBGridSettings* settings = FDBGrid->Settings();
  // The settings' own name is used only when they already store in an INI file and name one. In
  // every other case the default INI name is built.
  if (settings->IniFile() && !settings->FileName().empty()) return settings->FileName();
  return DefaultSettingsIniFileName(true);
}

String TVnDBGridToolMenu::DefaultSettingsRegistryKey() {
  TVnDBGridSettings* settings = FDBGrid->Settings();
  // This mirrors DefaultSettingsFileName. The own name is a registry key only when the settings
  // store outside an INI file and the name is not empty.
  if (settings->IniFile() || settings->FileName().empty()) return DefaultSettingsIniFileName(false);
  return settings->FileName();
}

// C:\App\Sales.ini with the section Form1.Grid1 gives C:\App\Sales.Form1.Grid1.<extension>.
String TVnDBGridToolMenu::DefaultSectionFileName(const String& extension) {
  // ChangeFileExt replaces the extension with a bare dot; a name without an extension gets the dot
  // appended. The section and the extension follow that dot.
  return ChangeFileExt(DefaultSettingsFileName(), ".") + FDBGrid->Settings()->Section() + "." + extension;
}

String TVnDBGridToolMenu::DefaultColumnsFileName() { return DefaultSectionFileName(SColumnsDialogDefaultExt); }

String TVnDBGridToolMenu::DefaultFiltersFileName() { return DefaultSectionFileName(SFiltersDialogDefaultExt); }

// ---- Dialogs ----

bool TVnDBGridToolMenu::ShowColumnsDialog() {
  // The dialog has no owner, so Finally frees it after Execute whether Execute returns or throws.
  // The result is Execute's own.
  VnDBLists::TVnDBColumnsDialog* dialog = VnDBLists::TVnDBColumnsDialog::Create(nullptr);
  auto free = Finally([dialog] { dialog->Free(); });
  dialog->SetDBGrid(FDBGrid);
  dialog->SetTitle(SShowColumnsDialogTitle);
  dialog->SetButtonsTitles(SShowColumnsDialogButtonsTitles);
  dialog->SetColumnsTitle(SShowColumnsDialogColumnsTitle);
  dialog->SetSortedTitle(SShowColumnsDialogSortedTitle);
  dialog->SetOptions(ShowColumnsDialogOptions);
  return dialog->Execute();
}

bool TVnDBGridToolMenu::RunFileDialog(bool save, const String& defaultExt, const String& filter,
                                      const String& fileName, String& chosen, const String& title) {
  // A save dialog is used through the open dialog's type. The same save flag also picks the option
  // set below.
  TOpenDialog* dialog = save ? TSaveDialog::Create(nullptr) : TOpenDialog::Create(nullptr);
  auto free = Finally([dialog] { dialog->Free(); });
  dialog->SetTitle(title);
  dialog->SetDefaultExt(defaultExt);
  dialog->SetFilter(filter);
  dialog->SetFileName(fileName);
  // DialogInitialDir is shared by every file dialog of the menu. Each confirmed choice sets it to
  // the chosen folder, so the next dialog opens there; cancelling leaves it unchanged.
  dialog->SetInitialDir(DialogInitialDir);
  dialog->SetOptions(save ? SaveOptions : OpenOptions);
  // On cancel, chosen is not touched and the caller gets false.
  if (!dialog->Execute()) return false;
  chosen = dialog->FileName();
  DialogInitialDir = ExtractFilePath(chosen);
  return true;
}

bool TVnDBGridToolMenu::LoadLinesFile(const String& defaultExt, const String& filter, const String& defaultName,
                                      const std::function<void(TStrings*)>& apply) {
  String fileName;
  // The result is false only on cancel. Faults in reading or applying the file come back as
  // exceptions, after the dialog has already closed.
  if (!RunFileDialog(false, defaultExt, filter, defaultName, fileName)) return false;
  ApplyPlainLines(fileName, apply);
  return true;
}

bool TVnDBGridToolMenu::SaveLinesFile(const String& defaultExt, const String& filter, const String& defaultName,
                                      const std::function<TStrings*()>& lines) {
  String fileName;
  if (!RunFileDialog(true, defaultExt, filter, defaultName, fileName)) return false;
  // The lines are fetched only after the user has confirmed a name, so nothing is collected on
  // cancel.
  SavePlainLines(lines(), fileName);
  return true;
}

bool TVnDBGridToolMenu::ShowColumnsOpenDialog() {
  // The lambdas capture by reference. That is safe only because they run synchronously inside
  // LoadLinesFile.
  return LoadLinesFile(SColumnsDialogDefaultExt, SColumnsDialogFilterText, DefaultColumnsFileName(),
                       [&](TStrings* lines) { FDBGrid->Columns()->SetSettings(lines); });
}

bool TVnDBGridToolMenu::ShowColumnsSaveDialog() {
  return SaveLinesFile(SColumnsDialogDefaultExt, SColumnsDialogFilterText, DefaultColumnsFileName(),
                       [&] { return FDBGrid->Columns()->GetSettings(); });
}

bool TVnDBGridToolMenu::ShowFiltersOpenDialog() {
  return LoadLinesFile(SFiltersDialogDefaultExt, SFiltersDialogFilterText, DefaultFiltersFileName(),
                       [&](TStrings* lines) { FDBGrid->FilterGrid()->SetSettings(lines); });
}

bool TVnDBGridToolMenu::ShowFiltersSaveDialog() {
  return SaveLinesFile(SFiltersDialogDefaultExt, SFiltersDialogFilterText, DefaultFiltersFileName(),
                       [&] { return FDBGrid->FilterGrid()->GetSettings(); });
}

template <class Work>
void TVnDBGridToolMenu::InStore(bool iniFile, const String& fileName, Work&& work) {
  TVnDBGridSettings* settings = FDBGrid->Settings();
  const bool ownIniFile = settings->IniFile();
  const String ownFileName = settings->FileName();
  auto restore = Finally([&] {
    settings->SetIniFile(ownIniFile);
    settings->SetFileName(ownFileName);
  });
  settings->SetFileName(fileName);
  settings->SetIniFile(iniFile);
  work(settings);
}

// An INI file gives the grid's section; any other file holds the layout lines alone.
bool TVnDBGridToolMenu::ShowSettingsOpenDialog() {
  String fileName;
  if (!RunFileDialog(false, SSettingsDialogDefaultExt, SSettingsDialogFilterText, DefaultSettingsFileName(),
                     fileName))
    return false;
  // For a plain file, ApplyPlainLines checks the lines for faults before the layout is changed.
  if (IsIniFileName(fileName))
    InStore(true, fileName, [](TVnDBGridSettings* settings) { settings->LoadLayout(); });
  else
    ApplyPlainLines(fileName, [&](TStrings* lines) { FDBGrid->Settings()->SetLayout(lines); });
  return true;
}

bool TVnDBGridToolMenu::ShowSettingsSaveDialog() {
  String fileName;
  if (!RunFileDialog(true, SSettingsDialogDefaultExt, SSettingsDialogFilterText, DefaultSettingsFileName(),
                     fileName))
    return false;
  // An .ini file gets only the grid's section rewritten, so the layouts of other grids stay. Any
  // other name goes through SavePlainLines, which refuses a file that holds sections.
  if (IsIniFileName(fileName))
    InStore(true, fileName, [](TVnDBGridSettings* settings) { settings->SaveLayout(); });
  else
    SavePlainLines(FDBGrid->Settings()->GetLayout(), fileName);
  return true;
}

// Tells the user what happened: the section erased, no such section, or a file that is no INI
// file and so holds no sections.
bool TVnDBGridToolMenu::ShowSettingsEraseDialog() {
  String fileName;
  if (!RunFileDialog(false, SEraseSettingsDialogDefaultExt, SEraseSettingsDialogFilterText,
                     DefaultSettingsFileName(), fileName, SEraseSettingsDialogTitle))
    return false;
  // The section is read before InStore so that the message can name it.
  const String section = FDBGrid->Settings()->Section();
  // A name that is not .ini is reported and false returned, without the file being opened.
  if (!IsIniFileName(fileName)) {
    ShowMessage(Format(SSettingsNotIniFileText, {fileName}));
    return false;
  }
  bool erased = false;
  InStore(true, fileName, [&](TVnDBGridSettings* settings) {
    // With no section present, erased stays false. After erasing, the section is looked up again,
    // so the message says "erased" only if it is really gone.
    if (!settings->LayoutExists()) return;
    settings->EraseLayout();
    erased = !settings->LayoutExists();
  });
  ShowMessage(Format(erased ? SSettingsErasedText : SSettingsNotFoundText, {section, fileName}));
  // The result is true only when a section existed and is gone afterwards.
  return erased;
}

// ---- Registry ----

bool TVnDBGridToolMenu::ExistsSettingsInRegistry() {
  bool exists = false;
  // Each call points the settings at the registry key for a moment. ToolMenuPopup calls this on
  // every popup.
  InStore(false, DefaultSettingsRegistryKey(),
          [&](TVnDBGridSettings* settings) { exists = settings->LayoutExists(); });
  return exists;
}

void TVnDBGridToolMenu::EraseSettingsFromRegistry() {
  // Each registry command works the same way: it borrows the settings pointed at the default
  // registry key and restores the grid's own store afterwards.
  InStore(false, DefaultSettingsRegistryKey(), [](TVnDBGridSettings* settings) { settings->EraseLayout(); });
}

void TVnDBGridToolMenu::LoadSettingsFromRegistry() {
  InStore(false, DefaultSettingsRegistryKey(), [](TVnDBGridSettings* settings) { settings->LoadLayout(); });
}

void TVnDBGridToolMenu::SaveSettingsToRegistry() {
  InStore(false, DefaultSettingsRegistryKey(), [](TVnDBGridSettings* settings) { settings->SaveLayout(); });
}

}  // namespace VnDBToolMenu
