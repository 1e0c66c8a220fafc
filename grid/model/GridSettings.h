// Unit VnDBGrids: TVnDBGridSettings, the grid's layout store (Settings): what the end user
// changed, kept as name=value lines in an INI section or a registry key.
//
// The lines, each only with its option: AutoLoadLayout, AutoSaveLayout (soUserSettings), the
// column lines with StretchMode and CurrentPPI, OrderFields, LinesCount, MultiSelect,
// SelectedRow, StripedRows, AutoFilter, Filtered, then Filters with the filter lines. Lines of
// other names (an OnLayout handler's) travel with them and change nothing.
//
// Applying checks first: a sort order or a column filter that the grid would refuse raises
// EVnDBGridLayoutError naming the line before anything changes. Storing replaces the section in
// one step, so a failed store leaves the old layout; reading a broken store leaves the lines.
#pragma once
#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {
class TCustomIniFile;
}

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;

enum TVnSettingsOption {
  soLoadLayout, soSaveLayout, soUserSettings, soStretchMode, soOrderFields, soLinesCount, soMultiSelect,
  soSelectedRow, soStripedRows, soAutoFilter, soFiltered, soFilters
};
using TVnSettingsOptions = Set<TVnSettingsOption>;
VCL_ENUM(TVnSettingsOption, soLoadLayout, soSaveLayout, soUserSettings, soStretchMode, soOrderFields,
         soLinesCount, soMultiSelect, soSelectedRow, soStripedRows, soAutoFilter, soFiltered, soFilters)
VCL_SET(TVnSettingsOptions)

inline constexpr TVnSettingsOptions DefaultSettingsOptions{soLoadLayout, soSaveLayout};

VCL_EXCEPTION(EVnDBGridLayoutError, Exception)

using TVnDBGridLayoutEvent = TEvent<void(TObject* Sender, TStrings* Layout, bool Apply)>;

class TVnDBGridSettings : public TPersistent {
  VCL_CLASS(TVnDBGridSettings, TPersistent)
 public:
  using TCtorArgs = std::tuple<TVnCustomDBGrid*>;

  explicit TVnDBGridSettings(TVnCustomDBGrid* grid);
  ~TVnDBGridSettings() override;

  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;

  TVnCustomDBGrid* Grid() const { return FGrid; }
  bool Active() const { return FActive; }
  void SetActive(bool value) { FActive = value; }
  bool ExeName() const { return FExeName; }
  void SetExeName(bool value) { FExeName = value; }
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& value) { FFileName = value; }
  bool IniFile() const { return FIniFile; }
  void SetIniFile(bool value) { FIniFile = value; }
  TVnSettingsOptions Options() const { return FOptions; }
  void SetOptions(TVnSettingsOptions value) { FOptions = value; }
  void SwitchOptions(TVnSettingsOptions part, bool state);
  // The set section, else "<owner name>.<grid name>".
  String Section() const;
  // The default section given clears the set one.
  void SetSection(const String& value);
  // "<owner name>.<grid name>", the grid's name alone when the owner has none, empty without one.
  String DefaultSection() const;
  // The INI file (DefaultIniFileName, else the program's name with ".ini") or the registry key
  // (DefaultRegistryKey, its "VnDBGrid" made the program's name with ExeName).
  String DefaultFileName() const;
  TStrings* Layout() const { return FLayout; }

  // Builds the lines from the grid.
  TStrings* GetLayout();
  // Checks, then takes the lines (nil: the own ones again) and applies them.
  void SetLayout(TStrings* value);
  void ApplyLayout() { SetLayout(nullptr); }
  // Raises EVnDBGridLayoutError for the first line the grid would refuse.
  void CheckLayout(TStrings* lines);

  // The store operations use the store given and leave it open, or open and free their own.
  // Without a section name they do nothing.
  TStrings* ReadLayout(TCustomIniFile* iniFile = nullptr);
  void StoreLayout(TCustomIniFile* iniFile = nullptr);
  void EraseLayout(TCustomIniFile* iniFile = nullptr);
  bool LayoutExists(TCustomIniFile* iniFile = nullptr);
  void LoadLayout();
  void SaveLayout();
  virtual void AutoLoadLayout();
  virtual void AutoSaveLayout();
  // Opens the store into iniFile unless it is set already; true when the caller must free it.
  virtual bool CreateIniFile(TCustomIniFile*& iniFile);

 protected:
  virtual void DoLayout(bool apply);
  bool IsSectionStored() const { return !FSection.empty(); }

 private:
  // The stored section's lines, in a new list the caller frees; empty without a section.
  TStringList* ReadStored(TCustomIniFile* iniFile);
  // As SetLayout, the lines moved into Layout: lines is left empty.
  void TakeLayout(TStringList* lines);
  void ApplyLines();

 private:
  TVnCustomDBGrid* FGrid;
  TStrings* FLayout;
  TVnSettingsOptions FOptions = DefaultSettingsOptions;
  bool FActive = false;
  bool FExeName = true;
  bool FIniFile = false;
  String FFileName;
  String FSection;
};

}  // namespace VnDBGrids
