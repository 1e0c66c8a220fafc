// Unit IDEPropList: TPropItem, the binding of one ordinary control of a designer form to one
// published property of the edited object, named by a dotted path ("TitleFont.Name").
//
// An item belongs to exactly one property list (PropList.h), which owns it, resolves its path and
// forwards its saved changes to the IDE. The item reads the property by reflection and shows it
// in its control (LoadEditControl), writes the control's value back when the user commits it
// (SaveEditControl), shows the property's name, type and state in the control's hint, draws the
// control's text in bold while the property differs from its default, and enables and shows the
// control together with its caption label and its child controls.
//
// The base item (a "None" item) loads and saves nothing: it serves a group box that stands for an
// object property. Its kinds are in PropItemsCheck.h, PropItemsEdit.h, PropItemsList.h and
// PropItemsColor.h.
//
// Handlers an item puts on controls are taken off again when the item is freed, also when a
// control went first, so no event of a closing window reaches a freed item.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/rtl/TypInfo.h"
#include "platform/ui/Controls.h"

namespace vcl {
class TLabel;
}

namespace IDEPropList {

class TPropList;
class TPropItemWatch;

class TPropItem : public vcl::TObject {
  VCL_CLASS(TPropItem, vcl::TObject)
 public:
  TPropItem(const vcl::String& propName, vcl::TWinControl* editControl);
  void BeforeDestruction() override;
  ~TPropItem() override;

  TPropList* PropList() const { return FPropList; }
  const vcl::String& PropName() const { return FPropName; }
  vcl::TWinControl* EditControl() const { return FEditControl; }
  // The edit control's component name.
  vcl::String ItemName() const;
  bool AllEnabled() const;
  bool Enabled() const;
  bool Visible() const;
  bool PropReadOnly() const { return FPropReadOnly; }
  vcl::String MainHint() { return GetMainHint(); }
  vcl::String EditHint() { return GetEditHint(); }
  // The first label beside the control whose FocusControl is the control; nil when none.
  vcl::TLabel* CaptionLabel() const;

  // ---- What the kinds override -------------------------------------------------------------
  virtual vcl::String GetPropText();
  virtual void SetPropText(const vcl::String& value);
  virtual vcl::Integer GetPropValue();
  virtual void SetPropValue(vcl::Integer value);
  virtual vcl::String GetEditHint();
  virtual vcl::String GetMainHint();
  // The property's declared default, nothing when it declares none.
  virtual std::optional<vcl::Integer> PropDefault();
  virtual bool GetPropReadOnly();
  virtual bool IsDefault();
  virtual void SetEnabled(bool value);
  virtual void SetVisible(bool value);
  // Prepares the control: read-only flag, hints, handlers, list contents.
  virtual void InitEditControl();
  // Shows the property's value.
  virtual void LoadEditControl();
  // Writes the control's value to the property and reports the change.
  virtual void SaveEditControl();
  // Writes what was typed into the control and not written yet (no Enter, no Tab); raises what
  // the property refuses. The kinds that are typed into override it.
  virtual void CommitPending() {}
  // Runs a save from the control's events. A value the property refuses is reported as the
  // object inspector reports it, and the control shows the property's value again; false then.
  bool TrySave(const std::function<void()>& save);

  // The default as one Integer: NoDefault stands for "none declared". Only for callers that
  // need the single value; the rules ask PropDefault.
  vcl::Integer GetPropDefault();
  static constexpr vcl::Integer NoDefault = vcl::TPropInfo::NoDefault;

  // ---- Reflection over the path (through the list's PropInstance) -------------------------
  // The setters write nothing to a read-only property.
  vcl::PPropInfo GetPropInfo();
  vcl::TTypeKind GetPropType();
  bool IsStoredProp();
  vcl::String GetEnumProp();
  void SetEnumProp(const vcl::String& value);
  vcl::Int64 GetOrdProp();
  void SetOrdProp(vcl::Int64 value);
  vcl::String GetStrProp();
  void SetStrProp(const vcl::String& value);
  vcl::TObject* GetObjectProp(vcl::TClass minClass = nullptr);
  void SetObjectProp(vcl::TObject* value);
  vcl::TClass GetObjectPropClass();
  // "TColor", "Integer", "TFontName", ...
  vcl::String GetPropTypeName();
  // Regular font at the default, bold otherwise.
  void SetDefault(bool isDefault);

 protected:
  friend class TPropList;
  friend class TPropItemWatch;
  // The object that owns the path's last name, and that name.
  vcl::TObject* ResolveProp(vcl::String& name);
  // Writes through write(instance, name), unless the property is read-only.
  template <class Write>
  void WriteProp(const Write& write);
  // Records a control the item puts handlers on, so that they are taken off at the end.
  void BindControl(vcl::TControl* control);
  // A control the item knows was freed; the kinds forget their own ones.
  virtual void ControlFreed(vcl::TComponent* control);
  void SetPropReadOnlyFlag(bool value) { FPropReadOnly = value; }

  TPropList* FPropList = nullptr;
  vcl::String FPropName;
  vcl::TWinControl* FEditControl;
  bool FPropReadOnly = false;

 private:
  TPropItemWatch* FWatch = nullptr;
  std::vector<vcl::TControl*> FBound;
};

// The error box of a refused value, the one the object inspector shows.
void ShowPropertyError(const vcl::String& message);

// Takes every handler bound to the object off the control's events.
void UnbindHandlers(vcl::TControl* control, const void* object);
// The text of the hint with the mark put in front of its first " (" when `before` holds, at
// the end otherwise.
vcl::String InsertHintMark(const vcl::String& hint, const vcl::String& mark, bool before);

}  // namespace IDEPropList
