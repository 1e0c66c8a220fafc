// A headless desktop for the data controls: one shown aqua window drawing classic unless a case
// turns themes on, and a memory dataset of five people bound to a data source.
#pragma once
#include <cstdlib>
#include <string>

#include "platform/db/DB.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timers.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/TestStyleService.h"
#include "tools/VnDBCtrls.h"

namespace vndbctrlstest {
using namespace vcl;
using namespace VnDBCtrls;

class DataControlsDesk : public uitest::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    SetThemesEnabled(false);
    window = MakeWindow(0, 0, 400, 300);
    window->SetColor(clAqua);
    data = MakeData();
    source = TDataSource::Create(nullptr);
    source->SetDataSet(data);
    Pump();
  }
  void TearDown() override {
    DesktopTest::TearDown();
    if (source) source->Free();
    data->Free();
    TStyleManager::SetStyle(TStyleManager::SystemStyleName);
    SetThemesEnabled(true);
  }
  // ID integer, Name string(20), Kind string(3), Done Boolean; IDs 1..5, names "N1".., kinds
  // "Y", "N", Null, "X", "Y"; Done true on odd IDs, Null on the third.
  static TMemoryDataSet* MakeData() {
    TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
    ds->FieldDefs()->Add("ID", ftInteger);
    ds->FieldDefs()->Add("Name", ftString, 20);
    ds->FieldDefs()->Add("Kind", ftString, 3);
    ds->FieldDefs()->Add("Done", ftBoolean);
    ds->CreateDataSet();
    const char* kinds[] = {"Y", "N", nullptr, "X", "Y"};
    for (Integer i = 1; i <= 5; ++i) {
      ds->Append();
      ds->FieldByName("ID")->SetAsInteger(i);
      ds->FieldByName("Name")->SetAsString("N" + std::to_string(i));
      if (kinds[i - 1]) ds->FieldByName("Kind")->SetAsString(kinds[i - 1]);
      if (i != 3) ds->FieldByName("Done")->SetAsBoolean(i % 2 == 1);
      ds->Post();
    }
    ds->First();
    return ds;
  }
  template <class T>
  T* Make(Integer left, Integer top, Integer width, Integer height, const String& caption = "") {
    T* c = MakeChild<T>(window, left, top, width, height);
    if (!caption.empty()) c->SetCaption(caption);
    Pump();
    return c;
  }
  void GoTo(Integer id) { data->Locate("ID", id, {}); }
  Integer Id() { return data->FieldByName("ID")->AsInteger(); }
  // Screen pixel at a client point of a control, after pending painting.
  TColor At(TControl* c, Integer x, Integer y) {
    return static_cast<TColor>(Desktop().PixelAt(c->ClientToScreen(TPoint(x, y)), true));
  }
  static TColor Rgb(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }
  static bool Near(TColor actual, TColor expected, Integer tolerance = 16) {
    const TColorRef e = ColorToRGB(expected);
    return std::abs(GetRValue(actual) - GetRValue(e)) <= tolerance &&
           std::abs(GetGValue(actual) - GetGValue(e)) <= tolerance &&
           std::abs(GetBValue(actual) - GetBValue(e)) <= tolerance;
  }
  // Pixels of exactly colour `color` in c's client area.
  Integer Count(TControl* c, TColor color) {
    Pump();
    Integer n = 0;
    for (Integer y = 0; y < c->Height(); ++y)
      for (Integer x = 0; x < c->Width(); ++x)
        if (static_cast<TColor>(Desktop().PixelAt(c->ClientToScreen(TPoint(x, y)), false)) == Rgb(color)) ++n;
    return n;
  }

  uitest::TTestWindow* window = nullptr;
  TMemoryDataSet* data = nullptr;
  TDataSource* source = nullptr;
};

}  // namespace vndbctrlstest
