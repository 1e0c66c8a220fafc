// TVnDBLabeledEditor: the data editor with a caption label beside it that follows its place,
// visibility, enabled state and reading direction.
#include "editors/VnDBEditor.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBEditor {

// ---- The label ----

TVnDBEditorLabel::TVnDBEditorLabel(TComponent* owner) : TBoundLabel(owner) {
  // The label starts hidden; it only shows once the owning editor's UpdateLabelVisibility sets it
  // from the editor's own visibility and FLabelVisible.
  FControlStyle.Include(csNoDesignVisible);
  SetVisible(false);
}

// The label's size can change, for example when an autosized caption changes. The editor then
// places it again, because above, left and right-aligned placements depend on the label's width
// and height.
void TVnDBEditorLabel::AdjustBounds() {
  inherited::AdjustBounds();
  if (auto* editor = dynamic_cast<TVnDBLabeledEditor*>(Owner())) editor->PlaceLabel();
}

// The caption is not stored when it is empty or equals the owner's name, since SetName keeps such
// a caption following the name. Without an owner it is always stored.
bool TVnDBEditorLabel::IsCaptionStored() {
  if (!Owner()) return true;
  const String caption = Caption();
  return !caption.empty() && caption != Owner()->Name();
}

// ---- The editor ----

TVnDBLabeledEditor::TVnDBLabeledEditor(TComponent* owner) : TVnDBDataEditor(owner) {}

void TVnDBLabeledEditor::AfterConstruction() {
  inherited::AfterConstruction();
  // After construction, so that a descendant's CreateEditorLabel makes the label.
  SetupEditorLabel();
}

TVnDBEditorLabel* TVnDBLabeledEditor::CreateEditorLabel() { return TVnDBEditorLabel::Create(this); }

void TVnDBLabeledEditor::SetupEditorLabel() {
  // A label made earlier is freed before the new one is made, so an editor holds one label at a
  // time.
  if (FEditorLabel) vcl::FreeAndNil(FEditorLabel);
  FEditorLabel = CreateEditorLabel();
  // With the free notification, Notification clears FEditorLabel if the label is freed elsewhere,
  // so the pointer is never left dangling.
  FEditorLabel->FreeNotification(this);
  // The label's accelerator focuses the editor.
  FEditorLabel->SetFocusControl(this);
  // Without a parent yet, the label gets one later in SetParent.
  if (Parent()) FEditorLabel->SetParent(Parent());
  PlaceLabel();
}

void TVnDBLabeledEditor::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == opRemove && component == FEditorLabel) FEditorLabel = nullptr;
}

// Example: the editor is at l=100, t=50, w=120, h=21, the label is 40x13 and the spacing is 3.
// lpAbove gives y=50-13-3=34, with x=100 when left-justified, x=180 when right-justified and x=140
// when centred. lpLeft gives x=57 and y=50+(21-13)/2=54.
void TVnDBLabeledEditor::PlaceLabel() {
  if (!FEditorLabel) return;
  const Integer l = Left(), t = Top(), w = Width(), h = Height();
  const Integer lw = FEditorLabel->Width(), lh = FEditorLabel->Height(), s = FLabelSpacing;
  Integer x = l, y = t;
  switch (FLabelPosition) {
    case lpAbove:
    case lpBelow: {
      y = FLabelPosition == lpAbove ? t - lh - s : t + h + s;
      TAlignment alignment = TCustomEdit::Alignment();
      // The label stands where the text starts: mirrored for right-to-left reading.
      if (UseRightToLeftAlignment() && alignment != taCenter)
        alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
      if (alignment == taRightJustify)
        x = l + w - lw;
      else if (alignment == taCenter)
        x = l + (w - lw) / 2;
      break;
    }
    case lpLeft:
      x = l - lw - s;
      // This centres the label vertically on the editor; integer division drops any odd pixel.
      y = t + (h - lh) / 2;
      break;
    case lpRight:
      x = l + w + s;
      y = t + (h - lh) / 2;
      break;
  }
  // The label keeps its own size and is only moved.
  FEditorLabel->SetBounds(x, y, lw, lh);
}

void TVnDBLabeledEditor::SetLabelPosition(TLabelPosition value) {
  FLabelPosition = value;
  PlaceLabel();
}

void TVnDBLabeledEditor::SetLabelSpacing(Integer value) {
  FLabelSpacing = value;
  PlaceLabel();
}

void TVnDBLabeledEditor::SetLabelVisible(bool value) {
  FLabelVisible = value;
  UpdateLabelVisibility();
}

void TVnDBLabeledEditor::UpdateLabelVisibility() {
  // The label is visible only while both the editor and FLabelVisible are true.
  if (FEditorLabel) FEditorLabel->SetVisible(Visible() && FLabelVisible);
}

void TVnDBLabeledEditor::SetBounds(Integer left, Integer top, Integer width, Integer height) {
  inherited::SetBounds(left, top, width, height);
  // Every move or resize of the editor carries the label along.
  PlaceLabel();
}

void TVnDBLabeledEditor::SetParent(TWinControl* value) {
  inherited::SetParent(value);
  if (FEditorLabel) {
    FEditorLabel->SetParent(value);
    UpdateLabelVisibility();
  }
}

// The old name must be read before inherited::SetName replaces it. Example: with caption "Edit1",
// renaming Edit1 to City makes the caption City, while a caption "Town" stays as it is.
void TVnDBLabeledEditor::SetName(const String& value) {
  if (FEditorLabel) {
    const String caption = FEditorLabel->Caption();
    if (caption.empty() || SameText(caption, Name())) FEditorLabel->SetCaption(value);
  }
  inherited::SetName(value);
}

void TVnDBLabeledEditor::CMBiDiModeChanged(TMessage& message) {
  Inherited(message);
  // Placement is redone because right-to-left reading mirrors the above and below alignments.
  if (FEditorLabel) FEditorLabel->SetBiDiMode(BiDiMode());
  PlaceLabel();
}

void TVnDBLabeledEditor::CMEnabledChanged(TMessage& message) {
  Inherited(message);
  if (FEditorLabel) FEditorLabel->SetEnabled(Enabled());
}

void TVnDBLabeledEditor::CMVisibleChanged(TMessage& message) {
  Inherited(message);
  UpdateLabelVisibility();
}

}  // namespace VnDBEditor
