// Unit VnDBCtrls: the pack's data controls. The navigator swaps the platform's twelve buttons
// for its own styled ones (captions, glyph layout, gradients, a fine look, themes and custom
// styles); the data-aware text and check box let the parent's background show through; the
// data-aware radio group shows and edits a field through item captions and optional values.
#pragma once
#include "base/VktCtrlsGlyphs.h"
#include "base/VktCtrlsGroupsItems.h"
#include "base/VktCtrlsSpeedLook.h"
#include "base/VktGraph.h"
#include "platform/stdctrls/DBCtrls.h"

namespace VnDBCtrls {
using namespace vcl;
using VktGraph::TButtonDrawingStyle;
using VktGraph::TFineTheme;
using VktGraph::TVkGradient;

class TVnDBNavButton : public VktCtrls::TVkSpeedLook<TNavButton> {
  VCL_CLASS(TVnDBNavButton, VktCtrls::TVkSpeedLook<TNavButton>)
 public:
  explicit TVnDBNavButton(TComponent* owner);

 protected:
  // The style's navigator image of this button's kind, in the button's state.
  void PaintStyleImage(const TRect& glyph, TButtonState state, bool hot) override;
  // The style's image takes the glyph's place of 14 x 13 pixels; the navigator's own image,
  // larger than that, would show around it.
  bool StyleImageReplacesImages() override { return true; }
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
};

class TVnDBNavigator;

// Hears the navigator's data source after the platform's own link, so that its reactions come
// last (see TVnDBNavigator::UpdateEnds).
class TVnNavEndsLink : public TDataLink {
  VCL_CLASS(TVnNavEndsLink, TDataLink)
 public:
  explicit TVnNavEndsLink(TVnDBNavigator* navigator);

 protected:
  void ActiveChanged() override;
  void DataSetChanged() override;
  void EditingChanged() override;

 private:
  TVnDBNavigator* FNavigator;
};

class TVnDBNavigator : public TDBNavigator {
  VCL_CLASS(TVnDBNavigator, TDBNavigator)
 public:
  // Buttons stand this far apart before the layout spreads them.
  static constexpr Integer InitialButtonWidth = 20, InitialButtonHeight = 18;

  explicit TVnDBNavigator(TComponent* owner);
  ~TVnDBNavigator() override;
  void AfterConstruction() override;

  bool ApplyTheme() const { return FApplyTheme; }
  void SetApplyTheme(bool value);
  // While designing and empty: the default captions, so that the designer shows them.
  TStrings* Captions() const;
  // The default captions store nothing (the list is cleared).
  void SetCaptions(TStrings* value);
  bool IsCaptionsStored() const { return FCaptions->Count() > 0; }
  TButtonDrawingStyle DrawingStyle() const { return GetDrawingStyle(); }
  TButtonDrawingStyle GetDrawingStyle() const;
  void SetDrawingStyle(TButtonDrawingStyle value);
  bool Fine() const { return FFine; }
  void SetFine(bool value);
  TFineTheme FineTheme() const { return FFineTheme; }
  void SetFineTheme(TFineTheme value);
  void SetFlat(bool value);
  TVkGradient* Gradient() const { return FGradient; }
  void SetGradient(TVkGradient* value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout value);
  Integer Margin() const { return FMargin; }
  void SetMargin(Integer value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool value);
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer value);
  void SetParentBackground(bool value) override;

  TVnDBNavButton* NavButton(TNavigateBtn kind) const { return static_cast<TVnDBNavButton*>(Buttons(kind)); }
  // The platform's data source, also followed by the navigator's own link.
  void SetDataSource(TDataSource* value);
  void SetEnabled(bool value) override;
  // Beside the platform's Bof and Eof: the first record by number greys First and Prior, the
  // last Next and Last, and a dataset of one record or none has no record to move to.
  void UpdateEnds();
  // The default caption of each kind ("First", ..., "Cancel Updates"); the navigator's own list.
  TStrings* DefaultCaptions() const;

 protected:
  virtual TVkGradient* CreateGradient();
  void Loaded() override;
  void CreateWnd() override;
  // The navigator draws nothing itself: its background comes from WM_ERASEBKGND.
  void Paint() override {}
  void InitCaptions();

  VCL_MESSAGE(CM_INVALIDATE, CMInvalidate, TCMInvalidate)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)

 private:
  void InitButtons();
  // The buttons' bitmaps, or empty ones where a custom style paints its own images.
  void UpdateButtonGlyphs();
  void GradientChanged(TObject* sender);
  template <class F>
  void ForEachButton(F f) const {
    for (Integer i = 0; i < NavButtonCount; ++i) f(NavButton(static_cast<TNavigateBtn>(i)));
  }

  TVnNavEndsLink* FEndsLink = nullptr;
  TVkGradient* FGradient = nullptr;
  bool FFine = false;
  TFineTheme FFineTheme = VktGraph::ftNoChange;
  TStringList* FCaptions = nullptr;
  mutable TStringList* FDefCaptions = nullptr;
  bool FShowCaptions = false;
  TButtonLayout FLayout = blGlyphLeft;
  Integer FMargin = -1;
  Integer FSpacing = 4;
  bool FApplyTheme = true;
};

// The data-aware label, transparent by default.
class TVnDBText : public TDBText {
  VCL_CLASS(TVnDBText, TDBText)
 public:
  explicit TVnDBText(TComponent* owner);
};

// The data-aware check box; Transparent (the default) lets the parent's background show
// behind it while no theme draws it.
class TVnDBCheckBox : public TDBCheckBox {
  VCL_CLASS(TVnDBCheckBox, TDBCheckBox)
 public:
  explicit TVnDBCheckBox(TComponent* owner);

  bool Transparent() const { return !FControlStyle.Contains(csOpaque); }
  void SetTransparent(bool value);

 protected:
  void WndProc(TMessage& message) override;
  VCL_MESSAGE(CN_CTLCOLORSTATIC, CNCtlColorStatic, TWMCtlColorStatic)
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(WM_MOVE, WMMove, TMessage)

 private:
  bool DrawsTransparent();

  bool FEraseLocked = false;
};

// A radio group bound to a field: the button whose value equals the field's text is selected
// (Values[i] when given and not empty, else Items[i]); a click writes that value.
class TVnDBRadioGroup : public VktCtrls::TVkCustomRadioGroup {
  VCL_CLASS(TVnDBRadioGroup, VktCtrls::TVkCustomRadioGroup)
 public:
  explicit TVnDBRadioGroup(TComponent* owner);
  ~TVnDBRadioGroup() override;

  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* value);
  const String& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const String& value) { FDataLink->SetFieldName(value); }
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool value) { FDataLink->SetReadOnly(value); }
  TField* Field() const { return FDataLink->Field(); }
  TFieldDataLink* DataLink() const { return FDataLink; }

  // The value shown; setting it selects the matching button (none when no button has it) and
  // fires OnChange when it differs.
  const String& Value() const { return FValue; }
  void SetValue(const String& value);
  TStrings* Values() const { return FValues; }
  void SetValues(TStrings* value);
  // Assigning the items (or the values) selects from the field again.
  void SetItems(TStrings* value);

  // Puts the dataset into edit state; false when it cannot be edited (clicks then do nothing).
  bool CanModify() override;
  // The data link's action handling (the dataset's and the field's actions).
  bool ExecuteAction(TBasicAction* action);
  bool UpdateAction(TBasicAction* action);
  bool UseRightToLeftAlignment() override;

  TNotifyEvent OnChange;

 protected:
  String GetButtonValue(Integer index) const;
  virtual void Change();
  void Click() override;
  void KeyPress(Char& key) override;
  void ItemsChange(TObject* sender) override;
  void Notification(TComponent* component, TOperation operation) override;

  VCL_MESSAGE(CM_EXIT, CMExit, TMessage)
  VCL_MESSAGE(CM_GETDATALINK, CMGetDataLink, TMessage)

 private:
  void DataChange(TObject* sender);
  void UpdateData(TObject* sender);
  // Selects the button of FValue again (the items or values changed, the value did not).
  void SelectValueButton();

  TFieldDataLink* FDataLink = nullptr;
  String FValue;
  TStringList* FValues = nullptr;
  bool FInSetValue = false;
};

}  // namespace VnDBCtrls
