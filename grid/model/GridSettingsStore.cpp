// TVnDBGridSettings: where layouts are kept (an INI file or a registry key), reading, storing,
// erasing, and the automatic load and save of the grid.
#include "grid/control/DBGrid.h"
#include "grid/control/GridUnitVariables.h"
#include "grid/model/GridSettings.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

namespace VnDBGrids {

namespace {
const char* const BuiltInRegistryKey = "\\Software\\Varnix Software\\VnDBGrid";

String ProgramFileName() { return vcl::Application ? vcl::Application->ExeName() : String(); }

// Runs work on the store given, or on one the settings open and free afterwards.
template <class Work>
void WithLayoutStore(TVnDBGridSettings* settings, TCustomIniFile* given, Work&& work) {
  TCustomIniFile* store = given;
  const bool owned = settings->CreateIniFile(store);
  auto done = Finally([&] {
    if (owned) store->Free();
  });
  work(store);
}
}  // namespace

String TVnDBGridSettings::DefaultFileName() const {
  if (FIniFile) return !DefaultIniFileName.empty() ? DefaultIniFileName : ChangeFileExt(ProgramFileName(), ".ini");
  String key = DefaultRegistryKey;
  const String program = ChangeFileExt(ExtractFileName(ProgramFileName()), "");
  if (key == BuiltInRegistryKey && FExeName && !program.empty()) key.replace(key.find("VnDBGrid"), 8, program);
  return key;
}

bool TVnDBGridSettings::CreateIniFile(TCustomIniFile*& iniFile) {
  if (iniFile) return false;
  const String name = FFileName.empty() ? DefaultFileName() : FFileName;
  if (FIniFile)
    iniFile = TIniFile::Create(name);
  else
    iniFile = TRegistryIniFile::Create(name);
  return true;
}

TStringList* TVnDBGridSettings::ReadStored(TCustomIniFile* iniFile) {
  TStringList* lines = TStringList::Create();
  try {
    const String section = Section();
    if (!section.empty())
      WithLayoutStore(this, iniFile, [&](TCustomIniFile* store) {
        if (store->SectionExists(section)) store->ReadSectionValues(section, lines);
      });
  } catch (...) {
    lines->Free();
    throw;
  }
  return lines;
}

// A store that cannot be read raises and leaves the lines as they were.
TStrings* TVnDBGridSettings::ReadLayout(TCustomIniFile* iniFile) {
  TStringList* lines = ReadStored(iniFile);
  auto free = Finally([lines] { lines->Free(); });
  FLayout->Assign(lines);
  return FLayout;
}

// The new lines replace the section in one step: a store that fails keeps the old layout.
void TVnDBGridSettings::StoreLayout(TCustomIniFile* iniFile) {
  const String section = Section();
  if (section.empty()) return;
  WithLayoutStore(this, iniFile, [&](TCustomIniFile* store) { store->WriteSectionValues(section, FLayout); });
}

void TVnDBGridSettings::EraseLayout(TCustomIniFile* iniFile) {
  const String section = Section();
  if (section.empty()) return;
  WithLayoutStore(this, iniFile, [&](TCustomIniFile* store) {
    if (store->SectionExists(section)) store->EraseSection(section);
  });
}

bool TVnDBGridSettings::LayoutExists(TCustomIniFile* iniFile) {
  const String section = Section();
  bool exists = false;
  if (!section.empty())
    WithLayoutStore(this, iniFile, [&](TCustomIniFile* store) { exists = store->SectionExists(section); });
  return exists;
}

// Reading and checking come before anything changes: a broken or refused layout raises and
// leaves both the lines and the grid as they were.
void TVnDBGridSettings::LoadLayout() {
  TStringList* lines = ReadStored(nullptr);
  auto free = Finally([lines] { lines->Free(); });
  TakeLayout(lines);
}

void TVnDBGridSettings::SaveLayout() {
  GetLayout();
  StoreLayout(nullptr);
}

// A layout that cannot be loaded must not keep the grid from showing its data: the error goes to
// the application's handler.
void TVnDBGridSettings::AutoLoadLayout() {
  if (!FGrid || FGrid->IsDesigning()) return;
  try {
    if (!FOptions.Contains(soUserSettings)) {
      if (FOptions.Contains(soLoadLayout)) LoadLayout();
      return;
    }
    TStringList* lines = ReadStored(nullptr);
    auto free = Finally([lines] { lines->Free(); });
    Integer flag = 0;
    if (TryStrToInt(Trim(lines->Values("AutoLoadLayout")), flag)) SwitchOptions({soLoadLayout}, flag != 0);
    if (TryStrToInt(Trim(lines->Values("AutoSaveLayout")), flag)) SwitchOptions({soSaveLayout}, flag != 0);
    if (FOptions.Contains(soLoadLayout)) TakeLayout(lines);
  } catch (const Exception&) {
    if (!vcl::Application) throw;
    vcl::Application->HandleException(FGrid);
  }
}

void TVnDBGridSettings::AutoSaveLayout() {
  if (!FGrid || FGrid->IsDesigning()) return;
  if (FOptions.Contains(soUserSettings) && !FOptions.Contains(soSaveLayout)) {
    // Only the user's two flags change; the stored layout stays as it was.
    ReadLayout(nullptr);
    FLayout->SetValues("AutoLoadLayout", FOptions.Contains(soLoadLayout) ? "1" : "0");
    FLayout->SetValues("AutoSaveLayout", "0");
    StoreLayout(nullptr);
  } else if (FOptions.Contains(soSaveLayout)) {
    SaveLayout();
  }
}

}  // namespace VnDBGrids
