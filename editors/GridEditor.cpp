// TVnDBGridEditor: the grid's cell editor bound to the current column: loading, colours, the
// column's drop-down host and the reports of its opening and closing to the grid.
#include <cstdlib>

#include "editors/VnDBEditor.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/styles/StyleServices.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageQueue.h"

namespace VnDBEditor {

namespace {
// The grid creates this editor, asks for its button's width and hands it the cell's colours
// through its class hooks.
Integer GridEditorButtonWidth(TInplaceEdit* editor) {
  auto* edit = dynamic_cast<TVnDBInplaceEditor*>(editor);
  return edit && edit->GetButtonVisible() ? edit->ButtonWidth() : 0;
}
void GridEditorUpdateColor(TInplaceEdit* editor) {
  if (auto* edit = dynamic_cast<TVnDBGridEditor*>(editor)) edit->UpdateEditorColor();
}
const bool GridEditorHooksInstalled = [] {
  GridClassHooks().EditorClass = TVnDBGridEditor::StaticClass();
  GridClassHooks().EditorButtonWidth = &GridEditorButtonWidth;
  GridClassHooks().UpdateEditorColor = &GridEditorUpdateColor;
  return true;
}();
}  // namespace

TVnDBGridEditor::~TVnDBGridEditor() {
  ReleaseLookupDataSet();
  FDBGrid = nullptr;
}

TVnCustomDBGrid* TVnDBGridEditor::ParentGrid() const { return dynamic_cast<TVnCustomDBGrid*>(Grid()); }

TVnDBGrid* TVnDBGridEditor::DBGrid() const {
  if (auto* grid = dynamic_cast<TVnDBGrid*>(Grid())) return grid;
  return FDBGrid;
}

void TVnDBGridEditor::SetDBGrid(TVnDBGrid* value) {
  if (Grid() || value == FDBGrid) return;
  FColumn = nullptr;
  FDBGrid = value;
  if (value) value->FreeNotification(this);
  DataChanged();
}

void TVnDBGridEditor::SetColumn(TVnColumn* value) {
  if (value == FColumn) return;
  TVnCustomDBGrid* grid = DBGrid();
  if (value && grid && value->Grid() == grid) {
    FColumn = value;
    DataChanged();
  } else if (FColumn) {
    FColumn = nullptr;
    DataChanged();
  }
}

void TVnDBGridEditor::SetEditorStyle(TEditorStyle value) {
  if (DBGrid()) return;
  inherited::SetEditorStyle(value);
}

void TVnDBGridEditor::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FDBGrid) {
    FDBGrid = nullptr;
    FColumn = nullptr;
    FSessionColumn = nullptr;
  }
  if (component == FDropDownList) FDropDownList = nullptr;
  if (component == FOpenedLookup) FOpenedLookup = nullptr;
}

TVnColumn* TVnDBGridEditor::GetColumn() {
  if (TVnCustomDBGrid* grid = ParentGrid()) return grid->SelectedColumn();
  return FColumn;
}

TVnDBGridDropDownListClass TVnDBGridEditor::GetEditorListClass() {
  TVnCustomDBGrid* grid = DBGrid();
  return FColumn && grid ? grid->GetEditorListClass(FColumn) : nullptr;
}

TEditorStyle TVnDBGridEditor::GetEditorStyle() {
  TVnCustomDBGrid* grid = DBGrid();
  if (!FColumn || !grid) return FEditorStyle;
  return grid->GetEditorStyle(FColumn);
}

TPopupMenu* TVnDBGridEditor::GetDropDownMenu() {
  return FColumn ? FColumn->DropDownMenu() : inherited::GetDropDownMenu();
}

Integer TVnDBGridEditor::GetImageIndex() {
  TField* field = FColumn ? FColumn->Field() : nullptr;
  if (!field) return -1;
  if (field->DataType() == ftBoolean) return field->AsBoolean() ? 1 : 0;
  Integer index = -1;
  if (!TryStrToInt(field->AsString(), index)) index = -1;
  if (TVnCustomDBGrid* grid = DBGrid()) grid->CalcImageIndex(FColumn, index);
  return index;
}

// ---- Loading ----

void TVnDBGridEditor::UpdateContents() {
  TVnCustomDBGrid* grid = ParentGrid();
  FColumn = GetColumn();
  // Another cell starts another editing session: a lookup dataset opened for the last one
  // closes. Loading the same cell again (its record changed) keeps the session.
  const Integer row = grid ? grid->Row() : -1;
  if (FColumn != FSessionColumn || row != FSessionRow) {
    ReleaseLookupDataSet();
    FSessionColumn = FColumn;
    FSessionRow = row;
  }
  if (grid) SetCharCase(ecNormal);
  inherited::UpdateContents();
  if (!FColumn) return;
  if (grid) FNeedUpdateColor = true;
  // In a right-to-left grid the column's own reading order: a column that suppresses it edits
  // left to right.
  if (grid) {
    if (!grid->UseRightToLeftAlignment())
      SetBiDiMode(Parent() ? Parent()->BiDiMode() : grid->BiDiMode());
    else
      SetBiDiMode(grid->UseRightToLeftAlignmentForColumn(FColumn) ? bdRightToLeft : bdLeftToRight);
    // The edit mirrors its alignment where it lays out right to left.
    const TAlignment side = CellTextSide(grid);
    TCustomEdit::SetAlignment(UseRightToLeftAlignment() ? ChangeBiDiModeAlignment(side) : side);
  }
  SetCharCase(FColumn->CharCase());
  SetImeMode(FColumn->ImeMode());
  SetImeName(FColumn->ImeName());
  if (!FColumn->CheckBox() && !FColumn->ExpandBox()) {
    SetImages(FColumn->Images());
    SetImageMargin(FColumn->ImageMargin());
  } else if (grid && FColumn->ExpandBox()) {
    SetImageMargin((FColumn->GetImageLevel() + 1) * FColumn->ImageMargin());
  }
  const TEditorStyle style = FEditorStyle;
  if (grid) {
    const TVnLookupColumn kind = FColumn->LookupColumn();
    TCustomEdit::SetReadOnly(FColumn->ReadOnly() || kind == lcLookupResultField || kind == lcLookupValueField ||
                             FColumn->PickOptions().Contains(poDropDownList));
    FFlatButton = grid->FixedStyle() != fsDefault && grid->FixedStyle() != fsSoft && !ThemesEnabled();
    FTopRowSpace = (grid->GridStyle()->DataRowSpace() + grid->GetGridLineWidth() - 4) / 2;
  }
  const TVnListOptions options = FColumn->ListOptions();
  const bool list = style == edsDropDownList;
  FAutoComplete = list && options.Contains(loAutoComplete);
  FAutoDropDown = style != edsSimple && options.Contains(loAutoDropDown) && !FActiveList;
  FAutoCloseEditor = list && options.Contains(loAutoCloseEditor) &&
                     !(grid && grid->Options().Contains(dgAlwaysShowEditor));
  FSelectNextValue = list && options.Contains(loSelectNextValue);
  FAllowClearValue = list && options.Contains(loAllowClearValue);
  if (grid && FAutoDropDown && Parent() && grid->AllowAutoDropDown()) PostMessage(Handle(), WM_KEYDOWN, VK_F2, 0);
  // The colours are not taken here: the grid asks CanEditShow again right after each load,
  // before it places the editor, and that calls UpdateEditorColor for the pending load.
  BoundsChanged();
}

// The side the cell paints the text at: the column's alignment, mirrored where the column reads
// right to left.
TAlignment TVnDBGridEditor::CellTextSide(TVnCustomDBGrid* grid) {
  const TAlignment alignment = FColumn->Alignment();
  if (alignment == taCenter || !grid->UseRightToLeftAlignmentForColumn(FColumn)) return alignment;
  return alignment == taLeftJustify ? taRightJustify : taLeftJustify;
}

void TVnDBGridEditor::UpdateEditorColor() {
  TVnCustomDBGrid* grid = ParentGrid();
  if (!grid || !FNeedUpdateColor) return;
  FNeedUpdateColor = false;
  if (!FColumn) return;
  SetColor(GetTrueColor(grid->EditorColor(), grid->DefaultEditorColor(), FColumn->Color()));
  Font()->Assign(FColumn->Font());
  TCustomStyleServices* style = StyleServices(grid);
  if (grid->IsSystemStyle({sseData, sseClient})) SetColor(style->GetStyleColor(scGrid));
  if (grid->IsSystemStyle({sseData, sseFont})) Font()->SetColor(style->GetStyleFontColor(sfGridItemNormal));
}

// ---- Dates kept whole ----

void TVnDBGridEditor::BoundsChanged() {
  inherited::BoundsChanged();
  FitValueText();
}

void TVnDBGridEditor::Change() {
  inherited::Change();
  FitValueText();
}

void TVnDBGridEditor::FitValueText() {
  if (FFittingValue || !HandleAllocated() || !ParentGrid() || !FColumn) return;
  TField* field = FColumn->Field();
  if (!field) return;
  switch (FieldTypeFamily(field->DataType())) {
    case tfDateTime:
    case tfInteger:
    case tfFloat:
    case tfBCD: break;
    default: return;
  }
  const Integer length = static_cast<Integer>(ToUtf32(Text()).size());
  if (length == 0) return;
  const Integer textWidth = std::abs(PosFromChar(length).X - PosFromChar(0).X);
  const Integer missing = textWidth + 1 - FormattingRect().Width();
  if (missing <= 0) return;
  FFittingValue = true;
  auto done = Finally([this] { FFittingValue = false; });
  // Over the next cell in the grid's reading order, whatever the editor's own.
  if (ParentGrid()->UseRightToLeftAlignment())
    SetBounds(Left() - missing, Top(), Width() + missing, Height());
  else
    SetBounds(Left(), Top(), Width() + missing, Height());
  inherited::BoundsChanged();
}

// ---- The drop-down host ----

TRect TVnDBGridEditor::DropDownRect() {
  TRect r = ClientRect();
  if (TVnCustomDBGrid* grid = ParentGrid()) {
    // Over the cell's side lines, down to the line under it; from the editor's top, so that a
    // list opening above leaves the whole cell to be seen.
    InflateRect(r, 1, 0);
    r.Bottom += grid->GetGridLineWidth() - 1;
  } else if (BorderStyle() == bsSingle && Ctl3D()) {
    InflateRect(r, 2, 2);
  }
  return r;
}

void TVnDBGridEditor::DropDown() {
  if (FActiveList) return;
  TVnDBGridDropDownListClass cls = GetEditorListClass();
  if (!cls || !cls->InheritsFrom(TVnDBGridDropDownList::StaticClass())) return;
  // The lists, the calendar and the calculator come through the grid's class hooks.
  TVnDBGridDropDownList* host = TVnDBGridDropDownList::CreateGridList(cls, this, this, FColumn);
  FDropDownList = host;
  host->FreeNotification(this);
  const TRect r = DropDownRect();
  host->SetBounds(r.Left, r.Top, r.Width(), r.Height());
  host->OnDropDown = TNotifyEvent(this, &TVnDBGridEditor::ListDropDown);
  host->OnCloseUp = VnDBDropDown::TNotifyCloseUpEvent(this, &TVnDBGridEditor::ListCloseUp);
  host->FreeOnClose = true;
  host->DropDown();
}

void TVnDBGridEditor::CloseUp(bool accept) {
  if (FActiveList && FDropDownList) FDropDownList->CloseUp(accept);
}

void TVnDBGridEditor::ListDropDown(TObject* sender) {
  inherited::ListDropDown(sender);
  if (TVnCustomDBGrid* grid = DBGrid()) grid->ListDropDown(sender);
}

void TVnDBGridEditor::ListCloseUp(TObject* sender, bool& accept) {
  inherited::ListCloseUp(sender, accept);
  if (FDropDownList && sender == FDropDownList) {
    if (TVnCustomDBGrid* grid = DBGrid()) grid->ListCloseUp(sender, FDropDownList->ListValue, accept);
    if (FDropDownList->FreeOnClose) FDropDownList = nullptr;
  }
  if (accept && FAutoCloseEditor && !FLockCloseEditor && HandleAllocated())
    PostMessage(Handle(), WM_KEYDOWN, VK_RETURN, 0);
}

void TVnDBGridEditor::DropDownKeys(Word& key, TShiftState shift) {
  if (key == VK_RETURN && FActiveList) {
    FLockCloseEditor = true;
    auto unlock = Finally([this] { FLockCloseEditor = false; });
    inherited::DropDownKeys(key, shift);
    // The key's character is queued before the key is handled. In a grid it would reach the
    // grid, whose Enter ends the cell edit: taken out, a list closed with Enter leaves the
    // editor open, and the next Enter ends the edit.
    if (key == 0 && !FActiveList && InGrid()) RemovePendingChar();
  } else {
    inherited::DropDownKeys(key, shift);
  }
}

void TVnDBGridEditor::EditButtonClick() {
  TVnCustomDBGrid* grid = DBGrid();
  if (!grid || !FColumn) {
    inherited::EditButtonClick();
    return;
  }
  if (FEditorStyle == edsDropDownMenu && ShowDropDownMenu()) return;
  grid->EditButtonClick();
}

}  // namespace VnDBEditor
