// What a column shows in the cell of the current record besides its text: the check box of a
// check-box column, the expand box of an expand-box column, the image-list image chosen by the
// field's value and the picture of a graphic blob field; and the toggles of both boxes.
//
// The box pictures come in two kinds: a TThemedBitmap (sized only) that the cell image painter
// draws through the style services, or a plain bitmap holding the frame of the grid's check-box
// or expand-box strip (olive transparent). Frames of both strips are state + 3 x kind (size).
#include <algorithm>
#include <array>
#include <memory>

#include "grid/control/CellImages.h"
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "platform/db/DataSet.h"
#include "platform/gfx/ImageList.h"
#include "platform/rtl/Math.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Keys.h"

namespace VnDBGrids {

namespace {

// Platform objects go through Free (their BeforeDestruction runs).
struct TBoxObjectFree {
  void operator()(TObject* object) const { vcl::Free(object); }
};
template <class T>
using TBoxOwned = std::unique_ptr<T, TBoxObjectFree>;

// The true and false texts of CheckBoxValues: split at the first ";", without one the whole
// text is the true text.
struct TBoxTexts {
  String True;
  String False;
};
TBoxTexts SplitCheckBoxValues(const String& values) {
  const size_t semicolon = values.find(';');
  if (semicolon == String::npos) return {values.substr(0, 255), String()};
  return {values.substr(0, semicolon), values.substr(semicolon + 1, 255)};
}

// Keeps only the state of a frame where the images of the kinds are not at hand: a themed box
// draws the three states of the style unless the column's own images hold the frame; a plain
// box falls back to the states when the column's images are too few.
Integer ReducedBoxFrame(Integer index, bool themed, TCustomImageList* images) {
  if (themed) return images && images->Count() > index ? index : index % 3;
  return images && images->Count() <= index ? index % 3 : index;
}

bool GridDataShown(TVnCustomDBGrid* grid) {
  return grid && grid->DataLink()->Active() && grid->DataLink()->DataSet() &&
         !grid->DataLink()->DataSet()->IsEmpty();
}

// A plain box picture: the strip's frame on olive (transparent), drawn in the fixed colour and
// the selected look while the grid is not drawn enabled.
TBitmap* StripFramePicture(TVnCustomDBGrid* grid, TCustomImageList* strip, Integer frame) {
  TBoxOwned<TBitmap> picture(TBitmap::Create());
  picture->SetTransparentMode(tmFixed);
  picture->SetTransparentColor(clOlive);
  if (!strip) return picture.release();
  picture->Canvas()->Brush()->SetColor(clOlive);
  picture->SetSize(strip->Width(), strip->Height());
  if (grid->DrawEnabled()) {
    strip->Draw(picture->Canvas(), 0, 0, frame);
  } else {
    const TColor bkColor = strip->BkColor();
    const TDrawingStyle style = strip->DrawingStyle();
    auto restore = Finally([&] {
      strip->SetBkColor(bkColor);
      strip->SetDrawingStyle(style);
    });
    strip->SetBkColor(grid->FixedColor());
    strip->SetDrawingStyle(dsSelected);
    strip->Draw(picture->Canvas(), 0, 0, frame);
  }
  return picture.release();
}

TThemedBitmap* ThemedPicture(const TThemedElementDetails& details, TSize size) {
  TThemedBitmap* picture = TThemedBitmap::Create();
  picture->Details = details;
  picture->SetSize(size.cx, size.cy);
  return picture;
}

// The graphic header some databases put in front of a picture: a 16-bit count of 1 and the
// 16-bit type $0100, then four more bytes.
bool IsGraphicHeader(const std::array<Byte, 8>& head) {
  return head[0] == 1 && head[1] == 0 && head[2] == 0 && head[3] == 1;
}

}  // namespace

// ---- Check box ---------------------------------------------------------------------------------

bool TVnColumn::IsCheckBoxValue(bool checked) {
  TVnCustomDBGrid* grid = Grid();
  TField* field = Field();
  if (field) {
    String text = field->AsString();
    if (grid) text = grid->ColGetText(this, text, tkEdit);
    const TBoxTexts texts = SplitCheckBoxValues(FCheckBoxValues);
    return SameText(text, checked ? texts.True : texts.False);
  }
  // The select column: the row's selection is its check mark.
  if (!grid || !grid->DataLink()->Active() || !grid->DataLink()->DataSet()) return false;
  TDataSet* dataSet = grid->DataLink()->DataSet();
  TVnBookmarkList* rows = grid->SelectedRows();
  const bool selected = !dataSet->IsEmpty() && rows && rows->Count() > 0 && rows->CurrentRowSelected();
  return selected == checked;
}

Integer TVnColumn::GetCheckBoxImageIndex() {
  const Integer state = IsCheckBoxValue(true) ? 1 : IsCheckBoxValue(false) ? 0 : 2;
  const Integer index = state + 3 * static_cast<Integer>(FCheckBoxKind);
  TVnCustomDBGrid* grid = Grid();
  if (!grid) return index;
  return ReducedBoxFrame(index, grid->IsGridThemed(FCheckBoxThemed) && FCheckBoxThemed, FImages);
}

// Normal, hot, pressed or disabled, as the themed elements of each box state run. The box under
// the mouse is hot or pressed only when a click there would toggle it.
Integer TVnColumn::CheckBoxDrawState(TVnCustomDBGrid* grid) const {
  if (!grid->DrawEnabled()) return 3;
  const TGridCoord tracked = grid->TrackedCell();
  if (tracked != grid->PaintCell()) return 0;
  const bool toggles = FCheckBoxToggle == ctOnCellClick ||
                       (FCheckBoxToggle == ctSelectClick && tracked == TGridCoord{grid->Col(), grid->Row()});
  if (!toggles) return 0;
  if (grid->CellPressed()) return 2;
  return grid->HotCell() ? 1 : 0;
}

TBitmap* TVnColumn::GetCheckBoxImage() {
  TVnCustomDBGrid* grid = Grid();
  if (!grid) return nullptr;
  if (grid->DataLink()->Active() && !GridDataShown(grid)) return nullptr;
  const Integer frame = GetCheckBoxImageIndex();
  if (FCheckBoxThemed && grid->IsGridThemed(true)) {
    const Integer drawState = CheckBoxDrawState(grid);
    const auto element = static_cast<TThemedButton>(tbCheckBoxUncheckedNormal + 4 * (frame % 3) + drawState);
    const TThemedElementDetails details = TCustomStyleServices::GetElementDetails(element);
    TSize size;
    TCustomImageList* strip = grid->CheckBoxes();
    if (!grid->IsCustomStyle(TStyleElements()) ||
        !StyleServices(grid)->GetElementSize(0, details, esActual, size, static_cast<Cardinal>(grid->CurrentPPI())))
      size = strip ? TSize(strip->Width(), strip->Height()) : TSize(13, 13);
    return ThemedPicture(details, size);
  }
  TBitmap* picture = StripFramePicture(grid, grid->CheckBoxes(), frame);
  if (!picture->Empty()) {
    const TRect whole(0, 0, picture->Width(), picture->Height());
    grid->DrawCheckBox(picture->Canvas(), whole, grid->DrawEnabled() ? FCheckBoxStyle : cbMild);
  }
  return picture;
}

void TVnColumn::ToggleCheckBoxValue() {
  TVnCustomDBGrid* grid = Grid();
  if (!FCheckBox || !GridDataShown(grid)) return;
  TField* field = Field();
  if (!field) {
    // The select column: its check mark is the row's selection.
    if (grid->RowsSelection()) grid->InvertRow();
    return;
  }
  if (!grid->CanColumnModify(this)) return;
  grid->DataLink()->Edit();
  if (!grid->DataLink()->Editing()) return;
  const TBoxTexts texts = SplitCheckBoxValues(FCheckBoxValues);
  const String current = grid->ColGetText(this, field->AsString(), tkEdit);
  const String next = SameText(current, texts.True) ? texts.False : texts.True;
  field->SetAsString(grid->ColSetText(this, next));
  grid->ColTextChanged();
}

// ---- Expand box --------------------------------------------------------------------------------

namespace {
// The row state bits of the tree view: 2 the row is open, 4 it has children.
constexpr Integer TreeRowOpen = 2;
constexpr Integer TreeRowParent = 4;

bool TreeViewActive(TVnCustomDBGrid* grid) { return grid && grid->TreeView() && grid->TreeView()->Active(); }

Integer TreeRowState(TVnCustomDBGrid* grid) {
  TField* state = grid->TreeView()->RowStateField();
  return state && !state->IsNull() ? state->AsInteger() : 0;
}
}  // namespace

bool TVnColumn::IsExpandableBox() {
  if (!FExpandBoxTree) return FExpandBox;
  TVnCustomDBGrid* grid = Grid();
  return TreeViewActive(grid) && (TreeRowState(grid) & TreeRowParent) != 0;
}

bool TVnColumn::IsExpandedBox() {
  TVnCustomDBGrid* grid = Grid();
  if (FExpandBoxTree) return TreeViewActive(grid) && (TreeRowState(grid) & TreeRowOpen) != 0;
  if (!FExpandBox || !grid || !grid->DataLink()->Active() || FExpandedRow.empty()) return false;
  TDataSet* dataSet = grid->DataLink()->DataSet();
  return dataSet && !dataSet->IsEmpty() && dataSet->CompareBookmarks(dataSet->Bookmark(), FExpandedRow) == 0;
}

Integer TVnColumn::GetImageLevel() {
  TVnCustomDBGrid* grid = Grid();
  if (!FExpandBoxTree || !TreeViewActive(grid)) return 0;
  TDataSet* dataSet = grid->DataLink()->DataSet();
  TField* level = dataSet ? dataSet->FindField(grid->TreeView()->RowLevelFieldName()) : nullptr;
  return level && !level->IsNull() ? level->AsInteger() : 0;
}

Integer TVnColumn::GetExpandBoxImageIndex() {
  Integer state = IsExpandableBox() ? (IsExpandedBox() ? 1 : 0) : 2;
  TVnCustomDBGrid* grid = Grid();
  if (grid && !FImages) {
    Integer replaced = state;
    grid->CalcImageIndex(this, replaced);
    if (replaced >= 0 && replaced <= 2) state = replaced;
  }
  const Integer index = state + 3 * static_cast<Integer>(FExpandBoxSize);
  if (!grid) return index;
  return ReducedBoxFrame(index, grid->IsGridThemed(FExpandBoxThemed) && FExpandBoxThemed, FImages);
}

TBitmap* TVnColumn::GetExpandBoxImage() {
  TVnCustomDBGrid* grid = Grid();
  if (!grid) return nullptr;
  if (grid->DataLink()->Active() && !GridDataShown(grid)) return nullptr;
  const Integer frame = GetExpandBoxImageIndex();
  if (FExpandBoxThemed && grid->IsGridThemed(true)) {
    const TThemedTreeview element = frame == 0 ? ttGlyphClosed : frame == 1 ? ttGlyphOpened : ttBranch;
    const TThemedElementDetails details = TCustomStyleServices::GetElementDetails(element);
    TSize size;
    if (StyleServices(grid)->GetElementSize(0, details, esActual, size)) {
      if (frame == 0 || frame == 1) {
        size.cx += 2 * static_cast<Integer>(FExpandBoxSize);
        size.cy += 2 * static_cast<Integer>(FExpandBoxSize);
      }
      size = TSize(MulDiv(size.cx, grid->CurrentPPI(), 96), MulDiv(size.cy, grid->CurrentPPI(), 96));
    } else if (TCustomImageList* strip = grid->ExpandBoxes()) {
      // A style without its own glyph size takes the size of the plain boxes.
      size = TSize(strip->Width(), strip->Height());
    }
    return ThemedPicture(details, size);
  }
  return StripFramePicture(grid, grid->ExpandBoxes(), frame);
}

void TVnColumn::ToggleExpandBox() {
  TVnCustomDBGrid* grid = Grid();
  if (!IsExpandableBox() || !GridDataShown(grid)) return;
  if (FExpandBoxTree) {
    // Ctrl: the record's branch alone; Shift: the whole subtree opens or closes.
    const TShiftState shift = KeyboardStateToShiftState();
    if (shift.Contains(ssCtrl))
      grid->TreeView()->FocusRow();
    else
      grid->TreeView()->ToggleRow(shift.Contains(ssShift));
    return;
  }
  // The box shows open only while the grid's handler of the expansion runs.
  const Integer rawCol = grid->DataToRawColumn(Index());
  FExpandedRow = grid->DataLink()->DataSet()->Bookmark();
  grid->InvalidateCol(rawCol);
  auto collapse = Finally([&] {
    FExpandedRow.clear();
    grid->InvalidateCol(rawCol);
  });
  grid->CellExpand(this);
}

// ---- Images ------------------------------------------------------------------------------------

Integer TVnColumn::GetImageIndex() {
  if (FCheckBox) return GetCheckBoxImageIndex();
  if (FExpandBox) return GetExpandBoxImageIndex();
  TField* field = Field();
  if (!field) return -1;
  if (field->DataType() == ftBoolean) return field->AsBoolean() ? 1 : 0;
  const String text = field->AsString();
  if (text == "False") return 0;
  if (text == "True") return 1;
  Integer value = -1;
  return TryStrToInt(text, value) ? value : -1;
}

TBitmap* TVnColumn::GetImage(Integer index) {
  TVnCustomDBGrid* grid = Grid();
  if (!grid || !FImages || index < 0 || index >= FImages->Count()) return nullptr;
  TImagesBitmap* picture = TImagesBitmap::Create();
  picture->Canvas()->Brush()->SetColor(clWindow);
  picture->SetSize(FImages->Width(), FImages->Height());
  picture->Images = FImages;
  picture->ImagesIndex = index;
  picture->Enabled = grid->DrawEnabled();
  FImages->Draw(picture->Canvas(), 0, 0, index, picture->Enabled);
  return picture;
}

TPersistent* TVnColumn::GetGraphicImage(TGraphic*& graphic) {
  graphic = nullptr;
  TField* field = Field();
  if (!field || field->DataType() != ftGraphic) return nullptr;
  // The pack's graphic field (named: its unit stands above the grid's) gives its own picture.
  if (field->ClassName() == "TVnGraphicField" || !field->DataSet()) return field;
  TBoxOwned<TStream> stream(field->DataSet()->CreateBlobStream(field, bmRead));
  if (!stream) return field;
  std::array<Byte, 8> head{};
  const Int64 read = stream->Read(head.data(), static_cast<Int64>(head.size()));
  const bool skipHeader = read == static_cast<Int64>(head.size()) && IsGraphicHeader(head);
  std::array<Byte, 8> signature = head;
  Int64 signatureSize = read;
  if (skipHeader) signatureSize = stream->Read(signature.data(), static_cast<Int64>(signature.size()));
  const TGraphicClass graphicClass =
      GraphicClassOfBytes(signature.data(), static_cast<size_t>(std::max<Int64>(signatureSize, 0)));
  // A plain bitmap or bytes of no known kind: the field gives its picture itself (Assign).
  if (!graphicClass || graphicClass == TBitmap::StaticClass()) return field;
  stream->SetPosition(skipHeader ? static_cast<Int64>(head.size()) : 0);
  TBoxOwned<TGraphic> loaded(graphicClass->Create<TGraphic>());
  loaded->LoadFromStream(stream.get());
  graphic = loaded.release();
  return graphic;
}

bool TVnColumn::UseRightToLeftAlignment() {
  TVnCustomDBGrid* grid = Grid();
  return grid && grid->UseRightToLeftAlignmentForColumn(this);
}

}  // namespace VnDBGrids
