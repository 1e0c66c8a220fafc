// Data-aware controls: the navigator (a row of buttons that move through and edit a dataset),
// the data-aware label and the data-aware check box. Each reaches its dataset through a data
// link of its own.
#pragma once
#include <array>

#include "platform/db/DataLinks.h"
#include "platform/stdctrls/ButtonsSpeed.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"

namespace vcl {

class TCustomImageList;
class TDBNavigator;

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh,
                    nbApplyUpdates, nbCancelUpdates };
VCL_ENUM(TNavigateBtn, nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh,
         nbApplyUpdates, nbCancelUpdates)
using TNavButtonSet = Set<TNavigateBtn>;
VCL_SET(TNavButtonSet)
inline constexpr Integer NavButtonCount = 12;
inline constexpr TNavButtonSet DefaultNavButtons{nbFirst, nbPrior,  nbNext, nbLast,   nbInsert,
                                                 nbDelete, nbEdit, nbPost, nbCancel, nbRefresh};

enum TDBNavigatorKind { dbnHorizontal, dbnVertical };
VCL_ENUM(TDBNavigatorKind, dbnHorizontal, dbnVertical)

// Navigation styles of a navigator button: nsAllowTimer repeats the click while held down.
enum TNavButtonStyleItem { nsAllowTimer, nsFocusRect };
using TNavButtonStyle = Set<TNavButtonStyleItem>;

using ENavClick = TEvent<void(TObject* Sender, TNavigateBtn Button)>;

// The standard glyph of a button kind: two frames side by side (up, disabled) of
// NavGlyphWidth x NavGlyphHeight pixels, the transparent colour in the bottom-left pixel.
inline constexpr Integer NavGlyphWidth = 19, NavGlyphHeight = 15;
void LoadNavGlyph(TBitmap* glyph, TNavigateBtn kind);
// The same marks in other inks: the enabled frame and the disabled one.
void LoadNavGlyph(TBitmap* glyph, TNavigateBtn kind, TColor ink, TColor disabledInk);
// The default hint of a button kind ("First record", ...).
String DefaultNavHint(TNavigateBtn kind);

// One button of the navigator. The navigator keeps it in its table under its kind (Index).
class TNavButton : public TSpeedButton {
  VCL_CLASS(TNavButton, TSpeedButton)
 public:
  explicit TNavButton(TComponent* owner);

  TNavigateBtn Index() const { return FIndex; }
  void SetIndex(TNavigateBtn value) { FIndex = value; }
  TNavButtonStyle NavStyle() const { return FNavStyle; }
  // nsAllowTimer switches the speed button's auto-repeat.
  void SetNavStyle(TNavButtonStyle value);

 private:
  TNavigateBtn FIndex = nbFirst;
  TNavButtonStyle FNavStyle;
};

// The navigator's link: each dataset notice updates the buttons' enabled states.
class TNavDataLink : public TDataLink {
  VCL_CLASS(TNavDataLink, TDataLink)
 public:
  explicit TNavDataLink(TDBNavigator* navigator) : FNavigator(navigator) {}
  ~TNavDataLink() override;

 protected:
  void EditingChanged() override;
  void DataSetChanged() override;
  void ActiveChanged() override;

 private:
  friend class TDBNavigator;
  TDBNavigator* FNavigator;
};

class TDBNavigator : public TCustomPanel {
  VCL_CLASS(TDBNavigator, TCustomPanel)
 public:
  explicit TDBNavigator(TComponent* owner);
  ~TDBNavigator() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* value);
  TNavButtonSet VisibleButtons() const { return FVisibleButtons; }
  void SetVisibleButtons(TNavButtonSet value);
  // Line i is the hint of button kind i; a missing or empty line keeps the default hint.
  TStrings* Hints() const { return FHints; }
  void SetHints(TStrings* value);
  TDBNavigatorKind Kind() const { return FKind; }
  void SetKind(TDBNavigatorKind value);
  // Delete asks first (through the message dialog) while true.
  bool ConfirmDelete() const { return FConfirmDelete; }
  void SetConfirmDelete(bool value) { FConfirmDelete = value; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  // A disabled navigator disables every button.
  void SetEnabled(bool value) override;

  // The button of a kind (the button table); never nil.
  TNavButton* Buttons(TNavigateBtn kind) const { return FButtons[static_cast<size_t>(kind)]; }
  // The image list of the standard glyphs (image i: kind i), owned by the navigator.
  TCustomImageList* ButtonImages() const { return FImages; }

  // Runs the button's action as a click on it does: BeforeAction, the dataset call, OnClick.
  // Nothing without an active dataset.
  virtual void BtnClick(TNavigateBtn index);
  // Enabled states from the dataset's position and state.
  void DataChanged();
  void EditingChanged();
  void ActiveChanged();

  ENavClick BeforeAction;
  ENavClick OnClick;

 protected:
  // Puts button into the table under its kind (the previous one is the caller's to free) and
  // wires its click and mouse-down to the navigator.
  void SetButton(TNavigateBtn kind, TNavButton* button);
  // Whether a dataset keeps updates for ApplyUpdates / CancelUpdates. The platform's datasets
  // keep none.
  virtual bool UpdatesPending() const { return false; }
  // Places the visible buttons side by side (or stacked) to fill the client area.
  void LayoutButtons();
  void SetButtonGlyph(TNavigateBtn kind);
  void UpdateHints();
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;
  void Resize() override;

 private:
  void InitButtons();
  void ClickHandler(TObject* sender);

  TNavDataLink* FDataLink = nullptr;
  std::array<TNavButton*, NavButtonCount> FButtons{};
  TCustomImageList* FImages = nullptr;
  TStringList* FHints = nullptr;
  TNavButtonSet FVisibleButtons = DefaultNavButtons;
  TDBNavigatorKind FKind = dbnHorizontal;
  bool FConfirmDelete = true;
  bool FFlat = false;
};

// A label that shows the field's display text (empty for Null or without a field).
class TDBText : public TCustomLabel {
  VCL_CLASS(TDBText, TCustomLabel)
 public:
  explicit TDBText(TComponent* owner);
  ~TDBText() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* value);
  const String& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const String& value) { FDataLink->SetFieldName(value); }
  TField* Field() const { return FDataLink->Field(); }
  TFieldDataLink* DataLink() const { return FDataLink; }

 protected:
  String GetLabelText() override;
  void Notification(TComponent* component, TOperation operation) override;
  VCL_MESSAGE(CM_GETDATALINK, CMGetDataLink, TMessage)

 private:
  void DataChange(TObject* sender);

  TFieldDataLink* FDataLink = nullptr;
};

// A check box bound to a field: Boolean fields by value, other fields by their text against
// ValueChecked and ValueUnchecked (";"-separated alternatives, compared without case; the first
// is written). Null shows grayed while AllowGrayed, else unchecked; writing grayed clears the
// field.
class TDBCheckBox : public TCustomCheckBox {
  VCL_CLASS(TDBCheckBox, TCustomCheckBox)
 public:
  explicit TDBCheckBox(TComponent* owner);
  ~TDBCheckBox() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* value);
  const String& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const String& value) { FDataLink->SetFieldName(value); }
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool value) { FDataLink->SetReadOnly(value); }
  const String& ValueChecked() const { return FValueCheck; }
  void SetValueChecked(const String& value);
  const String& ValueUnchecked() const { return FValueUncheck; }
  void SetValueUnchecked(const String& value);
  TField* Field() const { return FDataLink->Field(); }
  TFieldDataLink* DataLink() const { return FDataLink; }

 protected:
  // A click changes the state only while the dataset can be put into edit state.
  void Toggle() override;
  void KeyPress(Char& key) override;
  void Notification(TComponent* component, TOperation operation) override;
  VCL_MESSAGE(CM_EXIT, CMExit, TMessage)
  VCL_MESSAGE(CM_GETDATALINK, CMGetDataLink, TMessage)

 private:
  TCheckBoxState FieldState();
  void DataChange(TObject* sender);
  void UpdateData(TObject* sender);
  bool ValueMatch(const String& values, const String& value) const;

  TFieldDataLink* FDataLink = nullptr;
  String FValueCheck = "True";
  String FValueUncheck = "False";
};

}  // namespace vcl
