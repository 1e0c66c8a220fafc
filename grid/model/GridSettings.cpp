#include "grid/model/GridSettings.h"

#include "grid/control/DBGrid.h"

namespace VnDBGrids {

TVnDBGridSettings::TVnDBGridSettings(TVnCustomDBGrid* grid) : FGrid(grid), FLayout(TStringList::Create()) {}

TVnDBGridSettings::~TVnDBGridSettings() { vcl::FreeAndNil(FLayout); }

TPersistent* TVnDBGridSettings::GetOwner() { return FGrid; }

void TVnDBGridSettings::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TVnDBGridSettings*>(source);
  if (!other) {
    inherited::Assign(source);
    return;
  }
  FActive = other->FActive;
  FExeName = other->FExeName;
  FFileName = other->FFileName;
  FIniFile = other->FIniFile;
  FOptions = other->FOptions;
  FSection = other->FSection;
}

void TVnDBGridSettings::SwitchOptions(TVnSettingsOptions part, bool state) {
  SetOptions(state ? FOptions + part : FOptions - part);
}

String TVnDBGridSettings::DefaultSection() const {
  if (!FGrid) return String();
  const String owner = FGrid->Owner() ? FGrid->Owner()->Name() : String();
  return owner + "." + FGrid->Name();
}

String TVnDBGridSettings::Section() const { return FSection.empty() ? DefaultSection() : FSection; }

TStrings* TVnDBGridSettings::GetLayout() {
  FLayout->Clear();
  if (FGrid && FGrid->Columns()) FLayout->AddStrings(FGrid->Columns()->GetSettings());
  DoLayout(false);
  return FLayout;
}

void TVnDBGridSettings::SetLayout(TStrings* value) {
  if (value && value != FLayout) FLayout->Assign(value);
  if (FGrid && FGrid->Columns()) FGrid->Columns()->SetSettings(FLayout);
  DoLayout(true);
}

void TVnDBGridSettings::AutoLoadLayout() {}
void TVnDBGridSettings::AutoSaveLayout() {}

void TVnDBGridSettings::DoLayout(bool apply) {
  if (FGrid && FGrid->OnLayout) FGrid->OnLayout(FGrid, FLayout, apply);
}

}  // namespace VnDBGrids
