/*
 * Registers the stand-alone data editor and column on the "Data Controls" page, each with the
 * about-box component editor. It then attaches grid-style string property editors to the editor
 * classes: column names, field names, lookup fields and pick text format. Finally it files their
 * properties into the standard IDE categories and into "Varnix".
 */
#include "design/VnDBEditsReg.h"

#include "design/IDEGridsDlgProps.h"
#include "design/IDEAboutDlg.h"
#include "editors/VnDBDataEditors.h"
#include "platform/ide/Registration.h"

namespace VnDBEditsReg {

using namespace vcl;
using namespace VnDBEditor;
using namespace IDEGridsDlg;

void Register() {
  RegisterComponents("Data Controls", {TVnDBEditor::StaticClass(), TVnDBColumn::StaticClass()});
  for (TClass cls : {TVnDBColumn::StaticClass(), TVnDBEditor::StaticClass()})
    RegisterComponentEditor(cls, IDEAboutDlg::TVarnixEditor::StaticClass());

  // Every property editor in this function is keyed to string properties.
  const PTypeInfo str = StringTypeInfo();
  const TClass custom = TVnDBCustomEditor::StaticClass();
  // Only DataColumn is registered on TVnDBDataEditor; every other registration here goes on
  // TVnDBCustomEditor.
  RegisterPropertyEditor(str, TVnDBDataEditor::StaticClass(), "DataColumn",
                         TVnDBGridColumnNameProperty::StaticClass());
  RegisterPropertyEditor(str, custom, "KeyField", TVnDBGridFieldNameProperty::StaticClass());
  // The five lookup names share one lookup-field editor instead of the plain field-name editor
  // that KeyField gets.
  for (const char* name :
       {"LookupKeyField", "LookupListFields", "LookupParentField", "LookupResultField", "LookupTreeViewField"})
    RegisterPropertyEditor(str, custom, name, TVnDBGridLookupFieldNameProperty::StaticClass());
  RegisterPropertyEditor(str, custom, "PickTextFormat", TVnDBGridPickTextFormatProperty::StaticClass());

  // A name can sit in several categories. KeyField and the lookup names are in the database
  // category here and also in "Varnix" for TVnDBEditor further down.
  RegisterPropertiesInCategory(sDatabaseCategoryName, custom,
                               {"KeyField", "LookupColumn", "LookupDataSet", "LookupKeyField", "LookupListFields",
                                "LookupListTitles", "LookupListWidths", "LookupParentField", "LookupResultField",
                                "LookupTreeViewField"});
  RegisterPropertiesInCategory(sInputCategoryName, TVnDBDataEditor::StaticClass(), {"CharCase", "DropDownOnly"});
  RegisterPropertiesInCategory(sLayoutCategoryName, custom, {"DropDownRows", "DropDownWidth"});
  RegisterPropertiesInCategory(sLocalizableCategoryName, custom, {"PickList", "PickText", "PickTextFormat"});
  RegisterPropertiesInCategory("Varnix", TVnDBColumn::StaticClass(),
                               {"AutoSelect", "CharCase", "DataColumn", "DataField", "DataSource", "DBGrid",
                                "DropDownOnly", "LabelPosition", "LabelSpacing", "LabelVisible", "MaxLength"});
  // Lists TVnDBEditor's properties for "Varnix" alphabetically, ending with SuppressRTL. Database,
  // layout and localizable names above reappear here.
  RegisterPropertiesInCategory(
      "Varnix", TVnDBEditor::StaticClass(),
      {"AutoSelect",       "ButtonStyle",     "CalendarDepth",   "CharCase",          "DataColumn",
       "DataField",        "DataSource",      "DBGrid",          "DelimiterChar",     "DelimiterLine",
       "DrawingStyle",     "DropDownOnly",    "DropDownRows",    "DropDownWidth",     "ImageMargin",
       "Images",           "KeyField",        "LabelPosition",   "LabelSpacing",      "LabelVisible",
       "ListOptions",      "LookupColumn",    "LookupDataSet",   "LookupKeyField",    "LookupListFields",
       "LookupListTitles", "LookupListWidths", "LookupParentField", "LookupResultField", "LookupTreeViewField",
       "MaxLength",        "MultiSelectList", "MultiSelectText", "PickIndex",         "PickList",
       "PickOptions",      "PickText",        "PickTextFormat",  "SuppressRTL"});
}

}  // namespace VnDBEditsReg
