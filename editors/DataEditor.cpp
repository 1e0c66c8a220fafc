// TVnDBDataEditor: the stand-alone data editor's binding to a field, a grid and a grid column,
// showing the field and writing it back.
#include "editors/VnDBEditor.h"
#include "grid/model/GridHelpers.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBEditor {

namespace {
bool DataEditorStringField(const TField* field) {
  return field && (field->DataType() == ftString || field->DataType() == ftWideString);
}
}  // namespace

void TVnDBEditorDataLink::RecordChanged(TField* field) {
  inherited::RecordChanged(field);
  if (auto* editor = dynamic_cast<TVnDBDataEditor*>(Control())) editor->RecordChanged(field);
}

TVnDBDataEditor::TVnDBDataEditor(TComponent* owner) : TVnDBGridEditor(owner) {
  // A free-standing single-line edit box, unlike the grid's borderless cell editor.
  SetMultiline(false);
  SetParentCtl3D(true);
  SetCtl3D(false);
  SetTabStop(true);
  SetBorderStyle(bsSingle);
  SetDoubleBuffered(false);
  SetVisible(true);
  FDataLink = TVnDBEditorDataLink::Create();
  FDataLink->SetControl(this);
  FDataLink->OnDataChange = TNotifyEvent(this, &TVnDBDataEditor::DataChange);
  FDataLink->OnEditingChange = TNotifyEvent(this, &TVnDBDataEditor::EditingChange);
  FDataLink->OnUpdateData = TNotifyEvent(this, &TVnDBDataEditor::UpdateData);
  FDataLink->OnActiveChange = TNotifyEvent(this, &TVnDBDataEditor::ActiveChange);
}

TVnDBDataEditor::~TVnDBDataEditor() {
  // Leaving the data source tells the link once more; the editor hears no more of it.
  FDataLink->OnDataChange = nullptr;
  FDataLink->OnEditingChange = nullptr;
  FDataLink->OnUpdateData = nullptr;
  FDataLink->OnActiveChange = nullptr;
  FDataLink->SetControl(nullptr);
  vcl::FreeAndNil(FDataLink);
}

void TVnDBDataEditor::Loaded() {
  inherited::Loaded();
  // ResetMaxLength runs first, so a MaxLength that was only copied from the field's size goes back
  // to 0 and DataChange can take it again. In design with a data source, DataChanged shows the
  // field, or the editor's Name when no field is found.
  ResetMaxLength();
  if (InDesign() && HasDataSource())
    DataChanged();
  else
    UpdateContents();
}

void TVnDBDataEditor::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // FreeNotification, registered wherever a data source is bound, makes this call arrive when that
  // source is freed, and the editor then drops it.
  if (operation == opRemove && FDataLink && component == FDataLink->DataSource()) SetDataSource(nullptr);
}

// ---- Binding ----

void TVnDBDataEditor::SetDBGrid(TVnDBGrid* value) {
  inherited::SetDBGrid(value);
  if (TVnDBGrid* grid = DBGrid()) SetDataSource(grid->DataSource());
}

void TVnDBDataEditor::SetDataSource(TDataSource* value) {
  // With a grid, the grid's data source always replaces the value passed in. While loading, a link
  // whose data source is fixed is left as it is.
  if (TVnDBGrid* grid = DBGrid()) value = grid->DataSource();
  if (FDataLink->DataSourceFixed() && InLoading()) return;
  FDataLink->SetDataSource(value);
  if (value) value->FreeNotification(this);
}

TDataSource* TVnDBDataEditor::DataSource() {
  // The editor follows its grid's data source whenever the property is read.
  TVnDBGrid* grid = DBGrid();
  if (grid && grid->DataSource() != FDataLink->DataSource()) {
    FDataLink->SetDataSource(grid->DataSource());
    if (grid->DataSource()) grid->DataSource()->FreeNotification(this);
    UpdateContents();
  }
  return FDataLink->DataSource();
}

void TVnDBDataEditor::SetDataField(const String& value) {
  // This must run before the field name changes: ResetMaxLength compares MaxLength with the old
  // field's size, so a limit taken from that field is cleared and DataChange can take the new
  // field's size.
  if (!InDesign()) ResetMaxLength();
  FDataLink->SetFieldName(value);
}

TVnColumn* TVnDBDataEditor::GetColumn() {
  TVnDBGrid* grid = DBGrid();
  if (!grid) return inherited::GetColumn();
  if (Grid()) return inherited::GetColumn();  // a cell editor edits the grid's current column
  const String field = DataField();
  TDataSource* source = FDataLink->DataSource();
  if (field.empty() || !source) return nullptr;
  // FindColumn returns the first column on the field. When FDataColumn is set, the search resumes
  // after each miss until a display name matches. For example, with two columns on "Price", the
  // second is reached by searching from the first one's Index()+1.
  TVnColumn* column = grid->FindColumn(field);
  if (!FDataColumn.empty())
    while (column && !SameFieldName(column->DisplayName(), FDataColumn))
      column = grid->FindColumn(field, column->Index() + 1);
  // While loading, columns may still be streaming, so a missing column leaves the field name
  // alone.
  if (column || InLoading()) return column;
  // A grid with default columns over a closed dataset has no column for the field yet: the
  // field name stays, and the column binds once it appears. Any other grid has no column for
  // it: the editor is bound to nothing.
  TDataSet* dataSet = source->DataSet();
  const bool columnsToCome = grid->Columns()->State() == csDefault && (!dataSet || !dataSet->Active());
  // Clearing the field name makes later calls stop early at the empty-field check and return
  // nullptr.
  if (!columnsToCome) SetDataField(String());
  return nullptr;
}

void TVnDBDataEditor::SetDataColumn(const String& value) {
  if (value == FDataColumn) return;
  FDataColumn = value;
  TVnDBGrid* grid = DBGrid();
  if (!InLoading() && !value.empty() && grid) {
    TVnDBGridColumns* columns = grid->Columns();
    for (Integer i = 0; i < columns->Count(); ++i) {
      TVnColumn* column = columns->GetColumn(i);
      // SameFieldName matches the display name. The column's own spelling is then stored, and the
      // field name is taken from that column.
      if (!SameFieldName(column->DisplayName(), value)) continue;
      FDataColumn = column->DisplayName();
      SetDataField(column->FieldName());
      DataChanged();
      return;
    }
    // Customized columns are final, so an unmatched name cannot bind later and is dropped. Default
    // columns keep it until a matching column appears.
    if (columns->State() == csCustomized) FDataColumn.clear();
  }
  DataChanged();
}

String TVnDBDataEditor::DataColumn() {
  TVnColumn* column = Column();
  return column ? column->DisplayName() : FDataColumn;
}

void TVnDBDataEditor::UpdateContents() {
  inherited::UpdateContents();
  if (TVnColumn* column = Column()) {
    const TVnLookupColumn kind = column->LookupColumn();
    // This calls the in-place editor's setter directly, which leaves FDataLink's read-only flag as
    // it is. Lookup result and value columns and drop-down-only pick lists are never typed into.
    TVnDBInplaceEditor::SetReadOnly(column->ReadOnly() || kind == lcLookupResultField || kind == lcLookupValueField ||
                                    column->PickOptions().Contains(poDropDownList));
  }
}

// ---- Plain settings ----

void TVnDBDataEditor::SetFocused(bool value) {
  if (value == FFocused) return;
  FFocused = value;
  FocusChanged();
}

void TVnDBDataEditor::FocusChanged() {
  // SetFocused stores FFocused before this runs, so when DataChange next shows the field it picks
  // the display or edit form by the new focus.
  if (HasDataSource()) FDataLink->Reset();
}

void TVnDBDataEditor::SetSuppressRTL(bool value) {
  if (value == FSuppressRTL) return;
  FSuppressRTL = value;
  DataRefresh();
}

void TVnDBDataEditor::SetDropDownOnly(bool value) {
  TVnDBInplaceEditor::SetDropDownOnly(value);
  UpdateContents();
}

void TVnDBDataEditor::SetReadOnly(bool value) {
  FDataLink->SetReadOnly(value);
  TVnDBInplaceEditor::SetReadOnly(value);
  if (!DBGrid()) UpdateContents();
}

void TVnDBDataEditor::DataRefresh() {
  // During loading, both refresh calls do nothing; Loaded later calls DataChanged or
  // UpdateContents.
  if (!InLoading()) DataChange(this);
}

void TVnDBDataEditor::DataChanged() {
  if (!InLoading()) DataChange(this);
}

TAlignment TVnDBDataEditor::DefaultAlignment() {
  // The alignment comes from the column first, then from the field, then defaults to left.
  if (TVnColumn* column = Column()) return column->Alignment();
  if (TField* field = Field()) return field->Alignment();
  return taLeftJustify;
}

bool TVnDBDataEditor::GetUnlimited() {
  TVnColumn* column = Column();
  if (!column) return false;
  // An unlimited editor gets no edit mask and no MaxLength taken from the field. That holds for a
  // lookup column's value field, or for pick data whose text is active.
  if (column->LookupActive()) return column->LookupColumn() == lcLookupValueField;
  if (column->PickDataActive()) return column->PickTextActive();
  return false;
}

void TVnDBDataEditor::RecordChanged(TField* field) {
  TField* own = Field();
  // Only a change to the field whose name equals the whole KeyFields string of this editor's
  // lookup field shows the field again.
  if (field && own && own->FieldKind() == fkLookup && field->FieldName() == own->KeyFields()) DataChanged();
}

bool TVnDBDataEditor::UseRightToLeftAlignment() {
  if (HasDataSource()) {
    if (TVnColumn* column = Column()) return column->UseRightToLeftAlignment();
    return !FSuppressRTL && DBUseRightToLeftAlignment(this, ShownField());
  }
  return !FSuppressRTL && inherited::UseRightToLeftAlignment();
}

bool TVnDBDataEditor::ReadsRightToLeft() {
  if (!inherited::ReadsRightToLeft()) return false;
  // A grid gives its editor the column's reading order.
  if (InGrid() || !HasDataSource()) return true;
  TField* shown = ShownField();
  return !shown || OkToChangeFieldAlignment(shown, shown->Alignment());
}

// ---- Showing the field ----

void TVnDBDataEditor::ResetMaxLength() {
  // Only a MaxLength equal to the string field's Size is cleared. For example, with Size 30, a
  // MaxLength of 30 becomes 0, while a MaxLength of 20 set by the user is kept.
  if (MaxLength() <= 0) return;
  TDataSource* source = FDataLink->DataSource();
  TDataSet* dataSet = source ? source->DataSet() : nullptr;
  TField* field = dataSet ? dataSet->FindField(DataField()) : nullptr;
  if (DataEditorStringField(field) && field->Size() == MaxLength()) SetMaxLength(0);
}

void TVnDBDataEditor::ActiveChange(TObject*) { ResetMaxLength(); }

void TVnDBDataEditor::DataChange(TObject*) {
  UpdateContents();
  if (!HasDataSource()) return;
  // Showing the field is no change of it.
  const bool wasShowing = FShowingField;
  // FShowingField stays raised while text is shown and is restored by Finally even on an
  // exception. Change tests it so that showing text never marks the link modified.
  FShowingField = true;
  auto done = Finally([this, wasShowing] { FShowingField = wasShowing; });
  TField* field = Field();
  if (!field) {
    TCustomEdit::SetAlignment(taLeftJustify);
    SetEditMask(String());
    ShowEditText(InDesign() ? Name() : String());
    return;
  }
  const TAlignment alignment = DefaultAlignment();
  // The alignment is not changed while focused or during WMSetFocus's own switch, where FAligning
  // is set.
  if (alignment != TCustomEdit::Alignment() && !FFocused && !FAligning) {
    ShowEditText(String());
    TCustomEdit::SetAlignment(alignment);
  }
  const bool unlimited = GetUnlimited();
  SetEditMask(unlimited ? String() : field->EditMask());
  // MaxLength is taken from Size only when it is 0, so a limit the user set survives.
  if (!InDesign() && DataEditorStringField(field) && MaxLength() == 0 && !unlimited) SetMaxLength(field->Size());
  TVnColumn* column = Column();
  // Display text is used when the editor is unfocused, not editable or has a list button;
  // otherwise the edit text is used for typing. The qualified calls skip any override of
  // SetEditText or SetText.
  if (!FFocused || !FDataLink->CanModify() || FDataLink->ReadOnly() || GetWindowListButton()) {
    TVnDBDataEditor::SetEditText(column ? column->DisplayText() : field->DisplayText());
    // A record already modified in edit keeps the editor flagged as modified after the text is
    // replaced.
    if (FDataLink->Editing() && FDataLink->IsModified()) SetModified(true);
  } else {
    TVnDBDataEditor::SetText(column ? column->EditText() : field->Text());
  }
}

// ---- Writing the field ----

void TVnDBDataEditor::UpdateData(TObject*) {
  // ValidateEdit comes first, so a mask error is raised before anything is written. A column both
  // takes the text and gives back its own edit text to show.
  ValidateEdit();
  if (TVnColumn* column = Column()) {
    column->SetEditText(Text());
    ShowText(column->EditText());
    return;
  }
  if (TField* field = Field()) field->SetText(GetStoredText());
}

void TVnDBDataEditor::UpdateRecord() {
  if (HasDataSource()) FDataLink->UpdateRecord();
}

// ---- Texts ----

String TVnDBDataEditor::DoGetText(const String& text, bool displayText) {
  String result = text;
  if (OnGetText) OnGetText(this, result, displayText);
  return result;
}

String TVnDBDataEditor::DoSetText(const String& text) {
  String result = text;
  if (OnSetText) OnSetText(this, result);
  return result;
}

String TVnDBDataEditor::Text() {
  // Inside a grid, the OnGetText and OnSetText handlers are bypassed. Standing alone, text read
  // from the control goes through DoSetText, and text written to it goes through DoGetText with
  // the display flag.
  if (DBGrid()) return TControl::Text();
  return DoSetText(TControl::Text());
}

void TVnDBDataEditor::SetText(const String& value) {
  if (DBGrid()) {
    ShowText(value);
    return;
  }
  ShowText(DoGetText(value, false));
}

String TVnDBDataEditor::EditText() {
  if (DBGrid()) return ShownEditText();
  return DoSetText(ShownEditText());
}

void TVnDBDataEditor::SetEditText(const String& value) {
  if (DBGrid()) {
    ShowEditText(value);
    return;
  }
  ShowEditText(DoGetText(value, true));
}

// ---- Editing ----

bool TVnDBDataEditor::EditCanModify() {
  // With a data source, modifying is allowed only when FDataLink->Edit() returns true.
  if (HasDataSource()) return FDataLink->Edit();
  return inherited::EditCanModify();
}

void TVnDBDataEditor::Change() {
  if (HasDataSource() && !FShowingField) FDataLink->Modified();
  inherited::Change();
}

void TVnDBDataEditor::Reset() {
  if (!HasDataSource()) {
    TCustomMaskEdit::Reset();
    return;
  }
  FDataLink->Reset();
  SelectAll();
}

void TVnDBDataEditor::DropDown() {
  // While a list is active, the call returns at once. Otherwise the editor and record are written
  // before the list opens.
  if (FActiveList) return;
  UpdateEditor();
  UpdateRecord();
  inherited::DropDown();
}

}  // namespace VnDBEditor
