// The standard controls register their classes for form files when the library loads.
#include "platform/rtl/FormClassesUnit.h"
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

namespace vcl {

namespace {

// Those a designer places, and the pages a page control's form block holds.
const TFormClassesUnit stdControlsUnit("VclStdCtrls", {}, [] {
  // Returns the classes the VclStdCtrls unit registers for form files, so a stored form can create
  // these controls by their class names. The empty braces give the unit no dependencies. TTabSheet
  // is listed beside TPageControl because, as the comment above says, a page control's form block
  // holds its pages. The data-aware TDBNavigator, TDBText and TDBCheckBox are registered here too.
  // To make another control readable from form files, include its header and add its StaticClass
  // to this list.
  return TClassList{TLabel::StaticClass(), TEdit::StaticClass(), TMemo::StaticClass(),
                    TButton::StaticClass(), TCheckBox::StaticClass(), TRadioButton::StaticClass(),
                    TListBox::StaticClass(), TComboBox::StaticClass(), TGroupBox::StaticClass(),
                    TRadioGroup::StaticClass(), TPanel::StaticClass(), TMaskEdit::StaticClass(),
                    TShape::StaticClass(), TBevel::StaticClass(), TImage::StaticClass(),
                    TSplitter::StaticClass(), TScrollBox::StaticClass(), TPageControl::StaticClass(),
                    TTabSheet::StaticClass(), TListView::StaticClass(), TProgressBar::StaticClass(),
                    TTrackBar::StaticClass(), TUpDown::StaticClass(), TStatusBar::StaticClass(),
                    TDBNavigator::StaticClass(), TDBText::StaticClass(), TDBCheckBox::StaticClass()};
});

}  // namespace

}  // namespace vcl
