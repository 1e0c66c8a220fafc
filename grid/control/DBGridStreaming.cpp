// Form files of the grid: the "Columns" and "OrderFields" entries the grid writes itself, and
// the stored rules of its published properties.
#include "grid/control/DBGrid.h"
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

// The published order text. A form file's text arrives after the columns and their markers:
// while loading it only puts the markers' priorities in its order (the order-list numbering
// of markers read one column after the other follows the column order, not the sort order).
void TVnCustomDBGrid::SetOrderFieldsProperty(const String& value) { SetOrderFields(value); }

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
