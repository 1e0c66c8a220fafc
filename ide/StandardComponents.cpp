#include "StandardComponents.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/grids/StringGrid.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/stdctrls/Memo.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/Shape.h"
#include "platform/ui/Forms.h"

namespace vnide {
using namespace vcl;

void RegisterStandardComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The designed forms themselves are read from form files too.
  RegisterClass(TForm::StaticClass());
  TRegistrationScope host(nullptr);
  RegisterComponents("Standard", {TLabel::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(),
                                  TButton::StaticClass(), TCheckBox::StaticClass(), TListBox::StaticClass(),
                                  TPanel::StaticClass()});
  RegisterComponents("Additional", {TStringGrid::StaticClass(), TShape::StaticClass()});
  RegisterComponents("Data Access", {TDataSource::StaticClass(), TClientDataSet::StaticClass()});
  RegisterComponents("Data Controls",
                     {TDBText::StaticClass(), TDBCheckBox::StaticClass(), TDBNavigator::StaticClass()});
}

}  // namespace vnide
