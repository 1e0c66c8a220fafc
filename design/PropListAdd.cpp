// TPropList's item-adding family: one item of a kind per call, appended in order.
#include "design/PropItemsCheck.h"
#include "design/PropItemsColor.h"
#include "design/PropItemsEdit.h"
#include "design/PropItemsList.h"
#include "design/PropList.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Memo.h"

using namespace vcl;

namespace IDEPropList {

// Makes a plain TPropItem, with no kind-specific subclass, for the path and control. Like every
// Add method here, it returns whatever AddPropItem returns for the new item. The item is appended
// after those already added, so the order of these calls is the order in which LoadPropList later
// inits and loads the items.
Integer TPropList::AddNoneProp(const String& propName, TWinControl* editControl) {
  return AddPropItem(TPropItem::Create(propName, editControl));
}

Integer TPropList::AddBoolProp(const String& propName, TCheckBox* editControl, bool inverted) {
  return AddPropItem(TBoolPropItem::Create(propName, editControl, inverted));
}

Integer TPropList::AddGrayProp(const String& propName, TCheckBox* editControl, bool inverted) {
  return AddPropItem(TGrayPropItem::Create(propName, editControl, inverted));
}

// setIndex and inverted are passed to TElemPropItem::Create unchanged; this method adds nothing of
// its own to them.
Integer TPropList::AddElemProp(const String& propName, TCheckBox* editControl, Integer setIndex, bool inverted) {
  return AddPropItem(TElemPropItem::Create(propName, editControl, setIndex, inverted));
}

Integer TPropList::AddListProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TListPropItem::Create(propName, editControl));
}

Integer TPropList::AddEnumProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TEnumPropItem::Create(propName, editControl));
}

Integer TPropList::AddCursProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TCursPropItem::Create(propName, editControl));
}

Integer TPropList::AddLinkProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TLinkPropItem::Create(propName, editControl));
}

Integer TPropList::AddFontNameProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TFontNamePropItem::Create(propName, editControl));
}

Integer TPropList::AddFieldNameProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TFieldNamePropItem::Create(propName, editControl));
}

Integer TPropList::AddImageIndexProp(const String& propName, TComboBox* editControl) {
  return AddPropItem(TImageIndexPropItem::Create(propName, editControl));
}

// The caller supplies both special colors here. AddBackColorProp and AddFontColorProp below fix
// them to clDefault and clNone instead.
Integer TPropList::AddColorProp(const String& propName, TColorBox* editControl, TColor defaultColor, TColor noneColor) {
  return AddPropItem(TColorPropItem::Create(propName, editControl, defaultColor, noneColor));
}

// Same shape as AddColorProp, but it builds a TBackColorPropItem and always passes clDefault as
// the default color and clNone as the none color.
Integer TPropList::AddBackColorProp(const String& propName, TColorBox* editControl) {
  return AddPropItem(TBackColorPropItem::Create(propName, editControl, clDefault, clNone));
}

// Builds a TFontColorPropItem with the same fixed pair as AddBackColorProp: clDefault as the
// default and clNone as the none color.
Integer TPropList::AddFontColorProp(const String& propName, TColorBox* editControl) {
  return AddPropItem(TFontColorPropItem::Create(propName, editControl, clDefault, clNone));
}

Integer TPropList::AddTextProp(const String& propName, TEdit* editControl) {
  return AddPropItem(TTextPropItem::Create(propName, editControl));
}

Integer TPropList::AddCharProp(const String& propName, TEdit* editControl) {
  return AddPropItem(TCharPropItem::Create(propName, editControl));
}

Integer TPropList::AddMemoProp(const String& propName, TMemo* editControl) {
  return AddPropItem(TMemoPropItem::Create(propName, editControl));
}

// min and max are forwarded to TValuePropItem::Create as given; any check that min is not above
// max happens there.
Integer TPropList::AddValueProp(const String& propName, TCustomEdit* editControl, Integer min, Integer max) {
  return AddPropItem(TValuePropItem::Create(propName, editControl, min, max));
}

Integer TPropList::AddFontSizeProp(const String& propName, TCustomEdit* editControl) {
  return AddPropItem(TFontSizePropItem::Create(propName, editControl));
}

// checked and mainHint go to TSelectPropItem::Create untouched.
Integer TPropList::AddSelectProp(const String& propName, TCheckBox* editControl, bool checked, const String& mainHint) {
  return AddPropItem(TSelectPropItem::Create(propName, editControl, checked, mainHint));
}

// Both switch controls, together with checked and mainHint, are handed to TSwitchPropItem::Create;
// the list does not keep or add them itself.
Integer TPropList::AddSwitchProp(const String& propName, TCheckBox* editControl, TWinControl* switchControl1,
                                 TWinControl* switchControl2, bool checked, const String& mainHint) {
  return AddPropItem(
      TSwitchPropItem::Create(propName, editControl, switchControl1, switchControl2, checked, mainHint));
}

}  // namespace IDEPropList
