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
using namespace vcl;

class IPropListHost;

class TPropList : public TPersistent {
  VCL_CLASS(TPropList, TPersistent)
 public:
  TPropList(TCustomForm* designer, TPersistent* instance);
  void AfterConstruction() override;
  ~TPropList() override;

  TPropList* ActiveList();
  bool AllEnabled() const;
  void SetAllEnabled(bool value) { FAllEnabled = value; }
  Integer ItemCount() const { return static_cast<Integer>(FPropItems.size()); }
  TPropItem* Items(Integer index) const;
  Integer ListCount() const { return static_cast<Integer>(FPropLists.size()); }
  TPropList* Lists(Integer index) const;
  TWinControl* ListControl() const { return FListControl; }
  TPropList* ListOwner() const { return FListOwner; }
  String ListName() const;
  bool ListVisible() const;
  TCustomForm* Designer() const { return FDesigner; }
  TPersistent* Instance() const { return FInstance; }
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  // The designer window's services; nil when its form offers none.
  IPropListHost* Host() const;
  // The IDE's form designer: the window's, else the one that holds the edited object (of this
  // list or of a list above it); nil when there is none.
  IDesigner* FormDesigner() const;

  // ---- Virtual operations ------------------------------------------------------------------
  // The name item hints show for a path.
  virtual String GetHintPropName(const String& propName);
  // The object that owns the path's last name; propName becomes that name.
  virtual TObject* PropInstance(String& propName);
  // An item saved a value: the IDE hears that the form was modified.
  virtual void PropItemChanged(TPropItem* item);
  virtual void InstanceChanged();
  virtual void InitPropList();
  virtual void LoadPropList();
  virtual void SetListVisible(bool value);
  virtual void UpdateEnabled();
  // Shows the list control exactly when the list has an instance.
  virtual void UpdateVisible();
  // An object was deleted in the IDE.
  virtual void ItemDeleted(TPersistent* item);
  // The object the IDE should select for this list.
  virtual TPersistent* SelectedItem();

  // ---- Tree ----------------------------------------------------------------------------------
  Integer AddPropItem(TPropItem* item);
  // The sub-list must be created already (and so has built its contents).
  Integer AddPropList(TPropList* propList, TWinControl* listControl);
  // This list's item bound to the control (sub-lists are not searched); nil when none.
  TPropItem* FindItem(TWinControl* editControl) const;
  // Depth first: each sub-list is compared, then searched, before the next one.
  TPropList* FindList(TWinControl* listControl);
  void LoadList(TWinControl* listControl);
  void LoadActiveList();
  void SetInstance(TPersistent* value);
  // Makes this list its owner's active list.
  void SetListActive();
  // A choice changed only what the window shows: the window reloads its lists (this list when
  // there is no window to ask), and the IDE hears nothing.
  void RefreshView();

  // ---- Adding items (each returns the item's index) -----------------------------------------
  Integer AddNoneProp(const String& propName, TWinControl* editControl);
  Integer AddBoolProp(const String& propName, TCheckBox* editControl, bool inverted = false);
  Integer AddGrayProp(const String& propName, TCheckBox* editControl, bool inverted = false);
  Integer AddElemProp(const String& propName, TCheckBox* editControl, Integer setIndex, bool inverted = false);
  Integer AddListProp(const String& propName, TComboBox* editControl);
  Integer AddEnumProp(const String& propName, TComboBox* editControl);
  Integer AddCursProp(const String& propName, TComboBox* editControl);
  Integer AddLinkProp(const String& propName, TComboBox* editControl);
  Integer AddFontNameProp(const String& propName, TComboBox* editControl);
  Integer AddFieldNameProp(const String& propName, TComboBox* editControl);
  Integer AddImageIndexProp(const String& propName, TComboBox* editControl);
  Integer AddColorProp(const String& propName, TColorBox* editControl, TColor defaultColor, TColor noneColor);
  Integer AddBackColorProp(const String& propName, TColorBox* editControl);
  Integer AddFontColorProp(const String& propName, TColorBox* editControl);
  Integer AddTextProp(const String& propName, TEdit* editControl);
  Integer AddCharProp(const String& propName, TEdit* editControl);
  Integer AddMemoProp(const String& propName, TMemo* editControl);
  Integer AddValueProp(const String& propName, TCustomEdit* editControl, Integer min, Integer max);
  Integer AddFontSizeProp(const String& propName, TCustomEdit* editControl);
  Integer AddSelectProp(const String& propName, TCheckBox* editControl, bool checked, const String& mainHint);
  Integer AddSwitchProp(const String& propName, TCheckBox* editControl, TWinControl* switchControl1,
                        TWinControl* switchControl2, bool checked, const String& mainHint);

 protected:
  // Walks the path from `instance`: every name before the last is an object property.
  static TObject* GetPropInstance(TObject* instance, String& propName);

 private:
  TWinControl* FListControl = nullptr;
  TPropList* FListOwner = nullptr;
  TPropList* FActiveList = nullptr;
  std::vector<TPropItem*> FPropItems;
  std::vector<TPropList*> FPropLists;
  TPopupMenu* FPopupMenu = nullptr;
  TCustomForm* FDesigner;
  TPersistent* FInstance;
  bool FAllEnabled = false;
};

}  // namespace IDEPropList
