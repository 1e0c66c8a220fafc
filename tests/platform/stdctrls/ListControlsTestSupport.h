// A desktop with one shown window for the list box, check list box, combo box and colour box
// tests, drawing classic unless a case turns themes on; helpers that count events and find rows.
#pragma once
#include <vector>

#include "ComCtrlsTestSupport.h"
#include "platform/stdctrls/CheckLst.h"
#include "platform/stdctrls/ColorBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/styles/StyleHookLists.h"
#include "tests/support/TestStyleService.h"
#include "platform/ui/Dialogs.h"

namespace stdctrlstest {

class ListControlsTest : public ControlsTest {
 protected:
  template <class T>
  T* MakeList(std::initializer_list<const char*> items, Integer left = 10, Integer top = 10, Integer width = 150,
              Integer height = 100) {
    auto* list = Make<T>(left, top, width, height);
    for (const char* item : items) list->Items()->Add(item);
    Pump();
    return list;
  }
  // The client point in the middle of a list box's row.
  static TPoint RowPoint(TCustomListBox* list, Integer index, Integer x = -1) {
    const TRect r = list->ItemRect(index);
    return TPoint(x < 0 ? r.Left + r.Width() / 2 : x, r.Top + r.Height() / 2);
  }
  // Records the events of a combo box in `log`.
  void Watch(TCustomComboBox* box) {
    box->OnChange = [this](TObject*) { log.push_back("change"); };
    box->OnSelect = [this](TObject*) { log.push_back("select"); };
    box->OnClick = [this](TObject*) { log.push_back("click"); };
    box->OnDropDown = [this](TObject*) { log.push_back("dropdown"); };
    box->OnCloseUp = [this](TObject*) { log.push_back("closeup"); };
  }
  // The screen point in the middle of a row of the open list.
  static TPoint ListRowScreen(TCustomComboBox* box, Integer index) {
    TCustomListBox* list = box->ListControl();
    return list->ClientToScreen(RowPoint(list, index));
  }

  std::vector<String> log;
};

}  // namespace stdctrlstest
