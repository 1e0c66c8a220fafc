/*
 * Registers the host's standard component classes on their palette pages, the design editors for
 * page controls, string lists and the form's place, and the standard property categories. The
 * whole body runs once per process, and a later call returns at once. The categories are
 * registered against TComponent or TControl, so every class derived from them gets them.
 */
#include "StandardComponents.h"
#include "FormPlaceProperty.h"
#include "PageControlEditor.h"

#include "StringListEditor.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/grids/DrawGrid.h"
#include "platform/grids/StringGrid.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/Bevel.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/ProgressBar.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/ScrollBox.h"
#include "platform/stdctrls/Shape.h"
#include "platform/stdctrls/Splitter.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/TrackBar.h"
#include "platform/stdctrls/UpDown.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

namespace vnide {
using namespace vcl;

void RegisterStandardComponents() {
  static bool registered = false;
  // A second call would register every class and editor again, so it returns here.
  if (registered) return;
  registered = true;
  // The designed forms themselves are read from form files too.
  RegisterClass(TForm::StaticClass());
  // The palette registrations below are made while this scope is alive.
  TRegistrationScope host(nullptr);
  // Only classes that publish what a form file must keep: the others would lose their
  // settings on the way through a saved form.
  RegisterComponents("Standard", {TLabel::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(),
                                  TButton::StaticClass(), TCheckBox::StaticClass(), TRadioButton::StaticClass(),
                                  TListBox::StaticClass(), TComboBox::StaticClass(), TGroupBox::StaticClass(),
                                  TRadioGroup::StaticClass(), TPanel::StaticClass()});
  RegisterComponents("Additional", {TMaskEdit::StaticClass(), TShape::StaticClass(), TBevel::StaticClass(),
                                    TImage::StaticClass(), TStringGrid::StaticClass(), TDrawGrid::StaticClass(),
                                    TSplitter::StaticClass(), TScrollBox::StaticClass()});
  RegisterComponents("Win32", {TPageControl::StaticClass(), TListView::StaticClass(), TProgressBar::StaticClass(),
                               TTrackBar::StaticClass(), TUpDown::StaticClass(), TStatusBar::StaticClass()});
  // Data Access, dbGo and Data Controls hold the database components. The categories below give
  // their data properties a place of their own.
  RegisterComponents("Data Access", {TDataSource::StaticClass(), TClientDataSet::StaticClass()});
  RegisterComponents("dbGo", {TADOConnection::StaticClass(), TADOQuery::StaticClass(), TADOTable::StaticClass(),
                              TADODataSet::StaticClass()});
  RegisterComponents("Data Controls", {TDBNavigator::StaticClass(), TDBText::StaticClass(),
                                       TDBCheckBox::StaticClass()});
  // Pages are added, walked and deleted from the page control's menu.
  RegisterPageControlEditor();
  // A query's SQL, a memo's lines: edited as lines in a dialog.
  RegisterStringListEditor();
  // The designed form's Left and Top: its file's place, not where the host shows it.
  RegisterFormPlaceProperty();

  // The standard categories of the common properties; what a class does not have is ignored.
  const TClass controls = TControl::StaticClass();
  // Action and the data properties are registered on TComponent because non-visual components such
  // as data sets and data sources carry them too. The rest only concern controls.
  const TClass components = TComponent::StaticClass();
  RegisterPropertiesInCategory(sActionCategoryName, components, {"Action"});
  // DataSet, DataSource and MasterSource are also listed under Linkage, so the same property is
  // registered in two categories.
  RegisterPropertiesInCategory(sDatabaseCategoryName, components,
                               {"Active", "DataSet", "DataSource", "DataField", "FileName", "Filter", "Filtered",
                                "FilterOptions", "IndexFieldNames", "IndexName", "MasterFields", "MasterSource"});
  RegisterPropertiesInCategory(sDragNDropCategoryName, controls, {"DockSite", "DragCursor", "DragKind", "DragMode"});
  // Hint is listed here and under Localizable.
  RegisterPropertiesInCategory(sHelpCategoryName, controls,
                               {"HelpContext", "HelpKeyword", "HelpType", "Hint", "ShowHint", "ParentShowHint"});
  RegisterPropertiesInCategory(sInputCategoryName, controls, {"Enabled", "KeyPreview", "TabOrder", "TabStop"});
  RegisterPropertiesInCategory(sLayoutCategoryName, controls,
                               {"Align", "AlignWithMargins", "Anchors", "AutoSize", "ClientHeight", "ClientWidth",
                                "Constraints", "Height", "Left", "Margins", "Padding", "Top", "Width"});
  // The properties that point at other components, some of them already in the Database category.
  RegisterPropertiesInCategory(sLinkageCategoryName, components, {"DataSet", "DataSource", "MasterSource", "PopupMenu"});
  // Caption and Font are listed here and under Visual.
  RegisterPropertiesInCategory(sLocalizableCategoryName, controls, {"BiDiMode", "Caption", "Font", "Hint"});
  RegisterPropertiesInCategory(sVisualCategoryName, controls,
                               {"Alignment", "BevelEdges", "BevelInner", "BevelKind", "BevelOuter", "BevelWidth",
                                "BorderStyle", "BorderWidth", "Caption", "Color", "Ctl3D", "Cursor", "Font",
                                "ParentColor", "ParentFont", "Visible"});
}

}  // namespace vnide
