// TVnDBGridDropDownList: a host that serves a grid column and writes the chosen value back.
#include <algorithm>

#include "editors/VnDBDropDown.h"

namespace VnDBDropDown {

namespace {
// The grid learns the column of a drop-down host through its class hooks.
TVnColumn* ColumnOfDropDownHost(TObject* sender) {
  auto* host = dynamic_cast<TVnDBGridDropDownList*>(sender);
  return host ? host->Column() : nullptr;
}
const bool DropDownHookInstalled = [] {
  GridClassHooks().DropDownColumn = &ColumnOfDropDownHost;
  return true;
}();
}  // namespace

TVnDBGridDropDownList* TVnDBGridDropDownList::CreateGridList(TVnDBGridDropDownListClass cls, TComponent* owner,
                                                             TWinControl* parent, TVnColumn* column) {
  if (!cls || !cls->InheritsFrom(TVnDBGridDropDownList::StaticClass()))
    throw EInvalidOperation("CreateGridList needs a grid drop-down class");
  TVnDBGridDropDownList* host = cls->Create<TVnDBGridDropDownList>(owner);
  try {
    host->SetVisible(false);
    host->SetParent(parent);
    host->InitGridList(column);
  } catch (...) {
    host->Free();
    throw;
  }
  return host;
}

void TVnDBGridDropDownList::SetupColumn(TVnColumn* column) {
  FColumn = column;
  FDBGrid = column ? dynamic_cast<TVnDBGrid*>(column->Grid()) : nullptr;
}

Integer TVnDBGridDropDownList::GetMaxLength(TStrings* strings) {
  Integer longest = 0;
  if (strings)
    for (Integer i = 0; i < strings->Count(); ++i) longest = std::max(longest, Length(strings->Strings(i)));
  return longest;
}

void TVnDBGridDropDownList::SetupListValue(const Variant& value) {
  if (!FColumn || !FDBGrid) return;
  const TVnLookupColumn kind = FColumn->LookupColumn();
  if (kind == lcLookupField || kind == lcLookupResultField || kind == lcLookupValueField) {
    // The value is a key: it goes into the key field of the column's dataset.
    TField* field = FColumn->Field();
    TDataSet* dataSet = field ? field->DataSet() : nullptr;
    TField* keyField = dataSet ? dataSet->FindField(FColumn->KeyField()) : nullptr;
    if (!keyField || !keyField->CanModify() || !FDBGrid->DataLink()->Edit()) return;
    if (VarIsStr(value) && VarToStr(value).empty()) keyField->SetText("");
    else keyField->SetValue(value);
    FDBGrid->ColTextChanged();
    return;
  }
  FDBGrid->SetSelectedColumn(FColumn);
  if (FDBGrid->CanEditModify()) FColumn->SetEditText(VarIsNull(value) ? String() : VarToStr(value));
}

}  // namespace VnDBDropDown
