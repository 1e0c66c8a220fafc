// Form files of the grid: the "Columns" and "OrderFields" entries the grid writes itself, and
// the stored rules of its published properties.
#include <algorithm>
#include <vector>

#include "grid/control/DBGrid.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/FormFiles.h"

namespace VnDBGrids {

bool TVnCustomDBGrid::StoreColumns() const { return FColumns->State() == csCustomized; }

void TVnCustomDBGrid::DefineProperties(TFiler* filer) {
  bool hasColumns = StoreColumns();
  if (auto* ancestor = dynamic_cast<TVnCustomDBGrid*>(filer->Ancestor())) {
    const bool ancestorCustomized = ancestor->StoreColumns();
    if (ancestorCustomized != hasColumns)
      hasColumns = true;
    else if (hasColumns)
      hasColumns = !CollectionsEqual(FColumns, ancestor->Columns(), this, ancestor);
  }
  filer->DefineProperty(
      "Columns", [this](TReader* reader) { ReadColumns(reader); }, [this](TWriter* writer) { WriteColumns(writer); },
      hasColumns);
  const String order = GetOrderFields();
  filer->DefineProperty(
      "OrderFields", [this](TReader* reader) { ReadOrderFields(reader); },
      [this](TWriter* writer) { WriteOrderFields(writer); }, !order.empty());
}

// The order comes back from the titles' stored markers; the text is there for the reader of the
// form file only.
void TVnCustomDBGrid::ReadOrderFields(TReader* reader) { reader->ReadString(); }

void TVnCustomDBGrid::WriteOrderFields(TWriter* writer) { writer->WriteString(GetOrderFields()); }

void TVnCustomDBGrid::ReadColumns(TReader* reader) {
  FColumns->Clear();
  reader->ReadValue();
  reader->ReadCollection(FColumns);
}

void TVnCustomDBGrid::WriteColumns(TWriter* writer) {
  if (StoreColumns()) {
    writer->WriteCollection(FColumns);
    return;
  }
  TVnDBGridColumns* empty = CreateColumns();
  auto release = Finally([empty] { vcl::Free(empty); });
  writer->WriteCollection(empty);
}

// The published order text. While a form file is read, customized columns take their order
// from the markers stored with their titles; the text then only puts the read markers back in
// its priority order, since markers read one column after the other are numbered in column
// order and would lose it. Default columns store no markers: their text is the order.
void TVnCustomDBGrid::SetOrderFieldsProperty(const String& value) {
  if (!IsLoading() || FColumns->State() == csDefault) {
    SetOrderFields(value);
    return;
  }
  std::vector<TOrderItem> items;
  if (!CheckOrderItems(value, items, TUnknownOrderName::Skip)) return;
  BeginOrderUpdate();
  auto end = Finally([this] { EndOrderUpdate(); });
  auto& order = FColumns->OrderList();
  size_t placed = 0;
  for (const TOrderItem& item : items) {
    TVnColumn* column = item.FieldName.empty() ? nullptr : FindColumn(item.FieldName, 0);
    const Integer p = column ? FColumns->OrderIndexOf(column) : -1;
    if (p < static_cast<Integer>(placed)) continue;  // no marker, or placed already
    std::rotate(order.begin() + static_cast<std::ptrdiff_t>(placed), order.begin() + p, order.begin() + p + 1);
    ++placed;
  }
  if (FOptions.Contains(dgMarkerAutoToggle)) FColumns->UpdateMarkers();
}

bool TVnCustomDBGrid::IsDefaultFont(TFont* font) {
  if (!Parent() || !font) return false;
  TFont* parentFont = nullptr;
  try {
    if (PPropInfo prop = GetPropInfo(Parent(), "Font"))
      if (prop->Kind() == tkClass) parentFont = dynamic_cast<TFont*>(GetObjectProp(Parent(), prop));
  } catch (const Exception&) {
    parentFont = nullptr;
  }
  if (!parentFont) return false;
  return font->Charset() == parentFont->Charset() && font->Color() == parentFont->Color() &&
         font->Height() == parentFont->Height() && font->Name() == parentFont->Name() &&
         font->Pitch() == parentFont->Pitch() && font->Size() == parentFont->Size() &&
         font->Style() == parentFont->Style();
}

bool TVnCustomDBGrid::IsFontStored() { return !ParentFont() && !IsDefaultFont(Font()); }
bool TVnCustomDBGrid::IsTitleFontStored() { return !ParentFont() && !IsDefaultFont(FTitleFont); }
bool TVnCustomDBGrid::IsHeaderFontStored() { return !ParentFont() && !IsDefaultFont(FHeaderFont); }
bool TVnCustomDBGrid::IsFilterStored() const { return FFilterGrid && FFilterGrid->Active(); }

}  // namespace VnDBGrids
