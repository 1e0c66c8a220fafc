// Unit IDEPropList: TPropList, the model of one designer page: the edited object (the
// instance), the page's property items, the control that shows the page (its list control,
// usually a tab sheet) and the lists of the pages nested in it.
//
// Lists form a tree that mirrors the designer form's page controls; the designer window owns the
// root. The tree resolves property paths against the instance, loads the visible pages into
// their controls, applies each page's enabling and visibility rules, follows the page the user
// has open (the active list), answers which object the IDE should select, and lets go of objects
// deleted in the IDE. Descendants build their items and sub-lists in InitPropList, which runs from
// AfterConstruction, so they exist as soon as the list is created.
//
// Loading (LoadPropList): UpdateVisible; then, when the list has an instance and its control is
// visible, InitEditControl and LoadEditControl of every item whose control is visible, in the
// order added, UpdateEnabled and the active sub-list's load; in every case the list then becomes
// its owner's active list.
#pragma once
#include <vector>

#include "design/PropItem.h"
#include "platform/rtl/Classes.h"
#include "platform/gfx/Graphics.h"

namespace vcl {
class IDesigner;
class TCheckBox;
class TColorBox;
class TComboBox;
class TCustomEdit;
class TCustomForm;
class TEdit;
class TMemo;
class TPopupMenu;
}  // namespace vcl

namespace IDEPropList {

class IPropListHost;

class TPropList : public vcl::TPersistent {
  VCL_CLASS(TPropList, vcl::TPersistent)
 public:
  TPropList(vcl::TCustomForm* designer, vcl::TPersistent* instance);
  void AfterConstruction() override;
  ~TPropList() override;

  TPropList* ActiveList();
  bool AllEnabled() const;
  void SetAllEnabled(bool value) { FAllEnabled = value; }
  vcl::Integer ItemCount() const { return static_cast<vcl::Integer>(FPropItems.size()); }
  TPropItem* Items(vcl::Integer index) const;
  vcl::Integer ListCount() const { return static_cast<vcl::Integer>(FPropLists.size()); }
  TPropList* Lists(vcl::Integer index) const;
  vcl::TWinControl* ListControl() const { return FListControl; }
  TPropList* ListOwner() const { return FListOwner; }
  vcl::String ListName() const;
  bool ListVisible() const;
  vcl::TCustomForm* Designer() const { return FDesigner; }
  vcl::TPersistent* Instance() const { return FInstance; }
  vcl::TPopupMenu* PopupMenu() const { return FPopupMenu; }
  // The designer window's services; nil when its form offers none.
  IPropListHost* Host() const;
  // The IDE's form designer: the window's, else the one that holds the edited object (of this
  // list or of a list above it); nil when there is none.
  vcl::IDesigner* FormDesigner() const;

  // ---- Virtual operations ------------------------------------------------------------------
  // The name item hints show for a path.
  virtual vcl::String GetHintPropName(const vcl::String& propName);
  // The object that owns the path's last name; propName becomes that name.
  virtual vcl::TObject* PropInstance(vcl::String& propName);
  // An item saved a value: the IDE hears that the form was modified.
  virtual void PropItemChanged(TPropItem* item);
  // An item is about to write to the list's object: what the designer asks of such a change
  // first (a default column joins the columns the form file keeps).
  bool BeforeChange();
  virtual void InstanceChanged();
  virtual void InitPropList();
  virtual void LoadPropList();
  virtual void SetListVisible(bool value);
  virtual void UpdateEnabled();
  // Shows the list control exactly when the list has an instance.
  virtual void UpdateVisible();
  // An object was deleted in the IDE.
  virtual void ItemDeleted(vcl::TPersistent* item);
  // The object the IDE should select for this list.
  virtual vcl::TPersistent* SelectedItem();

  // ---- Tree ----------------------------------------------------------------------------------
  vcl::Integer AddPropItem(TPropItem* item);
  // The sub-list must be created already (and so has built its contents).
  vcl::Integer AddPropList(TPropList* propList, vcl::TWinControl* listControl);
  // This list's item bound to the control (sub-lists are not searched); nil when none.
  TPropItem* FindItem(vcl::TWinControl* editControl) const;
  // Depth first: each sub-list is compared, then searched, before the next one.
  TPropList* FindList(vcl::TWinControl* listControl);
  void LoadList(vcl::TWinControl* listControl);
  void LoadActiveList();
  void SetInstance(vcl::TPersistent* value);
  // Makes this list its owner's active list.
  void SetListActive();
  // A choice changed only what the window shows: the window reloads its lists (this list when
  // there is no window to ask), and the IDE hears nothing.
  void RefreshView();

  // ---- Adding items (each returns the item's index) -----------------------------------------
  vcl::Integer AddNoneProp(const vcl::String& propName, vcl::TWinControl* editControl);
  vcl::Integer AddBoolProp(const vcl::String& propName, vcl::TCheckBox* editControl, bool inverted = false);
  vcl::Integer AddGrayProp(const vcl::String& propName, vcl::TCheckBox* editControl, bool inverted = false);
  vcl::Integer AddElemProp(const vcl::String& propName, vcl::TCheckBox* editControl, vcl::Integer setIndex,
                           bool inverted = false);
  vcl::Integer AddListProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddEnumProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddCursProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddLinkProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddFontNameProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddFieldNameProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddImageIndexProp(const vcl::String& propName, vcl::TComboBox* editControl);
  vcl::Integer AddColorProp(const vcl::String& propName, vcl::TColorBox* editControl, vcl::TColor defaultColor,
                            vcl::TColor noneColor);
  vcl::Integer AddBackColorProp(const vcl::String& propName, vcl::TColorBox* editControl);
  vcl::Integer AddFontColorProp(const vcl::String& propName, vcl::TColorBox* editControl);
  vcl::Integer AddTextProp(const vcl::String& propName, vcl::TEdit* editControl);
  vcl::Integer AddCharProp(const vcl::String& propName, vcl::TEdit* editControl);
  vcl::Integer AddMemoProp(const vcl::String& propName, vcl::TMemo* editControl);
  vcl::Integer AddValueProp(const vcl::String& propName, vcl::TCustomEdit* editControl, vcl::Integer min,
                            vcl::Integer max);
  vcl::Integer AddFontSizeProp(const vcl::String& propName, vcl::TCustomEdit* editControl);
  vcl::Integer AddSelectProp(const vcl::String& propName, vcl::TCheckBox* editControl, bool checked,
                             const vcl::String& mainHint);
  vcl::Integer AddSwitchProp(const vcl::String& propName, vcl::TCheckBox* editControl,
                             vcl::TWinControl* switchControl1,
                        vcl::TWinControl* switchControl2, bool checked, const vcl::String& mainHint);

 protected:
  // Walks the path from `instance`: every name before the last is an object property.
  static vcl::TObject* GetPropInstance(vcl::TObject* instance, vcl::String& propName);

 private:
  vcl::TWinControl* FListControl = nullptr;
  TPropList* FListOwner = nullptr;
  TPropList* FActiveList = nullptr;
  std::vector<TPropItem*> FPropItems;
  std::vector<TPropList*> FPropLists;
  vcl::TPopupMenu* FPopupMenu = nullptr;
  vcl::TCustomForm* FDesigner;
  vcl::TPersistent* FInstance;
  bool FAllEnabled = false;
};

}  // namespace IDEPropList
