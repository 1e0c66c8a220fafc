// Unit VnDBGrids: TVnDBGridSettings, the grid's layout store (Settings): what the end user
// changed, kept as name=value lines in an INI section or a registry key.
#pragma once
#include "platform/rtl/Component.h"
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
  void SetSection(const String& value) { FSection = value; }
  String DefaultSection() const;
  TStrings* Layout() const { return FLayout; }

  // GAP: building, applying, loading and saving layouts come with the layout store.
  TStrings* GetLayout();
  void SetLayout(TStrings* value);
  void ApplyLayout() { SetLayout(nullptr); }
  virtual void AutoLoadLayout();
  virtual void AutoSaveLayout();

 protected:
  virtual void DoLayout(bool apply);
  bool IsSectionStored() const { return !FSection.empty(); }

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
