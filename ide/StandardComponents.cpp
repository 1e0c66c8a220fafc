#include "StandardComponents.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/grids/DrawGrid.h"
#include "platform/grids/StringGrid.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/Bevel.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/PageControl.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/ProgressBar.h"
#include "platform/stdctrls/RadioGroup.h"
#include "platform/stdctrls/ScrollBox.h"
#include "platform/stdctrls/Shape.h"
#include "platform/stdctrls/Splitter.h"
#include "platform/stdctrls/StatusBar.h"
#include "platform/stdctrls/TrackBar.h"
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
  // Only classes that publish what a form file must keep: the others would lose their
  // settings on the way through a saved form.
  RegisterComponents("Standard", {TLabel::StaticClass(), TPanel::StaticClass(), TGroupBox::StaticClass(),
                                  TRadioGroup::StaticClass()});
  RegisterComponents("Additional", {TShape::StaticClass(), TBevel::StaticClass(), TImage::StaticClass(),
                                    TStringGrid::StaticClass(), TDrawGrid::StaticClass(), TSplitter::StaticClass(),
                                    TScrollBox::StaticClass()});
  RegisterComponents("Win32", {TPageControl::StaticClass(), TListView::StaticClass(), TProgressBar::StaticClass(),
                               TTrackBar::StaticClass(), TStatusBar::StaticClass()});
  RegisterComponents("Data Access", {TDataSource::StaticClass(), TClientDataSet::StaticClass()});
}

}  // namespace vnide
