// TVnDBColumnsDialog and TVnDBPrintColumnsDialog: the components that configure and run a new
// column chooser form each time, and keep the grid's current column and editor across it.
#include <algorithm>

#include "grid/control/DBGrid.h"
#include "grid/model/GridGradient.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/SysUtils.h"
#include "tools/VnDBLists.h"

namespace VnDBLists {

using VnDBGrids::TFixedStyle;

TVnDBColumnsDialog::TVnDBColumnsDialog(TComponent* owner) : TComponent(owner) {}

// Four captions separated by semicolons in the order OK, Cancel, Apply, Help; Execute splits them.
String TVnDBColumnsDialog::DefaultButtonsTitles() { return "OK;Cancel;&Apply;&Help"; }
String TVnDBColumnsDialog::DefaultColumnsTitle() { return " &Visible Columns "; }
String TVnDBColumnsDialog::DefaultSortedTitle() { return "&Sorted Columns"; }
String TVnDBColumnsDialog::DefaultTitle() { return "Show Columns"; }

// Setting the same grid again does nothing. The old grid's free notification is dropped and the
// new one's is requested, so that Notification can clear FDBGrid when the grid goes away.
void TVnDBColumnsDialog::SetDBGrid(TVnDBGrid* value) {
  if (FDBGrid == value) return;
  if (FDBGrid) FDBGrid->RemoveFreeNotification(this);
  FDBGrid = value;
  if (FDBGrid) FDBGrid->FreeNotification(this);
}

void TVnDBColumnsDialog::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  // Only the removal of the watched grid clears the pointer.
  if (operation == opRemove && component == FDBGrid) FDBGrid = nullptr;
}

// Below their minimums the counts and widths rise to them; beyond what a form can be they are
// refused.
void TVnDBColumnsDialog::SetDefaultCount(Integer value) {
  // Only values above MaxControlExtent reach CheckPropertyRange. Any lower value is raised to
  // FMinimumCount, e.g. minimum 4 and value 2 gives 4.
  if (value > MaxControlExtent) CheckPropertyRange("DefaultCount", value, FMinimumCount, MaxControlExtent);
  FDefaultCount = std::max(FMinimumCount, value);
}

void TVnDBColumnsDialog::SetDefaultWidth(Integer value) {
  if (value > MaxControlExtent) CheckPropertyRange("DefaultWidth", value, 0, MaxControlExtent);
  // Zero is kept as it is; any other value is at least FMinimumWidth, e.g. minimum 300 and value
  // 200 gives 300.
  FDefaultWidth = value == 0 ? 0 : std::max(FMinimumWidth, value);
}

void TVnDBColumnsDialog::SetMinimumCount(Integer value) {
  if (value > MaxControlExtent) CheckPropertyRange("MinimumCount", value, 4, MaxControlExtent);
  // The result lies between 4 and the default count, or is 4 when the default is lower. With
  // default 20, value 30 gives 20 and value 1 gives 4.
  FMinimumCount = std::clamp(value, 4, std::max(4, FDefaultCount));
}

void TVnDBColumnsDialog::SetMinimumWidth(Integer value) {
  if (value > MaxControlExtent) CheckPropertyRange("MinimumWidth", value, 0, MaxControlExtent);
  FMinimumWidth = std::max(0, value);
  // A set DefaultWidth caps the minimum: default 250 and value 400 give 250. DefaultWidth 0 leaves
  // the minimum uncapped.
  if (FDefaultWidth > 0) FMinimumWidth = std::min(FMinimumWidth, FDefaultWidth);
}

// The Application owns the form, and Execute frees it itself once the dialog has run.
TVnDBColumnsForm* TVnDBColumnsDialog::CreateForm() { return TVnDBColumnsForm::Create(vcl::Application); }

void TVnDBColumnsDialog::DoApply(TObject* sender) {
  if (OnApply) OnApply(sender);
}

void TVnDBColumnsDialog::DoCreate(TObject* sender) {
  if (OnCreate) OnCreate(sender);
}

void TVnDBColumnsDialog::DoClose(TObject* sender, TCloseAction& action) {
  if (OnClose) OnClose(sender);
  // The user's OnClose runs first and sees only the sender. The form's own handler, saved in
  // Execute, then runs with the close action.
  if (FSaveOnClose) FSaveOnClose(sender, action);
}

void TVnDBColumnsDialog::DoShow(TObject* sender) {
  if (OnShow) OnShow(sender);
  // Same chaining as DoClose: the user's handler first, then the form's saved one.
  if (FSaveOnShow) FSaveOnShow(sender);
}

// The form's buttons and panel follow the grid's gradient and fixed-cell look.
void TVnDBColumnsDialog::AdjustColumnsForm(TVnDBColumnsForm* form) {
  // Without a grid, the form keeps the look stored with it.
  if (!form || !form->DBGrid) return;
  TVnDBGrid* grid = form->DBGrid;
  VktGraph::TVkGradient* gradient = grid->Gradient();
  auto takeGradient = [&](VktGraph::TVkGradient* target) {
    target->SetActive(gradient->Active());
    // Only the gradient options present both in the grid's gradient and in FGradientMask are
    // passed on (set intersection).
    target->SetOptions(gradient->Options() * FGradientMask);
  };
  takeGradient(form->MainPanel->Gradient());
  const TFixedStyle style = grid->FixedStyle();
  // fsFine and fsMild make every button fine and flat. fsNice, fsFlat, fsGreat and fsGray make
  // Cancel, Apply and Help fine while OK stays plain and none is flat. Any other style leaves all
  // four buttons plain.
  const bool fine = style == VnDBGrids::fsFine || style == VnDBGrids::fsMild;
  const bool soft = fine || style == VnDBGrids::fsNice || style == VnDBGrids::fsFlat ||
                    style == VnDBGrids::fsGreat || style == VnDBGrids::fsGray;
  for (TVkButton* button : {form->OKButton, form->CancelButton, form->ApplyButton, form->HelpButton}) {
    takeGradient(button->Gradient());
    button->SetFine(button == form->OKButton ? fine : soft);
    button->SetFlat(fine);
  }
}

bool TVnDBColumnsDialog::Execute() {
  TVnDBColumnsForm* form = CreateForm();
  bool editorWasOpen = false;
  bool columnWasShowing = false;
  // Cleanup reopens the editor hidden below, drops the saved form handlers and frees the form.
  auto done = Finally([&] {
    if (editorWasOpen && FDBGrid) FDBGrid->ShowEditor();
    FSaveOnClose = nullptr;
    FSaveOnShow = nullptr;
    form->Free();
  });
  form->SetCaption(Title());
  form->DBGrid = FDBGrid;
  form->Options = FOptions;
  form->SetHelpContext(FHelpContext);
  form->ColumnsGroupBox->SetCaption(ColumnsTitle());
  form->ColumnsList->SetBorderStyle(FBorderStyle);
  form->SortedCheckBox->SetCaption(SortedTitle());
  // OK;Cancel;Apply;Help: the Help caption is everything after the third separator.
  String rest = ButtonsTitles();
  for (TVkButton* button : {form->OKButton, form->CancelButton, form->ApplyButton}) {
    const size_t cut = rest.find(';');
    button->SetCaption(rest.substr(0, cut));
    // Missing separators leave the later captions empty. "OK;Cancel" gives OK and Cancel, then
    // empty Apply and Help captions.
    rest = cut == String::npos ? String() : rest.substr(cut + 1);
  }
  form->HelpButton->SetCaption(rest);
  form->DefaultCount = FDefaultCount;
  form->DefaultWidth = FDefaultWidth;
  form->MinimumCount = FMinimumCount;
  form->MinimumWidth = FMinimumWidth;
  form->OnApply = TNotifyEvent(this, &TVnDBColumnsDialog::DoApply);
  // The form's stored handlers are kept before being replaced, so DoClose and DoShow can chain to
  // them.
  FSaveOnClose = form->OnClose;
  FSaveOnShow = form->OnShow;
  form->OnClose = TCloseEvent(this, &TVnDBColumnsDialog::DoClose);
  form->OnShow = TNotifyEvent(this, &TVnDBColumnsDialog::DoShow);
  // Records whether the selected column was showing and whether the editor was open. The editor
  // stays hidden while the dialog runs.
  if (FDBGrid) {
    VnDBGrids::TVnColumn* selected = FDBGrid->SelectedColumn();
    columnWasShowing = selected && selected->Showing();
    editorWasOpen = FDBGrid->EditorMode();
    if (editorWasOpen) FDBGrid->HideEditor();
  }
  AdjustColumnsForm(form);
  DoCreate(form);
  const bool result = form->Execute();
  // If the selected column was showing before but is hidden now, selection moves to the first
  // showing column at or after FixedCols. If none is showing, the selection stays as it is.
  if (FDBGrid && columnWasShowing) {
    VnDBGrids::TVnColumn* selected = FDBGrid->SelectedColumn();
    if (!selected || !selected->Showing()) {
      VnDBGrids::TVnDBGridColumns* columns = FDBGrid->Columns();
      for (Integer i = FDBGrid->FixedCols(); i < columns->Count(); ++i)
        if (columns->GetColumn(i)->Showing()) {
          FDBGrid->SetSelectedIndex(i);
          break;
        }
    }
  }
  return result;
}

TVnDBPrintColumnsDialog::TVnDBPrintColumnsDialog(TComponent* owner) : TVnDBColumnsDialog(owner) {
  // The print dialog starts from its own defaults, which IsDialogOptionsDefault also uses for this
  // class.
  FOptions = DefaultPrintColumnsDialogOptions;
}

String TVnDBPrintColumnsDialog::DefaultColumnsTitle() { return " &Printed Columns "; }
String TVnDBPrintColumnsDialog::DefaultTitle() { return "Print Columns"; }

// ---- Form files ----

using namespace published;

namespace {
bool IsDialogOptionsDefault(const TVnDBColumnsDialog& dialog) {
  // The default is chosen by the dialog's dynamic class, so each class stores Options only when
  // they differ from that class's own defaults.
  const TVnDBColumnsOptions own = Is<TVnDBPrintColumnsDialog>(&dialog) ? DefaultPrintColumnsDialogOptions
                                                                           : DefaultColumnsDialogOptions;
  return dialog.Options() == own;
}
bool IsDialogOptionsStored(const TVnDBColumnsDialog& dialog) { return !IsDialogOptionsDefault(dialog); }
}  // namespace

// The title properties are stored only when they hold a non-default text, since their setters keep
// an empty string for a value equal to the default.
VCL_PUBLISHED(TVnDBColumnsDialog,
  property("BorderStyle", &TVnDBColumnsDialog::BorderStyle, &TVnDBColumnsDialog::SetBorderStyle)
      .defaultValue(bsSingle),
  property("ButtonsTitles", &TVnDBColumnsDialog::ButtonsTitles, &TVnDBColumnsDialog::SetButtonsTitles)
      .stored(&TVnDBColumnsDialog::IsButtonsTitlesStored),
  property("ColumnsTitle", &TVnDBColumnsDialog::ColumnsTitle, &TVnDBColumnsDialog::SetColumnsTitle)
      .stored(&TVnDBColumnsDialog::IsColumnsTitleStored),
  property("DBGrid", &TVnDBColumnsDialog::DBGrid, &TVnDBColumnsDialog::SetDBGrid),
  property("DefaultCount", &TVnDBColumnsDialog::DefaultCount, &TVnDBColumnsDialog::SetDefaultCount)
      .defaultValue(20),
  property("DefaultWidth", &TVnDBColumnsDialog::DefaultWidth, &TVnDBColumnsDialog::SetDefaultWidth)
      .defaultValue(0),
  property("GradientMask", &TVnDBColumnsDialog::GradientMask, &TVnDBColumnsDialog::SetGradientMask)
      .defaultValue(TVkGradientOptions{VktGraph::goGradient, VktGraph::goHotButton}),
  property("HelpContext", &TVnDBColumnsDialog::HelpContext, &TVnDBColumnsDialog::SetHelpContext)
      .defaultValue(0),
  property("MinimumCount", &TVnDBColumnsDialog::MinimumCount, &TVnDBColumnsDialog::SetMinimumCount)
      .defaultValue(4),
  property("MinimumWidth", &TVnDBColumnsDialog::MinimumWidth, &TVnDBColumnsDialog::SetMinimumWidth)
      .defaultValue(0),
  property("Options", &TVnDBColumnsDialog::Options, &TVnDBColumnsDialog::SetOptions)
      .stored(&IsDialogOptionsStored),
  property("SortedTitle", &TVnDBColumnsDialog::SortedTitle, &TVnDBColumnsDialog::SetSortedTitle)
      .stored(&TVnDBColumnsDialog::IsSortedTitleStored),
  property("Title", &TVnDBColumnsDialog::Title, &TVnDBColumnsDialog::SetTitle)
      .stored(&TVnDBColumnsDialog::IsTitleStored),
  property("OnApply", &TVnDBColumnsDialog::OnApply),
  property("OnClose", &TVnDBColumnsDialog::OnClose),
  property("OnCreate", &TVnDBColumnsDialog::OnCreate),
  property("OnShow", &TVnDBColumnsDialog::OnShow));

// The print dialog publishes no properties beyond those of TVnDBColumnsDialog.
VCL_PUBLISHED(TVnDBPrintColumnsDialog);

VCL_PUBLISHED(TVnDBColumnsForm,
  field("MainPanel", &TVnDBColumnsForm::MainPanel),
  field("FormPanel", &TVnDBColumnsForm::FormPanel),
  field("ControlsPanel", &TVnDBColumnsForm::ControlsPanel),
  field("ColumnsGroupBox", &TVnDBColumnsForm::ColumnsGroupBox),
  field("ColumnsList", &TVnDBColumnsForm::ColumnsList),
  field("SortedCheckBox", &TVnDBColumnsForm::SortedCheckBox),
  field("CustomPanel", &TVnDBColumnsForm::CustomPanel),
  field("ButtonsPanel", &TVnDBColumnsForm::ButtonsPanel),
  field("OKButton", &TVnDBColumnsForm::OKButton),
  field("CancelButton", &TVnDBColumnsForm::CancelButton),
  field("ApplyButton", &TVnDBColumnsForm::ApplyButton),
  field("HelpButton", &TVnDBColumnsForm::HelpButton),
  method("FormCreate", &TVnDBColumnsForm::FormCreate),
  method("FormClose", &TVnDBColumnsForm::FormClose),
  method("FormConstrainedResize", &TVnDBColumnsForm::FormConstrainedResize),
  method("ApplyButtonClick", &TVnDBColumnsForm::ApplyButtonClick),
  method("HelpButtonClick", &TVnDBColumnsForm::HelpButtonClick),
  method("SettingsChanged", &TVnDBColumnsForm::SettingsChanged),
  method("SortedChanged", &TVnDBColumnsForm::SortedChanged),
  method("ColumnsListDragDrop", &TVnDBColumnsForm::ColumnsListDragDrop),
  method("ColumnsListDragOver", &TVnDBColumnsForm::ColumnsListDragOver),
  method("ColumnsListKeyDown", &TVnDBColumnsForm::ColumnsListKeyDown));

VCL_PUBLISHED(TCheckListBox);

}  // namespace VnDBLists
