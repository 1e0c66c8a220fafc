// Fixture of the grid designer tests: the property-list fixture's grid and form designer, a fresh
// in-memory registry, and the designer windows a test opens, freed at the end.
#pragma once
#include "design/GridDesigner.h"
#include "design/GridDesignerLists.h"
#include "design/GridDesignerPages.h"
#include "platform/rtl/Registry.h"
#include "platform/stdctrls/PageControl.h"
#include "tests/design/PropListTestSupport.h"

namespace designtest {
using namespace IDEDesigner;
using IDEDesignEd::TVkDesigner;

class GridDesignerTest : public PropListTest {
 protected:
  void SetUp() override {
    PropListTest::SetUp();
    UseMemoryRegistry();
  }
  void TearDown() override {
    for (TVkDesigner* open : IDEDesignEd::OpenVkDesigners()) open->Free();
    Pump();
    PropListTest::TearDown();
  }

  TVnDBGridDesigner* Open(bool beside = false) {
    TVnDBGridDesigner* window = ShowVnDBGridDesigner(designer, grid, beside);
    Pump();
    return window;
  }
  // Closes the window as the user does; it frees itself.
  void CloseWindow(TVkDesigner* window) {
    window->Close();
    Pump();
  }
  template <class T = TControl>
  static T* Find(TVkDesigner* window, const std::string& name) {
    return dynamic_cast<T*>(window->FindComponent(name));
  }
  static std::string RegistryValue(const char* ident) {
    TRegistryIniFile* ini = TRegistryIniFile::Create(BaseRegistryKey() + "\\Property Editors\\Varnix Designer");
    auto freeIni = Finally([&] { ini->Free(); });
    return ini->ReadString("TVnDBGridDesigner", ident, "<none>");
  }
  // Shows the page (a grid page, or a column page under Columns) as the user would find it.
  void ShowPage(TVnDBGridDesigner* window, TDesignerPage page) {
    const bool column = page >= pgColumn;
    window->PageControl->SetActivePage(Find<TTabSheet>(window, PageSheetName(column ? pgColumns : page)));
    window->PageControlChange(window->PageControl);
    if (column) {
      window->ColumnsPageControl->SetActivePage(Find<TTabSheet>(window, PageSheetName(page)));
      window->PageControlChange(window->ColumnsPageControl);
    }
    Pump();
  }
  // The control of a page's row (or of a row on the page's sheet): the item bound to path (a
  // set's element), or with group the group box standing for it.
  static TControl* RowControl(TVkDesigner* window, TDesignerPage page, const std::string& path,
                              const std::string& element = "", bool group = false) {
    for (bool bySheet : {false, true})
      for (const TPageRow* row : PageRows(page, bySheet))
        if (row->Path == path && row->Element == element && (row->Kind == rkNone) == group)
          return Find(window, RowControlName(*row));
    ADD_FAILURE() << "no row " << path << " " << element;
    return nullptr;
  }
  static std::vector<std::string> TabNames(TPageControl* pages) {
    std::vector<std::string> names;
    for (Integer i = 0; i < pages->PageCount(); ++i) names.push_back(pages->Pages(i)->Name());
    return names;
  }
};

}  // namespace designtest
