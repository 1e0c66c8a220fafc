// Unit VnDBEditor, second half: the stand-alone data-aware editors (included by VnDBEditor.h).
//
// TVnDBDataEditor turns the grid's cell editor into a free-standing edit box that shows and
// edits one field through a field data link. Tied to a grid (DBGrid) it takes the grid's data
// source and the settings of the grid's column bound to its field (or of the column named by
// DataColumn), exactly as the grid's own cell editor does.
// TVnDBLabeledEditor adds a caption label that sits beside the editor on the same parent and
// follows its position, visibility, enabled state and reading direction.
// TVnDBCustomEditor gives the labelled editor a column's own editing settings (button style,
// pick lists with texts, a lookup into another dataset, multi-selection, drop-down sizes); it
// also works without a data source and then keeps its value itself (the key value).
// TVnDBEditor publishes TVnDBCustomEditor; TVnDBColumn publishes the labelled editor bound to a
// grid column, whose settings come from that column.
#pragma once
#include "editors/VnDBEditor.h"
#include "platform/db/DataLinks.h"
#include "platform/stdctrls/Label.h"

namespace vcl {
class TStrings;
}

namespace VnDBEditor {
using namespace vcl;
using namespace VnDBGrids;

class TVnDBDataEditor;
class TVnDBCustomEditor;

using TEditorGetTextEvent = TEvent<void(TObject* Sender, String& Text, bool DisplayText)>;
using TEditorSetTextEvent = TEvent<void(TObject* Sender, String& Text)>;
using TEditorListCloseUpEvent = TEvent<void(TObject* Sender, TObject* List, Variant& Value, bool& Accept)>;
using TEditorListDropDownEvent = TEvent<void(TObject* Sender, TObject* List)>;

// The button setting of a stand-alone editor.
enum TEditorButtonStyle { ebsAuto, ebsEllipsis, ebsNone, ebsDropDown, ebsDropDownMenu, ebsCalendar, ebsCalculator };
VCL_ENUM(TEditorButtonStyle, ebsAuto, ebsEllipsis, ebsNone, ebsDropDown, ebsDropDownMenu, ebsCalendar, ebsCalculator)

// ---- The field link ----

// Tells its editor of every changed field, so that a lookup editor follows its key field.
class TVnDBEditorDataLink : public TFieldDataLink {
  VCL_CLASS(TVnDBEditorDataLink, TFieldDataLink)
 public:
  TVnDBEditorDataLink() = default;

 protected:
  void RecordChanged(TField* field) override;
};

// ---- The stand-alone data editor ----

class TVnDBDataEditor : public TVnDBGridEditor {
  VCL_CLASS(TVnDBDataEditor, TVnDBGridEditor)
 public:
  explicit TVnDBDataEditor(TComponent* owner);
  ~TVnDBDataEditor() override;

  TAlignment Alignment() const { return TCustomEdit::Alignment(); }
  void SetAlignment(TAlignment value) { TCustomEdit::SetAlignment(value); }
  String DataColumn();
  void SetDataColumn(const String& value);
  const String& DataField() const { return FDataLink->FieldName(); }
  virtual void SetDataField(const String& value);
  TDataSource* DataSource();
  void SetDataSource(TDataSource* value);
  void SetDBGrid(TVnDBGrid* value);
  void SetDropDownOnly(bool value);
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool value);
  bool SuppressRTL() const { return FSuppressRTL; }
  void SetSuppressRTL(bool value);
  TField* Field() const { return FDataLink->Field(); }
  TFieldDataLink* DataLink() const { return FDataLink; }
  // The value texts: without a grid they pass through OnSetText when read and OnGetText when
  // written (Text as edit text, EditText as display text); with a grid they pass unchanged.
  String Text();
  void SetText(const String& value);
  String EditText();
  void SetEditText(const String& value);
  // The text the edit shows, unconverted.
  String ShownText() { return TControl::Text(); }
  // The editor has the focus as far as showing the field is concerned.
  bool HasEditFocus() const { return FFocused; }
  TEditorGetTextEvent OnGetText;
  TEditorSetTextEvent OnSetText;

  // Hands pending text to the field (mask check, then the link's UpdateRecord).
  void UpdateRecord();
  bool ExecuteAction(TBasicAction* action) { return FDataLink->ExecuteAction(action); }
  bool UpdateAction(TBasicAction* action) { return FDataLink->UpdateAction(action); }

  // ---- Virtual operations ----
  virtual void DataRefresh();
  virtual TAlignment DefaultAlignment();
  virtual String DoGetText(const String& text, bool displayText);
  virtual String DoSetText(const String& text);
  virtual void FocusChanged();
  virtual String GetStoredText() { return Text(); }
  // The shown text is not the field's own value: the field's mask and size must not limit it.
  virtual bool GetUnlimited();
  virtual void RecordChanged(TField* field);
  // Runs before the text is committed and before a list drops down.
  virtual void UpdateEditor() {}

  void DataChanged() override;
  void Reset() override;
  void UpdateContents() override;
  void DropDown() override;
  TVnColumn* GetColumn() override;
  bool UseRightToLeftAlignment() override;

 protected:
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  bool EditCanModify() override;
  void Change() override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(Char& key) override;
  // A typed character the field does not accept beeps and is dropped.
  bool InsertChars(std::u32string chars, bool typing) override;
  void SetFocused(bool value);
  bool HasDataSource() const { return FDataLink->DataSource() != nullptr; }
  // The edit's own text setters, without conversion.
  void ShowText(const String& value) { TControl::SetText(value); }
  void ShowEditText(const String& value) { TCustomMaskEdit::SetEditText(value); }
  String ShownEditText() const { return TCustomMaskEdit::EditText(); }
  bool InDesign() const { return ComponentState().Contains(csDesigning); }
  bool InLoading() const { return ComponentState().Contains(csLoading); }

  VCL_MESSAGE(WM_CLEAR, WMClear, TMessage)
  VCL_MESSAGE(WM_CUT, WMCut, TMessage)
  VCL_MESSAGE(WM_PASTE, WMPaste, TMessage)
  VCL_MESSAGE(WM_UNDO, WMUndo, TMessage)
  VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMLButtonDown)
  VCL_MESSAGE(WM_SETFOCUS, WMSetFocus, TWMSetFocus)
  VCL_MESSAGE(CM_ENTER, CMEnter, TCMEnter)
  VCL_MESSAGE(CM_EXIT, CMExit, TCMExit)

  TAlignment FAlignment = taLeftJustify;
  bool FAligning = false;

 private:
  void DataChange(TObject* sender);
  void EditingChange(TObject*) {}
  void UpdateData(TObject* sender);
  void ActiveChange(TObject* sender);
  void ResetMaxLength();
  // Clipboard and undo reach the edit only when the field may change.
  bool MayEditField() { return !HasDataSource() || FDataLink->Edit(); }

  String FDataColumn;
  TFieldDataLink* FDataLink = nullptr;
  bool FFocused = false;
  bool FSuppressRTL = false;
};

// ---- The labelled editor ----

class TVnDBEditorLabel : public TBoundLabel {
  VCL_CLASS(TVnDBEditorLabel, TBoundLabel)
 public:
  explicit TVnDBEditorLabel(TComponent* owner);
  void AdjustBounds() override;
  // The caption, width and height go to form files unless the caption is the owner's name.
  bool IsCaptionStored();
};

class TVnDBLabeledEditor : public TVnDBDataEditor {
  VCL_CLASS(TVnDBLabeledEditor, TVnDBDataEditor)
 public:
  explicit TVnDBLabeledEditor(TComponent* owner);
  void AfterConstruction() override;

  TVnDBEditorLabel* EditorLabel() const { return FEditorLabel; }
  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition value);
  Integer LabelSpacing() const { return FLabelSpacing; }
  void SetLabelSpacing(Integer value);
  bool LabelVisible() const { return FLabelVisible; }
  void SetLabelVisible(bool value);

  void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
  void SetParent(TWinControl* value) override;
  void SetName(const String& value) override;
  // Places the label beside the editor by LabelPosition and LabelSpacing.
  void PlaceLabel();

 protected:
  virtual TVnDBEditorLabel* CreateEditorLabel();
  void Notification(TComponent* component, TOperation operation) override;
  VCL_MESSAGE(CM_BIDIMODECHANGED, CMBiDiModeChanged, TMessage)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged, TMessage)

 private:
  void SetupEditorLabel();
  void UpdateLabelVisibility();

  TVnDBEditorLabel* FEditorLabel = nullptr;
  TLabelPosition FLabelPosition = lpAbove;
  Integer FLabelSpacing = 3;
  bool FLabelVisible = false;
};

}  // namespace VnDBEditor
