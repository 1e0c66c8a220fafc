// The popup editor: the records of a nested dataset field in a floating grid of the grid's own
// class, owned by the grid and looking like it.
#include "grid/control/DBGrid.h"
#include "grid/model/Column.h"
#include "grid/model/GridSearch.h"
#include "grid/model/GridStyleOptions.h"
#include "grid/model/GridGradient.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Screen.h"

namespace VnDBGrids {

// Looks through the components this grid owns for a grid that is marked as a popup editor
// (DragKind dkDock, set in ShowPopupEditor) and whose data source shows nestedDataSet. It returns
// the first such grid, or null when nestedDataSet is null or no owned grid matches.
TVnCustomDBGrid* TVnCustomDBGrid::FindPopupEditor(TDataSet* nestedDataSet) {
  if (!nestedDataSet) return nullptr;
  for (Integer i = 0; i < ComponentCount(); ++i) {
    auto* grid = dynamic_cast<TVnCustomDBGrid*>(Components(i));
    if (grid && grid->DragKind() == dkDock && grid->DataSource() && grid->DataSource()->DataSet() == nestedDataSet)
      return grid;
  }
  return nullptr;
}

void TVnCustomDBGrid::ShowPopupEditor(TVnColumn* column, Integer left, Integer top) {
  // Only a column whose field is a TDataSetField with a nested dataset gets a popup; any other
  // column returns without doing anything.
  auto* field = column ? dynamic_cast<TDataSetField*>(column->Field()) : nullptr;
  TDataSet* nested = field ? field->NestedDataSet() : nullptr;
  if (!nested) return;
  // The grid that shows it already comes back, also after its window was closed.
  if (TVnCustomDBGrid* shown = FindPopupEditor(nested)) {
    // HostDockSite is the floating form, so showing it again brings back a window the user had
    // closed.
    if (auto* form = dynamic_cast<TCustomForm*>(shown->HostDockSite())) form->Show();
    if (shown->CanFocus()) shown->SetFocus();
    return;
  }
  // The editor is created from this grid's own class with this grid as its owner, which is what
  // lets FindPopupEditor find it later.
  auto* editor = ClassType()->Create<TVnCustomDBGrid>(static_cast<TComponent*>(this));
  try {
    auto* source = TDataSource::Create(editor);
    source->SetDataSet(nested);
    // Puts the nested dataset into browse mode before the editor's data source is attached to it.
    nested->CheckBrowseMode();
    editor->SetDataSource(source);
    // The editor takes over this grid's column layout, and its first column, if any, is expanded.
    editor->FColumns->SetState(FColumns->State());
    if (editor->FColumns->Count() > 0) editor->FColumns->GetColumn(0)->SetExpanded(true);
    // Kept hidden while it is floated, sized and styled, and shown only at the end.
    editor->SetVisible(false);
    editor->SetFloatingDockSiteClass(TCustomDockForm::StaticClass());

    // Starts from the screen point of the current cell's top-left corner; left or top replace a
    // coordinate unless NoCoordinate. For example, left = 100 with top = NoCoordinate keeps the
    // cell's Y.
    TPoint origin = ClientToScreen(CellRect(Col(), Row()).TopLeft());
    if (left != NoCoordinate) origin.X = left;
    if (top != NoCoordinate) origin.Y = top;
    editor->ManualFloat(TRect(origin.X, origin.Y, origin.X + Width(), origin.Y + Height()));
    TWinControl* form = editor->HostDockSite();
    if (!form) return;
    form->SetBiDiMode(BiDiMode());

    // The right edge of the last column, unscrolled.
    Integer lastRight = 0;
    // Sums each column's width plus one grid line. For example, three columns of 64 with a line of
    // 1 give 195.
    for (Integer i = 0; i < editor->ColCount(); ++i) lastRight += editor->ColWidths(i) + editor->GetColLineWidth();
    // On a screen 1920 wide, 195 is below 960, so the client width becomes 195. A sum of 1000
    // would set the form to 480 instead.
    if (lastRight > 0 && lastRight < Screen->Width() / 2)
      form->SetClientWidth(lastRight);
    else
      form->SetWidth(Screen->Width() / 4);
    form->SetHeight(Screen->Height() / 4);
    editor->SetAlign(alClient);
    // Marks it as a popup editor: a press on its top-left cell drags the floating form.
    editor->SetDragKind(dkDock);
    CopyLookToPopupEditor(editor);
    editor->SetVisible(true);
    if (auto* dockForm = dynamic_cast<TCustomForm*>(form)) dockForm->Show();
  } catch (...) {
    editor->Free();
    throw;
  }
}

void TVnCustomDBGrid::CopyLookToPopupEditor(TVnCustomDBGrid* editor) {
  editor->SetColor(Color());
  editor->SetCtl3D(Ctl3D());
  editor->SetCursor(Cursor());
  editor->SetDataColLineColor(FDataColLineColor);
  editor->SetDataRowLineColor(FDataRowLineColor);
  editor->SetEditorColor(FEditorColor);
  editor->SetEnabled(Enabled());
  editor->SetFixedColor(FixedColor());
  editor->SetFixedStyle(FFixedStyle);
  editor->SetFixedTheme(FFixedTheme);
  editor->SetFocusRect(FFocusRect);
  editor->SetFont(Font());
  editor->GridStyle()->Assign(FGridStyle);
  editor->Gradient()->Assign(FGradient);
  editor->SetHelpContext(HelpContext());
  editor->SetHighlightText(FHighlightText);
  editor->SetHotButtons(FHotButtons);
  editor->SetImeMode(ImeMode());
  editor->SetImeName(ImeName());
  editor->SetListBorder(FListBorder);
  editor->SetMarkerStyle(FMarkerStyle);
  editor->SetMarkerTransparent(FMarkerTransparent);
  editor->SetMultiSelectOptions(FMultiSelectOptions);
  editor->SetOptionsExt(FOptionsExt);
  editor->SetStyleElements(StyleElements());
  editor->SetStyleName(StyleName());
  editor->SetSystemStyleElements(FSystemStyleElements);
  editor->SetResizeOptions(FResizeOptions);
  editor->Search()->SetColor(FSearch->Color());
  editor->SetSelectCellColor(FSelectCellColor);
  editor->SetSelectionColor(FSelectionColor);
  editor->SetSelectRowColor(FSelectRowColor);
  editor->SetStripeColor(FStripeColor);
  editor->SetTitleFont(FTitleFont);
  // A filler index of -1 makes PaintFillerGlyph draw no glyph in the filler cell.
  editor->SetFillerIndex(-1);
  // With dgAutoUpdateOrder set, the extended options are copied; otherwise the basic options are
  // copied without dgMarkerAutoToggle.
  if (FOptionsEx.Contains(dgAutoUpdateOrder))
    editor->SetOptionsEx(FOptionsEx);
  else
    editor->SetOptions(FOptions - dgMarkerAutoToggle);
  // Walks up from this grid through its parents and gives the editor the first popup menu it
  // finds.
  for (TControl* control = this; control; control = control->Parent()) {
    if (TComponent* menu = control->PopupMenu()) {
      editor->SetPopupMenu(menu);
      break;
    }
  }
}

}  // namespace VnDBGrids
